// The movie shown by a filter graph in a child video window of the host
// window; its hidden event window receives the graph's notifications and the
// video window's mouse messages.
#pragma once

#include <string>
#include <vector>

#include <kgrwin/windows.h>

inline constexpr UINT kGraphNotifyMessage = WM_USER + 13;

class GraphMovie {
public:
    GraphMovie() = default;
    ~GraphMovie();
    GraphMovie(const GraphMovie&) = delete;
    GraphMovie& operator=(const GraphMovie&) = delete;

    // Stores both, registers the "DsmWindow" class and creates the hidden
    // event window. Always 1.
    int Init(HINSTANCE instance, HWND hostWindow);
    // pack null: name is a disk file; else an entry of that pack. 1 or 0.
    int Create(const char* name, const char* pack);
    int CreateObjects();
    int Open(const char* name, const char* pack);
    void ReleaseObjects();
    // Stops and lets go of the movie. Always 1.
    int Release();
    int Place(HWND owner, int x, int y, int width, int height);
    int Run();
    int Stop();
    void StopAndRewind();
    int IsRunning();

    HWND m_hEventWindow = nullptr;
    HINSTANCE m_hInstance = nullptr;
    IGraphBuilder* m_lpGraph = nullptr;
    IMediaControl* m_lpControl = nullptr;
    IMediaEventEx* m_lpEvent = nullptr;
    IVideoWindow* m_lpVideoWindow = nullptr;
    IBasicVideo* m_lpBasicVideo = nullptr;
    IMediaPosition* m_lpPosition = nullptr;
    int m_bLoop = 0;

private:
    static LRESULT CALLBACK EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void TakeEvents();
    // The copy of a pack entry in the Temp folder of the Windows directory,
    // made or reused; empty on failure.
    std::string CopyEntry(const char* entry, const char* pack);

    // Copies of pack entries this program wrote: removed at destruction.
    std::vector<std::string> m_Copies;
};

// Where the event window's mouse messages are passed on to, and the position
// of the video window that the last mov2Play gave.
extern HWND g_hGraphMovieHost;
extern int g_nGraphMovieX;
extern int g_nGraphMovieY;
extern WCHAR g_wszGraphMovieName[MAX_PATH];

// The running module's filter-graph movie, null outside InitFunc … EndFunc.
// Provided by the graphics system (display/subsystem_links.cpp).
GraphMovie* CurrentGraphMovie();
