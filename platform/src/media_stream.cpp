// The multimedia stream (CLSID_AMMultiMediaStream): a file read by a
// MediaSource, its video stream handing frames into DirectDraw surfaces
// through stream samples, its sound to the mixer when the default renderer
// was asked for.
#include <memory>

#include "media_com.h"
#include "media_factories.h"
#include "media_frame_copy.h"
#include "media_source.h"

namespace kgr::platform {
namespace {

class MultiMediaStream;

class VideoMediaStream final : public ComObject<VideoMediaStream, IDirectDrawMediaStream> {
public:
    explicit VideoMediaStream(MultiMediaStream* parent) : parent_(parent) {}
    void Detach() { parent_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return QueryWithBase<ComObject, IDirectDrawMediaStream>(this, riid, IID_IMediaStream, ppv);
    }
    HRESULT STDMETHODCALLTYPE GetMultiMediaStream(IMultiMediaStream** stream) override;
    HRESULT STDMETHODCALLTYPE GetInformation(MSPID* purposeId, STREAM_TYPE* type) override {
        if (purposeId) *purposeId = MSPID_PrimaryVideo;
        if (type) *type = STREAMTYPE_READ;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFormat(DDSURFACEDESC2* current) override;
    HRESULT STDMETHODCALLTYPE CreateSample(IDirectDrawSurface* surface, const RECT* rect, DWORD flags,
                                           IDirectDrawStreamSample** sample) override;

private:
    MultiMediaStream* parent_;
};

class StreamSample final : public ComObject<StreamSample, IDirectDrawStreamSample> {
public:
    StreamSample(VideoMediaStream* stream, std::shared_ptr<MediaSource> source, IDirectDrawSurface4* surface,
                 const RECT& rect)
        : stream_(stream), source_(std::move(source)), surface_(surface), rect_(rect) {
        stream_->AddRef();
    }
    ~StreamSample() {
        surface_->Release();
        stream_->Release();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return QueryWithBase<ComObject, IDirectDrawStreamSample>(this, riid, IID_IStreamSample, ppv);
    }
    HRESULT STDMETHODCALLTYPE GetMediaStream(IMediaStream** stream) override {
        if (!stream) return E_POINTER;
        *stream = stream_;
        stream_->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Update(DWORD flags, HANDLE event, void* apcFunction, DWORD_PTR) override {
        if (flags != 0 || event || apcFunction) return E_NOTIMPL;
        FramePtr frame;
        switch (source_->NextFrame(&frame)) {
            case MediaSource::Next::Stopped: return MS_E_WRONGSTATE;
            case MediaSource::Next::End: return MS_S_ENDOFSTREAM;
            case MediaSource::Next::Frame: break;
        }
        HRESULT hr = copier_.CopyInto(frame.get(), surface_);
        if (hr == DDERR_SURFACELOST && surface_->Restore() == DD_OK) hr = copier_.CopyInto(frame.get(), surface_);
        // A frame that found no surface to land in is missed, the stream goes on.
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSurface(IDirectDrawSurface** surface, RECT* clipRect) override {
        if (surface) {
            *surface = surface_;
            surface_->AddRef();
        }
        if (clipRect) *clipRect = rect_;
        return S_OK;
    }

private:
    VideoMediaStream* stream_;
    std::shared_ptr<MediaSource> source_;
    IDirectDrawSurface4* surface_;
    RECT rect_;
    FrameCopier copier_;  // used by the thread that calls Update
};

class MultiMediaStream final : public ComObject<MultiMediaStream, IAMMultiMediaStream> {
public:
    ~MultiMediaStream() {
        if (source_) source_->Stop();
        if (video_) {
            video_->Detach();
            video_->Release();
        }
        if (dd_) dd_->Release();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return QueryWithBase<ComObject, IAMMultiMediaStream>(this, riid, IID_IMultiMediaStream, ppv);
    }

    HRESULT STDMETHODCALLTYPE Initialize(STREAM_TYPE streamType, DWORD, IGraphBuilder* filterGraph) override {
        if (initialized_) return MS_E_WRONGSTATE;
        if (streamType != STREAMTYPE_READ || filterGraph) return E_NOTIMPL;
        initialized_ = true;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE AddMediaStream(IUnknown* streamObject, const MSPID* purposeId, DWORD flags,
                                             IMediaStream** newStream) override {
        if (!initialized_) return MS_E_NOTINIT;
        if (!purposeId) return E_POINTER;
        if (source_) return MS_E_WRONGSTATE;
        if (*purposeId == MSPID_PrimaryVideo) {
            if (video_) return MS_E_PURPOSEID;
            if (streamObject) {
                void* dd = nullptr;
                if (streamObject->QueryInterface(IID_IDirectDraw4, &dd) != S_OK || !dd) return E_NOINTERFACE;
                dd_ = static_cast<IDirectDraw4*>(dd);
            }
            video_ = new VideoMediaStream(this);
            if (newStream) {
                *newStream = video_;
                video_->AddRef();
            }
            return S_OK;
        }
        if (*purposeId == MSPID_PrimaryAudio) {
            if (!(flags & AMMSF_ADDDEFAULTRENDERER) || streamObject) return E_NOTIMPL;
            if (sound_) return MS_E_PURPOSEID;
            sound_ = true;
            if (newStream) *newStream = nullptr;  // the renderer plays it; no stream to read
            return S_OK;
        }
        return MS_E_PURPOSEID;
    }

    HRESULT STDMETHODCALLTYPE OpenFile(LPCWSTR fileName, DWORD flags) override {
        if (!initialized_) return MS_E_NOTINIT;
        if (flags != 0) return E_NOTIMPL;
        if (source_) return MS_E_WRONGSTATE;
        std::string name;
        if (!NarrowFileName(fileName, &name)) return E_INVALIDARG;
        return MediaSource::Open(name, sound_, &source_);
    }

    HRESULT STDMETHODCALLTYPE GetMediaStream(REFMSPID purposeId, IMediaStream** mediaStream) override {
        if (!mediaStream) return E_POINTER;
        *mediaStream = nullptr;
        if (purposeId != MSPID_PrimaryVideo || !video_) return MS_E_NOSTREAM;
        *mediaStream = video_;
        video_->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetState(STREAM_STATE* state) override {
        if (!state) return E_POINTER;
        *state = source_ && source_->Running() ? STREAMSTATE_RUN : STREAMSTATE_STOP;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetState(STREAM_STATE newState) override {
        if (!source_) return MS_E_NOTINIT;
        if (newState == STREAMSTATE_RUN)
            source_->Run();
        else
            source_->Stop();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTime(STREAM_TIME* currentTime) override {
        if (!currentTime) return E_POINTER;
        if (!source_) return MS_E_NOTINIT;
        *currentTime = STREAM_TIME(source_->Position() * 1e7);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDuration(STREAM_TIME* duration) override {
        if (!duration) return E_POINTER;
        if (!source_) return MS_E_NOTINIT;
        *duration = STREAM_TIME(source_->Duration() * 1e7);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Seek(STREAM_TIME seekTime) override {
        if (!source_) return MS_E_NOTINIT;
        if (seekTime < 0) return E_INVALIDARG;
        source_->Seek(double(seekTime) / 1e7);
        return S_OK;
    }

    const std::shared_ptr<MediaSource>& Source() const { return source_; }
    IDirectDraw4* DirectDraw() const { return dd_; }

private:
    bool initialized_ = false;
    bool sound_ = false;
    IDirectDraw4* dd_ = nullptr;
    VideoMediaStream* video_ = nullptr;
    std::shared_ptr<MediaSource> source_;
};

HRESULT VideoMediaStream::GetMultiMediaStream(IMultiMediaStream** stream) {
    if (!stream) return E_POINTER;
    *stream = parent_;
    if (!parent_) return E_FAIL;
    parent_->AddRef();
    return S_OK;
}

HRESULT VideoMediaStream::GetFormat(DDSURFACEDESC2* current) {
    if (!current) return E_POINTER;
    if (!parent_ || !parent_->Source()) return MS_E_NOTINIT;
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = DWORD(parent_->Source()->Width());
    d.dwHeight = DWORD(parent_->Source()->Height());
    *current = d;
    return S_OK;
}

HRESULT VideoMediaStream::CreateSample(IDirectDrawSurface* surface, const RECT* rect, DWORD flags,
                                       IDirectDrawStreamSample** sample) {
    if (!sample) return E_POINTER;
    *sample = nullptr;
    if (surface || rect || flags) return E_NOTIMPL;
    if (!parent_ || !parent_->Source()) return MS_E_NOTINIT;
    const std::shared_ptr<MediaSource>& source = parent_->Source();
    IDirectDraw4* dd = parent_->DirectDraw();
    IDirectDraw4* own = nullptr;
    if (!dd) {
        IDirectDraw* first = nullptr;
        void* dd4 = nullptr;
        if (DirectDrawCreate(nullptr, &first, nullptr) != DD_OK) return MS_E_SAMPLEALLOC;
        const HRESULT q = first->QueryInterface(IID_IDirectDraw4, &dd4);
        first->Release();
        if (q != S_OK) return MS_E_SAMPLEALLOC;
        dd = own = static_cast<IDirectDraw4*>(dd4);
    }
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    d.dwWidth = DWORD(source->Width());
    d.dwHeight = DWORD(source->Height());
    IDirectDrawSurface4* made = nullptr;
    const HRESULT hr = dd->CreateSurface(&d, &made, nullptr);
    if (own) own->Release();
    if (hr != DD_OK || !made) return MS_E_SAMPLEALLOC;
    *sample = new StreamSample(this, source, made, RECT{0, 0, LONG(d.dwWidth), LONG(d.dwHeight)});
    return S_OK;
}

}  // namespace

HRESULT CreateMultiMediaStream(REFIID iid, void** object) {
    auto* stream = new MultiMediaStream;
    const HRESULT hr = stream->QueryInterface(iid, object);
    stream->Release();
    return hr;
}

}  // namespace kgr::platform
