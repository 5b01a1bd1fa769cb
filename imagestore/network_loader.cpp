#include "imagestore/network_loader.h"

#include <cstring>

#include "plugin/error_report.h"
#include "plugin/module_state.h"

LoaderOutcome OfferToNetworkLoader(const char* name, char (&buffer)[KGR_LOADER_NAME_SIZE]) {
    if (!name) name = "";
    std::size_t length = std::strlen(name);
    if (length >= KGR_LOADER_NAME_SIZE) {
        ReportText(0, "[ File Open Err] : %s", name);
        return LoaderOutcome::kNameTooLong;
    }
    std::memcpy(buffer, name, length + 1);
    if (g_pNetworkLoader && g_pNetworkLoader(buffer) == 0) return LoaderOutcome::kRefused;
    // Whatever the loader left behind is used as a name: make sure it ends inside the buffer.
    buffer[KGR_LOADER_NAME_SIZE - 1] = '\0';
    return LoaderOutcome::kProceed;
}
