// The one entry through which the text tool bar's controls, the style tool, the text import, the
// calendar maker and the conversions of text boxes change an attribute of a text object, bringing
// its glyphs and lines up to date as far as that attribute needs.
#pragma once

#include "platform/base/types.h"

class CDrawView;
class CObjText;

enum TextAttributeKind : int {
  // Faces and sizes, on the characters the view's tool names (every character with the select and
  // style tools, the node-edit tool's selected characters with that tool, none with the others).
  kTextAttrJapaneseFace = 1,  // the face of the bar's Japanese list (the bar has none: no change)
  kTextAttrEnglishFace = 2,   // the face of the bar's face list; stroke-font number 0
  kTextAttrNoValue = 3,       // changes no value; the glyphs and lines are made again
  kTextAttrWidth = 4,         // width in 1/1000 mm, with the node-edit tool only
  kTextAttrHeight = 5,        // height in 1/1000 mm, the width in proportion
  kTextAttrAlignment = 6,     // 0 left, 1 centre, 2 right, 3 justified; lines laid out again
  kTextAttrVertical = 7,      // writing direction; glyphs regenerated and lines laid out again
  kTextAttrCharGap = 8,       // percent; nothing else
  kTextAttrLineGap = 9,       // percent; nothing else
};

// Sets one attribute of the text (a copy that replaces the object afterwards); the source text is
// the object it was copied from, or null. 0 for a kind outside 1 to 9, else 1. Kind 6 restyles a
// copy character by character against its source before it takes the alignment. With the select
// and style tools kinds 1 to 5 rebuild each glyph and lay the lines out again (not a fitted text or
// one on a path); with the node-edit tool nothing is rebuilt until the next paint.
int SetTextAttribute(int kind, LONG value, CObjText* pText, CObjText* pSource, CDrawView* pView);
