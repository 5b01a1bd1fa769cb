// Kernel threads, files and strings: what the video subsystem needs of the
// kernel beyond paths and time (winkernel.h).
#pragma once

#include "wintypes.h"

using WCHAR = wchar_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define STILL_ACTIVE 0x00000103u
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define ERROR_NO_MORE_FILES 18
#define ERROR_FILE_EXISTS 80
#define ERROR_ALREADY_EXISTS 183

// Threads. A thread handle is waited on and closed as on Windows; closing the
// handle of a running thread lets it run on.
using LPTHREAD_START_ROUTINE = DWORD(WINAPI*)(LPVOID parameter);
struct SECURITY_ATTRIBUTES;
KGRAPI HANDLE CreateThread(SECURITY_ATTRIBUTES* attributes, std::size_t stackSize, LPTHREAD_START_ROUTINE start,
                           LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
// WAIT_OBJECT_0 once the thread has ended, WAIT_TIMEOUT, or WAIT_FAILED for a bad handle.
KGRAPI DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
KGRAPI BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
KGRAPI BOOL CloseHandle(HANDLE handle);

// Files. Paths use '/'; wildcards '*' and '?' in the last part of a search.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;
KGRAPI HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData);
KGRAPI BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData);
KGRAPI BOOL FindClose(HANDLE find);
KGRAPI BOOL CreateDirectoryA(LPCSTR pathName, SECURITY_ATTRIBUTES* attributes);
KGRAPI DWORD GetFileAttributesA(LPCSTR fileName);
#define MOVEFILE_REPLACE_EXISTING 0x00000001
// Renames in one step: a program that has the old file open keeps reading it.
KGRAPI BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags);
// unique 0: a new file "<path>/<prefix up to 3 chars><hex>.tmp" is created
// (exclusively, mode 0600) under a name no other file has; its name goes to
// tempFileName (MAX_PATH). The number in the name, or 0 on failure.
KGRAPI UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName);

// Code pages. The system code page passes bytes through one to one, so a name
// turned wide and back reaches the file system exactly as the program wrote it.
#define CP_ACP 0
#define MB_PRECOMPOSED 0x00000001
KGRAPI int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount, LPWSTR wide,
                               int wideCount);
KGRAPI int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR multiByte,
                               int multiByteCount, LPCSTR defaultChar, BOOL* usedDefaultChar);
