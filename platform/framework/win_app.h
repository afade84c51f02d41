// The application object: one per program (the theApp pattern: the object constructed as a
// global registers itself, and AfxGetApp returns it), with the start and end of the program, the
// message loop with idle processing, the profile calls, the document templates and the
// recent-file list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/cmd_target.h"
#include "platform/framework/recent_file_list.h"

class CCommandLineInfo;
struct PRINTDLG;
class CDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget {
  VEL_DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(const char* lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance();
  // Runs the message loop until the program quits; returns ExitInstance's code.
  virtual int Run();
  // lCount counts the calls since the last message; TRUE asks for more idle time. The first call
  // updates the command states of the main frame's menus, bars and panes.
  virtual BOOL OnIdle(LONG lCount);
  // Runs OnIdle as the message loop does when it has no message: with 0, 1, ... until it
  // returns FALSE (at most a bounded number of times).
  void RunIdle();

  // Profile.
  void SetRegistryKey(const char* lpszRegistryKey);
  UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);
  std::string GetProfileString(const char* lpszSection, const char* lpszEntry,
                               const char* lpszDefault = nullptr);
  BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);
  BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);

  // Recent files.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(const std::string& path);
  CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

  // Documents.
  void AddDocTemplate(CDocTemplate* pTemplate);  // the application takes ownership
  const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
  // Opens the file through the template whose extension it has (else the first), or activates
  // the document that already has the path.
  virtual CDocument* OpenDocumentFile(const char* lpszFileName);
  void CloseAllDocuments(BOOL bEndSession);
  // Asks about every modified document, template by template, as closing each would; FALSE as
  // soon as one answer cancels (the documents asked before keep what their answer did).
  virtual BOOL SaveAllModified();
  // The end of a run: the documents still open are closed, the main window destroyed, then the
  // templates (with their menus) and the recent-file list freed, in this order. The program calls
  // it before main returns, so that nothing the application owns is left to static destruction,
  // where the framework's own tables may already be gone.
  void DestroyOwnedObjects();

  // The shell (win_app_shell.cpp). The command line the program was started with, through
  // ParseParam; then what it asks for: a new document, the document opened (FALSE when it cannot
  // be), the document printed (FALSE, so that the program ends afterwards), the types unregistered
  // (FALSE), or nothing.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  // Opening documents by the desktop starts the program with the document's path, so there is
  // no conversation with a running program to enable.
  void EnableShellOpen();
  // Installs for the user the desktop entry of the program and the MIME type of each template's
  // document extension (shell_register.h); nothing when they are installed already.
  void RegisterShellFileTypes(BOOL bCompat = FALSE);
  void UnregisterShellFileTypes();

  // Printing (win_app_print.cpp). The print setup (ID_FILE_PRINT_SETUP): the printer, paper and
  // orientation new print jobs start with. GetPrinterDeviceDefaults puts that printer's settings
  // into a print dialog's record.
  void OnFilePrintSetup();
  BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) override;

  std::string m_pszAppName;
  std::string m_pszProfileName;
  std::string m_pszRegistryKey;
  CWnd* m_pMainWnd = nullptr;
  int m_nCmdShow = 1;
  UINT m_nNumPreviewPages = 0;
  // While the command line prints to a named printer: that printer, in place of the default one.
  std::string m_strPrintToPrinter;

  VEL_DECLARE_COMMAND_TABLE()

 protected:
  void OnFileNew();
  void OnAppExit();
  void OnOpenRecentFile(UINT nID);
  void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

  std::vector<std::unique_ptr<CDocTemplate>> m_templates;

 private:
  // The commands the environment asks for at start (win_app.cpp), posted before the loop runs.
  void PostStartCommands();
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Ends the message loop once the current message is done.
void AfxPostQuitMessage(int nExitCode);
// The program's start: InitInstance, then the message loop; the exit code. The second form
// records the arguments for ParseCommandLine first.
int AfxWinMain();
int AfxWinMain(int argc, char** argv);
