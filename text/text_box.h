// The text box: one string drawn by the system's own text drawing in one TrueType face, broken
// into lines at the box's width, in the box's fill colour. It is edited in place in a rich edit
// control and can be turned into a text object, whose characters the program then lays out and
// draws itself.
#pragma once

#include <string>

#include "model/draw_obj.h"
#include "text/text_char.h"

class CObjText;

class CTextBox : public CDrawObj {
  VEL_DECLARE_SERIAL(CTextBox)
 public:
  CTextBox();
  ~CTextBox() override;
  CTextBox(const CTextBox&) = delete;
  CTextBox& operator=(const CTextBox&) = delete;

  // The same record in every format version.
  void Serialize(CArchive& ar) override;
  // The string in the box's face at its height, broken at the width of the position rectangle.
  void Draw(CDC* pDC, CCoordMapper* pMapper) override;
  // A copy of the box's style, place and text; added to the document's current page when one is
  // given, and keeping the source's document either way.
  CDrawObj* Clone(CDrawDoc* pDoc, BOOL bDeep) override;

  // The text attribute commands: kind 5 height, 6 alignment, 8 character gap, 9 line gap; other
  // kinds change nothing.
  void SetAttribute(int kind, LONG value, BOOL bRedraw);
  // Kind 1 (the face for double-byte text) sets the drawn face; kind 2 (the face for single-byte
  // text) sets the second face and the drawn face, so the box shows whichever was chosen last.
  // The face is UTF-8.
  void SetFaceName(int kind, const std::string& faceUtf8, BOOL bRedraw);
  // The other box takes this box's fill, sizes, faces, gaps and alignment; its text stays.
  void CopyStyleTo(CTextBox* pOther) const;
  // A text object in the box's place, in the text tool bar's face and the main frame's colours at
  // the box's height (which the text tool bar then shows); the box is hidden. Null without a view.
  // The result is in no document: the caller puts it in the box's place.
  CObjText* ConvertToObjText(CDrawView* pView);
  // A text object in the box's place that looks as the box does: its face, height, colour, gaps
  // and alignment. Needs no view; in no document.
  CObjText* MakeLookAlikeText(CDrawView* pView) const;

  // The drawn face as the font calls take it.
  std::string FaceUtf8() const;

  // ---- fields, in the order of the box's definition
  LONG m_width = 0;                    // stored and copied; drawing uses the height alone
  LONG m_height = 0;                   // character height in document units
  char m_faceName[kFaceNameBytes]{};   // code-page bytes, zero-terminated
  char m_faceName2[kFaceNameBytes]{};  // the face last chosen for single-byte text
  LONG m_charGap = 0;                  // percent, kept for the conversion
  LONG m_lineGap = 0;                  // percent, kept for the conversion
  int m_alignment = 0;                 // 0 left, 1 centre, 2 right; other values draw left-aligned
  std::string m_text;                  // UTF-8, lines separated by CR LF
  WORD m_reserved = 0;
};
