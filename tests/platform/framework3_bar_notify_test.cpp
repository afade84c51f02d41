// Notifications of a dialog bar's controls take the command route: the active view's table is
// asked first, the document's only when the view does not handle them.
#include <gtest/gtest.h>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/create_context.h"
#include "platform/framework/dialog_bar.h"
#include "platform/framework/dialog_template.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr UINT IDD_ZOOM_BAR = 7730;
constexpr UINT IDC_ZOOM = 1201;
constexpr UINT IDC_FIT = 1202;

class ZoomView : public CView {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  void OnDraw(CDC*) override {}
  void OnZoomChanged() { Log().push_back("view:zoom"); }
  void OnFit() { Log().push_back("view:fit"); }
};

VEL_BEGIN_COMMAND_TABLE(ZoomView, CView)
VEL_ON_CBN_SELCHANGE(IDC_ZOOM, OnZoomChanged)
VEL_ON_BN_CLICKED(IDC_FIT, OnFit)
VEL_END_COMMAND_TABLE()

TEST(FrameworkBarNotifications, DialogBarClicksAndComboChangesReachTheActiveView) {
  RegisterDialogTemplate(IDD_ZOOM_BAR,
                         {"",
                          200,
                          16,
                          {{ControlKind::ComboBox, IDC_ZOOM, "", 2, 2, 60, 60, CBS_DROPDOWNLIST},
                           {ControlKind::PushButton, IDC_FIT, "合わせる", 70, 2, 50, 12, 0},
                           {ControlKind::PushButton, ID_VIEW_AND_DOC, "両方", 125, 2, 50, 12, 0}},
                          0});
  Program program;
  ASSERT_NE(program.main, nullptr);
  TestDoc* doc = program.NewDocument();
  ASSERT_NE(doc, nullptr);
  CFrameWnd* child = program.main->GetActiveFrame();
  ASSERT_NE(child, nullptr);
  auto* view = new ZoomView;  // deleted with its window
  CCreateContext context;
  context.m_pCurrentDoc = doc;
  ASSERT_TRUE(
      view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), child, 0xE911, &context));
  child->SetActiveView(view);
  CDialogBar bar;
  ASSERT_TRUE(bar.Create(program.main, IDD_ZOOM_BAR, CBRS_TOP, 0xE812));
  auto* zoom = static_cast<CComboBox*>(bar.GetDlgItem(IDC_ZOOM));
  ASSERT_NE(zoom, nullptr);
  zoom->AddString("100%");
  zoom->AddString("200%");
  Log().clear();

  zoom->ChooseItem(1);
  static_cast<CButton*>(bar.GetDlgItem(IDC_FIT))->Click();
  // The active view does not handle this one: the document, next on the route, runs it.
  static_cast<CButton*>(bar.GetDlgItem(ID_VIEW_AND_DOC))->Click();
  EXPECT_EQ(Log(), (std::vector<std::string>{"view:zoom", "view:fit", "doc"}));
}

}  // namespace
