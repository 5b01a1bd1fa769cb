/*
 * Offers the platform an SDL output device through a pair of start and stop functions. Once
 * started, SDL calls Fill on its audio thread whenever it needs more sound.
 */
#include "sdl_audio.h"

#include <SDL.h>

#include <kgrwin/windows.h>

namespace kgr::host {
namespace {

SDL_AudioDeviceID device = 0;

void Fill(void*, Uint8* stream, int length) {
    // The length is in bytes and a sample takes 2: with two channels, 4096 bytes would be 1024
    // frames.
    kgrPullAudio(reinterpret_cast<SHORT*>(stream), UINT(length / (2 * KGR_AUDIO_CHANNELS)));
}

BOOL Start(void*) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return FALSE;
    SDL_AudioSpec want{};
    want.freq = KGR_AUDIO_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = KGR_AUDIO_CHANNELS;
    want.samples = 1024;
    want.callback = Fill;
    // With no format changes allowed, SDL converts to the device's own format, so Fill can rely on
    // the one requested.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return FALSE;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device, 0);
    return TRUE;
}

void Stop(void*) {
    if (device) SDL_CloseAudioDevice(device);  // waits for a running callback
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const KGR_AUDIOOUTPUT kOutput{nullptr, Start, Stop};

}  // namespace

void InstallSdlAudio() { kgrSetAudioOutput(&kOutput); }
void UninstallSdlAudio() { kgrSetAudioOutput(nullptr); }

}  // namespace kgr::host
