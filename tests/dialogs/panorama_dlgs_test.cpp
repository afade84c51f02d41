// The panorama and panorama-copy dialogs: their first-use values, the profile brought into range
// when they open and written on OK only, the edge picture and the align rule, typed values set
// back into range, the gap kept with its unit, the previews, and "<->" handing back the roles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialogs/panorama_copy_dlg.h"
#include "dialogs/panorama_dlg.h"
#include "dialogs/shape_action_runner.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/messages.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"
#include "res/pictures.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128);

// The fifth node closes the path. The solid red fill lets previews be checked by colour. The
// object belongs to no document, so the caller has to release it with Delete.
CObjPoly* NewRect(int l, int t, int r, int b) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  auto* p = new CObjPoly(nodes, 5);
  p->m_bBrush = TRUE;
  p->m_logbrush = {BS_SOLID, kRed, 0};
  p->m_logpen = {PS_SOLID, {1, 0}, 0};
  p->m_lineWidth = 200;  // 0.2 mm: one pixel in the preview, not two hundred
  return p;
}

// An open path of two nodes, flagged 0x41 at its start and 0x21 at its end. Equal ends give a path
// without extent. The caller releases it with Delete.
CObjPoly* NewLine(int x0, int y0, int x1, int y1) {
  const PolyNode nodes[2] = {{0x41, x0, y0}, {0x21, x1, y1}};
  return new CObjPoly(nodes, 2);
}

// Null when the control is missing or is not a CButton. The tests use the result at once, so the
// id must name a button of that dialog.
CButton* Button(CWnd* d, UINT id) { return dynamic_cast<CButton*>(d->GetDlgItem(static_cast<int>(id))); }
bool Enabled(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
// Empties the field, then sends the text character by character, so it passes through the field's
// own key handling as typed input would. The unsigned char keeps bytes above 0x7F from becoming
// negative character codes.
void Type(CWnd* d, UINT id, const std::string& keys) {
  CWnd* edit = d->GetDlgItem(static_cast<int>(id));
  edit->SetWindowText("");
  for (unsigned char c : keys) edit->SendMessage(WM_CHAR, c, 1);
}
// The default of -1 marks a missing entry, which tells it apart from a stored 0; the cast brings
// it back from the unsigned result.
int Int(const char* section, const char* entry) {
  return static_cast<int>(GetProfileInt(section, entry, -1));
}

class PanoramaDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterBitmaps(); }  // the align pictures, as the program does
  // A null entry removes a whole section, a null value just one entry. Both dialogs thus open as
  // on first use and in millimetres, and other settings beside the display unit stay.
  void SetUp() override {
    WriteProfileString("Panorama", nullptr, nullptr);
    WriteProfileString("PolyPanorama", nullptr, nullptr);
    WriteProfileString("SetUp Setion", "Unit", nullptr);
  }
  // Clears again afterwards, so values written here do not reach other tests.
  void TearDown() override { SetUp(); }
};

// ---- the panorama dialog ----------------------------------------------------------------------

TEST_F(PanoramaDialogs, ThePanoramaDialogStartsAtTheTopEdgeAndCancelWritesNothing) {
  CPanoramaDlg dlg;
  // The lambda runs on the open dialog and has to end with OK or Cancel, as DoModal returns once
  // the dialog is closed.
  vel::DialogHook hook(CPanoramaDlg::IDD, [](CWnd* w) {
    auto* d = static_cast<CPanoramaDlg*>(w);
    EXPECT_EQ(d->GetWindowText(), "ﾊﾟﾉﾗﾏ");
    EXPECT_EQ(d->GetPictureName(), "TOPON");
    EXPECT_EQ(Button(d, CPanoramaDlg::IDC_REVERSE)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Button(d, CPanoramaDlg::IDC_FIT_LENGTH)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Button(d, CPanoramaDlg::IDC_ALIGN_ABOVE)->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(Enabled(d, CPanoramaDlg::IDC_GAP));
    EXPECT_EQ(d->GetDlgItem(CPanoramaDlg::IDC_GAP_UNIT)->GetWindowText(), "mm");
    EXPECT_DOUBLE_EQ(d->m_dGap, 0.0);
    // The align pictures stand on the radio buttons.
    for (UINT id : {9639u, 9640u, 9641u}) EXPECT_NE(Button(d, id)->GetBitmap(), nullptr) << id;
    // These changes come before Cancel, so a dialog that stored a value as soon as it changed
    // would be caught by the profile checks below.
    Button(d, CPanoramaDlg::IDC_BOTTOM)->Click();
    Button(d, CPanoramaDlg::IDC_REVERSE)->Click();
    Button(d, IDCANCEL)->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Without this the test would pass even if the lambda, and the checks inside it, had not run.
  EXPECT_EQ(hook.Calls(), 1);
  for (const char* entry : {"Direction", "Start Off", "Fit Length", "Align", "Gap Unit"})
    EXPECT_EQ(Int("Panorama", entry), -1) << entry;
  // The gap is stored as text, so it is looked up with a default string of its own instead of
  // through Int.
  EXPECT_EQ(GetProfileString("Panorama", "Gap", "none"), "none");
}

TEST_F(PanoramaDialogs, ThePanoramaDialogOpensWithTheProfileBroughtIntoRange) {
  // Choices out of range go back to their defaults, not to the nearest bound: directions 9 and 0
  // both give the top edge, aligns 7 and -1 both give 0. The gap is clamped instead, 500 to 100 mm
  // and -3 to 0, and text that is no number counts as 0. In the second case align 1 disables the
  // gap field, yet its 12.5 is kept.
  const struct {
    int direction, startOff, fitLength, align;
    const char* gap;
    const char* picture;
    int reverse, fit, alignShown;
    double gapShown;  // mm
  } cases[] = {
      {3, 1, 0, 2, "5.000000", "RIGHTOFF", 1, 0, 2, 5.0}, {2, 0, 1, 1, "12.5", "LEFTON", 0, 1, 1, 12.5},
      {9, -2, 5, 7, "500", "TOPON", 0, 0, 0, 100.0},  // out of range: defaults, the gap at its bound
      {0, 1, 1, -1, "-3", "TOPOFF", 1, 1, 0, 0.0},        {4, 0, 0, 0, "abc", "BOTTOMON", 0, 0, 0, 0.0},
  };
  for (const auto& c : cases) {
    // The five entries are written anew for each case, so nothing is left over from the one
    // before. No unit is stored with the gap, which therefore counts in the display unit,
    // millimetres here.
    WriteProfileInt("Panorama", "Direction", c.direction);
    WriteProfileInt("Panorama", "Start Off", c.startOff);
    WriteProfileInt("Panorama", "Fit Length", c.fitLength);
    WriteProfileInt("Panorama", "Align", c.align);
    WriteProfileString("Panorama", "Gap", c.gap);
    CPanoramaDlg dlg;
    vel::DialogHook hook(CPanoramaDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CPanoramaDlg*>(w);
      EXPECT_EQ(d->GetPictureName(), c.picture) << c.direction;
      EXPECT_EQ(Button(d, CPanoramaDlg::IDC_REVERSE)->GetCheck(), c.reverse) << c.direction;
      EXPECT_EQ(Button(d, CPanoramaDlg::IDC_FIT_LENGTH)->GetCheck(), c.fit) << c.direction;
      // The align buttons have consecutive ids, so 9639 plus the align value, 0 to 2, names the
      // one to be checked.
      EXPECT_EQ(Button(d, 9639 + c.alignShown)->GetCheck(), BST_CHECKED) << c.direction;
      EXPECT_EQ(Enabled(d, CPanoramaDlg::IDC_GAP), c.alignShown != 1) << c.direction;
      EXPECT_NEAR(d->m_dGap, c.gapShown, 1e-9) << c.direction;
      Button(d, IDCANCEL)->Click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST_F(PanoramaDialogs, TheEdgeButtonsAndReverseChooseThePictureAndTheMiddleAlignHasNoGap) {
  CPanoramaDlg dlg;
  vel::DialogHook hook(CPanoramaDlg::IDD, [](CWnd* w) {
    auto* d = static_cast<CPanoramaDlg*>(w);
    auto* picture = d->GetDlgItem(CPanoramaDlg::IDC_PICTURE);
    // The shaded side of the square: rows 30-37 for the top edge, 62-69 for the bottom one.
    auto shows = [&](COLORREF top, COLORREF bottom) {
      // Presented first, so that the pixels read are those that follow the last click.
      vel::PresentNow(picture);
      EXPECT_EQ(vel::GetBackImagePixel(picture, 50, 33), top);
      EXPECT_EQ(vel::GetBackImagePixel(picture, 50, 65), bottom);
    };
    shows(kGrey, kWhite);
    Button(d, CPanoramaDlg::IDC_REVERSE)->Click();
    EXPECT_EQ(d->GetPictureName(), "TOPOFF");
    // Edge and reverse are independent: another edge keeps the OFF picture, and reverse keeps the
    // edge.
    Button(d, CPanoramaDlg::IDC_BOTTOM)->Click();
    EXPECT_EQ(d->GetPictureName(), "BOTTOMOFF");
    // The same numbers go into the profile: 2 is left, 3 right and 4 bottom.
    EXPECT_EQ(d->m_nDirection, 4);
    shows(kWhite, kGrey);
    Button(d, CPanoramaDlg::IDC_REVERSE)->Click();
    EXPECT_EQ(d->GetPictureName(), "BOTTOMON");
    Button(d, CPanoramaDlg::IDC_LEFT)->Click();
    EXPECT_EQ(d->GetPictureName(), "LEFTON");
    Button(d, CPanoramaDlg::IDC_RIGHT)->Click();
    EXPECT_EQ(d->GetPictureName(), "RIGHTON");
    Button(d, CPanoramaDlg::IDC_ALIGN_ON)->Click();
    EXPECT_FALSE(Enabled(d, CPanoramaDlg::IDC_GAP));
    Button(d, CPanoramaDlg::IDC_ALIGN_BELOW)->Click();
    EXPECT_TRUE(Enabled(d, CPanoramaDlg::IDC_GAP));
    Button(d, CPanoramaDlg::IDC_ALIGN_ABOVE)->Click();
    EXPECT_TRUE(Enabled(d, CPanoramaDlg::IDC_GAP));
    Button(d, IDCANCEL)->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(PanoramaDialogs, OkWritesTheProfileAndHandsTheGapOverInDocumentUnits) {
  CPanoramaDlg dlg;
  vel::DialogHook hook(CPanoramaDlg::IDD, [](CWnd* w) {
    auto* d = static_cast<CPanoramaDlg*>(w);
    Button(d, CPanoramaDlg::IDC_RIGHT)->Click();
    Button(d, CPanoramaDlg::IDC_FIT_LENGTH)->Click();
    Button(d, CPanoramaDlg::IDC_ALIGN_BELOW)->Click();
    Type(d, CPanoramaDlg::IDC_GAP, "5");
    Button(d, IDOK)->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // While the dialog is open m_dGap is in the unit shown; OK turns it into document units, 1000 to
  // the millimetre, so 5 becomes 5000. The profile keeps the shown value with six decimals and its
  // unit beside it.
  EXPECT_DOUBLE_EQ(dlg.m_dGap, 5000.0);
  EXPECT_EQ(dlg.m_nDirection, 3);
  EXPECT_EQ(dlg.m_bFitLength, 1);
  EXPECT_EQ(dlg.m_nAlign, 2);
  EXPECT_EQ(GetProfileString("Panorama", "Gap"), "5.000000");
  EXPECT_EQ(Int("Panorama", "Gap Unit"), CUnitEdit::kMillimetre);
  EXPECT_EQ(Int("Panorama", "Direction"), 3);
  EXPECT_EQ(Int("Panorama", "Fit Length"), 1);
  EXPECT_EQ(Int("Panorama", "Start Off"), 0);
  EXPECT_EQ(Int("Panorama", "Align"), 2);

  // A distance typed beyond 100 mm is set back to it.
  CPanoramaDlg again;
  // This dialog starts from what the first one stored, align 2 included, so its gap field is
  // enabled for typing.
  vel::DialogHook typed(CPanoramaDlg::IDD, [](CWnd* w) {
    Type(w, CPanoramaDlg::IDC_GAP, "250");
    Button(w, IDOK)->Click();
  });
  ASSERT_EQ(again.DoModal(), IDOK);
  // The 250 is cut to 100 mm, or 100000 units, and the corrected value is the one stored.
  EXPECT_DOUBLE_EQ(again.m_dGap, 100000.0);
  EXPECT_EQ(GetProfileString("Panorama", "Gap"), "100.000000");
}

TEST_F(PanoramaDialogs, TheGapKeepsItsUnitAcrossAChangeOfTheDisplayUnit) {
  // 5 mm written while millimetres were shown; the display unit is now the inch.
  WriteProfileString("Panorama", "Gap", "5.000000");
  WriteProfileInt("Panorama", "Gap Unit", CUnitEdit::kMillimetre);
  WriteProfileInt("SetUp Setion", "Unit", CUnitEdit::kInch);
  CPanoramaDlg dlg;
  vel::DialogHook hook(CPanoramaDlg::IDD, [](CWnd* w) {
    auto* d = static_cast<CPanoramaDlg*>(w);
    // The stored unit is what makes the 5 come out as 5 / 25.4 = 0.19685 inch; without it the 5
    // would be read as inches.
    EXPECT_NEAR(d->m_dGap, 5.0 / 25.4, 1e-6);
    EXPECT_EQ(d->GetDlgItem(CPanoramaDlg::IDC_GAP_UNIT)->GetWindowText(), "inch");
    Button(d, IDOK)->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The field holds 0.196850 inch, and 0.196850 x 25400 = 4999.99, so the gap may come back
  // slightly short of 5000.
  EXPECT_NEAR(dlg.m_dGap, 5000.0, 1.0);  // the inch's six decimals
  // OK stores the unit along with the value, now both in inches, so the two entries stay a pair.
  EXPECT_EQ(Int("Panorama", "Gap Unit"), CUnitEdit::kInch);
  // A gap written without its unit is taken in the display unit.
  WriteProfileString("Panorama", "Gap Unit", nullptr);
  WriteProfileString("Panorama", "Gap", "2");
  CPanoramaDlg old;
  vel::DialogHook oldHook(CPanoramaDlg::IDD, [](CWnd* w) {
    // The display unit is still the inch. Read as millimetres, the 2 would show as 0.0787.
    EXPECT_NEAR(static_cast<CPanoramaDlg*>(w)->m_dGap, 2.0, 1e-9);
    Button(w, IDCANCEL)->Click();
  });
  old.DoModal();
}

TEST_F(PanoramaDialogs, EveryEdgePictureIsThere) {
  // The names are put together as GetPictureName reports them, the edge and then ON or OFF: eight
  // pictures.
  for (const char* edge : {"TOP", "LEFT", "RIGHT", "BOTTOM"})
    for (const char* sense : {"ON", "OFF"}) {
      const std::string name = std::string(edge) + sense;
      CBitmap picture;
      ASSERT_TRUE(picture.LoadBitmap(name.c_str())) << name;
      BITMAP bm{};
      picture.GetBitmap(&bm);
      // The test of the edge buttons reads the picture at rows 33 and 65, which supposes this
      // size.
      EXPECT_EQ(bm.bmWidth, 100) << name;
      EXPECT_EQ(bm.bmHeight, 100) << name;
    }
}

// ---- the panorama-copy dialog -----------------------------------------------------------------

struct CopyPair {
  CopyPair() : object(NewRect(0, 0, 20000, 10000)), path(NewLine(0, 50000, 100000, 50000)) {}
  // The objects stay with the pair, and the dialog just points at them, also after a swap. The
  // pair is therefore declared before the dialog, so that it outlives it.
  ~CopyPair() {
    object->Delete();
    path->Delete();
  }
  CObjPoly* object;
  CObjPoly* path;
};

TEST_F(PanoramaDialogs, ThePanoramaCopyDialogStartsWithFiveCopiesAndCancelWritesNothing) {
  CopyPair pair;
  CPanoramaCopyDlg dlg;
  // Object and path are set before DoModal, because the open dialog previews both and decides from
  // the object whether a swap is offered.
  dlg.m_pObject = pair.object;
  dlg.m_pPath = pair.path;
  vel::DialogHook hook(CPanoramaCopyDlg::IDD, [](CWnd* w) {
    auto* d = static_cast<CPanoramaCopyDlg*>(w);
    EXPECT_EQ(d->GetWindowText(), "ﾊﾟﾉﾗﾏのｺﾋﾟｰ");
    EXPECT_EQ(d->m_nCopyCount, 5);
    EXPECT_EQ(d->GetDlgItem(CPanoramaCopyDlg::IDC_COUNT)->GetWindowText(), "5");
    EXPECT_EQ(Button(d, CPanoramaCopyDlg::IDC_ALIGN_ABOVE)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Button(d, CPanoramaCopyDlg::IDC_ROTATE)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Button(d, CPanoramaCopyDlg::IDC_DELETE_PATH)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Button(d, CPanoramaCopyDlg::IDC_BY_COUNT)->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(Enabled(d, CPanoramaCopyDlg::IDC_COUNT));
    EXPECT_FALSE(Enabled(d, CPanoramaCopyDlg::IDC_SPACING));
    EXPECT_FALSE(Enabled(d, CPanoramaCopyDlg::IDC_ALLOW_GAP));
    // A rectangle is a single path and could guide the copies itself, so the swap is offered.
    EXPECT_TRUE(Enabled(d, CPanoramaCopyDlg::IDC_SWAP));
    EXPECT_DOUBLE_EQ(d->m_dGap, 0.0);
    EXPECT_DOUBLE_EQ(d->m_dCopySpacing, 0.0);
    // Copy type and align rules.
    Button(d, CPanoramaCopyDlg::IDC_BY_SPACING)->Click();
    // Count and spacing exclude each other: the copy type enables one and disables the other, and
    // the allow-gap box goes with spacing.
    EXPECT_FALSE(Enabled(d, CPanoramaCopyDlg::IDC_COUNT));
    EXPECT_TRUE(Enabled(d, CPanoramaCopyDlg::IDC_SPACING));
    EXPECT_TRUE(Enabled(d, CPanoramaCopyDlg::IDC_ALLOW_GAP));
    Button(d, CPanoramaCopyDlg::IDC_BY_COUNT)->Click();
    EXPECT_TRUE(Enabled(d, CPanoramaCopyDlg::IDC_COUNT));
    EXPECT_FALSE(Enabled(d, CPanoramaCopyDlg::IDC_SPACING));
    Button(d, CPanoramaCopyDlg::IDC_ALIGN_ON)->Click();
    EXPECT_FALSE(Enabled(d, CPanoramaCopyDlg::IDC_GAP));
    Button(d, CPanoramaCopyDlg::IDC_ALIGN_BELOW)->Click();
    EXPECT_TRUE(Enabled(d, CPanoramaCopyDlg::IDC_GAP));
    Button(d, IDCANCEL)->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The clicks above changed the copy type and the align, so an entry found here would have been
  // written without an OK.
  for (const char* entry :
       {"CopyCount", "Align", "Rotate", "Delete Path", "Copy Type", "Allow Gap", "Copy Gap"})
    EXPECT_EQ(Int("PolyPanorama", entry), -1) << entry;
  EXPECT_EQ(GetProfileString("PolyPanorama", "Gap", "none"), "none");
}

TEST_F(PanoramaDialogs, ThePanoramaCopyDialogBringsTheProfileIntoRange) {
  // Count and spacing move to the nearest bound: 900 copies to 500 and 0 to 1, 5000000 units to
  // 1000 mm and -20 to 0. Align, rotate and copy type go back to their defaults instead, and since
  // rotate starts at 1, both 3 and -1 show as 1. The spacing is stored in document units, so 5000
  // shows as 5.0.
  const struct {
    int count, align, rotate, copyType, copyGap;
    int countShown, alignShown, rotateShown, typeShown;
    double spacingShown;  // mm
  } cases[] = {
      {12, 2, 0, 1, 5000, 12, 2, 0, 1, 5.0},
      {900, 7, 3, 4, 5000000, 500, 0, 1, 0, 1000.0},
      {0, -1, -1, -1, -20, 1, 0, 1, 0, 0.0},
  };
  CopyPair pair;
  for (const auto& c : cases) {
    WriteProfileInt("PolyPanorama", "CopyCount", c.count);
    WriteProfileInt("PolyPanorama", "Align", c.align);
    WriteProfileInt("PolyPanorama", "Rotate", c.rotate);
    WriteProfileInt("PolyPanorama", "Copy Type", c.copyType);
    WriteProfileInt("PolyPanorama", "Copy Gap", c.copyGap);
    CPanoramaCopyDlg dlg;
    dlg.m_pObject = pair.object;
    dlg.m_pPath = pair.path;
    vel::DialogHook hook(CPanoramaCopyDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CPanoramaCopyDlg*>(w);
      EXPECT_EQ(d->m_nCopyCount, c.countShown) << c.count;
      EXPECT_EQ(Button(d, 9639 + c.alignShown)->GetCheck(), BST_CHECKED) << c.count;
      EXPECT_EQ(d->m_bRotate, c.rotateShown) << c.count;
      EXPECT_EQ(d->m_nCopyType, c.typeShown) << c.count;
      // Type 1 copies by spacing, and type 0 by count, which leaves the spacing field disabled.
      EXPECT_EQ(Enabled(d, CPanoramaCopyDlg::IDC_SPACING), c.typeShown == 1) << c.count;
      EXPECT_NEAR(d->m_dCopySpacing, c.spacingShown, 1e-9) << c.count;
      Button(d, IDCANCEL)->Click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST_F(PanoramaDialogs, ThePanoramaCopyDialogWritesOnOkAndSetsTypedValuesBack) {
  CopyPair pair;
  CPanoramaCopyDlg dlg;
  dlg.m_pObject = pair.object;
  dlg.m_pPath = pair.path;
  vel::DialogHook hook(CPanoramaCopyDlg::IDD, [](CWnd* w) {
    auto* d = static_cast<CPanoramaCopyDlg*>(w);
    // The spacing field is disabled while copies go by count, so the type is switched before
    // anything is typed.
    Button(d, CPanoramaCopyDlg::IDC_BY_SPACING)->Click();
    Type(d, CPanoramaCopyDlg::IDC_SPACING, "5");
    Button(d, CPanoramaCopyDlg::IDC_ALLOW_GAP)->Click();
    Button(d, CPanoramaCopyDlg::IDC_ALIGN_BELOW)->Click();
    Type(d, CPanoramaCopyDlg::IDC_GAP, "2.5");
    Button(d, CPanoramaCopyDlg::IDC_DELETE_PATH)->Click();
    Button(d, IDOK)->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nCopyType, 1);
  // Spacing and gap both leave the dialog in document units but are stored differently: the
  // spacing as a whole number of document units, 5000, the gap as text in the unit shown,
  // 2.500000.
  EXPECT_DOUBLE_EQ(dlg.m_dCopySpacing, 5000.0);
  EXPECT_DOUBLE_EQ(dlg.m_dGap, 2500.0);
  EXPECT_EQ(dlg.m_bAllowGap, 1);
  EXPECT_EQ(dlg.m_bDeletePath, 1);
  EXPECT_EQ(dlg.m_nAlign, 2);
  EXPECT_EQ(Int("PolyPanorama", "Copy Type"), 1);
  EXPECT_EQ(Int("PolyPanorama", "Copy Gap"), 5000);
  EXPECT_EQ(Int("PolyPanorama", "Allow Gap"), 1);
  EXPECT_EQ(Int("PolyPanorama", "Delete Path"), 1);
  EXPECT_EQ(Int("PolyPanorama", "Align"), 2);
  // The count is stored although this run copies by spacing, so the 5 is there again when the type
  // is switched back.
  EXPECT_EQ(Int("PolyPanorama", "CopyCount"), 5);
  EXPECT_EQ(Int("PolyPanorama", "Rotate"), 1);
  EXPECT_EQ(GetProfileString("PolyPanorama", "Gap"), "2.500000");

  // A count typed beyond 500 is set back to 500.
  CPanoramaCopyDlg again;
  again.m_pObject = pair.object;
  again.m_pPath = pair.path;
  vel::DialogHook typed(CPanoramaCopyDlg::IDD, [](CWnd* w) {
    // The stored copy type is by spacing, so the count field stays disabled until this click.
    Button(w, CPanoramaCopyDlg::IDC_BY_COUNT)->Click();
    Type(w, CPanoramaCopyDlg::IDC_COUNT, "900");
    Button(w, IDOK)->Click();
  });
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(again.m_nCopyCount, 500);
  EXPECT_EQ(Int("PolyPanorama", "CopyCount"), 500);
}

TEST_F(PanoramaDialogs, APreviewFitsTheObjectInto120PixelsAndAnObjectWithoutExtentShowsNothing) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(200, 200, 1, 32, nullptr);
  dc.SelectObject(&bitmap);
  const CRect rc(0, 0, 200, 200);
  // 20 x 10 mm: 120 x 60 pixels, from (40, 70) to (160, 130).
  CObjPoly* rect = NewRect(50000, 50000, 70000, 60000);
  // At 120 pixels for 20000 units the scale is 0.006, which gives the height of 10000 its 60
  // pixels. The rectangle lies away from the origin, which must not matter, since the preview
  // centres it.
  CPanoramaCopyDlg::DrawPreview(&dc, rc, rect);
  // The centre first, then points five pixels inside two opposite corners.
  EXPECT_EQ(dc.GetPixel(100, 100), kRed);
  EXPECT_EQ(dc.GetPixel(45, 75), kRed);
  EXPECT_EQ(dc.GetPixel(155, 125), kRed);
  // One point ten pixels beyond each side and one near the canvas corner: white shows that the
  // object is no larger and that the background was painted.
  for (POINT p : {POINT{100, 60}, POINT{100, 140}, POINT{30, 100}, POINT{170, 100}, POINT{5, 5}})
    EXPECT_EQ(dc.GetPixel(p.x, p.y), kWhite) << p.x << "," << p.y;
  rect->Delete();
  // A path that is a single point: white, and no division by its size.
  CObjPoly* point = NewLine(3000, 3000, 3000, 3000);
  // Filled with red beforehand, so the white found at the centre has to come from the preview
  // itself.
  dc.FillSolidRect(&rc, kRed);
  CPanoramaCopyDlg::DrawPreview(&dc, rc, point);
  EXPECT_EQ(dc.GetPixel(100, 100), kWhite);
  point->Delete();
  // A group of two: both shown, side by side.
  auto* group = new CObjGroup(CDrawObjList{NewRect(0, 0, 10000, 10000), NewRect(20000, 0, 30000, 10000)},
                              nullptr, nullptr);
  // The group spans 30000 x 10000 units, scaled by 0.004 to 120 x 40 pixels: squares at x = 40 to
  // 80 and 120 to 160, with the gap between them.
  CPanoramaCopyDlg::DrawPreview(&dc, rc, group);
  EXPECT_EQ(dc.GetPixel(60, 100), kRed);
  EXPECT_EQ(dc.GetPixel(100, 100), kWhite);
  EXPECT_EQ(dc.GetPixel(140, 100), kRed);
  // The members are released one by one and before the group, whose list is needed to reach them.
  for (CDrawObj* m : group->m_members) m->Delete();
  group->Delete();
}

TEST_F(PanoramaDialogs, SwapExchangesTheRolesOnlyWhenTheObjectCanGuide) {
  CopyPair pair;
  CShapeActionRunner runner;
  // The runner takes object and path by reference and hands them back exchanged after a swap. The
  // object is held as a CDrawObj because it may also be a group.
  CDrawObj* object = pair.object;
  CObjPoly* path = pair.path;
  PanoramaCopySettings settings;
  vel::DialogHook hook(CPanoramaCopyDlg::IDD, [&](CWnd* w) {
    auto* d = static_cast<CPanoramaCopyDlg*>(w);
    CWnd* objectPreview = d->GetDlgItem(CPanoramaCopyDlg::IDC_OBJECT_PREVIEW);
    CWnd* pathPreview = d->GetDlgItem(CPanoramaCopyDlg::IDC_PATH_PREVIEW);
    // Reads ten rows below the middle, a spot the filled rectangle covers and the level line
    // misses.
    auto centre = [](CWnd* preview) {
      vel::PresentNow(preview);
      CRect rc;
      preview->GetClientRect(&rc);
      return vel::GetBackImagePixel(preview, rc.Width() / 2, rc.Height() / 2 + 10);
    };
    EXPECT_EQ(centre(objectPreview), kRed);  // the filled rectangle
    EXPECT_EQ(centre(pathPreview), kWhite);  // the line runs along its preview's middle row
    ASSERT_TRUE(Enabled(d, CPanoramaCopyDlg::IDC_SWAP));
    Button(d, CPanoramaCopyDlg::IDC_SWAP)->Click();
    EXPECT_EQ(d->m_pObject, pair.path);
    EXPECT_EQ(d->m_pPath, pair.object);
    // The previews follow the swap while the dialog is still open.
    EXPECT_EQ(centre(pathPreview), kRed);
    Type(d, CPanoramaCopyDlg::IDC_COUNT, "7");
    Button(d, IDOK)->Click();
  });
  ASSERT_TRUE(runner.RunPanoramaCopy(nullptr, object, path, settings));
  // The pair's own pointers have not moved, so they show that the caller's two variables were
  // exchanged.
  EXPECT_EQ(object, pair.path);
  EXPECT_EQ(path, pair.object);
  EXPECT_EQ(settings.copyCount, 7);
  EXPECT_EQ(settings.copyType, 0);

  // A group, or a path of two subpaths, cannot guide: no swap.
  auto* group = new CObjGroup(CDrawObjList{NewRect(0, 0, 10, 10)}, nullptr, nullptr);
  CObjPoly* rings = NewRect(0, 0, 30000, 30000);
  PolyNode inner[5];
  MakeRectPath(inner, 10000, 10000, 20000, 20000);
  // A further subpath needs its nodes at the end of m_nodes and its node count in m_counts; the
  // two have to agree.
  rings->m_nodes.insert(rings->m_nodes.end(), std::begin(inner), std::end(inner));
  rings->m_counts.push_back(5);
  // The casts give both entries one type, which the braced list needs.
  for (CDrawObj* candidate : {static_cast<CDrawObj*>(group), static_cast<CDrawObj*>(rings)}) {
    CPanoramaCopyDlg dlg;
    dlg.m_pObject = candidate;
    dlg.m_pPath = pair.path;
    vel::DialogHook noSwap(CPanoramaCopyDlg::IDD, [&](CWnd* w) {
      EXPECT_FALSE(Enabled(w, CPanoramaCopyDlg::IDC_SWAP));
      // The message goes straight to the disabled button, and even then the object must keep its
      // role.
      Button(w, CPanoramaCopyDlg::IDC_SWAP)->SendMessage(BM_CLICK, 0, 0);
      EXPECT_EQ(static_cast<CPanoramaCopyDlg*>(w)->m_pObject, candidate);
      Button(w, IDCANCEL)->Click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  for (CDrawObj* m : group->m_members) m->Delete();
  group->Delete();
  rings->Delete();
}

}  // namespace
