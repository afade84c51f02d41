// The record list ("一覧表示", template 395): the records of a drawing view's label data source in
// a resizable list, one column per field. The list is virtual and holds no record; only the
// record count is taken when it opens, and the cells on screen are read from the source as they
// are drawn.
//
// Two ways of running it:
// - Show only (the Label menu's query result): ShowOnly(view), then DoModal. The view's source,
//   all its records or, for a database source whose merge takes chosen records, only those; Cancel
//   is hidden and OK changes nothing.
// - Selection (the query settings' result button): ChooseFrom(recordset, view, records), then
//   DoModal. Every record of the recordset (as filtered), the rows of `records` selected when it
//   opens. The dialog never changes the view: after IDOK, m_selectedRecords holds the chosen
//   record numbers in ascending order and m_bAllRecords whether every record is to be merged (no
//   row chosen); the caller gives them to the view (m_selectedRecords, m_bAllRecords) when its own
//   choice is confirmed. After Cancel both keep what the caller gave.
#pragma once

#include <list>
#include <vector>

#include "labels/record_list_ctrl.h"
#include "platform/framework/dialog.h"

class CDaoRecordset;
class CDrawView;
class CTextRecordSet;

class CRecordListDlg : public CDialog {
 public:
  static constexpr UINT IDD = 395;
  static constexpr UINT IDC_LIST = 1817;
  static constexpr UINT IDC_LINE = 1679;
  static constexpr UINT IDC_DESELECT = 1692;  // always hidden

  explicit CRecordListDlg(CWnd* pParent = nullptr);

  // Show-only settings for the view's source (a database or a text file).
  void ShowOnly(CDrawView* pView);
  // Selection settings over the recordset, the records given selected at opening.
  void ChooseFrom(CDaoRecordset* pRecordset, CDrawView* pView, const std::list<DWORD>& records);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  // The list follows the dialog's size; the buttons stay centred under it.
  void OnSize(UINT nType, int cx, int cy) override;

  // One column per field of the source, titled with its name ("ﾌｨｰﾙﾄﾞ%d" for a text file).
  void InsertColumns();
  // The row count, fixed for the dialog's run, and the field of each column.
  void SetItemCount();
  long CountRecords();

  // ---- in the order of the dialog's definition
  CRecordListCtrl m_wndList;  // 1817
  CDaoRecordset* m_pRecordset = nullptr;
  CTextRecordSet* m_pTextRecords = nullptr;
  CDrawView* m_pView = nullptr;
  BOOL m_bViewOnly = FALSE;  // show only: no preselection, Cancel hidden, OK changes nothing
  BOOL m_bShowAll = TRUE;    // one row per record; FALSE: one row per chosen record
  // The chosen records (record numbers from 0, ascending): those shown or preselected when the
  // dialog opens, and in selection mode what OK chose.
  std::list<DWORD> m_selectedRecords;
  BOOL m_bAllRecords = TRUE;

 private:
  std::vector<DWORD> m_chosen;  // m_selectedRecords by index, while the dialog runs
};
