// The sound of a real window: an SDL audio device that pulls the platform's
// mix. Installed for the time kgr shows a window; without a device the
// platform's null output plays on.
#pragma once

namespace kgr::host {

void InstallSdlAudio();
void UninstallSdlAudio();

}  // namespace kgr::host
