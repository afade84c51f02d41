// The 24 frame shapes of the fit-to-frame operation as node arrays: closed outlines of exactly four
// segments (straight or cubic), read as the top, right, bottom and left edges of the frame.
#pragma once

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

// The most nodes a frame shape has (the ellipse: node 0, four cubics).
constexpr int kFrameShapeMaxNodes = 13;

// Writes the nodes of frame shape 1 to 24 over the rectangle (left, top, right, bottom), y growing
// downward, into room for kFrameShapeMaxNodes nodes and returns their number. Node 0 starts the
// top edge with flags NODE_FIRST | NODE_LINE; the last node repeats it and closes the outline.
// Any other shape number, and the ellipse over a rectangle without width or height, gives the
// plain rectangle.
int MakeFrameShapeNodes(int shape, int left, int top, int right, int bottom, PolyNode* nodes);
