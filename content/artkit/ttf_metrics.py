# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""Advance widths of a TrueType font, read straight from its cmap and hmtx tables.

The art generator needs the width of a label before librsvg draws it, so that long labels can be set
smaller instead of running over the edge of their button.
"""

import struct


class FontMetrics:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        tables = self._tables()
        self.units_per_em = struct.unpack_from(">H", self.data, tables[b"head"] + 18)[0]
        metric_count = struct.unpack_from(">H", self.data, tables[b"hhea"] + 34)[0]
        hmtx = tables[b"hmtx"]
        self.advances = [struct.unpack_from(">H", self.data, hmtx + 4 * i)[0] for i in range(metric_count)]
        self.glyph_of = self._cmap(tables[b"cmap"])

    def _tables(self):
        count = struct.unpack_from(">H", self.data, 4)[0]
        tables = {}
        for i in range(count):
            tag, _, offset, _ = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            tables[tag] = offset
        return tables

    def _cmap(self, cmap):
        count = struct.unpack_from(">H", self.data, cmap + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, cmap + 4 + 8 * i)
            sub = cmap + offset
            if platform == 3 and encoding == 1 and struct.unpack_from(">H", self.data, sub)[0] == 4:
                return self._format4(sub)
        raise ValueError("no Unicode BMP cmap")

    def _format4(self, sub):
        segments = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = sub + 14
        starts = ends + 2 * segments + 2
        deltas = starts + 2 * segments
        ranges = deltas + 2 * segments
        mapping = {}
        for s in range(segments):
            end = struct.unpack_from(">H", self.data, ends + 2 * s)[0]
            start = struct.unpack_from(">H", self.data, starts + 2 * s)[0]
            delta = struct.unpack_from(">h", self.data, deltas + 2 * s)[0]
            range_offset = struct.unpack_from(">H", self.data, ranges + 2 * s)[0]
            for code in range(start, min(end, 0xFFFE) + 1):
                if range_offset == 0:
                    glyph = (code + delta) & 0xFFFF
                else:
                    at = ranges + 2 * s + range_offset + 2 * (code - start)
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    if glyph:
                        glyph = (glyph + delta) & 0xFFFF
                mapping[code] = glyph
        return mapping

    def width(self, text, size):
        total = 0
        for ch in text:
            glyph = self.glyph_of.get(ord(ch), 0)
            total += self.advances[min(glyph, len(self.advances) - 1)]
        return total * size / self.units_per_em
