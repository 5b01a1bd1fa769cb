// Everything the platform layer declares, under one include.
#pragma once

#include "amstream.h"
#include "control.h"
#include "ddraw.h"
#include "evcode.h"
#include "kgraudio.h"
#include "kgrplatform.h"
#include "objbase.h"
#include "winbase.h"
#include "wingdi.h"
#include "winkernel.h"
#include "winuser.h"
#include "wintypes.h"
