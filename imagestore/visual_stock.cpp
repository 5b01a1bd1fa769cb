/*
 * Keeps a table of surface-holding entries, constructed by hand inside one raw memory block from
 * the base class. m_nCount tells how many entries are constructed, and lookup, search and
 * destruction go by it, so it is set after construction and zeroed before the block is freed.
 * AttachDevice stores the device and template that RestoreAll hands to an entry whose lost surface
 * has to be made anew.
 */
#include "imagestore/visual_stock.h"

#include <cstdint>
#include <new>

#include "plugin/error_report.h"
#include "plugin/module_state.h"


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
    if (n > 0 && n == m_nCount) {
        // Sprites, animations and the background may still point into the
        // block: the entries stay where they are and only become empty.
        VisualStockEntry* entries = Entries();
        for (int i = 0; i < n; ++i) {
            // Release returns early on an entry without a surface and leaves its fields alone, so
            // Reset runs as well to clear them.
            entries[i].Release();
            entries[i].Reset();
        }
        return 1;
    }
    DestroyEntries();
    constexpr std::uint64_t kEntrySize = sizeof(VisualStockEntry);
    // The size is worked out in 64 bits because a product above 0xFFFFFFFF would wrap in the DWORD
    // cast, giving a block too small for the constructors below.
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
    if (!templateSurface) {
        SetRectEmpty(&m_rcScreen);
        return;
    }
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_ALL;
    if (templateSurface->GetSurfaceDesc(&desc) == DD_OK)
        SetRect(&m_rcScreen, 0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
}

VisualStockEntry* VisualStock::At(int index) const {
    if (index < 0 || index >= m_nCount) return nullptr;
    return Entries() + index;
}

int VisualStock::NextUsed(int index) const {
    VisualStockEntry* entries = Entries();
    // Passing -1 starts the search at entry 0, and lower values do the same.
    for (int i = index < -1 ? 0 : index + 1; i < m_nCount; ++i)
        if (entries[i].m_lpSurface) return i;
    return -1;
}

int VisualStock::RestoreAll() {
    for (int i = NextUsed(-1); i != -1; i = NextUsed(i))
        if (!Entries()[i].RecreateIfLost(m_lpDD, m_lpTemplate)) return 0;
    return 1;
}

VisualStockEntry* VisualStock::CheckIndex(int index) const {
    VisualStockEntry* entry = At(index);
    if (!entry) ReportError(kCatVisualStock, kMsgIndexOutOfRange);
    return entry;
}

VisualStockEntry* VisualStock::CheckUsed(int index) const {
    VisualStockEntry* entry = CheckIndex(index);
    if (!entry || !entry->m_lpSurface) {
        ReportError(kCatVisualStock, kMsgNotValid);
        return nullptr;
    }
    return entry;
}
