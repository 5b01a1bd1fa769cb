// How the module's exports are marked: C names, cdecl (KGRCALL), visible from
// outside the module and nothing else: ELF default visibility in the shared
// object, dllexport in the Windows DLL (then the linker exports only these).
#pragma once

#if defined(_WIN32)
#define KGR_EXPORT extern "C" __declspec(dllexport)
#else
#define KGR_EXPORT extern "C" __attribute__((visibility("default")))
#endif
