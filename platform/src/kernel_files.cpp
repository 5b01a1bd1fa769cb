// Opening files by name for the module and the utility library. Names come
// from scripts, so one may be a FIFO (whose open waits for a peer forever), a
// device or a folder: the open itself never waits, and only a regular file is
// handed on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <kgrwin/kgrplatform.h>

KGRAPI int kgrOpenFile(LPCSTR path, UINT mode) {
    if (!path || !*path || (mode != KGR_FILE_READ && mode != KGR_FILE_WRITE)) {
        errno = EINVAL;
        return -1;
    }
    // No O_TRUNC here: what the name turns out to be is checked first, and only
    // a regular file is emptied.
    const int flags = mode == KGR_FILE_READ ? O_RDONLY : (O_WRONLY | O_CREAT);
    const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        ok = false;
    }
    if (ok && mode == KGR_FILE_WRITE) ok = ::ftruncate(fd, 0) == 0;
    // Reads and writes of a regular file block as usual.
    const int status = ok ? ::fcntl(fd, F_GETFL) : -1;
    if (ok) ok = status != -1 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0;
    if (!ok) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}
