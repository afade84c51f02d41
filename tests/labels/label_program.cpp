/*
 * Runs the drawing program inside a test. The constructor brings up the application, its one
 * template and the main frame, in that order. Drawings then open through that template, and a
 * drawing's view can be switched to a table of a label database. The free functions work without a
 * LabelProgram: two use the current user's registry, one reads a list's headings.
 */
#include "tests/labels/label_program.h"

#include "labels/label_source.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/window_seams.h"
#include "platform/system/registry.h"
#include "res/resources.h"
#include "shell/child_frame.h"
#include "shell/registry_key.h"
#include "tests/common/test_env.h"

namespace ltest {

namespace {
constexpr UINT kMainFrameId = 110;
constexpr UINT kDrawTypeId = 129;
}  // namespace

LabelProgram::LabelProgram() {
  RegisterProgramResources();
  app.SetRegistryKey("Korvanthel\\Vellora30");
  drawTemplate = new CMultiDocTemplate(kDrawTypeId, RUNTIME_CLASS(CDrawDoc), RUNTIME_CLASS(CChildFrame),
                                       RUNTIME_CLASS(CDrawView));
  app.AddDocTemplate(drawTemplate);
  app.m_pDrawTemplate = drawTemplate;
  main = new CMainFrame;
  // If the frame fails to load, construction still completes, with main set but m_pMainWnd not
  // assigned here.
  if (main->LoadFrame(kMainFrameId)) {
    app.m_pMainWnd = main;
    main->MoveWindow(0, 0, 1200, 900);
    main->ShowWindow(SW_SHOW);
    main->RecalcLayout();
    main->SwitchMode(3);
  }
}

LabelProgram::~LabelProgram() {
  // Members outlive the destructor body, so app and folders still exist while the frame closes.
  if (CWnd::FromHandle(main)) main->DestroyWindow();
  vel::SetResourceStringLoader(nullptr);
}

CDrawDoc* LabelProgram::NewDrawing() {
  // The null path requests a new, untitled document; a null result passes through the cast.
  auto* pDoc = dynamic_cast<CDrawDoc*>(drawTemplate->OpenDocumentFile(nullptr, TRUE));
  vel::ProcessPendingMessages();
  return pDoc;
}

CDrawDoc* LabelProgram::OpenDrawing(const std::filesystem::path& path) {
  auto* pDoc = dynamic_cast<CDrawDoc*>(drawTemplate->OpenDocumentFile(path.string().c_str(), TRUE));
  vel::ProcessPendingMessages();
  return pDoc;
}

CDrawView* LabelProgram::ViewOf(CDrawDoc* pDoc) {
  return pDoc && !pDoc->GetViews().empty() ? dynamic_cast<CDrawView*>(pDoc->GetViews().front()) : nullptr;
}

std::filesystem::path LabelProgram::CopyDatabase(const std::string& name, const std::string& as) const {
  const auto target = folders.Root() / as;
  std::filesystem::copy_file(vel::test::DataFile("labels/" + name), target,
                             std::filesystem::copy_options::overwrite_existing);
  return target;
}

std::string DefaultLabelValue(const char* name) {
  std::string value = "<missing>";
  CRegistryKey(HKEY_CURRENT_USER).QueryString(kLabelDBKey, name, value);
  return value;
}

void SetDefaultLabelDatabase(const std::string& path, const std::string& table) {
  CRegistryKey key(HKEY_CURRENT_USER);
  key.SetString(kLabelDBKey, kLabelDBPathValue, path.c_str());
  key.SetString(kLabelDBKey, kLabelDBTableValue, table.c_str());
}

// The source, path, table and SQL must be set first, because OpenLabelDataSource receives only the
// view. A failed open leaves them set but label mode off.
BOOL LabelProgram::OpenDatabaseSource(CDrawView* pView, const std::string& path, const std::string& table) {
  pView->m_nLabelSource = kLabelSourceDatabase;
  pView->m_strLabelDBPath = path;
  pView->m_strLabelTable = table;
  pView->m_strLabelSQL = LabelTableSQL(table);
  pView->m_bLabelMode = pView->OpenLabelDataSource();
  return pView->m_bLabelMode;
}

// The count of headings read so far is the next column index: after two, column 2 is requested.
// The first failed GetColumn ends the loop, so a list without columns gives an empty vector.
std::vector<std::string> ColumnHeadings(const CListCtrl& list) {
  std::vector<std::string> headings;
  // Room for 63 bytes and the terminator; longer headings are cut.
  char text[64];
  LVCOLUMN column;
  column.mask = LVCF_TEXT;
  column.pszText = text;
  column.cchTextMax = sizeof text;
  while (list.GetColumn(static_cast<int>(headings.size()), &column)) headings.push_back(text);
  return headings;
}

}  // namespace ltest
