// The one entry through which the text tool bar's controls, the style tool, the text import, the
// calendar maker and the conversions of text boxes change an attribute of a text object, bringing
// its glyphs and lines up to date as far as that attribute needs.
#pragma once

#include "platform/base/types.h"

class CDrawView;
class CObjText;

enum TextAttributeKind : int {
  kTextAttrAlignment = 6,  // 0 left, 1 centre, 2 right, 3 justified; lines laid out again
  kTextAttrVertical = 7,   // writing direction; glyphs regenerated and lines laid out again
  kTextAttrCharGap = 8,    // percent; nothing else
  kTextAttrLineGap = 9,    // percent; nothing else
};

// Sets one attribute of the text (a copy that replaces the object afterwards); the source text is
// the object it was copied from, or null. 0 for a kind outside 1 to 9, else 1. Kinds 1 to 5 (faces
// and sizes) follow the view's current tool and come with the tools; here they change nothing.
int SetTextAttribute(int kind, LONG value, CObjText* pText, CObjText* pSource, CDrawView* pView);
