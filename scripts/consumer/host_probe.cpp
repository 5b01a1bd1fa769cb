// The smallest host: loads the installed module through the platform, finds
// its exports with the public header's types and reads its catalogue. Exit 0
// when all of that works.
#include <cstdio>
#include <cstring>

#include <KroGr12/KroGr12.h>
#include <KroUty12.h>

int main() {
    HMODULE module = LoadLibraryA(KGR_MODULE_PATH);
    if (!module) {
        std::fprintf(stderr, "host_probe: cannot load %s\n", KGR_MODULE_PATH);
        return 1;
    }
    auto count = reinterpret_cast<GetJobFuncCount_t>(reinterpret_cast<void (*)()>(GetProcAddress(module, "GetJobFuncCount")));
    auto name = reinterpret_cast<GetJobFuncName_t>(reinterpret_cast<void (*)()>(GetProcAddress(module, "GetJobFuncName")));
    auto init = reinterpret_cast<InitFunc_t>(reinterpret_cast<void (*)()>(GetProcAddress(module, "InitFunc")));
    if (!count || !name || !init) {
        std::fprintf(stderr, "host_probe: %s lacks its exports\n", KGR_MODULE_PATH);
        return 1;
    }
    const int n = count();
    const char* first = n > 0 ? name(0) : nullptr;
    if (n <= 0 || !first || !GetProcAddress(module, first)) {
        std::fprintf(stderr, "host_probe: the catalogue is empty or names a missing function\n");
        return 1;
    }
    if (ku_ConvErr(2) != 2) {
        std::fprintf(stderr, "host_probe: ku_ConvErr does not hand the status back\n");
        return 1;
    }
    std::printf("host_probe: %d script functions, the first %s\n", n, first);
    FreeLibrary(module);
    return 0;
}
