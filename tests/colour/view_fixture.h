// A GraphicsSystem with its view made on a display of a chosen pixel format,
// as vwCreate leaves it, and the module pointing at it.
#pragma once

#include <ostream>

#include <kgrwin/windows.h>

#include "display/graphics_system.h"
#include "host_window.h"

namespace colourtest {

struct DisplayFormat {
    int bits;
    bool rgb555;
    const char* name;
};
inline void PrintTo(const DisplayFormat& format, std::ostream* os) { *os << format.name; }

class ViewTest : public kgrtest::HostWindowTest {
protected:
    // Runs the view's creation on the given format.
    void MakeView(DisplayFormat format, int width = 64, int height = 48);
    void TearDown() override;

    GraphicsSystem* m_gs = nullptr;

private:
    KGR_DISPLAYMODE m_savedMode{};
    BOOL m_savedRgb555 = FALSE;
    bool m_saved = false;
};

// Raw bytes of a surface's pixel (x, y), as many as a pixel has.
DWORD ReadRaw(IDirectDrawSurface4* surface, int x, int y);
void WriteRaw(IDirectDrawSurface4* surface, int x, int y, DWORD value);

}  // namespace colourtest
