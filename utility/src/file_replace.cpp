#include "file_replace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kupack {

#if defined(_WIN32)

std::FILE* CreateFileBeside(const char* target, std::string* tmpName) {
    // _O_EXCL makes each name ours alone; a few tries get past leftovers.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = std::string(target) + "." + std::to_string(_getpid()) + "-" +
                           std::to_string(GetTickCount() + (++counter)) + ".tmp";
        const int fd = ::_open(name.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        std::FILE* f = ::_fdopen(fd, "wb");
        if (!f) {
            ::_close(fd);
            ::_unlink(name.c_str());
            return nullptr;
        }
        *tmpName = std::move(name);
        return f;
    }
    errno = EEXIST;
    return nullptr;
}

bool ReplaceWith(const char* tmp, const char* target) {
    // rename() refuses an existing target on Windows; MoveFileEx replaces it.
    if (MoveFileExA(tmp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

#else

std::FILE* CreateFileBeside(const char* target, std::string* tmpName) {
    std::string name = std::string(target) + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return nullptr;
    // mkstemp makes the file private; give it the mode a new file normally gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        ::unlink(name.c_str());
        errno = err;
        return nullptr;
    }
    *tmpName = std::move(name);
    return f;
}

bool ReplaceWith(const char* tmp, const char* target) { return std::rename(tmp, target) == 0; }

#endif

}  // namespace kupack
