// The label menu's query command: the document's query rows edited in the query settings dialog,
// whose filter then selects the view's records.
#include <algorithm>

#include "labels/label_tool_bar.h"
#include "labels/query_setting_dlg.h"
#include "model/draw_doc.h"
#include "platform/dao/dao.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_QUERY_INVALID = 59627;  // "ｸｴﾘは有効ではありません。"

}  // namespace

void CLabelToolBar::OnLabelQuery() {
  CDrawView* pView = GetActiveDrawView();
  CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (!pDoc) return;
  CQuerySettingDlg dlg(pView);
  const int rows = std::clamp(pDoc->m_nQueryRows, 0, CDrawDoc::kQueryRows);
  for (int r = 0; r < rows; ++r) {
    dlg.m_rows[r].m_strField = pDoc->m_queryStrings[r * 3];
    dlg.m_rows[r].m_strClause = pDoc->m_queryStrings[r * 3 + 1];
    dlg.m_rows[r].m_strShown = pDoc->m_queryStrings[r * 3 + 2];
  }
  dlg.m_nRows = rows;
  dlg.m_strFilter = pView->m_strLabelFilter;
  dlg.m_pDatabase = &pView->m_labelDB;
  dlg.m_pRecordset = &pView->m_labelRS;
  dlg.m_pView = pView;
  if (dlg.DoModal() != IDOK) return;

  for (int r = 0; r < dlg.m_nRows; ++r) {
    pDoc->m_queryStrings[r * 3] = dlg.m_rows[r].m_strField;
    pDoc->m_queryStrings[r * 3 + 1] = dlg.m_rows[r].m_strClause;
    pDoc->m_queryStrings[r * 3 + 2] = dlg.m_rows[r].m_strShown;
  }
  pView->m_selectedRecords = dlg.m_selectedRecords;
  pView->m_bAllRecords = dlg.m_bAllRecords;
  // The rows may come from a document file: a filter the database layer refuses leaves the
  // records unfiltered, and the records chosen under it no longer apply.
  std::string filter = dlg.m_strFilter;
  pView->m_labelRS.m_strFilter = filter;
  try {
    pView->m_labelRS.Requery();
  } catch (CDaoException&) {
    AfxMessageBox(LoadResString(IDS_QUERY_INVALID));
    filter.clear();
    pView->m_labelRS.m_strFilter.clear();
    pView->m_selectedRecords.clear();
    pView->m_bAllRecords = TRUE;
    try {
      pView->m_labelRS.Requery();
    } catch (CDaoException&) {
    }
  }
  pView->m_strLabelFilter = filter;
  pDoc->m_nQueryRows = dlg.m_nRows;
}
