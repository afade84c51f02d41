// The drawing editor's print dialog: the system's print dialog (printer, properties, print to
// file, copies, page range) run with the program's own template, which adds the paper
// orientation, the print method (fitted to the paper, or at actual size over chosen sheets), the
// margins, the two printing options and a preview pane. When it closes with OK it has written its
// results into the print settings of the view that prints, which lays the job out from them.
#pragma once

#include "platform/framework/print_dialog.h"

class CDrawView;
class CPrintInfo;

class CFilePrintPreview : public CPrintDialog {
 public:
  CFilePrintPreview(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
      : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd) {}

  CPrintInfo* m_pPrintInfo = nullptr;  // the job being prepared (it tells a preview from a print)
  CDrawView* m_pView = nullptr;        // the view that prints, whose print settings the dialog sets
};
