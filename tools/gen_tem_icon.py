#!/usr/bin/env python3
"""Draws data/res/default_tem.ico, the background of the temperature tray icon.

The icon holds one picture per tray size (16, 24, 32 and 48 pixels), each drawn at
its own size rather than scaled from another, as 32-bit pictures with alpha. The
program writes the temperature over it in black (by default, bold, in the lower part
of the 16 x 16 grid), so the tile is light where the digits go: a white-to-pale-blue
card under a warm orange band, like a tear-off calendar leaf. A dark edge keeps it
apart from a light panel; on a dark panel its light face carries it.

No libraries beyond Python's own: shapes are covered by 4 x 4 samples per pixel.

    python3 tools/gen_tem_icon.py                   # rewrite data/res/default_tem.ico
    python3 tools/gen_tem_icon.py --out FILE.ico    # somewhere else
"""
import argparse
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, '..', 'data', 'res', 'default_tem.ico')
SIZES = (16, 24, 32, 48)
SAMPLES = 4

# The card on the 16-unit grid: its bounds (whole pixels, so the edge is sharp at
# every size), corner radius, and where the band ends.
CARD = (0.0, 0.0, 16.0, 16.0)
RADIUS = 2.6
BAND_BOTTOM = 4.5

EDGE = (47, 59, 76)
BAND_TOP, BAND_BOTTOM_COLOUR = (255, 186, 82), (236, 128, 36)
FACE_TOP, FACE_BOTTOM = (255, 255, 255), (221, 233, 247)


def inside_rounded(x, y, left, top, right, bottom, r):
    """Whether (x, y) lies in the rectangle with rounded corners of radius r."""
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def draw(size):
    """Rows of (r, g, b, a) for one picture of size x size pixels, top row first."""
    k = size / 16.0
    left, top, right, bottom = (v * k for v in CARD)
    radius = RADIUS * k
    edge = max(1.0, round(0.9 * k))
    band = BAND_BOTTOM * k
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    if not inside_rounded(x, y, left, top, right, bottom, radius):
                        continue
                    if not inside_rounded(x, y, left + edge, top + edge, right - edge, bottom - edge,
                                          max(0.0, radius - edge)):
                        colour, alpha = EDGE, 0.92
                    elif y < band:
                        colour, alpha = mix(BAND_TOP, BAND_BOTTOM_COLOUR, (y - top) / max(1.0, band - top)), 1.0
                    else:
                        colour, alpha = mix(FACE_TOP, FACE_BOTTOM, (y - band) / max(1.0, bottom - band)), 1.0
                    r += colour[0] * alpha
                    g += colour[1] * alpha
                    b += colour[2] * alpha
                    a += alpha
            n = SAMPLES * SAMPLES
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
        rows.append(row)
    return rows


def dib(rows):
    """One icon picture: a BITMAPINFOHEADER, the BGRA pixels and the AND mask, bottom row first."""
    size = len(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def ico(pictures):
    """An .ico file holding the pictures, smallest first."""
    out = struct.pack('<HHH', 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    body = b''
    for size, data in pictures:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        body += data
    return out + body


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=DEFAULT_OUT)
    args = ap.parse_args()
    data = ico([(s, dib(draw(s))) for s in SIZES])
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, 'wb') as f:
        f.write(data)
    print(f'{args.out}: {len(data)} bytes, sizes {", ".join(map(str, SIZES))}')


if __name__ == '__main__':
    main()
