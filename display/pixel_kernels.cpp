/*
 * Blends, adds, subtracts and negates pixels between DirectDraw surfaces in software. An operation
 * locks its surfaces, takes the pixel layout from the source, cuts the work down to the offsets
 * that lie inside each rectangle and surface involved, and passes that span row by row to a table
 * of row functions. The table follows one process-wide atomic path, picked on first use and
 * replaceable at run time, but areas that overlap in the same memory go to the scalar rows
 * instead. The locks are held until the last row is done, because the row pointers lead straight
 * into surface memory.
 */
#include "display/pixel_kernels.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "display/pixel_kernel_rows.h"
#include "display/pixel_kernels_reference.h"

// ---- choice of the row kernels ---------------------------------------------

namespace {

const RowKernels* RowsOf(KernelPath path) {
    switch (path) {
        case KernelPath::Avx2: return Avx2RowKernels();
        case KernelPath::Sse2: return Sse2RowKernels();
        default: return ReferenceRowKernels();
    }
}

// Steps down from Avx2 to Sse2 to Reference. The loop must end, because Reference stops it without
// being asked for.
KernelPath Available(KernelPath path) {
    while (path != KernelPath::Reference && !KernelPathAvailable(path))
        path = path == KernelPath::Avx2 ? KernelPath::Sse2 : KernelPath::Reference;
    return path;
}

// The names are compared case-sensitively. An unknown value such as "SSE2" falls through to the
// last line and acts as if the variable were not set.
KernelPath InitialPath() {
    const char* wanted = std::getenv("KGR_KERNELS");
    if (wanted) {
        if (std::strcmp(wanted, "reference") == 0) return KernelPath::Reference;
        if (std::strcmp(wanted, "sse2") == 0) return Available(KernelPath::Sse2);
        if (std::strcmp(wanted, "avx2") == 0) return Available(KernelPath::Avx2);
    }
    return Available(KernelPath::Avx2);
}

std::atomic<KernelPath>& CurrentPath() {
    // A function-local static is initialised once, on the first call, even with several threads. A
    // kernel called from another file's static initialiser therefore still finds a chosen path.
    static std::atomic<KernelPath> path{InitialPath()};
    return path;
}

}  // namespace

bool KernelPathAvailable(KernelPath path) {
    switch (path) {
        case KernelPath::Reference: return true;
        case KernelPath::Sse2: return Sse2RowKernels() != nullptr;
        case KernelPath::Avx2:
#if defined(__x86_64__) || defined(__i386__)
            __builtin_cpu_init();  // may run before the library's own initialisers
            // A compiled-in table says nothing about the processor, so both are asked. Running
            // AVX2 instructions on a processor without them ends in an illegal instruction.
            return Avx2RowKernels() != nullptr && __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

KernelPath ActiveKernelPath() { return CurrentPath().load(); }

// The exchange stores and fetches in one atomic step, so the returned value is the one really
// replaced and can be passed back later to restore it.
KernelPath SetKernelPath(KernelPath path) { return CurrentPath().exchange(Available(path)); }

const char* KernelPathName(KernelPath path) { return RowsOf(path) ? RowsOf(path)->name : "none"; }

// ---- the common frame: locks, geometry, rows --------------------------------

namespace {

// Each surface is locked once per call even when it plays two roles.
class SurfaceLocks {
public:
    SurfaceLocks() = default;
    SurfaceLocks(const SurfaceLocks&) = delete;
    SurfaceLocks& operator=(const SurfaceLocks&) = delete;
    ~SurfaceLocks() { UnlockAll(); }

    // A surface already held gives back its existing description, which happens when output and
    // first are the same surface. The returned pointer stays valid as long as this object, since
    // the entries sit in a fixed array.
    const DDSURFACEDESC2* Lock(IDirectDrawSurface4* surface) {
        for (int i = 0; i < m_nCount; ++i)
            if (m_Entries[i].surface == surface) return &m_Entries[i].desc;
        Entry& e = m_Entries[m_nCount];
        std::memset(&e.desc, 0, sizeof e.desc);
        e.desc.dwSize = sizeof e.desc;
        if (surface->Lock(nullptr, &e.desc, DDLOCK_WAIT | DDLOCK_NOSYSLOCK, nullptr) != DD_OK) return nullptr;
        e.surface = surface;
        // Counted only after the lock succeeded, so UnlockAll never unlocks a surface whose lock
        // failed.
        ++m_nCount;
        return &e.desc;
    }

    // The source is unlocked first, then the others in the order they were locked.
    void UnlockAll(IDirectDrawSurface4* first = nullptr) {
        // With the default null no entry matches here, and the second loop unlocks them all in
        // lock order.
        for (int i = 0; i < m_nCount; ++i)
            if (m_Entries[i].surface == first) m_Entries[i].surface->Unlock(nullptr);
        for (int i = 0; i < m_nCount; ++i)
            if (m_Entries[i].surface != first) m_Entries[i].surface->Unlock(nullptr);
        // The zero count lets the destructor run after an explicit call without unlocking anything
        // twice.
        m_nCount = 0;
    }

private:
    struct Entry {
        IDirectDrawSurface4* surface;
        DDSURFACEDESC2 desc;
    };
    // Three entries are enough for first, source and output. Lock does not check this bound, so a
    // kernel with a fourth surface needs a larger array.
    Entry m_Entries[3]{};
    int m_nCount = 0;
};

// One role of a kernel: a locked surface and a rectangle on it.
struct Role {
    std::uint8_t* bits;
    long long pitch;
    long long width, height;
    DWORD bitCount;
    RECT rect;
    bool limitsSize;  // the rectangle's own size bounds the work

    // x and y count from the rectangle's corner, which may itself lie off the surface: with
    // rect.left = -3, x = 3 is column 0. CommonSpan supplies offsets for which the sum is inside.
    std::uint8_t* At(long long x, long long y, int bytes) const {
        return bits + (rect.top + y) * pitch + (rect.left + x) * bytes;
    }
};

Role MakeRole(const DDSURFACEDESC2& d, const RECT& rect, bool limitsSize) {
    return Role{static_cast<std::uint8_t*>(d.lpSurface), d.lPitch, d.dwWidth, d.dwHeight,
                d.ddpfPixelFormat.dwRGBBitCount, rect, limitsSize};
}

// Offsets from the source rectangle's corner that every role can draw.
struct Span {
    long long x0, x1, y0, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Offset x falls on column rect.left + x, so it must be at least -rect.left and less than width -
// rect.left. Example with surfaces 100 wide: a source rectangle 10 wide at left -2 gives x0 = 2,
// and an output rectangle at left 95 gives x1 = 100 - 95 = 5. Offsets 2 to 4 remain, three pixels
// per row.
Span CommonSpan(const Role* roles, int count, const RECT& sourceRect) {
    // Widened before subtracting, so that extreme rectangle coordinates cannot overflow an int.
    Span s{0, (long long)sourceRect.right - sourceRect.left, 0, (long long)sourceRect.bottom - sourceRect.top};
    for (int i = 0; i < count; ++i) {
        const Role& r = roles[i];
        s.x0 = std::max(s.x0, -(long long)r.rect.left);
        s.y0 = std::max(s.y0, -(long long)r.rect.top);
        s.x1 = std::min(s.x1, r.width - r.rect.left);
        s.y1 = std::min(s.y1, r.height - r.rect.top);
        if (r.limitsSize) {
            s.x1 = std::min(s.x1, (long long)r.rect.right - r.rect.left);
            s.y1 = std::min(s.y1, (long long)r.rect.bottom - r.rect.top);
        }
    }
    return s;
}

// A written area that overlaps a read area of the same memory at another
// place: the vector rows would read what they already wrote, so the scalar
// rows, pixel by pixel in order, take over.
bool Overlaps(const Role& written, const Role& read, const Span& s) {
    if (written.bits != read.bits) return false;
    // With equal corners each output pixel lies on its own input pixel, not on one that is still
    // to be read for another position.
    if (written.rect.left == read.rect.left && written.rect.top == read.rect.top) return false;
    long long wl = written.rect.left + s.x0, wt = written.rect.top + s.y0;
    long long rl = read.rect.left + s.x0, rt = read.rect.top + s.y0;
    long long w = s.x1 - s.x0, h = s.y1 - s.y0;
    // Half-open ranges that merely touch do not overlap. With w = 10 and rl = 0, wl = 5 overlaps
    // but wl = 10 does not.
    return wl < rl + w && rl < wl + w && wt < rt + h && rt < wt + h;
}

const RowKernels* RowsFor(const Role& out, const Role& a, const Role& s, const Span& span) {
    if (Overlaps(out, a, span) || Overlaps(out, s, span)) return ReferenceRowKernels();
    // The path is read once per operation, so a SetKernelPath from another thread cannot change
    // the table between two rows.
    const RowKernels* rows = RowsOf(ActiveKernelPath());
    return rows ? rows : ReferenceRowKernels();
}

// The frame of the four two-picture kernels. row(kernels, layout, a, s, out, span, y)
// draws row y of the span.
template <typename RowDrawer>
int RunTwoPictureKernel(IDirectDrawSurface4* first, const RECT& firstRect, IDirectDrawSurface4* source,
                        const RECT& sourceRect, IDirectDrawSurface4* output, const RECT* outputRect,
                        RowDrawer row) {
    if (!first || !source || (output && !outputRect)) return 0;
    // The destructor undoes the locks already taken when one of the returns below leaves early.
    SurfaceLocks locks;
    const DDSURFACEDESC2* fd = locks.Lock(first);
    if (!fd) return 0;
    const DDSURFACEDESC2* sd = locks.Lock(source);
    if (!sd) return 0;
    // Without an output surface the result is written back into the first one, which is already
    // locked.
    const DDSURFACEDESC2* od = fd;
    if (output && !(od = locks.Lock(output))) return 0;

    PixelLayout layout;
    const DWORD bits = sd->ddpfPixelFormat.dwRGBBitCount;
    int usable = MakePixelLayout(sd->ddpfPixelFormat, &layout) && fd->ddpfPixelFormat.dwRGBBitCount == bits &&
                 od->ddpfPixelFormat.dwRGBBitCount == bits;
    if (!usable) {
        // Unlocked by hand because the destructor would use plain lock order instead of releasing
        // the source first.
        locks.UnlockAll(source);
        return 0;
    }
    // The order is first, source, output, and the indices below rely on it. The source has no size
    // limit of its own because CommonSpan already starts from its rectangle's size.
    Role roles[3] = {MakeRole(*fd, firstRect, true), MakeRole(*sd, sourceRect, false),
                     MakeRole(*od, output ? *outputRect : firstRect, true)};
    const Span span = CommonSpan(roles, 3, sourceRect);
    if (!span.Empty()) {
        const RowKernels* kernels = RowsFor(roles[2], roles[0], roles[1], span);
        const int b = layout.bytesPerPixel;
        for (long long y = span.y0; y < span.y1; ++y)
            row(*kernels, layout, roles[0].At(span.x0, y, b), roles[1].At(span.x0, y, b),
                roles[2].At(span.x0, y, b), span, y);
    }
    locks.UnlockAll(source);
    return 1;
}

// All bits set means that the key is off; a 16- or 24-bit pixel cannot have this value.
std::uint32_t EffectiveKey(int keyFlag, DWORD keyValue) { return keyFlag ? keyValue : 0xFFFFFFFFu; }

}  // namespace

// ---- the kernels --------------------------------------------------------------

int BlendPercent(IDirectDrawSurface4* first, const RECT& firstRect, IDirectDrawSurface4* source,
                 const RECT& sourceRect, IDirectDrawSurface4* output, const RECT* outputRect, int keyFlag,
                 DWORD keyValue, int percent) {
    // Unclamped, as the weight always was; 64 bits so that no percent overflows.
    const std::uint32_t k = std::uint32_t(static_cast<long long>(percent) * 255 / 100);
    const std::uint32_t key = EffectiveKey(keyFlag, keyValue);
    return RunTwoPictureKernel(first, firstRect, source, sourceRect, output, outputRect,
                               [&](const RowKernels& rows, const PixelLayout& l, const std::uint8_t* a,
                                   const std::uint8_t* s, std::uint8_t* o, const Span& span, long long) {
                                   // The weight k is truncated: 50 percent gives 12750 / 100 =
                                   // 127, and 100 percent gives 255.
                                   rows.blendPercent(l, a, s, o, int(span.x1 - span.x0), key, k);
                               });
}

int AddColors(IDirectDrawSurface4* first, const RECT& firstRect, IDirectDrawSurface4* source,
              const RECT& sourceRect, IDirectDrawSurface4* output, const RECT* outputRect, int keyFlag,
              DWORD keyValue) {
    const std::uint32_t key = EffectiveKey(keyFlag, keyValue);
    return RunTwoPictureKernel(first, firstRect, source, sourceRect, output, outputRect,
                               [&](const RowKernels& rows, const PixelLayout& l, const std::uint8_t* a,
                                   const std::uint8_t* s, std::uint8_t* o, const Span& span, long long) {
                                   rows.addColors(l, a, s, o, int(span.x1 - span.x0), key);
                               });
}

int SubtractColors(IDirectDrawSurface4* first, const RECT& firstRect, IDirectDrawSurface4* source,
                   const RECT& sourceRect, IDirectDrawSurface4* output, const RECT* outputRect, int keyFlag,
                   DWORD keyValue) {
    const std::uint32_t key = EffectiveKey(keyFlag, keyValue);
    return RunTwoPictureKernel(first, firstRect, source, sourceRect, output, outputRect,
                               [&](const RowKernels& rows, const PixelLayout& l, const std::uint8_t* a,
                                   const std::uint8_t* s, std::uint8_t* o, const Span& span, long long) {
                                   rows.subtractColors(l, a, s, o, int(span.x1 - span.x0), key);
                               });
}

int BlendMask(IDirectDrawSurface4* first, const RECT& firstRect, IDirectDrawSurface4* source,
              const RECT& sourceRect, IDirectDrawSurface4* output, const RECT* outputRect, int maskWidth,
              int maskHeight, const BYTE* mask, int originFlag) {
    // Refused before any surface is locked, so there is nothing to undo.
    if (!mask) return 0;
    // ox and oy turn a span offset into a mask cell: offset (x, y) uses column ox + x of row oy +
    // y.
    const long long ox = originFlag ? 0 : sourceRect.left;
    const long long oy = originFlag ? 0 : sourceRect.top;
    // A negative mask size becomes 0, which sends each row to keepFirst as a whole.
    const long long mw = std::max(maskWidth, 0), mh = std::max(maskHeight, 0);
    return RunTwoPictureKernel(
        first, firstRect, source, sourceRect, output, outputRect,
        [&](const RowKernels& rows, const PixelLayout& l, const std::uint8_t* a, const std::uint8_t* s,
            std::uint8_t* o, const Span& span, long long y) {
            const int b = l.bytesPerPixel;
            // Cells outside the mask count as 0: the first picture's pixel.
            auto keepFirst = [&](long long from, long long to) {
                // When o equals a the pixels are already in place. Otherwise memmove is used,
                // since output and first may be overlapping parts of one surface. Both pointers
                // stand at span.x0, hence the subtraction.
                if (from < to && o != a) std::memmove(o + (from - span.x0) * b, a + (from - span.x0) * b,
                                                      std::size_t(to - from) * b);
            };
            const long long my = oy + y;
            // Column ox + x must lie in 0 to mw - 1. With ox = 4, mw = 10 and a span of 0 to 20,
            // xs = 0 and xe = 6: six pixels are blended and the other fourteen keep the first
            // picture.
            long long xs = std::max(span.x0, -ox), xe = std::min(span.x1, mw - ox);
            if (my < 0 || my >= mh || xs >= xe) {
                keepFirst(span.x0, span.x1);
                return;
            }
            keepFirst(span.x0, xs);
            const long long skip = (xs - span.x0) * b;
            // The mask pointer starts at the cell for xs. With my = 2, mw = 10, ox = 4 and xs = 0
            // that is byte 24.
            rows.blendMask(l, a + skip, s + skip, o + skip, int(xe - xs), mask + my * mw + ox + xs);
            keepFirst(xe, span.x1);
        });
}

int NegateColors(IDirectDrawSurface4* output, const RECT& outputRect, IDirectDrawSurface4* source,
                 const RECT& sourceRect) {
    if (!output || !source) return 0;
    SurfaceLocks locks;
    const DDSURFACEDESC2* od = locks.Lock(output);
    if (!od) return 0;
    const DDSURFACEDESC2* sd = locks.Lock(source);
    if (!sd) return 0;
    PixelLayout layout;
    if (!MakePixelLayout(sd->ddpfPixelFormat, &layout) ||
        od->ddpfPixelFormat.dwRGBBitCount != sd->ddpfPixelFormat.dwRGBBitCount) {
        locks.UnlockAll(source);
        return 0;
    }
    Role roles[2] = {MakeRole(*od, outputRect, true), MakeRole(*sd, sourceRect, false)};
    const Span span = CommonSpan(roles, 2, sourceRect);
    if (!span.Empty()) {
        // There is no first picture here, so the source stands in for both read roles in the
        // overlap test.
        const RowKernels* kernels = RowsFor(roles[0], roles[1], roles[1], span);
        const int b = layout.bytesPerPixel;
        for (long long y = span.y0; y < span.y1; ++y)
            kernels->negateColors(layout, roles[1].At(span.x0, y, b), roles[0].At(span.x0, y, b),
                                  int(span.x1 - span.x0));
    }
    locks.UnlockAll(source);
    return 1;
}
