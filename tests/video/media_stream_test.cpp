// The platform's multimedia stream over FFmpeg: opening, frames into surfaces
// paced by the movie's clock, the end, seeking, the sound, and the files that
// must fail to open.
#include <atomic>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <kgrwin/windows.h>

#include "movie_files.h"

namespace {

using kgrtest::Dominant;
using kgrtest::MoviePath;

// Setting the pointer to null makes a second call harmless. That matters because the tests call
// TearDown themselves and the framework calls it again at the end.
template <typename T>
void Drop(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

std::vector<WCHAR> Wide(const std::string& s) {
    std::vector<WCHAR> w(s.size() + 1);
    // The source length -1 takes the terminator along, so OpenFile gets a terminated string.
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), int(w.size()));
    return w;
}

class MediaStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        IDirectDraw* first = nullptr;
        ASSERT_EQ(DirectDrawCreate(nullptr, &first, nullptr), DD_OK);
        void* dd4 = nullptr;
        // The newer interface holds its own reference to the object, so the first one can be
        // released straight away.
        ASSERT_EQ(first->QueryInterface(IID_IDirectDraw4, &dd4), S_OK);
        first->Release();
        dd_ = static_cast<IDirectDraw4*>(dd4);
        void* object = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_AMMultiMediaStream, nullptr, CLSCTX_INPROC_SERVER, IID_IAMMultiMediaStream,
                                   &object),
                  S_OK);
        mm_ = static_cast<IAMMultiMediaStream*>(object);
        ASSERT_EQ(mm_->Initialize(STREAMTYPE_READ, 0, nullptr), S_OK);
        // Both streams are added before a file is opened, so that OpenFile has somewhere to send
        // the pictures and the sound. The sound goes to a default renderer and needs no samples
        // from the tests.
        ASSERT_EQ(mm_->AddMediaStream(dd_, &MSPID_PrimaryVideo, 0, nullptr), S_OK);
        ASSERT_EQ(mm_->AddMediaStream(nullptr, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, nullptr), S_OK);
    }
    void TearDown() override {
        // Released in the reverse order of acquisition: the surface came from the sample, the
        // sample from the stream, the stream from the multimedia object.
        Drop(surface_);
        Drop(sample_);
        Drop(ddStream_);
        Drop(video_);
        Drop(mm_);
        Drop(dd_);
    }

    // Returns the result instead of asserting it, because some tests expect a failure. The
    // temporary wide string lives until OpenFile returns.
    HRESULT Open(const std::string& path) { return mm_->OpenFile(Wide(path).data(), 0); }

    // Call only after a successful Open, since CreateSample fails without a playable movie. No
    // surface is passed in, so the stream supplies one, which GetSurface then fetches.
    void MakeSample() {
        ASSERT_EQ(mm_->GetMediaStream(MSPID_PrimaryVideo, &video_), S_OK);
        void* dds = nullptr;
        ASSERT_EQ(video_->QueryInterface(IID_IDirectDrawMediaStream, &dds), S_OK);
        ddStream_ = static_cast<IDirectDrawMediaStream*>(dds);
        ASSERT_EQ(ddStream_->CreateSample(nullptr, nullptr, 0, &sample_), S_OK);
        ASSERT_EQ(sample_->GetSurface(&surface_, &rect_), S_OK);
    }

    // The colour at the middle of the sample's frame.
    char MiddleColour() {
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof d;
        EXPECT_EQ(surface_->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
        // Rows are stepped by lPitch, which can be larger than the visible width. For a 320 by 240
        // frame this is row 120, and the pixel starts 4 * 160 = 640 bytes into it.
        const auto* row = static_cast<const BYTE*>(d.lpSurface) + d.lPitch * (d.dwHeight / 2);
        const BYTE* p = row + 4 * (d.dwWidth / 2);  // the default display is 32-bit
        // The bytes lie in memory as blue, green, red, so p[2] becomes the top byte of the colour.
        // They are read before Unlock, after which the pointer is no longer valid.
        const unsigned rgb = unsigned(p[2]) << 16 | unsigned(p[1]) << 8 | p[0];
        surface_->Unlock(nullptr);
        return Dominant(rgb);
    }

    IDirectDraw4* dd_ = nullptr;
    IAMMultiMediaStream* mm_ = nullptr;
    IMediaStream* video_ = nullptr;
    IDirectDrawMediaStream* ddStream_ = nullptr;
    IDirectDrawStreamSample* sample_ = nullptr;
    IDirectDrawSurface* surface_ = nullptr;
    RECT rect_{};
};

// Plays the whole movie: the colours in order, the end after at least the
// movie's length of real time, the sound handed to the output meanwhile.
TEST_F(MediaStreamTest, PlaysColoursInOrderPacedByItsClockWithSound) {
    for (const char* name : {"colours.mpg", "colours.avi", "silent.mp4"}) {
        SCOPED_TRACE(name);
        // Replaces the objects of the fixture's own SetUp or of the previous file, so each file
        // gets a stream that has never opened another.
        TearDown();
        SetUp();
        ASSERT_EQ(Open(MoviePath(name)), S_OK);
        MakeSample();
        EXPECT_EQ(rect_.right, 320);
        EXPECT_EQ(rect_.bottom, 240);
        EXPECT_EQ(sample_->Update(0, nullptr, nullptr, 0), MS_E_WRONGSTATE) << "not running yet";
        const ULONGLONG soundBefore = kgrGetAudioFramesPlayed();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(mm_->SetState(STREAMSTATE_RUN), S_OK);
        std::string seen;
        HRESULT hr;
        int frames = 0;
        // MS_S_ENDOFSTREAM is a success code too, so the loop has to compare with S_OK; SUCCEEDED
        // would not see the end. Update without an event returns only when the frame is due, which
        // paces the loop, and the limit of 1000 stops a movie that never ends.
        while ((hr = sample_->Update(0, nullptr, nullptr, 0)) == S_OK && frames < 1000) {
            ++frames;
            const char c = MiddleColour();
            if (seen.empty() || seen.back() != c) seen += c;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(hr, MS_S_ENDOFSTREAM);
        EXPECT_EQ(seen, "RGB");
        EXPECT_GE(took.count(), 1.0) << "frames came faster than the movie's clock";
        EXPECT_EQ(sample_->Update(0, nullptr, nullptr, 0), MS_S_ENDOFSTREAM) << "stays at its end";
        if (std::string(name) != "silent.mp4") {
            // The counter is not reset between files, so only the difference counts. Half of
            // KGR_AUDIO_RATE is half a second of sound.
            EXPECT_GT(kgrGetAudioFramesPlayed() - soundBefore, ULONGLONG(KGR_AUDIO_RATE / 2));
        }
        // Back to the start: red again.
        ASSERT_EQ(mm_->Seek(0), S_OK);
        // The stream was not stopped at its end, so Seek alone must clear the end state and let
        // Update deliver frames again.
        ASSERT_EQ(sample_->Update(0, nullptr, nullptr, 0), S_OK);
        EXPECT_EQ(MiddleColour(), 'R');
        EXPECT_EQ(mm_->SetState(STREAMSTATE_STOP), S_OK);
        EXPECT_EQ(sample_->Update(0, nullptr, nullptr, 0), MS_E_WRONGSTATE);
    }
}

TEST_F(MediaStreamTest, SeekLandsInTheSegmentOfThatTime) {
    for (const char* name : {"colours.mpg", "colours.avi"}) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        ASSERT_EQ(Open(MoviePath(name)), S_OK);
        MakeSample();
        ASSERT_EQ(mm_->SetState(STREAMSTATE_RUN), S_OK);
        ASSERT_EQ(sample_->Update(0, nullptr, nullptr, 0), S_OK);
        EXPECT_EQ(MiddleColour(), 'R');
        // STREAM_TIME counts units of 100 ns, so 0.9 * 1e7 = 9000000 is 0.9 s, within the last of
        // the three colours. GetTime may lie up to 0.05 s before that.
        ASSERT_EQ(mm_->Seek(STREAM_TIME(0.9 * 1e7)), S_OK);
        ASSERT_EQ(sample_->Update(0, nullptr, nullptr, 0), S_OK);
        EXPECT_EQ(MiddleColour(), 'B');
        STREAM_TIME now = 0;
        EXPECT_EQ(mm_->GetTime(&now), S_OK);
        EXPECT_GE(now, STREAM_TIME(0.85 * 1e7));
    }
}

TEST_F(MediaStreamTest, FilesThatCannotPlayFailToOpen) {
    struct Case {
        const char* name;
        HRESULT expected;
    };
    const Case cases[] = {
        {"no-such-movie.mpg", HRESULT_FROM_WIN32_FILE_NOT_FOUND},
        {"words.mpg", VFW_E_UNKNOWN_FILE_TYPE},
        {"tone.wav", VFW_E_CANNOT_RENDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EXPECT_EQ(Open(MoviePath(c.name)), c.expected);
        IMediaStream* video = nullptr;
        // The video stream exists even after a failed open, because SetUp added it. The failure
        // has to show again at CreateSample, which must leave the sample null.
        ASSERT_EQ(mm_->GetMediaStream(MSPID_PrimaryVideo, &video), S_OK);
        void* dds = nullptr;
        ASSERT_EQ(video->QueryInterface(IID_IDirectDrawMediaStream, &dds), S_OK);
        IDirectDrawStreamSample* sample = nullptr;
        EXPECT_NE(static_cast<IDirectDrawMediaStream*>(dds)->CreateSample(nullptr, nullptr, 0, &sample), S_OK);
        EXPECT_EQ(sample, nullptr);
        static_cast<IDirectDrawMediaStream*>(dds)->Release();
        video->Release();
    }
    // A cut-off file opens or not, but never plays a frame past its bytes.
    TearDown();
    SetUp();
    if (Open(MoviePath("cut.avi")) == S_OK) {
        MakeSample();
        mm_->SetState(STREAMSTATE_RUN);
        int frames = 0;
        while (sample_->Update(0, nullptr, nullptr, 0) == S_OK && frames < 100) ++frames;
        // The loop's limit of 100 lies above 36, so a file that kept delivering frames would fail
        // here instead of hanging the test.
        EXPECT_LT(frames, 36);
    }
}

// An audio device that takes the sound at half the real rate: the pictures
// follow the sound's clock, so the 1.2 s movie takes at least 2 s.
struct SlowDevice {
    static BOOL Start(void* user) {
        auto* self = static_cast<SlowDevice*>(user);
        // Reset before the thread starts, otherwise a second Start after a Stop would end its loop
        // at once.
        self->stop = false;
        self->thread = std::thread([self] {
            std::vector<SHORT> buffer(KGR_AUDIO_RATE / 100 * KGR_AUDIO_CHANNELS);
            while (!self->stop) {
                // Each turn takes 10 ms of sound and then sleeps for at least 20 ms, so the sound
                // runs at half speed at most. A movie of 1.2 s needs about 120 turns, or 2.4 s,
                // which leaves room above the 2 s checked.
                kgrPullAudio(buffer.data(), KGR_AUDIO_RATE / 100);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        return TRUE;
    }
    static void Stop(void* user) {
        auto* self = static_cast<SlowDevice*>(user);
        // The flag is set before join, or the loop would never end. It is atomic because the other
        // thread reads it.
        self->stop = true;
        self->thread.join();
    }
    std::atomic<bool> stop{false};
    std::thread thread;
};

TEST_F(MediaStreamTest, PicturesFollowTheSoundsClock) {
    SlowDevice device;
    const KGR_AUDIOOUTPUT output{&device, &SlowDevice::Start, &SlowDevice::Stop};
    // Installed before the movie is opened and run, so all of its sound goes to the slow device.
    kgrSetAudioOutput(&output);
    ASSERT_EQ(Open(MoviePath("colours.mpg")), S_OK);
    MakeSample();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(mm_->SetState(STREAMSTATE_RUN), S_OK);
    int frames = 0;
    while (sample_->Update(0, nullptr, nullptr, 0) == S_OK && frames < 1000) ++frames;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The movie is stopped and the output removed while device still exists. Its thread has to be
    // joined by then, since destroying a joinable std::thread ends the program.
    mm_->SetState(STREAMSTATE_STOP);
    kgrSetAudioOutput(nullptr);
    EXPECT_GE(took.count(), 2.0) << "the pictures ran ahead of the sound";
    // Guards against passing the time check with hardly any pictures shown.
    EXPECT_GT(frames, 10);
}

TEST(MediaObjects, UnknownClassesAndInterfacesAreRefused) {
    // Starts as a non-null value, so the null check below proves that the failed call cleared it.
    void* object = reinterpret_cast<void*>(1);
    // An interface id stands in the place of the class id, so no class can be registered under it.
    // The second call has a known class but asks for an interface it lacks, which is a different
    // error.
    EXPECT_EQ(CoCreateInstance(IID_IUnknown, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectDraw4, &object),
              E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

}  // namespace
