// The application's side of the shell: the command line, and the desktop's knowledge of the
// program's documents.
#include <set>

#include "platform/framework/command_line_info.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/icon.h"
#include "platform/framework/shell_register.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"

namespace {

// Gathers from the templates what the desktop has to know about the program and its document
// types.
vel::DesktopRegistration RegistrationOf(const CWinApp& app) {
  vel::DesktopRegistration reg;
  reg.appName = app.m_pszAppName;
  reg.programPath = vel::ProgramFilePath();
  std::set<std::string> seen;
  for (const auto& t : app.GetDocTemplates()) {
    std::string ext, id, name;
    // A template without both an extension and a type id adds no document type.
    if (!t->GetDocString(ext, CDocTemplate::filterExt) || !t->GetDocString(id, CDocTemplate::regFileTypeId))
      continue;
    if (!t->GetDocString(name, CDocTemplate::regFileTypeName)) name = id;
    // The first template that has a window title names the program; the application's name is used
    // if none does.
    if (reg.displayName.empty()) t->GetDocString(reg.displayName, CDocTemplate::windowTitle);
    // An extension given as abc is stored as .abc, while .abc stays as it is.
    if (ext.front() != '.') ext = "." + ext;
    const std::string mime = vel::MimeTypeOfTypeId(id);
    // When two templates lead to the same MIME type, the first one's name and extension are kept.
    if (seen.insert(mime).second) reg.types.push_back({mime, name, ext});
  }
  if (reg.displayName.empty()) reg.displayName = app.m_pszAppName;
  // The program's icon is its main window's.
  if (auto* main = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(app.m_pMainWnd)))
    reg.iconPng = vel::IconResourceBytes(main->GetResourceId());
  return reg;
}

}  // namespace

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  vel::ParseCommandLineArguments(rCmdInfo, vel::GetCommandLine());
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      // OnFileNew returns nothing, so a main window is taken as the sign that a document was made.
      return AfxGetMainWnd() != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(rCmdInfo.m_strFileName.c_str()) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
      // The document is printed without the print dialog, to the printer named or the default
      // one, and closed; the program then ends.
      m_nCmdShow = SW_HIDE;
      CDocument* doc = OpenDocumentFile(rCmdInfo.m_strFileName.c_str());
      if (doc == nullptr) return FALSE;
      // For a plain FilePrint the name stays empty, and OnFilePrint then keeps the application's
      // default printer.
      if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo)
        m_strPrintToPrinter = rCmdInfo.m_strPrinterName;
      // Sent, not posted: the print must be over before the printer name is cleared and the
      // document closed below.
      if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
      m_strPrintToPrinter.clear();
      doc->OnCloseDocument();
      return FALSE;
    }
    case CCommandLineInfo::AppUnregister:
      UnregisterShellFileTypes();
      return FALSE;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
    default:
      return TRUE;
  }
}

void CWinApp::EnableShellOpen() {}

void CWinApp::RegisterShellFileTypes(BOOL) {
  const vel::DesktopRegistration reg = RegistrationOf(*this);
  // Without a document type or a known program path nothing is installed.
  if (!reg.types.empty() && !reg.programPath.empty()) vel::InstallDesktopRegistration(reg);
}

// Removal goes by the application's name alone, the same name RegistrationOf records, so the name
// must not change between the two.
void CWinApp::UnregisterShellFileTypes() { vel::RemoveDesktopRegistration(m_pszAppName); }

int AfxWinMain(int argc, char** argv) {
  std::vector<std::string> args;
  // Null entries are left out, and a null argv gives an empty list.
  for (int i = 0; i < argc && argv != nullptr; ++i)
    if (argv[i]) args.emplace_back(argv[i]);
  // Stored before the start, since ParseCommandLine reads the arguments back from there.
  vel::SetCommandLine(std::move(args));
  return AfxWinMain();
}
