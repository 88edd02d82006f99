#!/usr/bin/env python3
"""Draws the settings dialog's pictures in data/res/ and the dark skin's toolbar file.

    /usr/bin/python3 tools/gen_dialog_pictures.py            # rewrite data/res and data/skins/dark/dark.ini
    /usr/bin/python3 tools/gen_dialog_pictures.py --out DIR  # DIR/res and DIR/skins/dark instead

Pictures (all drawn here as SVG and rendered with rsvg-convert, Debian librsvg2-bin;
the BMP backgrounds are converted with ImageMagick):

  main.png                      the frame around the dialog (333 x 452; the dialog
                                sits at (32, 91) and measures 269 x 329; the program
                                writes "Nubelo" at (22, 40) under the emblem)
  toolbar.bmp                   the toolbar strip, 269 x 49
  <button>_cool.png, _hot.png   the four toolbar buttons, 46 x 48: cityset, syscfg,
                                netset, about; hot while the program has the focus,
                                cool (grey) while another program has it
  toolbar_dark.bmp, <button>_dark_cool.png, _dark_hot.png
                                the same for the dark skin, named by skins/dark/dark.ini
  findcode.png, clearcity.png   the two small buttons of the city page, 22 x 22
  save.png, cancel.png          the pictures of "保存" and "取消", 16 x 16
  about_logo.png                the logo of the about page, 227 x 53

The default skin carries no toolbar file: its toolbar is the program's defaults. The
shapes follow the shipped skins (tools/gen_skins.py): translucent rounded panels with
a dark outer and a light inner edge, so the frame stands out on light and dark
desktops alike.
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gen_skins import DEFAULT_ACCENT, DEFAULT_TEXT, DEFAULT_DIM, DARK_ACCENT, ini_text, panel_svg, render  # noqa: E402

DEFAULT_OUT = os.path.join(HERE, '..', 'data')

CJK = "WenQuanYi Zen Hei"
LATIN = "DejaVu Sans"

DIALOG_AT = (32, 91)
DIALOG_SIZE = (269, 329)
FRAME_SIZE = (DIALOG_AT[0] * 2 + DIALOG_SIZE[0], DIALOG_AT[1] + DIALOG_SIZE[1] + DIALOG_AT[0])
TOOLBAR_SIZE = (DIALOG_SIZE[0], 49)
BUTTON_SIZE = (46, 48)

# The buttons: file stem, caption, and the icon drawn in a 24 x 24 box.
BUTTONS = [('cityset', '城市'), ('syscfg', '常规'), ('netset', '网络'), ('about', '关于')]


def svg(w, h, body, defs=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def text(x, y, s, size, color, family=CJK, weight='normal', anchor='start', opacity=1.0):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'fill="{color}" fill-opacity="{opacity}" text-anchor="{anchor}">{s}</text>')


# --- the weather emblem: a sun half behind a cloud, in a box of 40 x 30 -------------

def emblem(x, y, scale=1.0, sun='#ffb52e', cloud='#ffffff', edge='#3b5680'):
    rays = ''.join(
        f'<line x1="{13 + 8.5 * math.cos(a):.2f}" y1="{11 + 8.5 * math.sin(a):.2f}" '
        f'x2="{13 + 11.5 * math.cos(a):.2f}" y2="{11 + 11.5 * math.sin(a):.2f}" '
        f'stroke="{sun}" stroke-width="1.8" stroke-linecap="round"/>'
        for a in (math.pi * k / 4 for k in range(8)))
    cloud_path = ('M10 29 h22 a6.5 6.5 0 0 0 0.5 -13 a9 9 0 0 0 -17 -2.5 a6.5 6.5 0 0 0 -5.5 15.5 z')
    return (f'<g transform="translate({x},{y}) scale({scale})">{rays}'
            f'<circle cx="13" cy="11" r="6.5" fill="{sun}"/>'
            f'<path d="{cloud_path}" fill="{edge}" fill-opacity="0.35" transform="translate(0.6,1)"/>'
            f'<path d="{cloud_path}" fill="{cloud}" stroke="{edge}" stroke-width="1.1"/></g>')


# --- the toolbar icons, each in a 24 x 24 box ---------------------------------------

def icon_city(c, accent):
    return (f'<path d="M12 1.5 C7.3 1.5 4 5 4 9.3 C4 15.2 12 22.5 12 22.5 C12 22.5 20 15.2 20 9.3 C20 5 16.7 1.5 12 1.5 Z" '
            f'fill="{c}" stroke="{accent}" stroke-width="1" stroke-opacity="0.6"/>'
            f'<circle cx="12" cy="9.3" r="3.2" fill="#ffffff"/>')


def icon_general(c, accent):
    teeth = []
    for k in range(8):
        a = math.pi * k / 4
        teeth.append(f'<rect x="10" y="0.8" width="4" height="5" rx="1" fill="{c}" '
                     f'transform="rotate({math.degrees(a):.1f} 12 12)"/>')
    return (''.join(teeth) + f'<circle cx="12" cy="12" r="8" fill="{c}"/>'
            f'<circle cx="12" cy="12" r="3.4" fill="#ffffff"/>'
            f'<circle cx="12" cy="12" r="3.4" fill="none" stroke="{accent}" stroke-width="1" stroke-opacity="0.5"/>')


def icon_network(c, accent):
    return (f'<circle cx="12" cy="12" r="10" fill="{c}"/>'
            f'<g fill="none" stroke="#ffffff" stroke-width="1.3" stroke-opacity="0.9">'
            f'<ellipse cx="12" cy="12" rx="4.3" ry="10"/><line x1="12" y1="2" x2="12" y2="22"/>'
            f'<line x1="2.3" y1="9" x2="21.7" y2="9"/><line x1="2.3" y1="15" x2="21.7" y2="15"/></g>'
            f'<circle cx="12" cy="12" r="10" fill="none" stroke="{accent}" stroke-width="1" stroke-opacity="0.6"/>')


def icon_about(c, accent):
    return (f'<circle cx="12" cy="12" r="10" fill="{c}"/>'
            f'<circle cx="12" cy="12" r="10" fill="none" stroke="{accent}" stroke-width="1" stroke-opacity="0.6"/>'
            f'<circle cx="12" cy="7" r="1.7" fill="#ffffff"/>'
            f'<rect x="10.4" y="10" width="3.2" height="8.5" rx="1" fill="#ffffff"/>')


ICONS = {'cityset': icon_city, 'syscfg': icon_general, 'netset': icon_network, 'about': icon_about}


def button_svg(stem, caption, color, edge, caption_color, glow=None):
    """A toolbar button: the icon centred at the top, the caption under it. glow: a
    soft light behind the icon (hot pictures of the dark toolbar)."""
    w, h = BUTTON_SIZE
    defs = ('<filter id="shade" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="0.8"/><feOffset dy="0.8"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="0.35"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    back = f'<circle cx="{w / 2}" cy="16" r="14" fill="{glow}" fill-opacity="0.16"/>' if glow else ''
    body = (back + f'<g transform="translate({(w - 24) / 2},4)" filter="url(#shade)">{ICONS[stem](color, edge)}</g>'
            + text(w / 2, 43, caption, 12, caption_color, anchor='middle'))
    return svg(w, h, body, defs)


# Hot: the icons in their colours; cool: the same in grey, the caption dimmed.
LIGHT_TOOLBAR = {
    'background': ('#fbfcfe', '#e4eaf2', '#b4bfcf'),
    'hot': {'cityset': '#e0553d', 'syscfg': '#5d6f8c', 'netset': '#2f86d6', 'about': DEFAULT_ACCENT},
    'hot_edge': '#1c2940', 'hot_caption': DEFAULT_TEXT, 'hot_glow': None,
    'cool': '#a3abb8', 'cool_edge': '#6d7685', 'cool_caption': '#7a8494',
}
DARK_TOOLBAR = {
    'background': ('#343e51', '#1d2330', '#0e1118'),
    'hot': {'cityset': '#ff8a65', 'syscfg': '#c6d0e0', 'netset': '#6ab0ff', 'about': DARK_ACCENT},
    'hot_edge': '#0e1118', 'hot_caption': '#f2f5fa', 'hot_glow': None,
    'cool': '#6f7889', 'cool_edge': '#0e1118', 'cool_caption': '#8a94a6',
}


def toolbar_svg(top, bottom, rule):
    w, h = TOOLBAR_SIZE
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
            f'<line x1="0" y1="0.5" x2="{w}" y2="0.5" stroke="#ffffff" stroke-opacity="0.25"/>'
            f'<line x1="0" y1="{h - 0.5}" x2="{w}" y2="{h - 0.5}" stroke="{rule}"/>')
    return svg(w, h, body, defs)


def toolbar_pictures(style, suffix):
    """{file name: svg} of one toolbar: background and eight button pictures."""
    pictures = {f'toolbar{suffix}.bmp': toolbar_svg(*style['background'])}
    for stem, caption in BUTTONS:
        pictures[f'{stem}{suffix}_hot.png'] = button_svg(stem, caption, style['hot'][stem], style['hot_edge'],
                                                         style['hot_caption'], style['hot_glow'])
        pictures[f'{stem}{suffix}_cool.png'] = button_svg(stem, caption, style['cool'], style['cool_edge'],
                                                          style['cool_caption'])
    return pictures


# --- the frame --------------------------------------------------------------------

def frame_svg():
    w, h = FRAME_SIZE
    dx, dy = DIALOG_AT
    dw, dh = DIALOG_SIZE
    extras = (
        # Header: the emblem over the program's own "Nubelo" at (22, 40), the title
        # right of them, a rule above the dialog.
        emblem(19, 8, 1.0)
        + text(74, 45, '设置', 22, DEFAULT_ACCENT, weight='bold')
        + text(76, 66, '城市 · 常规 · 网络 · 关于', 11, DEFAULT_DIM, opacity=0.85)
        + f'<rect x="{dx}" y="{dy - 9}" width="{dw}" height="2" rx="1" fill="{DEFAULT_ACCENT}" opacity="0.75"/>'
        # The dialog's well: a soft shadow and an edge, white inside.
        + f'<rect x="{dx - 1}" y="{dy}" width="{dw + 2}" height="{dh + 1.5}" fill="#000" opacity="0.22" filter="url(#well)"/>'
        + f'<rect x="{dx - 0.5}" y="{dy - 0.5}" width="{dw + 1}" height="{dh + 1}" fill="#ffffff" '
          f'stroke="rgba(30,45,70,0.45)" stroke-width="1"/>')
    panel = panel_svg(w, h, 4, 14, '#fbfdff', '#e3ebf5', 0.95, 'rgba(30,45,70,0.5)', 'rgba(255,255,255,0.8)',
                      extras)
    # The well's blur joins the panel's own filters.
    return panel.replace('</defs>', '<filter id="well" x="-5%" y="-5%" width="110%" height="110%">'
                                    '<feGaussianBlur stdDeviation="2"/></filter>\n  </defs>', 1)


# --- small pictures -----------------------------------------------------------------

def small_button_svg(glyph):
    """22 x 22: a rounded light button face with a glyph."""
    defs = ('<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#dfe6ef"/></linearGradient>')
    body = ('<rect x="0.5" y="0.5" width="21" height="21" rx="4" fill="url(#face)" stroke="#8795aa"/>'
            '<rect x="1.5" y="1.5" width="19" height="19" rx="3" fill="none" stroke="#ffffff" stroke-opacity="0.9"/>'
            + glyph)
    return svg(22, 22, body, defs)


FINDCODE = ('<circle cx="9.5" cy="9.5" r="4.6" fill="#e8f1fb" stroke="#144b87" stroke-width="1.8"/>'
            '<line x1="12.9" y1="12.9" x2="17" y2="17" stroke="#144b87" stroke-width="2.6" stroke-linecap="round"/>')
CLEARCITY = ('<g stroke="#5d6f8c" stroke-width="1.4" stroke-linecap="round">'
             '<line x1="5" y1="6.5" x2="13" y2="6.5"/><line x1="5" y1="10" x2="11" y2="10"/>'
             '<line x1="5" y1="13.5" x2="9" y2="13.5"/></g>'
             '<g stroke="#d2402a" stroke-width="2" stroke-linecap="round">'
             '<line x1="11.5" y1="11.5" x2="17" y2="17"/><line x1="17" y1="11.5" x2="11.5" y2="17"/></g>')
SAVE = svg(16, 16, '<path d="M2.5 8.5 L6.3 12.2 L13.5 3.8" fill="none" stroke="#1f8a3b" stroke-width="2.4" '
                   'stroke-linecap="round" stroke-linejoin="round"/>')
CANCEL = svg(16, 16, '<g stroke="#c8372d" stroke-width="2.4" stroke-linecap="round">'
                     '<line x1="3.5" y1="3.5" x2="12.5" y2="12.5"/><line x1="12.5" y1="3.5" x2="3.5" y2="12.5"/></g>')


def about_logo_svg():
    w, h = 227, 53
    body = (emblem(6, 8, 1.25)
            + text(64, 29, '桌面', 22, DEFAULT_ACCENT, weight='bold')
            + text(110, 29, 'Nubelo', 22, DEFAULT_ACCENT, family=LATIN, weight='bold')
            + text(65, 46, '桌面天气预报', 12, DEFAULT_DIM)
            + f'<rect x="64" y="35" width="150" height="1" fill="{DEFAULT_ACCENT}" opacity="0.3"/>')
    return svg(w, h, body)


def write_picture(svg_text, path):
    if path.endswith('.bmp'):
        with tempfile.NamedTemporaryFile(suffix='.png', delete=False) as f:
            png = f.name
        try:
            render(svg_text, png)
            # Qt reads 24-bit BMP; the strip is opaque.
            subprocess.run(['convert', png, '-alpha', 'off', 'BMP3:' + path], check=True)
        finally:
            os.unlink(png)
    else:
        render(svg_text, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=DEFAULT_OUT)
    args = ap.parse_args()
    res = os.path.join(args.out, 'res')
    os.makedirs(res, exist_ok=True)
    pictures = {'main.png': frame_svg(), 'findcode.png': small_button_svg(FINDCODE),
                'clearcity.png': small_button_svg(CLEARCITY), 'save.png': SAVE, 'cancel.png': CANCEL,
                'about_logo.png': about_logo_svg()}
    pictures.update(toolbar_pictures(LIGHT_TOOLBAR, ''))
    pictures.update(toolbar_pictures(DARK_TOOLBAR, '_dark'))
    for name, text_svg in pictures.items():
        write_picture(text_svg, os.path.join(res, name))
    # The dark skin's toolbar: the default places, its own pictures.
    keys = []
    places = {'cityset': (5, 0), 'syscfg': (53, 0), 'netset': (100, 0), 'about': (195, 0)}
    for stem, _ in BUTTONS:
        keys += [(f'img_{stem}_left', places[stem][0]), (f'img_{stem}_top', places[stem][1]),
                 (f'{stem}bmp_cool', f'{stem}_dark_cool.png'), (f'{stem}bmp_hot', f'{stem}_dark_hot.png')]
    keys.append(('toolbarbmp', 'toolbar_dark.bmp'))
    dark = os.path.join(args.out, 'skins', 'dark')
    os.makedirs(dark, exist_ok=True)
    with open(os.path.join(dark, 'dark.ini'), 'wb') as f:
        f.write(ini_text(keys))
    print(res)
    return 0


if __name__ == '__main__':
    sys.exit(main())
