// Where the platform's sound goes. The movies' sound is mixed in the platform
// at one fixed format; an audio output (a real device, installed by the host)
// pulls the mix. Without one the null output consumes it at the real rate,
// so the sound's clock runs the same with or without a device.
#pragma once

#include "winbase.h"

#define KGR_AUDIO_RATE 48000
#define KGR_AUDIO_CHANNELS 2

struct KGR_AUDIOOUTPUT {
    void* user;
    // The first sound starts: begin pulling with kgrPullAudio (signed 16-bit,
    // interleaved, KGR_AUDIO_RATE, KGR_AUDIO_CHANNELS). FALSE: no device, the
    // null output takes over.
    BOOL (*Start)(void* user);
    // The last sound ended: stop pulling; kgrPullAudio may not be running when this returns.
    void (*Stop)(void* user);
};

// output null: back to the null output. The platform keeps the pointer.
// Call while no sound plays.
KGRAPI void kgrSetAudioOutput(const KGR_AUDIOOUTPUT* output);
// Mixes the next frames of every playing sound (silence where none), as an
// audio device asks for them; any thread.
KGRAPI void kgrPullAudio(SHORT* samples, UINT frames);
// Sample frames of sound handed to the output so far (silence not counted).
KGRAPI ULONGLONG kgrGetAudioFramesPlayed();
