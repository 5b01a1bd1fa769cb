// The largest picture the platform and the module decode, as a pixel count.
// Run-length bitmaps can state any size in a few bytes, so the file size does
// not bound what a picture costs; this setting does.
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <kgrwin/kgrplatform.h>

namespace {

// 64 megapixels: an 8192 x 8192 texture or a 16384 x 4096 panorama, more than
// any picture a game shows, and 256 MiB once decoded at 32 bits per pixel.
constexpr DWORD kDefaultMaxPicturePixels = DWORD(64) << 20;

std::atomic<DWORD>& MaxPicturePixels() {
    static std::atomic<DWORD> setting = [] {
        const char* text = std::getenv("KGR_MAX_PICTURE_PIXELS");
        if (!text) return kDefaultMaxPicturePixels;
        char* end = nullptr;
        const unsigned long long v = std::strtoull(text, &end, 10);
        if (text[0] >= '0' && text[0] <= '9' && end && *end == '\0' && v >= 1 && v <= 0xFFFFFFFFull) return DWORD(v);
        std::fprintf(stderr, "kgrplatform: KGR_MAX_PICTURE_PIXELS \"%s\" is not a pixel count; using 64 Mi\n", text);
        return kDefaultMaxPicturePixels;
    }();
    return setting;
}

}  // namespace

KGRAPI void kgrSetMaxPicturePixels(DWORD pixels) { MaxPicturePixels().store(pixels); }

KGRAPI DWORD kgrGetMaxPicturePixels() { return MaxPicturePixels().load(); }
