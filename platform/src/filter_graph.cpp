// The filter graph (CLSID_FilterGraph): RenderFile builds a graph over a
// MediaSource with its sound and a VideoRenderer; the graph is driven through
// IMediaControl and IMediaPosition, tells of its end through IMediaEventEx,
// and shows its frames through IVideoWindow.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "media_com.h"
#include "media_factories.h"
#include "media_source.h"
#include "video_renderer.h"

namespace kgr::platform {
namespace {

// Plays one media file behind COM interfaces that applications drive. RenderFile opens the source
// and builds the renderer over it, and until it has done so the playback, window and video calls
// answer with an error code. Run, Pause and Stop then steer the source and the renderer together,
// while the window methods pass through to the renderer. When the renderer reports completion, its
// callback puts an event in the queue, which wakes a caller blocked in GetEvent and posts a
// message to the window set by SetNotifyWindow.
struct GraphEvent {
    LONG code;
    LONG_PTR param1;
    LONG_PTR param2;
};

// The events waiting to be taken, and the window told of each.
class EventQueue {
public:
    // The window settings are copied under the lock and used after it is released, so a woken Take
    // finds the mutex free and no window call is made while holding it. The message carries only
    // the caller's own data; the event itself stays queued until Take removes it.
    void Post(const GraphEvent& e) {
        HWND window;
        LONG message;
        LONG_PTR data;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            events_.push_back(e);
            window = window_;
            message = message_;
            data = data_;
        }
        arrived_.notify_all();
        if (window) PostMessageA(window, UINT(message), 0, data);
    }
    // Hands out events in the order they were posted. A negative timeout waits without limit, 0
    // only looks, and a positive one waits that many milliseconds. The predicate is checked again
    // after each wake-up, so front() is not reached on an empty queue.
    bool Take(GraphEvent* e, LONG timeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        const auto ready = [&] { return !events_.empty(); };
        if (timeout < 0)
            arrived_.wait(lock, ready);
        else if (!arrived_.wait_for(lock, std::chrono::milliseconds(timeout), ready))
            return false;
        *e = events_.front();
        events_.pop_front();
        return true;
    }
    // All three values change under one lock, so Post cannot pair a new window with an old
    // message. A null window turns the messages off; events already queued are not announced again
    // to a new window.
    void SetWindow(HWND window, LONG message, LONG_PTR data) {
        std::lock_guard<std::mutex> lock(mutex_);
        window_ = window;
        message_ = message;
        data_ = data;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<GraphEvent> events_;
    HWND window_ = nullptr;
    LONG message_ = 0;
    LONG_PTR data_ = 0;
};

class FilterGraph final : public ComObject<FilterGraph, IGraphBuilder, IMediaControl, IMediaEventEx, IVideoWindow,
                                            IBasicVideo, IMediaPosition> {
public:
    // The renderer must go first, by hand: events_ is declared after renderer_ and would otherwise
    // be destroyed before it, while the completion callback still points at that queue.
    ~FilterGraph() {
        if (source_) source_->Stop();
        renderer_.reset();
    }

    // IMediaEvent is the base of IMediaEventEx and is not in the class's own interface list, so
    // its identifier is answered here through the derived interface.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return QueryWithBase<ComObject, IMediaEventEx>(this, riid, IID_IMediaEvent, ppv);
    }

    // ---- IGraphBuilder
    HRESULT STDMETHODCALLTYPE RenderFile(LPCWSTR file, LPCWSTR playList) override {
        if (playList) return E_INVALIDARG;
        // One graph takes one file. A failed Open leaves source_ null, so RenderFile may be tried
        // again after it.
        if (source_) return VFW_E_WRONG_STATE;
        std::string name;
        if (!NarrowFileName(file, &name)) return E_INVALIDARG;
        std::shared_ptr<MediaSource> source;
        const HRESULT hr = MediaSource::Open(name, true, &source);
        if (hr != S_OK) return hr;
        source_ = std::move(source);
        // The callback holds a plain this and takes no reference on the graph, so a playing
        // renderer does not keep the graph alive; the destructor relies on that.
        renderer_ = std::make_unique<VideoRenderer>(source_, [this] { events_.Post({EC_COMPLETE, 0, 0}); });
        return renderer_->SetOwner(nullptr) ? S_OK : E_FAIL;
    }

    // ---- IMediaControl
    HRESULT STDMETHODCALLTYPE Run() override {
        if (!source_) return VFW_E_WRONG_STATE;
        // The state stays State_Running after the film has ended, until Pause or Stop;
        // put_CurrentPosition uses this to tell an ended run from a halted one.
        state_ = State_Running;
        source_->Run();
        renderer_->Start();
        return S_OK;
    }
    // Differs from Stop only in the state it records: both halt the source and the renderer, and
    // neither seeks.
    HRESULT STDMETHODCALLTYPE Pause() override {
        if (!source_) return VFW_E_WRONG_STATE;
        Halt();
        state_ = State_Paused;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Stop() override {
        if (!source_) return VFW_E_WRONG_STATE;
        Halt();
        state_ = State_Stopped;
        return S_OK;
    }
    // The timeout is ignored because Run, Pause and Stop finish their work before they return, so
    // no change of state is ever pending. A graph without a file reports State_Stopped.
    HRESULT STDMETHODCALLTYPE GetState(LONG, OAFilterState* state) override {
        if (!state) return E_POINTER;
        *state = state_;
        return S_OK;
    }

    // ---- IMediaEventEx
    HRESULT STDMETHODCALLTYPE GetEventHandle(OAEVENT*) override { return E_NOTIMPL; }
    // When the time runs out the result is E_ABORT and the three outputs keep their old values.
    HRESULT STDMETHODCALLTYPE GetEvent(LONG* eventCode, LONG_PTR* param1, LONG_PTR* param2, LONG msTimeout) override {
        if (!eventCode || !param1 || !param2) return E_POINTER;
        GraphEvent e{};
        if (!events_.Take(&e, msTimeout)) return E_ABORT;
        *eventCode = e.code;
        *param1 = e.param1;
        *param2 = e.param2;
        return S_OK;
    }
    // Nothing to free: the one event the graph posts has zero for both parameters.
    HRESULT STDMETHODCALLTYPE FreeEventParams(LONG, LONG_PTR, LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetNotifyWindow(OAHWND window, LONG message, LONG_PTR instanceData) override {
        HWND w = reinterpret_cast<HWND>(window);
        // A null window is let through, since it is how notification is switched off; any other
        // handle must name an existing window at this moment.
        if (w && !IsWindow(w)) return E_INVALIDARG;
        events_.SetWindow(w, message, instanceData);
        return S_OK;
    }

    // ---- IVideoWindow
    HRESULT STDMETHODCALLTYPE put_Owner(OAHWND owner) override {
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        return renderer_->SetOwner(reinterpret_cast<HWND>(owner)) ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_Owner(OAHWND* owner) override {
        if (!owner) return E_POINTER;
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        *owner = reinterpret_cast<OAHWND>(renderer_->Owner());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_WindowStyle(LONG style) override {
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        renderer_->SetStyle(style);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_WindowStyle(LONG* style) override {
        if (!style) return E_POINTER;
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        *style = renderer_->Style();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetWindowPosition(LONG left, LONG top, LONG width, LONG height) override {
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        // Zero sizes pass; only negative ones are refused.
        if (width < 0 || height < 0) return E_INVALIDARG;
        renderer_->SetPosition(left, top, width, height);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetWindowPosition(LONG* left, LONG* top, LONG* width, LONG* height) override {
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        renderer_->GetPosition(left, top, width, height);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_MessageDrain(OAHWND drain) override {
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        renderer_->SetDrain(reinterpret_cast<HWND>(drain));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_MessageDrain(OAHWND* drain) override {
        if (!drain) return E_POINTER;
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        *drain = reinterpret_cast<OAHWND>(renderer_->Drain());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetWindowForeground(LONG) override {
        return renderer_ ? S_OK : VFW_E_NOT_CONNECTED;
    }
    HRESULT STDMETHODCALLTYPE put_Visible(LONG visible) override {
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        // Any non-zero value means visible, but get_Visible reports just OATRUE or OAFALSE, so the
        // number read back may differ from the one put.
        renderer_->SetVisible(visible != OAFALSE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Visible(LONG* visible) override {
        if (!visible) return E_POINTER;
        if (!renderer_) return VFW_E_NOT_CONNECTED;
        *visible = renderer_->Visible() ? OATRUE : OAFALSE;
        return S_OK;
    }

    // ---- IBasicVideo
    HRESULT STDMETHODCALLTYPE get_AvgTimePerFrame(REFTIME* time) override {
        if (!time) return E_POINTER;
        if (!source_) return VFW_E_NOT_CONNECTED;
        *time = source_->FrameInterval();
        return S_OK;
    }
    // Shares the checks of GetVideoSize: a null width arrives there as two null pointers and gives
    // E_POINTER.
    HRESULT STDMETHODCALLTYPE get_VideoWidth(LONG* width) override { return GetVideoSize(width, nullptr); }
    HRESULT STDMETHODCALLTYPE get_VideoHeight(LONG* height) override { return GetVideoSize(nullptr, height); }
    HRESULT STDMETHODCALLTYPE GetVideoSize(LONG* width, LONG* height) override {
        if (!width && !height) return E_POINTER;
        if (!source_) return VFW_E_NOT_CONNECTED;
        if (width) *width = source_->Width();
        if (height) *height = source_->Height();
        return S_OK;
    }

    // ---- IMediaPosition
    HRESULT STDMETHODCALLTYPE get_Duration(REFTIME* length) override {
        if (!length) return E_POINTER;
        if (!source_) return VFW_E_NOT_CONNECTED;
        *length = source_->Duration();
        return S_OK;
    }
    // The seek comes before a restart, so rendering resumes at the new place. In a paused or
    // stopped graph only the source moves, and the renderer waits for Run.
    HRESULT STDMETHODCALLTYPE put_CurrentPosition(REFTIME time) override {
        if (!source_) return VFW_E_NOT_CONNECTED;
        if (time < 0) return E_INVALIDARG;
        source_->Seek(time);
        // A graph that ran to its end goes on from the new place.
        if (state_ == State_Running && !renderer_->Rendering()) renderer_->Start();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_CurrentPosition(REFTIME* time) override {
        if (!time) return E_POINTER;
        if (!source_) return VFW_E_NOT_CONNECTED;
        *time = source_->Position();
        return S_OK;
    }

private:
    // Callers must have checked source_. They set state_ only after this returns, so the new state
    // is recorded once both the source's Stop and the renderer's Join are done.
    void Halt() {
        source_->Stop();
        renderer_->Join();
    }

    // Shared with the renderer, and null until RenderFile succeeds in opening a file.
    std::shared_ptr<MediaSource> source_;
    std::unique_ptr<VideoRenderer> renderer_;
    EventQueue events_;
    OAFilterState state_ = State_Stopped;
};

}  // namespace

// The new graph starts with one reference. QueryInterface adds the caller's, and Release drops the
// first, so a failed query destroys the graph here.
HRESULT CreateFilterGraph(REFIID iid, void** object) {
    auto* graph = new FilterGraph;
    const HRESULT hr = graph->QueryInterface(iid, object);
    graph->Release();
    return hr;
}

}  // namespace kgr::platform
