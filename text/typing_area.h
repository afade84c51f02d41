// The screen area that one key of in-place typing repaints: only the part of the text that the
// change moves, which depends on the alignment (left alignment moves what follows the edit point,
// right alignment what precedes it, centring both sides, justification every line) and on whether
// the edited line changes its thickness. Areas are four-corner polygons built from the characters'
// line cells and the longest-line span, or the text's position rectangle before and after.
//
// Corner roles: a line cell's corners are named by their place in the line. The line-start side
// is where a line begins, the line-end side where it ends; the early side faces the lines before,
// the late side the lines after. Horizontal writing: corners 0, 1, 2, 3 are start-early,
// end-early, end-late, start-late; vertical writing (columns from right to left): 1, 2, 3, 0.
#pragma once

#include "platform/base/types.h"

class CObjText;

struct TypingArea {
  enum Kind { kNone, kQuad, kRect };
  Kind kind = kNone;
  POINT quad[4]{};  // document units
  CRect rect;       // document units: the union of the rectangles before and after
};

// The changes whose areas differ.
enum class TypingChange {
  kBackspaceAtEnd,   // the last character removed
  kBackspaceJoin,    // a line feed before the caret removed: two lines join
  kBackspaceInLine,  // a character inside a line removed
  kReturnInside,     // a line feed inserted before the caret, which is not at the end
  kCharAtEnd,        // a character appended, in an alignment that moves its line
  kCharInside,       // a character inserted before the caret, which is not at the end
  kWhole,            // anything: the text's rectangle before and after
};

// Notes what the area of a change needs before the change (constructed then), and gives the area
// once the change is done and the text regenerated (Finish).
class TypingAreaBuilder {
 public:
  TypingAreaBuilder(const CObjText& text, TypingChange change);
  TypingArea Finish(const CObjText& text) const;
  // For a typed character: whether lines other than the character's own moved (the text wraps,
  // justification spread every line again, the character is taller than its line), so that the
  // whole text needs its geometry again.
  bool MovesOtherLines(const CObjText& text) const;
  // For a Backspace inside a line or at the end, once the character is gone: whether lines other
  // than the edited one may have moved (any alignment but left, wrapping, a fill across the
  // whole text, a thinner line), so
  // that the whole text needs its geometry again.
  bool DeletionMovesOtherLines(const CObjText& text) const;

 private:
  TypingArea Left(const CObjText& t) const;
  TypingArea Right(const CObjText& t) const;
  TypingArea Centre(const CObjText& t) const;
  TypingArea Justified(const CObjText& t) const;
  TypingArea Typed(const CObjText& t) const;
  TypingArea Rects(const CObjText& t) const;
  bool KeepsThickness(const CObjText& t) const;

  TypingChange m_change;
  int m_c = 0;     // the caret before the change
  int m_n = 0;     // the character count before
  LONG m_s = 0;    // thickness of the character before the caret
  LONG m_x0 = 0;   // the longest line's extent
  CRect m_before;  // the position rectangle
  // Corners read before the change (their meaning depends on the change and the alignment).
  POINT m_a{}, m_b{}, m_v{}, m_e1{}, m_e2{}, m_q[4]{}, m_r[4]{};
  int m_j = 0;           // a character index read before
  LONG m_lineThick = 0;  // thickness of the edited line
  bool m_flag = false;
};

// ---- the line notation of the areas (indexes into the characters; a line feed is the first
// character of the line that follows it)
enum CornerRole { kStartEarly = 0, kEndEarly = 1, kEndLate = 2, kStartLate = 3 };
POINT LineCorner(const CObjText& t, int i, CornerRole role);
// The nearest index j <= i whose character is a line feed, or 0.
int LineStartOf(const CObjText& t, int i);
// The character before the first line feed at an index >= i, or the text's last character.
int LineEndFrom(const CObjText& t, int i);
// The quad (start-early of first, end-early and end-late of last, start-late of first).
void LineBlock(const CObjText& t, int first, int last, POINT* quad);
// The bounding rectangle of four points.
CRect QuadBounds(const POINT* quad);
