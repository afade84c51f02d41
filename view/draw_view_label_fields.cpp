// The view's commands on label fields: a text box turned into a label.
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "text/text_box.h"
#include "view/draw_view.h"

void CDrawView::OnTextBoxToLabel() {
  if (m_selection.size() != 1 || !m_selection.front()->IsKindOf(RUNTIME_CLASS(CTextBox))) return;
  auto* pBox = static_cast<CTextBox*>(m_selection.front());
  CLabelTextBox* pLabel = ConvertTextToLabel(pBox, this);
  if (!pLabel) return;
  pLabel->SetHidden(FALSE);
  InvalObj(pBox);
  Select(pLabel, FALSE);
  InvalObj(pLabel);
}
