// The IIDs of the media interfaces for the shared COM base.
#pragma once

#include <kgrwin/windows.h>

#include "com_object.h"

namespace kgr::platform {

template <> inline const IID& IidOf<IAMMultiMediaStream>() { return IID_IAMMultiMediaStream; }
template <> inline const IID& IidOf<IDirectDrawMediaStream>() { return IID_IDirectDrawMediaStream; }
template <> inline const IID& IidOf<IDirectDrawStreamSample>() { return IID_IDirectDrawStreamSample; }
template <> inline const IID& IidOf<IGraphBuilder>() { return IID_IGraphBuilder; }
template <> inline const IID& IidOf<IMediaControl>() { return IID_IMediaControl; }
template <> inline const IID& IidOf<IMediaEventEx>() { return IID_IMediaEventEx; }
template <> inline const IID& IidOf<IVideoWindow>() { return IID_IVideoWindow; }
template <> inline const IID& IidOf<IBasicVideo>() { return IID_IBasicVideo; }
template <> inline const IID& IidOf<IMediaPosition>() { return IID_IMediaPosition; }

// QueryInterface of an object that also answers for a base interface of one
// of its interfaces (IMediaStream for IDirectDrawMediaStream …).
template <class Base, class Served, class Object>
HRESULT QueryWithBase(Object* self, REFIID riid, REFIID baseIid, void** ppv) {
    if (ppv && riid == baseIid) {
        *ppv = static_cast<Served*>(self);
        self->AddRef();
        return S_OK;
    }
    return self->Base::QueryInterface(riid, ppv);
}

}  // namespace kgr::platform
