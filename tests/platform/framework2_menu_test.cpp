// Menus: resources, the frame's menu bar, check and radio marks and enabling from the command UI,
// popups tracked through the chooser seam, owner-drawn items and the recent-file entries.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/framework/framework_ids.h"
#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

// These tests build menus from registered resource trees or in code, and then check their
// structure, item states and the commands they deliver. The fixture creates a program with a main
// frame and one document for each test. Opening a popup through the frame runs the command update
// pass, which sets checks, text and enabling before anything reads them. A chosen command is
// posted rather than called, so the tests look at the shared log, pump messages, and look again.
constexpr UINT IDM_POPUP = 7301;

// Entries are flags, id, text and children. The tests address them by position, so order matters:
// the recent-file placeholder is at position 2 of the first popup, and the nested popup is at
// position 6 of the second.
std::vector<MenuResourceItem> MainMenu() {
  return {
      {MF_POPUP,
       0,
       "ファイル(&F)",
       {{MF_STRING, ID_FILE_NEW, "新規作成(&N)\tCtrl+N", {}},
        {MF_SEPARATOR, 0, "", {}},
        {MF_STRING, ID_FILE_MRU_FILE1, "最近使ったファイル", {}},
        {MF_SEPARATOR, 0, "", {}},
        {MF_STRING, ID_APP_EXIT, "終了(&X)", {}}}},
      {MF_POPUP,
       0,
       "編集(&E)",
       {{MF_STRING, ID_CHECKED, "チェック", {}},
        {MF_STRING, ID_TOOL_FIRST + 1, "道具1", {}},
        {MF_STRING, ID_TOOL_FIRST + 2, "道具2", {}},
        {MF_STRING, ID_DISABLED_BY_DOC, "無効", {}},
        {MF_STRING, ID_NOBODY, "誰も", {}},
        {MF_STRING | MF_GRAYED, ID_UNTOUCHED, "そのまま", {}},
        {MF_POPUP, 0, "下位", {{MF_STRING, ID_VIEW_AND_DOC, "表示", {}}}}}},
  };
}

class FrameworkMenus : public ::testing::Test {
 protected:
  // This runs before the first fixture object exists. That order matters because program is a
  // member, built ahead of SetUp, and its frame is expected to have a menu by then. The IDM_POPUP
  // tree has one untitled outer entry that only serves as a container; the tracked menu is its
  // submenu 0.
  static void SetUpTestSuite() {
    RegisterMenuResource(IDR_MAIN, MainMenu());
    RegisterMenuResource(IDM_POPUP, {{MF_POPUP,
                                      0,
                                      "",
                                      {{MF_STRING, ID_VIEW_AND_DOC, "表示", {}},
                                       {MF_STRING, ID_NOBODY, "誰も", {}},
                                       {MF_STRING, ID_DISABLED_BY_DOC, "無効", {}}}}});
  }
  // A failed assertion here keeps the test body from running, so the tests may use the frame, its
  // menu and doc unchecked. The log is cleared last, so that start-up and document creation leave
  // nothing in it and tests can compare its whole content.
  void SetUp() override {
    ASSERT_NE(program.main, nullptr);
    ASSERT_NE(program.main->GetMenu(), nullptr);
    doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    Log().clear();
  }
  CMenu* Popup(int n) { return program.main->GetMenu()->GetSubMenu(n); }
  // Runs the same update pass as opening the popup would, without showing anything. The index
  // passed is 0 whichever popup is given.
  void Open(CMenu* popup) { program.main->OnInitMenuPopup(popup, 0, FALSE); }
  Program program;
  TestDoc* doc = nullptr;
};

TEST_F(FrameworkMenus, ResourceBuildsTheFramesMenuBarWithItsPopups) {
  CMenu* bar = program.main->GetMenu();
  ASSERT_EQ(bar->GetMenuItemCount(), 2u);
  // An entry that opens a popup has no command id and reports -1, unlike a separator, which
  // reports 0.
  EXPECT_EQ(bar->GetMenuItemID(0), static_cast<UINT>(-1));
  EXPECT_EQ(bar->GetMenuString(1, MF_BYPOSITION), "編集(&E)");
  CMenu* file = Popup(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetMenuItemCount(), 5u);
  EXPECT_EQ(file->GetMenuItemID(0), ID_FILE_NEW);
  EXPECT_EQ(file->GetMenuItemID(1), 0u);  // separator
  EXPECT_EQ(file->GetMenuString(ID_APP_EXIT, MF_BYCOMMAND), "終了(&X)");
  EXPECT_EQ(Popup(1)->GetSubMenu(6)->GetMenuItemID(0), ID_VIEW_AND_DOC);
  // For a popup entry the state holds flags in the low byte and the count above it, so shifting by
  // 8 leaves 1 for the single nested item.
  EXPECT_EQ(Popup(1)->GetMenuState(6, MF_BYPOSITION) >> 8, 1u);  // a popup's item count

  CMenu missing;
  EXPECT_FALSE(missing.LoadMenu(9999));
  EXPECT_EQ(missing.GetSafeHmenu(), nullptr);
}

TEST_F(FrameworkMenus, OpeningAPopupShowsChecksRadioMarksAndEnablingFromTheCommandUI) {
  CMenu* edit = Popup(1);
  Open(edit);
  // Masking with both bits makes the equality also prove that this is a plain check mark and not a
  // radio mark.
  EXPECT_EQ(edit->GetMenuState(ID_CHECKED, MF_BYCOMMAND) & (MF_CHECKED | MFT_RADIOCHECK), MF_CHECKED);
  // The resource text was different; the update pass replaces the caption as well as the state.
  EXPECT_EQ(edit->GetMenuString(ID_CHECKED, MF_BYCOMMAND), "checked");
  EXPECT_EQ(edit->GetMenuState(ID_TOOL_FIRST + 1, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(edit->GetMenuState(ID_TOOL_FIRST + 2, MF_BYCOMMAND) & (MF_CHECKED | MFT_RADIOCHECK),
            MF_CHECKED | MFT_RADIOCHECK);
  EXPECT_TRUE(edit->GetMenuState(ID_DISABLED_BY_DOC, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(edit->GetMenuState(ID_NOBODY, MF_BYCOMMAND) & MF_GRAYED);  // nobody handles it
  // An update handler that says nothing leaves the item as it was; one that enables, enables.
  EXPECT_TRUE(edit->GetMenuState(ID_UNTOUCHED, MF_BYCOMMAND) & MF_GRAYED);
  // The flag changes what the document's update handler does, but the item only follows at the
  // next opening, hence the second Open.
  doc->untouchedEnables = true;
  Open(edit);
  EXPECT_FALSE(edit->GetMenuState(ID_UNTOUCHED, MF_BYCOMMAND) & MF_GRAYED);

  // Without automatic disabling, an unhandled command keeps its state.
  edit->EnableMenuItem(ID_NOBODY, MF_ENABLED);
  // The earlier openings grayed ID_NOBODY, so it is enabled by hand first. Otherwise a kept state
  // and a freshly grayed one would look the same.
  program.main->m_bAutoMenuEnable = FALSE;
  Open(edit);
  EXPECT_FALSE(edit->GetMenuState(ID_NOBODY, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(FrameworkMenus, TrackedPopupPostsTheChosenCommandOnlyWhenItIsEnabled) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDM_POPUP));
  CMenu* popup = menu.GetSubMenu(0);
  std::vector<UINT> states;
  UINT answer = ID_VIEW_AND_DOC;
  CPoint seen;
  // Stands in for the user while TrackPopupMenu runs. It records the point and each item's gray
  // bit by position, then returns the chosen id. Since answer is captured by reference, later
  // assignments to it change the choice without a new chooser.
  vel::PopupMenuChooser chooser([&](CMenu* m, CPoint pt) {
    seen = pt;
    states.clear();
    for (UINT i = 0; i < m->GetMenuItemCount(); ++i)
      states.push_back(m->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED);
    return answer;
  });

  EXPECT_TRUE(popup->TrackPopupMenu(TPM_RIGHTBUTTON, 120, 80, program.main));
  EXPECT_EQ(seen, CPoint(120, 80));
  // The order is that of the resource: the view item is enabled, the unhandled one and the one
  // disabled by the document are gray.
  EXPECT_EQ(states, (std::vector<UINT>{0, MF_GRAYED, MF_GRAYED}));  // updated before it showed
  EXPECT_TRUE(Log().empty());  // the command is posted, as the system does
  vel::ProcessPendingMessages();
  EXPECT_EQ(Log(), (std::vector<std::string>{"view"}));

  struct Case {
    UINT choice;
    UINT flags;
    BOOL result;
    size_t logged;
  };
  // With TPM_RETURNCMD the result is the id itself and nothing is posted, so the log stays empty
  // although the item is enabled.
  const Case cases[] = {
      {ID_DISABLED_BY_DOC, TPM_RIGHTBUTTON, FALSE, 0},  // a disabled item cannot be chosen
      {ID_FILE_NEW, TPM_RIGHTBUTTON, FALSE, 0},         // not an item of this menu
      {0, TPM_RIGHTBUTTON, FALSE, 0},                   // dismissed
      {ID_VIEW_AND_DOC, TPM_RETURNCMD, static_cast<BOOL>(ID_VIEW_AND_DOC), 0},
  };
  for (const Case& c : cases) {
    Log().clear();
    answer = c.choice;
    EXPECT_EQ(popup->TrackPopupMenu(c.flags, 0, 0, program.main), c.result) << c.choice;
    vel::ProcessPendingMessages();
    EXPECT_EQ(Log().size(), c.logged) << c.choice;
  }
  // One call from the first tracking plus four cases makes 5, so the chooser was asked even when
  // its answer was then refused.
  EXPECT_EQ(chooser.Calls(), 5);
}

TEST_F(FrameworkMenus, AnItemChosenInTheMenuBarArrivesOnceTheMenuIsDoneWithTheClick) {
  // A command that ends the window (Close, Exit) must not free the menu while the menu is still
  // handling the click that chose it.
  auto* window = qobject_cast<QMainWindow*>(program.main->Impl()->widget->window());
  ASSERT_NE(window, nullptr);
  QMenu* edit = nullptr;
  for (QAction* a : window->menuBar()->actions())
    if (a->menu() && a->text().startsWith(QString::fromUtf8("編集"))) edit = a->menu();
  ASSERT_NE(edit, nullptr);
  // The actions are looked up only after this signal, because it is what fills the menu.
  emit edit->aboutToShow();  // filled from the menu resource, as when it opens
  QAction* item = nullptr;
  // The update pass may already have changed the caption to "checked", so either text identifies
  // the item.
  for (QAction* a : edit->actions())
    if (a->text().startsWith(QString::fromUtf8("チェック")) || a->text() == "checked") item = a;
  ASSERT_NE(item, nullptr);
  // Triggering must leave the log empty until messages are pumped, which shows that the command
  // was not run inside the click.
  item->trigger();
  EXPECT_TRUE(Log().empty());
  vel::ProcessPendingMessages();
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(FrameworkMenus, PopupWithoutAChooserFailsTheTestAndChoosesNothing) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDM_POPUP));
  // Starts as TRUE so that the final check proves the call really returned FALSE.
  BOOL result = TRUE;
  EXPECT_NONFATAL_FAILURE(result = menu.GetSubMenu(0)->TrackPopupMenu(0, 0, 0, program.main), "popup menu");
  EXPECT_FALSE(result);
}

// A menu of colour swatches, drawn by the menu itself.
class SwatchMenu : public CMenu {
 public:
  // The size does not depend on the item, so two items fill the 75 by 40 bitmap used by the test
  // exactly.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    mis->itemWidth = 75;
    mis->itemHeight = 20;
  }
  // The item data given to AppendMenu is the fill colour. The mark covers offsets 2 up to 8 from
  // the top left corner, so a pixel at offset 4 shows it and one in the middle of the item does
  // not.
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    CDC* dc = CDC::FromHandle(dis->hDC);
    CBrush brush(static_cast<COLORREF>(dis->itemData));
    dc->FillRect(&dis->rcItem, &brush);
    if (dis->itemState & ODS_CHECKED) {
      CBrush mark(RGB(0, 0, 0));
      CRect r(dis->rcItem.left + 2, dis->rcItem.top + 2, dis->rcItem.left + 8, dis->rcItem.top + 8);
      dc->FillRect(&r, &mark);
    }
    drawn.push_back(dis->itemID);
  }
  std::vector<UINT> drawn;
};

TEST_F(FrameworkMenus, OwnerDrawnItemsAreMeasuredAndDrawnThroughTheMenu) {
  SwatchMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // For an owner-drawn item the last argument is the item's data, not a caption.
  menu.AppendMenu(MF_OWNERDRAW, 501, static_cast<ULONG_PTR>(RGB(255, 0, 0)));
  menu.AppendMenu(MF_OWNERDRAW, 502, static_cast<ULONG_PTR>(RGB(0, 0, 255)));
  menu.CheckMenuItem(1, MF_BYPOSITION | MF_CHECKED);
  EXPECT_EQ(menu.GetItemData(502, MF_BYCOMMAND), static_cast<ULONG_PTR>(RGB(0, 0, 255)));
  EXPECT_EQ(vel::MeasureOwnerDrawnItem(&menu, 0), CSize(75, 20));

  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateBitmap(75, 40, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&bmp);
  vel::DrawOwnerDrawnItem(&menu, 0, ODA_DRAWENTIRE, 0, dc, CRect(0, 0, 75, 20));
  // The caller passes only ODS_SELECTED, so the check mark at (4, 24) can only come from the state
  // that CheckMenuItem stored in the menu.
  vel::DrawOwnerDrawnItem(&menu, 1, ODA_DRAWENTIRE, ODS_SELECTED, dc, CRect(0, 20, 75, 40));
  EXPECT_EQ(dc.GetPixel(40, 10), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 0, 0));  // not checked
  EXPECT_EQ(dc.GetPixel(4, 24), RGB(0, 0, 0));   // the checked item shows its mark
  EXPECT_EQ(dc.GetPixel(40, 30), RGB(0, 0, 255));
  // bmp is declared after dc and is destroyed first, so it must be deselected before the scope
  // ends.
  dc.SelectObject(old);
  EXPECT_EQ(menu.drawn, (std::vector<UINT>{501, 502}));
}

TEST_F(FrameworkMenus, RecentFileEntriesReplaceTheirPlaceholderAndShrinkBackToIt) {
  CMenu* file = Popup(0);
  Open(file);  // empty list: the placeholder stays, disabled
  ASSERT_EQ(file->GetMenuItemCount(), 5u);
  EXPECT_EQ(file->GetMenuString(2, MF_BYPOSITION), "最近使ったファイル");
  EXPECT_TRUE(file->GetMenuState(2, MF_BYPOSITION) & MF_GRAYED);

  program.app.AddToRecentFileList("/tmp/a.vrd");
  program.app.AddToRecentFileList("/tmp/R&D.vrd");
  Open(file);
  // Two files take the place of one placeholder: 5 - 1 + 2 = 6.
  ASSERT_EQ(file->GetMenuItemCount(), 6u);
  // The newest file comes first. Its own ampersand is doubled so that it shows as a character,
  // while the single one before the digit marks the access key.
  EXPECT_EQ(file->GetMenuString(2, MF_BYPOSITION), "&1 /tmp/R&&D.vrd");
  EXPECT_EQ(file->GetMenuItemID(2), ID_FILE_MRU_FILE1);
  EXPECT_EQ(file->GetMenuString(3, MF_BYPOSITION), "&2 /tmp/a.vrd");
  EXPECT_EQ(file->GetMenuItemID(3), ID_FILE_MRU_FILE1 + 1);
  EXPECT_FALSE(file->GetMenuState(3, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_EQ(file->GetMenuItemID(5), ID_APP_EXIT);  // the items after the list stay
  Open(file);                                      // opening again does not duplicate
  EXPECT_EQ(file->GetMenuItemCount(), 6u);

  program.app.GetRecentFileList()->Remove(0);
  // Removing index 0 moves the remaining entry down, so the same index empties the list.
  program.app.GetRecentFileList()->Remove(0);
  Open(file);
  ASSERT_EQ(file->GetMenuItemCount(), 5u);
  EXPECT_EQ(file->GetMenuString(2, MF_BYPOSITION), "最近使ったファイル");
  EXPECT_TRUE(file->GetMenuState(2, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(FrameworkMenus, PopupsBuiltInCodeTakeOverSubmenusAndItemEdits) {
  CMenu bar;
  ASSERT_TRUE(bar.CreateMenu());
  {
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 11, "一");
    sub.AppendMenu(MF_STRING, 12, "二");
    // With MF_POPUP the id argument carries the submenu's handle.
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()), "下位"));
  }  // the caller's object may go; the bar keeps the popup
  CMenu* sub = bar.GetSubMenu(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetMenuItemCount(), 2u);
  // By command, the new item goes in front of item 12, giving 11, 13, 12.
  EXPECT_TRUE(sub->InsertMenu(12, MF_BYCOMMAND | MF_STRING, 13, "三"));
  EXPECT_EQ(sub->GetMenuItemID(1), 13u);
  EXPECT_TRUE(sub->ModifyMenu(11, MF_BYCOMMAND | MF_STRING, 14, "四"));
  EXPECT_EQ(sub->GetMenuString(14, MF_BYCOMMAND), "四");
  EXPECT_TRUE(sub->CheckMenuRadioItem(13, 14, 13, MF_BYCOMMAND));
  EXPECT_EQ(sub->GetMenuState(13, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // EnableMenuItem returns the previous state, so the first call reports enabled, the second
  // reports gray, and an unknown id gives -1.
  EXPECT_EQ(sub->EnableMenuItem(12, MF_GRAYED), 0u);
  EXPECT_EQ(sub->EnableMenuItem(12, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(sub->EnableMenuItem(99, MF_GRAYED), static_cast<UINT>(-1));
  // Position 0 now holds item 14, which leaves 13 and 12. The failed delete of 99 changes nothing.
  EXPECT_TRUE(sub->DeleteMenu(0, MF_BYPOSITION));
  EXPECT_FALSE(sub->DeleteMenu(99, MF_BYCOMMAND));
  EXPECT_EQ(sub->GetMenuItemCount(), 2u);
  // The handle is copied while the popup is still attached, so the lookup after the removal does
  // not go through sub.
  const HMENU h = sub->GetSafeHmenu();
  EXPECT_TRUE(bar.RemoveMenu(0, MF_BYPOSITION));
  EXPECT_EQ(CMenu::FromHandle(h), nullptr);
}

}  // namespace
