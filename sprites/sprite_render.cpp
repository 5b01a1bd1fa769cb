// A sprite's render type and parameters, and the mask file of the mask render type.
#include <cstdint>
#include <cstring>

#include "imagestore/memory_file.h"
#include "plugin/error_report.h"
#include "sprites/sprite_plane.h"

namespace {

std::int32_t ReadInt32(const BYTE* p) {
    const std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                            (std::uint32_t(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

// A mask file holds its width and height and then width x height bytes. The
// mask kernel reads the cells the header promises, so a file that lacks its
// header or some of its cells is refused here rather than read past its end
// later. A negative width or height promises no cells; bytes after the cells
// are kept and never read.
bool HoldsItsCells(const MemoryFile& file) {
    if (!file.m_lpBuffer || file.m_dwSize < 8) return false;
    const long long w = ReadInt32(file.m_lpBuffer), h = ReadInt32(file.m_lpBuffer + 4);
    const unsigned long long cells = (w > 0 && h > 0) ? (unsigned long long)w * (unsigned long long)h : 0;
    return cells <= file.m_dwSize - 8ull;
}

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
    MemoryFile file;
    if (!file.Load(name, pack)) return 0;
    if (!HoldsItsCells(file)) {
        ReportError(kCatSprite, kMsgFileReadFailed);
        return 0;
    }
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
