/*
 * Plays a movie through a multimedia stream whose video frames land on a DirectDraw surface.
 * AttachDisplay comes first, as it gives the DirectDraw object and the temp folder that Create
 * uses. Create opens the stream, writing a pack entry to a temp file beforehand, and prepares the
 * one sample that receives the frames. SetPlacement and Start follow; the playback thread then
 * updates the sample and copies it to the primary surface until it is told to stop or the movie
 * ends. Stop and Release wait for that thread before touching the stream.
 */
#include "video/stream_movie.h"

#include <cstdio>

#include "imagestore/memory_file.h"
#include "plugin/error_report.h"

char g_szStreamTempDir[MAX_PATH];
char g_szStreamTempFile[MAX_PATH];
int g_bStreamTempFileValid = 0;
WCHAR g_wszStreamName[MAX_PATH];

namespace {

template <typename T>
void ReleaseInterface(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The name turned wide for the stream; 0 when it does not fit.
int ToStreamName(const char* name) {
    // The -1 includes the terminator, so the result is always terminated when the call succeeds.
    return MultiByteToWideChar(CP_ACP, 0, name, -1, g_wszStreamName, MAX_PATH) > 0 ? 1 : 0;
}

}  // namespace

StreamMovie::~StreamMovie() {
    Release();
    DeleteTempFile();
}

int StreamMovie::AttachDisplay(IDirectDraw4* dd, IDirectDrawSurface4* primary) {
    {
        // The lock covers only the swap, and waits for a blit under way to finish.
        std::lock_guard<std::mutex> lock(m_csDisplay);
        m_lpDD = dd;
        m_lpPrimary = primary;
    }
    char dir[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, dir);
    if (length == 0 || length >= MAX_PATH) return 0;
    std::snprintf(g_szStreamTempDir, sizeof(g_szStreamTempDir), "%s", dir);
    return 1;
}

void StreamMovie::DeleteTempFile() {
    // The flag makes repeated calls harmless: a file is deleted once, and the name is cleared with
    // it.
    if (!g_bStreamTempFileValid) return;
    DeleteFileA(g_szStreamTempFile);
    g_bStreamTempFileValid = 0;
    g_szStreamTempFile[0] = '\0';
}

int StreamMovie::Create(int fromDisk, const char* name, const char* pack) {
    // An open movie is replaced, its thread waited for first.
    Release();
    if (!CreateObjects()) {
        ReportText(0, "\x81\x9d[ERR] CreateObjects()");
        Release();
        return 0;
    }
    if (!OpenStream(fromDisk, name, pack)) {
        Release();
        return 0;
    }
    return 1;
}

int StreamMovie::CreateObjects() {
    void* object = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AMMultiMediaStream, nullptr, CLSCTX_INPROC_SERVER, IID_IAMMultiMediaStream,
                                &object)) ||
        !object)
        return 0;
    m_lpMmStream = static_cast<IAMMultiMediaStream*>(object);
    if (FAILED(m_lpMmStream->Initialize(STREAMTYPE_READ, 0, nullptr))) return 0;
    // The video uses the DirectDraw object from AttachDisplay. The audio gets a default renderer,
    // so sound needs no sample here.
    if (FAILED(m_lpMmStream->AddMediaStream(m_lpDD, &MSPID_PrimaryVideo, 0, nullptr))) return 0;
    if (FAILED(m_lpMmStream->AddMediaStream(nullptr, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, nullptr)))
        return 0;
    return 1;
}

int StreamMovie::OpenStream(int fromDisk, const char* name, const char* pack) {
    m_bLoop = 0;
    if (fromDisk) {
        if (!ToStreamName(name) || FAILED(m_lpMmStream->OpenFile(g_wszStreamName, 0))) {
            ReportText(0, "\x81\x9a[ERR] m_lpMmStream::OpenFile (%s)", name);
            return 0;
        }
    } else {
        MemoryFile file;
        if (!file.Load(name, pack)) return 0;
        // A file of its own, made under a name no other file has: two
        // programs never write into each other's movie.
        if (GetTempFileNameA(g_szStreamTempDir, "kvm", 0, g_szStreamTempFile) == 0) {
            ReportText(0, "\x81\x9a[ERR] CreateTempFile (%s)", g_szStreamTempDir);
            return 0;
        }
        // Set before Save because the file already exists by now; if Save fails, Release still
        // deletes it.
        g_bStreamTempFileValid = 1;
        if (!file.Save(g_szStreamTempFile)) {
            ReportText(0, "\x81\x9a[ERR] CreateTempFile (%s)", g_szStreamTempFile);
            return 0;
        }
        if (!ToStreamName(g_szStreamTempFile) || FAILED(m_lpMmStream->OpenFile(g_wszStreamName, 0))) {
            ReportText(0, "\x81\x9a[ERR] m_lpMmStream::OpenFile (%s)", name);
            return 0;
        }
    }
    if (FAILED(m_lpMmStream->GetMediaStream(MSPID_PrimaryVideo, &m_lpVideoStream)) || !m_lpVideoStream) return 0;
    void* dds = nullptr;
    if (FAILED(m_lpVideoStream->QueryInterface(IID_IDirectDrawMediaStream, &dds)) || !dds) return 0;
    m_lpDDStream = static_cast<IDirectDrawMediaStream*>(dds);
    if (FAILED(m_lpDDStream->CreateSample(nullptr, nullptr, 0, &m_lpSample)) || !m_lpSample) return 0;
    // The sample hands out its surface's first interface; blits onto the
    // view's surfaces take the fourth.
    IDirectDrawSurface* sampleSurface = nullptr;
    if (FAILED(m_lpSample->GetSurface(&sampleSurface, &m_rcSample)) || !sampleSurface) return 0;
    void* surface4 = nullptr;
    const HRESULT hr = sampleSurface->QueryInterface(IID_IDirectDrawSurface4, &surface4);
    // The query gave a reference of its own, so this one is dropped whether or not the query
    // succeeded.
    sampleSurface->Release();
    if (FAILED(hr) || !surface4) return 0;
    m_lpSampleSurface = static_cast<IDirectDrawSurface4*>(surface4);
    return 1;
}

void StreamMovie::ReleaseObjects() {
    ReleaseInterface(m_lpVideoStream);
    ReleaseInterface(m_lpDDStream);
    ReleaseInterface(m_lpSample);
    ReleaseInterface(m_lpSampleSurface);
    // The stream goes after the objects taken from it, and the temp file only after the stream
    // that reads it.
    ReleaseInterface(m_lpMmStream);
    SetRectEmpty(&m_rcSample);
    m_bLoop = 0;
    DeleteTempFile();
}

void StreamMovie::JoinThread() {
    // Must be cleared before the wait, or a looping movie would never end. The thread sees it
    // between frames. The caller must not hold m_csDisplay, which the thread may need to finish
    // its frame.
    m_bRunning = 0;
    if (!m_hThread) return;
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_dwThreadId = 0;
}

int StreamMovie::Release() {
    if (!m_lpMmStream) {
        // Create may have made a file before its stream failed.
        DeleteTempFile();
        return 0;
    }
    JoinThread();
    ReleaseObjects();
    return 1;
}

int StreamMovie::SetPlacement(HWND window, int x, int y, int width, int height) {
    if (!m_lpMmStream) return 0;
    RECT client{0, 0, 0, 0};
    GetClientRect(window, &client);
    const int cw = client.right - client.left, ch = client.bottom - client.top;
    // The size is settled before the position, because centring uses it. A 640x480 video in an
    // 800x600 client area, with -1 for all four, gives x 80 and y 60, so the rectangle is 80,60 to
    // 720,540.
    if (width == -1) width = m_rcSample.right - m_rcSample.left;
    if (height == -1) height = m_rcSample.bottom - m_rcSample.top;
    if (x == -1) x = (cw - width) / 2;
    if (y == -1) y = (ch - height) / 2;
    SetRect(&m_rcMovie, x, y, x + width, y + height);
    m_hWnd = window;
    return 1;
}

int StreamMovie::Start() {
    if (IsPlaying() || !m_lpMmStream) return 0;
    // A thread that reached the end by itself is waited for before the next.
    JoinThread();
    // Set before the thread exists, since a thread that found it 0 would end without showing a
    // frame.
    m_bRunning = 1;
    m_bThreadActive.store(1, std::memory_order_release);
    m_hThread = CreateThread(nullptr, 0, &StreamMovie::PlaybackThread, this, 0, &m_dwThreadId);
    if (!m_hThread) {
        m_bRunning = 0;
        m_bThreadActive.store(0, std::memory_order_release);
        ReleaseObjects();
        return 0;
    }
    return 1;
}

DWORD WINAPI StreamMovie::PlaybackThread(LPVOID self) {
    auto* movie = static_cast<StreamMovie*>(self);
    movie->PlayFrames();
    // Pairs with the acquire in IsPlaying.
    movie->m_bThreadActive.store(0, std::memory_order_release);
    return 0;
}

void StreamMovie::PlayFrames() {
    if (FAILED(m_lpMmStream->SetState(STREAMSTATE_RUN))) return;
    while (m_bRunning) {
        const HRESULT hr = m_lpSample->Update(0, nullptr, nullptr, 0);
        // The end of the stream is reported by a success code other than S_OK, so SUCCEEDED would
        // miss it.
        if (hr != S_OK) {
            if (!m_bLoop) break;
            // A stream that cannot go back to its start would fail at once
            // again: nothing more to play then.
            if (!Rewind()) break;
            continue;
        }
        POINT origin{0, 0};
        ClientToScreen(m_hWnd, &origin);
        // The window's origin is asked for on each frame, so the picture follows a window that
        // moves. m_rcMovie itself stays in client coordinates.
        RECT screen = m_rcMovie;
        OffsetRect(&screen, origin.x, origin.y);
        std::lock_guard<std::mutex> lock(m_csDisplay);
        // Without a primary surface the frame is skipped, but the stream plays on.
        if (m_lpPrimary) m_lpPrimary->Blt(&screen, m_lpSampleSurface, &m_rcSample, DDBLT_WAIT, nullptr);
    }
}

int StreamMovie::Stop() {
    if (!m_lpMmStream) return 0;
    // The thread has to end first, so that it does not update the sample during the seek and the
    // stop.
    JoinThread();
    Rewind();
    m_lpMmStream->SetState(STREAMSTATE_STOP);
    return 1;
}

int StreamMovie::Rewind() {
    if (!m_lpMmStream) return 0;
    void* object = nullptr;
    if (FAILED(m_lpMmStream->QueryInterface(IID_IMultiMediaStream, &object)) || !object) return 0;
    auto* stream = static_cast<IMultiMediaStream*>(object);
    const HRESULT hr = stream->Seek(0);
    stream->Release();
    return SUCCEEDED(hr) ? 1 : 0;
}

int StreamMovie::DrawInto(IDirectDrawSurface4* surface) {
    if (!IsPlaying() || !m_lpSample) return 0;
    // A null surface makes this a plain test for a playing movie.
    if (!surface) return 1;
    RECT target = m_rcMovie;
    RECT source = m_rcSample;
    surface->Blt(&target, m_lpSampleSurface, &source, DDBLT_WAIT, nullptr);
    return 1;
}
