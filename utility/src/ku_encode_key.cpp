#include <cstdlib>
#include <string>

#include "KroUty12.h"

// The key is a setting so that a game can ship archives under its own key;
// it is read at each call, so a changed environment takes effect at once.
extern "C" KUAPI int ku_GetEncodeKey(char** key) {
    if (!key) return 0;
    thread_local std::string current;
    const char* setting = std::getenv("KGR_PACK_KEY");
    try {
        current = (setting && *setting) ? setting : KU_DEFAULT_PACK_KEY;
    } catch (...) {
        static char fallback[] = KU_DEFAULT_PACK_KEY;
        *key = fallback;
        return 1;
    }
    *key = current.data();
    return 1;
}
