/*
 * Steps the per-pixel blend states of the mask transition once per frame.
 */
#include "transitions/format_levels.h"

namespace transitions {

void AdvanceFormatStates(std::vector<BYTE>& states, const std::vector<BYTE>& levels, int k) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        BYTE& s = states[i];
        switch (s) {
        case 192: s = 255; break;
        case 144: s = 192; break;
        case 96: s = 144; break;
        case 48: s = 96; break;
        default: break;
        }
        // Tested after the switch, so a pixel starting now stays at 48 this frame.
        if (levels[i] == k) s = 48;
    }
}

}  // namespace transitions
