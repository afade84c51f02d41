/*
 * Runs a drop-down colour button and passes messages between its popup and the dialog. A click
 * creates the popup, which sends its selection changes and its end to WindowProc; the handlers
 * there store the colour, repaint the face and tell the parent. The popup deletes itself, and
 * m_pPopup stays set until OnPopupGone clears it, which keeps a second popup from opening
 * meanwhile.
 */
#include "shell/colour_picker.h"

#include <algorithm>

#include "platform/framework/sys_metrics.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw_edge.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"
#include "platform/gdi/text_const.h"
#include "shell/colour_popup.h"
#include "shell/res_string.h"

VEL_IMPLEMENT_DYNCREATE(CColourPicker, CWnd)

VEL_BEGIN_COMMAND_TABLE(CColourPicker, CCmdTarget)
VEL_ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
VEL_END_COMMAND_TABLE()

namespace {

constexpr UINT IDS_TRANSPARENT = 59780;
constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

CColourPicker::CColourPicker()
    : m_crBackground(GetSysColor(COLOR_BTNFACE)), m_crText(GetSysColor(COLOR_BTNTEXT)) {}

CColourPicker::~CColourPicker() {
  // The popup goes first: it reports to this picker while its window ends.
  if (m_pPopup) m_pPopup->DestroyWindow();
}

void CColourPicker::OnPopupGone(CColourPopup* pPopup) {
  // Only the popup on record may clear the state. This runs from the popup's OnDestroy, also when
  // the destructor above ends it.
  if (m_pPopup != pPopup) return;
  m_pPopup = nullptr;
  m_bDropped = FALSE;
}

COLORREF CColourPicker::GetColour() const {
  // Any mode other than kTextMode counts as the background mode, here and in SetColour.
  return m_nSelectionMode == kTextMode ? m_crText : m_crBackground;
}

void CColourPicker::SetColour(COLORREF colour) {
  if (m_nSelectionMode == kTextMode)
    SetTextColour(colour);
  else
    SetBkColour(colour);
}

void CColourPicker::SetBkColour(COLORREF colour) {
  m_crBackground = colour;
  // Without a window the colour is just stored and shows at the first paint.
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColourPicker::SetTextColour(COLORREF colour) {
  m_crText = colour;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColourPicker::PreSubclassWindow() {
  // The owner-draw style is what makes the system ask for DrawItem. A control taken over from a
  // dialog already exists and gets no creation message any more, so it is sized here.
  SetButtonStyle(BS_OWNERDRAW, FALSE);
  CButton::PreSubclassWindow();
  SetWindowSize();
}

int CColourPicker::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CButton::OnCreate(lpCreateStruct) == -1) return -1;
  SetWindowSize();
  return 0;
}

void CColourPicker::SetWindowSize() {
  const int cx = GetSystemMetrics(SM_CXEDGE), cy = GetSystemMetrics(SM_CYEDGE);
  // With edges of 2 and thumbs of 17 the side is 17: the button is at least 38 wide and exactly 21
  // high, and at a width of 100 the arrow is the 17 by 17 square from x = 81 to 98.
  const int side = std::max({GetSystemMetrics(SM_CXHTHUMB), 5 * cx, GetSystemMetrics(SM_CYVTHUMB), 5 * cy});
  CRect rc;
  GetWindowRect(&rc);
  // MoveWindow takes parent coordinates for a child window, while GetWindowRect gives screen
  // coordinates.
  if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rc);
  const int width = std::max<int>(2 * (side + cx), rc.Width());
  const int height = side + 2 * cy;
  MoveWindow(rc.left, rc.top, width, height);
  m_rcArrow = CRect(width - side - cx, cy, width - cx, height - cy);
}

void CColourPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!pDC) return;
  const UINT state = lpDrawItemStruct->itemState;
  CRect rc = lpDrawItemStruct->rcItem;
  // The arrow stays pushed for as long as the popup is open, not only while the mouse button is
  // down.
  const bool pressed = (state & ODS_SELECTED) || m_bDropped;
  CRect arrow = m_rcArrow;
  pDC->DrawFrameControl(&arrow, DFC_SCROLL, DFCS_SCROLLDOWN | (pressed ? DFCS_PUSHED : 0));
  pDC->DrawEdge(&rc, EDGE_SUNKEN, BF_RECT);
  const int cx = GetSystemMetrics(SM_CXEDGE), cy = GetSystemMetrics(SM_CYEDGE);
  rc.DeflateRect(cx, cy);
  // The face ends where the arrow begins, so filling it does not paint over the arrow.
  rc.right -= m_rcArrow.Width();

  CBrush face(m_crBackground);
  CBrush* pOldBrush = pDC->SelectObject(&face);
  CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
  pDC->Rectangle(&rc);
  if (pOldPen) pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);

  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(m_crText);
  CRect text = rc;
  pDC->DrawText(GetWindowText(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (m_bTransparent) pDC->TextOut(25, 4, LoadResString(IDS_TRANSPARENT));
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);

  if (state & ODS_FOCUS) {
    rc.DeflateRect(1, 1);
    pDC->DrawFocusRect(&rc);
  }
}

void CColourPicker::OnClicked() {
  if (!IsWindowEnabled() || m_pPopup) return;
  CRect rc;
  GetWindowRect(&rc);
  auto* pPopup = new CColourPopup(CPoint(rc.left, rc.bottom), GetColour(), this, "More...");
  if (!pPopup->GetSafeHwnd()) {
    delete pPopup;  // no window: nothing opened
    return;
  }
  // The pointer does not own the popup: with a window, the popup deletes itself once that window
  // is gone.
  m_pPopup = pPopup;
  m_bDropped = TRUE;
  TellParent(WM_PICKER_DROPDOWN, GetColour());
}

void CColourPicker::TellParent(UINT message, COLORREF colour) {
  if (CWnd* pParent = GetParent()) pParent->SendMessage(message, colour, static_cast<LPARAM>(GetDlgCtrlID()));
}

LRESULT CColourPicker::OnSelEndOK(WPARAM wParam, LPARAM lParam) {
  m_bDropped = FALSE;
  const bool transparent = lParam == 1;
  SetColour(transparent ? kWhite : static_cast<COLORREF>(wParam));
  m_bTransparent = transparent;
  // The parent is told after the colour and the transparent flag are stored, so it can read both
  // from the picker. The popup's window still exists at this point.
  TellParent(WM_PICKER_CLOSEUP, static_cast<COLORREF>(wParam));
  TellParent(WM_PICKER_SELENDOK, static_cast<COLORREF>(wParam));
  return TRUE;
}

LRESULT CColourPicker::OnSelEndCancel(WPARAM wParam, LPARAM) {
  m_bDropped = FALSE;
  // The popup sends back the colour it was opened with; m_bTransparent keeps its value.
  SetColour(static_cast<COLORREF>(wParam));
  TellParent(WM_PICKER_CLOSEUP, static_cast<COLORREF>(wParam));
  TellParent(WM_PICKER_SELENDCANCEL, static_cast<COLORREF>(wParam));
  return TRUE;
}

LRESULT CColourPicker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PICKER_SELENDOK:
      return OnSelEndOK(wParam, lParam);
    case WM_PICKER_SELENDCANCEL:
      return OnSelEndCancel(wParam, lParam);
    case WM_PICKER_SELCHANGE:
      // A mere change of selection is passed on as a preview, and the picker's own colour stays as
      // it is.
      TellParent(WM_PICKER_SELCHANGE, static_cast<COLORREF>(wParam));
      return TRUE;
    default:
      return CButton::WindowProc(message, wParam, lParam);
  }
}
