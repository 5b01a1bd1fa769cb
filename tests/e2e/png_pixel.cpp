// png_pixel FILE [X Y]: prints the picture's "WIDTH HEIGHT", then the pixel's
// "R G B" when asked; for the record checks, read back through the host's PNG
// reader.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "client_pixels.h"
#include "png_writer.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fputs("usage: png_pixel FILE [X Y]\n", stderr);
        return 2;
    }
    kgr::host::ClientPicture picture;
    std::string error;
    if (!kgr::host::ReadPngPicture(argv[1], picture, 64LL << 20, error)) {
        std::fprintf(stderr, "png_pixel: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d %d\n", picture.width, picture.height);
    if (argc == 4) {
        long x = std::strtol(argv[2], nullptr, 10), y = std::strtol(argv[3], nullptr, 10);
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
            std::fprintf(stderr, "png_pixel: %ld,%ld is outside the picture\n", x, y);
            return 1;
        }
        std::uint32_t p = picture.pixels[std::size_t(y) * picture.width + x];
        std::printf("%u %u %u\n", p >> 16 & 0xff, p >> 8 & 0xff, p & 0xff);
    }
    return 0;
}
