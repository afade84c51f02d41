// The outline the select tool shows of a single selected text while it drags the selection: the
// path the text follows, or the text's frame quad, drawn in red with the NOT-XOR pen, so that the
// same call again removes it. Each does nothing unless the view's selection is exactly one text.
#pragma once

#include "platform/base/types.h"

class CDC;
class CDrawView;

// The outline of the selected text as it stands (moves and resizes).
void DrawTextEditFrame(CDC* pDC, CDrawView* pView);
// The outline turned by the angle (radians, to whole degrees by +0.5 and truncation); the select
// tool draws the centre point itself.
void DrawTextRotateFrame(CDC* pDC, CDrawView* pView, double angle, int x, int y);
// The outline slanted by the angle (radians, to whole degrees as for the rotation).
void DrawTextSlantFrame(CDC* pDC, CDrawView* pView, double angle, int x, int y);
