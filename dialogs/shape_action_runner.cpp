#include "dialogs/shape_action_runner.h"

#include "dialogs/eff_contour_dlg.h"
#include "dialogs/multi_copy_dlg.h"
#include "view/draw_view.h"

// A dialog the program does not have yet answers as cancelled, so its action records nothing.

// The contour dialog, with the side, the distance (document units) and the method it hands back.
BOOL CShapeActionRunner::RunContour(CDrawView* pView, ContourSettings& settings) {
  CEffContourDlg dlg(pView);
  if (dlg.DoModal() != IDOK) return FALSE;
  settings.group = dlg.m_nSide;
  settings.bDetailed = dlg.m_bDetail ? TRUE : FALSE;
  settings.width = dlg.m_dDistance;
  return TRUE;
}

BOOL CShapeActionRunner::RunGradation(CDrawView*, GradationRecord&) { return FALSE; }

BOOL CShapeActionRunner::RunImageFill(CDrawView*, const CImageData*, CImageData*) { return FALSE; }

BOOL CShapeActionRunner::RunMultiCopy(CDrawView* pView, MultiCopySettings& settings) {
  CMultiCopyDlg dlg(pView);
  if (dlg.DoModal() != IDOK) return FALSE;
  settings = {dlg.m_nHorzPiece, dlg.m_dHorzGap, dlg.m_nVertPiece, dlg.m_dVertGap};
  return TRUE;
}

BOOL CShapeActionRunner::RunPanoramaCopy(CDrawView*, CDrawObj*, CObjPoly*, PanoramaCopySettings&) {
  return FALSE;
}

BOOL CShapeActionRunner::RunPanorama(CDrawView*, PanoramaSettings&) { return FALSE; }

void InstallShapeActionRunner() {
  static CShapeActionRunner runner;
  SetShapeActionDialogs(&runner);
}
