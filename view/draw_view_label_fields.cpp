// The view's commands on label fields: a text box turned into a label, and the label bar's field
// list following the label field the select tool picked.
#include "labels/address_book.h"
#include "labels/label_text_box.h"
#include "labels/label_tool_bar.h"
#include "model/draw_doc.h"
#include "shell/main_frame.h"
#include "text/text_box.h"
#include "view/draw_view.h"
#include "view/tool.h"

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

void CDrawView::ShowPickedLabelField() {
  if (!m_bLabelMode || m_toolMode != kToolSelect || m_selection.size() != 1) return;
  const CDrawObj* pObj = m_selection.front();
  if (!pObj->IsKindOf(RUNTIME_CLASS(CLabelTextBox))) return;
  CMainFrame* pFrame = GetMainFrame();
  if (!pFrame || !pFrame->m_wndLabelBar.m_bFieldSync) return;
  CLabelFieldCombo& list = pFrame->m_wndLabelBar.m_wndFieldCombo;
  if (!list.GetSafeHwnd()) return;
  const auto* pLabel = static_cast<const CLabelTextBox*>(pObj);
  switch (pLabel->m_nKind) {
    case kLabelDatabaseField: {
      // The field of that very name among the fields, which follow the two entries for fixed text
      // and serial numbers: "Name" never picks "Names". The address book lists its fields by their
      // display names, so its entries are matched by the column each stands for.
      int at = CB_ERR;
      if (IsAddressBook()) {
        for (int e = kFirstFieldEntry; e < list.GetCount() && at == CB_ERR; ++e)
          if (AddressBookColumnName(e, &m_labelRS) == pLabel->m_strField) at = e;
      } else {
        at = list.FindStringExact(kFirstFieldEntry - 1, pLabel->m_strField.c_str());
      }
      if (at >= kFirstFieldEntry) list.SetCurSel(at);
      break;
    }
    case kLabelFixedText:
      list.SetCurSel(0);
      break;
    case kLabelSerialNumber:
      list.SetCurSel(1);
      break;
    default:
      break;
  }
  m_nLabelField = list.GetCurSel();
}
