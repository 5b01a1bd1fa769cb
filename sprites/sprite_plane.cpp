/*
 * Manages a plane's table of sprite records and the list that threads those in use. Create lays
 * out free slots, Entry fills one and puts it at the front, and Unlink takes it off again for
 * deletion or reordering. Areas to redraw go from MarkDirty to the owning scene, so SetOwner has
 * to come first: a plane without a compositor marks nothing.
 */
#include "sprites/sprite_plane.h"

#include <cstdint>
#include <new>

#include "imagestore/visual_stock_entry.h"
#include "plugin/error_report.h"
#include "sprites/sprite_drawing.h"
#include "sprites/sprite_scene.h"

SpritePlane* CheckedCurrentPlane() {
    SpriteScene* scene = CurrentSpriteScene();
    if (!scene) return nullptr;
    const int plane = scene->m_nCurrentPlane;
    if (plane < 0 || plane >= kSpritePlaneCount) {
        ReportError(kCatSprite, kMsgIndexOutOfRange);
        return nullptr;
    }
    return &scene->m_Planes[plane];
}

SpritePlane::~SpritePlane() { FreeTable(); }

void SpritePlane::FreeTable() {
    SpriteRecord* records = Records();
    // The records lie in a raw buffer and no destructor runs for them, so each mask block is
    // released here, before Free takes away the pointers.
    for (int i = 0; i < m_nCount; ++i) records[i].FreeFormat();
    Free();
    m_nCount = 0;
    m_pFront = m_pBack = nullptr;
}

void SpritePlane::SetOwner(SpriteScene* compositor, int plane) {
    m_pCompositor = compositor;
    m_nPlane = plane;
}

int SpritePlane::SetSurface(IDirectDrawSurface4* surface) {
    if (!surface) {
        // The surfaces are being remade: nothing may be drawn into the old one.
        m_pSurface = nullptr;
        SetRectEmpty(&m_rcSurface);
        SetRectEmpty(&m_rcClip);
        return 1;
    }
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_ALL;
    // A failed query leaves before any member changes, so the former surface and clip stay in
    // force.
    if (surface->GetSurfaceDesc(&desc) != DD_OK) return 0;
    SetRect(&m_rcSurface, 0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
    m_pSurface = surface;
    m_rcClip = m_rcSurface;
    return 1;
}

int SpritePlane::Create(int count) {
    if (m_lpBuffer || m_nCount) Release();
    // The table is held to what a 32-bit process could allocate at all: a
    // count whose records exceed that is an allocation failure like any other,
    // never a size that wraps around.
    constexpr std::uint64_t kRecordSize = sizeof(SpriteRecord);
    constexpr std::uint64_t kMaxTableBytes = 0x7FFFFFFF;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number; the test below still refuses it.
    const std::uint64_t bytes = count < 0 ? 0 : static_cast<std::uint64_t>(count) * kRecordSize;
    if (count < 0 || bytes > kMaxTableBytes || (count > 0 && !Alloc(static_cast<DWORD>(bytes)))) {
        Free();
        ReportError(kCatSprite, kMsgCreateFailed);
        return 0;
    }
    if (count == 0) Free();
    SpriteRecord* records = Records();
    for (int i = 0; i < count; ++i) {
        // Value-initialising sets m_nIndex to 0, which InUse() takes for a sprite in use; Reset is
        // what makes the slot free.
        SpriteRecord* record = new (records + i) SpriteRecord{};
        record->m_pFormat = nullptr;
        record->Reset();
    }
    m_nCount = count;
    m_bShow = 1;
    m_rcClip = m_rcSurface;
    m_pFront = m_pBack = nullptr;
    return 1;
}

void SpritePlane::Release() {
    SpriteRecord* records = Records();
    for (int i = 0; i < m_nCount; ++i)
        if (records[i].InUse()) Unlink(&records[i], 1);
    FreeTable();
}

SpriteRecord* SpritePlane::At(int sprite) const {
    if (sprite < 0 || sprite >= m_nCount) return nullptr;
    return Records() + sprite;
}

SpriteRecord* SpritePlane::CheckSprite(int sprite) const {
    SpriteRecord* record = At(sprite);
    if (!record) {
        ReportError(kCatSprite, kMsgIndexOutOfRange);
        ReportError(kCatSprite, kMsgNotValid);
        return nullptr;
    }
    if (!record->InUse()) {
        ReportError(kCatSprite, kMsgNotValid);
        return nullptr;
    }
    return record;
}

int SpritePlane::Entry(int sprite, VisualStockEntry* entry, const RECT& source, int mask) {
    SpriteRecord* record = At(sprite);
    if (!record) {
        ReportError(kCatSprite, kMsgIndexOutOfRange);
        return 0;
    }
    // An occupied slot is refused, not replaced: overwriting it would drop links its neighbours
    // still rely on.
    if (record->InUse()) {
        ReportError(kCatSprite, kMsgIndexInUse);
        ReportError(kCatSprite, kMsgRegisterFailed);
        return 0;
    }
    record->FreeFormat();
    record->Reset();
    record->m_pVisual = entry;
    record->m_nIndex = sprite;
    record->m_rcSource = source;
    // Widths computed wide: a source rectangle spanning most of the int range
    // must not overflow.
    const auto width = static_cast<std::int64_t>(source.right) - source.left;
    const auto height = static_cast<std::int64_t>(source.bottom) - source.top;
    // The sprite starts at the top-left corner in its natural size: a source of (32, 16, 64, 48)
    // gives (0, 0, 32, 32).
    record->m_rcScreen = RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    record->m_bMask = mask;
    // The old front is read before m_pFront is overwritten below. In an empty list it is null, and
    // the record becomes both ends.
    record->m_pBack = m_pFront;
    record->m_pFront = nullptr;
    if (m_pFront) m_pFront->m_pFront = record;
    m_pFront = record;
    if (!m_pBack) m_pBack = record;
    MarkDirty(record);
    return 1;
}

int SpritePlane::EntryChip(int sprite, VisualStockEntry* entry, int chip, int mask) {
    if (!At(sprite)) {
        ReportError(kCatSprite, kMsgIndexOutOfRange);
        return 0;
    }
    if (!entry->m_bChip) {
        ReportError(kCatSprite, kMsgRegisterFailed);
        return 0;
    }
    RECT rect;
    if (!entry->GetChipRect(chip, &rect)) {
        ReportError(kCatSprite, kMsgRegisterFailed);
        return 0;
    }
    // Entry comes first because SetChip refuses a free record; should SetChip then fail, Delete
    // takes the sprite out again.
    if (!Entry(sprite, entry, rect, mask)) return 0;
    if (!At(sprite)->SetChip(chip)) {
        Delete(sprite);
        return 0;
    }
    return 1;
}

int SpritePlane::Delete(int sprite) {
    SpriteRecord* record = CheckSprite(sprite);
    if (!record) return 0;
    Unlink(record, 1);
    return 1;
}

void SpritePlane::Unlink(SpriteRecord* record, int free) {
    // Marked before anything is reset, since the drawn area depends on the render settings.
    if (record->m_bShow) MarkDirty(record);
    // A missing neighbour means the record is an end of the list, so the plane's own pointer moves
    // instead. The record must be linked: with both links null it would pass for the only sprite
    // and empty the list.
    if (record->m_pFront)
        record->m_pFront->m_pBack = record->m_pBack;
    else
        m_pFront = record->m_pBack;
    if (record->m_pBack)
        record->m_pBack->m_pFront = record->m_pFront;
    else
        m_pBack = record->m_pFront;
    record->m_pFront = record->m_pBack = nullptr;
    if (free) {
        record->FreeFormat();
        record->Reset();
    }
}

void SpritePlane::MarkDirty(const SpriteRecord* record) {
    if (m_pCompositor) m_pCompositor->AddDirty(SpriteDrawnArea(*record));  // an enlarged zoom reaches past m_rcScreen
}
