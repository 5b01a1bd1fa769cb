// Conversion of the module's code page 932 (Shift-JIS) texts for a UTF-8 terminal.
#pragma once

#include <string>
#include <string_view>

namespace kgr::host {

// Converts CP932 bytes to UTF-8. Bytes that are not valid CP932 (and a lead byte
// cut off at the end) become U+FFFD, one per byte, and the conversion goes on.
std::string Cp932ToUtf8(std::string_view bytes);

}  // namespace kgr::host
