/*
 * Keeps the host's function pointers in one module-wide table and wraps them so that a missing
 * pointer is harmless. ResolveHostAccessors fills a local table first and then replaces the shared
 * one in a single step, so the wrappers find either the full set or nothing. Before it succeeds,
 * and again after ForgetHostAccessors, reads give 0 or the empty string and results are dropped.
 */
#include "plugin/host_accessors.h"

#include "plugin/module_state.h"

namespace {

struct HostAccessors {
    KROI_GetArgInt_t getArgInt = nullptr;
    KROI_GetArgDouble_t getArgDouble = nullptr;
    KROI_GetArgString_t getArgString = nullptr;
    KROI_SetRetInt_t setRetInt = nullptr;
    KROI_SetRetDouble_t setRetDouble = nullptr;
    KROI_SetRetString_t setRetString = nullptr;
};

HostAccessors g_Accessors;

template <typename Fn>
bool Resolve(HMODULE module, const char* name, Fn& out) {
    FARPROC proc = GetProcAddress(module, name);
    if (!proc) return false;
    // FARPROC is a function type of its own: cast through the generic one.
    out = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
    return true;
}

}  // namespace

int ResolveHostAccessors(HMODULE hostModule) {
    HostAccessors found;
    bool ok = Resolve(hostModule, "KROI_GetArgInt", found.getArgInt) &&
              Resolve(hostModule, "KROI_GetArgDouble", found.getArgDouble) &&
              Resolve(hostModule, "KROI_GetArgString", found.getArgString) &&
              Resolve(hostModule, "KROI_SetRetInt", found.setRetInt) &&
              Resolve(hostModule, "KROI_SetRetDouble", found.setRetDouble) &&
              Resolve(hostModule, "KROI_SetRetString", found.setRetString);
    // A failed lookup also clears a table kept from an earlier success, so no pointer from a
    // former host module is left behind.
    g_Accessors = ok ? found : HostAccessors{};
    return ok ? 1 : 0;
}

void ForgetHostAccessors() { g_Accessors = HostAccessors{}; }

int ArgInt(KROI_CONTEXT context) { return g_Accessors.getArgInt ? g_Accessors.getArgInt(context) : 0; }

const char* ArgString(KROI_CONTEXT context) {
    const char* value = g_Accessors.getArgString ? g_Accessors.getArgString(context) : nullptr;
    return value ? value : g_szEmpty;
}

void RetInt(KROI_CONTEXT context, int value) {
    if (g_Accessors.setRetInt) g_Accessors.setRetInt(context, value);
}

void RetString(KROI_CONTEXT context, const char* value) {
    if (g_Accessors.setRetString) g_Accessors.setRetString(context, value ? value : g_szEmpty);
}
