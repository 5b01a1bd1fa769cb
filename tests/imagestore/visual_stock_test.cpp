// The table of virtual screens and its script functions: index checks with
// their reports, statuses and failure results, and what the table keeps when
// the view is made again.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include <KroUty12.h>
#include <ku_pack_writer.h>

#include "display/graphics_system.h"
#include "imagestore/visual_stock.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"
#include "test_files.h"
#include "view_fixture.h"
#include "visual_pictures.h"

// One list of the script functions under test, so that a single macro can declare them all.
#define KGR_VS_FUNCTIONS(X)                                                                                   \
    X(vsCreate) X(vsCreatePicture) X(vsCreatePicturePack) X(vsLoadPicture) X(vsLoadPicturePack) X(vsSave)     \
    X(vsRelease) X(vsMask) X(vsGetMask) X(vsChip) X(vsGetChipToPositionX) X(vsGetChipToPositionY) X(vsClip) \
    X(vsGetFilename) X(vsGetMemory) X(vsGetPixel) X(vsGetWidth) X(vsGetHeight) X(vsIsExist)

#define KGR_DECLARE(name) extern "C" int name(KROI_CONTEXT context);
KGR_VS_FUNCTIONS(KGR_DECLARE)
#undef KGR_DECLARE
extern "C" int InitFunc(HWND hostWindow, HINSTANCE instance, HMODULE hostModule);

namespace {

using kgrtest::CallContext;
using kgrtest::ScriptArg;
using Result = std::variant<std::monostate, int, std::string>;

// Must differ from every other number in the cases, since Check replaces each int argument equal
// to it.
constexpr int kIndex = -100000;  // stands for the index under test
// Report numbers used by the cases: 4 for an index outside the table, 5 for an entry that is not
// valid for the call.
constexpr int kOut = 4, kNot = 5;

// One call with everything it must do. An empty result means that the function must return no
// value at all, which is not the same as returning 0 or an empty string.
struct Case {
    const char* name;
    int (*function)(KROI_CONTEXT);
    std::vector<ScriptArg> args;  // kIndex is replaced by the index
    int status;
    std::vector<int> reports;  // VisualStock messages in order
    Result result;
};

// Calls the script functions through a CallContext and then looks at the stock, the messages and
// the files. SetUp does not open the view; each test does so itself, because one of them needs the
// state before it.
class StockTest : public kgrtest::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        m_picture = m_folder.Write("picture.bmp", kgrtest::PictureFile(32));
        m_pack = m_folder.Path("pictures.pak");
        PackWriter writer;
        std::vector<std::uint8_t> bytes = kgrtest::PictureFile(32);
        ASSERT_EQ(writer.AddEntry("inner.bmp", bytes.data(), bytes.size()), 1);
        ASSERT_EQ(writer.Write(m_pack.c_str()), 1);
    }
    // The loader is global, so one left in place could still act on file names in the tests that
    // follow.
    void TearDown() override {
        g_pNetworkLoader = nullptr;
        ViewTest::TearDown();
    }

    // Besides passing back the status, this checks that the function read its arguments without a
    // misread and used all of them, so a forgotten argument fails here.
    CallContext Call(int (*function)(KROI_CONTEXT), std::vector<ScriptArg> args, int* status) {
        CallContext call(std::move(args));
        *status = Run(function, call);
        EXPECT_EQ(call.m_misreads, 0);
        EXPECT_EQ(call.m_next, call.m_args.size());
        return call;
    }
    int Status(int (*function)(KROI_CONTEXT), std::vector<ScriptArg> args) {
        int status = -1;
        Call(function, std::move(args), &status);
        return status;
    }
    // Stays empty when the function returned no int, so a comparison with 0 still fails.
    std::optional<int> IntOf(int (*function)(KROI_CONTEXT), std::vector<ScriptArg> args) {
        int status = -1;
        CallContext call = Call(function, std::move(args), &status);
        EXPECT_EQ(status, 0);
        return call.m_retInt;
    }

    // Runs a case on one index. Messages must match exactly and in order, and int and string
    // results are checked separately, so an extra report or a result of the wrong kind fails too.
    void Check(const Case& c, int index) {
        std::vector<ScriptArg> args = c.args;
        for (ScriptArg& a : args)
            if (const int* value = std::get_if<int>(&a); value && *value == kIndex) a = index;
        int status = -1;
        CallContext call = Call(c.function, args, &status);
        std::string where = std::string(c.name) + " on index " + std::to_string(index);
        EXPECT_EQ(status, ku_ConvErr(c.status)) << where;
        std::vector<std::string> expected;
        for (int m : c.reports) expected.push_back(StockReport(m));
        EXPECT_EQ(Texts(), expected) << where;
        if (std::holds_alternative<int>(c.result)) EXPECT_EQ(call.m_retInt, std::get<int>(c.result)) << where;
        else EXPECT_FALSE(call.m_retInt.has_value()) << where;
        if (std::holds_alternative<std::string>(c.result))
            EXPECT_EQ(call.m_retString, std::get<std::string>(c.result)) << where;
        else EXPECT_FALSE(call.m_retString.has_value()) << where;
    }

    // Each function with an index that is not in the table. The mask and chip functions send two
    // reports, first for the index and then for the entry. Functions that return a value still do
    // so: 0, an empty string, or 2 for the memory kind. The file name, memory and existence
    // queries keep status 0, while the rest give 1.
    std::vector<Case> OutsideCases() {
        const std::string save = m_folder.Path("out.bmp");
        return {
            {"vsCreate", vsCreate, {kIndex, 4, 4}, 1, {kOut}, {}},
            {"vsCreatePicture", vsCreatePicture, {kIndex, m_picture, 0}, 1, {kOut}, {}},
            {"vsCreatePicturePack", vsCreatePicturePack, {kIndex, "inner.bmp", 0, m_pack}, 1, {kOut}, {}},
            {"vsLoadPicture", vsLoadPicture, {kIndex, 0, 0, m_picture}, 1, {kOut}, {}},
            {"vsLoadPicturePack", vsLoadPicturePack, {kIndex, 0, 0, "inner.bmp", m_pack}, 1, {kOut}, {}},
            {"vsSave", vsSave, {kIndex, 0, 0, 2, 2, save}, 1, {kOut}, {}},
            {"vsRelease", vsRelease, {kIndex}, 1, {kOut}, {}},
            {"vsMask", vsMask, {kIndex, 5}, 1, {kOut, kNot}, {}},
            {"vsGetMask", vsGetMask, {kIndex}, 1, {kOut, kNot}, 0},
            {"vsChip", vsChip, {kIndex, 2, 2}, 1, {kOut, kNot}, {}},
            {"vsGetChipToPositionX", vsGetChipToPositionX, {kIndex, 0}, 1, {kOut, kNot}, 0},
            {"vsGetChipToPositionY", vsGetChipToPositionY, {kIndex, 0}, 1, {kOut, kNot}, 0},
            {"vsClip", vsClip, {kIndex, 0, 0, 1, 1}, 1, {kOut}, {}},
            {"vsGetFilename", vsGetFilename, {kIndex}, 0, {kOut}, std::string()},
            {"vsGetMemory", vsGetMemory, {kIndex}, 0, {kOut}, 2},
            {"vsGetPixel", vsGetPixel, {kIndex, 0, 0}, 1, {kOut}, 0},
            {"vsGetWidth", vsGetWidth, {kIndex}, 1, {kOut}, 0},
            {"vsGetHeight", vsGetHeight, {kIndex}, 1, {kOut}, 0},
            {"vsIsExist", vsIsExist, {kIndex}, 0, {kOut}, 0},
        };
    }

    TestFolder m_folder;
    std::string m_picture, m_pack;
};

TEST_F(StockTest, IndicesOutsideTheTable) {
    OpenView(32);
    // -1 and 1024 are the nearest indices on either side of the valid 0 to 1023; INT32_MIN adds
    // the far extreme.
    for (const Case& c : OutsideCases())
        for (int index : {-1, 1024, INT32_MIN}) Check(c, index);
    EXPECT_EQ(Stock().NextUsed(-1), -1);  // nothing was made
}

TEST_F(StockTest, BeforeTheViewEveryIndexIsOutside) {
    // Only InitFunc is called, not OpenView, so the table has no entries yet and even index 0 is
    // refused.
    ASSERT_EQ(InitFunc(m_hWnd, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)), 1);
    for (const Case& c : OutsideCases()) Check(c, 0);
}

TEST_F(StockTest, EmptyEntries) {
    OpenView(32);
    const std::string save = m_folder.Path("empty.bmp");
    // The index is in range but has no surface behind it. Loading and the mask and chip functions
    // fail with one report, while saving, releasing, clipping and the other queries succeed, with
    // 2 as the memory kind.
    const std::vector<Case> cases = {
        {"vsLoadPicture", vsLoadPicture, {kIndex, 0, 0, m_picture}, 1, {kNot}, {}},
        {"vsLoadPicturePack", vsLoadPicturePack, {kIndex, 0, 0, "inner.bmp", m_pack}, 1, {kNot}, {}},
        {"vsSave", vsSave, {kIndex, 0, 0, 3, 2, save}, 0, {}, {}},
        {"vsRelease", vsRelease, {kIndex}, 0, {}, {}},
        {"vsMask", vsMask, {kIndex, 5}, 1, {kNot}, {}},
        {"vsGetMask", vsGetMask, {kIndex}, 1, {kNot}, 0},
        {"vsChip", vsChip, {kIndex, 2, 2}, 1, {kNot}, {}},
        {"vsGetChipToPositionX", vsGetChipToPositionX, {kIndex, 0}, 1, {kNot}, 0},
        {"vsGetChipToPositionY", vsGetChipToPositionY, {kIndex, 0}, 1, {kNot}, 0},
        {"vsClip", vsClip, {kIndex, 0, 0, 1, 1}, 0, {}, {}},
        {"vsGetFilename", vsGetFilename, {kIndex}, 0, {}, std::string()},
        {"vsGetMemory", vsGetMemory, {kIndex}, 0, {}, 2},
        {"vsGetPixel", vsGetPixel, {kIndex, 0, 0}, 0, {}, 0},
        {"vsGetWidth", vsGetWidth, {kIndex}, 0, {}, 0},
        {"vsGetHeight", vsGetHeight, {kIndex}, 0, {}, 0},
        {"vsIsExist", vsIsExist, {kIndex}, 0, {}, 0},
    };
    for (const Case& c : cases)
        for (int index : {0, 7, 1023}) Check(c, index);
    // Each round writes the same path, so this is the file from index 1023: 54 bytes of headers
    // and 6 pixels of 4 bytes, 78 in all. Rows of 12 bytes need no padding.
    EXPECT_EQ(ReadWholeFile(save).size(), 14u + 40u + 3u * 2u * 4u);
    EXPECT_EQ(Stock().NextUsed(-1), -1);
}

TEST_F(StockTest, UsedEntries) {
    OpenView(32);
    ASSERT_EQ(Status(vsCreatePicture, {3, m_picture, 0}), 0);
    EXPECT_EQ(Entry(3).m_nIndex, 3);
    const DDPIXELFORMAT& f = Entry(3).m_ddpf;
    // Run in this order on entry 3, with later cases building on earlier ones. vsMask -1 switches
    // the mask off, yet vsGetMask still gives 5. Chips of 2 x 1 cut the 4 x 3 picture into 2
    // columns and 3 rows, so chip 5 is column 1, row 2, at (2, 2), and 6 is the first number past
    // the end. The release comes just before the case that needs it.
    const std::vector<Case> cases = {
        {"vsCreatePicture", vsCreatePicture, {kIndex, m_picture, 0}, 1, {3}, {}},
        {"vsGetWidth", vsGetWidth, {kIndex}, 0, {}, kgrtest::kPictureWidth},
        {"vsGetHeight", vsGetHeight, {kIndex}, 0, {}, kgrtest::kPictureHeight},
        {"vsIsExist", vsIsExist, {kIndex}, 0, {}, 1},
        {"vsGetMemory", vsGetMemory, {kIndex}, 0, {}, 0},
        {"vsGetFilename", vsGetFilename, {kIndex}, 0, {}, m_picture},
        {"vsGetPixel", vsGetPixel, {kIndex, 2, 1}, 0, {}, int(kgrtest::PicturePixel(2, 1, f))},
        {"vsGetPixel outside", vsGetPixel, {kIndex, 4, 0}, 0, {}, 0},
        {"vsMask", vsMask, {kIndex, 5}, 0, {}, {}},
        {"vsMask -1", vsMask, {kIndex, -1}, 0, {}, {}},
        {"vsGetMask", vsGetMask, {kIndex}, 0, {}, 5},
        {"vsGetChipToPositionX without chips", vsGetChipToPositionX, {kIndex, 0}, 1, {kNot}, 0},
        {"vsChip too wide", vsChip, {kIndex, 5, 1}, 1, {1}, {}},
        {"vsChip", vsChip, {kIndex, 2, 1}, 0, {}, {}},
        {"vsGetChipToPositionX", vsGetChipToPositionX, {kIndex, 5}, 0, {}, 2},
        {"vsGetChipToPositionY", vsGetChipToPositionY, {kIndex, 5}, 0, {}, 2},
        {"vsGetChipToPositionY past the chips", vsGetChipToPositionY, {kIndex, 6}, 1, {1}, 0},
        {"vsLoadPicturePack", vsLoadPicturePack, {kIndex, 0, 0, "inner.bmp", m_pack}, 0, {}, {}},
        {"vsGetFilename after a pack", vsGetFilename, {kIndex}, 0, {}, std::string("inner.bmp")},
        {"vsLoadPicture missing", vsLoadPicture, {kIndex, 0, 0, "nothing.bmp"}, 1, {}, {}},
        {"vsRelease", vsRelease, {kIndex}, 0, {}, {}},
        {"vsIsExist released", vsIsExist, {kIndex}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        // Check can expect only numbered stock reports, not the loader's own text, so this case is
        // checked by hand.
        if (std::string(c.name) == "vsLoadPicture missing") {
            // The loader's text comes before the report.
            EXPECT_EQ(Status(c.function, {3, 0, 0, "nothing.bmp"}), 1);
            EXPECT_EQ(Texts(), (std::vector<std::string>{"[ File Open Err] : nothing.bmp",
                                                         StockReport(kMsgFileReadFailed)}));
            continue;
        }
        Check(c, 3);
    }
}

TEST_F(StockTest, CreateTwiceForgetsEverythingSetInBetween) {
    OpenView(32);
    ASSERT_EQ(Status(vsCreate, {3, 64, 48}), 0);
    EXPECT_EQ(IntOf(vsGetMemory, {3}), 1);  // vsCreate asks for system memory
    ASSERT_EQ(Status(vsMask, {3, 5}), 0);
    ASSERT_EQ(Status(vsChip, {3, 8, 8}), 0);
    ASSERT_EQ(Status(vsLoadPicture, {3, 1, 1, m_picture}), 0);
    // A second vsCreate is allowed on a used entry, unlike vsCreatePicture, and starts it afresh:
    // the mask, chips and picture set above must not show through on the new surface.
    ASSERT_EQ(Status(vsCreate, {3, 32, 16}), 0);
    const VisualStockEntry& e = Entry(3);
    EXPECT_EQ(e.m_bMask, 0);
    EXPECT_EQ(e.m_dwMaskColor, 0u);
    EXPECT_EQ(e.m_bChip, 0);
    EXPECT_EQ(e.m_bFromFile, 0);
    EXPECT_EQ(IntOf(vsGetWidth, {3}), 32);
    EXPECT_EQ(Status(vsGetChipToPositionX, {3, 0}), 1);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgNotValid)});
    int status = -1;
    EXPECT_EQ(Call(vsGetFilename, {3}, &status).m_retString, std::string());
    // Another picture in the used entry is refused and changes nothing.
    EXPECT_EQ(Status(vsCreatePicture, {3, m_picture, 1}), 1);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgIndexInUse)});
    EXPECT_EQ(IntOf(vsGetWidth, {3}), 32);
}

TEST_F(StockTest, ClipIsCutToTheEntry) {
    OpenView(32);
    ASSERT_EQ(Status(vsCreate, {2, 100, 100}), 0);
    struct ClipCase {
        int x, y, w, h;
        RECT clip;
    };
    // The first clip runs from -10 to 40, so 0 to 40 is left. Starting at 100 gives an empty clip
    // on the edge, while starting at 101 or a negative width gives all zeros. INT32_MAX +
    // INT32_MAX is past the int range and must not wrap into a valid edge; -5 + INT32_MAX is
    // simply cut to 100.
    for (const ClipCase& c : {ClipCase{-10, -10, 50, 50, {0, 0, 40, 40}}, ClipCase{101, 0, 5, 5, {0, 0, 0, 0}},
                              ClipCase{100, 0, 5, 5, {100, 0, 100, 5}}, ClipCase{0, 0, -1, 5, {0, 0, 0, 0}},
                              ClipCase{10, 20, 30, 40, {10, 20, 40, 60}},
                              ClipCase{INT32_MAX, 0, INT32_MAX, 1, {0, 0, 0, 0}},
                              ClipCase{-5, 0, INT32_MAX, 10, {0, 0, 100, 10}}}) {
        ASSERT_EQ(Status(vsClip, {2, c.x, c.y, c.w, c.h}), 0);
        EXPECT_TRUE(EqualRect(&Entry(2).m_rcClip, &c.clip)) << c.x << ", " << c.y << ", " << c.w << ", " << c.h;
    }
    // An empty entry takes the clip too; its next creation puts the whole surface back.
    ASSERT_EQ(Status(vsClip, {5, 1, 1, 2, 2}), 0);
    RECT none = {0, 0, 0, 0};
    EXPECT_TRUE(EqualRect(&Entry(5).m_rcClip, &none));  // an empty entry has size 0
    ASSERT_EQ(Status(vsCreate, {5, 8, 8}), 0);
    RECT whole = {0, 0, 8, 8};
    EXPECT_TRUE(EqualRect(&Entry(5).m_rcClip, &whole));
    EXPECT_TRUE(Texts().empty());
}

// A return of 0 refuses the file, and the script function then gives status 2.
int RefuseEverything(char*) { return 0; }
std::string g_offered;
// "x.xyz" becomes "x.bmp", "x.abc" becomes "x.pak".
int RewriteToPicture(char* name) {
    // Keeps the name as offered before overwriting it in place, which is how a loader redirects an
    // open. The name needs at least four characters, as the extension is cut off by position.
    g_offered = name;
    const std::string extension = g_offered.substr(g_offered.size() - 4) == ".abc" ? ".pak" : ".bmp";
    std::snprintf(name, KGR_LOADER_NAME_SIZE, "%s", (g_offered.substr(0, g_offered.size() - 4) + extension).c_str());
    return 1;
}

TEST_F(StockTest, NetworkLoaderComesFirst) {
    OpenView(32);
    g_pNetworkLoader = RefuseEverything;
    // Index 1024 is outside the table but still gives 2 with no report, which shows that the
    // loader is asked before the index is checked.
    for (int index : {3, 1024}) {
        EXPECT_EQ(Status(vsCreatePicture, {index, m_picture, 0}), 2);
        EXPECT_EQ(Status(vsCreatePicturePack, {index, "inner.bmp", 0, m_pack}), 2);
        EXPECT_EQ(Status(vsLoadPicture, {index, 0, 0, m_picture}), 2);
        EXPECT_EQ(Status(vsLoadPicturePack, {index, 0, 0, "inner.bmp", m_pack}), 2);
        EXPECT_EQ(Status(vsSave, {index, 0, 0, 4, 4, m_folder.Path("refused.bmp")}), 2);
    }
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Stock().NextUsed(-1), -1);
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("refused.bmp")));

    // The pack functions offer the pack; the others the file; the rewritten name is opened.
    g_pNetworkLoader = RewriteToPicture;
    // The test writes no .xyz file, so success shows that the rewritten name was opened. The entry
    // stores that name too, since a later restore has to read from it.
    const std::string asked = m_picture.substr(0, m_picture.size() - 4) + ".xyz";
    EXPECT_EQ(Status(vsCreatePicture, {3, asked, 0}), 0);
    EXPECT_EQ(g_offered, asked);
    EXPECT_EQ(Entry(3).m_szFileName, m_picture);
    EXPECT_EQ(Status(vsLoadPicturePack, {3, 0, 0, "inner.bmp", m_pack.substr(0, m_pack.size() - 4) + ".abc"}), 0);
    EXPECT_EQ(g_offered, m_pack.substr(0, m_pack.size() - 4) + ".abc");
    EXPECT_EQ(Entry(3).m_szPackName, m_pack);
    EXPECT_STREQ(Entry(3).m_szFileName, "inner.bmp");
    // vsSave writes under the rewritten name.
    const std::string saved = m_folder.Path("saved.bmp");
    EXPECT_EQ(Status(vsSave, {3, 0, 0, 4, 4, saved.substr(0, saved.size() - 4) + ".xyz"}), 0);
    EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST_F(StockTest, NamesTooLongForTheLoaderAreRefused) {
    OpenView(32);
    // 300 characters exceed the limit for loader names, which holds even with no loader set. The
    // result is status 1 with the file-open text alone; no stock report follows.
    const std::string longName(300, 'n');
    EXPECT_EQ(Status(vsCreatePicture, {3, longName, 0}), 1);
    EXPECT_EQ(Texts(), std::vector{"[ File Open Err] : " + longName});
    EXPECT_EQ(Entry(3).m_lpSurface, nullptr);
}

// A second view empties the table in place: whatever still points at an
// entry finds it empty, not freed memory.
TEST_F(StockTest, NewViewEmptiesEntriesWhereTheyAre) {
    OpenView(32);
    ASSERT_EQ(Status(vsCreatePicture, {3, m_picture, 0}), 0);
    ASSERT_EQ(Status(vsCreate, {1000, 8, 8}), 0);
    // Kept across the new view to show that entry 3 stays at the same address.
    VisualStockEntry* held = &Entry(3);
    // NextUsed gives the first used index after the one passed in, so -1 starts the walk and, as a
    // result, marks its end.
    EXPECT_EQ(Stock().NextUsed(-1), 3);
    EXPECT_EQ(Stock().NextUsed(3), 1000);
    EXPECT_EQ(Stock().NextUsed(1000), -1);
    OpenViewAgain();
    EXPECT_EQ(Stock().m_nCount, 1024);
    EXPECT_EQ(Stock().At(3), held);
    EXPECT_EQ(held->m_lpSurface, nullptr);
    EXPECT_EQ(held->m_nIndex, -1);
    EXPECT_EQ(held->m_bFromFile, 0);
    EXPECT_EQ(Stock().NextUsed(-1), -1);
    // The template has to follow the view, as new surfaces are made from the current back buffer.
    EXPECT_EQ(Stock().m_lpTemplate, System().m_lpBack);
}

TEST_F(StockTest, RestoreAllStopsAtTheFirstEntryThatCannotBeRebuilt) {
    OpenView(32);
    ASSERT_EQ(Status(vsCreate, {2, 8, 8}), 0);
    ASSERT_EQ(Status(vsCreate, {5, 8, 8}), 0);
    // After this the old surfaces cannot be restored, so RestoreAll has to make new ones, which
    // needs the template taken away below.
    ASSERT_EQ(kgrExternalDisplayChange(800, 600, 32), DISP_CHANGE_SUCCESSFUL);
    IDirectDraw4* dd = Stock().m_lpDD;
    Stock().AttachDevice(dd, nullptr);  // nothing to make new surfaces from
    // Entries are visited by rising index. Entry 2 has given up its old surface by the time the
    // new one fails, so it ends with none; entry 5 still has its lost surface because the walk
    // stops before it.
    EXPECT_EQ(Stock().RestoreAll(), 0);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgCreateFailed)});
    EXPECT_EQ(Entry(2).m_lpSurface, nullptr);
    ASSERT_NE(Entry(5).m_lpSurface, nullptr);  // not visited
    EXPECT_EQ(Entry(5).m_lpSurface->IsLost(), DDERR_SURFACELOST);
}

}  // namespace
