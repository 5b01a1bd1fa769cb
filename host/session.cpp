/*
 * Steps one run through input, module and display in that order, and reinstalls the network loader
 * whenever a policy changes.
 */
#include "session.h"

namespace kgr::host {

void Session::Pump() {
    if (backend) backend->PollInput();
    window.PumpMessages();
}

void Session::Idle() {
    Pump();
    if (module.IdleFunc) module.IdleFunc();
    Refresh();
}

void Session::Refresh() {
    if (backend) backend->Refresh();
}

void Session::SetScriptLoader(LoaderPolicy policy) {
    scriptLoader_ = std::move(policy);
    ApplyLoader();
}

void Session::SetAssetsLoader(LoaderPolicy policy) {
    assetsLoader_ = std::move(policy);
    ApplyLoader();
}

// A new assets policy has no effect while a script policy is set; clearing the script's brings it
// back.
void Session::ApplyLoader() {
    KGR_NETWORK_LOADER callback = LoaderAdapter::SetPolicy(scriptLoader_ ? scriptLoader_ : assetsLoader_);
    if (module.SetNetworkLoader) module.SetNetworkLoader(callback);
}

}  // namespace kgr::host
