// A host module that lacks KROI_SetRetDouble; the other five do nothing.
#define PARTIAL_EXPORT extern "C" __attribute__((visibility("default")))

PARTIAL_EXPORT int KROI_GetArgInt(void*) { return 0; }
PARTIAL_EXPORT double KROI_GetArgDouble(void*) { return 0.0; }
PARTIAL_EXPORT const char* KROI_GetArgString(void*) { return ""; }
PARTIAL_EXPORT void KROI_SetRetInt(void*, int) {}
PARTIAL_EXPORT void KROI_SetRetString(void*, const char*) {}
