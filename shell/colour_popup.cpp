/*
 * Shows a grid of named colours, with an optional custom box above it, as a popup window that
 * lives until one choice is made. The constructor creates the window, lays it out and takes the
 * mouse capture and the focus. Mouse and keys then move m_current through ChangeSelection, which
 * reports each change to the picker. EndSelection sends the final result and destroys the window,
 * and with it the object, so nothing may use the popup after that call. It must therefore be made
 * with new.
 */
#include "shell/colour_popup.h"

#include <algorithm>

#include "platform/framework/color_dialog.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/sys_metrics.h"
#include "platform/framework/wnd_class.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw_edge.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"
#include "platform/gdi/text_const.h"
#include "shell/colour_picker.h"

// clang-format off
const CColourPopup::NamedColour CColourPopup::kColours[kColourCount] = {
    {RGB(255, 255, 255), "Transparent"},  {RGB(0, 0, 0), "Black"},
    {RGB(165, 42, 0), "Brown"},           {RGB(0, 64, 64), "Dark Olive Green"},
    {RGB(0, 85, 0), "Dark Green"},        {RGB(0, 0, 94), "Dark Teal"},
    {RGB(0, 0, 139), "Dark blue"},        {RGB(40, 40, 40), "Dark grey"},
    {RGB(139, 0, 0), "Dark red"},         {RGB(255, 104, 32), "Orange"},
    {RGB(139, 139, 0), "Dark yellow"},    {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},          {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-grey"},    {RGB(102, 102, 102), "Grey - 40"},
    {RGB(255, 0, 0), "Red"},              {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},           {RGB(60, 179, 113), "Sea green"},
    {RGB(127, 255, 212), "Aqua"},         {RGB(125, 158, 192), "Light blue"},
    {RGB(128, 0, 128), "Violet"},         {RGB(127, 127, 127), "Grey - 50"},
    {RGB(255, 192, 203), "Pink"},         {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},         {RGB(0, 255, 0), "Bright green"},
    {RGB(64, 224, 208), "Turquoise"},     {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},             {RGB(192, 192, 192), "Light grey"},
    {RGB(255, 228, 225), "Rose"},         {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 224), "Light yellow"}, {RGB(152, 251, 152), "Pale green "},
    {RGB(175, 238, 238), "Pale turquoise"}, {RGB(104, 131, 139), "Pale blue"},
    {RGB(230, 230, 250), "Lavender"},     {RGB(255, 255, 255), "White"},
};
// clang-format on

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);  // the stock light grey brush

}  // namespace

CColourPopup::CColourPopup(CPoint at, COLORREF colour, CColourPicker* pPicker, const char* pszCustomText)
    : m_crInitial(colour), m_crCurrent(colour), m_pPicker(pPicker) {
  m_nMargin = GetSystemMetrics(SM_CXEDGE);
  // The swatch is inset by the margin plus 1 on each side, so this minimum leaves it at least 5
  // pixels: with a margin of 2 the box is 11 or more, and 11 - 6 = 5.
  m_nBoxSize = std::max(m_nBoxSize, 2 * m_nMargin + 7);
  m_bShowCustom = pszCustomText != nullptr;
  if (pszCustomText) m_strCustomText = pszCustomText;
  NONCLIENTMETRICS metrics;
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    m_font.CreateFontIndirect(&metrics.lfMessageFont);
  // Without a window the popup stays as it is: its maker deletes it.
  CreatePopup(at);
}

CColourPopup::~CColourPopup() = default;

bool CColourPopup::CreatePopup(CPoint at) {
  // Every window keeps a back image of its own here, so the popup needs no saved screen bits and
  // no class DC; it repaints whole when it is resized.
  const char* wndClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, kLightGrey);
  // The size of 100 by 100 is provisional: Layout measures the text with this window's device
  // context, so the window has to exist first.
  if (!CreateEx(0, wndClass, "", WS_POPUP | WS_VISIBLE, CRect(at, CSize(100, 100)), m_pPicker, 0))
    return false;
  Layout(at);
  // The tips take their rectangles from CellRect, which needs the custom box's height from Layout.
  AddCellTips();
  FindChosenCell();
  // With the capture, a click outside the popup also arrives here and can close it.
  SetCapture();
  // The keys walk the cells.
  SetFocus();
  return true;
}

void CColourPopup::Layout(CPoint at) {
  m_nCustomHeight = 0;
  int width = kColumns * m_nBoxSize + 2 * m_nMargin;
  int height = kRows * m_nBoxSize + 2 * m_nMargin;
  if (m_bShowCustom) {
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_font);
    const CSize extent = dc.GetTextExtent(m_strCustomText);
    dc.SelectObject(pOld);
    const int textWidth = extent.cx + 2 * m_nMargin;
    // With a text height of 13 and a margin of 2 the box is 13 + 8 + 2 = 23 high and spans y = 2
    // to 25. The extra room holds the etched line that DrawCustomBox draws under the text.
    m_nCustomHeight = extent.cy + 4 * m_nMargin + 2;
    height += m_nMargin + m_nCustomHeight;
    width = std::max(width, textWidth);
    m_rcCustom = CRect(m_nMargin, m_nMargin, width - m_nMargin, m_nMargin + m_nCustomHeight);
  }
  m_rcWindow = CRect(at, CSize(width, height));
  // Back onto the screen: shifted left or right, and above the picker when it would run off the
  // bottom.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The left edge is corrected last, so a popup wider than the screen still shows its left side.
  if (m_rcWindow.right > screenWidth) m_rcWindow.OffsetRect(screenWidth - m_rcWindow.right, 0);
  if (m_rcWindow.left < 0) m_rcWindow.OffsetRect(-m_rcWindow.left, 0);
  if (m_rcWindow.bottom > screenHeight) {
    CRect picker;
    if (m_pPicker && m_pPicker->GetSafeHwnd()) m_pPicker->GetWindowRect(&picker);
    // The popup was placed at the picker's bottom edge, so moving it up by both heights puts its
    // bottom on the picker's top: picker from 700 to 721, popup 150 high, new top 721 - 171 = 550,
    // new bottom 700.
    m_rcWindow.OffsetRect(0, -(m_rcWindow.Height() + picker.Height()));
  }
  MoveWindow(&m_rcWindow);
}

CRect CColourPopup::CellRect(Cell cell) const {
  CRect rc(CPoint(m_nBoxSize * cell.column + m_nMargin, m_nBoxSize * cell.row + m_nMargin),
           CSize(m_nBoxSize, m_nBoxSize));
  // The cells start one margin below the custom box: with a height of 23 and a margin of 2 the
  // first row moves from y = 2 to 27.
  if (m_bShowCustom) rc.OffsetRect(0, m_nCustomHeight + m_nMargin);
  return rc;
}

void CColourPopup::AddCellTips() {
  // The tips are optional: without them the popup still works, and PreTranslateMessage checks for
  // their window.
  if (!m_tip.Create(this)) return;
  for (int i = 0; i < kColourCount; ++i) {
    // Colours fill the grid row by row; with eight columns, say, index 10 would be row 1, column
    // 2. IndexOf is used for the way back.
    const CRect rc = CellRect({i / kColumns, i % kColumns});
    m_tip.AddTool(this, kColours[i].name, &rc, static_cast<UINT_PTR>(i + 1));
  }
}

void CColourPopup::FindChosenCell() {
  // A colour that is not in the table marks the custom box. The first match wins: white stands in
  // the table twice, so a white start marks the first cell, "Transparent".
  m_chosen = kCustomCell;
  for (int i = 0; i < kColourCount; ++i)
    if (kColours[i].colour == m_crInitial) {
      m_chosen = {i / kColumns, i % kColumns};
      return;
    }
}

BOOL CColourPopup::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  // The popup is no control of the dialog that owns its picker: its keys are its own, and go no
  // further up to the dialog (where Escape and Return would end the dialog).
  if (pMsg->hwnd == m_hWnd &&
      (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR)) {
    // Escape or Return ends the popup inside this call and deletes the object, so no member may be
    // touched afterwards. TRUE keeps the message from being dispatched a second time.
    SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- the mouse and the keys --------------------------------------------------------------------

void CColourPopup::OnMouseMove(UINT nFlags, CPoint point) {
  Cell target;
  const CPoint inset(point.x - m_nMargin, point.y - m_nMargin);
  if (m_bShowCustom && m_rcCustom.PtInRect(inset)) {
    target = kCustomCell;
  } else {
    const int top = point.y - m_nMargin - (m_bShowCustom ? m_nCustomHeight : 0);
    target = {top / m_nBoxSize, (point.x - m_nMargin) / m_nBoxSize};
    // Outside the grid the last selection stays.
    if (target.row < 0 || target.row >= kRows || target.column < 0 || target.column >= kColumns) {
      CWnd::OnMouseMove(nFlags, point);
      return;
    }
  }
  // Moving within one cell causes no repaint and no message to the picker.
  if (!(target == m_current)) ChangeSelection(target);
  CWnd::OnMouseMove(nFlags, point);
}

void CColourPopup::OnLButtonUp(UINT nFlags, CPoint point) {
  // The base class goes first, because EndSelection deletes this object.
  CWnd::OnLButtonUp(nFlags, point);
  // The popup holds the mouse: a release anywhere on the screen reaches it.
  CPoint screen = point;
  ClientToScreen(&screen);
  CRect window;
  GetWindowRect(&window);
  // A release inside the window accepts the current selection; one outside cancels.
  EndSelection(window.PtInRect(screen) != FALSE);
}

void CColourPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The "More..." box has no row or column of the grid.
  const bool none = !IsGridCell(m_current);
  switch (nChar) {
    case VK_DOWN:
      // Down and Up treat the custom box as a stop between the last row and the first: Down from
      // the last row goes to the box, and from there to the first cell.
      if (none)
        ChangeSelection({0, 0});
      else if (m_current.row < kRows - 1)
        ChangeSelection({m_current.row + 1, m_current.column});
      else
        ChangeSelection(kCustomCell);
      return;
    case VK_UP:
      if (none)
        ChangeSelection({kRows - 1, 0});
      else if (m_current.row > 0)
        ChangeSelection({m_current.row - 1, m_current.column});
      else
        ChangeSelection(kCustomCell);
      return;
    case VK_RIGHT:
      // Right and Left wrap within their row. From the custom box they enter the grid at its first
      // and its last cell.
      if (none)
        ChangeSelection({0, 0});
      else
        ChangeSelection({m_current.row, m_current.column < kColumns - 1 ? m_current.column + 1 : 0});
      return;
    case VK_LEFT:
      if (none)
        ChangeSelection({kRows - 1, kColumns - 1});
      else
        ChangeSelection({m_current.row, m_current.column > 0 ? m_current.column - 1 : kColumns - 1});
      return;
    case VK_ESCAPE:
      m_crCurrent = m_crInitial;
      EndSelection(false);
      return;
    case VK_RETURN:
      EndSelection(true);
      return;
    default:
      CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CColourPopup::ChangeSelection(Cell target) {
  const Cell old = m_current;
  m_current = target;
  // Both the old and the new cell are repainted, as the raised edge moves from one to the other.
  if (IsGridCell(old) || old == kCustomCell) RedrawCell(old);
  RedrawCell(m_current);
  if (m_current == kCustomCell) {
    // The custom box has no colour until the dialog has run, so the picker is shown the starting
    // colour. m_crCurrent is settled later, in EndSelection.
    if (m_pPicker) m_pPicker->SendMessage(WM_PICKER_SELCHANGE, m_crInitial, 0);
  } else if (IsGridCell(m_current)) {
    m_crCurrent = kColours[IndexOf(m_current)].colour;
    if (m_pPicker) m_pPicker->SendMessage(WM_PICKER_SELCHANGE, m_crCurrent, 0);
  }
}

void CColourPopup::EndSelection(bool bOK) {
  // The colour dialog below handles messages while it is open, so a second end could arrive; the
  // flag is set before anything else can run.
  if (m_bEnded) return;
  m_bEnded = true;
  // The capture is given up before the dialog opens, which needs the mouse itself.
  if (GetCapture() == this) ReleaseCapture();
  if (!bOK) {
    m_crCurrent = m_crInitial;
  } else if (m_current == kCustomCell) {
    CColorDialog dlg(m_crInitial, CC_FULLOPEN | CC_ANYCOLOR);
    // Cancelling the dialog still ends the popup with WM_PICKER_SELENDOK, carrying the starting
    // colour.
    m_crCurrent = dlg.DoModal() == IDOK ? dlg.GetColor() : m_crInitial;
  }
  // The colour alone cannot tell "Transparent" from "White", since both are RGB(255, 255, 255);
  // the flag does. The picker reads it only on acceptance.
  const LPARAM transparent = m_current == Cell{0, 0} ? 1 : 0;
  if (m_pPicker)
    m_pPicker->SendMessage(bOK ? WM_PICKER_SELENDOK : WM_PICKER_SELENDCANCEL, m_crCurrent, transparent);
  DestroyWindow();
}

void CColourPopup::OnDestroy() {
  // The window can also end without EndSelection, as when the picker is destroyed, so the capture
  // is checked again and the picker is told here.
  if (GetCapture() == this) ReleaseCapture();
  if (m_pPicker) m_pPicker->OnPopupGone(this);
  CWnd::OnDestroy();
}

void CColourPopup::PostNcDestroy() { delete this; }

// ---- painting ----------------------------------------------------------------------------------

void CColourPopup::RedrawCell(Cell cell) {
  if (cell == kCustomCell) {
    if (m_bShowCustom) InvalidateRect(&m_rcCustom, FALSE);
  } else if (IsGridCell(cell)) {
    const CRect rc = CellRect(cell);
    // No erasing is needed, because DrawCell fills its whole rectangle first; this avoids flicker.
    InvalidateRect(&rc, FALSE);
  }
}

void CColourPopup::OnPaint() {
  CPaintDC dc(this);
  for (int i = 0; i < kColourCount; ++i) DrawCell(&dc, {i / kColumns, i % kColumns});
  if (m_bShowCustom) DrawCustomBox(&dc);
  CRect client;
  GetClientRect(&client);
  // The frame is drawn last and falls in the margin left free around the cells.
  dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
}

void CColourPopup::DrawCell(CDC* pDC, Cell cell) {
  CRect rc = CellRect(cell);
  const bool chosen = cell == m_chosen, current = cell == m_current;
  // m_chosen is the cell of the starting colour, m_current the one selected now. The lighter back
  // marks the starting cell only while the selection is elsewhere.
  CBrush back(GetSysColor(chosen && !current ? COLOR_3DLIGHT : COLOR_BTNFACE));
  pDC->FillRect(&rc, &back);
  if (chosen) pDC->DrawEdge(&rc, EDGE_SUNKEN, BF_RECT);
  // If the cell is both, the raised edge is drawn over the sunken one.
  if (current) pDC->DrawEdge(&rc, EDGE_RAISED, BF_RECT);

  rc.DeflateRect(m_nMargin + 1, m_nMargin + 1);
  CBrush fill(kColours[IndexOf(cell)].colour);
  CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  CBrush* pOldBrush = pDC->SelectObject(&fill);
  CPen* pOldPen = pDC->SelectObject(&shadow);
  pDC->Rectangle(&rc);
  if (cell == Cell{0, 0}) {
    // "Transparent" is crossed out.
    pDC->MoveTo(rc.left, rc.top);
    // LineTo leaves out its end point, so the lines aim one pixel past the corners to reach them.
    pDC->LineTo(rc.right, rc.bottom);
    pDC->MoveTo(rc.right - 1, rc.top);
    pDC->LineTo(rc.left - 1, rc.bottom);
  }
  // Pen and brush are taken out of the device context before their objects are destroyed on
  // return.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

void CColourPopup::DrawCustomBox(CDC* pDC) {
  CBrush face(GetSysColor(COLOR_BTNFACE));
  pDC->FillRect(&m_rcCustom, &face);
  CRect text = m_rcCustom;
  // The text area stops above the line: in a box 23 high with a margin of 2 it loses 6 and keeps
  // 17, which is the text height of 13 plus a margin above and below.
  text.bottom -= 2 * m_nMargin + 2;
  if (m_current == kCustomCell) {
    CRect edge = text;
    pDC->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
  }
  CFont* pOldFont = pDC->SelectObject(&m_font);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  pDC->DrawText(m_strCustomText, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(pOldFont);
  // An etched line under the text.
  const int left = m_rcCustom.left + 2 * m_nMargin;
  // The line is inset by two margins at each end. A dark row directly above a light one gives the
  // etched look.
  const int length = m_rcCustom.Width() - 4 * m_nMargin;
  pDC->FillSolidRect(left, m_rcCustom.bottom - m_nMargin - 2, length, 1, GetSysColor(COLOR_BTNSHADOW));
  pDC->FillSolidRect(left, m_rcCustom.bottom - m_nMargin - 1, length, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
}
