/*
 * Builds the program's main window and carries its placement, bar layout and text settings from
 * one run to the next through the profile. OnCreate applies the stored placement, lets the base
 * class do its part, makes and docks the bars, starts the one-second timer, reads the settings and
 * loads the bar layout last, once CheckBarState has accepted it. The timer only triggers the
 * application's idle pass, which brings the status panes up to date. OnClose stores placement and
 * layout before the base class closes the frame.
 */
#include "shell/main_frame.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/split.h"
#include "platform/framework/dock_state.h"
#include "platform/framework/win_app.h"
#include "platform/system/profile.h"
#include "res/toolbars.h"
#include "shell/res_string.h"

VEL_IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {

// Part of the stored keys: with any other spelling the settings already saved would no longer be
// found.
constexpr char kSetUpSection[] = "SetUp Setion";
constexpr char kBarState[] = "BarState";

// A whole decimal number of at most nine digits, with a sign for the signed fields.
bool ParseField(const std::string& text, bool bSigned, LONG& value) {
  if (text.empty() || text.size() > 10) return false;
  size_t i = 0;
  if (bSigned && text[0] == '-') i = 1;
  if (i == text.size()) return false;
  // Nine digits reach 999,999,999 at most, which fits a 32-bit LONG, so the conversion below
  // cannot overflow. The length limit of 10 above leaves room for the sign.
  if (text.size() - i > 9) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  value = static_cast<LONG>(std::strtol(text.c_str(), nullptr, 10));
  return true;
}

}  // namespace

CMainFrame::CMainFrame() {
  m_bSaveInside = ::GetProfileInt(kSetUpSection, "SaveInside", 0) != 0;
  LoadSettings();
}

CMainFrame::~CMainFrame() = default;

CMainFrame* GetMainFrame() {
  CWnd* pWnd = AfxGetMainWnd();
  return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(pWnd) : nullptr;
}

LONG CurrentLineWidth() {
  CMainFrame* pFrame = GetMainFrame();
  return pFrame ? pFrame->GetCurrentLineWidth() : 0;
}

// ---- creation -----------------------------------------------------------------------------------

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  // The stored placement goes on before anything shows; the application shows the frame with its
  // own show command, maximized when the frame was closed maximized.
  WINDOWPLACEMENT wp;
  if (ReadWindowPlacement(&wp)) {
    // OnClose records a maximized frame through the flag, so the flag counts as well as the show
    // command.
    const bool bMaximized = wp.showCmd == SW_SHOWMAXIMIZED || (wp.flags & WPF_RESTORETOMAXIMIZED);
    wp.showCmd = SW_HIDE;
    SetWindowPlacement(&wp);
    // Only an ordinary start is turned into a maximized one; a start that asks for another show
    // command, such as minimized, keeps it.
    if (bMaximized)
      if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_nCmdShow == SW_SHOWNORMAL)
        pApp->m_nCmdShow = SW_SHOWMAXIMIZED;
  }
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;

  // The bars, in their order.
  if (!CreateFontBar() || !CreateStandardBar() || !CreateToolPalette() || !CreateColorBar() ||
      !CreateStatusBar() || !CreateToolBars() || !CreateLabelBar())
    return -1;

  // The frame's dock areas must be enabled before a bar can be docked in them.
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndTextBar, AFX_IDW_DOCKBAR_TOP);
  DockControlBar(&m_wndLabelBar, AFX_IDW_DOCKBAR_TOP);
  DockControlBar(&m_wndStandardBar, AFX_IDW_DOCKBAR_TOP);
  FloatControlBar(&m_wndToolBox, CPoint(100, 200), CBRS_ALIGN_TOP);
  DockControlBar(&m_wndColorBar, AFX_IDW_DOCKBAR_BOTTOM);

  m_wndStatusBar.SetTimer(kClockTimer, 1000, &CMainFrame::OnTimerTick);

  m_nAutoSaveCount = static_cast<int>(::GetProfileInt(kSetUpSection, "AutoSave Interval(Sec)", 0));
  m_bSaveInside = ::GetProfileInt(kSetUpSection, "SaveInside", 0) != 0;
  m_nKnifeWidth = static_cast<int>(::GetProfileInt(kSetUpSection, "KnifeWidth (1/1000mm)", 10));

  // Until the application chooses the mode, the main bars stay hidden.
  ShowMainBars(m_nAppMode == 3);

  // The pane's id, style and width are read first because SetPaneInfo replaces all three; only the
  // owner-draw bit is added.
  for (int pane = 3; pane <= 5; ++pane) {
    UINT nID = 0, nStyle = 0;
    int cx = 0;
    m_wndStatusBar.GetPaneInfo(pane, nID, nStyle, cx);
    m_wndStatusBar.SetPaneInfo(pane, nID, nStyle | SBPS_OWNERDRAW, cx);
  }

  LoadSettings();
  // Comes after every bar has been made, since the saved layout refers to bars by id. A layout
  // that fails the check is skipped and the docking set above stands.
  if (CheckBarState(kBarState)) LoadBarState(kBarState);
  return 0;
}

BOOL CMainFrame::CreateStandardBar() {
  if (!m_wndStandardBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT,
                                 WS_CHILD | CBRS_GRIPPER | CBRS_BORDER_BOTTOM | CBRS_TOP | CBRS_FLYBY |
                                     CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC,
                                 CRect(0, 0, 0, 0), kIdStandardBar) ||
      !m_wndStandardBar.LoadToolBar(IDR_STANDARD_BAR))
    return FALSE;
  const ToolBarResource* pRes = FindToolBarResource(IDR_STANDARD_BAR);
  int images = 0;
  // Separators carry no picture, so the image count leaves them out: two buttons with a separator
  // between them give 2.
  for (UINT id : pRes->ids) images += id != ID_SEPARATOR;
  m_wndStandardBar.SetImageLists(images, 32, 32, IDB_STANDARD_BAR, IDB_STANDARD_BAR_DISABLED,
                                 RGB(0xBF, 0xBF, 0xBF), RGB(0xBF, 0xBF, 0xBF));
  m_wndStandardBar.SetWindowText(LoadResString(59905));
  m_wndStandardBar.EnableDocking(CBRS_ALIGN_ANY);
  return TRUE;
}

BOOL CMainFrame::CreateColorBar() {
  if (!m_wndColorBar.Create(this, kIdColorBar)) return FALSE;
  m_wndColorBar.SetWindowText(LoadResString(59516));
  m_wndColorBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  return TRUE;
}

BOOL CMainFrame::CreateFontBar() {
  if (!m_wndTextBar.Create(this, kIdTextBar)) return FALSE;
  m_wndTextBar.SetWindowText(LoadResString(59769));
  m_wndTextBar.PositionCombos();
  m_wndTextBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  return TRUE;
}

BOOL CMainFrame::CreateToolPalette() {
  if (!m_wndToolBox.Create(this, CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_HIDE_INPLACE, kIdToolBox)) return FALSE;
  // No side is allowed for docking, so the palette stays floating where OnCreate puts it.
  m_wndToolBox.EnableDocking(0);
  return TRUE;
}

BOOL CMainFrame::CreateStatusBar() {
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR))
    return FALSE;
  return m_wndStatusBar.SetIndicators(CMainStatusBar::kIndicators,
                                      static_cast<int>(std::size(CMainStatusBar::kIndicators)));
}

void CMainFrame::OnTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  // The framework's idle update, now: the panes, and with the clock the autosave countdown.
  if (CWinApp* pApp = AfxGetApp()) pApp->OnIdle(0);
}

BOOL CMainFrame::GetToolButtonRect(UINT nID, RECT* pRect) {
  // The palette is asked for its control only once its window exists.
  CWnd* pControl = m_wndToolBox.GetSafeHwnd() ? m_wndToolBox.GetDlgItem(static_cast<int>(nID)) : nullptr;
  if (!pControl || !pRect) return FALSE;
  pControl->GetWindowRect(pRect);
  return TRUE;
}

void CMainFrame::CheckToolBoxButton(UINT nID) {
  if (CCustomIconButton* pButton = m_wndToolBox.GetSafeHwnd() ? m_wndToolBox.GetToolButton(nID) : nullptr)
    CCustomButton::CheckInGroup(pButton);
}

// ---- placement and bar layout -------------------------------------------------------------------

BOOL CMainFrame::ReadWindowPlacement(WINDOWPLACEMENT* pwp) {
  if (!pwp) return FALSE;
  const std::string text = ::GetProfileString("Settings", "WindowPos", "");
  const std::vector<std::string> fields = SplitAt(text, ',');
  if (fields.size() != 10) return FALSE;
  LONG v[10];
  // The first two fields, flags and show command, take no sign; the eight coordinates may be
  // negative. One bad field rejects the whole text, and the caller's structure stays untouched.
  for (size_t i = 0; i < 10; ++i)
    if (!ParseField(fields[i], i >= 2, v[i])) return FALSE;
  WINDOWPLACEMENT wp;
  wp.flags = static_cast<UINT>(v[0]);
  wp.showCmd = static_cast<UINT>(v[1]);
  wp.ptMinPosition = POINT{v[2], v[3]};
  wp.ptMaxPosition = POINT{v[4], v[5]};
  wp.rcNormalPosition = RECT{v[6], v[7], v[8], v[9]};
  // A placement that lies wholly off the screen (one that no longer exists) is not taken.
  CRect screen;
  GetDesktopWindow()->GetWindowRect(&screen);
  CRect normal(wp.rcNormalPosition), meet;
  // On a screen 1920 wide, a frame from 3000 to 3800 meets nothing and is refused; one that
  // overlaps the screen even slightly is accepted.
  if (normal.IsRectEmpty() || !meet.IntersectRect(normal, screen)) return FALSE;
  *pwp = wp;
  return TRUE;
}

void CMainFrame::WriteWindowPlacement(const WINDOWPLACEMENT* pwp) {
  if (!pwp) return;
  char text[160];
  // The order of the ten fields is the one ReadWindowPlacement expects. Ten numbers of up to 11
  // characters, nine commas and the final zero take 120 bytes, within the buffer.
  std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", pwp->flags, pwp->showCmd,
                static_cast<int>(pwp->ptMinPosition.x), static_cast<int>(pwp->ptMinPosition.y),
                static_cast<int>(pwp->ptMaxPosition.x), static_cast<int>(pwp->ptMaxPosition.y),
                static_cast<int>(pwp->rcNormalPosition.left), static_cast<int>(pwp->rcNormalPosition.top),
                static_cast<int>(pwp->rcNormalPosition.right),
                static_cast<int>(pwp->rcNormalPosition.bottom));
  ::WriteProfileString("Settings", "WindowPos", text);
}

BOOL CMainFrame::CheckBarState(const char* lpszProfileName) {
  CDockState state;
  if (!state.LoadState(lpszProfileName)) return FALSE;
  for (const auto& info : state.m_arrBarInfo) {
    for (DWORD id : info->m_arrBarID) {
      // Zero entries only separate the rows of a dock area and name no bar.
      if (id == 0) continue;
      // The low word holds the bar's id: 0x11194 becomes 0x1194, the text bar's 4500.
      if (id > 0xFFFF) id &= 0xFFFF;  // a place kept for a bar
      if (!GetControlBar(static_cast<UINT>(id))) return FALSE;
    }
    // The dock area itself must exist too, except for floating ones, which need not have been made
    // yet.
    if (!info->m_bFloating && info->m_nBarID != AFX_IDW_DOCKBAR_FLOAT && !GetControlBar(info->m_nBarID))
      return FALSE;
  }
  return TRUE;
}

void CMainFrame::OnClose() {
  // The layout is read from the live bars, so it is saved before the base class closes the frame.
  SaveBarState(kBarState);
  WINDOWPLACEMENT wp;
  bool bStore = true;
  if (m_bPresentation) {
    // During a presentation the window covers the screen, so the placement kept from before it is
    // stored instead.
    wp = m_wpNormal;
  } else {
    wp.length = sizeof(WINDOWPLACEMENT);
    GetWindowPlacement(&wp);
    // A normal rectangle without width is not written; the placement stored earlier then remains.
    bStore = wp.rcNormalPosition.right > wp.rcNormalPosition.left;
    // Only the maximized state is kept in the flags, for OnCreate to read at the next start.
    wp.flags = 0;
    if (IsZoomed()) wp.flags |= WPF_RESTORETOMAXIMIZED;
  }
  if (bStore) WriteWindowPlacement(&wp);
  SaveTextSettings();
  CMDIFrameWnd::OnClose();
}
