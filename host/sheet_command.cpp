/*
 * Builds the contact sheet in two passes, since the grid's size depends on frames not yet read.
 * The reader hands each frame to a visitor, which shrinks the ones to keep at once, so no
 * full-size picture is held for longer than its turn. Once reading ends, the largest cell and the
 * cell count fix the sheet's size, and each cell is copied in with its time drawn below before the
 * PNG is written.
 */
#include "sheet_command.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "png_writer.h"
#include "recorded_frames.h"

namespace kgr::host {

namespace {

constexpr int kCellWidth = 128;  // the widest a frame is drawn
constexpr int kGap = 4;
constexpr int kDigitScale = 2;
// Five digit rows at scale 2 take 10 pixels; the other 4 leave 2 above the digits and 2 below.
constexpr int kLabelHeight = 5 * kDigitScale + 4;
constexpr int kMaxCells = 4096;
constexpr std::uint32_t kBackground = 0x202020, kLabel = 0xf0f0f0;

// 3x5 digits, a row of 3 bits each from the top, the high bit on the left.
constexpr unsigned char kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

struct Cell {
    ClientPicture picture;
    std::uint32_t ms;
};

// An area average down to the cell size: thin lines stay visible.
ClientPicture Shrink(const ClientPicture& in, int w, int h) {
    ClientPicture out;
    out.width = w;
    out.height = h;
    out.pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        int y0 = int((long long)y * in.height / h), y1 = std::max(y0 + 1, int((long long)(y + 1) * in.height / h));
        for (int x = 0; x < w; ++x) {
            // Neighbouring spans meet without gap or overlap: from 300 to 128 wide, the first
            // three cover source columns 0-1, 2-3 and 4-6. The max keeps each span at least one
            // pixel wide, so n is never 0 below.
            int x0 = int((long long)x * in.width / w), x1 = std::max(x0 + 1, int((long long)(x + 1) * in.width / w));
            unsigned long long r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    std::uint32_t p = in.pixels[std::size_t(sy) * in.width + sx];
                    r += p >> 16 & 0xff, g += p >> 8 & 0xff, b += p & 0xff, ++n;
                }
            // Adding n / 2 rounds to the nearest value: a sum of 5 over 2 pixels gives 3, not 2.
            out.pixels[std::size_t(y) * w + x] = std::uint32_t((r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n);
        }
    }
    return out;
}

void DrawNumber(ClientPicture& sheet, int left, int top, std::uint32_t value) {
    std::string digits = std::to_string(value);
    for (char c : digits) {
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                // Column 0 is the high bit: a row of 6 (binary 110) lights the left and middle
                // columns.
                if (!(kDigits[c - '0'][row] >> (2 - col) & 1)) continue;
                for (int dy = 0; dy < kDigitScale; ++dy)
                    for (int dx = 0; dx < kDigitScale; ++dx) {
                        int x = left + col * kDigitScale + dx, y = top + row * kDigitScale + dy;
                        // A number can be wider than a narrow cell, so what passes the sheet's
                        // edge is clipped.
                        if (x >= 0 && y >= 0 && x < sheet.width && y < sheet.height)
                            sheet.pixels[std::size_t(y) * sheet.width + x] = kLabel;
                    }
            }
        left += 4 * kDigitScale;
    }
}

}  // namespace

int RunSheetCommand(int argc, char** argv) {
    SheetOptions options;
    std::string error;
    if (!ParseSheetOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kgr sheet: %s\nusage: kgr sheet VIDEO|FOLDER OUT.png [--columns N] [--every K]\n",
                     error.c_str());
        return 2;
    }
    std::vector<Cell> cells;
    long long seen = 0;
    bool tooMany = false;
    auto keep = [&](const ClientPicture& picture, std::uint32_t ms) {
        // Skipped frames count too: with --every 3, frames 0, 3 and 6 are kept.
        if (seen++ % options.every != 0) return true;
        // Tested only when another frame is due, so exactly kMaxCells frames still make a sheet.
        if (cells.size() == std::size_t(kMaxCells)) {
            tooMany = true;
            return false;
        }
        int w = std::min(picture.width, kCellWidth);
        // Small frames are not enlarged, and 640x480 becomes 128x96. A very flat frame, say
        // 1000x3, would round to height 0, hence the minimum of 1.
        int h = std::max(1, int((long long)picture.height * w / picture.width));
        cells.push_back({Shrink(picture, w, h), ms});
        return true;
    };
    if (!ReadRecordedFrames(options.input, keep, error)) {
        std::fprintf(stderr, "kgr sheet: %s\n", error.c_str());
        return 1;
    }
    // A visitor that stops the reading is no failure to ReadVideoFrames, so the flag has to tell
    // this case apart.
    if (tooMany) {
        std::fprintf(stderr, "kgr sheet: %s: more than %d frames to show; take fewer with --every\n",
                     options.input.c_str(), kMaxCells);
        return 1;
    }
    // With no cells, columns would be 0 and the row count would divide by it.
    if (cells.empty()) {
        std::fprintf(stderr, "kgr sheet: %s: no frames\n", options.input.c_str());
        return 1;
    }
    int cellW = 0, cellH = 0;
    for (const Cell& c : cells) cellW = std::max(cellW, c.picture.width), cellH = std::max(cellH, c.picture.height);
    const int columns = std::min<int>(options.columns, int(cells.size()));
    // Rounds up: 10 cells in 6 columns need 2 rows.
    const int rows = (int(cells.size()) + columns - 1) / columns;
    ClientPicture sheet;
    sheet.width = kGap + columns * (cellW + kGap);
    sheet.height = kGap + rows * (cellH + kLabelHeight + kGap);
    sheet.pixels.assign(std::size_t(sheet.width) * std::size_t(sheet.height), kBackground);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int left = kGap + int(i) % columns * (cellW + kGap), top = kGap + int(i) / columns * (cellH + kLabelHeight + kGap);
        const ClientPicture& p = cells[i].picture;
        for (int y = 0; y < p.height; ++y)
            std::copy_n(&p.pixels[std::size_t(y) * p.width], p.width, &sheet.pixels[std::size_t(top + y) * sheet.width + left]);
        // Placed by the tallest cell, not this one, so the labels of a row line up.
        DrawNumber(sheet, left, top + cellH + 2, cells[i].ms);
    }
    if (!WritePng(options.output, sheet.width, sheet.height, sheet.pixels.data(), error)) {
        std::fprintf(stderr, "kgr sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace kgr::host
