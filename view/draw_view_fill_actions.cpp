// Actions that replace each affected selected object by a changed copy and hide the old one, so
// that Undo and Redo only switch visibility and selection: the gradient fill (code 62) and the
// picture fill (63) of paths and texts, and the copies of the paths that the rounding command then
// rounds (64). The record holds pairs in selection order: the old object, then its copy.
//
// A selection that holds nothing the action changes is refused before any dialog opens, so no
// empty step is recorded.
#include <algorithm>

#include "model/draw_doc.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/shape_action_dialogs.h"

namespace {

bool IsPath(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }
bool IsText(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjText)); }
bool IsPathOrText(const CDrawObj* p) { return IsPath(p) || IsText(p); }

// The first selected path or text with a gradient lends it to the dialog.
const GradationRecord* FirstGradient(const CDrawObjList& selection) {
  for (CDrawObj* pObj : selection) {
    if (IsPath(pObj) && static_cast<CObjPoly*>(pObj)->m_pGradient)
      return static_cast<CObjPoly*>(pObj)->m_pGradient.get();
    if (IsText(pObj) && static_cast<CObjText*>(pObj)->m_pGradation)
      return static_cast<CObjText*>(pObj)->m_pGradation.get();
  }
  return nullptr;
}

const CImageData* FirstPicture(const CDrawObjList& selection) {
  for (CDrawObj* pObj : selection) {
    if (IsPath(pObj) && static_cast<CObjPoly*>(pObj)->m_pPicture)
      return static_cast<CObjPoly*>(pObj)->m_pPicture.get();
    if (IsText(pObj) && static_cast<CObjText*>(pObj)->m_pImage)
      return static_cast<CObjText*>(pObj)->m_pImage.get();
  }
  return nullptr;
}

std::unique_ptr<CImageData> CopyOfPicture(const CImageData& picture) {
  auto pCopy = std::make_unique<CImageData>();
  picture.CopyTo(pCopy.get());
  return pCopy;
}

// Every selected object the predicate accepts is copied into the document and hidden; the record
// gets the pairs, the selection becomes the copies, and change is applied to each copy.
template <typename Accept, typename Change>
void ReplaceByCopies(CDrawView& view, CUndoRecord& rec, Accept accept, Change change) {
  CDrawObjList copies;
  for (CDrawObj* pObj : view.m_selection) {
    if (!accept(pObj)) continue;
    CDrawObj* pCopy = pObj->Clone(view.GetDocument(), TRUE);
    pObj->SetHidden(TRUE);
    change(pCopy);
    rec.m_objects.push_back(pObj);
    rec.m_objects.push_back(pCopy);
    copies.push_back(pCopy);
  }
  view.m_selection = copies;
}

// Each pair (old, copy) with the old object (bOld) or the copy shown and selected, the other
// hidden. An odd count changes nothing.
template <typename Inval>
void ShowPairs(CDrawView& view, CUndoRecord& rec, bool bOld, Inval inval) {
  if (rec.m_objects.size() % 2 != 0) return;
  view.m_selection.clear();
  for (auto it = rec.m_objects.begin(); it != rec.m_objects.end(); std::advance(it, 2)) {
    CDrawObj* pOld = *it;
    CDrawObj* pCopy = *std::next(it);
    pOld->SetHidden(bOld ? FALSE : TRUE);
    pCopy->SetHidden(bOld ? TRUE : FALSE);
    view.m_selection.push_back(bOld ? pOld : pCopy);
    inval(pOld, pCopy);
  }
}

}  // namespace

// ---- 62: gradient fill --------------------------------------------------------------------------

BOOL CDrawView::DoGradientFill(CUndoRecord& rec) {
  if (std::none_of(m_selection.begin(), m_selection.end(), IsPathOrText)) return FALSE;
  // Without a gradient to lend, the record holds no stops and the dialog starts from its own.
  GradationRecord gradient;
  gradient.stopCount = 0;
  if (const GradationRecord* pFirst = FirstGradient(m_selection)) gradient = *pFirst;
  CShapeActionDialogs* pDialogs = GetShapeActionDialogs();
  if (!pDialogs || !pDialogs->RunGradation(this, gradient)) return FALSE;
  ReplaceByCopies(*this, rec, IsPathOrText, [&](CDrawObj* pCopy) {
    if (IsPath(pCopy))
      static_cast<CObjPoly*>(pCopy)->SetGradientFill(gradient);
    else
      static_cast<CObjText*>(pCopy)->SetGradientFill(gradient);
  });
  InvalObjList(m_selection);
  return TRUE;
}

// ---- 63: image fill -----------------------------------------------------------------------------

BOOL CDrawView::DoImageFill(CUndoRecord& rec) {
  if (std::none_of(m_selection.begin(), m_selection.end(), IsPathOrText)) return FALSE;
  CImageData chosen;
  CShapeActionDialogs* pDialogs = GetShapeActionDialogs();
  if (!pDialogs || !pDialogs->RunImageFill(this, FirstPicture(m_selection), &chosen)) return FALSE;
  ReplaceByCopies(*this, rec, IsPathOrText, [&](CDrawObj* pCopy) {
    if (IsPath(pCopy)) {
      auto* pPath = static_cast<CObjPoly*>(pCopy);
      pPath->m_pGradient.reset();
      pPath->m_pPicture = CopyOfPicture(chosen);
      pPath->m_bBrush = TRUE;
      pPath->m_fillKind = kFillPicture;
      return;
    }
    auto* pText = static_cast<CObjText*>(pCopy);
    pText->m_pGradation.reset();
    pText->m_pImage = CopyOfPicture(chosen);
    pText->m_bBrush = TRUE;
    pText->m_fillKind = kTextFillPicture;
    // The picture shows through every character.
    for (int i = 0; i < pText->m_charCount; ++i) {
      pText->CharAt(i).fillOn = 0;
      pText->CharAt(i).fillColor = 0;
    }
  });
  InvalObjList(m_selection);
  return TRUE;
}

BOOL CDrawView::UndoFillCopies(CUndoRecord& rec) {
  ShowPairs(*this, rec, true, [this](CDrawObj* pOld, CDrawObj*) { InvalObj(pOld); });
  return TRUE;
}

BOOL CDrawView::RedoFillCopies(CUndoRecord& rec) {
  ShowPairs(*this, rec, false, [this](CDrawObj*, CDrawObj* pCopy) { InvalObj(pCopy); });
  return TRUE;
}

// ---- 64: copies for rounding --------------------------------------------------------------------

BOOL CDrawView::DoRounding(CUndoRecord& rec) {
  if (std::none_of(m_selection.begin(), m_selection.end(), IsPath)) return FALSE;
  ReplaceByCopies(*this, rec, IsPath, [](CDrawObj*) {});
  return TRUE;
}

BOOL CDrawView::UndoRounding(CUndoRecord& rec) {
  ShowPairs(*this, rec, true, [this](CDrawObj* pOld, CDrawObj* pCopy) { InvalObjPair(pOld, pCopy); });
  return TRUE;
}

BOOL CDrawView::RedoRounding(CUndoRecord& rec) {
  m_selection.clear();
  ShowPairs(*this, rec, false, [](CDrawObj*, CDrawObj*) {});
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}
