// The mov2* script functions: the filter-graph movie.
#include "imagestore/network_loader.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"
#include "video/graph_movie.h"

// The movie is opened under the name left in buffer, not the one the script gave. When the loader
// refuses the name or it is too long, the movie is not touched.
KGR_SCRIPT_FUNCTION(mov2Create) {
    return RunScript<const char*>(context, [](const char* name) {
        char buffer[KGR_LOADER_NAME_SIZE];
        switch (OfferToNetworkLoader(name, buffer)) {
            case LoaderOutcome::kRefused: return kStatusRefused;
            case LoaderOutcome::kNameTooLong: return kStatusFailed;
            case LoaderOutcome::kProceed: break;
        }
        GraphMovie* movie = CurrentGraphMovie();
        return movie ? StatusOf(movie->Create(buffer, nullptr)) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(mov2CreatePack) {
    return RunScript<const char*, const char*>(context, [](const char* entry, const char* pack) {
        char buffer[KGR_LOADER_NAME_SIZE];
        // The pack is what the loader is offered; the entry name goes to Create unchanged.
        switch (OfferToNetworkLoader(pack, buffer)) {
            case LoaderOutcome::kRefused: return kStatusRefused;
            case LoaderOutcome::kNameTooLong: return kStatusFailed;
            case LoaderOutcome::kProceed: break;
        }
        GraphMovie* movie = CurrentGraphMovie();
        return movie ? StatusOf(movie->Create(entry, buffer)) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(mov2Play) {
    return RunScript<int, int, int, int>(context, [](int x, int y, int width, int height) {
        GraphMovie* movie = CurrentGraphMovie();
        if (!movie) return kStatusFailed;
        // The result can be ignored: with no movie open Place does nothing and Run fails as well.
        movie->Place(HostWindow(), x, y, width, height);
        return StatusOf(movie->Run());
    });
}

// Succeeds also when there is nothing to stop.
KGR_SCRIPT_FUNCTION(mov2Stop) {
    return RunScript<>(context, []() {
        if (GraphMovie* movie = CurrentGraphMovie()) movie->Stop();
        return kStatusOk;
    });
}

// After this mov2Create works again, which it refuses while a movie is open.
KGR_SCRIPT_FUNCTION(mov2Release) {
    return RunScript<>(context, []() {
        if (GraphMovie* movie = CurrentGraphMovie()) {
            movie->Stop();
            movie->Release();
        }
        return kStatusOk;
    });
}

// Must follow mov2Create, which clears the flag. It is read when the movie reaches its end, so it
// can change during play.
KGR_SCRIPT_FUNCTION(mov2Loop) {
    return RunScript<int>(context, [](int loop) {
        if (GraphMovie* movie = CurrentGraphMovie()) movie->m_bLoop = loop;
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(mov2IsPlay) {
    return RunScript<>(context, []() {
        GraphMovie* movie = CurrentGraphMovie();
        return IntResult{kStatusOk, movie ? movie->IsRunning() : 0};
    });
}

// Tells whether a movie is open, playing or not; mov2IsPlay gives 1 only while it runs.
KGR_SCRIPT_FUNCTION(mov2IsExist) {
    return RunScript<>(context, []() {
        const GraphMovie* movie = CurrentGraphMovie();
        return IntResult{kStatusOk, movie && movie->m_lpGraph ? 1 : 0};
    });
}
