// One of the three sprite planes: a table of sprite records drawn into the
// back surface, clipped to the plane's rectangle, with the records in use in a
// z-ordered list from m_pBack (drawn first) to m_pFront (drawn last).
#pragma once

#include <kgrwin/windows.h>

#include "imagestore/memory_file.h"
#include "sprites/sprite_record.h"

class SpriteScene;
class VisualStockEntry;

class SpritePlane : public MemoryFile {
public:
    SpritePlane() = default;
    // Frees the table and the records' mask data; nothing is marked, since the
    // compositor that would receive the areas is going away too.
    ~SpritePlane() override;

    // Set once by the compositor that holds the plane.
    void SetOwner(SpriteScene* compositor, int plane);
    // The plane draws into this surface from now on; its clip returns to the
    // whole surface. A null surface lets go of the previous one.
    int SetSurface(IDirectDrawSurface4* surface);

    // Table and records (sprite_plane.cpp). 1 success, 0 failure.
    // A table of count free records, shown, clipped to the surface; the old
    // table's sprites are deleted first. (Sprite, 2) when it cannot be had.
    int Create(int count);
    // Every sprite deleted (shown ones marked), the table freed.
    void Release();
    int Entry(int sprite, VisualStockEntry* entry, const RECT& source, int mask);
    int EntryChip(int sprite, VisualStockEntry* entry, int chip, int mask);
    int Delete(int sprite);
    // Out of the list (a shown sprite's area marked); free: format freed, record reset.
    void Unlink(SpriteRecord* record, int free);
    // The record's screen rectangle to the compositor's pending region.
    void MarkDirty(const SpriteRecord* record);

    SpriteRecord* Records() const { return reinterpret_cast<SpriteRecord*>(m_lpBuffer); }
    // The record of the slot, or null outside the table. Sends nothing.
    SpriteRecord* At(int sprite) const;
    // The sprite check: outside the table (Sprite, 4) then (Sprite, 5); a free
    // record (Sprite, 5). Null on either.
    SpriteRecord* CheckSprite(int sprite) const;

    // Order (sprite_order.cpp).
    // The sprite directly behind (behind set) or in front of the reference.
    // 0 without a report when either is null.
    int Move(SpriteRecord* sprite, SpriteRecord* reference, int behind);
    // The sprite at the z-order position (0 the back-most), or null.
    SpriteRecord* AtPosition(int position) const;
    // The sprite's z-order position, or -1 when it is not in the list.
    int ZOrderOf(const SpriteRecord* sprite) const;

    // Hit test (sprite_search.cpp): the index of the front-most shown sprite
    // whose screen rectangle holds (x, y) and, with test set, whose pixel
    // there is opaque; -1 when none.
    int Search(int x, int y, int test) const;

    // Render settings and mask patterns (sprite_render.cpp). 1 success, 0 failure.
    // Stored unchanged and the sprite marked, shown or not.
    int SetRenderType(int sprite, int type, int param1, COLORREF param2);
    // The mask file (pack null: from disk) as the sprite's format data; type 6.
    int SetRenderFormat(int sprite, const char* name, const char* pack);
    int SetMaskPattern(int master, int pattern, DWORD colour, const RECT& rect);

    IDirectDrawSurface4* m_pSurface = nullptr;
    RECT m_rcSurface{0, 0, 0, 0};
    int m_nCount = 0;
    SpriteRecord* m_pFront = nullptr;
    SpriteRecord* m_pBack = nullptr;
    int m_bShow = 0;
    RECT m_rcClip{0, 0, 0, 0};
    SpriteScene* m_pCompositor = nullptr;
    int m_nPlane = 0;

private:
    void FreeTable();
};

// The plane check of the sp script functions: the current plane of the running
// module, or null after reporting (Sprite, 4) when its number is outside 0..2.
SpritePlane* CheckedCurrentPlane();
