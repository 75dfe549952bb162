#!/usr/bin/env python3
"""Draws the program's icon and writes every form of it the build uses.

    resources/icons/velmorin-SIZE.png  the picture at 16, 32, 48, 64 and 256 pixels
    resources/aaaa.ico                 the Windows icon group: 16, 32 and 48 pixels at
                                       4, 8 and 32 bits per pixel, 64 and 256 at 32
    resources/icon_data.inc            the PNGs as C++ byte arrays, built into the program

The picture is a numbered list with one empty (grey) slot and an arrow that
moves an entry. It uses a handful of colours, so the 4- and 8-bit forms are
exact, not approximations. Standard library only.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

TRANSPARENT, NAVY, WHITE, GREY, ORANGE = range(5)
PALETTE = [(0, 0, 0), (0x1F, 0x3A, 0x5F), (0xFF, 0xFF, 0xFF), (0xA8, 0xA8, 0xA8), (0xF2, 0x8C, 0x28)]

BARS = [(0.20, WHITE), (0.38, WHITE), (0.56, GREY), (0.74, WHITE)]


def colour_at(u, v):
    """The palette index of the picture at (u, v) in the unit square."""
    margin, radius = 0.03, 0.18
    lo, hi = margin, 1 - margin
    if not (lo <= u <= hi and lo <= v <= hi):
        return TRANSPARENT
    cu = min(max(u, lo + radius), hi - radius)
    cv = min(max(v, lo + radius), hi - radius)
    if (u - cu) ** 2 + (v - cv) ** 2 > radius ** 2:
        return TRANSPARENT
    for top, colour in BARS:
        if top <= v <= top + 0.10 and 0.15 <= u <= 0.60:
            return colour
    # An arrow pointing up: a shaft and a head.
    if 0.72 <= u <= 0.82 and 0.40 <= v <= 0.84:
        return ORANGE
    if 0.18 <= v <= 0.42 and abs(u - 0.77) <= (v - 0.18) * 0.6:
        return ORANGE
    return NAVY


def raster(size):
    return [[colour_at((x + 0.5) / size, (y + 0.5) / size) for x in range(size)] for y in range(size)]


def png(size):
    rows = raster(size)
    raw = b"".join(
        b"\0" + b"".join(bytes(PALETTE[c]) + (b"\0" if c == TRANSPARENT else b"\xff") for c in row) for row in rows
    )

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def bmp_entry(size, bits):
    """An icon image as a bottom-up DIB with its AND mask."""
    rows = raster(size)
    colours = {4: 16, 8: 256}.get(bits, 0)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, colours, 0)
    palette = b""
    if colours:
        padded = PALETTE + [(0, 0, 0)] * (colours - len(PALETTE))
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in padded)
    pixels = b""
    for row in reversed(rows):
        if bits == 32:
            line = b"".join(
                bytes((PALETTE[c][2], PALETTE[c][1], PALETTE[c][0], 0 if c == TRANSPARENT else 255)) for c in row
            )
        elif bits == 8:
            line = bytes(row)
        else:
            line = bytes((row[i] << 4) | row[i + 1] for i in range(0, size, 2))
        pixels += line + b"\0" * (-len(line) % 4)
    mask = b""
    for row in reversed(rows):
        bits_line = 0
        for c in row:
            bits_line = (bits_line << 1) | (1 if c == TRANSPARENT else 0)
        line = bits_line.to_bytes(size // 8, "big")
        mask += line + b"\0" * (-len(line) % 4)
    return header + palette + pixels + mask


def ico():
    images = [(s, b, bmp_entry(s, b)) for s in (16, 32, 48) for b in (4, 8, 32)]
    images += [(64, 32, bmp_entry(64, 32)), (256, 32, png(256))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        colours = 16 if bits == 4 else 0
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, data in images)


def main():
    sizes = (16, 32, 48, 64, 256)
    pngs = {size: png(size) for size in sizes}
    for size, data in pngs.items():
        with open(os.path.join(HERE, "icons", f"velmorin-{size}.png"), "wb") as f:
            f.write(data)
    with open(os.path.join(HERE, "aaaa.ico"), "wb") as f:
        f.write(ico())
    with open(os.path.join(HERE, "icon_data.inc"), "w") as f:
        f.write("// Made by make_icon.py: the icon's PNG images, smallest first.\n")
        for size, data in pngs.items():
            body = ",".join(str(b) for b in data)
            f.write(f"static const unsigned char icon{size}[] = {{{body}}};\n")
        f.write("static const struct { const unsigned char* bytes; unsigned long size; } iconImages[] = {\n")
        f.write("".join(f"    {{icon{size}, sizeof icon{size}}},\n" for size in sizes))
        f.write("};\n")


if __name__ == "__main__":
    main()
