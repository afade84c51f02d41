// Tool tips with fixed and on-demand texts over rectangles and windows, driven by relayed mouse
// messages and their delay timers; tab controls asking and telling their parent of a new tab.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/tab_ctrl.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "platform/framework/window_seams.h"

namespace {

constexpr UINT kSwatchTool = 1656;
constexpr UINT IDC_TOOL_BUTTON = 32875, IDC_TABS = 1706;

// A bar-like window whose swatch tool's text is asked for on demand, as the tool-box bar's is.
class SwatchWnd : public CWnd {
 public:
  std::vector<std::string> asked;
  bool nullLine = false;
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code != TTN_NEEDTEXT) return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFO*>(hdr);
    if (info->uFlags & TTF_IDISHWND) {
      const int id = reinterpret_cast<CWnd*>(hdr->idFrom)->GetDlgCtrlID();
      asked.push_back("window " + std::to_string(id));
      info->lpszText = const_cast<char*>("選択(Ctrl+1)");
      return TRUE;
    }
    asked.push_back("tool " + std::to_string(hdr->idFrom));
    if (nullLine)
      info->lpszText = const_cast<char*>("透過");
    else
      std::snprintf(info->szText, sizeof(info->szText), "ﾗｲﾝ R:%d G:%d B:%d", 10, 20, 30);
    return TRUE;
  }
};

class FrameworkToolTip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bar.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(100, 100, 180, 400), nullptr, 0));
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 24, 33, 52), &bar, IDC_TOOL_BUTTON));
    ASSERT_TRUE(tip.Create(&bar, TTS_ALWAYSTIP));
  }
  // A mouse move over the bar at a client point, relayed as the bar's message loop relays it.
  void MoveTo(CWnd* w, CPoint p) {
    MSG msg;
    msg.hwnd = w;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(p.x, p.y);
    tip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  SwatchWnd bar;
  CButton button;
  CToolTipCtrl tip;
};

TEST_F(FrameworkToolTip, ATipShowsAfterItsDelayWithTheTextItsOwnerGivesAndWrapsToItsWidth) {
  const CRect swatch(40, 296, 65, 321);
  ASSERT_TRUE(tip.AddTool(&bar, LPSTR_TEXTCALLBACK, &swatch, kSwatchTool));
  EXPECT_EQ(tip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 10), -1);
  EXPECT_EQ(tip.GetToolCount(), 1);

  MoveTo(&bar, CPoint(50, 300));
  EXPECT_FALSE(tip.IsWindowVisible());  // not before the initial delay
  ASSERT_TRUE(vel::HasTimer(&tip, 1));
  vel::FireTimer(&tip, 1);
  ASSERT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(tip.GetWindowText(), "ﾗｲﾝ R:10 G:20 B:30");
  EXPECT_EQ(bar.asked, std::vector<std::string>{"tool 1656"});
  // Ten pixels wide: one word a line, so four lines.
  CRect narrow;
  tip.GetWindowRect(&narrow);

  // Another move on the same tool keeps it; a move off the tool hides it.
  MoveTo(&bar, CPoint(55, 305));
  EXPECT_TRUE(tip.IsWindowVisible());
  MoveTo(&bar, CPoint(5, 5));
  EXPECT_FALSE(tip.IsWindowVisible());

  tip.SetMaxTipWidth(-1);
  bar.nullLine = true;
  MoveTo(&bar, CPoint(50, 300));
  vel::FireTimer(&tip, 1);
  EXPECT_EQ(tip.GetWindowText(), "透過");
  CRect wide;
  tip.GetWindowRect(&wide);
  // The tip is its lines plus a margin of 4 pixels at the top and the bottom.
  EXPECT_EQ(narrow.Height() - 8, 4 * (wide.Height() - 8));
  // The automatic pop delay hides it; so does a click.
  ASSERT_TRUE(vel::HasTimer(&tip, 2));
  vel::FireTimer(&tip, 2);
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(FrameworkToolTip, AWindowToolAsksItsParentWithTheWindowAndFixedTextsNeedNobody) {
  ASSERT_TRUE(tip.AddTool(&button));  // the whole button; the bar answers for it
  const CRect area(0, 100, 80, 120);
  ASSERT_TRUE(tip.AddTool(&bar, "固定", &area, 7));
  tip.SetDelayTime(TTDT_AUTOMATIC, 1000);
  EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 10000);

  MoveTo(&bar, CPoint(10, 30));  // over the button
  vel::FireTimer(&tip, 1);
  EXPECT_EQ(tip.GetWindowText(), "選択(Ctrl+1)");
  EXPECT_EQ(bar.asked, std::vector<std::string>{"window 32875"});

  MoveTo(&bar, CPoint(10, 110));
  vel::FireTimer(&tip, 1);
  EXPECT_EQ(tip.GetWindowText(), "固定");
  tip.UpdateTipText("新しい", &bar, 7);  // shown at once
  EXPECT_EQ(tip.GetWindowText(), "新しい");
  std::string text;
  tip.GetText(text, &bar, 7);
  EXPECT_EQ(text, "新しい");

  // An inactive tip shows nothing; a deleted tool is gone.
  tip.Activate(FALSE);
  EXPECT_FALSE(tip.IsWindowVisible());
  MoveTo(&bar, CPoint(10, 30));
  EXPECT_FALSE(vel::HasTimer(&tip, 1));
  tip.Activate(TRUE);
  tip.DelTool(&bar, 7);
  EXPECT_EQ(tip.GetToolCount(), 1);
}

// ---- tab controls ------------------------------------------------------------------------------

class TabParent : public CWnd {
 public:
  std::vector<std::string> log;
  LRESULT refuse = 0;
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == TCN_SELCHANGING) {
      log.push_back("changing");
      *pResult = refuse;
      return TRUE;
    }
    if (hdr->code == TCN_SELCHANGE) {
      log.push_back("change " + std::to_string(static_cast<CTabCtrl*>(hdr->hwndFrom)->GetCurSel()));
      return TRUE;
    }
    return FALSE;
  }
};

TEST(FrameworkTabCtrl, ClickingATabAsksAndTellsTheParentButSetCurSelTellsNobody) {
  TabParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(5, 5, 295, 195), &parent, IDC_TABS));
  EXPECT_EQ(tabs.InsertItem(0, "ﾃﾞｰﾀﾍﾞｰｽ"), 0);
  EXPECT_EQ(tabs.InsertItem(1, "ﾃｷｽﾄﾌｨｰﾙﾄﾞ"), 1);
  EXPECT_EQ(tabs.GetItemCount(), 2);
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_EQ(tabs.SetCurSel(1), 0);
  EXPECT_TRUE(parent.log.empty());

  CRect first;
  ASSERT_TRUE(tabs.GetItemRect(0, &first));
  parent.refuse = 1;
  vel::SimulateMouseDown(&tabs, vel::MouseButton::Left, first.CenterPoint());
  vel::SimulateMouseUp(&tabs, vel::MouseButton::Left, first.CenterPoint());
  EXPECT_EQ(tabs.GetCurSel(), 1);  // kept by the parent
  parent.refuse = 0;
  vel::SimulateMouseDown(&tabs, vel::MouseButton::Left, first.CenterPoint());
  vel::SimulateMouseUp(&tabs, vel::MouseButton::Left, first.CenterPoint());
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_EQ(parent.log, (std::vector<std::string>{"changing", "changing", "change 0"}));

  char text[32] = {};
  TCITEM item;
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  ASSERT_TRUE(tabs.GetItem(1, &item));
  EXPECT_STREQ(text, "ﾃｷｽﾄﾌｨｰﾙﾄﾞ");
  CRect area(0, 0, 290, 190);
  tabs.AdjustRect(FALSE, &area);
  EXPECT_EQ(area.top, first.Height());
  EXPECT_TRUE(tabs.DeleteItem(0));
  EXPECT_EQ(tabs.GetItemCount(), 1);
}

}  // namespace
