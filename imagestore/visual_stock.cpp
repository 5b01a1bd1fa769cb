#include "imagestore/visual_stock.h"

#include <cstdint>
#include <new>

#include "plugin/error_report.h"

VisualStock::~VisualStock() { DestroyEntries(); }

// The entries live in the memory block; each one lets go of its own surface
// here, while the DirectDraw object that made it still exists.
void VisualStock::DestroyEntries() {
    VisualStockEntry* entries = Entries();
    for (int i = 0; i < m_nCount; ++i) entries[i].~VisualStockEntry();
    m_nCount = 0;
    Free();
}

int VisualStock::Allocate(int n) {
    DestroyEntries();
    constexpr std::uint64_t kEntrySize = sizeof(VisualStockEntry);
    if (n < 0 || static_cast<std::uint64_t>(n) * kEntrySize > 0xFFFFFFFFull ||
        !Alloc(static_cast<DWORD>(static_cast<std::uint64_t>(n) * kEntrySize))) {
        Free();
        ReportError(kCatVisualStock, kMsgCreateFailed);
        return 0;
    }
    for (int i = 0; i < n; ++i) new (m_lpBuffer + i * sizeof(VisualStockEntry)) VisualStockEntry;
    m_nCount = n;
    return 1;
}

void VisualStock::AttachDevice(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface) {
    m_lpDD = dd;
    m_lpTemplate = templateSurface;
    if (!templateSurface) return;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_ALL;
    if (templateSurface->GetSurfaceDesc(&desc) == DD_OK)
        SetRect(&m_rcScreen, 0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
}

int VisualStock::NextUsed(int index) const {
    VisualStockEntry* entries = Entries();
    for (int i = index < -1 ? 0 : index + 1; i < m_nCount; ++i)
        if (entries[i].m_lpSurface) return i;
    return -1;
}

int VisualStock::RestoreAll() {
    // Entries get surfaces only through their own creation operations, which
    // bring the rebuilding with them; an entry that holds one here cannot be
    // rebuilt, which counts as a failed restore.
    return NextUsed(-1) == -1 ? 1 : 0;
}
