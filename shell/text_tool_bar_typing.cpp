// The face or height chosen in the text bar while the text tool types into a text: the text being
// typed changes itself, recorded for undo as a typing step (action 35).
#include <algorithm>

#include "platform/base/codec.h"
#include "shell/main_frame.h"
#include "shell/text_tool_bar.h"
#include "text/obj_text.h"
#include "text/text_char.h"
#include "text/text_layout.h"
#include "view/draw_view.h"
#include "view/tool.h"
#include "view/tool_text.h"

namespace {

constexpr int kTypingStep = 0x23;

// The text tool of the view while it edits a text; null otherwise.
CToolText* TypingTool(CDrawView* pView) {
  auto* pTool = dynamic_cast<CToolText*>(pView->GetToolForMode(kToolText));
  return pTool && pTool->m_pEditText ? pTool : nullptr;
}

bool IsPrintableSingleByte(const TextChar& c) {
  return c.code[1] == 0 && c.code[0] >= 32 && c.code[0] <= 126;
}

// Opens the typing step; the step hands the tool the text to go on with.
CObjText* OpenStep(CDrawView* pView, CToolText* pTool) {
  pTool->m_bNewStep = FALSE;
  pTool->m_bCaretMoved = FALSE;
  pView->DoAction(kTypingStep);
  return pTool->m_pEditText;
}

// The text laid out again (unless it keeps its frame's fit, or its path's), regenerated, and
// what it covered before and after repainted.
void Relayout(CDrawView* pView, CObjText* pText, const CRect& oldPosition, bool bPathToo) {
  if (!pText->m_bFitted && !(bPathToo && pText->m_bOnPath)) LayoutTextLines(*pText);
  pText->RegenerateGlyphs(&pView->m_screenMapper);
  CRect both;
  both.UnionRect(oldPosition, pText->m_position);
  pView->DocToClientRect(both);
  pView->InvalClientRect(both, 2);
}

// The caret's box: a square of the size at the text's origin.
void InvalidateCaretBox(CDrawView* pView, const CObjText* pText, int size) {
  CRect box(pText->m_anchor.x, pText->m_anchor.y, pText->m_anchor.x + size, pText->m_anchor.y + size);
  box.NormalizeRect();
  pView->DocToClientRect(box);
  box.NormalizeRect();
  pView->InvalClientRect(box, 2);
}

void SetCharHeight(TextChar& c, int height) {
  c.width = height;
  c.height = height;
}

}  // namespace

void CTextToolBar::ApplyFaceToTypedText(CDrawView* pView) {
  CToolText* pTool = TypingTool(pView);
  if (!pTool) return;
  CObjText* pText = pTool->m_pEditText;
  int marked = 0;
  for (int i = 0; i < pText->m_charCount; ++i)
    marked += pText->CharAt(i).selected == 1 && IsPrintableSingleByte(pText->CharAt(i));
  if (marked == 0) return;
  std::string face;
  if (CMainFrame* pMain = GetMainFrame()) pMain->GetFontFaceString(face);
  pText = OpenStep(pView, pTool);
  if (!pText) return;
  const CRect oldPosition = pText->m_position;
  // Double-byte characters keep their face: the face chosen may not hold them.
  const std::string cp932 = Utf8ToCp932(face);
  for (int i = 0; i < pText->m_charCount; ++i) {
    TextChar& c = pText->CharAt(i);
    if (c.selected != 1 || !IsPrintableSingleByte(c)) continue;
    SetFaceName(c, cp932);
    pText->GenerateCharGlyph(i, &pView->m_screenMapper);
  }
  Relayout(pView, pText, oldPosition, true);
}

void CTextToolBar::ApplyHeightToTypedText(CDrawView* pView, int oldHeight, int newHeight) {
  CToolText* pTool = TypingTool(pView);
  if (!pTool) return;
  CObjText* pText = pTool->m_pEditText;
  const bool bChanged = newHeight != oldHeight;
  if (pText->m_charCount == 0) {
    // An empty text: the caret box shows the height of the next character.
    if (!bChanged) return;
    if (pText->m_charCapacity > 0) {
      SetCharHeight(pText->CharAt(0), newHeight);
      pText->GenerateCharGlyph(0, &pView->m_screenMapper);
    }
    InvalidateCaretBox(pView, pText, std::max(oldHeight, newHeight));
    return;
  }
  if (pText->GetSelectedCount() == 0) {
    // On an empty line the line feed before the caret takes the height for the next typing.
    const int caret = pText->m_caret;
    if (caret < 1 || caret > pText->m_charCount || !IsLineFeed(pText->CharAt(caret - 1))) return;
    if (caret == pText->m_charCount) {
      SetCharHeight(pText->CharAt(caret - 1), newHeight);
      InvalidateCaretBox(pView, pText, std::max(oldHeight, newHeight));
    } else if (IsLineFeed(pText->CharAt(caret))) {
      const CRect oldPosition = pText->m_position;
      SetCharHeight(pText->CharAt(caret - 1), newHeight);
      pText->GenerateCharGlyph(caret - 1, &pView->m_screenMapper);
      if (bChanged) Relayout(pView, pText, oldPosition, false);
    }
    return;
  }
  pText = OpenStep(pView, pTool);
  if (!pText) return;
  const CRect oldPosition = pText->m_position;
  int first = -1;
  for (int i = 0; i < pText->m_charCount; ++i) {
    TextChar& c = pText->CharAt(i);
    if (!c.selected) continue;
    if (first < 0) first = i;
    // Each keeps its proportion of width to height.
    c.width =
        c.height != 0 ? static_cast<LONG>(static_cast<double>(newHeight) * c.width / c.height) : newHeight;
    c.height = newHeight;
    pText->GenerateCharGlyph(i, &pView->m_screenMapper);
  }
  // The line feed that starts the first marked character's line takes the size of what follows it.
  for (int i = first; i >= 0; --i)
    if (IsLineFeed(pText->CharAt(i))) {
      if (i + 1 < pText->m_charCount) {
        pText->CharAt(i).width = pText->CharAt(i + 1).width;
        pText->CharAt(i).height = pText->CharAt(i + 1).height;
      }
      break;
    }
  Relayout(pView, pText, oldPosition, false);
}
