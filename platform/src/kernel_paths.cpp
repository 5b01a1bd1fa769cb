// The temporary folder and the "Windows directory": private folders of the
// current user. A folder that exists but belongs to someone else, is a
// symbolic link or can be written by group or others is refused, so files
// are never created where another user could swap or read them.
#include <pwd.h>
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

std::string HomeDirectory() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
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

std::string TempFolder() {
    std::string dir = Env("KGR_TEMP_DIR");
    if (dir.empty()) {
        std::string base = Env("TMPDIR");
        if (base.empty()) base = "/tmp";
        dir = base + "/kgr-" + std::to_string(getuid());
    }
    return Normalize(dir);
}

std::string WindowsFolder() {
    std::string dir = Env("KGR_WINDOWS_DIR");
    if (dir.empty()) {
        std::string base = Env("XDG_DATA_HOME");
        if (base.empty()) {
            const std::string home = HomeDirectory();
            if (home.empty()) return {};
            base = home + "/.local/share";
        }
        dir = base + "/kgr/windows";
    }
    return Normalize(dir);
}

}  // namespace

KGRAPI DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
    const std::string dir = TempFolder();
    if (!EnsurePrivateFolder(dir)) return 0;
    return CopyOut(dir + "/", buffer, bufferLength);
}

KGRAPI UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
    const std::string dir = WindowsFolder();
    if (!EnsurePrivateFolder(dir)) return 0;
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
