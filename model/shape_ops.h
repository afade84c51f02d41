// Shape operations on whole path objects: weld, cut and clipping to a rectangle. They wrap the
// node-array engine (model/geometry/path_boolean.h, rect_clip.h) and hand back a new path object
// that the caller owns.
#pragma once

#include <vector>

#include "platform/base/types.h"

class CObjPoly;

// The union of the objects' outlines as a new path object that takes the first object's pen and
// fill. Returns nullptr when the list is empty, when nothing is left (no object has nodes) or when
// the engine fails (coordinates too large for boolean space).
CObjPoly* WeldObjects(const std::vector<CObjPoly*>& objects);

// The first object less all the others (with intersect set: the first object within them), as a
// new path object with the first object's pen and fill. fitSelector 1 re-fits cut curves finer.
// Returns nullptr in the same cases as WeldObjects, and when the cut leaves nothing.
CObjPoly* CutObjects(const std::vector<CObjPoly*>& objects, int fitSelector, bool intersect = false);

// The object's outline within the rectangle (left, top, right, bottom) as a new path object. An
// object wholly inside comes back as its deep copy; otherwise the result has straight segments
// only, and open subpaths keep their pieces inside the rectangle. Returns nullptr when the object
// is null, when nothing is left or when the engine fails.
CObjPoly* ClipObjectToRect(const CObjPoly* object, const RECT& rect);
