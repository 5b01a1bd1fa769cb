// Key names for host.key(): the Windows virtual-key code a name stands for.
#pragma once

#include <string_view>

namespace kgr::host {

// "A".."Z" and "0".."9" (either case), "f1".."f12", and names such as "left",
// "space", "return" (or "enter"), "escape" (or "esc"), "shift", "control"
// (or "ctrl"), "alt", "tab", "backspace"; case does not matter. 0 for an
// unknown name.
unsigned VirtualKeyFromName(std::string_view name);

}  // namespace kgr::host
