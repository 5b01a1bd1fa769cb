// The shared view fixture made on a display of a named pixel format, as
// vwCreate leaves it, on a GraphicsSystem of the test's own.
#pragma once

#include <ostream>

#include "display/graphics_system.h"
#include "view_fixture.h"

namespace colourtest {

struct DisplayFormat {
    int bits;
    bool rgb555;
    const char* name;
};
inline void PrintTo(const DisplayFormat& format, std::ostream* os) { *os << format.name; }

class ViewTest : public kgrtest::ViewTest {
protected:
    // Runs the view's creation on the given format.
    void MakeView(DisplayFormat format, int width = 64, int height = 48) {
        OpenSystemView(format.bits, format.rgb555, width, height);
    }
};

}  // namespace colourtest
