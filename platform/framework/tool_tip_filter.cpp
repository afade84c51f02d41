// Automatic tips: the framework's one tip for the windows that have them (EnableToolTips, bars with
// CBRS_TOOLTIPS), the tools their OnToolHitTest finds under the mouse, and the frame's default
// text, the tip part of the string of the tool's id.
#include <string>

#include "platform/framework/control_impl.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/tool_tip_ctrl.h"

namespace {

struct TipState {
  CToolTipCtrl* tip = nullptr;  // made when first needed, kept for the life of the program
  bool hasTool = false;
  TOOLINFO tool;
};

TipState& State() {
  static TipState state;
  return state;
}

bool IsMouseMessage(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK; }

bool SameTool(const TOOLINFO& a, const TOOLINFO& b) {
  return a.hwnd == b.hwnd && a.uId == b.uId && a.uFlags == b.uFlags && CRect(a.rect) == CRect(b.rect);
}

void ForgetTool() {
  TipState& s = State();
  if (!s.hasTool) return;
  s.hasTool = false;
  if (s.tip == nullptr || s.tip->m_hWnd == nullptr) return;
  if (s.tool.uFlags & TTF_IDISHWND)
    s.tip->DelTool(reinterpret_cast<CWnd*>(s.tool.uId));
  else
    s.tip->DelTool(s.tool.hwnd, s.tool.uId);
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  const BOOL old = m_pImpl->toolTips ? TRUE : FALSE;
  m_pImpl->toolTips = bEnable != FALSE;
  return old;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  CPoint screen = point;
  ClientToScreen(&screen);
  for (CWnd* child : vel::ChildrenInOrder(const_cast<CWnd*>(this))) {
    const int id = child->GetDlgCtrlID();
    if (!(child->GetStyle() & WS_CHILD) || !child->IsWindowVisible() || id == 0 || id == 0xFFFF) continue;
    CRect rc;
    child->GetWindowRect(&rc);
    if (!rc.PtInRect(screen)) continue;
    if (pTI != nullptr) {
      pTI->hwnd = const_cast<CWnd*>(this);
      pTI->uId = reinterpret_cast<UINT_PTR>(child);
      pTI->uFlags |= TTF_IDISHWND;
      pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return id;
  }
  return -1;
}

namespace vel {

CToolTipCtrl* FrameworkToolTip() { return State().tip; }

void FilterToolTipMessage(CWnd* pOwner, const MSG* pMsg) {
  if (pOwner == nullptr || pMsg == nullptr || !IsMouseMessage(pMsg->message)) return;
  CWnd* from = CWnd::FromHandle(pMsg->hwnd);
  if (from == nullptr || CWnd::FromHandle(pOwner) == nullptr) return;
  TipState& s = State();
  if (s.tip == nullptr) s.tip = new CToolTipCtrl;
  if (s.tip->m_hWnd == nullptr) {
    s.hasTool = false;
    if (!s.tip->Create(nullptr, TTS_ALWAYSTIP)) return;
  }
  POINT p{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
  from->ClientToScreen(&p);
  pOwner->ScreenToClient(&p);
  TOOLINFO ti;
  const INT_PTR hit = pOwner->OnToolHitTest(CPoint(p), &ti);
  if (CWnd::FromHandle(pOwner) == nullptr || s.tip->m_hWnd == nullptr) return;
  if (hit == -1 || ti.hwnd == nullptr) {
    ForgetTool();
  } else if (!s.hasTool || !SameTool(s.tool, ti)) {
    ForgetTool();
    if (s.tip->AddTool(&ti)) {
      s.tool = ti;
      s.hasTool = true;
    }
  }
  MSG relay = *pMsg;
  s.tip->RelayEvent(&relay);
}

void ToolTipsMouseLeft(CWnd* pWnd) {
  // The tips the windows relay their mouse to themselves go as well.
  TipsMouseLeft(pWnd);
  TipState& s = State();
  if (!s.hasTool || pWnd == nullptr) return;
  // The tool's window or one of its parents: the mouse is no longer on the tool.
  CWnd* toolWnd = (s.tool.uFlags & TTF_IDISHWND) ? CWnd::FromHandle(reinterpret_cast<CWnd*>(s.tool.uId))
                                                 : CWnd::FromHandle(s.tool.hwnd);
  for (CWnd* w = toolWnd; w != nullptr; w = w->GetParent())
    if (w == pWnd) {
      ForgetTool();
      return;
    }
  if (toolWnd == nullptr) ForgetTool();
}

// The frame's answer to TTN_NEEDTEXT when no handler on the way gave a text: the part of the id's
// string after its first line break (the prompt before it is the status bar's), or the whole string
// when it has none. The id is the tool's, or for a whole-window tool the window's control id.
bool SetTipFromCommandString(NMTTDISPINFO* pInfo) {
  if (pInfo == nullptr) return false;
  const bool hasText = pInfo->lpszText != nullptr && pInfo->lpszText != LPSTR_TEXTCALLBACK &&
                       (pInfo->lpszText != pInfo->szText || pInfo->szText[0] != '\0');
  if (hasText) return false;
  UINT_PTR id = pInfo->hdr.idFrom;
  if (pInfo->uFlags & TTF_IDISHWND) {
    CWnd* w = CWnd::FromHandle(reinterpret_cast<CWnd*>(id));
    id = w ? static_cast<UINT_PTR>(w->GetDlgCtrlID()) : 0;
  }
  if (id == 0 || id > 0xFFFF) return false;
  const std::string full = LoadFrameworkString(static_cast<UINT>(id));
  const size_t nl = full.find('\n');
  std::string tip = nl == std::string::npos ? full : full.substr(nl + 1);
  if (const size_t end = tip.find('\n'); end != std::string::npos) tip.erase(end);
  if (tip.empty()) return false;
  // The tip copies the text before this text is asked for again.
  static std::string text;
  text = tip;
  pInfo->lpszText = text.data();
  return true;
}

}  // namespace vel
