#include "platform/framework/print_dialog.h"

#include <QFileDialog>

#include "platform/framework/message_box.h"
#include "platform/framework/print_info.h"
#include "platform/framework/view.h"
#include "platform/framework/wnd_impl.h"

namespace vel {

namespace {
PrintDialogChooser* g_chooser = nullptr;
}  // namespace

PrintDialogChooser::PrintDialogChooser(std::function<bool(CPrintInfo*)> choose) : choose_(std::move(choose)) {
  g_chooser = this;
}

PrintDialogChooser::~PrintDialogChooser() {
  if (g_chooser == this) g_chooser = nullptr;
}

BOOL RunPrintDialog(CPrintInfo* pInfo, CView* pView) {
  if (g_chooser != nullptr) return g_chooser->choose_(pInfo) ? TRUE : FALSE;
  if (ReportUnscriptedInteraction("unanswered print dialog")) return FALSE;
  // Printing goes to a PDF file: the dialog asks where.
  EnsureQtApplication();
  QWidget* parent = CWnd::FromHandle(pView) ? pView->Impl()->widget.data() : nullptr;
  const QString path = QFileDialog::getSaveFileName(parent, QString(), QString(), "PDF (*.pdf)");
  if (path.isEmpty()) return FALSE;
  pInfo->m_printer.path = path.toStdString();
  return TRUE;
}

}  // namespace vel
