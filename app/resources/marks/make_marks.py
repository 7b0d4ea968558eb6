#!/usr/bin/env python3
"""Draws the check-box and radio-button marks as PNG files beside this script.

Check box marks are 14 x 14, radio marks 12 x 13; each comes in three states (off, mixed, on) for the light and the
dark interface. Run it again after changing a colour or a shape and commit the files it writes.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUB = 4  # samples per pixel side

LIGHT = {"frame": (112, 112, 112), "fill": (255, 255, 255), "mark": (40, 40, 40)}
DARK = {"frame": (165, 165, 165), "fill": (58, 58, 58), "mark": (236, 236, 236)}


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def checkbox_layer(x, y, state):
    """The layer a point of a 14 x 14 check box lies in: None outside, else frame, fill or mark."""
    if not (0 <= x < 14 and 0 <= y < 14):
        return None
    if state == 1:
        if min(segment_distance(x, y, 3.2, 7.2, 6.0, 10.0), segment_distance(x, y, 6.0, 10.0, 10.8, 4.0)) <= 1.0:
            return "mark"
    elif state == -1:
        if 3.5 <= x < 10.5 and 6.0 <= y < 8.0:
            return "mark"
    if x < 1 or x >= 13 or y < 1 or y >= 13:
        return "frame"
    return "fill"


def radio_layer(x, y, state):
    """The same for a 12 x 13 radio mark: a ring of radius 5.9 about (6, 6.5)."""
    r = math.hypot(x - 6.0, y - 6.5)
    if r > 5.9:
        return None
    if state == 1 and r <= 2.6:
        return "mark"
    if state == -1 and 3.0 <= x < 9.0 and 5.75 <= y < 7.25:
        return "mark"
    return "frame" if r > 4.7 else "fill"


def render(width, height, layer, state, colours):
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    name = layer(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB, state)
                    if name:
                        covered += 1
                        for i, c in enumerate(colours[name]):
                            total[i] += c
            alpha = covered / (SUB * SUB)
            if covered:
                row += bytes(round(t / covered) for t in total)
            else:
                row += bytes(3)
            row.append(round(alpha * 255))
        rows.append(bytes(row))
    return rows


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    # identifier: (name, width, height, layer, state, colours); the dark marks are the light ones' identifiers + 3.
    marks = {}
    for base, name, size, layer in ((155, "checkbox", (14, 14), checkbox_layer), (161, "radio", (12, 13), radio_layer)):
        for offset, (state, state_name) in enumerate(((0, "off"), (-1, "mixed"), (1, "on"))):
            marks[base + offset] = (f"{name}-{state_name}-light", size, layer, state, LIGHT)
            marks[base + offset + 3] = (f"{name}-{state_name}-dark", size, layer, state, DARK)
    for ident in sorted(marks):
        name, (w, h), layer, state, colours = marks[ident]
        with open(os.path.join(HERE, f"{ident}-{name}.png"), "wb") as out:
            out.write(png(w, h, render(w, h, layer, state, colours)))


if __name__ == "__main__":
    main()
