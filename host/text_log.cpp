/*
 * Echoes each text as it arrives and queues the raw bytes until Take empties the queue.
 */
#include "text_log.h"

#include <cstdio>

#include "text_conv.h"

namespace kgr::host {

void TextLog::Add(std::string raw, std::intptr_t code) {
    if (echo_ && label_) {
        std::string shown = Cp932ToUtf8(raw);
        if (code != 0)
            std::fprintf(stderr, "%s (%lld): %s\n", label_, static_cast<long long>(code), shown.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", label_, shown.c_str());
    }
    // When full, the oldest text is dropped, so the newest 4096 remain. Echoing has already
    // happened by then.
    if (texts_.size() == kMaxKept) texts_.pop_front();
    texts_.push_back({std::move(raw), code});
}

std::vector<HostText> TextLog::Take() {
    std::vector<HostText> taken(texts_.begin(), texts_.end());
    texts_.clear();
    return taken;
}

}  // namespace kgr::host
