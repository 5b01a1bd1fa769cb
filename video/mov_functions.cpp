// The mov* script functions: the stream movie.
#include "imagestore/network_loader.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"
#include "video/stream_movie.h"

namespace {

// The movie rectangle repainted by the next composition and idle flush.
void MarkMovieDirty(const StreamMovie& movie) { MarkViewDirty(movie.m_rcMovie); }

}  // namespace

// The 1 marks a disk file, opened under the name left in buffer. Create releases a movie that is
// already open, so no movRelease is needed between two movies.
KGR_SCRIPT_FUNCTION(movCreate) {
    return RunScript<const char*>(context, [](const char* name) {
        char buffer[KGR_LOADER_NAME_SIZE];
        switch (OfferToNetworkLoader(name, buffer)) {
            case LoaderOutcome::kRefused: return kStatusRefused;
            case LoaderOutcome::kNameTooLong: return kStatusFailed;
            case LoaderOutcome::kProceed: break;
        }
        StreamMovie* movie = CurrentStreamMovie();
        return movie ? StatusOf(movie->Create(1, buffer, nullptr)) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(movCreatePack) {
    return RunScript<const char*, const char*>(context, [](const char* entry, const char* pack) {
        char buffer[KGR_LOADER_NAME_SIZE];
        // The pack is offered to the loader, while the entry name goes to Create as the script
        // gave it.
        switch (OfferToNetworkLoader(pack, buffer)) {
            case LoaderOutcome::kRefused: return kStatusRefused;
            case LoaderOutcome::kNameTooLong: return kStatusFailed;
            case LoaderOutcome::kProceed: break;
        }
        StreamMovie* movie = CurrentStreamMovie();
        return movie ? StatusOf(movie->Create(0, entry, buffer)) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(movRelease) {
    return RunScript<>(context, []() {
        if (StreamMovie* movie = CurrentStreamMovie()) {
            // The view under the movie has to be painted again, since the frames were copied
            // straight onto the screen.
            MarkMovieDirty(*movie);
            movie->Release();
        }
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(movPlay) {
    return RunScript<int, int, int, int>(context, [](int x, int y, int width, int height) {
        StreamMovie* movie = CurrentStreamMovie();
        if (!movie) return kStatusFailed;
        // A playing movie keeps its place and the call still succeeds. This also keeps m_rcMovie
        // from changing while the playback thread reads it.
        if (movie->IsPlaying()) return kStatusOk;
        movie->SetPlacement(HostWindow(), x, y, width, height);
        return StatusOf(movie->Start());
    });
}

KGR_SCRIPT_FUNCTION(movStop) {
    return RunScript<>(context, []() {
        StreamMovie* movie = CurrentStreamMovie();
        // A movie that ended by itself no longer counts as playing, so nothing is marked or
        // rewound here; its thread is waited for by the next Start or by Release.
        if (movie && movie->IsPlaying()) {
            MarkMovieDirty(*movie);
            movie->Stop();
        }
        return kStatusOk;
    });
}

// Must follow movCreate, which clears the flag. The playback thread reads it when no further frame
// comes, so it can change during play.
KGR_SCRIPT_FUNCTION(movLoop) {
    return RunScript<int>(context, [](int loop) {
        if (StreamMovie* movie = CurrentStreamMovie()) movie->m_bLoop = loop;
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(movIsPlay) {
    return RunScript<>(context, []() {
        const StreamMovie* movie = CurrentStreamMovie();
        return IntResult{kStatusOk, movie ? movie->IsPlaying() : 0};
    });
}

// Gives 1 for an open movie even when stopped or at its end, where movIsPlay gives 0.
KGR_SCRIPT_FUNCTION(movIsExist) {
    return RunScript<>(context, []() {
        const StreamMovie* movie = CurrentStreamMovie();
        return IntResult{kStatusOk, movie && movie->m_lpMmStream ? 1 : 0};
    });
}
