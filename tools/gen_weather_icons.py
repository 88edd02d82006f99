#!/usr/bin/env python3
"""Draws the shipped weather icon set data/weathericons/icons1/.

Writes weather.ini (section WEATHER, GBK, CR LF) and one PNG per icon name in
large_icons/ (64 x 64, today's slot) and small_icons/ (32 x 32, days 1 to 5),
25.png (unknown weather) among them. Every icon is drawn here as SVG and rendered
with rsvg-convert (Debian package librsvg2-bin); the output is committed, so the
program's build never runs this.

    python3 tools/gen_weather_icons.py                    # rewrite data/weathericons/icons1
    python3 tools/gen_weather_icons.py --out DIR          # somewhere else
    python3 tools/gen_weather_icons.py --svg-dir DIR      # keep the SVG sources too
    python3 tools/gen_weather_icons.py --preview FILE.png # a sheet on light and dark
                                                          # backgrounds (ImageMagick)

Each object is drawn twice: first its silhouette, widened by one pixel, in a dark
translucent colour, then the object itself. So a white cloud keeps a thin edge on a
white desktop, and a soft drop shadow under the whole icon lifts it off any
background; on a dark desktop the colours carry the icon by themselves.
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, '..', 'data', 'weathericons', 'icons1')
SIZES = {'large_icons': 64, 'small_icons': 32}

# --- weather.ini ------------------------------------------------------------------
#
# The exact texts the forecasts use, then the keywords the program falls back on
# (every keyword of its table needs a key here, or a text found by it shows 25),
# then the "A转B" forms whose keyword would choose the wrong picture.
BASE = [
    ('晴', 'sunny'), ('多云', 'cloudy'), ('阴', 'overcast'),
    ('阵雨', 'shower'), ('雷阵雨', 'thunder_shower'), ('雷阵雨伴有冰雹', 'thunder_hail'),
    ('雨夹雪', 'sleet'),
    ('小雨', 'light_rain'), ('中雨', 'moderate_rain'), ('大雨', 'heavy_rain'),
    ('暴雨', 'rainstorm'), ('大暴雨', 'severe_rainstorm'), ('特大暴雨', 'severe_rainstorm'),
    ('阵雪', 'snow_shower'),
    ('小雪', 'light_snow'), ('中雪', 'moderate_snow'), ('大雪', 'heavy_snow'), ('暴雪', 'blizzard'),
    ('雾', 'fog'), ('冻雨', 'freezing_rain'),
    ('沙尘暴', 'sandstorm'), ('浮尘', 'dust'), ('扬沙', 'dust'), ('强沙尘暴', 'sandstorm'),
    ('霾', 'haze'),
    # Range forms of the national forecasts: the heavier end decides.
    ('小到中雨', 'moderate_rain'), ('中到大雨', 'heavy_rain'), ('大到暴雨', 'rainstorm'),
    ('暴雨到大暴雨', 'severe_rainstorm'), ('大暴雨到特大暴雨', 'severe_rainstorm'),
    ('小到中雪', 'moderate_snow'), ('中到大雪', 'heavy_snow'), ('大到暴雪', 'blizzard'),
    # Other texts some services write.
    ('晴间多云', 'partly_cloudy'), ('少云', 'partly_cloudy'), ('多云间晴', 'cloudy'),
    ('冰雹', 'thunder_hail'), ('雷电', 'thunder_shower'), ('雷暴', 'thunder_shower'),
    ('轻雾', 'fog'), ('大雾', 'fog'), ('浓雾', 'fog'), ('强浓雾', 'fog'), ('特强浓雾', 'fog'),
    ('中度霾', 'haze'), ('重度霾', 'haze'), ('严重霾', 'haze'),
    ('阵雨夹雪', 'sleet'), ('小雨夹雪', 'sleet'),
]
# The keywords of the fallback table that are not exact texts above.
KEYWORDS = [('雪', 'moderate_snow'), ('雨', 'moderate_rain')]

# Dust and haze hold no keyword of the program's fallback table, so any change between
# two of them ("浮尘转霾") would show the unknown picture without a key of its own.
# Heaviest first: of two, the heavier decides; dust and sand weigh more than haze.
DUST_AND_HAZE = ['强沙尘暴', '沙尘暴', '扬沙', '浮尘', '严重霾', '重度霾', '中度霾', '霾']


def transitions():
    """The A转B forms that need their own key."""
    out = [
        # Sun and clouds mixed: the keywords would say 多云 or 阴 for all of them.
        ('晴转多云', 'partly_cloudy'), ('多云转晴', 'partly_cloudy'),
        ('阴转晴', 'cloudy'), ('晴转阴', 'cloudy'), ('阴转多云', 'cloudy'),
        # The keywords would take the lighter rain (大雨 comes before 暴雨's 雨 only
        # when the text holds 大雨) or the bare 雨.
        ('小雨转中雨', 'moderate_rain'), ('中雨转大雨', 'heavy_rain'),
        ('大暴雨转暴雨', 'severe_rainstorm'), ('暴雨转大暴雨', 'severe_rainstorm'),
        ('特大暴雨转大暴雨', 'severe_rainstorm'), ('大暴雨转特大暴雨', 'severe_rainstorm'),
    ]
    calm = ['晴', '多云', '阴']
    icon = dict(BASE)
    # Phenomena that are no keyword (or a weak one): beside calm weather they decide.
    for text in ['暴雨', '大暴雨', '暴雪', '阵雪', '雨夹雪', '冻雨', '雾', '大雾', '浓雾', '强浓雾',
                 '特强浓雾'] + DUST_AND_HAZE:
        for other in calm:
            out += [(other + '转' + text, icon[text]), (text + '转' + other, icon[text])]
    for a in DUST_AND_HAZE:
        for b in DUST_AND_HAZE:
            if a != b:
                out.append((a + '转' + b, icon[min(a, b, key=DUST_AND_HAZE.index)]))
    # 暴雨 beside lighter rain, 暴雪 beside lighter snow, sleet beside rain.
    for other in ['阵雨', '雷阵雨', '小雨', '中雨', '大雨']:
        out += [(other + '转暴雨', 'rainstorm'), ('暴雨转' + other, 'rainstorm')]
    for other in ['阵雪', '小雪', '中雪', '大雪']:
        out += [(other + '转暴雪', 'blizzard'), ('暴雪转' + other, 'blizzard')]
    for other in ['阵雨', '小雨', '中雨']:
        out += [(other + '转雨夹雪', 'sleet'), ('雨夹雪转' + other, 'sleet')]
    return out


def ini_entries():
    seen, out = set(), []
    for key, name in BASE + KEYWORDS + transitions():
        if key not in seen:
            seen.add(key)
            out.append((key, name))
    return out


def write_ini(path):
    lines = ['; 天气文字 -> 图标名 (large_icons/ 与 small_icons/ 中的 PNG)',
             '; 由 tools/gen_weather_icons.py 生成', '[WEATHER]']
    lines += ['%s=%s' % kv for kv in ini_entries()]
    with open(path, 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('gbk'))


# --- drawing ----------------------------------------------------------------------
#
# Coordinates are in a 64 x 64 box whatever the output size; `px` is one output pixel
# in those units, so outlines and shadows stay one pixel wide in both sizes.

OUTLINE = '#0f1a26'
OUTLINE_OPACITY = 0.5


class Icon:
    def __init__(self, size):
        self.size = size
        self.px = 64.0 / size
        self.defs = []
        self.body = []
        self.small = size < 48

    def gradient(self, gid, stops, x1=0, y1=0, x2=0, y2=1, radial=False, cx=0.5, cy=0.5, r=0.5,
                 user=False):
        """A gradient over each shape's box, or with user=True over the given
        coordinates of the icon, so the parts of one object share it."""
        s = ''.join('<stop offset="%g" stop-color="%s"/>' % st for st in stops)
        if user:
            self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%g" y1="%g" '
                             'x2="%g" y2="%g">%s</linearGradient>' % (gid, x1, y1, x2, y2, s))
        elif radial:
            self.defs.append('<radialGradient id="%s" cx="%g" cy="%g" r="%g">%s</radialGradient>'
                             % (gid, cx, cy, r, s))
        else:
            self.defs.append('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
                             % (gid, x1, y1, x2, y2, s))
        return 'url(#%s)' % gid

    def obj(self, shapes, fill=None, stroke=None, width=0, cap='round', outline=True):
        """One object: shapes are SVG element heads like 'circle cx=".." ...' without
        paint. Filled objects get a silhouette one pixel wider, stroked ones a line
        one pixel wider on each side."""
        w = self.px
        if outline:
            if stroke:
                paint = ('fill="none" stroke="%s" stroke-width="%g" stroke-linecap="%s" '
                         'stroke-linejoin="round"' % (OUTLINE, width + 2 * w, cap))
            else:
                paint = ('fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"'
                         % (OUTLINE, OUTLINE, 2 * w))
            self.body.append('<g opacity="%g">' % OUTLINE_OPACITY
                             + ''.join('<%s %s/>' % (s, paint) for s in shapes) + '</g>')
        if stroke:
            paint = ('fill="none" stroke="%s" stroke-width="%g" stroke-linecap="%s" '
                     'stroke-linejoin="round"' % (stroke, width, cap))
        else:
            paint = 'fill="%s"' % fill
        self.body.append('<g>' + ''.join('<%s %s/>' % (s, paint) for s in shapes) + '</g>')

    def svg(self):
        p = self.px
        shadow = ('<filter id="shadow" x="-20%%" y="-20%%" width="140%%" height="140%%">'
                  '<feGaussianBlur in="SourceAlpha" stdDeviation="%g"/>'
                  '<feOffset dx="0" dy="%g" result="b"/>'
                  '<feComponentTransfer><feFuncA type="linear" slope="0.45"/></feComponentTransfer>'
                  '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
                  % (1.1 * p, 0.9 * p))
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 64 64">'
                '<defs>%s%s</defs><g filter="url(#shadow)">%s</g></svg>'
                % (self.size, self.size, shadow, ''.join(self.defs), ''.join(self.body)))


def circle(cx, cy, r):
    return 'circle cx="%g" cy="%g" r="%g"' % (cx, cy, r)


def rect(x, y, w, h, r):
    return 'rect x="%g" y="%g" width="%g" height="%g" rx="%g"' % (x, y, w, h, r)


def path(d):
    return 'path d="%s"' % d


def line(x1, y1, x2, y2):
    return 'line x1="%g" y1="%g" x2="%g" y2="%g"' % (x1, y1, x2, y2)


# Palettes of the clouds: (top, bottom) of the gradient.
CLOUD_WHITE = ('#ffffff', '#d5e0eb')
CLOUD_LIGHT = ('#eef2f6', '#b9c6d3')
CLOUD_GREY = ('#c3ccd6', '#8995a3')
CLOUD_BACK = ('#9aa6b3', '#6c7885')
CLOUD_DARK = ('#99a3ae', '#5b6674')
CLOUD_STORM = ('#7d8794', '#434d5a')
CLOUD_SAND = ('#e3c48f', '#a97b3f')
CLOUD_UNKNOWN = ('#e6eaee', '#b3bcc5')

_ids = [0]


def _gid(prefix):
    _ids[0] += 1
    return '%s%d' % (prefix, _ids[0])


def sun(ic, cx, cy, r, rays=(3.2, 8.5), core=('#fff6c2', '#ffd84d', '#ffa91f'), ray='#ffb624'):
    """A sun of radius r; rays gives where its rays start and end beyond r."""
    if rays:
        shapes = []
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            r1, r2 = r + rays[0], r + rays[1]
            shapes.append(line(cx + r1 * math.cos(a), cy + r1 * math.sin(a),
                               cx + r2 * math.cos(a), cy + r2 * math.sin(a)))
        ic.obj(shapes, stroke=ray, width=3.6 if not ic.small else 4.2)
    g = ic.gradient(_gid('sun'), [(0, core[0]), (0.55, core[1]), (1, core[2])],
                    radial=True, cx=0.38, cy=0.35, r=0.75)
    ic.obj([circle(cx, cy, r)], fill=g)


def cloud(ic, x, y, s, palette=CLOUD_WHITE):
    """A cloud whose box is 48 x 28 at scale 1, its top left corner at (x, y)."""
    def t(px_, py_):
        return x + px_ * s, y + py_ * s
    shapes = []
    for (cx, cy, r) in [(14, 17, 9.5), (25, 11, 11.5), (36, 15, 9.5)]:
        X, Y = t(cx, cy)
        shapes.append(circle(X, Y, r * s))
    X, Y = t(4.5, 14)
    shapes.append(rect(X, Y, 40 * s, 14 * s, 7 * s))
    g = ic.gradient(_gid('cl'), [(0, palette[0]), (1, palette[1])],
                    x1=x, y1=y, x2=x + 6 * s, y2=y + 28 * s, user=True)
    ic.obj(shapes, fill=g)


def drops(ic, points, length=7, width=2.6, color='#3a9cf5', slant=2.2):
    shapes = [line(x, y, x - slant * length / 7, y + length) for (x, y) in points]
    ic.obj(shapes, stroke=color, width=width)


def flake(ic, cx, cy, r, color='#ffffff'):
    """Six arms: at these sizes small side branches only blur the star."""
    shapes = []
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        shapes.append(line(cx - dx, cy - dy, cx + dx, cy + dy))
    ic.obj(shapes, stroke=color, width=2.3 if not ic.small else 2.9)


def flakes(ic, points, r=4.6):
    for (x, y) in points:
        flake(ic, x, y, r)


def bolt(ic, x, y, s=1.0):
    pts = [(7, 0), (15, 0), (10.5, 8.5), (16, 8.5), (4, 24), (7.5, 12), (2, 12)]
    d = 'M' + ' L'.join('%g,%g' % (x + px_ * s, y + py_ * s) for px_, py_ in pts) + ' Z'
    g = ic.gradient(_gid('bo'), [(0, '#fff38a'), (1, '#ffb300')])
    ic.obj([path(d)], fill=g)


def hail(ic, points, r=2.8):
    g = ic.gradient(_gid('ha'), [(0, '#ffffff'), (1, '#b8dcf5')], radial=True, cx=0.35, cy=0.35, r=0.7)
    ic.obj([circle(x, y, r) for (x, y) in points], fill=g)


def bars(ic, rows, color='#c9d1da', width=3.4):
    ic.obj([line(x1, y, x2, y) for (x1, x2, y) in rows], stroke=color, width=width)


def dots(ic, points, color, r=1.5):
    ic.obj([circle(x, y, r) for (x, y) in points], fill=color)


# --- the icons --------------------------------------------------------------------

def sky_with(ic, palette=CLOUD_WHITE, sun_peek=False, back=None):
    """The cloud of an icon with something falling out of it (upper part of the box)."""
    if sun_peek:
        sun(ic, 46, 16, 8, rays=(2.6, 6.2))
    if back:
        cloud(ic, 20, 3, 0.85, back)
    cloud(ic, 5, 7, 1.12, palette)


def draw(name, ic):
    small = ic.small
    if name == 'sunny':
        sun(ic, 32, 32, 14)
    elif name == 'partly_cloudy':
        sun(ic, 26, 25, 12.5)
        cloud(ic, 22, 30, 0.8, CLOUD_WHITE)
    elif name == 'cloudy':
        sun(ic, 22, 22, 11)
        cloud(ic, 9, 22, 1.05, CLOUD_WHITE)
    elif name == 'overcast':
        cloud(ic, 19, 9, 0.92, CLOUD_BACK)
        cloud(ic, 5, 22, 1.08, CLOUD_GREY)
    elif name == 'shower':
        sky_with(ic, CLOUD_WHITE, sun_peek=True)
        drops(ic, [(22, 45), (32, 47), (42, 45)], length=9)
    elif name == 'thunder_shower':
        sky_with(ic, CLOUD_DARK)
        bolt(ic, 26, 37, 1.0)
        drops(ic, [(18, 45), (46, 45)], length=9)
    elif name == 'thunder_hail':
        sky_with(ic, CLOUD_DARK)
        bolt(ic, 26, 37, 1.0)
        hail(ic, [(17, 46), (46, 45), (14, 56), (50, 56)])
    elif name == 'light_rain':
        sky_with(ic, CLOUD_LIGHT)
        drops(ic, [(26, 46), (40, 46)], length=7)
    elif name == 'moderate_rain':
        sky_with(ic, CLOUD_LIGHT)
        drops(ic, [(20, 45), (32, 48), (44, 45)], length=10)
    elif name == 'heavy_rain':
        sky_with(ic, CLOUD_GREY)
        drops(ic, [(17, 44), (27, 47), (37, 44), (47, 47)], length=13, width=3.0, color='#2f8ae8')
    elif name == 'rainstorm':
        sky_with(ic, CLOUD_DARK, back=CLOUD_BACK)
        drops(ic, [(15, 43), (24, 46), (33, 43), (42, 46), (51, 43)], length=15, width=3.2,
              color='#2a7ee0')
    elif name == 'severe_rainstorm':
        sky_with(ic, CLOUD_STORM, back=CLOUD_DARK)
        drops(ic, [(14, 42), (22, 45), (30, 42), (38, 45), (46, 42), (54, 45)], length=16,
              width=3.4, color='#2170d6')
    elif name == 'sleet':
        sky_with(ic, CLOUD_LIGHT)
        drops(ic, [(19, 44), (47, 44)], length=10)
        flakes(ic, [(33, 51)], r=5.6)
    elif name == 'freezing_rain':
        sky_with(ic, CLOUD_LIGHT)
        drops(ic, [(22, 42), (33, 42), (44, 42)], length=8, color='#4fb8f0')
        ice = ic.gradient(_gid('ice'), [(0, '#f4fcff'), (1, '#9fd6f2')], x1=0, y1=53, x2=0, y2=63,
                          user=True)
        ic.obj([rect(10, 53, 44, 4.5, 2.2),
                path('M16,56 L19,63 L22,56 Z'), path('M29,56 L32,62 L35,56 Z'),
                path('M42,56 L45,63 L48,56 Z')], fill=ice)
    elif name == 'snow_shower':
        sky_with(ic, CLOUD_WHITE, sun_peek=True)
        flakes(ic, [(22, 50), (42, 50)], r=5.8)
    elif name == 'light_snow':
        sky_with(ic, CLOUD_LIGHT)
        flakes(ic, [(32, 51)], r=6.6)
    elif name == 'moderate_snow':
        sky_with(ic, CLOUD_LIGHT)
        flakes(ic, [(21, 50), (43, 50)], r=6.2)
    elif name == 'heavy_snow':
        sky_with(ic, CLOUD_GREY)
        flakes(ic, [(17, 48), (32, 52), (47, 48)], r=5.6)
    elif name == 'blizzard':
        sky_with(ic, CLOUD_DARK, back=CLOUD_BACK)
        flakes(ic, [(13, 45), (27, 47), (41, 45), (54, 47), (20, 55), (34, 56), (48, 55)], r=4.2)
    elif name == 'fog':
        cloud(ic, 8, 6, 1.0, CLOUD_LIGHT)
        bars(ic, [(10, 46, 40), (18, 54, 48), (12, 44, 56)], color='#d7dde4', width=4.0)
    elif name == 'haze':
        sun(ic, 32, 24, 12, rays=None, core=('#f6d9a0', '#d9a441', '#b07a2a'))
        bars(ic, [(8, 56, 35), (14, 50, 44), (10, 54, 53)], color='#b6a183', width=4.0)
    elif name == 'dust':
        sun(ic, 40, 20, 10, rays=None, core=('#f7e4b5', '#e0b45e', '#b98539'))
        wind_gusts(ic, '#d8b27a')
        dots(ic, [(12, 20), (20, 14), (26, 24), (14, 30), (50, 38), (56, 46), (30, 56), (46, 58)],
             '#c08a43', r=2.4 if small else 1.9)
    elif name == 'sandstorm':
        cloud(ic, 5, 4, 1.12, CLOUD_SAND)
        ic.obj([path('M8,43 L40,43 a5,5 0 1 0 -5,-5'), path('M14,51 L48,51 a5,5 0 1 1 -5,5'),
                path('M6,58 L30,58')], stroke='#c98a3e', width=3.4)
        dots(ic, [(48, 40), (56, 44), (55, 34), (9, 51), (38, 59), (57, 57)], '#8f5720',
             r=2.4 if small else 1.9)
    elif name == '25':
        cloud(ic, 5, 14, 1.12, CLOUD_UNKNOWN)
        ic.obj([path('M27,27 C27,20.5 37,20.5 37,27 C37,31.5 32,31 32,35.5')],
               stroke='#51606f', width=4.2, outline=False)
        ic.obj([circle(32, 41.8, 2.5)], fill='#51606f', outline=False)
    else:
        raise SystemExit('no drawing for ' + name)


def wind_gusts(ic, color):
    ic.obj([path('M6,36 L38,36 a6,6 0 1 0 -6,-6'),
            path('M12,46 L46,46 a6,6 0 1 1 -6,6'),
            path('M4,56 L22,56')], stroke=color, width=3.4)


ICON_NAMES = ['sunny', 'partly_cloudy', 'cloudy', 'overcast', 'shower', 'thunder_shower',
              'thunder_hail', 'light_rain', 'moderate_rain', 'heavy_rain', 'rainstorm',
              'severe_rainstorm', 'sleet', 'freezing_rain', 'snow_shower', 'light_snow',
              'moderate_snow', 'heavy_snow', 'blizzard', 'fog', 'haze', 'dust', 'sandstorm', '25']


def render(svg_text, png_path, size, keep_svg=None):
    with tempfile.NamedTemporaryFile('w', suffix='.svg', delete=False) as f:
        f.write(svg_text)
        tmp = f.name
    try:
        subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-f', 'png',
                        '-o', png_path, tmp], check=True)
        if keep_svg:
            shutil.copyfile(tmp, keep_svg)
    finally:
        os.unlink(tmp)


def contact_sheet(rows, sheet, extra=()):
    """One picture of rows of pictures: each row is (background, montage geometry, files).
    EXTRA are convert options applied to the stacked rows (gravity, scale)."""
    tmp = tempfile.mkdtemp()
    try:
        pictures = []
        for bg, tile, files in rows:
            row = os.path.join(tmp, '%d.png' % len(pictures))
            subprocess.run(['montage', '-background', bg, '-geometry', tile, '-tile',
                            '%dx1' % len(files)] + files + [row], check=True)
            pictures.append(row)
        subprocess.run(['convert'] + pictures + ['-background', 'white'] + list(extra)
                       + ['-append', sheet], check=True)
    finally:
        shutil.rmtree(tmp)


def preview(out, sheet):
    """Large and small icons on white, mid grey and black, one row per background."""
    contact_sheet([(bg, tile, [os.path.join(out, folder, n + '.png') for n in ICON_NAMES])
                   for bg in ['white', '#7f7f7f', 'black', '#3a6ea5']
                   for folder, tile in [('large_icons', '70x70+2+2'), ('small_icons', '36x36+2+2')]],
                  sheet, ['-gravity', 'west'])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--out', default=DEFAULT_OUT)
    ap.add_argument('--svg-dir')
    ap.add_argument('--preview')
    a = ap.parse_args()
    if not shutil.which('rsvg-convert'):
        sys.exit('rsvg-convert is missing: apt-get install librsvg2-bin')
    out = os.path.normpath(a.out)
    names = set(n for _, n in ini_entries())
    assert names <= set(ICON_NAMES), names - set(ICON_NAMES)
    for n in ICON_NAMES:
        # The program treats a name whose third- and second-last characters are "25"
        # like the fallback; only the fallback itself may look like that.
        assert n == '25' or n[max(len(n) - 2, 1) - 1:][:2] != '25', n
    os.makedirs(out, exist_ok=True)
    write_ini(os.path.join(out, 'weather.ini'))
    for folder, size in SIZES.items():
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for n in ICON_NAMES:
            ic = Icon(size)
            draw(n, ic)
            keep = None
            if a.svg_dir:
                os.makedirs(os.path.join(a.svg_dir, folder), exist_ok=True)
                keep = os.path.join(a.svg_dir, folder, n + '.svg')
            render(ic.svg(), os.path.join(out, folder, n + '.png'), size, keep)
    if a.preview:
        preview(out, a.preview)
    print('%d icons, %d weather.ini keys -> %s' % (len(ICON_NAMES), len(ini_entries()), out))


if __name__ == '__main__':
    main()
