/*
 * Works out the patch of a text to repaint after one typing key. The builder is constructed while
 * the old layout is still in place and stores the corners that will be gone afterwards; the caller
 * then changes and regenerates the text, and Finish joins those stored corners with the new
 * layout. What a stored corner means depends on the change and the alignment, so a branch of the
 * constructor and the matching branch of Left, Right, Centre or Justified must be changed
 * together. Where no tighter shape applies, the answer is the union of the old and new position
 * rectangles.
 */
#include "text/typing_area.h"

#include <algorithm>

#include "model/geometry/numeric.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace {

// Guards the character lookup: the caret arithmetic below can produce -1 or the character count.
bool InText(const CObjText& t, int i) { return i >= 0 && i < t.m_charCount; }

// The sum is formed in 64 bits, so it cannot overflow before ClampToInt brings it back to int.
POINT Plus(POINT a, POINT v) { return POINT{ClampToInt(int64_t{a.x} + v.x), ClampToInt(int64_t{a.y} + v.y)}; }
POINT Minus(POINT a, POINT v) {
  return POINT{ClampToInt(int64_t{a.x} - v.x), ClampToInt(int64_t{a.y} - v.y)};
}

// The vector starts at zero, so a band built from it collapses to a line if GetLongestLineSpan
// writes nothing.
POINT Span(const CObjText& t, int i) {
  POINT v{0, 0};
  GetLongestLineSpan(t, i, &v);
  return v;
}

TypingArea Quad(POINT p0, POINT p1, POINT p2, POINT p3) {
  TypingArea a;
  a.kind = TypingArea::kQuad;
  a.quad[0] = p0;
  a.quad[1] = p1;
  a.quad[2] = p2;
  a.quad[3] = p3;
  return a;
}

TypingArea Quad(const POINT* q) { return Quad(q[0], q[1], q[2], q[3]); }

// The band (A, A + V, B + V, B): from the line of A to the line of B, as wide as V.
TypingArea Band(POINT a, POINT b, POINT v) { return Quad(a, Plus(a, v), Plus(b, v), b); }

// The band ending at the line-end side: (C - V, C, D, D - V).
TypingArea EndBand(POINT c, POINT d, POINT v) { return Quad(Minus(c, v), c, d, Minus(d, v)); }

TypingArea RectArea(const CRect& rect) {
  TypingArea a;
  a.kind = TypingArea::kRect;
  a.rect = rect;
  return a;
}

// A text that ends in a line feed has that feed as its last line, so the result is then the feed's
// own index.
int LastLineStart(const CObjText& t) { return t.m_charCount > 0 ? LineStartOf(t, t.m_charCount - 1) : 0; }

}  // namespace

// ---- notation ---------------------------------------------------------------------------------

POINT LineCorner(const CObjText& t, int i, CornerRole role) {
  // An index outside the text gives the origin instead of reading a cell, so callers may pass the
  // -1 that LineEndFrom can return.
  if (!InText(t, i)) return POINT{0, 0};
  // In vertical writing the roles are one corner further round: kStartLate, 3, becomes (3 + 1) % 4
  // = 0.
  const int k = t.m_bVertical ? (static_cast<int>(role) + 1) % 4 : static_cast<int>(role);
  return t.CharAt(i).lineQuad[k];
}

int LineStartOf(const CObjText& t, int i) {
  // The inner max keeps the upper bound at 0 for an empty text, since std::clamp needs low <=
  // high; the loop then reads no character. With a feed at index 2 of five characters, 4 gives 2
  // and 1 gives 0.
  int j = std::clamp(i, 0, std::max(t.m_charCount - 1, 0));
  while (j > 0 && !IsLineFeed(t.CharAt(j))) --j;
  return j;
}

int LineEndFrom(const CObjText& t, int i) {
  int k = std::max(i, 0);
  while (k < t.m_charCount && !IsLineFeed(t.CharAt(k))) ++k;
  // Starting on a line feed gives the index before it, so the result can be less than i, and is -1
  // for a feed at index 0.
  return k < t.m_charCount ? k - 1 : t.m_charCount - 1;
}

void LineBlock(const CObjText& t, int first, int last, POINT* quad) {
  quad[0] = LineCorner(t, first, kStartEarly);
  quad[1] = LineCorner(t, last, kEndEarly);
  quad[2] = LineCorner(t, last, kEndLate);
  quad[3] = LineCorner(t, first, kStartLate);
}

CRect QuadBounds(const POINT* quad) {
  // The rectangle starts at the first corner, not as an empty one at the origin, which would
  // otherwise be drawn into the bounds.
  CRect r(quad[0].x, quad[0].y, quad[0].x, quad[0].y);
  for (int k = 1; k < 4; ++k) {
    r.left = std::min(r.left, quad[k].x);
    r.top = std::min(r.top, quad[k].y);
    r.right = std::max(r.right, quad[k].x);
    r.bottom = std::max(r.bottom, quad[k].y);
  }
  return r;
}

// ---- before the change --------------------------------------------------------------------------

TypingAreaBuilder::TypingAreaBuilder(const CObjText& t, TypingChange change) : m_change(change) {
  const int n = t.m_charCount;
  const int c = std::clamp(t.m_caret, 0, n);
  m_c = c;
  m_n = n;
  // This is the character a Backspace will remove; its thickness has to be noted now, as it cannot
  // be read from the text afterwards.
  m_s = c > 0 ? GetCharThickness(t, c - 1) : 0;
  m_before = t.m_position;
  GetLineExtent(t, &m_x0);
  if (n == 0) {
    // An empty text has no cells to read, so the change is treated as kWhole and Finish works from
    // the rectangles alone.
    m_change = TypingChange::kWhole;
    return;
  }
  const int ll = LastLineStart(t);
  POINT lastLine[4];
  LineBlock(t, ll, n - 1, lastLine);

  if (change == TypingChange::kCharAtEnd) {
    std::copy(lastLine, lastLine + 4, m_q);
    return;
  }
  if (change == TypingChange::kCharInside) {
    // The line that receives the character is found through the one before the caret, or the first
    // character when the caret is at 0. MovesOtherLines compares the new character with this
    // value.
    m_lineThick = GetLineThickness(t, c > 0 ? c - 1 : 0);
    return;
  }
  if (change == TypingChange::kWhole) return;

  switch (t.m_alignment) {
    case 1:  // centre
      if (change == TypingChange::kBackspaceAtEnd) {
        std::copy(lastLine, lastLine + 4, m_q);
      } else if (change == TypingChange::kBackspaceInLine) {
        // Deleting in a centred line shifts both of its sides, so the whole old line is noted.
        // Joins and Return note nothing here because Centre answers them with the rectangles.
        LineBlock(t, LineStartOf(t, c - 1), LineEndFrom(t, c - 1), m_q);
      }
      break;
    case 2:  // right
      switch (change) {
        case TypingChange::kBackspaceAtEnd:
          std::copy(lastLine, lastLine + 4, m_q);
          break;
        case TypingChange::kBackspaceJoin:
          // The removed feed is at c - 1, and the corner wanted is the end of the line that stays.
          // With a feed at index 2 of five characters and the caret at 3, that is character c - 2
          // = 1. When another feed follows, the removed feed's own cell is used.
          if (c == 1) {
            m_a = LineCorner(t, 0, kEndEarly);
            m_j = 0;
          } else if (c < n && IsLineFeed(t.CharAt(c))) {
            m_a = LineCorner(t, c - 1, kEndEarly);
            m_j = c - 1;
          } else {
            m_a = LineCorner(t, c - 2, kEndEarly);
            m_j = c - 2;
          }
          m_b = LineCorner(t, n - 1, kEndLate);
          break;
        // Two shapes are prepared, since the choice needs the new thickness: the old line start
        // (m_e1, m_e2) for a strip inside the line, and m_a, m_b and m_v for a band from the
        // edited line to the text's end.
        case TypingChange::kBackspaceInLine: {
          const int j = LineStartOf(t, c - 1);
          m_a = LineCorner(t, LineEndFrom(t, c - 1), kEndEarly);
          m_b = LineCorner(t, n - 1, kEndLate);
          m_v = Span(t, c - 1);
          m_e1 = LineCorner(t, j, kStartEarly);
          m_e2 = LineCorner(t, j, kStartLate);
          break;
        }
        case TypingChange::kReturnInside:
          // True when the caret stands at the end of its line, directly before a line feed; Right
          // then measures the span after the change instead of using one noted here.
          m_flag = c < n && IsLineFeed(t.CharAt(c));
          if (m_flag) {
            m_a = LineCorner(t, c - 1, kEndEarly);
          } else {
            m_a = LineCorner(t, LineEndFrom(t, c - 1), kEndEarly);
            m_v = Span(t, c - 1);
          }
          break;
        default:
          break;
      }
      break;
    case 3: {  // justified
      m_v = Span(t, 0);
      const POINT a0 = LineCorner(t, 0, kStartEarly);
      const POINT bl = LineCorner(t, ll, kStartLate);
      const TypingArea whole = Band(a0, bl, m_v);
      std::copy(whole.quad, whole.quad + 4, m_r);  // the whole text
      m_b = bl;
      if (change == TypingChange::kBackspaceAtEnd) {
        // The last line is taken at the longest line's width, because justification spreads it
        // across that width.
        const TypingArea last = Band(LineCorner(t, ll, kStartEarly), bl, m_v);
        std::copy(last.quad, last.quad + 4, m_q);
      } else if (change == TypingChange::kBackspaceJoin) {
        // With the feed at c - 1 removed, c - 2 lies in the upper of the two joined lines, whose
        // start does not move.
        m_a = LineCorner(t, c == 1 ? 0 : LineStartOf(t, c - 2), kStartEarly);
      }
      break;
    }
    default:  // left, and any alignment the layout does not know
      switch (change) {
        case TypingChange::kBackspaceAtEnd:
          std::copy(lastLine, lastLine + 4, m_q);
          // The removed character's own cell is enough when the line keeps its thickness; m_q, the
          // full last line, is the larger choice for when it does not.
          std::copy(t.CharAt(n - 1).lineQuad, t.CharAt(n - 1).lineQuad + 4, m_r);
          break;
        case TypingChange::kBackspaceJoin:
          // This index lies before the removed feed, so it still names the same line when Left
          // measures the span after the change.
          m_j = c == 1 ? 0 : LineStartOf(t, c - 2);
          m_a = LineCorner(t, m_j, kStartEarly);
          m_b = LineCorner(t, ll, kStartLate);
          break;
        // The old line end (m_e1, m_e2) closes the narrow strip after the edit point; the band
        // down to the last line serves when the line became thinner and the lines after it move.
        case TypingChange::kBackspaceInLine: {
          const int j = LineStartOf(t, c - 1);
          const int e = LineEndFrom(t, c - 1);
          m_a = LineCorner(t, j, kStartEarly);
          m_b = LineCorner(t, ll, kStartLate);
          m_v = Span(t, j);
          m_e1 = LineCorner(t, e, kEndEarly);
          m_e2 = LineCorner(t, e, kEndLate);
          break;
        }
        case TypingChange::kReturnInside: {
          const int j = LineStartOf(t, c - 1);
          m_a = LineCorner(t, j, kStartEarly);
          m_v = Span(t, j);
          break;
        }
        default:
          break;
      }
      break;
  }
}

// ---- after the change ---------------------------------------------------------------------------

bool TypingAreaBuilder::KeepsThickness(const CObjText& t) const {
  if (t.m_charCount == 0) return true;
  const int c = std::clamp(t.m_caret, 0, t.m_charCount);
  // False when the removed character was thicker than what is left of its line: 30 taken from a
  // line that now measures 20 gives 30 <= 20, so the following lines have moved.
  return m_s <= GetLineThickness(t, c > 0 ? c - 1 : 0);
}

TypingArea TypingAreaBuilder::Rects(const CObjText& t) const {
  CRect u;
  // The old rectangle is included so that places the text has left are repainted too.
  u.UnionRect(m_before, t.m_position);
  return RectArea(u);
}

TypingArea TypingAreaBuilder::Finish(const CObjText& t) const {
  // This test comes first because a text emptied by the change has no cells for the branches
  // below.
  if (m_change == TypingChange::kWhole || t.m_charCount == 0) return Rects(t);
  if (m_change == TypingChange::kCharAtEnd || m_change == TypingChange::kCharInside) return Typed(t);
  switch (t.m_alignment) {
    case 1:
      return Centre(t);
    case 2:
      return Right(t);
    case 3:
      return Justified(t);
    default:
      return Left(t);
  }
}

TypingArea TypingAreaBuilder::Left(const CObjText& t) const {
  const int c2 = std::clamp(t.m_caret, 0, t.m_charCount);
  switch (m_change) {
    case TypingChange::kBackspaceAtEnd:
      return KeepsThickness(t) ? Quad(m_r) : Quad(m_q);
    case TypingChange::kBackspaceJoin:
      return Band(m_a, m_b, Span(t, m_j));
    case TypingChange::kBackspaceInLine:
      // The strip runs from the end of the character before the caret to the old line end.
      // Deleting the third of four characters leaves the caret at 2, so it starts after character
      // 1. With m_c below 2 there is no character to start from.
      if (m_c >= 2 && c2 >= 1 && KeepsThickness(t))
        return Quad(LineCorner(t, c2 - 1, kEndEarly), m_e1, m_e2, LineCorner(t, c2 - 1, kEndLate));
      return Band(m_a, m_b, m_v);
    case TypingChange::kReturnInside:
      // The lower edge is read from the new layout, because the inserted line feed pushes the last
      // line further down.
      return Band(m_a, LineCorner(t, LastLineStart(t), kStartLate), m_v);
    default:
      return Rects(t);
  }
}

TypingArea TypingAreaBuilder::Right(const CObjText& t) const {
  const int c2 = std::clamp(t.m_caret, 0, t.m_charCount);
  switch (m_change) {
    case TypingChange::kBackspaceAtEnd:
      return Quad(m_q);
    case TypingChange::kBackspaceJoin:
      return EndBand(m_a, m_b, Span(t, m_j));
    case TypingChange::kBackspaceInLine:
      // The mirror of the left-aligned case: what precedes the edit point moves, so the strip runs
      // from the old line start to the character before the caret.
      if (m_c >= 2 && c2 >= 1 && KeepsThickness(t))
        return Quad(m_e1, LineCorner(t, c2 - 1, kEndEarly), LineCorner(t, c2 - 1, kEndLate), m_e2);
      return EndBand(m_a, m_b, m_v);
    case TypingChange::kReturnInside: {
      const POINT v = m_flag ? Span(t, c2 - 1) : m_v;
      return EndBand(m_a, LineCorner(t, t.m_charCount - 1, kEndLate), v);
    }
    default:
      return Rects(t);
  }
}

TypingArea TypingAreaBuilder::Centre(const CObjText& t) const {
  switch (m_change) {
    case TypingChange::kBackspaceAtEnd:
      return Quad(m_q);
    case TypingChange::kBackspaceInLine:
      if (m_c >= 2 && KeepsThickness(t)) return Quad(m_q);
      return RectArea(m_before);
    default:  // joined lines and Return move the lines around the centre
      return Rects(t);
  }
}

TypingArea TypingAreaBuilder::Justified(const CObjText& t) const {
  LONG x1 = 0;
  GetLineExtent(t, &x1);
  const int c2 = std::clamp(t.m_caret, 0, t.m_charCount);
  switch (m_change) {
    case TypingChange::kBackspaceAtEnd:
      // A shorter longest line means that justification has spread the other lines again, so the
      // whole old text is repainted.
      return x1 < m_x0 ? Quad(m_r) : Quad(m_q);
    case TypingChange::kBackspaceJoin:
      // The join made a line longer than the old longest one; the lines now reach beyond the old
      // corners, which no longer bound the change.
      if (x1 > m_x0) return Rects(t);
      return Band(m_a, m_b, Span(t, 0));
    case TypingChange::kBackspaceInLine: {
      if (x1 < m_x0) return Quad(m_r);
      const int j = c2 == 0 ? 0 : LineStartOf(t, c2 - 1);
      const POINT a = LineCorner(t, j, kStartEarly);
      if (m_c >= 2 && KeepsThickness(t)) return Band(a, LineCorner(t, j, kStartLate), m_v);
      return Band(a, m_b, m_v);
    }
    case TypingChange::kReturnInside: {
      if (x1 < m_x0) return Rects(t);
      // The inserted feed is at c2 - 1, so c2 - 2 lies in the upper half of the split line; the
      // max covers a Return at the very start.
      const POINT a = LineCorner(t, LineStartOf(t, std::max(c2 - 2, 0)), kStartEarly);
      return Band(a, LineCorner(t, LastLineStart(t), kStartLate), m_v);
    }
    default:
      return Rects(t);
  }
}

// A typed character: in an aligned text its line is laid out again around it, and a character
// taller than its line moves every line after it.
bool TypingAreaBuilder::MovesOtherLines(const CObjText& t) const {
  LONG x1 = 0;
  GetLineExtent(t, &x1);
  // Wrapping may break the line (a soft break came with the character) and justification spreads
  // every line again when the longest one changed.
  if (t.m_charCount != m_n + 1 || t.m_bWrap || (t.m_alignment == 3 && x1 != m_x0)) return true;
  if (m_change != TypingChange::kCharInside) return false;
  // The new character took the caret's old index. If it is thicker than its line was, the lines
  // after it are pushed on.
  return !InText(t, m_c) || GetCharThickness(t, m_c) > m_lineThick;
}

bool TypingAreaBuilder::DeletionMovesOtherLines(const CObjText& t) const {
  // The other changes add or remove a line, or are of unknown extent, so the whole text is
  // measured again.
  if (m_change != TypingChange::kBackspaceAtEnd && m_change != TypingChange::kBackspaceInLine) return true;
  // Left alignment places each line from its own start; the others place lines by extents.
  if (t.m_alignment != 0 || t.m_bWrap || t.m_charCount == 0) return true;
  // A gradient or picture spans the whole text's bounds, which must follow the change.
  if (t.m_fillKind != kTextFillPlain || t.m_pGradation || t.m_pImage) return true;
  return !KeepsThickness(t);
}

TypingArea TypingAreaBuilder::Typed(const CObjText& t) const {
  if (MovesOtherLines(t)) return Rects(t);
  if (m_change == TypingChange::kCharAtEnd) {
    POINT after[4];
    LineBlock(t, LastLineStart(t), t.m_charCount - 1, after);
    CRect u = QuadBounds(m_q);
    // Both states of the last line are needed: an aligned line can start or end elsewhere once a
    // character is added.
    u.UnionRect(u, QuadBounds(after));
    return RectArea(u);
  }
  const int c = m_c;  // the new character's index
  const int j = LineStartOf(t, c), e = LineEndFrom(t, c);
  POINT q[4];
  // The new layout alone is enough, as the line has not become shorter. Centred and justified
  // lines are taken whole, right-aligned ones up to the new character, and others from it to the
  // line end.
  switch (t.m_alignment) {
    case 1:
    case 3:
      LineBlock(t, j, e, q);
      break;
    case 2:
      LineBlock(t, j, c, q);
      break;
    default:
      LineBlock(t, c, e, q);
      break;
  }
  return Quad(q);
}
