/*
 * Checks how a requested file name becomes a path inside one assets folder or is refused, using
 * real directories and symbolic links on disk. The fixture builds the tree before each test and
 * removes it afterwards. Each test hands the folder and a name to ResolveAsset, or to the policy
 * made from the folder, and looks at the verdict and, where it matters, the rewritten name or the
 * reason.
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
        // The process id keeps test programs that run at the same time in separate trees.
        root_ = fs::temp_directory_path() / ("kgr-assets-" + std::to_string(getpid()));
        // Clears a tree left by an aborted run with the same process id; create_symlink below
        // throws if its link already exists.
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets" / "pics");
        fs::create_directories(root_ / "outside");
        std::ofstream(root_ / "outside" / "secret.bmp") << "x";
        // One link leads out of the folder and the other stays inside it, so the tests can tell a
        // refusal of links that leave from a refusal of links as such.
        fs::create_symlink(root_ / "outside", root_ / "assets" / "escape");
        fs::create_symlink(root_ / "assets" / "pics", root_ / "assets" / "alias");
        folder_ = (root_ / "assets").string();
    }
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
        // The answer keeps the spelling alias/c.bmp and does not put the link's target in its
        // place.
        EXPECT_EQ(answer.name, folder_ + "/" + c.resolved) << c.name;
    }
}

TEST_F(AssetsLoader, NamesThatLeaveTheFolderAreRefused) {
    // The names "." and "pics/.." stay inside but come to the folder itself, which is refused as
    // well. The file behind escape exists, so only the place it lies in can refuse it.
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

// Absolute names inside the folder (the loader's own answers among them) are
// kept; everything else that is absolute is refused.
TEST_F(AssetsLoader, AbsoluteNamesInsideTheFolderAreKept) {
    // The last entry feeds an earlier answer back in: resolving twice must give the same path as
    // resolving once.
    const std::string inside[] = {folder_ + "/a.bmp", folder_ + "/pics/../b.bmp", folder_ + "/alias/c.bmp",
                                  ResolveAsset(folder_, "pics/d.bmp").name};
    for (const std::string& name : inside) {
        LoaderAnswer answer = ResolveAsset(folder_, name);
        EXPECT_EQ(answer.verdict, LoaderAnswer::Rewrite) << name;
        EXPECT_EQ(answer.name, fs::path(name).lexically_normal().string()) << name;
    }
    // The "-twin" name begins with the same characters as the folder but is its sibling, so a bare
    // prefix comparison would wrongly accept it.
    const std::string outside[] = {folder_, folder_ + "/", folder_ + "/../outside/secret.bmp",
                                   folder_ + "/escape/secret.bmp", (root_ / "outside" / "new.bmp").string(),
                                   folder_ + "-twin/a.bmp"};
    for (const std::string& name : outside) EXPECT_EQ(ResolveAsset(folder_, name).verdict, LoaderAnswer::Refuse) << name;
}

// A link whose target does not exist yet would let a write create a file
// wherever it points.
TEST_F(AssetsLoader, LinksToMissingTargetsAreRefused) {
    // An existence check follows links and reports these two as absent, just like a plain new
    // name, so the link itself has to be noticed.
    fs::create_symlink(root_ / "outside" / "new.bmp", root_ / "assets" / "dangling.bmp");
    fs::create_symlink(root_ / "outside" / "missing-dir", root_ / "assets" / "dangling-dir");
    for (const char* name : {"dangling.bmp", "dangling-dir/x.bmp", "pics/../dangling.bmp"}) {
        EXPECT_EQ(ResolveAsset(folder_, name).verdict, LoaderAnswer::Refuse) << name;
        EXPECT_EQ(ResolveAsset(folder_, folder_ + "/" + name).verdict, LoaderAnswer::Refuse) << name;
    }
    EXPECT_EQ(ResolveAsset(folder_, "pics/new.bmp").verdict, LoaderAnswer::Rewrite) << "a plain new name is fine";
}

TEST_F(AssetsLoader, PolicyUsesItsFolder) {
    LoaderPolicy policy = AssetsLoaderPolicy(folder_);
    EXPECT_EQ(policy("x.bmp").name, folder_ + "/x.bmp");
    EXPECT_EQ(policy("/x.bmp").verdict, LoaderAnswer::Refuse);
}

}  // namespace
}  // namespace kgr::host
