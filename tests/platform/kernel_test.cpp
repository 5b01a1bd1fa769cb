// Kernel calls: errors per thread, COM start-up counts, the millisecond clock,
// private folders, file deletion and modules.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <kgrwin/windows.h>

namespace kgr::platform {
// Declared by hand, so the parameter list must match the platform's definition or the tests do not
// link.
void SetTimeForTesting(DWORD now);
}

namespace {

// The new thread must start at 0 and not see 1234, and its own 99 must not reach this thread.
// join() comes before the checks, so reading other is no race.
TEST(LastError, IsKeptPerThread) {
    SetLastError(1234);
    DWORD other = 0;
    std::thread([&] {
        other = GetLastError();
        SetLastError(99);
    }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(GetLastError(), 1234u);
}

// Follows the nesting count. The first call returns S_OK and a nested one S_FALSE, and each of
// these needs its own CoUninitialize. The refused change of mode does not count, so two levels are
// open after the first three calls.
TEST(ComStartup, CountsPerThread) {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    HRESULT elsewhere = E_FAIL;
    std::thread([&] {
        // The first thread is apartment-threaded, yet this succeeds, because the mode belongs to
        // the thread.
        elsewhere = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CoUninitialize();
    }).join();
    EXPECT_EQ(elsewhere, S_OK);
    CoUninitialize();
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);  // still one level open
    CoUninitialize();
    // Closes the last level, so the next start-up is a first one again and returns S_OK.
    CoUninitialize();
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
    CoUninitialize();  // one too many is harmless
    // The parameter is reserved and must be null.
    EXPECT_EQ(CoInitialize(reinterpret_cast<LPVOID>(1)), E_INVALIDARG);
}

TEST(Clock, WrapsAtTwoToTheThirtyTwo) {
    // Six milliseconds before the counter returns to zero, so the 20 ms sleep is sure to cross the
    // wrap.
    kgr::platform::SetTimeForTesting(0xFFFFFFFFu - 5);
    const DWORD before = timeGetTime();
    Sleep(20);
    const DWORD after = timeGetTime();
    EXPECT_GE(before, 0xFFFFFFFFu - 10);
    EXPECT_LT(after, 1000u);  // wrapped
    // Unsigned subtraction gives the elapsed time across the wrap: from 0xFFFFFFFA to 14 is 20.
    EXPECT_GE(DWORD(after - before), 20u);
    // GetTickCount must run on the same shifted clock as timeGetTime.
    EXPECT_EQ(GetTickCount() - after < 1000u, true);
    kgr::platform::SetTimeForTesting(0);
}

// The stepped clock, put back to real time after each test.
class SteppedClock : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kgrSetClockMode(KGR_CLOCK_STEPPED)); }
    void TearDown() override {
        kgrSetClockMode(KGR_CLOCK_REAL);
        kgr::platform::SetTimeForTesting(0);
    }
};

TEST_F(SteppedClock, EachReadStepsOneMillisecondAndOnlyAdvanceMovesItFurther) {
    EXPECT_EQ(kgrGetClockMode(), DWORD(KGR_CLOCK_STEPPED));
    kgr::platform::SetTimeForTesting(1000);
    EXPECT_EQ(timeGetTime(), 1000u);
    EXPECT_EQ(timeGetTime(), 1001u);
    EXPECT_EQ(GetTickCount(), 1002u);
    Sleep(20);  // real time passing moves nothing
    EXPECT_EQ(timeGetTime(), 1003u);
    EXPECT_TRUE(kgrAdvanceClock(10000));
    EXPECT_EQ(timeGetTime(), 11004u);
    // Wraps at 2^32 as the real clock does.
    kgr::platform::SetTimeForTesting(0xFFFFFFFFu - 1);
    EXPECT_EQ(timeGetTime(), 0xFFFFFFFEu);
    EXPECT_EQ(timeGetTime(), 0xFFFFFFFFu);
    EXPECT_EQ(timeGetTime(), 0u);
    EXPECT_TRUE(kgrAdvanceClock(0xFFFFFFFFu));
    EXPECT_EQ(timeGetTime(), 0u);
}

TEST_F(SteppedClock, SwitchingGoesOnFromTheReadingOfTheOtherClock) {
    kgrSetClockMode(KGR_CLOCK_REAL);
    EXPECT_FALSE(kgrAdvanceClock(5000));
    kgr::platform::SetTimeForTesting(50000);
    ASSERT_TRUE(kgrSetClockMode(KGR_CLOCK_STEPPED));
    const DWORD stepped = timeGetTime();
    EXPECT_GE(stepped, 50000u);
    EXPECT_LT(stepped, 60000u);
    EXPECT_TRUE(kgrAdvanceClock(1000000));
    ASSERT_TRUE(kgrSetClockMode(KGR_CLOCK_REAL));
    const DWORD real = timeGetTime();
    EXPECT_GE(real, stepped + 1000001u);
    EXPECT_LT(real, stepped + 1010000u);
    EXPECT_EQ(kgrGetClockMode(), DWORD(KGR_CLOCK_REAL));
    EXPECT_FALSE(kgrSetClockMode(2));
    EXPECT_EQ(kgrGetClockMode(), DWORD(KGR_CLOCK_REAL));
}

TEST_F(SteppedClock, ThreadsReadingAtOnceEachGetTheirOwnMillisecond) {
    kgr::platform::SetTimeForTesting(0xFFFFFFFFu - 1000);  // across the wrap
    constexpr int kThreads = 4, kReads = 2000;
    std::vector<std::vector<DWORD>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&seen, t] {
            for (int i = 0; i < kReads; ++i) seen[t].push_back(timeGetTime());
            kgrAdvanceClock(1);
        });
    for (std::thread& t : threads) t.join();
    std::set<DWORD> all;
    for (const auto& readings : seen) all.insert(readings.begin(), readings.end());
    EXPECT_EQ(all.size(), std::size_t(kThreads * kReads));
    EXPECT_EQ(timeGetTime(), DWORD(0xFFFFFFFFu - 1000 + kThreads * (kReads + 1)));
}

// Gives each test a scratch folder and puts back the two environment variables the tests change,
// which the whole process shares.
class PrivateFolders : public ::testing::Test {
protected:
    void SetUp() override {
        const char* t = std::getenv("KGR_TEMP_DIR");
        const char* w = std::getenv("KGR_WINDOWS_DIR");
        temp_ = t ? t : "";
        windows_ = w ? w : "";
        // The process id keeps test programs running at the same time out of each other's folders.
        base_ = std::string(::testing::TempDir()) + "kgr-folders-" + std::to_string(getpid());
        ::mkdir(base_.c_str(), 0700);
    }
    void TearDown() override {
        Restore("KGR_TEMP_DIR", temp_);
        Restore("KGR_WINDOWS_DIR", windows_);
        std::system(("rm -rf '" + base_ + "'").c_str());
    }
    // An empty value stands for a variable that was not set, so it is removed rather than set to
    // nothing.
    static void Restore(const char* name, const std::string& value) {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    std::string base_, temp_, windows_;
};

TEST_F(PrivateFolders, AreCreatedPrivateAndFollowTheBufferProtocol) {
    // Neither "a" nor "temp" exists yet, so the call has to create both levels.
    const std::string dir = base_ + "/a/temp";
    setenv("KGR_TEMP_DIR", dir.c_str(), 1);
    char path[MAX_PATH];
    const DWORD n = GetTempPathA(sizeof path, path);
    // The length leaves out the terminator; the extra character is the slash added at the end. The
    // Windows folder below gets no such slash.
    ASSERT_EQ(n, dir.size() + 1);
    EXPECT_EQ(std::string(path), dir + "/");
    struct stat st{};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Too small: the size needed, terminator included, and nothing written.
    char tiny[4] = "xyz";
    EXPECT_EQ(GetTempPathA(sizeof tiny, tiny), dir.size() + 2);
    EXPECT_STREQ(tiny, "xyz");

    const std::string win = base_ + "/win";
    setenv("KGR_WINDOWS_DIR", win.c_str(), 1);
    EXPECT_EQ(GetWindowsDirectoryA(path, sizeof path), win.size());
    EXPECT_EQ(std::string(path), win);
}

TEST_F(PrivateFolders, RefuseFoldersOthersCanWriteOrThatAreLinks) {
    const std::string open = base_ + "/open";
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    // A separate chmod, because the umask would cut the write bits from the mode given to mkdir.
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    char path[MAX_PATH];
    setenv("KGR_TEMP_DIR", open.c_str(), 1);
    EXPECT_EQ(GetTempPathA(sizeof path, path), 0u);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    ASSERT_EQ(::chmod(open.c_str(), 0720), 0);  // group-writable
    // Uses the other variable, so that both calls are held to the same rule.
    setenv("KGR_WINDOWS_DIR", open.c_str(), 1);
    EXPECT_EQ(GetWindowsDirectoryA(path, sizeof path), 0u);

    const std::string target = base_ + "/target", link = base_ + "/link";
    // The target is private and would pass by itself, so the link is the reason for the refusal.
    ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    setenv("KGR_TEMP_DIR", link.c_str(), 1);
    EXPECT_EQ(GetTempPathA(sizeof path, path), 0u);
}

TEST_F(PrivateFolders, DeleteFileReportsWhatWentWrong) {
    const std::string file = base_ + "/f.tmp";
    // The temporary stream closes at the end of the statement, so the file is written before it is
    // deleted.
    std::ofstream(file) << "x";
    EXPECT_TRUE(DeleteFileA(file.c_str()));
    EXPECT_FALSE(DeleteFileA(file.c_str()));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_FALSE(DeleteFileA(base_.c_str()));  // a folder
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_FALSE(DeleteFileA(nullptr));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST(Modules, LoadBesideTheProgramMapDllNamesAndFindSymbols) {
    // The platform library lies beside the test program.
    for (const char* name : {"libkgrplatform.so", "kgrplatform.dll", "KGRPLATFORM.DLL"}) {
        // A ".dll" name is mapped to the "lib" and ".so" form, but the case is kept, so the name
        // in capitals finds no file.
        if (std::string(name) == "KGRPLATFORM.DLL") {
            EXPECT_EQ(LoadLibraryA(name), nullptr);  // file names keep their case
            EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
            continue;
        }
        HMODULE m = LoadLibraryA(name);
        ASSERT_NE(m, nullptr) << name;
        // The same address as the linked function, so the load returned the library already in the
        // process and not a second copy.
        EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(m, "timeGetTime")), reinterpret_cast<void*>(&timeGetTime));
        EXPECT_EQ(GetProcAddress(m, "NoSuchFunction"), nullptr);
        EXPECT_EQ(GetLastError(), DWORD{ERROR_PROC_NOT_FOUND});
        EXPECT_EQ(GetModuleHandleA(name), m);
        EXPECT_TRUE(FreeLibrary(m));
    }
    // A null name means the program itself.
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(LoadLibraryA("no-such-library.dll"), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    // A value no load returned. It must be refused with an error, not used as a pointer.
    const HMODULE bogus = reinterpret_cast<HMODULE>(std::uintptr_t{0x5000});
    EXPECT_EQ(GetProcAddress(bogus, "timeGetTime"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_FALSE(FreeLibrary(bogus));
}

}  // namespace
