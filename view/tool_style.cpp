#include "view/tool_style.h"

#include <memory>
#include <unordered_set>

#include "dialogs/text_attribute.h"
#include "model/draw_doc.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "res/cursors.h"
#include "shell/res_string.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_NO_STYLE_SOURCE = 59469;

bool IsPath(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }
bool IsText(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjText)); }
bool IsTextBox(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CTextBox)); }

// A path whose fill a plain colour cannot carry: a gradient or a picture.
bool HasRichFill(const CDrawObj* p) {
  if (!IsPath(p)) return false;
  const auto* pPath = static_cast<const CObjPoly*>(p);
  return pPath->m_pGradient || pPath->m_pPicture;
}

void MarkModified(CDrawView* pView) {
  if (CDrawDoc* pDoc = pView->GetDocument()) pDoc->SetModifiedFlag(TRUE);
}

// The replaced objects leave the selection before the replacement is recorded, which selects the
// copies: a hidden object never stays selected.
void Deselect(CDrawView* pView, const CDrawObjList& objects) {
  const std::unordered_set<const CDrawObj*> leaving(objects.begin(), objects.end());
  pView->m_selection.remove_if([&](CDrawObj* p) { return leaving.count(p) > 0; });
}

}  // namespace

void CToolStyle::OnMouseMove(CDrawView*, UINT, CPoint&) {
  if (HCURSOR hCursor = LoadCursorResource(IDC_STYLE_COPY)) SetCursor(hCursor);
}

void CToolStyle::OnLButtonDown(CDrawView* pView, UINT, CPoint& point) {
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return;
  CPoint d = point;
  pView->ClientToDoc(d);
  if (CDrawObj* pObj = pDoc->ObjectAt(d)) {
    m_pSource = pObj;
    ApplyCopiedStyle(pView);
    m_pSource = nullptr;
    // Through the select tool's own change, so that its handles come up round the selection.
    pView->OnToolSelect();
    return;
  }
  // Nothing there: OK waits for another click, Cancel gives the tool up.
  if (AfxMessageBox(LoadResString(IDS_NO_STYLE_SOURCE), MB_OKCANCEL) == IDCANCEL) pView->OnToolSelect();
}

int CToolStyle::ApplyCopiedStyle(CDrawView* pView) {
  if (!m_pSource) return 0;
  if (!m_bFont && !m_bFontSize && !m_bFill && !m_bLineColor && !m_bLineWidth) return 0;
  if (!m_bFont && !m_bFontSize) {
    if (m_bFill && HasRichFill(m_pSource)) return CopyFillPicture(pView);
    return CopyPenAndFill(pView);
  }
  if (IsText(m_pSource)) return CopyTextStyle(pView);
  if (IsTextBox(m_pSource)) return CopyTextBoxStyle(pView);
  return 1;  // the text properties of something that has none: nothing changes
}

int CToolStyle::CopyPenAndFill(CDrawView* pView) {
  // The action records each object as it is (a text is replaced by a copy in the selection) and
  // records nothing when nothing is selected.
  pView->DoAction(72);
  for (CDrawObj* pObj : pView->m_selection)
    pObj->CopyStyleFrom(m_pSource, m_bFill, m_bLineColor, m_bLineWidth);
  pView->InvalObjList(pView->m_selection);
  return 1;
}

int CToolStyle::CopyFillPicture(CDrawView* pView) {
  const auto* pSource = static_cast<const CObjPoly*>(m_pSource);
  CDrawObjList oldPaths, copies;
  for (CDrawObj* pObj : pView->m_selection) {
    if (!IsPath(pObj)) continue;
    // The copy stands right above the path it replaces; its own fill comes from the source.
    auto* pCopy = static_cast<CObjPoly*>(pObj->Clone(pView->GetDocument(), FALSE));
    pCopy->CopyStyleFrom(m_pSource, m_bFill, m_bLineColor, m_bLineWidth);
    if (pSource->m_pGradient) {
      pCopy->SetGradientFill(*pSource->m_pGradient);
    } else {
      auto pPicture = std::make_unique<CImageData>();
      pSource->m_pPicture->CopyTo(pPicture.get());
      pCopy->m_pGradient.reset();
      pCopy->m_pPicture = std::move(pPicture);
      pCopy->m_bBrush = TRUE;
      pCopy->m_fillKind = kFillPicture;
    }
    oldPaths.push_back(pObj);
    copies.push_back(pCopy);
  }
  if (oldPaths.empty()) return 1;  // no path to restyle: no step
  Deselect(pView, oldPaths);
  pView->RecordReplaceObjects(74, &oldPaths, &copies);
  MarkModified(pView);
  return 1;
}

int CToolStyle::CopyTextStyle(CDrawView* pView) {
  CDrawDoc* pDoc = pView->GetDocument();
  auto* pSource = static_cast<CObjText*>(m_pSource);
  CDrawObjList oldTexts, copies;
  bool bChanged = false;
  for (CDrawObj* pObj : pView->m_selection) {
    if (!IsText(pObj)) {
      // Objects without characters take the pen and fill properties, unrecorded.
      pObj->CopyStyleFrom(m_pSource, m_bFill, m_bLineColor, m_bLineWidth);
      bChanged = true;
      continue;
    }
    auto* pText = static_cast<CObjText*>(pObj);
    auto* pCopy = static_cast<CObjText*>(pText->Clone(nullptr, TRUE));
    // Right above the text, so that the copy keeps the text's place in the drawing order.
    if (!pDoc || !pDoc->InsertAfter(pText, pCopy)) {
      if (pDoc) pDoc->Add(pCopy);
    }
    pCopy->CopyStyleFrom(m_pSource, m_bFill, m_bLineColor, m_bLineWidth);
    if (m_bFontSize) {
      pCopy->m_charGap = pSource->m_charGap;
      pCopy->m_lineGap = pSource->m_lineGap;
      // The size of the source's first character: the style tool keeps each character's own
      // proportion, the width following the height.
      if (pSource->m_charCount > 0) {
        const TextChar& first = pSource->CharAt(0);
        SetTextAttribute(kTextAttrWidth, first.width, pCopy, pText, pView);
        SetTextAttribute(kTextAttrHeight, first.height, pCopy, pText, pView);
      }
    }
    if (m_bFont) {
      pCopy->CopyFaceNamesFrom(*pSource);
      // The glyphs are made again in the new faces before the lines are laid out.
      SetTextAttribute(kTextAttrNoValue, 0, pCopy, pText, pView);
    }
    oldTexts.push_back(pText);
    copies.push_back(pCopy);
  }
  if (!oldTexts.empty()) {
    Deselect(pView, oldTexts);
    pView->RecordReplaceObjects(73, &oldTexts, &copies);
    bChanged = true;
  }
  if (bChanged) MarkModified(pView);
  if (pView->GetSafeHwnd()) pView->Invalidate(FALSE);
  return 1;
}

int CToolStyle::CopyTextBoxStyle(CDrawView* pView) {
  const auto* pSource = static_cast<const CTextBox*>(m_pSource);
  for (CDrawObj* pObj : pView->m_selection) {
    if (IsTextBox(pObj))
      pSource->CopyStyleTo(static_cast<CTextBox*>(pObj));
    else
      pObj->CopyStyleFrom(m_pSource, m_bFill, m_bLineColor, m_bLineWidth);
  }
  if (!pView->m_selection.empty()) MarkModified(pView);
  pView->InvalObjList(pView->m_selection);
  return 1;
}
