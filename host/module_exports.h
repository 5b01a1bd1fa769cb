// The module as the host sees it: the shared object and its exports.
#pragma once

#include <string>

#include "plugin/module_api.h"

namespace kgr::host {

struct ModuleExports {
    HMODULE handle = nullptr;
    InitFunc_t InitFunc = nullptr;
    EndFunc_t EndFunc = nullptr;
    IdleFunc_t IdleFunc = nullptr;
    WndFunc_t WndFunc = nullptr;
    GetJobFuncCount_t GetJobFuncCount = nullptr;
    GetJobFuncName_t GetJobFuncName = nullptr;
    SetNetworkLoader_t SetNetworkLoader = nullptr;

    // Loads the module with LoadLibraryA and finds the entry points; false with
    // the reason in error when the file does not load or lacks one of them.
    bool Load(const std::string& path, std::string& error);
    ScriptFunction_t Find(const char* name) const;
};

// Where the module is: the KGR_MODULE setting, else ModulePathFor this program's folder.
std::string DefaultModulePath();

// KroGr12.so beside the program (as in the build tree), else where an install
// puts it relative to the program's folder (KGR_MODULE_DIR_FROM_BIN, normally
// ../lib/kgr); the beside path when neither exists, so errors name it.
std::string ModulePathFor(const std::string& programDir);

}  // namespace kgr::host
