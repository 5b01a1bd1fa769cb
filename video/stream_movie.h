// The movie whose frames a playback thread of its own copies onto the screen.
#pragma once

#include <kgrwin/windows.h>

class StreamMovie {
public:
    StreamMovie() = default;
    ~StreamMovie();
    StreamMovie(const StreamMovie&) = delete;
    StreamMovie& operator=(const StreamMovie&) = delete;

    // Takes the display objects (null for both while the surfaces are remade)
    // and finds the temporary file path; 0 when the temp folder is unknown.
    int AttachDisplay(IDirectDraw4* dd, IDirectDrawSurface4* primary);
    // Stops the movie and lets go of everything made from the DirectDraw object.
    void Release();
    // Copies the current frame into the surface at the movie rectangle; 0 when
    // no movie is playing.
    int DrawInto(IDirectDrawSurface4* surface);
    int IsPlaying() const { return m_bRunning; }

    IDirectDraw4* m_lpDD = nullptr;
    IDirectDrawSurface4* m_lpPrimary = nullptr;
    RECT m_rcMovie{0, 0, 0, 0};
    HWND m_hWnd = nullptr;
    int m_bRunning = 0;
    int m_bLoop = 0;
};

// Where a pack entry is written for the streaming components, which open files by name.
extern char g_szStreamTempDir[MAX_PATH];
extern char g_szStreamTempFile[MAX_PATH];
extern int g_bStreamTempFileValid;
