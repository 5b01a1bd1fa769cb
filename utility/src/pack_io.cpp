#include "pack_io.h"

#include <cerrno>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <kgrwin/kgrplatform.h>

namespace kupack {

int OpenRegularFile(const char* path, std::uint64_t* size) {
    // kgrOpenFile refuses FIFOs, devices and folders without waiting, and opens
    // in binary mode where there is another.
    const int fd = kgrOpenFile(path, KGR_FILE_READ);
    if (fd < 0) return -1;
#if defined(_WIN32)
    struct _stati64 st {};
    const bool ok = ::_fstati64(fd, &st) == 0 && st.st_size >= 0;
#else
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && st.st_size >= 0;
#endif
    if (!ok) {
        ::close(fd);
        return -1;
    }
    *size = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

namespace {

// One positioned read: the bytes read (0 at the end of the file), -1 on error.
long long ReadOnce(int fd, std::uint64_t offset, unsigned char* p, std::size_t n) {
#if defined(_WIN32)
    // ReadFile at an offset leaves the descriptor's own position alone, as pread does.
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) return -1;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const DWORD ask = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
    if (!ReadFile(h, p, ask, &got, &at)) return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return got;
#else
    for (;;) {
        const ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
        if (got >= 0 || errno != EINTR) return got;
    }
#endif
}

}  // namespace

bool ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t n) {
    auto* p = static_cast<unsigned char*>(buffer);
    while (n > 0) {
        if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
        const long long got = ReadOnce(fd, offset, p, n);
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

}  // namespace kupack
