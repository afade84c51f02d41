// Notifications between controls and their parents: WM_NOTIFY with its payload and result, from
// a bar's control and from a bar itself along the command route to the active view; reflection to
// the control first; spin steps asked with UDN_DELTAPOS; button state messages that a class of ours
// answers itself; radio groups and custom controls of templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/create_context.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_bar.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/edit.h"
#include "platform/framework/scroll_view.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/framework/wnd_class.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr UINT IDD_SPIN_BAR = 7810;
constexpr UINT IDC_BAR_SPIN = 1201, IDC_BAR_EDIT = 1202;
constexpr UINT kTextBarId = 4500;
constexpr UINT kTextBarCode = 0x1000;

// What a text bar sends its owner: the header, then a command, a value and a height.
struct TextBarNotify {
  NMHDR hdr;
  UINT command = 0;
  int value = 0;
  int height = 0;
};

class NotifiedView : public CView {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  void OnDraw(CDC*) override {}
  LRESULT deltaResult = 0;
  void OnSpinDelta(NMHDR* hdr, LRESULT* result) {
    auto* nm = reinterpret_cast<NMUPDOWN*>(hdr);
    Log().push_back("view:delta " + std::to_string(nm->iPos) + " " + std::to_string(nm->iDelta));
    *result = deltaResult;
  }
  void OnTextBar(NMHDR* hdr, LRESULT* result) {
    auto* nm = reinterpret_cast<TextBarNotify*>(hdr);
    Log().push_back("view:textbar " + std::to_string(nm->command) + " " + std::to_string(nm->value) + " " +
                    std::to_string(nm->height));
    *result = 1;
  }
  void OnTextBarReturn(NMHDR*, LRESULT*) { Log().push_back("view:return"); }
};

VEL_BEGIN_COMMAND_TABLE(NotifiedView, CView)
VEL_ON_NOTIFY(UDN_DELTAPOS, IDC_BAR_SPIN, OnSpinDelta)
VEL_ON_NOTIFY(kTextBarCode, kTextBarId, OnTextBar)
VEL_ON_NOTIFY(NM_RETURN, kTextBarId, OnTextBarReturn)
VEL_END_COMMAND_TABLE()

// A bar that tells its owner as the text bar does.
class TextBar : public CDialogBar {
 public:
  LRESULT Send(UINT command, int value) {
    TextBarNotify nm;
    nm.command = command;
    nm.value = value;
    nm.height = 3500;
    return vel::SendNotify(this, kTextBarCode, &nm.hdr);
  }
};

TEST(FrameworkNotifications, BarNotificationsWithTheirPayloadReachTheActiveViewAndItsResultComesBack) {
  RegisterDialogTemplate(IDD_SPIN_BAR,
                         {"",
                          120,
                          16,
                          {{ControlKind::Edit, IDC_BAR_EDIT, "5", 2, 2, 30, 12, 0},
                           {ControlKind::Spin, IDC_BAR_SPIN, "", 32, 2, 10, 12, UDS_SETBUDDYINT}},
                          0});
  Program program;
  TestDoc* doc = program.NewDocument();
  ASSERT_NE(doc, nullptr);
  CFrameWnd* child = program.main->GetActiveFrame();
  auto* view = new NotifiedView;  // deleted with its window
  CCreateContext context;
  context.m_pCurrentDoc = doc;
  ASSERT_TRUE(
      view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), child, 0xE912, &context));
  child->SetActiveView(view);

  TextBar bar;
  ASSERT_TRUE(bar.Create(program.main, IDD_SPIN_BAR, CBRS_TOP, kTextBarId));
  auto* spin = static_cast<CSpinButtonCtrl*>(bar.GetDlgItem(IDC_BAR_SPIN));
  ASSERT_NE(spin, nullptr);
  spin->SetBuddy(bar.GetDlgItem(IDC_BAR_EDIT));
  spin->SetRange(1, 10);
  spin->SetPos(5);
  Log().clear();

  // The spin's UDN_DELTAPOS goes from the bar to the frame and along its route to the view,
  // whose result refuses or allows the step.
  view->deltaResult = 1;
  spin->Step(1);
  EXPECT_EQ(spin->GetPos(), 5);
  view->deltaResult = 0;
  spin->Step(-1);
  EXPECT_EQ(spin->GetPos(), 4);
  EXPECT_EQ(bar.GetDlgItemText(IDC_BAR_EDIT), "4");

  // The bar's own notification to its owner, with its payload; the view's result comes back.
  EXPECT_EQ(bar.Send(32993, 4200), 1);
  NMHDR ret;
  vel::SendNotify(&bar, NM_RETURN, &ret);
  EXPECT_EQ(Log(), (std::vector<std::string>{"view:delta 5 1", "view:delta 5 -1",
                                             "view:textbar 32993 4200 3500", "view:return"}));
}

// ---- reflection ---------------------------------------------------------------------------------

constexpr UINT IDD_REFLECT = 7811;
constexpr UINT IDC_SELF_SPIN = 1211, IDC_SELF_EDIT = 1212, IDC_PLAIN_EDIT = 1213, IDC_BUDDY = 1214;
constexpr UINT IDC_STEP_SPIN = 1215, IDC_R1 = 1216, IDC_R2 = 1217, IDC_R3 = 1218, IDC_HIDDEN = 1219;
constexpr UINT IDC_DIAL = 1220, IDC_PLAIN_CUSTOM = 1221, IDC_UNKNOWN = 1222;

// A spin that handles its own UDN_DELTAPOS (reflected to it) and keeps it from the dialog.
class SelfSpin : public CSpinButtonCtrl {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  std::vector<int> deltas;
  void OnDelta(NMHDR* hdr, LRESULT* result) {
    deltas.push_back(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta);
    *result = 0;
  }
};
VEL_BEGIN_COMMAND_TABLE(SelfSpin, CSpinButtonCtrl)
VEL_ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDelta)
VEL_END_COMMAND_TABLE()

// An edit that takes its own EN_CHANGE.
class SelfEdit : public CEdit {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  int changes = 0;
  void OnChange() { ++changes; }
};
VEL_BEGIN_COMMAND_TABLE(SelfEdit, CEdit)
VEL_ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
VEL_END_COMMAND_TABLE()

// An edit that steps its number on WM_VSCROLL, as the unit edits do.
class StepEdit : public CEdit {
 public:
  std::vector<UINT> codes;
  void OnVScroll(UINT nSBCode, UINT, CScrollBar*) override {
    codes.push_back(nSBCode);
    const int v = std::atoi(GetWindowText().c_str()) + (nSBCode == SB_LINEUP     ? 1
                                                        : nSBCode == SB_LINEDOWN ? -1
                                                                                 : 0);
    SetWindowText(std::to_string(v));
  }
};

// A button that keeps its own state word, answering the button messages itself.
class StateButton : public CButton {
 public:
  UINT state = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case BM_SETCHECK:
        state = wParam == 2 ? (state | 2) : ((state & ~1u) | (wParam ? 1u : 0u));
        return 0;
      case BM_GETCHECK:
        return state & 3;
      case BM_SETSTATE:
        state = static_cast<UINT>(wParam);
        return 0;
      case BM_GETSTATE:
        return state;
      default:
        return CButton::WindowProc(message, wParam, lParam);
    }
  }
};

// A window class of ours that templates name.
class FwTestDial : public CWnd {
  VEL_DECLARE_DYNCREATE(FwTestDial)
 public:
  bool created = false;
  int OnCreate(LPCREATESTRUCT cs) override {
    created = true;
    return CWnd::OnCreate(cs);
  }
};
VEL_IMPLEMENT_DYNCREATE(FwTestDial, CWnd)

class ReflectDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  ReflectDlg() : CDialog(IDD_REFLECT) {}
  SelfSpin m_selfSpin;
  SelfEdit m_selfEdit;
  StepEdit m_buddy;
  StateButton m_r1;
  std::vector<std::string> log;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_SELF_SPIN, m_selfSpin);
    DDX_Control(pDX, IDC_SELF_EDIT, m_selfEdit);
    DDX_Control(pDX, IDC_BUDDY, m_buddy);
    DDX_Control(pDX, IDC_R1, m_r1);
  }
  void OnDelta(NMHDR*, LRESULT*) { log.push_back("dlg:delta"); }
  void OnSelfEditChange() { log.push_back("dlg:selfedit"); }
  void OnPlainEditChange() { log.push_back("dlg:plainedit"); }
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) override {
    log.push_back("dlg:vscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) +
                  (reinterpret_cast<CWnd*>(pBar) == GetDlgItem(IDC_STEP_SPIN) ? " step" : ""));
  }
};
VEL_BEGIN_COMMAND_TABLE(ReflectDlg, CDialog)
VEL_ON_NOTIFY(UDN_DELTAPOS, IDC_SELF_SPIN, OnDelta)
VEL_ON_EN_CHANGE(IDC_SELF_EDIT, OnSelfEditChange)
VEL_ON_EN_CHANGE(IDC_PLAIN_EDIT, OnPlainEditChange)
VEL_END_COMMAND_TABLE()

class FrameworkReflection : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* customClass = AfxRegisterWndClass(CS_DBLCLKS);
    RegisterDialogTemplate(IDD_REFLECT,
                           {"反射",
                            200,
                            120,
                            {{ControlKind::Spin, IDC_SELF_SPIN, "", 5, 5, 10, 12, 0},
                             {ControlKind::Edit, IDC_SELF_EDIT, "", 20, 5, 40, 12, 0},
                             {ControlKind::Edit, IDC_PLAIN_EDIT, "", 65, 5, 40, 12, 0},
                             {ControlKind::Edit, IDC_BUDDY, "10", 5, 20, 40, 12, 0},
                             {ControlKind::Spin, IDC_STEP_SPIN, "", 45, 20, 10, 12, UDS_AUTOBUDDY},
                             {ControlKind::RadioButton, IDC_R1, "1", 5, 40, 30, 10, WS_GROUP | WS_TABSTOP},
                             {ControlKind::RadioButton, IDC_R2, "2", 40, 40, 30, 10, 0},
                             {ControlKind::RadioButton, IDC_HIDDEN, "h", 75, 40, 30, 10, 0},
                             {ControlKind::RadioButton, IDC_R3, "3", 110, 40, 30, 10, 0},
                             {ControlKind::DefPushButton, IDOK, "OK", 5, 60, 40, 14, WS_GROUP | WS_TABSTOP},
                             {ControlKind::Custom, IDC_DIAL, "", 5, 80, 30, 30, WS_TABSTOP, "FwTestDial"},
                             {ControlKind::Custom, IDC_PLAIN_CUSTOM, "", 40, 80, 30, 30, 0, customClass},
                             {ControlKind::Custom, IDC_UNKNOWN, "", 75, 80, 30, 30, 0, "NoSuchClass"}},
                            0});
    ASSERT_TRUE(dlg.Create(IDD_REFLECT));
    dlg.GetDlgItem(IDC_HIDDEN)->ShowWindow(SW_HIDE);
  }
  ReflectDlg dlg;
};

TEST_F(FrameworkReflection, AControlsOwnHandlerTakesItsNotificationBeforeTheParent) {
  dlg.m_selfSpin.SetRange(0, 10);
  dlg.m_selfSpin.Step(1);
  EXPECT_EQ(dlg.m_selfSpin.deltas, std::vector<int>{1});
  EXPECT_EQ(dlg.m_selfSpin.GetPos(), 1);
  dlg.m_selfEdit.SetWindowText("x");
  dlg.SetDlgItemText(IDC_PLAIN_EDIT, "y");
  EXPECT_GE(dlg.m_selfEdit.changes, 1);
  // The dialog hears the spin's scroll message, but of the notifications only the edit's that
  // does not take its own.
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"dlg:vscroll 4 1", "dlg:plainedit"}));
}

TEST_F(FrameworkReflection, ASpinStepsItsBuddyEditWithScrollMessages) {
  auto* spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_STEP_SPIN));
  ASSERT_NE(spin, nullptr);
  // The automatic buddy is the control made just before the spin: the subclassed edit.
  EXPECT_EQ(spin->GetBuddy(), &dlg.m_buddy);
  spin->SetRange(0, 100);
  spin->Step(1);
  spin->Step(1);
  spin->Step(-1);
  EXPECT_EQ(dlg.m_buddy.codes, (std::vector<UINT>{SB_LINEUP, SB_LINEUP, SB_LINEDOWN}));
  EXPECT_EQ(dlg.m_buddy.GetWindowText(), "11");
  EXPECT_EQ(dlg.log.front(), "dlg:vscroll 4 1 step");
}

TEST_F(FrameworkReflection, ButtonStateMessagesReachTheClassThatAnswersThemItself) {
  // Every caller asks the subclassed button: the calls, the dialog item calls, the data exchange.
  dlg.m_r1.SetCheck(BST_CHECKED);
  EXPECT_EQ(dlg.m_r1.state, 1u);
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_R1), 1u);
  dlg.CheckDlgButton(IDC_R1, BST_INDETERMINATE);
  EXPECT_EQ(dlg.m_r1.GetCheck(), 3);  // the third-state bit beside the check
  dlg.m_r1.SendMessage(BM_SETSTATE, 1);
  EXPECT_EQ(dlg.m_r1.GetCheck(), 1);
  EXPECT_EQ(dlg.m_r1.GetState(), 1u);

  // A plain button's state word: the check, pushed while held down, the focus.
  auto* r2 = static_cast<CButton*>(dlg.GetDlgItem(IDC_R2));
  r2->SetCheck(BST_CHECKED);
  r2->SetState(TRUE);
  EXPECT_EQ(r2->GetState(), static_cast<UINT>(BST_CHECKED | BST_PUSHED));
  r2->SetFocus();
  r2->SetState(FALSE);
  EXPECT_EQ(r2->GetState(), static_cast<UINT>(BST_CHECKED | BST_FOCUS));
}

TEST_F(FrameworkReflection, GroupWalksWrapWithinTheGroupAndSkipHiddenControls) {
  CWnd* r1 = &dlg.m_r1;
  CWnd* r2 = dlg.GetDlgItem(IDC_R2);
  CWnd* r3 = dlg.GetDlgItem(IDC_R3);
  EXPECT_EQ(dlg.GetNextDlgGroupItem(r1), r2);
  EXPECT_EQ(dlg.GetNextDlgGroupItem(r2), r3);  // the hidden one is skipped
  EXPECT_EQ(dlg.GetNextDlgGroupItem(r3), r1);  // the group ends before OK's WS_GROUP
  EXPECT_EQ(dlg.GetNextDlgGroupItem(r1, TRUE), r3);
  EXPECT_EQ(dlg.GetNextDlgTabItem(r3), dlg.GetDlgItem(IDOK));
  // What the controls answer to WM_GETDLGCODE tells the dialog what they are.
  EXPECT_TRUE(r2->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON);
  EXPECT_TRUE(dlg.GetDlgItem(IDOK)->SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
  EXPECT_TRUE(dlg.GetDlgItem(IDC_PLAIN_EDIT)->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL);
  EXPECT_FALSE(dlg.GetDlgItem(IDC_PLAIN_EDIT)->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
}

TEST_F(FrameworkReflection, CustomControlsOfATemplateAreMadeByTheirClassName) {
  auto* dial = dynamic_cast<FwTestDial*>(dlg.GetDlgItem(IDC_DIAL));
  ASSERT_NE(dial, nullptr);
  EXPECT_TRUE(dial->created);
  CRect rc;
  dial->GetClientRect(&rc);
  EXPECT_GT(rc.Width(), 0);
  // A registered window class gives a plain window of that class; an unknown name is left out.
  EXPECT_NE(dlg.GetDlgItem(IDC_PLAIN_CUSTOM), nullptr);
  EXPECT_EQ(dlg.GetDlgItem(IDC_UNKNOWN), nullptr);
}

}  // namespace
