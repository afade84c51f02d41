#include "text/hanja_edit.h"

#include "text/hanja_panel.h"

VEL_BEGIN_COMMAND_TABLE(CHanjaEdit, CEdit)
VEL_ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
VEL_END_COMMAND_TABLE()

CHanjaPanel* CHanjaEdit::Panel() const { return dynamic_cast<CHanjaPanel*>(GetParent()); }

void CHanjaEdit::OnChange() {
  CHanjaPanel* panel = Panel();
  if (!panel) return;
  panel->TakeSyllableAtCaret(TRUE);
  panel->m_bChanged = TRUE;
}

void CHanjaEdit::OnLButtonDown(UINT nFlags, CPoint point) {
  // The field places the caret first, so that the character under the click is the one taken.
  CEdit::OnLButtonDown(nFlags, point);
  CHanjaPanel* panel = Panel();
  if (!panel) return;
  panel->TakeSyllableAtCaret(FALSE);
  panel->m_bChanged = FALSE;
}
