// Kernel, timer and COM start-up: modules, paths, time, errors.
#pragma once

#include "wintypes.h"

// Modules are shared objects; a null name in GetModuleHandleA is the program itself.
KGRAPI HMODULE LoadLibraryA(LPCSTR fileName);
KGRAPI BOOL FreeLibrary(HMODULE module);
KGRAPI HMODULE GetModuleHandleA(LPCSTR moduleName);
KGRAPI FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

KGRAPI DWORD GetLastError();
KGRAPI void SetLastError(DWORD error);
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_CLASS_ALREADY_EXISTS 1410
#define ERROR_CLASS_DOES_NOT_EXIST 1411
#define ERROR_TLW_WITH_WSCHILD 1406
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_CLASS_HAS_WINDOWS 1412
#define ERROR_INVALID_INDEX 1413
#define ERROR_INVALID_THREAD_ID 1444
#define ERROR_NOT_ENOUGH_QUOTA 1816

// Milliseconds since the platform started, wrapping at 2^32.
KGRAPI DWORD timeGetTime();
KGRAPI DWORD GetTickCount();
KGRAPI void Sleep(DWORD milliseconds);

// Private per-user folders, created with mode 0700 on first use; the result
// ends with '/' for GetTempPathA as on Windows. Both return the length written
// (without the terminator), or the size needed when the buffer is too small,
// or 0 on failure.
KGRAPI DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);
KGRAPI UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
KGRAPI BOOL DeleteFileA(LPCSTR fileName);

// COM start-up: counted per thread as Windows does.
#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0
// CoInitializeEx asked for another concurrency model than the thread already has.
#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106)
KGRAPI HRESULT CoInitialize(LPVOID reserved);
KGRAPI HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
KGRAPI void CoUninitialize();
