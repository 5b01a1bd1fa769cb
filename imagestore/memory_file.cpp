#include "imagestore/memory_file.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

#include <KroUty12.h>
#include <kgrwin/kgrplatform.h>

#include "plugin/error_report.h"

MemoryFile::~MemoryFile() { Free(); }

int MemoryFile::Alloc(DWORD size) {
    Free();
    // malloc(0) may hand back null; a zero-sized block is still a block of zero bytes.
    BYTE* block = static_cast<BYTE*>(std::malloc(size ? size : 1));
    if (!block) return 0;
    m_lpBuffer = block;
    m_dwSize = size;
    return 1;
}

int MemoryFile::EnsureSize(DWORD size) {
    if (m_lpBuffer && m_dwSize == size) return 1;
    return Alloc(size);
}

void MemoryFile::Free() {
    std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_dwSize = 0;
}

int MemoryFile::Load(const char* name, const char* packName) {
    if (!name) return 0;
    return packName ? LoadFromPack(name, packName) : LoadFromDisk(name);
}

namespace {

// A stream on the platform's open: a name that is a FIFO, a device or a folder
// is refused at once instead of blocking the script.
std::FILE* OpenByName(const char* name, UINT mode) {
    const int fd = name ? kgrOpenFile(name, mode) : -1;
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode == KGR_FILE_READ ? "rb" : "wb");
    if (!file) ::close(fd);
    return file;
}

}  // namespace

int MemoryFile::LoadFromDisk(const char* name) {
    std::FILE* file = OpenByName(name, KGR_FILE_READ);
    if (!file) {
        ReportText(0, "[ File Open Err] : %s", name);
        return 0;
    }
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    // Files of 4 GiB and more cannot be held in one block.
    if (length <= 0 || static_cast<unsigned long>(length) > 0xFFFFFFFFul || std::fseek(file, 0, SEEK_SET) != 0 ||
        !EnsureSize(static_cast<DWORD>(length))) {
        std::fclose(file);
        return 0;
    }
    size_t got = std::fread(m_lpBuffer, 1, m_dwSize, file);
    std::fclose(file);
    // A file that shrank while it was read leaves the block's tail undefined: refuse it.
    if (got != m_dwSize) return 0;
    OnLoaded();
    return 1;
}

int MemoryFile::LoadFromPack(const char* name, const char* packName) {
    CxPackFile pack;
    char* key = nullptr;
    ku_GetEncodeKey(&key);
    pack.SetKeyCode(key);
    if (!pack.Open(packName, 0)) {
        ReportText(0, "[ File Open Err ] : %s", packName);
        return 0;
    }
    int index = pack.GetFileIndex(name);
    if (index == -1) {
        ReportText(0, "[ File Open Err ] : %s in %s", name, packName);
        return 0;
    }
    long size = pack.GetOrgSize(index);
    if (size <= 0 || static_cast<unsigned long>(size) > 0xFFFFFFFFul) return 0;
    if (!EnsureSize(static_cast<DWORD>(size))) return 0;
    // A corrupt entry leaves the block undefined; do not hand it on as a loaded file.
    if (!pack.Expand(index, m_lpBuffer, m_dwSize)) return 0;
    pack.Close();
    OnLoaded();
    return 1;
}

int MemoryFile::Save(const char* name) {
    OnSaving();
    std::FILE* file = OpenByName(name, KGR_FILE_WRITE);
    if (!file) {
        ReportText(0, "[ File Save Err ] : %s", name ? name : "");
        return 0;
    }
    bool ok = true;
    if (m_lpBuffer && m_dwSize) ok = std::fwrite(m_lpBuffer, 1, m_dwSize, file) == m_dwSize;
    ok = (std::fclose(file) == 0) && ok;
    // A short write (a full disk) is a failed save, not a saved file.
    if (!ok) ReportText(0, "[ File Save Err ] : %s", name);
    return ok ? 1 : 0;
}
