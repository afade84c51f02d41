// The Window menu lists the open drawing windows after its own items: numbered, the active one
// checked, at most nine; choosing an entry brings its window to the front.
#include <gtest/gtest.h>

#include "model/draw_doc.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_child_wnd.h"
#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "tests/common/running_app.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

class WindowList : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<RunningApp>();
    ASSERT_TRUE(run->started);
    frame = run->Frame();
  }
  void TearDown() override { run.reset(); }
  CMDIChildWnd* NewDrawing() {
    frame->SendMessage(WM_COMMAND, 57600);
    vel::ProcessPendingMessages();
    return frame->MDIGetActive();
  }
  // The Window menu as it shows when the user opens it: its items' texts, "-" for a separator,
  // a "*" before a checked one.
  std::vector<std::string> Open() {
    CMenu* bar = frame->GetMenu();
    CMenu* menu = frame->GetWindowMenuPopup(bar);
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) return {};
    for (UINT i = 0; i < bar->GetMenuItemCount(); ++i)
      if (bar->GetSubMenu(static_cast<int>(i)) == menu) frame->OnInitMenuPopup(menu, i, FALSE);
    std::vector<std::string> items;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
      const UINT id = menu->GetMenuItemID(static_cast<int>(i));
      if (id == 0) {
        items.push_back("-");
        continue;
      }
      const bool checked = (menu->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0;
      items.push_back((checked ? "*" : "") + menu->GetMenuString(i, MF_BYPOSITION));
    }
    return items;
  }
  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
  CMainFrame* frame = nullptr;
};

TEST_F(WindowList, TheOpenWindowsFollowTheWindowMenusItemsNumberedWithTheActiveOneChecked) {
  CMDIChildWnd* first = NewDrawing();
  CMDIChildWnd* second = NewDrawing();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  const std::string one = first->GetWindowText(), two = second->GetWindowText();
  ASSERT_FALSE(one.empty());
  ASSERT_NE(one, two);
  EXPECT_EQ(Open(), (std::vector<std::string>{"ｳｨﾝﾄﾞｳを閉じる(&L)", "-", "&1 " + one, "*&2 " + two}));

  // Choosing the first brings it to the front; the menu opened again shows one list, checked anew.
  frame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
  vel::ProcessPendingMessages();
  EXPECT_EQ(frame->MDIGetActive(), first);
  EXPECT_EQ(Open(), (std::vector<std::string>{"ｳｨﾝﾄﾞｳを閉じる(&L)", "-", "*&1 " + one, "&2 " + two}));

  // A window that closes leaves the list; without windows the list and its separator go.
  for (CDrawDoc* d : run->Drawings()) d->SetModifiedFlag(FALSE);
  run->Drawings().front()->OnCloseDocument();
  vel::ProcessPendingMessages();
  EXPECT_EQ(Open(), (std::vector<std::string>{"ｳｨﾝﾄﾞｳを閉じる(&L)", "-", "*&1 " + two}));
  run->Drawings().front()->OnCloseDocument();
  vel::ProcessPendingMessages();
  NewDrawing();  // the drawing menu again, with one window
  EXPECT_EQ(Open().size(), 3u);
}

TEST_F(WindowList, NineWindowsAreListedAtMost) {
  std::vector<CMDIChildWnd*> windows;
  for (int i = 0; i < 10; ++i) windows.push_back(NewDrawing());
  const std::vector<std::string> items = Open();
  ASSERT_EQ(items.size(), 2u + 9u);
  EXPECT_EQ(items.back(), "&9 " + windows[8]->GetWindowText());
  // The tenth, active, is not among them, so nothing is checked.
  for (const std::string& item : items) EXPECT_NE(item.front(), '*') << item;
  frame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD + 4);
  vel::ProcessPendingMessages();
  EXPECT_EQ(frame->MDIGetActive(), windows[4]);
}

}  // namespace
