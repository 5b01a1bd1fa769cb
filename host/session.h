// Everything one `kgr run` holds while the script runs: the module, the host
// window, the texts, the display back end and the loader policies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display_backend.h"
#include "host_window.h"
#include "loader_adapter.h"
#include "module_exports.h"
#include "options.h"
#include "present_log.h"
#include "text_log.h"

struct lua_State;

namespace kgr::host {

struct CatalogueEntry {
    int index;
    std::string name;
    bool built;
};

class Session {
public:
    RunOptions options;
    ModuleExports module;
    TextLog texts{"KroGr12"};
    TextLog boxes{"KroGr12 message box"};
    HostWindow window;
    std::unique_ptr<DisplayBackend> backend;
    std::vector<CatalogueEntry> catalogue;
    PresentLog presents;

    // Input becomes messages, and the messages go through the window procedure.
    void Pump();
    // Pump, then one IdleFunc of the module, then show what changed.
    void Idle();
    void Refresh();

    // The loader the module calls: the script's while it has one, else the
    // --assets folder's, else none.
    void SetScriptLoader(LoaderPolicy policy);
    void SetAssetsLoader(LoaderPolicy policy);

    // host.exit: the script ends at the next step with this exit code.
    void RequestExit(int code) {
        exitRequested_ = true;
        exitCode_ = code;
    }
    bool ExitRequested() const { return exitRequested_; }
    int ExitCode() const { return exitCode_; }

private:
    void ApplyLoader();

    LoaderPolicy scriptLoader_;
    LoaderPolicy assetsLoader_;
    bool exitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace kgr::host
