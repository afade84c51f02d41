// The query settings dialog ("ｸｴﾘ設定", template 385): up to five rows, each a field of the view's
// recordset with one clause about it built by the query input dialog of the field's type, used
// from the top without gaps and joined by AND or OR. OK joins the clauses of the checked rows into
// one filter; the label bar's query command gives it to the recordset and keeps the rows in the
// document. The result button shows the records that the filter selects, for choosing them.
//
// The dialog changes nothing outside itself until OK: the chosen records it works on are its own
// copy of the view's (m_selectedRecords, m_bAllRecords), which the caller takes after OK, and the
// result button gives the recordset back the view's filter when its list closes. The joins are not
// kept with the rows in the document; they are read back from the view's filter when the rows built
// it, so that unchanged rows give the same filter and keep the chosen records.
#pragma once

#include <list>
#include <string>

#include "platform/base/types.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"

class CDaoDatabase;
class CDaoRecordset;
class CDrawView;

struct QueryRow {
  std::string m_strField;   // the field name as the field list shows it
  std::string m_strClause;  // the condition, in the filter syntax
  std::string m_strShown;   // its readable form
};

class CQuerySettingDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 385;
  static constexpr int kRows = 5;
  // Per row: check box, field list, shown text; and the join list before rows 2 to 5.
  static constexpr UINT kCheckIds[kRows] = {1832, 1849, 1296, 1852, 1854};
  static constexpr UINT kFieldIds[kRows] = {1897, 1898, 1634, 1635, 1636};
  static constexpr UINT kShownIds[kRows] = {1660, 1820, 1664, 1643, 1665};
  static constexpr UINT kJoinIds[kRows - 1] = {1669, 1670, 1818, 1819};
  static constexpr UINT IDC_DEFAULT = 1659;
  static constexpr UINT IDC_RESULT = 1913;

  explicit CQuerySettingDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  // A field chosen in row r (0 to 4): the input dialog of its type edits the row's clause.
  void OnFieldSelChange(int r);
  template <int R>
  void OnFieldSelChange();
  // Opens the input dialog of the DAO type for the field; its OK replaces shown and clause.
  void EditClause(short nType, const std::string& strField, std::string& strShown, std::string& strClause);
  // The check box of row r (0 to 4) clicked.
  void OnCheckClicked(int r);
  template <int R>
  void OnCheckClicked();
  // The filter of the checked rows into m_strFilter; a filter other than the last one built or
  // received empties the chosen records.
  void BuildFilter();
  void OnResult();
  void OnDefault();

  // The joins (0 AND, 1 OR) before rows 2 to 5 that made `filter` from the clauses of the first
  // nRows rows; false, the joins untouched, when those clauses did not build it.
  static bool RecoverJoins(const std::string& filter, const QueryRow* rows, int nRows, int joins[kRows - 1]);

  // ---- in the order of the dialog's definition
  CComboBox m_wndJoin4;
  CComboBox m_wndJoin3;
  CComboBox m_wndJoin2;
  CComboBox m_wndJoin1;
  CComboBox m_wndField3;
  CComboBox m_wndField2;
  CComboBox m_wndField5;
  CComboBox m_wndField4;
  CComboBox m_wndField1;
  std::string m_strShown1;
  std::string m_strShown2;
  std::string m_strShown3;
  std::string m_strShown4;
  std::string m_strShown5;
  CDaoDatabase* m_pDatabase = nullptr;
  CDaoRecordset* m_pRecordset = nullptr;
  std::string m_strFilter;      // in: the view's filter; out: the filter built by OK
  std::string m_strPrevFilter;  // the filter last built or received
  QueryRow m_rows[kRows];
  int m_nRows = 0;
  CDrawView* m_pView = nullptr;
  // The view's chosen records as this run of the dialog leaves them (copied when it opens).
  std::list<DWORD> m_selectedRecords;
  BOOL m_bAllRecords = TRUE;

 private:
  CComboBox& Field(int r);
  CComboBox& Join(int r);  // the join before row r (1 to 4)
  std::string& Shown(int r);
  CWnd* Item(UINT nID) const { return GetDlgItem(static_cast<int>(nID)); }
  bool IsChecked(int r) const;
  void SetChecked(int r, bool bChecked);
  // A row that can carry the next one: checked, a field chosen, a shown text.
  bool IsValidRow(int r) const;
  // Gives the recordset the view's filter again.
  void RestoreViewFilter();

  std::string m_strViewFilter;  // the view's filter when the dialog opened
};
