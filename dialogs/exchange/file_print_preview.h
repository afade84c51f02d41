// The drawing editor's print dialog: the printer, its properties, print to file, the copies and
// the page range of the standard dialog, with the paper's orientation, the print method (fitted
// to the paper, or at its actual size over a grid of sheets the user chooses by clicking them in
// the preview), two margins kept per printer in "Printer.ini", the page-number and guide-line
// options, and a preview pane that opens to the right.
//
// The view's print preparation puts it in place of the standard dialog (template 1511). On OK it
// writes the view's print settings: the options, the actual-size flag (the printer mapping's clip
// flag), the margins (its sheet offset), the chosen sheets and their count.
#pragma once

#include <vector>

#include "platform/framework/print_dialog.h"
#include "shell/preview_button.h"
#include "shell/unit_edit.h"

class CDrawView;
class CDrawDoc;
class CPrintInfo;

class CFilePrintPreview : public CPrintDialog, public CPreviewButtonOwner {
  VEL_DECLARE_DYNAMIC(CFilePrintPreview)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 1511;
  // The controls of the program's own (the standard ones keep their framework ids).
  static constexpr UINT IDC_PREVIEW_PANE = 1069;
  static constexpr UINT IDC_PORTRAIT = 1859;
  static constexpr UINT IDC_LANDSCAPE = 1855;
  static constexpr UINT IDC_FIT_TO_PAPER = 1321;
  static constexpr UINT IDC_ACTUAL_SIZE = 1322;
  static constexpr UINT IDC_MARGIN_X = 1549;
  static constexpr UINT IDC_MARGIN_Y = 1550;
  static constexpr UINT IDC_MARGIN_X_UNIT = 1547;
  static constexpr UINT IDC_MARGIN_Y_UNIT = 1548;
  static constexpr UINT IDC_PREVIEW_BUTTON = 1843;
  static constexpr UINT IDC_COLLAPSE_FRAME = 1582;
  static constexpr UINT IDC_PAGE_NUMBERS = 1829;
  static constexpr UINT IDC_GUIDE_LINES = 1016;
  static constexpr UINT IDC_CURRENT_PAGE = 1057;
  // Posted to itself when another printer was chosen.
  static constexpr UINT kMsgPrinterChanged = WM_USER + 10;

  CFilePrintPreview(BOOL bPrintSetupOnly, DWORD dwFlags, CDrawView* pView);
  ~CFilePrintPreview() override;

  // The pane asks for its paint and reports its clicks.
  void DrawPreview(UINT nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void OnPreviewClick(int x, int y) override;

  // The printer's sheet, the paper and the page measured again (printable size, offsets, paper
  // size, the grid of sheets); a printer that gives no context keeps the previous printable size.
  void CalcPaperSize();
  // The margins of the current printer from "Printer.ini" (or its negated offsets), and back.
  void LoadMargins();
  void SaveMargins();
  // The choice of sheets: those that a visible object of the current page touches; all of them.
  void AutoSelectSheets();
  void SelectAllSheets();
  void SetActualSizeMode();
  // "Printer.ini" in the program folder, and the key of a printer's margin there.
  static std::string PrinterIniPath();
  static std::string MarginKey(const std::string& device, char axis);

  // ---- fields, in the order of the dialog's definition
  BOOL m_bRecompute = FALSE;
  double m_dPrintableHeightMm = 0.0;
  double m_dPrintableWidthMm = 0.0;
  int m_nExpandedWidth = 0;
  int m_nDialogHeight = 0;
  int m_nCollapsedWidth = 0;
  BOOL m_bPreviewOpen = FALSE;
  int m_nSheetsAcross = 1;
  int m_nSheetsDown = 1;
  int m_nPrintableWidth = 0;  // whole mm, rounded
  int m_nPrintableHeight = 0;
  int m_nOffsetX = 0;  // mm, truncated
  int m_nOffsetY = 0;
  int m_nPaperWidth = 0;  // mm, truncated
  int m_nPaperHeight = 0;
  int m_nPageWidth = 0;  // 1/1000 mm: the template's size when there is one, else the work size
  int m_nPageHeight = 0;
  CRect m_rcPreviewPaper;  // the shown area as last painted, in pane pixels
  CPrintInfo* m_pPrintInfo = nullptr;
  CUnitEdit m_editMarginX;
  CUnitEdit m_editMarginY;
  CDrawView* m_pView = nullptr;
  int m_nOrientation = -1;  // 0 portrait, 1 landscape
  int m_nPrintMethod = -1;  // 0 fitted to the paper, 1 actual size
  CPreviewButton m_wndPreview;
  double m_dMarginX = 0.0;  // in the unit edits' display unit
  double m_dMarginY = 0.0;
  int m_nPrintRange = 0;  // 0 all pages, 1 a range, 2 the current page
  // The sheets chosen, row by row (the view takes them on OK).
  std::vector<int> m_sheets;
  // The printer's physical offsets in its pixels and its resolution, as last measured.
  int m_nOffsetPixelsX = 0;
  int m_nOffsetPixelsY = 0;
  int m_nDpiX = 600;
  int m_nDpiY = 600;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPrinterChanged() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnPreviewButton();
  void OnPortrait();
  void OnLandscape();
  void OnFitToPaper();
  void OnActualSize();
  void OnCurrentPage();
  void OnPageNumbers();
  void OnGuideLines();
  void OnMarginChanged();
  void OnProperties();

 private:
  CDrawDoc* Document() const;
  bool HasTemplate() const;
  // Opens or closes the preview to the right.
  void TogglePreview();
  void RepaintPreview();
  void SetOrientation(int orientation);
  void EnableMargins(BOOL bEnable);
  // The sheet grid's cell width and height in pane pixels for the shown area.
  double CellWidth() const;
  double CellHeight() const;
  void InvertSheet(CDC* pDC, int column, int row);
};
