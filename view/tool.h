// The tool numbers of the drawing view and the values all tools of all views share.
#pragma once

#include "platform/base/types.h"

// The view's current tool.
enum ToolMode : int {
  kToolSelect = 0,
  kToolNodeEdit = 1,
  kToolZoom = 2,
  kToolText = 3,
  kToolTextBox = 4,
  kToolLine = 5,
  kToolBasicShape = 6,
  kToolCircle = 7,
  kToolPolygon = 8,
  kToolFigure = 9,
  kToolFreehand = 10,
  kToolCurve = 11,
  kToolSplit = 12,
  kToolStyle = 13,
  kToolPaint = 14,
  kToolLabel = 15,
  kToolNone = 16,  // no tool object: mouse input only moves the position readout
  kToolHand = 17,
};

class CTool {
 public:
  // ---- one set for the whole program, shared by every tool of every view
  static inline int s_nSelectHandle =
      0;  // handle hit by the select tool: 1-8 resize, 9 rotate, 10 slant, 0 none

 protected:
  // Tools are members of the view and are never destroyed through this base.
  ~CTool() = default;
};
