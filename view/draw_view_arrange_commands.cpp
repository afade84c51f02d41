// The Arrange menu's locking, the two snap switches and texts to outlines (the drawing order,
// grouping, combining and aligning commands live with their actions).
//
// Each command hands one action code to DoAction, which changes the drawing and records it. When
// a command can run is its update handler's decision alone: the framework does not run a command
// its update handler disables, whether it comes from the menu, a key or a bar, so the handlers
// repeat none of the tests.
#include <algorithm>

#include "platform/framework/cmd_ui.h"
#include "platform/framework/paint_dc.h"
#include "platform/system/profile.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

constexpr char kSetUpSection[] = "SetUp Setion";

bool IsText(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjText)); }

}  // namespace

// ---- locking (codes 79 and 80) -----------------------------------------------------------------

void CDrawView::OnArrangeLock() {
  DoAction(79);
  // The handles of locked objects look different: the selection's area is drawn again.
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  OnPrepareDC(&dc);
  CRect area = m_rectSelection;
  area.NormalizeRect();
  dc.LPtoDP(&area);
  area.InflateRect(50, 50);
  InvalidateRect(&area, TRUE);
}

void CDrawView::OnUpdateArrangeLock(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_selection.empty()); }

void CDrawView::OnArrangeUnlockAll() { DoAction(80); }

// Always available; the state of the item is left as it is.
void CDrawView::OnUpdateArrangeUnlockAll(CCmdUI*) {}

// ---- the snap switches: flipped and written to the profile at once -----------------------------

void CDrawView::OnSnapToGrid() {
  m_bSnapToGrid = m_bSnapToGrid == 0 ? 1 : 0;
  ::WriteProfileInt(kSetUpSection, "OrderToGride", m_bSnapToGrid);
}

void CDrawView::OnSnapToGuidelines() {
  m_bSnapToGuides = m_bSnapToGuides == 0 ? 1 : 0;
  ::WriteProfileInt(kSetUpSection, "OrderToGrideLine", m_bSnapToGuides);
}

// ---- texts to outlines (code 28) ---------------------------------------------------------------

void CDrawView::OnArrangeToOutlines() { DoAction(28); }

void CDrawView::OnUpdateArrangeToOutlines(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!m_selection.empty() && std::all_of(m_selection.begin(), m_selection.end(), IsText));
}
