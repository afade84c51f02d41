// The rulers stay in step with the view: whatever changes the zoom, the scroll position or the
// window's size, the scale the rulers paint puts the page's edges where the view draws them, even
// when the rulers paint before the view does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/framework/window_seams.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr UINT kZoomIn = 32834;
constexpr UINT kZoomOut = 32811;
constexpr UINT kWholePage = 32886;
constexpr UINT kFitWidth = 33145;
constexpr UINT kFitHeight = 33146;
constexpr UINT kZoomSelection = 33184;

bool IsDark(COLORREF c) {
  return c != vel::CLR_INVALID_PIXEL && GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64;
}

// The places of the long ticks a ruler painted, along the ruler in its client pixels: lines that
// cross the whole ruler inside its frame.
std::vector<int> LongTicks(CRulerBar& ruler) {
  CRect client;
  ruler.GetClientRect(&client);
  const bool horz = ruler.IsHorizontal();
  const int along = horz ? client.Width() : client.Height();
  const int across = horz ? client.Height() : client.Width();
  // The horizontal ruler's scale begins right of the corner above the vertical ruler.
  const int from = horz ? client.Height() : 1;
  std::vector<int> ticks;
  for (int p = from; p < along - 1; ++p) {
    bool line = true;
    for (int q = 2; q < across - 2 && line; ++q)
      line = IsDark(horz ? vel::GetBackImagePixel(&ruler, p, q) : vel::GetBackImagePixel(&ruler, q, p));
    if (line) ticks.push_back(p);
  }
  return ticks;
}

class RulerStep : public ViewTest {
 protected:
  // The rulers paint first, then the view; every long tick of each ruler stands at a whole major
  // step of the view's own scale, and where the page's edge is in sight a tick stands on it.
  void ExpectInStep(const std::string& step) {
    CChildFrame* frame = view->GetChildFrame();
    ASSERT_NE(frame, nullptr);
    vel::PresentNow(&frame->m_wndRulerTop);
    vel::PresentNow(&frame->m_wndRulerLeft);
    Paint(view);
    CRect client;
    view->GetClientRect(&client);
    for (CRulerBar* ruler : {&frame->m_wndRulerTop, &frame->m_wndRulerLeft}) {
      const bool horz = ruler->IsHorizontal();
      const char* name = horz ? " (horizontal ruler)" : " (vertical ruler)";
      const std::vector<int> ticks = LongTicks(*ruler);
      ASSERT_FALSE(ticks.empty()) << step << name;
      // A ruler pixel as a view pixel.
      auto toView = [&](int p) {
        CPoint pt = horz ? CPoint(p, 0) : CPoint(0, p);
        ruler->ClientToScreen(&pt);
        view->ScreenToClient(&pt);
        return horz ? pt.x : pt.y;
      };
      const LONG M = ruler->m_nMajorStep;
      for (int p : ticks) {
        const int v = toView(p);
        if (v < 0 || v >= (horz ? client.Width() : client.Height())) continue;
        // The document places one pixel either side of the tick: a whole step lies among them.
        const CPoint lo = DeviceToDoc(view, horz ? CPoint(v - 1, 0) : CPoint(0, v - 1));
        const CPoint hi = DeviceToDoc(view, horz ? CPoint(v + 1, 0) : CPoint(0, v + 1));
        const LONG a = horz ? lo.x : lo.y, b = horz ? hi.x : hi.y;
        const LONG k = (b >= 0 ? b : b - M + 1) / M;  // the whole step at or below b
        EXPECT_GE(k * M, a) << step << name << ": tick at ruler pixel " << p << " covers document " << a
                            << ".." << b;
      }
      const CPoint edge = ToDevice(view, CPoint(0, 0));
      const int e = horz ? edge.x : edge.y;
      if (e >= 0 && e < (horz ? client.Width() : client.Height())) {
        int nearest = 1 << 30;
        for (int p : ticks) nearest = std::abs(toView(p) - e) < std::abs(nearest) ? toView(p) - e : nearest;
        EXPECT_LE(std::abs(nearest), 1) << step << name << ": the page's edge at view pixel " << e;
      }
    }
  }
};

TEST_F(RulerStep, TheRulersFollowTheWindowsSizeZoomAndScrolling) {
  ExpectInStep("opened");
  // The window grows: the page moves to the middle of the larger view.
  program->main->MoveWindow(0, 0, 1600, 1000);
  vel::ProcessPendingMessages();
  ExpectInStep("window enlarged");
  if (CChildFrame* frame = view->GetChildFrame()) frame->MDIMaximize();
  vel::ProcessPendingMessages();
  ExpectInStep("drawing window maximized");

  for (UINT command : {kZoomIn, kZoomIn, kZoomOut, kFitWidth, kFitHeight, kZoomOut, kZoomOut, kWholePage}) {
    program->Command(command);
    ExpectInStep("command " + std::to_string(command));
  }

  // A rectangle of the page, and the selection's bounds.
  view->ZoomToRect(CRect(20000, 30000, 60000, 70000));
  ExpectInStep("zoom to a rectangle");
  program->Command(kWholePage);
  CDrawObj* obj = AddObject(doc, MakeRect(100000, 150000, 140000, 190000));
  view->m_selection.push_back(obj);
  program->Command(kZoomSelection);
  ExpectInStep("zoom to the selection");

  view->OnScrollBy(CSize(-70, -50));
  ExpectInStep("scrolled");
  vel::SimulateWheel(view, CPoint(50, 50), -120);
  ExpectInStep("wheel");

  // The window shrinks again.
  program->Command(kWholePage);
  program->main->MoveWindow(0, 0, 900, 700);
  vel::ProcessPendingMessages();
  ExpectInStep("window made smaller");
}

}  // namespace
}  // namespace vtest
