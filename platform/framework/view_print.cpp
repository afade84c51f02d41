// The print protocol of views.
#include "platform/framework/document.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/system_printer.h"
#include "platform/framework/view.h"
#include "platform/gdi/dc.h"

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  if (pInfo->m_bPreview || pInfo->m_bDirect) return TRUE;
  return vel::RunPrintDialog(pInfo, this);
}

namespace vel {

BOOL RunPrintProtocol(CView* pView, CDC& dc, CPrintInfo& info, const std::function<bool(CDC&)>& pageStart,
                      const std::function<bool(CDC&)>& pageEnd) {
  pView->OnBeginPrinting(&dc, &info);
  bool ok = true;
  // The range is read again: OnBeginPrinting may have measured the document.
  const UINT last = std::min<UINT>(info.GetToPage(), 0xFFFF);
  for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= last && info.m_bContinuePrinting;
       ++info.m_nCurPage) {
    pView->OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    if (!pageStart(dc)) {
      ok = false;
      break;
    }
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&info.m_rectDraw);
    pView->OnPrint(&dc, &info);
    if (!pageEnd(dc)) {
      ok = false;
      break;
    }
  }
  pView->OnEndPrinting(&dc, &info);
  return ok;
}

}  // namespace vel

BOOL CView::PrintDocument(CPrintInfo* pInfo) {
  CPrintInfo local;
  CPrintInfo& info = pInfo ? *pInfo : local;
  info.m_bPreview = FALSE;
  if (!OnPreparePrinting(&info)) return FALSE;
  CDC dc;
  if (!info.m_printerName.empty()) {
    if (!vel::CreateSystemPrinterDC(dc, info.m_printerName, info.m_printer, info.m_nCopies)) return FALSE;
  } else if (info.m_printer.path.empty() || !dc.CreatePdfPrinterDC(info.m_printer)) {
    return FALSE;
  }
  const std::string title = m_pDocument ? m_pDocument->GetTitle() : std::string();
  if (dc.StartDoc(title.c_str()) <= 0) return FALSE;
  const BOOL ok = vel::RunPrintProtocol(
      this, dc, info, [](CDC& d) { return d.StartPage() > 0; }, [](CDC& d) { return d.EndPage() > 0; });
  if (!ok) {
    dc.AbortDoc();
    return FALSE;
  }
  return dc.EndDoc() > 0;
}
