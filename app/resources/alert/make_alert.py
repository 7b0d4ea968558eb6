#!/usr/bin/env python3
"""Draws the alerts' picture as PNG files beside this script: 30 x 30, a round badge with an exclamation mark, one
for the light and one for the dark interface (identifiers 150 and 151). Run it again after changing a colour or a
shape and commit the files it writes.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 30
SUB = 4  # samples per pixel side

LIGHT = {"badge": (230, 140, 30), "ring": (180, 100, 10), "mark": (255, 255, 255)}
DARK = {"badge": (240, 165, 60), "ring": (255, 205, 120), "mark": (40, 40, 40)}


def layer(x, y):
    """The layer a point lies in: None outside the badge, else ring, badge or mark."""
    r = math.hypot(x - 15.0, y - 15.0)
    if r > 14.5:
        return None
    if 13.0 <= x < 17.0 and 6.0 <= y < 18.5:
        return "mark"
    if math.hypot(x - 15.0, y - 22.5) <= 2.1:
        return "mark"
    return "ring" if r > 13.2 else "badge"


def render(colours):
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    name = layer(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB)
                    if name:
                        covered += 1
                        for i, c in enumerate(colours[name]):
                            total[i] += c
            row += bytes(round(t / covered) for t in total) if covered else bytes(3)
            row.append(round(covered / (SUB * SUB) * 255))
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    for ident, name, colours in ((150, "alert-light", LIGHT), (151, "alert-dark", DARK)):
        with open(os.path.join(HERE, f"{ident}-{name}.png"), "wb") as out:
            out.write(png(render(colours)))


if __name__ == "__main__":
    main()
