#!/usr/bin/env python3
"""Writes the plug-in guide data/plugins/plugin-guide.html from the plug-in header.

The plug-in menu's "下载更多插件..." opens this page from the program folder, so a user
always reaches a page that exists: what a plug-in is, the two functions it exports,
and how to build and install one. Its text is the documentation of
plugins/include/nubelo_plugin.h, comment by comment, with the declarations each
comment describes, so the page never says something the header does not.

    python3 tools/gen_plugin_guide.py           # rewrite data/plugins/plugin-guide.html
    python3 tools/gen_plugin_guide.py --check   # exit 1 when the committed page is stale
"""
import argparse
import html
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..'))
HEADER = os.path.join(ROOT, 'plugins', 'include', 'nubelo_plugin.h')
OUT = os.path.join(ROOT, 'data', 'plugins', 'plugin-guide.html')

STYLE = """
body { font-family: sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em;
       line-height: 1.5; color: #1d2733; background: #fbfcfd; }
h1 { font-size: 1.5em; border-bottom: 2px solid #3d8fe0; padding-bottom: .3em; }
h2 { font-size: 1.15em; margin-top: 2em; color: #1f5fae; }
pre { background: #eef2f6; border: 1px solid #d3dbe4; padding: .6em .8em; overflow-x: auto;
      font-size: .9em; line-height: 1.35; }
pre.code { background: #f4f1e8; border-color: #e0d9c4; }
.note { color: #5a6674; font-size: .9em; }
"""

# Lines of a comment that are laid out by hand (tables, examples): kept as they are.
PREFORMATTED = re.compile(r'^(\s{2,}|\S+\s{3,}\S)')


def comments_and_code(text):
    """The header as a list of ('comment', lines) and ('code', text) pieces. A comment
    that ends a line of code stays with its code."""
    pieces = []
    pos = 0
    for m in re.finditer(r'/\*(.*?)\*/', text, re.S):
        line_start = text.rfind('\n', 0, m.start()) + 1
        if text[line_start:m.start()].strip():
            continue
        code = text[pos:m.start()]
        if code.strip():
            pieces.append(('code', code))
        lines = [re.sub(r'^\s*\* ?', '', line.rstrip()) for line in m.group(1).split('\n')]
        lines = [l.strip() if i == 0 else l for i, l in enumerate(lines)]
        while lines and (not lines[0].strip() or set(lines[0]) <= set('-')):
            lines.pop(0)
        while lines and not lines[-1].strip():
            lines.pop()
        if lines:
            pieces.append(('comment', lines))
        pos = m.end()
    if text[pos:].strip():
        pieces.append(('code', text[pos:]))
    return pieces


# Lines that only frame the header for the compiler, not for a plug-in's author.
FRAMING = re.compile(r'^\s*(#include\b|#ifndef NUBELO_PLUGIN_H|#define NUBELO_PLUGIN_H|'
                     r'#if !defined\(_WIN32\)|#endif /\* (!_WIN32|NUBELO_PLUGIN_H) \*/)')
CPLUSPLUS = re.compile(r'#ifdef __cplusplus\n(extern "C" \{|\})\n#endif\n?')


def useful_code(code):
    """Declarations worth showing. An inline helper shows as its signature: its body
    is the header's business."""
    code = CPLUSPLUS.sub('', code)
    lines = [l for l in code.split('\n') if not FRAMING.match(l)]
    out, in_body = [], False
    for line in lines:
        if in_body:
            if line == '}':
                in_body = False
            continue
        if line == '{' and out and out[-1].startswith('static inline'):
            out[-1] += ';'
            in_body = True
            continue
        out.append(line)
    text = '\n'.join(out).strip('\n')
    return text if re.search(r'[A-Za-z_]', text) else ''


def render_comment(lines):
    """Paragraphs become <p>; hand-laid blocks stay <pre>."""
    out = []
    para, pre = [], []

    def flush():
        if para:
            out.append('<p>%s</p>' % html.escape(' '.join(l.strip() for l in para)))
            para.clear()
        if pre:
            out.append('<pre>%s</pre>' % html.escape('\n'.join(pre)))
            pre.clear()

    for line in lines:
        if not line.strip():
            flush()
        elif PREFORMATTED.match(line) or pre and line.startswith(' '):
            if para:
                flush()
            pre.append(line)
        else:
            if pre:
                flush()
            para.append(line)
    flush()
    return out


def heading(lines):
    """A comment that opens with "Name: text" gets Name as its heading."""
    m = re.match(r'^([A-Za-z_][A-Za-z0-9_]*):\s', lines[0]) if lines else None
    return m.group(1) if m else None


def build(header_text):
    body = []
    pieces = comments_and_code(header_text)
    for kind, content in pieces:
        if kind == 'comment':
            if content[0].startswith('nubelo_plugin.h'):
                body.append('<p class="note">%s</p>' % html.escape(content[0]))
                content = content[1:]
            elif heading(content):
                body.append('<h2>%s</h2>' % html.escape(heading(content)))
            body.extend(render_comment(content))
        else:
            code = useful_code(content)
            if code:
                body.append('<pre class="code">%s</pre>' % html.escape(code))
    return ('<!DOCTYPE html>\n<html lang="zh-CN">\n<head>\n<meta charset="utf-8">\n'
            '<title>Nubelo 天气插件指南</title>\n<style>%s</style>\n</head>\n<body>\n'
            '<h1>Nubelo 天气插件指南 (Weather plug-in guide)</h1>\n'
            '<p class="note">Generated from plugins/include/nubelo_plugin.h by '
            'tools/gen_plugin_guide.py. Put a plug-in library into the folder '
            '<code>plugins</code> beside the program; the plug-in menu lists it under its '
            'caption the next time it opens.</p>\n%s\n</body>\n</html>\n'
            % (STYLE, '\n'.join(body)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--header', default=HEADER)
    ap.add_argument('--out', default=OUT)
    a = ap.parse_args()
    with open(a.header, encoding='utf-8') as f:
        page = build(f.read())
    if a.check:
        try:
            with open(a.out, encoding='utf-8') as f:
                current = f.read()
        except OSError:
            current = None
        if current != page:
            print('%s is out of date: run python3 tools/gen_plugin_guide.py' % a.out, file=sys.stderr)
            return 1
        return 0
    os.makedirs(os.path.dirname(a.out), exist_ok=True)
    with open(a.out, 'w', encoding='utf-8') as f:
        f.write(page)
    print('plug-in guide -> %s' % a.out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
