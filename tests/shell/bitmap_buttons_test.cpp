// The print dialog's preview pane, which hands its painting and clicks to its dialog, and the
// radio bitmap buttons, drawn from the two bitmaps named after their text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/image_bitmap.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/gdi/bitmap_resource.h"
#include "platform/gdi/brush.h"
#include "shell/preview_button.h"
#include "shell/radio_bitmap_button.h"
#include "tests/model/picture_test_util.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using vel::test::kBlue;
using vel::test::kRed;
using vel::test::MemCanvas;

// Each test attaches its buttons to a dialog built from a registered template, or creates them on
// a plain window, then has them draw into a memory canvas and counts the pixels of one colour. The
// template and pictures are registered once for the suite, while the dialog is created and
// destroyed around each test. Colour tells who painted: green is the dialog, red an off picture,
// blue an on picture, and white an untouched canvas.
constexpr UINT IDD_BUTTONS = 7611;
constexpr UINT IDC_PANE = 1069, IDC_KIND1 = 1201, IDC_KIND2 = 1202, IDC_KIND3 = 1203, IDC_EDIT = 1204;
constexpr COLORREF kGreen = RGB(0, 160, 0);

// A dialog that paints the preview and keeps the clicks, as the print dialog does.
class PaneDlg : public CDialog, public CPreviewButtonOwner {
 public:
  // Filling the whole item lets a pixel count show that the pane passed on its full rectangle.
  void DrawPreview(UINT nIDCtl, LPDRAWITEMSTRUCT lpDIS) override {
    drawnFor.push_back(nIDCtl);
    CDC::FromHandle(lpDIS->hDC)->FillSolidRect(&lpDIS->rcItem, kGreen);
  }
  void OnPreviewClick(int x, int y) override { clicks.push_back(CPoint(x, y)); }
  std::vector<UINT> drawnFor;
  std::vector<CPoint> clicks;
};

// A failed ASSERT_TRUE returns from this helper only; the suite's setup carries on with its next
// line.
void RegisterPng(const char* name, int w, int h, COLORREF colour) {
  CImageBitmap image;
  vel::test::FillPicture(&image, w, h, [colour](int, int) { return colour; });
  std::vector<uint8_t> png;
  ASSERT_TRUE(image.SaveToMemory(&png, nullptr));
  RegisterBitmapResource(name, png.data(), png.size());
}

class ButtonsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    DialogTemplate t;
    t.caption = "ﾎﾞﾀﾝ";
    t.cx = 240;
    t.cy = 120;
    // The three texts give three cases: GRADKIND1 has both a U and a D picture, GRADKIND2 only a
    // U, and GRADKIND3 neither. The edit is there to hold the focus.
    t.controls = {
        {ControlKind::OwnerDrawButton, IDC_PANE, "", 10, 10, 80, 60, 0},
        {ControlKind::OwnerDrawButton, IDC_KIND1, "GRADKIND1", 100, 10, 40, 40, 0},
        {ControlKind::OwnerDrawButton, IDC_KIND2, "GRADKIND2", 150, 10, 40, 40, 0},
        {ControlKind::OwnerDrawButton, IDC_KIND3, "GRADKIND3", 200, 10, 30, 30, 0},
        {ControlKind::Edit, IDC_EDIT, "", 10, 80, 60, 12, WS_TABSTOP},
    };
    RegisterDialogTemplate(IDD_BUTTONS, t);
    RegisterPng("GRADKIND1U", 24, 18, kRed);
    RegisterPng("GRADKIND1D", 24, 18, kBlue);
    RegisterPng("GRADKIND2U", 20, 20, kRed);  // no "D": only the off picture
  }
  // A fatal failure here skips the test body, but TearDown still runs.
  void SetUp() override { ASSERT_TRUE(dlg_.Create(IDD_BUTTONS)); }
  void TearDown() override { dlg_.DestroyWindow(); }

  // Calls DrawItem directly, so the button sees exactly the given state. The item rectangle is the
  // canvas, not the button's client area, which lets a test offer a larger item.
  static void Draw(CButton& button, MemCanvas& canvas, UINT state) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(button.GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = button.GetSafeHwnd();
    dis.hDC = canvas.dc.GetSafeHdc();
    dis.rcItem = RECT{0, 0, canvas.width, canvas.height};
    button.DrawItem(&dis);
  }

  PaneDlg dlg_;
};

TEST_F(ButtonsTest, ThePreviewPaneIsPaintedByItsDialogAndTellsItOfClicksWithoutTakingTheFocus) {
  EXPECT_STREQ(RUNTIME_CLASS(CPreviewButton)->m_lpszClassName, "CPreviewButton");
  CPreviewButton pane;
  ASSERT_TRUE(pane.SubclassDlgItem(IDC_PANE, &dlg_));
  MemCanvas canvas(40, 30);
  Draw(pane, canvas, 0);
  ASSERT_EQ(dlg_.drawnFor, std::vector<UINT>{IDC_PANE});
  EXPECT_EQ(canvas.Count(kGreen), 40 * 30);

  // The focus is put on the edit first, so that a pane taking it on the click would show.
  CWnd* edit = dlg_.GetDlgItem(IDC_EDIT);
  edit->SetFocus();
  // SendMessage returns only after the click is handled, so the list can be read at once.
  pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
  ASSERT_EQ(dlg_.clicks.size(), 1u);
  EXPECT_EQ(dlg_.clicks[0], CPoint(12, 34));
  EXPECT_EQ(CWnd::GetFocus(), edit);
}

TEST_F(ButtonsTest, APaneOutsideAPreviewDialogDrawsNothing) {
  // A plain CWnd is no CPreviewButtonOwner, so neither the drawing nor the click has anyone to go
  // to.
  CWnd host;
  ASSERT_TRUE(host.Create(nullptr, "host", 0, CRect(0, 0, 100, 100), nullptr, 0));
  CPreviewButton pane;
  ASSERT_TRUE(pane.Create("", BS_OWNERDRAW, CRect(0, 0, 40, 30), &host, IDC_PANE));
  MemCanvas canvas(40, 30);
  Draw(pane, canvas, 0);
  pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  EXPECT_EQ(canvas.Count(vel::test::kWhite), 40 * 30);
  host.DestroyWindow();
}

TEST_F(ButtonsTest, ARadioBitmapButtonShowsItsOnPictureWhenCheckedOrPressed) {
  CRadioBitmapButton kind;
  ASSERT_TRUE(kind.Setup(IDC_KIND1, &dlg_));
  CRect rc;
  kind.GetClientRect(&rc);
  EXPECT_EQ(rc.Width(), 24);  // sized to its off picture
  EXPECT_EQ(rc.Height(), 18);
  EXPECT_FALSE(kind.m_bChecked);

  // Either the check or ODS_SELECTED is enough for the on picture. The ODS_FOCUS row needs all 432
  // pixels blue, so a focus mark in another colour would fail it.
  const struct {
    BOOL checked;
    UINT state;
    COLORREF shown;
  } cases[] = {{FALSE, 0, kRed}, {FALSE, ODS_SELECTED, kBlue}, {TRUE, 0, kBlue}, {TRUE, ODS_FOCUS, kBlue}};
  for (const auto& c : cases) {
    kind.m_bChecked = c.checked;
    MemCanvas canvas(24, 18);
    Draw(kind, canvas, c.state);
    EXPECT_EQ(canvas.Count(c.shown), 24 * 18) << c.checked << " " << c.state;
  }

  // The picture is copied from its corner at its own size, not stretched into a larger item.
  kind.m_bChecked = FALSE;
  // Of 1200 pixels only 24 * 18 = 432 may turn red; (30, 25) lies beyond the picture both ways.
  MemCanvas wide(40, 30);
  Draw(kind, wide, 0);
  EXPECT_EQ(wide.Count(kRed), 24 * 18);
  EXPECT_EQ(wide.At(0, 0), kRed);
  EXPECT_EQ(wide.At(30, 25), vel::test::kWhite);
}

TEST_F(ButtonsTest, AMissingOnPictureStillSetsUpAndAMissingOffPictureDoesNot) {
  CRadioBitmapButton onlyOff, none;
  EXPECT_TRUE(onlyOff.Setup(IDC_KIND2, &dlg_));
  EXPECT_FALSE(onlyOff.LoadBitmaps("GRADKIND2U", "GRADKIND2D"));  // the loading itself says it failed
  // Set after LoadBitmaps, which would clear it.
  onlyOff.m_bChecked = TRUE;
  MemCanvas canvas(20, 20);
  Draw(onlyOff, canvas, ODS_SELECTED);
  EXPECT_EQ(canvas.Count(kRed), 20 * 20);  // the off picture in every state

  EXPECT_FALSE(none.Setup(IDC_KIND3, &dlg_));
  EXPECT_TRUE(onlyOff.LoadBitmaps("GRADKIND2U"));  // asking for no on picture is no failure
  EXPECT_FALSE(onlyOff.m_bChecked);                // loading clears the check
}

}  // namespace
