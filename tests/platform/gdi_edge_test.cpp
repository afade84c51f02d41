// Three-dimensional edges and scroll-arrow frame controls in the fixed system colours.
#include <gtest/gtest.h>

#include "platform/gdi/sys_color.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using vel::test::MemCanvas;

// Checks the fixed palette pixel by pixel through real drawing calls. The first test pins the
// values GetSysColor returns, and the later tests expect those same colours in the edges and
// buttons they draw on small memory canvases. DrawEdge is tested ring by ring, then
// DrawFrameControl, whose scroll button combines such an edge with an arrow. BlackBox finds the
// arrow by its colour, so the black parts of a raised edge must be cut away before it is measured.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kDark = RGB(0, 0, 0);
// Equal to kFace, so a pixel check alone cannot tell a light edge from plain button face.
constexpr COLORREF kLight = RGB(192, 192, 192);

TEST(SystemColours, TheClassicLightPaletteWhateverTheDesktop) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), kFace);
  EXPECT_EQ(GetSysColor(COLOR_3DFACE), kFace);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), kShadow);
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), kHighlight);
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_MENU), kFace);
  EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), kLight);
  // Indexes outside the table give 0, which is also the value of black, so the result does not
  // reveal a bad index.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(400), 0u);
}

TEST(DrawEdge, RaisedAndSunkenEdgesTakeTheirColoursSideBySide) {
  struct Case {
    UINT edge;
    COLORREF outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
  };
  // Each row lists the outer ring's top-left and bottom-right colours, then the same pair for the
  // inner ring. Etched and bump edges swap the pair between the rings, which makes the line look
  // like a groove or a ridge.
  const Case cases[] = {{EDGE_RAISED, kLight, kDark, kHighlight, kShadow},
                        {EDGE_SUNKEN, kShadow, kHighlight, kDark, kLight},
                        {EDGE_ETCHED, kShadow, kHighlight, kHighlight, kShadow},
                        {EDGE_BUMP, kLight, kDark, kDark, kLight}};
  for (const Case& c : cases) {
    MemCanvas canvas(16, 16, RGB(255, 0, 0));
    // Right and bottom are exclusive: the outer ring lies on coordinates 2 and 11, the inner ring
    // on 3 and 10, and the untouched inside runs from 4 to 9.
    CRect r(2, 2, 12, 12);
    ASSERT_TRUE(canvas.dc.DrawEdge(&r, c.edge, BF_RECT | BF_ADJUST)) << c.edge;
    EXPECT_EQ(r, CRect(4, 4, 10, 10)) << "the rectangle shrinks by both rings";
    EXPECT_EQ(canvas.At(2, 2), c.outerTopLeft) << c.edge;
    EXPECT_EQ(canvas.At(6, 2), c.outerTopLeft) << c.edge;
    EXPECT_EQ(canvas.At(2, 6), c.outerTopLeft) << c.edge;
    // The right and bottom sides hold the far corners.
    EXPECT_EQ(canvas.At(11, 2), c.outerBottomRight) << c.edge;
    EXPECT_EQ(canvas.At(2, 11), c.outerBottomRight) << c.edge;
    EXPECT_EQ(canvas.At(11, 11), c.outerBottomRight) << c.edge;
    EXPECT_EQ(canvas.At(3, 3), c.innerTopLeft) << c.edge;
    EXPECT_EQ(canvas.At(10, 10), c.innerBottomRight) << c.edge;
    EXPECT_EQ(canvas.At(6, 6), RGB(255, 0, 0)) << "the inside is left alone without BF_MIDDLE";
    // These two pixels lie diagonally just outside the rectangle and catch a ring drawn one pixel
    // too far.
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(12, 12), RGB(255, 0, 0));
  }
}

TEST(DrawEdge, OneRingChosenSidesTheMiddleAndRefusedEdges) {
  MemCanvas canvas(16, 16, RGB(255, 0, 0));
  CRect r(0, 0, 8, 8);
  ASSERT_TRUE(canvas.dc.DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE));
  EXPECT_EQ(r, CRect(0, 0, 8, 8)) << "kept without BF_ADJUST";
  EXPECT_EQ(canvas.At(0, 0), kShadow);
  EXPECT_EQ(canvas.At(7, 7), kHighlight);
  EXPECT_EQ(canvas.At(1, 1), kFace) << "a single ring, then the face";
  EXPECT_EQ(canvas.At(4, 4), kFace);

  CRect side(8, 8, 16, 16);
  ASSERT_TRUE(canvas.dc.DrawEdge(&side, EDGE_RAISED, BF_BOTTOM | BF_ADJUST));
  // Only the requested side moves: two rings take the bottom from 16 to 14, while left, top and
  // right stay. Row 15 then holds the outer colour and row 14 the inner one.
  EXPECT_EQ(side, CRect(8, 8, 16, 14));
  EXPECT_EQ(canvas.At(12, 15), kDark);
  EXPECT_EQ(canvas.At(12, 14), kShadow);
  EXPECT_EQ(canvas.At(8, 9), RGB(255, 0, 0)) << "no left side asked for";

  CRect flat(0, 8, 8, 16);
  ASSERT_TRUE(canvas.dc.DrawEdge(&flat, EDGE_RAISED, BF_RECT | BF_FLAT));
  // BF_FLAT replaces the raised colours with a shadow outer ring and a face-coloured inner ring.
  EXPECT_EQ(canvas.At(0, 8), kShadow);
  EXPECT_EQ(canvas.At(7, 15), kShadow);
  EXPECT_EQ(canvas.At(1, 9), kFace);

  CRect bad(0, 0, 4, 4);
  EXPECT_FALSE(canvas.dc.DrawEdge(&bad, BDR_OUTER, BF_RECT)) << "raised and sunken at once";
  EXPECT_FALSE(canvas.dc.DrawEdge(nullptr, EDGE_RAISED, BF_RECT));
  // The context's own colours are not changed by the edge.
  EXPECT_EQ(canvas.dc.GetBkColor(), vel::test::kWhite);
}

// The black pixels of the canvas as a bounding box.
CRect BlackBox(const MemCanvas& c) {
  // Starts inverted so that the first black pixel sets all four sides. A canvas without black
  // returns this inverted box, which has a negative width and height.
  CRect box(1000, 1000, -1, -1);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (c.At(x, y) == kDark)
        box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                    std::max<int>(box.bottom, y + 1));
  return box;
}

TEST(DrawFrameControl, ScrollDownArrowCentredAndMovedWhenPushed) {
  MemCanvas up(16, 16), pushed(16, 16);
  CRect r(0, 0, 16, 16);
  ASSERT_TRUE(up.dc.DrawFrameControl(&r, DFC_SCROLL, DFCS_SCROLLDOWN));
  // A raised button face with the arrow: 7 pixels wide at the top, one at the tip.
  EXPECT_EQ(up.At(0, 0), kLight);
  EXPECT_EQ(up.At(15, 15), kDark);
  EXPECT_EQ(up.At(1, 1), kHighlight);
  EXPECT_EQ(up.At(2, 2), kFace);
  // The outer rings are black on the right and bottom; the arrow is the black inside them.
  MemCanvas inner(12, 12);
  // Copies pixels 2 to 13 and drops the two-pixel border on each side, so coordinates in the inner
  // canvas are 2 less than on the button.
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) inner.dc.SetPixel(x - 2, y - 2, up.At(x, y));
  const CRect arrow = BlackBox(inner);
  EXPECT_EQ(arrow.Width(), 7) << inner.Picture(kDark);
  EXPECT_EQ(arrow.Height(), 4) << inner.Picture(kDark);
  EXPECT_EQ(inner.At(arrow.left, arrow.top), kDark);
  EXPECT_EQ(inner.At(arrow.left, arrow.bottom - 1), kFace) << "the rows narrow towards the tip";
  // With 7 columns the middle one is left + 3, and the single tip pixel must sit there.
  EXPECT_EQ(inner.At(arrow.left + 3, arrow.bottom - 1), kDark);
  // An arrow 7 wide cannot be centred exactly in 12 pixels, hence the tolerance of one.
  EXPECT_NEAR(arrow.CenterPoint().x, 6, 1);
  EXPECT_NEAR(arrow.CenterPoint().y, 6, 1);

  ASSERT_TRUE(pushed.dc.DrawFrameControl(&r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED));
  EXPECT_EQ(pushed.At(0, 0), kShadow) << "a pressed button is flat";
  EXPECT_EQ(pushed.At(15, 15), kShadow);
  // The pushed button's edge is shadow grey instead of black, so the whole canvas can be searched
  // without cutting off the rings.
  const CRect moved = BlackBox(pushed);
  // The shift of 3 is 2 for the border removed from the inner canvas plus 1 for the pressed
  // offset.
  EXPECT_EQ(moved, arrow + CPoint(3, 3)) << "one pixel down and right of the raised arrow (inside the rings)";

  MemCanvas upArrow(16, 16);
  ASSERT_TRUE(upArrow.dc.DrawFrameControl(&r, DFC_SCROLL, DFCS_SCROLLUP));
  const CRect tip = BlackBox(upArrow);
  EXPECT_EQ(upArrow.At(tip.left, tip.top), kFace);
  EXPECT_EQ(upArrow.At(tip.left, tip.bottom - 1), kDark) << "the wide row at the bottom";
  EXPECT_FALSE(upArrow.dc.DrawFrameControl(&r, DFC_BUTTON, 0));
}

}  // namespace
