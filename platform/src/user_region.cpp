// Regions as lists of non-overlapping rectangles: enough for update regions
// and for the visible parts of a window, which stay small.
#include <algorithm>

#include "user_internal.h"

namespace kgr::platform::user {

// The right and bottom edges are exclusive, so equal edges mean empty, and so do reversed ones.
bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that only touch, or lie apart, all give the same zero rectangle.
    return RectEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

// Cutting (3,3,6,6) out of (0,0,10,10) leaves (0,0,10,3), (0,6,10,10), (0,3,3,6) and (6,3,10,6).
// The side pieces span only the height of the cut, so the pieces never overlap.
void RegionSubtract(Region& region, const RECT& cut) {
    if (RectEmpty(cut)) return;
    Region out;
    out.reserve(region.size() + 4);
    for (const RECT& r : region) {
        const RECT i = Intersect(r, cut);
        if (RectEmpty(i)) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces: the bands above and below the cut, then left and right of it.
        if (r.top < i.top) out.push_back(RECT{r.left, r.top, r.right, i.top});
        if (i.bottom < r.bottom) out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
        if (r.left < i.left) out.push_back(RECT{r.left, i.top, i.left, i.bottom});
        if (i.right < r.right) out.push_back(RECT{i.right, i.top, r.right, i.bottom});
    }
    region.swap(out);
}

void RegionIntersect(Region& region, const RECT& clip) {
    Region out;
    for (const RECT& r : region) {
        const RECT i = Intersect(r, clip);
        if (!RectEmpty(i)) out.push_back(i);
    }
    region.swap(out);
}

// Only what the region does not yet cover is added, which keeps its rectangles apart: adding
// (5,0,15,10) to (0,0,10,10) appends (10,0,15,10). Neighbours are not merged.
void RegionAdd(Region& region, const RECT& add) {
    if (RectEmpty(add)) return;
    Region pieces{add};
    for (const RECT& r : region) RegionSubtract(pieces, r);
    region.insert(region.end(), pieces.begin(), pieces.end());
}

// The box may include area outside the region. An empty region gives a zero rectangle.
RECT RegionBounds(const Region& region) {
    RECT b{0, 0, 0, 0};
    bool any = false;
    for (const RECT& r : region) {
        if (RectEmpty(r)) continue;
        // The first rectangle replaces the zero start value; otherwise every box would stretch to
        // (0,0).
        if (!any) {
            b = r;
            any = true;
            continue;
        }
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

void RegionOffset(Region& region, LONG dx, LONG dy) {
    for (RECT& r : region) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

}  // namespace kgr::platform::user
