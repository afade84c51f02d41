// GetGlyphOutline on the installed IPA faces: the buffer as the published format reads, metrics,
// character codes of the documents' code page, vertical faces and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "platform/base/codec.h"
#include "platform/fonts/glyph_outline.h"
#include "platform/fonts/realized_font.h"

namespace {

constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
// GetGlyphOutline returns GDI_ERROR as a DWORD.
constexpr DWORD kGdiError = GDI_ERROR;

std::shared_ptr<const CRealizedFont> Font(const char* face, LONG height = 5000) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_TT_ALWAYS;
  lf.lfFaceName = face;
  auto f = CRealizedFont::Create(lf);
  EXPECT_TRUE(f) << face;
  return f;
}

// Asks for the size, then the data, as the text code does.
std::vector<BYTE> Outline(const CRealizedFont& f, UINT code, GLYPHMETRICS* gm) {
  const DWORD size = f.GetGlyphOutline(code, GGO_NATIVE, gm, 0, nullptr, &kIdentity);
  EXPECT_NE(size, kGdiError) << std::hex << code;
  if (size == kGdiError || size == 0) return {};
  std::vector<BYTE> buf(size);
  EXPECT_EQ(f.GetGlyphOutline(code, GGO_NATIVE, gm, size, buf.data(), &kIdentity), size);
  return buf;
}

struct Pt {
  double x, y;
};
struct Box {
  double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
  void Add(Pt p) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
};

// The outline read as the published format describes it: each contour's header, its curve
// records up to cb bytes, the contours up to the end of the buffer. Returns the contour count and
// the box of the curves themselves (splines evaluated, with the implied on-curve midpoints).
struct Parsed {
  int contours = 0;
  int lineRecords = 0, splineRecords = 0;
  Box box;
  bool lastPointIsStartAfterLine = false;
};

Pt ToPt(const POINTFX& p) { return {FixedToDouble(p.x), FixedToDouble(p.y)}; }

Parsed Parse(const std::vector<BYTE>& buf) {
  Parsed r;
  size_t pos = 0;
  while (pos < buf.size()) {
    TTPOLYGONHEADER h;
    EXPECT_GE(buf.size() - pos, sizeof h);
    if (buf.size() - pos < sizeof h) break;
    std::memcpy(&h, buf.data() + pos, sizeof h);
    EXPECT_EQ(h.dwType, TT_POLYGON_TYPE);
    EXPECT_GE(h.cb, sizeof h);
    EXPECT_LE(h.cb, buf.size() - pos);
    if (h.cb < sizeof h || h.cb > buf.size() - pos) break;
    ++r.contours;
    const Pt start = ToPt(h.pfxStart);
    Pt cur = start;
    r.box.Add(cur);
    size_t at = pos + sizeof h;
    const size_t end = pos + h.cb;
    WORD lastType = 0;
    while (at < end) {
      WORD head[2];
      std::memcpy(head, buf.data() + at, sizeof head);
      at += sizeof head;
      EXPECT_GE(head[1], 1);
      EXPECT_LE(at + head[1] * sizeof(POINTFX), end);
      if (at + head[1] * sizeof(POINTFX) > end) return r;
      std::vector<Pt> pts(head[1]);
      for (auto& p : pts) {
        POINTFX fx;
        std::memcpy(&fx, buf.data() + at, sizeof fx);
        at += sizeof fx;
        p = ToPt(fx);
      }
      lastType = head[0];
      if (head[0] == TT_PRIM_LINE) {
        ++r.lineRecords;
        for (const Pt& p : pts) r.box.Add(cur = p);
      } else {
        EXPECT_EQ(head[0], TT_PRIM_QSPLINE);
        EXPECT_GE(pts.size(), 2u);
        ++r.splineRecords;
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
          const Pt ctrl = pts[k];
          const Pt to = k + 2 == pts.size()
                            ? pts[k + 1]
                            : Pt{(pts[k].x + pts[k + 1].x) / 2, (pts[k].y + pts[k + 1].y) / 2};
          for (int s = 1; s <= 64; ++s) {
            const double t = s / 64.0, u = 1 - t;
            r.box.Add({u * u * cur.x + 2 * u * t * ctrl.x + t * t * to.x,
                       u * u * cur.y + 2 * u * t * ctrl.y + t * t * to.y});
          }
          cur = to;
        }
      }
    }
    EXPECT_EQ(at, end);
    if (lastType == TT_PRIM_LINE && cur.x == start.x && cur.y == start.y) r.lastPointIsStartAfterLine = true;
    pos = end;
  }
  EXPECT_EQ(pos, buf.size());
  return r;
}

TEST(GetGlyphOutline, BufferReadsAsThePublishedFormatAndMatchesTheBlackBox) {
  struct Case {
    const char* face;
    UINT code;
    int contours;
  } cases[] = {
      {"ＭＳ ゴシック", 0x8CFB, 2},                           // 口: outer and inner square
      {"ＭＳ ゴシック", 'A', 2},      {"ＭＳ 明朝", 'O', 2},  // curves only
      {"ＭＳ 明朝", 0x82A0, 0},                               // あ: curves; contour count as the face has it
      {"ＭＳ Ｐゴシック", 0x889F, 0},                         // 亜
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.face << " " << std::hex << c.code);
    auto f = Font(c.face);
    GLYPHMETRICS gm{};
    const std::vector<BYTE> buf = Outline(*f, c.code, &gm);
    ASSERT_FALSE(buf.empty());
    const Parsed p = Parse(buf);
    if (c.contours) {
      EXPECT_EQ(p.contours, c.contours);
    }
    EXPECT_GT(p.contours, 0);
    EXPECT_FALSE(p.lastPointIsStartAfterLine);  // the closing line is left implicit
    // The curves fill the black box: origin at the top left, y growing upwards.
    EXPECT_NEAR(p.box.left, gm.gmptGlyphOrigin.x, 1.0);
    EXPECT_NEAR(p.box.top, gm.gmptGlyphOrigin.y, 1.0);
    EXPECT_NEAR(p.box.right, gm.gmptGlyphOrigin.x + static_cast<double>(gm.gmBlackBoxX), 1.0);
    EXPECT_NEAR(p.box.bottom, gm.gmptGlyphOrigin.y - static_cast<double>(gm.gmBlackBoxY), 1.0);
    EXPECT_GT(gm.gmCellIncX, 0);
    EXPECT_EQ(gm.gmCellIncY, 0);
  }
}

TEST(GetGlyphOutline, MincheCurvesComeAsSplinesAndTheGothicSquareAsLines) {
  auto mincho = Font("ＭＳ 明朝");
  GLYPHMETRICS gm{};
  const Parsed o = Parse(Outline(*mincho, 'O', &gm));
  EXPECT_GT(o.splineRecords, 0);
  auto gothic = Font("ＭＳ ゴシック");
  const Parsed square = Parse(Outline(*gothic, 0x8CFB, &gm));
  EXPECT_EQ(square.splineRecords, 0);
  EXPECT_EQ(square.lineRecords, 2);
}

TEST(GetGlyphOutline, YGrowsUpwardsFromTheBaseline) {
  auto f = Font("ＭＳ ゴシック");
  GLYPHMETRICS a{}, g{};
  Outline(*f, 'A', &a);
  Outline(*f, 'g', &g);
  const TEXTMETRIC& tm = f->GetTextMetrics();
  // "A" stands on the baseline (the IPA faces lift their Latin letters a little above it) and
  // reaches up towards the ascent; "g" hangs below it.
  EXPECT_GE(a.gmptGlyphOrigin.y - static_cast<LONG>(a.gmBlackBoxY), 0);
  EXPECT_LT(a.gmptGlyphOrigin.y - static_cast<LONG>(a.gmBlackBoxY), tm.tmDescent / 2);
  EXPECT_GT(a.gmptGlyphOrigin.y, tm.tmAscent / 2);
  EXPECT_LE(a.gmptGlyphOrigin.y, tm.tmAscent);
  EXPECT_LT(g.gmptGlyphOrigin.y - static_cast<LONG>(g.gmBlackBoxY), -tm.tmDescent / 4);
}

TEST(GetGlyphOutline, CodesOfTheDocumentsCodePageReachTheirCharacters) {
  auto f = Font("ＭＳ 明朝");
  GLYPHMETRICS gm{};
  struct Case {
    UINT code;
    char32_t ch;
  } cases[] = {{0x889F, U'亜'}, {0x88A2, U'阿'}, {0x8CFB, U'口'}, {0xB1, U'ｱ'}, {'A', U'A'}, {0x815B, U'ー'}};
  for (const Case& c : cases) {
    const std::vector<BYTE> buf = Outline(*f, c.code, &gm);
    ASSERT_FALSE(buf.empty()) << std::hex << c.code;
    const std::span<const BYTE> native = f->GetCharGlyph(c.ch)->native;
    EXPECT_EQ(buf, std::vector<BYTE>(native.begin(), native.end())) << std::hex << c.code;
  }
  EXPECT_NE(Outline(*f, 0x889F, &gm), Outline(*f, 0x88A2, &gm));
}

TEST(GetGlyphOutline, BlankCharactersGiveZeroWithTheirMetrics) {
  auto f = Font("ＭＳ ゴシック");
  for (const UINT code : {0x20u, 0x8140u}) {  // space and ideographic space
    GLYPHMETRICS gm{};
    EXPECT_EQ(f->GetGlyphOutline(code, GGO_NATIVE, &gm, 0, nullptr, &kIdentity), 0u) << std::hex << code;
    EXPECT_GT(gm.gmCellIncX, 0);
    EXPECT_EQ(gm.gmBlackBoxX, 1u);
    EXPECT_EQ(gm.gmBlackBoxY, 1u);
  }
}

TEST(GetGlyphOutline, FailuresGiveGdiError) {
  auto f = Font("ＭＳ ゴシック");
  const MAT2 scaled{{0, 2}, {0, 0}, {0, 0}, {0, 2}};
  GLYPHMETRICS gm{};
  struct Case {
    const char* what;
    UINT code, format;
    const MAT2* mat;
  } cases[] = {
      {"no matrix", 0x8CFB, GGO_NATIVE, nullptr},
      {"not the identity", 0x8CFB, GGO_NATIVE, &scaled},
      {"format not offered", 0x8CFB, GGO_BITMAP, &kIdentity},
      {"lead byte alone", 0x81, GGO_NATIVE, &kIdentity},
      {"unassigned double-byte code", 0x8540, GGO_NATIVE, &kIdentity},
      {"bad trail byte", 0x8820, GGO_NATIVE, &kIdentity},
      {"beyond two bytes", 0x188A2, GGO_NATIVE, &kIdentity},
      {"user-defined character the face lacks", 0xF040, GGO_NATIVE, &kIdentity},
      {"NUL", 0, GGO_METRICS, &kIdentity},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f->GetGlyphOutline(c.code, c.format, &gm, 0, nullptr, c.mat), kGdiError) << c.what;

  // A buffer smaller than the outline is refused and left as it was; a larger one is filled
  // up to the outline's size only.
  const DWORD size = f->GetGlyphOutline(0x8CFB, GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
  std::vector<BYTE> buf(size + 16, 0xAB);
  EXPECT_EQ(f->GetGlyphOutline(0x8CFB, GGO_NATIVE, &gm, size - 1, buf.data(), &kIdentity), kGdiError);
  EXPECT_EQ(buf[0], 0xAB);
  EXPECT_EQ(f->GetGlyphOutline(0x8CFB, GGO_NATIVE | GGO_UNHINTED, &gm, size + 16, buf.data(), &kIdentity),
            size);
  EXPECT_EQ(buf[size], 0xAB);
  // Metrics alone succeed with a non-zero result.
  GLYPHMETRICS m{};
  EXPECT_EQ(f->GetGlyphOutline(0x8CFB, GGO_METRICS, &m, 0, nullptr, &kIdentity), 1u);
  EXPECT_EQ(m.gmBlackBoxX, gm.gmBlackBoxX);
}

struct CountingSink : OutlineSink {
  int contours = 0, lines = 0, curves = 0;
  void MoveTo(double, double) override { ++contours; }
  void LineTo(double, double) override { ++lines; }
  void QuadTo(double, double, double, double) override { ++curves; }
  void CubicTo(double, double, double, double, double, double) override { ++curves; }
  void Close() override {}
};

TEST(GetGlyphOutline, FontsTooLargeForFixedCoordinatesFailInsteadOfWrapping) {
  auto f = Font("ＭＳ ゴシック", -40000);
  GLYPHMETRICS gm{};
  EXPECT_EQ(f->GetGlyphOutline(0x8CFB, GGO_NATIVE, &gm, 0, nullptr, &kIdentity), kGdiError);
  // Drawing still has the outline, from the points the glyph keeps in place of the buffer.
  const auto big = f->GetCharGlyph(U'口');
  EXPECT_GT(big->advance, 32767);
  EXPECT_FALSE(big->nativeValid);
  CountingSink segments;
  DecomposeOutline(*big, segments);
  EXPECT_EQ(segments.contours, 2);
  EXPECT_GE(segments.lines, 8);
  EXPECT_EQ(segments.curves, 0);
  // A glyph that fits keeps only its buffer, and draws the same square from it.
  const auto small = Font("ＭＳ ゴシック", -400)->GetCharGlyph(U'口');
  EXPECT_TRUE(small->points.empty());
  EXPECT_FALSE(small->native.empty());
  CountingSink fromBuffer;
  DecomposeOutline(*small, fromBuffer);
  EXPECT_EQ(fromBuffer.contours, segments.contours);
  EXPECT_EQ(fromBuffer.lines, segments.lines);
  EXPECT_EQ(fromBuffer.curves, 0);
}

// The characters of the documents' code page: single bytes, and every lead and trail byte pair.
std::vector<UINT> CodePageCodes() {
  std::vector<UINT> codes;
  for (UINT b = 0x21; b <= 0xDF; ++b)
    if (b < 0x7F || b >= 0xA1) codes.push_back(b);
  for (UINT lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (UINT trail = 0x40; trail <= 0xFC; ++trail)
      if (trail != 0x7F) codes.push_back(lead * 256 + trail);
  }
  return codes;
}

// The buffer that GetGlyphOutline gives and its metrics are those written from the glyph's own
// points as the face loads them afresh (the points the conversion to paths reads), over the code
// page, in the styles and forms a face is asked for.
TEST(GetGlyphOutline, BufferAndMetricsAreThoseOfTheFacesOwnPointsForEveryCharacter) {
  struct Style {
    const char* face;
    LONG height, width, weight;
    BYTE italic;
    UINT stride;  // every stride-th code of the code page
  } styles[] = {
      {"ＭＳ ゴシック", 5000, 0, FW_NORMAL, 0, 1},  {"ＭＳ 明朝", 5000, 0, FW_NORMAL, 0, 1},
      {"ＭＳ Ｐゴシック", -37, 0, FW_NORMAL, 0, 3}, {"@ＭＳ 明朝", 5000, 0, FW_NORMAL, 0, 3},
      {"ＭＳ ゴシック", 3000, 900, FW_BOLD, 0, 5},  {"ＭＳ 明朝", -700, 0, FW_NORMAL, 1, 5},
  };
  const std::vector<UINT> codes = CodePageCodes();
  for (const Style& st : styles) {
    LOGFONT lf;
    lf.lfHeight = st.height;
    lf.lfWidth = st.width;
    lf.lfWeight = st.weight;
    lf.lfItalic = st.italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfFaceName = st.face;
    auto f = CRealizedFont::Create(lf);
    ASSERT_TRUE(f) << st.face;
    int compared = 0;
    for (size_t k = 0; k < codes.size(); k += st.stride) {
      const UINT code = codes[k];
      const char32_t ch = Cp932CodeToUnicode(code);
      // The points' form: the vertical form only for full-width characters, which in the code
      // page are the double-byte ones.
      if (ch == 0 || (f->IsVertical() && (code > 0xFF) != CRealizedFont::IsFullWidth(ch))) continue;
      const auto points = f->GetCharOutlinePoints(ch);
      GLYPHMETRICS gm{};
      const DWORD size = f->GetGlyphOutline(code, GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
      if (!points) {
        EXPECT_EQ(size, kGdiError) << st.face << std::hex << " " << code;
        continue;
      }
      SCOPED_TRACE(testing::Message() << st.face << " " << st.height << std::hex << " " << code);
      ASSERT_TRUE(points->nativeValid);
      ASSERT_EQ(size, points->native.size());
      EXPECT_EQ(std::memcmp(&gm, &points->metrics, sizeof gm), 0);
      if (size == 0) continue;
      std::vector<BYTE> buf(size);
      ASSERT_EQ(f->GetGlyphOutline(code, GGO_NATIVE, &gm, size, buf.data(), &kIdentity), size);
      ASSERT_TRUE(std::equal(buf.begin(), buf.end(), points->native.begin()));
      // And the points write that buffer.
      std::vector<BYTE> written;
      ASSERT_TRUE(BuildNativeOutline(*points, written));
      ASSERT_EQ(written, buf);
      ++compared;
    }
    EXPECT_GT(compared, 500) << st.face;
  }
}

// The outline of the vertical face is the horizontal one turned a quarter turn counter-clockwise
// within the em square: x' = (em - d) - y, y' = x - d, d the em square's descent.
TEST(GetGlyphOutline, VerticalFaceTurnsFullWidthCharactersAndUsesTheirVerticalForms) {
  auto plain = Font("ＭＳ ゴシック");
  auto vert = Font("@ＭＳ　ゴシック");
  ASSERT_TRUE(vert->IsVertical());
  GLYPHMETRICS p{}, v{};

  // Half-width characters stay as they are.
  EXPECT_EQ(Outline(*vert, 'A', &v), Outline(*plain, 'A', &p));

  // 口 has no vertical form: its box is the horizontal box turned.
  Outline(*plain, 0x8CFB, &p);
  Outline(*vert, 0x8CFB, &v);
  const double em = 5000.0 * 2048 / (1802 + 401);  // positive height = cell height
  const double d = em * 246 / 2048;                // the face's typographic descender
  EXPECT_EQ(v.gmBlackBoxX, p.gmBlackBoxY);
  EXPECT_EQ(v.gmBlackBoxY, p.gmBlackBoxX);
  EXPECT_NEAR(v.gmptGlyphOrigin.x, (em - d) - p.gmptGlyphOrigin.y, 1.5);
  EXPECT_NEAR(v.gmptGlyphOrigin.y, p.gmptGlyphOrigin.x + static_cast<double>(p.gmBlackBoxX) - d, 1.5);
  EXPECT_NEAR(v.gmCellIncX, em, 1.0);

  // ー and （ have vertical forms (a vertical bar; an arch): turned, they lie as the horizontal
  // characters do, where turning the horizontal glyphs would have stood them on end.
  for (const UINT code : {0x815Bu, 0x8169u}) {
    Outline(*plain, code, &p);
    Outline(*vert, code, &v);
    EXPECT_EQ(v.gmBlackBoxX > v.gmBlackBoxY, p.gmBlackBoxX > p.gmBlackBoxY) << std::hex << code;
    EXPECT_NEAR(v.gmBlackBoxX, p.gmBlackBoxX, p.gmBlackBoxX * 0.1) << std::hex << code;
  }
}

}  // namespace
