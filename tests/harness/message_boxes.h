// The message boxes the platform recorded.
#pragma once

#include <string>
#include <vector>

#include <kgrwin/windows.h>

namespace kgrtest {

struct MessageBoxRecord {
    std::string text;
    UINT type;
    HWND owner;
};

std::vector<MessageBoxRecord> MessageBoxes();
void ClearMessageBoxes();

}  // namespace kgrtest
