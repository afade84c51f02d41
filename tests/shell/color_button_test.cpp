// The gradient dialog's colour-stop bar: stops added, dragged and removed by the mouse within their
// limits, the parent told after each change, the stops handed to and from a gradient record, and the
// markers drawn at their places.
#include "shell/color_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/gradation.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/sys_color.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using vel::test::MemCanvas;

constexpr UINT IDC_STOPS = 1236;
constexpr int kTop = 10, kHeight = 200;  // the strip inside the button

// A dialog-like parent that notes the buttons' clicks.
class Host : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED)
      clicks.push_back(LOWORD(static_cast<DWORD>(wParam)));
    return CWnd::OnCommand(wParam, lParam);
  }
  std::vector<UINT> clicks;
};

class ColorButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(nullptr, "host", WS_VISIBLE, CRect(100, 100, 300, 400), nullptr, 0));
    ASSERT_TRUE(stops.Create("", BS_OWNERDRAW | WS_VISIBLE, CRect(10, 20, 40, 240), &host, IDC_STOPS));
    CRect rc;
    stops.GetWindowRect(&rc);
    const CRect strip(rc.left, rc.top + kTop, rc.right, rc.top + kTop + kHeight);
    stops.SetStripRect(&strip);
  }
  void TearDown() override { host.DestroyWindow(); }
  // The y of a position on the strip.
  int Y(int position) { return kTop + (kHeight * position + 50) / 100; }
  void Press(int y) { vel::SimulateMouseDown(&stops, vel::MouseButton::Left, CPoint(12, y)); }
  void Release(int y) { vel::SimulateMouseUp(&stops, vel::MouseButton::Left, CPoint(12, y)); }
  void DragTo(int y) { vel::SimulateMouseMove(&stops, CPoint(12, y), MK_LBUTTON); }
  std::vector<int> Positions() {
    std::vector<int> p;
    for (int i = 0; i < stops.m_nStops; ++i) p.push_back(stops.m_stops[i].position);
    return p;
  }
  Host host;
  CColorButton stops;
};

TEST_F(ColorButtonTest, AFreshBarHasWhiteAtTheTopAndBlackAtTheBottom) {
  CColorButton fresh;
  EXPECT_EQ(fresh.m_nStops, 2);
  EXPECT_EQ(fresh.m_stops[0].colour, 0xFFFFFFu);
  EXPECT_EQ(fresh.m_stops[0].position, 0);
  EXPECT_EQ(fresh.m_stops[1].colour, 0u);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(fresh.m_stops[i].position, 100) << i;
  EXPECT_EQ(fresh.m_nCurrent, 0);
  EXPECT_EQ(stops.m_nStripOffset, kTop);
  EXPECT_EQ(stops.m_nStripHeight, kHeight);
  EXPECT_STREQ(RUNTIME_CLASS(CColorButton)->m_lpszClassName, "CColorButton");
}

TEST_F(ColorButtonTest, AClickInsideTheStripAddsAWhiteStopThatCanBeDraggedAtOnce) {
  Press(Y(40));
  EXPECT_EQ(Positions(), (std::vector<int>{0, 40, 100}));
  EXPECT_EQ(stops.m_nCurrent, 1);
  EXPECT_EQ(stops.GetStopColor(), 0xFFFFFFu);
  DragTo(Y(55));
  EXPECT_EQ(stops.GetStopPosition(), 55);
  Release(Y(55));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(host.clicks.empty());
  EXPECT_EQ(host.clicks.back(), IDC_STOPS);
  stops.SetStopColor(RGB(0, 128, 255));

  // Clicks at 0 % or 100 %, or outside the strip, add nothing; neither does a seventeenth stop.
  for (int y : {Y(0), Y(100), kTop - 30, kTop + kHeight + 30}) {
    EXPECT_FALSE(stops.AddStop(0xFFFFFF, y)) << y;
    Press(y);
    Release(y);
  }
  EXPECT_EQ(Positions(), (std::vector<int>{0, 55, 100}));
  for (int p = 5; stops.m_nStops < 16; p += 6) ASSERT_TRUE(stops.AddStop(RGB(p, p, p), Y(p)));
  EXPECT_FALSE(stops.AddStop(0xFFFFFF, Y(97)));
  EXPECT_EQ(stops.m_nStops, 16);
}

TEST_F(ColorButtonTest, InnerStopsAreDraggedWithinTheirLimitsAndKeepBeingTheCurrentOne) {
  ASSERT_TRUE(stops.AddStop(RGB(255, 0, 0), Y(30)));
  ASSERT_TRUE(stops.AddStop(RGB(0, 255, 0), Y(60)));
  Press(Y(30) + 4);  // 4 pixels off still grabs it
  ASSERT_EQ(CWnd::GetCapture(), &stops);
  EXPECT_EQ(stops.GetStopColor(), RGB(255, 0, 0));
  DragTo(-50);  // far above the strip
  EXPECT_EQ(stops.GetStopPosition(), 3);
  DragTo(kTop + kHeight + 80);
  EXPECT_EQ(stops.GetStopPosition(), 97);
  DragTo(Y(75));  // past its neighbour
  Release(Y(75));
  EXPECT_EQ(Positions(), (std::vector<int>{0, 60, 75, 100}));
  EXPECT_EQ(stops.GetStopColor(), RGB(255, 0, 0));  // the dragged stop is still the current one

  // The first and the last stop stay where they are.
  for (int end : {0, 100}) {
    Press(Y(end));
    EXPECT_EQ(CWnd::GetCapture(), nullptr) << end;
    DragTo(Y(50));
    Release(Y(50));
  }
  EXPECT_EQ(Positions(), (std::vector<int>{0, 60, 75, 100}));
}

TEST_F(ColorButtonTest, TheRightButtonRemovesInnerStopsOnlyAndTellsTheParent) {
  ASSERT_TRUE(stops.AddStop(RGB(255, 0, 0), Y(30)));
  ASSERT_TRUE(stops.AddStop(RGB(0, 255, 0), Y(60)));
  host.clicks.clear();
  vel::SimulateMouseDown(&stops, vel::MouseButton::Right, CPoint(12, Y(0)));
  vel::SimulateMouseDown(&stops, vel::MouseButton::Right, CPoint(12, Y(100)));
  vel::SimulateMouseDown(&stops, vel::MouseButton::Right, CPoint(12, Y(45)));  // nothing there
  EXPECT_EQ(Positions(), (std::vector<int>{0, 30, 60, 100}));
  EXPECT_TRUE(host.clicks.empty());
  vel::SimulateMouseDown(&stops, vel::MouseButton::Right, CPoint(12, Y(30)));
  EXPECT_EQ(Positions(), (std::vector<int>{0, 60, 100}));
  EXPECT_EQ(stops.m_nCurrent, 1);
  EXPECT_EQ(host.clicks, std::vector<UINT>{IDC_STOPS});
  EXPECT_FALSE(stops.RemoveStop(3));
  EXPECT_EQ(stops.HitStop(Y(60) + 5), 1);
  EXPECT_EQ(stops.HitStop(Y(60) + 6), -1);
}

TEST_F(ColorButtonTest, StopsComeFromAndGoToAGradientRecord) {
  GradationRecord rec;
  rec.stopCount = 3;
  rec.stops[0] = {0x0000FF, 0};
  rec.stops[1] = {0x00FF00, 50};
  rec.stops[2] = {0xFF0000, 100};
  ASSERT_TRUE(stops.SetColorStops(&rec, 3));
  EXPECT_FALSE(stops.SetColorStops(&rec, 17));
  EXPECT_EQ(Positions(), (std::vector<int>{0, 50, 100}));
  stops.m_nCurrent = 1;
  stops.SetStopPosition(44);
  stops.SetStopColor(0x123456);
  GradationRecord out;
  ASSERT_TRUE(stops.GetColorStops(&out));
  EXPECT_EQ(out.stopCount, 3);
  EXPECT_EQ(out.stops[1].colour, 0x123456);
  EXPECT_EQ(out.stops[1].position, 44);
  EXPECT_EQ(out.stops[2].colour, 0xFF0000);
}

TEST_F(ColorButtonTest, MarkersAreDrawnAtTheirStopsInTheirColoursWithTheCurrentOneFramed) {
  ASSERT_TRUE(stops.AddStop(RGB(255, 0, 0), Y(50)));
  MemCanvas canvas(30, 220);
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_BUTTON;
  dis.hwndItem = stops.GetSafeHwnd();
  dis.hDC = canvas.dc.GetSafeHdc();
  dis.rcItem = RECT{0, 0, 30, 220};
  stops.DrawItem(&dis);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(canvas.At(15, Y(50)), RGB(255, 0, 0));  // inside the red marker
  EXPECT_EQ(canvas.At(15, Y(0) + 2), 0xFFFFFFu);    // the white one at the top (its lower half)
  EXPECT_EQ(canvas.At(15, Y(100) - 2), 0u);         // the black one at the bottom
  EXPECT_EQ(canvas.At(23, Y(50)), 0u);              // its outline
  EXPECT_EQ(canvas.At(15, Y(25)), face);
  EXPECT_EQ(canvas.At(28, Y(75)), face);
  // The focus rectangle round the current marker, dotted.
  int dots = 0;
  for (int x = 0; x < 26; ++x) dots += canvas.At(x, Y(50) - 7) != face;
  EXPECT_GT(dots, 5);
}

TEST(ColorButtonWithoutStrip, AClickBeforeTheStripIsKnownAddsNothing) {
  CColorButton stops;
  EXPECT_FALSE(stops.AddStop(0xFFFFFF, 50));
  EXPECT_EQ(stops.m_nStops, 2);
}

}  // namespace
