#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/.

The pack archives are made here from docs/pack-format.md, independently of
the C++ writer. Run it again after changing a format; the files are small and
kept in the tree.
"""
import os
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


if __name__ == "__main__":
    main()
