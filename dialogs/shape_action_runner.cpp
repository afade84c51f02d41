#include "dialogs/shape_action_runner.h"

#include "dialogs/bmp_fill_dlg.h"
#include "dialogs/eff_contour_dlg.h"
#include "dialogs/gradation_dlg.h"
#include "dialogs/multi_copy_dlg.h"
#include "dialogs/panorama_copy_dlg.h"
#include "dialogs/panorama_dlg.h"
#include "model/image_data.h"
#include "view/draw_view.h"

// The contour dialog, with the side, the distance (document units) and the method it hands back.
BOOL CShapeActionRunner::RunContour(CDrawView* pView, ContourSettings& settings) {
  CEffContourDlg dlg(pView);
  if (dlg.DoModal() != IDOK) return FALSE;
  settings.group = dlg.m_nSide;
  settings.bDetailed = dlg.m_bDetail ? TRUE : FALSE;
  settings.width = dlg.m_dDistance;
  return TRUE;
}

// The gradation dialog starts from the record passed in (its own defaults unless it holds stops).
BOOL CShapeActionRunner::RunGradation(CDrawView*, GradationRecord& record) {
  CGradationDlg dlg;
  if (record.stopCount > 1) dlg.m_gradient = record;
  if (dlg.DoModal() != IDOK) return FALSE;
  record = dlg.m_gradient;
  return TRUE;
}

// The picture fill dialog works on its own copy of the first picture fill; OK copies its holder.
BOOL CShapeActionRunner::RunImageFill(CDrawView*, const CImageData* pInitial, CImageData* pResult) {
  CBmpFillDlg dlg;
  dlg.SetImageData(pInitial);
  if (dlg.DoModal() != IDOK || !pResult) return FALSE;
  return dlg.m_pImageData->CopyTo(pResult) ? TRUE : FALSE;
}

BOOL CShapeActionRunner::RunMultiCopy(CDrawView* pView, MultiCopySettings& settings) {
  CMultiCopyDlg dlg(pView);
  if (dlg.DoModal() != IDOK) return FALSE;
  settings = {dlg.m_nHorzPiece, dlg.m_dHorzGap, dlg.m_nVertPiece, dlg.m_dVertGap};
  return TRUE;
}

BOOL CShapeActionRunner::RunPanoramaCopy(CDrawView*, CDrawObj*& pObj, CObjPoly*& pPath,
                                         PanoramaCopySettings& settings) {
  CPanoramaCopyDlg dlg;
  dlg.m_pObject = pObj;
  dlg.m_pPath = pPath;
  if (dlg.DoModal() != IDOK) return FALSE;
  pObj = dlg.m_pObject;  // "<->" may have exchanged the roles
  pPath = dlg.m_pPath;
  settings.copyCount = dlg.m_nCopyCount;
  settings.align = dlg.m_nAlign;
  settings.gap = dlg.m_dGap;
  settings.bRotate = dlg.m_bRotate;
  settings.bDeletePath = dlg.m_bDeletePath;
  settings.bAllowGap = dlg.m_bAllowGap;
  settings.copyGap = dlg.m_dCopySpacing;
  settings.copyType = dlg.m_nCopyType;
  return TRUE;
}

BOOL CShapeActionRunner::RunPanorama(CDrawView* pView, PanoramaSettings& settings) {
  CPanoramaDlg dlg(pView);
  if (dlg.DoModal() != IDOK) return FALSE;
  settings.direction = dlg.m_nDirection;
  settings.bFitLength = dlg.m_bFitLength;
  settings.bStartOff = dlg.m_bReverse;
  settings.align = dlg.m_nAlign;
  settings.gap = dlg.m_dGap;
  return TRUE;
}

void InstallShapeActionRunner() {
  static CShapeActionRunner runner;
  SetShapeActionDialogs(&runner);
}
