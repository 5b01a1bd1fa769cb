// Fuzzes BmpFile::Load of a bitmap file and the two ways the module draws it:
// DrawToDC (StretchDIBits, whose decoding is the platform's DecodeDib) and
// the 8-bit row copy of CopyToSurface.
//
// Load reads the file into a block of its exact size; whatever BmpFile
// accepts must then be drawable without reading past that block.
#include <cstdint>
#include <cstring>
#include <memory>

#include "dib_decoder.h"
#include "fuzz_input_file.h"
#include "imagestore/bmp_file.h"
#include "plugin/error_report.h"

// The module's texts go nowhere here.
void ReportText(int, const char*, ...) {}

// StretchDIBits without a device context: the decoding it does before drawing.
KGRAPI int StretchDIBits(HDC, int, int, int, int, int, int, int, int srcHeight, const void* bits,
                         const BITMAPINFO* info, UINT, DWORD) {
    kgr::platform::DecodedDib dib;
    return kgr::platform::DecodeDib(info, bits, &dib) ? srcHeight : 0;
}

namespace {

// An 8-bit surface whose Lock hands out a block of exactly the locked rectangle.
class FakeSurface final : public IDirectDrawSurface4 {
public:
    HRESULT Lock(LPRECT rect, LPDDSURFACEDESC2 desc, DWORD, HANDLE) override {
        if (!rect || !desc) return DDERR_INVALIDPARAMS;
        const std::int64_t w = std::int64_t(rect->right) - rect->left, h = std::int64_t(rect->bottom) - rect->top;
        if (w <= 0 || h <= 0 || w * h > (std::int64_t(64) << 20)) return DDERR_INVALIDRECT;
        m_pixels.reset(new BYTE[std::size_t(w * h)]);
        desc->lPitch = LONG(w);
        desc->lpSurface = m_pixels.get();
        return DD_OK;
    }
    HRESULT Unlock(LPRECT) override {
        m_pixels.reset();
        return DD_OK;
    }
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Blt(LPRECT, LPDIRECTDRAWSURFACE4, LPRECT, DWORD, LPDDBLTFX) override { return E_NOTIMPL; }
    HRESULT BltFast(DWORD, DWORD, LPDIRECTDRAWSURFACE4, LPRECT, DWORD) override { return E_NOTIMPL; }
    HRESULT GetSurfaceDesc(LPDDSURFACEDESC2) override { return E_NOTIMPL; }
    HRESULT GetPixelFormat(LPDDPIXELFORMAT) override { return E_NOTIMPL; }
    HRESULT GetCaps(DDSCAPS2*) override { return E_NOTIMPL; }
    HRESULT SetColorKey(DWORD, LPDDCOLORKEY) override { return E_NOTIMPL; }
    HRESULT GetColorKey(DWORD, LPDDCOLORKEY) override { return E_NOTIMPL; }
    HRESULT IsLost() override { return DD_OK; }
    HRESULT Restore() override { return DD_OK; }
    HRESULT SetClipper(LPDIRECTDRAWCLIPPER) override { return E_NOTIMPL; }
    HRESULT GetClipper(LPDIRECTDRAWCLIPPER*) override { return E_NOTIMPL; }
    HRESULT SetPalette(LPDIRECTDRAWPALETTE) override { return E_NOTIMPL; }
    HRESULT GetPalette(LPDIRECTDRAWPALETTE*) override { return E_NOTIMPL; }
    HRESULT GetDC(HDC*) override { return E_NOTIMPL; }
    HRESULT ReleaseDC(HDC) override { return E_NOTIMPL; }

private:
    std::unique_ptr<BYTE[]> m_pixels;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = kgrfuzz::WriteInputFile(data, size);
    BmpFile bmp;
    if (!bmp.Load(path, nullptr)) return 0;
    bmp.DrawToDC(nullptr, 0, 0);
    FakeSurface surface;
    bmp.CopyToSurface(&surface, 0, 0);
    return 0;
}
