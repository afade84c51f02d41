// Prompts in the frame's message pane: a highlighted menu item and the button under the pointer of
// a fly-by bar show the part of their command's string before its line break, and the pane is
// emptied when the menu closes or the pointer leaves.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <string>

#include "platform/framework/menu.h"
#include "platform/framework/menu_qt.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tool_bar.h"
#include "platform/framework/window_seams.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

std::string CommandString(UINT id) {
  switch (id) {
    case ID_VIEW_AND_DOC:
      return "文書を表示します\n表示";
    case ID_CHECKED:
      return "ﾁｪｯｸします";  // no tip part: the whole string is the prompt
    case ID_DISABLED_BY_DOC:
      return "使えません\n不可";
    default:
      return "";
  }
}

class FrameworkFlyBy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(program.main, nullptr);
    ASSERT_NE(program.NewDocument(), nullptr);
    vel::SetResourceStringLoader(CommandString);
    ASSERT_TRUE(status.Create(program.main));
    const UINT panes[] = {ID_SEPARATOR};
    ASSERT_TRUE(status.SetIndicators(panes, 1));
    program.main->MoveWindow(0, 0, 500, 300);
  }
  std::string Pane() const { return status.GetPaneText(0); }
  Program program;
  CStatusBar status;
};

TEST_F(FrameworkFlyBy, AHighlightedMenuItemShowsItsPromptUntilTheMenuCloses) {
  constexpr UINT kMenu = 7905;
  RegisterMenuResource(kMenu, {{MF_POPUP,
                                0,
                                "表示",
                                {{MF_STRING, ID_VIEW_AND_DOC, "表示", {}},
                                 {MF_STRING, ID_NOBODY, "誰も", {}},
                                 {MF_STRING, ID_DISABLED_BY_DOC, "不可", {}},
                                 {MF_POPUP, 0, "その他", {{MF_STRING, ID_CHECKED, "ﾁｪｯｸ", {}}}}}}});
  CMenu bar;
  ASSERT_TRUE(bar.LoadMenu(kMenu));
  CMenu& menu = *bar.GetSubMenu(0);
  QMenu qmenu;
  vel::FillQtMenu(&qmenu, &menu, program.main, true);
  vel::ConnectMenuClose(&qmenu, program.main);
  qmenu.popup(QPoint(10, 10));
  const QList<QAction*> actions = qmenu.actions();
  ASSERT_EQ(actions.size(), 4);

  struct Case {
    int action;
    const char* pane;
  };
  // A command without a string and a popup show nothing.
  const Case cases[] = {
      {0, "文書を表示します"}, {1, ""}, {0, "文書を表示します"}, {2, "使えません"}, {3, ""}};
  for (const Case& c : cases) {
    actions[c.action]->hover();
    EXPECT_EQ(Pane(), c.pane) << c.action;
  }
  actions[0]->hover();
  qmenu.hide();
  EXPECT_EQ(Pane(), "");

  // The frame's own message, as a menu sends it.
  program.main->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CHECKED, 0),
                            reinterpret_cast<LPARAM>(menu.GetSafeHmenu()));
  EXPECT_EQ(Pane(), "ﾁｪｯｸします");
  program.main->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(Pane(), "");
}

TEST_F(FrameworkFlyBy, TheButtonUnderThePointerOfAFlyByBarShowsItsPrompt) {
  CToolBar flyBy, plain;
  ASSERT_TRUE(flyBy.CreateEx(program.main, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY));
  ASSERT_TRUE(plain.CreateEx(program.main, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                             AFX_IDW_TOOLBAR + 1));
  const UINT ids[] = {ID_VIEW_AND_DOC, ID_SEPARATOR, ID_NOBODY, ID_CHECKED};
  ASSERT_TRUE(flyBy.SetButtons(ids, 4));
  ASSERT_TRUE(plain.SetButtons(ids, 4));
  flyBy.SetButtonStyle(3, TBBS_BUTTON | TBBS_DISABLED);
  program.main->RecalcLayout();
  auto over = [](CToolBar& bar, int index) {
    CRect r;
    bar.GetItemRect(index, &r);
    vel::SimulateMouseMove(&bar, r.CenterPoint());
  };
  struct Case {
    int button;
    const char* pane;
  };
  // The separator and a command without a string show nothing; a disabled button its prompt.
  const Case cases[] = {
      {0, "文書を表示します"}, {1, ""}, {0, "文書を表示します"}, {2, ""}, {3, "ﾁｪｯｸします"}};
  for (const Case& c : cases) {
    over(flyBy, c.button);
    EXPECT_EQ(Pane(), c.pane) << c.button;
  }
  over(flyBy, 0);
  vel::SimulateMouseLeave(&flyBy);
  EXPECT_EQ(Pane(), "");
  // A bar without the fly-by style leaves the pane alone.
  program.main->SetMessageText("そのまま");
  over(plain, 0);
  EXPECT_EQ(Pane(), "そのまま");
  vel::SimulateMouseLeave(&plain);
  EXPECT_EQ(Pane(), "そのまま");
}

}  // namespace
