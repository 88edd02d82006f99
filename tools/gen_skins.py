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


def panel_svg(w, h, inset, radius, top, bottom, opacity, border, highlight, extras='', gloss=0.22,
              plain_band=None, middle=None):
    """A rounded panel w x h with a vertical gradient, drop shadow, edge lines.
    plain_band=(y0, y1): the fill is the colour middle from row y0 to row y1 and
    changes only above and below, so the picture can be stretched there (pass
    gloss=0 too, and keep the corners out of the band)."""
    pw, ph = w - 2 * inset, h - 2 * inset
    if plain_band:
        y0, y1 = plain_band
        stops = [(0, top), (y0 / h, middle), (y1 / h, middle), (1, bottom)]
        axis = f'gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{h}"'
    else:
        stops = [(0, top), (1, bottom)]
        axis = 'x1="0" y1="0" x2="0" y2="1"'
    fill = ''.join(f'\n      <stop offset="{o:.4f}" stop-color="{c}"/>' for o, c in stops)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
  <defs>
    <linearGradient id="fill" {axis}>{fill}
    </linearGradient>
    <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff" stop-opacity="{gloss}"/>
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


# Room the texts need, in pixels, with the fonts the skins name (9 pt is 12 px; the
# composer draws a 1 px shadow right and down). Positions below keep every text at
# least 4 px from its neighbours and from the icons with these texts at once:
# "乌鲁木齐 12月12日 星期六" or "正在查询乌鲁木齐[100%]..." (144 px), "-26~-15℃" in
# 15 pt bold (114 x 24), "-28/-17" in every forecast slot (44 x 14), "风向:西北风6-7级"
# (94 px), and a morning or afternoon text of up to seven characters (112 px).
# tests/integration/shipped_skin_layout_test.cpp checks this with the real fonts.
CJK_FONT = '微软雅黑'   # mapped to WenQuanYi Zen Hei where it is not installed
NUM_FONT = 'Tahoma'     # mapped to DejaVu Sans
ROW_PITCH = 21          # 9 pt CJK rows: 16 px line, shadow, 4 px free
COLUMN_PITCH = 50       # forecast columns: "-28/-17" is 44 px, shadow, 4 px free
SMALL_ICON = 32


def label(prefix, left, top, size, color, name=CJK_FONT, style=0):
    return [(f'{prefix}_TOP', top), (f'{prefix}_LEFT', left), (f'{prefix}_SIZE', size),
            (f'{prefix}_COLOR', bgr(color)), (f'{prefix}_NAME', name), (f'{prefix}_STYLE', style)]


def forecast_keys(first_centre, caption_top, icon_top, temp_top, caption_color, temp_color):
    """Five columns: the day caption, the small icon and "low/high", each centred on
    its column as far as a left-aligned text allows: the temperature's left edge is
    placed for a 32 px text such as "12/21", so "-28/-17" leans 6 px right and "5/9"
    5 px left."""
    keys = []
    centres = [first_centre + COLUMN_PITCH * k for k in range(5)]
    for k, cx in enumerate(centres, 1):
        keys += [(f'W{k}_TOP', icon_top), (f'W{k}_LEFT', cx - SMALL_ICON // 2)]
    caption_keys, temp_keys = [], []
    for k, cx in enumerate(centres, 1):
        caption_keys += label(f'LBCPT{k}', cx - 12, caption_top, 9, caption_color)
        temp_keys += label(f'LBWD{k}', cx - 16, temp_top, 9, temp_color, NUM_FONT)
    return keys, caption_keys, temp_keys


def skin_keys(bg_at, icon0_at, temp_at, city_at, rows_at, columns, text, dim, accent, row_colors):
    """skin.ini of a layout: the background and today's large icon at their top-left
    corners, today's temperature (15 pt bold) and caption, the morning, afternoon and
    wind rows from rows_at downwards, the forecast columns (forecast_keys' first
    four arguments) and the pop-up's text area."""
    keys = [('OWNERICO', 'icons1'), ('BG_TOP', bg_at[1]), ('BG_LEFT', bg_at[0]),
            ('W0_TOP', icon0_at[1]), ('W0_LEFT', icon0_at[0])]
    icons, captions, temps = forecast_keys(*columns, text, dim)
    keys += icons
    keys += label('LBCITY', *city_at, 9, text)
    for k, (prefix, color) in enumerate(zip(('LBW', 'LBWPM', 'LBF'), row_colors)):
        keys += label(prefix, rows_at[0], rows_at[1] + k * ROW_PITCH, 9, color)
    keys += captions
    keys += label('LBWD0', *temp_at, 15, accent, 'Verdana', 1)
    keys += temps
    keys += [('HintBitmapName', 'hint.png'), ('BgBitmapName', 'bg.png'), ('MainFormBitmap', 'main.png'),
             ('HINT_X', HINT_X), ('HINT_Y', HINT_Y), ('HINT_WIDTH', HINT_WIDTH), ('HINT_HEIGHT', HINT_HEIGHT),
             ('HINT_NAME', CJK_FONT), ('HINT_COLOR', bgr(text)), ('HINT_SIZE', 9), ('HINT_STYLE', 0),
             ('HINT_SPLIT', HINT_SPLIT), ('HintBottomOffset', 0)]
    return keys


# The detail pop-up's text area: seven lines of 9 pt (17 px line spacing + HINT_SPLIT)
# and the widest line ("节日:端午节 芒种 环境日", 131 px). Above and below it sit the
# rounded corners and the shadow; the band of the text area itself has the same
# pixels on every row, since the pop-up stretches it when an eighth line comes.
HINT_X, HINT_Y, HINT_WIDTH, HINT_HEIGHT, HINT_SPLIT = 16, 18, 144, 136, 2
HINT_W, HINT_H = HINT_X + HINT_WIDTH + 14, HINT_Y + HINT_HEIGHT + 18


def hint_svg(top, middle, bottom, opacity, border, highlight, accent):
    """The pop-up's panel with an accent bar along its top edge."""
    bar = f'<rect x="10" y="6" width="{HINT_W - 20}" height="2" rx="1" fill="{accent}" opacity="0.85"/>'
    return panel_svg(HINT_W, HINT_H, 3, 8, top, bottom, opacity, border, highlight, bar, gloss=0,
                     plain_band=(HINT_Y, HINT_Y + HINT_HEIGHT), middle=middle)


# --- default: a light frosted panel, today's large icon over its top-left corner ----
#
# Today's block: the large icon, right of it the temperature and the caption, below
# the morning, afternoon and wind rows; under a divider the five forecast columns
# with the day caption, the temperature and the small icon.

DEFAULT_TEXT = '#1c2940'
DEFAULT_DIM = '#2f3f5c'
DEFAULT_ACCENT = '#144b87'
DEFAULT_BG = (10, 10, 280, 222)   # left, top, width, height of bg.png in the widget


def default_skin():
    left, top, w, h = DEFAULT_BG
    divider = 137 - top + 0.5
    bg = panel_svg(w, h, 3, 13, '#fbfdff', '#e3ebf5', 0.93, 'rgba(30,45,70,0.45)', 'rgba(255,255,255,0.75)',
                   line(14, divider, w - 14, divider, 'rgba(40,60,90,0.22)'))
    hint = hint_svg('#ffffff', '#f7fafd', '#e9eff7', 0.96, 'rgba(30,45,70,0.5)', 'rgba(255,255,255,0.8)',
                    DEFAULT_ACCENT)
    keys = skin_keys((left, top), (0, 0), (74, 17), (74, 48), (20, 72), (49, 143, 185, 165),
                     DEFAULT_TEXT, DEFAULT_DIM, DEFAULT_ACCENT, (DEFAULT_TEXT, DEFAULT_TEXT, DEFAULT_DIM))
    return {'bg.png': bg, 'hint.png': hint}, keys


# --- dark: a wide dark strip, today on the left, the five days in columns -----------
#
# Left of the divider today's large icon, the temperature and the morning, afternoon
# and wind rows; right of it the caption (city and date, or the status) heads the
# five forecast columns.

DARK_TEXT = '#f2f5fa'
DARK_DIM = '#c6d0e0'
DARK_ACCENT = '#ffd27a'
DARK_BG = (6, 6, 483, 114)


def dark_skin():
    left, top, w, h = DARK_BG
    divider = 216 - left + 0.5
    bg = panel_svg(w, h, 3, 12, '#2c3546', '#181d28', 0.93, 'rgba(0,0,0,0.55)', 'rgba(255,255,255,0.14)',
                   line(divider, 14, divider, h - 14, 'rgba(255,255,255,0.16)'), gloss=0.08)
    hint = hint_svg('#303a4c', '#242c3a', '#1c222d', 0.95, 'rgba(0,0,0,0.6)', 'rgba(255,255,255,0.16)',
                    DARK_ACCENT)
    keys = skin_keys((left, top), (16, 28), (90, 16), (232, 15), (90, 47), (248, 37, 58, 94),
                     DARK_TEXT, DARK_DIM, DARK_ACCENT, (DARK_DIM,) * 3)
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
