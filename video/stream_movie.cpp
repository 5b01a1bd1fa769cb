#include "video/stream_movie.h"

#include <cstdio>

char g_szStreamTempDir[MAX_PATH];
char g_szStreamTempFile[MAX_PATH];
int g_bStreamTempFileValid = 0;

StreamMovie::~StreamMovie() {
    if (g_bStreamTempFileValid) DeleteFileA(g_szStreamTempFile);
}

int StreamMovie::AttachDisplay(IDirectDraw4* dd, IDirectDrawSurface4* primary) {
    m_lpDD = dd;
    m_lpPrimary = primary;
    char dir[MAX_PATH];
    DWORD length = GetTempPathA(MAX_PATH, dir);
    if (length == 0 || length >= MAX_PATH) return 0;
    char path[MAX_PATH];
    int written = std::snprintf(path, sizeof(path), "%s%s", dir, "~kv12m.tmp");
    // A path that does not fit would name another file.
    if (written < 0 || written >= MAX_PATH) return 0;
    std::snprintf(g_szStreamTempDir, sizeof(g_szStreamTempDir), "%s", dir);
    std::snprintf(g_szStreamTempFile, sizeof(g_szStreamTempFile), "%s", path);
    g_bStreamTempFileValid = 1;
    return 1;
}

void StreamMovie::Release() {
    // No stream objects exist without an open movie; the display objects are only borrowed.
    m_bRunning = 0;
    m_lpDD = nullptr;
    m_lpPrimary = nullptr;
}

int StreamMovie::DrawInto(IDirectDrawSurface4* /*surface*/) {
    // Movies cannot be opened yet: there is never a frame to copy.
    return 0;
}
