// In-place typing: the text tool's handlers for one key of the text it edits, for the eight plain
// layouts (left, centre, right and justified, in horizontal and vertical writing), for text along
// a path and for fitted text.
//
// Every handler erases the caret first (it is an XOR mark), acts on the key, and then either draws
// what it added and the caret straight onto the view, or invalidates the area that the change
// moved, whose repaint draws the text with its caret. Backspace, Return and a typed character open
// an undo step (code 35) when one is due: at the first character of a new text, after the text was
// picked, after a caret move, after a selection was deleted. One step then covers the typing that
// follows, up to the next opening.
#include <algorithm>

#include "platform/framework/paint_dc.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "text/text_layout.h"
#include "text/typing_area.h"
#include "view/draw_view.h"
#include "view/tool_text.h"

namespace {

// The second byte of the editing keys' pairs.
constexpr BYTE kEditKey = 0x60;
constexpr BYTE kBackspace = 8;
constexpr BYTE kReturn = 13;
constexpr BYTE kEscape = 27;
constexpr BYTE kDelete = 46;

bool IsArrow(BYTE k) { return k >= 37 && k <= 40; }

}  // namespace

// What the arrow keys of a layout do.
struct TextKeyLayout {
  bool vertical;      // Left and Right move between columns, Up and Down along one
  bool markMoved;     // a caret move opens a new undo step for the next change
  bool shiftSelects;  // with Shift held the arrow keys select, without it they drop the selection
};

namespace {

constexpr TextKeyLayout kHorzLeft{false, true, true};
constexpr TextKeyLayout kHorzCenter{false, false, false};
constexpr TextKeyLayout kHorzRight{false, true, false};
constexpr TextKeyLayout kHorzJustify{false, false, false};
constexpr TextKeyLayout kVert{true, false, false};

}  // namespace

bool IsTypedCharacter(const BYTE* pKey) {
  if (!pKey || pKey[1] == kEditKey) return false;
  // Control codes have no glyph: a Tab or a Ctrl+letter would stop the text's drawing there.
  return pKey[1] != 0 || pKey[0] >= 32;
}

int CToolText::KeyHorzLeft(const BYTE* pKey) { return KeyPlain(pKey, kHorzLeft); }
int CToolText::KeyHorzCenter(const BYTE* pKey) { return KeyPlain(pKey, kHorzCenter); }
int CToolText::KeyHorzRight(const BYTE* pKey) { return KeyPlain(pKey, kHorzRight); }
int CToolText::KeyHorzJustify(const BYTE* pKey) { return KeyPlain(pKey, kHorzJustify); }
int CToolText::KeyVertLeft(const BYTE* pKey) { return KeyPlain(pKey, kVert); }
int CToolText::KeyVertCenter(const BYTE* pKey) { return KeyPlain(pKey, kVert); }
int CToolText::KeyVertRight(const BYTE* pKey) { return KeyPlain(pKey, kVert); }
int CToolText::KeyVertJustify(const BYTE* pKey) { return KeyPlain(pKey, kVert); }

// ---- the parts every handler shares ---------------------------------------------------------

void CToolText::DrawEditCaret() {
  if (m_pEditText && m_pView) m_pEditText->DrawCaret(nullptr, &m_pView->m_screenMapper);
}

int CToolText::CaretOnly() {
  DrawEditCaret();
  return 1;
}

void CToolText::OpenStep(bool bForce) {
  if (!bForce && !m_bNewStep && !m_bCaretMoved) return;
  m_bNewStep = FALSE;
  m_bCaretMoved = FALSE;
  // The step freezes the text as it is and hands the tool a copy to go on with.
  m_pView->DoAction(35);
}

void CToolText::Invalidate(const TypingArea& area) {
  CDrawView& view = *m_pView;
  switch (area.kind) {
    case TypingArea::kNone:
      DrawEditCaret();
      return;
    case TypingArea::kQuad: {
      POINT q[4];
      std::copy(area.quad, area.quad + 4, q);
      view.InvalQuad(q);
      break;
    }
    case TypingArea::kRect: {
      CRect r = area.rect;
      view.DocToClientRect(r);
      view.InvalClientRect(r, 3);
      break;
    }
  }
  // The caret's new place is repainted with the area, so that the repaint draws it whole.
  POINT a{0, 0}, b{0, 0};
  m_pEditText->GetCaretLine(&a, &b);
  view.DocToClient(a);
  view.DocToClient(b);
  CRect caret(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  view.InvalClientRect(caret, 3);
}

void CToolText::InvalidateUnion(const RECT& before) {
  TypingArea area;
  area.kind = TypingArea::kRect;
  area.rect.UnionRect(before, m_pEditText->m_position);
  Invalidate(area);
}

bool CToolText::DeleteSelection(bool bOnPath) {
  CObjText* t = m_pEditText;
  if (t->GetSelectedCount() < 1) return false;
  OpenStep(true);
  m_bNewStep = TRUE;
  m_bCaretMoved = FALSE;
  t = m_pEditText;
  const CRect before = t->m_position;
  for (int i = t->m_charCount - 1; i >= 0; --i) {
    if (t->CharAt(i).selected != 1) continue;
    t->m_caret = i + 1;
    if (t->m_bFitted && !t->m_pPath)
      t->DeleteCharBeforeCaretFitted();
    else
      t->DeleteCharBeforeCaret();
  }
  CCoordMapper* pMapper = &m_pView->m_screenMapper;
  if (bOnPath) {
    t->LayoutOnPath(pMapper);
  } else {
    if (!t->m_bFitted) LayoutTextLines(*t);
    t->RegenerateGlyphs(pMapper);
  }
  m_nSelAnchor = m_nSelEnd = t->m_caret;
  InvalidateUnion(before);
  return true;
}

void CToolText::MoveCaret(const BYTE* pKey, bool bVerticalKeys, bool bMarkMoved, bool bShiftSelects) {
  CObjText* t = m_pEditText;
  const int before = t->m_caret;
  BYTE k = pKey[0];
  // In vertical writing the lines are columns from right to left: Left goes to the next column,
  // Right to the previous one, Up and Down along the column.
  if (bVerticalKeys) k = k == 37 ? 40 : k == 39 ? 38 : k == 38 ? 37 : 39;
  int to = -1;
  switch (k) {
    case 37:
      if (t->m_caret >= 1) to = t->m_caret - 1;
      break;
    case 39:
      if (t->m_caret <= t->m_charCount - 1) to = t->m_caret + 1;
      break;
    case 38:
      if (!t->CaretToPrevLine(&to)) to = -1;
      break;
    default:
      if (!t->CaretToNextLine(&to)) to = -1;
      break;
  }
  if (to >= 0) t->m_caret = to;
  if (t->m_caret != before) {
    if (bMarkMoved) {
      m_bCaretMoved = TRUE;
      m_bNewStep = FALSE;
    }
    UpdateFontBarFromCaret();
  }
  DrawEditCaret();
  if (!bShiftSelects) return;
  if (m_bShiftDown)
    DrawCharSelection(t->m_caret);
  else
    ClearCharSelection();
}

// ---- the plain layouts ----------------------------------------------------------------------

int CToolText::KeyPlain(const BYTE* pKey, const TextKeyLayout& layout) {
  if (!m_pEditText || !m_pView || !pKey) return 1;
  DrawEditCaret();
  const BYTE k = pKey[0];
  if (pKey[1] == kEditKey) {
    if (IsArrow(k)) {
      MoveCaret(pKey, layout.vertical, layout.markMoved, layout.shiftSelects);
    } else if (k != kDelete || !DeleteSelection(false)) {
      DrawEditCaret();  // there is no deletion of the character after the caret
    }
    return 1;
  }
  if (pKey[1] == 0 && (k == kBackspace || k == kReturn || k == kEscape)) {
    CObjText* t = m_pEditText;
    CCoordMapper* pMapper = &m_pView->m_screenMapper;
    const int c = std::clamp(t->m_caret, 0, t->m_charCount);
    if (k == kEscape || (k == kBackspace && t->m_charCount == 0)) return CaretOnly();
    if (k == kBackspace && DeleteSelection(false)) return 1;
    if (c == 0) {  // nothing before the caret; a text cannot begin with a typed line break
      DrawEditCaret();
      return 1;
    }
    OpenStep(false);
    t = m_pEditText;
    const int n = t->m_charCount;
    if (k == kBackspace) {
      const TypingChange change = c == n                         ? TypingChange::kBackspaceAtEnd
                                  : IsLineFeed(t->CharAt(c - 1)) ? TypingChange::kBackspaceJoin
                                                                 : TypingChange::kBackspaceInLine;
      TypingAreaBuilder area(*t, change);
      const bool removesLineFeed = IsLineFeed(t->CharAt(c - 1));
      if (c == n)
        t->RemoveLastChar();
      else
        t->DeleteCharBeforeCaret();
      // In a long text only the edited line's glyphs are made again, where no other line moved.
      if (!removesLineFeed && !area.DeletionMovesOtherLines(*t)) {
        const int at = std::max(t->m_caret - 1, 0);
        t->RegenerateCharRange(LineStartOf(*t, at), LineEndFrom(*t, at), pMapper);
      } else {
        t->RegenerateGlyphs(pMapper);
      }
      Invalidate(area.Finish(*t));
      UpdateFontBarFromCaret();
      return 1;
    }
    const BYTE lineFeed[2] = {10, 0};
    if (c == n) {
      // The new line holds nothing yet: only the caret moves.
      t->AppendChar(lineFeed);
      t->GenerateCharGlyph(t->m_charCount - 1, pMapper);
      DrawEditCaret();
      return 1;
    }
    const bool breakInsideLine = !IsLineFeed(t->CharAt(c));
    TypingAreaBuilder area(*t, TypingChange::kReturnInside);
    t->InsertCharAtCaret(lineFeed);
    t->RegenerateGlyphs(pMapper);
    // The line feed took the size of the character after it. Right alignment shows it only when
    // the break went inside a line.
    if (breakInsideLine || t->m_alignment != 2)
      if (CMainFrame* pFrame = GetMainFrame()) pFrame->SetFontHeight(t->CharAt(c).height);
    Invalidate(area.Finish(*t));
    return 1;
  }
  TypeChar(pKey);
  return 1;
}

// A typed character goes in at the caret. At the end of a left-aligned text nothing else moves:
// its glyph is drawn at once. Otherwise the line around it is laid out again and repainted, and
// every line after it when it is taller than its line or the text wraps.
void CToolText::TypeChar(const BYTE* pKey) {
  if (!IsTypedCharacter(pKey)) {
    DrawEditCaret();
    return;
  }
  OpenStep(m_pEditText->m_charCapacity == 0);
  CObjText* t = m_pEditText;
  CCoordMapper* pMapper = &m_pView->m_screenMapper;
  const int n = t->m_charCount;
  const int c = std::clamp(t->m_caret, 0, n);
  const CRect before = t->m_position;

  if (t->m_pPath) {
    // Along a path every character after the new one moves along the path.
    if (!(c >= n ? t->AppendChar(pKey) : t->InsertCharAtCaret(pKey))) {
      DrawEditCaret();
      return;
    }
    t->LayoutOnPath(pMapper);
    InvalidateUnion(before);
    return;
  }
  if (t->m_bFitted) {
    if (c < n) {
      if (!t->InsertCharFitted(pKey)) {
        DrawEditCaret();
        return;
      }
      t->RegenerateGlyphs(pMapper);
      InvalidateUnion(before);
      return;
    }
    if (!t->AppendCharFitted(pKey)) {
      DrawEditCaret();
      return;
    }
    t->RegenerateCharRange(t->m_charCount - 1, t->m_charCount - 1, pMapper);
  } else {
    const bool atEnd = c >= n;
    const bool inPlace = atEnd && (t->m_alignment < 1 || t->m_alignment > 3);
    TypingAreaBuilder area(*t, atEnd ? TypingChange::kCharAtEnd : TypingChange::kCharInside);
    if (!(atEnd ? t->AppendChar(pKey) : t->InsertCharAtCaret(pKey))) {
      DrawEditCaret();  // the text is full
      return;
    }
    if (inPlace) {
      // A soft break may have come before the character: both are new.
      t->RegenerateCharRange(n, t->m_charCount - 1, pMapper);
    } else {
      if (area.MovesOtherLines(*t)) {
        t->RegenerateGlyphs(pMapper);
      } else {
        const int at = atEnd ? t->m_charCount - 1 : c;
        t->RegenerateCharRange(LineStartOf(*t, at), LineEndFrom(*t, at), pMapper);
      }
      Invalidate(area.Finish(*t));
      return;
    }
  }
  CClientDC dc(m_pView);
  m_pView->OnPrepareDC(&dc);
  t->DrawText(&dc, t->m_charCount - 1, pMapper);
  DrawEditCaret();
}

// ---- text along a path ------------------------------------------------------------------------

int CToolText::KeyOnPath(const BYTE* pKey) {
  if (!m_pEditText || !m_pView || !pKey) return 1;
  DrawEditCaret();
  const BYTE k = pKey[0];
  if (pKey[1] == kEditKey) {
    // The characters follow one path: Up and Down have no line to go to.
    if (k == 37 || k == 39)
      MoveCaret(pKey, false, true, true);
    else if (k != kDelete || !DeleteSelection(true))
      DrawEditCaret();
    return 1;
  }
  if (pKey[1] == 0 && k == kBackspace) {
    CObjText* t = m_pEditText;
    if (t->m_charCount == 0) return CaretOnly();
    if (DeleteSelection(true)) return 1;
    const int c = std::clamp(t->m_caret, 0, t->m_charCount);
    if (c == 0) return CaretOnly();
    OpenStep(false);
    t = m_pEditText;
    const CRect before = t->m_position;
    if (c == t->m_charCount)
      t->RemoveLastChar();
    else
      t->DeleteCharBeforeCaret();
    t->LayoutOnPath(&m_pView->m_screenMapper);
    InvalidateUnion(before);
    UpdateFontBarFromCaret();
    return 1;
  }
  // A path holds one line.
  if (pKey[1] == 0 && (k == kReturn || k == kEscape)) return CaretOnly();
  TypeChar(pKey);
  return 1;
}

// ---- fitted text --------------------------------------------------------------------------------

int CToolText::KeyFitted(const BYTE* pKey) {
  if (!m_pEditText || !m_pView || !pKey) return 1;
  DrawEditCaret();
  const BYTE k = pKey[0];
  if (pKey[1] == kEditKey) {
    if (IsArrow(k))
      MoveCaret(pKey, m_pEditText->m_bVertical != FALSE, true, true);
    else if (k != kDelete || !DeleteSelection(false))
      DrawEditCaret();
    return 1;
  }
  if (pKey[1] == 0 && (k == kBackspace || k == kReturn || k == kEscape)) {
    CObjText* t = m_pEditText;
    if (k == kEscape || (k == kBackspace && t->m_charCount == 0)) return CaretOnly();
    if (k == kBackspace && DeleteSelection(false)) return 1;
    const int c = std::clamp(t->m_caret, 0, t->m_charCount);
    if (c == 0) return CaretOnly();
    OpenStep(false);
    t = m_pEditText;
    const CRect before = t->m_position;
    const bool atEnd = c == t->m_charCount;
    if (k == kBackspace) {
      if (atEnd)
        t->RemoveLastCharFitted();
      else
        t->DeleteCharBeforeCaretFitted();
    } else {
      const BYTE lineFeed[2] = {10, 0};
      if (atEnd)
        t->AppendCharFitted(lineFeed);
      else
        t->InsertCharFitted(lineFeed);
    }
    t->RegenerateGlyphs(&m_pView->m_screenMapper);
    InvalidateUnion(before);
    if (k == kBackspace) UpdateFontBarFromCaret();
    return 1;
  }
  TypeChar(pKey);
  return 1;
}
