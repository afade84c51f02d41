// Label creation: a one-page drawing becomes a label design on the default database (the shipped
// address book unless the user chose another), with the label bar and the label tool. A drawing of
// several pages cannot be a label design; its current page can go into a new drawing instead. The
// page's objects are handed to that drawing directly, so that whatever the user keeps on the
// system clipboard stays there.
#include <string>

#include "labels/label_source.h"
#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/archive/exception.h"
#include "platform/framework/cursor.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/message_box.h"
#include "platform/system/registry.h"
#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "shell/registry_key.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT ID_LABEL_CREATE = 33318;
constexpr UINT IDS_OBJECT_NOT_CREATED = 102;
constexpr UINT IDS_FORMAT_NOT_SUPPORTED = 59711;
constexpr UINT IDS_LABEL_DATABASE_RETRY = 59720;  // "ﾃﾞｰﾀﾍﾞｰｽが開けません。..."
constexpr UINT IDS_LABELING_ERROR = 59721;        // its caption
constexpr UINT IDS_NO_OBJECTS_TO_CARRY = 59764;
constexpr UINT IDS_MULTIPAGE = 59765;
constexpr UINT IDS_LABEL = 59766;
constexpr int kRepaintMargin = 50;  // pixels around the selection given up before a paste

// A value of the default database, written as the shipped default first when it is missing. An
// empty value names no database (the first update of a label window makes the values empty), so
// it is given the shipped default too.
std::string ReadDefaultValue(CRegistryKey& key, const char* name, const char* shipped) {
  std::string value;
  if (!key.QueryString(kLabelDBKey, name, value) || value.empty()) {
    key.SetString(kLabelDBKey, name, shipped);
    value.clear();
    key.QueryString(kLabelDBKey, name, value);
  }
  return value;
}

}  // namespace

void CDrawView::OnLabelCreate() {
  CMainFrame* pMain = GetMainFrame();
  if (pMain) {
    pMain->CheckToolBoxButton(ID_LABEL_CREATE);
    pMain->UpdateLabelBar(TRUE);
  }
  CWaitCursor wait;
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;

  if (pDoc->GetPageCount() > 1) {
    if (vel::ShowMessageBox(nullptr, LoadResString(IDS_MULTIPAGE), LoadResString(IDS_LABEL),
                            MB_YESNO | MB_ICONQUESTION) == IDYES)
      CopyToNewDocument();
    return;
  }

  if (m_bLabelMode) {
    // Hidden label fields come back with the select tool; otherwise the command switches between
    // the label tool and the select tool.
    if (m_bHideLabels) {
      m_bHideLabels = FALSE;
      if (pMain) pMain->UpdateLabelBar(TRUE);
      if (GetSafeHwnd()) Invalidate();
      OnToolSelect();
    } else if (m_toolMode != kToolLabel) {
      ChooseTool(kToolLabel);
    } else {
      OnToolSelect();
    }
    return;
  }

  // The document's own link in a window with page tabs, else the registry's default database.
  CChildFrame* pFrame = GetChildFrame();
  const BOOL bPageTabs = pFrame ? pFrame->m_bPageTabs : TRUE;
  CRegistryKey key(HKEY_CURRENT_USER);
  const std::string registryPath = ReadDefaultValue(key, kLabelDBPathValue, kDefaultLabelDatabase);
  const std::string registryTable = ReadDefaultValue(key, kLabelDBTableValue, kDefaultLabelTable);
  m_nLabelSource = kLabelSourceDatabase;
  m_strLabelDBPath = bPageTabs ? pDoc->m_dataPath : registryPath;
  if (m_strLabelDBPath.empty()) m_strLabelDBPath = registryPath;
  m_strLabelTable = bPageTabs ? pDoc->m_tableName : registryTable;
  if (m_strLabelTable.empty()) m_strLabelTable = registryTable;
  m_strLabelSQL = LabelTableSQL(m_strLabelTable);
  // The question below says that nothing opened; the reason is not shown first.
  m_bLabelMode = OpenDefaultLabelDatabase(FALSE);

  if (m_bLabelMode) {
    if (pFrame) pFrame->ShowPageTabs(FALSE);
    if (GetSafeHwnd()) Invalidate();
    if (pMain) pMain->UpdateLabelBar(TRUE);
    if (m_toolMode == kToolLabel) return;
    ChooseTool(kToolLabel);
  } else if (vel::ShowMessageBox(nullptr, LoadResString(IDS_LABEL_DATABASE_RETRY),
                                 LoadResString(IDS_LABELING_ERROR), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    ChooseLabelDatabase();
  } else {
    OnToolSelect();
  }
  if (!pDoc->m_templatePath.empty()) BuildLabelCells();
}

void CDrawView::CopyToNewDocument() {
  // The text-box tool's open edit takes the command as it takes Edit > Copy.
  if (m_toolMode == kToolTextBox) {
    OnEditCopy();
    return;
  }
  CDrawDoc* pDoc = GetDocument();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  CMainFrame* pMain = GetMainFrame();
  if (!pPage || !pMain) return;
  // Deleted objects wait hidden on the page for their undo: they stay behind.
  CDrawObjList objects;
  for (CDrawObj* pObj : pPage->m_objects)
    if (!pObj->m_bHidden) objects.push_back(pObj);
  if (objects.empty()) {
    AfxMessageBox(LoadResString(IDS_NO_OBJECTS_TO_CARRY));
    return;
  }
  NumberGroupsInList(objects);
  pMain->m_newDocData.Empty();
  if (!CacheObjectList(pMain->m_newDocData, pPage, objects, FALSE)) {
    pMain->m_newDocData.Empty();
    return;
  }
  pMain->m_bPasteIntoNewDoc = TRUE;
  pMain->SendMessage(WM_COMMAND, ID_FILE_NEW);
  // The new drawing's view has taken the objects; when no drawing came up, nothing is left
  // waiting for the next one.
  pMain->m_bPasteIntoNewDoc = FALSE;
  pMain->m_newDocData.Empty();
}

void CDrawView::PasteIntoNewDocument() {
  CMainFrame* pMain = GetMainFrame();
  if (!pMain) return;
  if (m_toolMode == kToolTextBox) {
    OnEditPaste();
    return;
  }
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  COleDataObject data;
  data.Attach(pMain->m_newDocData);

  OnUpdate(nullptr, kHintSelection, nullptr);
  CRect area;
  GetSelectionBounds(area, FALSE);
  area.InflateRect(kRepaintMargin, kRepaintMargin);
  if (GetSafeHwnd()) InvalidateRect(&area);
  m_selection.clear();
  const bool bNative = data.IsDataAvailable(m_cfDraw);
  try {
    if (bNative)
      PasteNative(&data);
    else if (!pMain->m_newDocData.CachedData().empty())
      PasteEmbedded(&data, CPoint(0, 0));
  } catch (CException&) {
    m_selection.clear();
    AfxMessageBox(LoadResString(bNative ? IDS_FORMAT_NOT_SUPPORTED : IDS_OBJECT_NOT_CREATED));
  }
  pDoc->SetModifiedFlag(TRUE);
  pMain->m_bPasteIntoNewDoc = FALSE;
  pMain->m_newDocData.Empty();
}
