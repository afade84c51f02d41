// The TrueType outline buffer written from outlines built point by point: records, implied points,
// the start of each contour and the FIXED values.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/fonts/glyph_outline.h"

namespace {

struct P {
  int x, y;  // whole device units
  OutlineTag tag = OutlineTag::kOn;
};
constexpr OutlineTag kOff = OutlineTag::kConic;
constexpr OutlineTag kCub = OutlineTag::kCubic;

GlyphData Make(const std::vector<std::vector<P>>& contours) {
  GlyphData g;
  for (const auto& c : contours) {
    for (const P& p : c) {
      g.points.push_back({p.x * 64, p.y * 64});
      g.tags.push_back(p.tag);
    }
    g.contourEnds.push_back(static_cast<uint32_t>(g.points.size() - 1));
  }
  return g;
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

int Whole(FIXED f) {
  EXPECT_EQ(f.fract, 0);
  return f.value;
}

std::vector<Contour> Read(const std::vector<BYTE>& buf) {
  std::vector<Contour> out;
  size_t pos = 0;
  while (pos < buf.size()) {
    TTPOLYGONHEADER h;
    std::memcpy(&h, buf.data() + pos, sizeof h);
    EXPECT_EQ(h.dwType, TT_POLYGON_TYPE);
    Contour c{{Whole(h.pfxStart.x), Whole(h.pfxStart.y)}, {}};
    size_t at = pos + sizeof h;
    while (at < pos + h.cb) {
      WORD head[2];
      std::memcpy(head, buf.data() + at, sizeof head);
      at += 4;
      Record r{head[0], {}};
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
  };
  for (const Case& c : cases) {
    std::vector<BYTE> buf;
    ASSERT_TRUE(BuildNativeOutline(Make({c.contour}), buf)) << c.what;
    const std::vector<Contour> got = Read(buf);
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0], c.want) << c.what;
  }
}

TEST(NativeOutlineBuffer, ContoursFollowEachOtherWithTheirOwnSizes) {
  std::vector<BYTE> buf;
  ASSERT_TRUE(BuildNativeOutline(Make({{{0, 0}, {0, 4}, {4, 4}}, {{1, 1}, {2, 3, kOff}, {3, 1}}}), buf));
  const std::vector<Contour> got = Read(buf);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(buf.size(), 2 * sizeof(TTPOLYGONHEADER) + (4 + 2 * 8) + (4 + 2 * 8));
  EXPECT_EQ(got[1].start, std::make_pair(1, 1));
}

TEST(NativeOutlineBuffer, FixedValuesKeepTheFloorAndTheFraction) {
  GlyphData g;
  g.points = {{-1, 0}, {64 * 3 + 32, -64 * 2 - 16}, {0, 64}};  // -1/64, (3.5, -2.25), (0, 1)
  g.tags = {OutlineTag::kOn, OutlineTag::kOn, OutlineTag::kOn};
  g.contourEnds = {2};
  std::vector<BYTE> buf;
  ASSERT_TRUE(BuildNativeOutline(g, buf));
  TTPOLYGONHEADER h;
  std::memcpy(&h, buf.data(), sizeof h);
  EXPECT_EQ(h.pfxStart.x.value, -1);
  EXPECT_EQ(h.pfxStart.x.fract, 0xFC00);
  POINTFX p;
  std::memcpy(&p, buf.data() + sizeof h + 4, sizeof p);
  EXPECT_DOUBLE_EQ(FixedToDouble(p.x), 3.5);
  EXPECT_DOUBLE_EQ(FixedToDouble(p.y), -2.25);
  EXPECT_EQ(p.y.value, -3);  // the floor
}

TEST(NativeOutlineBuffer, CoordinatesBeyondFixedFail) {
  std::vector<BYTE> buf;
  EXPECT_TRUE(BuildNativeOutline(Make({{{0, 0}, {32767, 0}, {0, -32768}}}), buf));
  EXPECT_FALSE(BuildNativeOutline(Make({{{0, 0}, {32768, 0}, {0, 1}}}), buf));
  EXPECT_TRUE(buf.empty());
  EXPECT_FALSE(BuildNativeOutline(Make({{{0, 0}, {1, 0}, {0, -32769}}}), buf));
}

}  // namespace
