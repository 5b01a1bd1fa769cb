// The mask transition's levels and pixel states. A mask byte, inverted when
// asked, is shifted right to a level 0 ... L - 1; each pixel's state (the mask
// byte handed to the mask blend kernel) runs 0, 48, 96, 144, 192, 255 from the
// frame of its level on.
#pragma once

#include <cstddef>
#include <vector>

#include <kgrwin/windows.h>

namespace transitions {

struct FormatLevels {
    explicit FormatLevels(int mode) : shift(7 - (mode & 7)), count(1 << ((mode & 7) + 1)) {}
    int shift;
    int count;  // L
    int Frames() const { return count + 4; }
};

// The state bytes of one frame: every state advances one stage, then the
// pixels of level k start at 48.
void AdvanceFormatStates(std::vector<BYTE>& states, const std::vector<BYTE>& levels, int k);

}  // namespace transitions
