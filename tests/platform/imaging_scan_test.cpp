// Scanning through SANE with its "test" device, enabled through SANE_CONFIG_DIR for each test.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/list_box.h"
#include "platform/framework/message_box.h"
#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_color.h"
#include "platform/imaging/img_scan.h"
#include "platform/imaging/img_scan_dialog.h"
#include "tests/common/test_env.h"
#include "tests/platform/imaging_test_util.h"

using vel::test::FirstDifference;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

namespace {

// SANE unloads its backends at sane_exit, which leaves anything the test backend keeps allocated
// without a module name in a leak report. Holding the backend loaded for the whole process lets
// the leak suppressions name it.
void KeepTestBackendLoaded() {
  Dl_info info{};
  // The lookup searches the libraries already loaded into the process, and dladdr turns the
  // address into the path of the SANE library that holds it. The backend is therefore taken from
  // the same installation, and without SANE nothing is loaded.
  void* init = dlsym(RTLD_DEFAULT, "sane_init");
  if (!init || !dladdr(init, &info) || !info.dli_fname) return;
  // A library at /usr/lib/libsane.so.1, for example, leads to /usr/lib/sane/libsane-test.so.1.
  const std::filesystem::path backend =
      std::filesystem::path(info.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
  // RTLD_NODELETE keeps the module mapped even after its last dlclose, so the handle need not be
  // kept. A failed load is ignored here, since the tests check for the device themselves.
  dlopen(backend.c_str(), RTLD_NOW | RTLD_NODELETE);
}

// The test device's settings: 80 x 100 mm at 50 dpi of a colour pattern.
std::string TestConf(const std::string& extra) {
  // The extra lines go last, so that "three-pass true" comes after the "three-pass false" above it
  // and takes its place. The two devices are the test:0 and test:1 that the tests name.
  return "number_of_devices 2\nmode Gray\ndepth 8\nhand-scanner false\nthree-pass false\nthree-pass-order "
         "RGB\n"
         "resolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\nresolution 50.0\n"
         "test-picture \"Color pattern\"\ninvert-endianess false\nread-limit false\nread-limit-size 1\n"
         "read-delay false\nread-delay-duration 1000\nread-status-code \"Default\"\nfuzzy-parameters false\n"
         "ppl-loss 0\nnon-blocking false\nselect-fd false\nenable-test-options false\ngeometry_min 0.0\n"
         "geometry_max 200.0\ngeometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n" +
         extra;
}

// Two things outlive a single test: the configuration files and the chosen source. SetUp and
// TearDown bring the choice back to its starting state, and each test writes the configuration it
// needs before it scans or lists.
class ImagingScan : public ::testing::Test {
 protected:
  // SANE reads SANE_CONFIG_DIR once per process, so all tests share one folder and rewrite its files.
  static void SetUpTestSuite() {
    KeepTestBackendLoaded();
    dir_ = new TempDir;
    // This has to come before the first SANE call of the process, because a later change of the
    // variable would not be seen.
    setenv("SANE_CONFIG_DIR", dir_->str().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Enables the given backends, and sets up the test device.
  void UseConfig(const std::string& backends, const std::string& extra = "") {
    // With no backend named here SANE finds no device, which is how the tests play a machine
    // without a scanner.
    WriteFileBytes(*dir_ / "dll.conf", backends);
    WriteFileBytes(*dir_ / "test.conf", TestConf(extra));
  }
  void SetUp() override {
    UseConfig("test\n");
    ImgScanSelectSource("");
  }
  void TearDown() override { ImgScanSelectSource(""); }
  // Skips when SANE has no test backend on this machine.
  bool TestDeviceMissing() {
    // This overwrites both files with the defaults, so a test must call UseConfig for its own
    // settings after this check, not before it.
    UseConfig("test\n");
    std::vector<ImgScanSource> sources;
    return ImgScanListSources(&sources) != IMG_SUCCESS || sources.empty();
  }
  // The image size the test device reports, as SANE's own scanimage sees it (0, 0 without it).
  std::pair<int, int> ReportedSize(const std::string& device) {
    // scanimage runs as a child process and inherits SANE_CONFIG_DIR, so it reads the same files
    // as the code under test. If it is not installed the pipe delivers nothing and the size stays
    // 0, 0.
    const std::string cmd = "scanimage -d " + device + " --mode Color --format=pnm 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {0, 0};
    char magic[3] = {}, line[256];
    int w = 0, h = 0;
    if (fscanf(p, "%2s", magic) == 1) {
      // Skips the comment lines between the magic and the size. The leading blank in the format
      // eats the line break, and a digit instead of # ends the loop without being consumed.
      while (fscanf(p, " #%255[^\n]", line) == 1) {
      }
      // A half-read size is cleared as a whole, so callers need to test only the width.
      if (fscanf(p, "%d %d", &w, &h) != 2) w = h = 0;
    }
    char sink[4096];
    // Reads the pixels to the end, because closing the pipe early would break off scanimage in the
    // middle of its output.
    while (fread(sink, 1, sizeof sink, p) > 0) {
    }
    pclose(p);
    return {w, h};
  }
  static TempDir* dir_;
};

TempDir* ImagingScan::dir_ = nullptr;

TEST_F(ImagingScan, ScanningTheTestDeviceGivesAColourImageOfTheReportedSize) {
  if (TestDeviceMissing()) GTEST_SKIP() << "SANE's test backend (libsane1) is not installed here";
  // One-pass, three-pass (red, green and blue frames) and hand-scanner (height unknown in advance).
  for (const char* extra : {"", "three-pass true\n", "hand-scanner true\n"}) {
    SCOPED_TRACE(extra);
    UseConfig("test\n", extra);
    // Asked anew in each round, after UseConfig, so that the size belongs to the settings being
    // scanned.
    const auto [w, h] = ReportedSize("test:0");
    if (w == 0) GTEST_SKIP() << "scanimage (sane-utils) is not installed here";
    ImgBitmap b;
    ASSERT_EQ(ImgScanAcquire(&b), IMG_SUCCESS);
    EXPECT_EQ(b.Width, w);
    EXPECT_EQ(b.Height, h);
    EXPECT_EQ(b.BitsPerPixel, 24);
    EXPECT_EQ(b.RowOrder, IMG_TOP_DOWN);
    EXPECT_EQ(b.XResolution, 50);
    int colours = 0;
    ImgColorCount(b, &colours);
    EXPECT_GT(colours, 2);  // the colour pattern came through as colour
  }
}

TEST_F(ImagingScan, ThreePassScansGiveTheSamePictureAsOnePass) {
  if (TestDeviceMissing()) GTEST_SKIP() << "SANE's test backend (libsane1) is not installed here";
  ImgBitmap single, three;
  ASSERT_EQ(ImgScanAcquire(&single), IMG_SUCCESS);
  UseConfig("test\n", "three-pass true\n");
  ASSERT_EQ(ImgScanAcquire(&three), IMG_SUCCESS);
  EXPECT_EQ(FirstDifference(single, three), "");
}

TEST_F(ImagingScan, SourcesAreListedAndChosenByName) {
  if (TestDeviceMissing()) GTEST_SKIP() << "SANE's test backend (libsane1) is not installed here";
  std::vector<ImgScanSource> sources;
  ASSERT_EQ(ImgScanListSources(&sources), IMG_SUCCESS);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].Name, "test:0");
  EXPECT_EQ(sources[1].Name, "test:1");
  ASSERT_EQ(ImgScanSelectSource("test:1"), IMG_SUCCESS);
  EXPECT_EQ(ImgScanSelectedSource(), "test:1");
  // An unknown name is refused and the earlier choice stays in force, so the scan below still has
  // a device.
  EXPECT_EQ(ImgScanSelectSource("nothing:9"), IMG_ERR_NO_DEVICE);
  EXPECT_EQ(ImgScanSelectedSource(), "test:1");
  ImgBitmap b;
  EXPECT_EQ(ImgScanAcquire(&b), IMG_SUCCESS);
}

TEST_F(ImagingScan, WithoutADeviceTheScanFailsAndLeavesTheBitmap) {
  UseConfig("");
  std::vector<ImgScanSource> sources;
  ASSERT_EQ(ImgScanListSources(&sources), IMG_SUCCESS);
  EXPECT_TRUE(sources.empty());
  ImgBitmap b;
  // The 3 x 3 bitmap is a marker: its width shows whether a failed scan touched it.
  ImgCreateBitmap(&b, 3, 3, 8);
  EXPECT_EQ(ImgScanAcquire(&b), IMG_ERR_NO_DEVICE);
  EXPECT_EQ(b.Width, 3);
  // A chosen device that went away fails the same way.
  if (!TestDeviceMissing()) {
    ASSERT_EQ(ImgScanSelectSource("test:1"), IMG_SUCCESS);
    // The device must be present while it is chosen, as unknown names are refused. Only then is it
    // taken away.
    UseConfig("");
    EXPECT_EQ(ImgScanAcquire(&b), IMG_ERR_NO_DEVICE);
  }
}

CListBox* SourceList(CWnd* d) { return dynamic_cast<CListBox*>(d->GetDlgItem(IMG_IDC_SCAN_SOURCES)); }
void Press(CWnd* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }

TEST_F(ImagingScan, TheSourceDialogListsTheScannersAndChoosingOneMakesItTheSource) {
  if (TestDeviceMissing()) GTEST_SKIP() << "SANE's test backend (libsane1) is not installed here";
  std::vector<std::string> items;
  std::string caption, ok, cancel;
  // -2 is neither an item index nor the -1 of a list without a selection, so it shows when the
  // hook never ran.
  int selectedAtOpen = -2;
  // The hook acts as the user while ImgScanSelectSourceDialog is running, so the captured
  // variables are filled by the time that call returns.
  vel::DialogHook hook(IMG_IDD_SCAN_SOURCE, [&](CWnd* d) {
    d->GetWindowText(caption);
    ok = d->GetDlgItemText(IDOK);
    cancel = d->GetDlgItemText(IDCANCEL);
    CListBox* list = SourceList(d);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetCount(); ++i) {
      std::string text;
      list->GetText(i, text);
      items.push_back(text);
    }
    selectedAtOpen = list->GetCurSel();
    list->ChooseItem(1);
    Press(d, IDOK);
  });
  EXPECT_EQ(ImgScanSelectSourceDialog(nullptr), IMG_SUCCESS);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(caption, "ｽｷｬﾅの選択");
  EXPECT_EQ(ok, "選択");
  EXPECT_EQ(cancel, "ｷｬﾝｾﾙ");
  ASSERT_EQ(items.size(), 2u);
  // The text is searched, not compared, so an item may show more than the device name.
  EXPECT_NE(items[0].find("test:0"), std::string::npos) << items[0];
  EXPECT_NE(items[1].find("test:1"), std::string::npos) << items[1];
  EXPECT_EQ(selectedAtOpen, 0);  // nothing chosen yet: the first device serves
  EXPECT_EQ(ImgScanSelectedSource(), "test:1");
}

TEST_F(ImagingScan, CancellingTheSourceDialogKeepsTheChoice) {
  if (TestDeviceMissing()) GTEST_SKIP() << "SANE's test backend (libsane1) is not installed here";
  ASSERT_EQ(ImgScanSelectSource("test:1"), IMG_SUCCESS);
  int selectedAtOpen = -2;
  vel::DialogHook hook(IMG_IDD_SCAN_SOURCE, [&](CWnd* d) {
    selectedAtOpen = SourceList(d)->GetCurSel();
    SourceList(d)->ChooseItem(0);
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(ImgScanSelectSourceDialog(nullptr), IMG_ERR_FAILURE);
  EXPECT_EQ(selectedAtOpen, 1);  // the dialog opens on the current choice
  EXPECT_EQ(ImgScanSelectedSource(), "test:1");
}

TEST_F(ImagingScan, WithoutAScannerTheSourceDialogSaysSoAndKeepsTheChoice) {
  // This test also runs without the backend; then no source can be chosen beforehand, and the last
  // check expects none.
  const bool haveDevice = !TestDeviceMissing();
  if (haveDevice) {
    ASSERT_EQ(ImgScanSelectSource("test:1"), IMG_SUCCESS);
  }
  UseConfig("");
  vel::DialogHook hook(IMG_IDD_SCAN_SOURCE, [&](CWnd* d) { Press(d, IDOK); });
  vel::MessageBoxScript script({IDOK});
  EXPECT_EQ(ImgScanSelectSourceDialog(nullptr), IMG_ERR_NO_DEVICE);
  // The message box comes in place of the dialog, not on top of it.
  EXPECT_EQ(hook.Calls(), 0);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "ｽｷｬﾅが見つかりません。");
  EXPECT_EQ(ImgScanSelectedSource(), haveDevice ? "test:1" : "");
}

}  // namespace
