// The network loader seen from the module: a plain C callback that is handed a
// 260-byte buffer with a file name. The host decides with a policy (the
// script's function or the --assets folder) and this adapter applies the
// answer to the buffer without ever writing past it.
#pragma once

#include <functional>
#include <string>

#include "plugin/module_api.h"

namespace kgr::host {

struct LoaderAnswer {
    enum Verdict { Refuse, Accept, Rewrite };
    Verdict verdict = Refuse;
    std::string name;    // the new name, for Rewrite
    std::string reason;  // why, for Refuse (printed when not empty)
};

using LoaderPolicy = std::function<LoaderAnswer(const std::string& name)>;

// Applies an answer to the module's buffer and gives the module's result:
// 0 refuse, 1 go on. A rewrite that does not fit (KGR_LOADER_NAME_SIZE - 1
// bytes and the terminator) or holds a NUL byte is refused with a reason in
// problem, and the buffer is left as it was.
int ApplyLoaderAnswer(const LoaderAnswer& answer, char* buffer, std::string* problem);

// The callback handed to SetNetworkLoader. One policy for the process, because
// the callback carries no pointer of its own.
class LoaderAdapter {
public:
    // Installs a policy (an empty one uninstalls); returns the callback to give
    // the module, or null when no policy is installed.
    static KGR_NETWORK_LOADER SetPolicy(LoaderPolicy policy);
    static bool HasPolicy();
    static int Callback(char* name);
};

}  // namespace kgr::host
