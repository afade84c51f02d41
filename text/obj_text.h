// The text object: characters laid out by the program itself, each drawn from its own TrueType
// outline at the position the line layout gives it. A text is plain (lines from an anchor),
// wrapped (lines broken at the width of a frame), fitted (characters placed one by one) or laid
// along a path that it owns; the whole text can be rotated, slanted and filled with a gradient or
// a picture.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/draw_obj.h"
#include "model/gradation.h"
#include "model/image_data.h"
#include "text/text_char.h"

class CLineMetrics;
class CObjPoly;

enum TextFillKind : int { kTextFillPlain = 1, kTextFillGradient = 2, kTextFillPicture = 3 };

// The most characters one text holds: the stored form indexes them with signed 16-bit numbers.
constexpr int kMaxTextChars = 32767;
// The rotation centre's coordinates while it is unset.
constexpr LONG kCentreUnset = 0x7FFFFFFF;
// The empty start values of the text's position rectangle, which regeneration grows.
constexpr LONG kTextBoundsLow = 0x7FFFFFFF;
constexpr LONG kTextBoundsHigh = static_cast<LONG>(0x80000000);

class CObjText : public CDrawObj {
  VEL_DECLARE_SERIAL(CObjText)
 public:
  CObjText();
  ~CObjText() override;
  CObjText(const CObjText&) = delete;
  CObjText& operator=(const CObjText&) = delete;

  // ---- the operations of every object (text_obj.cpp, obj_text_draw.cpp, obj_text_file.cpp)
  void Serialize(CArchive& ar) override;
  void SetNoFill() override;
  void SetLineColor(COLORREF color, BOOL bRedraw) override;
  void SetFillColor(COLORREF color, BOOL bRedraw) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper) override;
  // A copy with its own characters, gradient and path, sharing the picture; added to the
  // document's current page when one is given.
  CDrawObj* Clone(CDrawDoc* pDoc, BOOL bDeep) override;

  // ---- storage (obj_text_file.cpp)
  void SerializeChars(CArchive& ar);
  // One character column of the current form, by its number (0 to 13; 8 does nothing).
  void WriteCharColumn(CArchive& ar, int column);
  void ReadCharColumn(CArchive& ar, int column);

  // ---- glyphs and drawing (obj_text_draw.cpp). A null mapper makes Draw and RegenerateGlyphs
  // do nothing. A character whose outline cannot be made stops the drawing or regeneration of
  // the text at that character with the message "font file not found", once.
  // The geometry of every character, the frame, the frame quad and the bounds.
  void RegenerateGlyphs(CCoordMapper* pMapper);
  // RegenerateGlyphs with the screen mapper of the active drawing view.
  void Refresh();
  // The geometry of one character; FALSE when its outline cannot be made.
  BOOL GenerateCharGlyph(int index, CCoordMapper* pMapper);
  // The geometry of a character without outline (a space, a line feed, another control code).
  void BuildEmptyGlyph(int index);
  // Draws one character's glyph with its fill and outline; FALSE when its outline cannot be made.
  BOOL DrawText(CDC* pDC, int index, CCoordMapper* pMapper);
  // m_frame from the characters' line rectangles.
  void CalcTextRect();
  // m_frameQuad from m_frame, the slant and the rotation.
  void UpdateFrame();
  // A copy of the gradient becomes the fill of the whole text; FALSE when none could be made.
  BOOL SetGradientFill(const GradationRecord& rec);
  // Before a typed character: a text typed while nothing is filled gets black fill back.
  void ApplyDefaultFill();
  // The character's baseline, kept in step with the line extremes of a running layout pass.
  void SetCharBaseline(int index, LONG baseline);

  // ---- editing (obj_text_edit.cpp). Codes are two bytes (the second 0 for a single-byte
  // character); a null code adds nothing and returns FALSE, and so does a text that already
  // holds kMaxTextChars characters.
  BOOL AppendChar(const BYTE* pCode);
  BOOL InsertCharAtCaret(const BYTE* pCode);
  // A character of the given size (document units when bDocUnits, else millimetres) and colour,
  // without glyph or layout.
  BOOL AppendCharSized(const BYTE* pCode, LONG width, LONG height, COLORREF color, BOOL bDocUnits);
  void SetCharCode(const BYTE* pCode, int index);
  BOOL RemoveLastChar();
  BOOL DeleteCharBeforeCaret();
  BOOL RemoveCharAt(int index);
  // A soft line break before character index; FALSE when the text is full.
  BOOL InsertSoftBreak(int index);
  void RemoveSoftBreaks();
  // Replaces every character by the text (UTF-8; a character the code page cannot hold becomes
  // "?"), then lays the text out and regenerates it with the view's mapper (the active view's
  // when null). FALSE when the text was cut at kMaxTextChars characters.
  BOOL SetText(const std::string& utf8, CDrawView* pView);
  // The same for code-page bytes.
  BOOL SetTextBytes(std::string_view cp932, CDrawView* pView);
  // The characters as UTF-8, every line feed and soft break as CR LF.
  void GetText(std::string& utf8) const;
  // The same as code-page bytes.
  void GetTextBytes(std::string& cp932) const;
  void CopyFaceNamesFrom(const CObjText& other);
  BOOL AppendCharFitted(const BYTE* pCode);
  BOOL InsertCharFitted(const BYTE* pCode);
  BOOL RemoveLastCharFitted();
  BOOL DeleteCharBeforeCaretFitted();

  // ---- caret and character selection (obj_text_caret.cpp)
  BOOL CaretToPrevLine(int* pIndex) const;
  BOOL CaretToNextLine(int* pIndex) const;
  // The caret index a click at the document point gives, or -1.
  int HitTestChar(int x, int y) const;
  void DrawCaret(CDC* pDC, CCoordMapper* pMapper);
  void DrawFrame(CDC* pDC, CCoordMapper* pMapper);
  void DrawCharHighlight(CDC* pDC, int index, CCoordMapper* pMapper);
  void DrawSelectedChars(CDC* pDC, CCoordMapper* pMapper);
  int GetSelectedCount() const;
  void ClearSelection();

  // ---- node editing (obj_text_nodes.cpp). A character with an outline has one node, the last
  // corner of its cell; the node tool keeps the indices of its selected characters in the view
  // (CDrawView::m_nodeIndices).
  // The first character node within 4 client pixels of the document point, in x and in y.
  BOOL SnapToNode(POINT point, CDrawView* pView, POINT* pOut) override;
  // The cells of the node tool's selected characters, as dotted XOR polygons.
  void DrawNodeSegments(CDC* pDC, CDrawView* pView) override;
  // FALSE for a character without an outline (a code below 33) or an index outside the text.
  BOOL GetCharNodePoint(int index, POINT* pOut) const;
  // The listed characters move by (to - from); the glyphs follow at the next regeneration.
  void MoveSelectedChars(POINT from, POINT to, const std::vector<UINT>& indices);

  // ---- characters
  TextChar* Chars() { return m_chars.data(); }
  const TextChar* Chars() const { return m_chars.data(); }
  TextChar& CharAt(int i) { return m_chars[static_cast<size_t>(i)]; }
  const TextChar& CharAt(int i) const { return m_chars[static_cast<size_t>(i)]; }
  // Makes room for capacity records: the first m_charCount are kept, the rest zero-filled.
  void Reallocate(int capacity);

  // ---- fields, in the order of the text's definition
  POINT m_refPoints[4]{};  // kept only for the stored form
  CRect m_frame;
  LONG m_rotation = 0;
  LONG m_slant = 0;
  BOOL m_bVertical = FALSE;
  int m_alignment = 0;  // 0 left, 1 centre, 2 right, 3 justified
  LONG m_charGap = 0;   // percent of the character size
  LONG m_lineGap = 0;   // percent
  int m_charCount = 0;
  int m_charCapacity = 0;
  std::vector<TextChar> m_chars;  // m_charCapacity records, the first m_charCount the text
  int m_caret = 0;                // before character m_caret
  CPoint m_rotationCentre{kCentreUnset, kCentreUnset};
  BOOL m_bEditing = FALSE;
  BOOL m_bFitted = FALSE;
  BOOL m_bLoaded = FALSE;  // read from a file: the next draw regenerates the geometry first
  BOOL m_bWrap = FALSE;
  CPoint m_anchor{0, 0};  // origin of the characters' positions
  POINT m_frameQuad[4]{};
  int m_fillKind = kTextFillPlain;
  std::unique_ptr<GradationRecord> m_pGradation;
  std::unique_ptr<CImageData> m_pImage;
  BOOL m_bOnPath = FALSE;
  int m_pathDirection = 1;
  BOOL m_pathFitLength = FALSE;
  BOOL m_pathStartOff = FALSE;
  DWORD m_reserved1 = 0;
  BYTE m_reserved2[8]{};
  int m_pathAlign = 0;
  double m_pathGap = 0.0;
  std::unique_ptr<CObjPoly> m_pPath;
  // When set, the colour operations act only on these characters (not owned).
  const std::vector<UINT>* m_pCharIndexes = nullptr;

  // The line extremes of a layout or regeneration pass that is running (not owned, not copied).
  CLineMetrics* m_pLineMetrics = nullptr;

 private:
  // Grows the array for one more character (by step records); FALSE when the text is full.
  bool GrowForOne(int step);
  // A typed character at the end (its index, -1 when the text is full), or before the caret.
  int AddTypedChar(const BYTE* pCode, bool fitted);
  bool InsertTypedChar(const BYTE* pCode);
  // The bounds of the frame quad and of the path after a draw or a regeneration.
  void FinishBounds();
  // The line extremes are out of date after characters came or went.
  void CharsChanged();
  void ReadExtendedBlock(CArchive& ar, int version);
  void WriteExtendedBlock(CArchive& ar);
  void ReadFullRecords(CArchive& ar);
  void ShortRecord(CArchive& ar);
  void KeepAlignment(int op, LONG before);
  bool IsPlainLayout() const;
  void ShiftAlongLine(int from, int to, LONG delta);
  void ReportGlyphFailure();
};

// While one lives, a character whose outline cannot be made is reported once, however many draws
// and regenerations of texts run meanwhile.
class CGlyphReportScope {
 public:
  CGlyphReportScope();
  ~CGlyphReportScope();
  CGlyphReportScope(const CGlyphReportScope&) = delete;
  CGlyphReportScope& operator=(const CGlyphReportScope&) = delete;
};

// The running drawing view of the main frame's active child frame, and its screen mapper; null
// without either.
CCoordMapper* ActiveScreenMapper();
