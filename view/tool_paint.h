// The paint tool (tool mode 14), which paints into the pictures of picture-filled paths. What is
// here so far is the colour it paints with, which the colour bars set while it is current; the
// tool itself, and with it tool mode 14, come with the picture painting.
#pragma once

#include "view/tool.h"

class CToolPaint : public CTool {
 public:
  CToolPaint() = default;

  COLORREF m_color = 0;  // the colour of the next stroke, spray or fill
};
