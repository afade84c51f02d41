// The database information dialog, and the drawing view's command that shows it (33324).
#include "labels/db_info_dlg.h"

#include <algorithm>

#include "labels/address_book.h"
#include "labels/label_source.h"
#include "platform/dao/dao.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/data_exchange.h"
#include "view/draw_view.h"

namespace {

constexpr int kColumnWidth = 100;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CDBInfoDlg, CDialog)
VEL_ON_NOTIFY(NM_CLICK, CDBInfoDlg::IDC_TABLE_LIST, OnClickTableList)
VEL_END_COMMAND_TABLE()

CDBInfoDlg::CDBInfoDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDBInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_TABLE_LIST), m_wndTableList);
  DDX_Control(pDX, static_cast<int>(IDC_FIELD_LIST), m_wndFieldList);
  DDX_Text(pDX, static_cast<int>(IDC_PATH_FIRST), m_strPathFirst);
  DDX_Text(pDX, static_cast<int>(IDC_TABLE), m_strTable);
  DDX_Text(pDX, static_cast<int>(IDC_PATH_REST), m_strPathRest);
}

void CDBInfoDlg::SplitPath(const std::string& path, std::string& first, std::string& rest) {
  // Counted in characters, so that no character is ever cut in two: the cut is the start of
  // character kFirstLineChars + 1.
  size_t chars = 0, cut = path.size();
  for (size_t i = 0; i < path.size(); ++i) {
    if (IsContinuationByte(path[i])) continue;
    if (chars++ == kFirstLineChars) cut = std::min(cut, i);
  }
  if (chars <= kOneLineChars) cut = path.size();
  first = path.substr(0, cut);
  rest = path.substr(cut);
}

BOOL CDBInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CDrawView* pView = GetActiveDrawView();
  if (pView == nullptr) return TRUE;

  SplitPath(pView->m_strLabelDBPath, m_strPathFirst, m_strPathRest);
  m_strTable = pView->m_strLabelTable;
  UpdateData(FALSE);
  if (!pView->m_labelDB.IsOpen()) return TRUE;

  m_wndTableList.InsertColumn(0, "Table Name", LVCFMT_LEFT, kColumnWidth);
  m_wndFieldList.InsertColumn(0, "Field Name", LVCFMT_LEFT, kColumnWidth);
  m_wndFieldList.InsertColumn(1, "Field Type", LVCFMT_LEFT, kColumnWidth);
  m_wndFieldList.InsertColumn(2, "Used or not", LVCFMT_LEFT, kColumnWidth);
  try {
    const int tables = pView->m_labelDB.GetTableDefCount();
    int row = 0;
    for (int i = 0; i < tables; ++i) {
      CDaoTableDefInfo info;
      pView->m_labelDB.GetTableDefInfo(i, info, AFX_DAO_PRIMARY_INFO);
      if (info.m_lAttributes & dbSystemObject) continue;
      m_wndTableList.InsertItem(row++, info.m_strName.c_str());
    }
  } catch (CDaoException&) {
    // The list keeps the tables read before the error.
  }
  m_wndTableList.SetSelectionMark(0);
  if (m_wndTableList.GetItemCount() > 0) ShowTableFields(0);
  return TRUE;
}

void CDBInfoDlg::OnClickTableList(NMHDR*, LRESULT* pResult) {
  ShowTableFields(m_wndTableList.GetSelectionMark());
  if (pResult) *pResult = 0;
}

void CDBInfoDlg::ShowTableFields(int item) {
  m_wndFieldList.DeleteAllItems();
  CDrawView* pView = GetActiveDrawView();
  if (pView == nullptr || !pView->m_labelDB.IsOpen()) return;
  if (item < 0 || item >= m_wndTableList.GetItemCount()) return;

  CDaoRecordset records(&pView->m_labelDB);
  try {
    records.Open(AFX_DAO_USE_DEFAULT_TYPE, LabelTableSQL(m_wndTableList.GetItemText(item, 0)), dbReadOnly);
    const int fields = records.GetFieldCount();
    if (pView->IsAddressBook()) {
      // The address book's columns by the names of its field table, which counts from row 2.
      const int rows = fields > 2 ? fields - 2 : fields;
      for (int k = 0; k < rows; ++k)
        m_wndFieldList.InsertItem(k, AddressBookColumnName(k + 2, &records).c_str());
    } else {
      for (int k = 0; k < fields; ++k) {
        CDaoFieldInfo info;
        records.GetFieldInfo(k, info, AFX_DAO_PRIMARY_INFO);
        m_wndFieldList.InsertItem(k, info.m_strName.c_str());
      }
    }
  } catch (CDaoException&) {
    // A table that cannot be opened leaves the list with what was added, without a message.
  }
}

// ---- the drawing view's command -----------------------------------------------------------------

void CDrawView::OnDatabaseInfo() {
  CDBInfoDlg dlg;
  dlg.DoModal();
}

void CDrawView::OnUpdateDatabaseInfo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bLabelMode); }
