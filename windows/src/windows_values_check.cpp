// The Windows values that tests/platform/windows_values_test.cpp holds the
// platform layer to, checked here against the real headers at compile time,
// so the table itself cannot be wrong where it matters most.
#include <kgrwin/windows.h>

#include <cstddef>

// A failed static_assert stops the build, and nothing here runs or emits code. The first group
// pins error codes, flags and messages; the second pins structure sizes and field offsets, with
// separate numbers for 32-bit and 64-bit builds where pointers change the layout.
static_assert(DDERR_CANTCREATEDC == MAKE_DDHRESULT(585));
static_assert(DDERR_EXCLUSIVEMODEALREADYSET == MAKE_DDHRESULT(581));
static_assert(DDERR_NOTLOCKED == MAKE_DDHRESULT(584) && DDERR_NODC == MAKE_DDHRESULT(586));
static_assert(DDERR_WRONGMODE == MAKE_DDHRESULT(587) && DDERR_NOTPALETTIZED == MAKE_DDHRESULT(589));
static_assert(DDERR_SURFACELOST == MAKE_DDHRESULT(450) && DDERR_INVALIDRECT == MAKE_DDHRESULT(150));
static_assert(DDSD_ALL == 0xfff9ee && DDSD_PIXELFORMAT == 0x1000 && DDSD_LPSURFACE == 0x800);
static_assert(DDBLT_COLORFILL == 0x400 && DDBLT_KEYSRC == 0x8000 && DDBLT_WAIT == 0x1000000);
static_assert(DDSCAPS_OFFSCREENPLAIN == 0x40 && DDSCAPS_SYSTEMMEMORY == 0x800 && DDSCAPS_VIDEOMEMORY == 0x4000);
static_assert(DDLOCK_WAIT == 1 && DDLOCK_NOSYSLOCK == 0x800 && DDCKEY_SRCBLT == 8);
static_assert(WM_DISPLAYCHANGE == 0x7E && WM_QUERYNEWPALETTE == 0x30F && WM_USER == 0x400);
static_assert(WS_OVERLAPPEDWINDOW == 0xCF0000 && WS_POPUPWINDOW == 0x80880000);
static_assert(SW_SHOWDEFAULT == 10 && MB_ICONINFORMATION == 0x40 && DT_WORDBREAK == 0x10 && DT_CALCRECT == 0x400);
static_assert(GWLP_USERDATA == -21 && SM_CMONITORS == 80 && DISP_CHANGE_BADPARAM == -5);

static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8 && sizeof(PALETTEENTRY) == 4 && sizeof(RGBQUAD) == 4);
// The file header is 14 bytes only because the SDK packs it to 2 bytes; natural alignment would
// pad it to 16.
static_assert(sizeof(BITMAPFILEHEADER) == 14 && sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(DDCOLORKEY) == 8 && sizeof(DDPIXELFORMAT) == 32 && sizeof(DDSCAPS2) == 16);
static_assert(sizeof(MINMAXINFO) == 40 && sizeof(DEVMODEA) == 156 && offsetof(DEVMODEA, dmBitsPerPel) == 104);
static_assert(offsetof(DDSURFACEDESC2, lPitch) == 16 && offsetof(DDSURFACEDESC2, ddckCKSrcBlt) == (sizeof(void*) == 8 ? 72 : 64));
// Nine 4-byte fields end at 36; a 64-bit build pads to 40 so the 8-byte pointer is aligned.
static_assert(offsetof(DDSURFACEDESC2, lpSurface) == (sizeof(void*) == 8 ? 40 : 36));
// In 64-bit builds the fields end at 132, and tail padding rounds the size up to 136.
static_assert(sizeof(DDSURFACEDESC2) == (sizeof(void*) == 8 ? 136 : 124));
// The DDBLTFX numbers are compared only in 32-bit builds; with 8-byte pointers the first operand
// already makes this true.
static_assert(sizeof(void*) == 8 || (sizeof(DDBLTFX) == 100 && offsetof(DDBLTFX, dwFillColor) == 80));
