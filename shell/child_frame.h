// The frame of a drawing window: the drawing view with a horizontal ruler above it, a vertical
// ruler on its left and the page tabs below it; it can also cover the whole screen for the
// presentation.
#pragma once

#include "platform/framework/mdi_child_wnd.h"
#include "shell/page_tab_bar.h"
#include "shell/ruler_bar.h"

class CChildFrame : public CMDIChildWnd {
  VEL_DECLARE_DYNCREATE(CChildFrame)
 public:
  static constexpr UINT kIdRulerTop = 109;
  static constexpr UINT kIdRulerLeft = 108;
  static constexpr UINT kIdPageTabs = 33231;

  CChildFrame();
  // The bars go before the frame's window does: page tabs, then the left and the top ruler.
  ~CChildFrame() override;

  // Shows or hides the page tabs and lays the frame out again; nothing when the frame has no page
  // tabs or the main frame presents.
  void ShowPageTabs(BOOL bShow);
  // The full-screen placement on (the placement before it is kept) or off (it comes back).
  void SetFullScreen(BOOL bOn);
  // Creates both rulers; FALSE when one cannot be made (the top one failing makes neither).
  BOOL CreateRulers();

  BOOL m_bPageTabs = TRUE;  // the page tabs are in use for this frame
  CRulerBar m_wndRulerTop{1};
  CRulerBar m_wndRulerLeft{1};
  CPageTabBar m_wndPageTabs;
  WINDOWPLACEMENT m_wpSaved;  // the placement when the full-screen placement began
  RECT m_rcFullScreen{0, 0, 0, 0};
  BOOL m_bFullScreen = FALSE;

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
};
