// A running module with a 32-bit view, and the calls the sprite tests make.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "call_context.h"
#include "display/graphics_system.h"
#include "plugin/error_report.h"
#include "view_fixture.h"

#define KGR_SP_FUNCTIONS(X)                                                                                       \
    X(spCurrent) X(spGetCurrent) X(spCreate) X(spRelease) X(spEntry) X(spEntryChip) X(spDelete) X(spIsExist)      \
    X(spGetVisualStock) X(spClip) X(spTop) X(spBottom) X(spNext) X(spPrevious) X(spInsert) X(spGetZOrder)         \
    X(spPosition) X(spGetPositionX) X(spGetPositionY) X(spGetWidth) X(spGetHeight) X(spShow) X(spIsShow)         \
    X(spShowAll) X(spShowZone) X(spSearch) X(spChip) X(spGetChip) X(vsCreate) X(vsChip) X(vsMask)

#define KGR_DECLARE(name) extern "C" int name(KROI_CONTEXT context);
KGR_SP_FUNCTIONS(KGR_DECLARE)
#undef KGR_DECLARE

namespace kgrtest {

using ScriptFunction = int (*)(KROI_CONTEXT);

struct Outcome {
    int status;
    std::optional<int> result;
};

class SpriteTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        OpenView(32);
    }

    Outcome Call(ScriptFunction function, std::vector<ScriptArg> args) {
        CallContext call(std::move(args));
        const int status = Run(function, call);
        EXPECT_EQ(call.m_misreads, 0);
        EXPECT_EQ(call.m_next, call.m_args.size());
        return {status, call.m_retInt};
    }
    int Status(ScriptFunction function, std::vector<ScriptArg> args) { return Call(function, std::move(args)).status; }

    static std::string SpriteReport(int message) { return Report(kCatSprite, message); }
    static std::vector<std::string> Sprite(std::vector<int> messages) {
        std::vector<std::string> texts;
        for (int m : messages) texts.push_back(SpriteReport(m));
        return texts;
    }

    DirtyRegion& Pending() const { return System().m_Compositor.m_Pending; }
    SpritePlane& Plane(int plane = 0) const { return System().m_Compositor.m_Planes[plane]; }
    // What is pending, and nothing pending afterwards.
    RECT TakePending() {
        RECT r = Pending().IsEmpty() ? RECT{0, 0, 0, 0} : Pending().m_rcDirty;
        Pending().Clear();
        return r;
    }

    // Virtual screen v of w x h filled with the pixel value.
    void MakeVisual(int v, int w, int h, DWORD fill) {
        ASSERT_EQ(Status(vsCreate, {v, w, h}), 0);
        ASSERT_EQ(Entry(v).Clear(fill), 1);
    }
    // Plane 0 with count records, sprites entered from virtual screen 1 (64 x 48)
    // in the order given, nothing pending afterwards.
    void PlaneWith(int count, std::vector<int> sprites) {
        MakeVisual(1, 64, 48, 0x00FF0000);
        ASSERT_EQ(Status(spCurrent, {0}), 0);
        ASSERT_EQ(Status(spCreate, {count}), 0);
        for (int s : sprites) ASSERT_EQ(Status(spEntry, {s, 1, 0, 0, 64, 48, 1}), 0);
        Texts();
        Pending().Clear();
    }
    // Sprite indices from the back to the front.
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const SpriteRecord* s = Plane().m_pBack; s; s = s->m_pFront) order.push_back(s->m_nIndex);
        return order;
    }
    // The same list walked from the front: both directions must agree.
    std::vector<int> OrderFromFront() const {
        std::vector<int> order;
        for (const SpriteRecord* s = Plane().m_pFront; s; s = s->m_pBack) order.insert(order.begin(), s->m_nIndex);
        return order;
    }
};

}  // namespace kgrtest
