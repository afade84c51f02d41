/*
 * Draws a row of page tabs and turns clicks on it, on two buttons and on a pair of arrows into
 * page changes. Each change updates the bar's own count or index at once and is passed to the view
 * as a message if the view has a window. Painting measures the labels and refills the tab widths
 * and the row's total. Hit testing and scrolling rely on those figures, so before the first
 * painting no tab is hit and the row does not move.
 */
#include "shell/page_tab_bar.h"

#include <cstdio>

#include "platform/framework/message_box.h"
#include "platform/framework/scroll_view.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"
#include "platform/gdi/text_const.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

CPageTabBar::CPageTabBar() = default;

CPageTabBar::~CPageTabBar() = default;

// The parent must not be null, since its client width sizes the bar. The face brush is made before
// the window because painting fills the background with it.
BOOL CPageTabBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_brushFace.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  if (!CreateBar(pParentWnd, dwStyle, nID)) return FALSE;
  CRect parent;
  pParentWnd->GetClientRect(&parent);
  MoveWindow(0, 0, parent.Width(), kHeight);
  m_font.CreateFont(kHeight * 8 / 10, 0, 0, 0, 300, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  const int h = kHeight;
  m_btnAdd.Create("+", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, h, h), this, kIdAdd);
  m_btnDelete.Create("-", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(h, 0, 2 * h, h), this, kIdDelete);
  // The arrows span 34 to 63, between the two square buttons and the tab area, which LayOut starts
  // at 65.
  m_wndArrows.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(2 * h, 0, 4 * h - 5, h), this, 0);
  LayOut();
  return TRUE;
}

void CPageTabBar::LayOut() {
  CRect client;
  GetClientRect(&client);
  const int h = kHeight;
  m_rcTabs = CRect(client.left + 4 * h - 3, client.top, client.right, client.top + h);
}

void CPageTabBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  LayOut();
}

// The base class is always asked for a horizontal layout, whatever the caller passed; its width is
// kept and the height becomes 17 plus the borders.
CSize CPageTabBar::CalcFixedLayout(BOOL bStretch, BOOL) {
  CSize size = CControlBar::CalcFixedLayout(bStretch, TRUE);
  size.cy = kHeight + m_cyTopBorder + m_cyBottomBorder;
  return size;
}

// ---- drawing ------------------------------------------------------------------------------------

void CPageTabBar::DoPaint(CDC* pDC) {
  LayOut();
  DrawTabs(pDC);
}

// Draws all tabs in page order and then the current one again in white. It also refreshes m_widths
// and m_nTabsWidth, which HitTab and OnHScroll read.
void CPageTabBar::DrawTabs(CDC* pDC) {
  if (m_rcTabs.IsRectEmpty()) return;
  const int W = m_rcTabs.Width(), H = m_rcTabs.Height();
  // Into a picture of the tab area first, then onto the bar in one block.
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  CBitmap picture;
  picture.CreateCompatibleBitmap(pDC, W, H);
  CBitmap* pOldBitmap = mem.SelectObject(&picture);
  const CRect area(0, 0, W, H);
  mem.FillRect(&area, &m_brushFace);
  CFont* pOldFont = mem.SelectObject(&m_font);
  mem.SetBkMode(TRANSPARENT);
  CPen black(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOldPen = mem.SelectObject(&black);
  CBrush white(RGB(255, 255, 255));

  // Every page has its width; the row is not limited to a number of tabs.
  m_widths.assign(static_cast<size_t>(std::max(0, m_nPageCount)), 0);
  m_nTabsWidth = 0;
  int x = m_nTabOffset + 6;
  CRect current;
  auto drawTab = [&](const CRect& text, CBrush* pFill, const std::string& label) {
    // A trapezoid, 6 wider on each side at the top than at the bottom. Neighbouring texts are 6
    // apart, so the slanted sides of adjacent tabs cross.
    const POINT outline[4] = {{text.left - 6, 0}, {text.right + 6, 0}, {text.right, H}, {text.left, H}};
    CBrush* pOldBrush = mem.SelectObject(pFill);
    mem.Polygon(outline, 4);
    mem.SelectObject(pOldBrush);
    CRect rc = text;
    mem.DrawText(label, &rc, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  };
  for (int i = 1; i <= m_nPageCount; ++i) {
    char label[16];
    std::snprintf(label, sizeof label, " %d ", i);
    CRect extent(x, 0, x, H);
    mem.DrawText(label, &extent, DT_CALCRECT | DT_CENTER | DT_SINGLELINE);
    const int l = extent.left, r = extent.right;
    const CRect text(l - 4, 0, r + 4, H);
    drawTab(text, &m_brushFace, label);
    // A label 14 wide gives a tab width of 22, and the next tab starts 28 further on.
    const int width = r - l + 8;
    m_widths[static_cast<size_t>(i - 1)] = width;
    // Only remembered here: drawn white now, its right side would be covered by the next tab.
    if (i == m_nCurrentPage + 1) current = text;
    x += width + 6;
    m_nTabsWidth += width + 6;
  }
  // The current tab lies in front.
  if (m_nCurrentPage >= 0 && m_nCurrentPage < m_nPageCount) {
    char label[16];
    std::snprintf(label, sizeof label, " %d ", m_nCurrentPage + 1);
    drawTab(current, &white, label);
  }
  mem.SelectObject(pOldPen);
  mem.SelectObject(pOldFont);
  pDC->BitBlt(m_rcTabs.left, m_rcTabs.top, W, H, &mem, 0, 0, SRCCOPY);
  // The picture stays selected until BitBlt has read it, and is taken out before the local objects
  // are destroyed, because GDI does not delete a bitmap that is still selected.
  mem.SelectObject(pOldBitmap);
}

// ---- the mouse, the arrows and the buttons ------------------------------------------------------

int CPageTabBar::HitTab(int x) const {
  const int d = x - m_nTabOffset - m_rcTabs.left;
  int start = 3;
  for (size_t i = 0; i < m_widths.size(); ++i) {
    // The ranges join without gaps. Widths 20 and 24 give the first tab d from 1 to 26 and the
    // second 27 to 56, the same step of width + 6 as in the drawing.
    if (d > start - 3 && d <= start + m_widths[i] + 3) return static_cast<int>(i);
    start += m_widths[i] + 6;
  }
  return -1;
}

void CPageTabBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_rcTabs.PtInRect(point)) {
    const int tab = HitTab(point.x);
    if (tab >= 0) {
      m_nCurrentPage = tab;
      InvalidateRect(&m_rcTabs, FALSE);
      // Posted, not sent, so the tab is already marked current when the view gets to the message.
      if (m_pView && m_pView->GetSafeHwnd()) m_pView->PostMessage(kMsgGoToPage, static_cast<WPARAM>(tab), 0);
    }
  }
  CControlBar::OnLButtonDown(nFlags, point);
}

// Moves the row 16 pixels per arrow click. A row 84 wide can go to -80, but -96 is refused because
// 96 is not below 84; other scroll codes change nothing.
void CPageTabBar::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  int offset = m_nTabOffset;
  if (nSBCode == SB_LINELEFT)
    offset += 16;
  else if (nSBCode == SB_LINERIGHT)
    offset -= 16;
  // The row never moves right of its start, nor out of sight to the left.
  if (offset != m_nTabOffset && offset <= 0 && -offset < m_nTabsWidth) {
    m_nTabOffset = offset;
    Invalidate();
  }
  CControlBar::OnHScroll(nSBCode, nPos, pScrollBar);
}

BOOL CPageTabBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(static_cast<DWORD>(wParam))) {
    case kIdAdd:
      OnAddPage();
      return TRUE;
    case kIdDelete:
      OnDeletePage();
      return TRUE;
    default:
      return CControlBar::OnCommand(wParam, lParam);
  }
}

void CPageTabBar::OnAddPage() {
  // At 100 pages one more is still added; at 101 the click does nothing.
  if (m_nPageCount > kMaxPagesToAdd) return;
  ++m_nPageCount;
  ++m_nCurrentPage;
  // The new page comes right after the one that was current.
  if (m_pView && m_pView->GetSafeHwnd())
    m_pView->PostMessage(kMsgAddPage, static_cast<WPARAM>(m_nCurrentPage), 0);
  InvalidateRect(&m_rcTabs, FALSE);
}

void CPageTabBar::OnDeletePage() {
  // The last remaining page cannot be deleted, so the count does not fall below 1 here.
  if (m_nPageCount < 2) return;
  if (MessageBox(LoadResString(59532), LoadResString(59452), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  // The bar's own count and index afterwards, whatever the view tells the bar while it deletes.
  const int count = m_nPageCount - 1;
  // Of 5 pages, deleting index 4 moves the selection to 3; deleting index 2 leaves it at 2, now
  // the page that followed.
  const int current = m_nCurrentPage == m_nPageCount - 1 ? m_nCurrentPage - 1 : m_nCurrentPage;
  // Sent, not posted, so the view has finished before the saved figures are stored. m_nCurrentPage
  // must still name the page to delete at this point.
  if (m_pView && m_pView->GetSafeHwnd())
    m_pView->SendMessage(kMsgDeletePage, static_cast<WPARAM>(m_nCurrentPage), 0);
  m_nPageCount = count;
  m_nCurrentPage = current;
  InvalidateRect(&m_rcTabs, FALSE);
}
