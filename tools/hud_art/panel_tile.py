#!/usr/bin/env python3
"""Writes assets/hud/ui/s_bg_04_png.png, the faint tile every arena panel lays over its fill.

White pixels whose alpha carries the pattern (the panel tints and fades it): a brushed grain
along x, a fine diagonal weave and a sparse speckle, all periodic in the tile so it repeats
without seams. Seeded, so the file is the same on every run. Standard library only.
"""
import math
import random
import struct
import sys
import zlib
from pathlib import Path

SIZE = 128


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    rng = random.Random(4)
    # Grain: one random level per row, smoothed along y, wobbling slowly along x.
    levels = [rng.random() for _ in range(SIZE)]
    grain = [(levels[y - 1] + 2 * levels[y] + levels[(y + 1) % SIZE]) / 4 for y in range(SIZE)]
    speckle = {(rng.randrange(SIZE), rng.randrange(SIZE)) for _ in range(90)}
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            wobble = 0.5 + 0.5 * math.sin(2 * math.pi * (x / SIZE * 2 + y / SIZE))
            a = 70 + 90 * grain[y] * (0.7 + 0.3 * wobble)
            # A weave of two diagonals every 8 px, the second fainter.
            if (x + y) % 8 == 0:
                a += 55
            if (x - y) % 16 == 0:
                a += 30
            if (x, y) in speckle:
                a += 80
            row += [255, 255, 255, max(0, min(255, int(a)))]
        rows.append(row)
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/hud/ui/s_bg_04_png.png")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
