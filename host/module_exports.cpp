/*
 * Locates the module's shared object, loads it and binds its entry points to typed function
 * pointers. DefaultModulePath supplies a path when none is chosen; Load must return true before
 * the entry points are called, and Find then looks up further functions by name through the same
 * handle.
 */
#include "module_exports.h"

#include <cstdlib>
#include <filesystem>

// The module's folder relative to the program's in an install (set by the build).
#ifndef KGR_MODULE_DIR_FROM_BIN
#define KGR_MODULE_DIR_FROM_BIN "../lib/kgr"
#endif

namespace kgr::host {

namespace {

// T is deduced from the field, so the address takes the field's declared signature; nothing checks
// that the export really has it. Missing names are joined, as in "EndFunc, WndFunc".
template <typename T>
bool Resolve(HMODULE module, const char* name, T& slot, std::string& error) {
    slot = reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    if (!slot) error = error.empty() ? std::string(name) : error + ", " + name;
    return slot != nullptr;
}

}  // namespace

bool ModuleExports::Load(const std::string& path, std::string& error) {
    handle = LoadLibraryA(path.c_str());
    if (!handle) {
        error = "cannot load the module " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    std::string missing;
    // The results are ignored on purpose of the list: every lookup runs, and one message names all
    // the missing exports.
    Resolve(handle, "InitFunc", InitFunc, missing);
    Resolve(handle, "EndFunc", EndFunc, missing);
    Resolve(handle, "IdleFunc", IdleFunc, missing);
    Resolve(handle, "WndFunc", WndFunc, missing);
    Resolve(handle, "GetJobFuncCount", GetJobFuncCount, missing);
    Resolve(handle, "GetJobFuncName", GetJobFuncName, missing);
    Resolve(handle, "SetNetworkLoader", SetNetworkLoader, missing);
    if (!missing.empty()) {
        error = path + " is not a KroGr12 module: it lacks " + missing;
        return false;
    }
    return true;
}

ScriptFunction_t ModuleExports::Find(const char* name) const {
    // Gives null before a module is loaded, for a null name and for a name the module does not
    // export.
    return handle && name ? reinterpret_cast<ScriptFunction_t>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name))) : nullptr;
}

std::string ModulePathFor(const std::string& programDir) {
    const std::filesystem::path dir(programDir);
    const std::filesystem::path beside = dir / "KroGr12.so";
    const std::filesystem::path installed = (dir / KGR_MODULE_DIR_FROM_BIN / "KroGr12.so").lexically_normal();
    std::error_code ec;
    // The error_code overloads do not throw, so a path that cannot be examined counts as absent.
    // From /opt/kgr/bin the default setting leads to /opt/kgr/lib/kgr/KroGr12.so.
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec)) return installed.string();
    return beside.string();
}

std::string DefaultModulePath() {
    // An empty KGR_MODULE counts as unset.
    if (const char* setting = std::getenv("KGR_MODULE"); setting && *setting) return setting;
    std::error_code ec;
    // The link names the running executable, so the search does not depend on the working
    // directory or on argv[0].
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "KroGr12.so";
    return ModulePathFor(self.parent_path().string());
}

}  // namespace kgr::host
