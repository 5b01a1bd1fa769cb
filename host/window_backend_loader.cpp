// MakeSdlBackend: loads kgr_window.so (beside the module, so SDL and its
// libraries come into the process only when a window is asked for) and makes
// its back end. The library stays loaded: the back end's code lives there.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "display_backend.h"
#include "module_exports.h"

namespace kgr::host {
namespace {

using MakeWindowBackend = DisplayBackend* (*)(HWND, std::string*);

std::string WindowBackendPath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "kgr_window.so";
    return (std::filesystem::path(ModulePathFor(self.parent_path().string())).parent_path() / "kgr_window.so")
        .string();
}

}  // namespace

std::unique_ptr<DisplayBackend> MakeSdlBackend(HWND window, std::string& error) {
    const std::string path = WindowBackendPath();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = "the window back end cannot be loaded (" + path + "): " + (why ? why : "unknown error");
        return nullptr;
    }
    auto make = reinterpret_cast<MakeWindowBackend>(dlsym(library, "kgrMakeWindowBackend"));
    if (!make) {
        error = "the window back end " + path + " has no kgrMakeWindowBackend";
        return nullptr;
    }
    return std::unique_ptr<DisplayBackend>(make(window, &error));
}

}  // namespace kgr::host
