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

    // n free entries; reports (VisualStock, 2) on failure. A table that already
    // has n entries keeps them where they are, each released: whatever still
    // points at an entry finds it empty, never freed memory.
    int Allocate(int n);
    // Stores both; the screen rectangle follows the template's size.
    void AttachDevice(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface);
    // The smallest index above the given one whose entry has a surface, or -1.
    int NextUsed(int index) const;
    // Rebuilds every used entry that lost its surface; 0 at the first that cannot be rebuilt.
    int RestoreAll();
    // Destroys every entry and the table, letting go of their surfaces.
    void ReleaseAll() { DestroyEntries(); }

    VisualStockEntry* Entries() const { return reinterpret_cast<VisualStockEntry*>(m_lpBuffer); }
    // The entry, or null outside the table. Sends nothing.
    VisualStockEntry* At(int index) const;

    // The index checks of the script functions. Outside the table: (VisualStock, 4), null.
    VisualStockEntry* CheckIndex(int index) const;
    // Outside the table: (VisualStock, 4) then (VisualStock, 5); no surface:
    // (VisualStock, 5). Null on either.
    VisualStockEntry* CheckUsed(int index) const;

    int m_nCount = 0;
    IDirectDraw4* m_lpDD = nullptr;
    IDirectDrawSurface4* m_lpTemplate = nullptr;
    RECT m_rcScreen{0, 0, 0, 0};

private:
    void DestroyEntries();
};

// The table of the running module (null without a GraphicsSystem).
VisualStock* CurrentVisualStock();
