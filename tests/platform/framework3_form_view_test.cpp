// A form view on a dialog template: its controls are created with it, OnInitialUpdate loads the
// members into them, data exchange saves them back with its checks, the controls move with the
// scroll position, and a button's click reaches the view's own command table.
#include <gtest/gtest.h>

#include "platform/framework/button.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/form_view.h"
#include "platform/framework/message_box.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr UINT IDD_FORM = 7720;
constexpr UINT IDC_NAME = 1101;
constexpr UINT IDC_COUNT = 1102;
constexpr UINT IDC_BOLD = 1103;
constexpr UINT IDC_APPLY = 1104;

class TestForm : public CFormView {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  TestForm() : CFormView(IDD_FORM) {}
  std::string name = "花";
  int count = 7;
  int bold = 1;
  int applied = 0;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_NAME, name);
    DDX_Text(pDX, IDC_COUNT, count);
    DDV_MinMaxInt(pDX, count, 1, 99);
    DDX_Check(pDX, IDC_BOLD, bold);
  }
  void OnApply() { ++applied; }
};

VEL_BEGIN_COMMAND_TABLE(TestForm, CFormView)
VEL_ON_COMMAND(IDC_APPLY, OnApply)
VEL_END_COMMAND_TABLE()

class FrameworkFormView : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplate(IDD_FORM, {"",
                                      300,
                                      400,
                                      {{ControlKind::Edit, IDC_NAME, "", 10, 10, 80, 12, 0},
                                       {ControlKind::Edit, IDC_COUNT, "", 10, 30, 40, 12, 0},
                                       {ControlKind::CheckBox, IDC_BOLD, "太字", 10, 50, 60, 12, 0},
                                       {ControlKind::PushButton, IDC_APPLY, "適用", 10, 70, 50, 14, 0}},
                                      0});
    ASSERT_NE(program.main, nullptr);
    form = new TestForm;  // a view deletes itself when its window goes
    ASSERT_TRUE(
        form->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), program.main, 0xE901));
  }
  Program program;
  TestForm* form = nullptr;
};

TEST_F(FrameworkFormView, ControlsExchangeDataWithTheMembers) {
  ASSERT_NE(form->GetDlgItem(IDC_NAME), nullptr);
  EXPECT_EQ(form->GetTotalSize(), vel::DialogUnitsToPixels(CRect(0, 0, 300, 400)).Size());
  form->OnInitialUpdate();
  EXPECT_EQ(form->GetDlgItemText(IDC_NAME), "花");
  EXPECT_EQ(form->GetDlgItemText(IDC_COUNT), "7");
  EXPECT_EQ(form->IsDlgButtonChecked(IDC_BOLD), 1u);

  form->SetDlgItemText(IDC_NAME, "月");
  form->SetDlgItemText(IDC_COUNT, "42");
  form->CheckDlgButton(IDC_BOLD, 0);
  ASSERT_TRUE(form->UpdateData(TRUE));
  EXPECT_EQ(form->name, "月");
  EXPECT_EQ(form->count, 42);
  EXPECT_EQ(form->bold, 0);

  // A value out of range shows the message and stops the exchange: the later members keep theirs.
  form->SetDlgItemText(IDC_COUNT, "500");
  form->CheckDlgButton(IDC_BOLD, 1);
  vel::MessageBoxScript script({IDOK});
  EXPECT_FALSE(form->UpdateData(TRUE));
  EXPECT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(form->bold, 0);
}

TEST_F(FrameworkFormView, ControlsScrollWithTheFormAndClicksReachTheView) {
  CWnd* edit = form->GetDlgItem(IDC_NAME);
  auto posOf = [&](CWnd* w) {
    CRect rc;
    w->GetWindowRect(&rc);
    form->ScreenToClient(&rc);
    return rc.TopLeft();
  };
  const CPoint before = posOf(edit);
  ASSERT_TRUE(form->OnScrollBy(CSize(0, 30)));
  EXPECT_EQ(posOf(edit), before - CSize(0, 30));
  static_cast<CButton*>(form->GetDlgItem(IDC_APPLY))->Click();
  EXPECT_EQ(form->applied, 1);
}

TEST(FrameworkFormViewCreation, AFormWithoutItsTemplateIsNotCreated) {
  Program program;
  class Orphan : public CFormView {
   public:
    Orphan() : CFormView(7799) {}
  };
  auto* orphan = new Orphan;
  EXPECT_FALSE(orphan->Create(nullptr, "", WS_CHILD, CRect(0, 0, 50, 50), program.main, 0xE902));
  // The failed window is destroyed, and the view with it, as any view whose window goes.
}

}  // namespace
