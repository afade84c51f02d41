#include "shell/custom_button.h"

#include "platform/framework/paint_dc.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/sys_color.h"

// The button classes above CWnd carry no run-time class of their own here; the custom buttons
// name CWnd as their base.
VEL_IMPLEMENT_DYNAMIC(CCustomButton, CWnd)

namespace {

UINT StyleKind(const CWnd* pWnd) { return pWnd->GetStyle() & 0xFF; }

bool IsRadioStyle(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// A control counts as a radio button of a group by its dialog code.
bool IsRadioButton(CWnd* pWnd) { return pWnd && (pWnd->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON) != 0; }

}  // namespace

void CCustomButton::SetStateBit(UINT nMask, BOOL bOn) {
  if (bOn)
    m_nState |= nMask;
  else
    m_nState &= ~nMask;
  Repaint(nullptr);
}

void CCustomButton::Repaint(CDC* pDC) {
  if (!GetSafeHwnd()) return;
  if (!pDC) {
    CDC* pOwn = GetDC();
    if (!pOwn) return;
    Repaint(pOwn);
    ReleaseDC(pOwn);
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  // Through an off-screen picture where the device copies bits, so the face never flickers.
  if (pDC->GetDeviceCaps(RASTERCAPS) & RC_BITBLT) {
    CDC mem;
    CBitmap bitmap;
    if (mem.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height())) {
      CBitmap* pOld = mem.SelectObject(&bitmap);
      PaintInto(&mem, CRect(0, 0, rc.Width(), rc.Height()));
      pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
      mem.SelectObject(pOld);
      return;
    }
  }
  PaintInto(pDC, rc);
}

void CCustomButton::PaintInto(CDC* pDC, const CRect& rect) {
  pDC->FillSolidRect(&rect, GetSysColor(COLOR_MENU));
  CustomButtonState state;
  state.checked = (m_nState & kChecked) ? TRUE : FALSE;
  state.focused = (m_nState & kFocus) ? TRUE : FALSE;
  state.enabled = IsWindowEnabled();
  state.text = GetWindowText();
  DrawButton(pDC, rect, state);
}

void CCustomButton::DrawButton(CDC*, CRect, const CustomButtonState&) {}

void CCustomButton::CheckInGroup(CWnd* pButton) {
  if (!pButton) return;
  CWnd* pParent = pButton->GetParent();
  if (!pParent) return;
  // The group's first radio button: one with WS_GROUP, or the last radio button before a control
  // of another kind. Coming back round to the button finds no start.
  CWnd* pStart = nullptr;
  CWnd* pLastRadio = pButton;
  for (CWnd* p = pParent->GetNextDlgGroupItem(pButton, TRUE);; p = pParent->GetNextDlgGroupItem(p, TRUE)) {
    if (!p || p == pButton) {
      if (IsRadioButton(pButton) && (pButton->GetStyle() & WS_GROUP)) pStart = pButton;
      break;
    }
    if (!IsRadioButton(p)) {
      pStart = pLastRadio;
      break;
    }
    pLastRadio = p;
    if (p->GetStyle() & WS_GROUP) {
      pStart = p;
      break;
    }
  }
  if (!pStart) return;
  const bool bCheckButton = StyleKind(pButton) == BS_AUTORADIOBUTTON;
  CWnd* p = pStart;
  do {
    if (!IsRadioButton(p)) break;
    p->SendMessage(BM_SETCHECK, p == pButton && bCheckButton ? TRUE : FALSE);
    p = pParent->GetNextDlgGroupItem(p, FALSE);
  } while (p && p != pStart);
}

void CCustomButton::OnClick() {
  // A disabled button takes no clicks, by the mouse or by BM_CLICK.
  if (!IsWindowEnabled()) return;
  const UINT kind = StyleKind(this);
  if (IsRadioStyle(kind) && !(m_nState & kChecked) && kind == BS_AUTORADIOBUTTON) {
    m_nState |= kChecked;
    CheckInGroup(this);
  }
  // The focus passes through the button to the main window (OnSetFocus).
  if (!(m_nState & kFocus)) SetFocus();
  // Told also when the button was checked already; check boxes are not toggled by a click.
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                         reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CCustomButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_CLICK:
      OnClick();
      return 0;
    case BM_SETCHECK:
      if (wParam == 2)
        m_nState |= kThirdState;
      else if (wParam != 0)
        m_nState |= kChecked;
      else
        m_nState &= ~kChecked;
      Repaint(nullptr);
      return 0;
    case BM_GETCHECK:
      return m_nState & 3;
    case BM_SETSTATE:
      m_nState = static_cast<UINT>(wParam);
      return 0;
    case BM_GETSTATE:
      return m_nState;
    default:
      return CButton::WindowProc(message, wParam, lParam);
  }
}

void CCustomButton::OnPaint() {
  CPaintDC dc(this);
  Repaint(&dc);
}

void CCustomButton::OnEnable(BOOL) { Invalidate(FALSE); }

void CCustomButton::OnLButtonDown(UINT, CPoint point) {
  // A captured mouse may report points outside the button: those do nothing.
  CRect rc;
  GetClientRect(&rc);
  if (rc.PtInRect(point)) OnClick();
}

void CCustomButton::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CCustomButton::OnLButtonUp(UINT, CPoint) {}

void CCustomButton::OnSetFocus(CWnd*) {
  m_nState |= kFocus;
  // The buttons never keep the keyboard focus: the main window's keyboard commands stay in force.
  if (CWnd* pMain = AfxGetMainWnd()) pMain->SetFocus();
  Repaint(nullptr);
}

void CCustomButton::OnKillFocus(CWnd*) {
  m_nState &= ~kFocus;
  Repaint(nullptr);
}
