#!/usr/bin/env python3
"""Draws the Ruler tool's toolbox icons, light and dark (24 x 24 RGBA PNG), with the standard library only."""
import struct
import zlib

SIZE = 24


def png(pixels):
    rows = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def ruler(ink):
    """A ruler lying from the bottom left to the top right, with a tick every three pixels along it."""
    clear = (0, 0, 0, 0)
    pixels = [[clear] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            across = x + y - (SIZE - 1)  # distance from the diagonal, in steps
            along = x - y
            if -3 <= across <= 3 and -19 <= along <= 19:
                edge = across in (-3, 3) or along in (-19, 19)
                tick = across <= -1 and along % 6 == 0
                if edge or tick:
                    pixels[y][x] = ink
    return pixels


with open("301-ruler-light.png", "wb") as out:
    out.write(png(ruler((40, 40, 40, 255))))
with open("302-ruler-dark.png", "wb") as out:
    out.write(png(ruler((220, 220, 220, 255))))
