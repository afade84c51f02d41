/*
 * Shows a label template's page as a small picture in which clicking a cell switches its printing
 * on or off, and numbers the cells down columns or across rows. The picture opens the template as
 * a hidden document at its first paint, makes one cell for each page object and takes flags and
 * numbers from the view's table by index. Clicks and order changes then work on the picture's own
 * cells. On OK the dialog renumbers if the numbers were hidden, and gives the view the order and
 * the count of printed cells.
 */
#include "labels/print_template_dlg.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "labels/label_cell_numbering.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/one_page.h"
#include "platform/base/path.h"
#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"
#include "platform/gdi/text_const.h"
#include "platform/system/profile.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "view/draw_view.h"

namespace {

// Section and entry under which the show-numbers choice is kept between runs; changing either
// string loses the stored choice.
constexpr char kSection[] = "Template Setting";
constexpr char kShowOrderEntry[] = "m_bShowOrder";
constexpr COLORREF kPrintedCell = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

// Cell k belongs to object k of the list, so the array must have room for every object.
void LayoutTemplateCells(const CDrawObjList& objects, const CCoordMapper& mapper, CPoint pageCorner,
                         PreviewCell* pCells) {
  int k = 0;
  for (const CDrawObj* pObj : objects) {
    CRect rc = pObj->m_position;
    mapper.DocToDeviceRect(rc);
    // GDI's Rectangle leaves out the right and bottom edges, so a cell from 10 to 50 becomes 10 to
    // 51 and its frame still covers pixel 50.
    rc.right += 1;
    rc.bottom += 1;
    // The mapper works from the page's own corner; this shifts the cell to where the page lies in
    // the button.
    rc.OffsetRect(pageCorner.x, pageCorner.y);
    pCells[k++].m_rect = rc;
  }
}

// ---- the picture --------------------------------------------------------------------------------

CTemplatePreviewButton::~CTemplatePreviewButton() {
  // The picture owns the hidden document and closes it here. m_pPageObjects points into that
  // document and must not be used afterwards.
  if (m_pTemplateDoc) m_pTemplateDoc->OnCloseDocument();
  m_pTemplateDoc = nullptr;
}

void CTemplatePreviewButton::CalcLayout(CDC* pDC) {
  // The layout is made once. A failed opening is remembered as well, otherwise each repaint would
  // try the file again.
  if (m_pTemplateDoc || m_bOpenFailed || m_strTemplatePath.empty()) return;
  CDrawDoc* pDoc = OpenDocumentHidden(m_strTemplatePath.c_str());
  if (!pDoc) {
    m_bOpenFailed = true;
    return;
  }
  m_pTemplateDoc = pDoc;
  pDoc->m_pPreview.reset();  // the picture draws the page itself

  // Without a window the rectangle set beforehand is kept.
  if (GetSafeHwnd()) GetClientRect(&m_rcClient);
  // Pixels per inch times inches per document unit gives pixels per document unit; 96 pixels per
  // inch is assumed when there is no device context.
  const double ppuX = (pDC ? pDC->GetDeviceCaps(LOGPIXELSX) : 96) * kInchPerDocUnit;
  const double ppuY = (pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96) * kInchPerDocUnit;
  ThumbnailPage layout;
  if (!LayoutThumbnail(m_rcClient, pDoc->m_workSize.cx, pDoc->m_workSize.cy, ppuX, ppuY, &layout))
    layout = ThumbnailPage{};
  m_rcPage = layout.page;
  m_mapper = CCoordMapper();
  m_mapper.m_bWindowOrigin = TRUE;
  m_mapper.m_pixelsPerUnitX = ppuX;
  m_mapper.m_pixelsPerUnitY = ppuY;
  m_mapper.m_zoom = layout.zoom;
  // Starts at 0,0 and not at the page's corner, because LayoutTemplateCells adds that corner
  // itself.
  m_mapper.m_visibleRect = CRect(0, 0, m_rcPage.Width(), m_rcPage.Height());
  m_mapper.m_sheetsPerPage = 1;

  COnePage* pPage = pDoc->GetCurrentPage();
  m_pPageObjects = pPage ? &pPage->m_objects : nullptr;
  m_nCells = m_pPageObjects ? static_cast<int>(m_pPageObjects->size()) : 0;
  m_pCells = std::make_unique<PreviewCell[]>(static_cast<size_t>(m_nCells));
  if (m_pPageObjects) LayoutTemplateCells(*m_pPageObjects, m_mapper, m_rcPage.TopLeft(), m_pCells.get());
  // Paired with the view's table up to the shorter: a cell the table does not reach is not printed.
  const int paired = m_pView && m_pView->m_pLabelCells ? std::min(m_nCells, m_pView->m_nLabelCells) : 0;
  // With 12 objects on the page and 10 cells in the view, cells 0 to 9 are copied and cells 10 and
  // 11 keep their initial state.
  for (int k = 0; k < paired; ++k) {
    m_pCells[k].m_nOrder = m_pView->m_pLabelCells[k].m_nOrder;
    m_pCells[k].m_bPrint = m_pView->m_pLabelCells[k].m_bPrint;
  }
}

void CTemplatePreviewButton::Number(int order) {
  // Remembered so that Renumber can repeat the same order after a flag changes.
  m_nOrder = order;
  CWaitCursor wait;
  // The numbering takes parallel arrays, so the cells are split up here and only the resulting
  // numbers are copied back.
  std::vector<CRect> rects(static_cast<size_t>(m_nCells));
  std::vector<DWORD> flags(rects.size()), numbers(rects.size());
  for (int k = 0; k < m_nCells; ++k) {
    rects[k] = m_pCells[k].m_rect;
    flags[k] = m_pCells[k].m_bPrint;
  }
  // Every cell has its flag, so an empty list of flags only ever means no cells.
  NumberLabelCells(rects, flags, m_rcPage, order == 1 ? kCellsAcrossRows : kCellsDownColumns, numbers);
  for (int k = 0; k < m_nCells; ++k) m_pCells[k].m_nOrder = numbers[k];
  if (GetSafeHwnd()) InvalidateRect(&m_rcPage, TRUE);
}

void CTemplatePreviewButton::NumberDownColumns() { Number(0); }

void CTemplatePreviewButton::NumberAcrossRows() { Number(1); }

void CTemplatePreviewButton::Renumber() { Number(m_nOrder); }

void CTemplatePreviewButton::OnPaint() {
  // Constructed even if nothing gets painted: it validates the update region, without which
  // Windows would keep sending paint messages.
  CPaintDC dc(this);
  if (!m_pTemplateDoc) CalcLayout(&dc);
  if (!m_pTemplateDoc) return;  // the template did not open: the picture stays unpainted
  dc.FillSolidRect(&m_rcClient, GetSysColor(COLOR_BTNFACE));
  dc.FillSolidRect(&m_rcPage, kWhite);
  // Drawing the document may change the device context's state; restoring it gives the frame and
  // the cells a known one.
  const int saved = dc.SaveDC();
  m_pTemplateDoc->Draw(&dc, m_rcPage, &m_mapper, nullptr);
  dc.RestoreDC(saved);

  CPen frame(PS_SOLID, 1, kBlack);
  CPen* pOldPen = dc.SelectObject(&frame);
  // A hollow brush keeps the frame from filling over the page just drawn.
  CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
  dc.Rectangle(&m_rcPage);
  // The old objects go back in before the local pen is destroyed, since a GDI object must not be
  // deleted while selected.
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
  DrawCellNumbers(&dc);
}

void CTemplatePreviewButton::DrawCellNumbers(CDC* pDC) {
  CBrush printed(kPrintedCell), notPrinted(kWhite);
  CFont font;
  // The size is in tenths of a point, so 100 means 10 points.
  font.CreatePointFont(100, "ms sans serif", pDC);
  CFont* pOldFont = pDC->SelectObject(&font);
  // Selected here mainly to obtain the old brush; the loop picks the brush for each cell.
  CBrush* pOldBrush = pDC->SelectObject(&printed);
  // Keeps the cell's fill colour visible behind the digits.
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  for (int k = 0; k < m_nCells; ++k) {
    const PreviewCell& cell = m_pCells[k];
    pDC->SelectObject(cell.m_bPrint ? &printed : &notPrinted);
    pDC->Rectangle(&cell.m_rect);
    if (m_bShowNumbers && cell.m_bPrint) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", static_cast<int>(cell.m_nOrder));
      // A copy, shifted by one pixel to clear the frame; the cell's own rectangle is still needed
      // for hit testing.
      CRect rc = cell.m_rect;
      rc.OffsetRect(1, 1);
      pDC->DrawText(text, &rc, DT_VCENTER);
    }
  }
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldFont);
}

void CTemplatePreviewButton::OnLButtonDown(UINT, CPoint point) {
  for (int k = 0; k < m_nCells; ++k) {
    PreviewCell& cell = m_pCells[k];
    // The first cell containing the point wins, so where cells overlap only the earliest in page
    // order is switched.
    if (!cell.m_rect.PtInRect(point)) continue;
    cell.m_bPrint = cell.m_bPrint ? 0 : 1;
    if (GetSafeHwnd()) InvalidateRect(&cell.m_rect, TRUE);
    break;
  }
  // The flags feed the numbering, so one switched cell can affect others and the whole page is
  // numbered and repainted.
  if (m_bShowNumbers) Renumber();
}

// ---- the dialog ---------------------------------------------------------------------------------

VEL_BEGIN_COMMAND_TABLE(CPrintTemplateDlg, CDialog)
VEL_ON_BN_CLICKED(CPrintTemplateDlg::IDC_VERTICAL, OnOrderVertical)
VEL_ON_BN_CLICKED(CPrintTemplateDlg::IDC_HORIZONTAL, OnOrderHorizontal)
VEL_ON_BN_CLICKED(CPrintTemplateDlg::IDC_SHOW_ORDER, OnShowOrder)
VEL_END_COMMAND_TABLE()

CPrintTemplateDlg::CPrintTemplateDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CPrintTemplateDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_SHEET), m_wndSheet);
  DDX_Text(pDX, static_cast<int>(IDC_TEMPLATE_NAME), m_strTemplateName);
  // The radio value is the button's place in its group: 0 for vertical and 1 for horizontal, the
  // same values as the picture's m_nOrder.
  DDX_Radio(pDX, static_cast<int>(IDC_VERTICAL), m_nOrder);
  DDX_Check(pDX, static_cast<int>(IDC_SHOW_ORDER), m_bShowOrder);
}

BOOL CPrintTemplateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_strTemplatePath.empty()) {
    // Ending the dialog during initialisation closes it before it is shown.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The path and the view must be set before the first paint, when CalcLayout reads them.
  m_wndSheet.m_strTemplatePath = m_strTemplatePath;
  m_wndSheet.m_pView = m_pView;
  // Any order other than 1, or a missing view, counts as 0.
  m_nOrder = m_pView && m_pView->m_nCellOrder == 1 ? 1 : 0;
  m_wndSheet.m_nOrder = m_nOrder;
  m_wndSheet.GetClientRect(&m_wndSheet.m_rcClient);
  m_strTemplateName = PathWithoutExtension(PathFilePart(m_strTemplatePath));
  m_bShowOrder = GetProfileInt(kSection, kShowOrderEntry, 0) ? TRUE : FALSE;
  m_wndSheet.m_bShowNumbers = m_bShowOrder;
  UpdateData(FALSE);
  return TRUE;
}

void CPrintTemplateDlg::OnOrderVertical() {
  if (m_wndSheet.m_bShowNumbers) m_wndSheet.NumberDownColumns();
  // Needed while the numbers are hidden: no numbering runs then, and OnOK uses this value later.
  m_wndSheet.m_nOrder = 0;
}

void CPrintTemplateDlg::OnOrderHorizontal() {
  if (m_wndSheet.m_bShowNumbers) m_wndSheet.NumberAcrossRows();
  m_wndSheet.m_nOrder = 1;
}

void CPrintTemplateDlg::OnShowOrder() {
  // Read from the button itself, as m_bShowOrder is not updated until UpdateData(TRUE) in OnOK.
  m_wndSheet.m_bShowNumbers = IsDlgButtonChecked(static_cast<int>(IDC_SHOW_ORDER)) ? TRUE : FALSE;
  // Clicks and order changes made while the numbers were hidden did not renumber, so they are
  // brought up to date here.
  if (m_wndSheet.m_bShowNumbers) m_wndSheet.Renumber();
  m_wndSheet.Invalidate(TRUE);
}

void CPrintTemplateDlg::OnOK() {
  // The numbers follow the latest print flags even when they were not shown.
  if (!m_wndSheet.m_bShowNumbers) m_wndSheet.Renumber();
  if (m_pView) {
    // Counted over the cells that have a partner in the view's table.
    const int paired = std::min(m_wndSheet.m_nCells, m_pView->m_nLabelCells);
    int printed = 0;
    for (int k = 0; k < paired; ++k)
      if (m_wndSheet.m_pCells[k].m_bPrint) ++printed;
    m_pView->m_nPrintedCells = printed;
    m_pView->m_nCellOrder = m_wndSheet.m_nOrder;
  }
  if (!UpdateData(TRUE)) return;
  // Taken after UpdateData, which has just written the radio value, so that the result is the
  // order the picture used for numbering.
  m_nOrder = m_wndSheet.m_nOrder;
  WriteProfileInt(kSection, kShowOrderEntry, m_bShowOrder ? 1 : 0);
  EndDialog(IDOK);
}
