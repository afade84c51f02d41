// The program and the desktop: the command line parsed and carried out, the desktop entry and
// the MIME type of the documents installed for the user (idempotently, with or without the
// desktop's tools), and ShellExecute's verbs and result codes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/path.h"
#include "platform/framework/command_line_info.h"
#include "platform/framework/message_box.h"
#include "platform/framework/shell_execute.h"
#include "platform/framework/shell_register.h"
#include "tests/common/test_env.h"
#include "tests/platform/framework_fixture.h"

namespace fs = std::filesystem;
using vel::test::ReadFileBytes;
using vel::test::ScopedEnv;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

namespace {

// Four groups of tests run here. Plain argument lists go through the parser and are compared with
// the resulting command info; a fixture with an application and a scratch folder then feeds such
// infos to the application and counts the documents it holds. The same fixture registers the file
// type with the XDG folders pointed at scratch folders, and text helpers for quoting and MIME
// names are checked directly. The last fixture swaps in an opener script and reads back what it
// received. Command line and environment belong to the whole process, so tests set them before the
// call that reads them.
CCommandLineInfo Parse(std::vector<std::string> args) {
  // The first element is the program's own name, which the parser passes over: with "x.vrd" given,
  // the file name becomes "x.vrd" and not "veldraw".
  args.insert(args.begin(), "veldraw");
  CCommandLineInfo info;
  vel::ParseCommandLineArguments(info, args);
  return info;
}

TEST(CommandLine, ArgumentsBecomeTheShellCommand) {
  struct Case {
    std::vector<std::string> args;
    int command;
    const char* file;
    const char* printer;
  };
  // Flags match in either case, as "-p" and "-P" show. After "-pt" the operands are taken in order
  // as file, printer, driver and port. "--" ends the flags, so a name that starts with a dash can
  // still be opened.
  const Case cases[] = {
      {{}, CCommandLineInfo::FileNew, "", ""},
      {{"x.vrd"}, CCommandLineInfo::FileOpen, "x.vrd", ""},
      {{"/home/u/図面 1.vrd"}, CCommandLineInfo::FileOpen, "/home/u/図面 1.vrd", ""},  // a path, not a flag
      {{"-p", "x.vrd"}, CCommandLineInfo::FilePrint, "x.vrd", ""},
      {{"-P", "x.vrd"}, CCommandLineInfo::FilePrint, "x.vrd", ""},
      {{"-pt", "x.vrd", "Office", "drv", "port"}, CCommandLineInfo::FilePrintTo, "x.vrd", "Office"},
      {{"-dde"}, CCommandLineInfo::FileDDE, "", ""},
      {{"-Unregserver"}, CCommandLineInfo::AppUnregister, "", ""},
      {{"--", "-odd name.vrd"}, CCommandLineInfo::FileOpen, "-odd name.vrd", ""},
      {{"a.vrd", "b.vrd"}, CCommandLineInfo::FileOpen, "a.vrd", ""},  // the first document counts
      {{"-"}, CCommandLineInfo::FileOpen, "-", ""},                   // a lone dash is a name
  };
  for (const Case& c : cases) {
    const CCommandLineInfo info = Parse(c.args);
    // front() on an empty vector is undefined, so the case without arguments needs its own label.
    const std::string label = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(info.m_nShellCommand, c.command) << label;
    EXPECT_EQ(info.m_strFileName, c.file) << label;
    EXPECT_EQ(info.m_strPrinterName, c.printer) << label;
  }
  const CCommandLineInfo pt = Parse({"-pt", "x.vrd", "Office", "drv", "port"});
  EXPECT_EQ(pt.m_strDriverName, "drv");
  EXPECT_EQ(pt.m_strPortName, "port");
  const CCommandLineInfo embedded = Parse({"-Embedding"});
  EXPECT_TRUE(embedded.m_bRunEmbedded);
  EXPECT_FALSE(embedded.m_bShowSplash);
}

// A program that takes only documents with the extension it knows, as the application does.
class OnlyTstCommandLine : public CCommandLineInfo {
 public:
  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override {
    // The base class must run first, because it fills in the file name and command that are
    // examined next.
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    // The check waits for the last parameter, when the name is final. With "picture.png" the base
    // has chosen FileOpen; the name is then cleared and the command becomes FileNothing. An empty
    // name is left alone, so a command without a document keeps its value.
    if (bLast && !m_strFileName.empty() && !HasExtension(m_strFileName, "tst")) {
      m_strFileName.clear();
      m_nShellCommand = FileNothing;
    }
  }
};

// Googletest builds a new fixture object for each test, so documents and files left by one test do
// not reach the next.
class ShellCommands : public ::testing::Test {
 protected:
  fwtest::Program program;
  TempDir dir;
};

TEST_F(ShellCommands, TheCommandLineOpensItsDocumentOrNothing) {
  const std::string path = (dir / "saved.tst").string();
  {
    fwtest::TestDoc* doc = program.NewDocument();
    doc->text = "from the command line";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    // Closed again after saving, so that the count of one further down can only come from the
    // document the command line opens.
    doc->OnCloseDocument();
  }
  vel::SetCommandLine({"/usr/bin/veldraw", path});
  OnlyTstCommandLine info;
  program.app.ParseCommandLine(info);
  ASSERT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
  ASSERT_TRUE(program.app.ProcessShellCommand(info));
  ASSERT_EQ(program.docTemplate->GetDocuments().size(), 1u);
  auto* opened = dynamic_cast<fwtest::TestDoc*>(program.docTemplate->GetDocuments().front());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->text, "from the command line");
  EXPECT_EQ(opened->GetPathName(), path);
  // The template has to be empty again, or the later checks that no document was opened would
  // fail.
  opened->OnCloseDocument();

  // Another extension: nothing is opened and no new document made, and starting goes on.
  vel::SetCommandLine({"/usr/bin/veldraw", (dir / "picture.png").string()});
  OnlyTstCommandLine other;
  program.app.ParseCommandLine(other);
  EXPECT_EQ(other.m_nShellCommand, CCommandLineInfo::FileNothing);
  EXPECT_TRUE(program.app.ProcessShellCommand(other));
  EXPECT_TRUE(program.docTemplate->GetDocuments().empty());

  // A document that cannot be opened makes starting fail.
  vel::SetCommandLine({"/usr/bin/veldraw", (dir / "missing.tst").string()});
  OnlyTstCommandLine missing;
  program.app.ParseCommandLine(missing);
  // The OK answer is set up before the call that fails, so a message box raised there finds its
  // reply waiting.
  vel::MessageBoxScript script({IDOK});
  EXPECT_FALSE(program.app.ProcessShellCommand(missing));
  EXPECT_TRUE(program.docTemplate->GetDocuments().empty());

  // No arguments: a new document.
  vel::SetCommandLine({"/usr/bin/veldraw"});
  CCommandLineInfo none;
  program.app.ParseCommandLine(none);
  EXPECT_TRUE(program.app.ProcessShellCommand(none));
  EXPECT_EQ(program.docTemplate->GetDocuments().size(), 1u);
  // The command line outlives this test, so it is emptied for whatever runs next in the process.
  vel::SetCommandLine({});
}

// A stand-in for one of the desktop's tools: it records its arguments, one line per call.
void FakeTool(const fs::path& bin, const std::string& name) {
  // Only the shell's own commands: PATH holds nothing else while it runs.
  WriteFileBytes(bin / name, "#!/bin/sh\necho \"$*\" >> \"${0%/*}/" + name + ".log\"\n");
  // The shell and the program can start the script by name only if its execute bit is set.
  fs::permissions(bin / name, fs::perms::owner_all);
}

TEST_F(ShellCommands, DesktopEntryAndMimeTypeAreInstalledOnceForTheUser) {
  TempDir data, config, bin;
  // Both XDG folders are redirected before anything is registered, which keeps the test's entries
  // out of the real user's desktop settings.
  ScopedEnv dataEnv("XDG_DATA_HOME", data.str());
  ScopedEnv configEnv("XDG_CONFIG_HOME", config.str());
  for (const char* tool : {"update-mime-database", "update-desktop-database", "xdg-mime"})
    FakeTool(bin.path(), tool);
  // With the scratch folder as the whole PATH, a lookup by name finds the recording scripts and
  // not the real tools.
  ScopedEnv path("PATH", bin.str());

  program.app.EnableShellOpen();
  program.app.RegisterShellFileTypes(TRUE);
  const fs::path entry = data / "applications/fwtest.desktop";
  const fs::path package = data / "mime/packages/fwtest.xml";
  ASSERT_TRUE(fs::exists(entry));
  ASSERT_TRUE(fs::exists(package));
  const std::string desktop = ReadFileBytes(entry);
  EXPECT_NE(desktop.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  EXPECT_NE(desktop.find("Name=fwtest\n"), std::string::npos);
  // The expected path goes through the same quoting helper, so the check holds wherever the test
  // program was built. The quoting itself has its own test below.
  EXPECT_NE(desktop.find("Exec=" + vel::DesktopExecArgument(vel::ProgramFilePath()) + " %f\n"),
            std::string::npos);
  EXPECT_NE(desktop.find("MimeType=application/x-test-document;\n"), std::string::npos);
  const std::string mime = ReadFileBytes(package);
  EXPECT_NE(mime.find("<mime-type type=\"application/x-test-document\">"), std::string::npos);
  EXPECT_NE(mime.find("<comment>Test Document</comment>"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.tst\"/>"), std::string::npos);
  // The scripts append, so equality with a single line proves one call as well as its arguments.
  EXPECT_EQ(ReadFileBytes(bin / "xdg-mime.log"), "default fwtest.desktop application/x-test-document\n");
  EXPECT_EQ(ReadFileBytes(bin / "update-mime-database.log"), (data / "mime").string() + "\n");

  // Again: nothing changes, nothing is rewritten, no tool runs.
  const auto entryTime = fs::last_write_time(entry);
  const auto packageTime = fs::last_write_time(package);
  program.app.RegisterShellFileTypes(TRUE);
  EXPECT_EQ(fs::last_write_time(entry), entryTime);
  EXPECT_EQ(fs::last_write_time(package), packageTime);
  // A second call would have appended a second line to this log.
  EXPECT_EQ(ReadFileBytes(bin / "xdg-mime.log"), "default fwtest.desktop application/x-test-document\n");

  // A damaged entry is put right.
  WriteFileBytes(entry, "[Desktop Entry]\n");
  program.app.RegisterShellFileTypes(TRUE);
  // The damaged file still had its header, so a mere check for existence or for the header would
  // not have restored it; the full text is compared with the first installation.
  EXPECT_EQ(ReadFileBytes(entry), desktop);

  program.app.UnregisterShellFileTypes();
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(fs::exists(package));
}

TEST_F(ShellCommands, RegisteringNeedsNoneOfTheDesktopsTools) {
  TempDir data, config, empty;
  ScopedEnv dataEnv("XDG_DATA_HOME", data.str());
  ScopedEnv configEnv("XDG_CONFIG_HOME", config.str());
  // The folder is empty, so no tool can be found by name, yet both files must still be written.
  ScopedEnv path("PATH", empty.str());
  program.app.RegisterShellFileTypes(TRUE);
  EXPECT_TRUE(fs::exists(data / "applications/fwtest.desktop"));
  EXPECT_TRUE(fs::exists(data / "mime/packages/fwtest.xml"));
}

TEST_F(ShellCommands, TheInstalledDesktopToolsTakeTheRegistration) {
  // PATH is left alone in this test, so the real tools run. Without xdg-mime there would be no
  // result to look at, hence the skip.
  if (std::system("command -v xdg-mime >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdg-mime is not installed";
  TempDir data, config;
  ScopedEnv dataEnv("XDG_DATA_HOME", data.str());
  ScopedEnv configEnv("XDG_CONFIG_HOME", config.str());
  program.app.RegisterShellFileTypes(TRUE);
  const std::string apps = ReadFileBytes(config / "mimeapps.list");
  EXPECT_NE(apps.find("application/x-test-document=fwtest.desktop"), std::string::npos) << apps;
  // This tool is optional on its own: the per-type XML file is generated by it from the installed
  // package, so it is expected only where the tool exists.
  if (std::system("command -v update-mime-database >/dev/null 2>&1") == 0) {
    EXPECT_TRUE(fs::exists(data / "mime/application/x-test-document.xml"));
  }
}

TEST(DesktopEntry, ExecArgumentsAreQuotedAsTheFormatAsks) {
  EXPECT_EQ(vel::DesktopExecArgument("/usr/bin/veldraw"), "/usr/bin/veldraw");
  EXPECT_EQ(vel::DesktopExecArgument("/opt/My Apps/veldraw"), "\"/opt/My Apps/veldraw\"");
  // Two layers of escaping add up. Quoting puts a backslash before $, the backquote and the double
  // quote, and the entry's string format then doubles that backslash, so the file holds two before
  // each.
  EXPECT_EQ(vel::DesktopExecArgument("/opt/a$b`c\"d"), "\"/opt/a\\\\$b\\\\`c\\\\\"d\"");
  // A percent sign starts a field code in an Exec line, so it is doubled; it does not call for
  // quotes.
  EXPECT_EQ(vel::DesktopExecArgument("/opt/100%/v"), "/opt/100%%/v");
  // One backslash becomes two by quoting and four by the string format; the C++ literal doubles
  // them once more to eight.
  EXPECT_EQ(vel::DesktopExecArgument("/opt/back\\slash"), "\"/opt/back\\\\\\\\slash\"");
  EXPECT_EQ(vel::MimeTypeOfTypeId("Vellora.Document"), "application/x-vellora-document");
  // Letters are lowered, and the space and the slash become hyphens, as the dot does in the line
  // above.
  EXPECT_EQ(vel::MimeTypeOfTypeId("A b/c"), "application/x-a-b-c");
}

// The opener is replaced by a script that writes its one argument into a file.
class ShellExecuteTest : public ::testing::Test {
 protected:
  // The script writes to a temporary name and then renames it, so a reader that sees "opened" sees
  // it complete. printf adds no newline, which lets the tests compare the argument exactly.
  void SetUp() override {
    opener_ = dir_ / "opener.sh";
    WriteFileBytes(opener_,
                   "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\nmv \"$(dirname "
                   "\"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
    fs::permissions(opener_, fs::perms::owner_all);
    // The value depends on the scratch folder's path, so the variable is set here and not in the
    // member's declaration. Being the last member, it is destroyed first, before the folder.
    env_.emplace("VELLORA_OPENER", opener_.string());
  }
  std::string Opened() {
    // The opener may still be running when ShellExecute returns, so the file is polled for: 500
    // waits of 10 ms, about five seconds at most.
    for (int i = 0; i < 500 && !fs::exists(dir_ / "opened"); ++i) usleep(10000);
    return ReadFileBytes(dir_ / "opened");
  }
  TempDir dir_;
  fs::path opener_;
  std::optional<ScopedEnv> env_;
};

TEST_F(ShellExecuteTest, OpenVerbSucceedsAboveThirtyTwoAndFailuresGiveTheShellsCodes) {
  const fs::path manual = dir_ / "VelDraw.pdf";
  WriteFileBytes(manual, "%PDF-1.4\n");
  EXPECT_GT(ShellExecuteCode(ShellExecute(nullptr, "OPEN", manual.c_str(), nullptr, ".", SW_SHOWNORMAL)), 32);
  EXPECT_EQ(Opened(), manual.string());
  // Without this removal the next Opened() would return at once with the old content, and as the
  // next call expects the same path, it would pass even if nothing had been opened.
  fs::remove(dir_ / "opened");
  // A relative name in the working folder given.
  EXPECT_GT(
      ShellExecuteCode(ShellExecute(nullptr, "open", "VelDraw.pdf", nullptr, dir_.str().c_str(), SW_SHOW)),
      32);
  EXPECT_EQ(Opened(), manual.string());
  fs::remove(dir_ / "opened");
  // A null verb behaves as "open", and a URL is handed over unchanged, its space included.
  EXPECT_GT(
      ShellExecuteCode(ShellExecute(nullptr, nullptr, "https://example.org/a b", nullptr, nullptr, SW_SHOW)),
      32);
  EXPECT_EQ(Opened(), "https://example.org/a b") << "the target is one argument, never read by a shell";

  struct Case {
    const char* verb;
    std::string file;
    const char* params;
    INT_PTR code;
  };
  const fs::path locked = dir_ / "locked.pdf";
  WriteFileBytes(locked, "x");
  // Mode 0 denies reading to an ordinary user but not to root. Under root the table's last case
  // therefore uses an empty name and expects SE_ERR_FNF instead of SE_ERR_ACCESSDENIED.
  chmod(locked.c_str(), 0);
  // A missing file in an existing folder gives a different code from a missing folder. A verb
  // other than open, or parameters passed along with a document, counts as having no association.
  const Case cases[] = {
      {"open", (dir_ / "missing.pdf").string(), nullptr, SE_ERR_FNF},
      {"open", (dir_ / "no folder/missing.pdf").string(), nullptr, SE_ERR_PNF},
      {"open", "", nullptr, SE_ERR_FNF},
      {"print", manual.string(), nullptr, SE_ERR_NOASSOC},
      {"open", manual.string(), "--flag", SE_ERR_NOASSOC},
      {"open", geteuid() == 0 ? std::string() : locked.string(), nullptr,
       geteuid() == 0 ? SE_ERR_FNF : SE_ERR_ACCESSDENIED},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShellExecuteCode(ShellExecute(nullptr, c.verb, c.file.c_str(), c.params, nullptr, SW_SHOW)),
              c.code)
        << c.verb << " " << c.file;
  // An opener that cannot be started: no association.
  ScopedEnv broken("VELLORA_OPENER", (dir_ / "no-such-opener").string());
  // The document exists and opened earlier with the working script, so the code can only come from
  // the opener.
  EXPECT_EQ(ShellExecuteCode(ShellExecute(nullptr, "open", manual.c_str(), nullptr, nullptr, SW_SHOW)),
            SE_ERR_NOASSOC);
}

}  // namespace
