// The Effects commands of the drawing view whose work the view does around a small dialog:
// rotate and slant by an angle, the three mirrors, weld, cut, contour and the rounding of corners;
// and the user's own polygon of the shape tool, whose corners a dialog asks for.
//
// Each is one undoable step, or none when it is cancelled or changes nothing.
#include <algorithm>
#include <memory>
#include <utility>

#include "dialogs/rotate_dlg.h"
#include "dialogs/round_dlg.h"
#include "dialogs/slope_dlg.h"
#include "dialogs/star_dlg.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/cmd_ui.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

constexpr UINT ID_MIRROR_DIAGONAL = 33147;
constexpr UINT ID_MIRROR_HORIZONTAL = 33148;
constexpr UINT ID_MIRROR_VERTICAL = 33149;
constexpr UINT ID_SHAPE_RECTANGLE = 33247;
constexpr UINT ID_SHAPE_USER_POLYGON = 33256;

bool IsPath(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }
bool IsPathOrText(const CDrawObj* p) { return IsPath(p) || (p && p->IsKindOf(RUNTIME_CLASS(CObjText))); }
bool IsGroup(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CObjGroup)); }

bool AnyPathOrText(const CDrawObjList& selection) {
  return std::any_of(selection.begin(), selection.end(), IsPathOrText);
}

}  // namespace

// ---- rotate and slant ---------------------------------------------------------------------------

void CDrawView::OnEffectRotate() {
  OnToolSelect();
  CRotateDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  // A whole turn, or none, changes nothing and records nothing.
  if (dlg.m_nAngle % 360 == 0) return;
  CTool::s_nAngle = dlg.m_nAngle;
  DoAction(15);
}

void CDrawView::OnEffectSlant() {
  OnToolSelect();
  CSlopeDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  CTool::s_nAngle = dlg.m_nResult;
  DoAction(16);
}

// Available for a selection with a path or a text; unavailable with none; a selection of other
// kinds only (groups, text boxes, embedded objects) leaves the command as it was.
void CDrawView::OnUpdateEffectRotateSlant(CCmdUI* pCmdUI) {
  if (m_selection.empty())
    pCmdUI->Enable(FALSE);
  else if (AnyPathOrText(m_selection))
    pCmdUI->Enable(TRUE);
}

// ---- mirror ------------------------------------------------------------------------------------

void CDrawView::OnEffectMirror(UINT nID) {
  OnToolSelect();
  Mirror(static_cast<int>(nID));
}

void CDrawView::OnUpdateEffectMirror(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_selection.empty()); }

void CDrawView::Mirror(int axis) {
  if (m_selection.empty()) return;
  GetSelectionBounds(m_rectSelection, FALSE);
  m_rectPressed = m_rectSelection;
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  if (axis == static_cast<int>(ID_MIRROR_DIAGONAL) || axis == static_cast<int>(ID_MIRROR_HORIZONTAL))
    std::swap(m_rectDoc.left, m_rectDoc.right);
  if (axis == static_cast<int>(ID_MIRROR_DIAGONAL) || axis == static_cast<int>(ID_MIRROR_VERTICAL))
    std::swap(m_rectDoc.top, m_rectDoc.bottom);
  // Only the paths and groups turn, so only they are recorded: undoing must not move the texts
  // and other objects that stayed where they were. Their frames map them back and forth, since
  // they need not span the selection's bounds.
  auto rec = std::make_unique<CUndoRecord>();
  rec->m_nCode = 4;
  for (CDrawObj* pObj : m_selection)
    if ((IsPath(pObj) || IsGroup(pObj)) && !pObj->IsLocked()) rec->m_objects.push_back(pObj);
  if (rec->m_objects.empty()) return;  // nothing turns: no step
  rec->m_nParam = 1;
  rec->m_rcOld = m_rectDocPressed;
  rec->m_rcNew = m_rectDoc;
  InvalObjList(m_selection);
  for (CDrawObj* pObj : rec->m_objects) pObj->Transform(m_rectDocPressed, m_rectDoc);
  PushUndo(std::move(rec));
  InvalObjList(m_selection);
}

// ---- weld, cut, contour ---------------------------------------------------------------------------

void CDrawView::OnEffectWeld() { DoAction(18); }

void CDrawView::OnEffectCut() { DoAction(19); }

// The head of the selection a path, and a later one a path too.
void CDrawView::OnUpdateEffectWeldCut(CCmdUI* pCmdUI) {
  const bool ok = m_selection.size() >= 2 && IsPath(m_selection.front()) &&
                  std::any_of(std::next(m_selection.begin()), m_selection.end(), IsPath);
  pCmdUI->Enable(ok);
}

void CDrawView::OnEffectContour() { DoAction(20); }

void CDrawView::OnUpdateEffectContour(CCmdUI* pCmdUI) { pCmdUI->Enable(AnyPathOrText(m_selection)); }

// ---- rounding -------------------------------------------------------------------------------------

void CDrawView::OnEffectRounding() {
  CRoundDlg dlg(this);
  OnToolSelect();
  // Only paths have corners to round: the others leave the selection, also when the dialog is
  // then cancelled.
  CDrawObjList paths;
  for (CDrawObj* pObj : m_selection)
    if (IsPath(pObj)) paths.push_back(pObj);
  if (paths.size() != m_selection.size()) {
    InvalObjList(m_selection);
    m_selection = paths;
  }
  // The paths as they were are kept before the dialog opens, so its preview and the rounding
  // act on the copies that take their place.
  auto rec = std::make_unique<CUndoRecord>();
  if (!DoAction(64, rec.get())) return;
  if (dlg.DoModal() != IDOK || dlg.m_nRatio <= 0) {
    // Nothing is rounded: the paths come back and the step goes, copies and all.
    Undo(rec.get());
    DropRecord(std::move(rec), true);
    return;
  }
  const double factor = dlg.m_nRatio * 0.01;
  for (CDrawObj* pObj : m_selection) {
    if (!IsPath(pObj)) continue;
    auto* pPath = static_cast<CObjPoly*>(pObj);
    CRect area = pPath->m_position;
    if (RoundPathCorners(pPath, factor)) {
      InvalUnion(area, pPath->m_position);
      InvalObj(pPath);
    }
  }
  PushUndo(std::move(rec));
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CDrawView::OnUpdateEffectRounding(CCmdUI* pCmdUI) {
  pCmdUI->Enable(std::any_of(m_selection.begin(), m_selection.end(), IsPath));
}

// ---- the user's polygon ---------------------------------------------------------------------------

void CDrawView::OnUserPolygon() {
  CStarDlg dlg(this);
  if (dlg.DoModal() != IDOK) {
    m_nBasicShape = ID_SHAPE_RECTANGLE;
    return;
  }
  m_shapeTool.m_nStarCorners = dlg.m_nCorners;
  m_shapeTool.m_nStarDepth = dlg.m_nDepth;
  m_shapeTool.m_bStar = dlg.m_bStar;
  m_nBasicShape = ID_SHAPE_USER_POLYGON;
}

void CDrawView::OnUpdateUserPolygon(CCmdUI* pCmdUI) {
  pCmdUI->SetRadio(m_nBasicShape == ID_SHAPE_USER_POLYGON);
}
