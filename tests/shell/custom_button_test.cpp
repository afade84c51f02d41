// The custom buttons: their own state word and button messages, the click that always tells the
// parent, the radio group they check by walking the dialog's group, and the two faces of the icon
// button.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/image_bitmap.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/view.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap_resource.h"
#include "platform/gdi/sys_color.h"
#include "shell/custom_icon_button.h"
#include "tests/common/running_app.h"
#include "tests/model/picture_test_util.h"

namespace {

constexpr UINT IDD_RADIOS = 7621;
constexpr UINT IDD_LOOSE = 7622;
constexpr UINT IDC_A = 1301, IDC_B = 1302, IDC_C = 1303, IDC_EDIT = 1304, IDC_D = 1305;
// Pictures of one, two and three 10 x 10 faces: red, blue, green from the left.
constexpr UINT IDB_ONE = 7631, IDB_TWO = 7632, IDB_THREE = 7633;
constexpr COLORREF kRed = RGB(220, 0, 0), kBlue = RGB(0, 0, 220), kGreen = RGB(0, 160, 0);

void RegisterFaces(UINT id, int faces) {
  CImageBitmap image;
  vel::test::FillPicture(&image, 10 * faces, 10, [](int x, int) {
    return x < 10 ? kRed : x < 20 ? kBlue : kGreen;
  });
  std::vector<uint8_t> png;
  ASSERT_TRUE(image.SaveToMemory(&png, nullptr));
  RegisterBitmapResource(id, png.data(), png.size());
}

DialogControlDef Radio(UINT id, int x, DWORD extra) {
  return {ControlKind::RadioButton, id, "", x, 4, 16, 12, 0x50009009 | extra};
}

// A dialog that keeps the commands its buttons send.
class RadioDlg : public CDialog {
 public:
  explicit RadioDlg(UINT id) : CDialog(id) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    sent.push_back(wParam);
    from.push_back(lParam);
    return TRUE;
  }
  std::vector<WPARAM> sent;
  std::vector<LPARAM> from;
};

class CustomButtons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A group started by A (WS_GROUP), then an edit that ends the radio buttons' run, then D.
    RegisterDialogTemplate(IDD_RADIOS, {"",
                                        160,
                                        30,
                                        {Radio(IDC_A, 4, WS_GROUP),
                                         Radio(IDC_B, 24, 0),
                                         Radio(IDC_C, 44, 0),
                                         {ControlKind::Edit, IDC_EDIT, "", 64, 4, 30, 12, WS_GROUP},
                                         Radio(IDC_D, 100, WS_GROUP)},
                                        0});
    // Radio buttons only, none of them starting a group.
    RegisterDialogTemplate(IDD_LOOSE,
                           {"", 100, 30, {Radio(IDC_A, 4, 0), Radio(IDC_B, 24, 0), Radio(IDC_C, 44, 0)}, 0});
    RegisterFaces(IDB_ONE, 1);
    RegisterFaces(IDB_TWO, 2);
    RegisterFaces(IDB_THREE, 3);
  }

  void Open(UINT idd) {
    dlg = std::make_unique<RadioDlg>(idd);
    ASSERT_TRUE(dlg->Create(idd, nullptr));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(buttons[i].SubclassDlgItem(IDC_A + i, dlg.get()));
  }
  UINT Checks() const {
    UINT bits = 0;
    for (int i = 0; i < 3; ++i)
      if (buttons[i].m_nState & CCustomButton::kChecked) bits |= 1u << i;
    return bits;
  }

  std::unique_ptr<RadioDlg> dlg;
  CCustomIconButton buttons[3];
};

TEST_F(CustomButtons, TheButtonMessagesWorkOnTheButtonsOwnStateWord) {
  Open(IDD_RADIOS);
  CCustomButton& b = buttons[0];
  EXPECT_EQ(b.SendMessage(BM_GETSTATE), 0);
  b.SendMessage(BM_SETCHECK, 1);
  EXPECT_EQ(b.SendMessage(BM_GETCHECK), 1);
  b.SendMessage(BM_SETCHECK, 2);  // the third state joins the check
  EXPECT_EQ(b.SendMessage(BM_GETCHECK), 3);
  b.SendMessage(BM_SETCHECK, 0);
  EXPECT_EQ(b.SendMessage(BM_GETCHECK), 2);
  b.SendMessage(BM_SETSTATE, TRUE);  // the whole word
  EXPECT_EQ(b.SendMessage(BM_GETCHECK), 1);
  b.SendMessage(BM_SETSTATE, 0x8 | 0x40);
  EXPECT_EQ(b.SendMessage(BM_GETSTATE), 0x48);
  EXPECT_EQ(b.SendMessage(BM_GETCHECK), 0);
  // The framework's calls ask the same word.
  b.SendMessage(BM_SETSTATE, 0);
  b.SetCheck(1);
  EXPECT_EQ(b.GetCheck(), 1);
}

TEST_F(CustomButtons, AClickChecksTheButtonInItsGroupAndAlwaysTellsTheParent) {
  Open(IDD_RADIOS);
  CCustomButton d;
  ASSERT_TRUE(d.SubclassDlgItem(IDC_D, dlg.get()));
  d.SetCheck(1);
  CRect rc;
  buttons[1].GetClientRect(&rc);
  vel::SimulateMouseDown(&buttons[1], vel::MouseButton::Left, rc.CenterPoint());
  vel::SimulateMouseUp(&buttons[1], vel::MouseButton::Left, rc.CenterPoint());
  EXPECT_EQ(Checks(), 0b010u);
  EXPECT_EQ(d.GetCheck(), 1);  // another group
  ASSERT_EQ(dlg->sent.size(), 1u);
  EXPECT_EQ(dlg->sent[0], MAKEWPARAM(IDC_B, BN_CLICKED));
  EXPECT_EQ(dlg->from[0], reinterpret_cast<LPARAM>(buttons[1].GetSafeHwnd()));

  // Clicked again while checked: the parent hears of it, the group stays.
  vel::SimulateMouseDown(&buttons[1], vel::MouseButton::Left, rc.CenterPoint());
  EXPECT_EQ(Checks(), 0b010u);
  EXPECT_EQ(dlg->sent.size(), 2u);

  // The second press of a double click is a click of its own; BM_CLICK is one too.
  vel::SimulateDoubleClick(&buttons[2], vel::MouseButton::Left, rc.CenterPoint());
  EXPECT_EQ(Checks(), 0b100u);
  EXPECT_EQ(dlg->sent.size(), 3u);
  buttons[0].SendMessage(BM_CLICK);
  EXPECT_EQ(Checks(), 0b001u);
  EXPECT_EQ(dlg->sent.size(), 4u);
  // A disabled button takes no click.
  buttons[1].EnableWindow(FALSE);
  buttons[1].SendMessage(BM_CLICK);
  vel::SimulateMouseDown(&buttons[1], vel::MouseButton::Left, rc.CenterPoint());
  EXPECT_EQ(Checks(), 0b001u);
  EXPECT_EQ(dlg->sent.size(), 4u);
  buttons[1].EnableWindow(TRUE);

  // A captured mouse pressed outside the button does nothing.
  buttons[2].SetCapture();
  vel::SimulateMouseDown(&buttons[2], vel::MouseButton::Left, CPoint(rc.right + 20, rc.bottom + 20));
  ReleaseCapture();
  EXPECT_EQ(Checks(), 0b001u);
  EXPECT_EQ(dlg->sent.size(), 4u);
}

TEST_F(CustomButtons, AButtonNeverKeepsTheFocusButHandsItToTheMainWindow) {
  stest::ProgramFolders folders;
  stest::RunningApp app;
  Open(IDD_RADIOS);
  dlg->GetDlgItem(IDC_EDIT)->SetFocus();
  buttons[0].SendMessage(BM_CLICK);
  // The main window passes it on to the view of its active window (here the start page).
  ASSERT_NE(app.ActiveView(), nullptr);
  EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(app.ActiveView()));
  EXPECT_EQ(buttons[0].m_nState & CCustomButton::kFocus, 0u);
  EXPECT_EQ(std::count(dlg->sent.begin(), dlg->sent.end(), MAKEWPARAM(IDC_A, BN_CLICKED)), 1);
}

TEST_F(CustomButtons, CheckingInTheGroupFindsItsStartByWalkingBack) {
  Open(IDD_RADIOS);
  buttons[0].SetCheck(1);
  CCustomButton::CheckInGroup(&buttons[2]);
  EXPECT_EQ(Checks(), 0b100u);
  CCustomButton::CheckInGroup(&buttons[0]);  // the start itself
  EXPECT_EQ(Checks(), 0b001u);
}

TEST_F(CustomButtons, WithoutAGroupStartCheckingInTheGroupChangesNothing) {
  Open(IDD_LOOSE);
  buttons[0].SetCheck(1);
  CCustomButton::CheckInGroup(&buttons[2]);
  EXPECT_EQ(Checks(), 0b001u);
}

TEST_F(CustomButtons, TheIconButtonShowsItsNormalOrPressedFaceOnlyWithExactlyTwoFaces) {
  Open(IDD_RADIOS);
  CCustomIconButton& b = buttons[0];
  auto centre = [&b]() {
    b.Invalidate(FALSE);
    vel::PresentNow(&b);
    return vel::GetBackImagePixel(&b, 5, 5);
  };
  EXPECT_EQ(centre(), GetSysColor(COLOR_MENU));  // no faces yet
  b.SetImage(IDB_TWO, 10, 10);
  EXPECT_EQ(centre(), kRed);
  b.SetCheck(1);
  EXPECT_EQ(centre(), kBlue);
  b.EnableWindow(FALSE);  // a disabled button shows its normal face
  EXPECT_EQ(centre(), kRed);
  b.EnableWindow(TRUE);
  b.SetImage(7699, 10, 10);  // no such bitmap: the faces stay
  EXPECT_EQ(centre(), kBlue);
  for (UINT id : {IDB_ONE, IDB_THREE}) {
    b.SetImage(id, 10, 10);
    EXPECT_EQ(centre(), GetSysColor(COLOR_MENU)) << id;
  }
}

}  // namespace
