// A running module with a 32-bit view, a virtual screen cut into coloured
// cells, animation files written on the fly, and a clock the test sets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <kgrwin/kgrplatform.h>
#include <kgrwin/windows.h>
#include <unistd.h>

#include "animation/animation_file.h"
#include "call_context.h"
#include "display/graphics_system.h"
#include "imagestore/visual_stock_entry.h"
#include "plugin/error_report.h"
#include "view_fixture.h"

namespace kgr::platform {
void SetTimeForTesting(DWORD now);
}

#define KGR_ANIM_FUNCTIONS(X)                                                                                  \
    X(anmEntry) X(anmEntryPack) X(anmDelete) X(anmPosition) X(anmLoop) X(anmPlay) X(anmStop) X(anmPause)        \
    X(anmIsPlay) X(anmIsExist) X(anmGetWidth) X(anmGetHeight) X(vadCreate) X(vadCreatePack) X(vadRelease)      \
    X(vadSetSprite) X(vadGetSprite) X(vadLoop) X(vadPlay) X(vadStop) X(vadIsPlay) X(vadIsExist) X(vadGetWidth) \
    X(vadGetHeight) X(vsCreate) X(vsChip) X(vsMask) X(spCurrent) X(spCreate) X(spEntryChip) X(spEntry)        \
    X(spDelete) X(spRelease) X(vsRelease)

#define KGR_DECLARE(name) extern "C" int name(KROI_CONTEXT context);
KGR_ANIM_FUNCTIONS(KGR_DECLARE)
#undef KGR_DECLARE

namespace kgrtest {

using ScriptFunction = int (*)(KROI_CONTEXT);

struct Outcome {
    int status;
    std::optional<int> result;
    bool operator==(const Outcome&) const = default;
};

// Records as (kind, value, spread).
struct Rec {
    int kind, value, spread = 0;
};

// The cell colours of virtual screen 1 (96 x 64, 3 x 2 cells of 32 x 32):
// each cell is a 16 x 16 square of its colour at (8, 8) on the transparent colour.
inline constexpr DWORD kCellColour[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF};
inline constexpr DWORD kKey = 0xFF00FF;

class AnimationTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        OpenView(32);
        m_dir = std::filesystem::temp_directory_path() / ("kgr-animation-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        ASSERT_TRUE(kgrSetClockMode(KGR_CLOCK_STEPPED));
        SetNow(1000);
    }
    void TearDown() override {
        kgrSetClockMode(KGR_CLOCK_REAL);
        ViewTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Time in these tests is the platform's stepped clock: each timeGetTime
    // read gives its value and moves it on by 1 ms, and only these two move
    // it further. SetNow: the next read gives `now`. Advance: on by ms. A
    // step meant to make a wait due goes kSlack past its end, which covers
    // the reads the module makes on the way.
    void SetNow(DWORD now) { kgr::platform::SetTimeForTesting(now); }
    void Advance(DWORD ms) { ASSERT_TRUE(kgrAdvanceClock(ms)); }

    Outcome Call(ScriptFunction function, std::vector<ScriptArg> args) {
        CallContext call(std::move(args));
        const int status = Run(function, call);
        EXPECT_EQ(call.m_misreads, 0);
        return {status, call.m_retInt};
    }
    int Status(ScriptFunction function, std::vector<ScriptArg> args) { return Call(function, std::move(args)).status; }

    // A file of these bytes in the test's folder.
    std::string WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    static std::vector<std::uint8_t> FileBytes(int w, int h, const std::vector<Rec>& recs) {
        std::vector<AnimationFrame> frames;
        for (const Rec& r : recs) {
            AnimationFrame f{};
            f.nKind = r.kind;
            f.nValue = r.value;
            f.nSpread = r.spread;
            frames.push_back(f);
        }
        std::vector<std::uint8_t> bytes(AnimationFileSize(int(frames.size())));
        WriteAnimationFile(w, h, frames.data(), int(frames.size()), bytes.data());
        return bytes;
    }
    std::string WriteFile(const std::string& name, int w, int h, const std::vector<Rec>& recs) {
        return WriteBytes(name, FileBytes(w, h, recs));
    }

    // Virtual screen v: width x height cut into 32 x 32 cells as described above.
    void MakeCells(int v, int width = 96, int height = 64) {
        ASSERT_EQ(Status(vsCreate, {v, width, height}), 0);
        VisualStockEntry& e = Entry(v);
        ASSERT_EQ(e.Clear(kKey), 1);
        for (int k = 0; k < (width / 32) * (height / 32); ++k) {
            RECT square{(k % (width / 32)) * 32 + 8, (k / (width / 32)) * 32 + 8, 0, 0};
            square.right = square.left + 16;
            square.bottom = square.top + 16;
            DDBLTFX fx{};
            fx.dwSize = sizeof fx;
            fx.dwFillColor = kCellColour[k % 6];
            ASSERT_EQ(e.m_lpSurface->Blt(&square, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
        }
        ASSERT_EQ(Status(vsMask, {v, int(kKey)}), 0);
    }

    AnimationManager& Anims() const { return System().m_Animations; }
    Animation& Slot(int anim) const { return *Anims().Slot(anim); }

    // The back surface filled with one value, and one of its pixels.
    void FillBack(DWORD value) {
        DDBLTFX fx{};
        fx.dwSize = sizeof fx;
        fx.dwFillColor = value;
        ASSERT_EQ(System().m_lpBack->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    }
    DWORD BackPixel(int x, int y) const { return BackValue(x, y) & 0xFFFFFF; }
    // The colour of the cell square drawn with its top-left corner at (x, y), or
    // kBack when nothing is drawn there.
    DWORD CellAt(int x, int y) const { return BackPixel(x + 16, y + 16); }

    // One update over the area; returns the widened rectangle (empty: all zero).
    RECT Update(RECT area = RECT{0, 0, 0, 0}) {
        Anims().Update(area);
        return IsRectEmpty(&area) ? RECT{0, 0, 0, 0} : area;
    }

    static constexpr DWORD kBack = 0x123456;
    static constexpr DWORD kSlack = 5;
    std::filesystem::path m_dir;
};

}  // namespace kgrtest

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
