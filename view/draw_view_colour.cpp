// Colours applied from the bars, the property sheet, the hand tool's colour pick and the paint
// tool's dropper: as fill or as line, or the fill or the line taken away. The colour goes to the
// paint tool while it is current, to the marked characters of the text being typed while the text
// tool edits one, and otherwise to the selected objects, recorded for undo (fill: action 8, line:
// action 6; the characters: an in-place text step, action 35).
#include "model/draw_doc.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/tool_text.h"

namespace {

constexpr COLORREF kNoColor = 0xFFFFFF;

// The text tool while it edits a text in tool mode 3; null otherwise.
CToolText* EditingTextTool(CDrawView& view) {
  if (view.m_toolMode != kToolText) return nullptr;
  auto* pTool = dynamic_cast<CToolText*>(view.GetToolForMode(kToolText));
  return pTool && pTool->m_pEditText ? pTool : nullptr;
}

// Records the typing step and changes every marked character of the edited text; the step gives
// the tool a copy of the text to go on with.
template <typename Change>
void ChangeMarkedChars(CDrawView& view, CToolText& tool, Change change) {
  tool.m_bNewStep = FALSE;
  tool.m_bCaretMoved = FALSE;
  view.DoAction(35);
  CObjText* pText = tool.m_pEditText;
  if (!pText) return;
  for (int i = 0; i < pText->m_charCount; ++i)
    if (pText->CharAt(i).selected) change(pText->CharAt(i));
  view.InvalDocRect(pText->m_position, 0);
}

// Runs the change on every selected object; while the node-edit tool is current a text changes
// only in the characters that tool has marked.
template <typename Change>
void ChangeSelection(CDrawView& view, Change change) {
  const bool bNodeTool = view.m_toolMode == kToolNodeEdit;
  for (CDrawObj* pObj : view.m_selection) {
    auto* pText =
        bNodeTool && pObj->IsKindOf(RUNTIME_CLASS(CObjText)) ? static_cast<CObjText*>(pObj) : nullptr;
    if (pText) pText->m_pCharIndexes = &view.m_textNodeSelection;
    change(pObj);
    if (pText) pText->m_pCharIndexes = nullptr;
  }
}

// The marked characters of the text being typed take the character change; else the selection
// takes the object change, recorded by the action code. A text being typed without marked
// characters keeps the colour from the selection when bTextOnly.
template <typename CharChange, typename ObjChange>
void Apply(CDrawView& view, int code, bool bTextOnly, CharChange charChange, ObjChange objChange) {
  if (CToolText* pTool = EditingTextTool(view)) {
    if (pTool->m_pEditText->GetSelectedCount() > 0) {
      ChangeMarkedChars(view, *pTool, charChange);
      return;
    }
    if (bTextOnly) return;
  }
  if (view.m_selection.empty()) return;
  view.DoAction(code);
  ChangeSelection(view, objChange);
}

}  // namespace

void CDrawView::ApplyFillColor(COLORREF color) {
  if (m_toolMode == kToolPaint) {
    m_paintTool.m_color = color;
    return;
  }
  Apply(
      *this, 8, true,
      [color](TextChar& c) {
        c.fillColor = color;
        c.fillOn = 1;
      },
      [color](CDrawObj* pObj) {
        pObj->SetFillColor(color, TRUE);
        pObj->m_bBrush = TRUE;
      });
}

void CDrawView::ApplyLineColor(COLORREF color) {
  if (m_toolMode == kToolPaint) {
    m_paintTool.m_color = color;
    return;
  }
  Apply(
      *this, 6, true, [color](TextChar& c) { c.outlineColor = color; },
      [color](CDrawObj* pObj) { pObj->SetLineColor(color, TRUE); });
}

void CDrawView::ApplyNoFill() {
  // The paint tool has no "no fill": the selection is changed in its mode too.
  Apply(
      *this, 8, false,
      [](TextChar& c) {
        c.fillColor = kNoColor;
        c.fillOn = 0;
      },
      [](CDrawObj* pObj) { pObj->SetNoFill(); });
}

void CDrawView::ApplyNoLine() {
  // Taking the line away is no undo step of its own, and looks at no tool.
  // A text's characters take white outlines as well, and its pen stays off: a text without its
  // line is drawn with its fill alone (a white outline would eat into the fill).
  for (CDrawObj* pObj : m_selection) {
    if (pObj->IsKindOf(RUNTIME_CLASS(CObjText))) pObj->SetLineColor(kNoColor, FALSE);
    pObj->SetNoLine(TRUE);
  }
}
