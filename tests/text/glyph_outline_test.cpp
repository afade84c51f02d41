// Glyph outlines of characters: the nodes compared with a conversion of the font's own outline
// made here, the cubic rules, the fallback face, the failures, and the placing of an outline into
// a character's cell.
#include "text/glyph_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/geometry/bezier.h"
#include "platform/fonts/realized_font.h"
#include "platform/gdi/dc.h"
#include "tests/text/text_test_util.h"

using vel::test::MakeChar;

namespace {

struct Node {
  DWORD type;
  LONG x, y;
  bool operator==(const Node&) const = default;
};

std::shared_ptr<const CRealizedFont> FontOf(const std::string& face) {
  LOGFONT lf;
  lf.lfHeight = kGlyphEm;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_TT_ALWAYS;
  lf.lfFaceName = face;
  return CRealizedFont::Create(lf);
}

// The whole part of a 26.6 coordinate, as the outline's FIXED values carry it.
LONG Whole(int32_t v26) { return static_cast<LONG>(std::floor(v26 / 64.0)); }

void Quad(std::vector<Node>& out, Node p0, Node q, Node p2) {
  out.push_back({2, p0.x + 2 * (q.x - p0.x) / 3, p0.y + 2 * (q.y - p0.y) / 3});
  out.push_back({3, p2.x + 2 * (q.x - p2.x) / 3, p2.y + 2 * (q.y - p2.y) / 3});
  out.push_back({4, p2.x, p2.y});
}

// The outline of the font's glyph converted by the rules of the text code, straight from the
// points and their on-curve and control flags: per contour a line node at the first on-curve
// point, line nodes for on-curve points, a quadratic run (control points up to the on-curve point
// ending it) as one cubic per implied or real on-curve point, and a closing line node unless the
// last curve ends on the start.
std::vector<Node> Oracle(const GlyphData& g, LONG ascent, std::vector<int>* counts) {
  std::vector<Node> out;
  size_t begin = 0;
  for (uint32_t end : g.contourEnds) {
    const size_t n = end + 1 - begin;
    size_t start = n;
    for (size_t k = 0; k < n; ++k)
      if (g.tags[begin + k] == OutlineTag::kOn) {
        start = k;
        break;
      }
    EXPECT_LT(start, n) << "a contour of control points only";
    auto pt = [&](size_t k) {
      const OutlinePoint& p = g.points[begin + (start + k) % n];
      return Node{1, Whole(p.x), ascent - Whole(p.y)};
    };
    auto tag = [&](size_t k) { return g.tags[begin + (start + k) % n]; };
    const size_t first = out.size();
    const Node s = pt(0);
    out.push_back(s);
    Node last = s;
    size_t k = 1;
    while (k <= n) {
      if (k == n) break;  // back at the start by a straight line
      if (tag(k) == OutlineTag::kOn) {
        out.push_back(pt(k));
        last = pt(k);
        ++k;
        continue;
      }
      std::vector<Node> b;
      while (tag(k % n) != OutlineTag::kOn) b.push_back(pt(k++));
      b.push_back(pt(k % n));
      EXPECT_EQ(tag(0), OutlineTag::kOn);
      Node p = out.back();
      for (size_t j = 0; j + 2 < b.size(); ++j) {
        const Node m{1, (b[j].x + b[j + 1].x) / 2, (b[j].y + b[j + 1].y) / 2};
        Quad(out, p, b[j], m);
        p = m;
      }
      Quad(out, p, b[b.size() - 2], b.back());
      last = b.back();
      if (k == n) break;
      ++k;
    }
    if (last.x != s.x || last.y != s.y) out.push_back(s);
    counts->push_back(static_cast<int>(out.size() - first));
    begin = end + 1;
  }
  return out;
}

struct GlyphCase {
  const char* what;
  const char* ch;
  const char* face;
};

const GlyphCase kGlyphCases[] = {
    {"kanji", "漢", "ＭＳ ゴシック"},
    {"kanji", "鬱", "ＭＳ 明朝"},
    {"hiragana", "あ", "ＭＳ ゴシック"},
    {"katakana", "ヴ", "ＭＳ 明朝"},
    {"half-width katakana", "ｱ", "ＭＳ ゴシック"},
    {"half-width katakana", "ﾎ", "ＭＳ 明朝"},
    {"Latin", "g", "ＭＳ ゴシック"},
    {"Latin", "Q", "ＭＳ 明朝"},
    {"full-width Latin", "Ｒ", "ＭＳ ゴシック"},
    {"punctuation", "、", "ＭＳ 明朝"},
    {"punctuation", "「", "ＭＳ ゴシック"},
    {"punctuation", "?", "ＭＳ 明朝"},
    {"vertical kanji", "漢", "@ＭＳ ゴシック"},
    {"vertical punctuation", "。", "@ＭＳ 明朝"},
    {"vertical bracket", "「", "@ＭＳ ゴシック"},
    {"vertical long vowel", "ー", "@ＭＳ 明朝"},
    {"vertical Latin", "A", "@ＭＳ ゴシック"},
    {"vertical half-width katakana", "ｶ", "@ＭＳ 明朝"},
};

}  // namespace

TEST(GlyphOutline, NodesFollowTheFontsOwnOutline) {
  CDC* dc = GlyphMeasureDC();
  ASSERT_NE(dc, nullptr);
  for (const GlyphCase& c : kGlyphCases) {
    SCOPED_TRACE(std::string(c.what) + " " + c.ch + " in " + c.face);
    const std::string utf8 = c.ch;
    const TextChar ch = MakeChar(utf8, 5000, 5000, c.face);
    std::vector<PolyNode> nodes;
    std::vector<int> counts;
    int total = 0, em = 0;
    RECT box;
    POINT inc;
    const int contours = GetGlyphNodes(ch, dc, nodes, counts, &total, &em, &box, &inc);
    ASSERT_GT(contours, 0);
    EXPECT_EQ(em, 5000);
    EXPECT_EQ(total, static_cast<int>(nodes.size()));

    auto font = FontOf(c.face);
    ASSERT_TRUE(font);
    char32_t code = 0;
    DecodeUtf8(utf8, 0, code);
    std::vector<int> expectCounts;
    const std::vector<Node> expect =
        Oracle(*font->GetCharGlyph(code), font->GetTextMetrics().tmAscent, &expectCounts);
    EXPECT_EQ(counts, expectCounts);
    ASSERT_EQ(nodes.size(), expect.size());
    size_t at = 0;
    for (size_t s = 0; s < counts.size(); ++s) {
      for (int k = 0; k < counts[s]; ++k, ++at) {
        const PolyNode& n = nodes[at];
        DWORD flags = expect[at].type;
        if (k == 0) flags = NODE_FIRST | NODE_LINE;
        if (k == counts[s] - 1) flags |= NODE_LAST | NODE_CLOSED;
        EXPECT_EQ((Node{n.flags, n.x, n.y}), (Node{flags, expect[at].x, expect[at].y}))
            << "contour " << s << " node " << k;
      }
    }
    // The measure counts the same nodes.
    int mc = 0, mn = 0, cap = 0;
    ASSERT_TRUE(MeasureGlyphOutline(ch, dc, &mc, &mn, &cap));
    EXPECT_EQ(mc, contours);
    EXPECT_EQ(mn, total);
    EXPECT_EQ(cap, total * 12);
  }
}

TEST(GlyphOutline, QuadraticSplinesBecomeOneCubicPerPointPair) {
  std::vector<PolyNode> out{{NODE_LINE, 0, 0}};
  const POINT two[] = {{30, 90}, {90, 0}};
  QSplineToCubics(out, two, 2);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ((Node{out[1].flags, out[1].x, out[1].y}), (Node{2, 20, 60}));
  EXPECT_EQ((Node{out[2].flags, out[2].x, out[2].y}), (Node{3, 50, 60}));
  EXPECT_EQ((Node{out[3].flags, out[3].x, out[3].y}), (Node{4, 90, 0}));

  // Four points: three cubics through the implied midpoints (halved towards zero).
  std::vector<PolyNode> more{{NODE_LINE, 0, 0}};
  const POINT four[] = {{10, -11}, {21, -30}, {40, -7}, {50, 0}};
  QSplineToCubics(more, four, 4);
  ASSERT_EQ(more.size(), 10u);
  EXPECT_EQ(more[3].x, 15);
  EXPECT_EQ(more[3].y, -20);  // (-11 - 30) / 2
  EXPECT_EQ(more[6].x, 30);
  EXPECT_EQ(more[6].y, -18);
  EXPECT_EQ(more[9].x, 50);
}

TEST(GlyphOutline, ControlCodesAndCharactersNoFaceHoldsHaveNoOutline) {
  CDC* dc = GlyphMeasureDC();
  int c = 0, n = 0, cap = 0;
  TextChar tab = MakeChar("A", 5000, 5000);
  tab.code[0] = 9;
  EXPECT_FALSE(MeasureGlyphOutline(tab, dc, &c, &n, &cap));
  TextChar space = MakeChar(" ", 5000, 5000);
  EXPECT_FALSE(MeasureGlyphOutline(space, dc, &c, &n, &cap));
  // A code of the user-defined area: no installed face holds it, the gothic face neither.
  TextChar user = MakeChar("A", 5000, 5000);
  user.code[0] = 0xF0;
  user.code[1] = 0x40;
  EXPECT_FALSE(MeasureGlyphOutline(user, dc, &c, &n, &cap));
  // A lead byte without its trail byte is no character.
  TextChar lone = MakeChar("A", 5000, 5000);
  lone.code[0] = 0x88;
  lone.code[1] = 0;
  std::vector<PolyNode> nodes;
  std::vector<int> counts;
  int total = 0, em = 0;
  RECT box;
  POINT inc;
  EXPECT_EQ(GetGlyphNodes(lone, dc, nodes, counts, &total, &em, &box, &inc), -1);
}

TEST(GlyphOutline, TheIdeographicSpaceIsAnEmptyGlyphOfItsFace) {
  CDC* dc = GlyphMeasureDC();
  const TextChar space = MakeChar("　", 5000, 5000);
  int c = -1, n = -1, cap = -1;
  ASSERT_TRUE(MeasureGlyphOutline(space, dc, &c, &n, &cap));
  EXPECT_EQ(c, 0);
  std::vector<POINT> points;
  std::vector<int> counts;
  int total = 0, em = 0;
  RECT box;
  POINT inc;
  LONG ascent = 0;
  EXPECT_EQ(GetGlyphPath(space, dc, points, counts, &total, &em, &box, &inc, &ascent), 0);
  // It advances by a full cell.
  EXPECT_GT(box.right - box.left, 3000);
}

TEST(GlyphOutline, AFaceWithoutTheCharacterFallsBackToTheGothicFaceWithItsOwnAscent) {
  auto latin = FontOf("DejaVu Sans");
  if (!latin || latin->GetFamilyName() != "DejaVu Sans") GTEST_SKIP() << "no Latin-only face installed";
  CDC* dc = GlyphMeasureDC();
  const TextChar kanji = MakeChar("漢", 5000, 5000, "DejaVu Sans");
  std::vector<PolyNode> nodes;
  std::vector<int> counts;
  int total = 0, em = 0;
  RECT box;
  POINT inc;
  ASSERT_GT(GetGlyphNodes(kanji, dc, nodes, counts, &total, &em, &box, &inc), 0);
  auto gothic = FontOf("ＭＳ　ゴシック");
  char32_t code = 0;
  DecodeUtf8("漢", 0, code);
  std::vector<int> expectCounts;
  const std::vector<Node> expect =
      Oracle(*gothic->GetCharGlyph(code), latin->GetTextMetrics().tmAscent, &expectCounts);
  EXPECT_EQ(counts, expectCounts);
  ASSERT_EQ(nodes.size(), expect.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i].x, expect[i].x);
    EXPECT_EQ(nodes[i].y, expect[i].y);
  }
  // The box's top is measured from the first face's ascent as well.
  GLYPHMETRICS gm;
  MAT2 identity;
  SetIdentityMat2(&identity);
  ASSERT_NE(gothic->GetGlyphOutline(0x8ABF, GGO_METRICS, &gm, 0, nullptr, &identity), GDI_ERROR);
  EXPECT_EQ(box.top, latin->GetTextMetrics().tmAscent - gm.gmptGlyphOrigin.y);
}

TEST(GlyphOutline, PlacingAtItsOwnSizeKeepsTheFlattenedOutline) {
  // A character of 5000 x 5000 at the anchor, one pixel per unit: its points are the flattened
  // outline in font units; at twice the size every point doubles (rounded by +0.5).
  for (const LONG size : {5000, 10000, 2500}) {
    SCOPED_TRACE(size);
    auto text = vel::test::TextOf({MakeChar("あ", size, size, vel::test::kMincho)});
    CCoordMapper mapper = vel::test::UnitMapper();
    std::vector<POINT> points;
    std::vector<int> counts;
    int contours = 0;
    ASSERT_GT(OutlineGlyphToPath(text.get(), 0, GlyphMeasureDC(), &contours, points, counts, &mapper), 0);
    std::vector<POINT> flat;
    std::vector<int> flatCounts;
    int total = 0, em = 0;
    RECT box;
    POINT inc;
    LONG ascent = 0;
    GetGlyphPath(text->CharAt(0), GlyphMeasureDC(), flat, flatCounts, &total, &em, &box, &inc, &ascent);
    ASSERT_EQ(points.size(), flat.size());
    EXPECT_EQ(counts, flatCounts);
    const double f = size / 5000.0;
    for (size_t i = 0; i < flat.size(); ++i) {
      EXPECT_EQ(points[i].x, static_cast<LONG>(flat[i].x * f + 0.5)) << i;
      EXPECT_EQ(points[i].y, static_cast<LONG>(flat[i].y * f + 0.5)) << i;
    }
    const TextChar& ch = text->CharAt(0);
    EXPECT_EQ(ch.contours, contours);
    EXPECT_EQ(ch.boxWidth, static_cast<LONG>(box.right * f + 0.5) - static_cast<LONG>(box.left * f + 0.5));
    EXPECT_EQ(ch.baseline, static_cast<LONG>(ascent * f + 0.5));
  }
}

TEST(GlyphOutline, VerticalHalfWidthLettersStartAtTheirInk) {
  CCoordMapper mapper = vel::test::UnitMapper();
  auto text = vel::test::TextOf({MakeChar("g", 5000, 5000), MakeChar("漢", 5000, 5000)});
  text->m_bVertical = TRUE;
  std::vector<POINT> points;
  std::vector<int> counts;
  int contours = 0;
  ASSERT_GT(OutlineGlyphToPath(text.get(), 0, GlyphMeasureDC(), &contours, points, counts, &mapper), 0);
  const TextChar& g = text->CharAt(0);
  // The box starts at the pen in both directions and is as tall as the ink.
  EXPECT_EQ(g.glyphRect.left, 0);
  EXPECT_EQ(g.glyphRect.top, 0);
  EXPECT_LT(g.boxHeight, 5000 * 3 / 4);
  LONG top = 0x7FFFFFFF;
  for (const POINT& p : points) top = std::min(top, p.y);
  EXPECT_LE(std::abs(top), 1);
  ASSERT_GT(OutlineGlyphToPath(text.get(), 1, GlyphMeasureDC(), &contours, points, counts, &mapper), 0);
  // A double-byte character keeps its full cell height.
  EXPECT_EQ(text->CharAt(1).lineRect.bottom - text->CharAt(1).lineRect.top, 5000);
}

TEST(GlyphOutline, NegativeCharacterRotationsAreStoredAsTheirTurn) {
  CCoordMapper mapper = vel::test::UnitMapper();
  auto text = vel::test::TextOf({MakeChar("A", 5000, 5000)});
  text->CharAt(0).angle = -90;
  std::vector<POINT> points;
  std::vector<int> counts;
  int contours = 0;
  ASSERT_GT(OutlineGlyphToPath(text.get(), 0, GlyphMeasureDC(), &contours, points, counts, &mapper), 0);
  EXPECT_EQ(text->CharAt(0).angle, 270);
}
