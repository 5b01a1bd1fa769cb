// The picture size limit on Windows: the same default and setting as the
// platform layer's (platform/src/picture_limit.cpp).
#include <kgrwin/kgrplatform.h>

#include <cstdlib>

extern "C" DWORD kgrGetMaxPicturePixels() {
    static const DWORD limit = [] {
        constexpr DWORD kDefault = DWORD(64) << 20;
        const char* text = std::getenv("KGR_MAX_PICTURE_PIXELS");
        if (!text || text[0] < '0' || text[0] > '9') return kDefault;
        char* end = nullptr;
        const unsigned long long v = std::strtoull(text, &end, 10);
        return end && *end == '\0' && v >= 1 && v <= 0xFFFFFFFFull ? DWORD(v) : kDefault;
    }();
    return limit;
}
