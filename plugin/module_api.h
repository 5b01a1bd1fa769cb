// The boundary between a host script engine and the module: the exports the
// host finds by name, the six accessors the module finds by name in the host,
// and the network loader callback. Hosts include this to type what they look up.
#pragma once

#include <kgrwin/windows.h>

extern "C" {

// The host's call context: opaque to the module, handed back to every accessor.
using KROI_CONTEXT = void*;

// Accessors the host exports (looked up by these names in the host module).
using KROI_GetArgInt_t = int (*)(KROI_CONTEXT context);
using KROI_GetArgDouble_t = double (*)(KROI_CONTEXT context);
using KROI_GetArgString_t = const char* (*)(KROI_CONTEXT context);
using KROI_SetRetInt_t = void (*)(KROI_CONTEXT context, int value);
using KROI_SetRetDouble_t = void (*)(KROI_CONTEXT context, double value);
using KROI_SetRetString_t = void (*)(KROI_CONTEXT context, const char* value);

// Offered the name of every file before it is opened, in a writable buffer of
// KGR_LOADER_NAME_SIZE bytes; 0 refuses the file, non-zero lets it be opened
// under the (possibly rewritten) name.
#define KGR_LOADER_NAME_SIZE 260
using KGR_NETWORK_LOADER = int (*)(char* name);

// The module's exports.
using InitFunc_t = int (*)(HWND hostWindow, HINSTANCE instance, HMODULE hostModule);
using EndFunc_t = void (*)();
using IdleFunc_t = int (*)();
using WndFunc_t = int (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using GetJobFuncCount_t = int (*)();
using GetJobFuncName_t = const char* (*)(int index);
using SetNetworkLoader_t = void (*)(KGR_NETWORK_LOADER loader);
using TestMessage_t = void (*)();
using ScriptFunction_t = int (*)(KROI_CONTEXT context);

}  // extern "C"

// The private message that carries the module's texts to the host window:
// wParam points at the zero-terminated Shift-JIS text, lParam is the code.
#define KGR_WM_TEXT (WM_USER + 1)
