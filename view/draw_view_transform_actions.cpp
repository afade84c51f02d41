// The rotate (code 15) and slant (code 16) actions: the selected objects turned or slanted by the
// tool angle (CTool::s_nAngle, whole degrees), each about its own centre, several objects also
// carried round the centre of their common bounds. Undo applies the opposite angle and Redo the
// same again; a text's angle is a field of its own, which Undo puts back as it was.
//
// A path turned about the centre of its bounds and back about the centre of its new bounds ends
// where it started only for symmetric shapes; so Undo and Redo also put every object's centre back
// where the record saw it (before and after the action), and several objects need no centre of
// the selection as it happens to be then.
#include <cstdint>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519444445;  // 3.1415926535 / 180

CPoint CentreOf(const CRect& r) {
  return CPoint(static_cast<LONG>((int64_t{r.left} + r.right) / 2),
                static_cast<LONG>((int64_t{r.top} + r.bottom) / 2));
}

// A path whose gradient is bound to its frame cannot be turned or slanted.
bool HasBoundGradient(const CDrawObj* pObj) {
  const auto* pPath = dynamic_cast<const CObjPoly*>(pObj);
  return pPath && pPath->m_pGradient && pPath->m_extraValue != 0;
}

bool AnyBoundGradient(const CDrawObjList& objects) {
  for (const CDrawObj* pObj : objects)
    if (HasBoundGradient(pObj)) return true;
  return false;
}

// The object moved (not resized) so that the centre of its position is at the point.
void MoveCentreTo(CDrawObj* pObj, CPoint target) {
  const CPoint now = CentreOf(pObj->m_position);
  if (now == target) return;
  CRect rc = pObj->m_position;
  rc.OffsetRect(target - now);
  pObj->SetRect(rc);
}

// The object carried round the centre by the angle (radians): its centre turned, its size kept.
void OrbitAbout(CDrawObj* pObj, CPoint centre, double a) {
  const CPoint o = CentreOf(pObj->m_position);
  POINT turned;
  RotatePoint(o.x, o.y, centre.x, centre.y, a, &turned);
  MoveCentreTo(pObj, turned);
}

// A slant of a quarter turn has no width: the shape would run off to infinity.
bool IsSlantable(int degrees) { return degrees % 180 != 90 && degrees % 180 != -90; }

// The recorded objects turned back (sign -1) or again (1). Several objects are carried round the
// recorded centre; a text's angle comes back as it was saved, every other object is turned about
// its own centre and then put with its centre where the record saw it.
void TurnRecorded(CUndoRecord& rec, int sign) {
  const int angle = sign * rec.m_nNewValue;
  const std::vector<CRect>& placed = sign < 0 ? rec.m_oldBuf : rec.m_newBuf;
  size_t i = 0, text = 0;
  for (CDrawObj* pObj : rec.m_objects) {
    if (auto* pText = dynamic_cast<CObjText*>(pObj)) {
      if (rec.m_nParam) OrbitAbout(pText, rec.m_ptOffset, angle * kRadiansPerDegree);
      if (sign > 0)
        pText->Rotate(angle);
      else if (text < rec.m_uValues.size())
        pText->m_rotation = static_cast<LONG>(rec.m_uValues[text++]);
    } else {
      pObj->Rotate(angle);
      if (i < placed.size()) MoveCentreTo(pObj, CentreOf(placed[i]));
    }
    pObj->m_gradFrame = pObj->m_position;
    ++i;
  }
}

}  // namespace

// ---- 15: rotate --------------------------------------------------------------------------------

BOOL CDrawView::DoRotated(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;  // no empty step
  if (AnyBoundGradient(m_selection)) {
    // Checked before anything turns, so the selection is never turned in part.
    Invalidate(TRUE);
    return FALSE;
  }
  const int angle = CTool::s_nAngle;
  rec.m_uValues.clear();
  rec.m_objects = m_selection;
  rec.m_nParam = m_selection.size() > 1 ? 1 : 0;
  for (CDrawObj* pObj : m_selection) rec.m_oldBuf.push_back(pObj->m_position);
  if (rec.m_nParam) {
    CRect bounds;
    GetSelectionBounds(bounds, TRUE);
    rec.m_ptOffset = CentreOf(bounds);
    for (CDrawObj* pObj : m_selection) OrbitAbout(pObj, rec.m_ptOffset, angle * kRadiansPerDegree);
  }
  for (CDrawObj* pObj : m_selection) {
    if (auto* pText = dynamic_cast<CObjText*>(pObj))
      rec.m_uValues.push_back(static_cast<UINT>(pText->m_rotation));
    pObj->Rotate(angle);
    pObj->m_gradFrame = pObj->m_position;
    rec.m_newBuf.push_back(pObj->m_position);
  }
  rec.m_nNewValue = angle;
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

BOOL CDrawView::UndoRotated(CUndoRecord& rec) {
  TurnRecorded(rec, -1);
  SelectRecorded(rec.m_objects);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

BOOL CDrawView::RedoRotated(CUndoRecord& rec) {
  TurnRecorded(rec, 1);
  SelectRecorded(rec.m_objects);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

// ---- 16: slant ---------------------------------------------------------------------------------

BOOL CDrawView::DoSlanted(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  const int angle = CTool::s_nAngle;
  if (!IsSlantable(angle)) return FALSE;
  if (AnyBoundGradient(m_selection)) {
    Invalidate(TRUE);
    return FALSE;
  }
  rec.m_uValues.clear();
  for (CDrawObj* pObj : m_selection) {
    if (auto* pText = dynamic_cast<CObjText*>(pObj)) {
      rec.m_uValues.push_back(static_cast<UINT>(pText->m_slant));
      rec.m_rcOld = m_rectDocPressed;
      rec.m_rcNew = m_rectDoc;
    }
    // Every object's own position, which a text gets back on Undo.
    rec.m_oldBuf.push_back(pObj->m_position);
    pObj->Slant(angle);
    pObj->m_gradFrame = pObj->m_position;
    rec.m_objects.push_back(pObj);
  }
  rec.m_nNewValue = angle;
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

BOOL CDrawView::UndoSlanted(CUndoRecord& rec) {
  size_t i = 0, text = 0;
  for (CDrawObj* pObj : rec.m_objects) {
    if (auto* pText = dynamic_cast<CObjText*>(pObj)) {
      if (text < rec.m_uValues.size()) pText->m_slant = static_cast<LONG>(rec.m_uValues[text++]);
      if (i < rec.m_oldBuf.size()) pText->m_position = rec.m_oldBuf[i];
    } else {
      pObj->Slant(-rec.m_nNewValue);
    }
    pObj->m_gradFrame = pObj->m_position;
    ++i;
  }
  SelectRecorded(rec.m_objects);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

BOOL CDrawView::RedoSlanted(CUndoRecord& rec) {
  for (CDrawObj* pObj : rec.m_objects) {
    pObj->Slant(rec.m_nNewValue);
    pObj->m_gradFrame = pObj->m_position;
  }
  SelectRecorded(rec.m_objects);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}
