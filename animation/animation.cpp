/*
 * Loads a frame table into a slot and plays it. Entry copies the records out of the file's bytes
 * into the slot's own block; Advance then handles one record per call and moves m_nFrame on. A
 * record's duration is fixed when the animation moves onto it, and a wait ends once the clock
 * reaches m_dwFrameStart plus m_dwFrameTime. DrawCell works from m_Shown, not from the current
 * record, so a cell stays visible through the waits that follow it.
 */
#include "animation/animation.h"

#include <cstdint>
#include <cstring>

#include "animation/animation_file.h"
#include "animation/pseudo_random.h"
#include "imagestore/render_type.h"
#include "imagestore/visual_stock_entry.h"
#include "plugin/error_report.h"
#include "sprites/sp_script_helpers.h"

namespace {

// How long a record lasts once the animation has moved onto it.
DWORD FrameTime(const AnimationFrame& frame) {
    // Kind 3 takes a draw from the shared sequence, so this is called once per move onto a record
    // and not at each look at the clock.
    switch (frame.nKind) {
        case kFrameWait: return static_cast<DWORD>(frame.nValue);
        case kFrameWaitRandom: return RandomWaitTime(frame.nValue, frame.nSpread, NextPseudoRandom());
        default: return 0;
    }
}

}  // namespace

int Animation::Entry(VisualStockEntry* entry, const char* name, const char* pack) {
    MemoryFile file;
    AnimationFileView view;
    // The view points into file's block, so file has to live until the records are copied.
    if (!file.Load(name, pack) ||
        ReadAnimationFile(file.m_lpBuffer, file.m_dwSize, &view) != AnimationFileStatus::kOk) {
        ReportError(kCatAnimation, kMsgFileReadFailed);
        return 0;
    }
    // Cells are cut by division: a picture without one whole column of them has none.
    if (!view.HasCells() || !entry || entry->m_nWidth / view.nCellWidth <= 0) {
        ReportError(kCatAnimation, kMsgInvalidValue);
        return 0;
    }
    if (!Alloc(static_cast<DWORD>(view.nFrameCount) * sizeof(AnimationFrame))) {
        ReportError(kCatAnimation, kMsgCreateFailed);
        return 0;
    }
    auto* frames = reinterpret_cast<AnimationFrame*>(m_lpBuffer);
    for (int i = 0; i < view.nFrameCount; ++i) frames[i] = view.Frame(i);
    // A non-null picture marks the slot as in use, so it is set only after the checks and the copy
    // have succeeded.
    m_pVisual = entry;
    m_nFrameCount = view.nFrameCount;
    m_nFrame = 0;
    m_nCellWidth = view.nCellWidth;
    m_nCellHeight = view.nCellHeight;
    // At least 1 after the width check above: a picture 100 wide with cells 32 wide has 3 columns,
    // and its last 4 pixels belong to no cell.
    m_nColumns = entry->m_nWidth / m_nCellWidth;
    m_dwFrameTime = 0;
    SetRect(&m_rcScreen, 0, 0, m_nCellWidth, m_nCellHeight);
    m_nState = kAnimStopped;
    return 1;
}

int Animation::Advance(IDirectDrawSurface4* surface, const RECT& area) {
    if (m_nState == kAnimStopped) return 0;
    // An empty table also ends here, before the modulo below could divide by zero.
    if (m_nFrame < 0 || m_nFrame >= m_nFrameCount) return 0;
    const AnimationFrame& r = Frames()[m_nFrame];
    if (r.nKind == kFrameShowCell) {
        m_Shown = r;
        DrawCell(surface);
    } else if (r.nKind == kFrameWait || r.nKind == kFrameWaitRandom) {
        const DWORD due = m_dwFrameStart + m_dwFrameTime;  // wraps as the clock does
        // The wait is not over. An empty area ends the call with 0, an area that misses m_rcScreen
        // gives 1 without drawing, and one that meets it has the cell drawn again.
        if (timeGetTime() < due) {
            if (IsRectEmpty(&area)) return 0;
            RECT meet;
            if (!IntersectRect(&meet, &area, &m_rcScreen)) return 1;
            DrawCell(surface);
            return 1;
        }
        DrawCell(surface);
    }
    // A paused animation keeps drawing its current frame but never leaves it.
    if (m_nState == kAnimPaused) return 1;
    m_nFrame = (m_nFrame + 1) % m_nFrameCount;
    m_dwFrameStart = timeGetTime();
    m_dwFrameTime = FrameTime(Frames()[m_nFrame]);
    // Coming back to record 0 means a full pass is done: with 3 records, (2 + 1) % 3 is 0.
    if (!m_bLoop && m_nFrame == 0) m_nState = kAnimStopped;
    return 1;
}

void Animation::DrawCell(IDirectDrawSurface4* surface) {
    std::int32_t cell[4];
    if (!m_pVisual || !CellRectangle(m_Shown.nValue, m_nColumns, m_nCellWidth, m_nCellHeight, cell)) return;
    const RECT source{cell[0], cell[1], cell[2], cell[3]};
    m_pVisual->Blit(surface, m_rcScreen, source, 1, nullptr, RenderCopy);
}

void Animation::SetPosition(int x, int y) {
    m_rcScreen = sp_script::RectOfSize(x, y, m_nCellWidth, m_nCellHeight);
}
