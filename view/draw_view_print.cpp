// The drawing view's printing and print preview: the program's own print dialog in place of the
// standard one, the number of pages (the document's, or the sheets of a label merge), the printer
// mapping of a print fitted to the paper or at actual size over chosen sheets, the sheet label
// and crop marks of every printed sheet, and what the end of a job puts back.
//
// The print dialog writes its results into the view: the actual-size flag (the printer mapper's
// clip flag), the chosen sheets (m_tileFlags, row by row) and their number (the mapper's sheets
// per page), the sheet offset of a label sheet, and the two options. OnPrepareDC picks the page
// and the sheet of every printed page from them.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "dialogs/exchange/file_print_preview.h"
#include "labels/label_print.h"
#include "model/draw_doc.h"
#include "model/geometry/bezier.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDD_FILE_PRINT = 1511;
constexpr UINT IDS_NOTHING_TO_PRINT = 59714;
constexpr LONG kFitSpare = 1000;        // the fitted page keeps 1 mm to spare
constexpr LONG kCropMarkLength = 500;   // HIMETRIC: 5 mm
constexpr int kSheetLabelPoints = 100;  // tenths of a point
constexpr UINT kMaxPrintPage = 0xFFFF;  // the print dialog's page numbers are 16-bit

// The main frame's bars of the tools that have one, by tool mode.
constexpr std::pair<int, UINT> kToolBars[] = {
    {kToolNodeEdit, 363}, {kToolBasicShape, 347}, {kToolFigure, 345}, {kToolPaint, 362}};

// The size of what one page prints: the label sheet of a document with a print template, else
// the page.
CSize PrintedPageSize(const CDrawDoc& doc) {
  return doc.m_templatePath.empty() ? doc.m_workSize : doc.m_templateSize;
}

// The printer pixels of a document length at the printer's resolution, as the print dialog lays
// out its sheets: the printable size in document units.
LONG DeviceToDocUnits(int pixels, int pixelsPerInch) {
  return static_cast<LONG>(static_cast<double>(pixels) / pixelsPerInch * 25.4 * 1000 + 0.5);
}

// "%d-%d" of the sheet being printed: at actual size the page and the sheet's number in its grid
// (row by row), fitted the page and the last page of the range.
std::string SheetLabelText(const CDrawView& view, const CPrintInfo& info) {
  const CCoordMapper& m = view.m_printMapper;
  char text[32];
  if (m.m_bClip) {
    const int chosen = std::max(1, m.m_sheetsPerPage);
    std::snprintf(text, sizeof text, "%d-%d", (static_cast<int>(info.m_nCurPage) - 1) / chosen + m.m_pageBase,
                  (view.m_nTileRow - 1) * view.m_nTileColumns + view.m_nTileColumn);
  } else {
    std::snprintf(text, sizeof text, "%d-%d", static_cast<int>(info.m_nCurPage),
                  static_cast<int>(info.GetMaxPage()));
  }
  return text;
}

// The sheet label, centred across the sheet and standing on its bottom edge, in a 10-point font
// on the paper.
void DrawSheetLabel(const CDrawView& view, CDC* pDC, const CPrintInfo& info) {
  const CPoint oldOrigin = pDC->SetViewportOrg(0, 0);
  CFont font;
  if (font.CreatePointFont(kSheetLabelPoints, "System", pDC)) {
    CFont* pOldFont = pDC->SelectObject(&font);
    const std::string text = SheetLabelText(view, info);
    const CSize extent = pDC->GetTextExtent(text);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int x = (view.m_printMapper.m_clipRect.Width() - extent.cx) / 2;
    const int y = static_cast<int>(view.m_printMapper.m_reserved[0]) - tm.tmHeight;
    pDC->TextOut(x, y, text);
    pDC->SelectObject(pOldFont);
  }
  pDC->SetViewportOrg(oldOrigin);
}

// The crop marks of a sheet printed at actual size: an L at each corner and a tick at the middle
// of each edge of the printed area, which is the whole sheet inside the grid and the part of the
// page on it for a sheet in the last row or column.
void DrawCropMarks(const CDrawView& view, const CDrawDoc& doc, CDC* pDC) {
  const CCoordMapper& m = view.m_printMapper;
  const CPoint oldOrigin = pDC->SetViewportOrg(0, 0);
  CPen pen;
  if (!pen.CreatePen(PS_DASHDOT, 1, RGB(0, 0, 0))) {
    pDC->SetViewportOrg(oldOrigin);
    return;
  }
  CPen* pOldPen = pDC->SelectObject(&pen);

  CRect clip;
  pDC->GetClipBox(&clip);
  CRect r = clip;
  if (view.m_nTileRow >= view.m_nTileRows || view.m_nTileColumn >= view.m_nTileColumns) {
    const CPoint tile((view.m_nTileColumn - 1) * static_cast<LONG>(m.m_reserved[1]),
                      (view.m_nTileRow - 1) * static_cast<LONG>(m.m_reserved[0]));
    const CSize size = PrintedPageSize(doc);
    const CRect page(0, 0, static_cast<LONG>(size.cx * m.m_pixelsPerUnitX + 0.5),
                     static_cast<LONG>(size.cy * m.m_pixelsPerUnitY + 0.5));
    CRect sheet = clip;
    sheet.OffsetRect(tile);
    r.IntersectRect(page, sheet);
    r.OffsetRect(-tile.x, -tile.y);
  }
  r.right -= 1;
  r.bottom -= 1;
  SIZE length{kCropMarkLength, kCropMarkLength};
  pDC->HIMETRICtoDP(&length);
  const LONG lx = length.cx, ly = length.cy;
  const LONG left = r.left, top = r.top, right = r.right, bottom = r.bottom;
  const POINT corners[4][3] = {
      {{left, top + ly}, {left, top}, {left + lx, top}},
      {{right - lx, top}, {right, top}, {right, top + ly}},
      {{right, bottom - ly}, {right, bottom}, {right - lx, bottom}},
      {{left + lx, bottom}, {left, bottom}, {left, bottom - ly}},
  };
  for (const auto& corner : corners) pDC->Polyline(corner, 3);
  const LONG x0 = (right - lx - left) / 2, x1 = (right - left + lx) / 2;
  const LONG y0 = (bottom - top - ly) / 2, y1 = (bottom - top + ly) / 2;
  const POINT ticks[4][2] = {
      {{x0, top}, {x1, top}},
      {{x0, bottom}, {x1, bottom}},
      {{left, y0}, {left, y1}},
      {{right, y0}, {right, y1}},
  };
  for (const auto& tick : ticks) pDC->Polyline(tick, 2);

  pDC->SelectObject(pOldPen);
  pDC->SetViewportOrg(oldOrigin);
}

// The label bar shown or hidden for the view, while its window is the active one.
void ShowLabelBarFor(const CDrawView& view, BOOL bShow) {
  CMainFrame* pMain = GetMainFrame();
  if (pMain && (!bShow || pMain->GetActiveFrame() == view.GetParentFrame())) pMain->UpdateLabelBar(bShow);
}

// A preview that ends or does not start: its label flag goes, and the label bar comes back as the
// view's source has it.
void EndLabelPreview(CDrawView& view, const CPrintInfo& info) {
  if (!info.m_bPreview) return;
  view.m_bLabelPreview = FALSE;
  if (view.m_bLabelMode && !view.m_bHideLabels) ShowLabelBarFor(view, TRUE);
}

// A job that cannot be laid out: the message, and no page prints.
void RefuseJob(CPrintInfo* pInfo) {
  AfxMessageBox(LoadResString(IDS_NOTHING_TO_PRINT));
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(0);
  pInfo->m_bContinuePrinting = FALSE;
}

}  // namespace

void CDrawView::OnFilePrint() {
  if (m_toolMode == kToolNodeEdit) OnToolSelect();
  CView::OnFilePrint();
}

BOOL CDrawView::OnPreparePrinting(CPrintInfo* pInfo) {
  CDrawDoc* pDoc = GetDocument();
  if (!pInfo || !pDoc) return FALSE;
  // A page without a size cannot be laid onto paper.
  const CSize size = PrintedPageSize(*pDoc);
  if (size.cx <= 0 || size.cy <= 0) {
    AfxMessageBox(LoadResString(IDS_NOTHING_TO_PRINT));
    return FALSE;
  }

  delete pInfo->m_pPD;
  auto* pDialog = new CFilePrintPreview(FALSE, PD_COLLATE, this);
  pInfo->m_pPD = pDialog;
  pDialog->m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
  pDialog->m_pd.lpPrintTemplateName = MAKEINTRESOURCE(IDD_FILE_PRINT);
  // A preview hides the label bar until it ends.
  if (pInfo->m_bPreview) {
    m_bLabelPreview = TRUE;
    ShowLabelBarFor(*this, FALSE);
  }

  long pages = pDoc->GetPageCount();
  if (m_bLabelMode && !CountLabelPages(*this, pages)) {
    EndLabelPreview(*this, *pInfo);
    return FALSE;
  }
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(static_cast<UINT>(std::min<long>(pages, kMaxPrintPage)));
  pDialog->m_pd.nCopies = 1;
  pDialog->m_pView = this;
  pDialog->m_pPrintInfo = pInfo;
  // The dialog's results of an earlier job are not this job's: a job the dialog does not answer
  // (a preview, direct printing) prints fitted, without chosen sheets.
  m_tileFlags.clear();
  m_printMapper.m_bClip = FALSE;
  m_printMapper.m_sheetsPerPage = 0;
  m_printMapper.m_sheetOffsetX = 0;
  m_printMapper.m_sheetOffsetY = 0;
  pInfo->m_strPageDesc = "%2d-%2d";

  const BOOL bOk = m_bLabelMode ? DoPrepareLabelPrinting(pInfo) : DoPreparePrinting(pInfo);
  if (!bOk) EndLabelPreview(*this, *pInfo);  // no job: nothing ends it
  return bOk;
}

void CDrawView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  g_bPrinting = TRUE;
  m_bMergeStopped = FALSE;
  CDrawDoc* pDoc = GetDocument();
  if (!pDC || !pInfo || !pDoc) return;
  const int P = pDC->GetDeviceCaps(HORZRES), Q = pDC->GetDeviceCaps(VERTRES);
  const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
  m_nSavedPage = pDoc->m_nCurrentPage;
  const int first = static_cast<int>(pInfo->GetFromPage()), last = static_cast<int>(pInfo->GetToPage());

  const CSize size = PrintedPageSize(*pDoc);
  if (!pDoc->m_templatePath.empty()) {
    // A label sheet prints at actual size, its first sheet only.
    m_printMapper.m_bClip = TRUE;
    m_tileFlags.assign(1, 1);
  }
  const LONG W = size.cx, H = size.cy;
  m_printMapper.m_reserved[1] = static_cast<DWORD>(std::max(0, P));  // the sheet's width
  m_printMapper.m_reserved[0] = static_cast<DWORD>(std::max(0, Q));  // and height
  if (W <= 0 || H <= 0 || P <= 0 || Q <= 0 || dpiX <= 0 || dpiY <= 0) {
    RefuseJob(pInfo);
    return;
  }

  if (m_printMapper.m_bClip) {
    const LONG Pd = DeviceToDocUnits(P, dpiX), Qd = DeviceToDocUnits(Q, dpiY);
    if (Pd <= 0 || Qd <= 0) {
      RefuseJob(pInfo);
      return;
    }
    m_nTileColumns = static_cast<int>((W + Pd - 1) / Pd);
    m_nTileRows = static_cast<int>((H + Qd - 1) / Qd);
    m_printMapper.m_pageBase = first;
    m_printMapper.m_pageValue = last;
    // The dialog lays its sheets out in whole millimetres, the view in document units: the
    // chosen sheets are those of the view's grid, counted again; when none is, the first is.
    int chosen = 0;
    for (size_t i = 0; i < m_tileFlags.size() && static_cast<long long>(i) / m_nTileColumns < m_nTileRows;
         ++i)
      if (m_tileFlags[i] != 0) ++chosen;
    if (chosen == 0) {
      m_tileFlags.assign(1, 1);
      chosen = 1;
    }
    m_printMapper.m_sheetsPerPage = chosen;
    // The print loop runs over the chosen sheets of every page of the range.
    const long long n =
        std::clamp<long long>(static_cast<long long>(last - first + 1) * chosen, 0, kMaxPrintPage);
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(static_cast<UINT>(n));
    pInfo->m_pPD->m_pd.nFromPage = 1;
    pInfo->m_pPD->m_pd.nToPage = static_cast<WORD>(n);
    m_printMapper.m_pixelsPerUnitX = dpiX * kInchPerDocUnit;
    m_printMapper.m_pixelsPerUnitY = dpiY * kInchPerDocUnit;
    m_printMapper.m_zoom = 1.0;
  } else {
    // Fitted: printer pixels per document unit, the page with 1 mm to spare in the direction
    // that limits it.
    m_printMapper.m_pixelsPerUnitX = 1.0;
    m_printMapper.m_pixelsPerUnitY = 1.0;
    if (static_cast<double>(P) / Q < static_cast<double>(W) / H)
      m_printMapper.m_zoom = static_cast<double>(P) / (W + kFitSpare);
    else
      m_printMapper.m_zoom = static_cast<double>(Q) / (H + kFitSpare);
    pInfo->SetMinPage(static_cast<UINT>(first));
    pInfo->SetMaxPage(static_cast<UINT>(last));
    m_printMapper.m_pageBase = first;
  }
  m_printMapper.m_originX = 0;
  m_printMapper.m_originY = 0;
  CScrollView::OnBeginPrinting(pDC, pInfo);
}

void CDrawView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  OnDraw(pDC);
  // A label source found closed ends the job after the page that found it.
  if (m_bMergeStopped) pInfo->m_bContinuePrinting = FALSE;
  CDrawDoc* pDoc = GetDocument();
  if (pDC->IsPrinting() && m_bPrintPageNo) DrawSheetLabel(*this, pDC, *pInfo);
  if (pDC->IsPrinting() && m_bPrintGuideline && m_printMapper.m_bClip && pDoc)
    DrawCropMarks(*this, *pDoc, pDC);
  // Between printed pages the page the user works on stays the current one: a preview keeps the
  // job open while its window shows, and the view behind it goes on showing that page.
  if (pDoc && pDoc->m_nCurrentPage != m_nSavedPage) pDoc->SetCurrentPage(m_nSavedPage);
}

void CDrawView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (pInfo) EndLabelPreview(*this, *pInfo);
  g_bPrinting = FALSE;
  std::vector<int>().swap(m_tileFlags);
  CDrawDoc* pDoc = GetDocument();
  if (pDoc && pDoc->m_nCurrentPage != m_nSavedPage) pDoc->SetCurrentPage(m_nSavedPage);
  if (GetSafeHwnd()) Invalidate(TRUE);
  CScrollView::OnEndPrinting(pDC, pInfo);
}

void CDrawView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
  CScrollView::OnEndPrintPreview(pDC, pInfo, point, pView);
  // The bar of the current tool comes back; the other tools' bars stay hidden.
  CMainFrame* pMain = GetMainFrame();
  if (!pMain) return;
  for (const auto& [mode, nBarID] : kToolBars)
    if (CControlBar* pBar = pMain->GetControlBar(nBarID))
      pMain->ShowControlBar(pBar, m_toolMode == mode, FALSE);
}
