// The script functions that create, load, save, release and query virtual screens.
#include <algorithm>
#include <cstdint>

#include "imagestore/network_loader.h"
#include "imagestore/visual_stock.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"

namespace {

// The table every index is checked against; without a module there is none,
// and every index lies outside it.
const VisualStock& Table() {
    // Static, so that the reference handed out stays valid after the return.
    static const VisualStock kNoTable;
    // Asked anew on each call and not kept, so a change of the current table is seen by the next
    // use.
    const VisualStock* stock = CurrentVisualStock();
    return stock ? *stock : kNoTable;
}

// Shared end of vsCreatePicture and vsCreatePicturePack; a null pack means a disk file. The caller
// must have passed the loader step already, since the names are used here as they come.
int CreatePictureInto(int index, const char* file, const char* pack, int memory) {
    VisualStockEntry* entry = Table().CheckIndex(index);
    if (!entry) return kStatusFailed;
    // Any memory value but 0 asks for system memory, so 5 counts as 1.
    if (!entry->CreatePicture(Table().m_lpDD, Table().m_lpTemplate, file, pack, memory ? 1 : 0))
        return kStatusFailed;
    // CreatePicture is not given the index, so the entry learns its place in the table here, and
    // only after success.
    entry->m_nIndex = index;
    return kStatusOk;
}

// Shared end of vsLoadPicture and vsLoadPicturePack. Unlike CreatePictureInto it draws into a
// surface that must already be there, and does not make one.
int LoadPictureInto(int index, int x, int y, const char* file, const char* pack) {
    VisualStockEntry* entry = Table().CheckIndex(index);
    if (!entry) return kStatusFailed;
    // CheckIndex accepts an entry without a surface, so that case is tested and reported here.
    if (!entry->m_lpSurface) {
        ReportError(kCatVisualStock, kMsgNotValid);
        return kStatusFailed;
    }
    if (!entry->LoadPicture(file, pack, x, y)) return kStatusFailed;
    entry->m_nIndex = index;
    return kStatusOk;
}

// Chip corner of vsGetChipToPositionX / Y.
IntResult ChipCorner(int index, int chip, LONG RECT::*edge) {
    // The edge parameter picks the field to return: vsGetChipToPositionX passes left and
    // vsGetChipToPositionY passes top, so both share one set of checks. When a check or
    // GetChipRect fails, the value is 0 and the status tells it apart from a real corner at 0.
    VisualStockEntry* entry = Table().CheckUsed(index);
    RECT rect{};
    if (!entry || !entry->GetChipRect(chip, &rect)) return {kStatusFailed, 0};
    return {kStatusOk, static_cast<int>(rect.*edge)};
}

// std::min in vsClip yields a long long, while SetRect takes ints. The edges passed there already
// fit, being cut to an int width or height and tested for values below 0, so the clamp leaves them
// unchanged.
LONG ClampToInt(long long value) { return static_cast<LONG>(std::clamp<long long>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

KGR_SCRIPT_FUNCTION(vsCreate) {
    return RunScript<int, int, int>(context, [](int index, int width, int height) {
        // CheckIndex and not CheckUsed, because an entry without a surface is a normal target for
        // creation.
        VisualStockEntry* entry = Table().CheckIndex(index);
        if (!entry) return kStatusFailed;
        // The last argument is fixed at 1, so a screen made this way lies in system memory; the
        // picture functions leave that choice to the script.
        if (!entry->CreateSurface(Table().m_lpDD, Table().m_lpTemplate, width, height, 1)) return kStatusFailed;
        entry->m_nIndex = index;
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vsCreatePicture) {
    return RunScript<int, const char*, int>(context, [](int index, const char* file, int memory) {
        char name[KGR_LOADER_NAME_SIZE];
        LoaderOutcome outcome = OfferToNetworkLoader(file, name);
        // name is used only after kProceed. Another outcome becomes the script's status at once,
        // and the entry is left untouched.
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        return CreatePictureInto(index, name, nullptr, memory);
    });
}

KGR_SCRIPT_FUNCTION(vsCreatePicturePack) {
    return RunScript<int, const char*, int, const char*>(
        context, [](int index, const char* file, int memory, const char* pack) {
            char packName[KGR_LOADER_NAME_SIZE];
            // The pack takes the loader step in place of file, which is passed on unchanged.
            LoaderOutcome outcome = OfferToNetworkLoader(pack, packName);
            if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
            return CreatePictureInto(index, file, packName, memory);
        });
}

KGR_SCRIPT_FUNCTION(vsLoadPicture) {
    return RunScript<int, int, int, const char*>(context, [](int index, int x, int y, const char* file) {
        char name[KGR_LOADER_NAME_SIZE];
        LoaderOutcome outcome = OfferToNetworkLoader(file, name);
        // Leaving here comes before the index check, so a bad index goes unreported in that case.
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        return LoadPictureInto(index, x, y, name, nullptr);
    });
}

KGR_SCRIPT_FUNCTION(vsLoadPicturePack) {
    return RunScript<int, int, int, const char*, const char*>(
        context, [](int index, int x, int y, const char* file, const char* pack) {
            char packName[KGR_LOADER_NAME_SIZE];
            LoaderOutcome outcome = OfferToNetworkLoader(pack, packName);
            if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
            return LoadPictureInto(index, x, y, file, packName);
        });
}

KGR_SCRIPT_FUNCTION(vsSave) {
    return RunScript<int, int, int, int, int, const char*>(
        context, [](int index, int x, int y, int width, int height, const char* file) {
            // The name is offered like every name that is opened, so a host
            // that keeps scripts in a folder decides where files are written.
            char name[KGR_LOADER_NAME_SIZE];
            LoaderOutcome outcome = OfferToNetworkLoader(file, name);
            if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
            VisualStockEntry* entry = Table().CheckIndex(index);
            if (!entry) return kStatusFailed;
            // SaveArea has no failure value, so the status reflects only the loader's outcome and
            // the index check.
            entry->SaveArea(x, y, width, height, name);
            return kStatusOk;
        });
}

KGR_SCRIPT_FUNCTION(vsRelease) {
    return RunScript<int>(context, [](int index) {
        // An entry without a surface is accepted, so releasing the same screen twice succeeds both
        // times.
        VisualStockEntry* entry = Table().CheckIndex(index);
        if (!entry) return kStatusFailed;
        entry->Release();
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vsMask) {
    return RunScript<int, int>(context, [](int index, int value) {
        VisualStockEntry* entry = Table().CheckUsed(index);
        return entry ? StatusOf(entry->SetMask(static_cast<DWORD>(value))) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(vsGetMask) {
    return RunScript<int>(context, [](int index) -> IntResult {
        VisualStockEntry* entry = Table().CheckUsed(index);
        if (!entry) return {kStatusFailed, 0};
        // This is the stored colour, whether or not it is in force: after vsMask with 5 and then
        // with -1 the answer is still 5. A stored value above 2147483647 reaches the script as a
        // negative number.
        return {kStatusOk, static_cast<int>(entry->m_dwMaskColor)};
    });
}

KGR_SCRIPT_FUNCTION(vsChip) {
    return RunScript<int, int, int>(context, [](int index, int chipWidth, int chipHeight) {
        VisualStockEntry* entry = Table().CheckUsed(index);
        return entry ? StatusOf(entry->SetChips(chipWidth, chipHeight)) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(vsGetChipToPositionX) {
    return RunScript<int, int>(context, [](int index, int chip) { return ChipCorner(index, chip, &RECT::left); });
}

KGR_SCRIPT_FUNCTION(vsGetChipToPositionY) {
    return RunScript<int, int>(context, [](int index, int chip) { return ChipCorner(index, chip, &RECT::top); });
}

KGR_SCRIPT_FUNCTION(vsClip) {
    return RunScript<int, int, int, int, int>(context, [](int index, int x, int y, int w, int h) {
        VisualStockEntry* entry = Table().CheckIndex(index);
        if (!entry) return kStatusFailed;
        // Summed in 64 bits, so a huge w meant as "to the edge" is cut to the surface below
        // instead of overflowing.
        const long long right = static_cast<long long>(x) + w;
        const long long bottom = static_cast<long long>(y) + h;
        // A clip starting beyond the right or bottom edge, or ending before 0, becomes the empty
        // rectangle. x equal to the width passes this test, but with a w of 0 or more left and
        // right then both become the width, which is empty too.
        if (x > entry->m_nWidth || y > entry->m_nHeight || right < 0 || bottom < 0) {
            SetRect(&entry->m_rcClip, 0, 0, 0, 0);
        } else {
            // The rest is cut to the surface: on 640 x 480, x -10, y 470, w 50, h 50 gives left 0,
            // top 470, right 40, bottom 480.
            SetRect(&entry->m_rcClip, std::max(x, 0), std::max(y, 0),
                    ClampToInt(std::min<long long>(right, entry->m_nWidth)),
                    ClampToInt(std::min<long long>(bottom, entry->m_nHeight)));
        }
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vsGetFilename) {
    return RunScript<int>(context, [](int index) -> StringResult {
        VisualStockEntry* entry = Table().CheckIndex(index);
        // A bad index, a missing surface and a screen not filled from a file all give g_szEmpty
        // with kStatusOk, so the status does not tell them apart.
        if (!entry || !entry->m_lpSurface || !entry->m_bFromFile) return {kStatusOk, g_szEmpty};
        return {kStatusOk, entry->m_szFileName};
    });
}

KGR_SCRIPT_FUNCTION(vsGetMemory) {
    return RunScript<int>(context, [](int index) -> IntResult {
        VisualStockEntry* entry = Table().CheckIndex(index);
        // 2 stands for no surface or a bad index; 0 and 1 below match the memory argument of
        // vsCreatePicture, video and system memory.
        if (!entry || !entry->m_lpSurface) return {kStatusOk, 2};
        return {kStatusOk, entry->IsVideoMemory() ? 0 : 1};
    });
}

KGR_SCRIPT_FUNCTION(vsGetPixel) {
    return RunScript<int, int, int>(context, [](int index, int x, int y) -> IntResult {
        VisualStockEntry* entry = Table().CheckIndex(index);
        if (!entry) return {kStatusFailed, 0};
        // Stays the answer if ReadPixel fails, as its result is not looked at; a script cannot
        // tell that 0 from a pixel whose value is 0.
        DWORD value = 0;
        entry->ReadPixel(x, y, &value);
        return {kStatusOk, static_cast<int>(value)};
    });
}

KGR_SCRIPT_FUNCTION(vsGetWidth) {
    return RunScript<int>(context, [](int index) -> IntResult {
        VisualStockEntry* entry = Table().CheckIndex(index);
        // A bad index fails here, unlike in vsIsExist, where it is an ordinary answer of 0.
        if (!entry) return {kStatusFailed, 0};
        return {kStatusOk, entry->m_nWidth};
    });
}

KGR_SCRIPT_FUNCTION(vsGetHeight) {
    return RunScript<int>(context, [](int index) -> IntResult {
        VisualStockEntry* entry = Table().CheckIndex(index);
        if (!entry) return {kStatusFailed, 0};
        return {kStatusOk, entry->m_nHeight};
    });
}

KGR_SCRIPT_FUNCTION(vsIsExist) {
    return RunScript<int>(context, [](int index) -> IntResult {
        VisualStockEntry* entry = Table().CheckIndex(index);
        // The status is kStatusOk even for an index outside the table, so a script reads the value
        // alone.
        return {kStatusOk, entry && entry->m_lpSurface ? 1 : 0};
    });
}
