// The movie copied frame by frame onto the screen: only the part that is
// built yet, holding the display objects and the temporary file path a pack
// entry will be written to. Opening and playing a movie are not built, so no
// movie ever plays and DrawInto draws nothing.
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
    // Lets go of the borrowed display objects (and will stop a playing movie).
    void Release();
    // Where the current frame will be copied into the surface at the movie
    // rectangle; 0 (nothing drawn) while no movie plays, which is always yet.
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
