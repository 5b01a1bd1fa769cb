/*
 * Publishes the script function names to the host through two exports, one giving the number of
 * names and one giving the name at an index. A host can walk the indices from 0 up to the count
 * and read each name. The position in the table is the number a function is known by, so moving or
 * inserting a name shifts the ones after it.
 */
#include "plugin/catalogue.h"

#include "plugin/exports.h"
#include "plugin/module_api.h"

// The number after each row is the index of its first name, so "vsCreate" is 28 and "vsRelease" is
// 31. Too many names fail to compile, but too few leave null pointers at the end without an error.
const char* const ScriptFunctionNames[kScriptFunctionCount] = {
    "calcRGB", "vwScreenCheck", "vwCreate", "vwDestroy",  // 0
    "vwDisplay", "vwDisplayFade", "vwDisplayBlend", "vwDisplayMelt",  // 4
    "vwDisplayLine", "vwDisplayRandom", "vwDisplaySlide", "vwDisplayTurn",  // 8
    "vwDisplayFormat", "vwDisplayFormatPack", "vwDisplayOpen", "vwDisplayCross",  // 12
    "vwSetDisplayArea", "vwShow", "vwPalette", "vwScreenMode",  // 16
    "vwFont", "vwGetScreenMode", "vwGetWidth", "vwGetHeight",  // 20
    "vwSetBackCol", "vwSetBackVs", "vwSetBackImage", "vwSetBackImagePack",  // 24
    "vsCreate", "vsCreatePicture", "vsCreatePicturePack", "vsRelease",  // 28
    "vsChip", "vsClip", "vsMask", "vsGetMask",  // 32
    "vsLoadPicture", "vsLoadPicturePack", "vsSave", "vsLine",  // 36
    "vsBox", "vsClear", "vsCopy", "vsCopyChip",  // 40
    "vsCopyRaster", "vsCopyFormat", "vsCopyFormatPack", "vsCopyBlend",  // 44
    "vsCopyBrightness", "vsCopyNega", "vsCopyScreen", "vsGetChipToPositionX",  // 48
    "vsGetChipToPositionY", "vsGetFilename", "vsGetMemory", "vsGetPixel",  // 52
    "vsGetWidth", "vsGetHeight", "vsIsExist", "vsText",  // 56
    "vsGetTextWidth", "vsGetTextHeight", "spCurrent", "spGetCurrent",  // 60
    "spCreate", "spRelease", "spClip", "spEntry",  // 64
    "spEntryChip", "spDelete", "spChip", "spGetChip",  // 68
    "spIsExist", "spGetPositionX", "spGetPositionY", "spGetWidth",  // 72
    "spGetHeight", "spGetVisualStock", "spGetZOrder", "spInsert",  // 76
    "spMaskPattern", "spPosition", "spSearch", "spShowZone",  // 80
    "spShow", "spIsShow", "spShowAll", "spTop",  // 84
    "spBottom", "spNext", "spPrevious", "spRenderType",  // 88
    "spRenderFormat", "spRenderFormatPack", "spGetRenderType", "spGetRenderFormat",  // 92
    "anmEntry", "anmEntryPack", "anmDelete", "anmPosition",  // 96
    "anmLoop", "anmPlay", "anmStop", "anmPause",  // 100
    "anmIsPlay", "anmIsExist", "anmGetWidth", "anmGetHeight",  // 104
    "movCreate", "movCreatePack", "movLoop", "movPlay",  // 108
    "movStop", "movIsPlay", "movRelease", "movIsExist",  // 112
    "vadCreate", "vadCreatePack", "vadRelease", "vadSetSprite",  // 116
    "vadGetSprite", "vadLoop", "vadPlay", "vadStop",  // 120
    "vadIsPlay", "vadIsExist", "vadGetWidth", "vadGetHeight",  // 124
    "mov2Create", "mov2CreatePack", "mov2Play", "mov2Stop",  // 128
    "mov2IsPlay", "mov2Release", "mov2Loop", "mov2IsExist",  // 132
};

KGR_EXPORT int GetJobFuncCount() { return kScriptFunctionCount; }

// Valid indices run from 0 to 135, where 135 is "mov2IsExist"; -1 and 136 both give null. The
// returned text is static, so the caller must not free it.
KGR_EXPORT const char* GetJobFuncName(int index) {
    if (index < 0 || index >= kScriptFunctionCount) return nullptr;
    return ScriptFunctionNames[index];
}
