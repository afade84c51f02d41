#include "platform/framework/win_app.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "platform/base/path.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/view.h"
#include "platform/framework/wnd_impl.h"
#include "platform/ole/client_item.h"
#include "platform/system/profile.h"

VEL_IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

VEL_BEGIN_COMMAND_TABLE(CWinApp, CCmdTarget)
VEL_ON_COMMAND(ID_FILE_NEW, OnFileNew)
VEL_ON_COMMAND(ID_APP_EXIT, OnAppExit)
VEL_ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
VEL_ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
VEL_ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
VEL_END_COMMAND_TABLE()

namespace {
CWinApp* g_app = nullptr;
constexpr LONG kMaxIdleCalls = 64;
}  // namespace

CWinApp::CWinApp(const char* lpszAppName) : m_pszAppName(lpszAppName ? lpszAppName : "veldraw") {
  m_pszProfileName = m_pszAppName;
  g_app = this;
}

CWinApp::~CWinApp() {
  // Templates close their documents before the application goes (the program has freed them
  // already, DestroyOwnedObjects; an application of a test may not have).
  m_templates.clear();
  if (g_app == this) g_app = nullptr;
}

void CWinApp::DestroyOwnedObjects() {
  CloseAllDocuments(TRUE);
  if (CWnd* main = AfxGetMainWnd()) main->DestroyWindow();
  m_pMainWnd = nullptr;
  m_templates.clear();
  m_pRecentFileList.reset();
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? CWnd::FromHandle(app->m_pMainWnd) : nullptr;
}

void AfxPostQuitMessage(int nExitCode) {
  if (QCoreApplication::instance())
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [nExitCode]() { QCoreApplication::exit(nExitCode); },
        Qt::QueuedConnection);
}

int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  return 0;
}

BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    // The command states of the main frame's menus, bars and panes.
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) {
      frame->OnIdleUpdateCmdUI();
      if (CFrameWnd* active = frame->GetActiveFrame(); active && active != frame) active->OnIdleUpdateCmdUI();
    }
    // Files of OLE items opened in other programs come back when those programs changed them.
    COleClientItem::CheckAllForChanges();
    return TRUE;
  }
  return FALSE;
}

void CWinApp::RunIdle() {
  for (LONG n = 0; n < kMaxIdleCalls && OnIdle(n); ++n) {
  }
}

void CWinApp::PostStartCommands() {
  // VELLORA_START_COMMANDS: command ids, separated by commas, that the main window receives as
  // menu commands once the message loop runs; the way a script (or a test) drives the started
  // program, "57665" ending it as File > Exit does.
  const char* list = std::getenv("VELLORA_START_COMMANDS");
  CWnd* main = AfxGetMainWnd();
  if (list == nullptr || main == nullptr) return;
  for (const char* p = list; *p != '\0';) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(p, &end, 10);
    if (end == p) break;
    if (id > 0 && id <= 0xFFFF) main->PostMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
    p = *end == ',' ? end + 1 : end;
  }
}

int CWinApp::Run() {
  vel::EnsureQtApplication();
  if (AfxGetMainWnd() == nullptr) return ExitInstance();
  // Idle processing runs whenever the loop is about to wait for the next event.
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  QMetaObject::Connection idle;
  if (dispatcher)
    idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this]() { RunIdle(); });
  PostStartCommands();
  const int code = QApplication::exec();
  QObject::disconnect(idle);
  const int exitCode = ExitInstance();
  return code != 0 ? code : exitCode;
}

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return -1;
  vel::EnsureQtApplication();
  // A write past the file-size limit fails with its own error, which a save reports, instead of
  // ending the program and leaving the writer's temporary file behind.
  signal(SIGXFSZ, SIG_IGN);
  int code;
  if (!app->InitInstance()) {
    if (CWnd* main = AfxGetMainWnd()) main->DestroyWindow();
    code = app->ExitInstance();
  } else {
    code = app->Run();
  }
  app->DestroyOwnedObjects();
  return code;
}

// ---- profile ------------------------------------------------------------------------------

void CWinApp::SetRegistryKey(const char* lpszRegistryKey) {
  m_pszRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
  ::SetRegistryKey(m_pszRegistryKey.c_str(), m_pszProfileName.c_str());
}

UINT CWinApp::GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault) {
  return ::GetProfileInt(lpszSection, lpszEntry, nDefault);
}

std::string CWinApp::GetProfileString(const char* lpszSection, const char* lpszEntry,
                                      const char* lpszDefault) {
  return ::GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue) {
  return ::WriteProfileInt(lpszSection, lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue) {
  return ::WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

// ---- recent files -------------------------------------------------------------------------

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  m_pRecentFileList.reset();
  if (nMaxMRU > 0) {
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                          static_cast<int>(std::min(nMaxMRU, 16u)));
    m_pRecentFileList->ReadList();
  }
  m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(const std::string& path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (m_pRecentFileList)
    m_pRecentFileList->UpdateMenu(pCmdUI);
  else
    pCmdUI->Enable(FALSE);
}

void CWinApp::OnOpenRecentFile(UINT nID) {
  if (!m_pRecentFileList) return;
  const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
  const std::string path = (*m_pRecentFileList)[index];
  if (path.empty()) return;
  // An entry that no longer opens leaves the list.
  if (OpenDocumentFile(path.c_str()) == nullptr) m_pRecentFileList->Remove(index);
}

// ---- documents ----------------------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate) m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName) {
  if (m_templates.empty()) return nullptr;
  if (lpszFileName != nullptr) {
    // A document already open with this path is brought forward instead of opened twice.
    const std::string path = AbsolutePath(lpszFileName);
    for (const auto& t : m_templates)
      for (CDocument* d : t->GetDocuments())
        if (d->GetPathName() == path) {
          if (!d->GetViews().empty())
            if (CFrameWnd* f = d->GetViews().front()->GetParentFrame()) f->ActivateFrame();
          return d;
        }
  }
  CDocTemplate* chosen = m_templates.front().get();
  if (lpszFileName != nullptr)
    for (const auto& t : m_templates)
      if (t->MatchesExtension(lpszFileName)) {
        chosen = t.get();
        break;
      }
  return chosen->OpenDocumentFile(lpszFileName, TRUE);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  for (const auto& t : m_templates) t->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::SaveAllModified() {
  for (const auto& t : m_templates)
    if (!t->SaveAllModified()) return FALSE;
  return TRUE;
}

void CWinApp::OnFileNew() {
  // The choice among several templates is the file-new dialog's; without one the first
  // template makes the document.
  if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr, TRUE);
}

void CWinApp::OnAppExit() {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) {
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pProbe);
}
