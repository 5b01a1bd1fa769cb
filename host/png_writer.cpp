/*
 * Converts between 32-bit pixel words and PNG files in both directions. WritePng packs the words
 * into RGB bytes and passes row pointers to WriteRows, the one function that libpng's error jumps
 * return to. ReadPngPicture uses libpng's simplified API instead, which reports errors by return
 * value and needs no jump. The two directions share no state, and both put the path in front of
 * the reason when a file fails.
 */
#include "png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

namespace kgr::host {

namespace {

// libpng reports failures by longjmp; this frame holds nothing that needs a
// destructor, so the jump is safe.
bool WriteRows(FILE* file, int width, int height, png_bytep* rows, char* message, size_t messageSize) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        std::snprintf(message, messageSize, "cannot start the PNG encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first called and nonzero when a later libpng call fails, so this branch
    // cleans up for a missing info struct as well as for an error halfway through the rows.
    // Neither pointer changes between setjmp and a jump, so both still hold their values here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::snprintf(message, messageSize, "the PNG encoder failed");
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels, std::string& error) {
    if (width <= 0 || height <= 0 || !pixels) {
        error = "nothing to write (empty picture)";
        return false;
    }
    // Three bytes per pixel without row padding, multiplied as size_t so that large pictures do
    // not overflow int. At 640x480 this is 921600 bytes, and row 1 starts at byte 1920.
    std::vector<png_byte> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (size_t y = 0; y < rows.size(); ++y) {
        png_bytep row = rgb.data() + y * static_cast<size_t>(width) * 3;
        rows[y] = row;
        const std::uint32_t* src = pixels + y * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            // The casts keep the low 8 bits: 0x00FF8040 becomes the bytes FF, 80, 40.
            row[3 * x + 0] = static_cast<png_byte>(src[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(src[x]);
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // A plain array, so that WriteRows can report its reason without a std::string in the frame
    // that the jump lands in.
    char message[128] = {};
    bool written = WriteRows(file, width, height, rows.data(), message, sizeof message);
    // The file is closed in either case, but a close error is reported only if the encoder
    // succeeded; otherwise its own message stays.
    if (std::fclose(file) != 0 && written) {
        std::snprintf(message, sizeof message, "%s", std::strerror(errno));
        written = false;
    }
    if (!written) {
        error = path + ": " + message;
        // A half-written PNG is not left behind.
        std::remove(path.c_str());
    }
    return written;
}

}  // namespace kgr::host

#include "client_pixels.h"

namespace kgr::host {

bool ReadPngPicture(const std::string& path, ClientPicture& picture, long long maxPixels, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": not a PNG file this reader understands (" + image.message + ")";
        return false;
    }
    // Just the header has been read so far, so the limit applies before memory for the pixels is
    // taken. The product is formed in long long, where two large sides cannot wrap to a small
    // number.
    if (image.width < 1 || image.height < 1 || (long long)image.width * image.height > maxPixels) {
        png_image_free(&image);
        error = path + ": the picture is too large (" + std::to_string(maxPixels) + " pixels at most)";
        return false;
    }
    // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    // The caller's picture is overwritten from here on; if decoding fails below, it holds the new
    // size and incomplete pixels.
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.pixels.assign(std::size_t(picture.width) * std::size_t(picture.height), 0);
    // A cut file only warns (its missing rows read black): refused too.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) ||
        (image.warning_or_error & PNG_IMAGE_WARNING)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // Alpha is cut off, not blended: 0x80FF8040 becomes 0x00FF8040.
    for (std::uint32_t& p : picture.pixels) p &= 0xffffffu;
    return true;
}

}  // namespace kgr::host
