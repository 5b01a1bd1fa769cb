// The test movies, made by make_movies.sh into the build tree before the
// tests run: 320x240, 30 frames a second, red, green and blue for 0.4 s each
// with a 440 Hz tone (colours.mpg MPEG-1, colours.avi MPEG-4, silent.mp4
// H.264 without sound), long.mpg (10 s), and files that must fail.
#pragma once

#include <string>

namespace kgrtest {

inline std::string MoviePath(const char* name) { return std::string(KGR_TEST_MOVIES) + "/" + name; }

// The colour a test tells a segment by: the strongest channel of an 0x00RRGGBB pixel.
inline char Dominant(unsigned rgb) {
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    if (r > 150 && g < 90 && b < 90) return 'R';
    if (g > 150 && r < 90 && b < 90) return 'G';
    if (b > 150 && r < 90 && g < 90) return 'B';
    if (r < 40 && g < 40 && b < 40) return 'K';
    return '?';
}

}  // namespace kgrtest
