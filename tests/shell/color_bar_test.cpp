// The colour bar: its palette, the strip's cells and their hit test, what a click, a right click
// and a double click choose, the reset of the user colours, the tips, the profile and the palette
// files; and the line-width menu it opens with the dialog for a width of the user's own.
#include "shell/color_bar.h"

#include <gtest/gtest.h>

#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/color_dialog.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/menu.h"
#include "platform/framework/message_box.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"
#include "shell/line_menu.h"
#include "shell/user_line_width_dlg.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"
#include "view/draw_view.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

// Gives the name of a palette entry's value in the profile. The index is padded to two digits, so
// 5 becomes "User Color05" and 20 becomes "User Color20", while an index of three digits is
// written in full.
std::string Key(int i) {
  char key[32];
  std::snprintf(key, sizeof key, "User Color%02d", i);
  return key;
}

// Runs the program for one test and reaches into its colour bar. The pointers to frame, bar, strip
// and view are borrowed from the running program and dangle once run is reset. folders is declared
// before run, so it is destroyed after it.
class ColorBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<RunningApp>();
    frame = run->Frame();
    bar = &frame->m_wndColorBar;
    ASSERT_NE(bar->GetSafeHwnd(), nullptr);
    strip = bar->GetDlgItem(CColorBar::IDC_STRIP);
    ASSERT_NE(strip, nullptr);
    // The bar shows with the drawing editor; here without a drawing too.
    frame->ShowControlBar(bar, TRUE, FALSE);
    // The messages queued by showing the bar are handled first, so that they cannot come in after
    // the width is set.
    vel::ProcessPendingMessages();
    // A fixed width makes the cell counts in the tests independent of the size the main window
    // starts with.
    SetStripWidth(300);
  }
  void TearDown() override { run.reset(); }
  // Changes the width alone: the zero position is ignored because of SWP_NOMOVE, and the height is
  // the one just read. The closing paint means the tests look at a bar that has been drawn at the
  // new width.
  void SetStripWidth(int width) {
    CRect rc;
    strip->GetWindowRect(&rc);
    strip->SetWindowPos(nullptr, 0, 0, width, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    Paint();
  }
  // Draws the strip at once instead of waiting for the message loop, so the pixels and cells read
  // next belong to the state just set.
  void Paint() {
    strip->Invalidate(FALSE);
    vel::PresentNow(strip);
  }
  // The bar's client point at the middle of cell k.
  CPoint Cell(int k) {
    CRect rc;
    strip->GetWindowRect(&rc);
    // The first cell starts 2 pixels inside the strip and each further one a pitch later; 6 across
    // and 8 down lands inside the cell. Nothing limits k, so a cell beyond the strip's end gives a
    // point that should miss.
    CPoint pt(rc.left + 2 + CColorBar::kCellPitch * k + 6, rc.top + 8);
    // The tests send their mouse messages to the bar, not to the strip, so the point has to be in
    // the bar's coordinates.
    bar->ScreenToClient(&pt);
    return pt;
  }
  // Takes a cell's place on the strip but returns the palette entry found there, or -1 for a miss.
  // With the strip scrolled to 150, Hit(7) is 157. The start value -99 would show up if a hit were
  // reported without an index being stored.
  int Hit(int k) {
    int index = -99;
    const CPoint pt = Cell(k);
    return bar->HitTest(pt.x, pt.y, &index) ? index : -1;
  }
  // A drawing with one selected rectangle.
  CObjPoly* Drawing() {
    frame->SendMessage(WM_COMMAND, 57600);
    vel::ProcessPendingMessages();
    // The view is looked up after the pending messages, when the new drawing is the active one.
    // EXPECT is used since the ASSERT macros need a function that returns void.
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    EXPECT_NE(view, nullptr);
    auto* rect = new CObjPoly(CRect(1000, 1000, 9000, 9000));
    // White fill and black line are the known starting colours that the undo checks come back to.
    rect->m_bBrush = TRUE;
    rect->m_logbrush.lbColor = RGB(255, 255, 255);
    rect->m_logpen.lopnColor = RGB(0, 0, 0);
    view->GetDocument()->Add(rect);
    view->Select(rect);
    // Set again because opening a drawing can lay the bar out anew; the points from Cell rely on
    // the strip as it is now.
    SetStripWidth(300);
    return rect;
  }

  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
  CMainFrame* frame = nullptr;
  CColorBar* bar = nullptr;
  CWnd* strip = nullptr;
  // Null until Drawing() has run, so a test without a drawing must not use it.
  CDrawView* view = nullptr;
};

TEST(ColorBarPalette, TheShippedPaletteHasItsFixedColoursAndRamps) {
  struct Case {
    int index;
    COLORREF color;
  };
  // Many samples sit on both sides of a joint between ramps, such as 15 and 16, 21 and 22, 87 and
  // 88, where an entry too many or too few would shift all that follows. Blue goes from 64 at
  // entry 16 to 224 at entry 21, five steps of 32.
  for (const Case& c :
       {Case{0, RGB(255, 255, 255)}, Case{1, RGB(0, 0, 0)}, Case{8, RGB(96, 96, 96)},
        Case{15, RGB(255, 255, 255)}, Case{16, RGB(0, 0, 64)}, Case{21, RGB(0, 0, 224)},
        Case{22, RGB(64, 64, 255)}, Case{87, RGB(255, 255, 224)}, Case{88, RGB(32, 0, 255)},
        Case{94, RGB(224, 0, 255)}, Case{116, RGB(32, 32, 128)}, Case{157, RGB(128, 128, 224)}})
    EXPECT_EQ(CColorBar::GetColor(c.index), c.color) << c.index;
}

TEST_F(ColorBarTest, AStripOf300PixelsShowsTwentyOneCellsAndTheEndOfThePaletteStopsTheHits) {
  EXPECT_EQ(bar->m_nVisibleCells, 21);
  EXPECT_EQ(Hit(0), 0);
  EXPECT_EQ(Hit(3), 3);
  EXPECT_EQ(Hit(20), 20);
  // Cells count from 0, so the 21 visible ones end at 20 and this point lies past them.
  EXPECT_EQ(Hit(21), -1);
  // Cell 7 shows entry 150 + 7 = 157, the last of the palette. Cell 8 is still within the strip's
  // width but has no entry behind it, so it must miss.
  bar->m_nStartIndex = 150;
  Paint();
  EXPECT_EQ(Hit(7), 157);
  EXPECT_EQ(Hit(8), -1);
  // With start index 5 the second cell is entry 6: entries 1 to 5 are out of reach.
  bar->m_nStartIndex = 5;
  Paint();
  // The first cell keeps its meaning of no colour however far the strip is scrolled.
  EXPECT_EQ(Hit(0), 0);
  EXPECT_EQ(Hit(1), 6);
  // What the cells show: the no-colour cell crossed out, the others their entry.
  const int x1 = 2 + CColorBar::kCellPitch + 6;
  // These pixels are in the strip's own coordinates, unlike the points from Cell, which are in the
  // bar's.
  EXPECT_EQ(vel::GetBackImagePixel(strip, x1, 8), bar->PaletteColor(6));
  EXPECT_EQ(vel::GetBackImagePixel(strip, 3 + 1, 3 + 1), RGB(0, 0, 0));        // on the cross
  EXPECT_EQ(vel::GetBackImagePixel(strip, 3 + 5, 3 + 2), RGB(255, 255, 255));  // off it
}

TEST_F(ColorBarTest, AClickChoosesFillAndLineAndTheNoColourCellSwitchesBothOff) {
  CObjPoly* rect = Drawing();
  Paint();
  // With the strip unscrolled, cell 5 shows entry 5, which is red.
  const CPoint red = Cell(5);
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(red.x, red.y));
  EXPECT_EQ(frame->m_currentFillColor, RGB(255, 0, 0));
  EXPECT_EQ(frame->m_currentLineColor, RGB(255, 0, 0));
  EXPECT_FALSE(frame->m_bNoFill || frame->m_bNoLine);
  EXPECT_EQ(bar->m_nFillIndex, 5);
  // The tool box's swatches follow.
  EXPECT_EQ(frame->m_wndToolBox.m_crFill, RGB(255, 0, 0));
  EXPECT_EQ(frame->m_wndToolBox.m_crLine, RGB(255, 0, 0));
  EXPECT_EQ(rect->m_logbrush.lbColor, RGB(255, 0, 0));
  EXPECT_EQ(rect->m_logpen.lopnColor, RGB(255, 0, 0));
  EXPECT_TRUE(rect->m_bBrush && rect->m_bPen);
  const size_t steps = view->GetUndoList().size();
  EXPECT_EQ(steps, 2u);  // the line and the fill, each undoable
  // The fill comes back first while the line is still red, which shows that the click recorded the
  // line before the fill.
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(rect->m_logbrush.lbColor, RGB(255, 255, 255));
  EXPECT_EQ(rect->m_logpen.lopnColor, RGB(255, 0, 0));
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(rect->m_logpen.lopnColor, RGB(0, 0, 0));
  // Both steps are redone so that the rectangle is red again and the undo list is back at its full
  // length for the count after the next click.
  ASSERT_TRUE(view->Redo());
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(rect->m_logbrush.lbColor, RGB(255, 0, 0));
  EXPECT_EQ(rect->m_logpen.lopnColor, RGB(255, 0, 0));

  const CPoint none = Cell(0);
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(none.x, none.y));
  EXPECT_TRUE(frame->m_bNoFill && frame->m_bNoLine);
  EXPECT_TRUE(frame->m_wndToolBox.m_bNullFill && frame->m_wndToolBox.m_bNullLine);
  EXPECT_FALSE(rect->m_bBrush);
  EXPECT_FALSE(rect->m_bPen);
  // One step more than the two of the first click, although both the fill and the line were
  // switched off.
  EXPECT_EQ(view->GetUndoList().size(), steps + 1);  // only the fill is recorded
  // The indicator crosses out the missing fill.
  CWnd* indicator = bar->GetDlgItem(CColorBar::IDC_INDICATOR);
  indicator->Invalidate(FALSE);
  vel::PresentNow(indicator);
  CRect rc;
  indicator->GetClientRect(&rc);
  // A point on the diagonal, 5 pixels in from the left and from the top, lies on the cross.
  EXPECT_EQ(vel::GetBackImagePixel(indicator, rc.left + 5, rc.top + 5), RGB(0, 0, 0));

  // A right click: the line alone, shown in the indicator as the outer ring.
  const CPoint blue = Cell(2);
  // A drawing is open here, so the fill stays switched off; the next test shows the other case.
  bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(blue.x, blue.y));
  EXPECT_EQ(frame->m_currentLineColor, RGB(0, 0, 255));
  EXPECT_EQ(frame->m_wndToolBox.m_crLine, RGB(0, 0, 255));
  EXPECT_FALSE(frame->m_wndToolBox.m_bNullLine);
  EXPECT_FALSE(frame->m_bNoLine);
  EXPECT_TRUE(frame->m_bNoFill);
  EXPECT_EQ(rect->m_logpen.lopnColor, RGB(0, 0, 255));
  indicator->Invalidate(FALSE);
  vel::PresentNow(indicator);
  // Only 2 pixels from the left edge the point is in the outer ring, and at 8 down it is off the
  // diagonal of the cross.
  EXPECT_EQ(vel::GetBackImagePixel(indicator, rc.left + 2, rc.top + 8), RGB(0, 0, 255));
}

// Drawing() is deliberately not called: the missing drawing is what makes the right click set both
// colours.
TEST_F(ColorBarTest, WithoutADrawingARightClickSetsTheFillToo) {
  const CPoint green = Cell(3);
  bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(green.x, green.y));
  EXPECT_EQ(frame->m_currentLineColor, RGB(0, 255, 0));
  EXPECT_EQ(frame->m_currentFillColor, RGB(0, 255, 0));
}

TEST_F(ColorBarTest, ADoubleClickChangesOnlyAUserColourAndStoresIt) {
  int asked = 0;
  // Answers in place of the colour dialog for as long as it is in scope. The counter tells a
  // dialog that never opened from one whose answer was ignored.
  vel::ColorDialogChooser chooser([&](COLORREF, DWORD) -> std::optional<COLORREF> {
    ++asked;
    return RGB(1, 2, 3);
  });
  const CPoint fixed = Cell(5);
  bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(fixed.x, fixed.y));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(bar->PaletteColor(5), RGB(255, 0, 0));
  const CPoint user = Cell(20);
  bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(user.x, user.y));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(bar->PaletteColor(20), RGB(1, 2, 3));
  // The profile holds the colour as one number with red in the lowest byte: 1 + 2 * 256 + 3 *
  // 65536 = 197121.
  EXPECT_EQ(GetProfileInt("User Color Section", Key(20).c_str(), 0), RGB(1, 2, 3));
  // FindColor is the way back from a colour to its entry, with -1 for a colour the palette does
  // not hold.
  EXPECT_EQ(bar->FindColor(RGB(1, 2, 3)), 20);
  EXPECT_EQ(bar->FindColor(RGB(7, 7, 7)), -1);
}

TEST_F(ColorBarTest, TheFactoryResetAsksFirstAndRestoresOnlyTheUserColours) {
  // One fixed and one user colour are spoilt directly in the palette, so the reset can be seen to
  // treat them differently.
  bar->m_colors[3] = RGB(9, 9, 9);
  bar->m_colors[40] = RGB(9, 9, 9);
  CWnd* indicator = bar->GetDlgItem(CColorBar::IDC_INDICATOR);
  CRect rc;
  indicator->GetWindowRect(&rc);
  // The click goes to the bar, so the indicator's screen rectangle is turned into the bar's
  // coordinates before its centre is taken.
  bar->ScreenToClient(&rc);
  const CPoint in = rc.CenterPoint();
  {
    // Each script lives in its own block, so the Cancel of the first question is gone before the
    // second click is answered with OK.
    vel::MessageBoxScript boxes({IDCANCEL});
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "本ｼｽﾃﾑが提供しているｶﾗｰﾃｰﾌﾞﾙを変更しますか？");
    EXPECT_EQ(boxes.Shown()[0].caption, "ｼｽﾃﾑｶﾗｰを変更します。");
  }
  // After Cancel the spoilt colour is still there.
  EXPECT_EQ(bar->PaletteColor(40), RGB(9, 9, 9));
  {
    vel::MessageBoxScript boxes({IDOK});
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
  }
  EXPECT_EQ(bar->PaletteColor(40), CColorBar::GetColor(40));
  // The reset writes the restored colour to the profile too, not just to the palette in memory.
  EXPECT_EQ(GetProfileInt("User Color Section", Key(40).c_str(), 0), CColorBar::GetColor(40));
  EXPECT_EQ(bar->PaletteColor(3), RGB(9, 9, 9));  // the fixed colours stay as they are
}

TEST_F(ColorBarTest, ScrollingMovesTheStripWithinThePalette) {
  NMUPDOWN ud{};
  ud.hdr.hwndFrom = bar->m_spin.GetSafeHwnd();
  ud.hdr.idFrom = CColorBar::IDC_SPIN;
  ud.hdr.code = UDN_DELTAPOS;
  ud.iPos = 150;
  // The requested position is iPos + iDelta, here 151. That would leave cells empty, so the start
  // is held at the colour count less the 21 visible cells: 158 - 21 = 137.
  ud.iDelta = 1;
  bar->SendMessage(WM_NOTIFY, CColorBar::IDC_SPIN, reinterpret_cast<LPARAM>(&ud));
  EXPECT_EQ(bar->m_nStartIndex, CColorBar::kColorCount - 21);  // held at the end
  EXPECT_EQ(bar->m_slider.GetPos(), bar->m_nStartIndex);
  ud.iPos = 0;
  // Now 0 - 1 asks for a start below the palette, which is held at 0.
  ud.iDelta = -1;
  bar->SendMessage(WM_NOTIFY, CColorBar::IDC_SPIN, reinterpret_cast<LPARAM>(&ud));
  EXPECT_EQ(bar->m_nStartIndex, 0);
  bar->m_slider.SetPos(40);
  // Setting the slider's position in code sends no notification, so the end of a drag is reported
  // by hand, with the slider's handle as the sender.
  bar->SendMessage(WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(bar->m_slider.GetSafeHwnd()));
  EXPECT_EQ(bar->m_nStartIndex, 40);
  // Slider and spin button follow each other, whichever of them was moved.
  EXPECT_EQ(bar->m_spin.GetPos(), 40);
}

TEST_F(ColorBarTest, TheColoursAndTheStartComeBackAtTheNextStartAndPaletteFilesReachTheStrip) {
  const CPoint red = Cell(5);
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(red.x, red.y));
  bar->m_nStartIndex = 30;
  // A palette file read into the profile shows at once.
  const auto path = folders.Root() / "p.vpl";
  // The length is given because the text ends in a zero byte, at which a string made from the bare
  // literal would stop: three digits, a line feed and the zero make 5.
  vel::test::WriteFileBytes(path, std::string("123\n\0", 5));
  {
    vel::FileDialogChooser chooser([&](const vel::FileDialogRequest&) {
      return vel::FileDialogAnswer{IDOK, path.string(), 0};
    });
    frame->SendMessage(WM_COMMAND, 33229);
  }
  // The first number of the file lands in entry 16.
  EXPECT_EQ(bar->PaletteColor(16), 123u);
  // The program is closed and released before the profile is read, so the values checked are the
  // ones left behind for the next start.
  run->Close();
  run.reset();
  EXPECT_EQ(GetProfileInt("User Color Section", "Start INDEX", 0), 30u);
  EXPECT_EQ(GetProfileInt("User Color Section", "Fill Color", 0), RGB(255, 0, 0));
  run = std::make_unique<RunningApp>();
  // Only frame is fetched again. bar and strip still point into the program that has gone, which
  // is why the checks below go through the frame.
  frame = run->Frame();
  EXPECT_EQ(frame->m_wndColorBar.m_nStartIndex, 30);
  EXPECT_EQ(frame->m_currentLineColor, RGB(255, 0, 0));
  EXPECT_EQ(frame->m_wndColorBar.PaletteColor(16), 123u);
}

TEST_F(ColorBarTest, TheTipsNameTheCellsAndTheCurrentColoursWithTheirIndexes) {
  // The fill comes first and the line second; the last argument tells whether there is a fill at
  // all, as the call with 0 further down shows.
  bar->SetCurrentColors(RGB(1, 2, 3), RGB(255, 0, 0), 1);  // a fill the palette does not hold
  EXPECT_EQ(bar->m_nFillIndex, -1);
  EXPECT_EQ(bar->m_nLineIndex, 5);
  const CPoint at = Cell(1);
  // The tips are brought up to date by a mouse move over the strip, so one is sent before they are
  // read.
  bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(bar->m_stripTips.GetToolCount(), 21);
  std::string tip;
  bar->m_stripTips.GetText(tip, bar, CColorBar::IDC_STRIP);
  EXPECT_EQ(tip, "No Color");
  // A strip tip's id is IDC_STRIP plus the cell's number, and the text gives the entry with its
  // red, green and blue.
  bar->m_stripTips.GetText(tip, bar, CColorBar::IDC_STRIP + 5);
  EXPECT_EQ(tip, "5No. 255,0,0");
  bar->m_indicatorTips.GetText(tip, bar, CColorBar::IDC_INDICATOR);
  EXPECT_EQ(tip, "ﾍﾟｲﾝ:-1No.:1,2,3 ﾗｲﾝ:5No.:255,0,0");
  bar->SetCurrentColors(RGB(1, 2, 3), RGB(255, 0, 0), 0);
  // The missing line is taken from the frame's flag, not from the colours passed to the bar: the
  // tip keeps index 5 but says there is no colour.
  frame->m_bNoLine = TRUE;
  bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  bar->m_indicatorTips.GetText(tip, bar, CColorBar::IDC_INDICATOR);
  EXPECT_EQ(tip, "ﾍﾟｲﾝ:-1NO.:No color ﾗｲﾝ:5No:No color");
}

TEST_F(ColorBarTest, AWidthCommandForThePaintToolReachesTheSizeButtonAndTheFrame) {
  // The first message carries a menu command and a paint tool, from which the width is worked out;
  // the second, below, carries the value itself.
  bar->SendMessage(WM_USER + 1, 28678, 33290);
  EXPECT_EQ(frame->GetCurrentLineWidth(), 1500);
  EXPECT_EQ(bar->m_nSizeValue, bar->m_sizeButton.m_nSampleSize);
  bar->SendMessage(WM_USER + 2, 4200, 0);
  EXPECT_EQ(bar->m_sizeButton.m_nValue, 4200);
}

// A width chosen from the line menu or typed in the dialog is what the size button shows, alone:
// each repaint covers the whole face, so nothing drawn before shows through.
TEST_F(ColorBarTest, TheSizeButtonShowsTheChosenWidthAlone) {
  CPaintSizeButton& button = bar->m_sizeButton;
  CRect client;
  button.GetClientRect(&client);
  // What the button shows after its repaint, over a face painted red beforehand.
  const auto redLeft = [&] {
    // Any repaint still waiting is done first; otherwise it could cover the red before the repaint
    // under test and hide a gap in it.
    vel::PresentNow(&button);
    {
      // The block releases the device context before the button is repainted.
      CClientDC dc(&button);
      dc.FillSolidRect(&client, RGB(255, 0, 0));
    }
    // FALSE asks for no erasing, so the red goes away only where the button's own drawing covers
    // it.
    button.Invalidate(FALSE);
    vel::PresentNow(&button);
    int red = 0;
    for (int y = 0; y < client.Height(); ++y)
      for (int x = 0; x < client.Width(); ++x) red += vel::GetBackImagePixel(&button, x, y) == RGB(255, 0, 0);
    return red;
  };
  frame->SendMessage(WM_COMMAND, 28679);
  EXPECT_EQ(button.m_nItem, 28679);
  // The presets' labels are padded with blanks, while a typed width further down appears as typed.
  // Widths are kept in thousandths of a millimetre, so 2 is 2000.
  EXPECT_EQ(button.GetLabel(), " 2 ");
  EXPECT_EQ(frame->GetCurrentLineWidth(), 2000);
  EXPECT_EQ(redLeft(), 0);

  // The hook has to be in place before the command is sent, as it fills in and closes the dialog
  // while the command is being handled.
  vel::DialogHook hook(CUserLineWidthDlg::IDD, [&](CWnd* dlg) {
    dlg->SetDlgItemText(CUserLineWidthDlg::IDC_WIDTH, "2.5");
    dlg->SendMessage(WM_COMMAND, IDOK);
  });
  frame->SendMessage(WM_COMMAND, 28672);
  EXPECT_EQ(button.m_nItem, 28672);
  EXPECT_EQ(button.GetLabel(), "2.5");
  EXPECT_EQ(frame->GetCurrentLineWidth(), 2500);
}

// ---- the line-width menu --------------------------------------------------------------------------

struct Shown {
  std::vector<UINT> ids;
  // Position of the checked item, or -1 when none is checked.
  int checked = -1;
};

// Opens the line menu with a chooser in its place that notes the ids and the check mark. It
// returns 0, meaning nothing chosen, so looking at the menu leaves the current width alone.
Shown ShowMenu(CColorBar* bar) {
  Shown shown;
  vel::PopupMenuChooser chooser([&](CMenu* menu, CPoint) -> UINT {
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
      shown.ids.push_back(menu->GetMenuItemID(static_cast<int>(i)));
      if (menu->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) shown.checked = static_cast<int>(i);
    }
    return 0;
  });
  bar->ShowLineMenu();
  return shown;
}

TEST_F(ColorBarTest, TheLineMenuOffersWidthsOrThePaintToolsSizesAndChecksTheChosenWidth) {
  Shown widths = ShowMenu(bar);
  ASSERT_EQ(widths.ids.size(), 15u);
  EXPECT_EQ(widths.ids.front(), 28672u);
  EXPECT_EQ(widths.ids.back(), 28686u);
  // The position is the command less 28672, so 28673 is at 1 and 28678, chosen next, is at 6.
  EXPECT_EQ(widths.checked, 1);  // 28673, the width a fresh program starts with
  frame->SendMessage(WM_COMMAND, 28678);
  EXPECT_EQ(ShowMenu(bar).checked, 6);
  Drawing();
  // The tool is set directly in the view; the menu looks at it each time it is opened and changes
  // its list to suit.
  view->m_toolMode = kToolPaint;
  view->m_nPaintSubTool = 33285;  // the eraser
  EXPECT_EQ(ShowMenu(bar).ids.size(), 5u);
  view->m_nPaintSubTool = 33286;  // the pen
  EXPECT_EQ(ShowMenu(bar).ids.size(), 11u);
}

TEST(LineMenu, ItemsReadAndDrawAsTheirKindOfSize) {
  CLineMenu menu;
  // The same item number reads differently for each tool: item 4 is " 70 " for 33288 and "10 " for
  // 33285.
  EXPECT_STREQ(menu.ItemLabel(1), "0.001");
  EXPECT_STREQ(menu.ItemLabel(5), " 1 ");
  EXPECT_STREQ(menu.ItemLabel(10), " 5 ");
  EXPECT_STREQ(menu.ItemLabel(12), "");
  menu.m_nSubTool = 33288;
  EXPECT_STREQ(menu.ItemLabel(1), " 10 ");
  EXPECT_STREQ(menu.ItemLabel(4), " 70 ");
  menu.m_nSubTool = 33285;
  EXPECT_STREQ(menu.ItemLabel(4), "10 ");
  MEASUREITEMSTRUCT mis{};
  menu.MeasureItem(&mis);
  EXPECT_EQ(mis.itemWidth, 75u);
  EXPECT_EQ(mis.itemHeight, 20u);

  // Item 9 of the widths: a black bar 11 pixels high, 43 wide, in the item's grey.
  menu.m_nSubTool = 33286;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  // A new memory context has only a one-pixel monochrome bitmap, so a colour bitmap of the item's
  // size is needed before pixels can be compared.
  bitmap.CreateBitmap(75, 20, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  DRAWITEMSTRUCT dis{};
  dis.itemID = 28672 + 9;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.hDC = dc.GetSafeHdc();
  dis.rcItem = {0, 0, 75, 20};
  dis.itemData = RGB(0xC0, 0xC0, 0xC0);
  menu.DrawItem(&dis);
  // With whole-number division 11 / 2 is 5, so the bar runs from row 5 to row 15, and rows 4 and
  // 16 must show the background.
  for (int y = 5; y <= 15; ++y) EXPECT_EQ(dc.GetPixel(20, y), RGB(0, 0, 0)) << y;  // from 10 - 11 / 2
  EXPECT_EQ(dc.GetPixel(20, 4), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(dc.GetPixel(20, 16), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(dc.GetPixel(2, 10), RGB(0xC0, 0xC0, 0xC0));
  // Checked, the item is blue.
  dis.itemState = ODS_CHECKED;
  menu.DrawItem(&dis);
  EXPECT_EQ(dc.GetPixel(2, 10), RGB(0, 0, 255));
  // The bitmap is destroyed before dc, being declared after it, and must not be selected in a
  // context at that time.
  dc.SelectObject(old);
}

TEST_F(ColorBarTest, AWidthOfTheUsersOwnIsTypedInMillimetres) {
  int opened = 0;
  {
    vel::DialogHook hook(CUserLineWidthDlg::IDD, [&](CWnd* dlg) {
      ++opened;
      EXPECT_EQ(dlg->GetDlgItemText(CUserLineWidthDlg::IDC_UNIT), "mm");
      // The dialog opens with the current width, here the one a fresh program starts with.
      EXPECT_EQ(dlg->GetDlgItemText(CUserLineWidthDlg::IDC_WIDTH), "0.001");
      dlg->SetDlgItemText(CUserLineWidthDlg::IDC_WIDTH, "2.5");
      dlg->SendMessage(WM_COMMAND, IDOK);
    });
    frame->SendMessage(WM_COMMAND, 28672);
  }
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(frame->GetCurrentLineWidth(), 2500);
  // The command is remembered beside the width, so the menu can tell a typed width from a preset.
  EXPECT_EQ(frame->GetLineWidthCommand(), 28672u);
  // Cancel keeps the width.
  {
    vel::DialogHook hook(CUserLineWidthDlg::IDD, [&](CWnd* dlg) {
      dlg->SetDlgItemText(CUserLineWidthDlg::IDC_WIDTH, "7");
      dlg->SendMessage(WM_COMMAND, IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, 28672);
  }
  EXPECT_EQ(frame->GetCurrentLineWidth(), 2500);
}

// With a drawing open, a width from the line menu or from the dialog reaches the selected path as
// one undoable step each.
TEST_F(ColorBarTest, AChosenWidthReachesTheSelectedPathAndIsUndone) {
  CObjPoly* rect = Drawing();
  // Read before any command, as the value the second undo has to bring back.
  const LONG before = rect->m_lineWidth;
  frame->SendMessage(WM_COMMAND, 28679);  // a preset of the menu
  const LONG preset = frame->GetCurrentLineWidth();
  EXPECT_EQ(rect->m_lineWidth, preset);
  EXPECT_NE(preset, before);
  {
    vel::DialogHook hook(CUserLineWidthDlg::IDD, [&](CWnd* dlg) {
      dlg->SetDlgItemText(CUserLineWidthDlg::IDC_WIDTH, "2.5");
      dlg->SendMessage(WM_COMMAND, IDOK);
    });
    frame->SendMessage(WM_COMMAND, 28672);
  }
  EXPECT_EQ(rect->m_lineWidth, 2500);
  // The typed width was the last step, so the first undo returns to the preset and the second to
  // the width at the start.
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(rect->m_lineWidth, preset);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(rect->m_lineWidth, before);
  ASSERT_TRUE(view->Redo());
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(rect->m_lineWidth, 2500);
}

}  // namespace
