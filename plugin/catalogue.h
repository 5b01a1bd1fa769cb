// The fixed catalogue of script function names the host binds by index.
#pragma once

inline constexpr int kScriptFunctionCount = 136;
extern const char* const ScriptFunctionNames[kScriptFunctionCount];
