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

}  // namespace

void CDrawView::OnLabelSettings() {
  if (m_selection.empty()) {
    AfxMessageBox(LoadResString(IDS_NOTHING_SELECTED));
    return;
  }
  CLabelTextBox* pLabel = nullptr;
  for (CDrawObj* pObj : m_selection)
    if (pObj->IsKindOf(RUNTIME_CLASS(CLabelTextBox))) pLabel = static_cast<CLabelTextBox*>(pObj);
  if (!pLabel) return;

  CLabelSettingDlg dlg(this);
  dlg.m_strDBPath = m_strLabelDBPath;
  dlg.m_strTable = m_strLabelTable;
  dlg.m_pRecordset = &m_labelRS;
  dlg.m_strTitle = pLabel->m_strText;
  dlg.m_strField = pLabel->m_strField;
  dlg.m_nKind = pLabel->m_nKind;
  dlg.m_strPattern = pLabel->m_strPattern;
  dlg.m_nStart = pLabel->m_nStart;
  dlg.m_nStep = pLabel->m_nStep;
  dlg.m_bZeroPad = pLabel->m_bZeroPad;
  dlg.m_nCurrency = pLabel->m_nCurrency;
  dlg.m_nDateKind = pLabel->m_nDateKind;
  dlg.m_nDateFormat = pLabel->m_nDateFormat;
  dlg.m_nTimeFormat = pLabel->m_nTimeFormat;
  dlg.m_bGrouping = pLabel->m_bGrouping;
  dlg.m_nStringKind = pLabel->m_nStringKind;
  dlg.m_strTrue = pLabel->m_strTrue;
  dlg.m_strFalse = pLabel->m_strFalse;
  if (dlg.DoModal() == IDOK) {
    pLabel->m_strText = dlg.m_strTitle;
    pLabel->m_strField = dlg.m_strField;
    pLabel->m_nKind = static_cast<LabelKind>(dlg.m_nKind);
    pLabel->m_strPattern = dlg.m_strPattern;
    pLabel->m_nStart = dlg.m_nStart;
    pLabel->m_nStep = dlg.m_nStep;
    pLabel->m_bZeroPad = dlg.m_bZeroPad;
    pLabel->m_nCurrency = dlg.m_nCurrency;
    pLabel->m_nDateKind = dlg.m_nDateKind;
    pLabel->m_nDateFormat = dlg.m_nDateFormat;
    pLabel->m_nTimeFormat = dlg.m_nTimeFormat;
    pLabel->m_bGrouping = dlg.m_bGrouping;
    pLabel->m_nStringKind = dlg.m_nStringKind;
    pLabel->m_strTrue = dlg.m_strTrue;
    pLabel->m_strFalse = dlg.m_strFalse;
    if (CDrawDoc* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
  }
  pLabel->Invalidate();
}

void CDrawView::OnUpdateLabelSettings(CCmdUI* pCmdUI) {
  const bool bTool = m_toolMode == kToolSelect || m_toolMode == kToolNodeEdit || m_toolMode == kToolText;
  pCmdUI->Enable(bTool && m_selection.size() == 1 && m_bLabelMode &&
                 m_selection.front()->IsKindOf(RUNTIME_CLASS(CLabelTextBox)));
}
