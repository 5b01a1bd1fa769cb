/*
 * Turns one archive record back into its original bytes. ExpandEntry picks a path by the record's
 * method; each path reads the packed bytes by position, undoes the scrambling and fills the
 * output, after which the checksum of the result decides. The keystream is counted from the
 * entry's first packed byte, so pieces must be descrambled with their offset within the entry. The
 * record must already have passed the checks made when the archive was opened, because any method
 * other than kStored is inflated here.
 */
#include "pack_entry_reader.h"

#include <algorithm>
#include <memory>
#include <new>
#include <zlib.h>

#include "pack_io.h"

namespace kupack {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

bool ExpandStored(int fd, const Record& r, const EntryKey& key, unsigned char* out, const char** error) {
    // The length read is originalSize, which relies on CheckRecord having refused stored entries
    // whose two sizes differ.
    if (r.originalSize > 0 && !ReadAt(fd, r.offset, out, r.originalSize)) {
        *error = "cannot read entry data (archive truncated?)";
        return false;
    }
    Scramble(key.keyHash, key.salt, key.domain, 0, out, r.originalSize);
    return true;
}

// Ties inflateEnd to scope, so each early return in ExpandDeflate frees zlib's state. A failed
// inflateInit is remembered and not followed by inflateEnd.
class Inflater {
public:
    Inflater() { m_ok = inflateInit(&m_zs) == Z_OK; }
    ~Inflater() {
        if (m_ok) inflateEnd(&m_zs);
    }
    bool ok() const { return m_ok; }
    z_stream& zs() { return m_zs; }

private:
    z_stream m_zs{};
    bool m_ok = false;
};

bool ExpandDeflate(int fd, const Record& r, const EntryKey& key, unsigned char* out, const char** error) {
    std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[kChunk]);
    Inflater inflater;
    if (!chunk || !inflater.ok()) {
        *error = "out of memory";
        return false;
    }
    z_stream& zs = inflater.zs();
    unsigned char dummy = 0;  // zlib refuses a null output pointer even for 0 bytes
    zs.next_out = r.originalSize > 0 ? out : &dummy;
    // Giving zlib exactly the declared size is what keeps it from writing past the caller's
    // buffer.
    zs.avail_out = r.originalSize;

    std::uint64_t consumed = 0;
    for (;;) {
        // Refills only when zlib has used up the previous piece, since the chunk is overwritten. A
        // packed size of 150000 is read as 65536, 65536 and 18928 bytes.
        if (zs.avail_in == 0 && consumed < r.packedSize) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, r.packedSize - consumed));
            if (!ReadAt(fd, r.offset + consumed, chunk.get(), n)) {
                *error = "cannot read entry data (archive truncated?)";
                return false;
            }
            Scramble(key.keyHash, key.salt, key.domain, consumed, chunk.get(), n);
            consumed += n;
            zs.next_in = chunk.get();
            zs.avail_in = static_cast<uInt>(n);
        }
        // Each round either makes progress or ends: the input is finite and the
        // output never grows beyond the declared size.
        const int ret = inflate(&zs, Z_NO_FLUSH);
        if (ret == Z_STREAM_END) break;
        if (ret == Z_OK) continue;
        // Z_BUF_ERROR means no progress was possible; a full output buffer tells an overlong
        // stream from one that ran out of input.
        if (ret == Z_BUF_ERROR && zs.avail_out == 0) {
            *error = "entry data is longer than its declared size";
        } else if (ret == Z_BUF_ERROR) {
            *error = "entry data ends early (truncated stream)";
        } else {
            *error = "entry data is damaged (wrong key or corrupt)";
        }
        return false;
    }
    if (zs.avail_out != 0) {
        *error = "entry data is shorter than its declared size";
        return false;
    }
    // The zlib stream must end exactly at the last packed byte, whether the surplus was already
    // read or is still in the file.
    if (zs.avail_in != 0 || consumed != r.packedSize) {
        *error = "entry data has trailing bytes";
        return false;
    }
    return true;
}

}  // namespace

bool ExpandEntry(int fd, const Record& r, const EntryKey& key, unsigned char* out, const char** error) {
    const bool ok = r.method == kStored ? ExpandStored(fd, r, key, out, error) : ExpandDeflate(fd, r, key, out, error);
    if (!ok) return false;
    if (crc32_z(0, out, r.originalSize) != r.crc) {
        *error = "entry checksum mismatch (damaged data)";
        return false;
    }
    return true;
}

}  // namespace kupack
