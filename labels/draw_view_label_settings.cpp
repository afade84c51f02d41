// The view's label settings command: the label settings dialog for the selected label field.
#include "labels/label_settings_dlg.h"
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

constexpr UINT IDS_NOTHING_SELECTED = 59715;

// The settings that the label and the dialog both name alike.
template <class From, class To>
void CopyFieldSettings(const From& from, To& to) {
  // Runs in both directions, label to dialog before the dialog opens and back after OK, so a
  // setting added here needs the same member name in both types.
  to.m_strField = from.m_strField;
  to.m_strPattern = from.m_strPattern;
  to.m_nStart = from.m_nStart;
  to.m_nStep = from.m_nStep;
  to.m_bZeroPad = from.m_bZeroPad;
  to.m_nCurrency = from.m_nCurrency;
  to.m_nDateKind = from.m_nDateKind;
  to.m_nDateFormat = from.m_nDateFormat;
  to.m_nTimeFormat = from.m_nTimeFormat;
  to.m_bGrouping = from.m_bGrouping;
  to.m_nStringKind = from.m_nStringKind;
  to.m_strTrue = from.m_strTrue;
  to.m_strFalse = from.m_strFalse;
}

}  // namespace

void CDrawView::OnLabelSettings() {
  if (m_selection.empty()) {
    AfxMessageBox(LoadResString(IDS_NOTHING_SELECTED));
    return;
  }
  CLabelTextBox* pLabel = nullptr;
  // The loop does not stop at a match: with several labels selected, the last one in the selection
  // is edited.
  for (CDrawObj* pObj : m_selection)
    if (pObj->IsKindOf(RUNTIME_CLASS(CLabelTextBox))) pLabel = static_cast<CLabelTextBox*>(pObj);
  if (!pLabel) return;

  CLabelSettingDlg dlg(this);
  dlg.m_strDBPath = m_strLabelDBPath;
  dlg.m_strTable = m_strLabelTable;
  // The dialog gets a pointer to the view's own recordset, not a copy.
  dlg.m_pRecordset = &m_labelRS;
  dlg.m_strTitle = pLabel->m_strText;
  dlg.m_nKind = pLabel->m_nKind;
  CopyFieldSettings(*pLabel, dlg);
  if (dlg.DoModal() == IDOK) {
    pLabel->m_strText = dlg.m_strTitle;
    // The kind needs a cast back to LabelKind and the text has another name in the dialog, so both
    // stay outside CopyFieldSettings.
    pLabel->m_nKind = static_cast<LabelKind>(dlg.m_nKind);
    CopyFieldSettings(dlg, *pLabel);
    if (CDrawDoc* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
  }
  // Reached after Cancel too, when the label is unchanged.
  pLabel->Invalidate();
}

void CDrawView::OnUpdateLabelSettings(CCmdUI* pCmdUI) {
  const bool bTool = m_toolMode == kToolSelect || m_toolMode == kToolNodeEdit || m_toolMode == kToolText;
  // The size test must precede front(), which is undefined on an empty selection.
  pCmdUI->Enable(bTool && m_selection.size() == 1 && m_bLabelMode &&
                 m_selection.front()->IsKindOf(RUNTIME_CLASS(CLabelTextBox)));
}
