// Bars that lay themselves out: the dynamic layout queries the frame makes when a bar docks,
// floats and is resized (with the most recently used width), the saved layout read as records so
// that a program can refuse one, the client area a bar moves inside its window when docked, and
// the frame messages of size limits and system commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/framework/desktop_seams.h"
#include "platform/framework/dialog_bar.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/dock_state.h"
#include "platform/framework/tool_bar.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_class.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_color.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

constexpr UINT IDD_STRIP = 7701;
constexpr UINT IDW_STRIP = 4504;
constexpr UINT IDR_GRIP_TOOLS = 7702;
constexpr UINT IDW_GRIP_TOOLS = 4500;

// A dialog bar with the colour bar's rules: fixed sizes when docked, a floating width of at least
// 30 and a height of at least 23, and the most recently used width when it is put afloat.
class StripBar : public CDialogBar {
 public:
  int m_nFloatHeight = 0;
  CSize m_sizeHorzDock{1040, 23};
  CSize m_sizeVertDock{200, 300};
  std::vector<std::pair<int, DWORD>> queries;

  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override {
    queries.emplace_back(nLength, dwMode);
    if (dwMode & LM_HORZ) {
      if (dwMode & LM_MRUWIDTH) {
        if (static_cast<unsigned>(m_nMRUWidth) >= 30 && static_cast<unsigned>(m_nFloatHeight) >= 23)
          return CSize(m_nMRUWidth, m_nFloatHeight);
        m_nMRUWidth = m_sizeDefault.cx;
        m_nFloatHeight = m_sizeDefault.cy;
        return m_sizeDefault;
      }
      if (dwMode & LM_HORZDOCK) return m_sizeHorzDock;
      if (dwMode & LM_LENGTHY) {
        m_nFloatHeight = std::max(nLength, 23);
        return CSize(m_nMRUWidth, m_nFloatHeight);
      }
      m_nMRUWidth = std::max(nLength, 30);
      return CSize(m_nMRUWidth, m_nFloatHeight);
    }
    return (dwMode & LM_VERTDOCK) ? m_sizeVertDock : m_sizeDefault;
  }
};

// A tool bar that keeps room for its gripper: its client area moves 5 pixels along a docked side.
class GripToolBar : public CToolBar {
 public:
  void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* p) override {
    if (!IsFloating()) {
      if (GetDockSide() & CBRS_ORIENT_HORZ)
        OffsetRect(p->rgrc[0], 5, 0);
      else
        OffsetRect(p->rgrc[0], 0, 5);
    }
    CToolBar::OnNcCalcSize(bCalcValidRects, p);
  }
  static void OffsetRect(RECT& r, int dx, int dy) {
    r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
  }
};

class FrameworkBarLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplate(IDD_STRIP,
                           {"", 120, 20, {{ControlKind::PushButton, 1000, "色", 2, 2, 30, 12, 0}}});
    RegisterToolBarResource(IDR_GRIP_TOOLS, {0, 16, 15, {ID_VIEW_AND_DOC, ID_CHECKED}});
    ASSERT_NE(program.main, nullptr);
    program.main->MoveWindow(0, 0, 1280, 600);
    program.main->EnableDocking(CBRS_ALIGN_ANY);
  }
  Program program;
};

TEST_F(FrameworkBarLayout, DynamicBarsAreAskedForTheirSizeWhereverTheyGo) {
  StripBar strip;
  // The colour bar's style: dynamic size, hidden in place, tool tips, fly-by.
  ASSERT_TRUE(strip.Create(program.main, IDD_STRIP, 0x3C | CBRS_ALIGN_BOTTOM, IDW_STRIP));
  EXPECT_EQ(strip.GetBarStyle() & CBRS_SIZE_DYNAMIC, CBRS_SIZE_DYNAMIC);
  EXPECT_EQ(strip.GetBarStyle() & CBRS_HIDE_INPLACE, CBRS_HIDE_INPLACE);
  strip.EnableDocking(CBRS_ALIGN_ANY);
  program.main->DockControlBar(&strip, AFX_IDW_DOCKBAR_BOTTOM);
  CRect rc;
  strip.GetWindowRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(1040, 23)) << "docked at the bottom of a 1280-pixel frame";
  ASSERT_FALSE(strip.queries.empty());
  EXPECT_EQ(strip.queries.back(), (std::pair<int, DWORD>{-1, LM_HORZ | LM_HORZDOCK}));

  program.main->DockControlBar(&strip, AFX_IDW_DOCKBAR_LEFT);
  strip.GetWindowRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(200, 300));
  EXPECT_EQ(strip.queries.back(), (std::pair<int, DWORD>{-1, LM_VERTDOCK}));

  // Afloat: the most recently used width, which starts unset, so the template's size.
  strip.queries.clear();
  program.main->FloatControlBar(&strip, CPoint(300, 200), CBRS_ALIGN_TOP);
  ASSERT_FALSE(strip.queries.empty());
  EXPECT_EQ(strip.queries.front(), (std::pair<int, DWORD>{-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT}));
  EXPECT_EQ(vel::FloatingBarWindowSize(&strip), strip.m_sizeDefault);
  EXPECT_EQ(strip.m_nMRUWidth, strip.m_sizeDefault.cx);

  // The user drags the window's border: a width of 10 becomes 30, a height of 5 becomes 23.
  vel::SimulateResizeFloatingBar(&strip, CSize(10, strip.m_sizeDefault.cy));
  EXPECT_EQ(strip.queries.back(), (std::pair<int, DWORD>{10, LM_HORZ | LM_COMMIT}));
  EXPECT_EQ(vel::FloatingBarWindowSize(&strip).cx, 30);
  vel::SimulateResizeFloatingBar(&strip, CSize(30, 5));
  EXPECT_EQ(strip.queries.back(), (std::pair<int, DWORD>{5, LM_HORZ | LM_LENGTHY | LM_COMMIT}));
  EXPECT_EQ(vel::FloatingBarWindowSize(&strip), CSize(30, 23));
  vel::SimulateResizeFloatingBar(&strip, CSize(400, 23));
  EXPECT_EQ(vel::FloatingBarWindowSize(&strip), CSize(400, 23));

  // Docked and afloat again: the width last used comes back.
  program.main->DockControlBar(&strip, AFX_IDW_DOCKBAR_BOTTOM);
  program.main->FloatControlBar(&strip, CPoint(300, 200), CBRS_ALIGN_TOP);
  EXPECT_EQ(vel::FloatingBarWindowSize(&strip), CSize(400, 23));

  // A bar without the dynamic style keeps its fixed layout and stretches along its side.
  strip.SetBarStyle(strip.GetBarStyle() & ~CBRS_SIZE_DYNAMIC);
  strip.queries.clear();
  program.main->DockControlBar(&strip, AFX_IDW_DOCKBAR_BOTTOM);
  EXPECT_TRUE(strip.queries.empty());
  strip.GetWindowRect(&rc);
  EXPECT_EQ(rc.Height(), strip.m_sizeDefault.cy);
  EXPECT_GT(rc.Width(), 1040);
}

// The check a program makes before it applies a saved layout: every bar a record names, in its own
// id or in its list, must exist (ids above 65535 keep a place for the bar of their low 16 bits),
// except the own id of a floating window's record.
bool LayoutNamesOnlyOurBars(CFrameWnd* frame, const char* name) {
  CDockState state;
  if (!state.LoadState(name)) return false;
  for (const auto& info : state.m_arrBarInfo) {
    for (DWORD id : info->m_arrBarID)
      if (id != 0 && frame->GetControlBar(id > 0xFFFF ? (id & 0xFFFF) : id) == nullptr) return false;
    if (!info->m_bFloating && frame->GetControlBar(info->m_nBarID) == nullptr) return false;
  }
  return true;
}

TEST_F(FrameworkBarLayout, TheSavedLayoutReadsAsRecordsThatAProgramMayRefuse) {
  StripBar strip;
  ASSERT_TRUE(strip.Create(program.main, IDD_STRIP, 0x3C | CBRS_ALIGN_BOTTOM, IDW_STRIP));
  strip.EnableDocking(CBRS_ALIGN_ANY);
  auto* extra = new GripToolBar;
  ASSERT_TRUE(extra->Create(program.main, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDW_GRIP_TOOLS));
  ASSERT_TRUE(extra->LoadToolBar(IDR_GRIP_TOOLS));
  extra->EnableDocking(CBRS_ALIGN_ANY);
  program.main->DockControlBar(extra, AFX_IDW_DOCKBAR_TOP);
  program.main->FloatControlBar(&strip, CPoint(150, 120), CBRS_ALIGN_TOP);
  program.main->SaveBarState("Layout");

  CDockState state;
  ASSERT_TRUE(state.LoadState("Layout"));
  const auto find = [&](UINT id) -> const CControlBarInfo* {
    for (const auto& info : state.m_arrBarInfo)
      if (info->m_nBarID == id) return info.get();
    return nullptr;
  };
  ASSERT_NE(find(IDW_STRIP), nullptr);
  EXPECT_TRUE(find(IDW_STRIP)->m_bFloating);
  EXPECT_EQ(find(IDW_STRIP)->m_pointPos, CPoint(150, 120));
  ASSERT_NE(find(IDW_GRIP_TOOLS), nullptr);
  EXPECT_FALSE(find(IDW_GRIP_TOOLS)->m_bFloating);
  EXPECT_TRUE(find(IDW_GRIP_TOOLS)->m_bHorz);
  const CControlBarInfo* window = find(AFX_IDW_DOCKBAR_FLOAT);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->m_bFloating);
  EXPECT_EQ(window->m_arrBarID, std::vector<DWORD>{IDW_STRIP});
  EXPECT_TRUE(LayoutNamesOnlyOurBars(program.main, "Layout"));

  // A build without the tool bar: the layout names a bar that is gone and is refused whole.
  extra->DestroyWindow();
  delete extra;
  EXPECT_FALSE(LayoutNamesOnlyOurBars(program.main, "Layout"));
  EXPECT_FALSE(program.main->LoadBarState("Layout"));
  EXPECT_TRUE(strip.IsFloating()) << "nothing moved";

  // Without the floating bar, its window's list names a bar that is gone.
  program.main->SaveBarState("Layout2");
  strip.DestroyWindow();
  EXPECT_FALSE(LayoutNamesOnlyOurBars(program.main, "Layout2"));
  EXPECT_FALSE(state.LoadState("NoSuchLayout"));
  EXPECT_TRUE(state.m_arrBarInfo.empty());
}

TEST_F(FrameworkBarLayout, ADockedBarsClientAreaMovesAsItsNonClientCalculationSays) {
  GripToolBar bar;
  // The text bar's creation: flat buttons, gripper, bottom border, top, fly-by, tool tips.
  ASSERT_TRUE(bar.CreateEx(program.main, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | 0x4028B0, CRect(0, 0, 0, 0),
                           IDW_GRIP_TOOLS));
  EXPECT_EQ(bar.GetToolBarStyle(), TBSTYLE_FLAT);
  EXPECT_EQ(bar.GetBarStyle() & (CBRS_GRIPPER | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS),
            CBRS_GRIPPER | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS);
  EXPECT_EQ(bar.GetStyle() & CBRS_GRIPPER, 0u) << "the bar bits are not the window's style";
  ASSERT_TRUE(bar.LoadToolBar(IDR_GRIP_TOOLS));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  const auto clientShift = [&]() {
    CRect win;
    bar.GetWindowRect(&win);
    CPoint origin(0, 0);
    bar.ClientToScreen(&origin);
    return CSize(origin.x - win.left, origin.y - win.top);
  };
  program.main->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  EXPECT_EQ(clientShift(), CSize(5, 0));
  CRect client, win;
  bar.GetClientRect(&client);
  bar.GetWindowRect(&win);
  EXPECT_EQ(client.Size(), win.Size()) << "moved, not shrunk: the far end lies outside the window";
  program.main->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
  EXPECT_EQ(clientShift(), CSize(0, 5));
  program.main->FloatControlBar(&bar, CPoint(200, 200), CBRS_ALIGN_TOP);
  EXPECT_EQ(clientShift(), CSize(0, 0));

  // Clicks land on the buttons in client coordinates, wherever the client area lies.
  program.main->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  fwtest::TestDoc* doc = program.NewDocument();
  ASSERT_NE(doc, nullptr);
  CRect item;
  bar.GetItemRect(0, &item);
  Log().clear();
  vel::SimulateMouseDown(&bar, vel::MouseButton::Left, item.CenterPoint());
  vel::SimulateMouseUp(&bar, vel::MouseButton::Left, item.CenterPoint());
  EXPECT_EQ(Log(), (std::vector<std::string>{"view"}));
}

// A bar of the program's own, as the rulers are: its own window class and Create, a thickness of
// 15 pixels plus its borders, and its own painting.
class RulerBar : public CControlBar {
 public:
  int paints = 0;
  using CWnd::Create;
  BOOL Create(CWnd* parent, DWORD barStyle, UINT id) {
    SetBarStyle(barStyle);
    const char* cls = AfxRegisterWndClass(0, nullptr, GetSysColor(COLOR_BTNFACE));
    return CWnd::Create(cls, nullptr, WS_CHILD | WS_VISIBLE | barStyle, CRect(0, 0, 0, 0), parent, id);
  }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    const int thickness = 15 + m_cyTopBorder + m_cyBottomBorder;
    return (GetBarStyle() & CBRS_ORIENT_HORZ) ? CSize(size.cx, thickness) : CSize(thickness, size.cy);
  }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

 protected:
  void DoPaint(CDC* pDC) override {
    ++paints;
    CRect rc;
    GetClientRect(&rc);
    CBrush white(RGB(255, 255, 255));
    pDC->FillRect(&rc, &white);
  }
};

TEST_F(FrameworkBarLayout, ABarOfTheProgramsOwnJoinsItsFrameWhereItsStyleSays) {
  RulerBar top, left;
  ASSERT_TRUE(top.Create(program.main, CBRS_ALIGN_TOP, 109));
  ASSERT_TRUE(left.Create(program.main, CBRS_ALIGN_LEFT, 108));
  EXPECT_EQ(program.main->GetControlBar(109), &top);
  EXPECT_EQ(program.main->GetControlBar(108), &left);
  EXPECT_EQ(top.GetDockSide(), CBRS_ALIGN_TOP);
  EXPECT_EQ(left.GetDockSide(), CBRS_ALIGN_LEFT);
  CRect rt, rl;
  top.GetWindowRect(&rt);
  left.GetWindowRect(&rl);
  EXPECT_EQ(rt.Height(), 15);
  EXPECT_EQ(rl.Width(), 15);
  EXPECT_GT(rt.Width(), 500) << "stretched along its side";
  vel::PresentNow(&top);
  EXPECT_GT(top.paints, 0);
  EXPECT_EQ(vel::GetBackImagePixel(&top, 5, 5), RGB(255, 255, 255));
  program.main->ShowControlBar(&left, FALSE, FALSE);
  EXPECT_FALSE(left.IsVisible());
}

// A frame whose size limits depend on its mode, and which refuses the close command in one mode.
class ModeFrame : public CFrameWnd {
 public:
  bool formMode = true;
  bool keepOpen = false;
  std::vector<UINT> sysCommands;
  void OnGetMinMaxInfo(MINMAXINFO* mmi) override {
    mmi->ptMinTrackSize = formMode ? POINT{420, 380} : POINT{0, 0};
    if (!formMode) mmi->ptMaxTrackSize = POINT{900, 700};
  }
  void OnSysCommand(UINT nID, LPARAM lParam) override {
    sysCommands.push_back(nID & 0xFFF0);
    if ((nID & 0xFFF0) == SC_CLOSE && keepOpen) return;
    CFrameWnd::OnSysCommand(nID, lParam);
  }
};

TEST_F(FrameworkBarLayout, SizeLimitsAreAskedBeforeSizingAndSystemCommandsReachTheFrame) {
  auto* frame = new ModeFrame;  // a frame deletes itself with its window
  ASSERT_TRUE(frame->LoadFrame(IDR_MAIN, WS_OVERLAPPEDWINDOW));
  frame->ShowWindow(SW_SHOW);
  // What the window system's frame adds to the size asked for.
  CRect rc;
  frame->MoveWindow(10, 10, 500, 500);
  frame->GetWindowRect(&rc);
  const CSize border(rc.Width() - 500, rc.Height() - 500);
  frame->MoveWindow(10, 10, 100, 100);
  frame->GetWindowRect(&rc);
  EXPECT_EQ(rc.Size() - border, CSize(420, 380));
  // Another mode: the limits asked for the next sizing are the new ones.
  frame->formMode = false;
  frame->MoveWindow(10, 10, 200, 150);
  frame->GetWindowRect(&rc);
  EXPECT_EQ(rc.Size() - border, CSize(200, 150));
  frame->MoveWindow(10, 10, 2000, 2000);
  frame->GetWindowRect(&rc);
  EXPECT_EQ(rc.Size() - border, CSize(900, 700));

  // The caption's close button is the close command, which the frame may refuse.
  frame->keepOpen = true;
  vel::SimulateCloseButton(frame);
  ASSERT_EQ(CWnd::FromHandle(frame), frame);
  EXPECT_EQ(frame->sysCommands, std::vector<UINT>{SC_CLOSE});
  frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(frame->IsZoomed());
  frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(frame->IsZoomed());
  frame->keepOpen = false;
  vel::SimulateCloseButton(frame);
  EXPECT_EQ(CWnd::FromHandle(frame), nullptr) << "closed through the default handling";
}

TEST_F(FrameworkBarLayout, AnMdiChildsCloseButtonClosesItsDocumentThroughTheSystemCommand) {
  fwtest::TestDoc* doc = program.NewDocument();
  ASSERT_NE(doc, nullptr);
  CFrameWnd* child = program.ViewOf(doc)->GetParentFrame();
  ASSERT_NE(child, nullptr);
  vel::SimulateCloseButton(child);
  EXPECT_TRUE(program.docTemplate->GetDocuments().empty());
}

}  // namespace
