// The application's printer: the print setup's choice, which every new print job starts with.
#include "platform/framework/print_dialog.h"
#include "platform/framework/printers.h"
#include "platform/framework/win_app.h"

void CWinApp::OnFilePrintSetup() {
  CPrintDialog dlg(TRUE, PD_ALLPAGES, AfxGetMainWnd());
  if (dlg.DoModal() == IDOK && dlg.GetDevMode()) vel::SetApplicationPrinter(*dlg.GetDevMode());
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg) {
  if (pPrintDlg == nullptr) return FALSE;
  const DEVMODE dm = vel::ApplicationPrinter();
  pPrintDlg->hDevMode = std::make_shared<DEVMODE>(dm);
  pPrintDlg->hDevNames = std::make_shared<DEVNAMES>(vel::PrinterDevNames(dm.dmDeviceName));
  return TRUE;
}
