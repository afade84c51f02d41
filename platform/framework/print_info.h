// What a print job knows while the view's print handlers run: its print dialog (m_pPD, which holds
// the page bounds, the range and the copies; a program may put its own dialog in its place in
// OnPreparePrinting), the page range (read again after OnBeginPrinting, which may set it once the
// document is measured), the page being printed, the drawing rectangle of the page, whether this is
// the preview, and the printer the job goes to.
#pragma once

#include <algorithm>
#include <string>

#include "platform/base/types.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/pdf_printer.h"

class CPrintInfo {
 public:
  CPrintInfo();
  ~CPrintInfo() { delete m_pPD; }
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = Page(nMinPage); }
  void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = Page(nMaxPage); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  // The pages to print: the range the user chose (within the document's pages), else all of them.
  UINT GetFromPage() const {
    const PRINTDLG& pd = m_pPD->m_pd;
    return (pd.Flags & PD_PAGENUMS) && pd.nFromPage ? std::max(pd.nFromPage, pd.nMinPage) : pd.nMinPage;
  }
  UINT GetToPage() const {
    const PRINTDLG& pd = m_pPD->m_pd;
    return (pd.Flags & PD_PAGENUMS) && pd.nToPage ? std::min(pd.nToPage, pd.nMaxPage) : pd.nMaxPage;
  }
  // The user's range (0: from the first, or to the last).
  void SetPageRange(UINT nFrom, UINT nTo) {
    m_pPD->m_pd.nFromPage = Page(nFrom);
    m_pPD->m_pd.nToPage = Page(nTo);
    m_pPD->m_pd.Flags = (m_pPD->m_pd.Flags & ~(PD_SELECTION | PD_PAGENUMS)) | PD_PAGENUMS;
  }

  // The job's print dialog, owned by the job: a program deletes it and puts its own in its place.
  CPrintDialog* m_pPD;
  BOOL m_bPreview = FALSE;
  BOOL m_bDirect = FALSE;  // no print dialog
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CRect m_rectDraw;  // the page's printable area in logical units, set before each OnPrint
  void* m_lpUserData = nullptr;
  // How the preview names the pages it shows; the framework's own description unless the program
  // gives one.
  static constexpr char kFrameworkPageDesc[] = "ページ %u\nページ %u-%u";
  std::string m_strPageDesc = kFrameworkPageDesc;
  // The printer: the named system printer when m_printerName is set, else a PDF file of this sheet
  // (the path set by the print dialog or the program).
  PdfPrinterSettings m_printer;
  std::string m_printerName;
  int m_nCopies = 1;

 private:
  static WORD Page(UINT n) { return static_cast<WORD>(std::min<UINT>(n, 0xFFFF)); }
};
