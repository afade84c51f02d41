// The table and multi-copy dialogs: the values they open with (first use, and a profile holding
// values out of range), edits and spins in step, the lengths handed back in document units, the
// profile written on OK only, and the multi copy's warning for one piece each way.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/auto_box_dlg.h"
#include "dialogs/multi_copy_dlg.h"
#include "dialogs/shape_action_runner.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/messages.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/system/profile.h"

namespace {

// Drives the table and multi-copy dialogs through their controls and compares what they show, hand
// back and store. A DialogHook's function plays the user while DoModal runs; the members and the
// profile are checked after it returns. The profile is shared state: the fixture clears both
// sections before each test, and a test that needs stored values writes them before the dialog
// opens. Edits show millimetres or inches, while the members and the profile hold thousandths of a
// millimetre.
constexpr const char* kTable = "AutoBox Section";
constexpr const char* kCopy = "MultiCopy Section";

std::string Text(CWnd* dlg, UINT id) { return dlg->GetDlgItem(static_cast<int>(id))->GetWindowText(); }
// Replaces the text without moving the focus, so a count out of range stays as typed until Leave
// is called.
void SetText(CWnd* dlg, UINT id, const std::string& text) {
  dlg->GetDlgItem(static_cast<int>(id))->SetWindowText(text);
}
void Press(CWnd* dlg, UINT id) { static_cast<CButton*>(dlg->GetDlgItem(static_cast<int>(id)))->Click(); }
CSpinButtonCtrl* Spin(CWnd* dlg, UINT id) {
  return static_cast<CSpinButtonCtrl*>(dlg->GetDlgItem(static_cast<int>(id)));
}
// The edit's text corrected as when the focus leaves it for OK.
void Leave(CWnd* dlg, UINT id) {
  // The edit has to hold the focus before it can lose it. Moving on to OK only focuses that button
  // and does not press it, so the dialog stays open.
  dlg->GetDlgItem(static_cast<int>(id))->SetFocus();
  dlg->GetDlgItem(IDOK)->SetFocus();
}

class TableAndCopyDialogs : public ::testing::Test {
 protected:
  // A null entry name removes the whole section, which gives every test the first-use values. Unit
  // 0 selects millimetres, and the expected texts depend on it.
  void SetUp() override {
    WriteProfileString(kTable, nullptr, nullptr);
    WriteProfileString(kCopy, nullptr, nullptr);
    WriteProfileInt("SetUp Setion", "Unit", 0);
  }
  // The inch test changes this setting, which would otherwise outlast it.
  void TearDown() override { WriteProfileInt("SetUp Setion", "Unit", 0); }
};

TEST_F(TableAndCopyDialogs, TheTableOpensWithItsDefaultsAndHandsBackDocumentUnits) {
  CAutoBoxDlg dlg;
  vel::DialogHook hook(CAutoBoxDlg::IDD, [](CWnd* d) {
    EXPECT_EQ(d->GetWindowText(), "ﾃｰﾌﾞﾙ");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_COLUMNS), "2");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_ROWS), "5");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_WIDTH), "50");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_HEIGHT), "10");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_GAP_X), "0");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_GAP_Y), "0");
    for (UINT unit : {CAutoBoxDlg::IDC_UNIT_WIDTH, CAutoBoxDlg::IDC_UNIT_HEIGHT, CAutoBoxDlg::IDC_UNIT_GAP_X,
                      CAutoBoxDlg::IDC_UNIT_GAP_Y})
      EXPECT_EQ(Text(d, unit), "mm");
    // Only two lengths are edited; the other values must come back as the defaults shown above.
    SetText(d, CAutoBoxDlg::IDC_WIDTH, "12.345");
    SetText(d, CAutoBoxDlg::IDC_GAP_Y, "2.5");
    Press(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nColumns, 2);
  EXPECT_EQ(dlg.m_nRows, 5);
  // 12.345 mm x 1000 is 12345 units, and the untouched height of 10 mm is 10000.
  EXPECT_EQ(dlg.m_dWidth, 12345.0);
  EXPECT_EQ(dlg.m_dHeight, 10000.0);
  EXPECT_EQ(dlg.m_dGapX, 0.0);
  EXPECT_EQ(dlg.m_dGapY, 2500.0);
  // The profile holds the same document units as the members, not the text of the edits.
  EXPECT_EQ(GetProfileInt(kTable, "X size", 0), 12345u);
  EXPECT_EQ(GetProfileInt(kTable, "Y gap", 0), 2500u);
  EXPECT_EQ(GetProfileInt(kTable, "X no", 0), 2u);
}

TEST_F(TableAndCopyDialogs, TheTableBringsProfileValuesIntoRangeAndCancelWritesNothing) {
  // One value on the wrong side of each limit: counts are held to 1..100, sizes to 0.01..100000 mm
  // and gaps to 0..10000 mm. The size of 2 units, 0.002 mm, is raised to 10 units and shows as
  // 0.01.
  WriteProfileInt(kTable, "X no", 500);
  WriteProfileInt(kTable, "Y no", -3);
  WriteProfileInt(kTable, "X size", 2);           // below 0.01 mm
  WriteProfileInt(kTable, "Y size", 2000000000);  // beyond 100 m
  WriteProfileInt(kTable, "X gap", -40);
  WriteProfileInt(kTable, "Y gap", 20000000);  // beyond 10 m
  CAutoBoxDlg dlg;
  vel::DialogHook hook(CAutoBoxDlg::IDD, [](CWnd* d) {
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_COLUMNS), "100");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_ROWS), "1");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_WIDTH), "0.01");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_HEIGHT), "100000");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_GAP_X), "0");
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_GAP_Y), "10000");
    // An edit before Cancel, so that a wrongly written profile would show it.
    SetText(d, CAutoBoxDlg::IDC_COLUMNS, "7");
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Still 500: neither the corrected 100 nor the typed 7 was stored.
  EXPECT_EQ(GetProfileInt(kTable, "X no", 0), 500u);
  // GetProfileInt returns an unsigned value, so the cast brings the negative number back.
  EXPECT_EQ(static_cast<int>(GetProfileInt(kTable, "X gap", 0)), -40);
}

TEST_F(TableAndCopyDialogs, TheTableSetsTypedCountsBackAndItsSpinsStepWholeNumbers) {
  // Opens the width at 12.5, a fraction that the spin has to turn into a whole number.
  WriteProfileInt(kTable, "X size", 12500);
  CAutoBoxDlg dlg;
  vel::DialogHook hook(CAutoBoxDlg::IDD, [](CWnd* d) {
    // Counts accept 1..100 when typed; the focus leaving sets a larger one back.
    SetText(d, CAutoBoxDlg::IDC_COLUMNS, "150");
    Leave(d, CAutoBoxDlg::IDC_COLUMNS);
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_COLUMNS), "100");
    SetText(d, CAutoBoxDlg::IDC_ROWS, "0");
    Leave(d, CAutoBoxDlg::IDC_ROWS);
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_ROWS), "1");
    // The spins start from what their edit shows and write whole numbers into it; the count
    // spins run to 1000, past what can be typed.
    Spin(d, CAutoBoxDlg::IDC_SPIN_COLUMNS)->Step(1);
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_COLUMNS), "101");
    // One step up from 12.5 gives 13, not 13.5.
    Spin(d, CAutoBoxDlg::IDC_SPIN_WIDTH)->Step(1);
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_WIDTH), "13");
    // The step down at 0 must leave nothing behind: the step up after it gives 1.
    Spin(d, CAutoBoxDlg::IDC_SPIN_GAP_X)->Step(-1);
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_GAP_X), "0");  // the gaps' spins stop at 0
    Spin(d, CAutoBoxDlg::IDC_SPIN_GAP_X)->Step(1);
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_GAP_X), "1");
    Press(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // OK accepts the 101 that the spin reached, though a typed count is set back to 100.
  EXPECT_EQ(dlg.m_nColumns, 101);
  EXPECT_EQ(dlg.m_nRows, 1);
  EXPECT_EQ(dlg.m_dWidth, 13000.0);
  EXPECT_EQ(dlg.m_dGapX, 1000.0);
}

TEST_F(TableAndCopyDialogs, LengthsInInchesComeBackAsTheNearestWholeUnit) {
  WriteProfileInt("SetUp Setion", "Unit", 1);
  CAutoBoxDlg dlg;
  vel::DialogHook hook(CAutoBoxDlg::IDD, [](CWnd* d) {
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_UNIT_WIDTH), "inch");
    // The default is still 50 mm: 50 / 25.4 = 1.968504 with six decimals.
    EXPECT_EQ(Text(d, CAutoBoxDlg::IDC_WIDTH), "1.968504");  // 50 mm
    SetText(d, CAutoBoxDlg::IDC_WIDTH, "0.3");
    SetText(d, CAutoBoxDlg::IDC_HEIGHT, "0.7");
    Press(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // 0.3 x 25.4 x 1000 is 7619.999... in doubles, 0.7 x 25.4 x 1000 17779.999...
  EXPECT_EQ(dlg.m_dWidth, 7620.0);
  EXPECT_EQ(dlg.m_dHeight, 17780.0);
  EXPECT_EQ(GetProfileInt(kTable, "X size", 0), 7620u);
}

TEST_F(TableAndCopyDialogs, MultiCopyFirstUseShowsOnePieceAndAThousandthOfAMillimetre) {
  CMultiCopyDlg dlg;
  vel::DialogHook hook(CMultiCopyDlg::IDD, [](CWnd* d) {
    EXPECT_EQ(d->GetWindowText(), "ﾏﾙﾁｺﾋﾟｰ");
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_HORZ_PIECE), "1");
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_VERT_PIECE), "1");
    // 0.001 mm is a single document unit.
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_HORZ_GAP), "0.001");
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_VERT_GAP), "0.001");
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_UNIT_HORZ), "mm");
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_UNIT_VERT), "mm");
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(TableAndCopyDialogs, OnePieceEachWayWarnsAndKeepsTheDialogOpenWithoutWritingTheProfile) {
  CMultiCopyDlg dlg;
  // Supplies the answer for one warning; the second OK must raise none.
  vel::MessageBoxScript boxes({IDOK});
  vel::DialogHook hook(CMultiCopyDlg::IDD, [&](CWnd* d) {
    SetText(d, CMultiCopyDlg::IDC_HORZ_GAP, "5");
    SetText(d, CMultiCopyDlg::IDC_VERT_GAP, "7.5");
    // The click returns with the dialog still open after the warning, so the function can go on as
    // the user would.
    Press(d, IDOK);
    // Stops here if no box came up, because the lines below index the first one.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "1 * 1 は1つを意味します。 \n1つ以上必要です。");
    EXPECT_EQ(boxes.Shown()[0].caption, "注意");
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    // The default of -1 keeps a missing entry from looking like 5000.
    EXPECT_NE(GetProfileInt(kCopy, "Horz Gap", -1), 5000u);  // nothing written yet
    // Still open, with the values as the user left them.
    ASSERT_NE(d->GetSafeHwnd(), nullptr);
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_HORZ_GAP), "5");
    // One step makes it 1 x 2, which is enough: only 1 x 1 is refused.
    Spin(d, CMultiCopyDlg::IDC_SPIN_VERT)->Step(1);
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_VERT_PIECE), "2");
    Press(d, IDOK);
  });
  // One DoModal covers both presses of OK, and only the second ends it.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nHorzPiece, 1);
  EXPECT_EQ(dlg.m_nVertPiece, 2);
  EXPECT_EQ(dlg.m_dHorzGap, 5000.0);
  EXPECT_EQ(dlg.m_dVertGap, 7500.0);
  EXPECT_EQ(GetProfileInt(kCopy, "Horz Gap", 0), 5000u);
  EXPECT_EQ(GetProfileInt(kCopy, "Vert Piece", 0), 2u);
}

TEST_F(TableAndCopyDialogs, MultiCopyBringsProfileValuesIntoRangeAndItsSpinsStopAtAHundred) {
  // Counts are held to 1..1000 and gaps to 0..10000 mm, so 5000 pieces open as 1000 and 99999999
  // units as 10000 mm.
  WriteProfileInt(kCopy, "Horz Piece", 5000);
  WriteProfileInt(kCopy, "Vert Piece", 0);
  WriteProfileInt(kCopy, "Horz Gap", -10);
  WriteProfileInt(kCopy, "Vert Gap", 99999999);
  CMultiCopyDlg dlg;
  vel::DialogHook hook(CMultiCopyDlg::IDD, [](CWnd* d) {
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_HORZ_PIECE), "1000");
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_VERT_PIECE), "1");
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_HORZ_GAP), "0");
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_VERT_GAP), "10000");
    // Typed counts go up to 1000; the spins step within 1..100.
    SetText(d, CMultiCopyDlg::IDC_VERT_PIECE, "2000");
    Leave(d, CMultiCopyDlg::IDC_VERT_PIECE);
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_VERT_PIECE), "1000");
    // From 99 the first step reaches 100 and the second changes nothing.
    SetText(d, CMultiCopyDlg::IDC_HORZ_PIECE, "99");
    Spin(d, CMultiCopyDlg::IDC_SPIN_HORZ)->Step(1);
    Spin(d, CMultiCopyDlg::IDC_SPIN_HORZ)->Step(1);
    EXPECT_EQ(Text(d, CMultiCopyDlg::IDC_HORZ_PIECE), "100");
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(GetProfileInt(kCopy, "Horz Piece", 0), 5000u);  // Cancel writes nothing
}

TEST_F(TableAndCopyDialogs, TheProgramsRunnerAnswersTheMultiCopyWithTheDialog) {
  CShapeActionRunner runner;
  MultiCopySettings settings;
  {
    // The enclosing block ends this hook before the cancelling one is set for the same dialog.
    vel::DialogHook hook(CMultiCopyDlg::IDD, [](CWnd* d) {
      SetText(d, CMultiCopyDlg::IDC_HORZ_PIECE, "3");
      SetText(d, CMultiCopyDlg::IDC_VERT_PIECE, "2");
      SetText(d, CMultiCopyDlg::IDC_HORZ_GAP, "5");
      Press(d, IDOK);
    });
    // True means OK was pressed and settings now holds the dialog's values, with lengths in
    // document units.
    ASSERT_TRUE(runner.RunMultiCopy(nullptr, settings));
  }
  EXPECT_EQ(settings.horzPiece, 3);
  EXPECT_EQ(settings.vertPiece, 2);
  EXPECT_EQ(settings.horzGap, 5000.0);
  // The vertical gap was not edited, so it is the first-use 0.001 mm, or 1 unit.
  EXPECT_EQ(settings.vertGap, 1.0);
  vel::DialogHook cancel(CMultiCopyDlg::IDD, [](CWnd* d) { Press(d, IDCANCEL); });
  // Cancel is reported as false, which tells the caller to make no copies.
  EXPECT_FALSE(runner.RunMultiCopy(nullptr, settings));
}

}  // namespace
