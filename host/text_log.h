// Texts that reach the host (the module's WM_USER+1 texts, message boxes): kept
// as raw CP932 bytes until the script asks for them, and echoed to stderr as
// UTF-8 unless the host is quiet.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kgr::host {

struct HostText {
    std::string raw;     // the bytes as sent (code page 932)
    std::intptr_t code;  // lParam of the message, or the style of a message box
};

class TextLog {
public:
    // label prefixes the echo ("KroGr12", "message box"); null: no echo.
    explicit TextLog(const char* label) : label_(label) {}
    void SetEcho(bool echo) { echo_ = echo; }
    void Add(std::string raw, std::intptr_t code);
    // Everything added since the last call.
    std::vector<HostText> Take();
    std::size_t Pending() const { return texts_.size(); }

private:
    // A script that never reads its texts must not grow the host without end.
    static constexpr std::size_t kMaxKept = 4096;
    const char* label_;
    bool echo_ = true;
    std::deque<HostText> texts_;
};

}  // namespace kgr::host
