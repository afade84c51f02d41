// The drawing view's coordinate conversion, page drawing and invalidation.
#include <algorithm>

#include "model/draw_doc.h"
#include "model/geometry/gdi_utils.h"
#include "model/gradation.h"
#include "model/one_page.h"
#include "platform/framework/print_info.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

// The page and the tile (row and column from 1) a tiled print page shows.
struct TileChoice {
  // Counted from 0, as SetCurrentPage takes it, while the row and column count from 1.
  int page = 0;
  int row = 0;
  int column = 0;
};

}  // namespace

// ---- conversion --------------------------------------------------------------------------------

void CDrawView::ClientToDoc(POINT& point) const { m_screenMapper.DeviceToDocPoint(point); }

LONG CDrawView::ClientToDocLength(LONG length) const { return m_screenMapper.DeviceToDocLength(length); }

void CDrawView::ClientToDocRect(RECT& rect) const { m_screenMapper.DeviceToDocRect(rect); }

void CDrawView::ClientToDocSize(SIZE& size) const { m_screenMapper.DeviceToDocSize(size); }

void CDrawView::DocToClient(POINT& point) const { m_screenMapper.DocToDevicePoint(point); }

void CDrawView::DocToClientSize(SIZE& size) const { m_screenMapper.DocToDeviceSize(size); }

void CDrawView::DocToClientRect(RECT& rect) const { m_screenMapper.DocToDeviceRect(rect); }

LONG CDrawView::DocToClientLength(LONG length) const { return m_screenMapper.DocToDeviceLength(length); }

// Gives the distance in document units from the view's corner to the page. The mapper's origin is
// set to 0 for the measurement and stays there, so the caller has to store the result, negated, as
// OnDraw does.
void CDrawView::ComputePageOrigin(CPoint& origin) {
  m_screenMapper.m_originX = 0;
  m_screenMapper.m_originY = 0;
  CRect visible;
  GetClientRect(&visible);
  ClientToDocRect(visible);
  const CDrawDoc* pDoc = GetDocument();
  const LONG W = pDoc ? pDoc->m_workSize.cx : 0, H = pDoc ? pDoc->m_workSize.cy : 0;
  const LONG M = pDoc ? pDoc->GetHalfWorkSize() : 0;
  const LONG vw = visible.Width(), vh = visible.Height();
  // The page is centred only when the view has room for it and a margin M on both sides; otherwise
  // it starts at M. With W = 1000 and M = 100, a view 1500 units wide gives 501 * 0.5, cut to 250,
  // and one 1100 units wide gives 100.
  origin.x = vw > W + 2 * M ? static_cast<LONG>(((vw - W) + 1) * 0.5) : M;
  origin.y = vh > H + 2 * M ? static_cast<LONG>(((vh - H) + 1) * 0.5) : M;
}

void CDrawView::ResyncScrollSizes(LONG width, LONG height) {
  const CDrawDoc* pDoc = GetDocument();
  const LONG M = pDoc ? pDoc->GetHalfWorkSize() : 0;
  // The same margin on both sides as ComputePageOrigin leaves: a width of 1000 with M = 100
  // scrolls over 1200 units. The total is then turned into pixels, the unit of MM_TEXT, so it
  // holds for the mapper's present scale only.
  CSize total(width + 2 * M, height + 2 * M);
  DocToClientSize(total);
  SetScrollSizes(MM_TEXT, total);
}

// ---- preparing and drawing ---------------------------------------------------------------------

void CDrawView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CScrollView::OnPrepareDC(pDC, pInfo);
  if (!pDC) return;
  // Set after the base class has prepared the DC, so that MM_TEXT holds whatever mode the base
  // selected: the mappers already deliver pixels.
  pDC->SetMapMode(MM_TEXT);
  if (!pInfo) return;  // the screen

  CDrawDoc* pDoc = GetDocument();
  if (!pDC->IsPrinting()) {
    m_screenMapper.m_originX = 0;
    m_screenMapper.m_originY = 0;
  } else if (!m_printMapper.m_bClip) {
    // Fitted: one page on the printable area. The tile's height and width are the mapper's two
    // reserved words, which the print preparation fills.
    m_printMapper.m_clipRect = CRect(0, 0, static_cast<LONG>(m_printMapper.m_reserved[1]),
                                     static_cast<LONG>(m_printMapper.m_reserved[0]));
    // Print pages count from 1 and document pages from 0: print page 3 shows page index 2.
    if (pDoc) pDoc->SetCurrentPage(static_cast<int>(pInfo->m_nCurPage) - 1);
    m_printMapper.m_originX = 0;
    m_printMapper.m_originY = 0;
  } else if (pDoc) {
    // The scale comes from the printer's own resolution and must be set before the sheet offset is
    // converted with DocToDeviceLength below.
    m_printMapper.m_pixelsPerUnitX = pDC->GetDeviceCaps(LOGPIXELSX) * kInchPerDocUnit;
    m_printMapper.m_pixelsPerUnitY = pDC->GetDeviceCaps(LOGPIXELSY) * kInchPerDocUnit;
    const LONG tileHeight = static_cast<LONG>(m_printMapper.m_reserved[0]);
    const LONG tileWidth = static_cast<LONG>(m_printMapper.m_reserved[1]);
    // The chosen tiles are counted over the pages to print (the mapper's page base to its page
    // value), page by page; the n-th one is printed.
    const int rows = m_nTileRows, cols = m_nTileColumns;
    // Counts down over the chosen tiles; the one that brings it to 0 is printed. With three tiles
    // chosen on each page, print page 4 passes the three of the first page and takes the first
    // chosen one of the second.
    int n = static_cast<int>(pInfo->m_nCurPage);
    TileChoice found;
    bool bFound = false;
    // The page base counts from 1 and the page value is the last page, included: 2 and 4 visit the
    // indices 1, 2 and 3.
    for (int page = m_printMapper.m_pageBase - 1; page < m_printMapper.m_pageValue && !bFound; ++page) {
      if (!pDoc->SetCurrentPage(page)) break;
      CRect bounds;
      pDoc->GetPageBounds(&bounds);
      // A wide or square page is counted along its rows, a tall one down its columns. With 2 rows
      // and 3 columns, k = 3 is row 1, column 0 on a wide page and row 1, column 1 on a tall one
      // (both from 0).
      const bool byRows = bounds.Width() >= bounds.Height();
      for (int k = 0; k < rows * cols && !bFound; ++k) {
        const int r = byRows ? k / cols : k % rows;
        const int c = byRows ? k % cols : k / rows;
        // The flags are stored row by row whichever way the tiles are counted. A tile beyond the
        // end of the flags counts as not chosen, and n goes down only for a chosen tile because
        // its test comes last.
        const size_t index = static_cast<size_t>(r) * cols + c;
        if (index < m_tileFlags.size() && m_tileFlags[index] != 0 && --n == 0) {
          found = TileChoice{page, r + 1, c + 1};
          bFound = true;
        }
      }
    }
    if (bFound) {
      pDoc->SetCurrentPage(found.page);
      m_nTileRow = found.row;
      m_nTileColumn = found.column;
      // The tile's corner in device pixels: row 2, column 3 with tiles of 4000 by 6000 starts at
      // (8000, 6000).
      CPoint origin((found.column - 1) * tileWidth, (found.row - 1) * tileHeight);
      // The first tile of a 2 by 2 split would start at (0, 0); it starts at the sheet offset
      // instead, converted from document units to pixels.
      if (rows == 2 && cols == 2 && found.row == 1 && found.column == 1) {
        LONG ox = m_printMapper.m_sheetOffsetX, oy = m_printMapper.m_sheetOffsetY;
        origin = CPoint(m_printMapper.DocToDeviceLength(ox), m_printMapper.DocToDeviceLength(oy));
      }
      m_printMapper.m_clipRect = CRect(origin, CSize(tileWidth, tileHeight));
      m_printMapper.m_originX = origin.x;
      m_printMapper.m_originY = origin.y;
    }
  }
  // The label fields of every printed page read their records through the mapper.
  const bool bText = m_nLabelSource == kLabelSourceText;
  // One of the two pointers is set and the other cleared, so that no source from an earlier page
  // stays behind. Both point to members of the view, which keeps ownership.
  m_printMapper.m_pRecordSource = bText ? nullptr : &m_labelRS;
  m_printMapper.m_pTextRecords = bText ? &m_textRecords : nullptr;
  m_printMapper.m_currentPage = static_cast<int>(pInfo->m_nCurPage);
}

void CDrawView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  if (client.Width() < 1 || client.Height() < 1) return;
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  const bool presenting = IsPresenting();
  // The origin is worked out again at each screen paint, since it depends on the window's size and
  // the mapper's scale. A page 250 units inside the view is stored as -250.
  if (!pDC->IsPrinting() && !presenting) {
    CPoint origin;
    ComputePageOrigin(origin);
    m_screenMapper.m_originX = -origin.x;
    m_screenMapper.m_originY = -origin.y;
  }
  CBrush background;
  if (!background.CreateSolidBrush(pDoc->m_paperColor)) return;

  if (pDC->IsPrinting()) {
    // OnPrepareDC set the print origin in device pixels, while the screen origin above is in
    // document units; the flag is set to match before each kind of drawing.
    m_printMapper.m_bDeviceOrigin = TRUE;
    pDoc->Draw(pDC, m_printMapper.m_clipRect, &m_printMapper, nullptr);
    return;
  }

  m_screenMapper.m_bDeviceOrigin = FALSE;
  CRect clip;
  pDC->GetClipBox(&clip);
  if (presenting) {
    DrawPresentationPage(pDC);
  } else {
    // This fill is what clears the old contents, as OnEraseBkgnd leaves the window alone outside
    // the presentation. The order then decides what covers what: the objects lie over the grid and
    // the page frame, the guidelines over the objects.
    pDC->FillRect(&clip, &background);
    if (m_bGrid) DrawGrid(pDC, clip);
    DrawPage(pDC, clip);
    pDoc->Draw(pDC, clip, &m_screenMapper, nullptr);
    DrawGuidelines(pDC, clip);
  }

  if (!presenting && m_toolMode == kToolCurve) m_curveTool.DrawPending(this, pDC);

  // The selection marks go last, by XOR; while this view holds the capture a drag has them down
  // (the node tool's stay up: its drags move them).
  if (!m_screenMapper.m_bWindowOrigin && m_toolMode == kToolNodeEdit) m_nodeTool.PaintMarks(pDC, this);
  if (!m_screenMapper.m_bWindowOrigin && !m_selection.empty() && CWnd::GetCapture() != this) {
    if (m_toolMode == kToolSelect) {
      CalcSelectionBounds();
      m_selectTool.DrawTracker(pDC, this);
    } else if (m_toolMode == kToolSplit) {
      CalcSelectionBounds();
      DrawSplitFrame(pDC);
    }
  }
  // A drag's feedback is on the screen around the repainted area: it is put back inside it too.
  if (m_feedback) m_feedback(pDC);
}

void CDrawView::DrawPage(CDC* pDC, const RECT&) {
  const CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  CRect page(0, 0, pDoc->m_workSize.cx, pDoc->m_workSize.cy);
  DocToClientRect(page);
  CPen grey(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
  CPen* pOldPen = pDC->SelectObject(&grey);
  // The hollow brush leaves the grid inside the frame visible, which was drawn before it.
  CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
  pDC->Rectangle(&page);
  // The old pen goes back before the local one is destroyed: GDI objects must not be deleted while
  // selected.
  pDC->SelectObject(pOldPen);
  if (pOldBrush) pDC->SelectObject(pOldBrush);
  CBrush black(RGB(0, 0, 0));
  // The shadow is 5 pixels wide at any zoom. For a page from (10, 10) to (110, 210) the right
  // strip is (110, 15) to (115, 210) and the bottom one (15, 210) to (115, 215), which takes the
  // corner.
  const CRect right(page.right, page.top + 5, page.right + 5, page.bottom);
  const CRect bottom(page.left + 5, page.bottom, page.right + 5, page.bottom + 5);
  pDC->FillRect(&right, &black);
  pDC->FillRect(&bottom, &black);
}

void CDrawView::DrawGrid(CDC* pDC, const RECT& clip) {
  const CDrawDoc* pDoc = GetDocument();
  // A gap of 0 or less would keep the loops below from ending; lines closer than 5 pixels are not
  // drawn.
  if (!pDoc || m_nGridGap <= 0 || DocToClientLength(m_nGridGap) < 5) return;
  CRect area = clip;
  ClientToDocRect(area);
  area.left = std::max<LONG>(area.left, 0);
  area.top = std::max<LONG>(area.top, 0);
  const LONG g = m_nGridGap, W = pDoc->m_workSize.cx, H = pDoc->m_workSize.cy;
  CPen pen(PS_SOLID, 1, m_gridColor);
  CPen* pOldPen = pDC->SelectObject(&pen);
  const COLORREF oldBk = pDC->SetBkColor(pDoc->m_paperColor);
  // Grid lines outside the area are skipped before they are converted.
  for (LONG x = g; x <= W && x < area.right + g - 1; x += g) {
    // The area is widened by almost one gap on each side: for 250 to 430 with a gap of 100, the
    // lines at 200, 300, 400 and 500 are drawn and the one at 100 is skipped.
    if (x < area.left - g + 1) continue;
    // LineTo leaves out its end point, so the line runs one unit past the area; where the area
    // reaches below the page, it ends at H.
    CPoint a(x, area.top), b(x, area.bottom <= H ? area.bottom + 1 : H);
    DocToClient(a);
    DocToClient(b);
    pDC->MoveTo(a);
    pDC->LineTo(b);
  }
  for (LONG y = g; y <= H && y < area.bottom + g - 1; y += g) {
    if (y < area.top - g + 1) continue;
    CPoint a(area.left, y), b(std::min(area.right, W) + 1, y);
    DocToClient(a);
    DocToClient(b);
    pDC->MoveTo(a);
    pDC->LineTo(b);
  }
  pDC->SetBkColor(oldBk);
  pDC->SelectObject(pOldPen);
}

// Each path returns TRUE, which tells Windows that no erasing is left to do.
BOOL CDrawView::OnEraseBkgnd(CDC* pDC) {
  if (!IsPresenting()) return TRUE;  // OnDraw paints everything
  // The presentation's paint covers the whole window, the page by its picture: erasing first
  // would show the background alone for a moment where the page is.
  if (m_pPresentationPage) return TRUE;
  DrawPresentationBackground(pDC);
  return TRUE;
}

// ---- invalidation ------------------------------------------------------------------------------

namespace {

// Logical client coordinates to device pixels, as LPtoDP of a DC the view prepared does.
CRect ToDevice(const CScrollView& view, const RECT& rc) {
  CRect r(rc);
  // Scrolled down by 300, a rectangle whose top is at 500 lies at 200 in the window.
  r.OffsetRect(-view.GetScrollPosition().x, -view.GetScrollPosition().y);
  return r;
}

}  // namespace

void CDrawView::InvalClientRect(int left, int top, int right, int bottom, int inflate) {
  if (!GetSafeHwnd()) return;
  CRect rc = ToDevice(*this, CRect(left, top, right, bottom));
  // Added after the shift, so the margin is in pixels and does not depend on the zoom.
  if (inflate != 0) rc.InflateRect(inflate, inflate);
  InvalidateRect(&rc, FALSE);
}

void CDrawView::InvalDocRect(const RECT& docRect, int inflate) {
  CRect rc(docRect);
  DocToClientRect(rc);
  InvalClientRect(rc, inflate);
}

// The first rectangle is also the result: it grows to hold both, in document units, before it is
// invalidated. From (0, 0, 10, 10) and (20, 20, 30, 30) it becomes (0, 0, 30, 30).
void CDrawView::InvalUnion(RECT& first, const RECT& second) {
  CRect u;
  u.UnionRect(first, second);
  first = u;
  InvalDocRect(first, 8);
}

void CDrawView::InvalObj(CDrawObj* pObj) {
  if (!pObj || !GetSafeHwnd()) return;
  CRect rc = pObj->m_position;
  DocToClientRect(rc);
  // The line's width in pixels, but at least 50: a 12 pixel line gets 50, an 80 pixel one 80.
  const LONG margin = std::max<LONG>(DocToClientLength(pObj->m_lineWidth), 50);
  rc = ToDevice(*this, rc);
  rc.InflateRect(margin, margin);
  InvalidateRect(&rc, FALSE);
}

void CDrawView::InvalObjList(const CDrawObjList& objects) {
  CRect bounds;
  // One rectangle is invalidated for the whole list, so the space between the objects is repainted
  // too.
  if (!UnionObjectBounds(objects, bounds)) return;
  DocToClientRect(bounds);
  InvalClientRect(bounds, 50);
}

void CDrawView::InvalObjPair(CDrawObj* pFirst, CDrawObj* pSecond) {
  if (!pFirst || !pSecond) {
    // With one object missing the other is invalidated alone; with both missing InvalObj gets null
    // and returns.
    InvalObj(pFirst ? pFirst : pSecond);
    return;
  }
  if (!GetSafeHwnd()) return;
  CRect rc;
  rc.UnionRect(pFirst->m_position, pSecond->m_position);
  DocToClientRect(rc);
  rc = ToDevice(*this, rc);
  // The wider of the two lines decides for both: 20 and 70 pixels give a margin of 70.
  const LONG margin =
      std::max<LONG>({50, DocToClientLength(pFirst->m_lineWidth), DocToClientLength(pSecond->m_lineWidth)});
  rc.InflateRect(margin, margin);
  InvalidateRect(&rc, FALSE);
}
