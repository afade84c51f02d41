/*
 * Runs the print dialog and turns its choices into the view's print settings. CalcPaperSize
 * measures printer, paper and page and derives the sheet grid; LoadMargins, the preview and the
 * click handling build on those figures, so measuring comes first. Changes of orientation, printer
 * or properties set m_bRecompute, and the next DrawPreview in actual size then chooses the sheets
 * anew. The flags in m_sheets, stored row by row, are shared by painting, clicking and OnOK. Apart
 * from the two print options, which reach the view and the profile as soon as they are clicked,
 * the settings are handed over in OnOK.
 */
#include "dialogs/exchange/file_print_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/print_info.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/system/folders.h"
#include "platform/system/private_profile.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_DYNAMIC(CFilePrintPreview, CWnd)

namespace {

constexpr char kPrintPreview[] = "PrintPreview";
constexpr char kMargin[] = "MARGIN";
constexpr UINT IDC_COPIES = 1154;
constexpr UINT IDC_RANGE_FIRST = 1056;  // all pages; then 1058 a range and 1057 the current page
constexpr UINT IDC_RANGE_PAGES = 1058;
constexpr COLORREF kPaneGrey = RGB(128, 128, 128);

// A key not yet in the profile reads as 0, so the option starts switched off; a nonzero value
// counts as 1.
int ProfileFlag(const char* key) { return ::GetProfileInt(kPrintPreview, key, 0) != 0 ? 1 : 0; }

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CFilePrintPreview, CPrintDialog)
VEL_ON_BN_CLICKED(CFilePrintPreview::IDC_PREVIEW_BUTTON, OnPreviewButton)
VEL_ON_BN_CLICKED(CFilePrintPreview::IDC_PORTRAIT, OnPortrait)
VEL_ON_BN_CLICKED(CFilePrintPreview::IDC_LANDSCAPE, OnLandscape)
VEL_ON_BN_CLICKED(CFilePrintPreview::IDC_FIT_TO_PAPER, OnFitToPaper)
VEL_ON_BN_CLICKED(CFilePrintPreview::IDC_ACTUAL_SIZE, OnActualSize)
VEL_ON_BN_CLICKED(CFilePrintPreview::IDC_CURRENT_PAGE, OnCurrentPage)
VEL_ON_BN_CLICKED(CFilePrintPreview::IDC_PAGE_NUMBERS, OnPageNumbers)
VEL_ON_BN_CLICKED(CFilePrintPreview::IDC_GUIDE_LINES, OnGuideLines)
VEL_ON_BN_CLICKED(IDC_PRINT_PROPERTIES, OnProperties)
VEL_ON_EN_CHANGE(CFilePrintPreview::IDC_MARGIN_X, OnMarginChanged)
VEL_ON_EN_CHANGE(CFilePrintPreview::IDC_MARGIN_Y, OnMarginChanged)
VEL_END_COMMAND_TABLE()

CFilePrintPreview::CFilePrintPreview(BOOL bPrintSetupOnly, DWORD dwFlags, CDrawView* pView)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pView), m_pView(pView) {}

CFilePrintPreview::~CFilePrintPreview() = default;

// Null when the dialog was built without a view, so callers test the result before using it.
CDrawDoc* CFilePrintPreview::Document() const { return m_pView ? m_pView->GetDocument() : nullptr; }

// A document counts as having a template when its template path is not empty. This decides which
// page size is measured and whether OnOK passes the margins on.
bool CFilePrintPreview::HasTemplate() const {
  const CDrawDoc* pDoc = Document();
  return pDoc && !pDoc->m_templatePath.empty();
}

// The application's folder is joined as it stands and so has to end in a separator already; the
// fallback adds its own.
std::string CFilePrintPreview::PrinterIniPath() {
  const CDrawApp* pApp = GetDrawApp();
  return (pApp ? pApp->m_programFolder : GetProgramFolder() + "/") + "Printer.ini";
}

// The axis letter goes after the escaped name, giving each printer two keys. The name "Office;2 "
// with axis X becomes "Office%3B2%20X": the semicolon and the trailing blank are escaped, while a
// blank inside a name stays.
std::string CFilePrintPreview::MarginKey(const std::string& device, char axis) {
  // A printer's name is the key as it stands; only what an INI file cannot hold in a key (its
  // separators, brackets, the escape itself, blanks at the ends) is written as %XX.
  std::string key;
  for (size_t i = 0; i < device.size(); ++i) {
    const char c = device[i];
    // Blanks matter only at the ends, because reading an INI file trims them from around a key.
    const bool edgeBlank = (c == ' ' || c == '\t') && (i == 0 || i + 1 == device.size());
    if (c == '=' || c == ';' || c == '[' || c == ']' || c == '%' || c == '\r' || c == '\n' || edgeBlank) {
      char hex[4];
      // Writes a percent sign and two hex digits; with the terminator that fills the four bytes
      // exactly.
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      key += hex;
    } else {
      key += c;
    }
  }
  return key + axis;
}

// ---- data exchange and opening ------------------------------------------------------------------

void CFilePrintPreview::DoDataExchange(CDataExchange* pDX) {
  // Each radio group is exchanged as the index of its checked button, counted from the group's
  // first control, so the values of m_nOrientation, m_nPrintMethod and m_nPrintRange depend on the
  // button order in the template.
  CPrintDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_PORTRAIT, m_nOrientation);
  DDX_Radio(pDX, IDC_FIT_TO_PAPER, m_nPrintMethod);
  DDX_Control(pDX, IDC_PREVIEW_PANE, m_wndPreview);
  DDX_Text(pDX, IDC_MARGIN_X, m_dMarginX);
  DDX_Text(pDX, IDC_MARGIN_Y, m_dMarginY);
  DDX_Radio(pDX, IDC_RANGE_FIRST, m_nPrintRange);
}

// The base class runs first, since the code below works on controls that must exist. The members
// are then filled, and UpdateData(FALSE) shows them in one go.
BOOL CFilePrintPreview::OnInitDialog() {
  CPrintDialog::OnInitDialog();
  // m_pPrintInfo has to be set before the dialog opens for this case to apply; a null one is
  // treated as ordinary printing.
  if (m_pPrintInfo && m_pPrintInfo->m_bPreview && m_pView && m_pView->m_bLabelMode) {
    // The labels' preview asks only for the settings of the preview.
    m_pView->m_printMapper.m_bClip = TRUE;
    SetWindowText(LoadResString(59902));
    SetDlgItemText(IDOK, LoadResString(59903));
    if (CWnd* pButton = GetDlgItem(IDC_PREVIEW_BUTTON)) pButton->ShowWindow(SW_HIDE);
    for (UINT id : {IDC_PORTRAIT, IDC_LANDSCAPE, IDC_FIT_TO_PAPER, IDC_ACTUAL_SIZE, IDC_COPIES,
                    IDC_PRINT_TO_FILE, IDC_PAGE_NUMBERS, IDC_GUIDE_LINES})
      if (CWnd* c = GetDlgItem(id)) c->EnableWindow(FALSE);
  }
  if (m_pView) {
    m_pView->m_bPrintGuideline = ProfileFlag("Print Guideline");
    m_pView->m_bPrintPageNo = ProfileFlag("Print PageNo");
    CheckDlgButton(IDC_GUIDE_LINES, m_pView->m_bPrintGuideline ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PAGE_NUMBERS, m_pView->m_bPrintPageNo ? BST_CHECKED : BST_UNCHECKED);
    // Drops the sheet choice of an earlier print, so that a job fitted to the paper does not
    // inherit it: OnOK leaves these flags alone in that case.
    m_pView->m_tileFlags.clear();
  }
  m_sheets.clear();
  m_nSheetsAcross = m_nSheetsDown = 1;
  m_nOrientation = 0;

  // The unit edits are attached before LoadMargins, which converts the stored values through them.
  m_editMarginX.Attach(IDC_MARGIN_X, this, CUnitEdit::kMinus | CUnitEdit::kDecimal);
  m_editMarginY.Attach(IDC_MARGIN_Y, this, CUnitEdit::kMinus | CUnitEdit::kDecimal);
  m_editMarginX.ShowUnitName(IDC_MARGIN_X_UNIT);
  m_editMarginY.ShowUnitName(IDC_MARGIN_Y_UNIT);
  m_editMarginX.SetRange(-1000000, 1000000);
  m_editMarginY.SetRange(-1000000, 1000000);

  // The order counts: LoadMargins needs the sheet counts, offsets and resolution measured here,
  // and UpdateData(FALSE) then shows the margins it found.
  CalcPaperSize();
  LoadMargins();
  m_nPrintRange = 0;
  m_nPrintMethod = 0;
  UpdateData(FALSE);

  if (!GetDevMode()) {
    AfxMessageBox(LoadResString(59901));
    return FALSE;
  }
  GetDevMode()->dmOrientation = DMORIENT_PORTRAIT;
  // The dialog starts fitted to the paper, where the margins have no effect.
  EnableMargins(FALSE);

  // The dialog opens without its preview: it ends at the frame's left edge.
  CRect dialog, frame;
  GetWindowRect(&dialog);
  m_nExpandedWidth = dialog.Width();
  m_nDialogHeight = dialog.Height();
  // Without the frame control both widths stay equal, and opening the preview does not resize the
  // dialog.
  m_nCollapsedWidth = m_nExpandedWidth;
  if (CWnd* pFrame = GetDlgItem(IDC_COLLAPSE_FRAME)) {
    pFrame->GetWindowRect(&frame);
    // Both edges are screen coordinates, so their difference is a window width: a dialog starting
    // at 100 with its frame at 520 collapses to 420.
    m_nCollapsedWidth = frame.left - dialog.left;
  }
  m_bPreviewOpen = FALSE;
  SetWindowPos(nullptr, 0, 0, m_nCollapsedWidth, m_nDialogHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

void CFilePrintPreview::EnableMargins(BOOL bEnable) {
  for (UINT id : {IDC_MARGIN_X, IDC_MARGIN_Y})
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(bEnable);
}

// Only marks the pane for painting. The work happens later in DrawPreview, which also carries out
// a pending m_bRecompute.
void CFilePrintPreview::RepaintPreview() {
  if (CWnd* pPane = GetDlgItem(IDC_PREVIEW_PANE)) pPane->Invalidate();
}

// DrawPreview paints nothing while m_bPreviewOpen is FALSE, so the flag is switched before the
// pane is invalidated.
void CFilePrintPreview::TogglePreview() {
  SetWindowPos(nullptr, 0, 0, m_bPreviewOpen ? m_nCollapsedWidth : m_nExpandedWidth, m_nDialogHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_bPreviewOpen = !m_bPreviewOpen;
  RepaintPreview();
}

void CFilePrintPreview::OnPreviewButton() { TogglePreview(); }

// ---- orientation, printer and method ------------------------------------------------------------

void CFilePrintPreview::SetOrientation(int orientation) {
  // Clicking the orientation already shown keeps the user's choice of sheets, because m_bRecompute
  // is not set.
  if (orientation == m_nOrientation || !GetDevMode()) return;
  GetDevMode()->dmOrientation = orientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  m_nOrientation = orientation;
  // Turning the paper changes the printable size and with it the grid, so the old sheet flags no
  // longer fit. The flag waits until a paint in actual size uses it.
  m_bRecompute = TRUE;
  RepaintPreview();
}

void CFilePrintPreview::OnPortrait() { SetOrientation(0); }
void CFilePrintPreview::OnLandscape() { SetOrientation(1); }

void CFilePrintPreview::OnPrinterChanged() {
  CPrintDialog::OnPrinterChanged();
  // The new printer takes the orientation the dialog shows.
  if (GetDevMode() && m_nOrientation >= 0)
    GetDevMode()->dmOrientation = m_nOrientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  m_bRecompute = TRUE;
  // Posted rather than called, so that measuring and reloading the margins start after the current
  // notification has been dealt with.
  PostMessage(kMsgPrinterChanged);
}

LRESULT CFilePrintPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgPrinterChanged) {
    RepaintPreview();
    // The controls are read first, so that UpdateData(FALSE) below writes the user's other entries
    // back unchanged; only the margins are replaced by those of the new printer. If an entry
    // cannot be read, nothing is measured or loaded.
    if (UpdateData(TRUE)) {
      CalcPaperSize();
      LoadMargins();
      UpdateData(FALSE);
    }
    return 0;
  }
  return CPrintDialog::WindowProc(message, wParam, lParam);
}

void CFilePrintPreview::OnProperties() {
  // Nothing changes when the properties were not accepted or there is no device mode to read.
  if (!OnPrinterProperties() || !GetDevMode()) return;
  CalcPaperSize();
  m_nPrintableWidth = static_cast<int>(m_dPrintableWidthMm);
  m_nPrintableHeight = static_cast<int>(m_dPrintableHeightMm);
  // The orientation may have been changed among the printer's properties, so it is read back and
  // the radio buttons follow it.
  m_nOrientation = GetDevMode()->dmOrientation == DMORIENT_PORTRAIT ? 0 : 1;
  UpdateData(FALSE);
  m_bRecompute = TRUE;
  RepaintPreview();
}

void CFilePrintPreview::OnFitToPaper() {
  m_nPrintMethod = 0;
  m_nSheetsAcross = m_nSheetsDown = 1;
  RepaintPreview();
  EnableMargins(FALSE);
}

void CFilePrintPreview::OnActualSize() { SetActualSizeMode(); }

// Chooses every sheet for the moment. Since m_bRecompute is set, the next paint narrows the choice
// to the sheets that objects touch. The preview is opened if it was closed, because the sheets are
// clicked there.
void CFilePrintPreview::SetActualSizeMode() {
  m_nPrintMethod = 1;
  m_bRecompute = TRUE;
  CalcPaperSize();
  // The vector must have the size of the new grid before SelectAllSheets, which only fills the
  // entries that exist.
  m_sheets.assign(static_cast<size_t>(m_nSheetsAcross) * m_nSheetsDown, 0);
  SelectAllSheets();
  EnableMargins(HasTemplate());
  if (m_bPreviewOpen)
    RepaintPreview();
  else
    TogglePreview();
}

// Does not resize the vector; the caller sets its size to the grid beforehand.
void CFilePrintPreview::SelectAllSheets() {
  std::fill(m_sheets.begin(), m_sheets.end(), 1);
  if (CWnd* c = GetDlgItem(IDC_COPIES)) c->EnableWindow(TRUE);
}

// Tests each sheet's rectangle against the objects of the current page and stops at the first hit.
// Without a document or page no sheet is chosen.
void CFilePrintPreview::AutoSelectSheets() {
  CDrawDoc* pDoc = Document();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  // The printable size is in whole millimetres and object positions are in thousandths, hence the
  // factor. With 203 mm printable, the second column runs from 203000 to 406000.
  const LONG w = static_cast<LONG>(m_nPrintableWidth) * 1000,
             h = static_cast<LONG>(m_nPrintableHeight) * 1000;
  for (int r = 0; r < m_nSheetsDown; ++r)
    for (int c = 0; c < m_nSheetsAcross; ++c) {
      const size_t index = static_cast<size_t>(r) * m_nSheetsAcross + c;
      if (index >= m_sheets.size()) continue;
      const CRect sheet(c * w, r * h, (c + 1) * w, (r + 1) * h);
      int chosen = 0;
      if (pPage)
        for (CDrawObj* pObj : pPage->m_objects) {
          // A group counts by its own rectangle, not by its members'.
          if (pObj->m_bHidden || pObj->m_bGrouped) continue;
          CRect rc = pObj->m_position, meet;
          // A rectangle whose left and right or top and bottom are swapped would count as empty
          // and meet no sheet.
          rc.NormalizeRect();
          // Sharing only an edge is no intersection: an object ending at exactly 203000 does not
          // choose the column that starts there.
          if (meet.IntersectRect(rc, sheet)) {
            chosen = 1;
            break;
          }
        }
      m_sheets[index] = chosen;
    }
}

void CFilePrintPreview::OnCurrentPage() {
  const CDrawDoc* pDoc = Document();
  // The document counts pages from 0 and the dialog from 1, so index 4 is entered as page 5;
  // without a document it is page 1.
  const UINT page = static_cast<UINT>((pDoc ? pDoc->m_nCurrentPage : 0) + 1);
  SetDlgItemInt(IDC_PRINT_FROM, page);
  SetDlgItemInt(IDC_PRINT_TO, page);
  m_nPrintRange = 2;
}

// The view and the profile are updated at the click, so the option stays as set even if the dialog
// is cancelled. OnGuideLines works the same way.
void CFilePrintPreview::OnPageNumbers() {
  const int on = IsDlgButtonChecked(IDC_PAGE_NUMBERS) ? 1 : 0;
  if (m_pView) m_pView->m_bPrintPageNo = on;
  ::WriteProfileInt(kPrintPreview, "Print PageNo", on);
}

void CFilePrintPreview::OnGuideLines() {
  const int on = IsDlgButtonChecked(IDC_GUIDE_LINES) ? 1 : 0;
  if (m_pView) m_pView->m_bPrintGuideline = on;
  ::WriteProfileInt(kPrintPreview, "Print Guideline", on);
}

void CFilePrintPreview::OnMarginChanged() { RepaintPreview(); }

// ---- the paper and the margins ------------------------------------------------------------------

void CFilePrintPreview::CalcPaperSize() {
  if (const CDrawDoc* pDoc = Document()) {
    const CSize page = HasTemplate() ? pDoc->m_templateSize : pDoc->m_workSize;
    m_nPageWidth = page.cx;
    m_nPageHeight = page.cy;
  }
  if (const DEVMODE* dm = GetDevMode()) {
    // The paper code's size; a size of the printer's own is in tenths of a millimetre.
    double w = 0, h = 0;
    // Codes outside this range, or unknown to the table, fall back on the dimensions in the device
    // mode.
    if (dm->dmPaperSize >= 1 && dm->dmPaperSize <= 41 && vel::PaperSizeOfCode(dm->dmPaperSize, &w, &h)) {
      m_nPaperWidth = static_cast<int>(w);
      m_nPaperHeight = static_cast<int>(h);
    } else {
      m_nPaperWidth = dm->dmPaperWidth / 10;
      m_nPaperHeight = dm->dmPaperLength / 10;
    }
  }
  const HDC hDC = CreatePrinterDC();
  CDC* pDC = hDC ? CDC::FromHandle(hDC) : nullptr;
  // Without a context the printable size, offsets, resolution and sheet counts keep their last
  // values, while page and paper size are already updated.
  if (!pDC) return;
  // At least 1, because the resolution is a divisor here and in LoadMargins.
  const int dpiX = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX)),
            dpiY = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
  // Pixels over dots per inch give inches, times 25.4 millimetres: 4800 pixels at 600 dpi are
  // 203.2 mm, kept exactly here and as 203 in the rounded member.
  m_dPrintableWidthMm = pDC->GetDeviceCaps(HORZRES) * 25.4 / dpiX;
  m_dPrintableHeightMm = pDC->GetDeviceCaps(VERTRES) * 25.4 / dpiY;
  m_nPrintableWidth = static_cast<int>(m_dPrintableWidthMm + 0.5);
  m_nPrintableHeight = static_cast<int>(m_dPrintableHeightMm + 0.5);
  m_nPaperWidth = static_cast<int>(pDC->GetDeviceCaps(PHYSICALWIDTH) * 25.4 / dpiX);
  m_nPaperHeight = static_cast<int>(pDC->GetDeviceCaps(PHYSICALHEIGHT) * 25.4 / dpiY);
  m_nOffsetX = static_cast<int>(pDC->GetDeviceCaps(PHYSICALOFFSETX) * 25.4 / dpiX);
  m_nOffsetY = static_cast<int>(pDC->GetDeviceCaps(PHYSICALOFFSETY) * 25.4 / dpiY);
  m_nOffsetPixelsX = pDC->GetDeviceCaps(PHYSICALOFFSETX);
  m_nOffsetPixelsY = pDC->GetDeviceCaps(PHYSICALOFFSETY);
  m_nDpiX = dpiX;
  m_nDpiY = dpiY;
  DeletePrinterDC(hDC);
  // The context was deleted on the line above, so the dialog's structure must not go on holding
  // its handle.
  m_pd.hDC = nullptr;
  // A page exactly one printable width wide takes one sheet.
  auto sheets = [](int pageUnits, int printable) {
    // Whole millimetres, divided rounding up. With 203 mm printable, a page of 406000 units gives
    // (406 + 202) / 203 = 2 sheets and one of 420000 gives 3. Fractions of a millimetre are
    // dropped first, so 406900 still takes 2.
    const int pageMm = pageUnits / 1000;
    return printable > 0 ? std::max(1, (pageMm + printable - 1) / printable) : 1;
  };
  m_nSheetsAcross = sheets(m_nPageWidth, m_nPrintableWidth);
  m_nSheetsDown = sheets(m_nPageHeight, m_nPrintableHeight);
}

// Relies on CalcPaperSize having run for the current printer. The file holds thousandths of a
// millimetre, and the unit edits convert them for display.
void CFilePrintPreview::LoadMargins() {
  const std::string ini = PrinterIniPath();
  const std::string device = GetDeviceName();
  // The call returns an unsigned number; the cast brings back the sign of a negative margin.
  int x = static_cast<int>(GetPrivateProfileInt(kMargin, MarginKey(device, 'X').c_str(), 0, ini.c_str()));
  int y = static_cast<int>(GetPrivateProfileInt(kMargin, MarginKey(device, 'Y').c_str(), 0, ini.c_str()));
  // Without margins of its own, a template document or a page of 2 by 2 sheets starts at the
  // printer's physical offsets, so that the sheets join where the paper does.
  if (x == 0 && y == 0 && (HasTemplate() || (m_nSheetsAcross == 2 && m_nSheetsDown == 2))) {
    // Pixels become thousandths of a millimetre: an offset of 100 pixels at 600 dpi gives -4233.
    x = -static_cast<int>(static_cast<double>(m_nOffsetPixelsX) * 25400 / m_nDpiX);
    y = -static_cast<int>(static_cast<double>(m_nOffsetPixelsY) * 25400 / m_nDpiY);
  }
  m_dMarginX = m_editMarginX.ToDisplay(x);
  m_dMarginY = m_editMarginY.ToDisplay(y);
}

// Takes the values from the members, not the edits, so UpdateData(TRUE) has to come first, as in
// OnOK. Margins that LoadMargins derived from the offsets are stored too, and from then on count
// as the printer's own.
void CFilePrintPreview::SaveMargins() {
  const std::string ini = PrinterIniPath();
  const std::string device = GetDeviceName();
  char value[32];
  std::snprintf(value, sizeof value, "%d", static_cast<int>(m_editMarginX.FromDisplay(m_dMarginX)));
  WritePrivateProfileString(kMargin, MarginKey(device, 'X').c_str(), value, ini.c_str());
  std::snprintf(value, sizeof value, "%d", static_cast<int>(m_editMarginY.FromDisplay(m_dMarginY)));
  WritePrivateProfileString(kMargin, MarginKey(device, 'Y').c_str(), value, ini.c_str());
}

// ---- OK and Cancel ------------------------------------------------------------------------------

void CFilePrintPreview::OnOK() {
  // An entry that cannot be read keeps the dialog open before anything has been written to the
  // profile or the view.
  if (!UpdateData(TRUE)) return;
  ::WriteProfileInt(kPrintPreview, "Print Guideline", m_pView && m_pView->m_bPrintGuideline ? 1 : 0);
  ::WriteProfileInt(kPrintPreview, "Print PageNo", m_pView && m_pView->m_bPrintPageNo ? 1 : 0);
  ::WriteProfileInt(kPrintPreview, "Landscape", m_nOrientation);
  ::WriteProfileInt(kPrintPreview, "Preview", m_bPreviewOpen ? 1 : 0);
  if (m_pView) {
    CCoordMapper& mapper = m_pView->m_printMapper;
    if (m_nPrintMethod == 1) {
      mapper.m_bClip = TRUE;
      const bool bTemplate = HasTemplate();
      // Margins shift the sheets only for a template document; otherwise the offset is reset, so
      // that none is left from an earlier print.
      mapper.m_sheetOffsetX = bTemplate ? static_cast<LONG>(m_editMarginX.FromDisplay(m_dMarginX)) : 0;
      mapper.m_sheetOffsetY = bTemplate ? static_cast<LONG>(m_editMarginY.FromDisplay(m_dMarginY)) : 0;
      // The flags are 0 or 1, so counting the ones gives the number of sheets to print per page.
      mapper.m_sheetsPerPage = static_cast<int>(std::count(m_sheets.begin(), m_sheets.end(), 1));
      m_pView->m_tileFlags = m_sheets;
      // The flags are stored row by row, so the view needs the column count to find a sheet in
      // them.
      m_pView->m_nTileColumns = m_nSheetsAcross;
      m_pView->m_nTileRows = m_nSheetsDown;
    } else {
      mapper.m_bClip = FALSE;
    }
  }
  SaveMargins();
  // The current page prints as a range of that one page.
  if (m_nPrintRange == 2) CheckRadioButton(IDC_RANGE_FIRST, IDC_RANGE_PAGES, IDC_RANGE_PAGES);
  // Comes last, because the base class reads the controls, including the range button just
  // switched, and closes the dialog.
  CPrintDialog::OnOK();
}

void CFilePrintPreview::OnCancel() {
  // Clears the sheet choice in the view, so a cancelled dialog leaves none behind.
  if (m_pView) m_pView->m_tileFlags.clear();
  CPrintDialog::OnCancel();
}

// ---- the preview pane ---------------------------------------------------------------------------

double CFilePrintPreview::CellWidth() const {
  const int pageMm = m_nPageWidth / 1000;
  return pageMm > 0 ? (m_rcPreviewPaper.Width() + 1.0) / pageMm * m_nPrintableWidth : 0.0;
}

double CFilePrintPreview::CellHeight() const {
  const int pageMm = m_nPageHeight / 1000;
  return pageMm > 0 ? (m_rcPreviewPaper.Height() + 1.0) / pageMm * m_nPrintableHeight : 0.0;
}

// Inverting twice restores the pixels, so the same call darkens a sheet and brightens it again.
void CFilePrintPreview::InvertSheet(CDC* pDC, int column, int row) {
  const double w = CellWidth(), h = CellHeight();
  const CRect& shown = m_rcPreviewPaper;
  // Edges are rounded just as the grid lines are, so neighbours share them: with cells 203.4
  // pixels wide, column 0 ends at 203 and column 1 runs from 203 to 407.
  const LONG left = shown.left + static_cast<LONG>(column * w + 0.5);
  const LONG top = shown.top + static_cast<LONG>(row * h + 0.5);
  // The last column and row usually reach past the page and are cut off at its edge.
  const LONG right = std::min<LONG>(shown.right, shown.left + static_cast<LONG>((column + 1) * w + 0.5));
  const LONG bottom = std::min<LONG>(shown.bottom, shown.top + static_cast<LONG>((row + 1) * h + 0.5));
  if (right <= left || bottom <= top) return;
  CBrush dark(RGB(64, 64, 64));
  CBrush* pOld = pDC->SelectObject(&dark);
  pDC->PatBlt(left, top, right - left, bottom - top, PATINVERT);
  // The old brush goes back before the local one is destroyed, since a brush must not be deleted
  // while selected.
  pDC->SelectObject(pOld);
}

// Paints in layers: the grey pane, the paper, the document, the dotted outline, then in actual
// size the grid and the darkened sheets that are not chosen. It also updates state on the way:
// m_rcPreviewPaper, m_sheets and m_bRecompute.
void CFilePrintPreview::DrawPreview(UINT nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
  if (nIDCtl != IDC_PREVIEW_PANE || !m_bPreviewOpen || !lpDIS) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CDrawDoc* pDoc = Document();
  if (!pDC) return;
  const CRect pane = lpDIS->rcItem;
  pDC->FillSolidRect(&pane, kPaneGrey);
  CalcPaperSize();
  // Only the total is compared. A grid going from 2 by 3 to 3 by 2 has the same total, and it is
  // m_bRecompute that renews the choice there.
  const bool bGridChanged =
      m_nPrintMethod == 1 && m_sheets.size() != static_cast<size_t>(m_nSheetsAcross) * m_nSheetsDown;
  if (bGridChanged) m_sheets.assign(static_cast<size_t>(m_nSheetsAcross) * m_nSheetsDown, 0);

  // Pixels per document unit at the pane's resolution, before the zoom is applied.
  const double ppuX = pDC->GetDeviceCaps(LOGPIXELSX) * kInchPerDocUnit;
  const double ppuY = pDC->GetDeviceCaps(LOGPIXELSY) * kInchPerDocUnit;
  const bool actual = m_nPrintMethod == 1;
  // Both cases are in document units: the page itself in actual size, otherwise the whole paper,
  // converted from millimetres.
  const double areaW = actual ? m_nPageWidth : m_nPaperWidth * 1000.0;
  const double areaH = actual ? m_nPageHeight : m_nPaperHeight * 1000.0;
  if (!(areaW > 0) || !(areaH > 0) || pane.Width() < 2 || pane.Height() < 2) return;
  // The shown area fills the pane along one side, with 5 % to spare.
  bool byWidth;
  // The side that limits the size decides: a page of 420 by 297 has ratio 1.41, a pane of 300 by
  // 400 has 0.75, so the page is fitted by width.
  if (actual)
    byWidth = areaW / areaH > static_cast<double>(pane.Width()) / pane.Height();
  else
    byWidth = m_nOrientation == 1;
  const double zoom = byWidth ? pane.Width() / 1.05 / (areaW * ppuX) : pane.Height() / 1.05 / (areaH * ppuY);
  const LONG sw = static_cast<LONG>(areaW * ppuX * zoom), sh = static_cast<LONG>(areaH * ppuY * zoom);
  const CRect shown(pane.left + (pane.Width() - sw) / 2, pane.top + (pane.Height() - sh) / 2,
                    pane.left + (pane.Width() - sw) / 2 + sw, pane.top + (pane.Height() - sh) / 2 + sh);
  // Stored before the grid is drawn, because CellWidth, CellHeight and InvertSheet use it, as does
  // OnPreviewClick later.
  m_rcPreviewPaper = shown;
  const int saved = pDC->SaveDC();
  pDC->FillSolidRect(&shown, pDoc ? pDoc->m_paperColor : RGB(255, 255, 255));
  pDC->IntersectClipRect(&shown);

  CRect outline = shown;
  // A mapper of its own, so that painting the preview leaves the view's print settings untouched.
  CCoordMapper mapper;
  mapper.m_bWindowOrigin = TRUE;
  mapper.m_pixelsPerUnitX = ppuX;
  mapper.m_pixelsPerUnitY = ppuY;
  mapper.m_sheetsPerPage = 1;
  mapper.m_pageBase = 1;  // a label sheet shows its first sheet's labels
  if (actual) {
    mapper.m_zoom = zoom;
  } else if (m_nPaperWidth > 0) {
    // The printable area inside the paper, and the page fitted into it by its limiting side.
    const double s = static_cast<double>(sw) / m_nPaperWidth;
    // One scale serves both directions. Paper of 210 mm shown 420 pixels wide gives 2 pixels per
    // millimetre; with an offset of 4 mm and 203.2 mm printable, the outline runs from 8 to 414.
    outline =
        CRect(shown.left + static_cast<LONG>(m_nOffsetX * s), shown.top + static_cast<LONG>(m_nOffsetY * s),
              shown.left + static_cast<LONG>((m_nOffsetX + m_dPrintableWidthMm) * s),
              shown.top + static_cast<LONG>((m_nOffsetY + m_dPrintableHeightMm) * s));
    // The smaller of the two zooms lets the page fit both ways. A page without size gets 0, and
    // the document is then not drawn.
    mapper.m_zoom =
        m_nPageWidth > 0 && m_nPageHeight > 0
            ? std::min(outline.Width() / (m_nPageWidth * ppuX), outline.Height() / (m_nPageHeight * ppuY))
            : 0.0;
  }
  mapper.m_visibleRect = CRect(0, 0, outline.Width(), outline.Height());
  if (pDoc && mapper.m_zoom > 0) {
    // Saved separately, so that whatever drawing the document changes in the context is undone
    // before the outline and grid are drawn.
    const int inner = pDC->SaveDC();
    pDoc->Draw(pDC, outline, &mapper, nullptr);
    pDC->RestoreDC(inner);
  }

  CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
  CPen blue(PS_DOT, 1, RGB(0, 0, 255));
  CPen* pOldPen = pDC->SelectObject(&blue);
  pDC->MoveTo(outline.left, outline.top);
  pDC->LineTo(outline.right - 1, outline.top);
  pDC->LineTo(outline.right - 1, outline.bottom - 1);
  pDC->LineTo(outline.left, outline.bottom - 1);
  pDC->LineTo(outline.left, outline.top);
  if (actual) {
    CalcPaperSize();
    CPen red(PS_DOT, 1, RGB(255, 0, 0));
    pDC->SelectObject(&red);
    const double w = CellWidth(), h = CellHeight();
    // Starts at 1, since only the boundaries between sheets need a line; a single column has none.
    for (int i = 1; i < m_nSheetsAcross; ++i) {
      const LONG x = shown.left + static_cast<LONG>(i * w + 0.5);
      pDC->MoveTo(x, shown.top);
      pDC->LineTo(x, shown.bottom);
    }
    for (int i = 1; i < m_nSheetsDown; ++i) {
      const LONG y = shown.top + static_cast<LONG>(i * h + 0.5);
      pDC->MoveTo(shown.left, y);
      pDC->LineTo(shown.right, y);
    }
    // Replaces the red pen before it is destroyed at the end of this block.
    pDC->SelectObject(&blue);
    // The resized flags are all 0 at this point, so the new grid starts with every sheet chosen.
    if (bGridChanged) SelectAllSheets();
    // Done once per change and then reset; otherwise each paint would overwrite the sheets the
    // user has clicked.
    if (m_bRecompute) {
      SelectAllSheets();
      AutoSelectSheets();
      EnableMargins(m_nSheetsAcross == 2 && m_nSheetsDown == 2);
      m_bRecompute = FALSE;
    }
    for (int r = 0; r < m_nSheetsDown; ++r)
      for (int c = 0; c < m_nSheetsAcross; ++c) {
        const size_t index = static_cast<size_t>(r) * m_nSheetsAcross + c;
        if (index < m_sheets.size() && m_sheets[index] == 0) InvertSheet(pDC, c, r);
      }
  }
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  pDC->RestoreDC(saved);
}

// Switches one sheet on or off. It relies on the area of the last paint to turn the pane position
// into a column and row.
void CFilePrintPreview::OnPreviewClick(int x, int y) {
  if (m_nPrintMethod != 1) return;
  const CRect& r = m_rcPreviewPaper;
  if (!(x > r.left && x < r.right && y > r.top && y < r.bottom)) return;
  CalcPaperSize();
  const double w = CellWidth(), h = CellHeight();
  if (!(w > 0) || !(h > 0)) return;
  // With cells 203 pixels wide, a click 250 pixels from the left edge falls in column 1. The sizes
  // were checked above, so neither divisor is zero.
  const int column = static_cast<int>((x - r.left) / w), row = static_cast<int>((y - r.top) / h);
  if (column >= m_nSheetsAcross || row >= m_nSheetsDown) return;
  const size_t index = static_cast<size_t>(row) * m_nSheetsAcross + column;
  if (index >= m_sheets.size()) return;
  // The flag and the inversion below change together, so the pane matches what the next full paint
  // draws from the flags.
  m_sheets[index] = m_sheets[index] ? 0 : 1;
  if (CWnd* pPane = GetDlgItem(IDC_PREVIEW_PANE)) {
    CClientDC dc(pPane);
    InvertSheet(&dc, column, row);
  }
}
