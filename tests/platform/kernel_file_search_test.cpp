// Unique temporary files, file search, renames and thread handles.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <kgrwin/windows.h>

namespace {

std::string TempDir() {
    char dir[MAX_PATH];
    EXPECT_GT(GetTempPathA(MAX_PATH, dir), 0u);
    return dir;
}

TEST(TempFileNames, EachNameIsNewAndPrivate) {
    const std::string dir = TempDir() + "names";
    CreateDirectoryA(dir.c_str(), nullptr);
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        char name[MAX_PATH];
        ASSERT_NE(GetTempFileNameA(dir.c_str(), "abcd", 0, name), 0u);
        EXPECT_TRUE(names.insert(name).second) << name << " handed out twice";
        struct stat st{};
        ASSERT_EQ(stat(name, &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(std::string(name).find(dir + "/abc"), 0u) << "three letters of the prefix";
    }
    // Found by a search; each one deleted.
    WIN32_FIND_DATAA found{};
    HANDLE find = FindFirstFileA((dir + "/abc*.tmp").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    int count = 0;
    do {
        ++count;
        EXPECT_TRUE(DeleteFileA((dir + "/" + found.cFileName).c_str()));
    } while (FindNextFileA(find, &found));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(find));
    EXPECT_EQ(count, 200);
    EXPECT_EQ(FindFirstFileA((dir + "/abc*.tmp").c_str(), &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    char name[MAX_PATH];
    EXPECT_EQ(GetTempFileNameA((dir + "/missing").c_str(), "x", 0, name), 0u) << "no folder, no file";
    rmdir(dir.c_str());
}

TEST(MoveFileEx, ReplacesInOneStepOnlyWhenAsked) {
    const std::string a = TempDir() + "move-a", b = TempDir() + "move-b";
    std::ofstream(a) << "new";
    std::ofstream(b) << "old";
    EXPECT_FALSE(MoveFileExA(a.c_str(), b.c_str(), 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    std::ifstream reader(b);  // a reader of the old file keeps its bytes
    EXPECT_TRUE(MoveFileExA(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING));
    std::string old, now;
    reader >> old;
    std::ifstream(b) >> now;
    EXPECT_EQ(old, "old");
    EXPECT_EQ(now, "new");
    EXPECT_EQ(GetFileAttributesA(a.c_str()), INVALID_FILE_ATTRIBUTES);
    std::remove(b.c_str());
}

std::atomic<int> g_ran{0};
DWORD WINAPI Count(LPVOID step) {
    g_ran += static_cast<int>(reinterpret_cast<std::intptr_t>(step));
    return 7;
}

TEST(Threads, WaitedForClosedAndEndedBeforeTheirHandle) {
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, Count, reinterpret_cast<LPVOID>(2), 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "ended stays ended";
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(g_ran.load(), 2);
    // A handle closed at once: the thread runs on to its end by itself.
    HANDLE detached = CreateThread(nullptr, 0, Count, reinterpret_cast<LPVOID>(1), 0, nullptr);
    ASSERT_NE(detached, nullptr);
    EXPECT_TRUE(CloseHandle(detached));
    for (int i = 0; i < 1000 && g_ran.load() != 3; ++i) Sleep(1);
    EXPECT_EQ(g_ran.load(), 3);
    int notAHandle = 0;
    EXPECT_EQ(WaitForSingleObject(&notAHandle, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(nullptr));
}

}  // namespace
