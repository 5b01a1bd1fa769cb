// The table of virtual screens the scripts address by number, with the
// DirectDraw object and the template surface new virtual screens are made from.
#pragma once

#include <kgrwin/windows.h>

#include "imagestore/memory_file.h"
#include "imagestore/visual_stock_entry.h"

class VisualStock : public MemoryFile {
public:
    VisualStock() = default;
    ~VisualStock() override;

    // Replaces the table by n free entries; reports (VisualStock, 2) on failure.
    int Allocate(int n);
    // Stores both; the screen rectangle follows the template's size.
    void AttachDevice(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface);
    // The smallest index above the given one whose entry has a surface, or -1.
    int NextUsed(int index) const;
    // Rebuilds every entry that lost its surface; 0 at the first that cannot be rebuilt.
    int RestoreAll();
    // Destroys every entry and the table, letting go of their surfaces.
    void ReleaseAll() { DestroyEntries(); }

    VisualStockEntry* Entries() const { return reinterpret_cast<VisualStockEntry*>(m_lpBuffer); }

    int m_nCount = 0;
    IDirectDraw4* m_lpDD = nullptr;
    IDirectDrawSurface4* m_lpTemplate = nullptr;
    RECT m_rcScreen{0, 0, 0, 0};

private:
    void DestroyEntries();
};
