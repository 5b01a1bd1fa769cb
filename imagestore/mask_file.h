// Mask files: int32 width W and int32 height H (little-endian), then W x H
// bytes, one per cell, rows from the top, W cells per row. The mask copy of
// the virtual screens, the sprites' mask render type and the mask transition
// all read them through this one type, with the checks of
// imagestore/mask_layout.h.
//
// A refused file is reported as a file that cannot be read, under the
// reader's category; a file that cannot be loaded at all sends only the
// loader's own texts (MemoryFile::Load).
#pragma once

#include <cstddef>

#include "imagestore/mask_layout.h"
#include "imagestore/memory_file.h"

class MaskFile : public MemoryFile {
public:
    // reportCategory: the category under which a refused file is reported.
    explicit MaskFile(int reportCategory) : m_nReportCategory(reportCategory) {}

    // MemoryFile::Load, then the checks; 1 only for a usable mask. A refused
    // file is freed and reported.
    int Load(const char* name, const char* packName) override;

    const MaskLayout& Layout() const { return m_Layout; }
    int Width() const { return m_Layout.width; }
    int Height() const { return m_Layout.height; }
    const BYTE* Cells() const { return m_Layout.cells; }
    // True when the mask, laid from its top-left corner, has a cell for every
    // pixel of a width x height area.
    bool Covers(long long width, long long height) const {
        return width <= m_Layout.width && height <= m_Layout.height;
    }

private:
    int m_nReportCategory;
    MaskLayout m_Layout;
};
