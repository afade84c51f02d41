// Automatic tips: bars with CBRS_TOOLTIPS and windows that enable tips show a tip for the button or
// control under the mouse, asking for its text with TTN_NEEDTEXT; the frame answers with the tip
// part of the command's string unless a handler on the way gave a text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog_bar.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/tool_bar.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "platform/framework/window_seams.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr UINT IDC_FIELDS = 1620;
constexpr UINT IDD_TOOLBOX = 7861;
constexpr UINT ID_SELECT = 32875, ID_LABEL = 33318, ID_RECT = 32877;
constexpr UINT IDW_BOX = 0xE812, IDW_PLAIN = 0xE813;

std::string CommandString(UINT id) {
  switch (id) {
    case ID_VIEW_AND_DOC:
      return "表示します\n表示";
    case ID_CHECKED:
      return "ﾁｪｯｸ";  // no prompt part: the whole string is the tip
    case IDC_FIELDS:
      return "ﾌｨｰﾙﾄﾞ選択";
    case ID_LABEL:
      return "ﾗﾍﾞﾙの作成\nﾗﾍﾞﾙ(Ctrl+Alt+2)";
    case ID_RECT:
      return "矩形を描きます\nﾎﾟﾘｺﾞﾝ(Ctrl+0)";
    default:
      return "";
  }
}

// The tip shown after its delay, or "" when none shows.
std::string TipAfterDelay() {
  CToolTipCtrl* tip = vel::FrameworkToolTip();
  if (tip == nullptr || !vel::HasTimer(tip, 1)) return "";
  vel::FireTimer(tip, 1);
  return tip->IsWindowVisible() ? tip->GetWindowText() : "";
}

bool TipShownOrPending() {
  CToolTipCtrl* tip = vel::FrameworkToolTip();
  return tip && (tip->IsWindowVisible() || vel::HasTimer(tip, 1));
}

class FrameworkBarTips : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(program.main, nullptr);
    ASSERT_NE(program.NewDocument(), nullptr);
    vel::SetResourceStringLoader(CommandString);
    ASSERT_TRUE(bar.CreateEx(program.main, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    const UINT ids[] = {ID_SEPARATOR, ID_VIEW_AND_DOC, ID_CHECKED, ID_NOBODY};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    bar.SetButtonInfo(0, IDC_FIELDS, TBBS_SEPARATOR, 110);
    CRect place;
    bar.GetItemRect(0, &place);
    ASSERT_TRUE(fields.Create(CBS_DROPDOWNLIST | WS_VISIBLE, place, &bar, IDC_FIELDS));
    program.main->MoveWindow(0, 0, 500, 300);
    vel::PresentNow(&bar);
  }
  void TearDown() override {
    if (CToolTipCtrl* tip = vel::FrameworkToolTip()) tip->Pop();
  }
  void MoveOver(int index) {
    CRect r;
    bar.GetItemRect(index, &r);
    vel::SimulateMouseMove(&bar, r.CenterPoint());
  }
  Program program;
  CToolBar bar;
  CComboBox fields;
};

TEST_F(FrameworkBarTips, AToolBarButtonShowsTheTipPartOfItsCommandsString) {
  MoveOver(1);
  EXPECT_FALSE(vel::FrameworkToolTip()->IsWindowVisible());  // not before the delay
  EXPECT_EQ(TipAfterDelay(), "表示");
  // The next button's tip follows after the short delay of a tip already shown.
  MoveOver(2);
  EXPECT_FALSE(vel::FrameworkToolTip()->IsWindowVisible());
  EXPECT_EQ(TipAfterDelay(), "ﾁｪｯｸ");
  // A command without a string has no tip.
  MoveOver(3);
  EXPECT_EQ(TipAfterDelay(), "");
  // A click hides the tip; leaving the bar forgets the tool before the tip shows.
  MoveOver(1);
  EXPECT_EQ(TipAfterDelay(), "表示");
  CRect r;
  bar.GetItemRect(1, &r);
  vel::SimulateMouseDown(&bar, vel::MouseButton::Left, r.CenterPoint());
  EXPECT_FALSE(vel::FrameworkToolTip()->IsWindowVisible());
  vel::SimulateMouseUp(&bar, vel::MouseButton::Left, r.CenterPoint());
  MoveOver(2);
  vel::SimulateMouseLeave(&bar);
  EXPECT_FALSE(TipShownOrPending());
}

TEST_F(FrameworkBarTips, AControlOnTheBarShowsTheTipOfItsOwnId) {
  CRect r;
  fields.GetClientRect(&r);
  vel::SimulateMouseMove(&fields, r.CenterPoint());
  EXPECT_EQ(TipAfterDelay(), "ﾌｨｰﾙﾄﾞ選択");
  // Leaving the control forgets it.
  vel::SimulateMouseLeave(&fields);
  EXPECT_FALSE(TipShownOrPending());
}

TEST_F(FrameworkBarTips, ABarWithoutTheTipsStyleShowsNone) {
  CToolBar plain;
  ASSERT_TRUE(plain.CreateEx(program.main, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                             IDW_PLAIN));
  const UINT ids[] = {ID_VIEW_AND_DOC};
  ASSERT_TRUE(plain.SetButtons(ids, 1));
  program.main->RecalcLayout();
  CRect r;
  plain.GetItemRect(0, &r);
  vel::SimulateMouseMove(&plain, r.CenterPoint());
  EXPECT_FALSE(TipShownOrPending());
  // The style may come later.
  plain.SetBarStyle(plain.GetBarStyle() | CBRS_TOOLTIPS);
  vel::SimulateMouseMove(&plain, r.CenterPoint() + CPoint(1, 0));
  EXPECT_EQ(TipAfterDelay(), "表示");
}

// A tool palette as the program's: its own texts for its buttons, given by the buttons' control ids,
// after which the notification goes on.
class ToolBox : public CDialogBar {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  std::vector<UINT> asked;
  BOOL OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT*) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    if (!(info->uFlags & TTF_IDISHWND)) return FALSE;
    const UINT id = static_cast<UINT>(reinterpret_cast<CWnd*>(pNMHDR->idFrom)->GetDlgCtrlID());
    asked.push_back(id);
    static std::string text;
    text = id == ID_SELECT ? "選択(Ctrl+1)" : id == ID_LABEL ? "ﾗﾍﾞﾙ(Ctrl+Alt+3)" : "";
    if (!text.empty()) info->lpszText = text.data();
    return FALSE;
  }
};

VEL_BEGIN_COMMAND_TABLE(ToolBox, CDialogBar)
VEL_ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnToolTipText)
VEL_END_COMMAND_TABLE()

TEST_F(FrameworkBarTips, APaletteGivesItsButtonsTipsAndTheFrameFillsInTheRest) {
  RegisterDialogTemplate(IDD_TOOLBOX, {"",
                                       40,
                                       80,
                                       {{ControlKind::RadioButton, ID_SELECT, "", 2, 2, 16, 16, WS_GROUP},
                                        {ControlKind::RadioButton, ID_LABEL, "", 20, 2, 16, 16, 0},
                                        {ControlKind::RadioButton, ID_RECT, "", 2, 20, 16, 16, 0}},
                                       0});
  ToolBox box;
  ASSERT_TRUE(box.Create(program.main, IDD_TOOLBOX, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, IDW_BOX));
  program.main->RecalcLayout();
  auto over = [&box](UINT id) {
    CWnd* button = box.GetDlgItem(static_cast<int>(id));
    CRect r;
    button->GetClientRect(&r);
    vel::SimulateMouseMove(button, r.CenterPoint());
    return TipAfterDelay();
  };
  EXPECT_EQ(over(ID_SELECT), "選択(Ctrl+1)");
  EXPECT_EQ(over(ID_LABEL), "ﾗﾍﾞﾙ(Ctrl+Alt+3)");  // the palette's text, not the command's
  EXPECT_EQ(over(ID_RECT), "ﾎﾟﾘｺﾞﾝ(Ctrl+0)");     // the palette gave none: the command's
  EXPECT_EQ(box.asked, (std::vector<UINT>{ID_SELECT, ID_LABEL, ID_RECT}));
}

// A window that enables tips and finds its own tools: a rectangle with an id of its own.
class Swatches : public CWnd {
 public:
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override {
    const CRect swatch(10, 10, 40, 40);
    if (!swatch.PtInRect(point)) return CWnd::OnToolHitTest(point, pTI);
    pTI->hwnd = const_cast<Swatches*>(this);
    pTI->uId = 1656;
    pTI->rect = swatch;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    return 1656;
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    if (info->hdr.code != TTN_NEEDTEXT) return FALSE;
    const int control =
        (info->uFlags & TTF_IDISHWND) ? reinterpret_cast<CWnd*>(info->hdr.idFrom)->GetDlgCtrlID() : 0;
    if (control == 2)
      info->lpszText = const_cast<char*>(MAKEINTRESOURCE(59504));  // a string resource
    else if (control != 0)
      std::snprintf(info->szText, sizeof(info->szText), "control %d", control);
    else
      std::snprintf(info->szText, sizeof(info->szText), "ﾗｲﾝ R:%d G:%d B:%d", 1, 2, 3);
    return TRUE;
  }
};

TEST(FrameworkWindowTips, AWindowWithTipsFindsItsToolsAndChildControls) {
  Swatches w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CButton button;
  ASSERT_TRUE(button.Create("OK", WS_VISIBLE | BS_PUSHBUTTON, CRect(100, 10, 160, 40), &w, 1));
  vel::SimulateMouseMove(&w, CPoint(20, 20));
  EXPECT_FALSE(TipShownOrPending());  // tips are off until enabled
  EXPECT_FALSE(w.EnableToolTips(TRUE));
  vel::SimulateMouseMove(&w, CPoint(21, 20));
  EXPECT_EQ(TipAfterDelay(), "ﾗｲﾝ R:1 G:2 B:3");
  vel::SimulateMouseMove(&button, CPoint(5, 5));
  EXPECT_EQ(TipAfterDelay(), "control 1");
  CButton back;
  ASSERT_TRUE(back.Create("<", WS_VISIBLE | BS_PUSHBUTTON, CRect(100, 50, 160, 80), &w, 2));
  vel::SetResourceStringLoader([](UINT id) { return id == 59504 ? std::string("前へ") : std::string(); });
  vel::SimulateMouseMove(&back, CPoint(5, 5));
  EXPECT_EQ(TipAfterDelay(), "前へ");
  vel::SetResourceStringLoader(nullptr);
  vel::SimulateMouseMove(&w, CPoint(80, 80));  // nothing there
  EXPECT_FALSE(TipShownOrPending());
  vel::FrameworkToolTip()->Pop();
}

TEST(FrameworkWindowTips, ATipNearTheScreensCornerStaysOnTheScreen) {
  CRect screen;
  CWnd::GetDesktopWindow()->GetWindowRect(&screen);
  Swatches w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE,
                         CRect(screen.right - 50, screen.bottom - 50, screen.right, screen.bottom), nullptr,
                         0));
  w.EnableToolTips(TRUE);
  vel::SimulateMouseMove(&w, CPoint(30, 30));
  ASSERT_EQ(TipAfterDelay(), "ﾗｲﾝ R:1 G:2 B:3");
  CRect tip;
  vel::FrameworkToolTip()->GetWindowRect(&tip);
  EXPECT_FALSE(tip.IsRectEmpty());
  EXPECT_LE(tip.right, screen.right);
  EXPECT_LE(tip.bottom, screen.bottom);
  CPoint mouse(30, 30);
  w.ClientToScreen(&mouse);
  EXPECT_LT(tip.bottom, mouse.y);  // above the mouse, as there is no room below
  vel::FrameworkToolTip()->Pop();
}

}  // namespace
