#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/.

The pack archives are made here from docs/pack-format.md, independently of
the C++ writer. Run it again after changing a format; the files are small and
kept in the tree.
"""
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = b"KroUty12-pack-key-1"  # KU_DEFAULT_PACK_KEY, the key the pack fuzzer uses
M64 = (1 << 64) - 1
G = 0x9E3779B97F4A7C15
TABLE_DOMAIN = 0xFFFFFFFF00000001
KEY_CHECK_DOMAIN = 0xFFFFFFFF00000002


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for c in data:
        h = ((h ^ c) * 0x100000001B3) & M64
    return h


def mix64(z):
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M64
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M64
    return z ^ (z >> 31)


def seed(salt, domain):
    return fnv1a64(KEY) ^ salt ^ (((domain + 1) * G) & M64)


def scramble(data, salt, domain):
    s = seed(salt, domain)
    out = bytearray(data)
    for p in range(len(out)):
        word = mix64((s + (p // 8 + 1) * G) & M64)
        out[p] ^= (word >> (8 * (p % 8))) & 0xFF
    return bytes(out)


def archive(entries, sealed):
    """entries: list of (name bytes, data bytes, deflate?)."""
    body, table, offset = [], b"", 48
    for name, data, deflate in entries:
        packed = zlib.compress(data, 9) if deflate else data
        table += struct.pack("<QIIIHH", offset, len(packed), len(data), zlib.crc32(data), 1 if deflate else 0,
                             len(name)) + name + b"\0"
        body.append(packed)
        offset += len(packed)
    salt = fnv1a64(table)
    key_check = mix64((seed(salt, KEY_CHECK_DOMAIN) + G) & M64) & 0xFFFFFFFF if sealed else 0
    crc = zlib.crc32(table) if sealed else 0
    header = b"KROPACK\x1a" + struct.pack("<HHIIIQIIQ", 1, 48, 0, len(entries), len(table), offset, crc, key_check,
                                            salt)
    if sealed:
        body = [scramble(b, salt, i) for i, b in enumerate(body)]
        table = scramble(table, salt, TABLE_DOMAIN)
    return header + b"".join(body) + table


def pack_seeds():
    picture = b"BM" + bytes(range(256)) * 4
    sets = {
        "three": [(b"title.bmp", picture, True), (b"bg/Night.BMP", bytes((i * 37) & 0xFF for i in range(300)), False),
                  (b"empty.txt", b"", False)],
        "one": [(b"\x83\x65\x83\x58\x83\x67.bmp", b"hello " * 40, True)],
        "none": [],
    }
    seeds = {}
    for name, entries in sets.items():
        seeds["sealed-" + name] = b"\0" + archive(entries, True)
        seeds["plain-" + name] = b"\1" + archive(entries, False)
    return seeds


# ---- bitmaps -------------------------------------------------------------------

def info_header(width, height, bits, compression=0, image_size=0, colors=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 2835, 2835, colors, 0)


def palette(n):
    return b"".join(struct.pack("<BBBB", (i * 40) & 0xFF, (i * 90) & 0xFF, (i * 20) & 0xFF, 0) for i in range(n))


def rows(width, height, bits, fill):
    stride = (width * bits + 31) // 32 * 4
    return b"".join(bytes((fill + y * 7 + x) & 0xFF for x in range(stride)) for y in range(height))


def dib_seeds():
    rle8 = bytes([3, 1, 0, 3, 4, 5, 6, 0, 0, 0, 2, 1, 1, 2, 9, 0, 0, 0, 1])
    rle4 = bytes([5, 0x12, 0, 4, 0x34, 0x56, 0, 0, 0, 2, 1, 1, 3, 0x77, 0, 1])
    masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    masks32 = struct.pack("<III", 0x00FF0000, 0x0000FF00, 0x000000FF)
    return {
        "1bit": info_header(9, 2, 1) + palette(2) + rows(9, 2, 1, 0x55),
        "4bit": info_header(5, 3, 4) + palette(16) + rows(5, 3, 4, 1),
        "8bit-short-table": info_header(6, 4, 8, colors=16) + palette(16) + rows(6, 4, 8, 3),
        "rle8": info_header(6, 4, 8, 1, len(rle8)) + palette(256) + rle8,
        "rle4": info_header(7, 3, 4, 2, len(rle4)) + palette(16) + rle4,
        "16bit": info_header(3, 2, 16) + rows(3, 2, 16, 9),
        "16bit-565": info_header(3, 2, 16, 3) + masks565 + rows(3, 2, 16, 11),
        "24bit": info_header(3, 2, 24) + rows(3, 2, 24, 5),
        "24bit-top-down": info_header(2, -3, 24) + rows(2, 3, 24, 6),
        "32bit": info_header(2, 2, 32) + rows(2, 2, 32, 7),
        "32bit-fields": info_header(2, 2, 32, 3) + masks32 + rows(2, 2, 32, 8),
    }


def bmp_file(dib):
    info_size, bits, compression, colors = struct.unpack_from("<I10xHI12xI", dib, 0)
    table = 0
    if bits <= 8:
        table = (colors or (1 << bits)) * 4
    if compression == 3:
        table = 12
    off = 14 + info_size + table
    return b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, off) + dib


# ---- mask files ----------------------------------------------------------------

def mask(width, height, cells):
    return struct.pack("<ii", width, height) + bytes(cells)


def mask_seeds():
    return {
        "two-by-two": mask(2, 2, [0, 64, 128, 255]),
        "gradient-8x4": mask(8, 4, [(x * 32 + y) & 0xFF for y in range(4) for x in range(8)]),
        "longer": mask(3, 1, [1, 2, 3, 4, 5, 6]),
        "one-cell-short": mask(3, 3, range(8)),
        "huge": mask(0x7FFFFFFF, 0x7FFFFFFF, [255, 0, 255]),
        "negative": mask(-4, 2, [255] * 8),
        "zero": mask(0, 0, []),
        "cut-header": struct.pack("<i", 4) + b"\1\2",
    }


# ---- animation files -------------------------------------------------------------

def animation(width, height, records, count=None, tail=b""):
    head = struct.pack("<IiIii", 0, len(records) if count is None else count, 0, width, height)
    body = b"".join(struct.pack("<iii", *r) + bytes(56) for r in records)
    return head + body + tail


def animation_seeds():
    walk = [(1, 0, 0), (2, 500, 0), (1, 1, 0)]
    return {
        "walk": animation(32, 32, walk),
        "random": animation(16, 16, [(1, 4, 96), (3, 100, 50), (3, 0, 0), (3, 5, -5)]),
        "odd-kinds": animation(8, 8, [(0, 0, 0), (9, -1, 7), (1, 0x7FFFFFFF, 64)], tail=b"tail"),
        "empty": animation(32, 32, []),
        "cell-size-0": animation(0, -1, walk),
        "one-record-short": animation(32, 32, walk, count=4),
        "negative-count": animation(32, 32, [], count=-1),
        "huge-count": animation(32, 32, walk, count=0x7FFFFFFF),
        "cut-header": struct.pack("<Ii", 0, 1) + b"\1\2",
    }


# ---- script-call sequences (script_calls_fuzz.cpp) ----------------------------
# The fuzzer's string arguments, by index (ScriptFixtures in script_fixtures.cpp).
(S_TINY8, S_TINY24, S_MASK, S_PACK, E_PIC8, E_PIC24, E_MASK, E_SUB_PIC8, S_MISSING, S_FIFO, S_HUGE_RLE, S_CUT,
 S_FOLDER, S_EMPTY, S_LONG259, S_LONG260, S_LONG300, S_SAVED, S_HELLO, S_SJIS, S_LEAD_BYTE, S_TWO_LINES,
 S_FACE) = range(23)
(EV_IDLE, EV_INVALIDATE, EV_PAINT, EV_DISPLAYCHANGE_MSG, EV_SIZE, EV_MOVE, EV_ACTIVATEAPP, EV_ACTIVATE, EV_MOVE_WINDOW,
 EV_LOSE_SURFACES, EV_CHANGE_DISPLAY, EV_LOADER_NONE, EV_LOADER_ACCEPT, EV_LOADER_REFUSE, EV_LOADER_REWRITE,
 EV_LOADER_REENTER, EV_MINMAXINFO, EV_OTHER_MESSAGE, EV_SHOW_WINDOW, EV_RESTART, EV_RGB555,
 EV_VIDEO_MEMORY) = range(22)
# Display modes of the change-display event, by index (kModes).
MODE_640_480_16, MODE_800_600_16, MODE_1024_768_32, MODE_320_200_8 = 1, 4, 5, 7


def catalogue():
    with open(os.path.join(os.path.dirname(HERE), "plugin", "catalogue.cpp")) as f:
        text = f.read()
    table = text[text.index("ScriptFunctionNames"):text.index("};")]
    return re.findall(r'"(\w+)"', table)


CATALOGUE = catalogue()


def arg_int(v):
    if 0 <= v < 0x10:
        return bytes([v])
    if -0x8000 <= v < 0x8000:
        return b"\x80" + struct.pack("<h", v)
    return b"\xc0" + struct.pack("<i", v)


def call(name, *args):
    """A script call; ints as ints, strings as fixture indices wrapped in S()."""
    out = bytes([CATALOGUE.index(name)])
    for a in args:
        out += bytes([a.index]) if isinstance(a, S) else arg_int(a)
    return out


class S:
    def __init__(self, index):
        self.index = index


def event(number, *data):
    out = bytes([0xE0 + number])
    for d in data:
        out += d if isinstance(d, bytes) else bytes([d])
    return out


def script_call_seeds():
    view32 = call("vwCreate", S(S_HELLO), 640, 480, 32)
    sprite = (call("vsCreatePicture", 0, S(S_TINY24), 0) + call("spCurrent", 1) + call("spCreate", 16) +
              call("spEntry", 0, 0, 0, 0, 6, 5, 1) + call("spShow", 0, 1) + call("spPosition", 0, 100, 20))
    return {
        "sprite-frame": view32 + sprite + call("vwDisplay") + event(EV_IDLE, 2) + call("spSearch", 102, 22, 1),
        "palette-text-8bit": (call("vwCreate", S(S_HELLO), 640, 480, 8) + call("vwPalette", S(S_TINY8)) +
                              call("vsCreatePicture", 1, S(S_TINY8), 1) + call("vwFont", S(S_FACE), 16, 400, 0) +
                              call("vsText", 1, 0, 0, 100, 20, S(S_SJIS), 3, 0) + call("vwSetBackVs", 1) +
                              call("vwDisplay") + event(EV_LOSE_SURFACES) + event(EV_INVALIDATE, 1) +
                              event(EV_IDLE, 0) + call("vsGetPixel", 1, 2, 2)),
        "loader-answers": (call("vwCreate", S(S_HELLO), 640, 480, 16) + event(EV_LOADER_REFUSE, 0) +
                           call("vwSetBackImage", S(S_TINY24)) + event(EV_LOADER_REWRITE, S_PACK) +
                           call("vsCreatePicturePack", 2, S(E_PIC8), 0, S(S_MISSING)) +
                           event(EV_LOADER_REENTER, 0, CATALOGUE.index("vsRelease"), 2) +
                           call("vsCreatePicture", 2, S(S_TINY24), 0) + event(EV_LOADER_NONE) +
                           call("vsGetFilename", 2) + call("vwDisplay")),
        "display-changes": (view32 + call("vsCreate", 3, 64, 64) + call("vsClear", 3, 0x123456) +
                            call("vwSetBackVs", 3) + event(EV_CHANGE_DISPLAY, MODE_800_600_16) +
                            event(EV_DISPLAYCHANGE_MSG, arg_int(32), arg_int(640), arg_int(480)) +
                            event(EV_PAINT) + call("vwScreenMode", 2) + event(EV_ACTIVATEAPP, 0) +
                            call("vwScreenMode", 1) + event(EV_MOVE_WINDOW, 10, 10, arg_int(300), arg_int(200), 1) +
                            event(EV_SIZE, 0, arg_int(300), arg_int(200)) + event(EV_RESTART) + view32 +
                            call("vwDisplay")),
        "mask-render": (view32 + sprite + call("spRenderFormat", 0, S(S_MASK)) +
                        call("spRenderFormatPack", 0, S(E_MASK), S(S_PACK)) + call("spRenderType", 0, 6, 50, 0, 0) +
                        call("spMaskPattern", 0, 0, 0, 0, 0, 4, 3) + call("spGetRenderFormat", 0, 3) +
                        call("vwDisplay") + call("spRenderType", 0, 3, 200, 0, 0) + call("vwDisplay")),
        "copies-save": (view32 + call("vsCreatePicture", 0, S(S_TINY24), 0) + call("vsCreate", 1, 40, 30) +
                        call("vsCopy", 1, 0, 0, 12, 10, 0, 0, 0, 6, 5, 0) +
                        call("vsCopyBlend", 1, 2, 2, 0, 0, 0, 6, 5, 50) +
                        call("vsCopyRaster", 1, 0, 0, 0, 0, 0, 6, 5, 3, 2, 1) + call("vsChip", 0, 2, 2) +
                        call("vsCopyChip", 1, 5, 5, 0, 3, 1) + call("vsCopyScreen", 1) +
                        call("vsSave", 1, 0, 0, 40, 30, S(S_SAVED)) + call("vsCreatePicture", 2, S(S_SAVED), 0) +
                        call("vsSave", 1, 0, 0, 4, 4, S(S_LONG259)) + call("vsCreatePicture", 3, S(S_LONG260), 0)),
        "bad-files": (view32 + call("vsCreatePicture", 0, S(S_CUT), 0) + call("vsCreatePicture", 0, S(S_FOLDER), 0) +
                      call("vsCreatePicture", 0, S(S_EMPTY), 0) + call("vsCreatePicture", 0, S(S_LONG300), 0) +
                      call("vsCreatePicturePack", 0, S(E_SUB_PIC8), 1, S(S_PACK)) +
                      call("vsLoadPicturePack", 0, 1, 1, S(E_PIC24), S(S_PACK)) +
                      call("vsCopyFormat", 0, 0, 0, 0, 0, 0, S(S_MASK)) +
                      call("vsCopyFormatPack", 0, 1, 1, 0, 0, 0, S(E_MASK), S(S_PACK)) +
                      call("vwSetBackImagePack", S(E_PIC8),
                                                                            S(S_PACK))),
        "sprite-order": (view32 + sprite + call("vsChip", 0, 3, 5) + call("spEntryChip", 1, 0, 1, 1) +
                         call("spEntry", 2, 0, 2, 1, 4, 4, 0) + call("spShowAll", 1) + call("spTop", 0) +
                         call("spBottom", 1) + call("spNext", 2) + call("spPrevious", 0) + call("spInsert", 1, 2) +
                         call("spGetZOrder", 1) + call("spChip", 1, 1) + call("spGetChip", 1) +
                         call("spGetPositionX", 0) + call("spGetWidth", 2) + call("spGetVisualStock", 1) +
                         call("vsGetChipToPositionX", 0, 1) + call("vsGetChipToPositionY", 0, 1) +
                         call("spGetPositionY", 2) + call("spGetHeight", 0) + call("spClip", 0, 0, 320, 240) +
                         call("vwDisplay") + call("spDelete", 1) + call("spGetRenderType", 0, 1) +
                         call("spShowZone", 0) + call("vwDisplay") + call("spRelease") + call("vwDisplay")),
        "rgb555-system-memory": (event(EV_RGB555, 1) + event(EV_VIDEO_MEMORY, 1) +
                                 call("vwCreate", S(S_HELLO), 320, 240, 0x20) + sprite +
                                 call("vsCopyBrightness", 0, 0, 0, 0, 1, 1, 4, 4) +
                                 call("vsCopyNega", 0, 1, 1, 0, 0, 0, 3, 3) + call("vsGetMemory", 0) +
                                 call("spRenderType", 0, 4, 0, 0, 0) + call("vwDisplay") +
                                 event(EV_LOSE_SURFACES) + call("spRenderType", 0, 5, 0, 0, 0) + call("vwDisplay")),
        "no-view": (call("vsCreate", 1024, 8, 8) + call("vsCreate", -1, 8, 8) + call("spCreate", 4) +
                    call("vwDisplay") + event(EV_PAINT) + event(EV_IDLE, 1) + call("vwDestroy") +
                    call("vwDestroy") + call("vwGetWidth")),
    }


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main():
    write("pack_reader", pack_seeds())
    dibs = dib_seeds()
    write("dib_decoder", dibs)
    write("bmp_file", {name + ".bmp": bmp_file(d) for name, d in dibs.items()})
    write("mask_file", mask_seeds())
    write("animation_file", animation_seeds())
    write("script_calls", script_call_seeds())


if __name__ == "__main__":
    main()
