#!/usr/bin/env python3
"""Draws the pictures of the widget's context menu, src/settings/menu_icons/.

One PNG per slot of the menu's image list that an item uses, NN.png at 16 x 16 and
NN@2x.png at 32 x 32 for screens that scale by two:

    00 刷新             a green circular arrow
    01 配置             a steel gear
    02 关于...          a blue disc with an "i"
    04 退出             a red disc with the power sign
    05 皮肤             a painter's palette
    06 风格, 编辑皮肤, 下载更多插件...   a paint brush
    08 输入城市名称     a pencil over a text line
    09 插件             a puzzle piece
    10 城市             two town buildings with lit windows

The look is the shipped weather icons' (tools/gen_weather_icons.py, whose drawing
helpers this uses): gradients lit from the upper left, every object edged by its own
silhouette one pixel wider in a dark translucent colour, a soft shadow below, so an
icon reads on a light and on a dark menu. Rendered with rsvg-convert (Debian package
librsvg2-bin); the output is committed, the build only packs it into the program.

    python3 tools/gen_menu_icons.py                      # rewrite src/settings/menu_icons
    python3 tools/gen_menu_icons.py --out DIR            # somewhere else
    python3 tools/gen_menu_icons.py --preview FILE.png   # the icons at 1x and 2x on a
                                                         # light and a dark menu colour
"""
import argparse
import math
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gen_weather_icons import Icon, circle, contact_sheet, line, path, rect, render  # noqa: E402

DEFAULT_OUT = os.path.join(HERE, '..', 'src', 'settings', 'menu_icons')
SIZES = {'': 16, '@2x': 32}

# Coordinates are in the weather icons' 64 x 64 box; one 16 px output pixel is 4 units.


def refresh(ic):
    # Three quarters of a ring, running clockwise from the upper right round the
    # bottom to the upper left, where an arrow head points on across the gap.
    cx, cy, r = 32, 34, 19
    a0, a1 = math.radians(-40), math.radians(225)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    g = ic.gradient('refresh', [(0, '#8ee07a'), (1, '#2f9a2a')], user=True, x1=0, y1=10, x2=0, y2=56)
    ic.obj([path('M%g %g A%g %g 0 1 1 %g %g' % (x0, y0, r, r, x1, y1))], stroke=g, width=10, cap='butt')
    tx, ty = -math.sin(a1), math.cos(a1)      # direction of travel at the end
    nx, ny = math.cos(a1), math.sin(a1)       # outwards
    ic.obj([path('M%g %g L%g %g L%g %g Z' % (x1 + 11 * nx, y1 + 11 * ny, x1 + 14 * tx, y1 + 14 * ty,
                                            x1 - 11 * nx, y1 - 11 * ny))], fill='#3fae36')


def gear(ic):
    cx, cy = 32, 32
    teeth, r_out, r_in = 8, 27, 20
    pts = []
    for k in range(teeth):
        base = 2 * math.pi * k / teeth
        for da, r in [(-0.22, r_in), (-0.14, r_out), (0.14, r_out), (0.22, r_in)]:
            pts.append((cx + r * math.cos(base + da), cy + r * math.sin(base + da)))
    d = 'M' + ' L'.join('%.2f %.2f' % p for p in pts) + ' Z'
    # The hole, drawn the other way round so the even-odd rule cuts it out.
    hole = 8.5
    d += ' M%g %g A%g %g 0 1 0 %g %g A%g %g 0 1 0 %g %g Z' % (
        cx + hole, cy, hole, hole, cx - hole, cy, hole, hole, cx + hole, cy)
    g = ic.gradient('gear', [(0, '#e4eaf0'), (0.5, '#9fadbb'), (1, '#5d6b7a')])
    ic.obj(['path fill-rule="evenodd" d="%s"' % d], fill=g)


def about(ic):
    g = ic.gradient('about', [(0, '#9fd0ff'), (0.6, '#3d8fe0'), (1, '#1f5fae')],
                    radial=True, cx=0.38, cy=0.32, r=0.8)
    ic.obj([circle(32, 32, 27)], fill=g)
    ic.obj([circle(32, 18.5, 5)], fill='#ffffff', outline=False)
    ic.obj([rect(27, 27, 10, 24, 3)], fill='#ffffff', outline=False)


def power(ic):
    g = ic.gradient('power', [(0, '#ff9a8a'), (0.6, '#e23b2e'), (1, '#a51d16')],
                    radial=True, cx=0.38, cy=0.32, r=0.8)
    ic.obj([circle(32, 32, 27)], fill=g)
    r = 13.5
    a0, a1 = math.radians(-55), math.radians(235)
    ic.obj([path('M%g %g A%g %g 0 1 0 %g %g' % (32 + r * math.cos(a1), 35 + r * math.sin(a1), r, r,
                                               32 + r * math.cos(a0), 35 + r * math.sin(a0)))],
           stroke='#ffffff', width=6.5, outline=False)
    ic.obj([line(32, 14, 32, 33)], stroke='#ffffff', width=6.5, outline=False)


def palette(ic):
    # A rounded board with a thumb hole at the lower right and five paint spots.
    d = ('M32 7 C50 7 60 18 60 30 C60 40 52 42 46 40 C40 38 37 43 40 48 C43 54 38 58 30 58 '
         'C15 58 5 47 5 32 C5 17 17 7 32 7 Z')
    g = ic.gradient('palette', [(0, '#f7e2b8'), (1, '#c99a55')])
    ic.obj([path(d)], fill=g)
    for (x, y), colour in [((20, 22), '#e8382c'), ((33, 17), '#f6c21c'), ((46, 23), '#2fa84f'),
                           ((16, 37), '#2f7fe0'), ((26, 47), '#9a46c9')]:
        ic.obj([circle(x, y, 5.6)], fill=colour)


def brush(ic):
    # A brush lying from the lower left (tip with paint) to the upper right (handle).
    g_handle = ic.gradient('handle', [(0, '#e09a52'), (1, '#8c4f1c')], user=True, x1=30, y1=20, x2=44, y2=34)
    ic.obj([path('M36 28 L52 8 C55 5 60 10 57 13 L40 32 Z')], fill=g_handle)
    ic.obj([path('M26 33 L36 26 L42 32 L34 42 Z')], fill='#c7cfd8')
    g_tip = ic.gradient('tip', [(0, '#6db8ff'), (1, '#1f5fae')])
    ic.obj([path('M26 33 L34 42 C30 50 22 58 6 58 C10 50 12 38 26 33 Z')], fill=g_tip)


def pencil(ic):
    # A text line to write on, and a yellow pencil across it.
    ic.obj([rect(6, 46, 52, 10, 2)], fill='#ffffff')
    ic.obj([line(11, 51, 36, 51)], stroke='#7d8794', width=2.5, outline=False)
    g = ic.gradient('pencil', [(0, '#ffe27a'), (1, '#e0a516')], user=True, x1=30, y1=16, x2=42, y2=28)
    ic.obj([path('M18 40 L48 10 L56 18 L26 48 Z')], fill=g)
    ic.obj([path('M48 10 L52 6 C54 4 58 4 60 6 L60 8 C60 10 59 12 56 14 L56 18 Z')], fill='#f08a9a')
    ic.obj([path('M18 40 L26 48 L13 52 Z')], fill='#f3d9b0')
    ic.obj([path('M14.5 47.5 L17.5 50.5 L13 52 Z')], fill='#2b2b2b', outline=False)


def puzzle(ic):
    # One piece: a square with a knob on top and on the right.
    d = ('M10 20 L24 20 C22 15 24 8 31 8 C38 8 40 15 38 20 L52 20 L52 32 '
         'C57 30 62 32 62 39 C62 46 57 48 52 46 L52 58 L10 58 Z')
    g = ic.gradient('puzzle', [(0, '#ffc067'), (0.6, '#f28a1d'), (1, '#c0600a')])
    ic.obj([path(d)], fill=g)


def city(ic):
    g_back = ic.gradient('tower', [(0, '#9fb4cc'), (1, '#5a7391')])
    ic.obj([rect(30, 8, 24, 50, 1.5)], fill=g_back)
    g_front = ic.gradient('house', [(0, '#d8e2ee'), (1, '#8fa3ba')])
    ic.obj([rect(8, 26, 26, 32, 1.5)], fill=g_front)
    windows = [rect(36 + 10 * c, 14 + 10 * r, 5, 5, 0.6) for r in range(4) for c in range(2)]
    windows += [rect(13 + 10 * c, 32 + 10 * r, 5, 5, 0.6) for r in range(2) for c in range(2)]
    ic.obj(windows, fill='#ffd84d', outline=False)


ICONS = {0: refresh, 1: gear, 2: about, 4: power, 5: palette, 6: brush, 8: pencil, 9: puzzle, 10: city}


def preview(out, sheet):
    """Every icon at 1x and 2x on a light and on a dark menu background."""
    contact_sheet([(bg, tile, [os.path.join(out, '%02d%s.png' % (slot, suffix)) for slot in ICONS])
                   for bg in ['#f0f0f0', '#2d2d2d']
                   for suffix, tile in [('', '24x24+4+4'), ('@2x', '40x40+4+4')]],
                  sheet, ['-gravity', 'west', '-scale', '200%'])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--out', default=DEFAULT_OUT)
    ap.add_argument('--preview')
    a = ap.parse_args()
    if not shutil.which('rsvg-convert'):
        sys.exit('rsvg-convert is missing: apt-get install librsvg2-bin')
    out = os.path.normpath(a.out)
    os.makedirs(out, exist_ok=True)
    for slot, draw in ICONS.items():
        for suffix, size in SIZES.items():
            ic = Icon(size)
            draw(ic)
            render(ic.svg(), os.path.join(out, '%02d%s.png' % (slot, suffix)), size)
    if a.preview:
        preview(out, a.preview)
    print('%d menu icons -> %s' % (len(ICONS), out))


if __name__ == '__main__':
    main()
