// The database information ("ﾃﾞｰﾀﾍﾞｰｽ情報", template 416): for the active drawing view in label mode,
// the database and table its labels are taken from, the tables of the database and the fields of
// the table chosen in the table list. It only reads; it changes nothing.
#pragma once

#include <string>

#include "platform/framework/dialog.h"
#include "platform/framework/list_ctrl.h"

class CDBInfoDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 416;
  static constexpr UINT IDC_PATH_FIRST = 1811;
  static constexpr UINT IDC_PATH_REST = 1693;
  static constexpr UINT IDC_TABLE = 1814;
  static constexpr UINT IDC_TABLE_LIST = 1903;
  static constexpr UINT IDC_FIELD_LIST = 1902;
  // A path longer than this stands on two lines: its first kFirstLineChars characters, then the rest.
  static constexpr size_t kOneLineChars = 40;
  static constexpr size_t kFirstLineChars = 41;

  explicit CDBInfoDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // NM_CLICK of the table list: the fields of the table at the selection mark.
  void OnClickTableList(NMHDR* pNotifyStruct, LRESULT* pResult);
  // Fills the field list with the fields of the table in that row of the table list.
  void ShowTableFields(int item);

  // The two lines a path is shown on, split where a whole character ends.
  static void SplitPath(const std::string& path, std::string& first, std::string& rest);

  // ---- in the order of the dialog's definition
  CListCtrl m_wndTableList;    // 1903
  CListCtrl m_wndFieldList;    // 1902
  std::string m_strPathFirst;  // 1811
  std::string m_strTable;      // 1814
  std::string m_strPathRest;   // 1693
};
