// The movie shown in a video window of its own: only the part that is built
// yet, the hidden "DsmWindow" event window the playback's notifications will
// go to. Opening and playing a movie are not built, so no movie ever plays.
#pragma once

#include <kgrwin/windows.h>

class GraphMovie {
public:
    GraphMovie() = default;
    ~GraphMovie();
    GraphMovie(const GraphMovie&) = delete;
    GraphMovie& operator=(const GraphMovie&) = delete;

    // Stores both, registers the "DsmWindow" class and creates the hidden
    // event window. Always 1.
    int Init(HINSTANCE instance, HWND hostWindow);
    // Clears the loop flag (there is no movie to let go of yet). Always 1.
    int Release();

    HWND m_hEventWindow = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_bLoop = 0;
};

// Where the event window's mouse messages are passed on to.
extern HWND g_hGraphMovieHost;
