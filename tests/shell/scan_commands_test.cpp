// File > scanning in a running program: the source choice (the scanner list over the main window,
// its choice the source of later scans; without a scanner the message, and the choice stays) and
// the scan (saved where the user says, asked again until the picture could be saved, then placed
// as a picture, unrecorded; without a scanner or when the user gives up nothing is made).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/button.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/list_box.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_scan.h"
#include "platform/imaging/img_scan_dialog.h"
#include "platform/system/profile.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT ID_SCAN = 32802, ID_SCAN_SOURCE = 32804;

class ScanCommands : public ::testing::Test {
 protected:
  // SANE reads SANE_CONFIG_DIR once per process: one folder for the suite, its files rewritten.
  static void SetUpTestSuite() {
    // Made before the first test of the suite starts, so the variable is set by the time SetUp
    // calls into the scanner code.
    dir_ = new vel::test::TempDir;
    setenv("SANE_CONFIG_DIR", dir_->str().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // dll.conf names the backends SANE loads, and test.conf gives its test backend two devices,
  // which appear as test:0 and test:1. Tests also call this while the program runs and expect the
  // next listing to follow the new files.
  void UseBackends(const std::string& backends) {
    vel::test::WriteFileBytes(*dir_ / "dll.conf", backends);
    vel::test::WriteFileBytes(*dir_ / "test.conf", "number_of_devices 2\n");
  }
  // The backends are restored first because an earlier test may have taken them away. A failed
  // assertion here skips the test body, but TearDown still runs.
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
  // The program is closed while its folders still exist. The chosen source is held outside the
  // fixture, so it is reset for the next test.
  void TearDown() override {
    run.reset();
    ImgScanSelectSource("");
  }
  // Exactly two sources are expected, matching number_of_devices in test.conf. Ask this before a
  // test replaces the backend list, or the devices count as missing.
  bool TestDeviceMissing() {
    std::vector<ImgScanSource> sources;
    return ImgScanListSources(&sources) != IMG_SUCCESS || sources.size() != 2;
  }
  // The update pass has to run before the state is read, so that the answer reflects the program
  // as it is now.
  bool Enabled(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    run->Frame()->RunCmdUIUpdate(ui, TRUE);
    return run->Frame()->GetLastCommandState(id);
  }
  static vel::test::TempDir* dir_;
  stest::ProgramFolders folders;
  std::unique_ptr<stest::RunningApp> run;
  // Points into the running program and is not owned here; it must not be used after run is reset.
  CDrawView* view = nullptr;
};

vel::test::TempDir* ScanCommands::dir_ = nullptr;

// The casts are unchecked, so id must name a button that the dialog really holds.
void Press(CWnd* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }

TEST_F(ScanCommands, TheChosenScannerBecomesTheSourceAndCancelKeepsIt) {
  if (TestDeviceMissing()) GTEST_SKIP() << "SANE's test backend (libsane1) is not installed here";
  EXPECT_TRUE(Enabled(ID_SCAN_SOURCE));
  // Leaves the select tool on purpose, so that the later m_toolMode check can show that the
  // command switched back.
  view->OnToolNodeEdit();
  CWnd* owner = nullptr;
  {
    // The hook works the dialog while SendMessage is still running. Item 1 is the second entry of
    // the list, hence "test:1" below. The block ends this hook before another is set for the same
    // dialog.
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
  // A real scan shows that the stored name can be opened as a device, not just that the text was
  // kept.
  EXPECT_EQ(ImgScanAcquire(&scanned), IMG_SUCCESS);

  vel::DialogHook hook(IMG_IDD_SCAN_SOURCE, [&](CWnd* d) {
    // Picks the entry that is not the current source: had Cancel taken the selection over, the
    // source would now differ from "test:1".
    dynamic_cast<CListBox*>(d->GetDlgItem(IMG_IDC_SCAN_SOURCES))->ChooseItem(0);
    Press(d, IDCANCEL);
  });
  run->Frame()->SendMessage(WM_COMMAND, ID_SCAN_SOURCE, 0);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(ImgScanSelectedSource(), "test:1");
}

TEST_F(ScanCommands, WithoutAScannerTheMessageShowsAndTheChoiceStays) {
  // Looked up before the backends are replaced, since afterwards the answer would be "missing" on
  // each machine. Without the devices the test still runs, but expects the choice left by SetUp.
  const bool haveDevice = !TestDeviceMissing();
  if (haveDevice) {
    ASSERT_EQ(ImgScanSelectSource("test:1"), IMG_SUCCESS);
  }
  UseBackends("");
  // Not expected to run; if the dialog did come up, OK would close it and the call count would
  // show it.
  vel::DialogHook hook(IMG_IDD_SCAN_SOURCE, [&](CWnd* d) { Press(d, IDOK); });
  vel::MessageBoxScript script({IDOK});
  run->Frame()->SendMessage(WM_COMMAND, ID_SCAN_SOURCE, 0);
  EXPECT_EQ(hook.Calls(), 0);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "ｽｷｬﾅが見つかりません。");
  EXPECT_EQ(ImgScanSelectedSource(), haveDevice ? "test:1" : "");
}

// A folder no file can be made in, for the user running the tests too: without write permission,
// and for the superuser (whom permissions do not stop) marked unchangeable as well, while it lives.
class ReadOnlyFolder {
 public:
  // The order matters: the folder is made, then locked, then tried out. The stream reports no
  // error by itself, so whether the probe file exists decides usable_. This also covers a file
  // system that refuses the immutable flag.
  explicit ReadOnlyFolder(const fs::path& path) : path_(path) {
    fs::create_directories(path_);
    chmod(path_.c_str(), 0555);
    if (geteuid() == 0) SetImmutable(true);
    const fs::path probe = path_ / "probe";
    std::ofstream(probe.string()) << "x";
    usable_ = !fs::exists(probe);
  }
  // The immutable flag has to go first, because chmod fails on a folder that carries it, and the
  // surrounding test folder could then not be removed.
  ~ReadOnlyFolder() {
    if (geteuid() == 0) SetImmutable(false);
    chmod(path_.c_str(), 0755);
  }
  // A copy's destructor would unlock the folder while the first object still relies on it.
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool Usable() const { return usable_; }
  const fs::path& Path() const { return path_; }

 private:
  void SetImmutable(bool on) {
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    // Reads the present flags and changes a single bit, so the folder's other attributes survive.
    // Failures are not reported here; the constructor's probe finds out whether the lock holds.
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    close(fd);
  }
  fs::path path_;
  bool usable_ = false;
};

TEST_F(ScanCommands, TheScanIsAskedWhereToGoUntilItCanBeSavedThereAndComesAsAPicture) {
  if (TestDeviceMissing()) GTEST_SKIP() << "SANE's test backend (libsane1) is not installed here";
  // A local of the test, so it is unlocked before the fixture's folders go, also when the test is
  // skipped on the next line.
  ReadOnlyFolder locked(folders.Root() / "locked");
  if (!locked.Usable()) GTEST_SKIP() << "no folder here refuses new files";
  const fs::path start = folders.Root() / "start", scans = folders.Root() / "scans";
  fs::create_directories(start);
  fs::create_directories(scans);
  // Stores the folder that the save dialog should start in.
  WriteProfileString("File Path", "OpenTraceBmp", start.string().c_str());
  EXPECT_TRUE(Enabled(ID_SCAN));
  CDrawDoc* doc = view->GetDocument();
  CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  const size_t before = objects.size();
  // Cleared so that the IsModified check at the end can be due to the scan alone.
  doc->SetModifiedFlag(FALSE);
  // The second scanner, chosen in the source dialog, makes the scan.
  {
    vel::DialogHook hook(IMG_IDD_SCAN_SOURCE, [&](CWnd* d) {
      dynamic_cast<CListBox*>(d->GetDlgItem(IMG_IDC_SCAN_SOURCES))->ChooseItem(1);
      Press(d, IDOK);
    });
    run->Frame()->SendMessage(WM_COMMAND, ID_SCAN_SOURCE, 0);
    ASSERT_EQ(ImgScanSelectedSource(), "test:1");
  }
  view->OnToolNodeEdit();

  std::vector<vel::FileDialogRequest> asked;
  vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& r) {
    // Stored before the answer is chosen, so size() is 1 on the first request, which gets the
    // locked folder, and 2 on the second, which gets the writable one.
    asked.push_back(r);
    // First a folder that takes no file, then a name without an extension in one that does.
    return asked.size() == 1 ? vel::FileDialogAnswer{IDOK, (locked.Path() / "scan.bmp").string()}
                             : vel::FileDialogAnswer{IDOK, (scans / "scan").string()};
  });
  run->Frame()->SendMessage(WM_COMMAND, ID_SCAN, 0);
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  ASSERT_EQ(asked.size(), 2u);
  for (const vel::FileDialogRequest& r : asked) {
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.title, "名前を付けて保存");
    // Holds for both requests: the failed save in the locked folder did not change the remembered
    // one.
    EXPECT_EQ(r.initialDir, start.string());
    // Masked so that both flags must be set while others may be present.
    EXPECT_EQ(r.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  }
  EXPECT_FALSE(fs::exists(locked.Path() / "scan.bmp"));
  // The default extension names the kind of file.
  const fs::path saved = scans / "scan.bmp";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(CImageBitmap::GetImageType(saved.string()), CImageBitmap::kTypeBmp);
  CImageBitmap file;
  ASSERT_TRUE(file.LoadFile(saved.string()));
  // Once the save succeeds, the folder of the saved file is remembered in place of the start
  // folder.
  EXPECT_EQ(GetProfileString("File Path", "OpenTraceBmp", ""), scans.string());

  ASSERT_EQ(objects.size(), before + 1);
  auto* picture = dynamic_cast<CObjPoly*>(objects.back());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(view->m_selection, CDrawObjList{picture});
  EXPECT_EQ(picture->m_fillKind, kFillPicture);
  ASSERT_TRUE(picture->m_pPicture && picture->m_pPicture->HasLoadedImage());
  // The size is compared with the saved file, loaded separately, to tie the placed picture to what
  // was written.
  EXPECT_EQ(picture->m_pPicture->GetBitmap()->GetWidth(), file.GetWidth());
  EXPECT_EQ(picture->m_pPicture->GetBitmap()->GetHeight(), file.GetHeight());
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ScanCommands, NothingIsMadeWhenTheSaveIsGivenUpOrThereIsNoScanner) {
  CDrawDoc* doc = view->GetDocument();
  CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  const size_t before = objects.size();
  doc->SetModifiedFlag(FALSE);
  WriteProfileString("File Path", "OpenTraceBmp", "");
  // Only this part needs the test devices; the part after it runs on each machine.
  if (!TestDeviceMissing()) {
    vel::FileDialogChooser chooser([](const vel::FileDialogRequest&) {
      return vel::FileDialogAnswer{IDCANCEL, ""};
    });
    run->Frame()->SendMessage(WM_COMMAND, ID_SCAN, 0);
    // One request only: cancelling ends the asking, whereas a failed save repeats it.
    EXPECT_EQ(chooser.Calls(), 1);
    EXPECT_EQ(objects.size(), before);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(GetProfileString("File Path", "OpenTraceBmp", ""), "");
  }
  // Without a scanner the scan fails at once: no dialog, no message, no change.
  UseBackends("");
  vel::FileDialogChooser chooser([](const vel::FileDialogRequest&) {
    return vel::FileDialogAnswer{IDCANCEL, ""};
  });
  vel::MessageBoxScript script;
  run->Frame()->SendMessage(WM_COMMAND, ID_SCAN, 0);
  EXPECT_EQ(chooser.Calls(), 0);
  EXPECT_TRUE(script.Shown().empty());
  EXPECT_EQ(objects.size(), before);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(view->GetUndoList().empty());
}

}  // namespace
