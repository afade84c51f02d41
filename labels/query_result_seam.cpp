/*
 * Shows the record list through a replaceable function, falling back to CRecordListDlg when none
 * is set.
 */
#include "labels/query_result_seam.h"

#include <utility>

#include "labels/record_list_dlg.h"
#include "view/draw_view.h"

namespace {

// Being local to the function, the list is constructed at the first call, whichever caller comes
// first.
QueryResultList& CurrentList() {
  static QueryResultList list;
  return list;
}

}  // namespace

void RunQueryResultList(CDaoRecordset* pRecordset, CDrawView* pView) {
  if (const QueryResultList& list = CurrentList()) {
    list(pRecordset, pView);
    return;
  }
  if (!pRecordset || !pView) return;
  CRecordListDlg dlg;
  dlg.ChooseFrom(pRecordset, pView, pView->m_selectedRecords);
  // Cancel leaves the view's choice unchanged.
  if (dlg.DoModal() != IDOK) return;
  pView->m_selectedRecords = dlg.m_selectedRecords;
  pView->m_bAllRecords = dlg.m_bAllRecords;
}

QueryResultList SetQueryResultList(QueryResultList list) {
  return std::exchange(CurrentList(), std::move(list));
}
