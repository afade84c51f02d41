/*
 * Edits up to kRows query rows and joins their clauses into one filter for the recordset. Choosing
 * a field opens the input dialog for its type, which fills the row's shown text and clause;
 * BuildFilter then strings the clauses of the checked rows together, both for OK and for the trial
 * run of the result button. OnInitDialog goes the other way and reads the joins back out of the
 * stored filter. The chosen records are kept as the dialog's own copy and are dropped as soon as
 * the filter text changes.
 */
#include "labels/query_setting_dlg.h"

#include <utility>

#include "labels/address_book.h"
#include "labels/query_input_dlg.h"
#include "labels/query_result_seam.h"
#include "platform/dao/dao.h"
#include "platform/framework/button.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_NO_QUERY_FOR_FIELD = 59604;  // "ｸｴﾘで定義可能なﾌｨｰﾙﾄﾞではありません。"
constexpr UINT IDS_ROW_BELOW_CHECKED = 59605;  // "有効はｸｴﾘです。"
constexpr UINT IDS_ROW_ABOVE_INVALID = 59606;  // "有効でないｸｴﾘです。"
constexpr UINT IDS_NO_RECORDS = 59607;         // "0ﾚｺｰﾄﾞ見つかりました。"
constexpr UINT IDS_QUERY_INVALID = 59627;      // "ｸｴﾘは有効ではありません。"

// The same order as kJoinTexts: the selected position picks the text written into the filter, and
// RecoverJoins gives the position back.
const char* const kJoinEntries[] = {"AND", "OR"};
// The joins as the filter writes them, by join entry.
const char* const kJoinTexts[] = {" AND\n", " OR\n"};

// Runs the input dialog; its OK hands over the clause and the shown text.
template <class Dlg>
void RunInput(Dlg& dlg, const std::string& strField, std::string& strShown, std::string& strClause) {
  dlg.m_strFieldName = strField;
  if (dlg.DoModal() != IDOK) return;
  strClause = dlg.m_strClause;
  strShown = dlg.m_strShown;
}

}  // namespace

// The handlers named here take no arguments, so each row's controls are bound to an instance of a
// template that passes its row number on.
VEL_BEGIN_COMMAND_TABLE(CQuerySettingDlg, CDialog)
VEL_ON_CBN_SELCHANGE(1897, OnFieldSelChange<0>)
VEL_ON_CBN_SELCHANGE(1898, OnFieldSelChange<1>)
VEL_ON_CBN_SELCHANGE(1634, OnFieldSelChange<2>)
VEL_ON_CBN_SELCHANGE(1635, OnFieldSelChange<3>)
VEL_ON_CBN_SELCHANGE(1636, OnFieldSelChange<4>)
VEL_ON_BN_CLICKED(1832, OnCheckClicked<0>)
VEL_ON_BN_CLICKED(1849, OnCheckClicked<1>)
VEL_ON_BN_CLICKED(1296, OnCheckClicked<2>)
VEL_ON_BN_CLICKED(1852, OnCheckClicked<3>)
VEL_ON_BN_CLICKED(1854, OnCheckClicked<4>)
VEL_ON_BN_CLICKED(CQuerySettingDlg::IDC_RESULT, OnResult)
VEL_ON_BN_CLICKED(CQuerySettingDlg::IDC_DEFAULT, OnDefault)
VEL_END_COMMAND_TABLE()

CQuerySettingDlg::CQuerySettingDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CComboBox& CQuerySettingDlg::Field(int r) {
  CComboBox* lists[kRows] = {&m_wndField1, &m_wndField2, &m_wndField3, &m_wndField4, &m_wndField5};
  return *lists[r];
}

// Row 0 has no join, so r runs from 1 to kRows - 1 and selects the join between row r and the rows
// above it.
CComboBox& CQuerySettingDlg::Join(int r) {
  CComboBox* lists[kRows - 1] = {&m_wndJoin1, &m_wndJoin2, &m_wndJoin3, &m_wndJoin4};
  return *lists[r - 1];
}

std::string& CQuerySettingDlg::Shown(int r) {
  std::string* texts[kRows] = {&m_strShown1, &m_strShown2, &m_strShown3, &m_strShown4, &m_strShown5};
  return *texts[r];
}

bool CQuerySettingDlg::IsChecked(int r) const {
  return IsDlgButtonChecked(static_cast<int>(kCheckIds[r])) != 0;
}

void CQuerySettingDlg::SetChecked(int r, bool bChecked) {
  CheckDlgButton(static_cast<int>(kCheckIds[r]), bChecked ? BST_CHECKED : BST_UNCHECKED);
}

// A row counts as valid when it is checked, has a field and shows a text. The text is read from
// the control itself, not from the member, and the cast is needed because Field is not const.
bool CQuerySettingDlg::IsValidRow(int r) const {
  return IsChecked(r) && const_cast<CQuerySettingDlg*>(this)->Field(r).GetCurSel() >= 0 &&
         !GetDlgItemText(static_cast<int>(kShownIds[r])).empty();
}

void CQuerySettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int r = 1; r < kRows; ++r) DDX_Control(pDX, static_cast<int>(kJoinIds[r - 1]), Join(r));
  for (int r = 0; r < kRows; ++r) {
    DDX_Control(pDX, static_cast<int>(kFieldIds[r]), Field(r));
    DDX_Text(pDX, static_cast<int>(kShownIds[r]), Shown(r));
  }
}

// Walks through the filter clause by clause, trying both join texts before every clause after the
// first. With clauses A and B and the filter "A OR\nB", position 1 matches " OR\n", the position
// moves to 6, the end, and joins[0] becomes 1.
bool CQuerySettingDlg::RecoverJoins(const std::string& filter, const QueryRow* rows, int nRows,
                                    int joins[kRows - 1]) {
  // Collected apart and copied only after a complete match, so the caller's values survive a
  // failure.
  int found[kRows - 1] = {0, 0, 0, 0};
  size_t pos = 0;
  bool bFirst = true;
  for (int r = 0; r < nRows && r < kRows; ++r) {
    const std::string& clause = rows[r].m_strClause;
    // BuildFilter writes nothing for a row without a clause, so such a row takes no part in the
    // match.
    if (clause.empty()) continue;
    if (bFirst) {
      if (filter.compare(0, clause.size(), clause) != 0) return false;
      pos = clause.size();
      bFirst = false;
      continue;
    }
    bool bJoined = false;
    for (int j = 0; j < 2 && !bJoined; ++j) {
      const std::string join = kJoinTexts[j];
      // The position only advances over matched text and the second compare runs only after the
      // join has matched, so neither start lies beyond the filter's end, where compare would
      // throw.
      if (filter.compare(pos, join.size(), join) == 0 &&
          filter.compare(pos + join.size(), clause.size(), clause) == 0) {
        found[r - 1] = j;
        pos += join.size() + clause.size();
        bJoined = true;
      }
    }
    if (!bJoined) return false;
  }
  // Fails when no row had a clause or when text is left over after the last one, since the rows
  // then do not describe this filter.
  if (bFirst || pos != filter.size()) return false;
  for (int j = 0; j < kRows - 1; ++j) joins[j] = found[j];
  return true;
}

BOOL CQuerySettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The row count comes from outside and is used below as the limit for arrays of kRows elements.
  if (m_nRows < 0) m_nRows = 0;
  if (m_nRows > kRows) m_nRows = kRows;
  if (m_pView) {
    m_selectedRecords = m_pView->m_selectedRecords;
    m_bAllRecords = m_pView->m_bAllRecords;
  }
  // Kept unchanged for RestoreViewFilter, whereas m_strPrevFilter follows each filter that
  // BuildFilter makes.
  m_strViewFilter = m_strFilter;

  // The fields of the recordset, alike in every row; the address book's by their display names.
  const bool bAddressBook = m_pView && m_pView->IsAddressBook();
  for (int r = 0; r < kRows; ++r) Field(r).ResetContent();
  try {
    // Entry i of each list has to be field i of the recordset, because OnFieldSelChange passes the
    // selected position straight to GetFieldInfo.
    const int fields = m_pRecordset ? m_pRecordset->GetFieldCount() : 0;
    for (int i = 0; i < fields; ++i) {
      CDaoFieldInfo info;
      m_pRecordset->GetFieldInfo(i, info, AFX_DAO_PRIMARY_INFO);
      const std::string name = bAddressBook ? AddressBookDisplayName(i + 2, m_pRecordset) : info.m_strName;
      for (int r = 0; r < kRows; ++r) Field(r).AddString(name.c_str());
    }
  } catch (CDaoException&) {
    // The lists keep the fields read before the error.
  }

  for (int r = 0; r < kRows; ++r) {
    SetChecked(r, false);
    Field(r).EnableWindow(FALSE);
    Shown(r).clear();
  }
  int joins[kRows - 1] = {0, 0, 0, 0};
  // When the filter cannot be matched, the joins keep their zeros and the lists show "AND".
  RecoverJoins(m_strFilter, m_rows, m_nRows, joins);
  for (int r = 1; r < kRows; ++r) {
    Join(r).ResetContent();
    for (const char* text : kJoinEntries) Join(r).AddString(text);
    Join(r).SetCurSel(joins[r - 1]);
    Join(r).EnableWindow(FALSE);
  }
  for (int r = 0; r < m_nRows; ++r) {
    // The row's field by its whole name, so that "Name" does not find "Names".
    Field(r).SetCurSel(Field(r).FindStringExact(0, m_rows[r].m_strField.c_str()));
    Field(r).EnableWindow(TRUE);
    Shown(r) = m_rows[r].m_strShown;
    SetChecked(r, true);
    if (r >= 1) Join(r).EnableWindow(TRUE);
  }
  // The starting point for the comparison in BuildFilter: a filter that comes out the same keeps
  // the chosen records.
  m_strPrevFilter = m_strFilter;
  UpdateData(FALSE);
  return TRUE;
}

template <int R>
void CQuerySettingDlg::OnFieldSelChange() {
  OnFieldSelChange(R);
}

template <int R>
void CQuerySettingDlg::OnCheckClicked() {
  OnCheckClicked(R);
}

void CQuerySettingDlg::OnFieldSelChange(int r) {
  const int i = Field(r).GetCurSel();
  if (i < 0 || !m_pRecordset) return;
  CDaoFieldInfo info;
  try {
    m_pRecordset->GetFieldInfo(i, info, AFX_DAO_PRIMARY_INFO);
  } catch (CDaoException&) {
    return;
  }
  // The clause needs the field's real name from the recordset; the list may show an address book
  // display name instead. Both texts are passed by reference and stay as they are when the input
  // dialog is cancelled.
  EditClause(info.m_nType, info.m_strName, Shown(r), m_rows[r].m_strClause);
  UpdateData(FALSE);
}

void CQuerySettingDlg::EditClause(short nType, const std::string& strField, std::string& strShown,
                                  std::string& strClause) {
  switch (nType) {
    case dbBoolean: {
      CBoolQueryDlg dlg(this);
      RunInput(dlg, strField, strShown, strClause);
      return;
    }
    case dbInteger:
    case dbLong:
    case dbCurrency:
    case dbGUID: {
      CNumberQueryDlg dlg(this);
      // The number dialog serves four types and needs this one to decide which values it accepts
      // and how it writes them.
      dlg.m_nFieldType = nType;
      RunInput(dlg, strField, strShown, strClause);
      return;
    }
    case dbDate: {
      CDateQueryDlg dlg(this);
      RunInput(dlg, strField, strShown, strClause);
      return;
    }
    case dbText:
    case dbMemo: {
      CTextQueryDlg dlg(this);
      RunInput(dlg, strField, strShown, strClause);
      return;
    }
    default:
      AfxMessageBox(LoadResString(IDS_NO_QUERY_FOR_FIELD));
  }
}

void CQuerySettingDlg::OnCheckClicked(int r) {
  // Rows are used from the top: one is checked only below a valid row, unchecked only above an
  // unchecked one.
  if (r >= 1 && !IsValidRow(r - 1)) {
    AfxMessageBox(LoadResString(IDS_ROW_ABOVE_INVALID));
    SetChecked(r, false);
  }
  // The limit on r keeps r + 1 inside the rows. With rows 0 and 1 checked, a click that clears row
  // 0 finds row 1 still checked and sets row 0 again.
  if (r <= kRows - 2 && !IsChecked(r) && IsChecked(r + 1)) {
    AfxMessageBox(LoadResString(IDS_ROW_BELOW_CHECKED));
    SetChecked(r, true);
  }
  // Read again because the tests above may have reversed the click.
  const BOOL bEnable = IsChecked(r);
  Field(r).EnableWindow(bEnable);
  Item(kShownIds[r])->EnableWindow(bEnable);
  if (r >= 1) Join(r).EnableWindow(bEnable);
}

void CQuerySettingDlg::BuildFilter() {
  std::string filter;
  for (int r = 0; r < kRows; ++r) {
    // Clearing a row's check is enough to drop it: its clause may stay in m_rows without reaching
    // the filter.
    if (m_rows[r].m_strClause.empty() || !IsChecked(r)) continue;
    // A join stands only between two clauses: a leading one would make the filter unreadable.
    if (r >= 1 && !filter.empty()) {
      // The join belongs to the lower of the two rows. If row 1 has no clause, rows 0 and 2 are
      // connected by the join of row 2.
      const int join = Join(r).GetCurSel();
      if (join == 0 || join == 1) filter += kJoinTexts[join];
    }
    filter += m_rows[r].m_strClause;
  }
  m_strFilter = filter;
  // The chosen records were picked from the old filter's result, so a different filter resets the
  // choice to all records.
  if (m_strFilter != m_strPrevFilter) {
    m_selectedRecords.clear();
    m_bAllRecords = TRUE;
    m_strPrevFilter = m_strFilter;
  }
}

void CQuerySettingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_nRows = 0;
  for (int r = 0; r < kRows; ++r) {
    if (Shown(r).empty() || !IsChecked(r)) continue;
    // The count reaches to the last row in use, so a skipped row in between is still counted.
    m_nRows = r + 1;
    const int i = Field(r).GetCurSel();
    // The name is stored as the list shows it, because OnInitDialog looks it up again by that
    // text.
    m_rows[r].m_strField = i >= 0 ? Field(r).GetLBText(i) : std::string();
    m_rows[r].m_strShown = Shown(r);
  }
  // Has to run before the dialog ends, as it reads the check boxes and join lists.
  BuildFilter();
  EndDialog(IDOK);
}

void CQuerySettingDlg::RestoreViewFilter() {
  m_pRecordset->m_strFilter = m_strViewFilter;
  try {
    m_pRecordset->Requery();
  } catch (CDaoException&) {
    // The view's filter was taken once; should it fail now the records are shown unfiltered.
    m_pRecordset->m_strFilter.clear();
    try {
      m_pRecordset->Requery();
    } catch (CDaoException&) {
    }
  }
}

void CQuerySettingDlg::OnResult() {
  if (!m_pRecordset) return;
  // The filter is tried on the recordset itself, so each way out below this point puts the view's
  // filter back.
  BuildFilter();
  m_pRecordset->m_strFilter = m_strFilter;
  try {
    m_pRecordset->Requery();
  } catch (CDaoException&) {
    AfxMessageBox(LoadResString(IDS_QUERY_INVALID));
    RestoreViewFilter();
    return;
  }
  try {
    // Requery also succeeds when nothing matches; moving in an empty recordset throws, and that is
    // how the case of no records is noticed.
    m_pRecordset->MoveFirst();
    m_pRecordset->MoveLast();
  } catch (CDaoException&) {
    AfxMessageBox(LoadResString(IDS_NO_RECORDS));
    RestoreViewFilter();
    return;
  }
  // The list chooses among the trial filter's records; the choice is this dialog's until OK.
  if (m_pView) {
    // The list reads and writes the view's members, so the dialog's choice is lent to the view for
    // the call. If the view holds 1 and 2 and the dialog 5, the list starts with 5; when it adds
    // 7, the second swap leaves 5 and 7 here and returns 1 and 2 to the view.
    std::swap(m_pView->m_selectedRecords, m_selectedRecords);
    std::swap(m_pView->m_bAllRecords, m_bAllRecords);
  }
  RunQueryResultList(m_pRecordset, m_pView);
  if (m_pView) {
    std::swap(m_pView->m_selectedRecords, m_selectedRecords);
    std::swap(m_pView->m_bAllRecords, m_bAllRecords);
  }
  RestoreViewFilter();
}

// Only the rows on screen are cleared. The clauses stay in m_rows, but with no row checked the
// next BuildFilter leaves them all out.
void CQuerySettingDlg::OnDefault() {
  m_nRows = 0;
  for (int r = 0; r < kRows; ++r) {
    Field(r).SetCurSel(-1);
    Field(r).EnableWindow(FALSE);
    SetChecked(r, false);
    Shown(r).clear();
    if (r >= 1) Join(r).EnableWindow(FALSE);
  }
  UpdateData(FALSE);
}
