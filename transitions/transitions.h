// The screen transitions: operations on the graphics system that bring the
// newly composed frame onto the window in timed steps. Each runs to its end
// inside the call and leaves the DirtyRegion empty. Results: 1 done, 0 the
// effect ended early (as each one says); the script functions return status 0
// either way.
#pragma once

#include <kgrwin/windows.h>

class GraphicsSystem;

namespace transitions {

// (v * 109 + 1021) mod m in signed 32-bit arithmetic.
int NextTileSeed(int v, int m);

// Tile and line reveals of a rectangle (null: the display area).
int RevealTiles(GraphicsSystem& gs, int tileWidth, int tileHeight, int delay, const RECT* rect);
int SweepLine(GraphicsSystem& gs, int direction, int delay, const RECT* rect);
// Over the dirty rectangle widened by the animation update; the composition
// has run before.
int DisplayRandom(GraphicsSystem& gs, int tileWidth, int tileHeight, int delay);
int DisplayLine(GraphicsSystem& gs, int direction, int delay);

int Fade(GraphicsSystem& gs, int steps, COLORREF colour, int delay);
int Blend(GraphicsSystem& gs, int steps, int delay);
int Melt(GraphicsSystem& gs, int cellWidth, int cellHeight, int seeds, int x, int y, int delay);
// pack null: name is a disk file.
int Format(GraphicsSystem& gs, int mode, int delay, const char* name, const char* pack);

int Slide(GraphicsSystem& gs, int steps, int direction, int delay);
int Turn(GraphicsSystem& gs, int steps, int direction, int delay);
int Open(GraphicsSystem& gs, int steps, int mode, int x, int y, int delay);
int Cross(GraphicsSystem& gs, int mode, int delay);

}  // namespace transitions
