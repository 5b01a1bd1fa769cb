// The script function names in catalogue order, as the host binds them.
#pragma once

#include <array>

// The position in this array is the function's index: the catalogue test compares
// GetJobFuncName(i) with entry i. A name put in the middle therefore shifts the index of each
// later one, and the literal count of 136 in that test has to follow any change in length. The
// names must be distinct, which is checked too. The exports test uses the same list without its
// order, as the set of names the module may export.
inline constexpr const char* kCatalogueNames[] = {
    "calcRGB", "vwScreenCheck", "vwCreate", "vwDestroy", "vwDisplay", "vwDisplayFade", "vwDisplayBlend",
    "vwDisplayMelt", "vwDisplayLine", "vwDisplayRandom", "vwDisplaySlide", "vwDisplayTurn", "vwDisplayFormat",
    "vwDisplayFormatPack", "vwDisplayOpen", "vwDisplayCross", "vwSetDisplayArea", "vwShow", "vwPalette",
    "vwScreenMode", "vwFont", "vwGetScreenMode", "vwGetWidth", "vwGetHeight", "vwSetBackCol", "vwSetBackVs",
    "vwSetBackImage", "vwSetBackImagePack", "vsCreate", "vsCreatePicture", "vsCreatePicturePack", "vsRelease",
    "vsChip", "vsClip", "vsMask", "vsGetMask", "vsLoadPicture", "vsLoadPicturePack", "vsSave", "vsLine", "vsBox",
    "vsClear", "vsCopy", "vsCopyChip", "vsCopyRaster", "vsCopyFormat", "vsCopyFormatPack", "vsCopyBlend",
    "vsCopyBrightness", "vsCopyNega", "vsCopyScreen", "vsGetChipToPositionX", "vsGetChipToPositionY",
    "vsGetFilename", "vsGetMemory", "vsGetPixel", "vsGetWidth", "vsGetHeight", "vsIsExist", "vsText",
    "vsGetTextWidth", "vsGetTextHeight", "spCurrent", "spGetCurrent", "spCreate", "spRelease", "spClip", "spEntry",
    "spEntryChip", "spDelete", "spChip", "spGetChip", "spIsExist", "spGetPositionX", "spGetPositionY", "spGetWidth",
    "spGetHeight", "spGetVisualStock", "spGetZOrder", "spInsert", "spMaskPattern", "spPosition", "spSearch",
    "spShowZone", "spShow", "spIsShow", "spShowAll", "spTop", "spBottom", "spNext", "spPrevious", "spRenderType",
    "spRenderFormat", "spRenderFormatPack", "spGetRenderType", "spGetRenderFormat", "anmEntry", "anmEntryPack",
    "anmDelete", "anmPosition", "anmLoop", "anmPlay", "anmStop", "anmPause", "anmIsPlay", "anmIsExist",
    "anmGetWidth", "anmGetHeight", "movCreate", "movCreatePack", "movLoop", "movPlay", "movStop", "movIsPlay",
    "movRelease", "movIsExist", "vadCreate", "vadCreatePack", "vadRelease", "vadSetSprite", "vadGetSprite",
    "vadLoop", "vadPlay", "vadStop", "vadIsPlay", "vadIsExist", "vadGetWidth", "vadGetHeight", "mov2Create",
    "mov2CreatePack", "mov2Play", "mov2Stop", "mov2IsPlay", "mov2Release", "mov2Loop", "mov2IsExist",
};

// These are kept apart from the catalogue because they are under a stricter rule: the exports test
// demands that each can be found by name and stands in the module's symbol table, while catalogue
// names are just allowed there. Their order has no meaning.
inline constexpr const char* kEntryPointNames[] = {
    "InitFunc", "EndFunc", "IdleFunc", "WndFunc", "GetJobFuncCount", "GetJobFuncName", "SetNetworkLoader", "TestMessage",
};

// The script functions not built yet, and so not exported. The list only
// shrinks: whoever builds a family strikes its names from here, or the export
// tests fail. Every family is built now: the list is empty.
inline constexpr std::array<const char*, 0> kNotBuiltYetNames{};
