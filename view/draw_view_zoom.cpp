// The drawing view's zoom, scrolling and page navigation.
#include <algorithm>
#include <cmath>

#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/framework/key_state.h"
#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

// The two steps are reciprocals (1 / 1.414 = 0.70721...), so zooming in and then out comes back to
// the same zoom but for floating-point rounding. Change them together.
constexpr double kZoomStepIn = 1.414;
constexpr double kZoomStepOut = 0.7072135785007072;
constexpr LONG kMaxScrollPixels = 32768;  // the page with its margins stays below this on the screen
constexpr UINT kFitWholePage = 32886;
constexpr UINT kFitWidth = 33145;
constexpr UINT kFitHeight = 33146;
constexpr UINT kFitPresentation = 33166;

}  // namespace

// Document units: the page with a margin of half a work size on both sides, so its width is cx + 2
// * M. IsPointInPage tests the same area. Without a document the size is empty.
CSize CDrawView::PageWithMargins() const {
  const CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return CSize(0, 0);
  const LONG M = pDoc->GetHalfWorkSize();
  return CSize(pDoc->m_workSize.cx + 2 * M, pDoc->m_workSize.cy + 2 * M);
}

// The scroll position is not added before the conversion, so callers here use only the width and
// height: how much of the document the window shows at the current zoom. It must be read again
// after the zoom changes.
CRect CDrawView::ClientDocRect() {
  CRect rc;
  GetClientRect(&rc);
  ClientToDocRect(rc);
  return rc;
}

// The point is a position in the scroll area, in pixels. With the flag set, a point outside that
// area is dropped and both bars stay put; it is not pulled to the nearest edge. An axis is moved
// only when the scroll area is larger than the window along it.
void CDrawView::ScrollToClientPoint(CPoint topLeft, bool bClampToScrollArea) {
  const CSize total = GetTotalSize();
  if (bClampToScrollArea && !CRect(CPoint(0, 0), total).PtInRect(topLeft)) return;
  CRect client;
  GetClientRect(&client);
  if (total.cx > client.Width()) SetScrollPos(SB_HORZ, topLeft.x, TRUE);
  if (total.cy > client.Height()) SetScrollPos(SB_VERT, topLeft.y, TRUE);
}

// The zoom is changed first because the visible size and the pixel conversions that follow must
// all be at the new zoom. The centre less half the visible size gives the document point for the
// window's top left corner.
void CDrawView::ZoomIn(CPoint center) {
  const double old = m_screenMapper.m_zoom;
  m_screenMapper.m_zoom *= kZoomStepIn;
  const CRect visible = ClientDocRect();
  CPoint topLeft(center.x - visible.Width() / 2, center.y - visible.Height() / 2);
  DocToClient(topLeft);
  topLeft.x = std::max<LONG>(topLeft.x, 0);
  topLeft.y = std::max<LONG>(topLeft.y, 0);
  CSize total = PageWithMargins();
  DocToClientSize(total);
  // Checked before the scroll sizes are touched, so a refusal has only the zoom to put back. A
  // total of 20000 pixels grows to 28280 and passes; 30000 would become 42420 and is refused.
  if (total.cx >= kMaxScrollPixels || total.cy >= kMaxScrollPixels) {
    m_screenMapper.m_zoom = old;
    return;
  }
  SetScrollSizes(MM_TEXT, total);
  ScrollToClientPoint(topLeft, true);
  Invalidate(TRUE);
  UpdateRulers(0);
}

void CDrawView::ZoomOut(CPoint center) {
  const double old = m_screenMapper.m_zoom;
  const CSize oldTotal = GetTotalSize();
  // A scroll area of one pixel takes the scroll bars away, so the client area is measured at its
  // full size. This also loses the old sizes, which is why oldTotal is saved first for the refusal
  // below.
  SetScrollSizes(MM_TEXT, CSize(1, 1));
  m_screenMapper.m_zoom *= kZoomStepOut;
  const CRect visible = ClientDocRect();
  const CSize page = PageWithMargins();
  // The lower limit of the zoom: the window may show at most 16 times the page with its margins,
  // in each direction. With margins a page 20000 units wide allows 320000 visible units. The
  // 64-bit factor keeps the product from overflowing.
  if (visible.Width() > 16LL * page.cx || visible.Height() > 16LL * page.cy) {
    // Refused: the previous zoom, and its scroll sizes, stay.
    m_screenMapper.m_zoom = old;
    SetScrollSizes(MM_TEXT, oldTotal);
    return;
  }
  CPoint topLeft(center.x - visible.Width() / 2, center.y - visible.Height() / 2);
  DocToClient(topLeft);
  topLeft.x = std::max<LONG>(topLeft.x, 0);
  topLeft.y = std::max<LONG>(topLeft.y, 0);
  CSize total = page;
  DocToClientSize(total);
  SetScrollSizes(MM_TEXT, total);
  ScrollToClientPoint(topLeft, true);
  Invalidate(TRUE);
  UpdateRulers(0);
}

// Scales the zoom so that the rectangle, in document units, fits the window, then scrolls to the
// rectangle's top left corner. An empty or inverted rectangle changes nothing.
void CDrawView::ZoomToRect(const CRect& rect) {
  const CRect visible = ClientDocRect();
  const double cw = visible.Width(), ch = visible.Height();
  const double rw = rect.Width(), rh = rect.Height();
  if (rw <= 0 || rh <= 0 || cw <= 0 || ch <= 0) return;  // nothing to fit
  // The smaller of the two ratios, so the whole rectangle fits. If the window shows 1000 x 500
  // units and the rectangle is 100 x 100, then 1 < 2 and the height decides: the factor is 5, and
  // the rectangle takes 500 of the 1000 units across.
  const double factor = rw / rh < cw / ch ? ch / rh : cw / rw;
  const double old = m_screenMapper.m_zoom;
  // A factor below one millionth counts as zero and leaves the zoom alone.
  if (std::trunc(factor * 1000000) != 0) m_screenMapper.m_zoom *= factor;
  CSize total = PageWithMargins();
  DocToClientSize(total);
  if (total.cx >= kMaxScrollPixels || total.cy >= kMaxScrollPixels) {
    m_screenMapper.m_zoom = old;
    Invalidate(TRUE);
    return;
  }
  // The resulting zoom has the same lower bound. Here the method goes on at the old zoom and still
  // scrolls to the rectangle, so the total has to be worked out again.
  if (std::trunc(m_screenMapper.m_zoom * 1000000) == 0) {
    m_screenMapper.m_zoom = old;
    total = PageWithMargins();
    DocToClientSize(total);
  }
  SetScrollSizes(MM_TEXT, total);
  // The page origin depends on the zoom and the window, and the mapper keeps it negated. It must
  // be renewed before DocToClient, or the corner would be converted with the old origin.
  CPoint origin;
  ComputePageOrigin(origin);
  m_screenMapper.m_originX = -origin.x;
  m_screenMapper.m_originY = -origin.y;
  CPoint topLeft = rect.TopLeft();
  DocToClient(topLeft);
  ScrollToClientPoint(topLeft, true);
  Invalidate(TRUE);
  UpdateRulers(0);
}

// Sets the zoom outright instead of scaling the current one, and centres the page in the window.
// The presentation mode branches off and leaves the zoom as it is.
void CDrawView::ZoomToFit(UINT mode) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc || !GetSafeHwnd()) return;
  if (mode == kFitPresentation) {
    FitForPresentation();
    return;
  }
  const CSize oldTotal = GetTotalSize();
  SetScrollSizes(MM_TEXT, CSize(1, 1));
  CRect client;
  GetClientRect(&client);
  const double cw = client.Width(), ch = client.Height();
  const double W = pDoc->m_workSize.cx, H = pDoc->m_workSize.cy;
  if (cw < 1 || ch < 1 || W <= 0 || H <= 0) {
    SetScrollSizes(MM_TEXT, oldTotal);  // a page without size cannot be fitted
    return;
  }
  const double px = m_screenMapper.m_pixelsPerUnitX, py = m_screenMapper.m_pixelsPerUnitY;
  // The factor 1.2 leaves a border: a page 1000 pixels wide at zoom 1 in a 1200 pixel window gets
  // zoom 1, so the page fills five sixths of the window.
  const double byWidth = cw / (px * W * 1.2), byHeight = ch / (py * H * 1.2);
  // A mode other than width or height fits the whole page, by the tighter direction: a page of 2:1
  // in a square window is fitted by its width.
  if (mode == kFitWidth)
    m_screenMapper.m_zoom = byWidth;
  else if (mode == kFitHeight)
    m_screenMapper.m_zoom = byHeight;
  else
    m_screenMapper.m_zoom = W / H > cw / ch ? byWidth : byHeight;

  CSize total = PageWithMargins();
  DocToClientSize(total);
  SetScrollSizes(MM_TEXT, total);
  const CRect visible = ClientDocRect();
  // The document point for the window's top left corner that puts the page's middle in the
  // window's middle. With 1200 units visible and a page of 1000 it is -100; with 500 visible it is
  // 249, so the page is cut equally at both ends.
  CPoint target(-static_cast<LONG>(((visible.Width() - W) + 1) * 0.5),
                -static_cast<LONG>(((visible.Height() - H) + 1) * 0.5));
  CPoint origin;
  ComputePageOrigin(origin);
  m_screenMapper.m_originX = -origin.x;
  m_screenMapper.m_originY = -origin.y;
  DocToClient(target);
  SetScrollPos(SB_HORZ, target.x, TRUE);
  SetScrollPos(SB_VERT, target.y, TRUE);
  if (CChildFrame* pFrame = GetChildFrame()) pFrame->ShowPageTabs(!m_bLabelMode);
  Invalidate(TRUE);
  UpdateRulers(0);
}

// Expects a document; ZoomToFit checks for one before calling. The presentation starts on the
// first page with nothing selected.
void CDrawView::FitForPresentation() {
  CDrawDoc* pDoc = GetDocument();
  SetScrollSizes(MM_TEXT, CSize(1, 1));
  CRect client;
  GetClientRect(&client);
  if (client.Width() < 1 || client.Height() < 1) return;
  // Scroll sizes below the screen's: the window that covers it shows no scroll bars.
  CRect desktop;
  GetDesktopWindow()->GetWindowRect(&desktop);
  SetScrollSizes(MM_TEXT,
                 CSize(std::max<LONG>(desktop.Width() - 50, 1), std::max<LONG>(desktop.Height() - 50, 1)));
  SetScrollPos(SB_HORZ, 0, TRUE);
  SetScrollPos(SB_VERT, 0, TRUE);
  if (CChildFrame* pFrame = GetChildFrame()) pFrame->ShowPageTabs(FALSE);
  // The tool is ended while its own page is still current.
  if (pDoc->m_nCurrentPage != 0) {
    EndCurrentTool();
    pDoc->SetCurrentPage(0);
    RefreshPageTabs(pDoc->m_nCurrentPage);
  }
  m_selection.clear();
  Invalidate(FALSE);
}

// 0 renews both rulers, 1 only the left one (vertical scrolling), 2 only the top one (horizontal
// scrolling).
void CDrawView::UpdateRulers(int which) {
  CChildFrame* pFrame = GetChildFrame();
  if (!pFrame) return;
  // The rulers draw through the screen mapper: its origin follows the zoom and the window's size
  // now, not at the view's next paint, which may come after the rulers'.
  if (GetDocument() && !IsPresenting()) {
    CPoint origin;
    ComputePageOrigin(origin);
    m_screenMapper.m_originX = -origin.x;
    m_screenMapper.m_originY = -origin.y;
  }
  const CPoint pos = GetScrollPosition();
  if (which == 0 || which == 1) {
    pFrame->m_wndRulerLeft.m_nScrollOffset = pos.y;
    if (pFrame->m_wndRulerLeft.GetSafeHwnd()) pFrame->m_wndRulerLeft.Invalidate();
  }
  if (which == 0 || which == 2) {
    pFrame->m_wndRulerTop.m_nScrollOffset = pos.x;
    if (pFrame->m_wndRulerTop.GetSafeHwnd()) pFrame->m_wndRulerTop.Invalidate();
  }
}

// The margins count as part of the page. The point must already include the scroll position, as
// none is added here.
BOOL CDrawView::IsPointInPage(CPoint clientPoint) {
  const CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return FALSE;
  ClientToDoc(clientPoint);
  const LONG M = pDoc->GetHalfWorkSize();
  const CRect area(-M, -M, pDoc->m_workSize.cx + M, pDoc->m_workSize.cy + M);
  return area.PtInRect(clientPoint);
}

int CDrawView::GoNextPage() {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return 0;
  // SendMessage returns only after OnGoToPage has run, so the page returned below is the one now
  // current. On the last page nothing is sent.
  if (pDoc->m_nCurrentPage < pDoc->GetPageCount() - 1)
    SendMessage(kMsgGoToPage, static_cast<WPARAM>(pDoc->m_nCurrentPage + 1));
  return pDoc->m_nCurrentPage;
}

int CDrawView::GoPrevPage() {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return 0;
  if (pDoc->m_nCurrentPage >= 1) SendMessage(kMsgGoToPage, static_cast<WPARAM>(pDoc->m_nCurrentPage - 1));
  return pDoc->m_nCurrentPage;
}

BOOL CDrawView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  if (!CScrollView::OnScrollBy(sizeScroll, bDoScroll)) return FALSE;
  if (bDoScroll) {
    UpdateActiveItem();
    // The uncovered strip is painted now, with any drag feedback put back into it.
    UpdateWindow();
    if (sizeScroll.cx != 0) UpdateRulers(2);
    if (sizeScroll.cy != 0) UpdateRulers(1);
  }
  return TRUE;
}

BOOL CDrawView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (IsPresenting()) {
    if (zDelta < 0)
      GoNextPage();
    else
      GoPrevPage();
    return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
  }
  // Outside the presentation the wheel scrolls: three lines a notch, sideways with Shift.
  const LONG notches = -zDelta / WHEEL_DELTA;
  // The division drops fractions: a delta smaller than one notch scrolls nothing and is not saved
  // up. A delta of -240 gives 2 notches, six lines down.
  if (notches == 0) return TRUE;
  if (nFlags & MK_SHIFT)
    OnScrollBy(CSize(notches * 3 * std::max<LONG>(m_lineDev.cx, 1), 0), TRUE);
  else
    OnScrollBy(CSize(0, notches * 3 * std::max<LONG>(m_lineDev.cy, 1)), TRUE);
  return TRUE;
}

BOOL CDrawView::PreTranslateMessage(MSG* pMsg) {
  // Returning TRUE swallows the key before it is translated or dispatched, so a new presentation
  // key must be added to this list to have an effect.
  if (IsPresenting() && pMsg->message == WM_KEYDOWN) {
    switch (pMsg->wParam) {
      case VK_F8:
      case VK_ESCAPE:
      case VK_NEXT:
      case VK_PRIOR:
      case VK_HOME:
      case VK_END:
        break;
      default:
        return TRUE;
    }
  }
  return CScrollView::PreTranslateMessage(pMsg);
}

// ---- page messages -----------------------------------------------------------------------------

void CDrawView::RefreshPageTabs(int current) {
  CChildFrame* pFrame = GetChildFrame();
  CDrawDoc* pDoc = GetDocument();
  if (!pFrame || !pDoc) return;
  pFrame->m_wndPageTabs.m_nPageCount = pDoc->GetPageCount();
  pFrame->m_wndPageTabs.m_nCurrentPage = current;
  if (pFrame->m_wndPageTabs.GetSafeHwnd()) pFrame->m_wndPageTabs.Invalidate(TRUE);
}

LRESULT CDrawView::OnAddPage(int index) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return 0;
  EndFitFrameFor(-1);
  EndCurrentTool();
  pDoc->AddPage(index);
  m_selection.clear();
  RefreshPageTabs(pDoc->m_nCurrentPage);
  Invalidate(TRUE);
  return 0;
}

LRESULT CDrawView::OnDeletePage(int index) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return 0;
  EndFitFrameFor(-1);
  // The page's objects are freed with it: no tool and no undo record may keep them.
  EndCurrentTool();
  m_selection.clear();
  // The count shows whether the page was really deleted. If not, the history stays; if so, it goes
  // as a whole, steps on other pages included.
  const int before = pDoc->GetPageCount();
  pDoc->DeletePage(index);
  if (pDoc->GetPageCount() != before) ClearUndo();
  RefreshPageTabs(pDoc->m_nCurrentPage);
  Invalidate(TRUE);
  return 0;
}

LRESULT CDrawView::OnGoToPage(int index) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return 0;
  // Fetched before the switch, to compare its background settings with the new page's.
  COnePage* pOld = pDoc->GetCurrentPage();
  EndFitFrameFor(-1);
  EndCurrentTool();
  pDoc->SetCurrentPage(index);
  m_selection.clear();
  RefreshPageTabs(pDoc->m_nCurrentPage);
  if (IsPresenting()) {
    // The new page's picture, shown with its transition from what the window shows now: the
    // window is not erased first, and the background around the page is left as it is when the
    // new page's is the same.
    COnePage* pNew = pDoc->GetCurrentPage();
    // Must be decided before FreePresentationPage, since it tests the page picture still on show.
    // With a gradient the settings at index 9 to 46 must match; without one they are not compared.
    m_bKeepPresentationBackground =
        m_pPresentationPage && pOld && pNew &&
        (!m_bPresentationGradient ||
         std::equal(pOld->GetSettings() + 9, pOld->GetSettings() + 47, pNew->GetSettings() + 9));
    FreePresentationPage();
    ShowPresentationPage(nullptr, 0);
    m_bPageEffect = TRUE;
    Invalidate(FALSE);
    return 0;
  }
  m_bPageEffect = TRUE;
  Invalidate(TRUE);
  return 0;
}

LRESULT CDrawView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMsgAddPage:
      return OnAddPage(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case kMsgDeletePage:
      return OnDeletePage(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case kMsgGoToPage:
      return OnGoToPage(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<CWnd*>(lParam) != this && m_nToolCallDepth == 0) OnCaptureLost();
      break;
    default:
      break;
  }
  return CScrollView::WindowProc(message, wParam, lParam);
}

// ---- commands ----------------------------------------------------------------------------------

namespace {

// The document point in the middle of the window (integer halving).
CPoint WindowCentre(CDrawView* pView) {
  CRect rc;
  pView->GetClientRect(&rc);
  // The mapper's pixel coordinates run over the whole scroll area, so the scroll position is added
  // before converting.
  rc.OffsetRect(pView->GetScrollPosition());
  pView->ClientToDocRect(rc);
  return CPoint(rc.left + (rc.right - rc.left) / 2, rc.top + (rc.bottom - rc.top) / 2);
}

}  // namespace

void CDrawView::OnViewZoomIn() {
  ZoomIn(WindowCentre(this));
  CalcSelectionBounds();
}

void CDrawView::OnViewZoomOut() {
  ZoomOut(WindowCentre(this));
  CalcSelectionBounds();
}

void CDrawView::OnViewWholePage() { ZoomToFit(kFitWholePage); }

void CDrawView::OnViewFitHeight() { ZoomToFit(kFitHeight); }

void CDrawView::OnViewFitWidth() { ZoomToFit(kFitWidth); }

void CDrawView::OnViewZoomSelection() {
  CRect bounds;
  if (!UnionObjectBounds(m_selection, bounds)) return;
  // The added edges also give a selection without width or height, such as a straight line, a size
  // that ZoomToRect accepts: a width of 0 becomes 8017. As the view scrolls to the widened corner,
  // the selection stands in from the window's left and top.
  bounds.left -= 8000;
  bounds.top -= 8000;
  bounds.right += 17;
  bounds.bottom += 17;
  ZoomToRect(bounds);
  CalcSelectionBounds();
}
