// The layout of a mask file's bytes: int32 width W and int32 height H
// (little-endian), then W x H bytes, one per cell, rows from the top, W cells
// per row. The one set of checks every reader applies (imagestore/mask_file.h
// in the module, kgr mask in the host):
//
// - a file shorter than its 8-byte header is refused;
// - a width or height of 0 or less is refused: such a mask has no cells;
// - a file with fewer than W x H bytes after its header is refused: no reader
//   pads missing cells, so nothing ever reads past the file's end;
// - bytes after the W x H cells are kept and never read.
#pragma once

#include <cstddef>

#include <kgrwin/windows.h>

inline constexpr std::size_t kMaskHeaderSize = 8;

// Where the cells of mask bytes lie. Cell (x, y) is cells[y * width + x].
struct MaskLayout {
    int width = 0;
    int height = 0;
    const BYTE* cells = nullptr;
};

// The layout of `size` bytes of a mask file; false when they break the rules above.
bool ReadMaskLayout(const BYTE* data, std::size_t size, MaskLayout* layout);

// The layout of bytes that a MaskFile accepted and that were kept whole (a
// sprite's copy of its mask file); not checked again.
MaskLayout CheckedMaskLayout(const BYTE* data);
