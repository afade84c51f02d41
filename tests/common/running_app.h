// The program started as main() starts it (offscreen): the application object's InitInstance with
// a command line, in folders of its own (a fresh program folder copied from the shipped data, a
// fresh profile and desktop), and closed as the user closes it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "tests/common/test_env.h"

class CDrawDoc;
class CView;

namespace stest {

// Fresh folders for one program: VELLORA_HOME names a folder that does not exist yet (so the shipped
// data is copied into it), XDG_DATA_HOME and XDG_CONFIG_HOME fresh ones; the profile is read anew.
class ProgramFolders {
 public:
  ProgramFolders();
  ~ProgramFolders();
  std::filesystem::path Root() const { return root_.path(); }
  std::filesystem::path ProgramFolder() const { return root_ / "program"; }

 private:
  vel::test::TempDir root_;
  vel::test::ScopedEnv home_, data_, config_;
};

class RunningApp {
 public:
  // args without the program's name.
  explicit RunningApp(std::vector<std::string> args = {});
  ~RunningApp();

  // Closes the main window as its close button does, then ends the application.
  void Close();
  CMainFrame* Frame() const { return GetMainFrame(); }
  // The active view of the active child frame (null without one).
  CView* ActiveView() const;
  // The drawing documents open now.
  std::vector<CDrawDoc*> Drawings() const;

  CDrawApp app;
  BOOL started = FALSE;

 private:
  bool closed_ = false;
};

// Writes a drawing document of the given pages (each with one rectangle) to the path.
void WriteDrawing(const std::filesystem::path& path, int pages = 1);

}  // namespace stest
