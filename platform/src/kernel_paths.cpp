// The temporary folder and the "Windows directory": private folders of the
// current user, named by KGR_TEMP_DIR and KGR_WINDOWS_DIR (read at each call)
// or under $XDG_RUNTIME_DIR/kgr or /tmp/kgr-UID. A folder that exists but
// belongs to someone else, is a symbolic link or can be written by group or
// others is refused, so files are never created where another user could
// swap or read them.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <kgrwin/winkernel.h>

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Absolute, without trailing slashes; empty when it cannot be made absolute.
std::string Normalize(std::string path) {
    if (path.empty()) return {};
    if (path[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return {};
        path = std::string(cwd) + "/" + path;
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsPrivate(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Creates the missing folders of `path` with mode 0700 and checks the last one.
bool EnsurePrivateFolder(const std::string& path) {
    if (path.empty() || path == "/") {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? path : path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0 || !IsPrivate(st)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

// Windows' buffer protocol: the length written without the terminator, or the
// size needed with it when the buffer is too small (nothing written then).
DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD size) {
    const DWORD length = static_cast<DWORD>(text.size());
    if (!buffer || size < length + 1) return length + 1;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return length;
}

// The default home of both folders: the user's runtime folder when it is a
// private one, else /tmp/kgr-UID (checked like the folders themselves).
std::string DefaultBase() {
    const std::string runtime = Normalize(Env("XDG_RUNTIME_DIR"));
    struct stat st{};
    if (!runtime.empty() && runtime[0] == '/' && lstat(runtime.c_str(), &st) == 0 && IsPrivate(st))
        return runtime + "/kgr";
    return "/tmp/kgr-" + std::to_string(getuid());
}

// The folder a setting names, or the default under a checked base; empty on failure.
std::string PrivateFolder(const char* setting, const char* leaf) {
    const std::string dir = Normalize(Env(setting));
    if (!dir.empty()) return EnsurePrivateFolder(dir) ? dir : std::string{};
    const std::string base = DefaultBase();
    const std::string path = base + "/" + leaf;
    return EnsurePrivateFolder(base) && EnsurePrivateFolder(path) ? path : std::string{};
}

}  // namespace

KGRAPI DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
    const std::string dir = PrivateFolder("KGR_TEMP_DIR", "temp");
    if (dir.empty()) return 0;
    return CopyOut(dir + "/", buffer, bufferLength);
}

KGRAPI UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
    const std::string dir = PrivateFolder("KGR_WINDOWS_DIR", "windows");
    if (dir.empty()) return 0;
    return CopyOut(dir, buffer, size);
}

KGRAPI BOOL DeleteFileA(LPCSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (unlink(fileName) == 0) return TRUE;
    switch (errno) {
        case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
        case EACCES:
        case EPERM:
        case EISDIR: SetLastError(ERROR_ACCESS_DENIED); break;
        default: SetLastError(ERROR_PATH_NOT_FOUND); break;
    }
    return FALSE;
}
