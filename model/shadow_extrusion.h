// Cast shadows and 3-D extrusions: one path object turned into a group of plain-coloured copies
// behind a face (a copy of the object with its own fill). The members are listed bottom to top.
// A group read from a document may keep the path it was made from and the effect's eight
// parameters (CObjGroup::m_pSourcePath, m_effect); such a group is rebuilt from them when the text
// behind its source path is edited (CObjGroup::RebuildEffectMembers, CObjGroup::RebuildFromText).
#pragma once

#include "platform/base/types.h"

class CDrawDoc;
class CObjGroup;
class CObjPoly;

// The most copies an extrusion makes: the 3-D dialog offers 1 to 200 steps, and a larger count
// (a damaged document's parameters among them) is taken as this one.
constexpr int kMaxExtrusionSteps = 200;

// A new group of (shadow, face). The shadow is a flattened copy of the source, depthPercent of its
// height with the bottom kept, slanted away from the direction angle (degrees, taken modulo 360;
// 0 and 180 count as 1 and 179, and from 181 on the shadow is turned over below the object), in
// the shadow colour. With a document the members are put on its current page. The source is not
// changed.
CObjGroup* MakeShadow(CObjPoly* pSource, int angle, int depthPercent, COLORREF faceColour,
                      COLORREF shadowColour, CDrawDoc* pDoc);

// A new group of n copies of the source followed by the face. Copy k (n for the first, farthest
// one, down to 1) is moved k steps of stepLength toward the direction angle (degrees, 90 is up)
// and, below 100 percent, shrunk about its centre toward narrowingPercent of the source's size at
// the farthest; its colour runs from the end colour toward the start colour. A step count below 1
// makes no copies. With a document the members are put on its current page.
CObjGroup* MakeExtrusion(CObjPoly* pSource, double angle, double stepLength, int narrowingPercent, int steps,
                         COLORREF faceColour, COLORREF startColour, COLORREF endColour, CDrawDoc* pDoc);

// Empty the group's member list and fill it anew from its source path and parameters (the caller
// has taken the old members out of the page). A group without a source path keeps an empty list.
void RebuildShadowGroup(CObjGroup* pGroup);
void RebuildExtrusionGroup(CObjGroup* pGroup);
