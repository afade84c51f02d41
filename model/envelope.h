// Fit to frame (the envelope): path objects warped into a frame of four edges built from one of 24
// shapes over the bounding rectangle of the chosen objects. The frame is an ordinary closed path
// object whose segments are its top, right, bottom and left edges (model/geometry/envelope_warp.h).
// The path object's rebuild from its text applies the recorded shapes again
// (CObjPoly::ReapplyFrames).
#pragma once

#include "model/draw_obj.h"
#include "platform/base/types.h"

class CDrawView;
class CObjPoly;

// A new frame path object (the caller owns it) of shape 1 to 24 over the rectangle: red inside-frame
// pen of width 1, no fill. Any other shape number gives the plain rectangle.
CObjPoly* MakeFrameShape(int shape, int left, int top, int right, int bottom);

// Fits the objects of the list, the last element excepted, into the frame that is the list's
// last element. Each path object is copied into the view's document (above itself, with its fill)
// and the copy is warped; a text object is to be converted into a path of its outlines first,
// warped in its place (skipped for now, as a text that cannot be converted is); other kinds are
// skipped. After each warp the view's selection is the new object alone. The reference rectangle,
// grown by curved frame edges, receives the union of the new objects' bounds. A frame that is not
// a path of exactly four segments, and a call without a view on a drawing document, change nothing.
void FitObjectsToFrame(CDrawObjList& objects, RECT* reference, CDrawView* pView);

// The same warp applied in place to the path objects of the list (the frame excepted), without
// copies or selection changes; the reference rectangle grows by curved frame edges.
void RefitFrameObjects(CDrawObjList& objects, RECT* reference);
