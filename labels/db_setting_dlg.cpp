/*
 * Lets the user choose where labels take their data from: a table or query of a database, or a
 * text file with a separator. Both pages live in one dialog; ShowPage swaps their controls and
 * sets m_nPage, which decides what OnOK checks. On the database page a selected path goes through
 * m_strDatabase into FillTableList, while on the text page a change of file or separator ends in
 * PreviewTextFile. The recent databases are kept in the profile, and the list box is refilled from
 * there, so changes must be saved before a refill.
 */
#include "labels/db_setting_dlg.h"

#include <algorithm>
#include <cstdio>

#include "labels/label_source.h"
#include "labels/text_record_set.h"
#include "platform/base/path.h"
#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "platform/system/registry.h"
#include "shell/registry_key.h"
#include "shell/res_string.h"

namespace {

constexpr char kRecentSection[] = "Recent Database List";
constexpr char kRecentEntry[] = "DB List";
constexpr char kLabelDBKey[] = "Software\\Korvanthel\\Vellora30\\Label DB";
constexpr char kLabelDBPath[] = "Label Database Path";
// Applied on saving only. Ten saved paths plus a default database that is not among them make
// eleven rows.
constexpr size_t kMaxRecent = 10;

constexpr UINT IDS_DB_ASK_DATABASE = 59731;
constexpr UINT IDS_DB_ASK_TABLE = 59732;
constexpr UINT IDS_DB_ASK_TEXT_FILE = 59733;
constexpr UINT IDS_DB_BROWSE = 59734;
constexpr UINT IDS_DB_MOVED = 59735;
constexpr UINT IDS_DB_TEXT_ONLY = 59736;
constexpr UINT IDS_DB_CAPTION = 59737;
constexpr UINT IDS_TEXT_CAPTION = 59738;
constexpr UINT IDS_TEXT_FILTER = 59739;
constexpr UINT IDS_DB_FILTER = 59722;
constexpr UINT IDS_DB_TAB = 59729;
constexpr UINT IDS_TEXT_TAB = 59730;
constexpr UINT IDS_DB_UNSUPPORTED = 59641;
constexpr UINT IDS_DB_CANNOT_OPEN = 59582;
constexpr UINT IDS_GROUPS = 59717;
constexpr UINT IDS_ITEMS = 59718;
constexpr UINT IDS_FIELD_N = 59598;
constexpr UINT IDS_NOT_IN_LINK = 60030;

// ShowPage shows and hides by these two lists, so a control that belongs to one page must be in
// its list or it stays visible on both.
constexpr UINT kDatabasePage[] = {CDBSettingDlg::IDC_DB_GROUP,      CDBSettingDlg::IDC_DB_LIST,
                                  CDBSettingDlg::IDC_TABLE_GROUP,   CDBSettingDlg::IDC_GENERAL_TABLE,
                                  CDBSettingDlg::IDC_QUERY_TABLE,   CDBSettingDlg::IDC_TABLE_LIST,
                                  CDBSettingDlg::IDC_TABLE_PICTURE, CDBSettingDlg::IDC_QUERY_PICTURE};
constexpr UINT kTextPage[] = {CDBSettingDlg::IDC_PATH_GROUP,    CDBSettingDlg::IDC_TEXT_FILE,
                              CDBSettingDlg::IDC_BROWSE_TEXT,   CDBSettingDlg::IDC_SEPARATOR_GROUP,
                              CDBSettingDlg::IDC_SEMICOLON,     CDBSettingDlg::IDC_SPACE,
                              CDBSettingDlg::IDC_COMMA,         CDBSettingDlg::IDC_TAB_SEPARATOR,
                              CDBSettingDlg::IDC_CUSTOM,        CDBSettingDlg::IDC_CUSTOM_SEPARATOR,
                              CDBSettingDlg::IDC_PREVIEW_LABEL, CDBSettingDlg::IDC_PREVIEW};

// The separators of choices 0 to 3, which have their own choices; choice 4 is the user's own.
constexpr const char* kSeparators[] = {";", " ", ",", "\t"};

// An empty result means that there is no default database.
std::string DefaultDatabase() {
  std::string path;
  CRegistryKey(HKEY_CURRENT_USER).QueryString(kLabelDBKey, kLabelDBPath, path);
  return path;
}

void Message(UINT id) { AfxMessageBox(LoadResString(id)); }

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CDBSettingDlg, CDialog)
VEL_ON_NOTIFY(TCN_SELCHANGE, CDBSettingDlg::IDC_TAB, OnTabSelChange)
VEL_ON_LBN_SELCHANGE(CDBSettingDlg::IDC_DB_LIST, OnDBListSelChange)
VEL_ON_LBN_DBLCLK(CDBSettingDlg::IDC_DB_LIST, OnDBListDblClk)
VEL_ON_LBN_SELCHANGE(CDBSettingDlg::IDC_TABLE_LIST, OnTableListSelChange)
VEL_ON_LBN_DBLCLK(CDBSettingDlg::IDC_TABLE_LIST, OnTableListDblClk)
VEL_ON_BN_CLICKED(CDBSettingDlg::IDC_GENERAL_TABLE, OnGeneralTable)
VEL_ON_BN_CLICKED(CDBSettingDlg::IDC_QUERY_TABLE, OnQueryTable)
VEL_ON_BN_CLICKED(CDBSettingDlg::IDC_BROWSE_TEXT, OnBrowseTextFile)
VEL_ON_COMMAND_RANGE(CDBSettingDlg::IDC_SEMICOLON, CDBSettingDlg::IDC_SPACE, OnSeparatorClicked)
VEL_ON_COMMAND_RANGE(CDBSettingDlg::IDC_COMMA, CDBSettingDlg::IDC_COMMA, OnSeparatorClicked)
VEL_ON_COMMAND_RANGE(CDBSettingDlg::IDC_TAB_SEPARATOR, CDBSettingDlg::IDC_CUSTOM, OnSeparatorClicked)
VEL_ON_EN_CHANGE(CDBSettingDlg::IDC_CUSTOM_SEPARATOR, OnCustomSeparatorChange)
VEL_END_COMMAND_TABLE()

CDBSettingDlg::CDBSettingDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDBSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_PREVIEW), m_wndPreview);
  DDX_Control(pDX, static_cast<int>(IDC_TAB), m_wndTab);
  DDX_Control(pDX, static_cast<int>(IDC_TABLE_LIST), m_wndTableList);
  DDX_Control(pDX, static_cast<int>(IDC_DB_LIST), m_wndDBList);
  DDX_Text(pDX, static_cast<int>(IDC_TEXT_FILE), m_strTextFile);
  // The radio group starts at IDC_SEMICOLON, and the position of the checked button in it becomes
  // m_nSepChoice.
  DDX_Radio(pDX, static_cast<int>(IDC_SEMICOLON), m_nSepChoice);
  DDX_Text(pDX, static_cast<int>(IDC_CUSTOM_SEPARATOR), m_strCustomSep);
  // The check must directly follow the transfer of its own field. When it fails, UpdateData
  // returns FALSE, which is why the handlers stop at that point.
  DDV_MaxChars(pDX, m_strCustomSep, 1);
}

BOOL CDBSettingDlg::OnInitDialog() {
  // Filling the custom separator's box can send a change notice. The flag keeps
  // OnCustomSeparatorChange from answering it while the dialog is still being set up.
  m_bSettingCustom = true;
  CDialog::OnInitDialog();
  m_wndPreview.SetExtendedStyle(m_wndPreview.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_wndTab.InsertItem(0, LoadResString(IDS_DB_TAB).c_str());
  m_wndTab.InsertItem(1, LoadResString(IDS_TEXT_TAB).c_str());
  if (CWnd* pNames = GetDlgItem(static_cast<int>(IDC_FIRST_LINE_NAMES))) pNames->ShowWindow(SW_HIDE);

  // The comma, entry 2 of kSeparators, is the starting choice; the UpdateData below puts it on the
  // screen.
  m_nSepChoice = 2;
  CheckRadioButton(static_cast<int>(IDC_GENERAL_TABLE), static_cast<int>(IDC_QUERY_TABLE),
                   static_cast<int>(IDC_GENERAL_TABLE));
  m_nTableKind = 0;
  UpdateData(FALSE);
  m_bSettingCustom = false;

  // The database list is left unfilled here, since OnTabSelChange refuses to switch to that page.
  if (m_bTextOnly) {
    m_nPage = 1;
    m_wndTab.SetCurSel(1);
    ShowPage(1);
    return TRUE;
  }
  ShowPage(0);
  RefillDBList();
  const std::string defaultDB = DefaultDatabase();
  // Without a default the browse entry in row 0 is selected. Otherwise the default is expected in
  // row 1, where LoadRecentList's order puts it.
  if (defaultDB.empty()) {
    m_wndDBList.SetCurSel(0);
  } else if (m_wndDBList.GetCount() > 1) {
    std::string first;
    m_wndDBList.GetText(1, first);
    if (first == defaultDB) {
      m_wndDBList.SetCurSel(1);
      // SetCurSel sends no selection notice, so the handler is called directly to load the tables.
      OnDBListSelChange();
    }
  }
  return TRUE;
}

// ---- the recent databases -----------------------------------------------------------------------

void CDBSettingDlg::LoadRecentList() {
  m_recentDBs.clear();
  const std::string text = ::GetProfileString(kRecentSection, kRecentEntry, "");
  size_t start = 0;
  // Empty pieces are dropped: "a;;b;" gives "a" and "b". At the last piece end is the text's size,
  // so start becomes one more than the size and the loop ends.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(';', start), text.size());
    if (end > start) m_recentDBs.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::string defaultDB = DefaultDatabase();
  if (!defaultDB.empty()) {
    // Removing the path first moves the default to the front instead of listing the same spelling
    // twice.
    m_recentDBs.remove(defaultDB);
    m_recentDBs.push_front(defaultDB);
  }
}

void CDBSettingDlg::SaveRecentList() {
  std::string text;
  size_t n = 0;
  for (const std::string& path : m_recentDBs) {
    if (n++ == kMaxRecent) break;
    text += path;
    text += ';';
  }
  ::WriteProfileString(kRecentSection, kRecentEntry, text.c_str());
}

// Row 0 is the browse entry and the databases start at row 1, which the other handlers count on.
// LoadRecentList replaces m_recentDBs from the profile, so a change that was not saved first is
// lost here.
void CDBSettingDlg::RefillDBList() {
  m_wndDBList.ResetContent();
  m_wndDBList.AddString(LoadResString(IDS_DB_BROWSE).c_str());
  LoadRecentList();
  for (const std::string& path : m_recentDBs) m_wndDBList.AddString(path.c_str());
}

// ---- the database page --------------------------------------------------------------------------

void CDBSettingDlg::OnDBListSelChange() {
  const int sel = m_wndDBList.GetCurSel();
  // Row 0 is the browse entry and a negative value means no selection. Neither names a database,
  // and the empty name makes FillTableList leave its list empty.
  if (sel <= 0)
    m_strDatabase.clear();
  else
    m_wndDBList.GetText(sel, m_strDatabase);
  FillTableList();
}

void CDBSettingDlg::OnDBListDblClk() {
  if (m_wndDBList.GetCurSel() == 0) OnBrowseDatabase();
  // Works from m_strDatabase, which the selection handler sets, not from the row that was
  // double-clicked.
  FillTableList();
}

// Opens the chosen database just long enough to list its tables (kind 0) or its queries (kind 1),
// then closes it again.
void CDBSettingDlg::FillTableList() {
  CWaitCursor wait;
  m_wndTableList.ResetContent();
  if (m_strDatabase.empty()) return;
  try {
    // The same object serves one listing after another, so it is closed before it takes the next
    // file.
    if (m_database.IsOpen()) m_database.Close();
    OpenLabelDatabaseFile(m_database, m_strDatabase);
    if (m_nTableKind == 0) {
      // Both tables must be present to mark the address book. One alone proves nothing, so the
      // decision waits until the loop has seen all tables.
      bool bGroups = false, bItems = false;
      const std::string groups = LoadResString(IDS_GROUPS), items = LoadResString(IDS_ITEMS);
      for (int i = 0, n = m_database.GetTableDefCount(); i < n; ++i) {
        CDaoTableDefInfo info;
        m_database.GetTableDefInfo(i, info);
        if (info.m_lAttributes & dbSystemObject) continue;
        m_wndTableList.AddString(info.m_strName.c_str());
        bGroups = bGroups || info.m_strName == groups;
        bItems = bItems || info.m_strName == items;
      }
      // The built-in address book offers its table "Items" alone; a table whose name merely
      // begins with "Groups" stays.
      if (bGroups && bItems) {
        // The list box search ignores case, so the text found is read back and compared exactly
        // before the row is deleted.
        const int at = m_wndTableList.FindStringExact(-1, groups.c_str());
        std::string text;
        if (at >= 0 && m_wndTableList.GetText(at, text) >= 0 && text == groups)
          m_wndTableList.DeleteString(static_cast<UINT>(at));
      }
    } else {
      for (int i = 0, n = m_database.GetQueryDefCount(); i < n; ++i) {
        CDaoQueryDefInfo info;
        m_database.GetQueryDefInfo(i, info);
        // Action queries, such as an append or a delete, return no records that labels could use.
        if (info.m_nType == dbQSelect) m_wndTableList.AddString(info.m_strName.c_str());
      }
    }
    m_database.Close();
  } catch (CDaoException&) {
    // Any DAO error while opening or listing drops the path from the recent databases. Saving
    // comes before the refill because the refill reads the profile back. A path that is also the
    // registry's default is put in front again by LoadRecentList.
    Message(IDS_DB_MOVED);
    m_recentDBs.remove(m_strDatabase);
    SaveRecentList();
    RefillDBList();
    m_database.Close();
  }
}

void CDBSettingDlg::OnGeneralTable() {
  // A click on the kind already chosen does not open the database again.
  if (m_nTableKind == 0) return;
  m_nTableKind = 0;
  FillTableList();
}

void CDBSettingDlg::OnQueryTable() {
  if (m_nTableKind == 1) return;
  m_nTableKind = 1;
  FillTableList();
}

void CDBSettingDlg::OnTableListSelChange() {
  const int sel = m_wndTableList.GetCurSel();
  // Cleared first, so that the name is empty when no row is selected.
  m_strTableName.clear();
  if (sel >= 0) m_wndTableList.GetText(sel, m_strTableName);
}

void CDBSettingDlg::OnTableListDblClk() {
  const int sel = m_wndTableList.GetCurSel();
  if (sel < 0) {
    m_strTableName.clear();
    return;
  }
  m_wndTableList.GetText(sel, m_strTableName);
  // A double-click accepts the dialog at once, but still passes through the checks of OnOK.
  OnOK();
}

// Tries the file with a database object of its own, so m_database is not disturbed. A failure is
// reported here, with a separate message for an unrecognized format, and the caller only has to
// stop.
BOOL CDBSettingDlg::CanOpenDatabase(const std::string& path) {
  CDaoDatabase database;
  try {
    OpenLabelDatabaseFile(database, path);
    database.Close();
    return TRUE;
  } catch (CDaoException& e) {
    Message(e.m_pErrorInfo->m_lErrorCode == DAO_UNRECOGNIZED_FORMAT ? IDS_DB_UNSUPPORTED
                                                                    : IDS_DB_CANNOT_OPEN);
    return FALSE;
  }
}

void CDBSettingDlg::OnBrowseDatabase() {
  const std::string filter = LoadResString(IDS_DB_FILTER);
  CFileDialog dlg(TRUE, "mdb", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
  if (dlg.DoModal() != IDOK) return;
  const std::string path = dlg.GetPathName();
  // Both tests come before any change, so a refused or unreadable file never enters the recent
  // databases.
  if (RefusedForLink(path) || !CanOpenDatabase(path)) return;

  // The path goes to the top of the recent databases, once (its spelling as chosen now).
  for (int i = m_wndDBList.GetCount() - 1; i >= 1; --i) {
    std::string text;
    m_wndDBList.GetText(i, text);
    // Counting down keeps the rows still to be visited at their indexes after a deletion.
    if (EqualsIgnoreCase(text, path)) m_wndDBList.DeleteString(static_cast<UINT>(i));
  }
  m_wndDBList.InsertString(1, path.c_str());
  // The list box now has the wanted order, so the recent databases are rebuilt from it, leaving
  // out the browse entry.
  m_recentDBs.clear();
  for (int i = 1, n = m_wndDBList.GetCount(); i < n; ++i) {
    std::string text;
    m_wndDBList.GetText(i, text);
    m_recentDBs.push_back(text);
  }
  SaveRecentList();
  RefillDBList();
  // The path may no longer be in row 1, because the refill puts the default database first. It is
  // therefore looked up by name.
  for (int i = 1, n = m_wndDBList.GetCount(); i < n; ++i) {
    std::string text;
    m_wndDBList.GetText(i, text);
    if (EqualsIgnoreCase(text, path)) {
      m_wndDBList.SetCurSel(i);
      OnDBListSelChange();
      break;
    }
  }
}

// ---- the text-file page -------------------------------------------------------------------------

bool CDBSettingDlg::RefusedForLink(const std::string& text) {
  // The recent list closes each path with ";", so a path containing one would be read back as two.
  if (text.find(';') == std::string::npos) return false;
  Message(IDS_NOT_IN_LINK);
  return true;
}

void CDBSettingDlg::OnBrowseTextFile() {
  const std::string filter = LoadResString(IDS_TEXT_FILTER);
  CFileDialog dlg(TRUE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
  if (dlg.DoModal() != IDOK) return;
  const std::string path = dlg.GetPathName();
  if (RefusedForLink(path)) return;
  // Fetches the other controls first, so that the UpdateData(FALSE) below does not undo what the
  // user typed. The new path is stored afterwards, since this transfer would replace it with the
  // old text.
  if (!UpdateData(TRUE)) return;
  m_strTextFile = path;
  const std::string ext = dlg.GetFileExt();
  // A file "a.csv" gives 2, the comma; "a.tab" gives 3, the tab; "a.dat" gives 4, the user's own
  // separator.
  m_nSepChoice = ext == "txt" || ext == "csv" ? 2 : ext == "tab" ? 3 : 4;
  m_bSettingCustom = true;
  UpdateData(FALSE);
  m_bSettingCustom = false;
  PreviewTextFile();
}

void CDBSettingDlg::OnSeparatorClicked(UINT nID) {
  // The position in this array is the value of m_nSepChoice, so its order must match kSeparators.
  // IDC_COMMA, for example, stands at 2, and kSeparators[2] is ",".
  constexpr UINT kOrder[] = {IDC_SEMICOLON, IDC_SPACE, IDC_COMMA, IDC_TAB_SEPARATOR, IDC_CUSTOM};
  for (int i = 0; i < 5; ++i)
    if (kOrder[i] == nID) m_nSepChoice = i;
  // The transfer rewrites the custom separator's box too; the flag keeps that from starting a
  // second preview.
  m_bSettingCustom = true;
  UpdateData(FALSE);
  m_bSettingCustom = false;
  PreviewTextFile();
}

void CDBSettingDlg::OnCustomSeparatorChange() {
  // Changes made by the dialog's own transfers are ignored; only typing goes on from here.
  if (m_bSettingCustom) return;
  const std::string typed = GetDlgItemText(static_cast<int>(IDC_CUSTOM_SEPARATOR));
  // "$" closes the separator in the document's data link; the four separators of their own have
  // their own choices, which the link can hold.
  int choice = -1;
  for (int i = 0; i < 4; ++i)
    if (typed == kSeparators[i]) choice = i;
  // Typing "," gives choice 2: the comma's button is checked and the box is emptied, without a
  // message. Typing "$" shows the message and empties the box, but leaves the choice as it was.
  if (typed.find('$') != std::string::npos || choice >= 0) {
    if (choice < 0) Message(IDS_NOT_IN_LINK);
    if (!UpdateData(TRUE)) return;
    // Set after UpdateData(TRUE), which would otherwise overwrite it with the button still checked
    // on the screen.
    if (choice >= 0) m_nSepChoice = choice;
    m_strCustomSep.clear();
    m_bSettingCustom = true;
    UpdateData(FALSE);
    m_bSettingCustom = false;
  }
  PreviewTextFile();
}

void CDBSettingDlg::PreviewTextFile() {
  // A separator that is too long fails here, and the earlier preview stays.
  if (!UpdateData(TRUE)) return;
  m_textLines.clear();
  if (m_strTextFile.empty()) return;
  const std::string separator = LabelSeparator(m_nSepChoice, m_strCustomSep);
  m_wndPreview.DeleteAllItems();
  // Deleting column 0 moves the others down, so repeating it until it fails removes them all.
  while (m_wndPreview.DeleteColumn(0)) {
  }

  // The file's records, prepared as the view's text source prepares them (a file that has gone
  // since it was chosen, or is too large to be a source, previews empty).
  m_nTextFields = 0;
  if (ReadTextRecords(m_strTextFile, separator, m_textLines, m_nTextFields) != TextSourceRead::kRead) {
    m_textLines.clear();
    m_nTextFields = 0;
  }
  char heading[64];
  const std::string format = LoadResString(IDS_FIELD_N);
  for (int i = 0; i < m_nTextFields; ++i) {
    // The resource text is used as the format and must take exactly one integer. Headings count
    // from 1, and longer ones are cut to 63 characters.
    std::snprintf(heading, sizeof heading, format.c_str(), i + 1);
    m_wndPreview.InsertColumn(i, heading, LVCFMT_LEFT, 100);
  }
  int row = 0;
  for (const std::string& line : m_textLines) {
    const std::vector<std::string> values = SplitTextRecord(line, separator, m_nTextFields);
    // The first value creates the row and the others are set as its further columns. A record with
    // fewer values than there are columns leaves the remaining cells blank.
    m_wndPreview.InsertItem(row, values.empty() ? "" : values[0].c_str());
    for (int col = 1; col < m_nTextFields && col < static_cast<int>(values.size()); ++col)
      m_wndPreview.SetItemText(row, col, values[col].c_str());
    ++row;
  }
}

// ---- pages and OK -------------------------------------------------------------------------------

void CDBSettingDlg::ShowPage(int page) {
  SetWindowText(LoadResString(page == 0 ? IDS_DB_CAPTION : IDS_TEXT_CAPTION));
  for (UINT id : kDatabasePage)
    if (CWnd* p = GetDlgItem(static_cast<int>(id))) p->ShowWindow(page == 0 ? SW_SHOW : SW_HIDE);
  for (UINT id : kTextPage)
    if (CWnd* p = GetDlgItem(static_cast<int>(id))) p->ShowWindow(page == 0 ? SW_HIDE : SW_SHOW);
  m_nPage = page;
}

void CDBSettingDlg::OnTabSelChange(NMHDR*, LRESULT* pResult) {
  const int page = m_wndTab.GetCurSel();
  // The tab control has already switched when this notice arrives, so a refusal has to select tab
  // 1 again. The controls of the text page were never hidden.
  if (m_bTextOnly && page == 0) {
    Message(IDS_DB_TEXT_ONLY);
    m_wndTab.SetCurSel(1);
  } else {
    ShowPage(page);
  }
  if (pResult) *pResult = 0;
}

void CDBSettingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_nPage == 0) {
    const int db = m_wndDBList.GetCurSel();
    // The browse entry in row 0 does not count as a chosen database.
    if (db <= 0) {
      Message(IDS_DB_ASK_DATABASE);
      GotoDlgCtrl(&m_wndDBList);
      return;
    }
    const int table = m_wndTableList.GetCurSel();
    if (table < 0) {
      Message(IDS_DB_ASK_TABLE);
      GotoDlgCtrl(&m_wndTableList);
      return;
    }
    // Both names are read from the lists again, so the result is what is selected now, whichever
    // handlers ran before.
    m_wndDBList.GetText(db, m_strDatabase);
    m_wndTableList.GetText(table, m_strTableName);
    // An accepted database moves to the front of the recent ones, and is the last to be dropped by
    // the limit on saving.
    m_recentDBs.remove(m_strDatabase);
    m_recentDBs.push_front(m_strDatabase);
    SaveRecentList();
    EndDialog(IDOK);
    return;
  }
  // Only a file name is required; the file is not opened again here.
  if (m_strTextFile.empty()) {
    Message(IDS_DB_ASK_TEXT_FILE);
    return;
  }
  EndDialog(IDOK);
}
