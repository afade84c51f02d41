// The print preparation of a label merge. It is the framework's, except that the print dialog
// runs for a print preview and for direct printing too: the label sheets and the printer the
// records are laid out for are chosen there.
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "view/draw_view.h"

BOOL CDrawView::DoPrepareLabelPrinting(CPrintInfo* pInfo) {
  if (!pInfo || !pInfo->m_pPD) return FALSE;
  // No records still make one sheet.
  if (pInfo->GetMaxPage() < pInfo->GetMinPage()) pInfo->SetMaxPage(pInfo->GetMinPage());
  return vel::RunPrintDialog(pInfo, this);
}
