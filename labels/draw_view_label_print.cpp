// The print preparation of a label merge: the number of pages, from the records of the source,
// and the framework's preparation, except that the print dialog runs for a print preview and
// for direct printing too: the label sheets and the printer the records are laid out for are
// chosen there.
#include <algorithm>

#include "labels/label_print.h"
#include "model/draw_doc.h"
#include "platform/dao/dao.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/win_app.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_DATABASE_NOT_OPEN = 59713;  // "ﾃﾞｰﾀﾍﾞｰｽは開かれていません。"
constexpr UINT IDS_NOTHING_TO_PRINT = 59714;   // "印刷する内容がありません。"

// The records of the whole recordset, moved through from the first to the end. Throws
// CDaoException.
long CountAllRecords(CDaoRecordset& rs) {
  long n = 0;
  rs.MoveFirst();
  while (!rs.IsEOF()) {
    ++n;
    rs.MoveNext();
  }
  return n;
}

// Whether the job has a printer to lay its pages out for: a system printer chosen in the dialog,
// or a sheet with a printable area.
bool JobHasPrinter(const CPrintInfo& info) {
  if (!info.m_printerName.empty()) return true;
  const DeviceCaps caps = info.m_printer.Caps();
  return caps.horzRes > 0 && caps.vertRes > 0 && caps.logPixelsX > 0 && caps.logPixelsY > 0;
}

}  // namespace

BOOL CountLabelPages(CDrawView& view, long& pages) {
  pages = 0;
  long records = 0;
  if (view.m_nLabelSource == kLabelSourceText) {
    records = view.m_textRecords.GetRecordCount();
  } else if (!view.m_bAllRecords) {
    records = static_cast<long>(view.m_selectedRecords.size());
  } else {
    if (!view.m_labelRS.IsOpen()) {
      AfxMessageBox(LoadResString(IDS_DATABASE_NOT_OPEN));
      return FALSE;
    }
    try {
      records = CountAllRecords(view.m_labelRS);
    } catch (const CDaoException& e) {
      if (e.m_pErrorInfo->m_lErrorCode == DAO_NO_CURRENT_RECORD)
        AfxMessageBox(LoadResString(IDS_NOTHING_TO_PRINT));
      return FALSE;
    }
  }
  records = std::max(0L, records);
  const CDrawDoc* pDoc = view.GetDocument();
  if (!pDoc || pDoc->m_templatePath.empty()) {
    pages = records;
  } else {
    const long perSheet = view.m_nPrintedCells;
    pages = perSheet > 0 ? (records + perSheet - 1) / perSheet : 0;
  }
  return TRUE;
}

BOOL CDrawView::DoPrepareLabelPrinting(CPrintInfo* pInfo) {
  if (!pInfo || !pInfo->m_pPD) return FALSE;
  CPrintDialog* pPD = pInfo->m_pPD;
  // No records still make one sheet.
  if (pInfo->GetMaxPage() < pInfo->GetMinPage()) pInfo->SetMaxPage(pInfo->GetMinPage());
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    // The job's printer, as the framework takes it when it asks nobody: the application's.
    if (!pPD->m_pd.hDC) {
      CWinApp* pApp = AfxGetApp();
      if (!pPD->m_pd.hDevMode && !(pApp && pApp->GetPrinterDeviceDefaults(&pPD->m_pd)) &&
          !vel::RunPrintDialog(pInfo, this))
        return FALSE;
      if (!pPD->m_pd.hDC && !pPD->CreatePrinterDC()) return FALSE;
    }
    pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
  }
  if (!vel::RunPrintDialog(pInfo, this) || !JobHasPrinter(*pInfo)) return FALSE;
  if (pInfo->m_bPreview) {
    if (const CWinApp* pApp = AfxGetApp()) pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    pInfo->m_strPageDesc = CPrintInfo::kFrameworkPageDesc;
  }
  return TRUE;
}
