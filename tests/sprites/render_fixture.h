// A running module with its view in one display depth, sprites on plane 0,
// and the pixel arithmetic the render types are checked against.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "call_context.h"
#include "display/graphics_system.h"
#include "plugin/error_report.h"
#include "view_fixture.h"

// The script functions the render tests call. KGR_DECLARE turns each name into a declaration, so
// X(spShow) becomes extern "C" int spShow(KROI_CONTEXT context). A test that needs another
// function adds it here.
#define KGR_RENDER_FUNCTIONS(X)                                                                                    \
    X(spCurrent) X(spCreate) X(spEntry) X(spEntryChip) X(spDelete) X(spPosition) X(spShow) X(spRenderType)        \
    X(spRenderFormat) X(spRenderFormatPack) X(spGetRenderType) X(spGetRenderFormat) X(spMaskPattern) X(vsCreate) \
    X(vsMask) X(vsChip)

#define KGR_DECLARE(name) extern "C" int name(KROI_CONTEXT context);
KGR_RENDER_FUNCTIONS(KGR_DECLARE)
#undef KGR_DECLARE

namespace kgrtest {

// 16 bits occur with two channel layouts, and rgb555 tells them apart.
struct Depth {
    int bits;
    bool rgb555;
};

// Test names within a suite must be unique. Without the suffix both 16-bit entries would be called
// "16".
inline std::string DepthName(const ::testing::TestParamInfo<Depth>& info) {
    return std::to_string(info.param.bits) + (info.param.rgb555 ? "_555" : "");
}

// Red, green and blue of a pixel value, each 0 .. its channel's maximum.
struct Channels {
    std::uint32_t c[3];
};

// A derived SetUp calls this one first and then checks HasFatalFailure, because a failed ASSERT
// returns from its own function and not from the caller.
class RenderTest : public ViewTest, public ::testing::WithParamInterface<Depth> {
protected:
    // The optional fields keep "nothing was returned" apart from a returned 0 or empty string.
    struct Outcome {
        int status;
        std::optional<int> result;
        std::optional<std::string> text;
    };

    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        OpenView(GetParam().bits, GetParam().rgb555);
        if (HasFatalFailure()) return;
        GraphicsSystem& gs = System();
        ASSERT_EQ(gs.m_Compositor.m_Background.Create(gs.m_lpDD, gs.m_lpBack), 1);
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        ASSERT_EQ(gs.m_lpBack->GetSurfaceDesc(&desc), DD_OK);
        // Pixel, Split and Join work from the masks of the surface actually opened, so the same
        // test code serves each depth.
        m_pf = desc.ddpfPixelFormat;
        const char* base = std::getenv("KGR_TEMP_DIR");
        std::string folder = std::string(base ? base : "/tmp") + "/render-XXXXXX";
        // mkdtemp creates the last folder only, so its parent must exist. It also writes the
        // chosen name over the six X characters, which is why it gets the string's own buffer.
        std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        // Set only after the folder was made, so TearDown removes nothing when creation failed.
        m_folder = folder;
        ASSERT_EQ(Status(spCurrent, {0}), 0);
        Texts();
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, and
        // ViewTest::TearDown still runs.
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
        ViewTest::TearDown();
    }

    int Bits() const { return GetParam().bits; }
    bool EightBit() const { return Bits() == 8; }

    // Besides returning the outcome, each call checks that the function took exactly the arguments
    // it was given, so a wrong argument count in a test shows up here.
    Outcome Call(int (*function)(KROI_CONTEXT), std::vector<ScriptArg> args) {
        CallContext call(std::move(args));
        const int status = Run(function, call);
        EXPECT_EQ(call.m_misreads, 0);
        EXPECT_EQ(call.m_next, call.m_args.size()) << "every argument read";
        return {status, call.m_retInt, call.m_retString};
    }
    int Status(int (*function)(KROI_CONTEXT), std::vector<ScriptArg> args) {
        return Call(function, std::move(args)).status;
    }
    static std::vector<std::string> Reports(int category, std::vector<int> messages) {
        std::vector<std::string> texts;
        for (int m : messages) texts.push_back(Report(category, m));
        return texts;
    }

    // A pixel value of the display format from 8-bit channel values; in 8 bits
    // the red value is taken as the palette index.
    DWORD Pixel(int r, int g, int b) const {
        if (EightBit()) return DWORD(r);
        const int v[3] = {r, g, b};
        DWORD out = 0;
        // Scales 0 .. 255 to the channel's range, rounding down. With 5 bits per channel, 200, 100
        // and 40 become 24, 12 and 4.
        for (int i = 0; i < 3; ++i) out |= (DWORD(v[i] * Max(i) / 255) << Shift(i)) & Mask(i);
        return out;
    }
    DWORD Mask(int i) const {
        return i == 0 ? m_pf.dwRBitMask : i == 1 ? m_pf.dwGBitMask : m_pf.dwBBitMask;
    }
    // The count of trailing zeros is undefined for 0, so an empty mask gives shift 0.
    int Shift(int i) const { return Mask(i) ? __builtin_ctz(Mask(i)) : 0; }
    std::uint32_t Max(int i) const { return Mask(i) >> Shift(i); }
    Channels Split(DWORD value) const {
        Channels ch{};
        for (int i = 0; i < 3; ++i) ch.c[i] = (value & Mask(i)) >> Shift(i);
        return ch;
    }
    DWORD Join(const Channels& ch) const {
        DWORD out = 0;
        for (int i = 0; i < 3; ++i) out |= (ch.c[i] << Shift(i)) & Mask(i);
        return out;
    }
    // f(source channel, first channel, channel maximum) on every channel.
    template <typename F>
    DWORD PerChannel(DWORD s, DWORD a, F f) const {
        // f must keep its result within the channel's maximum, because Join cuts off higher bits:
        // 40 in a 5-bit channel would come out as 8.
        Channels cs = Split(s), ca = Split(a), out{};
        for (int i = 0; i < 3; ++i) out.c[i] = f(cs.c[i], ca.c[i], Max(i));
        return Join(out);
    }
    // The percentage blend: percent is the first picture's weight.
    DWORD Blend(DWORD s, DWORD a, int percent) const {
        const std::uint32_t k = std::uint32_t(percent * 255 / 100);
        // The weights add up to 255 but the shift divides by 256, so two equal channels of 200
        // would give 199. These cases return the exact pixel instead; 50 percent gives k = 127 and
        // goes through the formula.
        if (s == a || k == 0) return s;
        if (k == 255) return a;
        return PerChannel(s, a, [k](std::uint32_t sc, std::uint32_t ac, std::uint32_t) {
            return (sc * (255 - k) + ac * k) >> 8;
        });
    }

    DWORD Read(IDirectDrawSurface4* surface, int x, int y) const { return SurfaceValue(surface, x, y); }
    // Every pixel of the back surface, row by row.
    std::vector<DWORD> Snapshot() const { return SurfaceValues(System().m_lpBack); }
    DWORD Back(int x, int y) const { return Read(System().m_lpBack, x, y); }
    DWORD VisualPixel(int v, int x, int y) const { return Read(Entry(v).m_lpSurface, x, y); }
    // Virtual screen v of w x h, filled with the value.
    void MakeVisual(int v, int w, int h, DWORD fill) {
        ASSERT_EQ(Status(vsCreate, {v, w, h}), 0);
        ASSERT_EQ(Entry(v).Clear(fill), 1);
    }
    void Fill(int v, RECT r, DWORD value) {
        DDBLTFX fx{};
        fx.dwSize = sizeof fx;
        // The value goes into the surface as it stands, so callers convert colours with Pixel
        // first.
        fx.dwFillColor = value;
        ASSERT_EQ(Entry(v).m_lpSurface->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    }
    void Background(DWORD value) { ASSERT_EQ(System().m_Compositor.m_Background.SetColor(value), 1); }
    // The whole view composed into the back surface.
    void ComposeAll() {
        System().m_Compositor.InvalidateAll();
        System().ComposeDirty();
        // Emptied so that a later ComposeDirty in the same test reports its own rectangle alone.
        System().m_DirtyRegion.Clear();
    }

    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string path = m_folder + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // The stream closes as the function returns, so the bytes are on disk before the caller
        // can use the path.
        return path;
    }
    // A mask file: the header, then the cells (which may be fewer than w x h).
    static std::vector<std::uint8_t> MaskBytes(int w, int h, const std::vector<std::uint8_t>& cells) {
        std::vector<std::uint8_t> out;
        // Width and height are written as 32 bits, lowest byte first, so 2 becomes 2, 0, 0, 0 and
        // the cells start at byte 8. The cast to unsigned lets tests write negative sizes too.
        for (std::int32_t v : {w, h})
            for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
        out.insert(out.end(), cells.begin(), cells.end());
        return out;
    }

    DDPIXELFORMAT m_pf{};
    std::string m_folder;
};

// The 8-bit entry has to stay first: the kernel tests start at the second element to leave it out.
inline const Depth kAllDepths[] = {{8, false}, {16, false}, {16, true}, {24, false}, {32, false}};
inline const Depth kKernelDepths[] = {{16, false}, {16, true}, {24, false}, {32, false}};

}  // namespace kgrtest
