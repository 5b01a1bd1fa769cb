// A sprite's render settings as the scripts set and read them: the render type
// with its colour conversion, the mask file from disk or a pack archive with
// the network loader, and the files that are refused.
#include <ku_pack_writer.h>

#include "display/palette.h"
#include "plugin/module_state.h"
#include "render_fixture.h"

namespace kgrtest {
namespace {

constexpr int kOut = kMsgIndexOutOfRange, kNot = kMsgNotValid;

// Slot 0 of four holds a 32 x 32 sprite and was never positioned, so marking it gives a rectangle
// whose right edge is 32. Slots 1 to 3 are valid but empty, while 4 and -1 are out of range.
class RenderSettings : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        MakeVisual(1, 32, 32, Pixel(255, 0, 0));
        ASSERT_EQ(Status(spCreate, {4}), 0);
        ASSERT_EQ(Status(spEntry, {0, 1, 0, 0, 32, 32, 1}), 0);
        Texts();
        TakePending();
    }
    SpriteRecord& Record(int s) const { return System().m_Compositor.m_Planes[0].Records()[s]; }
    // Hands over what is marked and empties it, so each check sees what happened since the last
    // call. With nothing marked the right edge is 0.
    RECT TakePending() {
        DirtyRegion& pending = System().m_Compositor.m_Pending;
        RECT r = pending.IsEmpty() ? RECT{0, 0, 0, 0} : pending.m_rcDirty;
        pending.Clear();
        return r;
    }
    // Selector 0 reads the type, 1 the first parameter and 2 the colour. The status is checked
    // here and the value is left to the caller.
    std::optional<int> Get(int s, int which, int status) {
        Outcome out = Call(spGetRenderType, {s, which});
        EXPECT_EQ(out.status, status) << "which " << which;
        return out.result;
    }
    // "<unset>" separates a function that returned no string from one that returned an empty
    // string. Selector 3 reads the file name and 4 the pack name.
    std::string Format(int s, int which) {
        Outcome out = Call(spGetRenderFormat, {s, which});
        EXPECT_EQ(out.status, 0);
        return out.text.value_or("<unset>");
    }
};

TEST_P(RenderSettings, TypeAndParametersAreStoredUncheckedAndReadBack) {
    struct Case {
        int type, param1;
    } cases[] = {{3, 50}, {9, 0}, {1, 250}, {6, -20}};
    for (const Case& c : cases) {
        ASSERT_EQ(Status(spShow, {0, 0}), 0);
        // Drops what hiding the sprite marked, so the rectangle checked below can come only from
        // spRenderType.
        TakePending();
        EXPECT_EQ(Status(spRenderType, {0, c.type, c.param1, 0, 77}), 0);
        EXPECT_EQ(TakePending().right, 32) << "marked although hidden";
        EXPECT_EQ(Get(0, 0, 0), c.type);
        EXPECT_EQ(Get(0, 1, 0), c.param1);
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_P(RenderSettings, TheColourIsKeptAsTheGdiColourItShows) {
    if (EightBit()) {
        // A 4 x 1 bitmap of 8 bits whose colour table gives entry 100 the
        // colour R 0x12, G 0x34, B 0x56 (the low entries are the system's).
        std::vector<std::uint8_t> bmp(14 + 40 + 1024 + 4, 0);
        // Writes the lowest n bytes of v, lowest first, as the bitmap headers need them.
        auto put = [&bmp](std::size_t at, std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) bmp[at + i] = std::uint8_t(v >> (8 * i));
        };
        bmp[0] = 'B', bmp[1] = 'M';
        put(2, std::uint32_t(bmp.size()), 4);
        // The pixels follow the 14-byte and 40-byte headers and a table of 256 entries of 4 bytes,
        // so they start at 1078.
        put(10, 14 + 40 + 1024, 4);
        put(14, 40, 4), put(18, 4, 4), put(22, 1, 4), put(26, 1, 2), put(28, 8, 2), put(46, 256, 4);
        // Table entries are stored as blue, green, red, 0. The value 0x00123456 written lowest
        // byte first gives 56 34 12 00, and the same colour with red in the lowest byte reads back
        // as 0x00563412.
        put(54 + 100 * 4, 0x00123456, 4);
        ASSERT_EQ(LoadPalette(System(), WriteFile("p.bmp", bmp).c_str()), 1);
        ASSERT_EQ(Status(spRenderType, {0, 2, 40, 100, 0}), 0);
        EXPECT_EQ(Get(0, 2, 0), 0x00563412) << "palette entry 100 as 0x00BBGGRR, not 100";
    } else {
        ASSERT_EQ(Status(spRenderType, {0, 2, 40, int(Pixel(255, 0, 0)), 0}), 0);
        // Red belongs in the lowest byte. A 5-bit channel at its maximum of 31 must widen to a
        // full 0xFF, not to 0xF8.
        EXPECT_EQ(Get(0, 2, 0), 0x000000FF);
        ASSERT_EQ(Status(spRenderType, {0, 2, 40, int(Pixel(0, 0, 255)), 0}), 0);
        EXPECT_EQ(Get(0, 2, 0), 0x00FF0000);
    }
}

TEST_P(RenderSettings, MinusOneAndUnknownSelectorsFailWithResultZero) {
    ASSERT_EQ(Status(spRenderType, {0, -1, 100, 0, 0}), 0);
    // The setter accepts -1, but reading it back fails with result 0, just as an unknown selector
    // does.
    EXPECT_EQ(Get(0, 0, 1), 0);
    EXPECT_EQ(Get(0, 3, 1), 0);
    EXPECT_EQ(Get(0, -1, 1), 0);
    EXPECT_TRUE(Texts().empty()) << "a bad selector is not reported";
}

TEST_P(RenderSettings, BadSpritesReportAndChangeNothing) {
    struct Case {
        int sprite;
        // An index outside the plane gives two messages, an empty slot inside it gives one.
        std::vector<int> reports;
    } cases[] = {{4, {kOut, kNot}}, {-1, {kOut, kNot}}, {1, {kNot}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Status(spRenderType, {c.sprite, 1, 50, 0, 0}), 1);
        EXPECT_EQ(Texts(), Reports(kCatSprite, c.reports));
        EXPECT_EQ(Get(c.sprite, 0, 1), 0);
        // Texts is read after each call, so the messages of one function cannot hide missing ones
        // of the next.
        EXPECT_EQ(Texts(), Reports(kCatSprite, c.reports));
        EXPECT_EQ(Format(c.sprite, 3), "") << "the empty string with status 0";
        EXPECT_EQ(Texts(), Reports(kCatSprite, c.reports));
        // The file does not exist either, yet only the sprite is reported: the index is refused
        // before a file error can appear.
        EXPECT_EQ(Status(spRenderFormat, {c.sprite, std::string("none.msk")}), 1);
        EXPECT_EQ(Texts(), Reports(kCatSprite, c.reports));
    }
    EXPECT_EQ(Record(0).m_nRenderType, 0);
    EXPECT_EQ(TakePending().right, 0);
}

TEST_P(RenderSettings, WithoutACurrentPlaneEveryFunctionFails) {
    // Plane 3 was never created. Each of the six calls below adds exactly one message, and
    // spGetRenderFormat now fails with status 1, whereas a bad sprite on an existing plane gives
    // status 0.
    ASSERT_EQ(Status(spCurrent, {3}), 0);
    EXPECT_EQ(Status(spRenderType, {0, 1, 50, 0, 0}), 1);
    EXPECT_EQ(Call(spGetRenderType, {0, 0}).result, 0);
    Outcome format = Call(spGetRenderFormat, {0, 3});
    EXPECT_EQ(format.status, 1);
    EXPECT_EQ(format.text, "");
    EXPECT_EQ(Status(spRenderFormat, {0, std::string("x.msk")}), 1);
    EXPECT_EQ(Status(spRenderFormatPack, {0, std::string("x.msk"), std::string("x.pak")}), 1);
    EXPECT_EQ(Status(spMaskPattern, {0, 0, 0, 0, 0, 8, 8}), 1);
    EXPECT_EQ(Texts(), Reports(kCatSprite, {kOut, kOut, kOut, kOut, kOut, kOut}));
}

TEST_P(RenderSettings, AMaskFileMakesTypeSixWithItsNames) {
    // Eight header bytes and four cells make 12 bytes, so index 11 is the last cell, 255.
    const std::string path = WriteFile("m.msk", MaskBytes(2, 2, {0, 64, 128, 255}));
    ASSERT_EQ(Status(spRenderType, {0, 1, 30, 0, 0}), 0);
    // Clears the mark left by spRenderType, so the one checked at the end of this step belongs to
    // the mask file.
    TakePending();
    EXPECT_EQ(Status(spRenderFormat, {0, path}), 0);
    EXPECT_EQ(Get(0, 0, 0), 6);
    EXPECT_EQ(Get(0, 1, 0), 30) << "parameters untouched";
    EXPECT_EQ(Format(0, 3), path);
    EXPECT_EQ(Format(0, 0), "");
    EXPECT_EQ(Record(0).m_dwFormatSize, 12u);
    EXPECT_EQ(Record(0).m_pFormat[11], 255);
    EXPECT_EQ(TakePending().right, 32);

    // A missing file: reported by the loader, the data gone, type and names kept.
    const std::string missing = m_folder + "/missing.msk";
    EXPECT_EQ(Status(spRenderFormat, {0, missing}), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"[ File Open Err] : " + missing});
    EXPECT_EQ(Record(0).m_pFormat, nullptr);
    EXPECT_EQ(Get(0, 0, 0), 6);
    EXPECT_EQ(Format(0, 3), path);
}

TEST_P(RenderSettings, MaskFilesWithoutCellsOrShorterThanTheyClaimAreRefusedLongerOnesKept) {
    // A 4 x 4 mask needs 8 + 16 = 24 bytes: 23 are refused, and 48 are kept whole. The huge claim
    // guards the size calculation, since 0x7FFFFFFF squared wraps to 1 in 32 bits and the three
    // cells present would then seem enough.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool accepted;
    } cases[] = {
        {"header cut", {4, 0, 0, 0, 4}, false},
        {"header only", MaskBytes(4, 4, {}), false},
        {"one cell short", MaskBytes(4, 4, std::vector<std::uint8_t>(15, 255)), false},
        {"huge claim", MaskBytes(0x7FFFFFFF, 0x7FFFFFFF, {1, 2, 3}), false},
        {"exact", MaskBytes(4, 4, std::vector<std::uint8_t>(16, 255)), true},
        {"longer", MaskBytes(4, 4, std::vector<std::uint8_t>(40, 255)), true},
        {"negative size", MaskBytes(-4, 4, std::vector<std::uint8_t>(16, 255)), false},
        {"zero size", MaskBytes(0, 0, {}), false},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("short.msk", c.bytes);
        EXPECT_EQ(Status(spRenderFormat, {0, path}), c.accepted ? 0 : 1) << c.what;
        EXPECT_EQ(Texts(), c.accepted ? std::vector<std::string>{} : Reports(kCatSprite, {kMsgFileReadFailed}))
            << c.what;
        // The cases share one sprite, so a refusal must also drop the data accepted before it:
        // "negative size" follows "longer" and has to leave nothing held.
        EXPECT_EQ(Record(0).m_pFormat != nullptr, c.accepted) << c.what;
        EXPECT_EQ(Record(0).m_dwFormatSize, c.accepted ? c.bytes.size() : 0u) << c.what;
        // Drawing whatever is held reads nothing past it (the sanitizers watch).
        ComposeAll();
    }
}

TEST_P(RenderSettings, PackEntriesGoThroughTheLoaderWithThePackName) {
    PackWriter writer;
    const std::vector<std::uint8_t> mask = MaskBytes(1, 1, {200});
    ASSERT_EQ(writer.AddEntry("masks/one.msk", mask.data(), mask.size()), 1);
    const std::string pack = m_folder + "/masks.pak";
    ASSERT_EQ(writer.Write(pack.c_str()), 1) << writer.GetErrorText();

    // The loader is a plain function pointer, so its lambda cannot capture and has to use statics.
    // They outlive one depth's run and are therefore reset below.
    static std::vector<std::string> offered;
    static int answer;
    offered.clear();
    answer = 1;
    // The pointer is global and is put back further down. The checks in between are EXPECTs,
    // because a failed ASSERT would leave the test early and the replacement would stay installed.
    KGR_NETWORK_LOADER saved = g_pNetworkLoader;
    g_pNetworkLoader = [](char* name) {
        offered.push_back(name);
        return answer;
    };
    EXPECT_EQ(Status(spRenderFormatPack, {0, std::string("masks/one.msk"), pack}), 0);
    // The loader is offered the pack's name once and not the entry's name.
    EXPECT_EQ(offered, std::vector<std::string>{pack});
    EXPECT_EQ(Format(0, 3), "masks/one.msk");
    EXPECT_EQ(Format(0, 4), pack);
    // Byte 8 is the first cell after the header.
    EXPECT_EQ(Record(0).m_pFormat[8], 200);

    // A refusal ends with status 2 before anything changes.
    answer = 0;
    EXPECT_EQ(Status(spRenderFormat, {0, std::string("other.msk")}), 2);
    // Neither file exists, but the status is 2 and no message about opening appears, so the loader
    // is asked before the file is opened.
    EXPECT_EQ(Status(spRenderFormatPack, {0, std::string("x"), std::string("other.pak")}), 2);
    g_pNetworkLoader = saved;
    EXPECT_TRUE(Texts().empty());
    EXPECT_NE(Record(0).m_pFormat, nullptr);
    EXPECT_EQ(Format(0, 4), pack);

    // An entry the pack lacks.
    EXPECT_EQ(Status(spRenderFormatPack, {0, std::string("nope.msk"), pack}), 1);
    // The text is compared exactly, and it differs from the disk file's message by the blank
    // before the closing bracket.
    EXPECT_EQ(Texts(), std::vector<std::string>{"[ File Open Err ] : nope.msk in " + pack});
    EXPECT_EQ(Record(0).m_pFormat, nullptr);
}

TEST_P(RenderSettings, NamesTooLongForTheFieldsAreRefused) {
    // The second and third calls give the long name once as the entry and once as the pack, so
    // both lengths have to be checked. The name read back at the end is empty, so no shortened one
    // was stored.
    const std::string longName(300, 'n');
    EXPECT_EQ(Status(spRenderFormat, {0, longName}), 1);
    EXPECT_EQ(Status(spRenderFormatPack, {0, longName, m_folder + "/x.pak"}), 1);
    EXPECT_EQ(Status(spRenderFormatPack, {0, std::string("x"), longName}), 1);
    EXPECT_EQ(Texts().size(), 3u) << "each reported as a file that cannot be opened";
    EXPECT_EQ(Format(0, 3), "");
}

INSTANTIATE_TEST_SUITE_P(Depths, RenderSettings, ::testing::ValuesIn(kAllDepths), DepthName);

}  // namespace
}  // namespace kgrtest
