// The video stream of a multimedia stream, delivering frames into DirectDraw surfaces.
#pragma once

#include "ddraw.h"
#include "mmstream.h"

// The platform has one surface interface; the stream hands out its surfaces as
// IDirectDrawSurface, which is that interface.
using IDirectDrawSurface = IDirectDrawSurface4;

struct IDirectDrawStreamSample;

struct IDirectDrawMediaStream : IMediaStream {
    // The video's frame format: its size in the description's width and height.
    virtual HRESULT STDMETHODCALLTYPE GetFormat(DDSURFACEDESC2* current) = 0;
    // surface null: the sample makes a surface of the video's size in the
    // display's pixel format and owns it; rect must be null then.
    virtual HRESULT STDMETHODCALLTYPE CreateSample(IDirectDrawSurface* surface, const RECT* rect, DWORD flags,
                                                   IDirectDrawStreamSample** sample) = 0;
};

struct IDirectDrawStreamSample : IStreamSample {
    // The sample's surface (with a reference) and the frame's rectangle in it.
    virtual HRESULT STDMETHODCALLTYPE GetSurface(IDirectDrawSurface** surface, RECT* clipRect) = 0;
};

KGRAPI const IID IID_IDirectDrawMediaStream;
KGRAPI const IID IID_IDirectDrawStreamSample;
