// Moving, mapping, rotating and slanting texts (horizontal, vertical, wrapped, on a path) with the
// exact rounding of their rules, the object hit test with and without the text tool, the
// characters as nodes of the node-edit tool, fitted texts keeping their places, and every
// transform's result coming back from the stored fields.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"
#include "tests/model/model_test_util.h"
#include "tests/model/path_walk_oracle.h"
#include "tests/text/text_test_util.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

std::unique_ptr<CObjText> Text(const std::string& utf8, BOOL vertical = FALSE, LONG charGap = 0) {
  return vel::test::LaidOutText(utf8, 5000, *DefaultScreenMapper(), vel::test::kGothic, 0, vertical,
                                {20000, 30000}, charGap);
}

// A wrapped text in the frame.
std::unique_ptr<CObjText> Framed(const std::string& utf8, const CRect& frame) {
  auto t = Text(utf8);
  t->m_bWrap = TRUE;
  t->m_frame = frame;
  t->m_anchor = frame.TopLeft();
  t->RegenerateGlyphs(DefaultScreenMapper());
  return t;
}

void OnPath(CObjText& t, const std::vector<PolyNode>& nodes) {
  t.m_pPath = std::make_unique<CObjPoly>(nodes.data(), static_cast<int>(nodes.size()));
  t.m_bOnPath = TRUE;
  t.m_pathAlign = 1;
  t.LayoutOnPath();
}

RECT Mapped(const RECT& from, const RECT& to, RECT r) {
  MapRectRect(from, to, &r);
  return r;
}

CRect Inflated(CRect r, int dx, int dy) {
  r.InflateRect(dx, dy);
  return r;
}

// The derived geometry of two texts is the same.
void ExpectSameGeometry(const CObjText& a, const CObjText& b, const std::string& what) {
  EXPECT_EQ(a.m_position, b.m_position) << what;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(a.m_frameQuad[k].x, b.m_frameQuad[k].x) << what;
    EXPECT_EQ(a.m_frameQuad[k].y, b.m_frameQuad[k].y) << what;
  }
  ASSERT_EQ(a.m_charCount, b.m_charCount) << what;
  for (int i = 0; i < a.m_charCount; ++i)
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(a.CharAt(i).glyphQuad[k].x, b.CharAt(i).glyphQuad[k].x) << what << " " << i;
      EXPECT_EQ(a.CharAt(i).glyphQuad[k].y, b.CharAt(i).glyphQuad[k].y) << what << " " << i;
    }
}

}  // namespace

TEST(TextTransform, MoveTakesOnlyTheTopLeftCornerAndCarriesThePath) {
  auto t = Text("AB");
  t->m_rotationCentre = CPoint(1, 1);
  const CRect pos = t->m_position, frame = t->m_frame;
  const CPoint anchor = t->m_anchor;
  t->SetRect(RECT{pos.left + 700, pos.top - 300, pos.left + 99999, pos.top + 5});
  EXPECT_EQ(t->m_position, CRect(pos.left + 700, pos.top - 300, pos.right + 700, pos.bottom - 300));
  EXPECT_EQ(t->m_frame, CRect(frame.left + 700, frame.top - 300, frame.right + 700, frame.bottom - 300));
  EXPECT_EQ(t->m_anchor, CPoint(anchor.x + 700, anchor.y - 300));
  EXPECT_EQ(t->m_rotationCentre, CPoint(kCentreUnset, kCentreUnset));

  auto p = Text("On a path");
  OnPath(*p, vel::test::LineOutline({10000, 50000}, {90000, 50000}));
  const CRect pathPos = p->m_pPath->m_position;
  p->SetRect(Inflated(p->m_position, 0, 0) + CPoint(-1000, 2000));
  EXPECT_EQ(p->m_pPath->m_position, pathPos + CPoint(-1000, 2000));
  EXPECT_EQ(p->m_pPath->m_nodes[0].x, 9000);
}

TEST(TextTransform, MappingScalesEveryCharacterCellWithTheMapsRounding) {
  for (BOOL vertical : {FALSE, TRUE}) {
    auto t = Text(vertical ? "縦の\n二列" : "Map it\ntwo", vertical);
    const CRect F = t->m_position;
    const CRect T(F.left - 1234, F.top + 777, F.left - 1234 + F.Width() * 3 / 2 + 1,
                  F.top + 777 + F.Height() * 2 + 3);
    const CRect frame = t->m_frame;
    std::vector<TextChar> before(t->Chars(), t->Chars() + t->m_charCount);
    t->Transform(F, T);
    const RECT N = Mapped(F, T, frame);
    // The frame is the characters' union again after the regeneration.
    EXPECT_NEAR(t->m_frame.Width(), N.right - N.left, 2) << vertical;
    for (int i = 0; i < t->m_charCount; ++i) {
      const TextChar& b = before[i];
      const RECT cell = Mapped(
          F, T,
          RECT{frame.left + b.x, frame.top + b.y, frame.left + b.x + b.width, frame.top + b.y + b.height});
      EXPECT_EQ(t->CharAt(i).width, cell.right - cell.left) << vertical << " " << i;
      EXPECT_EQ(t->CharAt(i).height, cell.bottom - cell.top) << vertical << " " << i;
      EXPECT_EQ(t->CharAt(i).x, cell.left - N.left) << vertical << " " << i;
      EXPECT_EQ(t->CharAt(i).y, cell.top - N.top) << vertical << " " << i;
    }
    // Horizontal text is anchored at the frame's corner, vertical text at its first column.
    const RECT& line0 = t->CharAt(0).lineRect;
    if (vertical)
      EXPECT_EQ(t->m_anchor, CPoint(t->m_frame.right - (line0.right - line0.left), t->m_frame.top));
    else
      EXPECT_EQ(t->m_anchor, t->m_frame.TopLeft());
    // The glyphs followed: the text's bounds are the target, up to the glyphs' own rounding.
    EXPECT_NEAR(t->m_position.left, T.left, 40) << vertical;
    EXPECT_NEAR(t->m_position.right, T.right, 40) << vertical;
    EXPECT_NEAR(t->m_position.top, T.top, 40) << vertical;
    EXPECT_NEAR(t->m_position.bottom, T.bottom, 40) << vertical;
  }
}

TEST(TextTransform, MirroredTargetsAndOneSidedStretchesOfRotatedTextsLeaveTheText) {
  auto t = Text("Still");
  const CRect F = t->m_position;
  const std::string stored = vel::test::StoreBytes(*t);
  t->Transform(F, RECT{F.right, F.top, F.left, F.bottom});  // mirrored left to right
  t->Transform(F, RECT{F.left, F.bottom, F.right, F.top});  // top to bottom
  EXPECT_EQ(vel::test::StoreBytes(*t), stored);

  auto r = Text("Turned");
  r->m_rotation = 390;
  r->RegenerateGlyphs(DefaultScreenMapper());
  const CRect G = r->m_position;
  const std::vector<TextChar> before(r->Chars(), r->Chars() + r->m_charCount);
  r->Transform(G, CRect(G.left, G.top, G.right + 5000, G.bottom));  // a side handle: width only
  EXPECT_EQ(r->m_rotation, 30);
  EXPECT_EQ(r->CharAt(0).width, before[0].width);
  r->Transform(G, CRect(G.left, G.top, G.right + 5000, G.bottom + 5000));  // a corner: both
  EXPECT_GT(r->CharAt(0).width, before[0].width);
  EXPECT_GT(r->CharAt(0).height, before[0].height);
}

TEST(TextTransform, WrappedTextFlowsIntoTheFrameButNeverBelowItsLargestCharacter) {
  auto t = Framed("wrapped words in a frame", CRect(10000, 10000, 60000, 30000));
  const CRect F = t->m_frame;
  ASSERT_EQ(t->m_position, F);  // a wrapped text's bounds are its frame
  t->Transform(F, CRect(F.left, F.top, F.left + 1000, F.bottom));
  EXPECT_EQ(t->m_frame.Width(), 5000);  // the widest character
  EXPECT_EQ(t->m_frame.left, F.left);

  // Too low for the tallest character: the handle being dragged says which edge gives way.
  const struct {
    int handle;
    CRect frame;
  } handles[] = {{6, CRect(10000, 20000, 60000, 25000)},  // a handle after 4: the bottom grows
                 {2, CRect(10000, 16000, 60000, 21000)},  // before 4: the top moves up
                 {4, CRect(10000, 20000, 60000, 21000)}};
  for (const auto& h : handles) {
    auto w = Framed("wrapped words in a frame", F);
    CTool::s_nSelectHandle = h.handle;
    w->Transform(F, CRect(F.left, 20000, F.right, 21000));
    EXPECT_EQ(w->m_frame, h.frame) << h.handle;
  }
  CTool::s_nSelectHandle = 0;
}

TEST(TextTransform, PathTextScalesItsPathFromTheEdgeThatStays) {
  const struct {
    bool fromRight;  // the right edge is dragged: the left one stays
  } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    auto t = Text("Scaled path");
    OnPath(*t, vel::test::LineOutline({10000, 50000}, {90000, 50000}));
    const CRect F = t->m_position, P = t->m_pPath->m_position;
    const CRect T = c.fromRight
                        ? CRect(F.left, F.top, F.left + F.Width() * 2, F.top + F.Height() * 2)
                        : CRect(F.right - F.Width() * 2, F.bottom - F.Height() * 2, F.right, F.bottom);
    t->Transform(F, T);
    const CRect Q = t->m_pPath->m_position;
    EXPECT_EQ(Q.Width(), TruncToInt(P.Width() * (double(T.Width()) / F.Width())));
    if (c.fromRight)
      EXPECT_EQ(Q.left, P.left);
    else
      EXPECT_EQ(Q.right, P.right);
    // The characters are on the scaled path again.
    const vel::test::DenseOutline o(t->m_pPath->m_nodes);
    double s = 0, d = 0;
    o.Nearest(t->m_anchor.x + t->CharAt(3).x + t->CharAt(3).boxWidth / 2,
              t->m_anchor.y + t->CharAt(3).y + t->CharAt(3).height / 2, &s, &d);
    EXPECT_LT(d, 3) << c.fromRight;
  }

  // Scaling with the characters' flag leaves a path text and its path as they are.
  auto t = Text("Kept");
  OnPath(*t, vel::test::LineOutline({10000, 50000}, {90000, 50000}));
  const std::string stored = vel::test::StoreBytes(*t);
  const CRect F = t->m_position;
  t->ScaleToRect(F, CRect(F.left, F.top, F.right * 2, F.bottom * 2), kScaleCharacters);
  EXPECT_EQ(vel::test::StoreBytes(*t), stored);
}

TEST(TextTransform, ScalingWithTheCharactersFlagMapsCellsEvenInAFrame) {
  auto t = Framed("framed cells", CRect(10000, 10000, 90000, 30000));
  const CRect F = t->m_position;
  t->ScaleToRect(F, CRect(F.left, F.top, F.left + F.Width() * 2, F.top + F.Height() * 2), kScaleCharacters);
  EXPECT_EQ(t->CharAt(0).width, 10000);
  EXPECT_EQ(t->CharAt(0).height, 10000);
  EXPECT_EQ(t->m_frame.Width(), 160000);

  // Without it the text is transformed: a wrapped text flows into the wider frame, sizes kept.
  auto u = Framed("framed cells", CRect(10000, 10000, 90000, 30000));
  u->ScaleToRect(F, CRect(F.left, F.top, F.left + F.Width() * 2, F.top + F.Height() * 2), 0);
  EXPECT_EQ(u->CharAt(0).width, 5000);
  EXPECT_EQ(u->m_frame.Width(), 160000);
}

TEST(TextTransform, RotationAndSlantAddToTheTextOrTurnItsPath) {
  auto t = Text("Turn");
  t->m_rotationCentre = CPoint(5, 5);
  t->Rotate(30);
  EXPECT_EQ(t->m_rotation, 30);
  EXPECT_EQ(t->m_position,
            CRect(0x7FFFFFFF, 0x7FFFFFFF, static_cast<LONG>(0x80000001), static_cast<LONG>(0x80000001)));
  EXPECT_EQ(t->m_rotationCentre, CPoint(kCentreUnset, kCentreUnset));
  t->RegenerateGlyphs(DefaultScreenMapper());
  // The frame quad turned about the frame's centre, rounded by +0.5 and truncation.
  const CRect f = t->m_frame;
  const double cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2, r = 30 * 0.017453292519444445;
  EXPECT_EQ(t->m_frameQuad[0].x,
            TruncToInt((f.left - cx) * std::cos(r) + cx - (f.top - cy) * std::sin(r) + 0.5));
  EXPECT_EQ(t->m_frameQuad[0].y,
            TruncToInt((f.top - cy) * std::cos(r) + (f.left - cx) * std::sin(r) + cy + 0.5));
  t->Slant(-20);
  EXPECT_EQ(t->m_slant, -20);
  EXPECT_EQ(t->m_rotation, 30);

  // A text on a path turns its path and lays itself along the turned path.
  auto p = Text("Along");
  const std::vector<PolyNode> nodes = vel::test::SCurveOutline(10000, 10000);
  OnPath(*p, nodes);
  CObjPoly expected(nodes.data(), static_cast<int>(nodes.size()));
  expected.Rotate(45);
  p->Rotate(45);
  EXPECT_EQ(p->m_rotation, 0);
  ASSERT_EQ(p->m_pPath->m_nodes.size(), expected.m_nodes.size());
  for (size_t i = 0; i < expected.m_nodes.size(); ++i)
    EXPECT_EQ(p->m_pPath->m_nodes[i].x, expected.m_nodes[i].x);
  const vel::test::DenseOutline o(expected.m_nodes);
  for (int i = 0; i < p->m_charCount; ++i) {
    double s = 0, d = 0;
    o.Nearest(p->m_anchor.x + p->CharAt(i).x + p->CharAt(i).boxWidth / 2,
              p->m_anchor.y + p->CharAt(i).y + p->CharAt(i).height / 2, &s, &d);
    EXPECT_LT(d, 3) << i;
  }
  expected.Slant(15);
  p->Slant(15);
  EXPECT_EQ(p->m_slant, 0);
  EXPECT_EQ(p->m_pPath->m_nodes[3].x, expected.m_nodes[3].x);
}

TEST(TextTransform, HitsGlyphsOrTheTextToolsLineCells) {
  auto t = Text("A B\nC", FALSE, 50);  // half a character between characters
  CDrawView view;
  view.m_screenMapper = vel::test::PageMapper();
  const TextChar& a = t->CharAt(0);
  const TextChar& c = t->CharAt(4);
  const POINT inGlyph{(a.glyphQuad[0].x + a.glyphQuad[2].x) / 2, (a.glyphQuad[0].y + a.glyphQuad[2].y) / 2};
  // In the gap after "A": beyond its cell, before the space's.
  const POINT inGap{(a.lineQuad[1].x + t->CharAt(1).lineQuad[0].x) / 2, inGlyph.y};
  // Right of the last character's cell: its cell is its own.
  const POINT pastLast{c.lineQuad[1].x + 200, (c.lineQuad[1].y + c.lineQuad[2].y) / 2};
  const struct {
    int tool;
    POINT p;
    BOOL hit;
  } cases[] = {{kToolSelect, inGlyph, TRUE},
               {kToolText, inGlyph, TRUE},
               {kToolSelect, inGap, FALSE},
               {kToolText, inGap, TRUE},
               {kToolText, pastLast, FALSE}};
  for (const auto& k : cases) {
    view.m_toolMode = k.tool;
    EXPECT_EQ(t->HitTest(k.p.x, k.p.y, &view, FALSE), k.hit) << k.tool << " at " << k.p.x << "," << k.p.y;
  }
  view.m_toolMode = kToolSelect;
  t->m_bGrouped = TRUE;
  EXPECT_FALSE(t->HitTest(inGlyph.x, inGlyph.y, &view, FALSE));
  EXPECT_TRUE(t->HitTest(inGlyph.x, inGlyph.y, &view, TRUE));
  t->m_bGrouped = FALSE;
  t->m_bHidden = TRUE;
  EXPECT_FALSE(t->HitTest(inGlyph.x, inGlyph.y, &view, FALSE));
}

TEST(TextTransform, PrintableCharactersAreTheNodes) {
  auto t = Text("A B\nC");
  CDrawView view;
  view.m_screenMapper = vel::test::PageMapper();  // 100 units a pixel
  POINT node{};
  for (int i : {1, 3}) EXPECT_FALSE(t->GetCharNodePoint(i, &node)) << i;  // the space and the line feed
  EXPECT_FALSE(t->GetCharNodePoint(5, &node));
  ASSERT_TRUE(t->GetCharNodePoint(2, &node));
  EXPECT_EQ(node.x, t->CharAt(2).cellQuad[3].x);
  EXPECT_EQ(node.y, t->CharAt(2).cellQuad[3].y);

  // Within 4 client pixels in both directions (349 units are 3 pixels, 350 round to 4).
  POINT out{};
  EXPECT_TRUE(t->SnapToNode(POINT{node.x + 349, node.y - 349}, &view, &out));
  EXPECT_EQ(out.x, node.x);
  EXPECT_FALSE(t->SnapToNode(POINT{node.x + 350, node.y}, &view, &out));
  // A space's cell corner is no node.
  EXPECT_FALSE(t->SnapToNode(t->CharAt(1).cellQuad[3], &view, &out));

  // The selected characters move; the others stay; a stale index is passed over.
  view.m_textNodeSelection = {0, 2, 99};
  const LONG x0 = t->CharAt(0).x, y2 = t->CharAt(2).y, x4 = t->CharAt(4).x;
  t->MoveSelectedNodes(POINT{10, 10}, POINT{310, -90}, &view);
  EXPECT_EQ(t->CharAt(0).x, x0 + 300);
  EXPECT_EQ(t->CharAt(2).y, y2 - 100);
  EXPECT_EQ(t->CharAt(4).x, x4);

  // Their cells are drawn as dotted XOR outlines, removed by drawing them again.
  vel::test::Canvas canvas(600, 500);
  std::vector<COLORREF> clean;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 600; ++x) clean.push_back(canvas.At(x, y));
  t->DrawNodeSegments(&canvas.dc, &view);
  int changed = 0;
  for (int y = 0, k = 0; y < 500; ++y)
    for (int x = 0; x < 600; ++x, ++k) changed += canvas.At(x, y) != clean[k];
  EXPECT_GT(changed, 20);
  t->DrawNodeSegments(&canvas.dc, &view);
  for (int y = 0, k = 0; y < 500; ++y)
    for (int x = 0; x < 600; ++x, ++k) ASSERT_EQ(canvas.At(x, y), clean[k]) << x << "," << y;
}

TEST(TextTransform, FittedTextTakesItsFrameCornerAsAnchorInPlace) {
  auto t = Text("Fit");
  t->m_bFitted = TRUE;
  t->m_frame = CRect(15000, 25000, 40000, 40000);
  std::vector<POINT> page;
  for (int i = 0; i < t->m_charCount; ++i)
    page.push_back(POINT{t->m_anchor.x + t->CharAt(i).x, t->m_anchor.y + t->CharAt(i).y});
  t->SyncFittedPosition(nullptr);
  for (int i = 0; i < t->m_charCount; ++i) {
    EXPECT_EQ(t->m_anchor.x + t->CharAt(i).x, page[i].x) << i;
    EXPECT_EQ(t->m_anchor.y + t->CharAt(i).y, page[i].y) << i;
  }
  EXPECT_NE(t->m_anchor, CPoint(20000, 30000));
  auto plain = Text("Fit");
  plain->m_frame = CRect(15000, 25000, 40000, 40000);
  plain->SyncFittedPosition(nullptr);  // not fitted: nothing
  EXPECT_EQ(plain->m_anchor, CPoint(20000, 30000));
}

TEST(TextTransform, EveryResultComesBackFromTheStoredFields) {
  const struct {
    const char* what;
    void (*change)(CObjText&);
  } cases[] = {
      {"move", [](CObjText& t) { t.SetRect(t.m_position + CPoint(1234, -567)); }},
      {"map", [](CObjText& t) { t.Transform(t.m_position, CRect(0, 0, 77777, 33333)); }},
      {"rotate", [](CObjText& t) { t.Rotate(33); }},
      {"slant", [](CObjText& t) { t.Slant(25); }},
      {"rotate and map",
       [](CObjText& t) {
         t.Rotate(-40);
         t.RegenerateGlyphs(DefaultScreenMapper());
         t.Transform(t.m_position, CRect(t.m_position.left, t.m_position.top, t.m_position.right + 9000,
                                         t.m_position.bottom + 4000));
       }},
      {"path map",
       [](CObjText& t) {
         OnPath(t, vel::test::SCurveOutline(0, 0));
         t.Transform(t.m_position, CRect(t.m_position.left, t.m_position.top, t.m_position.right + 20000,
                                         t.m_position.bottom));
       }},
      {"path rotate",
       [](CObjText& t) {
         OnPath(t, vel::test::SCurveOutline(0, 0));
         t.Rotate(70);
       }},
  };
  for (const auto& c : cases) {
    for (BOOL vertical : {FALSE, TRUE}) {
      auto t = Text(vertical ? "縦に\n書く" : "Stored\nfields", vertical);
      c.change(*t);
      t->RegenerateGlyphs(DefaultScreenMapper());
      CObjText loaded;
      vel::test::LoadBytes(loaded, vel::test::StoreBytes(*t));
      loaded.RegenerateGlyphs(DefaultScreenMapper());
      ExpectSameGeometry(*t, loaded, std::string(c.what) + (vertical ? " vertical" : ""));
    }
  }
}
