// The argument kinds of every catalogue function, in reading order, for the
// script-call fuzzer. The fuzzer checks at every call that the module reads
// exactly these: a wrong kind or a missing or extra read stops it.
//
//   i  an int                 s  a string
//   W  an int that sizes an allocation in x, H the same in y (the fuzzer
//      keeps W x H small unless one of them lies past the surface limit)
//   n  the record count of a table the call allocates (counts of up to a few
//      GiB of records are kept to 65536; larger ones fail fast and stay)
//   t  a transition's step count, d a delay in milliseconds (kept small:
//      transitions busy-wait steps x delay inside the call)
#pragma once

#include <cstring>

namespace kgrfuzz {

struct ScriptSignature {
    const char* name;
    const char* kinds;
    // Coordinates and sizes are the kind of values that meet faults being
    // mended (built with KGR_SEQ_FUZZ_AVOID_KNOWN only: extreme ints made mild).
    bool knownExtremeFault;
};

inline constexpr ScriptSignature kScriptSignatures[] = {
    {"calcRGB", "iii", false},
    {"vwScreenCheck", "iii", false},
    {"vwCreate", "sWHi", false},
    {"vwDestroy", "", false},
    {"vwDisplay", "", false},
    {"vwDisplayFade", "tid", false},
    {"vwDisplayBlend", "td", false},
    {"vwDisplayMelt", "iiiiid", false},
    {"vwDisplayLine", "id", false},
    {"vwDisplayRandom", "iid", false},
    {"vwDisplaySlide", "tid", false},
    {"vwDisplayTurn", "tid", false},
    {"vwDisplayFormat", "ids", false},
    {"vwDisplayFormatPack", "idss", false},
    {"vwDisplayOpen", "tiiid", false},
    {"vwDisplayCross", "id", false},
    {"vwSetDisplayArea", "iiii", true},
    {"vwShow", "i", false},
    {"vwPalette", "s", false},
    {"vwScreenMode", "i", false},
    {"vwFont", "siii", true},
    {"vwGetScreenMode", "", false},
    {"vwGetWidth", "", false},
    {"vwGetHeight", "", false},
    {"vwSetBackCol", "i", false},
    {"vwSetBackVs", "i", false},
    {"vwSetBackImage", "s", false},
    {"vwSetBackImagePack", "ss", false},
    {"vsCreate", "iWH", false},
    {"vsCreatePicture", "isi", false},
    {"vsCreatePicturePack", "isis", false},
    {"vsRelease", "i", false},
    {"vsChip", "iii", false},
    {"vsClip", "iiiii", false},
    {"vsMask", "ii", false},
    {"vsGetMask", "i", false},
    {"vsLoadPicture", "iiis", true},
    {"vsLoadPicturePack", "iiiss", true},
    {"vsSave", "iiiWHs", false},
    {"vsLine", "iiiiii", false},
    {"vsBox", "iiiiiii", false},
    {"vsClear", "ii", false},
    {"vsCopy", "iiiiiiiiiii", false},
    {"vsCopyChip", "iiiiii", false},
    {"vsCopyRaster", "iiiiiiiiiii", false},
    {"vsCopyFormat", "iiiiiis", false},
    {"vsCopyFormatPack", "iiiiiiss", false},
    {"vsCopyBlend", "iiiiiiiii", false},
    {"vsCopyBrightness", "iiiiiiii", false},
    {"vsCopyNega", "iiiiiiii", false},
    {"vsCopyScreen", "i", false},
    {"vsGetChipToPositionX", "ii", false},
    {"vsGetChipToPositionY", "ii", false},
    {"vsGetFilename", "i", false},
    {"vsGetMemory", "i", false},
    {"vsGetPixel", "iii", false},
    {"vsGetWidth", "i", false},
    {"vsGetHeight", "i", false},
    {"vsIsExist", "i", false},
    {"vsText", "iiiiisii", true},
    {"vsGetTextWidth", "is", false},
    {"vsGetTextHeight", "is", false},
    {"spCurrent", "i", false},
    {"spGetCurrent", "", false},
    {"spCreate", "n", false},
    {"spRelease", "", false},
    {"spClip", "iiii", false},
    {"spEntry", "iiiiiii", false},
    {"spEntryChip", "iiii", false},
    {"spDelete", "i", false},
    {"spChip", "ii", false},
    {"spGetChip", "i", false},
    {"spIsExist", "i", false},
    {"spGetPositionX", "i", false},
    {"spGetPositionY", "i", false},
    {"spGetWidth", "i", false},
    {"spGetHeight", "i", false},
    {"spGetVisualStock", "i", false},
    {"spGetZOrder", "i", false},
    {"spInsert", "ii", false},
    {"spMaskPattern", "iiiiiii", false},
    {"spPosition", "iii", false},
    {"spSearch", "iii", false},
    {"spShowZone", "i", false},
    {"spShow", "ii", false},
    {"spIsShow", "i", false},
    {"spShowAll", "i", false},
    {"spTop", "i", false},
    {"spBottom", "i", false},
    {"spNext", "i", false},
    {"spPrevious", "i", false},
    {"spRenderType", "iiiii", false},
    {"spRenderFormat", "is", false},
    {"spRenderFormatPack", "iss", false},
    {"spGetRenderType", "ii", false},
    {"spGetRenderFormat", "ii", false},
    {"anmEntry", "iis", false},
    {"anmEntryPack", "iiss", false},
    {"anmDelete", "i", false},
    {"anmPosition", "iii", false},
    {"anmLoop", "ii", false},
    {"anmPlay", "i", false},
    {"anmStop", "i", false},
    {"anmPause", "i", false},
    {"anmIsPlay", "i", false},
    {"anmIsExist", "i", false},
    {"anmGetWidth", "i", false},
    {"anmGetHeight", "i", false},
    {"movCreate", "s", false},
    {"movCreatePack", "ss", false},
    {"movLoop", "i", false},
    {"movPlay", "iiWH", false},
    {"movStop", "", false},
    {"movIsPlay", "", false},
    {"movRelease", "", false},
    {"movIsExist", "", false},
    {"vadCreate", "is", false},
    {"vadCreatePack", "iss", false},
    {"vadRelease", "i", false},
    {"vadSetSprite", "ii", false},
    {"vadGetSprite", "i", false},
    {"vadLoop", "ii", false},
    {"vadPlay", "i", false},
    {"vadStop", "i", false},
    {"vadIsPlay", "i", false},
    {"vadIsExist", "i", false},
    {"vadGetWidth", "i", false},
    {"vadGetHeight", "i", false},
    {"mov2Create", "s", false},
    {"mov2CreatePack", "ss", false},
    {"mov2Play", "iiWH", false},
    {"mov2Stop", "", false},
    {"mov2IsPlay", "", false},
    {"mov2Release", "", false},
    {"mov2Loop", "i", false},
    {"mov2IsExist", "", false},
};

inline const ScriptSignature* FindSignature(const char* name) {
    for (const ScriptSignature& s : kScriptSignatures)
        if (std::strcmp(s.name, name) == 0) return &s;
    return nullptr;
}

}  // namespace kgrfuzz
