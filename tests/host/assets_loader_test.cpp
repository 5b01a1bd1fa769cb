/*
 * Checks how ResolveAsset maps a script's file name to a path under the assets folder, and which
 * names it refuses. The fixture builds a real directory tree with two symbolic links, one leading
 * out of the folder and one staying inside, because text alone cannot show where a link ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "assets_loader.h"

namespace kgr::host {
namespace {

namespace fs = std::filesystem;

class AssetsLoader : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's tree.
        root_ = fs::temp_directory_path() / ("kgr-assets-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets" / "pics");
        fs::create_directories(root_ / "outside");
        std::ofstream(root_ / "outside" / "secret.bmp") << "x";
        fs::create_symlink(root_ / "outside", root_ / "assets" / "escape");
        fs::create_symlink(root_ / "assets" / "pics", root_ / "assets" / "alias");
        folder_ = (root_ / "assets").string();
    }
    // remove_all deletes the links themselves and does not follow them.
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    std::string folder_;
};

TEST_F(AssetsLoader, RelativeNamesResolveInsideTheFolder) {
    struct Case {
        const char* name;
        const char* resolved;
    } cases[] = {
        {"a.bmp", "a.bmp"},
        {"pics/a.bmp", "pics/a.bmp"},
        {"pics\\a.bmp", "pics/a.bmp"},
        {"./pics//a.bmp", "pics/a.bmp"},
        {"pics/../b.bmp", "b.bmp"},
        {"alias/c.bmp", "alias/c.bmp"},  // a link that stays inside
        {"missing/dir/d.bmp", "missing/dir/d.bmp"},
    };
    for (const Case& c : cases) {
        LoaderAnswer answer = ResolveAsset(folder_, c.name);
        EXPECT_EQ(answer.verdict, LoaderAnswer::Rewrite) << c.name;
        // The link keeps its own spelling in the answer: alias/c.bmp is not turned into
        // pics/c.bmp.
        EXPECT_EQ(answer.name, folder_ + "/" + c.resolved) << c.name;
    }
}

TEST_F(AssetsLoader, NamesThatLeaveTheFolderAreRefused) {
    // "." and "pics/.." name the folder itself, so they are refused too. The target of
    // escape/secret.bmp exists, so its refusal is not due to a missing file.
    const char* names[] = {
        "",  "/etc/passwd", "\\etc\\passwd", "C:\\game\\a.bmp", "c:a.bmp", "..", "../a.bmp", "pics/../../a.bmp",
        "..\\a.bmp", ".", "pics/..", "escape/secret.bmp",
    };
    for (const char* name : names) {
        LoaderAnswer answer = ResolveAsset(folder_, name);
        EXPECT_EQ(answer.verdict, LoaderAnswer::Refuse) << name;
        EXPECT_FALSE(answer.reason.empty()) << name;
    }
}

TEST_F(AssetsLoader, PolicyUsesItsFolder) {
    LoaderPolicy policy = AssetsLoaderPolicy(folder_);
    EXPECT_EQ(policy("x.bmp").name, folder_ + "/x.bmp");
    EXPECT_EQ(policy("/x.bmp").verdict, LoaderAnswer::Refuse);
}

}  // namespace
}  // namespace kgr::host
