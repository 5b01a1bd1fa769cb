// The IIDs of the DirectDraw interfaces for the shared COM base.
#pragma once

#include <kgrwin/ddraw.h>

#include "com_object.h"

namespace kgr::platform {

template <> inline const IID& IidOf<IDirectDraw>() { return IID_IDirectDraw; }
template <> inline const IID& IidOf<IDirectDraw4>() { return IID_IDirectDraw4; }
template <> inline const IID& IidOf<IDirectDrawSurface4>() { return IID_IDirectDrawSurface4; }
template <> inline const IID& IidOf<IDirectDrawClipper>() { return IID_IDirectDrawClipper; }
template <> inline const IID& IidOf<IDirectDrawPalette>() { return IID_IDirectDrawPalette; }

}  // namespace kgr::platform
