// kgrOpenFile on Windows: CreateFileA, then only a disk file is handed on as a
// binary C runtime descriptor. Opening never waits on a pipe or a device: the
// handle is checked with GetFileType before anything is read or emptied.
#include <kgrwin/kgrplatform.h>

#include <cerrno>
#include <fcntl.h>
#include <io.h>

extern "C" int kgrOpenFile(LPCSTR path, UINT mode) {
    if (!path || !*path || (mode != KGR_FILE_READ && mode != KGR_FILE_WRITE)) {
        errno = EINVAL;
        return -1;
    }
    const bool write = mode == KGR_FILE_WRITE;
    // OPEN_ALWAYS, not CREATE_ALWAYS: only a disk file is emptied.
    HANDLE h = CreateFileA(path, write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | (write ? 0 : FILE_SHARE_WRITE),
                           nullptr, write ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        errno = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT
                : error == ERROR_ACCESS_DENIED                                  ? EACCES
                                                                                : EIO;
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    bool ok = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
              !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!ok) errno = EINVAL;
    if (ok && write) ok = SetEndOfFile(h) != 0;
    const int fd = ok ? _open_osfhandle(reinterpret_cast<intptr_t>(h), (write ? _O_WRONLY : _O_RDONLY) | _O_BINARY) : -1;
    if (fd < 0) {
        CloseHandle(h);
        if (ok) errno = EMFILE;
        return -1;
    }
    return fd;
}
