// The About box from Help > About: its picture, version and links, the credits' ticks, and what it
// does without its picture; the hyperlink text, the tip list box and the text bar's gripper room.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "shell/about_dlg.h"
#include "shell/tip_list_box.h"
#include "tests/common/running_app.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;
namespace fs = std::filesystem;

constexpr UINT ID_APP_ABOUT = 57664;

// Runs Help > About with the hook answering the box.
void RunAbout(RunningApp& app, const std::function<void(CAboutDlg*)>& body) {
  vel::DialogHook hook(CAboutDlg::IDD, [&](CWnd* d) {
    auto* dlg = dynamic_cast<CAboutDlg*>(d);
    ASSERT_NE(dlg, nullptr);
    body(dlg);
    // The command returns only after the modal box has ended, so a body that leaves it open has it
    // closed here. A failed ASSERT inside the body returns from the body alone and still reaches
    // this line.
    if (!dlg->IsEnded()) dlg->EndDialog(IDOK);
  });
  app.app.OnCmdMsg(ID_APP_ABOUT, 0, nullptr, nullptr);
  // Without this count a command that opened no box would pass, because the checks in the body
  // would simply not have run.
  EXPECT_EQ(hook.Calls(), 1);
}

TEST(AboutBox, HelpAboutIsEnabledAndShowsThePictureVersionAndLinks) {
  ProgramFolders folders;
  RunningApp app;
  CCmdUI state;
  state.m_nID = ID_APP_ABOUT;
  state.DoUpdate(&app.app, FALSE);
  // The state is an optional, so an update that never set it fails here just as one that disabled
  // the command does.
  EXPECT_EQ(state.m_enabled, std::optional<bool>(true));

  RunAbout(app, [](CAboutDlg* dlg) {
    ASSERT_NE(dlg->m_pPicture, nullptr);
    EXPECT_EQ(CSize(dlg->m_nPictureWidth, dlg->m_nPictureHeight), CSize(520, 420));
    CRect client;
    dlg->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(520, 420)) << "the picture fills the client area";
    EXPECT_EQ(dlg->m_strVersion, std::string("Version : ") + VEL_VERSION);
    CRect credits;
    dlg->m_wndCredits.GetWindowRect(&credits);
    dlg->ScreenToClient(&credits);
    // In client pixels the strip is 495 - 194 = 301 wide and 359 - 289 = 70 high. The tests below
    // rely on both numbers when they centre a picture or read the strip's last row.
    EXPECT_EQ(credits, CRect(194, 289, 495, 359));
    EXPECT_EQ(dlg->m_wndWebLink.GetTarget(), "https://www.korvanthel.example/");
    EXPECT_EQ(dlg->m_wndMailLink.GetTarget(), "mailto:support@korvanthel.example");
    CRect mail;
    dlg->m_wndMailLink.GetWindowRect(&mail);
    dlg->ScreenToClient(&mail);
    // The link starts at x = 520 - 155 = 365, so its fitted width may be at most 155 pixels if its
    // right edge is to stay within the client area.
    EXPECT_EQ(mail.TopLeft(), CPoint(520 - 155, 360));
    EXPECT_LT(mail.Width(), 198) << "fitted to its text";
    EXPECT_LE(mail.right, client.right) << "the link stays inside the box";
    EXPECT_EQ(dlg->Credits().size(), 45u);
  });
}

TEST(AboutBox, WithoutItsPictureTheMessageShowsAndTheBoxCloses) {
  ProgramFolders folders;
  RunningApp app;
  // The picture goes only after the program has started, because a start puts back the shipped
  // files that the program folder lacks.
  fs::remove(fs::path(app.app.m_programFolder) / "About.png");
  vel::MessageBoxScript boxes({IDOK});
  CAboutDlg dlg(app.Frame());
  // No dialog hook is set here, so the box has to end by itself after the message has been
  // answered.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "\"About.pngが読み込めません。");
  EXPECT_EQ(boxes.Shown()[0].caption, "Draw");
  EXPECT_EQ(boxes.Shown()[0].type & MB_ICONHAND, MB_ICONHAND);
}

TEST(AboutBox, TicksStartALineEveryLineHeightAndWrapAfterTheLast) {
  ProgramFolders folders;
  RunningApp app;
  RunAbout(app, [](CAboutDlg* dlg) {
    // Plain 12-pixel lines only, so that every line takes 12 ticks.
    dlg->m_credits.assign(45, "text\f");
    // A text of its own for the 45th line lets the check at tick 540 tell it from the 44 equal
    // ones before it.
    dlg->m_credits[44] = "last\f";
    int started = 0;
    // The run is 12 * 45 + 12 = 552 ticks: one full pass of the credits and the first line of the
    // next. Lines start at ticks 12, 24 and so on up to 552, which makes 46 starts.
    for (int tick = 1; tick <= 12 * 45 + 12; ++tick) {
      // The index shows a new line where the text cannot, since neighbouring lines hold the same
      // words. It names the line to be fetched next: at tick 540 the last line is current and the
      // index is already back at 0.
      const int before = dlg->m_nLineIndex;
      dlg->OnTimer(CAboutDlg::kTimer);
      if (dlg->m_nLineIndex != before) {
        ++started;
        EXPECT_EQ(tick % 12, 0) << "tick " << tick;
        EXPECT_EQ(dlg->m_nScrolled, 1) << "a new line starts at the bottom";
      }
      if (tick == 12 * 45) {
        EXPECT_EQ(dlg->m_strCurLine, "last\f");
        EXPECT_EQ(dlg->m_nLineIndex, 0) << "after the 45th line the credits begin again";
      }
    }
    EXPECT_EQ(started, 46);
    EXPECT_EQ(dlg->m_strCurLine, "text\f");
    EXPECT_EQ(dlg->m_nLineHeight, 12);
    // What scrolled in is drawn in the strip: its rows are no longer all white.
    bool inked = false;
    // The search covers the lower rows of the 70-row strip, where lines enter, and stops at the
    // first pixel that is not white.
    for (int y = 50; y < 70 && !inked; ++y)
      for (int x = 100; x < 200 && !inked; ++x)
        inked = vel::GetBackImagePixel(&dlg->m_wndCredits, x, y) != RGB(255, 255, 255);
    EXPECT_TRUE(inked);
  });
}

// Counts the paints of the box itself.
class CountingAboutDlg : public CAboutDlg {
 public:
  using CAboutDlg::CAboutDlg;
  // Counts first and then paints as usual, so the box looks and behaves the same while the test
  // reads the number.
  void OnPaint() override {
    ++paints;
    CAboutDlg::OnPaint();
  }
  int paints = 0;
};

TEST(AboutBox, ATickDrawsOnlyTheCreditsStrip) {
  ProgramFolders folders;
  RunningApp app;
  // The hook must be in place before DoModal below. The static_cast holds because the box opened
  // under this hook is the CountingAboutDlg made by this test.
  vel::DialogHook hook(CAboutDlg::IDD, [](CWnd* d) {
    auto* dlg = static_cast<CountingAboutDlg*>(d);
    dlg->ShowWindow(SW_SHOW);
    // The first paint has to be over before the count is taken, or it would be charged to the
    // ticks that follow.
    dlg->UpdateWindow();
    vel::ProcessPendingMessages();
    ASSERT_GE(dlg->paints, 1);
    const int before = dlg->paints;
    for (int i = 0; i < 30; ++i) {
      dlg->OnTimer(CAboutDlg::kTimer);
      // A null rectangle only asks whether an area waits to be painted. A tick that invalidated
      // the box would show here, before the messages are processed and the paint is counted.
      EXPECT_FALSE(dlg->GetUpdateRect(nullptr));
      vel::ProcessPendingMessages();
    }
    EXPECT_EQ(dlg->paints, before) << "the box itself is not painted again";
    // Row 69 is the last of the strip's 70 rows.
    EXPECT_EQ(vel::GetBackImagePixel(&dlg->m_wndCredits, 150, 69), RGB(255, 255, 255));
    dlg->EndDialog(IDOK);
  });
  CountingAboutDlg dlg(app.Frame());
  dlg.DoModal();
  EXPECT_EQ(hook.Calls(), 1);
}

TEST(AboutBox, APictureLineHoldsTheNextLineUntilTheWholePictureHasScrolledIn) {
  ProgramFolders folders;
  RunningApp app;
  RunAbout(app, [](CAboutDlg* dlg) {
    // The ending character chooses the kind of line: \b marks the name of a picture resource, \f a
    // line of plain text.
    dlg->m_credits = {"CREDITS_MARK\b", "after\f"};
    // The credits begin with a wait of one 12-pixel text line, so the twelfth tick fetches the
    // picture.
    for (int i = 0; i < 12; ++i) dlg->OnTimer(CAboutDlg::kTimer);
    ASSERT_TRUE(dlg->m_bBitmapInProgress);
    const int height = dlg->m_bmInfo.bmHeight;
    EXPECT_EQ(CSize(dlg->m_bmInfo.bmWidth, height), CSize(140, 40));
    // (301 - 140) / 2 is 80 in whole pixels, which leaves 80 free on the left and 81 on the right.
    EXPECT_EQ(dlg->m_ptBitmap.x, (301 - 140) / 2) << "centred in the strip";
    // Far more ticks than a text line takes: the next line waits for the picture.
    for (int i = 1; i < height; ++i) dlg->OnTimer(CAboutDlg::kTimer);
    // The tick that fetched the picture scrolled its first row and the loop added 39, so 40 rows
    // are in. That equals the height but does not exceed it, and the picture still holds the
    // strip.
    EXPECT_TRUE(dlg->m_bBitmapInProgress);
    EXPECT_EQ(dlg->m_nLineIndex, 1);
    dlg->OnTimer(CAboutDlg::kTimer);
    EXPECT_FALSE(dlg->m_bBitmapInProgress) << "done once more rows scrolled than the picture has";
    // The finished picture leaves the current line empty, which is what the loop below waits on.
    // Its limit of 100 ticks keeps a line that never comes from hanging the test.
    EXPECT_TRUE(dlg->m_strCurLine.empty());
    EXPECT_EQ(dlg->m_nTick, 1);
    int ticks = 0;
    while (dlg->m_strCurLine.empty() && ticks < 100) dlg->OnTimer(CAboutDlg::kTimer), ++ticks;
    EXPECT_EQ(dlg->m_strCurLine, "after\f");
    // After the picture the next text line comes at the usual pace of 12 ticks, not at once.
    EXPECT_EQ(ticks, 12);
  });
}

TEST(AboutBox, AMissingCreditsPictureIsReportedOnceAndTheCreditsStop) {
  ProgramFolders folders;
  RunningApp app;
  RunAbout(app, [](CAboutDlg* dlg) {
    dlg->m_credits = {"NO_SUCH_PICTURE\b"};
    // The script has to exist before the ticks, since the message box opens inside OnTimer and
    // needs its answer there.
    vel::MessageBoxScript boxes({IDOK});
    for (int i = 0; i < 12; ++i) dlg->OnTimer(CAboutDlg::kTimer);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Could not find bitmap resource \"NO_SUCH_PICTURE\". Be sure to assign the bitmap a QUOTED "
              "resource name");
    // The repaint after the message does not ask again.
    dlg->DrawCredits();
    // Still one message after drawing again: the failed lookup is remembered, otherwise a repaint
    // would open the box anew.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(dlg->m_bBitmapInProgress);
  });
}

TEST(AboutBox, ClickingALinkHandsItsTargetToTheOpenerAsOneArgument) {
  ProgramFolders folders;
  const fs::path log = folders.Root() / "opened.txt";
  const fs::path opener = folders.Root() / "opener.sh";
  {
    std::ofstream o(opener);
    // The script writes the number of its arguments and then each argument on a line of its own.
    // It writes to a .tmp name and renames it at the end, so the waiting test never reads a
    // half-written log.
    o << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << log.string() << ".tmp'\nmv '" << log.string()
      << ".tmp' '" << log.string() << "'\n";
  }
  // A freshly written file has no execute permission, and without it the opener could not be
  // started.
  fs::permissions(opener, fs::perms::owner_all);
  vel::test::ScopedEnv env("VELLORA_OPENER", opener.string().c_str());
  RunningApp app;
  const auto opened = [&]() {
    // The opener is a separate process that may finish after OnClick has returned, so this waits
    // for its log up to 500 * 10 ms = 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(log); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(log);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removing the log makes the next call wait for the next click's output instead of reading
    // this one again.
    fs::remove(log);
    return all;
  };
  RunAbout(app, [&](CAboutDlg* dlg) {
    dlg->m_wndMailLink.OnClick();
    // The leading 1 is the argument count.
    EXPECT_EQ(opened(), "1\nmailto:support@korvanthel.example\n");
    EXPECT_TRUE(dlg->m_wndMailLink.IsVisited());
    // A target with blanks and quotes starts nothing else.
    dlg->m_wndWebLink.SetTarget("https://www.korvanthel.example/a b\" --x");
    dlg->m_wndWebLink.OnClick();
    // Blanks, the quote and the dashes arrive inside the single argument. A target pasted into a
    // shell command line would have been split or misread.
    EXPECT_EQ(opened(), "1\nhttps://www.korvanthel.example/a b\" --x\n");
  });
}

TEST(AboutBox, ALinkThatCannotBeOpenedReportsTheShellsCode) {
  ProgramFolders folders;
  // This path cannot be started at all, so the failure is known during the click, unlike that of
  // an opener which starts and then fails.
  vel::test::ScopedEnv env("VELLORA_OPENER", "/nonexistent/opener");
  RunningApp app;
  RunAbout(app, [](CAboutDlg* dlg) {
    vel::MessageBoxScript boxes({IDOK});
    dlg->m_wndWebLink.OnClick();
    EXPECT_FALSE(dlg->m_wndWebLink.IsVisited());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename "
              "extension.");
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
  });
}

TEST(AboutBox, ALinkWhoseOpenerFailsLaterIsReportedAndNotVisited) {
  ProgramFolders folders;
  const fs::path opener = folders.Root() / "failing-opener.sh";
  {
    std::ofstream o(opener);
    // The script starts normally and reports its failure only through the exit status 3.
    o << "#!/bin/sh\nexit 3\n";
  }
  fs::permissions(opener, fs::perms::owner_all);
  vel::test::ScopedEnv env("VELLORA_OPENER", opener.string().c_str());
  RunningApp app;
  RunAbout(app, [](CAboutDlg* dlg) {
    vel::MessageBoxScript boxes({IDOK});
    dlg->m_wndWebLink.OnClick();
    EXPECT_TRUE(dlg->m_wndWebLink.IsVisited()) << "the opener started";
    // The exit status comes in after OnClick has returned. The loop gives the script time and
    // processes messages in between, for up to 5 seconds, until the report appears.
    for (int i = 0; i < 500 && boxes.Shown().empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      vel::ProcessPendingMessages();
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename "
              "extension.");
    // The link counted as visited while the opener was running, and the late failure takes that
    // back.
    EXPECT_FALSE(dlg->m_wndWebLink.IsVisited());
  });
}

TEST(HyperlinkText, ErrorMessagesByShellCode) {
  // Codes without a text of their own, negative ones included, fall back to the message that
  // carries the number. The blank at the end of the text for 26 is part of what is expected.
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "The operating system is out\nof memory or resources."},
      {2, "The specified file was not found."},
      {26, "A sharing violation occurred. "},
      {32, "The specified dynamic-link library was not found."},
      {4, "Unknown Error (4) occurred."},
      {-7, "Unknown Error (-7) occurred."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CWebLinkStatic::ErrorMessage(c.code), std::string("Unable to open hyperlink:\n\n") + c.text)
        << c.code;
}

constexpr UINT IDD_LINKS = 64100;

// A dialog with nothing but the controls under test. Its members are not attached by the dialog
// itself; the hook does that with SubclassDlgItem, so it can measure the plain controls first.
class LinkDlg : public CDialog {
 public:
  LinkDlg() : CDialog(IDD_LINKS) {}
  CWebLinkStatic left, centred, right, empty;
  CTipListBox list;
};

TEST(HyperlinkText, LinksFitTheirTextByTheirAlignmentAndAnEmptyTextShowsTheTarget) {
  ProgramFolders folders;
  RunningApp app;
  // The template must be registered before the dialog with this ID is run, as no other source of
  // its layout is given here.
  RegisterDialogTemplate(
      IDD_LINKS, {"",
                  200,
                  120,
                  {
                      {ControlKind::Static, 1001, "left link", 10, 10, 150, 20, 0},
                      {ControlKind::Static, 1002, "centred", 10, 30, 150, 20, SS_CENTER | SS_CENTERIMAGE},
                      {ControlKind::Static, 1003, "right", 10, 50, 150, 20, SS_RIGHT},
                      {ControlKind::Static, 1004, "", 10, 70, 150, 10, 0},
                      {ControlKind::ListBox, 1005, "", 10, 85, 100, 30, 0},
                  }});
  vel::DialogHook hook(IDD_LINKS, [](CWnd* d) {
    auto* dlg = static_cast<LinkDlg*>(d);
    const auto placed = [&](CWnd& w) {
      CRect r;
      w.GetWindowRect(&r);
      dlg->ScreenToClient(&r);
      return r;
    };
    // Taken before the links attach, because attaching shrinks the controls to their text and the
    // old places would be lost.
    const CRect leftBefore = placed(*dlg->GetDlgItem(1001)), centredBefore = placed(*dlg->GetDlgItem(1002)),
                rightBefore = placed(*dlg->GetDlgItem(1003));
    dlg->left.SubclassDlgItem(1001, dlg);
    dlg->centred.SubclassDlgItem(1002, dlg);
    dlg->right.SubclassDlgItem(1003, dlg);
    // The target is set before attaching, since that is when an empty text is filled from it. The
    // left link shows the reverse: it has a text but no target, and takes the text as its target.
    dlg->empty.SetTarget("https://www.korvanthel.example/");
    dlg->empty.SubclassDlgItem(1004, dlg);
    const CRect l = placed(dlg->left), c = placed(dlg->centred), r = placed(dlg->right);
    // A left-aligned link keeps its top left corner and gives up room at the right and the bottom.
    EXPECT_EQ(l.TopLeft(), leftBefore.TopLeft());
    EXPECT_LT(l.Width(), leftBefore.Width());
    EXPECT_LT(l.Height(), leftBefore.Height());
    // Halving odd sizes rounds to whole pixels, so the centre may move by one.
    EXPECT_LE(std::abs(c.CenterPoint().x - centredBefore.CenterPoint().x), 1) << "shrinks around its centre";
    EXPECT_LE(std::abs(c.CenterPoint().y - centredBefore.CenterPoint().y), 1);
    EXPECT_EQ(r.right, rightBefore.right) << "keeps its right edge";
    EXPECT_EQ(r.top, rightBefore.top);
    EXPECT_EQ(dlg->empty.GetWindowText(), "https://www.korvanthel.example/");
    EXPECT_EQ(dlg->left.GetTarget(), "left link") << "an empty target takes the text";
    std::string tip;
    dlg->left.m_tip.GetText(tip, &dlg->left, CWebLinkStatic::kTipId);
    EXPECT_EQ(tip, "left link");
    // The template gives this control the style 0, so the link adds SS_NOTIFY itself. In Win32 a
    // static control without it does not report clicks.
    EXPECT_EQ(dlg->left.GetStyle() & SS_NOTIFY, SS_NOTIFY);

    // The tip list box: the item under the mouse is the tip's text; below the last item, none.
    auto* box = static_cast<CListBox*>(dlg->GetDlgItem(1005));
    box->AddString("first item with a long name");
    box->AddString("second");
    dlg->list.SubclassDlgItem(1005, dlg);
    // The items were added before the tip list box attached, so it has to take the item height
    // from the existing control.
    EXPECT_GT(dlg->list.m_nItemHeight, 0);
    const int h = dlg->list.GetItemHeight(0);
    const auto tipText = [&]() {
      std::string t;
      dlg->list.m_tip.GetText(t, &dlg->list, CTipListBox::kTipId);
      return t;
    };
    // With items h pixels high, h / 2 is the middle of the first, h + h / 2 the middle of the
    // second, and 2 * h + 5 lies below both.
    vel::SimulateMouseMove(&dlg->list, CPoint(5, h / 2));
    EXPECT_EQ(tipText(), "first item with a long name") << "the first item has its tip too";
    vel::SimulateMouseMove(&dlg->list, CPoint(5, h + h / 2));
    EXPECT_EQ(tipText(), "second");
    vel::SimulateMouseMove(&dlg->list, CPoint(5, 2 * h + 5));
    EXPECT_EQ(tipText(), "");
    vel::SimulateMouseMove(&dlg->list, CPoint(5, h + h / 2));
    EXPECT_EQ(tipText(), "second") << "moving back onto the same item shows it again";
    dlg->EndDialog(IDOK);
  });
  LinkDlg dlg;
  dlg.DoModal();
  EXPECT_EQ(hook.Calls(), 1);
}

TEST(TextBar, ADockedTextBarKeepsFivePixelsForItsGripper) {
  ProgramFolders folders;
  RunningApp app;
  CMainFrame* frame = app.Frame();
  CTextToolBar& bar = frame->m_wndTextBar;
  // The distance from the window's corner to the client area's corner, both in screen pixels, is
  // the room kept at the left and the top.
  const auto clientShift = [&]() {
    CRect win;
    bar.GetWindowRect(&win);
    CPoint origin(0, 0);
    bar.ClientToScreen(&origin);
    return CSize(origin.x - win.left, origin.y - win.top);
  };
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  EXPECT_EQ(clientShift(), CSize(5, 0));
  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
  EXPECT_EQ(clientShift(), CSize(5, 0));
  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
  // On a side dock the bar stands upright, so the gripper's room moves from its left end to its
  // top. A floating bar keeps none.
  EXPECT_EQ(clientShift(), CSize(0, 5));
  frame->FloatControlBar(&bar, CPoint(300, 300), CBRS_ALIGN_TOP);
  EXPECT_EQ(clientShift(), CSize(0, 0));
}

}  // namespace
