// The filter graph's automation interfaces: control, events, position, the
// video window and the basic video.
#pragma once

#include "strmif.h"

// Graph states (OAFilterState).
#define State_Stopped 0
#define State_Paused 1
#define State_Running 2

#define OATRUE (-1)
#define OAFALSE 0

struct IMediaControl : IUnknown {
    // S_OK, or S_FALSE while the change of state is still under way.
    virtual HRESULT STDMETHODCALLTYPE Run() = 0;
    virtual HRESULT STDMETHODCALLTYPE Pause() = 0;
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    // VFW_S_STATE_INTERMEDIATE when the state is still changing after the time-out.
    virtual HRESULT STDMETHODCALLTYPE GetState(LONG msTimeout, OAFilterState* state) = 0;
};

struct IMediaEvent : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetEventHandle(OAEVENT* event) = 0;
    // E_ABORT when no event arrives within the time-out.
    virtual HRESULT STDMETHODCALLTYPE GetEvent(LONG* eventCode, LONG_PTR* param1, LONG_PTR* param2, LONG msTimeout) = 0;
    virtual HRESULT STDMETHODCALLTYPE FreeEventParams(LONG eventCode, LONG_PTR param1, LONG_PTR param2) = 0;
};

struct IMediaEventEx : IMediaEvent {
    // Each new event posts message to the window with lParam = instanceData
    // (wParam 0); a null window stops the notices.
    virtual HRESULT STDMETHODCALLTYPE SetNotifyWindow(OAHWND window, LONG message, LONG_PTR instanceData) = 0;
};

struct IMediaPosition : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Duration(REFTIME* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_CurrentPosition(REFTIME time) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentPosition(REFTIME* time) = 0;
};

struct IBasicVideo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_AvgTimePerFrame(REFTIME* time) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VideoWidth(LONG* width) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VideoHeight(LONG* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVideoSize(LONG* width, LONG* height) = 0;
};

// The renderer's window: a pop-up of its own until put_Owner makes it the
// child of another window. Shown when the graph runs.
struct IVideoWindow : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE put_Owner(OAHWND owner) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Owner(OAHWND* owner) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_WindowStyle(LONG style) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WindowStyle(LONG* style) = 0;
    // In the owner's client coordinates once it has one.
    virtual HRESULT STDMETHODCALLTYPE SetWindowPosition(LONG left, LONG top, LONG width, LONG height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetWindowPosition(LONG* left, LONG* top, LONG* width, LONG* height) = 0;
    // Mouse and keyboard messages of the video window are posted to the drain.
    virtual HRESULT STDMETHODCALLTYPE put_MessageDrain(OAHWND drain) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MessageDrain(OAHWND* drain) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetWindowForeground(LONG focus) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Visible(LONG visible) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Visible(LONG* visible) = 0;
};

KGRAPI const IID IID_IMediaControl;
KGRAPI const IID IID_IMediaEvent;
KGRAPI const IID IID_IMediaEventEx;
KGRAPI const IID IID_IMediaPosition;
KGRAPI const IID IID_IBasicVideo;
KGRAPI const IID IID_IVideoWindow;
