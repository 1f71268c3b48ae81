#!/usr/bin/env python3
"""Writes codepagedata.cpp, the Windows code pages' tables of the codec.

Source: the Unicode Consortium's public mapping tables of Microsoft's code
pages (Public/MAPPINGS/VENDORS/MICSFT: WINDOWS/CP874, CP932, CP936, CP949,
CP950, CP1250-CP1258 and PC/CP437, CP850, "Format A": two hex columns, the
bytes and the code point), given either as those .TXT files or as the npm
package codepage 1.15.0 (Apache-2.0), whose bits/NNN.js carry the same
tables (`npm pack codepage@1.15.0`, unpacked):

    python3 codepagedata.py --txt DIR > codepagedata.cpp    # DIR/CP936.TXT ...
    python3 codepagedata.py --npm DIR > codepagedata.cpp    # DIR/cptable.js (needs node)

To the published tables this adds what Windows' own tables have besides:
- the user-defined areas of the double-byte pages as private-use characters
  (USER_AREAS below; 936: every pair the GBK table leaves free, in the order
  of GB18030's two-byte private-use mapping);
- the five bytes CP1252.TXT leaves undefined as the C1 controls of their
  value;
- for a character a table has at two places, the one Windows writes
  (SPELLINGS below).
--check compares the result with ICU's windows-936-2000, windows-949-2000,
windows-950-2000 and windows-932 converters (recorded from Windows; `uconv`
of Debian's icu-devtools) on every pair and on the spelling written for every
character, and fails on a difference.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import unicodedata

NONE = 0xFFFF

SINGLE_BYTE = [437, 850, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258]
DOUBLE_BYTE = [932, 936, 949, 950]
TXT_NAME = {437: "CP437.TXT", 850: "CP850.TXT"}

# The lead and trail byte ranges of the double-byte pages.
LEADS = {
    932: [(0x81, 0x9F), (0xE0, 0xFC)],
    936: [(0x81, 0xFE)],
    949: [(0x81, 0xFE)],
    950: [(0x81, 0xFE)],
}
TRAILS = {
    932: [(0x40, 0x7E), (0x80, 0xFC)],
    936: [(0x40, 0x7E), (0x80, 0xFE)],
    949: [(0x41, 0x5A), (0x61, 0x7A), (0x81, 0xFE)],
    950: [(0x40, 0x7E), (0xA1, 0xFE)],
}
# User-defined areas: (first lead, last lead, first trail, last trail, first
# code point); the pairs of the rectangle that are in the trail ranges take
# consecutive private-use code points in byte order.
USER_AREAS = {
    932: [(0xF0, 0xF9, 0x40, 0xFC, 0xE000)],
    936: [(0xAA, 0xAF, 0xA1, 0xFE, 0xE000), (0xF8, 0xFE, 0xA1, 0xFE, 0xE234), (0xA1, 0xA7, 0x40, 0xA0, 0xE4C6)],
    949: [(0xC9, 0xC9, 0xA1, 0xFE, 0xE000), (0xFE, 0xFE, 0xA1, 0xFE, 0xE05E)],
    950: [(0xFA, 0xFE, 0x40, 0xFE, 0xE000), (0x8E, 0xA0, 0x40, 0xFE, 0xE311),
          (0x81, 0x8D, 0x40, 0xFE, 0xEEB8), (0xC6, 0xC6, 0xA1, 0xFE, 0xF6B1), (0xC7, 0xC8, 0x40, 0xFE, 0xF70F)],
}
# 936: the pairs still free after the user-defined areas, from U+E766 on.
FREE_PAIRS_FROM = {936: 0xE766}
# The bytes written for characters a table has at two places; 932: the first
# spelling outside the rows ED and EE (NEC's selection of IBM's extensions).
SPELLINGS = {
    950: {0x2550: 0xF9F9, 0x255E: 0xF9E9, 0x2561: 0xF9EB, 0x256A: 0xF9EA, 0x256D: 0xA27E, 0x256E: 0xA2A1,
          0x256F: 0xA2A3, 0x2570: 0xA2A2, 0x5341: 0xA451, 0x5345: 0xA4CA},
}
ICU_NAME = {932: "windows-932", 936: "windows-936-2000", 949: "windows-949-2000", 950: "windows-950-2000"}


def in_ranges(b, ranges):
    return any(lo <= b <= hi for lo, hi in ranges)


def expand(ranges):
    return [b for lo, hi in ranges for b in range(lo, hi + 1)]


def read_txt(folder, cp):
    path = os.path.join(folder, TXT_NAME.get(cp, "CP%d.TXT" % cp))
    table = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            m = re.match(r"\s*0x([0-9A-Fa-f]+)\s+0x([0-9A-Fa-f]+)", line)
            if m:
                table[int(m.group(1), 16)] = int(m.group(2), 16)
    return table


def read_npm(folder):
    script = (
        "var cp=require(process.argv[1]);var out={};"
        "for(var n of JSON.parse(process.argv[2])){var d=cp[n].dec,m={};"
        "for(var k in d){var c=d[k];if(c&&c!=='\\ufffd')m[k]=c.codePointAt(0);}out[n]=m;}"
        "process.stdout.write(JSON.stringify(out));"
    )
    pages = SINGLE_BYTE + DOUBLE_BYTE
    text = subprocess.run(["node", "-e", script, os.path.abspath(os.path.join(folder, "cptable.js")),
                           json.dumps(pages)], check=True, capture_output=True, text=True).stdout
    return {int(n): {int(k): v for k, v in m.items()} for n, m in json.loads(text).items()}


def complete(cp, table):
    """The published table with what Windows' own table has besides."""
    for b in range(0x80):
        if table.get(b) != b:
            sys.exit("code page %d: byte %02X is not ASCII" % (cp, b))
    if cp == 1252:
        for b in (0x81, 0x8D, 0x8F, 0x90, 0x9D):
            table.setdefault(b, b)
    for lead_lo, lead_hi, trail_lo, trail_hi, first in USER_AREAS.get(cp, []):
        code = first
        for lead in range(lead_lo, lead_hi + 1):
            for trail in range(trail_lo, trail_hi + 1):
                if in_ranges(trail, TRAILS[cp]):
                    key = lead << 8 | trail
                    if key in table:
                        sys.exit("code page %d: pair %04X of a user-defined area is assigned" % (cp, key))
                    table[key] = code
                    code += 1
    if cp in FREE_PAIRS_FROM:
        code = FREE_PAIRS_FROM[cp]
        for lead in expand(LEADS[cp]):
            for trail in expand(TRAILS[cp]):
                if (lead << 8 | trail) not in table:
                    table[lead << 8 | trail] = code
                    code += 1
    return table


def spellings(cp, table):
    """Characters the table has at two places and the bytes written for them."""
    places = {}
    for key in sorted(table):
        places.setdefault(table[key], []).append(key)
    chosen = {}
    for ch, keys in places.items():
        if len(keys) < 2:
            continue
        if cp in SPELLINGS:
            chosen[ch] = SPELLINGS[cp][ch]
        elif cp == 932:
            chosen[ch] = next(k for k in keys if (k >> 8) not in (0xED, 0xEE))
        else:
            sys.exit("code page %d: U+%04X has two spellings and no rule" % (cp, ch))
    if cp in SPELLINGS and set(SPELLINGS[cp]) != set(chosen):
        sys.exit("code page %d: SPELLINGS does not name the characters the table has twice" % cp)
    return chosen


def icu_check(cp, table, chosen):
    name = ICU_NAME[cp]
    pairs = [(lead, trail) for lead in expand(LEADS[cp]) for trail in expand(TRAILS[cp])]
    data = b"".join(bytes(p) + b"\n" for p in pairs)
    out = subprocess.run(["uconv", "-f", name, "-t", "UTF-32BE", "--callback", "substitute"], input=data,
                         check=True, capture_output=True).stdout
    units = [int.from_bytes(out[i:i + 4], "big") for i in range(0, len(out), 4)]
    lines, cur = [], []
    for u in units:
        if u == 10:
            lines.append(cur)
            cur = []
        else:
            cur.append(u)
    bad = 0
    for (lead, trail), got in zip(pairs, lines):
        want = table.get(lead << 8 | trail)
        icu = got[0] if len(got) == 1 and got[0] not in (0xFFFD, 0x1A) else None
        if want != icu:
            bad += 1
    chars = sorted(set(table.values()) - set(range(0x80)))
    text = "".join(chr(c) + "\n" for c in chars).encode("utf-8")
    out = subprocess.run(["uconv", "-f", "utf-8", "-t", name, "--callback", "substitute"], input=text,
                         check=True, capture_output=True).stdout.split(b"\n")
    first = {}
    for key in sorted(table):
        first.setdefault(table[key], key)
    for ch, written in zip(chars, out):
        want = chosen.get(ch, first[ch])
        if int.from_bytes(written, "big") != want:
            bad += 1
    print("code page %d: %d differences from ICU's %s" % (cp, bad, name), file=sys.stderr)
    return bad == 0


def literal(codes, per_line=48):
    """codes as C++ u"" literals: letters, digits, symbols and punctuation as
    themselves, everything else (spaces, marks, controls, private use,
    unassigned) as an escape."""
    lines, cur, width = [], "", 0
    for c in codes:
        ch = chr(c)
        cat = unicodedata.category(ch) if c != NONE else "Cn"
        if c >= 0x80 and cat[0] in "LNPS" and ch not in '"\\?':
            piece = ch
        else:
            piece = "\\u%04X" % c
        cur += piece
        width += 1
        if width == per_line:
            lines.append(cur)
            cur, width = "", 0
    if cur:
        lines.append(cur)
    return "\n".join('    u"%s"' % line for line in lines)


def ranges_text(ranges):
    return "{" + ", ".join("{0x%02X, 0x%02X}" % r for r in ranges) + "}"


def emit(tables):
    out = []
    out.append("// The Windows code pages' tables, written by codepagedata.py beside this\n"
               "// file from the Unicode Consortium's mapping tables of Microsoft's code\n"
               "// pages (MAPPINGS/VENDORS/MICSFT) with the user-defined areas and the\n"
               "// spellings Windows writes; do not edit, run the script.\n")
    out.append('#include "codepagetable.h"\n')
    out.append("#include <iterator>\n")
    out.append("namespace platform::codec {\nnamespace {\n")
    for cp in SINGLE_BYTE + DOUBLE_BYTE:
        table = tables[cp]
        high = [table.get(b, NONE) if not (cp in LEADS and in_ranges(b, LEADS[cp])) else NONE
                for b in range(0x80, 0x100)]
        out.append("// Code page %d: bytes 0x80-0xFF.\nconstexpr char16_t kCp%dHigh[] =\n%s;\n" %
                   (cp, cp, literal(high, 32)))
        if cp in LEADS:
            trails = expand(TRAILS[cp])
            rows = []
            for lead in expand(LEADS[cp]):
                row = [table.get(lead << 8 | t, NONE) for t in trails]
                free = all(c == NONE for c in row)
                rows.append("    // 0x%02X%s\n%s" % (lead, " (no pair)" if free else "",
                                                   literal(row, len(row) if free else 48)))
            out.append("// Code page %d: one row a lead byte, one character a trail byte.\n"
                       "constexpr char16_t kCp%dPairs[] =\n%s;\n" % (cp, cp, "\n".join(rows)))
            chosen = tables[str(cp) + "spellings"]
            if chosen:
                items = ", ".join("{0x%04X, 0x%04X}" % (ch, chosen[ch]) for ch in sorted(chosen))
                out.append("// Code page %d: the bytes written for characters it has twice.\n"
                           "constexpr Spelling kCp%dSpellings[] = {%s};\n" % (cp, cp, items))
    out.append("} // namespace\n")
    for cp in SINGLE_BYTE + DOUBLE_BYTE:
        fields = [".codePage = %d" % cp, ".high = {kCp%dHigh, std::size(kCp%dHigh) - 1}" % (cp, cp)]
        if cp in LEADS:
            fields += [".leads = " + ranges_text(LEADS[cp]), ".trails = " + ranges_text(TRAILS[cp]),
                       ".pairs = {kCp%dPairs, std::size(kCp%dPairs) - 1}" % (cp, cp)]
            if tables[str(cp) + "spellings"]:
                fields.append(".spellings = kCp%dSpellings" % cp)
        out.append("extern const CodePageTable kCodePage%d = {\n    %s};\n" % (cp, ",\n    ".join(fields)))
    out.append("} // namespace platform::codec\n")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--txt", help="folder of the unicode.org CPnnn.TXT files")
    source.add_argument("--npm", help="folder of the unpacked npm package codepage 1.15.0")
    parser.add_argument("--check", action="store_true", help="compare the double-byte pages with ICU's")
    args = parser.parse_args()
    published = read_npm(args.npm) if args.npm else {cp: read_txt(args.txt, cp) for cp in SINGLE_BYTE + DOUBLE_BYTE}
    tables = {}
    ok = True
    for cp in SINGLE_BYTE + DOUBLE_BYTE:
        tables[cp] = complete(cp, dict(published[cp]))
        tables[str(cp) + "spellings"] = spellings(cp, tables[cp]) if cp in LEADS else {}
        if args.check and cp in LEADS:
            ok = icu_check(cp, tables[cp], tables[str(cp) + "spellings"]) and ok
    if not ok:
        sys.exit(1)
    sys.stdout.write(emit(tables))


if __name__ == "__main__":
    main()
