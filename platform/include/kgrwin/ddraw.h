// DirectDraw in software: the DirectDraw object, surfaces, clippers and palettes.
// Structures carry a dwSize that must equal sizeof the structure.
#pragma once

#include "wingdi.h"
#include "wintypes.h"

// Packs a DirectDraw code into the low 16 bits of a failure HRESULT: the top bit marks failure and
// 0x876 is the facility. Code 450 (0x1C2) gives 0x887601C2. The code must stay below 0x10000, or
// the OR would alter the facility bits.
#define MAKE_DDHRESULT(code) ((HRESULT)(0x88760000u | (code)))
#define DD_OK S_OK
// This is a success code, so SUCCEEDED accepts it; compare with DD_OK where the two must be told
// apart.
#define DD_FALSE S_FALSE
// This and the next three are the general COM codes under other names, without the 0x8876 prefix.
// A switch that lists both E_FAIL and DDERR_GENERIC has a duplicate case.
#define DDERR_GENERIC E_FAIL
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_OUTOFMEMORY E_OUTOFMEMORY
#define DDERR_UNSUPPORTED E_NOTIMPL
#define DDERR_ALREADYINITIALIZED MAKE_DDHRESULT(5)
#define DDERR_CURRENTLYNOTAVAIL MAKE_DDHRESULT(40)
#define DDERR_INVALIDCAPS MAKE_DDHRESULT(100)
#define DDERR_INVALIDMODE MAKE_DDHRESULT(120)
#define DDERR_INVALIDOBJECT MAKE_DDHRESULT(130)
#define DDERR_INVALIDPIXELFORMAT MAKE_DDHRESULT(145)
#define DDERR_INVALIDRECT MAKE_DDHRESULT(150)
#define DDERR_LOCKEDSURFACES MAKE_DDHRESULT(160)
#define DDERR_NOCLIPLIST MAKE_DDHRESULT(205)
#define DDERR_NOCOOPERATIVELEVELSET MAKE_DDHRESULT(212)
#define DDERR_NOCOLORKEY MAKE_DDHRESULT(215)
#define DDERR_NOTFOUND MAKE_DDHRESULT(255)
#define DDERR_OUTOFVIDEOMEMORY MAKE_DDHRESULT(380)
#define DDERR_SURFACEBUSY MAKE_DDHRESULT(430)
#define DDERR_SURFACELOST MAKE_DDHRESULT(450)
#define DDERR_WASSTILLDRAWING MAKE_DDHRESULT(540)
#define DDERR_PRIMARYSURFACEALREADYEXISTS MAKE_DDHRESULT(564)
#define DDERR_CLIPPERISUSINGHWND MAKE_DDHRESULT(567)
#define DDERR_NOCLIPPERATTACHED MAKE_DDHRESULT(568)
#define DDERR_NOHWND MAKE_DDHRESULT(569)
#define DDERR_NOPALETTEATTACHED MAKE_DDHRESULT(572)
#define DDERR_CANTCREATEDC MAKE_DDHRESULT(585)
#define DDERR_NOTLOCKED MAKE_DDHRESULT(584)
#define DDERR_NODC MAKE_DDHRESULT(586)
#define DDERR_WRONGMODE MAKE_DDHRESULT(587)
#define DDERR_NOTPALETTIZED MAKE_DDHRESULT(589)
#define DDERR_DCALREADYCREATED MAKE_DDHRESULT(620)

// Surface description flags.
#define DDSD_CAPS 0x00000001
#define DDSD_HEIGHT 0x00000002
#define DDSD_WIDTH 0x00000004
#define DDSD_PITCH 0x00000008
#define DDSD_BACKBUFFERCOUNT 0x00000020
#define DDSD_LPSURFACE 0x00000800
#define DDSD_PIXELFORMAT 0x00001000
#define DDSD_CKDESTOVERLAY 0x00002000
#define DDSD_CKDESTBLT 0x00004000
#define DDSD_CKSRCOVERLAY 0x00008000
#define DDSD_CKSRCBLT 0x00010000
#define DDSD_REFRESHRATE 0x00040000
#define DDSD_ALL 0x00fff9ee

// Surface capabilities.
#define DDSCAPS_BACKBUFFER 0x00000004
#define DDSCAPS_COMPLEX 0x00000008
#define DDSCAPS_FLIP 0x00000010
#define DDSCAPS_FRONTBUFFER 0x00000020
#define DDSCAPS_OFFSCREENPLAIN 0x00000040
#define DDSCAPS_PALETTE 0x00000100
#define DDSCAPS_PRIMARYSURFACE 0x00000200
#define DDSCAPS_SYSTEMMEMORY 0x00000800
#define DDSCAPS_TEXTURE 0x00001000
#define DDSCAPS_VIDEOMEMORY 0x00004000
#define DDSCAPS_LOCALVIDMEM 0x10000000

// Pixel format flags.
#define DDPF_ALPHAPIXELS 0x00000001
#define DDPF_PALETTEINDEXED8 0x00000020
#define DDPF_RGB 0x00000040

// Blt flags.
#define DDBLT_ASYNC 0x00000200
// The colour comes from dwFillColor in the DDBLTFX, so Blt needs that structure and no source
// surface.
#define DDBLT_COLORFILL 0x00000400
#define DDBLT_DDFX 0x00000800
#define DDBLT_KEYDEST 0x00002000
#define DDBLT_KEYDESTOVERRIDE 0x00004000
#define DDBLT_KEYSRC 0x00008000
// Takes the key from ddckSrcColorkey in the DDBLTFX, where DDBLT_KEYSRC uses the one set on the
// source surface.
#define DDBLT_KEYSRCOVERRIDE 0x00010000
#define DDBLT_ROP 0x00020000
#define DDBLT_WAIT 0x01000000
#define DDBLT_DONOTWAIT 0x08000000

// BltFast has its own flag values: waiting is 0x10 here but 0x01000000 for Blt, so the two sets
// must not be mixed. This one is 0 and cannot be tested with a bitwise AND.
#define DDBLTFAST_NOCOLORKEY 0x00000000
#define DDBLTFAST_SRCCOLORKEY 0x00000001
#define DDBLTFAST_WAIT 0x00000010

// Lock flags.
#define DDLOCK_SURFACEMEMORYPTR 0x00000000
#define DDLOCK_WAIT 0x00000001
#define DDLOCK_READONLY 0x00000010
#define DDLOCK_WRITEONLY 0x00000020
#define DDLOCK_NOSYSLOCK 0x00000800

// Colour key flags.
#define DDCKEY_COLORSPACE 0x00000001
#define DDCKEY_DESTBLT 0x00000002
#define DDCKEY_DESTOVERLAY 0x00000004
#define DDCKEY_SRCBLT 0x00000008
#define DDCKEY_SRCOVERLAY 0x00000010

// Cooperative levels.
#define DDSCL_FULLSCREEN 0x00000001
#define DDSCL_NOWINDOWCHANGES 0x00000004
#define DDSCL_NORMAL 0x00000008
#define DDSCL_EXCLUSIVE 0x00000010

// Palette capabilities.
#define DDPCAPS_4BIT 0x00000001
#define DDPCAPS_8BITENTRIES 0x00000002
#define DDPCAPS_8BIT 0x00000004
#define DDPCAPS_PRIMARYSURFACE 0x00000010
#define DDPCAPS_ALLOW256 0x00000040

// What an enumeration callback returns. Cancel is 0, the same value as DD_OK, so a callback that
// returns DD_OK out of habit stops after the first mode.
#define DDENUMRET_CANCEL 0
#define DDENUMRET_OK 1
#define DDEDM_REFRESHRATES 0x00000001

// An inclusive range of raw pixel values in the surface's own format, not COLORREFs. A single
// colour has both ends equal: magenta on a 5-6-5 surface is 0xF81F in both.
struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};
using LPDDCOLORKEY = DDCOLORKEY*;

// With DDPF_RGB the masks say where each channel lies; with DDPF_PALETTEINDEXED8 a pixel is a
// palette index instead. For 5-6-5 the red mask 0xF800 gives ChannelShift 11 and ChannelBits 5,
// and ChannelTo8Bits widens a full red of 31 to 248 | 7 = 255.
struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};
// Eight DWORDs of 4 bytes. Another field would change the size that dwSize has to match.
static_assert(sizeof(DDPIXELFORMAT) == 32, "pixel format is 32 bytes");
using LPDDPIXELFORMAT = DDPIXELFORMAT*;

struct DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};

// Flags in dwFlags tell which fields count. The size follows the pointer width: with 4-byte DWORD
// and LONG it is 124 bytes for 4-byte pointers, and 136 for 8-byte ones because of padding before
// lpSurface and at the end. Always fill dwSize from sizeof.
struct DDSURFACEDESC2 {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    // Bytes from one row to the next, which may be more than width times pixel size. Step rows by
    // this value, never by the width.
    LONG lPitch;
    DWORD dwBackBufferCount;
    DWORD dwRefreshRate;
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    LPVOID lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    // A structure with a dwSize of its own, to be set as well when a format is passed in.
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
};
using LPDDSURFACEDESC2 = DDSURFACEDESC2*;

// Extra input for Blt; the DDBLT flags decide which fields are used, for instance dwROP with
// DDBLT_ROP.
struct DDBLTFX {
    DWORD dwSize;
    DWORD dwDDFX;
    DWORD dwROP;
    DWORD dwDDROP;
    DWORD dwRotationAngle;
    DWORD dwZBufferOpCode;
    DWORD dwZBufferLow;
    DWORD dwZBufferHigh;
    DWORD dwZBufferBaseDest;
    DWORD dwZDestConstBitDepth;
    DWORD dwZDestConst;
    DWORD dwZSrcConstBitDepth;
    DWORD dwZSrcConst;
    DWORD dwAlphaEdgeBlendBitDepth;
    DWORD dwAlphaEdgeBlend;
    DWORD dwReserved;
    DWORD dwAlphaDestConstBitDepth;
    DWORD dwAlphaDestConst;
    DWORD dwAlphaSrcConstBitDepth;
    DWORD dwAlphaSrcConst;
    // A raw pixel value in the destination's format: pure red is 0xF800 on a 5-6-5 surface, and on
    // an 8-bit surface this is a palette index.
    DWORD dwFillColor;
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey;
};
// Twenty-one DWORDs and two colour keys of 8 bytes each: 84 + 16 = 100.
static_assert(sizeof(DDBLTFX) == 100, "blt effects are 100 bytes");
using LPDDBLTFX = DDBLTFX*;

// Declared ahead because the aliases and the interfaces below name one another before their
// definitions.
struct IDirectDrawSurface4;
struct IDirectDrawClipper;
struct IDirectDrawPalette;
using LPDIRECTDRAWSURFACE4 = IDirectDrawSurface4*;
using LPDIRECTDRAWCLIPPER = IDirectDrawClipper*;
using LPDIRECTDRAWPALETTE = IDirectDrawPalette*;

using LPDDENUMMODESCALLBACK2 = HRESULT(CALLBACK*)(LPDDSURFACEDESC2 description, LPVOID context);

// The first interface DirectDrawCreate hands out; QueryInterface gives IDirectDraw4.
struct IDirectDraw : IUnknown {};
using LPDIRECTDRAW = IDirectDraw*;

// The order of the virtual methods fixes the vtable layout, so callers and the implementation must
// be built from the same declarations.
struct IDirectDraw4 : IUnknown {
    // Comes before CreateSurface; DDERR_NOCOOPERATIVELEVELSET is the code for a missing level.
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE4* surface,
                                                    IUnknown* outer) = 0;
    // Calls back once per offered mode that matches the width, height and
    // pixel bit count the description's flags name (null: every mode).
    virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 description, LPVOID context,
                                                       LPDDENUMMODESCALLBACK2 callback) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 description) = 0;
    // Brings back memory, not pictures: video-memory surfaces have to be redrawn afterwards.
    virtual HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() = 0;
    // Video memory in bytes: the budget and what is still free.
    virtual HRESULT STDMETHODCALLTYPE GetAvailableVidMem(DDSCAPS2* caps, LPDWORD total, LPDWORD free) = 0;
};
using LPDIRECTDRAW4 = IDirectDraw4*;

struct IDirectDrawSurface4 : IUnknown {
    // Rectangles of different sizes stretch by StretchedOffset. From 4 source pixels to 6, the
    // destination shows source pixels 0, 0, 1, 2, 2, 3. A null rectangle means the whole surface.
    virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT destRect, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect, DWORD flags,
                                          LPDDBLTFX fx) = 0;
    // Never clips: DDERR_UNSUPPORTED while a clipper is attached.
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect,
                                              DWORD flags) = 0;
    // Gives the pixel address and pitch in the description. The address is good only until Unlock,
    // so each successful Lock needs its Unlock.
    virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) = 0;
    // On the primary surface this counts as a screen change, so it raises kgrGetScreenVersion and
    // calls the screen hook.
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 description) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(DDSCAPS2* caps) = 0;
    // The DDCKEY flags choose which key is set; DDCKEY_SRCBLT is the one for keyed copies out of
    // this surface.
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
    // DDERR_WRONGMODE for a surface made under another display mode. A restored
    // video-memory surface holds noise; system memory keeps its pixels.
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
    // Null detaches the clipper, which makes BltFast usable again.
    virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) = 0;
    // A DC of an 8-bit surface converts colours through the surface's palette,
    // else the primary's, else the system palette.
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) = 0;
    // Ends the use of a DC from GetDC; on the primary surface it counts as a screen change, like
    // Unlock.
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) = 0;
};

// Limits blits to what is visible of a window's client area, the region that
// kgrGetVisibleClientRegion reports.
struct IDirectDrawClipper : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND window) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHWnd(HWND* window) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* changed) = 0;
};

struct IDirectDrawPalette : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDWORD caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEntries(DWORD flags, DWORD base, DWORD count, LPPALETTEENTRY entries) = 0;
    // On the primary's palette this changes the colours on screen without touching a pixel, so it
    // counts as a screen change.
    virtual HRESULT STDMETHODCALLTYPE SetEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries) = 0;
};

KGRAPI const IID IID_IDirectDraw;
// Pass this to QueryInterface on the object from DirectDrawCreate to reach the methods that create
// surfaces, clippers and palettes.
KGRAPI const IID IID_IDirectDraw4;
KGRAPI const IID IID_IDirectDrawSurface4;
KGRAPI const IID IID_IDirectDrawClipper;
KGRAPI const IID IID_IDirectDrawPalette;

// guid null: the default display driver, the only one there is. When the
// DirectDraw object's last reference goes, its surfaces lose their memory and
// the clipper and palette they hold, and stay lost for good (Restore gives
// DDERR_INVALIDOBJECT) until they are released themselves.
KGRAPI HRESULT DirectDrawCreate(GUID* guid, LPDIRECTDRAW* directDraw, IUnknown* outer);
