// File search, folders, attributes, renames, unique temporary files and code pages.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <kgrwin/winbase.h>
#include <kgrwin/winkernel.h>

namespace {

// Answers Windows file calls with POSIX ones and turns errno into last-error codes. A search reads
// the whole folder up front: FindFirstFileA stores the matching names in a heap record whose
// address is the handle, FindNextFileA walks that list and FindClose frees it. Details are looked
// up as a name is handed out, so files created after the first call are not seen and deleted ones
// are skipped. The record has no lock, so two threads must not use one handle at once.
struct FindRecord {
    static constexpr std::uint32_t kMagic = 0x46494E44;  // "FIND"
    std::uint32_t magic = kMagic;
    std::string folder;
    std::vector<std::string> names;
    std::size_t next = 0;
};

FindRecord* AsFind(HANDLE handle) {
    auto* f = static_cast<FindRecord*>(handle);
    // FindFirstFileA's failure value is not null, so it has to be ruled out before magic is read
    // through the pointer.
    return f && handle != INVALID_HANDLE_VALUE && f->magic == FindRecord::kMagic ? f : nullptr;
}

// Must run straight after the failed call, since a later library call may overwrite errno.
void SetErrorFromErrno() {
    switch (errno) {
        case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
        case ENOTDIR: SetLastError(ERROR_PATH_NOT_FOUND); break;
        case EACCES:
        case EPERM: SetLastError(ERROR_ACCESS_DENIED); break;
        case EEXIST: SetLastError(ERROR_ALREADY_EXISTS); break;
        default: SetLastError(ERROR_PATH_NOT_FOUND); break;
    }
}

// lstat describes a symbolic link itself, so a link to a folder counts as a normal file here,
// while GetFileAttributesA follows it.
bool Fill(const FindRecord& f, const std::string& name, WIN32_FIND_DATAA* data) {
    struct stat st{};
    const std::string path = f.folder + "/" + name;
    if (lstat(path.c_str(), &st) != 0) return false;
    std::memset(data, 0, sizeof *data);
    data->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // Split into 32-bit halves: 5 GiB is 0x140000000, so high becomes 1 and low 0x40000000.
    const auto size = static_cast<std::uint64_t>(st.st_size);
    data->nFileSizeHigh = DWORD(size >> 32);
    data->nFileSizeLow = DWORD(size);
    std::snprintf(data->cFileName, sizeof data->cFileName, "%s", name.c_str());
    return true;
}

// The next name that still exists; false when none is left.
bool Advance(FindRecord& f, WIN32_FIND_DATAA* data) {
    // next moves on even when the lookup fails, so a vanished file is not tried again.
    while (f.next < f.names.size())
        if (Fill(f, f.names[f.next++], data)) return true;
    return false;
}

}  // namespace

KGRAPI HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData) {
    if (!fileName || !*fileName || !findData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string pattern = fileName;
    const std::size_t slash = pattern.rfind('/');
    auto* f = new FindRecord;
    f->folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : pattern.substr(0, slash));
    const std::string leaf = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (DIR* dir = opendir(f->folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
            // With FNM_PERIOD a leading dot must be written out in the pattern, so "*" leaves out
            // ".config". Names keep readdir's order, which is not sorted.
            if (fnmatch(leaf.c_str(), e->d_name, FNM_PERIOD) == 0) f->names.emplace_back(e->d_name);
        }
        closedir(dir);
    } else {
        // Comes before the delete, which could change errno.
        SetErrorFromErrno();
        delete f;
        return INVALID_HANDLE_VALUE;
    }
    // Uses up the first name, so FindNextFileA goes on with the one after it.
    if (!Advance(*f, findData)) {
        delete f;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return f;
}

KGRAPI BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData) {
    FindRecord* f = AsFind(find);
    if (!f || !findData) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (Advance(*f, findData)) return TRUE;
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
}

KGRAPI BOOL FindClose(HANDLE find) {
    FindRecord* f = AsFind(find);
    if (!f) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    f->magic = 0;
    delete f;
    return TRUE;
}

KGRAPI BOOL CreateDirectoryA(LPCSTR pathName, SECURITY_ATTRIBUTES*) {
    if (!pathName || !*pathName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Makes one level, open to the owner alone; the parent must already exist.
    if (mkdir(pathName, 0700) == 0) return TRUE;
    SetErrorFromErrno();
    return FALSE;
}

KGRAPI DWORD GetFileAttributesA(LPCSTR fileName) {
    struct stat st{};
    if (!fileName || stat(fileName, &st) != 0) {
        if (fileName) SetErrorFromErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

KGRAPI BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
    if (!existingFileName || !newFileName || (flags & ~DWORD(MOVEFILE_REPLACE_EXISTING))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat st{};
    // rename replaces an existing target by itself, so without the flag the target is looked for
    // first. lstat makes a dangling link count as existing.
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && lstat(newFileName, &st) == 0) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (std::rename(existingFileName, newFileName) == 0) return TRUE;
    SetErrorFromErrno();
    return FALSE;
}

KGRAPI UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName) {
    if (!pathName || !tempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string dir = pathName;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // Room for three characters and the terminator: "score" becomes "sco".
    char prefix[4] = {};
    if (prefixString) std::snprintf(prefix, sizeof prefix, "%s", prefixString);
    // Gives "/tmp/sco1A.tmp" for n = 0x1A, or an empty string when the path and its terminator do
    // not fit in MAX_PATH.
    auto nameOf = [&](UINT n) {
        char name[MAX_PATH];
        const int w = std::snprintf(name, sizeof name, "%s/%s%X.tmp", dir.c_str(), prefix, n & 0xFFFF);
        return w > 0 && w < MAX_PATH ? std::string(name) : std::string();
    };
    // A number chosen by the caller just yields the name: no file is created or looked for.
    if (unique != 0) {
        const std::string name = nameOf(unique);
        if (name.empty()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        std::snprintf(tempFileName, MAX_PATH, "%s", name.c_str());
        return unique & 0xFFFF;
    }
    // A random start: two programs rarely try the same names, and O_EXCL
    // decides when they do.
    std::random_device seed;
    // Stays within 1 to 0xFFFF, because 0 is the failure result. The loop's step takes 0xFFFF back
    // to 1, so 0xFFFF tries cover each number once.
    UINT n = (seed() % 0xFFFF) + 1;
    for (int tries = 0; tries < 0xFFFF; ++tries, n = n % 0xFFFF + 1) {
        const std::string name = nameOf(n);
        if (name.empty()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            std::snprintf(tempFileName, MAX_PATH, "%s", name.c_str());
            return n;
        }
        // A taken name leads on to the next number; another error, such as a missing folder, ends
        // the search.
        if (errno != EEXIST) {
            SetErrorFromErrno();
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

KGRAPI int MultiByteToWideChar(UINT, DWORD, LPCSTR multiByte, int multiByteCount, LPWSTR wide, int wideCount) {
    if (!multiByte || wideCount < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative count includes the terminator, so "abc" gives 4; an explicit count is used as it
    // is and no terminator is added.
    const int count = multiByteCount < 0 ? int(std::strlen(multiByte)) + 1 : multiByteCount;
    if (wideCount == 0) return count;
    if (!wide || wideCount < count) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The code page is ignored: a byte becomes the character of the same value. The unsigned cast
    // keeps 0xE9 from being sign-extended where char is signed.
    for (int i = 0; i < count; ++i) wide[i] = WCHAR(static_cast<unsigned char>(multiByte[i]));
    return count;
}

KGRAPI int WideCharToMultiByte(UINT, DWORD, LPCWSTR wide, int wideCount, LPSTR multiByte, int multiByteCount, LPCSTR,
                               BOOL* usedDefaultChar) {
    if (!wide || multiByteCount < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int count = wideCount;
    if (count < 0) {
        count = 0;
        while (wide[count]) ++count;
        ++count;
    }
    if (usedDefaultChar) *usedDefaultChar = FALSE;
    if (multiByteCount == 0) return count;
    if (!multiByte || multiByteCount < count) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        // Values above 0xFF have no single-byte form here and become '?', whatever default
        // character the caller passed.
        const bool fits = wide[i] >= 0 && wide[i] <= 0xFF;
        if (!fits && usedDefaultChar) *usedDefaultChar = TRUE;
        multiByte[i] = fits ? char(wide[i]) : '?';
    }
    return count;
}
