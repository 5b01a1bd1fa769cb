// KroGr12: what a host script engine needs to drive the module KroGr12.so.
//
// The host loads the module (LoadLibraryA), finds the exports declared below by
// name (GetProcAddress) and calls them through the *_t pointer types. Each
// script function named by GetJobFuncName is an export of type
// ScriptFunction_t. In turn the host exports the six KROI_* accessors under
// their names, which the module finds in the host module passed to InitFunc to
// read a call's arguments and set its result.
//
// Needs the platform's headers (<kgrwin/windows.h>, libkgrplatform) for the
// window and module types; on Windows <kgrwin/windows.h> is a stand-in for the
// real <windows.h> (windows/include/kgrwin/). The module's own code includes this header, so the
// declarations here are the ones it defines.
#pragma once

#include <kgrwin/windows.h>

// Every export and every accessor is a C function with the cdecl calling
// convention (the caller pops the arguments): what 32-bit Windows hosts call.
// Elsewhere there is one convention and KGRCALL says nothing.
#if defined(_WIN32)
#define KGRCALL __cdecl
#else
#define KGRCALL
#endif

extern "C" {

// The host's call context: opaque to the module, handed back to every accessor.
using KROI_CONTEXT = void*;

// Accessors the host exports (looked up by these names in the host module).
using KROI_GetArgInt_t = int(KGRCALL*)(KROI_CONTEXT context);
using KROI_GetArgDouble_t = double(KGRCALL*)(KROI_CONTEXT context);
using KROI_GetArgString_t = const char*(KGRCALL*)(KROI_CONTEXT context);
using KROI_SetRetInt_t = void(KGRCALL*)(KROI_CONTEXT context, int value);
using KROI_SetRetDouble_t = void(KGRCALL*)(KROI_CONTEXT context, double value);
using KROI_SetRetString_t = void(KGRCALL*)(KROI_CONTEXT context, const char* value);

// Offered the name of every file before it is opened, in a writable buffer of
// KGR_LOADER_NAME_SIZE bytes; 0 refuses the file, non-zero lets it be opened
// under the (possibly rewritten) name.
#define KGR_LOADER_NAME_SIZE 260
using KGR_NETWORK_LOADER = int(KGRCALL*)(char* name);

// The module's exports.
int KGRCALL InitFunc(HWND hostWindow, HINSTANCE instance, HMODULE hostModule);
void KGRCALL EndFunc();
int KGRCALL IdleFunc();
int KGRCALL WndFunc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int KGRCALL GetJobFuncCount();
const char* KGRCALL GetJobFuncName(int index);
void KGRCALL SetNetworkLoader(KGR_NETWORK_LOADER loader);
void KGRCALL TestMessage();

using InitFunc_t = decltype(&InitFunc);
using EndFunc_t = decltype(&EndFunc);
using IdleFunc_t = decltype(&IdleFunc);
using WndFunc_t = decltype(&WndFunc);
using GetJobFuncCount_t = decltype(&GetJobFuncCount);
using GetJobFuncName_t = decltype(&GetJobFuncName);
using SetNetworkLoader_t = decltype(&SetNetworkLoader);
using TestMessage_t = decltype(&TestMessage);
// A script function: its status (0 success, 1 failure, 2 refused by the loader).
using ScriptFunction_t = int(KGRCALL*)(KROI_CONTEXT context);

}  // extern "C"

// The private message that carries the module's texts to the host window:
// wParam points at the zero-terminated Shift-JIS text, lParam is the code.
#define KGR_WM_TEXT (WM_USER + 1)
