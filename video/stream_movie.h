// The movie whose frames a playback thread of its own copies onto the screen.
//
// Hand-over between the host thread and the playback thread:
// - the DirectDraw object and primary surface are swapped by AttachDisplay
//   under m_csDisplay, and the playback thread holds it for each blit onto the
//   primary, so a surface being remade is never blitted to after
//   AttachDisplay(null, null) returns;
// - the sample surface is filled by Update under the platform's surface lock
//   in one copy, so DrawInto blits either the previous frame or the new one;
// - m_bThreadActive is set by Start before the thread exists and cleared by
//   the thread as its last act, so a thread that ends at once is seen as ended;
//   its handle stays until the host thread waits for it and closes it;
// - the stream objects are released only after the thread has been waited for.
#pragma once

#include <atomic>
#include <mutex>

#include <kgrwin/windows.h>

class StreamMovie {
public:
    StreamMovie() = default;
    ~StreamMovie();
    StreamMovie(const StreamMovie&) = delete;
    StreamMovie& operator=(const StreamMovie&) = delete;

    // Takes the display objects (null for both while the surfaces are remade)
    // and finds the temp folder; 0 when it is unknown.
    int AttachDisplay(IDirectDraw4* dd, IDirectDrawSurface4* primary);
    // fromDisk non-zero: name is a file; else an entry of the pack. 1 or 0.
    int Create(int fromDisk, const char* name, const char* pack);
    int CreateObjects();
    int OpenStream(int fromDisk, const char* name, const char* pack);
    void ReleaseObjects();
    // 1, or 0 when no movie exists.
    int Release();
    // −1 for x or y centres the movie in the window's client area; −1 for the
    // width or height takes the video's. 1, or 0 when no movie exists.
    int SetPlacement(HWND window, int x, int y, int width, int height);
    int Start();
    int Stop();
    int IsPlaying() const { return m_lpMmStream && m_bThreadActive.load(std::memory_order_acquire) ? 1 : 0; }
    int Rewind();
    // Copies the current frame into the surface at the movie rectangle; 0 when
    // no movie is playing.
    int DrawInto(IDirectDrawSurface4* surface);

    IDirectDraw4* m_lpDD = nullptr;
    IDirectDrawSurface4* m_lpPrimary = nullptr;
    RECT m_rcMovie{0, 0, 0, 0};
    HWND m_hWnd = nullptr;
    IAMMultiMediaStream* m_lpMmStream = nullptr;
    IMediaStream* m_lpVideoStream = nullptr;
    IDirectDrawMediaStream* m_lpDDStream = nullptr;
    IDirectDrawStreamSample* m_lpSample = nullptr;
    IDirectDrawSurface4* m_lpSampleSurface = nullptr;
    RECT m_rcSample{0, 0, 0, 0};
    HANDLE m_hThread = nullptr;
    DWORD m_dwThreadId = 0;
    std::atomic<int> m_bRunning{0};
    std::atomic<int> m_bLoop{0};

private:
    static DWORD WINAPI PlaybackThread(LPVOID self);
    void PlayFrames();
    // Stops the playback thread and waits for its end (also one that ended by itself).
    void JoinThread();
    void DeleteTempFile();

    std::atomic<int> m_bThreadActive{0};
    std::mutex m_csDisplay;
};

// Where a pack entry is written for the streaming components, which open files
// by name: the temp folder, and the file made for the open movie (a name made
// unique when it is created, removed when the movie is released).
extern char g_szStreamTempDir[MAX_PATH];
extern char g_szStreamTempFile[MAX_PATH];
extern int g_bStreamTempFileValid;
extern WCHAR g_wszStreamName[MAX_PATH];

// The running module's stream movie, null outside InitFunc … EndFunc, and the
// repaint of an area of the view in both the presentation region and the
// compositor's pending one. Provided by the graphics system
// (display/subsystem_links.cpp).
StreamMovie* CurrentStreamMovie();
void MarkViewDirty(const RECT& rect);
