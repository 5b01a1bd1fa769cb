// The DirectShow multimedia stream: a file opened by name, its primary video
// delivered into DirectDraw surfaces, its sound to the default renderer.
#pragma once

#include "ddstream.h"
#include "mmstream.h"
#include "strmif.h"

// AddMediaStream flags.
#define AMMSF_ADDDEFAULTRENDERER 0x00000001
#define AMMSF_CREATEPEER 0x00000002
// Initialize flags.
#define AMMSF_NOGRAPHTHREAD 0x00000001

struct IAMMultiMediaStream : IMultiMediaStream {
    virtual HRESULT STDMETHODCALLTYPE Initialize(STREAM_TYPE streamType, DWORD flags, IGraphBuilder* filterGraph) = 0;
    // MSPID_PrimaryVideo with an IDirectDraw4 (or null) as streamObject: frames
    // into surfaces of that DirectDraw object. MSPID_PrimaryAudio with
    // AMMSF_ADDDEFAULTRENDERER: the sound plays, no stream is handed out.
    virtual HRESULT STDMETHODCALLTYPE AddMediaStream(IUnknown* streamObject, const MSPID* purposeId, DWORD flags,
                                                     IMediaStream** newStream) = 0;
    // Opens the file; fails for a file that cannot be read or decoded or that
    // has no video while a video stream was added.
    virtual HRESULT STDMETHODCALLTYPE OpenFile(LPCWSTR fileName, DWORD flags) = 0;
};

KGRAPI const CLSID CLSID_AMMultiMediaStream;
KGRAPI const IID IID_IAMMultiMediaStream;
