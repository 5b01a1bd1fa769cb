// The movie shown by a filter graph in a child video window of the host
// window; its hidden event window receives the graph's notifications.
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
    // Lets go of the movie. Always 1.
    int Release();

    HWND m_hEventWindow = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_bLoop = 0;
};

// Where the event window's mouse messages are passed on to.
extern HWND g_hGraphMovieHost;
