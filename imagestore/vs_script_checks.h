// The index checks of the drawing and copy script functions, run in the order
// a function lists them: each check reports on its own, and a failed one does
// not stop those after it (a destination checked twice is reported twice).
#pragma once

#include <initializer_list>

#include "imagestore/visual_stock.h"

namespace vs_checks {

// The table of the running module; without one every index lies outside.
inline const VisualStock& Table() {
    static const VisualStock kNoTable;
    const VisualStock* stock = CurrentVisualStock();
    return stock ? *stock : kNoTable;
}

// Outside the table: (VisualStock, 4) then (VisualStock, 5); no surface:
// (VisualStock, 5). Null on either.
inline VisualStockEntry* Used(int index) { return Table().CheckUsed(index); }

// Every index checked in order; true when all passed.
inline bool AllUsed(std::initializer_list<int> indices) {
    bool ok = true;
    for (int index : indices)
        if (!Used(index)) ok = false;
    return ok;
}

}  // namespace vs_checks
