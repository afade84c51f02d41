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
class CPlacedGlyphs;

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
  // The members every kind of text copies: colours, geometry, characters and path placement
  // (neither the fill kind, gradient, picture nor the path itself).
  void CopyTextTo(CObjText* pCopy) const;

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
  // The geometry of characters first to last (a line that the typing moved) and the text's bounds,
  // which keep what they held.
  void RegenerateCharRange(int first, int last, CCoordMapper* pMapper);
  // m_frame from the characters' line rectangles.
  void CalcTextRect();
  // m_frameQuad from m_frame, the slant and the rotation.
  void UpdateFrame();
  // A copy of the gradient becomes the fill of the whole text; FALSE when none could be made.
  BOOL SetGradientFill(const GradationRecord& rec);
  // Before a typed character: a text typed while nothing is filled gets black fill back.
  void ApplyDefaultFill();

  // ---- the picture fill laid with its alpha over what lies below (obj_text_picture.cpp). The
  // rectangle is the text's position rectangle in device pixels; the glyph region is the clip.
  // A route that fails leaves the fill to the picture's plain drawing.
  void FillTextWithImage(CDC* pDC, const CRect& rect, CCoordMapper* pMapper);
  // Over the pixels the context shows: only those inside the clip rectangle when one is given.
  BOOL FillTextWithImageScreen(CDC* pDC, const CRect& rect, CCoordMapper* pMapper, const CRect* pClip);
  // Over the objects below the text, rendered at the picture's own resolution for a printer.
  BOOL FillTextWithImagePrinted(CDC* pDC, const CRect& rect, CCoordMapper* pMapper);
  // The whole picture laid over the background, which is then painted into the rectangle.
  BOOL CompositePictureOver(CDC* pDC, const CRect& rect, CCoordMapper* pMapper, CImageBitmap* pBackground);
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
  // The caret's line from A to B in document units: an edge of a character's cell.
  void GetCaretLine(POINT* pA, POINT* pB) const;
  // The marks are XOR drawings on the active drawing view. Given the view's own paint context (the
  // text drawn by a repaint of the view, with the view's screen mapper) they are drawn on it,
  // inside the area being repainted, which is all that the repaint erased; otherwise on a client
  // context of the view.
  void DrawCaret(CDC* pDC, CCoordMapper* pMapper);
  void DrawFrame(CDC* pDC, CCoordMapper* pMapper);
  void DrawCharHighlight(CDC* pDC, int index, CCoordMapper* pMapper);
  void DrawSelectedChars(CDC* pDC, CCoordMapper* pMapper);
  int GetSelectedCount() const;
  void ClearSelection();

  // ---- transforms, hit tests, node operations and re-layout (obj_text_transform.cpp). They change
  // positions and settings only; the characters' geometry follows through regeneration, with the
  // active view's screen mapper (TextScreenMapper without one).
  // Moves the text, its frame, anchor and path so that the top-left corner of the position becomes
  // that of the rectangle; the size stays.
  void SetRect(const RECT& rect) override;
  // Maps the text from one rectangle onto another (nothing for a target that is not normal): a
  // path text scales its path and lays itself along it again, a wrapped text flows into the new
  // frame, any other text maps every character's cell. A rotated text is mapped only when both
  // the width and the height change.
  void Transform(const RECT& oldFrame, const RECT& newFrame) override;
  // As Transform; with kScaleCharacters in the flags (Ctrl) every character's cell is mapped, in
  // wrap mode too, and a path text is left as it is.
  virtual void ScaleToRect(const RECT& oldFrame, const RECT& newFrame, UINT nFlags);
  // A path text turns and slants its path and lays itself along it again; any other text adds the
  // angle to its rotation or slant, its position emptied for the next regeneration to grow.
  void Rotate(double angle) override;
  void Slant(double angle) override;
  // 1 when the point hits a character: its glyph box, or with the text tool its line cell reaching
  // to the next character. A grouped text only with bGroupMember.
  BOOL HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember) override;
  // Every printable character is one node of the node-edit tool: corner 3 of its cell.
  BOOL GetCharNodePoint(int index, POINT* pOut) const;
  // The first node within 4 client pixels in x and in y.
  BOOL SnapToNode(POINT point, CDrawView* pView, POINT* pOut) override;
  // The XOR dotted cell of every character in the view's text node selection.
  void DrawNodeSegments(CDC* pDC, CDrawView* pView) override;
  // The characters of the view's text node selection move by (to - from); the caller regenerates.
  void MoveSelectedNodes(POINT from, POINT to, CDrawView* pView) override;
  // Lays the text along its path again with its stored settings (nothing without a path), with
  // the mapper given or TextScreenMapper.
  void LayoutOnPath(CCoordMapper* pMapper = nullptr);
  // A fitted text whose anchor left its frame's top-left corner takes the corner as anchor, the
  // characters keeping their places on the page.
  void SyncFittedPosition(CDrawView* pView);
  // The line cell of character index that the text tool hits (obj_text_caret.cpp): with a
  // character gap it reaches to the next character's start (not past the last character or into
  // a line feed).
  void GetHitLineQuad(int index, POINT* quad) const;
  // The position, frame, anchor and path move by (dx, dy); the rotation centre becomes unset.
  void MoveBy(LONG dx, LONG dy);
  // ---- following the path the text was converted from: its map (mirrors taking the text along
  // unmirrored), its turn about its centre and its slant about its bottom (these two regenerate)
  void FollowPathMap(const RECT& oldFrame, const RECT& newFrame);
  void FollowPathRotation(double angle, POINT centre);
  void FollowPathSlant(double angle, LONG bottom);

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
  // The characters' outlines as last placed and the pens and brushes of their styles, kept
  // between draws (not copied, not stored); made at the first draw.
  std::unique_ptr<CPlacedGlyphs> m_pPlacedGlyphs;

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
  CPlacedGlyphs& PlacedGlyphs();

  // ---- the ways of mapping between rectangles (obj_text_transform.cpp): every character's cell,
  // the path (scaled from the edge that stays), or the wrapped lines flowing into the frame (the
  // rectangle used comes back)
  void MapCharsToRect(const RECT& from, const RECT& to);
  void ScalePathToRect(const RECT& from, const RECT& to);
  void FlowIntoRect(const RECT& from, const RECT& to, RECT* pUsed);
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
// The screen of a 96-dpi display at zoom 1, for texts laid out without a view.
CCoordMapper* DefaultScreenMapper();
// ActiveScreenMapper, or DefaultScreenMapper without an active view.
CCoordMapper* TextScreenMapper();

// The flag of ScaleToRect that maps every character's cell (the Ctrl key's).
constexpr UINT kScaleCharacters = 0x0008;
