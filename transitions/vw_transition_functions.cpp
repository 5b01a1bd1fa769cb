// The eleven transition script functions: each reads its arguments in order and
// runs one transition. Before the view exists they do nothing. Every one
// returns status 0, except that a mask name refused by the network loader
// gives status 2.
#include "display/graphics_system.h"
#include "imagestore/color_values.h"
#include "imagestore/network_loader.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"
#include "transitions/transitions.h"

namespace {

// The running view's graphics system, null before vwCreate.
GraphicsSystem* View() {
    return g_pGraphicsSystem && g_pGraphicsSystem->m_lpBack ? g_pGraphicsSystem : nullptr;
}

// The GDI colour of a colour value. In 8 bits the value is a palette index,
// which the brush names directly: the fill then holds that very index, even
// before the view has a palette of its own.
COLORREF FadeColor(GraphicsSystem& gs, int value) {
    if (gs.m_nColorBits == 8 && value >= 0 && value <= 255) return PALETTEINDEX(value);
    return ValueToColor(gs, static_cast<DWORD>(value));
}

int FormatWith(int mode, int delay, const char* name, const char* pack) {
    if (GraphicsSystem* gs = View()) transitions::Format(*gs, mode, delay, name, pack);
    return kStatusOk;
}

}  // namespace

KGR_SCRIPT_FUNCTION(vwDisplayFade) {
    return RunScript<int, int, int>(context, [](int steps, int colour, int delay) {
        if (GraphicsSystem* gs = View())
            transitions::Fade(*gs, steps, FadeColor(*gs, colour), delay);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwDisplayBlend) {
    return RunScript<int, int>(context, [](int steps, int delay) {
        if (GraphicsSystem* gs = View()) transitions::Blend(*gs, steps, delay);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwDisplayMelt) {
    return RunScript<int, int, int, int, int, int>(
        context, [](int cellWidth, int cellHeight, int seeds, int x, int y, int delay) {
            if (GraphicsSystem* gs = View()) transitions::Melt(*gs, cellWidth, cellHeight, seeds, x, y, delay);
            return kStatusOk;
        });
}

KGR_SCRIPT_FUNCTION(vwDisplayFormat) {
    return RunScript<int, int, const char*>(context, [](int mode, int delay, const char* file) {
        char name[KGR_LOADER_NAME_SIZE];
        const LoaderOutcome outcome = OfferToNetworkLoader(file, name);
        if (outcome == LoaderOutcome::kRefused) return kStatusRefused;
        if (outcome != LoaderOutcome::kProceed) return kStatusOk;  // reported; nothing shown
        return FormatWith(mode, delay, name, nullptr);
    });
}

KGR_SCRIPT_FUNCTION(vwDisplayFormatPack) {
    return RunScript<int, int, const char*, const char*>(
        context, [](int mode, int delay, const char* entry, const char* pack) {
            char packName[KGR_LOADER_NAME_SIZE];
            const LoaderOutcome outcome = OfferToNetworkLoader(pack, packName);
            if (outcome == LoaderOutcome::kRefused) return kStatusRefused;
            if (outcome != LoaderOutcome::kProceed) return kStatusOk;
            return FormatWith(mode, delay, entry, packName);
        });
}

KGR_SCRIPT_FUNCTION(vwDisplayLine) {
    return RunScript<int, int>(context, [](int direction, int delay) {
        if (GraphicsSystem* gs = View()) {
            gs->ComposeDirty();
            transitions::DisplayLine(*gs, direction, delay);
        }
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwDisplayRandom) {
    return RunScript<int, int, int>(context, [](int tileWidth, int tileHeight, int delay) {
        if (GraphicsSystem* gs = View()) {
            gs->ComposeDirty();
            transitions::DisplayRandom(*gs, tileWidth, tileHeight, delay);
        }
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwDisplaySlide) {
    return RunScript<int, int, int>(context, [](int steps, int direction, int delay) {
        if (GraphicsSystem* gs = View()) transitions::Slide(*gs, steps, direction, delay);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwDisplayTurn) {
    return RunScript<int, int, int>(context, [](int steps, int direction, int delay) {
        if (GraphicsSystem* gs = View()) transitions::Turn(*gs, steps, direction, delay);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwDisplayOpen) {
    return RunScript<int, int, int, int, int>(context, [](int steps, int mode, int x, int y, int delay) {
        if (GraphicsSystem* gs = View()) transitions::Open(*gs, steps, mode, x, y, delay);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwDisplayCross) {
    return RunScript<int, int>(context, [](int mode, int delay) {
        if (GraphicsSystem* gs = View()) transitions::Cross(*gs, mode, delay);
        return kStatusOk;
    });
}
