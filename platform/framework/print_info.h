// What a print job knows while the view's print handlers run: the page range (read again after
// OnBeginPrinting, which may set it once the document is measured), the page being printed, the
// drawing rectangle of the page, whether this is the preview, and the printer the job goes to.
#pragma once

#include <algorithm>
#include <string>

#include "platform/base/types.h"
#include "platform/gdi/pdf_printer.h"

class CPrintInfo {
 public:
  CPrintInfo() = default;
  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  // The pages the user asked for (all pages unless a range was set), within the document's.
  UINT GetFromPage() const { return m_nFromPage ? std::max(m_nFromPage, m_nMinPage) : m_nMinPage; }
  UINT GetToPage() const { return m_nToPage ? std::min(m_nToPage, m_nMaxPage) : m_nMaxPage; }
  // The user's range (0: from the first, or to the last).
  void SetPageRange(UINT nFrom, UINT nTo) {
    m_nFromPage = nFrom;
    m_nToPage = nTo;
  }

  BOOL m_bPreview = FALSE;
  BOOL m_bDirect = FALSE;  // no print dialog
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CRect m_rectDraw;  // the page's printable area in logical units, set before each OnPrint
  void* m_lpUserData = nullptr;
  // The printer: the named system printer when m_printerName is set, else a PDF file of this sheet
  // (the path set by the print dialog or the program).
  PdfPrinterSettings m_printer;
  std::string m_printerName;
  int m_nCopies = 1;

 private:
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = 0xFFFF;  // unknown
  UINT m_nFromPage = 0;
  UINT m_nToPage = 0;
};
