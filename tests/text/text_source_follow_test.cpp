// A path converted from a text keeps the text; the text follows every move, map, turn and slant of
// the path, so that the text's glyphs stay where the path's outlines are, and it survives storing,
// reading and copying of the path.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/obj_poly.h"
#include "tests/model/model_test_util.h"
#include "tests/text/text_test_util.h"

namespace {

std::unique_ptr<CObjText> Text(const std::string& utf8, BOOL vertical = FALSE) {
  return vel::test::LaidOutText(utf8, 6000, *DefaultScreenMapper(), vel::test::kGothic, 0, vertical,
                                {40000, 50000});
}

// A stand-in for the converted path: one closed subpath on every printable character's glyph box,
// the text kept as its source.
std::unique_ptr<CObjPoly> ConvertedPath(const CObjText& text) {
  auto p = std::make_unique<CObjPoly>();
  for (int i = 0; i < text.m_charCount; ++i) {
    if (IsControlOrSpace(text.CharAt(i))) continue;
    const POINT* q = text.CharAt(i).glyphQuad;
    p->m_nodes.push_back({NODE_FIRST | NODE_LINE, q[0].x, q[0].y});
    for (int k = 1; k < 4; ++k) p->m_nodes.push_back({NODE_LINE, q[k].x, q[k].y});
    p->m_nodes.push_back({NODE_LAST | NODE_CLOSED | NODE_LINE, q[0].x, q[0].y});
    p->m_counts.push_back(5);
  }
  p->m_bClosed = TRUE;
  p->RecalcBounds();
  p->m_pSourceText.reset(static_cast<CObjText*>(const_cast<CObjText&>(text).Clone(nullptr, TRUE)));
  return p;
}

// Every printable character's glyph box of the source text is where the path's subpath is.
void ExpectTextOnPath(const CObjPoly& p, double tolerance, const std::string& what) {
  CObjText& t = *p.m_pSourceText;
  t.RegenerateGlyphs(DefaultScreenMapper());
  size_t node = 0;
  for (int i = 0; i < t.m_charCount; ++i) {
    if (IsControlOrSpace(t.CharAt(i))) continue;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(t.CharAt(i).glyphQuad[k].x, p.m_nodes[node + k].x, tolerance)
          << what << " " << i << "/" << k;
      EXPECT_NEAR(t.CharAt(i).glyphQuad[k].y, p.m_nodes[node + k].y, tolerance)
          << what << " " << i << "/" << k;
    }
    node += 5;
  }
}

}  // namespace

TEST(SourceTextFollow, TheTextStaysOnItsPathThroughEveryTransform) {
  const struct {
    const char* what;
    void (*change)(CObjPoly&);
    double tolerance;
  } cases[] = {
      {"move", [](CObjPoly& p) { p.SetRect(p.m_position + CPoint(-12345, 6789)); }, 0},
      {"resize",
       [](CObjPoly& p) {
         p.SetRect(CRect(p.m_position.left, p.m_position.top, p.m_position.right + 30000,
                         p.m_position.bottom + 9000));
       },
       3},
      {"map",
       [](CObjPoly& p) {
         const CRect from = p.m_position;
         p.Transform(from, CRect(from.left - 5000, from.top, from.right, from.bottom + from.Height()));
       },
       3},
      {"rotate", [](CObjPoly& p) { p.Rotate(37); }, 3},
      {"rotate back", [](CObjPoly& p) { p.Rotate(-90); }, 3},
      {"slant", [](CObjPoly& p) { p.Slant(20); }, 2},
      {"move then map",
       [](CObjPoly& p) {
         p.SetRect(p.m_position + CPoint(1000, 1000));
         p.Transform(p.m_position, CRect(p.m_position.left, p.m_position.top, p.m_position.right * 2,
                                         p.m_position.bottom * 2));
       },
       4},
      // Glyph boxes scaled more than twice and turned: a few units of their rounding.
      {"map then turn",
       [](CObjPoly& p) {
         p.Transform(p.m_position, CRect(p.m_position.left, p.m_position.top, p.m_position.right * 2,
                                         p.m_position.bottom * 2));
         p.Rotate(15);
       },
       8},
      {"move then turn",
       [](CObjPoly& p) {
         p.SetRect(p.m_position + CPoint(1000, 1000));
         p.Rotate(15);
       },
       4},
  };
  for (const auto& c : cases)
    for (BOOL vertical : {FALSE, TRUE}) {
      auto text = Text(vertical ? "縦書き\n文字" : "Convert\nme", vertical);
      auto path = ConvertedPath(*text);
      c.change(*path);
      ExpectTextOnPath(*path, c.tolerance, std::string(c.what) + (vertical ? " vertical" : ""));
    }
}

TEST(SourceTextFollow, AMirroredPathTakesItsTextAlongUnmirrored) {
  auto text = Text("Mirror");
  auto path = ConvertedPath(*text);
  const CRect before = path->m_pSourceText->m_position;
  const CRect P = path->m_position;
  // Mirrored in place: the text cannot be, and stays.
  path->Transform(P, CRect(P.right, P.top, P.left, P.bottom));
  EXPECT_EQ(path->m_pSourceText->m_position, before);
  // Mirrored onto the other side of its left edge: the text goes there too, reading as before.
  path->Transform(path->m_position, CRect(P.left, P.top, P.left - P.Width(), P.bottom));
  const CObjText& t = *path->m_pSourceText;
  EXPECT_EQ(t.m_position, before - CPoint(P.Width(), 0));
  EXPECT_LT(t.CharAt(0).glyphQuad[0].x, t.CharAt(1).glyphQuad[0].x);
  EXPECT_GT(t.CharAt(0).width, 0);
}

TEST(SourceTextFollow, TheTextSurvivesStoringReadingAndCopying) {
  auto text = Text("Kept text");
  auto path = ConvertedPath(*text);
  path->Rotate(20);
  std::string textBytes;
  path->m_pSourceText->GetText(textBytes);

  CObjPoly loaded;
  vel::test::LoadBytes(loaded, vel::test::StoreBytes(*path));
  ASSERT_TRUE(loaded.m_pSourceText);
  std::string loadedText;
  loaded.m_pSourceText->GetText(loadedText);
  EXPECT_EQ(loadedText, textBytes);
  EXPECT_EQ(loaded.m_pSourceText->m_rotation, path->m_pSourceText->m_rotation);
  ExpectTextOnPath(loaded, 3, "read back");
  // And it goes on following after reading.
  loaded.SetRect(loaded.m_position + CPoint(500, 500));
  ExpectTextOnPath(loaded, 3, "read back and moved");

  std::unique_ptr<CObjPoly> copy(static_cast<CObjPoly*>(path->Clone(nullptr, TRUE)));
  ASSERT_TRUE(copy->m_pSourceText);
  EXPECT_NE(copy->m_pSourceText.get(), path->m_pSourceText.get());
  copy->SetRect(copy->m_position + CPoint(3000, 0));
  ExpectTextOnPath(*copy, 3, "copy");
  ExpectTextOnPath(*path, 3, "original");
}
