// The default system palette of the 8-bit display.
#include "pixel_format.h"

namespace kgr::platform {
namespace {

// Builds a 256-entry colour table on the first call of DefaultSystemPalette and hands out a
// pointer to that one static copy. The constructor writes ten fixed colours at each end, then
// fills the middle through a single running index, so the order of the filling loops decides where
// a colour lands.
struct SystemPalette {
    PALETTEENTRY entries[256];

    SystemPalette() : entries{} {
        static constexpr BYTE low[10][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},    {128, 128, 0},
                                            {0, 0, 128},     {128, 0, 128},   {0, 128, 128},  {192, 192, 192},
                                            {192, 220, 192}, {166, 202, 240}};
        static constexpr BYTE high[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                             {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                             {0, 255, 255},   {255, 255, 255}};
        for (int i = 0; i < 10; ++i) {
            entries[i] = {low[i][0], low[i][1], low[i][2], 0};
            entries[246 + i] = {high[i][0], high[i][1], high[i][2], 0};
        }
        // 10-225: a 6x6x6 colour cube; 226-245: greys between the cube's steps.
        int n = 10;
        // Blue runs fastest, so a cube colour sits at 10 + 36r + 6g + b: r = 1 with g = b = 0 is
        // entry 46, {51, 0, 0}.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) entries[n++] = {BYTE(r * 51), BYTE(g * 51), BYTE(b * 51), 0};
        for (int i = 0; i < 20; ++i) {
            BYTE v = BYTE(12 + i * 12);
            entries[n++] = {v, v, v, 0};
        }
    }
};

}  // namespace

const PALETTEENTRY* DefaultSystemPalette() {
    static const SystemPalette palette;
    return palette.entries;
}

}  // namespace kgr::platform
