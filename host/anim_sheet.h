// `kgr anim sheet`: the cells of an animation in play order, each with how
// long it stays on the screen written under it, as one PNG picture.
#pragma once

#include <string>
#include <vector>

#include "anim_description.h"

namespace kgr::host {

// One tile of the sheet: a cell and the time it is shown (a range for random waits).
struct SheetTile {
    int cell = 0;
    long long minMs = 0, maxMs = 0;
};

// One pass over the records from the first: a show-cell record starts a tile,
// waits add to the tile on the screen (cell 0 before any show-cell record, as
// in a slot never used).
std::vector<SheetTile> PlayOrder(const AnimDescription& description);
std::string DurationText(const SheetTile& tile);

// Draws the sheet of the animation with the cells taken from the Windows
// bitmap file picture; false with the reason in error.
bool WriteAnimSheet(const AnimDescription& description, const std::string& picture, const std::string& out,
                    std::string& error);

}  // namespace kgr::host
