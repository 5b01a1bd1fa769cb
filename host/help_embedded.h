// The script reference, carried inside kgr: host/reference/functions.lua (the
// data) and host/reference/render.lua (how it is shown), as built.
#pragma once

namespace kgr::host {

extern const char kReferenceData[];
extern const char kReferenceRender[];

}  // namespace kgr::host
