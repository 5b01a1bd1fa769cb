// Scope guards for a surface's lock and device context: whatever path a
// function leaves by, what it locked is unlocked and what it took is given
// back. Code that must unlock or release at a given point (before deleting
// a GDI object, say) calls Unlock() or Release() there; the guard then does
// nothing more.
#pragma once

#include <kgrwin/windows.h>

// IDirectDrawSurface4::Lock of `rect` (null: the whole surface) with `flags`;
// Unlock(rect) when the guard goes, if the lock was taken.
class SurfaceLock {
public:
    // retryWhileDrawing: Lock again for as long as it answers DDERR_WASSTILLDRAWING.
    SurfaceLock(IDirectDrawSurface4* surface, RECT* rect, DWORD flags, bool retryWhileDrawing = false)
        : m_lpSurface(surface), m_lpRect(rect) {
        m_Desc.dwSize = sizeof(m_Desc);
        do {
            m_hResult = surface->Lock(rect, &m_Desc, flags, nullptr);
        } while (retryWhileDrawing && m_hResult == DDERR_WASSTILLDRAWING);
        m_bLocked = m_hResult == DD_OK;
    }
    ~SurfaceLock() { Unlock(); }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    bool Locked() const { return m_bLocked; }
    // What Lock answered.
    HRESULT Result() const { return m_hResult; }
    // The description Lock filled in: pitch, pointer, pixel format.
    const DDSURFACEDESC2& Desc() const { return m_Desc; }

    // Unlocks now; DD_OK when there was nothing left to unlock.
    HRESULT Unlock() {
        if (!m_bLocked) return DD_OK;
        m_bLocked = false;
        return m_lpSurface->Unlock(m_lpRect);
    }

private:
    IDirectDrawSurface4* m_lpSurface;
    RECT* m_lpRect;
    DDSURFACEDESC2 m_Desc{};
    HRESULT m_hResult = DDERR_GENERIC;
    bool m_bLocked = false;
};

// IDirectDrawSurface4::GetDC; ReleaseDC when the guard goes, if the DC was given.
class SurfaceDC {
public:
    explicit SurfaceDC(IDirectDrawSurface4* surface) : m_lpSurface(surface) {
        m_bHeld = surface->GetDC(&m_hDC) == DD_OK;
    }
    ~SurfaceDC() { Release(); }
    SurfaceDC(const SurfaceDC&) = delete;
    SurfaceDC& operator=(const SurfaceDC&) = delete;

    HDC Get() const { return m_hDC; }
    explicit operator bool() const { return m_bHeld; }

    // Gives the DC back now.
    void Release() {
        if (!m_bHeld) return;
        m_bHeld = false;
        m_lpSurface->ReleaseDC(m_hDC);
    }

private:
    IDirectDrawSurface4* m_lpSurface;
    HDC m_hDC = nullptr;
    bool m_bHeld = false;
};
