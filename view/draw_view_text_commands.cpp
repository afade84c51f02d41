// The Text menu's commands on whole texts and text boxes: the writing direction, edit text, the
// character positions reset, one text per character, a text box into a text object; and three
// operations of the view that the text tool and the tool switch use (fitted texts refreshed, the
// area of a quad invalidated, another document's page merged in).
#include <algorithm>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/rgn.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "text/text_layout.h"
#include "view/draw_view.h"

namespace {

bool IsText(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjText)); }
bool IsTextBox(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CTextBox)); }

}  // namespace

// ---- character positions reset: upright, unslanted, every character where the layout puts it;
// not recorded for undo

void CDrawView::OnTextResetPositions() {
  CObjText* pLast = nullptr;
  for (CDrawObj* pObj : m_selection) {
    auto* pText = dynamic_cast<CObjText*>(pObj);
    if (!pText) continue;
    pText->m_rotation = 0;
    pText->m_slant = 0;
    for (int i = 0; i < pText->m_charCount; ++i) {
      TextChar& ch = pText->CharAt(i);
      POINT at{ch.x, ch.y};
      GetCharPosition(*pText, i, &at);
      ch.x = at.x;
      ch.y = at.y;
      ch.angle = 0;
      ch.slant = 0;
    }
    pText->RegenerateGlyphs(&m_screenMapper);
    pLast = pText;
  }
  if (!pLast) return;
  if (pLast->m_frame.left < 0 || pLast->m_frame.top < 0) {
    pLast->m_frame.left = 0;
    pLast->m_frame.top = 0;
  }
  if (CDrawDoc* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
  Invalidate(FALSE);
}

void CDrawView::OnUpdateTextHasText(CCmdUI* pCmdUI) {
  pCmdUI->Enable(std::any_of(m_selection.begin(), m_selection.end(), IsText));
}

// ---- one text per character (code 34) ----------------------------------------------------------

void CDrawView::OnTextToChars() { DoAction(34); }

// ---- a text box into a text object (code 75, recorded as a replacement) ------------------------

void CDrawView::OnTextBoxToText() {
  if (m_selection.size() != 1 || !IsTextBox(m_selection.front())) return;
  auto* pBox = static_cast<CTextBox*>(m_selection.front());
  CObjText* pText = pBox->ConvertToObjText(this);
  CDrawDoc* pDoc = GetDocument();
  if (!pText || !pDoc) {
    delete pText;
    return;
  }
  // The text takes the box's place in the drawing order.
  if (!pDoc->InsertAfter(pBox, pText)) pDoc->Add(pText);
  RecordReplaceObject(75, pBox, pText);
  pText->Invalidate();
}

void CDrawView::OnUpdateTextBoxToText(CCmdUI* pCmdUI) {
  pCmdUI->Enable(std::any_of(m_selection.begin(), m_selection.end(), IsTextBox));
}

// ---- operations of the text tool and the tool switch -------------------------------------------

void CDrawView::RefreshFittedTexts() {
  CDrawDoc* pDoc = GetDocument();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  if (!pPage) return;
  for (CDrawObj* pObj : pPage->m_objects) {
    auto* pText = dynamic_cast<CObjText*>(pObj);
    if (pText && pText->m_bFitted == 1 && pText->m_anchor != pText->m_frame.TopLeft())
      pText->SyncFittedPosition(this);
  }
}

void CDrawView::MergeDocument(CDrawDoc* pOther) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc || !pOther || pOther == pDoc) return;
  const bool hadSelection = !m_selection.empty();
  CRect bounds(0, 0, 0, 0);
  if (hadSelection) GetSelectionBounds(bounds, TRUE);
  HideSelectTracker();
  m_selection.clear();
  // The page selects what it takes over that is shown and no group's member.
  CDrawView* pPageView = pDoc->m_pView;
  pDoc->m_pView = this;
  pDoc->MergePage(pOther, FALSE);
  pDoc->m_pView = pPageView;
  if (hadSelection) FitObjectsToRect(m_selection, 1, bounds, this);
  pOther->OnCloseDocument();
}
