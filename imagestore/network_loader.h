// The host's network loader: offered the name of every file before it is opened.
#pragma once

#include "plugin/module_api.h"
#include "plugin/script_call.h"

enum class LoaderOutcome {
    kProceed,      // open the name the buffer now holds
    kRefused,      // the loader said no: the script function ends with status 2
    kNameTooLong,  // the name does not fit the buffer: reported, status 1
};

// Copies `name` into the 260-byte buffer and, when a loader is installed,
// lets it accept, refuse or rewrite it. A name of 260 bytes or more cannot be
// offered: it is reported as a file that cannot be opened and nothing is called.
LoaderOutcome OfferToNetworkLoader(const char* name, char (&buffer)[KGR_LOADER_NAME_SIZE]);

// The status of a call that the network loader's offer stopped: 2 when the
// loader refused the name, 1 when the name could not be offered.
inline int StatusOf(LoaderOutcome outcome) {
    return outcome == LoaderOutcome::kRefused ? kStatusRefused : kStatusFailed;
}
