// Modules are shared objects opened with dlopen. Handles are only used after
// they have been checked against the ones this file gave out, so a bogus or
// freed HMODULE fails instead of reaching dlsym or dlclose.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <strings.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <kgrwin/winkernel.h>

#include "platform_internal.h"

namespace {

struct ModuleEntry {
    int loads = 0;           // LoadLibraryA calls not yet freed
    bool permanent = false;  // the program itself
    std::string path;        // what dlopen knows it by, to ask whether it is still loaded
};

std::map<void*, ModuleEntry>& Modules() {
    static auto* modules = new std::map<void*, ModuleEntry>;
    return *modules;
}

std::string ProgramDirectory() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string s(path, static_cast<std::size_t>(n));
    const auto slash = s.rfind('/');
    return slash == std::string::npos ? std::string{} : s.substr(0, slash);
}

bool EndsWithDll(const std::string& name) {
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0;
}

// The file names a module name may stand for: the name itself, and for
// "x.dll" or an extensionless "x" the shared objects "x.so" and "libx.so".
std::vector<std::string> Candidates(const char* name) {
    std::vector<std::string> names{name};
    const std::string s = name;
    const std::size_t slash = s.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string{} : s.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? s : s.substr(slash + 1);
    std::string stem;
    if (EndsWithDll(base))
        stem = base.substr(0, base.size() - 4);
    else if (base.find('.') == std::string::npos)
        stem = base;
    if (!stem.empty()) {
        names.push_back(dir + stem + ".so");
        names.push_back(dir + "lib" + stem + ".so");
    }
    return names;
}

// A bare name is looked for beside the program first, then as dlopen does.
void* Open(const char* name, int flags) {
    const std::vector<std::string> names = Candidates(name);
    if (!std::strchr(name, '/')) {
        const std::string dir = ProgramDirectory();
        if (!dir.empty()) {
            for (const std::string& n : names) {
                const std::string beside = dir + "/" + n;
                if (access(beside.c_str(), F_OK) != 0) continue;
                if (void* h = dlopen(beside.c_str(), flags)) return h;
            }
        }
    }
    for (const std::string& n : names)
        if (void* h = dlopen(n.c_str(), flags)) return h;
    return nullptr;
}

// The path of an already loaded object whose file name is `name`.
std::string LoadedPathByFileName(const char* name) {
    struct Search {
        const char* name;
        std::string path;
    } search{name, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            if (!info->dlpi_name || !*info->dlpi_name) return 0;
            const char* base = std::strrchr(info->dlpi_name, '/');
            base = base ? base + 1 : info->dlpi_name;
            if (std::strcmp(base, s->name) != 0) return 0;
            s->path = info->dlpi_name;
            return 1;
        },
        &search);
    return search.path;
}

// Only for a handle that is certainly loaded.
std::string PathOf(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    return map->l_name;
}

// Asks by path, never through the handle, which may be stale.
bool StillLoaded(void* handle, const ModuleEntry& entry) {
    if (entry.permanent) return true;
    if (entry.path.empty()) return false;
    void* again = dlopen(entry.path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!again) return false;
    dlclose(again);
    return again == handle;
}

// Called with the state lock held, right after dlopen returned `handle`.
ModuleEntry& Remember(void* handle) {
    ModuleEntry& entry = Modules()[handle];
    if (entry.path.empty() && !entry.permanent) entry.path = PathOf(handle);
    return entry;
}

}  // namespace

KGRAPI HMODULE LoadLibraryA(LPCSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* handle = Open(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(kgr::platform::StateLock());
    ++Remember(handle).loads;
    return static_cast<HMODULE>(handle);
}

KGRAPI BOOL FreeLibrary(HMODULE module) {
    {
        std::lock_guard<std::recursive_mutex> lock(kgr::platform::StateLock());
        auto it = Modules().find(module);
        if (it == Modules().end() || it->second.loads == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        --it->second.loads;
    }
    // Outside the lock: the library's destructors may call the platform.
    dlclose(module);
    std::lock_guard<std::recursive_mutex> lock(kgr::platform::StateLock());
    auto it = Modules().find(module);
    if (it != Modules().end() && it->second.loads == 0 && !StillLoaded(module, it->second)) Modules().erase(it);
    return TRUE;
}

KGRAPI HMODULE GetModuleHandleA(LPCSTR moduleName) {
    std::lock_guard<std::recursive_mutex> lock(kgr::platform::StateLock());
    if (!moduleName) {
        void* self = dlopen(nullptr, RTLD_NOW);
        if (!self) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        Modules()[self].permanent = true;
        return static_cast<HMODULE>(self);
    }
    void* handle = *moduleName ? Open(moduleName, RTLD_NOW | RTLD_NOLOAD) : nullptr;
    if (!handle && *moduleName && !std::strchr(moduleName, '/')) {
        for (const std::string& n : Candidates(moduleName)) {
            const std::string path = LoadedPathByFileName(n.c_str());
            if (!path.empty()) handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
            if (handle) break;
        }
    }
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Remember(handle);
    // No reference is kept, as on Windows: the handle is good while the module stays loaded.
    dlclose(handle);
    return static_cast<HMODULE>(handle);
}

KGRAPI FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    std::lock_guard<std::recursive_mutex> lock(kgr::platform::StateLock());
    auto it = Modules().find(module);
    if (it == Modules().end() || !StillLoaded(module, it->second)) {
        if (it != Modules().end()) Modules().erase(it);
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Ordinals (values below 0x10000) are not supported.
    if (!procName || reinterpret_cast<std::uintptr_t>(procName) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(module, procName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}
