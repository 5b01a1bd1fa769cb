// The stream movie against a real view: the hand-over between the playback
// thread and the host thread (surfaces remade and presents while frames are
// decoded and blitted, a thread that ends at once), placement, and the
// temporary files of pack movies.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "movie_files.h"
#include "movie_fixture.h"
#include "video/stream_movie.h"

namespace {

using kgrtest::MoviePath;

class StreamMovieTest : public kgrtest::MovieViewTest {
protected:
    StreamMovie& Movie() { return m_gs->m_StreamMovie; }
    static std::string TempDir() {
        char dir[MAX_PATH];
        EXPECT_GT(GetTempPathA(MAX_PATH, dir), 0u);
        return dir;
    }
    // A pack with the movie files, made with the platform's files only.
    std::string MakePack();
};

TEST_F(StreamMovieTest, PlacementDefaultsCentreAndTakeTheVideoSize) {
    ASSERT_EQ(Movie().Create(1, MoviePath("colours.mpg").c_str(), nullptr), 1);
    struct Case {
        int x, y, w, h;
        RECT expected;
    };
    const Case cases[] = {
        {-1, -1, -1, -1, {160, 120, 480, 360}},
        {0, 0, 640, 480, {0, 0, 640, 480}},
        {-1, 10, 100, -1, {270, 10, 370, 250}},
        {-1, -1, 700, 500, {-30, -10, 670, 490}},  // signed, truncating
        {-1, -1, 641, 481, {0, 0, 641, 481}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Movie().SetPlacement(m_hWnd, c.x, c.y, c.w, c.h), 1);
        EXPECT_TRUE(EqualRect(&Movie().m_rcMovie, &c.expected))
            << c.x << "," << c.y << "," << c.w << "," << c.h << " -> " << Movie().m_rcMovie.left << ","
            << Movie().m_rcMovie.top << "," << Movie().m_rcMovie.right << "," << Movie().m_rcMovie.bottom;
    }
    Movie().Release();
    EXPECT_EQ(Movie().SetPlacement(m_hWnd, 0, 0, 1, 1), 0) << "no movie";
}

// Surfaces remade and presents of the view while the playback thread decodes
// and blits: nothing is blitted to a released surface (ASan, TSan).
TEST_F(StreamMovieTest, SurfacesRemadeAndPresentsWhilePlaying) {
    ASSERT_EQ(Movie().Create(1, MoviePath("colours.mpg").c_str(), nullptr), 1);
    Movie().m_bLoop = 1;
    ASSERT_EQ(Movie().SetPlacement(m_hWnd, -1, -1, -1, -1), 1);
    ASSERT_EQ(Movie().Start(), 1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < until) {
        ASSERT_EQ(m_gs->RecreateSurfaces(), 1);
        EXPECT_EQ(m_gs->Present(nullptr), 1);
        EXPECT_EQ(Movie().DrawInto(m_gs->m_lpBack), 1);
        ++rounds;
    }
    EXPECT_GT(rounds, 3);
    EXPECT_EQ(Movie().IsPlaying(), 1) << "looping goes on";
    EXPECT_EQ(Movie().Stop(), 1);
    EXPECT_EQ(Movie().IsPlaying(), 0);
    EXPECT_EQ(Movie().DrawInto(m_gs->m_lpBack), 0) << "no frame once stopped";
}

// A thread that finds the end at once ends before Start has even returned:
// it still counts as ended, and the next Start is not refused as playing.
TEST_F(StreamMovieTest, ThreadThatEndsAtOnceIsSeenAsEnded) {
    ASSERT_EQ(Movie().Create(1, MoviePath("colours.mpg").c_str(), nullptr), 1);
    Movie().SetPlacement(m_hWnd, 0, 0, 320, 240);
    ASSERT_EQ(Movie().Start(), 1);
    ASSERT_TRUE(WaitFor([&] { return Movie().IsPlaying() == 0; }, 5000)) << "plays to its end";
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Movie().Start(), 1) << "round " << i;
        ASSERT_TRUE(WaitFor([&] { return Movie().IsPlaying() == 0; }, 2000)) << "round " << i;
    }
    EXPECT_EQ(Movie().Release(), 1);
    EXPECT_EQ(Movie().Release(), 0);
}

std::string StreamMovieTest::MakePack() {
    const std::string pack = TempDir() + "movies-test.pak";
    const std::string command = std::string("cd '") + KGR_TEST_MOVIES + "' && '" + KGR_TOOL + "' pack create '" + pack +
                                "' colours.mpg silent.mp4 > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return pack;
}

// Each pack movie gets a file of its own under a new name (never the fixed
// one another program would share), private to the user, gone at release.
TEST_F(StreamMovieTest, PackMoviesGetAPrivateFileOfTheirOwn) {
    const std::string pack = MakePack();
    const std::string fixed = TempDir() + "~kv12m.tmp";
    {
        std::ofstream other(fixed);
        other << "another program's movie\n";
    }
    ASSERT_EQ(Movie().Create(0, "colours.mpg", pack.c_str()), 1);
    ASSERT_TRUE(g_bStreamTempFileValid);
    const std::string first = g_szStreamTempFile;
    EXPECT_NE(first, fixed);
    struct stat st{};
    ASSERT_EQ(stat(first.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(Movie().Create(0, "silent.mp4", pack.c_str()), 1);
    const std::string second = g_szStreamTempFile;
    EXPECT_NE(stat(first.c_str(), &st), 0) << "the first movie's file went with it";
    EXPECT_EQ(stat(second.c_str(), &st), 0);
    EXPECT_EQ(Movie().Release(), 1);
    EXPECT_NE(stat(second.c_str(), &st), 0) << "released: gone";
    std::ifstream kept(fixed);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "another program's movie");
    std::remove(fixed.c_str());
    std::remove(pack.c_str());
}

}  // namespace
