// The drag of the tools that make an object in a dragged rectangle (the text-box and label tools).
#pragma once

#include "platform/base/types.h"

class CDrawView;

// One move of the drag: the point (logical client pixels) in document units and snapped, the
// rubber rectangle from CTool::s_ptPressed to it shown as the view's feedback, the rectangle from
// the pressed point (document units) to it in the status bar; its client position becomes
// CTool::s_ptLast. Returns the snapped document point.
CPoint TrackCreationRect(CDrawView* pView, const CPoint& pressedDoc, CPoint point);
