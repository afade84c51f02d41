// The print protocol of views.
#include "platform/framework/document.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/system_printer.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/dc.h"

VEL_BEGIN_COMMAND_TABLE(CView, CWnd)
VEL_ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
VEL_END_COMMAND_TABLE()

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  // The preview and the direct print skip the dialog and go on with the settings pInfo already
  // holds.
  if (pInfo->m_bPreview || pInfo->m_bDirect) return TRUE;
  return vel::RunPrintDialog(pInfo, this);
}

namespace vel {

// The two callbacks start and finish a page on the caller's device. With endPrinting false the
// caller has to see to OnEndPrinting itself. The result is FALSE only when a callback fails: a job
// that OnPrepareDC stops counts as printed.
BOOL RunPrintProtocol(CView* pView, CDC& dc, CPrintInfo& info, const std::function<bool(CDC&)>& pageStart,
                      const std::function<bool(CDC&)>& pageEnd, bool endPrinting) {
  pView->OnBeginPrinting(&dc, &info);
  bool ok = true;
  // The range is read again: OnBeginPrinting may have measured the document.
  const UINT last = std::min<UINT>(info.GetToPage(), 0xFFFF);
  // Pages 2 to 4 give three passes. A first page past the last gives none, and the result is still
  // TRUE.
  for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= last && info.m_bContinuePrinting;
       ++info.m_nCurPage) {
    // Asked before the page starts, so that a job ended here does not put out an empty page.
    pView->OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    if (!pageStart(dc)) {
      ok = false;
      break;
    }
    // The page area is measured in device pixels, then turned into logical units with the mapping
    // OnPrepareDC may have set, so it has to follow that call.
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&info.m_rectDraw);
    pView->OnPrint(&dc, &info);
    if (!pageEnd(dc)) {
      ok = false;
      break;
    }
  }
  // Runs after a failed page too, so that whatever OnBeginPrinting set up is released.
  if (endPrinting) pView->OnEndPrinting(&dc, &info);
  return ok;
}

}  // namespace vel

BOOL CView::PrintDocument(CPrintInfo* pInfo) {
  CPrintInfo local;
  CPrintInfo& info = pInfo ? *pInfo : local;
  info.m_bPreview = FALSE;
  if (!OnPreparePrinting(&info)) return FALSE;
  CDC dc;
  // A printer name selects a system printer; without one the job becomes a PDF at the printer's
  // path, and with neither it fails.
  if (!info.m_printerName.empty()) {
    if (!vel::CreateSystemPrinterDC(dc, info.m_printerName, info.m_printer, info.m_nCopies)) return FALSE;
  } else if (info.m_printer.path.empty() || !dc.CreatePdfPrinterDC(info.m_printer)) {
    return FALSE;
  }
  const std::string title = m_pDocument ? m_pDocument->GetTitle() : std::string();
  // A failure up to here comes before OnBeginPrinting, so no OnEndPrinting is owed.
  if (dc.StartDoc(title.c_str()) <= 0) return FALSE;
  const BOOL ok = vel::RunPrintProtocol(
      this, dc, info, [](CDC& d) { return d.StartPage() > 0; }, [](CDC& d) { return d.EndPage() > 0; });
  if (!ok) {
    // One failed page drops the whole job, where EndDoc would finish it with pages lacking.
    dc.AbortDoc();
    return FALSE;
  }
  return dc.EndDoc() > 0;
}

namespace {
// Set while the direct print command runs OnFilePrint.
bool g_printDirect = false;
}  // namespace

void CView::OnFilePrintDirect() {
  // OnFilePrint takes no argument, so this flag tells it to leave out the dialog.
  g_printDirect = true;
  OnFilePrint();
  g_printDirect = false;
}

void CView::OnFilePrint() {
  CPrintInfo info;
  const bool direct = g_printDirect;
  // Cleared at once, so that a print command arriving while this one runs is not taken for a
  // direct one.
  g_printDirect = false;
  if (direct) {
    // Without the dialog: the printer the command line named, else the application's.
    info.m_bDirect = TRUE;
    info.m_pPD->GetDefaults();
    const CWinApp* app = AfxGetApp();
    if (app && !app->m_strPrintToPrinter.empty()) {
      *info.m_pPD->m_pd.hDevMode = vel::JobSettingsOf(app->m_strPrintToPrinter);
      *info.m_pPD->m_pd.hDevNames = vel::PrinterDevNames(app->m_strPrintToPrinter);
    }
    if (!vel::TakePrinterOfDialog(info)) return;
    // No printer name means PDF output, which needs a file: a document titled Plan suggests
    // Plan.pdf, and cancelling prints nothing.
    if (info.m_printerName.empty()) {
      const std::string title = m_pDocument ? m_pDocument->GetTitle() : std::string("印刷");
      CFileDialog file(FALSE, "pdf", (title + ".pdf").c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "PDF ファイル (*.pdf)|*.pdf||", this);
      if (file.DoModal() != IDOK) return;
      info.m_printer.path = file.GetPathName();
    }
  }
  PrintDocument(&info);
}

void CView::OnFilePrintPreview() {
  auto* state = new CPrintPreviewState;
  // A started preview owns the state, so it is freed here only on FALSE.
  if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), state)) delete state;
}

BOOL CView::DoPrintPreview(UINT, CView* pPrintView, const CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState) {
  if (pPreviewViewClass != RUNTIME_CLASS(CPreviewView) || CWnd::FromHandle(pPrintView) == nullptr)
    return FALSE;
  // One preview of a view at a time.
  if (CPreviewView* old = CPreviewView::ForView(pPrintView)) old->ClosePreview();
  auto* preview = new CPreviewView;
  if (!preview->Start(pPrintView, pState)) {
    // Only the preview object goes; pState stays with the caller, who frees it.
    delete preview;
    return FALSE;
  }
  return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView*) {
  OnEndPrinting(pDC, pInfo);
}
