#!/usr/bin/env python3
"""Builds data/code.ini, the station table the city lookup reads, from the CMA
station list (shared/data/stations.tsv: province, name, station_id).

A name that several stations share (朝阳 in 北京 and in 辽宁) would find only one of
them, so such names are written once per station, qualified by the province:
"朝阳(北京)", "朝阳(辽宁)"; the bare name is left out, and typing it suggests all of
them. Cities people type that have no station of their own name get an alias.

usage: python3 tools/gen_code_ini.py [STATIONS_TSV] [OUT]
"""
import collections
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_TSV = os.path.join(HERE, '..', '..', 'shared', 'data', 'stations.tsv')
DEFAULT_OUT = os.path.join(HERE, '..', 'data', 'code.ini')

# Municipalities and special regions whose station carries a district's name.
ALIASES = [
    ('上海', '58367'),  # 徐家汇
    ('天津', '54517'),
    ('重庆', '57516'),
    ('香港', '45005'),
    ('澳门', '45011'),
]


def build(rows):
    counts = collections.Counter(r['name'] for r in rows)
    ids = {r['station_id'] for r in rows}
    entries = []
    for r in rows:
        name = r['name']
        if counts[name] > 1:
            name = '%s(%s)' % (name, r['province'])
        entries.append((name, r['station_id']))
    taken = {n for n, _ in entries}
    for name, code in ALIASES:
        if name in taken:
            raise SystemExit('alias %s already names a station' % name)
        if code not in ids:
            raise SystemExit('alias %s points at unknown station %s' % (name, code))
        entries.append((name, code))
    keys = [n.upper() for n, _ in entries]
    dup = [k for k, c in collections.Counter(keys).items() if c > 1]
    if dup:
        raise SystemExit('duplicate keys: %s' % dup)
    for name, code in entries:
        if '=' in name or not name.strip() or not code or code == '0':
            raise SystemExit('unusable entry %r=%r' % (name, code))
    return entries


def main():
    tsv = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_TSV
    out = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_OUT
    with open(tsv, encoding='utf-8') as f:
        rows = list(csv.DictReader(f, delimiter='\t'))
    entries = build(rows)
    text = '[stations]\r\n' + ''.join('%s=%s\r\n' % e for e in entries)
    data = text.encode('gbk')  # raises on a name GBK cannot hold
    tmp = out + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, out)
    print('%s: %d names' % (out, len(entries)))


if __name__ == '__main__':
    main()
