#!/usr/bin/env python3
"""Makes text/hanja_reading_table.cpp, the readings of the Hanja block of the Korean code.

KS X 1001 holds 4888 Hanja at the codes 0xCAA1-0xFDFE (52 first bytes, 94 codes each), ordered by
their Hangul reading. The table has one row per reading, in code order: the reading's two bytes,
the number of Hanja read so and the code of the first of them. The block itself does not say
where one reading ends and the next begins; the readings come from libhangul's Hanja dictionary
(Debian: libhangul-data), and every code is turned into its character, and every reading into its
code, by the C library's converter (the iconv program), as the program converts them.

A Hanja may have several readings. The block's order decides among them: the readings along the
block never go back, and within one reading the characters stand in the order of their code
points wherever the block allows it, so a Hanja that could end one reading or begin the next goes
where it keeps that order. The script checks the result against what the program relies on (473
readings; the first 가 with 29 Hanja from 0xCAA1, then 각 with 11 from 0xCABE, the last 힐 with
the one Hanja 0xFDFE) and stops without writing when anything is off.

Run it by hand from the project folder (python3 scripts/make-hanja-table.py) and commit what it
writes; the build does not run it.
"""

import os
import subprocess
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "text", "hanja_reading_table.cpp")
DICTIONARY = "/usr/share/libhangul/hanja/hanja.txt"

FIRST_BYTES = range(0xCA, 0xFE)
SECOND_BYTES = range(0xA1, 0xFF)


def iconv(data, source, target):
    return subprocess.run(["iconv", "-f", source, "-t", target], input=data, capture_output=True,
                          check=True).stdout


def block_characters():
    codes = [(a, b) for a in FIRST_BYTES for b in SECOND_BYTES]
    text = iconv(b"".join(bytes(c) for c in codes), "EUC-KR", "UTF-8").decode("utf-8")
    if len(text) != len(codes):
        sys.exit("the converter does not give one character per Hanja code")
    return codes, text


def dictionary_readings():
    if not os.path.exists(DICTIONARY):
        sys.exit(f"{DICTIONARY} is missing: install libhangul-data (apt-get install libhangul-data)")
    readings = {}
    with open(DICTIONARY, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split(":")
            if len(fields) >= 2 and len(fields[0]) == 1 and len(fields[1]) == 1:
                readings.setdefault(fields[1], set()).add(fields[0])
    return readings


def candidates(text, readings):
    out = []
    for ch in text:
        found = set(readings.get(ch, ()))
        # The code's second readings are compatibility ideographs; the dictionary may list the
        # unified character only.
        found |= readings.get(unicodedata.normalize("NFC", ch), set())
        if not found:
            sys.exit(f"no reading for {ch} (U+{ord(ch):04X})")
        out.append(sorted(found))
    return out


def assign(text, cands):
    """The readings along the block: never going back, with the fewest places where two neighbours
    of one reading are out of code-point order (ties: the earlier reading)."""
    keys = [unicodedata.normalize("NFC", ch) for ch in text]
    best = [{r: (0, None) for r in cands[0]}]
    for i in range(1, len(cands)):
        row = {}
        for r in cands[i]:
            options = []
            for prev, (cost, _) in best[i - 1].items():
                if prev > r:
                    continue
                options.append((cost + (prev == r and keys[i] < keys[i - 1]), prev))
            if options:
                row[r] = min(options)
        if not row:
            sys.exit(f"the readings go back at {text[i]}")
        best.append(row)
    reading = min(best[-1], key=lambda r: (best[-1][r][0], r))
    out = [reading]
    for i in range(len(cands) - 1, 0, -1):
        reading = best[i][reading][1]
        out.append(reading)
    return out[::-1]


def main():
    codes, text = block_characters()
    readings = assign(text, candidates(text, dictionary_readings()))

    rows = []  # reading, count, index of the first Hanja
    for i, r in enumerate(readings):
        if rows and rows[-1][0] == r:
            rows[-1][1] += 1
        else:
            rows.append([r, 1, i])
    syllables = iconv("".join(r for r, _, _ in rows).encode("utf-8"), "UTF-8", "EUC-KR")
    if len(syllables) != 2 * len(rows):
        sys.exit("a reading is not a two-byte syllable of the code")

    table = []
    for n, (r, count, first) in enumerate(rows):
        table.append((syllables[2 * n], syllables[2 * n + 1], count, codes[first][0], codes[first][1], r,
                      text[first:first + count]))
    expected = [(0xB0, 0xA1, 29, 0xCA, 0xA1), (0xB0, 0xA2, 11, 0xCA, 0xBE)]
    if (len(table) != 473 or sum(t[2] for t in table) != 4888 or [t[:5] for t in table[:2]] != expected
            or table[-1][:5] != (0xC8, 0xFA, 1, 0xFD, 0xFE)):
        sys.exit("the readings do not make the expected table")
    if any(a[:2] >= b[:2] for a, b in zip(table, table[1:])):
        sys.exit("the readings are not in code order")

    lines = [
        "// The readings of the Hanja block of KS X 1001, made by scripts/make-hanja-table.py from",
        "// libhangul's Hanja dictionary; do not edit by hand.",
        '#include "text/hanja_reading_table.h"',
        "",
        "const BYTE kHanjaReadings[kHanjaReadingCount][5] = {",
    ]
    codes = [f"{{0x{a:02X}, 0x{b:02X}, {count}, 0x{c:02X}, 0x{d:02X}}}," for a, b, count, c, d, _, _ in table]
    width = max(len(code) for code in codes)  # the comments aligned, as clang-format aligns them
    for code, (_, _, _, _, _, r, hanja) in zip(codes, table):
        shown = hanja if len(hanja) <= 12 else hanja[:12] + "…"
        lines.append(f"    {code.ljust(width)}  // {r} {shown}")
    lines.append("};")
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print(f"wrote {os.path.relpath(OUT, ROOT)}: {len(table)} readings")


if __name__ == "__main__":
    main()
