// The loader policy of `kgr run --assets DIR`: script file names are looked up
// inside DIR, and no name may reach outside it.
#pragma once

#include <string>

#include "loader_adapter.h"

namespace kgr::host {

// Relative names (with '/' or '\' separators) become DIR/name; absolute names
// inside DIR stay as they are. Refused: empty names, absolute names outside
// DIR, "C:..." drive names, names whose ".." steps leave DIR, names whose
// existing path leads outside DIR through a symbolic link, and names through
// a link whose target does not exist (a write would create it wherever it
// points).
LoaderAnswer ResolveAsset(const std::string& folder, const std::string& name);

LoaderPolicy AssetsLoaderPolicy(const std::string& folder);

}  // namespace kgr::host
