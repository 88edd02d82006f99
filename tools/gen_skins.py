#!/usr/bin/env python3
"""Draws the pictures of the shipped skins data/skins/default/ and data/skins/dark/.

Each picture is written here as SVG and rendered with rsvg-convert (Debian package
librsvg2-bin); only the PNGs are committed, the build never runs this. skin.ini files
are written too (GBK, CR LF), so a skin's pictures and layout always match.

    python3 tools/gen_skins.py              # rewrite data/skins/default and data/skins/dark
    python3 tools/gen_skins.py --out DIR    # somewhere else

The panels are translucent with a soft shadow inside the picture's own bounds and a
thin border on both sides of the edge (dark outside, light inside), so they stay
visible on a white desktop as well as on a black one.
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, '..', 'data', 'skins')


def panel_svg(w, h, inset, radius, top, bottom, opacity, border, highlight, extras=''):
    """A rounded panel w x h with a vertical gradient, drop shadow, edge lines."""
    pw, ph = w - 2 * inset, h - 2 * inset
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
  <defs>
    <linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bottom}"/>
    </linearGradient>
    <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/>
      <stop offset="0.45" stop-color="#ffffff" stop-opacity="0.0"/>
    </linearGradient>
    <filter id="shadow" x="-10%" y="-10%" width="120%" height="120%">
      <feGaussianBlur stdDeviation="{max(1.0, inset / 2.2):.2f}"/>
    </filter>
  </defs>
  <rect x="{inset}" y="{inset + 1.2}" width="{pw}" height="{ph}" rx="{radius}" fill="#000" opacity="0.32" filter="url(#shadow)"/>
  <rect x="{inset}" y="{inset}" width="{pw}" height="{ph}" rx="{radius}" fill="url(#fill)" opacity="{opacity}"/>
  <rect x="{inset}" y="{inset}" width="{pw}" height="{ph}" rx="{radius}" fill="url(#gloss)"/>
  {extras}
  <rect x="{inset + 0.5}" y="{inset + 0.5}" width="{pw - 1}" height="{ph - 1}" rx="{radius - 0.5}" fill="none" stroke="{border}" stroke-width="1"/>
  <rect x="{inset + 1.5}" y="{inset + 1.5}" width="{pw - 3}" height="{ph - 3}" rx="{radius - 1.5}" fill="none" stroke="{highlight}" stroke-width="1"/>
</svg>
'''


def line(x1, y1, x2, y2, color):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{color}" stroke-width="1"/>'


# Colours in skin.ini are 0x00BBGGRR numbers written with "$".
def bgr(hex_rgb):
    r, g, b = int(hex_rgb[1:3], 16), int(hex_rgb[3:5], 16), int(hex_rgb[5:7], 16)
    return f'${b:02X}{g:02X}{r:02X}'


def ini_text(pairs):
    lines = ['[SKIN]'] + [f'{k}={v}' for k, v in pairs]
    return ('\r\n'.join(lines) + '\r\n').encode('gbk')


# --- default: the default layout on a light frosted panel -------------------------
#
# The background and the icons keep the default places (a 223 x 168 picture); the
# texts move where the default places would let them overlap or run off the bottom.

DEFAULT_TEXT = '#1f2d44'
DEFAULT_DIM = '#3c4d6b'
DEFAULT_ACCENT = '#17508f'
CJK_FONT = '微软雅黑'   # mapped to WenQuanYi Zen Hei where it is not installed
SMALL_CENTERS = [51, 90, 129, 168, 207]  # centres of the default small icon slots


def label(prefix, left, top, size, color, name=CJK_FONT, style=0):
    return [(f'{prefix}_TOP', top), (f'{prefix}_LEFT', left), (f'{prefix}_SIZE', size),
            (f'{prefix}_COLOR', bgr(color)), (f'{prefix}_NAME', name), (f'{prefix}_STYLE', style)]


def default_skin():
    # Wide and tall enough that the forecast row (icons at the default places, down to
    # y 168 and right to x 223) sits inside the panel.
    bg = panel_svg(222, 168, 3, 13, '#fbfdff', '#dbe6f3', 0.88, 'rgba(30,45,70,0.45)', 'rgba(255,255,255,0.75)',
                   line(14, 100.5, 208, 100.5, 'rgba(40,60,90,0.22)'))
    hint = panel_svg(140, 100, 3, 10, '#fdfeff', '#e6eef7', 0.94, 'rgba(30,45,70,0.5)', 'rgba(255,255,255,0.8)')
    keys = [('OWNERICO', 'icons1')]
    keys += label('LBCITY', 70, 44, 9, DEFAULT_TEXT)
    keys += label('LBW', 20, 66, 9, DEFAULT_TEXT)
    keys += label('LBWPM', 20, 81, 9, DEFAULT_TEXT)
    keys += label('LBF', 20, 96 - 2, 9, DEFAULT_DIM)
    for k, cx in enumerate(SMALL_CENTERS, 1):
        keys += label(f'LBCPT{k}', cx - 12, 113, 9, DEFAULT_TEXT)
    keys += label('LBWD0', 70, 16, 15, DEFAULT_ACCENT, 'Verdana', 1)
    for k, cx in enumerate(SMALL_CENTERS, 1):
        keys += label(f'LBWD{k}', cx - 14, 125, 8, DEFAULT_DIM, 'Tahoma')
    keys += [('HintBitmapName', 'hint.png'), ('BgBitmapName', 'bg.png'),
             ('HINT_X', 14), ('HINT_Y', 12), ('HINT_WIDTH', 112), ('HINT_HEIGHT', 76),
             ('HINT_NAME', CJK_FONT), ('HINT_COLOR', bgr(DEFAULT_TEXT)), ('HINT_SIZE', 9)]
    return {'bg.png': bg, 'hint.png': hint}, keys


# --- dark: a wide dark strip, today on the left, five days in columns ---------------

DARK_TEXT = '#f2f5fa'
DARK_DIM = '#b9c4d6'
DARK_ACCENT = '#ffd27a'
DARK_CENTERS = [217 + 34 * i for i in range(5)]


def dark_skin():
    bg = panel_svg(372, 96, 3, 12, '#323c4e', '#191f2a', 0.80, 'rgba(0,0,0,0.55)', 'rgba(255,255,255,0.14)',
                   line(193.5, 14, 193.5, 86, 'rgba(255,255,255,0.16)'))
    hint = panel_svg(150, 104, 3, 10, '#323c4e', '#191f2a', 0.92, 'rgba(0,0,0,0.6)', 'rgba(255,255,255,0.16)')
    keys = [('OWNERICO', 'icons1'), ('BG_TOP', 6), ('BG_LEFT', 6),
            ('W0_TOP', 20), ('W0_LEFT', 16)]
    for k, cx in enumerate(DARK_CENTERS, 1):
        keys += [(f'W{k}_TOP', 34), (f'W{k}_LEFT', cx - 16)]
    keys += label('LBCITY', 88, 40, 9, DARK_TEXT)
    keys += label('LBW', 88, 56, 9, DARK_DIM)
    keys += label('LBWPM', 88, 70, 9, DARK_DIM)
    keys += label('LBF', 88, 84 - 1, 8, DARK_DIM)
    for k, cx in enumerate(DARK_CENTERS, 1):
        keys += label(f'LBCPT{k}', cx - 12, 16, 9, DARK_TEXT)
    keys += label('LBWD0', 88, 13, 15, DARK_ACCENT, 'Verdana', 1)
    for k, cx in enumerate(DARK_CENTERS, 1):
        keys += label(f'LBWD{k}', cx - 14, 70, 8, DARK_DIM, 'Tahoma')
    keys += [('HintBitmapName', 'hint.png'), ('BgBitmapName', 'bg.png'),
             ('HINT_X', 14), ('HINT_Y', 12), ('HINT_WIDTH', 122), ('HINT_HEIGHT', 80),
             ('HINT_NAME', CJK_FONT), ('HINT_COLOR', bgr(DARK_TEXT)), ('HINT_SIZE', 9)]
    return {'bg.png': bg, 'hint.png': hint}, keys


SKINS = {'default': default_skin, 'dark': dark_skin}


def render(svg, path):
    with tempfile.NamedTemporaryFile('w', suffix='.svg', delete=False) as f:
        f.write(svg)
        name = f.name
    try:
        subprocess.run(['rsvg-convert', '-f', 'png', '-o', path, name], check=True)
    finally:
        os.unlink(name)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=DEFAULT_OUT)
    args = ap.parse_args()
    for name, make in SKINS.items():
        folder = os.path.join(args.out, name)
        os.makedirs(folder, exist_ok=True)
        pictures, keys = make()
        for file, svg in pictures.items():
            render(svg, os.path.join(folder, file))
        with open(os.path.join(folder, 'skin.ini'), 'wb') as f:
            f.write(ini_text(keys))
        print(folder)
    return 0


if __name__ == '__main__':
    sys.exit(main())
