// The status bar's clock and the autosave countdown it drives; palette files; the line-width
// commands and the defaults the frame keeps; the manual.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "model/draw_doc.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/framework/time.h"
#include "platform/framework/window_seams.h"
#include "platform/system/profile.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/running_app.h"
#include "view/draw_view.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;
using namespace std::string_literals;

// The third field is the day of the week, so the time begins at the fifth: 14:05 and 9 seconds.
const SYSTEMTIME kAfternoon{2024, 3, 0, 8, 14, 5, 9, 0};

// Finds the pane by its command, so callers need not know its position in the bar.
std::string ClockText(CMainFrame* pFrame) {
  const int index = pFrame->m_wndStatusBar.CommandToIndex(CMainStatusBar::kClockPane);
  return pFrame->m_wndStatusBar.GetPaneText(index);
}

// One pass of the clock, as the one-second timer runs it.
void Tick(CMainFrame* pFrame) { vel::FireTimer(&pFrame->m_wndStatusBar, CMainFrame::kClockTimer); }

TEST(MainFrameClock, TheClockPaneShowsTheTimeAndIsDrawnWithItsIcon) {
  ProgramFolders folders;
  // The clock has to be fixed before the program starts and must outlive it, so that no update
  // reads the real time.
  vel::FixedClock clock(kAfternoon);
  RunningApp run;
  CMainFrame* pFrame = run.Frame();
  pFrame->SendMessage(WM_COMMAND, 57600);
  Tick(pFrame);
  // 14 hours become 14 - 12 = 2, padded to two digits after PM. The 9 seconds are not shown.
  EXPECT_EQ(ClockText(pFrame), "PM 02時 05分");
  UINT nID = 0, nStyle = 0;
  int width = 0;
  // Here the pane is asked for by position, which ties index 5 to the clock's command. The
  // owner-draw style matters because the icon is drawn in the pane along with the text.
  pFrame->m_wndStatusBar.GetPaneInfo(5, nID, nStyle, width);
  EXPECT_EQ(nID, CMainStatusBar::kClockPane);
  EXPECT_TRUE(nStyle & SBPS_OWNERDRAW);
  EXPECT_GT(width, 40);
  // The pane's icon stands at its left: some dark pixel of the clock's face.
  vel::PresentNow(&pFrame->m_wndStatusBar);
  CRect rc;
  // The bar was painted just before, so the back image is current when its pixels are read. The
  // search covers 14 x 13 pixels at the pane's left and stops at the first black one.
  pFrame->m_wndStatusBar.GetItemRect(5, &rc);
  bool dark = false;
  for (int x = rc.left; x < rc.left + 14 && !dark; ++x)
    for (int y = rc.top; y < rc.top + 13 && !dark; ++y)
      dark = vel::GetBackImagePixel(&pFrame->m_wndStatusBar, x, y) == RGB(0, 0, 0);
  EXPECT_TRUE(dark);
}

// Runs the program with one drawing on a fixed clock, each tick made by hand. Each test calls
// Start itself, because the interval must be in the profile before the program reads it. TearDown
// ends the run while the folders and the clock still exist.
class AutoSave : public ::testing::Test {
 protected:
  // The section name's spelling is part of the stored key and has to match the program's, or the
  // interval is not found.
  void Start(int interval) {
    WriteProfileInt("SetUp Setion", "AutoSave Interval(Sec)", interval);
    run = std::make_unique<RunningApp>(std::vector<std::string>{doc.string()});
    ASSERT_TRUE(run->started);
    frame = run->Frame();
    // With exactly one drawing open, the first in the list is sure to be plan.vrd.
    ASSERT_EQ(run->Drawings().size(), 1u);
    drawing = run->Drawings().front();
  }
  void SetUp() override {
    doc = folders.Root() / "plan.vrd";
    stest::WriteDrawing(doc, 3);
  }
  void TearDown() override {
    // Modified drawings ask before they close.
    for (CDrawDoc* d : run ? run->Drawings() : std::vector<CDrawDoc*>()) d->SetModifiedFlag(FALSE);
    // The modified flags are cleared first, otherwise the close would wait on a question. The loop
    // also copes with a Start that failed before run was set.
    run.reset();
  }
  ProgramFolders folders;
  vel::FixedClock clock{kAfternoon};
  std::filesystem::path doc;
  std::unique_ptr<RunningApp> run;
  CMainFrame* frame = nullptr;
  CDrawDoc* drawing = nullptr;
};

// The countdown starts at the interval and runs out on reaching 2: from 5 the ticks give 4, 3 and
// then 2, where the copy is written and the count goes back to 5.
TEST_F(AutoSave, TheCountdownRunsOutAndTheCopyOpensAsTheDocument) {
  Start(5);  // every 5 - 2 = 3 clock updates
  EXPECT_EQ(frame->m_nAutoSaveCount, 5);
  const auto copy = folders.Root() / "plan.vrs";
  Tick(frame);
  Tick(frame);
  EXPECT_FALSE(std::filesystem::exists(copy));  // not modified: nothing to write
  // Set only before the last tick, which shows that the countdown runs for an unmodified drawing
  // too and that the flag counts at the moment it ends.
  drawing->SetModifiedFlag(TRUE);
  Tick(frame);  // 2: the countdown runs out
  ASSERT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(frame->m_nAutoSaveCount, 5);  // read again from the profile
  EXPECT_TRUE(drawing->IsModified());     // the document keeps its state and its path
  EXPECT_EQ(drawing->GetPathName(), doc.string());
  // Opening the copy by its own path shows it is a complete drawing, with the 3 pages SetUp wrote.
  CDrawDoc* pCopy = OpenDocumentHidden(copy.string().c_str());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->GetPageCount(), 3);
  pCopy->OnCloseDocument();
}

// An untitled drawing has no path to place a copy beside, so the program folder and the title
// stand in. With an interval of 3 a single tick brings the count to 2 and writes.
TEST_F(AutoSave, AnUntitledDrawingGoesToTheProgramFolderUnderItsTitle) {
  Start(3);
  frame->SendMessage(WM_COMMAND, 57600);
  // The new drawing is recognised by its empty path, since plan.vrd is open as well.
  CDrawDoc* untitled = nullptr;
  for (CDrawDoc* d : run->Drawings())
    if (d->GetPathName().empty()) untitled = d;
  ASSERT_NE(untitled, nullptr);
  untitled->SetModifiedFlag(TRUE);
  Tick(frame);
  EXPECT_TRUE(std::filesystem::exists(folders.ProgramFolder() / (untitled->GetTitle() + ".vrs")));
  EXPECT_FALSE(std::filesystem::exists(folders.Root() / "plan.vrs"));  // the other one was not changed
}

// An interval of 0 keeps the count at 0 through ten ticks, although the drawing is modified. It
// must not run below zero.
TEST_F(AutoSave, OffWithoutAnIntervalAndStoppedWhileTheStatusBarIsHidden) {
  Start(0);
  drawing->SetModifiedFlag(TRUE);
  for (int i = 0; i < 10; ++i) Tick(frame);
  EXPECT_EQ(frame->m_nAutoSaveCount, 0);
  // Set directly, without an interval in the profile, so that the next ticks show the bar's
  // visibility alone deciding whether the count moves.
  frame->m_nAutoSaveCount = 8;
  frame->SendMessage(WM_COMMAND, 33016);  // the status bar hidden
  Tick(frame);
  EXPECT_EQ(frame->m_nAutoSaveCount, 8);
  frame->SendMessage(WM_COMMAND, 33016);  // and shown again: the countdown goes on where it stood
  Tick(frame);
  EXPECT_EQ(frame->m_nAutoSaveCount, 7);
}

// A folder standing under the copy's name makes the write fail. The first tick already takes the
// count from 3 to 2 and reports the failure; the second must not add another box.
TEST_F(AutoSave, ACopyThatCannotBeWrittenIsReportedOnceWithItsCause) {
  Start(3);
  const auto copy = folders.Root() / "plan.vrs";
  std::filesystem::create_directories(copy);  // a folder in the copy's place
  drawing->SetModifiedFlag(TRUE);
  {
    // The script answers the box with OK and records it, so the test does not stop at a real
    // dialog. The count is asserted before the first entry is read.
    vel::MessageBoxScript boxes({IDOK});
    Tick(frame);
    Tick(frame);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "自動保存のﾌｧｲﾙが作成できませんでした。\n" + copy.string() +
                  "\nアクセスが拒否されました。書き込みが許可されていないか、読み取り専用です。");
  }
}

// The failure comes while writing this time, so a partly written file could stay behind. The test
// looks at both the message and the folder.
TEST_F(AutoSave, ACopyPastTheFileSizeLimitFailsAndSaysSoLeavingNoTemporary) {
  Start(3);
  const auto copy = folders.Root() / "plan.vrs";
  drawing->SetModifiedFlag(TRUE);
  vel::MessageBoxScript boxes({IDOK});
  {
    // The limit holds only for this block, so the reads and writes after it run normally.
    vel::test::FileSizeLimit limit(64);
    Tick(frame);
  }
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            "自動保存のﾌｧｲﾙが作成できませんでした。\n" + copy.string() + "\nﾌｧｲﾙｻｲｽﾞの上限を超えました。");
  // Collects each regular file besides the drawing, whatever its name, so both a temporary and a
  // half-written copy would show. Comparing lists makes a failure print the names.
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(folders.Root()))
    if (e.path().filename() != "plan.vrd" && e.is_regular_file())
      left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{});
}

// ---- palette files --------------------------------------------------------------------------------

std::string Key(int i) {
  // The number has at least two digits and grows when needed: 5 gives 05, while 157 gives 157.
  char key[32];
  std::snprintf(key, sizeof key, "User Color%02d", i);
  return key;
}

// The keys 16 to 157 make 157 - 16 + 1 = 142 colours. Each gets a value of its own, from 16007 to
// 157007, so a shifted or swapped entry would be noticed.
TEST(MainFramePalette, ASavedPaletteReadsBackToTheSame142Colours) {
  ProgramFolders folders;
  RunningApp run;
  CMainFrame* pFrame = run.Frame();
  for (int i = 16; i <= 157; ++i) WriteProfileInt("User Color Section", Key(i).c_str(), i * 1000 + 7);
  const auto path = folders.Root() / "mine.vpl";
  {
    // Stands in for the file dialog: it checks what the program asked for and answers with the
    // path. It is in force until the block ends, so the command must be sent inside.
    vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& req) {
      EXPECT_FALSE(req.open);
      EXPECT_EQ(req.title, "ﾊﾟﾚｯﾄﾌｧｲﾙの保存");
      return vel::FileDialogAnswer{IDOK, path.string(), 0};
    });
    pFrame->SendMessage(WM_COMMAND, 33228);
  }
  const std::string bytes = vel::test::ReadFileBytes(path);
  // Each colour is stored as decimal text, a line feed and a NUL, here 5 + 1 + 1 = 7 bytes. The
  // length is given because a plain literal would end at the NUL.
  EXPECT_EQ(bytes.substr(0, 7), std::string("16007\n\0", 7));
  // Despite its name this entry holds the folder of the last palette file, and the next dialog
  // starts there.
  EXPECT_EQ(GetProfileString("User Color Section", "Palette Index", ""), folders.Root().string());
  // The profile is cleared to 0 first, so the values found after reading can come only from the
  // file.
  for (int i = 16; i <= 157; ++i) WriteProfileInt("User Color Section", Key(i).c_str(), 0);
  {
    vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& req) {
      EXPECT_EQ(req.initialDir, folders.Root().string());
      return vel::FileDialogAnswer{IDOK, path.string(), 0};
    });
    pFrame->SendMessage(WM_COMMAND, 33229);
  }
  for (int i = 16; i <= 157; ++i)
    EXPECT_EQ(GetProfileInt("User Color Section", Key(i).c_str(), -1), static_cast<UINT>(i * 1000 + 7)) << i;
}

TEST(MainFramePalette, TextFileLinesReadAndAnythingElseChangesNoColour) {
  ProgramFolders folders;
  RunningApp run;
  CMainFrame* pFrame = run.Frame();
  const auto path = folders.Root() / "p.vpl";
  // Both keys start from a known 5 so that a change shows. Key 18 is left absent, and the fallback
  // of -1 later proves it was not written.
  WriteProfileInt("User Color Section", Key(16).c_str(), 5);
  WriteProfileInt("User Color Section", Key(17).c_str(), 5);
  // Line ends of another system, no NUL bytes, and a last value without its line feed (lost).
  vel::test::WriteFileBytes(path, "255\r\n16777215\r\n42");
  EXPECT_TRUE(pFrame->ReadPaletteFile(path.string()));
  // The lines fill the keys in order from 16 on. The second value, 16777215, is 0xFFFFFF, the
  // largest a colour can have.
  EXPECT_EQ(GetProfileInt("User Color Section", Key(16).c_str(), -1), 255u);
  EXPECT_EQ(GetProfileInt("User Color Section", Key(17).c_str(), -1), 16777215u);
  EXPECT_EQ(GetProfileInt("User Color Section", Key(18).c_str(), -1), static_cast<UINT>(-1));
  // A letter, or a value no colour has, is no palette: the message, and nothing is stored.
  for (const std::string& bad : {"7\n\0\x31\x32x\n\0"s, "1\n\0\x39\x39\x39\x39\x39\x39\x39\x39\x39\n\0"s}) {
    vel::test::WriteFileBytes(path, bad);
    vel::MessageBoxScript boxes({IDOK});
    EXPECT_FALSE(pFrame->ReadPaletteFile(path.string()));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "このﾌｧｲﾙはﾊﾟﾚｯﾄﾌｧｲﾙではありません。");
    // Both bad files begin with a valid colour, 7 or 1, yet key 16 keeps 255. The whole file is
    // therefore checked before anything is stored.
    EXPECT_EQ(GetProfileInt("User Color Section", Key(16).c_str(), -1), 255u);
  }
  EXPECT_FALSE(pFrame->ReadPaletteFile((folders.Root() / "none.vpl").string()));  // silently
}

// ---- defaults and line widths -------------------------------------------------------------------

TEST(MainFrameDefaults, AFreshProfileGivesTheBuiltInDefaults) {
  // The folders are fresh, so the members must hold what the program falls back on when the
  // profile has no entry.
  ProgramFolders folders;
  RunningApp run;
  CMainFrame* pFrame = run.Frame();
  EXPECT_EQ(pFrame->m_nAppMode, 0);
  EXPECT_EQ(pFrame->m_nAutoSaveCount, 0);
  EXPECT_FALSE(pFrame->GetSaveInside());
  EXPECT_EQ(pFrame->m_nKnifeWidth, 10);
  EXPECT_TRUE(pFrame->m_bViewGrid);
  EXPECT_EQ(pFrame->m_nGridSize, 5000);
  EXPECT_TRUE(pFrame->m_bSnapGrid);
  EXPECT_TRUE(pFrame->m_bSnapGuide);
  EXPECT_EQ(pFrame->m_nSnapGridGap, 10);
  EXPECT_EQ(pFrame->m_nTextAlign, 0);
  EXPECT_EQ(pFrame->m_nTextDirection, 1);
  pFrame->SetSaveInside(TRUE);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "SaveInside", 0), 1u);  // at once
  run.Close();
  // The fallback of 9 differs from the default, so a 1 can come only from a stored entry. The run
  // has to be closed first.
  EXPECT_EQ(GetProfileInt("CharInfo Section", "Text GaroSero", 9), 1u);  // closing writes them back
}

TEST(MainFrameDefaults, LineWidthPresetsTakeTheSizesTheMenuShows) {
  ProgramFolders folders;
  RunningApp run;
  CMainFrame* pFrame = run.Frame();
  struct Case {
    UINT command;
    LONG width;
    int style;
  };
  // With no drawing window open as with one: the entry 28678 shows 1.5 mm, 28673 0.001 mm.
  for (const Case& c : {Case{28678, 1500, PS_SOLID}, Case{28673, 1, PS_SOLID}, Case{28677, 1000, PS_SOLID},
                        Case{28686, 1, PS_DASH}}) {
    pFrame->SendMessage(WM_COMMAND, c.command);
    // Widths are in thousandths of a millimetre, so the 1.5 mm entry gives 1500.
    EXPECT_EQ(pFrame->GetCurrentLineWidth(), c.width) << c.command;
    EXPECT_EQ(pFrame->GetCurrentPenStyle(), c.style) << c.command;
    // The command is found again from the current width and style. 28673 and 28686 both have width
    // 1, so the style is needed to tell them apart.
    EXPECT_EQ(pFrame->GetLineWidthCommand(), c.command);
    CCmdUI ui;
    ui.m_nID = c.command;
    pFrame->RunCmdUIUpdate(ui, TRUE);
    // The mark is tested for being set before its value is read, so an entry whose update never
    // ran fails here too.
    EXPECT_TRUE(ui.m_radio && *ui.m_radio);
  }
}

TEST(MainFrameHelp, TheManualOpensWithTheDesktopOrAMissingOneIsReported) {
  ProgramFolders folders;
  RunningApp run;
  const auto marker = folders.Root() / "opened.txt";
  const auto opener = folders.Root() / "opener.sh";
  vel::test::WriteFileBytes(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + marker.string() + "'\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  vel::test::ScopedEnv env("VELLORA_OPENER", opener.string());
  ASSERT_TRUE(std::filesystem::exists(folders.ProgramFolder() / "VelDraw.pdf"));
  run.Frame()->SendMessage(WM_COMMAND, 57670);
  // The opener is a separate process, so its file appears some time after the command returns. The
  // wait is at most 100 x 20 ms = 2 seconds.
  for (int i = 0; i < 100 && !std::filesystem::exists(marker); ++i) usleep(20000);
  EXPECT_EQ(vel::test::ReadFileBytes(marker), (folders.ProgramFolder() / "VelDraw.pdf").string());

  std::filesystem::remove(folders.ProgramFolder() / "VelDraw.pdf");
  vel::MessageBoxScript boxes({IDOK});
  // With the manual gone the report comes during the command itself, so no waiting is needed here.
  run.Frame()->SendMessage(WM_COMMAND, 57670);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "ﾍﾙﾌﾟﾌｧｲﾙが開けません。");
  EXPECT_EQ(boxes.Shown()[0].caption, "Draw");
}

TEST(MainFrameHelp, AManualTheDesktopCannotOpenIsReported) {
  ProgramFolders folders;
  RunningApp run;
  // The manual must be present, or the message about a missing file would come instead of the one
  // tested here.
  ASSERT_TRUE(std::filesystem::exists(folders.ProgramFolder() / "VelDraw.pdf"));
  // An opener that finds no program for PDF files (as xdg-open ends then), and none at all.
  const auto opener = folders.Root() / "no-viewer.sh";
  vel::test::WriteFileBytes(opener, "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // The first program starts and ends with a failure code; the second does not exist, and its name
  // has a space. Both must lead to the same message.
  for (const std::string& program : {opener.string(), (folders.Root() / "no opener").string()}) {
    SCOPED_TRACE(program);
    vel::test::ScopedEnv env("VELLORA_OPENER", program);
    vel::MessageBoxScript boxes({IDOK});
    run.Frame()->SendMessage(WM_COMMAND, 57670);
    // The failure is known only after the command has returned, so messages are processed while
    // waiting, up to 250 x 20 ms = 5 seconds.
    for (int i = 0; i < 250 && boxes.Shown().empty(); ++i) {
      usleep(20000);
      vel::ProcessPendingMessages();
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "マニュアルを開けませんでした。PDF を表示するプログラムを確認してください。");
    EXPECT_EQ(boxes.Shown()[0].caption, "Draw");
    // The mask takes the icon bits out of the type, so the buttons do not affect the comparison.
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  }
}

}  // namespace
