#include "shell/draw_app.h"

#include <memory>

#include "dialogs/shape_action_runner.h"
#include "model/draw_doc.h"
#include "model/null_doc.h"
#include "platform/base/path.h"
#include "platform/framework/command_line_info.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/recent_file_list.h"
#include "platform/system/folders.h"
#include "platform/system/sound.h"
#include "res/menus.h"
#include "res/resources.h"
#include "shell/child_form_frame.h"
#include "shell/child_frame.h"
#include "shell/form_view_calendar.h"
#include "shell/form_view_first.h"
#include "shell/form_view_open_user_data.h"
#include "shell/form_view_second.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_DYNAMIC(CDrawApp, CWinApp)

CDrawApp::CDrawApp() = default;
CDrawApp::~CDrawApp() = default;

namespace {

constexpr char kSystemPath[] = "System Path";

// The eight folders of "System Path" in the order they are read, with their defaults below the
// program folder.
struct FolderKey {
  const char* key;
  const char* defaultName;
  std::string CDrawApp::*member;
};
constexpr FolderKey kFolders[] = {
    {"Font Path", "font", &CDrawApp::m_fontFolder},
    {"Sample Path", "Sample", &CDrawApp::m_sampleFolder},
    {"Picture Path", "Picture", &CDrawApp::m_pictureFolder},
    {"Data Path", "user", &CDrawApp::m_userDataFolder},
    {"Image Path", "Image", &CDrawApp::m_imageFolder},
    {"Template Path", "Template", &CDrawApp::m_templateFolder},
    {"Combine Path", "Combine", &CDrawApp::m_combineFolder},
    {"Tutorial Path", "Tutorial", &CDrawApp::m_tutorialFolder},
};

}  // namespace

std::string ShortExtension(const std::string& path) {
  // Only the file's own name counts: a point in a folder name starts no extension.
  const std::string name = PathFilePart(path);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return std::string();
  return ToUpperAscii(name.substr(dot + 1, 3));
}

void CDrawApp::ReadFolders() {
  std::string values[std::size(kFolders)];
  for (size_t i = 0; i < std::size(kFolders); ++i)
    values[i] = GetProfileString(kSystemPath, kFolders[i].key, "");
  // The program folder gets back, at every start, the shipped files it lacks.
  m_programFolder = PrepareProgramFolder() + "/";
  // A folder the profile names is used as it stands, even when it does not exist.
  for (size_t i = 0; i < std::size(kFolders); ++i)
    this->*kFolders[i].member = values[i].empty() ? m_programFolder + kFolders[i].defaultName : values[i];
  m_commonFilesFolder = GetCommonFilesFolder();
}

void CDrawApp::AddTemplates() {
  m_pDrawTemplate = new CMultiDocTemplate(IDR_DRAWTYPE, RUNTIME_CLASS(CDrawDoc), RUNTIME_CLASS(CChildFrame),
                                          RUNTIME_CLASS(CDrawView));
  AddDocTemplate(m_pDrawTemplate);
  auto formTemplate = [this](const CRuntimeClass* pViewClass) {
    auto* pTemplate = new CMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CNullDoc),
                                            RUNTIME_CLASS(CChildFormFrame), pViewClass);
    AddDocTemplate(pTemplate);
    return pTemplate;
  };
  m_pStartTemplate = formTemplate(RUNTIME_CLASS(CFormViewFirst));
  m_pSampleTemplate = formTemplate(RUNTIME_CLASS(CFormViewSecond));
  m_pCalendarTemplate = formTemplate(RUNTIME_CLASS(CFormViewCalendar));
  m_pUserDataTemplate = formTemplate(RUNTIME_CLASS(CFormViewOpenUserData));
}

BOOL CDrawApp::InitInstance() {
  RegisterProgramResources();
  InstallShapeActionRunner();
  // The profile: "Software\Korvanthel\Vellora30\<the program's name>". OLE needs no start here:
  // embedded items live in the document's own storage.
  SetRegistryKey("Korvanthel\\Vellora30");
  LoadStdProfileSettings(4);
  ReadFolders();
  m_bPreviewOnly = FALSE;
  sndPlaySound((m_programFolder + "start.wav").c_str(), SND_ASYNC | SND_NODEFAULT);

  AddTemplates();

  auto* pMainFrame = new CMainFrame;
  if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
  m_pMainWnd = pMainFrame;

  EnableShellOpen();
  RegisterShellFileTypes(TRUE);

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (cmdInfo.m_strFileName.empty()) {
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
  } else if (ShortExtension(cmdInfo.m_strFileName) != "VRD") {
    cmdInfo.m_strFileName.clear();
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
  }
  const bool bPrinting = cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
                         cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo;
  if (!ProcessShellCommand(cmdInfo)) {
    // Printing from the command line ends the program once the document is printed; a document
    // that cannot be opened was reported by its reader, and the start page comes up instead.
    if (bPrinting || AfxGetMainWnd() == nullptr) return FALSE;
    cmdInfo.m_strFileName.clear();
  }

  pMainFrame->DragAcceptFiles();
  pMainFrame->ShowWindow(m_nCmdShow);
  pMainFrame->UpdateWindow();

  if (cmdInfo.m_strFileName.empty()) {
    // Leaving the drawing editor for the start page sets the frame up for it.
    pMainFrame->m_nAppMode = 3;
    pMainFrame->SwitchMode(0);
  } else {
    pMainFrame->ShowMainBars(TRUE);
    pMainFrame->m_nAppMode = 3;
  }
  return TRUE;
}

CDrawApp* GetDrawApp() {
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->IsKindOf(RUNTIME_CLASS(CDrawApp)) ? static_cast<CDrawApp*>(pApp) : nullptr;
}

BOOL CDrawApp::RemoveRecentFile(const char* lpszPath) {
  CRecentFileList* pList = GetRecentFileList();
  if (!pList || !lpszPath) return TRUE;
  for (int i = 0; i < pList->GetCount(); ++i)
    if ((*pList)[i] == lpszPath) {
      pList->Remove(i);
      break;
    }
  return TRUE;
}

namespace {
BOOL g_bPreviewOnly = FALSE;
}

BOOL IsPreviewOnly() {
  CDrawApp* pApp = GetDrawApp();
  return pApp ? pApp->m_bPreviewOnly : g_bPreviewOnly;
}

void SetPreviewOnly(BOOL bPreviewOnly) {
  if (CDrawApp* pApp = GetDrawApp())
    pApp->m_bPreviewOnly = bPreviewOnly;
  else
    g_bPreviewOnly = bPreviewOnly;
}

CDrawDoc* OpenDocumentHidden(const char* lpszPath) {
  if (!lpszPath) return nullptr;
  // Opening changes the current folder: a relative path is taken as it stands now.
  const std::string path = AbsolutePath(lpszPath);
  CDrawApp* pApp = GetDrawApp();
  if (pApp && pApp->m_pDrawTemplate) {
    CDocument* pDoc = pApp->m_pDrawTemplate->OpenDocumentFile(path.c_str(), FALSE);
    pApp->RemoveRecentFile(path.c_str());
    return pDoc && pDoc->IsKindOf(RUNTIME_CLASS(CDrawDoc)) ? static_cast<CDrawDoc*>(pDoc) : nullptr;
  }
  auto pDoc = std::make_unique<CDrawDoc>();
  if (!pDoc->OnOpenDocument(path.c_str())) return nullptr;
  pDoc->SetPathName(path, FALSE);
  return pDoc.release();
}

CDrawDoc* OpenDocumentPreview(const char* lpszPath) {
  const BOOL bWas = IsPreviewOnly();
  SetPreviewOnly(TRUE);
  CDrawDoc* pDoc = OpenDocumentHidden(lpszPath);
  SetPreviewOnly(bWas);
  return pDoc;
}
