// Rectangle functions with Windows semantics: right and bottom are exclusive,
// a rectangle is empty when right <= left or bottom <= top.
#include <algorithm>
#include <cstdint>

#include <kgrwin/winuser.h>

namespace {

// Coordinates wrap as 32-bit values instead of overflowing.
LONG Wrap(std::int64_t value) { return static_cast<LONG>(static_cast<std::uint32_t>(value)); }

// The tests use <= and not ==, so a rectangle turned inside out counts as empty as well: {5, 0, 3,
// 10} is empty because right 3 lies before left 5.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

KGRAPI BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

KGRAPI BOOL SetRectEmpty(LPRECT rect) {
    if (!rect) return FALSE;
    *rect = RECT{0, 0, 0, 0};
    return TRUE;
}

KGRAPI BOOL CopyRect(LPRECT dst, LPCRECT src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

// A missing rectangle counts as empty, as on Windows.
KGRAPI BOOL IsRectEmpty(LPCRECT rect) { return !rect || Empty(*rect); }

KGRAPI BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    // Without an overlap this comes out inverted, which Empty catches: [0, 10) and [20, 30) give
    // left 20 and right 10. Ranges that only touch, [0, 10) and [10, 20), give 10 to 10 and do not
    // intersect either. The result is built apart from dst, so dst may be a or b.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (Empty(*a) || Empty(*b) || Empty(r)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

KGRAPI BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    const bool emptyA = Empty(*a), emptyB = Empty(*b);
    if (emptyA && emptyB) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    // An empty rectangle adds nothing, wherever its coordinates lie: {0, 0, 10, 10} joined with
    // {50, 50, 50, 50} stays {0, 0, 10, 10} and is not stretched to 50.
    if (emptyA) {
        *dst = *b;
    } else if (emptyB) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    }
    return TRUE;
}

// a less b, but only where the rest is still one rectangle: b must cover a
// completely across one direction; otherwise the result is a itself.
KGRAPI BOOL SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    // All work is done on copies and dst is written last, so dst may be the same rectangle as a or
    // b.
    RECT result = *a;
    if (Empty(result)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    RECT cut;
    if (IntersectRect(&cut, a, b)) {
        if (cut.left == result.left && cut.right == result.right && cut.top == result.top &&
            cut.bottom == result.bottom) {
            *dst = RECT{0, 0, 0, 0};
            return FALSE;
        }
        // The cut spans the full width, so a strip at the top or bottom can go: {0, 0, 10, 10}
        // less {0, 0, 10, 4} leaves {0, 4, 10, 10}. A band over rows 4 to 6 would leave two
        // pieces; it matches neither edge test and a stays whole.
        if (cut.left == result.left && cut.right == result.right) {
            if (cut.top == result.top)
                result.top = cut.bottom;
            else if (cut.bottom == result.bottom)
                result.bottom = cut.top;
        } else if (cut.top == result.top && cut.bottom == result.bottom) {
            if (cut.left == result.left)
                result.left = cut.right;
            else if (cut.right == result.right)
                result.right = cut.left;
        }
    }
    *dst = result;
    return TRUE;
}

KGRAPI BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    // Widening before the addition matters, as a signed 32-bit sum could overflow, which is
    // undefined: 2147483647 + 1 is formed in 64 bits and then wraps to -2147483648.
    rect->left = Wrap(std::int64_t{rect->left} + dx);
    rect->right = Wrap(std::int64_t{rect->right} + dx);
    rect->top = Wrap(std::int64_t{rect->top} + dy);
    rect->bottom = Wrap(std::int64_t{rect->bottom} + dy);
    return TRUE;
}

KGRAPI BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    // Negative amounts shrink the rectangle and may turn it inside out: {0, 0, 10, 10} with -6 and
    // -6 becomes {6, 6, 4, 4}. It is stored like that, and the call still returns TRUE.
    rect->left = Wrap(std::int64_t{rect->left} - dx);
    rect->right = Wrap(std::int64_t{rect->right} + dx);
    rect->top = Wrap(std::int64_t{rect->top} - dy);
    rect->bottom = Wrap(std::int64_t{rect->bottom} + dy);
    return TRUE;
}

KGRAPI BOOL PtInRect(LPCRECT rect, POINT pt) {
    if (!rect) return FALSE;
    return pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

KGRAPI BOOL EqualRect(LPCRECT a, LPCRECT b) {
    if (!a || !b) return FALSE;
    // Plain coordinates are compared, so two empty rectangles at different places are not equal.
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
