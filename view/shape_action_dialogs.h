// The parameters the effect, fill and copy actions take from their dialogs (contour, gradient,
// image fill, multi copy, panorama copy), and the one place the view asks for them.
//
// An action asks the installed dialog runner; the runner shows its dialog, starting from the
// values the action passes in, and answers TRUE for OK with the chosen values filled in. While no
// runner is installed every dialog counts as cancelled, so the actions that need one refuse and
// record nothing. Tests install a runner that answers with the values they drive the action with.
#pragma once

#include "model/draw_obj.h"
#include "model/gradation.h"
#include "platform/base/types.h"

class CDrawView;
class CImageData;
class CObjPoly;

// The contour dialog ("EffContour Section").
struct ContourSettings {
  int group = 1;          // 0 inline, 1 outline
  BOOL bDetailed = TRUE;  // the detailed (vector) method, else the bitmap method
  double width = 5000.0;  // 1/1000 mm; truncated toward zero when used
};

// The multi-copy dialog ("MultiCopy Section"): columns and rows of pieces and their gaps.
struct MultiCopySettings {
  int horzPiece = 1;
  double horzGap = 0.0;  // document units; truncated when used
  int vertPiece = 1;
  double vertGap = 0.0;
};

// The panorama-copy dialog ("PolyPanorama").
struct PanoramaCopySettings {
  int copyCount = 1;         // copies of the fixed-count mode
  int align = 1;             // where a copy lies against the path (PathPosition)
  double gap = 0.0;          // distance from the path
  BOOL bRotate = TRUE;       // each copy turned to the path
  BOOL bDeletePath = FALSE;  // the guide path is hidden
  BOOL bAllowGap = FALSE;    // fill mode: the copies spread over the path
  double copyGap = 0.0;      // fill mode: distance between copies
  int copyType = 0;          // 0 fixed count, else fill the path
};

// The panorama dialog ("Panorama"): the edge a text follows and how it lies along it.
struct PanoramaSettings {
  int direction = 1;         // the edge to follow, 1 to 4
  BOOL bFitLength = FALSE;   // the text stretched over the edge's length
  BOOL bStartOff = FALSE;    // the text starts off the edge's start
  int align = 0;             // radio index of the alignment
  double gap = 0.0;          // between text and edge, document units
};

class CShapeActionDialogs {
 public:
  virtual ~CShapeActionDialogs() = default;
  virtual BOOL RunContour(CDrawView* pView, ContourSettings& settings) = 0;
  // record starts as the gradient of the first selected filled object, or without stops (count 0)
  // when none has one: the dialog then starts from its own defaults.
  virtual BOOL RunGradation(CDrawView* pView, GradationRecord& record) = 0;
  // pInitial: the picture fill of the first selected object that has one, or null. On OK the
  // chosen picture settings and image are in pResult.
  virtual BOOL RunImageFill(CDrawView* pView, const CImageData* pInitial, CImageData* pResult) = 0;
  virtual BOOL RunMultiCopy(CDrawView* pView, MultiCopySettings& settings) = 0;
  // pObj is copied along pPath; the dialog may exchange the two (when the object can guide), and
  // hands back the roles as they were at OK.
  virtual BOOL RunPanoramaCopy(CDrawView* pView, CDrawObj*& pObj, CObjPoly*& pPath,
                               PanoramaCopySettings& settings) = 0;
  virtual BOOL RunPanorama(CDrawView* pView, PanoramaSettings& settings) = 0;
};

// The runner the actions ask (not owned; null for none). Returns the one installed before.
CShapeActionDialogs* SetShapeActionDialogs(CShapeActionDialogs* pDialogs);
CShapeActionDialogs* GetShapeActionDialogs();
