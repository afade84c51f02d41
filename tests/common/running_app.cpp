/*
 * Starts and ends the whole application inside a test process, and writes drawing files for it to
 * open. ProgramFolders redirects the environment first, so it must exist before a RunningApp and
 * outlive it. RunningApp then runs InitInstance, and Close undoes that once.
 */
#include "tests/common/running_app.h"

#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/framework/command_line_info.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/view.h"
#include "platform/framework/window_seams.h"
#include "platform/system/registry.h"

namespace stest {

ProgramFolders::ProgramFolders()
    : home_("VELLORA_HOME", (root_ / "program").string()),
      data_("XDG_DATA_HOME", (root_ / "data").string()),
      config_("XDG_CONFIG_HOME", (root_ / "config").string()) {
  std::filesystem::create_directories(root_ / "data");
  std::filesystem::create_directories(root_ / "config");
  // Runs after the members have set the variables, so that the profile is read from the new
  // folders.
  ResetRegistryStore();
}

ProgramFolders::~ProgramFolders() { ResetRegistryStore(); }

RunningApp::RunningApp(std::vector<std::string> args) {
  args.insert(args.begin(), "veldraw");
  vel::SetCommandLine(args);
  started = app.InitInstance();
  vel::ProcessPendingMessages();
}

RunningApp::~RunningApp() { Close(); }

void RunningApp::Close() {
  // A test may call Close itself; the destructor's call then does nothing.
  if (closed_) return;
  closed_ = true;
  // What a test drew is thrown away: closing asks about modified documents otherwise, which the
  // tests of quitting answer themselves.
  for (const auto& pTemplate : app.GetDocTemplates())
    for (CDocument* pDoc : pTemplate->GetDocuments()) pDoc->SetModifiedFlag(FALSE);
  if (CWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_CLOSE);
  vel::ProcessPendingMessages();
  // A main window that outlived WM_CLOSE is destroyed here, before ExitInstance.
  if (CWnd* pMain = AfxGetMainWnd()) pMain->DestroyWindow();
  app.ExitInstance();
  vel::SetCommandLine({});
}

CView* RunningApp::ActiveView() const {
  CMainFrame* pFrame = Frame();
  CFrameWnd* pActive = pFrame ? pFrame->GetActiveFrame() : nullptr;
  // With no child frame open, GetActiveFrame returns the main frame itself, which counts as no
  // view.
  return pActive && pActive != pFrame ? pActive->GetActiveView() : nullptr;
}

std::vector<CDrawDoc*> RunningApp::Drawings() const {
  std::vector<CDrawDoc*> docs;
  if (app.m_pDrawTemplate)
    for (CDocument* pDoc : app.m_pDrawTemplate->GetDocuments())
      if (auto* p = dynamic_cast<CDrawDoc*>(pDoc)) docs.push_back(p);
  return docs;
}

void WriteDrawing(const std::filesystem::path& path, int pages) {
  auto doc = std::make_unique<CDrawDoc>();
  doc->OnNewDocument();
  // Starts at 1 because the new document already has its first page.
  for (int i = 1; i < pages; ++i) doc->AddPage(-1);
  for (int i = 0; i < pages; ++i) {
    doc->SetCurrentPage(i);
    PolyNode nodes[5];
    // The fourth value grows with the page, 60000, 61000, 62000, so each page's rectangle differs.
    MakeRectPath(nodes, 10000, 10000, 60000 + i * 1000, 40000);
    doc->Add(new CObjPoly(nodes, 5));
  }
  doc->SetCurrentPage(0);
  doc->OnSaveDocument(path.string().c_str());
}  // the document lets go of the file

}  // namespace stest
