// The paint tools' size button: the size items turned into widths, styles and samples, and the
// sample drawn into the button's item rectangle.
#include "shell/paint_size_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/framework/wnd.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/sys_color.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using vel::test::kBlack;
using vel::test::kWhite;
using vel::test::MemCanvas;

// The canvas has the button's size, so item and canvas coordinates agree. The middle row is 24 / 2
// = 12.
constexpr int kWidth = 100, kHeight = 24;

// The button needs a parent window. Destroying the host in TearDown takes the button's window with
// it, before the two objects go.
class PaintSizeButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create(nullptr, "host", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(button_.Create("", BS_OWNERDRAW | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host_, 1548));
  }
  void TearDown() override { host_.DestroyWindow(); }

  // Goes through the window message, with the item as first parameter and the tool as second, as a
  // sender outside the class would.
  void Choose(int index, int tool) {
    EXPECT_EQ(button_.SendMessage(CPaintSizeButton::kSetSize, CPaintSizeButton::kFirstItem + index, tool), 0);
  }
  // The button drawn as the framework draws an owner-drawn button: into a white item.
  void Draw(MemCanvas& canvas) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 1548;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = button_.GetSafeHwnd();
    dis.hDC = canvas.dc.GetSafeHdc();
    dis.rcItem = RECT{0, 0, kWidth, kHeight};
    button_.DrawItem(&dis);
  }
  // The black pixels of the columns [x0, x1) inside the button's two-pixel edge.
  static CRect BlackIn(const MemCanvas& canvas, int x0, int x1) {
    // Starts inside out, so the first black pixel sets all four edges and a search without one
    // leaves left greater than right, which returns an empty rectangle. Right and bottom lie one
    // past the last pixel, so Width and Height count pixels. The outer two pixels are skipped
    // because the button's edge may be dark as well.
    CRect r(kWidth, kHeight, -1, -1);
    for (int y = 2; y < kHeight - 2; ++y)
      for (int x = std::max(x0, 2); x < std::min(x1, kWidth - 2); ++x)
        if (canvas.At(x, y) == kBlack)
          r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y),
          r.right = std::max<LONG>(r.right, x + 1), r.bottom = std::max<LONG>(r.bottom, y + 1);
    return r.left > r.right ? CRect() : r;
  }

  CWnd host_;
  CPaintSizeButton button_;
};

// Covers the table of each tool and the indexes outside it, without creating a window.
TEST(PaintSizeButtonItems, EachToolsItemsGiveTheirWidthStyleSampleAndLabel) {
  struct Case {
    int tool, index;
    int value, style, sample;
    const char* label;
  };
  // Values are thousandths of a millimetre and samples are pixels. For brush, eraser and spray the
  // sample is the value divided by 1000: 8000 gives 8. The pen has a scale of its own, where 3000
  // gives 9. Eraser item 9 and spray item -1 fall outside their tables and get a default size with
  // an empty label.
  const Case cases[] = {
      {CPaintSizeButton::kPen, 1, 1, PS_SOLID, 1, "0.001"},
      {CPaintSizeButton::kPen, 2, 250, PS_SOLID, 2, "0.25"},
      {CPaintSizeButton::kPen, 5, 1000, PS_SOLID, 5, " 1 "},
      {CPaintSizeButton::kPen, 8, 3000, PS_SOLID, 9, " 3 "},
      {CPaintSizeButton::kPen, 10, 5000, PS_SOLID, 12, " 5 "},
      {CPaintSizeButton::kPen, 11, 1, PS_DOT, 1, ""},
      {CPaintSizeButton::kPen, 12, 1, PS_DASHDOTDOT, 1, ""},
      {CPaintSizeButton::kPen, 13, 1, PS_DASHDOT, 1, ""},
      {CPaintSizeButton::kPen, 14, 1, PS_DASH, 1, ""},
      {CPaintSizeButton::kPen, 15, 1, PS_DOT, 1, ""},  // past the table
      {32001, 7, 2000, PS_SOLID, 7, " 2 "},            // any other tool takes the pen's sizes
      {CPaintSizeButton::kBrush, 3, 8000, PS_SOLID, 8, " 8 "},
      {CPaintSizeButton::kEraser, 4, 10000, PS_SOLID, 10, "10 "},
      {CPaintSizeButton::kEraser, 9, 4000, PS_SOLID, 4, ""},
      {CPaintSizeButton::kSpray, 1, 20000, PS_SOLID, 20, " 20 "},
      {CPaintSizeButton::kSpray, 4, 70000, PS_SOLID, 70, " 70 "},
      {CPaintSizeButton::kSpray, -1, 20000, PS_SOLID, 20, ""},
  };
  for (const Case& c : cases) {
    CPaintSizeButton button;
    button.OnSetSize(CPaintSizeButton::kFirstItem + c.index, c.tool);
    EXPECT_EQ(button.m_nTool, c.tool);
    EXPECT_EQ(button.m_nItem, CPaintSizeButton::kFirstItem + c.index);
    EXPECT_EQ(button.m_nValue, c.value) << c.tool << " " << c.index;
    EXPECT_EQ(button.m_nStyle, c.style) << c.tool << " " << c.index;
    EXPECT_EQ(button.m_nSampleSize, c.sample) << c.tool << " " << c.index;
    EXPECT_EQ(button.GetLabel(), c.label) << c.tool << " " << c.index;
  }
}

TEST(PaintSizeButtonItems, TheUsersOwnSizeKeepsTheWrittenValueAndShowsItInMillimetres) {
  // The label has at least one decimal and drops further trailing zeros: 12000 gives 12.0 and
  // 123456 gives 123.456.
  const std::pair<int, const char*> values[] = {
      {1500, "1.5"}, {1, "0.001"}, {12000, "12.0"}, {123456, "123.456"}};
  for (const auto& [value, label] : values) {
    CPaintSizeButton button;
    button.m_nValue = value;  // what the colour bar writes before it chooses item 0
    // A different style is set beforehand to show that item 0 keeps the value but resets the style
    // to solid.
    button.m_nStyle = PS_DOT;
    button.OnSetSize(CPaintSizeButton::kFirstItem, CPaintSizeButton::kPen);
    EXPECT_EQ(button.m_nValue, value);
    EXPECT_EQ(button.m_nStyle, PS_SOLID);
    EXPECT_EQ(button.GetLabel(), label);
  }
  // A new button starts on the pen's own-size item with value 1.
  CPaintSizeButton fresh;
  EXPECT_EQ(fresh.m_nTool, CPaintSizeButton::kPen);
  EXPECT_EQ(fresh.m_nItem, CPaintSizeButton::kFirstItem);
  EXPECT_EQ(fresh.m_nValue, 1);
}

TEST_F(PaintSizeButtonTest, TheThreeMillimetrePenShowsANinePixelFlatEndedLine) {
  Choose(8, CPaintSizeButton::kPen);
  EXPECT_EQ(button_.m_nValue, 3000);
  MemCanvas canvas(kWidth, kHeight);
  Draw(canvas);
  // The line, left of the label.
  const CRect line = BlackIn(canvas, 0, 40);
  // Flat ends: the line is as long as from 5 to 38, give or take the pixel the wide pen's edge
  // falls on, with no round caps beyond the end points.
  EXPECT_NEAR(line.left, 5, 1);
  EXPECT_NEAR(line.Width(), 33, 1);
  // The height is the sample size of pen item 8, not its width of 3000.
  EXPECT_EQ(line.Height(), 9);
  // Together these two checks say that the line covers the middle row, 12, whichever way an odd
  // height is rounded.
  EXPECT_LE(line.top, kHeight / 2);
  EXPECT_GT(line.bottom, kHeight / 2);
  // The label " 3 " beside it.
  const CRect text = BlackIn(canvas, 40, kWidth);
  EXPECT_FALSE(text.IsRectEmpty());
  EXPECT_GE(text.left, 42);
  EXPECT_GE(text.top, 3);
}

TEST_F(PaintSizeButtonTest, TheDashDotItemShowsAThinLineToSixtySixWithoutALabel) {
  Choose(13, CPaintSizeButton::kPen);
  EXPECT_EQ(button_.m_nValue, 1);
  EXPECT_EQ(button_.m_nStyle, PS_DASHDOT);
  MemCanvas canvas(kWidth, kHeight);
  Draw(canvas);
  // The search takes in the whole width, so a label drawn by mistake would stretch the rectangle
  // and fail the checks below.
  const CRect line = BlackIn(canvas, 0, kWidth);
  EXPECT_EQ(line.Height(), 1);
  EXPECT_EQ(line.top, kHeight / 2);
  EXPECT_EQ(line.left, 5);
  // The pattern may end in a gap, so the last black pixel can lie short of 66 and only a range is
  // checked.
  EXPECT_GT(line.right, 55);
  EXPECT_LE(line.right, 66);
  // A raised edge around the button; the gaps of the line show the button's face.
  EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(canvas.At(kWidth - 1, kHeight - 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(canvas.At(1, 1), GetSysColor(COLOR_3DHILIGHT));
  // The line starts at column 5, so the search for a gap begins just after it.
  bool faceInGap = false;
  for (int x = 6; x < line.right; ++x)
    faceInGap = faceInGap || canvas.At(x, kHeight / 2) == GetSysColor(COLOR_BTNFACE);
  EXPECT_TRUE(faceInGap);
  // Dashes with gaps between them.
  int gaps = 0;
  // Counts the steps from black to another colour, one for each dash that ends before the line
  // does.
  for (int x = 6; x < line.right; ++x)
    if (canvas.At(x, kHeight / 2) != kBlack && canvas.At(x - 1, kHeight / 2) == kBlack) ++gaps;
  EXPECT_GE(gaps, 3);
}

TEST_F(PaintSizeButtonTest, TheBrushShowsADotOfItsDiameterAndTheSprayOnlyItsNumber) {
  Choose(3, CPaintSizeButton::kBrush);
  EXPECT_EQ(button_.m_nValue, 8000);
  MemCanvas brush(kWidth, kHeight);
  Draw(brush);
  const CRect dot = BlackIn(brush, 0, 40);
  EXPECT_EQ(dot.left, 5);
  EXPECT_NEAR(dot.Width(), 8, 1);
  EXPECT_NEAR(dot.Height(), 8, 1);
  // The dot is centred by height: (24 - 8) / 2 = 8.
  EXPECT_NEAR(dot.top, (kHeight - 8) / 2, 1);
  EXPECT_FALSE(BlackIn(brush, 42, kWidth).IsRectEmpty());  // " 8 "

  Choose(2, CPaintSizeButton::kSpray);
  EXPECT_EQ(button_.m_nValue, 30000);
  MemCanvas spray(kWidth, kHeight);
  Draw(spray);
  const CRect text = BlackIn(spray, 0, kWidth);
  EXPECT_FALSE(text.IsRectEmpty());
  // A sample would begin at column 5, as the brush's does. Nothing black before column 10 means
  // the number stands alone.
  EXPECT_GE(text.left, 10);
  EXPECT_GE(text.top, 3);
}

// Item 6 is chosen by message and item 9 is then written straight into the member. Drawing must
// bring the value to item 9's 4000, so value and picture cannot disagree after such a change.
TEST_F(PaintSizeButtonTest, DrawingRecomputesTheValueFromTheToolAndItem) {
  Choose(6, CPaintSizeButton::kPen);
  button_.m_nItem = CPaintSizeButton::kFirstItem + 9;  // changed behind the message's back
  MemCanvas canvas(kWidth, kHeight);
  Draw(canvas);
  EXPECT_EQ(button_.m_nValue, 4000);
  EXPECT_EQ(button_.m_nStyle, PS_SOLID);
}

}  // namespace
