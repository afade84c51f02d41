/*
 * Keeps a list of tools and shows a small popup window with the text of the tool under the mouse.
 * Relayed mouse messages go through RelayEvent, which finds the tool, records it in m_nCurrent and
 * starts the show timer; OnTimer then calls Show, which gets the text, places the window and
 * starts the pop timer. Pop stops both timers and hides the window, but leaves m_nCurrent as it
 * is. That field is an index into m_tools, so code that removes a tool must adjust it. The window
 * has to be created before tools are added, since AddTool fails without one.
 */
#include "platform/framework/tool_tip_ctrl.h"

#include <QWidget>
#include <algorithm>
#include <set>

#include "platform/framework/paint_dc.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/text_const.h"

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kMargin = 3;
constexpr COLORREF kTipFace = RGB(255, 255, 225);

CFont* TipFont() { return CFont::FromHandle(GetStockObject(DEFAULT_GUI_FONT)); }

// The range takes in moves and the left, right and middle buttons; wheel messages lie above it and
// are ignored.
bool IsMouseMessage(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK; }

// Every tip control, so that the mouse leaving a window reaches the tips of its tools.
std::set<CToolTipCtrl*>& LiveTips() {
  // Being local, the set is built during the first tip's constructor, so it also outlives tips
  // that are themselves static objects.
  static std::set<CToolTipCtrl*> tips;
  return tips;
}

}  // namespace

CToolTipCtrl::CToolTipCtrl() { LiveTips().insert(this); }

CToolTipCtrl::~CToolTipCtrl() { LiveTips().erase(this); }

void CToolTipCtrl::MouseLeft(CWnd* pWnd) {
  if (m_nCurrent < 0 || m_nCurrent >= GetToolCount() || pWnd == nullptr) return;
  const Tool& t = m_tools[static_cast<size_t>(m_nCurrent)];
  CWnd* toolWnd =
      (t.uFlags & TTF_IDISHWND) ? CWnd::FromHandle(reinterpret_cast<HWND>(t.uId)) : CWnd::FromHandle(t.pWnd);
  // A tool whose window no longer resolves counts as left, whichever window the mouse came out of.
  bool left = toolWnd == nullptr;
  for (CWnd* w = toolWnd; w != nullptr && !left; w = w->GetParent()) left = w == pWnd;
  if (!left) return;
  m_bReshow = false;
  Pop();
  // RelayEvent ignores moves on the current tool, so without this reset, coming back to the same
  // tool would not start a new delay.
  m_nCurrent = -1;
}

namespace vel {
void TipsMouseLeft(CWnd* pWnd) {
  // The loop walks a copy, so tips made or destroyed on the way cannot upset the iteration; the
  // lookup in the live set skips a destroyed tip before its pointer is used.
  const std::set<CToolTipCtrl*> tips = LiveTips();
  for (CToolTipCtrl* tip : tips)
    if (LiveTips().count(tip) && tip->GetSafeHwnd()) tip->MouseLeft(pWnd);
}
}  // namespace vel

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CWnd::CreateEx(0, nullptr, "", WS_POPUP | dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
}

void CToolTipCtrl::CreateNativeWindow(const CREATESTRUCT& cs) {
  CWnd::CreateNativeWindow(cs);
  QWidget* w = m_pImpl->widget;
  w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  SetBackgroundColor(kTipFace);
}

CToolTipCtrl::Tool* CToolTipCtrl::FindTool(CWnd* pWnd, UINT_PTR nIDTool) {
  return const_cast<Tool*>(static_cast<const CToolTipCtrl*>(this)->FindTool(pWnd, nIDTool));
}

const CToolTipCtrl::Tool* CToolTipCtrl::FindTool(CWnd* pWnd, UINT_PTR nIDTool) const {
  for (const Tool& t : m_tools) {
    // A whole-window tool is found by its own window and id 0, not by the parent kept in pWnd. The
    // pointer returned is good only until m_tools is next changed.
    const bool whole = nIDTool == 0 && (t.uFlags & TTF_IDISHWND) && t.uId == reinterpret_cast<UINT_PTR>(pWnd);
    if (whole || (!(t.uFlags & TTF_IDISHWND) && t.pWnd == pWnd && t.uId == nIDTool)) return &t;
  }
  return nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, const char* lpszText, const RECT* lpRectTool, UINT_PTR nIDTool) {
  if (m_hWnd == nullptr || CWnd::FromHandle(pWnd) == nullptr) return FALSE;
  Tool t;
  if (nIDTool == 0 && lpRectTool == nullptr) {
    // The whole window is the tool; its parent supplies the text on demand.
    t.pWnd = pWnd->GetParent() ? pWnd->GetParent() : pWnd;
    t.uId = reinterpret_cast<UINT_PTR>(pWnd);
    t.uFlags = TTF_IDISHWND;
    t.rect = RECT{0, 0, 0, 0};
  } else {
    t.pWnd = pWnd;
    t.uId = nIDTool;
    t.uFlags = 0;
    // Without a rectangle the tool is empty and no point hits it until SetToolRect gives it an
    // area.
    t.rect = lpRectTool ? *lpRectTool : RECT{0, 0, 0, 0};
  }
  t.callback = lpszText == LPSTR_TEXTCALLBACK;
  // The callback marker is not a readable address and a string cannot be built from null, so both
  // are sorted out before the text is copied.
  t.text = t.callback || lpszText == nullptr ? std::string() : std::string(lpszText);
  // Replacing in place keeps every index, and with it m_nCurrent, valid.
  if (Tool* old = FindTool(pWnd, nIDTool)) {
    *old = t;
  } else {
    m_tools.push_back(t);
  }
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(const TOOLINFO* pToolInfo) {
  if (pToolInfo == nullptr || m_hWnd == nullptr || CWnd::FromHandle(pToolInfo->hwnd) == nullptr) return FALSE;
  Tool t;
  t.pWnd = pToolInfo->hwnd;
  t.uId = pToolInfo->uId;
  t.uFlags = pToolInfo->uFlags & TTF_IDISHWND;
  t.rect = pToolInfo->rect;
  t.callback = pToolInfo->lpszText == LPSTR_TEXTCALLBACK;
  t.text = t.callback || pToolInfo->lpszText == nullptr ? std::string() : std::string(pToolInfo->lpszText);
  // Brings the record into the form FindTool expects: the tool window with id 0, or the owning
  // window with the tool's id.
  CWnd* key = (t.uFlags & TTF_IDISHWND) ? reinterpret_cast<CWnd*>(t.uId) : t.pWnd;
  if (Tool* old = FindTool(key, (t.uFlags & TTF_IDISHWND) ? 0 : t.uId))
    *old = t;
  else
    m_tools.push_back(t);
  return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  const Tool* t = FindTool(pWnd, nIDTool);
  if (t == nullptr) return;
  const int index = static_cast<int>(t - m_tools.data());
  if (index == m_nCurrent) {
    // Has to be read before Pop, which clears m_bShown.
    m_bReshow = m_bShown;
    Pop();
    m_nCurrent = -1;
  } else if (index < m_nCurrent) {
    // The later tools move down one place: with tool 3 current, deleting tool 1 makes it tool 2.
    --m_nCurrent;
  }
  m_tools.erase(m_tools.begin() + index);
}

void CToolTipCtrl::UpdateTipText(const char* lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  Tool* t = FindTool(pWnd, nIDTool);
  if (t == nullptr) return;
  t->callback = lpszText == LPSTR_TEXTCALLBACK;
  t->text = t->callback || lpszText == nullptr ? std::string() : std::string(lpszText);
  // m_bShown is tested first because m_nCurrent may be -1 while nothing is shown.
  if (m_bShown && t == &m_tools[static_cast<size_t>(m_nCurrent)]) Show();
}

void CToolTipCtrl::GetText(std::string& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  const Tool* t = FindTool(pWnd, nIDTool);
  str = t ? t->text : std::string();
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, const RECT* lpRect) {
  if (Tool* t = FindTool(pWnd, nIDTool); t && lpRect) t->rect = *lpRect;
}

void CToolTipCtrl::Activate(BOOL bActivate) {
  m_bActive = bActivate != FALSE;
  if (!m_bActive) Pop();
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
  switch (dwDuration) {
    case TTDT_AUTOMATIC:
      m_nInitial = std::max(iTime, 0);
      m_nAutoPop = m_nInitial * 10;
      m_nReshow = m_nInitial / 5;
      break;
    case TTDT_INITIAL:
      m_nInitial = std::max(iTime, 0);
      break;
    case TTDT_AUTOPOP:
      m_nAutoPop = std::max(iTime, 0);
      break;
    case TTDT_RESHOW:
      m_nReshow = std::max(iTime, 0);
      break;
    default:
      break;
  }
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const {
  switch (dwDuration) {
    case TTDT_AUTOPOP:
      return m_nAutoPop;
    case TTDT_RESHOW:
      return m_nReshow;
    default:
      return m_nInitial;
  }
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
  const int old = m_nMaxWidth;
  m_nMaxWidth = iWidth;
  return old;
}

void CToolTipCtrl::Pop() {
  if (m_hWnd == nullptr) return;
  KillTimer(kShowTimer);
  KillTimer(kPopTimer);
  if (m_bShown) ShowWindow(SW_HIDE);
  m_bShown = false;
}

int CToolTipCtrl::ToolAt(POINT screen) const {
  // Where tools overlap, the one earlier in the list wins.
  for (size_t i = 0; i < m_tools.size(); ++i) {
    const Tool& t = m_tools[i];
    CRect r;
    if (t.uFlags & TTF_IDISHWND) {
      CWnd* w = CWnd::FromHandle(reinterpret_cast<HWND>(t.uId));
      if (w == nullptr || !w->IsWindowVisible()) continue;
      w->GetWindowRect(&r);
    } else {
      if (CWnd::FromHandle(t.pWnd) == nullptr) continue;
      r = t.rect;
      t.pWnd->ClientToScreen(&r);
    }
    if (r.PtInRect(screen)) return static_cast<int>(i);
  }
  return -1;
}

void CToolTipCtrl::RelayEvent(MSG* pMsg) {
  if (pMsg == nullptr || m_hWnd == nullptr || !IsMouseMessage(pMsg->message)) return;
  POINT p = pMsg->pt;
  if (CWnd* from = CWnd::FromHandle(pMsg->hwnd)) {
    // The position comes from lParam, relative to the receiving window; pt serves only when that
    // window does not resolve.
    p = POINT{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    from->ClientToScreen(&p);
  }
  m_ptLast = p;
  if (pMsg->message != WM_MOUSEMOVE) {
    m_bReshow = false;
    Pop();  // a click hides the tip until the mouse moves onto another tool
    return;
  }
  const int tool = ToolAt(p);
  // Moves within a tool do not restart the delay, and after a click or a timed pop they do not
  // bring the tip back.
  if (tool == m_nCurrent) return;
  // Taken before Pop clears it: going straight from a shown tip to another tool waits 100 ms by
  // default instead of 500.
  const bool wasShown = m_bShown || m_bReshow;
  m_bReshow = false;
  Pop();
  m_nCurrent = tool;
  if (tool >= 0 && m_bActive)
    SetTimer(kShowTimer, static_cast<UINT>(std::max(1, wasShown ? m_nReshow : m_nInitial)));
}

void CToolTipCtrl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kShowTimer) {
    // Timers repeat until killed, and this one should fire once.
    KillTimer(kShowTimer);
    Show();
  } else if (nIDEvent == kPopTimer) {
    Pop();
  } else {
    CWnd::OnTimer(nIDEvent);
  }
}

void CToolTipCtrl::Show() {
  if (m_nCurrent < 0 || m_nCurrent >= GetToolCount() || !m_bActive) return;
  // A copy, because the handler called below may add or delete tools and so move the list's
  // elements.
  Tool t = m_tools[static_cast<size_t>(m_nCurrent)];
  std::string text = t.text;
  if (t.callback) {
    NMTTDISPINFO info;
    info.hdr.hwndFrom = this;
    info.hdr.idFrom = t.uId;
    info.hdr.code = TTN_NEEDTEXT;
    info.uFlags = t.uFlags;
    info.lpszText = info.szText;
    CWnd* self = this;
    if (CWnd::FromHandle(t.pWnd))
      t.pWnd->SendMessage(WM_NOTIFY, static_cast<WPARAM>(t.uId), reinterpret_cast<LPARAM>(&info));
    // The handler may have destroyed this tip, so no member is touched before this check.
    if (CWnd::FromHandle(self) == nullptr) return;
    info.szText[sizeof(info.szText) - 1] = '\0';
    const auto given = reinterpret_cast<uintptr_t>(info.lpszText);
    if (info.lpszText == nullptr || info.lpszText == LPSTR_TEXTCALLBACK)
      text.clear();
    else if (given <= 0xFFFF)
      text = vel::LoadFrameworkString(static_cast<UINT>(given));  // a string resource's id (MAKEINTRESOURCE)
    else
      text = info.lpszText;
  }
  if (text.empty()) {
    Pop();
    return;
  }
  SetWindowText(text);
  // The lines as they break within the maximum width, and the window around them.
  CRect rc(0, 0, m_nMaxWidth > 0 ? m_nMaxWidth : 32767, 0);
  {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(TipFont());
    // Only measures. OnPaint must use the same font and breaking flags, or its lines would not fit
    // this size.
    dc.DrawText(text, &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
  }
  // Below the mouse, kept on the screen: above the mouse when there is no room below.
  const int cx = rc.Width() + 2 * kMargin + 2, cy = rc.Height() + 2 * kMargin + 2;
  CRect screen;
  CWnd::GetDesktopWindow()->GetWindowRect(&screen);
  // On a screen 1920 wide, a tip 200 wide with the mouse at 1800 starts at 1720. A tip wider than
  // the screen starts at its left edge.
  int x = std::max<int>(screen.left, std::min<int>(m_ptLast.x, screen.right - cx));
  int y = m_ptLast.y + 20;
  if (y + cy > screen.bottom) y = std::max<int>(screen.top, m_ptLast.y - cy - 2);
  MoveWindow(x, y, cx, cy);
  ShowWindow(SW_SHOWNA);
  m_bShown = true;
  Invalidate();
  // Setting the timer again restarts the countdown, so a text updated while shown gets the full
  // time.
  SetTimer(kPopTimer, static_cast<UINT>(std::max(1, m_nAutoPop)));
}

void CToolTipCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, kTipFace);
  CBrush frame;
  frame.CreateSolidBrush(RGB(0, 0, 0));
  dc.FrameRect(&rc, &frame);
  // One pixel of frame plus the margin on each side, matching the 8 pixels Show adds to the text's
  // width and height.
  rc.DeflateRect(kMargin + 1, kMargin + 1);
  CFont* old = dc.SelectObject(TipFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(GetWindowText(), &rc, DT_WORDBREAK | DT_NOPREFIX);
  dc.SelectObject(old);
}

LRESULT CToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TTM_RELAYEVENT:
      RelayEvent(reinterpret_cast<MSG*>(lParam));
      return 0;
    case TTM_SETMAXTIPWIDTH:
      return SetMaxTipWidth(static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH:
      return GetMaxTipWidth();
    case TTM_ACTIVATE:
      Activate(static_cast<BOOL>(wParam));
      return 0;
    case TTM_POP:
      Pop();
      return 0;
    case TTM_SETDELAYTIME:
      // The low word is read as signed, so 0xFFFF becomes -1, which SetDelayTime raises to 0.
      SetDelayTime(static_cast<DWORD>(wParam), static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))));
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
