// Grouping (code 10), ungrouping (11), combining paths into one (12), breaking a path apart into
// its subpaths (13), the undo of one object replaced by another (14), and the Arrange commands
// that issue them.
//
// Nothing is freed or taken off the page: a dissolved group stays hidden on its page still
// holding its members, and combined or broken paths stay hidden beside the paths made from them,
// so Undo and Redo only swap hidden and grouped flags and the selection.
#include <algorithm>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/cmd_ui.h"
#include "view/draw_view.h"

namespace {

bool IsGroup(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjGroup)); }
bool IsPath(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }

CObjGroup* OnlyGroup(const CDrawObjList& objects) {
  return objects.size() == 1 && IsGroup(objects.front()) ? static_cast<CObjGroup*>(objects.front()) : nullptr;
}

void SetMembersGrouped(CObjGroup* pGroup, BOOL bGrouped) {
  for (CDrawObj* pMember : pGroup->m_members) {
    pMember->m_bGrouped = bGrouped;
    if (!bGrouped) pMember->m_bHidden = FALSE;
  }
}

// The selection as the given objects, with its bounds.
void SelectOnly(CDrawView& view, const CDrawObjList& objects) {
  view.m_selection = objects;
  view.CalcSelectionBounds();
  view.GetSelectionBounds(view.m_rectDoc, TRUE);
  view.m_rectDocPressed = view.m_rectDoc;
}

// The part's share of the path's picture: the pixels that lay under the part.
void CropPictureToPart(CObjPoly* pPart, const CObjPoly* pPath) {
  pPart->m_pPicture = pPath->m_pPicture->Clone();
  if (!pPart->m_pPicture || !pPart->m_pPicture->Unshare()) {
    pPart->m_pPicture.reset();
    return;
  }
  const CRect& P = pPath->m_position;
  const CRect& Q = pPart->m_position;
  CImageBitmap* pImage = pPart->m_pPicture->GetBitmap();
  // A path without width or height has no share to measure: the part keeps the whole picture.
  if (pImage && P.Width() > 0 && P.Height() > 0) {
    const int64_t W = pImage->GetWidth(), H = pImage->GetHeight(), pw = P.Width(), ph = P.Height();
    pImage->Crop(static_cast<int>(W * (Q.left - P.left) / pw), static_cast<int>(H * (Q.top - P.top) / ph),
                 static_cast<int>(W * (Q.right - P.left) / pw),
                 static_cast<int>(H * (Q.bottom - P.top) / ph));
  }
  pPart->RecalcBounds();
  pPart->m_pPicture->m_bSaveInside = TRUE;
  pPart->m_bBrush = TRUE;
}

// The path's gradient laid over the part exactly where it lay over the path: the same frame, the
// offsets moved by the distance between the two positions' edges.
void PlaceGradientOnPart(CObjPoly* pPart, const CObjPoly* pPath) {
  const CRect& P = pPath->m_position;
  const CRect& Q = pPart->m_position;
  pPart->m_pGradient = std::make_unique<GradationRecord>(*pPath->m_pGradient);
  pPart->m_gradFrame = pPath->m_gradFrame;
  pPart->m_fillOffsetX = pPath->m_fillOffsetX + (P.left - Q.left);
  pPart->m_fillOffsetY = pPath->m_fillOffsetY + (P.top - Q.top);
  pPart->m_frameValue1 = pPath->m_frameValue1 + (P.right - Q.right);
  pPart->m_frameValue2 = pPath->m_frameValue2 + (P.bottom - Q.bottom);
}

}  // namespace

void CDrawView::BreakPathApart(CObjPoly* pPath, CDrawObjList& parts) {
  CDrawDoc* pDoc = GetDocument();
  parts.clear();
  size_t s = 0;
  for (int count : pPath->m_counts) {
    if (count < 1 || s + static_cast<size_t>(count) > pPath->m_nodes.size()) break;
    auto* pPart = new CObjPoly(&pPath->m_nodes[s], count);
    s += static_cast<size_t>(count);
    pPart->CopyStyleFrom(pPath, TRUE, TRUE, TRUE);
    // The pen's and brush's own records too (a dashed pen stays dashed).
    pPart->m_logpen = pPath->m_logpen;
    pPart->m_logbrush = pPath->m_logbrush;
    if (pPath->m_pPicture)
      CropPictureToPart(pPart, pPath);
    else if (pPath->m_pGradient)
      PlaceGradientOnPart(pPart, pPath);
    pPart->m_extraValue = 1;
    if (pDoc) pDoc->Add(pPart);
    parts.push_back(pPart);
  }
}

// ---- 10: group ---------------------------------------------------------------------------------

BOOL CDrawView::DoGroup(CUndoRecord& rec) {
  // A group of one object, or of none, would only hide what it holds behind another frame.
  CDrawDoc* pDoc = GetDocument();
  if (m_selection.size() < 2 || !pDoc) return FALSE;
  auto* pGroup = new CObjGroup(m_selection, nullptr, nullptr);
  rec.m_objects = {pGroup};
  pDoc->Add(pGroup);
  SelectOnly(*this, {pGroup});
  InvalObj(pGroup);
  return TRUE;
}

BOOL CDrawView::UndoGroup(CUndoRecord& rec) {
  CObjGroup* pGroup = OnlyGroup(rec.m_objects);
  if (!pGroup) return FALSE;
  SetMembersGrouped(pGroup, FALSE);
  SelectOnly(*this, pGroup->m_members);
  pGroup->m_bHidden = TRUE;
  return TRUE;
}

BOOL CDrawView::RedoGroup(CUndoRecord& rec) {
  CObjGroup* pGroup = OnlyGroup(rec.m_objects);
  if (!pGroup) return FALSE;
  SetMembersGrouped(pGroup, TRUE);
  pGroup->m_bHidden = FALSE;
  SelectOnly(*this, {pGroup});
  InvalObj(pGroup);
  return TRUE;
}

// ---- 11: ungroup -------------------------------------------------------------------------------

BOOL CDrawView::DoUngroup(CUndoRecord& rec) {
  CObjGroup* pGroup = OnlyGroup(m_selection);
  if (!pGroup) return FALSE;
  rec.m_objects = {pGroup};
  pGroup->m_bHidden = TRUE;
  SetMembersGrouped(pGroup, FALSE);
  SelectOnly(*this, pGroup->m_members);
  InvalSelectionBounds();
  return TRUE;
}

BOOL CDrawView::UndoUngroup(CUndoRecord& rec) { return RedoGroup(rec); }

BOOL CDrawView::RedoUngroup(CUndoRecord& rec) {
  CObjGroup* pGroup = OnlyGroup(rec.m_objects);
  if (!pGroup) return FALSE;
  SetMembersGrouped(pGroup, FALSE);
  SelectOnly(*this, pGroup->m_members);
  pGroup->m_bHidden = TRUE;
  InvalSelectionBounds();
  return TRUE;
}

// ---- 12: combine -------------------------------------------------------------------------------

BOOL CDrawView::DoCombine(CUndoRecord& rec) {
  CDrawDoc* pDoc = GetDocument();
  // Without a path among the selection there is nothing to combine (the new path would have no
  // outline at all).
  if (!pDoc || std::none_of(m_selection.begin(), m_selection.end(), IsPath)) return FALSE;
  // The combining constructor takes the objects that are no path out of the selection; they stay
  // as they are.
  auto* pCombined = new CObjPoly(m_selection);
  rec.m_objects = {pCombined};
  for (CDrawObj* pObj : m_selection) {
    pObj->SetHidden(TRUE);
    rec.m_objects.push_back(pObj);
  }
  pDoc->Add(pCombined);
  SelectOnly(*this, {pCombined});
  InvalObj(pCombined);
  return TRUE;
}

BOOL CDrawView::UndoCombine(CUndoRecord& rec) {
  if (rec.m_objects.empty() || !IsPath(rec.m_objects.front())) return FALSE;
  rec.m_objects.front()->SetHidden(TRUE);
  const CDrawObjList paths(std::next(rec.m_objects.begin()), rec.m_objects.end());
  for (CDrawObj* pObj : paths) pObj->SetHidden(FALSE);
  SelectOnly(*this, paths);
  InvalSelectionBounds();
  return TRUE;
}

BOOL CDrawView::RedoCombine(CUndoRecord& rec) {
  if (rec.m_objects.empty() || !IsPath(rec.m_objects.front())) return FALSE;
  CDrawObj* pCombined = rec.m_objects.front();
  pCombined->SetHidden(FALSE);
  SelectOnly(*this, {pCombined});
  for (auto it = std::next(rec.m_objects.begin()); it != rec.m_objects.end(); ++it) (*it)->SetHidden(TRUE);
  InvalObj(pCombined);
  return TRUE;
}

// ---- 13: break apart ---------------------------------------------------------------------------

BOOL CDrawView::DoBreakApart(CUndoRecord& rec) {
  if (m_selection.size() != 1 || !IsPath(m_selection.front())) return FALSE;
  auto* pPath = static_cast<CObjPoly*>(m_selection.front());
  // A path without a subpath would leave nothing in its place.
  if (pPath->SubpathCount() < 1) return FALSE;
  rec.m_objects = {pPath};
  CDrawObjList parts;
  BreakPathApart(pPath, parts);
  rec.m_objects.insert(rec.m_objects.end(), parts.begin(), parts.end());
  SelectOnly(*this, parts);
  pPath->SetHidden(TRUE);
  InvalObj(pPath);
  return TRUE;
}

BOOL CDrawView::UndoBreakApart(CUndoRecord& rec) {
  if (rec.m_objects.empty() || !IsPath(rec.m_objects.front())) return FALSE;
  CDrawObj* pPath = rec.m_objects.front();
  SelectOnly(*this, {pPath});
  pPath->SetHidden(FALSE);
  for (auto it = std::next(rec.m_objects.begin()); it != rec.m_objects.end(); ++it) (*it)->SetHidden(TRUE);
  InvalObj(pPath);
  return TRUE;
}

BOOL CDrawView::RedoBreakApart(CUndoRecord& rec) {
  if (rec.m_objects.empty() || !IsPath(rec.m_objects.front())) return FALSE;
  rec.m_objects.front()->SetHidden(TRUE);
  const CDrawObjList parts(std::next(rec.m_objects.begin()), rec.m_objects.end());
  for (CDrawObj* pObj : parts) pObj->SetHidden(FALSE);
  SelectOnly(*this, parts);
  InvalSelectionBounds();
  return TRUE;
}

// ---- the Arrange commands ----------------------------------------------------------------------

void CDrawView::OnArrangeGroup() { DoAction(10); }
void CDrawView::OnArrangeUngroup() { DoAction(11); }
void CDrawView::OnArrangeCombine() { DoAction(12); }
void CDrawView::OnArrangeBreakApart() { DoAction(13); }

void CDrawView::OnUpdateArrangeGroup(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_toolMode == kToolSelect && m_selection.size() >= 2);
}

void CDrawView::OnUpdateArrangeUngroup(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_toolMode == kToolSelect && std::any_of(m_selection.begin(), m_selection.end(), IsGroup));
}

void CDrawView::OnUpdateArrangeCombine(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_toolMode == kToolSelect && m_selection.size() >= 2 &&
                 std::all_of(m_selection.begin(), m_selection.end(), IsPath));
}

void CDrawView::OnUpdateArrangeBreakApart(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_toolMode == kToolSelect && m_selection.size() == 1 && IsPath(m_selection.front()) &&
                 static_cast<const CObjPoly*>(m_selection.front())->SubpathCount() > 1);
}
