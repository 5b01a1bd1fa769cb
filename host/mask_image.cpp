/*
 * Moves grey cells between files and a MaskImage, one byte per cell with the top row first. Mask
 * files are an eight-byte header followed by the cells; writing builds it here, while reading
 * leaves the checks to ReadMaskLayout. ReadGreyPicture loads a picture and picks a decoder by its
 * first bytes: libpng, which opens the path again itself, or the platform's bitmap drawing, which
 * works from the bytes already loaded. The functions that return bool put a message starting with
 * the path in error when they fail.
 */
#include "mask_image.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <kgrwin/ddraw.h>
#include <kgrwin/windows.h>
#include <png.h>

#include "imagestore/mask_layout.h"

namespace kgr::host {
namespace {

// An empty file is no failure: it gives true and an empty vector, so callers must check the size
// before they index the bytes.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

// Assembles the value byte by byte, so neither the alignment of p nor the host's byte order
// matters; four bytes must be readable at p. Bytes 00 01 00 00 give 256, and four bytes of FF give
// -1.
std::int32_t Int32At(const std::uint8_t* p) {
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

// The weights add up to 1000 and the 500 rounds to the nearest level. White gives 255500 / 1000 =
// 255, pure red 76745 / 1000 = 76.
std::uint8_t Grey(unsigned r, unsigned g, unsigned b) { return std::uint8_t((r * 299 + g * 587 + b * 114 + 500) / 1000); }

bool ReadPng(const std::string& path, MaskImage& grey, std::string& error) {
    // libpng's simplified reader wants the structure zeroed and the version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This call reads only the header, so the dimensions can be refused before memory for the
    // pixels is allocated.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": not a PNG file this reader understands (" + image.message + ")";
        return false;
    }
    // Both limits matter: 16384 x 4096 is exactly 67108864 pixels and passes, while 16384 x 16384
    // has two permitted sides but too many pixels. The cast makes the product 64-bit.
    if (image.width < 1 || image.height < 1 || image.width > unsigned(kMaxMaskSide) ||
        image.height > unsigned(kMaxMaskSide) || (long long)image.width * image.height > kMaxPicturePixels) {
        // After a successful begin the image owns libpng's read state, so leaving before the
        // finish call has to free it.
        png_image_free(&image);
        error = path + ": the picture is too large for a mask (" + std::to_string(kMaxMaskSide) + " pixels a side, " + std::to_string(kMaxPicturePixels) + " in all)";
        return false;
    }
    image.format = PNG_FORMAT_GRAY;
    grey.width = int(image.width);
    grey.height = int(image.height);
    // The zeros show in the result: with no background colour given, libpng blends transparent
    // pixels onto what the buffer holds, so they come out black.
    grey.cells.assign(std::size_t(grey.width) * std::size_t(grey.height), 0);
    // A row stride of 0 means tightly packed rows, which matches one byte per cell. On success
    // this call also releases the read state.
    if (!png_image_finish_read(&image, nullptr, grey.cells.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

// The bitmap drawn by the platform's own decoder into a surface of the
// display's format, then read back pixel by pixel.
bool ReadBmp(const std::string& path, const std::vector<std::uint8_t>& file, MaskImage& grey, std::string& error) {
    constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
    // The fixed offsets read below, up to the compression field at 30 to 33, lie inside these 54
    // bytes.
    if (file.size() < kFileHeader + kInfoHeader) {
        error = path + ": shorter than a bitmap header";
        return false;
    }
    const std::uint32_t bitsOffset = std::uint32_t(Int32At(&file[10]));
    const std::int32_t width = Int32At(&file[18]), height = Int32At(&file[22]);
    // A negative height marks a bitmap stored from the top row down. It is widened before the sign
    // is turned, because the smallest 32-bit value has no positive counterpart in 32 bits.
    const long long absHeight = height < 0 ? -(long long)height : height;
    if (width < 1 || absHeight < 1 || width > kMaxMaskSide || absHeight > kMaxMaskSide ||
        width * absHeight > kMaxPicturePixels) {
        error = path + ": a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels cannot be a mask (1 to " + std::to_string(kMaxMaskSide) + " a side)";
        return false;
    }
    // The header size and the iterator arithmetic below subtract from and add bitsOffset; this
    // check keeps them from wrapping or passing the end of the file.
    if (bitsOffset < kFileHeader + kInfoHeader || bitsOffset >= file.size()) {
        error = path + ": the pixel data does not lie inside the file";
        return false;
    }
    // The decoder is handed copies it cannot read past: the header (aligned,
    // with room for a full colour table) and the pixels (padded with zeros to
    // the size the uncompressed rows take).
    const unsigned bitCount = unsigned(file[28]) | unsigned(file[29]) << 8;
    // Refusing odd depths also keeps the stride meaningful: a depth of 0 would give a stride of 0,
    // and then no amount of pixel data would count as too short.
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
        error = path + ": a bitmap of " + std::to_string(bitCount) + " bits per pixel";
        return false;
    }
    // A DWORD vector gives the alignment BITMAPINFO needs, and 1024 bytes hold 256 colour entries
    // of four bytes. With bitsOffset 54 the size is (40 + 1024 + 3) / 4 = 266 DWORDs, the 3
    // rounding up.
    std::vector<DWORD> header((bitsOffset - kFileHeader + 1024 + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
    std::memcpy(header.data(), &file[kFileHeader], bitsOffset - kFileHeader);
    // Bitmap rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4,
    // so a row takes 16 bytes.
    const std::size_t stride = ((std::size_t(width) * bitCount + 31) / 32) * 4;
    std::vector<std::uint8_t> pixels(file.begin() + bitsOffset, file.end());
    const std::uint32_t compression = std::uint32_t(Int32At(&file[30]));
    // 1 and 2 are the run-length codings BI_RLE8 and BI_RLE4. Their data may well be shorter than
    // the plain rows, so the size test below leaves them out.
    const bool runLength = compression == 1 || compression == 2;
    if (!runLength && pixels.size() < stride * std::size_t(absHeight)) {
        error = path + ": the file holds fewer pixels than its header claims";
        return false;
    }
    // Run-length rows stop where their codes say: zeros after the data end them.
    if (pixels.size() < stride * std::size_t(absHeight)) pixels.resize(stride * std::size_t(absHeight), 0);
    // The pointers start as null so that the releases at the end work however far the chain of
    // calls got.
    LPDIRECTDRAW dd = nullptr;
    IDirectDraw4* dd4 = nullptr;
    IDirectDrawSurface4* surface = nullptr;
    bool ok = false;
    if (DirectDrawCreate(nullptr, &dd, nullptr) == DD_OK &&
        dd->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&dd4)) == DD_OK) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = DWORD(width);
        desc.dwHeight = DWORD(absHeight);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        HDC dc = nullptr;
        if (dd4->CreateSurface(&desc, &surface, nullptr) == DD_OK && surface->GetDC(&dc) == DD_OK) {
            const auto* info = reinterpret_cast<const BITMAPINFO*>(header.data());
            // The destination is the full surface at the bitmap's own size, so nothing is scaled.
            // The platform reads the sign of the height from the header, and row 0 of the surface
            // is the top row either way.
            const int lines = StretchDIBits(dc, 0, 0, width, int(absHeight), 0, 0, width, int(absHeight),
                                            pixels.data(), info, DIB_RGB_COLORS, SRCCOPY);
            if (lines > 0) {
                // grey is filled only once the drawing has succeeded, so a failed decode leaves it
                // as the caller passed it.
                grey.width = width;
                grey.height = int(absHeight);
                grey.cells.resize(std::size_t(width) * std::size_t(absHeight));
                for (int y = 0; y < grey.height; ++y)
                    for (int x = 0; x < width; ++x) {
                        const COLORREF c = GetPixel(dc, x, y);
                        grey.cells[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                            Grey(GetRValue(c), GetGValue(c), GetBValue(c));
                    }
                ok = true;
            }
            // Runs only when GetDC succeeded, and before the surface itself is released below.
            surface->ReleaseDC(dc);
        }
    }
    if (surface) surface->Release();
    if (dd4) dd4->Release();
    if (dd) dd->Release();
    if (!ok) error = path + ": not a bitmap the platform can decode";
    return ok;
}

}  // namespace

// Writes the cells as they are, without comparing their number with width x height; the caller
// keeps the three in step. An existing file is replaced.
bool WriteMaskFile(const std::string& path, const MaskImage& mask, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    std::uint8_t header[8];
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: a width of 300, or 0x012C, is stored as 2C 01 00 00.
        header[i] = std::uint8_t(std::uint32_t(mask.width) >> (8 * i));
        header[4 + i] = std::uint8_t(std::uint32_t(mask.height) >> (8 * i));
    }
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(mask.cells.data()), std::streamsize(mask.cells.size()));
    // Closing flushes what is still buffered, so a full disk may show up only here; the stream is
    // therefore tested after the close.
    out.close();
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool ReadMaskFile(const std::string& path, MaskImage& mask, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    MaskLayout layout;
    if (!ReadMaskLayout(bytes.data(), bytes.size(), &layout)) {
        // Say which rule the file breaks.
        if (bytes.size() < kMaskHeaderSize) {
            error = path + ": shorter than the 8-byte header of a mask file";
        } else {
            // The header is known to be complete in this branch, so both reads stay inside the
            // file. A 4 x 4 mask followed by 10 bytes gets the second message, as it needs 16.
            const std::int32_t w = Int32At(&bytes[0]), h = Int32At(&bytes[4]);
            error = path + ": a mask of " + std::to_string(w) + " x " + std::to_string(h) +
                    (w < 1 || h < 1 ? " has no cells"
                                    : " needs more bytes than the file's " + std::to_string(bytes.size() - kMaskHeaderSize));
        }
        return false;
    }
    mask.width = layout.width;
    mask.height = layout.height;
    const std::size_t cells = std::size_t(layout.width) * std::size_t(layout.height);
    // The cells are copied into the mask's own storage, because bytes ends with this call. mask is
    // not touched before the layout has passed.
    mask.cells.assign(layout.cells, layout.cells + cells);
    return true;
}

// The content decides the format, not the file name: a bitmap named .png still goes to ReadBmp.
// Each size test comes before the bytes it guards are read.
bool ReadGreyPicture(const std::string& path, MaskImage& grey, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    static const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) return ReadPng(path, grey, error);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ReadBmp(path, bytes, grey, error);
    error = path + ": neither a PNG nor a Windows bitmap file";
    return false;
}

}  // namespace kgr::host
