// A sprite's render type and parameters, and the mask file of the mask render type.
#include <cstring>

#include "imagestore/mask_file.h"
#include "plugin/error_report.h"
#include "sprites/sprite_plane.h"

namespace {

// Copies a name into a record's name field; false when it does not fit.
bool CopyName(char (&field)[kSpriteNameSize], const char* name) {
    if (!name) name = "";
    const std::size_t length = std::strlen(name);
    if (length >= kSpriteNameSize) return false;
    std::memcpy(field, name, length + 1);
    return true;
}

}  // namespace

int SpritePlane::SetRenderType(int sprite, int type, int param1, COLORREF param2) {
    SpriteRecord* record = CheckSprite(sprite);
    if (!record) return 0;
    // Marked before and after: an enlarged zoom covers more than the sprite's rectangle.
    MarkDirty(record);
    record->m_nRenderType = type;
    record->m_nRenderParam1 = param1;
    record->m_nRenderParam2 = param2;
    MarkDirty(record);
    return 1;
}

int SpritePlane::SetRenderFormat(int sprite, const char* name, const char* pack) {
    SpriteRecord* record = CheckSprite(sprite);
    if (!record) return 0;
    // Dropped before the load: a failed load leaves the sprite without format data.
    record->FreeFormat();
    if (!name) name = "";
    // A pack given is a pack opened, an empty name included (that open fails
    // and is reported); only the plain variant reads from disk.
    // The names must fit the record's fields; one that does not cannot be
    // opened either, and is reported as such.
    if (std::strlen(name) >= kSpriteNameSize || (pack && std::strlen(pack) >= kSpriteNameSize)) {
        ReportText(0, "[ File Open Err] : %s", name);
        return 0;
    }
    // The mask kernel reads the cells the header promises: MaskFile refuses a
    // file that lacks some of them. The sprite keeps the whole file.
    MaskFile file(kCatSprite);
    if (!file.Load(name, pack)) return 0;
    BYTE* block = SpriteRecord::AllocFormat(file.m_dwSize);
    if (!block) return 0;
    std::memcpy(block, file.m_lpBuffer, file.m_dwSize);
    record->m_pFormat = block;
    record->m_dwFormatSize = file.m_dwSize;
    CopyName(record->m_szFormatFile, name);
    CopyName(record->m_szFormatPack, pack ? pack : "");
    MarkDirty(record);  // the area of the type it had
    record->m_nRenderType = 6;
    MarkDirty(record);
    return 1;
}
