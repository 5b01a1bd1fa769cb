// kgrOpenFile: names from scripts open without ever waiting, and only regular
// files are handed on. A FIFO without a peer would block the open forever, so
// a fault here shows as a test that never ends.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <kgrwin/windows.h>

namespace {

namespace fs = std::filesystem;

class OpenFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("kgr-open-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
        fifo_ = (dir_ / "fifo").string();
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        file_ = (dir_ / "file.bin").string();
        std::ofstream(file_, std::ios::binary) << "old contents";
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string fifo_, file_;
};

TEST_F(OpenFile, RefusesWhatIsNotARegularFileAtOnce) {
    const std::string folder = (dir_ / "folder").string();
    const std::string missing = (dir_ / "missing.bin").string();
    struct Case {
        std::string path;
        UINT mode;
    } cases[] = {
        {fifo_, KGR_FILE_READ}, {fifo_, KGR_FILE_WRITE}, {folder, KGR_FILE_READ}, {folder, KGR_FILE_WRITE},
        {"/dev/null", KGR_FILE_READ}, {"/dev/null", KGR_FILE_WRITE}, {missing, KGR_FILE_READ}, {"", KGR_FILE_READ},
    };
    for (const Case& c : cases) {
        const int fd = kgrOpenFile(c.path.c_str(), c.mode);
        EXPECT_EQ(fd, -1) << c.path << " mode " << c.mode;
        if (fd >= 0) ::close(fd);
    }
    EXPECT_EQ(kgrOpenFile(nullptr, KGR_FILE_READ), -1);
    EXPECT_EQ(kgrOpenFile(file_.c_str(), 7), -1);
    EXPECT_FALSE(fs::exists(missing));
}

// With a reader on the other end, opening a FIFO for writing succeeds at the
// system level; it is still not a file and must be refused untouched.
TEST_F(OpenFile, RefusesAFifoThatHasAPeer) {
    const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(kgrOpenFile(fifo_.c_str(), KGR_FILE_WRITE), -1);
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo_));
}

TEST_F(OpenFile, OpensRegularFilesForBlockingReadsAndWrites) {
    const int in = kgrOpenFile(file_.c_str(), KGR_FILE_READ);
    ASSERT_GE(in, 0);
    EXPECT_EQ(::fcntl(in, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(in, F_GETFD) & FD_CLOEXEC, 0);
    char buffer[32] = {};
    EXPECT_EQ(::read(in, buffer, sizeof buffer), 12);
    EXPECT_EQ(::write(in, "x", 1), -1) << "opened for reading only";
    ::close(in);

    // Writing empties an existing file and makes a new one.
    const std::string fresh = (dir_ / "new.bin").string();
    for (const std::string& path : {file_, fresh}) {
        const int out = kgrOpenFile(path.c_str(), KGR_FILE_WRITE);
        ASSERT_GE(out, 0) << path;
        EXPECT_EQ(::fcntl(out, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_EQ(::write(out, "new", 3), 3);
        ::close(out);
        EXPECT_EQ(Contents(path), "new") << path;
    }
}

}  // namespace
