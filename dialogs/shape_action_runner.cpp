#include "dialogs/shape_action_runner.h"

// A dialog the program does not have yet answers as cancelled, so its action records nothing.

BOOL CShapeActionRunner::RunContour(CDrawView*, ContourSettings&) { return FALSE; }

BOOL CShapeActionRunner::RunGradation(CDrawView*, GradationRecord&) { return FALSE; }

BOOL CShapeActionRunner::RunImageFill(CDrawView*, const CImageData*, CImageData*) { return FALSE; }

BOOL CShapeActionRunner::RunMultiCopy(CDrawView*, MultiCopySettings&) { return FALSE; }

BOOL CShapeActionRunner::RunPanoramaCopy(CDrawView*, CDrawObj*, CObjPoly*, PanoramaCopySettings&) {
  return FALSE;
}

BOOL CShapeActionRunner::RunPanorama(CDrawView*, PanoramaSettings&) { return FALSE; }

void InstallShapeActionRunner() {
  static CShapeActionRunner runner;
  SetShapeActionDialogs(&runner);
}
