/*
 * Stores the program's arguments and turns them into the fields of a CCommandLineInfo.
 * ParseCommandLineArguments decides what counts as a flag and passes the arguments one by one to
 * the virtual ParseParam. Order matters, since what was read before decides how a plain argument
 * is taken.
 */
#include "platform/framework/command_line_info.h"

#include "platform/base/path.h"

namespace {
std::vector<std::string>& Arguments() {
  static std::vector<std::string> args;
  return args;
}
}  // namespace

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  const std::string param = pszParam ? pszParam : "";
  if (bFlag) {
    if (EqualsIgnoreCaseAscii(param, "pt")) {
      m_nShellCommand = FilePrintTo;
    } else if (EqualsIgnoreCaseAscii(param, "p")) {
      m_nShellCommand = FilePrint;
    } else if (EqualsIgnoreCaseAscii(param, "Unregister") || EqualsIgnoreCaseAscii(param, "Unregserver")) {
      m_nShellCommand = AppUnregister;
    } else if (EqualsIgnoreCaseAscii(param, "dde")) {
      m_nShellCommand = FileDDE;
    } else if (EqualsIgnoreCaseAscii(param, "Embedding")) {
      m_bRunEmbedded = TRUE;
      m_bShowSplash = FALSE;
    } else if (EqualsIgnoreCaseAscii(param, "Automation")) {
      m_bRunAutomated = TRUE;
      m_bShowSplash = FALSE;
    }
  } else if (m_strFileName.empty()) {
    // For "-pt a.txt Laser" the document is a.txt, and Laser then becomes the printer.
    m_strFileName = param;
  } else if (m_nShellCommand == FilePrintTo) {
    // The printer, then its driver and port, follow the document.
    if (m_strPrinterName.empty())
      m_strPrinterName = param;
    else if (m_strDriverName.empty())
      m_strDriverName = param;
    else if (m_strPortName.empty())
      m_strPortName = param;
  }
  // Waits for the last argument because a flag may follow the document: "a.txt -p" must stay a
  // print command.
  if (bLast && m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
}

namespace vel {

void SetCommandLine(std::vector<std::string> args) { Arguments() = std::move(args); }

const std::vector<std::string>& GetCommandLine() { return Arguments(); }

void ParseCommandLineArguments(CCommandLineInfo& info, const std::vector<std::string>& args) {
  bool flags = true;
  // Item 0 is the program's name.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool last = i + 1 == args.size();
    if (flags && a == "--") {
      flags = false;
      if (last) info.ParseParam("", FALSE, TRUE);  // the end still counts as the last argument
      continue;
    }
    // A lone "-" is passed on as a plain argument, as is "-x" after "--".
    const bool flag = flags && a.size() > 1 && a[0] == '-';
    info.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag ? TRUE : FALSE, last ? TRUE : FALSE);
  }
}

}  // namespace vel
