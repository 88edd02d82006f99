#!/usr/bin/env python3
"""Draws Nubelo's application icon into data/desktop/icons/hicolor/.

The icon of the desktop's menu and launchers: a rounded tile of clear sky with the
sun and a white cloud in front of it, drawn with the helpers of the weather icons
(tools/gen_weather_icons.py), so it has their look: the same sun and cloud, their thin
dark edges and the soft shadow. The tile carries the icon on light and dark menus
alike. Sizes 16 to 256 px as PNG (below 32 px the sun loses its rays, which would
only blur) and the 256 px drawing as the scalable SVG. The output is committed; the
build never runs this.

    python3 tools/gen_app_icon.py                     # rewrite data/desktop/icons
    python3 tools/gen_app_icon.py --out DIR           # somewhere else
    python3 tools/gen_app_icon.py --preview FILE.png  # every size on light and dark
                                                      # backgrounds (ImageMagick)
"""
import argparse
import os
import shutil
import sys

import gen_weather_icons as wi

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, '..', 'data', 'desktop', 'icons', 'hicolor')
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
NAME = 'nubelo'

SKY = ('#7cc4ff', '#2f7fd8')


def draw(ic):
    sky = ic.gradient('sky', [(0, SKY[0]), (1, SKY[1])], x1=0, y1=4, x2=0, y2=60, user=True)
    ic.obj([wi.rect(4, 4, 56, 56, 12)], fill=sky)
    if ic.size < 32:
        wi.sun(ic, 40, 22, 11, rays=None)
        wi.cloud(ic, 7, 27, 0.98, wi.CLOUD_WHITE)
    else:
        wi.sun(ic, 39, 23, 9.5, rays=(2.4, 6.0))
        wi.cloud(ic, 9, 28, 0.9, wi.CLOUD_WHITE)


def icon(size):
    ic = wi.Icon(size)
    draw(ic)
    return ic.svg()


def preview(out, sheet):
    """Every size on white, mid grey, a dark panel colour and black."""
    files = [os.path.join(out, '%dx%d' % (s, s), 'apps', NAME + '.png') for s in SIZES]
    wi.contact_sheet([(bg, '+6+6', files) for bg in ['white', '#bdbdbd', '#2b2e33', 'black']], sheet)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--out', default=DEFAULT_OUT)
    ap.add_argument('--preview')
    a = ap.parse_args()
    if not shutil.which('rsvg-convert'):
        sys.exit('rsvg-convert is missing: apt-get install librsvg2-bin')
    out = os.path.normpath(a.out)
    for size in SIZES:
        folder = os.path.join(out, '%dx%d' % (size, size), 'apps')
        os.makedirs(folder, exist_ok=True)
        wi.render(icon(size), os.path.join(folder, NAME + '.png'), size)
    scalable = os.path.join(out, 'scalable', 'apps')
    os.makedirs(scalable, exist_ok=True)
    with open(os.path.join(scalable, NAME + '.svg'), 'w') as f:
        f.write(icon(256) + '\n')
    if a.preview:
        preview(out, a.preview)
    print('%d sizes and the scalable icon -> %s' % (len(SIZES), out))


if __name__ == '__main__':
    main()
