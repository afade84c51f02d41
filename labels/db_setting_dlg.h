// The database settings dialog ("ﾃﾞｰﾀﾍﾞｰｽ設定", template 381): chooses the label data source of a
// drawing view, either a table or select query of an Access database picked from the recently
// used databases, or a delimited text file with its field separator, shown in a preview. It lists
// and previews but changes no view: the caller reads the choice after OK (m_nPage, m_strDatabase,
// m_strTableName, m_strTextFile, m_nSepChoice, m_strCustomSep, m_textLines, m_nTextFields) and
// opens the source itself.
//
// The recent databases live in the application profile ("Recent Database List" / "DB List", each
// path followed by ";"); the default database is the registry's "Label Database Path". A path
// holding ";" or a separator "$" could not be written into the document's data link (nor a path
// into the recent list), so they are refused with a message when they are chosen; a typed ";",
// space, "," or tab is taken as that separator's own choice.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "labels/db_setting_tab.h"
#include "platform/dao/dao.h"
#include "platform/framework/dialog.h"
#include "platform/framework/list_box.h"
#include "platform/framework/list_ctrl.h"

class CDBSettingDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 381;
  static constexpr UINT IDC_TAB = 1706;
  static constexpr UINT IDC_DB_GROUP = 1700;
  static constexpr UINT IDC_DB_LIST = 1712;
  static constexpr UINT IDC_TABLE_PICTURE = 1707;
  static constexpr UINT IDC_QUERY_PICTURE = 1708;
  static constexpr UINT IDC_GENERAL_TABLE = 1873;
  static constexpr UINT IDC_QUERY_TABLE = 1884;
  static constexpr UINT IDC_TABLE_GROUP = 1701;
  static constexpr UINT IDC_TABLE_LIST = 1713;
  static constexpr UINT IDC_PATH_GROUP = 1702;
  static constexpr UINT IDC_TEXT_FILE = 1704;
  static constexpr UINT IDC_BROWSE_TEXT = 1705;
  static constexpr UINT IDC_SEPARATOR_GROUP = 1703;
  static constexpr UINT IDC_SEMICOLON = 1415;  // the first of the five separator radio buttons
  static constexpr UINT IDC_SPACE = 1416;
  static constexpr UINT IDC_COMMA = 1893;
  static constexpr UINT IDC_TAB_SEPARATOR = 1411;
  static constexpr UINT IDC_CUSTOM = 1412;
  static constexpr UINT IDC_CUSTOM_SEPARATOR = 1784;
  static constexpr UINT IDC_FIRST_LINE_NAMES = 1830;  // never shown
  static constexpr UINT IDC_PREVIEW_LABEL = 1709;
  static constexpr UINT IDC_PREVIEW = 1783;

  explicit CDBSettingDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  // The recent databases from the profile, the default database at their head; and back.
  void LoadRecentList();
  void SaveRecentList();
  // The tables (kind 0) or select queries (kind 1) of m_strDatabase into the table list.
  void FillTableList();
  void ShowPage(int page);
  void OnTabSelChange(NMHDR* pNotifyStruct, LRESULT* pResult);
  // Double click on "ﾌｧｲﾙ検索": a database file from the file dialog joins the recent list.
  void OnBrowseDatabase();
  // TRUE when the file opens as a database; otherwise the reason is shown.
  BOOL CanOpenDatabase(const std::string& path);
  void OnBrowseTextFile();
  // Reads the text file and shows its records, split at the chosen separator.
  void PreviewTextFile();

  // Notifications of the controls.
  void OnDBListSelChange();
  void OnDBListDblClk();
  void OnTableListSelChange();
  void OnTableListDblClk();
  void OnGeneralTable();
  void OnQueryTable();
  void OnSeparatorClicked(UINT nID);
  void OnCustomSeparatorChange();

  // ---- the choice, in the order of the dialog's definition
  std::string m_strTableName;
  std::string m_strDatabase;
  CDaoDatabase m_database;               // only while a table list is built
  std::vector<std::string> m_textLines;  // the prepared lines of the text file, one per record
  int m_nTextFields = 0;                 // field count of the prepared lines
  std::list<std::string> m_recentDBs;    // most recent first
  int m_nTableKind = 0;                  // 0 general tables, 1 select queries
  int m_nPage = 0;                       // 0 database page, 1 text-file page
  BOOL m_bTextOnly = FALSE;              // set by the caller: only the text-file page may be used
  CListCtrl m_wndPreview;                // 1783
  CDBSettingTab m_wndTab;                // 1706
  CListBox m_wndTableList;               // 1713
  CListBox m_wndDBList;                  // 1712
  std::string m_strTextFile;             // 1704
  int m_nSepChoice = -1;                 // radio group from 1415: choices 0 to 4
  std::string m_strCustomSep;            // 1784, at most one character

 private:
  // The database list: "ﾌｧｲﾙ検索", then the recent databases.
  void RefillDBList();
  // A path or separator that the data link cannot hold; the message is shown for it.
  bool RefusedForLink(const std::string& text);
  bool m_bSettingCustom = false;  // the custom edit is being set by the dialog itself
};
