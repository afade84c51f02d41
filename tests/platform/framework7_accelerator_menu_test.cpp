// A key that is one of the frame's accelerators runs its command even when a menu of the menu bar
// has the same letter (Alt and the letter): the accelerator comes first.
#include <gtest/gtest.h>

#include "platform/framework/accelerator.h"
#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

TEST(FrameworkAcceleratorMenu, AltWithAMenusLetterRunsTheAcceleratorsCommand) {
  Program program;
  CDocument* doc = program.NewDocument();
  vel::ProcessPendingMessages();
  CView* view = program.ViewOf(doc);
  ASSERT_NE(view, nullptr);
  RegisterAcceleratorTable(IDR_MAIN, {{FVIRTKEY | FALT, 'A', static_cast<WORD>(ID_LOCK)}});
  ASSERT_TRUE(program.main->LoadAccelTable(IDR_MAIN));
  CMenu bar, popup;
  bar.CreateMenu();
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, ID_SNAP, "Snap");
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.GetSafeHmenu()), "Lock(&A)");
  program.main->SetMenu(&bar);
  program.main->RecalcLayout();
  vel::ProcessPendingMessages();  // the menu bar takes its letters when it is laid out
  view->SetFocus();
  Log().clear();

  vel::SimulateKeyDown(view, VK_MENU, "", vel::kAlt);
  vel::SimulateKeyDown(view, 'A', "", vel::kAlt);
  vel::SimulateKeyUp(view, 'A', vel::kAlt);
  vel::SimulateKeyUp(view, VK_MENU);
  vel::ProcessPendingMessages();
  EXPECT_EQ(Log(), std::vector<std::string>{"main:lock"}) << "the menu did not take the key";
  program.main->SetMenu(nullptr);
}

}  // namespace
