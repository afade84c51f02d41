// The stacking-order actions: bring to front (code 66), bring forward (67), send backward (68) and
// send to back (69), with their Arrange commands. The page's list is the drawing order, its head
// drawn first (at the bottom).
//
// Each selected object is moved on its own, the selection walked from its tail to its head; the
// record keeps for every moved object the object that stood just before it at that moment (null
// at the head), in selection order, so that Undo, walking the pairs in that order, puts every
// object back behind its old predecessor. The objects the selection is moved above or below are
// always unselected ones, so a move never has to place an object next to itself.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/framework/cmd_ui.h"
#include "view/draw_view.h"

namespace {

// The page's list with the place of every object, kept valid as objects move within it.
class PageOrder {
 public:
  explicit PageOrder(CDrawObjList& objects) : m_objects(objects) {
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) m_places[*it] = it;
  }
  bool Holds(CDrawObj* pObj) const { return m_places.count(pObj) > 0; }
  CDrawObjList::iterator PlaceOf(CDrawObj* pObj) const { return m_places.at(pObj); }
  CDrawObj* Before(CDrawObj* pObj) const {
    const auto it = PlaceOf(pObj);
    return it == m_objects.begin() ? nullptr : *std::prev(it);
  }
  // Right after the reference object; at the head without one.
  void MoveAfter(CDrawObj* pObj, CDrawObj* pRef) {
    const auto to = pRef ? std::next(PlaceOf(pRef)) : m_objects.begin();
    m_objects.splice(to, m_objects, PlaceOf(pObj));
  }
  void MoveToTail(CDrawObj* pObj) { m_objects.splice(m_objects.end(), m_objects, PlaceOf(pObj)); }
  CDrawObjList& Objects() { return m_objects; }

 private:
  CDrawObjList& m_objects;
  std::unordered_map<CDrawObj*, CDrawObjList::iterator> m_places;
};

bool IsPassable(const CDrawObj* p) { return !p->m_bHidden && !p->m_bGrouped; }

// Forward: the first visible, ungrouped and unselected object above the selection's tail object;
// null when there is none (or the tail object is on top).
CDrawObj* ForwardTarget(PageOrder& order, const CDrawObjList& selection,
                        const std::unordered_set<const CDrawObj*>& selected) {
  if (selection.empty() || !order.Holds(selection.back())) return nullptr;
  for (auto it = std::next(order.PlaceOf(selection.back())); it != order.Objects().end(); ++it)
    if (IsPassable(*it) && !selected.count(*it)) return *it;
  return nullptr;
}

// Backward: below the first visible, ungrouped and unselected object under the selection's head
// object, the selection goes right after the next unselected object further down; null puts it at
// the head of the page.
CDrawObj* BackwardTarget(PageOrder& order, const CDrawObjList& selection,
                         const std::unordered_set<const CDrawObj*>& selected) {
  if (selection.empty() || !order.Holds(selection.front())) return nullptr;
  auto it = order.PlaceOf(selection.front());
  bool passed = false;
  while (it != order.Objects().begin()) {
    --it;
    if (selected.count(*it)) continue;
    if (passed) return *it;
    passed = IsPassable(*it);
  }
  return nullptr;
}

// The topmost object that is not selected: the selection goes above it to reach the top.
CDrawObj* TopUnselected(const CDrawObjList& objects, const std::unordered_set<const CDrawObj*>& selected) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (!selected.count(*it)) return *it;
  return nullptr;
}

COnePage* PageOf(CDrawDoc* pDoc, CDrawObj* pObj) {
  const int page = pDoc && pObj ? pDoc->FindPageOf(pObj) : -1;
  return page >= 0 ? pDoc->m_pages[static_cast<size_t>(page)].get() : nullptr;
}

// Moves the selection, from its tail to its head, each object right after the target (at the head
// without one), or to the tail; with a record, the pairs of object and predecessor go into it.
void MoveSelection(PageOrder& order, const CDrawObjList& selection, CDrawObj* pTarget, bool bToTail,
                   CUndoRecord* pRecord) {
  for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
    CDrawObj* pObj = *it;
    if (!order.Holds(pObj)) continue;
    if (pRecord) {
      pRecord->m_objects.push_front(order.Before(pObj));
      pRecord->m_objects.push_front(pObj);
    }
    if (bToTail)
      order.MoveToTail(pObj);
    else
      order.MoveAfter(pObj, pTarget);
  }
}

// Moves the selection as the record's code says; FALSE when bring-forward finds nothing to pass.
// Doing records the moves; repeating them (Redo, without a record) moves in the same way.
BOOL ReorderSelection(CDrawView& view, COnePage* pPage, int code, CUndoRecord* pRecord) {
  if (!pPage) return FALSE;
  PageOrder order(pPage->m_objects);
  const CDrawObjList& selection = view.m_selection;
  const std::unordered_set<const CDrawObj*> selected(selection.begin(), selection.end());
  switch (code) {
    case 66:
      if (pRecord)
        MoveSelection(order, selection, TopUnselected(pPage->m_objects, selected), false, pRecord);
      else
        for (auto it = selection.begin(); it != selection.end(); ++it)
          if (order.Holds(*it)) order.MoveToTail(*it);
      return TRUE;
    case 67: {
      CDrawObj* pTarget = ForwardTarget(order, selection, selected);
      if (!pTarget && pRecord) return FALSE;
      MoveSelection(order, selection, pTarget, pTarget == nullptr, pRecord);
      return TRUE;
    }
    case 68:
      MoveSelection(order, selection, BackwardTarget(order, selection, selected), false, pRecord);
      return TRUE;
    default:
      MoveSelection(order, selection, nullptr, false, pRecord);
      return TRUE;
  }
}

}  // namespace

BOOL CDrawView::DoOrder(CUndoRecord& rec) {
  CDrawDoc* pDoc = GetDocument();
  // Nothing selected, nothing moves: no step.
  if (m_selection.empty() ||
      !ReorderSelection(*this, pDoc ? pDoc->GetCurrentPage() : nullptr, rec.m_nCode, &rec) ||
      rec.m_objects.empty()) {
    rec.m_objects.clear();
    return FALSE;
  }
  InvalObjList(m_selection);
  return TRUE;
}

BOOL CDrawView::UndoOrder(CUndoRecord& rec) {
  // Not a record of these actions: left alone.
  if (rec.m_objects.empty() || rec.m_objects.size() % 2 != 0) return TRUE;
  m_selection.clear();
  COnePage* pPage = PageOf(GetDocument(), rec.m_objects.front());
  if (!pPage) return TRUE;
  PageOrder order(pPage->m_objects);
  for (auto it = rec.m_objects.begin(); it != rec.m_objects.end(); std::advance(it, 2)) {
    CDrawObj* pObj = *it;
    CDrawObj* pBefore = *std::next(it);
    if (!order.Holds(pObj) || (pBefore && !order.Holds(pBefore))) continue;
    order.MoveAfter(pObj, pBefore);
    m_selection.push_back(pObj);
  }
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  InvalObjList(m_selection);
  return TRUE;
}

BOOL CDrawView::RedoOrder(CUndoRecord& rec) {
  if (rec.m_objects.empty() || rec.m_objects.size() % 2 != 0) return TRUE;
  m_selection.clear();
  for (auto it = rec.m_objects.begin(); it != rec.m_objects.end(); std::advance(it, 2))
    m_selection.push_back(*it);
  if (!m_selection.empty())
    ReorderSelection(*this, PageOf(GetDocument(), m_selection.front()), rec.m_nCode, nullptr);
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  InvalObjList(m_selection);
  return TRUE;
}

// ---- the Arrange commands ----------------------------------------------------------------------

void CDrawView::OnArrangeToFront() { DoAction(66); }
void CDrawView::OnArrangeForward() { DoAction(67); }
void CDrawView::OnArrangeBackward() { DoAction(68); }
void CDrawView::OnArrangeToBack() { DoAction(69); }

void CDrawView::OnUpdateArrangeOrder(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_toolMode == kToolSelect && !m_selection.empty());
}
