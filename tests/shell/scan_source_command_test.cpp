// File > scanning > source choice in a running program: the scanner list over the main window, its
// choice the source of later scans; without a scanner the message, and the choice stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/framework/button.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/list_box.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_scan.h"
#include "platform/imaging/img_scan_dialog.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"
#include "view/draw_view.h"

namespace {

constexpr UINT ID_SCAN_SOURCE = 32804;

// Runs the source command in a freshly started program for each test. The chosen source and SANE's
// configuration outlast a single test, so SetUp puts both back to a known state.
class ScanSourceCommand : public ::testing::Test {
 protected:
  // SANE reads SANE_CONFIG_DIR once per process: one folder for the suite, its files rewritten.
  static void SetUpTestSuite() {
    dir_ = new vel::test::TempDir;
    setenv("SANE_CONFIG_DIR", dir_->str().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Replaces SANE's backend list and keeps the test backend at two devices, the number
  // TestDeviceMissing looks for.
  void UseBackends(const std::string& backends) {
    vel::test::WriteFileBytes(*dir_ / "dll.conf", backends);
    vel::test::WriteFileBytes(*dir_ / "test.conf", "number_of_devices 2\n");
  }
  void SetUp() override {
    UseBackends("test\n");
    ImgScanSelectSource("");
    const auto path = folders.Root() / "one.vrd";
    stest::WriteDrawing(path, 1);
    run = std::make_unique<stest::RunningApp>(std::vector<std::string>{path.string()});
    ASSERT_TRUE(run->started);
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    vel::ProcessPendingMessages();
  }
  void TearDown() override {
    // Closes the program before the source is reset and before the folders member is destroyed.
    run.reset();
    ImgScanSelectSource("");
  }
  // A failed listing and a wrong number of devices both count as missing, so tests can skip where
  // the backend is not installed.
  bool TestDeviceMissing() {
    std::vector<ImgScanSource> sources;
    return ImgScanListSources(&sources) != IMG_SUCCESS || sources.size() != 2;
  }
  bool Enabled(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    // Refreshes the command's state in the frame, which the next line reads back.
    run->Frame()->RunCmdUIUpdate(ui, TRUE);
    return run->Frame()->GetLastCommandState(id);
  }
  static vel::test::TempDir* dir_;
  stest::ProgramFolders folders;
  std::unique_ptr<stest::RunningApp> run;
  CDrawView* view = nullptr;
};

vel::test::TempDir* ScanSourceCommand::dir_ = nullptr;

void Press(CWnd* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }

TEST_F(ScanSourceCommand, TheChosenScannerBecomesTheSourceAndCancelKeepsIt) {
  if (TestDeviceMissing()) GTEST_SKIP() << "SANE's test backend (libsane1) is not installed here";
  EXPECT_TRUE(Enabled(ID_SCAN_SOURCE));
  // Starts from another tool, so that the check for kToolSelect proves a change.
  view->OnToolNodeEdit();
  CWnd* owner = nullptr;
  {
    // Runs inside SendMessage while the dialog is open, and notes the dialog's parent for the
    // check after it has closed. Index 1 is the second device, "test:1".
    vel::DialogHook hook(IMG_IDD_SCAN_SOURCE, [&](CWnd* d) {
      owner = d->GetParent();
      dynamic_cast<CListBox*>(d->GetDlgItem(IMG_IDC_SCAN_SOURCES))->ChooseItem(1);
      Press(d, IDOK);
    });
    run->Frame()->SendMessage(WM_COMMAND, ID_SCAN_SOURCE, 0);
    EXPECT_EQ(hook.Calls(), 1);
  }
  EXPECT_EQ(owner, run->Frame());
  EXPECT_EQ(view->m_toolMode, kToolSelect);  // the node marks were taken down first
  EXPECT_EQ(ImgScanSelectedSource(), "test:1");
  ImgBitmap scanned;
  // Scans from the newly chosen source to show that the name works as well as being stored.
  EXPECT_EQ(ImgScanAcquire(&scanned), IMG_SUCCESS);

  vel::DialogHook hook(IMG_IDD_SCAN_SOURCE, [&](CWnd* d) {
    // Selects the other device before cancelling, so a selection wrongly taken over would change
    // the result.
    dynamic_cast<CListBox*>(d->GetDlgItem(IMG_IDC_SCAN_SOURCES))->ChooseItem(0);
    Press(d, IDCANCEL);
  });
  run->Frame()->SendMessage(WM_COMMAND, ID_SCAN_SOURCE, 0);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(ImgScanSelectedSource(), "test:1");
}

TEST_F(ScanSourceCommand, WithoutAScannerTheMessageShowsAndTheChoiceStays) {
  // Must come before the backend list is replaced, because it decides which choice the last line
  // expects to survive.
  const bool haveDevice = !TestDeviceMissing();
  if (haveDevice) {
    ASSERT_EQ(ImgScanSelectSource("test:1"), IMG_SUCCESS);
  }
  UseBackends("");
  // Set just to count: the message is expected in place of the dialog, so the button press should
  // not happen.
  vel::DialogHook hook(IMG_IDD_SCAN_SOURCE, [&](CWnd* d) { Press(d, IDOK); });
  vel::MessageBoxScript script({IDOK});
  run->Frame()->SendMessage(WM_COMMAND, ID_SCAN_SOURCE, 0);
  EXPECT_EQ(hook.Calls(), 0);
  // Stops the test here if no message came, since the next line reads the first entry.
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "ｽｷｬﾅが見つかりません。");
  EXPECT_EQ(ImgScanSelectedSource(), haveDevice ? "test:1" : "");
}

}  // namespace
