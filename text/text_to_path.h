// Turning a text into paths, one compound path that keeps a copy of the text for later rebuilding
// or one path per character, and splitting it into one editable text per character; and the font
// sample of the text dialog.
#pragma once

#include <string>

#include "model/draw_obj.h"
#include "text/text_char.h"

class CDC;
class CDrawView;
class CObjPoly;
class CObjText;

// One path of all the text's glyph outlines, with the text's gradient or picture fill and a copy of
// the text as its source text; null when no character has an outline. The path is in no page: the
// caller adds it and hides or deletes the text, which keeps its own fills.
CObjPoly* ConvertTextToPath(CObjText* pText);

// Appends one path per character that has an outline (spaces, line feeds and characters whose
// outline cannot be had are left out), in the character's colours and the text's document. FALSE
// when no path was made.
BOOL BuildCharPathObjects(CObjText* pText, CDrawObjList& objects);

// The same paths appended to the list only when the whole build succeeded.
BOOL AppendCharPathObjects(CObjText* pText, CDrawObjList& objects);

// The outline of one character of the text as the path's nodes and contour counts, in the document
// where the drawn glyph lies. Leaves the path empty for a control code, a space or an outline that
// cannot be had.
void OutlineGlyphToObject(CObjText* pText, TextChar& ch, CDC* pDC, CObjPoly* pPath, int* pContours,
                          int* pNodes);

// One text of a single character per printable character, each where the character is drawn
// (turned and slanted as the text), added to the view's document (else the text's) and appended to
// the list. Always TRUE.
BOOL SplitTextObject(CObjText* pText, CDrawView* pView, CDrawObjList& objects);

// Draws the sample at the rectangle's top-left corner, runs of single-byte characters in the
// single-byte face and the others in the double-byte face, at the height (reduced so that a sample
// wider than the rectangle fits); returns the x coordinate after the sample. Faces and sample are
// UTF-8.
int CreateSampleFont(CDC* pDC, const RECT& rect, const std::string& sample, const std::string& singleFace,
                     const std::string& doubleFace, int height);
