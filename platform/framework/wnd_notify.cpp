// Notifications between windows and their controls: WM_NOTIFY, reflection of a control's
// notifications to the control, owner drawing and colour requests through the parent; dialog
// navigation among a window's children; a control's font.
#include <QWidget>
#include <algorithm>

#include "platform/framework/control_impl.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/notify.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr == nullptr) return FALSE;
  LRESULT local = 0;
  NotifyExtra extra{hdr, pResult ? pResult : &local};
  (void)wParam;
  UINT nID = static_cast<UINT>(hdr->idFrom);
  // A tip asks for a whole window's text by the window's handle; the tables know the window by its
  // control id.
  if (hdr->code == TTN_NEEDTEXT && (reinterpret_cast<NMTTDISPINFO*>(hdr)->uFlags & TTF_IDISHWND)) {
    CWnd* tool = CWnd::FromHandle(reinterpret_cast<HWND>(hdr->idFrom));
    nID = tool ? static_cast<UINT>(tool->GetDlgCtrlID()) : 0;
  }
  return OnCmdMsg(nID, CN_NOTIFY, &extra, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND:
      return DispatchReflected(HIWORD(static_cast<DWORD>(wParam)), nullptr, pResult);
    case WM_NOTIFY:
      return lParam != 0 && DispatchReflected(0, reinterpret_cast<NMHDR*>(lParam), pResult);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      HBRUSH brush =
          CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message - WM_CTLCOLOREDIT + CTLCOLOR_EDIT);
      if (brush == nullptr) return FALSE;
      if (pResult) *pResult = reinterpret_cast<LRESULT>(brush);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

namespace {
// Hands a parent's owner-draw message on to the control it is about.
BOOL Reflect(CWnd* pCtrl, UINT message, WPARAM wParam, void* record, LRESULT* pResult) {
  if (CWnd::FromHandle(pCtrl) == nullptr) return FALSE;
  return pCtrl->OnChildNotify(message, wParam, reinterpret_cast<LPARAM>(record), pResult);
}
}  // namespace

void CWnd::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  LRESULT r = 0;
  if (lpDIS && lpDIS->CtlType != ODT_MENU)
    Reflect(lpDIS->hwndItem, WM_DRAWITEM, static_cast<WPARAM>(nIDCtl), lpDIS, &r);
}

void CWnd::OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMIS) {
  LRESULT r = 0;
  if (lpMIS && lpMIS->CtlType != ODT_MENU)
    Reflect(GetDlgItem(nIDCtl), WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl), lpMIS, &r);
}

int CWnd::OnCompareItem(int nIDCtl, COMPAREITEMSTRUCT* lpCIS) {
  LRESULT r = 0;
  if (lpCIS && Reflect(lpCIS->hwndItem, WM_COMPAREITEM, static_cast<WPARAM>(nIDCtl), lpCIS, &r))
    return static_cast<int>(r);
  return 0;
}

HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The control's own answer (a reflected WM_CTLCOLOR); the record is the context's handle.
  if (pWnd == nullptr || pWnd == this || CWnd::FromHandle(pWnd) == nullptr) return nullptr;
  LRESULT r = 0;
  if (!pWnd->OnChildNotify(WM_CTLCOLOREDIT + nCtlColor - CTLCOLOR_EDIT,
                           reinterpret_cast<WPARAM>(pDC ? pDC->GetSafeHdc() : nullptr),
                           reinterpret_cast<LPARAM>(pWnd), &r))
    return nullptr;
  return reinterpret_cast<HBRUSH>(r);
}

HBRUSH CWnd::CtlColor(CDC*, UINT) { return nullptr; }

// ---- dialog navigation ---------------------------------------------------------------------

namespace {

// As the dialog manager does, by the control's own style: shown and not disabled.
bool Navigable(CWnd* w) { return (w->GetStyle() & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

}  // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  std::vector<CWnd*> all = vel::ChildrenInOrder(const_cast<CWnd*>(this));
  if (bPrevious) std::reverse(all.begin(), all.end());
  const auto at = std::find(all.begin(), all.end(), pWndCtl);
  const size_t start = at == all.end() ? all.size() - 1 : static_cast<size_t>(at - all.begin());
  for (size_t k = 1; k <= all.size(); ++k) {
    CWnd* w = all[(start + k) % all.size()];
    if ((w->GetStyle() & WS_TABSTOP) && Navigable(w)) return w;
  }
  return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  const std::vector<CWnd*> all = vel::ChildrenInOrder(const_cast<CWnd*>(this));
  if (all.empty()) return nullptr;
  auto at = std::find(all.begin(), all.end(), pWndCtl);
  if (at == all.end()) at = all.begin();
  // The group: from the last WS_GROUP control at or before pWndCtl (or the first control) to
  // before the next WS_GROUP control.
  auto first = at;
  while (first != all.begin() && !((*first)->GetStyle() & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != all.end() && !((*last)->GetStyle() & WS_GROUP)) ++last;
  const std::vector<CWnd*> group(first, last);
  const size_t n = group.size();
  const size_t pos = static_cast<size_t>(at - first);
  for (size_t k = 1; k <= n; ++k) {
    CWnd* w = group[bPrevious ? (pos + n - k) % n : (pos + k) % n];
    if (Navigable(w) || w == *at) return w;
  }
  return nullptr;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* item = GetDlgItem(nID);
  return item ? item->SendMessage(message, wParam, lParam) : 0;
}

// ---- fonts -----------------------------------------------------------------------------------

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  m_pImpl->font = pFont;
  if (QWidget* w = m_pImpl->widget) {
    LOGFONT lf{};
    if (pFont && pFont->GetLogFont(&lf))
      w->setFont(vel::QtFontOf(lf));
    else
      w->setFont(QFont());
    if (bRedraw) w->update();
  }
}

CFont* CWnd::GetFont() const { return m_pImpl->font; }

namespace vel {

LRESULT SendNotify(CWnd* pCtrl, UINT nCode, NMHDR* pHeader) {
  if (CWnd::FromHandle(pCtrl) == nullptr || pHeader == nullptr) return 0;
  pHeader->hwndFrom = pCtrl;
  pHeader->idFrom = static_cast<UINT_PTR>(pCtrl->GetDlgCtrlID());
  pHeader->code = nCode;
  CWnd* parent = pCtrl->GetParent();
  if (CWnd::FromHandle(parent) == nullptr) return 0;
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(pCtrl->GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(pHeader));
}

}  // namespace vel
