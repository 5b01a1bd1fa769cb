/*
 * Plays one movie at a time through a DirectShow filter graph, from a disk file or from a pack
 * entry first copied to a temp folder. Init must come first, since the graph is told to notify the
 * event window made there. Create then builds the graph and renders the file, Place puts the video
 * into its owner window and Run starts it. The event window procedure handles the end of the movie
 * and passes mouse messages on to the host, using the position that Place leaves in the globals.
 */
#include "video/graph_movie.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "imagestore/memory_file.h"
#include "plugin/error_report.h"

HWND g_hGraphMovieHost = nullptr;
int g_nGraphMovieX = 0;
int g_nGraphMovieY = 0;
WCHAR g_wszGraphMovieName[MAX_PATH];

namespace {

constexpr char kEventWindowClass[] = "DsmWindow";

template <typename T>
void ReleaseInterface(T*& p) {
    // The pointer is cleared so that a second release of the same member does nothing.
    if (p) p->Release();
    p = nullptr;
}

template <typename T>
bool QueryGraph(IGraphBuilder* graph, REFIID iid, T** out) {
    void* p = nullptr;
    // out is written only on success, so a member whose query failed stays null and is skipped on
    // release.
    if (FAILED(graph->QueryInterface(iid, &p)) || !p) return false;
    *out = static_cast<T*>(p);
    return true;
}

// The file name and extension of an entry name, without its folders.
std::string LeafName(const char* entry) {
    const char* leaf = entry;
    // Both separators count: "movie/op.mpg" gives "op.mpg".
    for (const char* p = entry; *p; ++p)
        if (*p == '\\' || *p == '/') leaf = p + 1;
    return leaf;
}

// Whether the disk file holds exactly these bytes.
bool HoldsBytes(const std::string& path, const MemoryFile& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool same = true;
    char buffer[65536];
    DWORD offset = 0;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        if (n == 0) break;
        // offset never passes m_dwSize, so the subtraction cannot wrap and memcmp stays inside the
        // entry. With a file of 70000 bytes and an entry of 66000, the second read gives 4464
        // bytes where 464 are left, so they differ.
        if (n > bytes.m_dwSize - offset || std::memcmp(buffer, bytes.m_lpBuffer + offset, n) != 0) {
            same = false;
            break;
        }
        offset += DWORD(n);
    }
    // The offset test catches a file that ends before the entry does.
    same = same && !std::ferror(file) && offset == bytes.m_dwSize;
    std::fclose(file);
    return same;
}

}  // namespace

GraphMovie::~GraphMovie() {
    // The graph goes before the window it notifies, and the copies are deleted after the graph
    // that reads them.
    Release();
    if (m_hEventWindow) {
        DestroyWindow(m_hEventWindow);
        m_hEventWindow = nullptr;
        // The class names a procedure inside this module: it must not outlive it.
        UnregisterClassA(kEventWindowClass, m_hInstance);
    }
    // Only the copies made here: another program's copies may be playing.
    for (const std::string& copy : m_Copies) DeleteFileA(copy.c_str());
    m_Copies.clear();
}

int GraphMovie::Init(HINSTANCE instance, HWND hostWindow) {
    m_hInstance = instance;
    g_hGraphMovieHost = hostWindow;
    // A view created again keeps its one event window.
    if (m_hEventWindow) return 1;
    WNDCLASSA wc{};
    wc.style = 0;
    wc.lpfnWndProc = EventWindowProc;
    wc.hInstance = instance;
    // The platform has no cursors (LoadCursorA): the class cursor stays unset.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kEventWindowClass;
    RegisterClassA(&wc);
    m_hEventWindow = CreateWindowExA(0, kEventWindowClass, kEventWindowClass, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                     instance, nullptr);
    return 1;
}

int GraphMovie::Create(const char* name, const char* pack) {
    // An open movie is not replaced: the caller must Release it first.
    if (m_lpGraph) {
        ReportError(kCatMovie2, kMsgIndexInUse);
        return 0;
    }
    // Also clears m_bLoop, so looping has to be set after Create.
    ReleaseObjects();
    if (!CreateObjects()) {
        ReportText(0, "[ERR]  Create Objects");
        ReleaseObjects();
        return 0;
    }
    if (!Open(name, pack)) {
        // Any failure lets go of everything, so after Create a non-null m_lpGraph means the other
        // interfaces are set too. Place, Run and Stop test only the graph for that reason.
        ReleaseObjects();
        return 0;
    }
    return 1;
}

int GraphMovie::CreateObjects() {
    void* graph = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, &graph)) || !graph)
        return 0;
    m_lpGraph = static_cast<IGraphBuilder*>(graph);
    // A failed query returns with the earlier interfaces still held; Create releases them.
    if (!QueryGraph(m_lpGraph, IID_IMediaControl, &m_lpControl)) return 0;
    if (!QueryGraph(m_lpGraph, IID_IMediaEventEx, &m_lpEvent)) return 0;
    if (!QueryGraph(m_lpGraph, IID_IVideoWindow, &m_lpVideoWindow)) return 0;
    if (!QueryGraph(m_lpGraph, IID_IBasicVideo, &m_lpBasicVideo)) return 0;
    if (!QueryGraph(m_lpGraph, IID_IMediaPosition, &m_lpPosition)) return 0;
    // The this pointer comes back as lParam of each kGraphNotifyMessage, which is how the static
    // window procedure finds its movie.
    return SUCCEEDED(m_lpEvent->SetNotifyWindow(reinterpret_cast<OAHWND>(m_hEventWindow), LONG(kGraphNotifyMessage),
                                                reinterpret_cast<LONG_PTR>(this)))
               ? 1
               : 0;
}

std::string GraphMovie::CopyEntry(const char* entry, const char* pack) {
    // Folders are dropped, so "a/op.mpg" and "b/op.mpg" share the name "tmpmov2$op.mpg"; comparing
    // the bytes tells them apart.
    const std::string copyName = "tmpmov2$" + LeafName(entry);
    char windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    const std::string folder = std::string(windows) + "/Temp";
    if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "/" + copyName;
    if (path.size() >= MAX_PATH) return {};
    MemoryFile bytes;
    if (!bytes.Load(entry, pack)) return {};
    // A copy of that name from another pack (or another program) may hold
    // other bytes: it is used only when it is this entry.
    if (HoldsBytes(path, bytes)) return path;
    // Written beside it and renamed into place in one step, so a program
    // still playing the old copy keeps its bytes.
    char part[MAX_PATH];
    // With 0 as its number the call also creates the file, so a failure after this has to delete
    // it.
    if (GetTempFileNameA(folder.c_str(), "mv2", 0, part) == 0) return {};
    if (!bytes.Save(part) || !MoveFileExA(part, path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(part);
        return {};
    }
    // The same path can be written again with other bytes, yet it is listed once.
    if (std::find(m_Copies.begin(), m_Copies.end(), path) == m_Copies.end()) m_Copies.push_back(path);
    return path;
}

int GraphMovie::Open(const char* name, const char* pack) {
    std::string path = name;
    // Only a pack entry is copied; a disk file is rendered from where it is.
    if (pack) {
        path = CopyEntry(name, pack);
        if (path.empty()) return 0;
    }
    if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, g_wszGraphMovieName, MAX_PATH) <= 0 ||
        FAILED(m_lpGraph->RenderFile(g_wszGraphMovieName, nullptr))) {
        ReportText(0, "[ERR]  IGraphBuilder::RenderFile");
        return 0;
    }
    return 1;
}

void GraphMovie::ReleaseObjects() {
    ReleaseInterface(m_lpVideoWindow);
    ReleaseInterface(m_lpPosition);
    ReleaseInterface(m_lpBasicVideo);
    ReleaseInterface(m_lpControl);
    ReleaseInterface(m_lpEvent);
    // The graph goes last, after the interfaces queried from it.
    ReleaseInterface(m_lpGraph);
    m_bLoop = 0;
}

int GraphMovie::Release() {
    Stop();
    ReleaseObjects();
    return 1;
}

int GraphMovie::Place(HWND owner, int x, int y, int width, int height) {
    if (!m_lpGraph) return 0;
    m_lpVideoWindow->put_Owner(reinterpret_cast<OAHWND>(owner));
    m_lpVideoWindow->put_WindowStyle(LONG(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    m_lpVideoWindow->SetWindowPosition(x, y, width, height);
    // Mouse messages over the video go to the event window, with coordinates relative to the
    // video. The position stored below turns them into host coordinates.
    m_lpVideoWindow->put_MessageDrain(reinterpret_cast<OAHWND>(m_hEventWindow));
    m_lpVideoWindow->SetWindowForeground(OAFALSE);
    g_nGraphMovieX = x;
    g_nGraphMovieY = y;
    return 1;
}

int GraphMovie::Run() {
    if (!m_lpGraph) return 0;
    return SUCCEEDED(m_lpControl->Run()) ? 1 : 0;
}

int GraphMovie::IsRunning() {
    if (!m_lpGraph) return 0;
    OAFilterState state = State_Stopped;
    // Waits up to 10 ms for a state change still under way.
    if (FAILED(m_lpControl->GetState(10, &state))) return 0;
    return state == State_Running ? 1 : 0;
}

int GraphMovie::Stop() {
    if (!m_lpGraph) return 0;
    if (IsRunning()) StopAndRewind();
    return 1;
}

void GraphMovie::StopAndRewind() {
    m_lpControl->Stop();
    m_lpPosition->put_CurrentPosition(0.0);
}

void GraphMovie::TakeEvents() {
    LONG code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    // A timeout of 0 empties the queue without waiting. Each event taken must have its parameters
    // freed, whatever its code.
    while (m_lpEvent && SUCCEEDED(m_lpEvent->GetEvent(&code, &param1, &param2, 0))) {
        m_lpEvent->FreeEventParams(code, param1, param2);
        if (code != EC_COMPLETE) continue;
        // A graph that has reached its end still counts as running until it is stopped, so Stop
        // does rewind it here and IsRunning then gives 0.
        if (!m_bLoop) {
            // Later events stay queued.
            Stop();
            return;
        }
        StopAndRewind();
        Run();
    }
}

LRESULT CALLBACK GraphMovie::EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
        // The sum is cut to 16 bits, which keeps negative coordinates right. A point at 10,20 in a
        // video at 100,50 becomes 110,70; x of -2 (0xFFFE) with the video at 5 gives 0x10003, cut
        // to 3.
        const DWORD x = (DWORD(LOWORD(lParam)) + DWORD(g_nGraphMovieX)) & 0xFFFF;
        const DWORD y = (DWORD(HIWORD(lParam)) + DWORD(g_nGraphMovieY)) & 0xFFFF;
        PostMessageA(g_hGraphMovieHost, message, wParam, LPARAM(x | (y << 16)));
        return 0;
    }
    if (message == kGraphNotifyMessage) {
        auto* movie = reinterpret_cast<GraphMovie*>(lParam);
        // A notification posted before ReleaseObjects can arrive after it, when there is no graph
        // left to ask.
        if (movie && movie->m_lpGraph) movie->TakeEvents();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
