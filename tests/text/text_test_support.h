// Shared pieces of the text tests: Japanese face names and texts in Shift-JIS,
// an owning font handle, and a fixture with one surface and its DC.
#pragma once

#include <set>
#include <string>

#include "ddraw_test_support.h"

namespace texttest {

// Face names as the module passes them: Shift-JIS bytes.
inline const char kMsGothic[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";          // ＭＳ ゴシック
inline const char kMsPGothic[] = "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ Ｐゴシック
inline const char kMsMincho[] = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";                          // ＭＳ 明朝
inline const char kMsPMincho[] = "\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9";                 // ＭＳ Ｐ明朝
inline const char kAiueo[] = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8";                          // あいうえお
inline const char kNihongo[] = "\x93\xfa\x96\x7b\x8c\xea";                                       // 日本語

// Owns a font; DeleteObject on destruction.
class Font {
public:
    explicit Font(HFONT h = nullptr) : h_(h) {}
    Font(int height, const char* face, int weight = 0, bool italic = false, DWORD quality = DEFAULT_QUALITY,
         int width = 0, bool underline = false, DWORD pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE)
        : h_(CreateFontA(height, width, 0, 0, weight, italic, underline, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, quality, pitchAndFamily, face)) {}
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() {
        if (h_) DeleteObject(h_);
    }
    HFONT get() const { return h_; }

private:
    HFONT h_;
};

// What text left on a surface: pixels that differ from the background.
struct Ink {
    int count = 0;
    RECT box{0, 0, 0, 0};  // bounding box, right and bottom exclusive; empty when count is 0
    std::set<DWORD> values;  // the distinct raw values of those pixels
};

const kgrtest::Depth& DepthNamed(const std::string& name);

// One surface of a depth (8 bits with the test palette), filled with a raw
// value, and a DC on it while the test draws.
class TextSurfaceTest : public kgrtest::DisplayTest {
protected:
    void TearDown() override;
    // Makes the surface, fills it and gets its DC.
    void Prepare(const kgrtest::Depth& depth, DWORD width, DWORD height, DWORD fill);
    // Gives the DC back (the pixels can then be read) and gets a new one.
    void ReleaseDc();
    void AcquireDc();
    // Releases the DC and reads what differs from the fill.
    Ink InkNow();
    // Clears the surface to the fill again (DC released and acquired around it).
    void Clear();
    kgrtest::Com<IDirectDraw4> dd;
    kgrtest::Com<IDirectDrawPalette> palette;
    kgrtest::Com<IDirectDrawSurface4> surface;
    HDC dc = nullptr;
    DWORD fill_ = 0;
};

// Draws one text with a font and format into the rectangle; gives DrawTextA's result.
int Draw(HDC dc, HFONT font, const char* text, RECT rect, UINT format, COLORREF colour = RGB(255, 255, 255));
SIZE Extent(HDC dc, HFONT font, const char* text);
TEXTMETRICA Metrics(HDC dc, HFONT font);
std::string FaceOf(HDC dc, HFONT font);

}  // namespace texttest
