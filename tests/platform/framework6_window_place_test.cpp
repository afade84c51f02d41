// Where windows open: a main frame without a place of its own takes four fifths of the work area in
// its middle; a dialog opens centred over its owner (the main window when it names none) unless
// its initialisation placed it; a floating bar stays where the user put it when the frame lays
// itself out again.
#include <gtest/gtest.h>

#include "platform/framework/desktop_seams.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/dock_state.h"
#include "platform/framework/sys_metrics.h"
#include "platform/framework/tool_bar.h"
#include "platform/framework/window_seams.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr UINT IDD_PLACED = 7651;
constexpr UINT IDR_FLOAT_TOOLS = 7652;

CRect WorkArea() {
  CRect work;
  EXPECT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  return work;
}

CRect WindowRect(CWnd* pWnd) {
  CRect r;
  pWnd->GetWindowRect(&r);
  return r;
}

// A dialog that may put itself somewhere while it initialises.
class PlacedDialog : public CDialog {
 public:
  explicit PlacedDialog(CWnd* pParent = nullptr) : CDialog(IDD_PLACED, pParent) {}
  CPoint moveTo{-1, -1};

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (moveTo.x >= 0) SetWindowPos(nullptr, moveTo.x, moveTo.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
  }
};

// Where the dialog was while it was open.
CRect OpenRect(PlacedDialog& dlg) {
  CRect seen;
  vel::DialogHook hook(IDD_PLACED, [&](CWnd* pDlg) {
    seen = WindowRect(pDlg);
    dlg.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  return seen;
}

class WindowPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplate(IDD_PLACED,
                           {"Placed", 120, 60, {{ControlKind::PushButton, IDOK, "OK", 10, 10, 50, 14}}});
    ASSERT_NE(program.main, nullptr);
  }
  Program program;
};

TEST_F(WindowPlace, AFrameWithoutAPlaceOfItsOwnTakesFourFifthsOfTheWorkAreaInItsMiddle) {
  const CRect work = WorkArea();
  ASSERT_FALSE(work.IsRectEmpty());
  const CRect frame = WindowRect(program.main);
  EXPECT_EQ(frame.Width(), work.Width() * 4 / 5);
  EXPECT_EQ(frame.Height(), work.Height() * 4 / 5);
  EXPECT_EQ(frame.left - work.left, work.right - frame.right);
  EXPECT_EQ(frame.top - work.top, work.bottom - frame.bottom);
}

TEST_F(WindowPlace, APlaceGivenForAWindowIsThatOfTheWholeWindowFrameIncluded) {
  program.main->MoveWindow(40, 50, 700, 520);
  vel::ProcessPendingMessages();
  const CRect whole = WindowRect(program.main);
  EXPECT_EQ(whole, CRect(40, 50, 740, 570));
  // The client area lies inside it (the window system's frame around it).
  CRect client;
  program.main->GetClientRect(&client);
  program.main->ClientToScreen(&client);
  EXPECT_TRUE(whole.PtInRect(client.TopLeft()));
  EXPECT_LE(client.right, whole.right);
  EXPECT_LE(client.bottom, whole.bottom);
  WINDOWPLACEMENT wp;
  program.main->GetWindowPlacement(&wp);
  EXPECT_EQ(CRect(wp.rcNormalPosition), whole);
  wp.rcNormalPosition = CRect(60, 70, 660, 570);
  wp.showCmd = SW_SHOWNORMAL;
  program.main->SetWindowPlacement(&wp);
  vel::ProcessPendingMessages();
  EXPECT_EQ(WindowRect(program.main), CRect(60, 70, 660, 570));
  program.main->SetWindowPos(nullptr, 80, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(WindowRect(program.main), CRect(80, 90, 680, 590)) << "moved, its size kept";
}

TEST_F(WindowPlace, DialogsOpenCentredOverTheirOwnerUnlessTheyPlaceThemselves) {
  const CRect work = WorkArea();
  program.main->MoveWindow(work.left + 20, work.top + 10, work.Width() / 2, work.Height() / 2);
  const CRect owner = WindowRect(program.main);
  auto expectCentredOver = [](const CRect& r, const CRect& over, const char* what) {
    EXPECT_LE(std::abs((r.left + r.right) - (over.left + over.right)), 1) << what;
    EXPECT_LE(std::abs((r.top + r.bottom) - (over.top + over.bottom)), 1) << what;
  };

  PlacedDialog withOwner(program.main);
  CSize client;
  vel::DialogHook sizeHook(IDD_PLACED, [&](CWnd* pDlg) {
    CRect rc;
    pDlg->GetClientRect(&rc);
    client = rc.Size();
    pDlg->SendMessage(WM_COMMAND, IDCANCEL);
  });
  PlacedDialog sized(program.main);
  sized.DoModal();
  EXPECT_EQ(client, vel::DialogUnitsToPixels(CRect(0, 0, 120, 60)).Size())
      << "the template gives the client size";
  const CRect a = OpenRect(withOwner);
  expectCentredOver(a, owner, "over the owner it names");

  PlacedDialog withoutOwner;
  expectCentredOver(OpenRect(withoutOwner), owner, "over the main window");

  // The owner a view names is its frame's top-level window.
  TestDoc* doc = program.NewDocument();
  ASSERT_NE(doc, nullptr);
  PlacedDialog overView(program.ViewOf(doc));
  expectCentredOver(OpenRect(overView), owner, "over the main window that holds the view");

  PlacedDialog placed(program.main);
  placed.moveTo = CPoint(work.left + 5, work.top + 7);
  EXPECT_EQ(OpenRect(placed).TopLeft(), placed.moveTo) << "where its initialisation put it";

  // A modeless dialog is centred the same way.
  PlacedDialog modeless;
  ASSERT_TRUE(modeless.Create(IDD_PLACED, program.main));
  expectCentredOver(WindowRect(&modeless), owner, "modeless");
  modeless.DestroyWindow();

  // An owner too near the edge: the dialog stays on the work area.
  program.main->MoveWindow(work.left - 200, work.top - 150, 250, 200);
  PlacedDialog nearEdge(program.main);
  const CRect e = OpenRect(nearEdge);
  EXPECT_GE(e.left, work.left);
  EXPECT_GE(e.top, work.top);
}

TEST_F(WindowPlace, AFloatingBarStaysWhereTheUserPutItWhenTheFrameIsMaximized) {
  RegisterToolBarResource(IDR_FLOAT_TOOLS, {0, 16, 15, {ID_VIEW_AND_DOC, ID_CHECKED}});
  CToolBar tools;
  ASSERT_TRUE(tools.Create(program.main));
  ASSERT_TRUE(tools.LoadToolBar(IDR_FLOAT_TOOLS));
  program.main->EnableDocking(CBRS_ALIGN_ANY);
  tools.EnableDocking(CBRS_ALIGN_ANY);
  program.main->ShowWindow(SW_SHOWNORMAL);
  program.main->FloatControlBar(&tools, CPoint(100, 200), CBRS_ALIGN_TOP);
  vel::ProcessPendingMessages();
  ASSERT_EQ(vel::FloatingBarWindowRect(&tools).TopLeft(), CPoint(100, 200));

  vel::SimulateMoveFloatingBar(&tools, CPoint(260, 140));
  ASSERT_EQ(vel::FloatingBarWindowRect(&tools).TopLeft(), CPoint(260, 140));
  program.main->ShowWindow(SW_SHOWMAXIMIZED);
  vel::ProcessPendingMessages();
  program.main->RecalcLayout();
  EXPECT_EQ(vel::FloatingBarWindowRect(&tools).TopLeft(), CPoint(260, 140))
      << "not back at the point it first floated at";
  program.main->ShowWindow(SW_RESTORE);
  vel::ProcessPendingMessages();
  EXPECT_EQ(vel::FloatingBarWindowRect(&tools).TopLeft(), CPoint(260, 140));

  // The layout the frame keeps names the new place.
  CDockState state;
  program.main->GetDockState(state);
  bool found = false;
  for (const auto& info : state.m_arrBarInfo)
    if (info->m_nBarID == static_cast<UINT>(tools.GetDlgCtrlID())) {
      found = true;
      EXPECT_EQ(CPoint(info->m_pointPos), CPoint(260, 140));
    }
  EXPECT_TRUE(found);
}

}  // namespace
