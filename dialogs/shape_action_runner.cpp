#include "dialogs/shape_action_runner.h"

#include "dialogs/panorama_copy_dlg.h"
#include "dialogs/panorama_dlg.h"
#include "view/draw_view.h"

// A dialog the program does not have yet answers as cancelled, so its action records nothing.

BOOL CShapeActionRunner::RunContour(CDrawView*, ContourSettings&) { return FALSE; }

BOOL CShapeActionRunner::RunGradation(CDrawView*, GradationRecord&) { return FALSE; }

BOOL CShapeActionRunner::RunImageFill(CDrawView*, const CImageData*, CImageData*) { return FALSE; }

BOOL CShapeActionRunner::RunMultiCopy(CDrawView*, MultiCopySettings&) { return FALSE; }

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
