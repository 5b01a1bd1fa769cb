// The host's argument and result accessors, found by name in the host module.
// Script functions read through these wrappers only.
#pragma once

#include <kgrwin/windows.h>

#include "plugin/module_api.h"

// Looks the six accessors up in the host module in their fixed order, stopping
// at the first one it does not export. 1 when all six were found; on 0 no
// accessor is kept.
int ResolveHostAccessors(HMODULE hostModule);
void ForgetHostAccessors();

// The next argument of the current call. Without a resolved accessor: 0 / "".
int ArgInt(KROI_CONTEXT context);
// Never null: a null from the host reads as the empty string.
const char* ArgString(KROI_CONTEXT context);
void RetInt(KROI_CONTEXT context, int value);
void RetString(KROI_CONTEXT context, const char* value);
