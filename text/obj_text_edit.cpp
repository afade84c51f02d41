// Adding, replacing and removing characters: typed characters take the main frame's current
// settings; plain texts keep their lines aligned by moving the anchor, fitted texts shift their
// neighbouring characters themselves.
#include <algorithm>
#include <cstring>

#include "model/geometry/numeric.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "text/text_layout.h"
#include "view/draw_view.h"

namespace {

// What a typed character takes from the main frame, or its defaults without one.
struct NewCharSettings {
  BYTE fillOn = 1;
  COLORREF fillColor = 0x808080;
  COLORREF outlineColor = 0;
  LONG outlineWidth = 50;
  DWORD penStyle = 0;
  char face[kFaceNameBytes]{};
  bool hasFace = false;
  LONG height = 8000;
};

NewCharSettings CurrentSettings() {
  NewCharSettings s;
  if (CMainFrame* pFrame = GetMainFrame()) {
    s.fillOn = pFrame->m_bNoFill ? 0 : 1;
    s.fillColor = pFrame->m_currentFillColor;
    s.outlineColor = pFrame->m_currentLineColor;
    s.outlineWidth = pFrame->m_currentLineWidth;
    s.penStyle = static_cast<DWORD>(pFrame->m_currentPenStyle);
    pFrame->GetFontFaceName(s.face);
    CSize size;
    s.height = pFrame->GetFontSize(&size)->cy;
  } else {
    CopyFaceName(s.face, Utf8ToCp932("ＭＳ 明朝"));
  }
  s.hasFace = s.face[0] != '\0';
  return s;
}

// The typed character's colours, pen and face (the face only when one is selected).
void ApplySettings(TextChar& c, const NewCharSettings& s, bool withBaseline) {
  c.fillOn = s.fillOn;
  c.fillColor = s.fillColor;
  c.outlineColor = s.outlineColor;
  c.outlineWidth = s.outlineWidth;
  c.penStyle = s.penStyle;
  if (s.hasFace) std::memcpy(c.faceName, s.face, kFaceNameBytes);
  c.fontNo = 0;
  c.selected = 0;
  // Inserting keeps the baseline left in the slot by the character that stood there; appending
  // starts from zero.
  if (withBaseline) c.baseline = 0;
}

// The size h keeping the proportion of the record a character was copied from.
void ProportionalSize(TextChar& c, const TextChar& templ, LONG h) {
  // A template of 6000 by 8000 and h = 4000 gives a width of 4000 * 6000 / 8000 = 3000. A square
  // template, or one whose height is zero and cannot divide, gives a square.
  if (templ.width == templ.height || templ.height == 0)
    c.width = h;
  else
    c.width = TruncToInt(h * static_cast<double>(templ.width) / templ.height);
  c.height = h;
}

void SetCode(TextChar& c, const BYTE* pCode) {
  c.code[0] = pCode[0];
  c.code[1] = pCode[1];
}

constexpr RECT kEmptyRect{kTextBoundsLow, kTextBoundsLow, kTextBoundsHigh, kTextBoundsHigh};

// The operations whose alignment keeping differs.
enum AlignOp { kAppendOp, kInsertOp, kRemoveLastOp };

}  // namespace

bool CObjText::IsPlainLayout() const { return !m_bFitted && !m_pPath; }

// Moves the half-open range from..to, cut to the existing characters, along the writing direction:
// y in vertical texts, x in horizontal ones. The 64-bit sum is clamped, so a far coordinate does
// not wrap.
void CObjText::ShiftAlongLine(int from, int to, LONG delta) {
  for (int k = std::max(from, 0); k < std::min(to, m_charCount); ++k) {
    LONG& at = m_bVertical ? CharAt(k).y : CharAt(k).x;
    at = ClampToInt(int64_t{at} + delta);
  }
}

// before is the line extent measured ahead of the edit; the new one is measured here after a fresh
// layout, and the difference decides how far the anchor moves along the line. Alignment 0 keeps
// the anchor, 2 moves it by the whole difference, 1 and 3 by half. An extent going from 30000 to
// 38000 moves it by -8000 for 2 and by -4000 for 1 or 3.
void CObjText::KeepAlignment(int op, LONG before) {
  if (m_alignment < 0 || m_alignment > 3) return;
  LayoutTextLines(*this);
  if (m_alignment == 0) return;
  LONG after = 0;
  GetLineExtent(*this, &after);
  const int64_t E = before, E2 = after;
  int64_t move = 0;
  if (m_alignment == 2) {
    // An append answers to growth alone and a removal at the end to shrinking alone; the insert
    // operation answers to both.
    if ((op == kAppendOp && E2 > E) || (op == kInsertOp && E2 != E) || (op == kRemoveLastOp && E2 < E))
      move = E - E2;
  } else {
    // The difference is made positive before halving, so it truncates alike both ways: growth by 7
    // moves the anchor by -3 and shrinking by 7 moves it back by 3.
    if (E2 > E && op != kRemoveLastOp)
      move = -((E2 - E) / 2);
    else if (E2 < E && op != kAppendOp)
      move = (E - E2) / 2;
  }
  if (move == 0) return;
  LONG& anchor = m_bVertical ? m_anchor.y : m_anchor.x;
  anchor = ClampToInt(anchor + move);
  LayoutTextLines(*this);
}

// ---- typed characters ---------------------------------------------------------------------

int CObjText::AddTypedChar(const BYTE* pCode, bool fitted) {
  // Has to be read before GrowForOne gives the text storage. Removing all characters keeps the
  // capacity, so an emptied plain text does not count as new and keeps its frame and anchor.
  const bool firstEver = m_charCapacity == 0;
  if (!GrowForOne(10)) return -1;
  const NewCharSettings s = CurrentSettings();
  const int n = m_charCount;
  TextChar& rec = CharAt(n);
  if (n > 0) {
    rec = CharAt(n - 1);
    SetCode(rec, pCode);
    ProportionalSize(rec, CharAt(n - 1), s.height);
  } else {
    if (fitted) {
      m_frame = kEmptyRect;
      m_position = kEmptyRect;
      m_rotation = m_slant = 0;
    } else if (firstEver) {
      // The first character ever takes the frame and the anchor from where the text was placed.
      m_rotation = m_slant = 0;
      // Order matters: the frame needs m_position before that is reset, and the anchor needs the
      // new frame. A wrapping text keeps its m_position.
      m_frame = m_position;
      m_anchor = m_frame.TopLeft();
      if (!m_bWrap) m_position = kEmptyRect;
    }
    rec.angle = rec.slant = 0;
    rec.x = rec.y = 0;
    SetCode(rec, pCode);
    rec.width = rec.height = s.height;
  }
  ApplySettings(rec, s, true);
  rec.boxWidth = rec.width;
  rec.boxHeight = rec.height;
  ++m_charCount;
  CharsChanged();
  GenerateCharGlyph(n, ActiveScreenMapper());
  ++m_caret;
  return n;
}

// Needs 0 <= m_caret < m_charCount, which both callers check first, since the character at the
// caret serves as the template. Moving the neighbours along the line is left to the caller.
bool CObjText::InsertTypedChar(const BYTE* pCode) {
  if (!GrowForOne(10)) return false;
  const NewCharSettings s = CurrentSettings();
  const int at = m_caret;
  // The ranges overlap, hence memmove; records move as raw bytes. The slot at the caret still
  // holds its old record, so the new character starts with the position, size and baseline of the
  // one it pushes back.
  std::memmove(&CharAt(at + 1), &CharAt(at), static_cast<size_t>(m_charCount - at) * sizeof(TextChar));
  TextChar& rec = CharAt(at);
  rec.angle = rec.slant = 0;
  SetCode(rec, pCode);
  ApplySettings(rec, s, false);
  // A line feed keeps the size of the character after it.
  if (!IsLineFeed(rec)) {
    const TextChar templ = CharAt(at + 1);
    ProportionalSize(rec, templ, s.height);
  }
  ++m_charCount;
  CharsChanged();
  GenerateCharGlyph(at, ActiveScreenMapper());
  ++m_caret;
  return true;
}

BOOL CObjText::AppendChar(const BYTE* pCode) {
  ApplyDefaultFill();
  LONG before = 0;
  GetLineExtent(*this, &before);
  if (!pCode || AddTypedChar(pCode, false) < 0) return FALSE;
  if (IsPlainLayout()) KeepAlignment(kAppendOp, before);
  return TRUE;
}

BOOL CObjText::InsertCharAtCaret(const BYTE* pCode) {
  // With the caret after the last character the character goes at the end.
  if (m_caret >= m_charCount || m_caret < 0) return AppendChar(pCode);
  ApplyDefaultFill();
  LONG before = 0;
  GetLineExtent(*this, &before);
  if (!pCode || !InsertTypedChar(pCode)) return FALSE;
  if (IsPlainLayout()) KeepAlignment(kInsertOp, before);
  return TRUE;
}

BOOL CObjText::AppendCharSized(const BYTE* pCode, LONG width, LONG height, COLORREF color, BOOL bDocUnits) {
  if (!pCode) return FALSE;
  if (!GrowForOne(5)) return FALSE;
  const int n = m_charCount;
  TextChar& rec = CharAt(n);
  if (n > 0) {
    rec = CharAt(n - 1);
  } else {
    m_slant = m_rotation = 0;
    rec.angle = rec.slant = 0;
    rec.x = rec.y = 0;
    m_frame = m_position;
    m_position = kEmptyRect;
  }
  SetCode(rec, pCode);
  rec.fntScaleFlag = 0;
  if (!bDocUnits) {
    // Sizes not given in document units are scaled by 1000, so 8 becomes 8000; 64 bits and the
    // clamp catch products too large for a LONG.
    width = ClampToInt(int64_t{width} * 1000);
    height = ClampToInt(int64_t{height} * 1000);
  }
  rec.width = rec.boxWidth = width;
  rec.height = rec.boxHeight = height;
  ++m_charCount;
  CharsChanged();
  POINT p{0, 0};
  GetCharPosition(*this, n, &p);
  rec.x = p.x;
  rec.y = p.y;
  rec.fillOn = 1;
  rec.fontNo = 0;
  rec.selected = 0;
  const NewCharSettings s = CurrentSettings();
  if (s.hasFace) std::memcpy(rec.faceName, s.face, kFaceNameBytes);
  rec.penStyle = 6;
  rec.outlineWidth = 1;
  rec.outlineColor = rec.fillColor = color;
  return TRUE;
}

void CObjText::SetCharCode(const BYTE* pCode, int index) {
  if (!pCode || index < 0 || index >= m_charCount) return;
  TextChar& c = CharAt(index);
  SetCode(c, pCode);
  c.fontNo = 0;
  const NewCharSettings s = CurrentSettings();
  if (s.hasFace) std::memcpy(c.faceName, s.face, kFaceNameBytes);
}

// ---- removals ---------------------------------------------------------------------------------

BOOL CObjText::RemoveLastChar() {
  if (m_charCount > 0) {
    LONG before = 0;
    GetLineExtent(*this, &before);
    --m_charCount;
    CharsChanged();
    if (IsPlainLayout()) KeepAlignment(kRemoveLastOp, before);
  } else {
    m_charCount = 0;
  }
  m_caret = std::max(m_caret - 1, 0);
  return TRUE;
}

BOOL CObjText::RemoveCharAt(int index) {
  if (index >= 0 && index < m_charCount) {
    std::memmove(&CharAt(index), &CharAt(index + 1),
                 static_cast<size_t>(m_charCount - index - 1) * sizeof(TextChar));
    --m_charCount;
    std::memset(&CharAt(m_charCount), 0, sizeof(TextChar));
    CharsChanged();
  }
  // The caret steps back for whatever index is given, even one outside the text; callers that want
  // it elsewhere set it afterwards.
  m_caret = std::max(m_caret - 1, 0);
  return TRUE;
}

BOOL CObjText::DeleteCharBeforeCaret() {
  if (m_caret < 1 || m_caret > m_charCount) {
    m_caret = std::clamp(m_caret, 0, m_charCount);
    return TRUE;
  }
  LONG before = 0;
  GetLineExtent(*this, &before);
  const int caret = m_caret;
  RemoveCharAt(caret - 1);
  // RemoveCharAt has already stepped the caret back, so its old value is restored for the layout
  // and lowered once afterwards.
  m_caret = caret;
  // Taking out a line feed joins two lines, so the extent may grow as well as shrink, and the
  // insert operation covers both directions.
  if (IsPlainLayout()) KeepAlignment(kInsertOp, before);
  m_caret = std::max(m_caret - 1, 0);
  return TRUE;
}

// ---- soft line breaks ---------------------------------------------------------------------------

BOOL CObjText::InsertSoftBreak(int index) {
  if (index < 0 || index > m_charCount) return FALSE;
  if (!GrowForOne(10)) return FALSE;
  // In a text with characters the slot ends up holding a neighbour's record, the following
  // character's or at the end the preceding one's, so the break takes over its size and face.
  if (index < m_charCount)
    std::memmove(&CharAt(index + 1), &CharAt(index),
                 static_cast<size_t>(m_charCount - index) * sizeof(TextChar));
  else if (index > 0)
    CharAt(index) = CharAt(index - 1);
  CharAt(index).code[0] = 10;
  CharAt(index).code[1] = kSoftBreakMark;
  ++m_charCount;
  CharsChanged();
  GenerateCharGlyph(index, ActiveScreenMapper());
  ++m_caret;
  return TRUE;
}

void CObjText::RemoveSoftBreaks() {
  // Runs from the end so that a removal does not shift characters still to be looked at. Each
  // removal also steps the caret back, as each InsertSoftBreak moved it on.
  for (int i = m_charCount - 1; i >= 0; --i)
    if (IsSoftBreak(CharAt(i))) RemoveCharAt(i);
}

// ---- the whole text ---------------------------------------------------------------------------

BOOL CObjText::SetText(const std::string& utf8, CDrawView* pView) {
  return SetTextBytes(Utf8ToCp932(utf8), pView);
}

// FALSE means the text was cut at kMaxTextChars; the part before the cut is still set.
BOOL CObjText::SetTextBytes(std::string_view bytes, CDrawView* pView) {
  // The characters of the string: CR is left out, a lead byte takes the byte after it (the
  // terminating zero at the end of the string).
  std::vector<std::pair<BYTE, BYTE>> codes;
  bool cut = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const BYTE b = static_cast<BYTE>(bytes[i]);
    // Skipped ahead of the limit test, so a CR after the last character that fits is not taken for
    // a cut. CR LF becomes the single character 10.
    if (b == 13) continue;
    if (static_cast<int>(codes.size()) >= kMaxTextChars) {
      cut = true;
      break;
    }
    if (IsLeadByte(b)) {
      const BYTE trail = i + 1 < bytes.size() ? static_cast<BYTE>(bytes[i + 1]) : 0;
      codes.emplace_back(b, trail);
      ++i;
    } else {
      codes.emplace_back(b, 0);
    }
  }
  // Every character copies the record at its place, or the last one; a text without characters
  // takes a typed character's settings.
  TextChar templ{};
  if (m_charCount > 0) {
    templ = CharAt(m_charCount - 1);
  } else {
    const NewCharSettings s = CurrentSettings();
    ApplySettings(templ, s, true);
    templ.width = templ.height = templ.boxWidth = templ.boxHeight = s.height;
  }
  const int count = static_cast<int>(codes.size());
  std::vector<TextChar> chars(static_cast<size_t>(count) + 10);
  std::memset(chars.data(), 0, chars.size() * sizeof(TextChar));
  for (int k = 0; k < count; ++k) {
    TextChar& c = chars[static_cast<size_t>(k)];
    // Going from 2 characters to 4, the new ones take the old records 0, 1, 1, 1. This reads the
    // old storage, so m_chars is replaced after the loop.
    c = k < m_charCount ? CharAt(k) : templ;
    c.code[0] = codes[static_cast<size_t>(k)].first;
    c.code[1] = codes[static_cast<size_t>(k)].second;
  }
  m_chars = std::move(chars);
  m_charCapacity = count + 10;
  m_charCount = count;
  CharsChanged();
  // Without any view the text is laid out for a plain screen, so that its geometry is sound.
  CCoordMapper* pMapper = pView ? &pView->m_screenMapper : ActiveScreenMapper();
  if (!pMapper) pMapper = PlainScreenMapper();
  CGlyphReportScope report;
  RegenerateGlyphs(pMapper);
  LayoutTextLines(*this);
  RegenerateGlyphs(pMapper);
  return cut ? FALSE : TRUE;
}

void CObjText::GetTextBytes(std::string& out) const {
  out.clear();
  for (int i = 0; i < m_charCount; ++i) {
    const TextChar& c = CharAt(i);
    if (c.code[0] == 10) {
      out += "\r\n";
    } else if (c.code[0] < 0x7F) {
      out += static_cast<char>(c.code[0]);
    } else {
      out += static_cast<char>(c.code[0]);
      // A zero second byte belongs to a single-byte character, such as the half-width katakana
      // 0xB1, or to a lead byte that ended its string; no zero goes into the text.
      if (c.code[1] != 0) out += static_cast<char>(c.code[1]);
    }
  }
}

void CObjText::GetText(std::string& utf8) const {
  std::string bytes;
  GetTextBytes(bytes);
  utf8 = Cp932ToUtf8(bytes);
}

void CObjText::CopyFaceNamesFrom(const CObjText& other) {
  // By kind: printable ASCII takes the first such character's face, everything else (Japanese
  // script, spaces, line feeds) the first other character's.
  const char* single = nullptr;
  const char* dual = nullptr;
  for (int i = 0; i < other.m_charCount && !(single && dual); ++i) {
    const BYTE b = other.CharAt(i).code[0];
    if (b >= 33 && b <= 127) {
      if (!single) single = other.CharAt(i).faceName;
    } else if (!dual) {
      dual = other.CharAt(i).faceName;
    }
  }
  for (int i = 0; i < m_charCount; ++i) {
    TextChar& c = CharAt(i);
    const char* face = c.code[0] >= 33 && c.code[0] <= 127 ? single : dual;
    // If the other text has no character of a kind, characters of that kind keep their face.
    if (face) std::memcpy(c.faceName, face, kFaceNameBytes);
  }
}

// ---- fitted texts -------------------------------------------------------------------------------

BOOL CObjText::AppendCharFitted(const BYTE* pCode) {
  ApplyDefaultFill();
  if (!pCode) return FALSE;
  const int n = AddTypedChar(pCode, true);
  if (n < 0) return FALSE;
  if (n == 0) return TRUE;
  const TextChar& P = CharAt(n - 1);
  LONG a = 0, g = 0;
  GetCharAdvance(*this, n - 1, &a, &g);
  TextChar& c = CharAt(n);
  // In horizontal texts a line feed goes to x = 0, lower by the height of its predecessor; others
  // follow directly: P.x = 12000 with an advance of 8000 gives 20000.
  if (!m_bVertical) {
    if (IsLineFeed(c))
      c.x = 0, c.y = ClampToInt(int64_t{P.y} + P.height);
    else
      c.x = ClampToInt(int64_t{P.x} + a), c.y = P.y;
  } else {
    // Vertical columns follow each other to the left, so a new one lowers x by the predecessor's
    // width and starts at y = 0.
    if (IsLineFeed(c))
      c.x = ClampToInt(int64_t{P.x} - P.width), c.y = 0;
    else
      c.x = P.x, c.y = ClampToInt(int64_t{P.y} + a);
  }
  return TRUE;
}

BOOL CObjText::InsertCharFitted(const BYTE* pCode) {
  if (m_caret >= m_charCount || m_caret < 0) return AppendCharFitted(pCode);
  ApplyDefaultFill();
  const int n = m_caret;
  if (!pCode || !InsertTypedChar(pCode)) return FALSE;

  TextChar& c = CharAt(n);
  if (!IsLineFeed(c)) {
    LONG a = 0, g = 0;
    GetCharAdvance(*this, n, &a, &g);
    if (n > 0) {
      LONG pa = 0, pg = 0;
      GetCharAdvance(*this, n - 1, &pa, &pg);
      const TextChar& P = CharAt(n - 1);
      c.x = m_bVertical ? P.x : ClampToInt(int64_t{P.x} + pa);
      c.y = m_bVertical ? ClampToInt(int64_t{P.y} + pa) : P.y;
    } else if (m_charCount > 1) {
      c.x = CharAt(1).x;
      c.y = CharAt(1).y;
    } else {
      c.x = c.y = 0;
    }
    // The rest of the line makes room, up to the next line feed; with a = 8000 a character at
    // 16000 goes to 24000.
    int e = n + 1;
    while (e < m_charCount && !IsLineFeed(CharAt(e))) ++e;
    ShiftAlongLine(n + 1, e, a);
    return TRUE;
  }
  if (n + 1 >= m_charCount) return TRUE;
  const TextChar next = CharAt(n + 1);
  int end = n + 1;
  while (end < m_charCount && !IsLineFeed(CharAt(end))) ++end;
  // The new line feed still has the coordinates of the character it pushed back, so both land at
  // the start of the line. With next.x = 24000 they go to 0 and a character at 32000 goes to 8000.
  ShiftAlongLine(n, end, ClampToInt(-int64_t{m_bVertical ? next.y : next.x}));
  for (int k = n; k < m_charCount; ++k) {
    if (m_bVertical)
      CharAt(k).x = ClampToInt(int64_t{CharAt(k).x} - next.width);
    else
      CharAt(k).y = ClampToInt(int64_t{CharAt(k).y} + next.height);
  }
  return TRUE;
}

BOOL CObjText::RemoveLastCharFitted() {
  m_charCount = std::max(m_charCount - 1, 0);
  CharsChanged();
  m_caret = std::max(m_caret - 1, 0);
  return TRUE;
}

BOOL CObjText::DeleteCharBeforeCaretFitted() {
  if (m_caret < 1 || m_caret > m_charCount) {
    m_caret = std::clamp(m_caret, 0, m_charCount);
    return TRUE;
  }
  const int removed = m_caret - 1;
  const bool lineFeed = IsLineFeed(CharAt(removed));
  // A line feed is joined only to a character before it.
  if (lineFeed && removed == 0) return TRUE;
  LONG a = 0, g = 0;
  // Measured while the character is still in the text; it is the gap to close afterwards.
  if (!lineFeed) GetCharAdvance(*this, removed, &a, &g);
  const int caret = m_caret;
  RemoveCharAt(removed);
  m_caret = std::max(caret - 1, 0);
  const int c = m_caret;
  int e = c;
  while (e < m_charCount && !IsLineFeed(CharAt(e))) ++e;
  if (!lineFeed) {
    ShiftAlongLine(c, e, -a);
    return TRUE;
  }
  const TextChar P = CharAt(c - 1);
  LONG pa = 0, pg = 0;
  GetCharAdvance(*this, c - 1, &pa, &pg);
  // The joined line is taken to start at 0, so its characters move to just behind P: P.x = 16000
  // and an advance of 8000 shift them by 24000.
  ShiftAlongLine(c, e, ClampToInt((m_bVertical ? int64_t{P.y} : int64_t{P.x}) + pa));
  // Takes back the line step for the rest of the text, using the size of the character before the
  // break.
  for (int k = c; k < m_charCount; ++k) {
    if (m_bVertical)
      CharAt(k).x = ClampToInt(int64_t{CharAt(k).x} + P.width);
    else
      CharAt(k).y = ClampToInt(int64_t{CharAt(k).y} - P.height);
  }
  return TRUE;
}
