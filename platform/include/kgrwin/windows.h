// Everything the platform layer declares, under one include.
#pragma once

#include "ddraw.h"
#include "kgrplatform.h"
#include "wingdi.h"
#include "winkernel.h"
#include "winuser.h"
#include "wintypes.h"
