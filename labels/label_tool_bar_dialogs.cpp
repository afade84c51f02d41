// The label bar's template edit and database selection: the print template dialog over the view's
// label-cell table, and another database (or text file) for a drawing that holds labels, through
// the new database connection dialog.
#include <algorithm>
#include <list>
#include <string>

#include "labels/label_source.h"
#include "labels/label_text_box.h"
#include "labels/label_tool_bar.h"
#include "labels/new_connection_dlg.h"
#include "labels/print_template_dlg.h"
#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/base/path.h"
#include "platform/dao/dao.h"
#include "platform/framework/cursor.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/system/registry.h"
#include "shell/main_frame.h"
#include "shell/registry_key.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_CANNOT_OPEN_DATABASE = 59582;
constexpr UINT IDS_DATABASE_OPEN_ERROR = 59583;
constexpr UINT IDS_CHANGE_CANCELLED = 59640;
constexpr UINT IDS_NOT_SUPPORTED = 59641;
constexpr UINT IDS_USE_AS_DEFAULT = 59642;
constexpr UINT IDS_DATABASE_FILTER = 59722;
// The longest initial file name the file dialog takes.
constexpr size_t kMaxInitialName = 259;

// The path cut to the file dialog's length, never inside a character.
std::string InitialFileName(const std::string& path) {
  if (path.size() <= kMaxInitialName) return path;
  size_t end = kMaxInitialName;
  while (end > 0 && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) --end;
  return path.substr(0, end);
}

// Whether the file opens as a database; otherwise the reason is shown.
bool CanOpenAsDatabase(const std::string& path) {
  CWaitCursor wait;
  CDaoDatabase database;
  try {
    database.Open(path, FALSE, FALSE, "");
    database.Close();
    return true;
  } catch (CDaoException& e) {
    if (e.m_pErrorInfo->m_lErrorCode == DAO_UNRECOGNIZED_FORMAT)
      AfxMessageBox(LoadResString(IDS_NOT_SUPPORTED));
    else
      vel::ShowMessageBox(nullptr, LoadResString(IDS_CANNOT_OPEN_DATABASE),
                          LoadResString(IDS_DATABASE_OPEN_ERROR), MB_OK | MB_ICONERROR);
    return false;
  }
}

// Whether the current page holds a label field that is neither hidden nor inside a group.
bool HasVisibleLabel(CDrawDoc* pDoc) {
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  if (!pPage) return false;
  return std::any_of(pPage->m_objects.begin(), pPage->m_objects.end(), [](const CDrawObj* pObj) {
    return !pObj->m_bHidden && !pObj->m_bGrouped && dynamic_cast<const CLabelTextBox*>(pObj);
  });
}

// The database source of a view, as far as a change of database touches it.
struct DatabaseSource {
  std::string path, table, sql, filter, rsFilter;
  std::list<DWORD> selected;
  BOOL bAllRecords;

  explicit DatabaseSource(const CDrawView& view)
      : path(view.m_strLabelDBPath),
        table(view.m_strLabelTable),
        sql(view.m_strLabelSQL),
        filter(view.m_strLabelFilter),
        rsFilter(view.m_labelRS.m_strFilter),
        selected(view.m_selectedRecords),
        bAllRecords(view.m_bAllRecords) {}
  void Restore(CDrawView& view) const {
    view.m_strLabelDBPath = path;
    view.m_strLabelTable = table;
    view.m_strLabelSQL = sql;
    view.m_strLabelFilter = filter;
    view.m_labelRS.m_strFilter = rsFilter;
    view.m_selectedRecords = selected;
    view.m_bAllRecords = bAllRecords;
  }
};

}  // namespace

void CLabelToolBar::OnTemplateEdit() {
  CDrawView* pView = m_pView;
  CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (!pDoc) return;
  CPrintTemplateDlg dlg(pView);
  dlg.m_strTemplatePath = pDoc->m_templatePath;
  dlg.m_pView = pView;
  if (dlg.DoModal() != IDOK) return;

  // The table takes the picture's cells up to the shorter of the two; an entry the picture has no
  // cell for (the template lost objects, or did not open) no longer prints.
  const int cells = pView->m_pLabelCells ? pView->m_nLabelCells : 0;
  const int paired = std::min(cells, dlg.m_wndSheet.m_nCells);
  for (int k = 0; k < cells; ++k) {
    LabelCell& cell = pView->m_pLabelCells[k];
    cell.m_nOrder = k < paired ? dlg.m_wndSheet.m_pCells[k].m_nOrder : 0;
    cell.m_bPrint = k < paired ? dlg.m_wndSheet.m_pCells[k].m_bPrint : 0;
  }
  pView->m_nCellOrder = dlg.m_nOrder;
}

void CLabelToolBar::OnSelectDatabase() {
  CDrawView* pView = m_pView;
  CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (!pDoc || !pView->m_bLabelMode) return;
  if (!HasVisibleLabel(pDoc)) {
    // No label to keep: the source is chosen as the first one was.
    pView->ChooseLabelDatabase();
    return;
  }
  if (pView->m_nLabelSource == kLabelSourceText) {
    ChooseLabelTextFile(*pView, 0);
    return;
  }
  if (pView->m_nLabelSource != kLabelSourceDatabase) return;

  const std::string filter = LoadResString(IDS_DATABASE_FILTER);
  const std::string initial = InitialFileName(pView->m_strLabelDBPath);
  CFileDialog fileDlg(TRUE, "mdb", initial.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(),
                      pView);
  if (fileDlg.DoModal() != IDOK) return;
  const std::string path = fileDlg.GetPathName();
  if (path.empty()) {
    AfxMessageBox(LoadResString(IDS_CHANGE_CANCELLED));
    return;
  }
  if (!CanStoreLabelSource(path, std::string(), 0, std::string())) {
    ReportUnstorableLabelSource();
    return;
  }
  if (!CanOpenAsDatabase(path)) return;

  CNewDBConnectDlg dlg(pView);
  dlg.m_strNewPath = path;
  dlg.m_strOldPath = m_strDBPath;
  dlg.m_strOldTable = m_strTable;
  dlg.m_pView = pView;
  dlg.m_pDoc = pDoc;
  dlg.m_bCompact = TRUE;
  if (dlg.DoModal() != IDOK) return;
  const std::string table = dlg.m_strNewTable;

  // The new source opens before anything else takes it: the previous one's query, filter and
  // chosen records name the old table's fields and rows, so they go with it.
  const DatabaseSource previous(*pView);
  BOOL bOpened = FALSE;
  if (CanStoreLabelSource(path, table, 0, std::string())) {
    pView->m_strLabelDBPath = path;
    pView->m_strLabelTable = table;
    pView->m_strLabelSQL = LabelTableSQL(table);
    pView->m_strLabelFilter.clear();
    pView->m_labelRS.m_strFilter.clear();
    pView->m_selectedRecords.clear();
    pView->m_bAllRecords = TRUE;
    bOpened = pView->OpenLabelDataSource();
  } else {
    ReportUnstorableLabelSource();
  }
  if (!bOpened) {
    // The previous source comes back, with the labels as they were, and no default is written.
    previous.Restore(*pView);
    dlg.RevertLabels();
    pView->m_bLabelMode = pView->OpenLabelDataSource();
    if (pView->m_bLabelMode)
      if (CMainFrame* pMain = GetMainFrame()) pMain->UpdateLabelBar(TRUE);
    if (pView->GetSafeHwnd()) pView->Invalidate();
    return;
  }
  pView->m_bLabelMode = TRUE;
  if (AfxMessageBox(LoadResString(IDS_USE_AS_DEFAULT), MB_YESNO) == IDYES) {
    CRegistryKey key(HKEY_CURRENT_USER);
    key.SetString(kLabelDBKey, kLabelDBPathValue, path.c_str());
    key.SetString(kLabelDBKey, kLabelDBTableValue, table.c_str());
  }
  pView->m_nLabelField = 0;
  pDoc->m_nQueryRows = 0;

  m_strSourceName = PathWithoutExtension(PathFilePart(path));
  m_strDBPath = path;
  m_strTable = table;
  FillFieldCombo();
  if (pView->GetSafeHwnd()) pView->Invalidate();
  pDoc->SetModifiedFlag();
}
