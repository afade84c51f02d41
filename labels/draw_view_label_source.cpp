// The drawing view's label data source: an Access table or select query, or a delimited text file.
// A source that does not open leaves the view out of label mode with a message, keeping its path
// and table (so the document's data link survives a file that is only missing or locked for now),
// and the document stays open so that another source can be chosen.
#include <string>
#include <vector>

#include "labels/db_setting_dlg.h"
#include "labels/label_source.h"
#include "labels/text_record_set.h"
#include "model/draw_doc.h"
#include "platform/dao/dao.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/system/registry.h"
#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "shell/registry_key.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT kIdsCannotOpenDatabase = 59582;  // "ﾃﾞｰﾀﾍﾞｰｽが開けません。"
constexpr UINT kIdsDatabaseOpenError = 59583;   // its caption
constexpr UINT kIdsUseAsDefault = 59642;
constexpr UINT kIdsNoDatabaseOrTable = 59716;
constexpr UINT kIdsGroups = 59717;
constexpr UINT kIdsItems = 59718;
constexpr UINT kIdsQueryNotOpened = 59719;
constexpr UINT kIdsCancelled = 59723;
constexpr UINT kIdsTextFileMissing = 59724;
constexpr UINT kIdsDatabaseChangeFailed = 59728;
constexpr UINT kIdsTextFileTooLarge = 60044;

// Opens the database and the recordset over the SQL; TRUE when the database is the built-in
// address book. Throws CDaoException.
BOOL OpenDatabaseTable(CDaoDatabase& db, CDaoRecordset& rs, const std::string& path, const std::string& sql) {
  OpenLabelDatabaseFile(db, path);
  rs.m_pDatabase = &db;
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, sql, dbReadOnly);
  const std::string groups = LoadResString(kIdsGroups), items = LoadResString(kIdsItems);
  bool hasGroups = false, hasItems = false;
  const short n = db.GetTableDefCount();
  for (short i = 0; i < n; ++i) {
    CDaoTableDefInfo info;
    db.GetTableDefInfo(i, info);
    if (info.m_lAttributes & dbSystemObject) continue;
    hasGroups = hasGroups || info.m_strName == groups;
    hasItems = hasItems || info.m_strName == items;
  }
  return hasGroups && hasItems;
}

void ReportDaoOpenFailure(int code) {
  if (code == 3061)
    AfxMessageBox(LoadResString(kIdsQueryNotOpened));
  else
    vel::ShowMessageBox(nullptr, LoadResString(kIdsCannotOpenDatabase), LoadResString(kIdsDatabaseOpenError),
                        MB_OK | MB_ICONERROR);
}

void CloseLabelDatabase(CDrawView& view) {
  if (view.m_labelRS.IsOpen()) view.m_labelRS.Close();
  if (view.m_labelDB.IsOpen()) view.m_labelDB.Close();
}

void ShowLabelBar(BOOL bShow) {
  if (CMainFrame* pMain = GetMainFrame()) pMain->UpdateLabelBar(bShow);
}

// The database source of the view's state. Without bReport a failure says nothing (a second try
// follows).
BOOL OpenDatabaseSource(CDrawView& view, BOOL bReport) {
  if (view.m_strLabelDBPath.empty() || view.m_strLabelTable.empty()) {
    if (bReport) AfxMessageBox(LoadResString(kIdsNoDatabaseOrTable));
    return FALSE;
  }
  CloseLabelDatabase(view);
  try {
    view.m_bAddressBook =
        OpenDatabaseTable(view.m_labelDB, view.m_labelRS, view.m_strLabelDBPath, view.m_strLabelSQL);
    return TRUE;
  } catch (CDaoException& e) {
    CloseLabelDatabase(view);
    view.m_bAddressBook = FALSE;
    ShowLabelBar(FALSE);
    if (bReport) ReportDaoOpenFailure(e.m_pErrorInfo->m_lErrorCode);
    return FALSE;
  }
}

// The text file of the view's state read into its records; FALSE, and the reason shown, when it
// cannot be read.
BOOL LoadTextSource(CDrawView& view) {
  std::vector<std::string> lines;
  int nFields = 0;
  switch (
      ReadTextRecords(ResolveLabelDatabasePath(view.m_strLabelDBPath), view.m_strSeparator, lines, nFields)) {
    case TextSourceRead::kRead:
      view.m_textRecords.Load(lines, view.m_strSeparator, nFields);
      return TRUE;
    case TextSourceRead::kTooLarge:
      AfxMessageBox(LoadResString(kIdsTextFileTooLarge));
      return FALSE;
    case TextSourceRead::kMissing:
      break;
  }
  AfxMessageBox(LoadResString(kIdsTextFileMissing));
  return FALSE;
}

// A text file's source taken from the settings dialog's choice; FALSE when the data link could
// not hold it.
BOOL TakeTextChoice(CDrawView& view, const CDBSettingDlg& dlg) {
  int nChoice = dlg.m_nSepChoice;
  std::string strCustom = dlg.m_strCustomSep;
  NormalizeSeparatorChoice(nChoice, strCustom);
  if (!CanStoreLabelSource(dlg.m_strTextFile, std::string(), nChoice, strCustom)) {
    ReportUnstorableLabelSource();
    return FALSE;
  }
  CloseLabelDatabase(view);
  view.m_bAddressBook = FALSE;
  view.m_nLabelSource = kLabelSourceText;
  view.m_nSeparator = nChoice;
  view.m_strSeparator = LabelSeparator(nChoice, strCustom);
  view.m_strLabelDBPath = dlg.m_strTextFile;
  view.m_strLabelTable.clear();
  view.m_textRecords.Load(dlg.m_textLines, view.m_strSeparator, dlg.m_nTextFields);
  view.m_bLabelMode = TRUE;
  return TRUE;
}

}  // namespace

long CDrawView::GetLabelRecordCount() const {
  if (m_nLabelSource == kLabelSourceText) return m_textRecords.GetRecordCount();
  if (!m_labelRS.IsOpen()) return 0;
  try {
    return m_labelRS.GetRecordCount();
  } catch (CDaoException&) {
    return 0;
  }
}

BOOL CDrawView::OpenLabelDataSource() {
  CWaitCursor wait;
  if (m_nLabelSource == kLabelSourceDatabase) return OpenDatabaseSource(*this, TRUE);
  if (m_nLabelSource != kLabelSourceText) return TRUE;

  if (LoadTextSource(*this)) {
    CloseLabelDatabase(*this);
    m_bAddressBook = FALSE;
    m_bLabelMode = TRUE;
    return TRUE;
  }
  // The file has gone: another one is chosen on the text-file page.
  return ChooseLabelTextFile(*this, kIdsCancelled);
}

BOOL ChooseLabelTextFile(CDrawView& view, UINT nCancelledMessage) {
  CDBSettingDlg dlg(&view);
  dlg.m_bTextOnly = TRUE;
  if (dlg.DoModal() != IDOK) {
    if (nCancelledMessage) AfxMessageBox(LoadResString(nCancelledMessage));
    return FALSE;
  }
  if (!TakeTextChoice(view, dlg)) return FALSE;
  if (CChildFrame* pFrame = view.GetChildFrame()) pFrame->ShowPageTabs(FALSE);
  if (view.GetSafeHwnd()) view.Invalidate();
  ShowLabelBar(TRUE);
  view.OnToolSelect();
  if (CDrawDoc* pDoc = view.GetDocument()) pDoc->SetModifiedFlag();
  return TRUE;
}

void CDrawView::OpenLabelDatabase() {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  CChildFrame* pFrame = GetChildFrame();
  // A view outside a frame of its own is no label window: it opens the default only as the
  // document says.
  const BOOL bPageTabs = pFrame ? pFrame->m_bPageTabs : TRUE;
  const int kind = pDoc->m_dataLinkKind;

  if (kind != 0 && bPageTabs) {
    if (kind != 1) {
      m_bLabelMode = FALSE;
      return;
    }
    m_strLabelDBPath = pDoc->m_dataPath;
    m_strLabelTable.clear();
    m_nSeparator = pDoc->m_separatorIndex;
    m_strSeparator = LabelSeparator(pDoc->m_separatorIndex, pDoc->m_separator);
    m_nLabelSource = kLabelSourceText;
    // A file that cannot be opened leaves the drawing open without label mode.
    m_bLabelMode = OpenLabelDataSource();
    return;
  }

  // The registry's default database; a value that is missing is made, empty.
  CRegistryKey key(HKEY_CURRENT_USER);
  std::string registryPath, registryTable;
  if (!key.QueryString(kLabelDBKey, kLabelDBPathValue, registryPath))
    key.SetString(kLabelDBKey, kLabelDBPathValue, "");
  if (!key.QueryString(kLabelDBKey, kLabelDBTableValue, registryTable))
    key.SetString(kLabelDBKey, kLabelDBTableValue, "");
  m_strLabelDBPath = bPageTabs ? pDoc->m_dataPath : registryPath;
  m_strLabelTable = bPageTabs ? pDoc->m_tableName : registryTable;
  m_nLabelSource = kLabelSourceDatabase;
  m_strLabelSQL = LabelTableSQL(m_strLabelTable);
  if (pFrame) pFrame->ShowPageTabs(FALSE);
  m_bLabelMode = OpenDefaultLabelDatabase(TRUE);
  // Nothing opened: the drawing stays open as it is, its link as the document has it.
  if (!m_bLabelMode && pFrame) pFrame->ShowPageTabs(TRUE);
}

BOOL CDrawView::OpenDefaultLabelDatabase(BOOL bReport) {
  CWaitCursor wait;
  if (OpenDatabaseSource(*this, FALSE)) return TRUE;

  // Once more with the address book below the common files.
  const std::string path = m_strLabelDBPath, table = m_strLabelTable, sql = m_strLabelSQL;
  m_strLabelDBPath = GetFallbackLabelDatabase();
  m_strLabelTable = LoadResString(kIdsItems);
  m_strLabelSQL = LabelTableSQL(m_strLabelTable);
  if (OpenDatabaseSource(*this, bReport)) return TRUE;
  m_strLabelDBPath = path;
  m_strLabelTable = table;
  m_strLabelSQL = sql;
  return FALSE;
}

void CDrawView::ChooseLabelDatabase() {
  CDBSettingDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;

  // The view's source changes only once the chosen one is known to open.
  if (dlg.m_nPage == kLabelSourceDatabase) {
    const std::string path = dlg.m_strDatabase, table = dlg.m_strTableName;
    if (path.empty() || table.empty()) {
      AfxMessageBox(LoadResString(kIdsDatabaseChangeFailed));
      OnToolSelect();
      return;
    }
    if (!CanStoreLabelSource(path, table, 0, std::string())) {
      ReportUnstorableLabelSource();
      return;
    }
    {
      CWaitCursor wait;
      CDaoDatabase db;
      CDaoRecordset rs(&db);
      try {
        OpenDatabaseTable(db, rs, path, LabelTableSQL(table));
      } catch (CDaoException& e) {
        ReportDaoOpenFailure(e.m_pErrorInfo->m_lErrorCode);
        return;
      }
    }
    m_nLabelSource = kLabelSourceDatabase;
    m_strLabelDBPath = path;
    m_strLabelTable = table;
    m_strLabelSQL = LabelTableSQL(table);
    m_bLabelMode = OpenLabelDataSource();
    if (!m_bLabelMode) return;
    if (AfxMessageBox(LoadResString(kIdsUseAsDefault), MB_YESNO) == IDYES) {
      CRegistryKey key(HKEY_CURRENT_USER);
      key.SetString(kLabelDBKey, kLabelDBPathValue, path.c_str());
      key.SetString(kLabelDBKey, kLabelDBTableValue, table.c_str());
    }
  } else if (!TakeTextChoice(*this, dlg)) {
    return;
  }

  if (CChildFrame* pFrame = GetChildFrame()) pFrame->ShowPageTabs(FALSE);
  if (GetSafeHwnd()) Invalidate();
  ShowLabelBar(TRUE);
  if (m_toolMode != kToolLabel) ChooseTool(kToolLabel);
}
