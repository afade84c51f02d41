// File > scanning > source choice (32804): the imaging toolkit's list of scanners, owned by the
// main window; the choice is the source of the next scan.
#include "platform/framework/win_app.h"
#include "platform/imaging/img_scan_dialog.h"
#include "view/draw_view.h"

void CDrawView::OnFileScanSource() {
  if (m_toolMode == kToolNodeEdit) OnToolSelect();
  CWnd* pOwner = AfxGetMainWnd();
  ImgScanSelectSourceDialog(pOwner ? pOwner : this);
}
