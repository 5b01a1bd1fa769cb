// COM reference counting of the DirectDraw objects, and what releasing the
// DirectDraw object does to the surfaces it made.
#include <cstring>

#include "ddraw_test_support.h"

using namespace kgrtest;

namespace {

// The count an object has now, read by a balanced AddRef/Release.
template <class T>
ULONG RefsOf(T* object) {
    // The AddRef comes first so that the Release can't be the last one. Release returns the count
    // left after it, which is the count before the pair. The object must still be alive when this
    // is called.
    object->AddRef();
    return object->Release();
}

class RefCounts : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A fixed mode keeps the primary's format the same in all of these tests.
        ASSERT_TRUE(SetMode(640, 480, 32));
    }
};

}  // namespace

TEST_F(RefCounts, DirectDrawIsOneObjectBehindBothInterfaces) {
    IDirectDraw* first = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &first, nullptr), DD_OK);
    EXPECT_EQ(RefsOf(first), 1u);
    IDirectDraw4* dd = nullptr;
    ASSERT_EQ(first->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&dd)), S_OK);
    // Both pointers count on one object: first holds one reference and dd the other, so either
    // pointer reports 2.
    EXPECT_EQ(RefsOf(dd), 2u);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(dd->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // The query raised the count to 3, and giving that reference back leaves 2.
    EXPECT_EQ(unknown->Release(), 2u);
    // Starting from a non-null value proves that a failed query writes null into the output.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(dd->QueryInterface(IID_IDirectDrawSurface4, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    // Only dd's reference is left, and it must keep the whole object working until its own Release
    // reaches 0.
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK) << "alive on the other interface";
    EXPECT_EQ(dd->Release(), 0u);

    IDirectDraw* refused = reinterpret_cast<IDirectDraw*>(1);
    // Only the default driver, a null GUID pointer, is accepted, and here too the output must be
    // cleared on failure.
    GUID driver{1, 2, 3, {4}};
    EXPECT_EQ(DirectDrawCreate(&driver, &refused, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(RefCounts, SurfacesHoldTheirClipperAndPalette) {
    Com<IDirectDraw4> dd = MakeDirectDraw();
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    Com<IDirectDrawSurface4> eight = MakeSurface(dd.get(), 4, 4, &AllDepths()[0]);
    // Raw pointers let the test call Release itself and check the count it returns; the surfaces
    // give up the last references at the end.
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    PALETTEENTRY entries[256]{};
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);

    ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
    // One reference is ours and one the surface's.
    EXPECT_EQ(RefsOf(clipper), 2u);
    ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
    EXPECT_EQ(RefsOf(clipper), 2u) << "attaching again does not add";
    ASSERT_EQ(eight->SetPalette(palette), DD_OK);
    EXPECT_EQ(RefsOf(palette), 2u);

    IDirectDrawSurface4* alias = nullptr;
    // A surface counts its interfaces like the DirectDraw object does: 1 becomes 2 with the alias
    // and is 1 again after its Release.
    ASSERT_EQ(eight->QueryInterface(IID_IDirectDrawSurface4, reinterpret_cast<void**>(&alias)), S_OK);
    EXPECT_EQ(alias->Release(), 1u);

    // The objects outlive our references while a surface holds them.
    EXPECT_EQ(clipper->Release(), 1u);
    EXPECT_EQ(palette->Release(), 1u);
    HWND hwnd = reinterpret_cast<HWND>(1);
    // The pointers are usable here only because the surfaces still hold the objects. After the
    // resets below they dangle and must not be touched.
    EXPECT_EQ(clipper->GetHWnd(&hwnd), DD_OK);
    DWORD caps = 0;
    EXPECT_EQ(palette->GetCaps(&caps), DD_OK);
    primary.Reset();  // frees the clipper (ASan sees a leak or a double free otherwise)
    eight.Reset();    // frees the palette
}

TEST_F(RefCounts, ReleasingDirectDrawTakesItsSurfacesMemoryWithIt) {
    // Usage is compared with this starting value, so memory already in use does not disturb the
    // sums.
    const DWORD usedBefore = kgrGetVideoMemoryUsed();
    Com<IDirectDraw4> dd = MakeDirectDraw();
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    Com<IDirectDrawSurface4> video = MakeSurface(dd.get(), 32, 32, &AllDepths()[4], DDSCAPS_VIDEOMEMORY);
    Com<IDirectDrawSurface4> locked = MakeSurface(dd.get(), 8, 8, &AllDepths()[4], DDSCAPS_SYSTEMMEMORY);
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
    // Only the 32 x 32 surface counts, at 4 bytes a pixel, which is 4096 bytes. Neither the
    // primary nor the system memory surface is charged to the budget.
    EXPECT_EQ(kgrGetVideoMemoryUsed(), usedBefore + 32 * 32 * 4);
    DDSURFACEDESC2 d = Description();
    // This lock stays open on purpose while the DirectDraw object goes away.
    ASSERT_EQ(locked->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);

    EXPECT_EQ(dd->Release(), 0u);
    // The count already reached 0 above, so the wrapper has to let go of its pointer; releasing it
    // again would touch a dead object.
    dd.release();
    EXPECT_EQ(kgrGetVideoMemoryUsed(), usedBefore) << "the budget comes back";
    // The primary's handle still exists at this point, but its reference to the clipper is gone,
    // leaving just ours.
    EXPECT_EQ(RefsOf(clipper), 1u) << "the primary let go of its clipper";
    EXPECT_EQ(clipper->Release(), 0u);

    // Stale surfaces fail cleanly: lost for good.
    for (IDirectDrawSurface4* s : {primary.get(), video.get()}) {
        EXPECT_EQ(s->IsLost(), DDERR_SURFACELOST);
        // Restoring needs the object that made the surface, so the error differs from the one for
        // a wrong display mode, which can pass.
        EXPECT_EQ(s->Restore(), DDERR_INVALIDOBJECT);
        DDSURFACEDESC2 l = Description();
        EXPECT_EQ(s->Lock(nullptr, &l, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    }
    // A lock held across the release keeps its memory until Unlock.
    std::memset(d.lpSurface, 0x5A, size_t(d.lPitch) * d.dwHeight);
    // The write above covers the full pitch of every row, so the buffer must have stayed whole.
    // Unlock still succeeds although the surface can't be restored afterwards.
    EXPECT_EQ(locked->Unlock(nullptr), DD_OK);
    EXPECT_EQ(locked->Restore(), DDERR_INVALIDOBJECT);
}
