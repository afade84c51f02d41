// The end of the program: File > Exit and the main window's close button ask about every modified
// document, and the program, started as a person starts it, ends cleanly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/running_app.h"

extern char** environ;

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

// Runs the program file with the arguments in folders of its own, with the start commands given;
// its exit status (or the signal that ended it, negated) and what it wrote.
struct ProgramRun {
  int status = 0;
  std::string output;
};

// fileSizeLimit: a limit on the size of the files the program writes (0: none).
ProgramRun RunProgram(const std::string& commands, const std::vector<std::string>& args,
                      rlim_t fileSizeLimit = 0) {
  vel::test::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  std::filesystem::create_directories(dir / "config");
  const std::string log = (dir / "log").string();
  std::vector<std::string> env;
  const auto replaced = [](const std::string& entry) {
    for (const char* name : {"VELLORA_HOME=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "VELLORA_START_COMMANDS=",
                             "QT_QPA_PLATFORM=", "LSAN_OPTIONS="})
      if (entry.rfind(name, 0) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!replaced(*e)) env.emplace_back(*e);
  env.push_back("VELLORA_HOME=" + (dir / "program").string());
  env.push_back("XDG_DATA_HOME=" + (dir / "data").string());
  env.push_back("XDG_CONFIG_HOME=" + (dir / "config").string());
  env.push_back("VELLORA_START_COMMANDS=" + commands);
  env.push_back("QT_QPA_PLATFORM=offscreen");
  // The leak check knows the system libraries' lasting allocations as the tests do.
  env.push_back("LSAN_OPTIONS=suppressions=" VEL_LSAN_SUPPRESSIONS ":print_suppressions=0");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = VEL_PROGRAM_FILE;
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The program starts with the signals at their defaults, whatever this test process ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  ProgramRun run;
  int err;
  {
    std::optional<vel::test::FileSizeLimit> limit;  // inherited by the program
    if (fileSizeLimit > 0) limit.emplace(fileSizeLimit);
    err = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (err != 0) {
    run.status = -1000;
    run.output = "not started";
    return run;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  run.output = vel::test::ReadFileBytes(log);
  return run;
}

TEST(AppExit, TheProgramEndsCleanlyThroughFileExit) {
  vel::test::TempDir dir;
  const std::string drawing = (dir / "card.vrd").string();
  stest::WriteDrawing(drawing, 2);
  struct Case {
    const char* name;
    std::string commands;
    std::vector<std::string> args;
  } cases[] = {
      {"from the start page", "57665", {}},
      {"with a document open", "57665", {drawing}},
      {"with a document and a new drawing open", "57600,57665", {drawing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgram(c.commands, c.args);
    EXPECT_EQ(run.status, 0) << run.output;
  }
}

TEST(AppExit, AWritePastTheFileSizeLimitDoesNotEndTheProgram) {
  // The first start copies the shipped files, the manual among them, into the program folder: far
  // more than the limit, so those writes fail; the program goes on and ends through File > Exit.
  const ProgramRun run = RunProgram("57665", {}, 64 * 1024);
  EXPECT_EQ(run.status, 0) << run.output;
}

// Adds a rectangle to the current page of the document and marks it modified, as drawing does.
void Draw(CDrawDoc* pDoc) {
  PolyNode nodes[5];
  MakeRectPath(nodes, 20000, 20000, 50000, 30000);
  pDoc->Add(new CObjPoly(nodes, 5));
  pDoc->SetModifiedFlag(TRUE);
}

TEST(AppExit, QuittingAsksAboutEachModifiedDocument) {
  struct Case {
    const char* name;
    UINT message;  // File > Exit, or the main window's close request
    std::vector<int> answers;
    bool ends;
    bool firstSaved, secondSaved;
  } cases[] = {
      {"Yes saves, No discards", WM_COMMAND, {IDYES, IDNO}, true, true, false},
      {"No discards both", WM_CLOSE, {IDNO, IDNO}, true, false, false},
      {"Cancel at the first keeps everything", WM_COMMAND, {IDCANCEL}, false, false, false},
      {"Cancel at the second keeps everything", WM_CLOSE, {IDNO, IDCANCEL}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolders folders;
    vel::test::TempDir dir;
    const std::string first = (dir / "first.vrd").string(), second = (dir / "second.vrd").string();
    stest::WriteDrawing(first);
    stest::WriteDrawing(second);
    const std::string firstBytes = vel::test::ReadFileBytes(first),
                      secondBytes = vel::test::ReadFileBytes(second);
    RunningApp run({first});
    ASSERT_TRUE(run.started);
    ASSERT_NE(run.app.OpenDocumentFile(second.c_str()), nullptr);
    vel::ProcessPendingMessages();
    std::vector<CDrawDoc*> docs = run.Drawings();
    ASSERT_EQ(docs.size(), 2u);
    for (CDrawDoc* pDoc : docs) Draw(pDoc);
    {
      vel::MessageBoxScript script(c.answers);
      if (c.message == WM_COMMAND)
        run.Frame()->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
      else
        run.Frame()->SendMessage(WM_CLOSE);
      vel::ProcessPendingMessages();
      ASSERT_EQ(script.Shown().size(), c.answers.size());
      EXPECT_EQ(script.Shown()[0].text, first + " への変更を保存しますか?");
      EXPECT_EQ(script.Shown()[0].caption, "Draw");  // the program's title
      if (c.answers.size() > 1) {
        EXPECT_EQ(script.Shown()[1].text, second + " への変更を保存しますか?");
      }
    }
    EXPECT_EQ(AfxGetMainWnd() == nullptr, c.ends);
    EXPECT_EQ(vel::test::ReadFileBytes(first) != firstBytes, c.firstSaved);
    EXPECT_EQ(vel::test::ReadFileBytes(second) != secondBytes, c.secondSaved);
    if (!c.ends) {
      // The program goes on with both documents open and still modified.
      EXPECT_EQ(run.Drawings(), docs);
      for (CDrawDoc* pDoc : docs) EXPECT_TRUE(pDoc->IsModified());
    }
  }
}

TEST(AppExit, YesForAnUntitledDrawingAsksForItsNameBeforeQuitting) {
  struct Case {
    const char* name;
    int fileDialog;  // the answer to the Save As dialog
    bool ends;
  } cases[] = {
      {"a name chosen saves it and the program ends", IDOK, true},
      {"cancelling the name keeps the program and the drawing", IDCANCEL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolders folders;
    vel::test::TempDir dir;
    const std::string target = (dir / "untitled.vrd").string();
    RunningApp run;
    ASSERT_TRUE(run.started);
    run.app.OnFileNew();
    vel::ProcessPendingMessages();
    std::vector<CDrawDoc*> docs = run.Drawings();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_TRUE(docs[0]->GetPathName().empty());
    Draw(docs[0]);
    {
      vel::MessageBoxScript script({IDYES});
      vel::FileDialogChooser chooser([&](const vel::FileDialogRequest&) {
        vel::FileDialogAnswer a;
        a.result = c.fileDialog;
        a.path = target;
        return a;
      });
      run.Frame()->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
      vel::ProcessPendingMessages();
      EXPECT_EQ(chooser.Calls(), 1);
      EXPECT_EQ(script.Shown().size(), 1u);
    }
    EXPECT_EQ(AfxGetMainWnd() == nullptr, c.ends);
    EXPECT_EQ(std::filesystem::exists(target), c.ends);
    if (!c.ends) {
      EXPECT_EQ(run.Drawings(), docs);
      EXPECT_TRUE(docs[0]->IsModified());
    }
  }
}

}  // namespace
