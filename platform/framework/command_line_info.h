// The program's command line as the framework reads it: the document to open, or to print, and the
// flags that change what starting means. CWinApp::ParseCommandLine fills it from the arguments
// the program was started with, and CWinApp::ProcessShellCommand carries it out.
//
// Flags begin with '-' (on this system a leading '/' starts a path, not a flag); "--" ends the flags,
// so that a document whose name begins with '-' can still be named.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // One argument: pszParam without its '-' when bFlag; bLast for the last one. The default
  // recognises "p" (print the document), "pt" (print it to the printer named by the next argument;
  // the driver and port may follow), "dde", "Embedding", "Automation" and "Unregister" (or
  // "Unregserver"), case-insensitively; the first other argument is the document.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  int m_nShellCommand = FileNew;
  std::string m_strFileName;
  std::string m_strPrinterName;
  std::string m_strDriverName;
  std::string m_strPortName;
};

namespace vel {
// The arguments the program was started with, program name first (AfxWinMain records them).
void SetCommandLine(std::vector<std::string> args);
const std::vector<std::string>& GetCommandLine();
// Runs the arguments after the program's name through ParseParam, as ParseCommandLine does.
void ParseCommandLineArguments(CCommandLineInfo& info, const std::vector<std::string>& args);
}  // namespace vel
