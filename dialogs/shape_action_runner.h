// The program's answers to the effect, fill and copy actions: each opens its dialog.
#pragma once

#include "view/shape_action_dialogs.h"

class CShapeActionRunner : public CShapeActionDialogs {
 public:
  BOOL RunContour(CDrawView* pView, ContourSettings& settings) override;
  BOOL RunGradation(CDrawView* pView, GradationRecord& record) override;
  BOOL RunImageFill(CDrawView* pView, const CImageData* pInitial, CImageData* pResult) override;
  BOOL RunMultiCopy(CDrawView* pView, MultiCopySettings& settings) override;
  BOOL RunPanoramaCopy(CDrawView* pView, CDrawObj*& pObj, CObjPoly*& pPath,
                       PanoramaCopySettings& settings) override;
  BOOL RunPanorama(CDrawView* pView, PanoramaSettings& settings) override;
};

// Installs the program's runner for the actions to ask (at start-up).
void InstallShapeActionRunner();
