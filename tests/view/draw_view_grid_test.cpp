// The grid and the guide lines as drawing aids: snapping points and rectangles to them, the guide
// lines kept in the rulers (and written with the page), and their NOT-XOR drawing.
#include <gtest/gtest.h>

#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/window_seams.h"
#include "platform/system/profile.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

class DrawViewGrid : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // 10 pixels of tolerance are 400 document units.
    view->m_screenMapper.m_zoom = 10.0 / (400 * view->m_screenMapper.m_pixelsPerUnitX);
    ASSERT_EQ(view->ClientToDocLength(10), 400);
    view->m_nGridGap = 5000;
    view->m_nGridSnapGap = view->m_nGuideSnapGap = 10;
    view->m_bSnapToGrid = TRUE;
    view->m_bSnapToGuides = FALSE;
  }
  void VerticalGuides(std::vector<int32_t> xs) {
    view->SetGuidelines(static_cast<int>(xs.size()), xs.data(), 1);
  }
};

TEST_F(DrawViewGrid, PointsSnapToTheNearestGridLineWithinTheTolerance) {
  struct Case {
    LONG x, snapped;
  } cases[] = {{4700, 5000}, {5300, 5000}, {5500, 5500}, {9700, 10000}, {-100, 0}, {-4800, 0}, {0, 0}};
  for (const Case& c : cases) {
    CPoint p(c.x, 5500);
    view->SnapPoint(p);
    EXPECT_EQ(p, CPoint(c.snapped, 5500)) << c.x;  // the axes snap on their own
  }
  CPoint unmoved(5500, 5500);
  EXPECT_FALSE(view->SnapPoint(unmoved));
  view->m_nGridGap = 0;
  EXPECT_EQ(view->GridSnapDelta(4900), 0);
}

TEST_F(DrawViewGrid, GuideLinesWinOverTheGridAndTheFirstOneInTheRulerWins) {
  view->m_bSnapToGuides = TRUE;
  VerticalGuides({5100});
  CPoint p(5050, 5050);
  EXPECT_TRUE(view->SnapPoint(p));
  EXPECT_EQ(p, CPoint(5100, 5000));  // x to the guide line, y to the grid
  VerticalGuides({20300, 20100});
  EXPECT_EQ(view->GuideSnapDelta(1, 20000), 300);  // the first in the ruler, not the nearer
  EXPECT_EQ(view->GuideSnapDelta(0, 20000), 0);    // no horizontal lines
}

TEST_F(DrawViewGrid, ARectangleKeepsItsSizeAndItsLeftEdgeDecides) {
  CRect r(4800, 9000, 10300, 9600);  // the left edge 200 from a line, the right one 300
  EXPECT_TRUE(view->SnapRect(r));
  EXPECT_EQ(r, CRect(5000, 9000, 10500, 9600));
  view->m_bSnapToGuides = TRUE;
  VerticalGuides({10400});
  CRect g(4800, 9000, 10300, 9600);  // the guide line at the right edge beats the grid at the left
  EXPECT_TRUE(view->SnapRect(g));
  EXPECT_EQ(g, CRect(4900, 9000, 10400, 9600));
  CRect far(1000, 1000, 2000, 2000);
  EXPECT_FALSE(view->SnapRect(far));
}

TEST_F(DrawViewGrid, TheRulersHoldAtMostTwoHundredLinesAndThePageWritesThem) {
  std::vector<int32_t> many(250);
  for (int i = 0; i < 250; ++i) many[i] = 1000 * i;
  EXPECT_TRUE(view->SetGuidelines(250, many.data(), 1));
  int32_t horizontal[] = {-40, 9000};
  view->SetGuidelines(2, horizontal, 0);
  const std::vector<POINT> vertical = view->GetGuidelines(1);
  ASSERT_EQ(vertical.size(), 200u);
  EXPECT_EQ(vertical[199].x, 199000);
  EXPECT_EQ(view->GetGuidelines(0)[1].y, 9000);
  // Saving a page shown in the window writes the window's guide lines.
  COnePage* page = doc->GetCurrentPage();
  page->m_nVertGuides = 0;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    page->Serialize(ar);
    ar.Close();
  }
  COnePage back;
  {
    const auto bytes = file.Detach();
    CMemFile in(std::string(bytes.begin(), bytes.end()));
    CArchive ar(&in, CArchive::load);
    back.Serialize(ar);
  }
  EXPECT_EQ(back.m_nVertGuides, 200);
  EXPECT_EQ(back.m_horzGuides[0], -40);
  // A view outside a window has no rulers.
  CDrawView loose;
  EXPECT_FALSE(loose.SetGuidelines(2, horizontal, 0));
  EXPECT_TRUE(loose.GetGuidelines(0).empty());
}

TEST_F(DrawViewGrid, AGuideLineDrawnTwiceLeavesTheWindowAsItWas) {
  view->ZoomToFit(32886);
  Paint(view);
  const CPoint at = ToDevice(view, CPoint(50000, 100000));
  const COLORREF before = PixelAt(view, at);
  view->DrawGuideline(TRUE, 50000, 0);
  EXPECT_NE(PixelAt(view, at), before);
  view->DrawGuideline(TRUE, 50000, 0);
  EXPECT_EQ(PixelAt(view, at), before);
  // Kept in a ruler, the line is part of every paint.
  int32_t x[] = {50000};
  view->SetGuidelines(1, x, 1);
  Repaint(view);
  EXPECT_NE(PixelAt(view, at), before);
}

TEST_F(DrawViewGrid, TheGridCommandTogglesTheGridAndWritesTheSetting) {
  EXPECT_EQ(program->CheckOf(32812), 1);
  program->Command(32812);
  EXPECT_FALSE(view->m_bGrid);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "View Grid Check", 7), 0u);
  EXPECT_EQ(program->CheckOf(32812), 0);
  // The snap switches show the state the grid code snaps by.
  EXPECT_EQ(program->CheckOf(32846), 1);
  view->m_bSnapToGrid = FALSE;
  EXPECT_EQ(program->CheckOf(32846), 0);
}

}  // namespace
}  // namespace vtest
