// A text box becomes a label of fixed text: the label shows the box's text in its place, and the
// box stays hidden beneath it.
#include "dialogs/text_attribute.h"
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "text/text_box.h"
#include "view/draw_view.h"

CLabelTextBox* ConvertTextToLabel(CTextBox* pTextBox, CDrawView* pView) {
  if (!pTextBox) return nullptr;
  CDrawDoc* pDoc = pView ? pView->GetDocument() : pTextBox->m_pDocument;

  auto pFirst = std::make_unique<CLabelTextBox>();
  CLabelTextBox& label = *pFirst;
  // The label holds the box's text as it stands; the settings of such a label make it fixed text.
  label.m_nKind = kLabelFixedText;
  label.m_strText = pTextBox->m_text;
  label.m_position = pTextBox->m_position;
  label.m_charGap = pTextBox->m_charGap;
  label.m_lineGap = pTextBox->m_lineGap;
  label.m_alignment = pTextBox->m_alignment;
  label.m_bPen = TRUE;
  label.m_logpen.lopnColor = pTextBox->m_logbrush.lbColor;
  label.m_bBrush = pTextBox->m_bBrush;
  label.m_logbrush.lbColor = pTextBox->m_logbrush.lbColor;
  // The text wraps inside the box's rectangle.
  const CRect rc = pTextBox->m_position;
  label.m_frame = rc;
  label.m_frameQuad[0] = {rc.left, rc.top};
  label.m_frameQuad[1] = {rc.right, rc.top};
  label.m_frameQuad[2] = {rc.right, rc.bottom};
  label.m_frameQuad[3] = {rc.left, rc.bottom};
  label.m_anchor = rc.TopLeft();
  label.m_bVertical = FALSE;
  label.m_bWrap = TRUE;
  label.SetText(pTextBox->m_text, pView);

  pTextBox->SetHidden(TRUE);

  auto* pLabel = static_cast<CLabelTextBox*>(label.Clone(nullptr, TRUE));
  SetTextAttribute(kTextAttrAlignment, pTextBox->m_alignment, pLabel, &label, pView);
  if (pDoc) pDoc->Add(pLabel);
  if (pView)
    pLabel->RegenerateGlyphs(&pView->m_screenMapper);
  else
    pLabel->Refresh();
  return pLabel;
}
