// Basic Windows types, handles and rectangle structures of the platform layer.
// The names and meanings follow the Windows API so that code written against it
// reads the same here; the binary layout is our own (64-bit Linux).
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(KGR_BUILDING_PLATFORM)
// Default visibility keeps these symbols exported even when the platform library is built with
// hidden visibility; C linkage keeps their names unmangled, so no two of these functions can share
// a name.
#define KGRAPI extern "C" __attribute__((visibility("default")))
#else
#define KGRAPI extern "C"
#endif
#define WINAPI
#define CALLBACK
#define STDMETHODCALLTYPE

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using HRESULT = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using COLORREF = DWORD;
using LPDWORD = DWORD*;
using LPLONG = LONG*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Each handle is a pointer to its own incomplete struct, so passing an HDC where an HWND is wanted
// fails to compile. HGDIOBJ and HANDLE are plain void*, so every handle converts to them silently
// but needs a cast to come back.
#define KGR_DECLARE_HANDLE(name) \
    struct name##__;             \
    using name = name##__*
KGR_DECLARE_HANDLE(HWND);
KGR_DECLARE_HANDLE(HINSTANCE);
KGR_DECLARE_HANDLE(HDC);
KGR_DECLARE_HANDLE(HMENU);
KGR_DECLARE_HANDLE(HICON);
KGR_DECLARE_HANDLE(HBRUSH);
KGR_DECLARE_HANDLE(HPEN);
KGR_DECLARE_HANDLE(HFONT);
KGR_DECLARE_HANDLE(HBITMAP);
KGR_DECLARE_HANDLE(HPALETTE);
KGR_DECLARE_HANDLE(HRGN);
#undef KGR_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGDIOBJ = void*;
using HANDLE = void*;
using INT_PTR = std::intptr_t;
// As Windows declares it: callers cast to the real type (through void (*)()).
using FARPROC = INT_PTR(WINAPI*)();

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// COM result codes.
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
// The cast turns codes with the top bit set negative, which is what FAILED tests. S_FALSE is 1 and
// therefore still counts as success.
#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)
#define E_FAIL ((HRESULT)0x80004005)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
// The first argument becomes the low half: MAKELONG(-5, 3) is 0x0003FFFB. LOWORD then gives
// 0xFFFB, unsigned, so a signed coordinate must be cast to SHORT to read -5 again.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// Going through DWORD stops sign extension into the upper 32 bits: MAKELPARAM(0, 0x8000) is
// 0x80000000, not 0xFFFFFFFF80000000.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))

// Interface identifiers compare by value.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

// The root of every COM interface of the platform.
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    // Protected and not virtual, so deleting through an IUnknown pointer does not compile; callers
    // give up an object with Release.
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;
KGRAPI const IID IID_IUnknown;
