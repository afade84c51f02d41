// The colours the bars choose, applied to what is being worked on: as fill, as line, or as no fill
// or no line. The selection's fill and line changes are recorded by the style actions (codes 8
// and 6) first; taking the line away is not recorded and looks at no tool.
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
}  // namespace

// The style action records the selection, then each selected object is given the change; a text
// with characters marked by the node tool changes only those.
void CDrawView::ApplyToSelection(int code, const std::function<void(CDrawObj*)>& change) {
  if (m_selection.empty()) return;
  DoAction(code);
  for (CDrawObj* pObj : m_selection) {
    auto* pText = dynamic_cast<CObjText*>(pObj);
    const bool marked = pText && m_toolMode == kToolNodeEdit;
    if (marked) pText->m_pCharIndexes = &m_textNodeSelection;
    change(pObj);
    if (marked) pText->m_pCharIndexes = nullptr;
  }
}

void CDrawView::ApplyFillColor(COLORREF color) {
  if (m_toolMode == kToolPaint) return;  // the paint tool takes the colour once it is there
  ApplyToSelection(8, [color](CDrawObj* pObj) {
    pObj->SetFillColor(color, TRUE);
    pObj->m_bBrush = TRUE;
  });
}

void CDrawView::ApplyLineColor(COLORREF color) {
  if (m_toolMode == kToolPaint) return;
  ApplyToSelection(6, [color](CDrawObj* pObj) { pObj->SetLineColor(color, TRUE); });
}

void CDrawView::ApplyNoFill() {
  ApplyToSelection(8, [](CDrawObj* pObj) { pObj->SetNoFill(); });
}

void CDrawView::ApplyNoLine() {
  for (CDrawObj* pObj : m_selection) {
    pObj->SetNoLine(TRUE);
    if (pObj->IsKindOf(RUNTIME_CLASS(CObjText))) pObj->SetLineColor(kWhite, TRUE);
  }
}
