// Multimedia streams: a file's streams read sample by sample.
#pragma once

#include "ddraw.h"
#include "objbase.h"
#include "winbase.h"

using STREAM_TIME = LONGLONG;  // 100-nanosecond units
using MSPID = GUID;
using REFMSPID = const MSPID&;

enum STREAM_TYPE { STREAMTYPE_READ = 0, STREAMTYPE_WRITE = 1, STREAMTYPE_TRANSFORM = 2 };
enum STREAM_STATE { STREAMSTATE_STOP = 0, STREAMSTATE_RUN = 1 };

#define MS_S_PENDING ((HRESULT)0x00040001)
#define MS_S_NOUPDATE ((HRESULT)0x00040002)
#define MS_S_ENDOFSTREAM ((HRESULT)0x00040003)
#define MS_E_SAMPLEALLOC ((HRESULT)0x80040401)
#define MS_E_PURPOSEID ((HRESULT)0x80040402)
#define MS_E_NOSTREAM ((HRESULT)0x80040403)
#define MS_E_NOSEEKING ((HRESULT)0x80040404)
#define MS_E_INCOMPATIBLE ((HRESULT)0x80040405)
#define MS_E_BUSY ((HRESULT)0x80040406)
#define MS_E_NOTINIT ((HRESULT)0x80040407)
#define MS_E_WRONGSTATE ((HRESULT)0x80040409)

struct IMediaStream;
struct IStreamSample;

struct IMultiMediaStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetMediaStream(REFMSPID purposeId, IMediaStream** mediaStream) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetState(STREAM_STATE* state) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetState(STREAM_STATE newState) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTime(STREAM_TIME* currentTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDuration(STREAM_TIME* duration) = 0;
    virtual HRESULT STDMETHODCALLTYPE Seek(STREAM_TIME seekTime) = 0;
};

struct IMediaStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetMultiMediaStream(IMultiMediaStream** multiMediaStream) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInformation(MSPID* purposeId, STREAM_TYPE* type) = 0;
};

struct IStreamSample : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetMediaStream(IMediaStream** mediaStream) = 0;
    // Fills the sample with the stream's next frame, when the stream's clock
    // reaches it. S_OK, MS_S_ENDOFSTREAM at the end, MS_E_WRONGSTATE while the
    // stream is stopped. Event and callback are not supported (null only).
    virtual HRESULT STDMETHODCALLTYPE Update(DWORD flags, HANDLE event, void* apcFunction, DWORD_PTR apcData) = 0;
};

KGRAPI const IID IID_IMultiMediaStream;
KGRAPI const IID IID_IMediaStream;
KGRAPI const IID IID_IStreamSample;
KGRAPI const MSPID MSPID_PrimaryVideo;
KGRAPI const MSPID MSPID_PrimaryAudio;
