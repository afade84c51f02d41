// The settings, undo and other view commands with their availability, the drawing window's menu
// and keys, and the commands kept back until their part of the program is there.
#include <gtest/gtest.h>

#include "platform/framework/menu.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

class DrawViewCommands : public ViewTest {
 protected:
  CDrawObj* Created(int l) {
    CDrawObj* p = AddObject(doc, MakeRect(l, 0, l + 1000, 1000));
    view->Select(p);
    EXPECT_TRUE(view->DoAction(0));
    return p;
  }
};

TEST_F(DrawViewCommands, UndoAndRedoAreOfferedExactlyWhenThereIsAStepToTake) {
  EXPECT_FALSE(program->IsEnabled(57643));
  EXPECT_FALSE(program->IsEnabled(57644));
  CDrawObj* a = Created(0);
  EXPECT_TRUE(program->IsEnabled(57643));
  EXPECT_FALSE(program->IsEnabled(57644));
  program->Command(57643);
  EXPECT_TRUE(a->m_bHidden);
  EXPECT_FALSE(program->IsEnabled(57643));
  EXPECT_TRUE(program->IsEnabled(57644));
  program->Command(57643);  // disabled: not run
  program->Command(57644);
  EXPECT_FALSE(a->m_bHidden);
  program->Command(57643);
  Created(5000);  // a new step drops the one waiting to be redone
  EXPECT_FALSE(program->IsEnabled(57644));
}

// A key pressed with Ctrl held, as the keyboard sends it.
void CtrlKey(CWnd* wnd, UINT vk) {
  vel::SimulateKeyDown(wnd, VK_CONTROL, "", vel::kControl);
  vel::SimulateKeyDown(wnd, vk, "", vel::kControl);
  vel::SimulateKeyUp(wnd, vk, vel::kControl);
  vel::SimulateKeyUp(wnd, VK_CONTROL);
}

TEST_F(DrawViewCommands, TheKeysOfTheDrawingWindowRunItsCommands) {
  CDrawObj* a = Created(0);
  CtrlKey(view, 'Z');
  EXPECT_TRUE(a->m_bHidden);
  CtrlKey(view, 'Y');
  EXPECT_FALSE(a->m_bHidden);
  view->m_screenMapper.m_zoom = 3.0;
  vel::SimulateKeyDown(view, VK_F1 + 4);  // F5: the whole page
  EXPECT_LT(view->m_screenMapper.m_zoom, 1.0);
  CtrlKey(view, 'W');
  EXPECT_TRUE(view->m_screenMapper.m_bOutline);
  EXPECT_EQ(program->CheckOf(32821), 1);
  CtrlKey(view, 'W');  // the second Ctrl+W: normal drawing again
  EXPECT_FALSE(view->m_screenMapper.m_bOutline);
  view->Select(a);
  vel::SimulateKeyDown(view, VK_DELETE);
  EXPECT_TRUE(a->m_bHidden);
}

TEST_F(DrawViewCommands, ClearingThePageAsksFirstAndCannotBeUndone) {
  Created(0);
  Created(2000);
  EXPECT_TRUE(program->IsEnabled(33086));
  {
    vel::MessageBoxScript script({IDCANCEL});
    program->Command(33086);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, "全ての文書を削除します。\nｳﾝﾄﾞｩできませんがよろしいですか？");
    EXPECT_EQ(script.Shown()[0].caption, "注意");
  }
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), 2u);
  {
    vel::MessageBoxScript script({IDOK});
    program->Command(33086);
  }
  EXPECT_TRUE(doc->GetCurrentPage()->m_objects.empty());
  EXPECT_TRUE(view->m_selection.empty());
  EXPECT_FALSE(program->IsEnabled(57643));  // the undo stack went with the objects
  EXPECT_FALSE(program->IsEnabled(33086));  // nothing left to clear
  // Outside the drawing editor there is nothing to clear either.
  Created(0);
  program->main->SwitchMode(0);
  EXPECT_FALSE(program->IsEnabled(33086));
  program->main->SwitchMode(3);
}

TEST_F(DrawViewCommands, SavingStaysPossibleOnAnEmptyPage) {
  EXPECT_TRUE(doc->GetCurrentPage()->m_objects.empty());
  EXPECT_TRUE(program->IsEnabled(57603));
}

TEST_F(DrawViewCommands, CommandsOfLaterPartsAreKeptBack) {
  Created(0);
  for (UINT nID : {32800u, 33183u, 32835u, 32821u, 32812u, 32886u, 33145u, 33146u, 32834u, 32811u, 57642u,
                   33066u, 33052u})
    EXPECT_TRUE(program->IsEnabled(nID)) << nID;
}

TEST_F(DrawViewCommands, TheDrawingMenuCarriesTheViewsCommandsWithTheirKeys) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_DRAWTYPE));
  auto find = [&](UINT nID) {
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
      CMenu* popup = menu.GetSubMenu(static_cast<int>(i));
      if (!popup) continue;
      const std::string text = popup->GetMenuString(nID, MF_BYCOMMAND);
      if (!text.empty()) return text;
    }
    return std::string();
  };
  EXPECT_EQ(find(57643), "ｱﾝﾄﾞｩ(&U)\tCtrl+Z");
  EXPECT_EQ(find(32886), "ﾍﾟｰｼﾞ全体を表示\tF5");
  EXPECT_EQ(find(33184), "選択範囲に合わせて拡大(&E)");
  EXPECT_EQ(find(32812), "ｸﾞﾘｯﾄﾞ(&G)");
  EXPECT_EQ(find(32875), "選択");
  EXPECT_EQ(find(33132), "ﾎﾟﾘｺﾞﾝの分割");
  EXPECT_EQ(find(33066), "設定(&T)...\tCtrl+J");
}

}  // namespace
}  // namespace vtest
