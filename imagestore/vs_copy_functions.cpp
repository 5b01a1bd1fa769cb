// The script functions that copy between virtual screens and capture the frame.
#include <algorithm>
#include <cstdint>

#include "imagestore/network_loader.h"
#include "imagestore/vs_script_checks.h"
#include "plugin/script_call.h"

namespace {

using vs_checks::AllUsed;
using vs_checks::Table;

// A sum outside the 32-bit range stops at the nearer limit: 2147483647 + 10 arrives as 2147483657
// and becomes 2147483647 instead of turning into a negative edge.
LONG Saturated(long long v) { return LONG(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

// x and y are widened before the addition, because two ints could overflow before Saturated sees
// the sum. x 10 and w 20 give the edges 10 and 30; a negative w leaves right below left, as
// nothing here swaps them.
RECT RectOf(int x, int y, int w, int h) {
    return RECT{x, y, Saturated((long long)x + w), Saturated((long long)y + h)};
}

// Follows the table's pointer untested, so AllUsed must have passed for this index first, as it
// has in each caller here.
VisualStockEntry& At(int index) { return *Table().At(index); }

// Shared end of vsCopyFormat, which passes a null pack, and vsCopyFormatPack.
int CopyFormatOf(int dst, int dx, int dy, int src, int sx, int sy, const char* file, const char* pack) {
    if (!AllUsed({src, dst})) return kStatusFailed;
    return StatusOf(At(src).CopyFormat(At(dst), dx, dy, sx, sy, file, pack));
}

}  // namespace

KGR_SCRIPT_FUNCTION(vsCopy) {
    return RunScript<int, int, int, int, int, int, int, int, int, int, int>(
        context, [](int dst, int dx, int dy, int dw, int dh, int src, int sx, int sy, int sw, int sh, int keyed) {
            // The list order is the order of the reports: with both indices bad, those about src
            // come before those about dst.
            if (!AllUsed({src, dst})) return kStatusFailed;
            // The two rectangles carry their own sizes, so a 32 x 32 source can be stretched onto
            // 64 x 64.
            return StatusOf(At(src).Copy(At(dst), RectOf(dx, dy, dw, dh), RectOf(sx, sy, sw, sh), keyed));
        });
}

KGR_SCRIPT_FUNCTION(vsCopyChip) {
    return RunScript<int, int, int, int, int, int>(context, [](int dst, int x, int y, int src, int chip, int keyed) {
        if (!AllUsed({src, dst})) return kStatusFailed;
        return StatusOf(At(src).CopyChip(At(dst), x, y, chip, keyed));
    });
}

KGR_SCRIPT_FUNCTION(vsCopyRaster) {
    return RunScript<int, int, int, int, int, int, int, int, int, int, int>(
        context, [](int dst, int dx, int dy, int src, int sx, int sy, int w, int h, int amplitude, int waves,
                    int phase) {
            if (!AllUsed({src, dst})) return kStatusFailed;
            // The result is dropped because CopyRaster has no failure value; only the index check
            // can make this function fail.
            At(src).CopyRaster(At(dst), dx, dy, sx, sy, w, h, amplitude, waves, phase);
            return kStatusOk;
        });
}

KGR_SCRIPT_FUNCTION(vsCopyFormat) {
    return RunScript<int, int, int, int, int, int, const char*>(
        context, [](int dst, int dx, int dy, int src, int sx, int sy, const char* file) {
            char name[KGR_LOADER_NAME_SIZE];
            LoaderOutcome outcome = OfferToNetworkLoader(file, name);
            // The loader is asked before the indices are checked, so another outcome than kProceed
            // ends the call without a report about either screen.
            if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
            return CopyFormatOf(dst, dx, dy, src, sx, sy, name, nullptr);
        });
}

KGR_SCRIPT_FUNCTION(vsCopyFormatPack) {
    return RunScript<int, int, int, int, int, int, const char*, const char*>(
        context, [](int dst, int dx, int dy, int src, int sx, int sy, const char* file, const char* pack) {
            char packName[KGR_LOADER_NAME_SIZE];
            // Here the pack is the name offered; file goes on as the script gave it.
            LoaderOutcome outcome = OfferToNetworkLoader(pack, packName);
            if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
            return CopyFormatOf(dst, dx, dy, src, sx, sy, file, packName);
        });
}

KGR_SCRIPT_FUNCTION(vsCopyBlend) {
    return RunScript<int, int, int, int, int, int, int, int, int>(
        context, [](int dst, int dx, int dy, int src, int sx, int sy, int w, int h, int percent) {
            // A dst outside the table gives four reports here, (VisualStock, 4) and (VisualStock,
            // 5) twice over.
            if (!AllUsed({src, dst, dst})) return kStatusFailed;
            return StatusOf(At(src).CopyBlend(At(dst), RectOf(dx, dy, w, h), RectOf(sx, sy, w, h), percent));
        });
}

KGR_SCRIPT_FUNCTION(vsCopyBrightness) {
    return RunScript<int, int, int, int, int, int, int, int>(
        context, [](int dst, int dx, int dy, int src, int sx, int sy, int w, int h) {
            // With both indices bad, the reports about src fall between the two rounds about dst.
            if (!AllUsed({dst, src, dst})) return kStatusFailed;
            return StatusOf(At(src).CopyBrightness(At(dst), RectOf(dx, dy, w, h), RectOf(sx, sy, w, h)));
        });
}

KGR_SCRIPT_FUNCTION(vsCopyNega) {
    return RunScript<int, int, int, int, int, int, int, int>(
        context, [](int dst, int dx, int dy, int src, int sx, int sy, int w, int h) {
            if (!AllUsed({src, dst})) return kStatusFailed;
            return StatusOf(At(src).CopyNega(At(dst), RectOf(dx, dy, w, h), RectOf(sx, sy, w, h)));
        });
}

KGR_SCRIPT_FUNCTION(vsCopyScreen) {
    return RunScript<int>(context, [](int index) {
        // A bad index is reported by the check, yet the script still gets kStatusOk.
        if (VisualStockEntry* entry = vs_checks::Used(index)) entry->CopyScreen();
        return kStatusOk;
    });
}
