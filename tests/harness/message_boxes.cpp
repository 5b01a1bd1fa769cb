/*
 * Copies the message boxes recorded by the platform into a vector in index order, skipping those
 * it does not return, and clears that record on request.
 */
#include "message_boxes.h"

namespace kgrtest {

std::vector<MessageBoxRecord> MessageBoxes() {
    std::vector<MessageBoxRecord> boxes;
    const UINT count = kgrGetMessageBoxCount();
    for (UINT i = 0; i < count; ++i) {
        char text[2048];
        MessageBoxRecord box{};
        if (kgrGetMessageBox(i, text, sizeof text, &box.type, &box.owner)) {
            box.text = text;
            boxes.push_back(box);
        }
    }
    return boxes;
}

void ClearMessageBoxes() { kgrClearMessageBoxes(); }

}  // namespace kgrtest
