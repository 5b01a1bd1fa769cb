// Where kgr looks for the module when neither KGR_MODULE nor --module names
// it: beside itself as in the build tree, else where an install puts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "module_exports.h"

namespace kgr::host {
namespace {

namespace fs = std::filesystem;

class ModulePath : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kgr-module-path-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Creates the parent folders first, since SetUp makes only bin. The content is a mere filler:
    // the test compares paths and loads nothing.
    void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    fs::path root_;
};

TEST_F(ModulePath, BesideTheProgramFirstThenTheInstalledFolder) {
    const fs::path beside = root_ / "bin" / "KroGr12.so";
    const fs::path installed = root_ / "lib" / "kgr" / "KroGr12.so";
    struct Case {
        const char* name;
        bool hasBeside, hasInstalled;
        fs::path want;
    } cases[] = {
        {"build tree", true, false, beside},
        {"installed", false, true, installed},
        {"both: the one beside wins", true, true, beside},
        {"neither: the beside path for the error", false, false, beside},
    };
    for (const Case& c : cases) {
        // Each case starts with neither file, or a module left by the case before could decide the
        // answer. Removing something that isn't there is no error.
        fs::remove_all(root_ / "lib");
        fs::remove(beside);
        if (c.hasBeside) Touch(beside);
        if (c.hasInstalled) Touch(installed);
        // The argument is the folder of the program, not the program itself. The comparison is
        // between strings, so an answer spelled bin/../lib/kgr would fail although it names the
        // same file.
        EXPECT_EQ(ModulePathFor((root_ / "bin").string()), c.want.string()) << c.name;
    }
}

}  // namespace
}  // namespace kgr::host
