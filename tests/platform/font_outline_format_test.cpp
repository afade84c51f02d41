// The TrueType outline buffer written from outlines built point by point: records, implied points,
// the start of each contour and the FIXED values; and the segments drawn from the buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/fonts/glyph_outline.h"

namespace {

// Outlines given as plain point lists are turned into glyphs, written as a native buffer by
// BuildNativeOutline and checked in several ways. Small cases parse the buffer back with Read and
// compare it with the expected contours, while size and range cases look at raw bytes and results.
// Random glyphs are compared byte for byte with PlainBuffer, a second and simpler writer. The last
// test runs DecomposeOutline on the same random glyphs, once from the points and once from the
// buffer, and compares the segments.
struct P {
  int x, y;  // whole device units
  OutlineTag tag = OutlineTag::kOn;
};
constexpr OutlineTag kOff = OutlineTag::kConic;
constexpr OutlineTag kCub = OutlineTag::kCubic;

// A glyph owning the outline of the contours.
std::shared_ptr<const GlyphData> Make(const std::vector<std::vector<P>>& contours) {
  std::vector<OutlinePoint> points;
  std::vector<OutlineTag> tags;
  std::vector<uint32_t> ends;
  for (const auto& c : contours) {
    for (const P& p : c) {
      // OutlinePoint counts in 64ths of a unit, so 10 becomes 640. Whole units leave every
      // fraction at zero, which Whole checks.
      points.push_back({p.x * 64, p.y * 64});
      tags.push_back(p.tag);
    }
    // The end is the inclusive index of the last point: two contours of three points give 2 and 5.
    // Each contour needs a point, since size() - 1 wraps round for an empty first one.
    ends.push_back(static_cast<uint32_t>(points.size() - 1));
  }
  GlyphData g;
  g.points = points;
  g.tags = tags;
  g.contourEnds = ends;
  // The fields of g only view the local vectors, so the copy has to be made before those go out of
  // scope.
  return CopyGlyph(g);
}

struct Record {
  WORD type;
  std::vector<std::pair<int, int>> points;
  bool operator==(const Record&) const = default;
};
struct Contour {
  std::pair<int, int> start;
  std::vector<Record> records;
  bool operator==(const Contour&) const = default;
};

// A stray fraction is reported without ending the test, so the rest of the buffer is still read
// and compared.
int Whole(FIXED f) {
  EXPECT_EQ(f.fract, 0);
  return f.value;
}

std::vector<Contour> Read(const std::vector<BYTE>& buf) {
  std::vector<Contour> out;
  size_t pos = 0;
  while (pos < buf.size()) {
    TTPOLYGONHEADER h;
    // Structures are copied out because a position in a byte buffer need not be aligned for them.
    std::memcpy(&h, buf.data() + pos, sizeof h);
    EXPECT_EQ(h.dwType, TT_POLYGON_TYPE);
    Contour c{{Whole(h.pfxStart.x), Whole(h.pfxStart.y)}, {}};
    size_t at = pos + sizeof h;
    // The header's cb counts the header and all records of its contour, and nothing else marks
    // where the records end. A square of four points gives 16 + 4 + 3 * 8 = 44.
    while (at < pos + h.cb) {
      WORD head[2];
      std::memcpy(head, buf.data() + at, sizeof head);
      at += 4;
      Record r{head[0], {}};
      // head[1] counts points, not curves. A wrong count makes the position miss the end of the
      // contour, which the check after the loop reports.
      for (int i = 0; i < head[1]; ++i, at += sizeof(POINTFX)) {
        POINTFX p;
        std::memcpy(&p, buf.data() + at, sizeof p);
        r.points.push_back({Whole(p.x), Whole(p.y)});
      }
      c.records.push_back(r);
    }
    EXPECT_EQ(at, pos + h.cb);
    pos += h.cb;
    out.push_back(c);
  }
  return out;
}

// Each row pairs one contour with its expected records. In the row of control points alone, the
// last point (0, 0) and the first (0, 10) give the start (0, 5), which is written once more as the
// end of the spline.
TEST(NativeOutlineBuffer, RecordsForEachKindOfContour) {
  struct Case {
    const char* what;
    std::vector<P> contour;
    Contour want;
  } cases[] = {
      {"lines; the closing line stays implicit",
       {{0, 0}, {0, 10}, {10, 10}, {10, 0}},
       {{0, 0}, {{TT_PRIM_LINE, {{0, 10}, {10, 10}, {10, 0}}}}}},
      {"starts at the first on-curve point; a closing curve ends at the start",
       {{5, 10, kOff}, {10, 0}, {0, 0}},
       {{10, 0}, {{TT_PRIM_LINE, {{0, 0}}}, {TT_PRIM_QSPLINE, {{5, 10}, {10, 0}}}}}},
      {"consecutive control points form one spline, midpoints implicit",
       {{0, 0}, {0, 10, kOff}, {10, 10, kOff}, {10, 0}, {5, -3}},
       {{0, 0}, {{TT_PRIM_QSPLINE, {{0, 10}, {10, 10}, {10, 0}}}, {TT_PRIM_LINE, {{5, -3}}}}}},
      {"an explicit on-curve point ends a spline record",
       {{0, 0}, {0, 10, kOff}, {5, 10}, {10, 10, kOff}, {10, 0}},
       {{0, 0}, {{TT_PRIM_QSPLINE, {{0, 10}, {5, 10}}}, {TT_PRIM_QSPLINE, {{10, 10}, {10, 0}}}}}},
      {"control points alone start at the midpoint of the last and the first",
       {{0, 10, kOff}, {10, 10, kOff}, {10, 0, kOff}, {0, 0, kOff}},
       {{0, 5}, {{TT_PRIM_QSPLINE, {{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 5}}}}}},
      {"cubic segments share one record",
       {{0, 0}, {0, 10, kCub}, {10, 10, kCub}, {10, 0}, {10, -10, kCub}, {0, -10, kCub}},
       {{0, 0}, {{TT_PRIM_CSPLINE, {{0, 10}, {10, 10}, {10, 0}, {10, -10}, {0, -10}, {0, 0}}}}}},
      {"lines and quadratic splines between cubic segments open records of their own",
       {{0, 0}, {1, 1, kCub}, {2, 1, kCub}, {3, 0}, {4, 0}, {5, 1, kCub}, {6, 1, kCub}, {7, 0}, {8, 1, kOff}},
       {{0, 0},
        {{TT_PRIM_CSPLINE, {{1, 1}, {2, 1}, {3, 0}}},
         {TT_PRIM_LINE, {{4, 0}}},
         {TT_PRIM_CSPLINE, {{5, 1}, {6, 1}, {7, 0}}},
         {TT_PRIM_QSPLINE, {{8, 1}, {0, 0}}}}}},
      {"a run of three cubic control points, or of mixed kinds, is a quadratic spline",
       {{0, 0}, {1, 1, kCub}, {2, 1, kCub}, {3, 1, kCub}, {4, 0}, {5, 1, kCub}, {6, 1, kOff}, {7, 0}},
       {{0, 0},
        {{TT_PRIM_QSPLINE, {{1, 1}, {2, 1}, {3, 1}, {4, 0}}}, {TT_PRIM_QSPLINE, {{5, 1}, {6, 1}, {7, 0}}}}}},
      {"a cubic segment that runs over the end of the contour to its start",
       {{0, 10, kCub}, {5, 5}, {9, 9}, {10, 10, kCub}},
       {{5, 5}, {{TT_PRIM_LINE, {{9, 9}}}, {TT_PRIM_CSPLINE, {{10, 10}, {0, 10}, {5, 5}}}}}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> buf;
    ASSERT_TRUE(BuildNativeOutline(*Make({c.contour}), buf)) << c.what;
    const std::vector<Contour> got = Read(buf);
    // A wrong number of contours ends the test here, before got[0] is read.
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0], c.want) << c.what;
  }
}

TEST(NativeOutlineBuffer, ContoursFollowEachOtherWithTheirOwnSizes) {
  std::vector<BYTE> buf;
  ASSERT_TRUE(BuildNativeOutline(*Make({{{0, 0}, {0, 4}, {4, 4}}, {{1, 1}, {2, 3, kOff}, {3, 1}}}), buf));
  const std::vector<Contour> got = Read(buf);
  ASSERT_EQ(got.size(), 2u);
  // Each contour takes a header and one record of two points: lines to (0, 4) and (4, 4), then a
  // spline by (2, 3) to (3, 1). Neither closing line is stored.
  EXPECT_EQ(buf.size(), 2 * sizeof(TTPOLYGONHEADER) + (4 + 2 * 8) + (4 + 2 * 8));
  EXPECT_EQ(got[1].start, std::make_pair(1, 1));
}

TEST(NativeOutlineBuffer, FixedValuesKeepTheFloorAndTheFraction) {
  const OutlinePoint points[] = {
      {-1, 0}, {64 * 3 + 32, -64 * 2 - 16}, {0, 64}};  // -1/64, (3.5, -2.25), (0, 1)
  const OutlineTag tags[] = {OutlineTag::kOn, OutlineTag::kOn, OutlineTag::kOn};
  const uint32_t ends[] = {2};
  GlyphData g;
  // The arrays outlive g, so it can view them directly without CopyGlyph.
  g.points = points;
  g.tags = tags;
  g.contourEnds = ends;
  std::vector<BYTE> buf;
  ASSERT_TRUE(BuildNativeOutline(g, buf));
  TTPOLYGONHEADER h;
  std::memcpy(&h, buf.data(), sizeof h);
  EXPECT_EQ(h.pfxStart.x.value, -1);
  // -1 >> 6 is -1 and -1 & 63 is 63, so the fraction is 63 << 10 = 0xFC00 and the sum -1 + 63/64 =
  // -1/64.
  EXPECT_EQ(h.pfxStart.x.fract, 0xFC00);
  POINTFX p;
  // The first point lies behind the header and the two WORDs of type and count.
  std::memcpy(&p, buf.data() + sizeof h + 4, sizeof p);
  EXPECT_DOUBLE_EQ(FixedToDouble(p.x), 3.5);
  EXPECT_DOUBLE_EQ(FixedToDouble(p.y), -2.25);
  // -144 >> 6 is -3 with 48/64 = 0.75 to add. Cutting towards zero would give -2 and need a
  // negative fraction, which the unsigned fract cannot hold.
  EXPECT_EQ(p.y.value, -3);  // the floor
}

// The whole part of a FIXED is a signed 16-bit number, so 32767 and -32768 still fit. The failing
// outlines go one step past the upper limit in x and one past the lower limit in y.
TEST(NativeOutlineBuffer, CoordinatesBeyondFixedFail) {
  std::vector<BYTE> buf;
  EXPECT_TRUE(BuildNativeOutline(*Make({{{0, 0}, {32767, 0}, {0, -32768}}}), buf));
  EXPECT_FALSE(BuildNativeOutline(*Make({{{0, 0}, {32768, 0}, {0, 1}}}), buf));
  // The successful call before had filled buf, so a failure has to clear it and not merely leave
  // it alone.
  EXPECT_TRUE(buf.empty());
  EXPECT_FALSE(BuildNativeOutline(*Make({{{0, 0}, {1, 0}, {0, -32769}}}), buf));
}

// The buffer by the plain rule, point by point: each contour from the point after its start
// round to the start again, a record opened for every line that does not follow a line, every
// quadratic spline and every cubic segment that does not follow one.
std::vector<BYTE> PlainBuffer(const GlyphData& g) {
  std::vector<BYTE> out;
  const auto put = [&](const void* p, size_t n) {
    out.insert(out.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
  };
  const auto fixed = [](int32_t v) {
    return FIXED{static_cast<WORD>((v & 63) << 10), static_cast<SHORT>(v >> 6)};
  };
  uint32_t first = 0;
  for (const uint32_t last : g.contourEnds) {
    std::vector<OutlinePoint> seq;
    std::vector<OutlineTag> kinds;
    uint32_t s = first;
    while (s <= last && g.tags[s] != OutlineTag::kOn) ++s;
    OutlinePoint start;
    if (s > last) {
      // Integer division rounds towards zero: a sum of -3 gives -1, not -2. Since the buffers are
      // compared byte for byte, BuildNativeOutline has to round the same way.
      start = {(g.points[last].x + g.points[first].x) / 2, (g.points[last].y + g.points[first].y) / 2};
      for (uint32_t i = first; i <= last; ++i) seq.push_back(g.points[i]), kinds.push_back(g.tags[i]);
    } else {
      start = g.points[s];
      for (uint32_t k = 1; k <= last - first; ++k) {
        // Walks round the contour from the point after s and wraps at its end. With first 4, last
        // 8 and s 6, k = 1 to 4 gives 7, 8, 4, 5.
        const uint32_t i = first + (s - first + k) % (last - first + 1);
        seq.push_back(g.points[i]), kinds.push_back(g.tags[i]);
      }
    }
    // With the start appended as an on-curve point, a closing curve gets its end point by the same
    // path as any other curve.
    seq.push_back(start), kinds.push_back(OutlineTag::kOn);
    first = last + 1;

    std::vector<std::pair<WORD, std::vector<OutlinePoint>>> records;
    std::vector<OutlinePoint> pending;
    // The flag covers just the control points in pending, so both are reset together once a curve
    // is stored.
    bool allCubic = true;
    for (size_t j = 0; j < seq.size(); ++j) {
      if (kinds[j] != OutlineTag::kOn) {
        pending.push_back(seq[j]);
        allCubic = allCubic && kinds[j] == OutlineTag::kCubic;
        continue;
      }
      const bool closing = j + 1 == seq.size();
      if (pending.empty()) {
        // A straight way back to the start is implied by the format and gets no record.
        if (closing) break;
        if (records.empty() || records.back().first != TT_PRIM_LINE) records.push_back({TT_PRIM_LINE, {}});
        records.back().second.push_back(seq[j]);
        continue;
      }
      // Exactly two cubic points make a cubic segment; one, three or a mixed pair become a
      // quadratic spline.
      const bool cubic = allCubic && pending.size() == 2;
      if (!cubic || records.empty() || records.back().first != TT_PRIM_CSPLINE)
        records.push_back({cubic ? TT_PRIM_CSPLINE : TT_PRIM_QSPLINE, {}});
      pending.push_back(seq[j]);
      records.back().second.insert(records.back().second.end(), pending.begin(), pending.end());
      pending.clear();
      allCubic = true;
    }
    DWORD cb = sizeof(TTPOLYGONHEADER);
    // The header is written before its records, so their sizes are summed up first.
    for (const auto& r : records) cb += static_cast<DWORD>(4 + 8 * r.second.size());
    const TTPOLYGONHEADER h{cb, TT_POLYGON_TYPE, {fixed(start.x), fixed(start.y)}};
    put(&h, sizeof h);
    for (const auto& r : records) {
      const WORD head[2] = {r.first, static_cast<WORD>(r.second.size())};
      put(head, sizeof head);
      for (const OutlinePoint p : r.second) {
        const POINTFX fx{fixed(p.x), fixed(p.y)};
        put(&fx, sizeof fx);
      }
    }
  }
  return out;
}

// Glyphs of random contours: every kind of point in every order, coordinates with fractions.
struct RandomGlyph {
  std::vector<OutlinePoint> points;
  std::vector<OutlineTag> tags;
  std::vector<uint32_t> ends;
  // The result views this object's vectors, so it must not outlive them or be used after they
  // grow.
  GlyphData Glyph() const {
    GlyphData g;
    g.points = points;
    g.tags = tags;
    g.contourEnds = ends;
    return g;
  }
};

std::vector<RandomGlyph> RandomGlyphs() {
  // The fixed seed gives both random tests the same glyphs, so a failing index can be found again.
  std::mt19937 rng(7);
  // The range stays inside 16 bits, midpoints included, so BuildNativeOutline has to succeed for
  // each glyph.
  std::uniform_int_distribution<int32_t> coord(-30000 * 64, 30000 * 64);
  std::vector<RandomGlyph> glyphs(3000);
  for (RandomGlyph& r : glyphs) {
    const int contours = 1 + static_cast<int>(rng() % 4);
    for (int c = 0; c < contours; ++c) {
      const int n = 2 + static_cast<int>(rng() % 14);
      for (int i = 0; i < n; ++i) {
        r.points.push_back({coord(rng), coord(rng)});
        const unsigned k = rng() % 8;  // mostly on-curve points, as in fonts
        // Of the eight values, four give on-curve points, two conic and two cubic ones.
        r.tags.push_back(k < 4 ? OutlineTag::kOn : k < 6 ? OutlineTag::kConic : OutlineTag::kCubic);
      }
      r.ends.push_back(static_cast<uint32_t>(r.points.size() - 1));
    }
  }
  return glyphs;
}

TEST(NativeOutlineBuffer, RandomContoursGiveTheBufferOfThePlainRule) {
  std::vector<BYTE> buf;
  int i = 0;
  for (const RandomGlyph& r : RandomGlyphs()) {
    ASSERT_TRUE(BuildNativeOutline(r.Glyph(), buf)) << i;
    ASSERT_EQ(buf, PlainBuffer(r.Glyph())) << i;
    // Written again with the boxes measured on the way: the same bytes, and the boxes of the
    // on-curve points and of the control points.
    std::vector<BYTE> measured(NativeOutlineBound(r.Glyph()));
    PointBox on, off, wantOn, wantOff;
    // The writer is handed a bare pointer, so NativeOutlineBound must never be too small. The
    // returned size then trims the vector to the bytes written.
    measured.resize(WriteNativeOutline(r.Glyph(), measured.data(), &on, &off));
    ASSERT_EQ(measured, buf) << i;
    for (size_t k = 0; k < r.points.size(); ++k)
      (r.tags[k] == OutlineTag::kOn ? wantOn : wantOff).Add(r.points[k]);
    // Containment both ways means equal boxes. A start made up as a midpoint is not among
    // r.points, so it must not widen the on-curve box.
    EXPECT_TRUE(on.Contains(wantOn) && wantOn.Contains(on)) << i;
    EXPECT_TRUE(off.Contains(wantOff) && wantOff.Contains(off)) << i;
    ++i;
  }
}

struct Segments : OutlineSink {
  std::vector<std::vector<double>> list;  // kind, then the coordinates
  void MoveTo(double x, double y) override { list.push_back({0, x, y}); }
  void LineTo(double x, double y) override { list.push_back({1, x, y}); }
  void QuadTo(double cx, double cy, double x, double y) override { list.push_back({2, cx, cy, x, y}); }
  void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
    list.push_back({3, c1x, c1y, c2x, c2y, x, y});
  }
  void Close() override { list.push_back({4}); }
};

TEST(DecomposeOutline, TheBufferDrawsAsThePointsItWasWrittenFrom) {
  std::vector<BYTE> buf;
  for (const RandomGlyph& r : RandomGlyphs()) {
    GlyphData fromPoints = r.Glyph();
    ASSERT_TRUE(BuildNativeOutline(fromPoints, buf));
    GlyphData fromBuffer;
    // Only the native view is set, so the segments have to come from the bytes. buf must stay
    // unchanged until they are drawn.
    fromBuffer.native = buf;
    Segments a, b;
    DecomposeOutline(fromPoints, a);
    DecomposeOutline(fromBuffer, b);
    // The buffer cannot tell a closing curve from a curve to a point on the start followed by the
    // closing line: that line, of no length, is the one segment it leaves out.
    std::vector<std::vector<double>> expected;
    for (size_t i = 0; i < a.list.size(); ++i) {
      const auto& s = a.list[i];
      // Drops a line that stands right before a close and ends where the curve before it ended:
      // after {2, 5, 10, 10, 0}, the line {1, 10, 0} goes. The comparison is exact, as both ends
      // come from the same kind of value.
      if (s[0] == 1 && i + 1 < a.list.size() && a.list[i + 1][0] == 4 &&
          (expected.back()[0] == 2 || expected.back()[0] == 3) &&
          expected.back()[expected.back().size() - 2] == s[1] && expected.back().back() == s[2])
        continue;
      expected.push_back(s);
    }
    ASSERT_EQ(b.list, expected);
  }
}

}  // namespace
