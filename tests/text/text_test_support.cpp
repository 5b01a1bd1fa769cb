/*
 * Sets up a DirectDraw surface, draws and measures text on it through a GDI DC, and reads back
 * which pixels changed. Prepare comes first: it remembers the fill value and leaves a DC held.
 * Drawing needs that DC while reading and filling need it released, so InkNow and Clear give it
 * back and take one again.
 */
#include "text_test_support.h"

#include <algorithm>
#include <cstring>

using namespace kgrtest;

namespace texttest {

const Depth& DepthNamed(const std::string& name) {
    for (const Depth& d : AllDepths())
        if (name == d.name) return d;
    throw std::runtime_error("no depth " + name);
}

void TextSurfaceTest::TearDown() {
    // The DC goes back while its surface still exists, and the DirectDraw object is let go last.
    if (dc) surface->ReleaseDC(dc);
    dc = nullptr;
    surface.Reset();
    palette.Reset();
    dd.Reset();
    DisplayTest::TearDown();
}

void TextSurfaceTest::Prepare(const Depth& depth, DWORD width, DWORD height, DWORD fill) {
    dd = MakeDirectDraw();
    ASSERT_TRUE(dd);
    surface = MakeSurface(dd.get(), width, height, &depth);
    ASSERT_TRUE(surface);
    if (depth.bits == 8) {
        PALETTEENTRY e[256];
        TestPalette(e);
        ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, e, palette.out(), nullptr), DD_OK);
        ASSERT_EQ(surface->SetPalette(palette.get()), DD_OK);
    }
    fill_ = fill;
    Fill(surface.get(), fill);
    AcquireDc();
}

void TextSurfaceTest::ReleaseDc() {
    if (dc) surface->ReleaseDC(dc);
    dc = nullptr;
}

void TextSurfaceTest::AcquireDc() {
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
}

Ink TextSurfaceTest::InkNow() {
    ReleaseDc();
    Ink ink;
    auto rows = ReadAll(surface.get());
    // Starting values outside any surface, so the first inked pixel sets all four edges. One pixel
    // at (3, 5) gives the box {3, 5, 4, 6}.
    LONG left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    for (LONG y = 0; y < LONG(rows.size()); ++y)
        for (LONG x = 0; x < LONG(rows[y].size()); ++x) {
            if (rows[y][x] == fill_) continue;
            ++ink.count;
            ink.values.insert(rows[y][x]);
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    if (ink.count) ink.box = RECT{left, top, right, bottom};
    AcquireDc();
    return ink;
}

void TextSurfaceTest::Clear() {
    ReleaseDc();
    Fill(surface.get(), fill_);
    AcquireDc();
}

// Puts the previous font back, but the transparent mode and the text colour stay set on the DC.
int Draw(HDC dc, HFONT font, const char* text, RECT rect, UINT format, COLORREF colour) {
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    int result = DrawTextA(dc, text, -1, &rect, format);
    if (old) SelectObject(dc, old);
    return result;
}

SIZE Extent(HDC dc, HFONT font, const char* text) {
    HGDIOBJ old = SelectObject(dc, font);
    // Negative, so a failed call cannot pass for an empty text.
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size));
    if (old) SelectObject(dc, old);
    return size;
}

TEXTMETRICA Metrics(HDC dc, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    EXPECT_TRUE(GetTextMetricsA(dc, &tm));
    if (old) SelectObject(dc, old);
    return tm;
}

std::string FaceOf(HDC dc, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    char name[64] = {};
    GetTextFaceA(dc, sizeof name, name);
    if (old) SelectObject(dc, old);
    return name;
}

}  // namespace texttest
