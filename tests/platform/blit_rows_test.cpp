// The blits' vector rows against the scalar reference: random rows of every
// pixel size, keys that hit often, odd widths and every byte alignment.
// Then whole Blt calls on random surfaces against a pixel-by-pixel model,
// including keyed and stretched copies within one surface.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include <kgr/stretch_map.h>

#include "blit_rows.h"
#include "ddraw_test_support.h"

using namespace kgr::platform;
using namespace kgrtest;

namespace {

// Two kinds of check share the random pixel helpers here. The row tests give one random row to the
// scalar reference and to a vector path, then compare whole destination buffers, so a stray write
// shows as well as a wrong pixel. The BlitModel tests keep a grid of pixel values beside each
// surface, apply the same operation to both and read the surface back. Generators have fixed
// seeds, so a failing trial comes back on the next run. VectorPaths leaves out a path for which
// BlitRowsOf gives null, so its list can be empty.
std::vector<const BlitRows*> VectorPaths() {
    std::vector<const BlitRows*> paths;
    for (BlitPath p : {BlitPath::Sse2, BlitPath::Avx2})
        if (const BlitRows* rows = BlitRowsOf(p)) paths.push_back(rows);
    return paths;
}

// Pixels drawn from a few values so that keys and key ranges hit often;
// some rows are all one value. Values straddle the sign bit of each size.
std::uint32_t RandomPixel(std::mt19937& rng, int bytes, int palette) {
    static const std::uint32_t base[] = {0x00000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu,
                                         0x12345678u, 0x80008000u, 0x7FFF7FFFu, 0x00FF00FFu};
    // With palette 1 the value comes from the table every time; otherwise about one draw in three
    // is a free 32-bit number, which adds values the table lacks.
    std::uint32_t v = palette == 1 ? base[rng() % 8] : (rng() % 3 ? base[rng() % 8] : std::uint32_t(rng()));
    // Cuts the value to the pixel size: with 3 bytes the mask is 0xFFFFFF and 0x12345678 becomes
    // 0x345678. Four bytes take the other branch because shifting a 32-bit 1 by 32 is undefined.
    return bytes == 4 ? v : v & ((1u << (8 * bytes)) - 1);
}

// Half of the keys are a single value, the others a range. One end is drawn from the table that
// FillRow uses too, which is why matches are frequent.
BlitKey RandomKey(std::mt19937& rng, int bytes) {
    std::uint32_t a = RandomPixel(rng, bytes, 1), b = RandomPixel(rng, bytes, 0);
    if (rng() % 2) return BlitKey{a, a};
    // Puts the smaller unsigned value first, so low never exceeds high.
    return a <= b ? BlitKey{a, b} : BlitKey{b, a};
}

// Roughly one row in eight repeats a single value, which gives long runs that are wholly keyed or
// wholly copied. Bytes at the end too few for a whole pixel keep the zero they were created with.
void FillRow(std::mt19937& rng, std::vector<std::uint8_t>& row, int bytes) {
    const bool uniform = rng() % 8 == 0;
    const std::uint32_t one = RandomPixel(rng, bytes, 1);
    for (std::size_t i = 0; i + bytes <= row.size(); i += bytes) {
        std::uint32_t v = uniform ? one : RandomPixel(rng, bytes, 0);
        std::memcpy(&row[i], &v, bytes);
    }
}

TEST(BlitRows, KeyedCopyMatchesTheReferenceOnEveryPath) {
    // Without this check an empty path list would let the loops below pass having compared
    // nothing.
    ASSERT_FALSE(VectorPaths().empty()) << "no vector path built";
    std::mt19937 rng(7);
    for (const BlitRows* rows : VectorPaths()) {
        for (int bytes = 1; bytes <= 4; ++bytes) {
            for (int trial = 0; trial < 600; ++trial) {
                // The first 150 trials walk through the lengths 0 to 149, so the empty row and
                // each short remainder get a turn; later trials pick a length from 0 to 299.
                const int n = trial < 150 ? trial : int(rng() % 300);
                const int srcShift = int(rng() % 4), dstShift = int(rng() % 4);
                // Four spare bytes follow the last pixel whatever the shift. In the destination
                // they are compared as well, so a write past n pixels is noticed.
                std::vector<std::uint8_t> src(std::size_t(n) * bytes + srcShift + 4);
                std::vector<std::uint8_t> dst(std::size_t(n) * bytes + dstShift + 4);
                FillRow(rng, src, bytes);
                FillRow(rng, dst, bytes);
                const BlitKey key = RandomKey(rng, bytes);
                // Both runs must start from the same destination, because a keyed pixel leaves the
                // old bytes in place and those bytes are part of the result.
                std::vector<std::uint8_t> expected = dst;
                ReferenceBlitRows()->keyed[bytes - 1](src.data() + srcShift, expected.data() + dstShift, n, key);
                rows->keyed[bytes - 1](src.data() + srcShift, dst.data() + dstShift, n, key);
                ASSERT_EQ(dst, expected) << rows->name << " bytes " << bytes << " n " << n << " key " << key.low
                                         << ".." << key.high;
            }
        }
    }
}

TEST(BlitRows, StretchedCopyMatchesTheReferenceOnEveryPath) {
    std::mt19937 rng(11);
    for (const BlitRows* rows : VectorPaths()) {
        for (int bytes = 1; bytes <= 4; ++bytes) {
            for (int trial = 0; trial < 400; ++trial) {
                // A source row exactly as long as its pixels: a read past it is a fault.
                const int sw = 1 + int(rng() % 90), n = 1 + int(rng() % 200), left = int(rng() % 5);
                std::vector<std::uint8_t> src(std::size_t(left + sw) * bytes);
                FillRow(rng, src, bytes);
                // Holds byte offsets into the source row, not pixel numbers: source pixel 5 of a
                // 3-byte row is stored as 15.
                std::vector<std::int32_t> columns(static_cast<std::size_t>(n));
                for (int x = 0; x < n; ++x)
                    columns[std::size_t(x)] = std::int32_t((left + kgr::StretchedOffset(x, sw, n)) * bytes);
                // Counts the leading columns where four bytes can be read without leaving the row.
                // With ten 3-byte pixels the row has 30 bytes: pixel 9 starts at 27 and would need
                // 31, so it is trimmed, while pixel 8 needs 28 and stays. Four-byte pixels trim
                // nothing.
                int wide = n;
                while (wide > 0 && columns[std::size_t(wide - 1)] + 4 > std::int64_t(src.size())) --wide;
                // The row is written from byte 1, which leaves one guard byte before it and two
                // after it, and makes the destination misaligned for the wider pixels.
                std::vector<std::uint8_t> dst(std::size_t(n) * bytes + 3);
                FillRow(rng, dst, bytes);
                const BlitKey key = RandomKey(rng, bytes);
                // A null key asks for a plain copy, so about half the trials cover each form.
                const BlitKey* keyed = rng() % 2 ? &key : nullptr;
                std::vector<std::uint8_t> expected = dst;
                ReferenceBlitRows()->mapped[bytes - 1](src.data(), columns.data(), wide, expected.data() + 1, n,
                                                       keyed);
                rows->mapped[bytes - 1](src.data(), columns.data(), wide, dst.data() + 1, n, keyed);
                ASSERT_EQ(dst, expected) << rows->name << " bytes " << bytes << " n " << n << " sw " << sw;
            }
        }
    }
}

// Whole Blt calls on the active path against a model of the surface.
class BlitModel : public DisplayTest, public testing::WithParamInterface<Depth> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        dd = MakeDirectDraw();
        ASSERT_TRUE(dd);
    }
    // The DirectDraw object is released before the base fixture is taken down, the reverse of the
    // order in SetUp.
    void TearDown() override {
        dd.Reset();
        DisplayTest::TearDown();
    }
    using Pixels = std::vector<std::vector<DWORD>>;
    // Writes each value to the surface and to the model together, so the two agree on return. The
    // old content and size of the model are replaced.
    Com<IDirectDrawSurface4> Random(std::mt19937& rng, DWORD w, DWORD h, Pixels& model) {
        Com<IDirectDrawSurface4> s = MakeSurface(dd.get(), w, h, &GetParam());
        model.assign(h, std::vector<DWORD>(w));
        const int bytes = int(GetParam().bits + 7) / 8;
        for (DWORD y = 0; y < h; ++y)
            for (DWORD x = 0; x < w; ++x) {
                DWORD v = rng() % 3 ? RandomPixel(rng, bytes, 1) : RandomPixel(rng, bytes, 0);
                WritePixel(s.get(), LONG(x), LONG(y), v);
                model[y][x] = v;
            }
        return s;
    }
    // The result is never empty and stays inside w by h, both of which must be above zero. With w
    // 10 and l 7 the remainder is 0 to 2, so the right edge is 8, 9 or 10.
    static RECT RandomRect(std::mt19937& rng, LONG w, LONG h) {
        LONG l = LONG(rng() % w), t = LONG(rng() % h);
        return RECT{l, t, l + 1 + LONG(rng() % (w - l)), t + 1 + LONG(rng() % (h - t))};
    }
    // What Blt does: every destination pixel reads the source as it was.
    static void Model(Pixels& dst, const Pixels& src, const RECT& d, const RECT& s, const DDCOLORKEY* key) {
        // This copy allows dst and src to be the same object; without it an overlapping copy would
        // read pixels it had already written.
        const Pixels before = src;
        for (LONG y = d.top; y < d.bottom; ++y)
            for (LONG x = d.left; x < d.right; ++x) {
                DWORD v = before[s.top + kgr::StretchedOffset(y - d.top, s.bottom - s.top, d.bottom - d.top)]
                                [s.left + kgr::StretchedOffset(x - d.left, s.right - s.left, d.right - d.left)];
                // The key is tested against the source pixel, with both ends of the range
                // included; a match leaves the destination as it was.
                if (key && v >= key->dwColorSpaceLowValue && v <= key->dwColorSpaceHighValue) continue;
                dst[y][x] = v;
            }
    }
    Com<IDirectDraw4> dd;
};

TEST_P(BlitModel, KeyedAndStretchedBlitsMatchThePixelModel) {
    std::mt19937 rng(GetParam().bits * 31 + 5);
    const int bytes = int(GetParam().bits + 7) / 8;
    for (int trial = 0; trial < 60; ++trial) {
        const DWORD w = 1 + rng() % 77, h = 1 + rng() % 9;
        Pixels srcModel, dstModel;
        Com<IDirectDrawSurface4> src = Random(rng, w, h, srcModel);
        // Trials 0, 3, 6 and so on copy within one surface. As odd trials are 1:1, both stretched
        // and unstretched copies get this treatment.
        const bool same = trial % 3 == 0;
        Com<IDirectDrawSurface4> other = Random(rng, w, h, dstModel);
        IDirectDrawSurface4* dst = same ? src.get() : other.get();
        Pixels& target = same ? srcModel : dstModel;
        DDCOLORKEY key{RandomPixel(rng, bytes, 1), 0};
        key.dwColorSpaceHighValue = key.dwColorSpaceLowValue;
        const bool keyed = rng() % 4 != 0;
        if (keyed) {
            ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
        }
        RECT s = RandomRect(rng, LONG(w), LONG(h));
        RECT d = RandomRect(rng, LONG(w), LONG(h));
        if (trial % 2) {  // 1:1: the destination takes the source's size where it fits
            // With a width of 10, a source from 2 to 8 and d.left at 7, the right edge is clamped
            // to 10; the source is then cut to the same 3 columns, 2 to 5.
            d.right = std::min(LONG(w), d.left + (s.right - s.left));
            d.bottom = std::min(LONG(h), d.top + (s.bottom - s.top));
            s.right = s.left + (d.right - d.left);
            s.bottom = s.top + (d.bottom - d.top);
        }
        Model(target, srcModel, d, s, keyed ? &key : nullptr);
        ASSERT_EQ(dst->Blt(&d, src.get(), &s, (keyed ? DDBLT_KEYSRC : 0) | DDBLT_WAIT, nullptr), DD_OK);
        // The whole surface is compared, so pixels changed outside the destination rectangle fail
        // too.
        ASSERT_EQ(ReadAll(dst), target) << "trial " << trial << " " << w << "x" << h;
    }
}

// Rows longer than the blits' stack chunks, moved a few pixels within one
// surface in every direction, keyed and not.
TEST_P(BlitModel, OverlappingCopiesOfLongRowsReadTheSourceFirst) {
    std::mt19937 rng(GetParam().bits * 7 + 1);
    const int bytes = int(GetParam().bits + 7) / 8;
    const DWORD w = 2600, h = 5;
    Pixels model;
    Com<IDirectDrawSurface4> s = Random(rng, w, h, model);
    DDCOLORKEY key{RandomPixel(rng, bytes, 1), 0};
    key.dwColorSpaceHighValue = key.dwColorSpaceLowValue;
    ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    const LONG shifts[][2] = {{3, 0}, {-3, 0}, {0, 1}, {0, -1}, {5, 2}, {-7, -2}, {1100, 0}, {-1100, 1}};
    for (bool keyed : {false, true})
        for (const auto& shift : shifts) {
            const LONG dx = shift[0], dy = shift[1];
            // Both rectangles are cut to stay on the surface. Shift (-7, -2) reads columns 7 to
            // 2600 and rows 2 to 5, and writes columns 0 to 2593 and rows 0 to 3.
            RECT from{std::max<LONG>(0, -dx), std::max<LONG>(0, -dy), LONG(w) - std::max<LONG>(0, dx), LONG(h) - std::max<LONG>(0, dy)};
            RECT to{from.left + dx, from.top + dy, from.right + dx, from.bottom + dy};
            Model(model, model, to, from, keyed ? &key : nullptr);
            ASSERT_EQ(s->Blt(&to, s.get(), &from, (keyed ? DDBLT_KEYSRC : 0) | DDBLT_WAIT, nullptr), DD_OK);
            ASSERT_EQ(ReadAll(s.get()), model) << "shift " << dx << "," << dy << (keyed ? " keyed" : "");
        }
}

// The instantiation covers the whole suite, including the BlitModel test defined after it.
INSTANTIATE_TEST_SUITE_P(Depths, BlitModel, testing::ValuesIn(AllDepths()), DepthName);

}  // namespace

namespace {

// A sprite's picture blitted again and again: whatever changes its pixels or
// its key in between (a lock, a blit onto it, a new key, an override key)
// shows in the next blit; nothing of an earlier blit is kept and reused.
TEST_P(BlitModel, RepeatedKeyedBlitsFollowEveryChangeOfTheSource) {
    std::mt19937 rng(GetParam().bits * 17 + 3);
    const int bytes = int(GetParam().bits + 7) / 8;
    const DWORD w = 70, h = 12;
    Pixels srcModel, dstModel;
    Com<IDirectDrawSurface4> src = Random(rng, w, h, srcModel);
    // Ten columns and four rows larger than the source, which matches the offsets of 0 to 10 and 0
    // to 4 in the lambda: even a full-size copy stays inside.
    Com<IDirectDrawSurface4> dst = Random(rng, w + 10, h + 4, dstModel);
    DDCOLORKEY key{srcModel[0][0], srcModel[0][0]};
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    // Captures by reference, so a later change of key or srcModel is seen here. Each call blits
    // three times, so that a repeat without any change is tested as well.
    auto blit = [&](const char* after, const DDCOLORKEY* override = nullptr) {
        for (int i = 0; i < 3; ++i) {
            RECT s = RandomRect(rng, LONG(w), LONG(h));
            LONG x = LONG(rng() % 11), y = LONG(rng() % 5);
            RECT d{x, y, x + (s.right - s.left), y + (s.bottom - s.top)};
            Model(dstModel, srcModel, d, s, override ? override : &key);
            DDBLTFX fx{};
            fx.dwSize = sizeof fx;
            if (override) fx.ddckSrcColorkey = *override;
            ASSERT_EQ(dst->Blt(&d, src.get(), &s, (override ? DDBLT_KEYSRCOVERRIDE : DDBLT_KEYSRC) | DDBLT_WAIT,
                               override ? &fx : nullptr),
                      DD_OK);
            ASSERT_EQ(ReadAll(dst.get()), dstModel) << after << ", blit " << i;
        }
    };
    blit("first blits");
    // Pixels written through a lock: some become the key, some stop being it.
    for (int i = 0; i < 40; ++i) {
        LONG x = LONG(rng() % w), y = LONG(rng() % h);
        DWORD v = i % 2 ? key.dwColorSpaceLowValue : RandomPixel(rng, bytes, 0);
        WritePixel(src.get(), x, y, v);
        srcModel[y][x] = v;
    }
    blit("a lock");
    // A blit onto the source.
    RECT band{3, 2, 40, 5};
    Fill(src.get(), key.dwColorSpaceLowValue, &band);
    for (LONG y = band.top; y < band.bottom; ++y)
        for (LONG x = band.left; x < band.right; ++x) srcModel[y][x] = key.dwColorSpaceLowValue;
    blit("a fill");
    // A new key, then an override key, then the surface's key again.
    key = DDCOLORKEY{srcModel[1][1], srcModel[1][1]};
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    blit("a new key");
    DDCOLORKEY other{srcModel[2][2], srcModel[2][2]};
    blit("an override key", &other);
    // The override went only into the DDBLTFX of its own blits, so the key last set on the surface
    // must apply again with no new SetColorKey.
    blit("the key again");
}

}  // namespace
