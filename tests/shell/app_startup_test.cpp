// The program's start: the profile and folders, the five templates, the command line, the start
// page and the desktop registration; the application's File commands.
#include <gtest/gtest.h>

#include <fstream>

#include "model/draw_doc.h"
#include "model/null_doc.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/cursor.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/menu.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "platform/system/folders.h"
#include "platform/system/profile.h"
#include "shell/child_form_frame.h"
#include "shell/child_frame.h"
#include "shell/form_view_calendar.h"
#include "shell/form_view_first.h"
#include "shell/form_view_open_user_data.h"
#include "shell/form_view_second.h"
#include "shell/preview_file_dialog.h"
#include "tests/common/running_app.h"
#include "view/draw_view.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

// Sends one command ID through the frame's own update pass and reads back the state the frame
// recorded for it, so the answer is what a menu or toolbar would show.
bool Enabled(CMainFrame* pFrame, UINT nID) {
  CCmdUI ui;
  ui.m_nID = nID;
  pFrame->RunCmdUIUpdate(ui, TRUE);
  return pFrame->GetLastCommandState(nID);
}

TEST(AppStartup, FiveTemplatesInTheirOrderAndFoldersFromTheProfile) {
  ProgramFolders folders;
  // The profile is written before the program starts, because the folders are read from it during
  // the start.
  WriteProfileString("System Path", "Font Path", "/elsewhere/fonts");
  WriteProfileString("System Path", "Template Path", "C:\\Old\\Template");  // used as it stands
  RunningApp run;
  ASSERT_TRUE(run.started);
  const auto& templates = run.app.GetDocTemplates();
  ASSERT_EQ(templates.size(), 5u);
  EXPECT_EQ(templates[0].get(), run.app.m_pDrawTemplate);
  EXPECT_EQ(run.app.m_pDrawTemplate->GetResourceId(), 129u);
  // The four form templates in the order in which they must follow the drawing template. They
  // share resource 110, so only their pointers tell them apart here.
  const CDocTemplate* forms[] = {run.app.m_pStartTemplate, run.app.m_pSampleTemplate,
                                 run.app.m_pCalendarTemplate, run.app.m_pUserDataTemplate};
  for (size_t i = 0; i < 4; ++i) {
    // Index 0 belongs to the drawing template, so form i is found at i + 1.
    EXPECT_EQ(templates[i + 1].get(), forms[i]);
    EXPECT_EQ(forms[i]->GetResourceId(), 110u);
  }
  std::string name;
  ASSERT_TRUE(run.app.m_pDrawTemplate->GetDocString(name, CDocTemplate::filterExt));
  EXPECT_EQ(name, ".vrd");

  // The program folder ends with a slash, so a folder the profile does not name is that path with
  // its own name added, such as program + "Sample". These carry no slash at the end.
  const std::string program = folders.ProgramFolder().string() + "/";
  EXPECT_EQ(run.app.m_programFolder, program);
  EXPECT_EQ(run.app.m_fontFolder, "/elsewhere/fonts");
  EXPECT_EQ(run.app.m_templateFolder, "C:\\Old\\Template");
  EXPECT_EQ(run.app.m_sampleFolder, program + "Sample");
  EXPECT_EQ(run.app.m_pictureFolder, program + "Picture");
  EXPECT_EQ(run.app.m_userDataFolder, program + "user");
  EXPECT_EQ(run.app.m_imageFolder, program + "Image");
  EXPECT_EQ(run.app.m_combineFolder, program + "Combine");
  EXPECT_EQ(run.app.m_tutorialFolder, program + "Tutorial");
  // The common files lie in the data folder beside the program folder, not below it.
  EXPECT_EQ(run.app.m_commonFilesFolder, (folders.Root() / "data").string());
  EXPECT_FALSE(run.app.m_bPreviewOnly);
  EXPECT_FALSE(run.app.m_bHidePageTabs);
  // The shipped data became the program folder.
  EXPECT_TRUE(std::filesystem::exists(folders.ProgramFolder() / "Image" / "vellora_dark.png"));
}

TEST(AppStartup, WithoutADocumentTheStartPageShowsAndNoDrawingIsMade) {
  ProgramFolders folders;
  RunningApp run;
  ASSERT_TRUE(run.started);
  CMainFrame* pFrame = run.Frame();
  ASSERT_NE(pFrame, nullptr);
  // The mode tells which kind of page the frame works with: 0 is the start page and 3 a drawing.
  // 1, 2 and 4 are the sample, calendar and user data pages, as the button test below shows.
  EXPECT_EQ(pFrame->m_nAppMode, 0);
  ASSERT_NE(run.ActiveView(), nullptr);
  EXPECT_TRUE(run.ActiveView()->IsKindOf(RUNTIME_CLASS(CFormViewFirst)));
  EXPECT_TRUE(pFrame->GetActiveFrame()->IsKindOf(RUNTIME_CLASS(CChildFormFrame)));
  EXPECT_TRUE(run.Drawings().empty());
  // The main bars stay hidden on the start page; the frame shows the frame menu.
  EXPECT_FALSE(pFrame->m_wndStandardBar.IsVisible());
  EXPECT_FALSE(pFrame->m_wndStatusBar.IsVisible());
  ASSERT_NE(pFrame->GetMenu(), nullptr);
  EXPECT_EQ(pFrame->GetMenu()->GetMenuItemCount(), 3u);
  // File > Home does nothing on the start page and shows disabled; New and Open are offered.
  EXPECT_FALSE(Enabled(pFrame, 33167));
  EXPECT_TRUE(Enabled(pFrame, 57600));
  EXPECT_TRUE(Enabled(pFrame, 57601));
  EXPECT_TRUE(Enabled(pFrame, 57664)) << "Help > About";
  // Later parts' commands show disabled.
  for (UINT later : {33166u, 33313u}) EXPECT_FALSE(Enabled(pFrame, later)) << later;
  // The frame keeps the start page's picture as its smallest client size.
  EXPECT_EQ(pFrame->m_cxFormMin, 520);
  EXPECT_EQ(pFrame->m_cyFormMin, 420);
  // The autosave is off on the start page.
  EXPECT_EQ(pFrame->m_nAutoSaveCount, 0);
}

TEST(AppStartup, AnEmptyProgramFolderMadeBeforehandGetsTheShippedFiles) {
  ProgramFolders folders;
  const auto program = folders.ProgramFolder();
  // The folder exists but is empty, so its mere presence must not be taken as a sign that the
  // shipped files are already there.
  std::filesystem::create_directories(program);
  // The name is that of a shipped file and the content differs from it, so a copy made over it
  // would show at the end.
  vel::test::WriteFileBytes(program / "start.wav", "mine");  // never overwritten
  RunningApp run;
  ASSERT_TRUE(run.started);
  const std::filesystem::path shipped = GetShippedDataFolder();
  // Walks the shipped tree and looks for each entry under the same relative path in the program
  // folder. For a directory it is enough to exist, while a file must match byte for byte.
  for (const auto& e : std::filesystem::recursive_directory_iterator(shipped)) {
    const auto rel = e.path().lexically_relative(shipped);
    // This one was put there by the test and is meant to differ from the shipped file; it is
    // checked after the loop.
    if (rel == "start.wav") continue;
    EXPECT_TRUE(std::filesystem::exists(program / rel)) << rel;
    if (e.is_regular_file()) {
      EXPECT_EQ(vel::test::ReadFileBytes(program / rel), vel::test::ReadFileBytes(e.path())) << rel;
    }
  }
  EXPECT_EQ(vel::test::ReadFileBytes(program / "start.wav"), "mine");
  // The start page has its pictures, not a white page.
  auto* page = dynamic_cast<CFormViewFirst*>(run.ActiveView());
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->m_pLit, nullptr);
  EXPECT_NE(page->m_pDimmed, nullptr);
}

TEST(AppStartup, TheCommandLineOpensOnlyDrawingDocuments) {
  ProgramFolders folders;
  const auto dir = folders.Root();
  // The other files are copies of this valid drawing, so nothing but the extension can decide
  // which of them opens.
  stest::WriteDrawing(dir / "x.vrd", 2);
  std::filesystem::copy_file(dir / "x.vrd", dir / "y.VrD");
  std::filesystem::copy_file(dir / "x.vrd", dir / "z.txt");
  std::filesystem::copy_file(dir / "x.vrd", dir / "w.vrs");
  struct Case {
    std::string arg;
    bool opens;
  };
  // The extension counts without regard to case, and a name without one is refused as well. The
  // file x does not even exist, yet it leads quietly to the start page, because the name is turned
  // down before the file is looked for.
  for (const Case& c : std::vector<Case>{
           {"x.vrd", true}, {"y.VrD", true}, {"z.txt", false}, {"w.vrs", false}, {"x", false}}) {
    SCOPED_TRACE(c.arg);
    RunningApp run({(dir / c.arg).string()});
    ASSERT_TRUE(run.started);
    CMainFrame* pFrame = run.Frame();
    if (c.opens) {
      ASSERT_EQ(run.Drawings().size(), 1u);
      // The two pages written above show that the document was really read and not replaced by a
      // new drawing.
      EXPECT_EQ(run.Drawings().front()->GetPageCount(), 2);
      EXPECT_EQ(pFrame->m_nAppMode, 3);
      EXPECT_TRUE(pFrame->m_wndStandardBar.IsVisible());
      EXPECT_TRUE(pFrame->m_wndStatusBar.IsVisible());
      ASSERT_NE(run.ActiveView(), nullptr);
      EXPECT_TRUE(run.ActiveView()->IsKindOf(RUNTIME_CLASS(CDrawView)));
      // The drawing window's menu is the frame's while the drawing is active.
      ASSERT_NE(pFrame->GetMenu(), nullptr);
      // The pointers are compared, not the contents: the frame shows the template's shared menu
      // itself.
      EXPECT_EQ(pFrame->GetMenu(), run.app.m_pDrawTemplate->GetSharedMenu());
    } else {
      EXPECT_TRUE(run.Drawings().empty());
      EXPECT_EQ(pFrame->m_nAppMode, 0);
    }
  }
}

TEST(AppStartup, ADocumentThatCannotBeOpenedIsReportedAndTheStartPageShows) {
  ProgramFolders folders;
  const auto missing = folders.Root() / "gone.vrd";
  // The message comes while the program starts, so its answer has to be ready before RunningApp is
  // made.
  vel::MessageBoxScript boxes({IDOK});
  RunningApp run({missing.string()});
  ASSERT_TRUE(run.started);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, missing.string() + " を開けませんでした。\nファイルが見つかりません。");
  // The failed document leaves the program in the same state as a start without one.
  EXPECT_EQ(run.Frame()->m_nAppMode, 0);
  ASSERT_NE(run.ActiveView(), nullptr);
  EXPECT_TRUE(run.ActiveView()->IsKindOf(RUNTIME_CLASS(CFormViewFirst)));
}

TEST(AppStartup, TheDesktopLearnsTheProgramItsIconAndItsDocumentType) {
  ProgramFolders folders;
  RunningApp run;
  // The registration goes into the user's data folder, which ProgramFolders places below its own
  // root, so the test can read it without touching the real desktop.
  const auto data = folders.Root() / "data";
  const std::string entry = vel::test::ReadFileBytes(data / "applications" / "veldraw.desktop");
  // The entry ties the program to its document type, and the MIME package below ties that type to
  // the names ending in .vrd. The desktop needs both to open a drawing with this program.
  EXPECT_NE(entry.find("MimeType=application/x-vellora-document;"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Icon=veldraw"), std::string::npos) << entry;
  EXPECT_TRUE(std::filesystem::file_size(data / "icons" / "hicolor" / "48x48" / "apps" / "veldraw.png") >
              100);
  const std::string mime = vel::test::ReadFileBytes(data / "mime" / "packages" / "veldraw.xml");
  EXPECT_NE(mime.find("<glob pattern=\"*.vrd\"/>"), std::string::npos) << mime;
}

// ---- the start page ------------------------------------------------------------------------------

class StartPage : public ::testing::Test {
 protected:
  // Starts the program without a document and keeps its start page. The page is drawn at once, so
  // that the tests can read its pixels. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    run = std::make_unique<RunningApp>();
    ASSERT_TRUE(run->started);
    page = dynamic_cast<CFormViewFirst*>(run->ActiveView());
    ASSERT_NE(page, nullptr);
    vel::PresentNow(page);
  }
  // Ends the program while the folders it works in still exist.
  void TearDown() override { run.reset(); }
  // The centre of a button in the view's client pixels.
  CPoint Centre(int button) const {
    // The rectangles are relative to the picture, and m_origin is where the picture begins in the
    // view. A button from 100 to 200 with the origin at 30 has its centre at 30 + 150 = 180.
    const RECT& r = StartButtonRects[button];
    return CPoint(page->m_origin.x + (r.left + r.right) / 2, page->m_origin.y + (r.top + r.bottom) / 2);
  }
  // Gives the index of the lit button, -1 when none is lit and -2 when several are. Comparing the
  // result with one index therefore also checks that no other button is lit.
  int Lit() const {
    int lit = -1, count = 0;
    for (int i = 0; i < CFormViewFirst::kButtons; ++i)
      if (page->m_hover[i]) {
        lit = i;
        ++count;
      }
    return count > 1 ? -2 : lit;
  }
  // Declared before run, because members are destroyed in reverse order and the folders have to
  // outlive the program.
  ProgramFolders folders;
  // Held by pointer so that a test can end the program and start another with a changed profile.
  std::unique_ptr<RunningApp> run;
  // Belongs to the running program, not to the fixture. It goes stale when the start page closes,
  // so a test that comes back to the page has to fetch the view again.
  CFormViewFirst* page = nullptr;
};

TEST_F(StartPage, HoveringLightsOneButtonAtATimeFromTheLitPicture) {
  const CPoint outside(page->m_origin.x + 5, page->m_origin.y + 5);
  // Read before the mouse has moved, this is the dimmed colour that the later readings are
  // compared with. The point lies 40 pixels left of the button's centre.
  const COLORREF shown = vel::GetBackImagePixel(page, Centre(2).x - 40, Centre(2).y);
  vel::SimulateMouseMove(page, Centre(2));
  EXPECT_EQ(Lit(), 2);
  // Cursor 310 is shown while the mouse is over a button.
  EXPECT_EQ(GetCursorId(GetCursor()), 310u);
  const COLORREF lit = vel::GetBackImagePixel(page, Centre(2).x - 40, Centre(2).y);
  EXPECT_NE(lit, shown);  // copied from the lit picture
  vel::SimulateMouseMove(page, Centre(3));
  EXPECT_EQ(Lit(), 3);
  EXPECT_EQ(vel::GetBackImagePixel(page, Centre(2).x - 40, Centre(2).y), shown);  // 2 dimmed again
  vel::SimulateMouseMove(page, outside);
  EXPECT_EQ(Lit(), -1);
  // The colour was taken from button 2, but at this offset the dimmed picture looks the same on
  // button 3, so one value serves for both.
  EXPECT_EQ(vel::GetBackImagePixel(page, Centre(3).x - 40, Centre(3).y), shown);
}

TEST_F(StartPage, EachButtonLeadsToItsKindOfWork) {
  struct Case {
    int button;
    int mode;
    const CRuntimeClass* view;
  };
  // The drawing case stands last on purpose: the checks after the loop begin in the editor, where
  // New is enabled.
  const Case cases[] = {{4, 1, RUNTIME_CLASS(CFormViewSecond)},
                        {1, 4, RUNTIME_CLASS(CFormViewOpenUserData)},
                        {6, 2, RUNTIME_CLASS(CFormViewCalendar)},
                        {0, 3, RUNTIME_CLASS(CDrawView)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    CMainFrame* pFrame = run->Frame();
    // After the first case the program is on another page. Going back to mode 0 makes a new start
    // page, which is why the view is looked up again below.
    if (pFrame->m_nAppMode != 0) pFrame->SwitchMode(0);
    page = dynamic_cast<CFormViewFirst*>(run->ActiveView());
    ASSERT_NE(page, nullptr);
    vel::PresentNow(page);
    // A lit button is the choice, wherever the click lands.
    vel::SimulateMouseMove(page, Centre(c.button));
    // The mouse has to be moved over the button first, since the click takes the lit button as its
    // choice.
    vel::SimulateMouseDown(page, vel::MouseButton::Left, Centre(c.button));
    // The change of page may still have messages waiting, so they are processed before the result
    // is checked.
    vel::ProcessPendingMessages();
    EXPECT_EQ(pFrame->GetStartPageChoice(), c.button);
    EXPECT_EQ(pFrame->m_nAppMode, c.mode);
    ASSERT_NE(run->ActiveView(), nullptr);
    EXPECT_TRUE(run->ActiveView()->IsKindOf(c.view));
    // Only the start page closes on the way.
    for (const auto& t : {run->app.m_pStartTemplate}) EXPECT_TRUE(t->GetDocuments().empty());
  }
  // File New and Open are offered in the editor and on the start page only.
  EXPECT_TRUE(Enabled(run->Frame(), 57600));
  run->Frame()->SwitchMode(1);
  EXPECT_FALSE(Enabled(run->Frame(), 57600));
  EXPECT_FALSE(Enabled(run->Frame(), 57601));
  // From a browser straight to another the sample page stays open behind it.
  run->Frame()->SwitchMode(2);
  // Going from mode 1 to mode 2 opens the calendar without closing the sample page, so each
  // template has one document.
  EXPECT_EQ(run->app.m_pSampleTemplate->GetDocuments().size(), 1u);
  EXPECT_EQ(run->app.m_pCalendarTemplate->GetDocuments().size(), 1u);
}

TEST_F(StartPage, EscapeLeavesForTheDrawingWindowThatIsOpenOrANewOne) {
  // No drawing is open at this point, so leaving the page has to make one.
  vel::SimulateKeyDown(page, VK_ESCAPE);
  vel::ProcessPendingMessages();
  CMainFrame* pFrame = run->Frame();
  EXPECT_EQ(pFrame->m_nAppMode, 3);
  ASSERT_EQ(run->Drawings().size(), 1u);
  EXPECT_TRUE(run->app.m_pStartTemplate->GetDocuments().empty());
  // Home from the drawing, then Escape again: the drawing shows, no second one is made.
  pFrame->SendMessage(WM_COMMAND, 33167);
  vel::ProcessPendingMessages();
  EXPECT_EQ(pFrame->m_nAppMode, 0);
  // The first start page closed with its document, so page is no longer valid and the new view is
  // fetched from the program.
  auto* again = dynamic_cast<CFormViewFirst*>(run->ActiveView());
  ASSERT_NE(again, nullptr);
  vel::SimulateKeyDown(again, VK_ESCAPE);
  vel::ProcessPendingMessages();
  EXPECT_EQ(pFrame->m_nAppMode, 3);
  EXPECT_EQ(run->Drawings().size(), 1u);
}

TEST_F(StartPage, WithoutItsPicturesThePageIsWhiteAndClicksDoNothing) {
  // The fixture's program has already read its folders and pictures, so it is ended before the
  // profile changes and a new one is started.
  run.reset();
  // The profile names a picture folder without the pictures (the program folder gets back the
  // shipped ones it lacks at every start).
  std::filesystem::create_directories(folders.Root() / "no pictures");
  WriteProfileString("System Path", "Image Path", (folders.Root() / "no pictures").string().c_str());
  run = std::make_unique<RunningApp>();
  page = dynamic_cast<CFormViewFirst*>(run->ActiveView());
  ASSERT_NE(page, nullptr);
  vel::PresentNow(page);
  EXPECT_EQ(vel::GetBackImagePixel(page, 300, 100), RGB(255, 255, 255));
  // The click lands inside the white page; with no pictures there is nothing to choose, and the
  // mode stays 0.
  vel::SimulateMouseDown(page, vel::MouseButton::Left, CPoint(300, 100));
  EXPECT_EQ(run->Frame()->m_nAppMode, 0);
}

// ---- File Open -------------------------------------------------------------------------------------

TEST(AppFileOpen, TheFormatIsCheckedFirstAndTheFolderAndPreviewChoiceAreKept) {
  ProgramFolders folders;
  const auto dir = folders.Root() / "docs";
  std::filesystem::create_directories(dir);
  // The extension is written in mixed case, so opening this file also shows that the format check
  // ignores case.
  stest::WriteDrawing(dir / "card.VrD");
  // The bytes are those of a valid drawing, so the refusal below rests on the extension alone.
  std::filesystem::copy_file(dir / "card.VrD", dir / "card.xrt");
  RunningApp run;
  CMainFrame* pFrame = run.Frame();
  // A stored 1 must make the dialog come up with its preview ticked.
  WriteProfileInt("File Path", "OpenPreview", 1);
  std::string chosen;
  bool previewTicked = false;
  // The same hook answers both dialogs of this test. It notes the tick it finds, clears it, picks
  // the file then named by chosen and presses OK; chosen is held by reference, so it can change
  // between the two.
  vel::DialogHook hook(CPreviewFileDialog::IDD, [&](CWnd* pDialog) {
    previewTicked = pDialog->IsDlgButtonChecked(CPreviewFileDialog::IDC_PREVIEW) != 0;
    pDialog->CheckDlgButton(CPreviewFileDialog::IDC_PREVIEW, BST_UNCHECKED);
    vel::SimulateFileSelection(static_cast<CFileDialog*>(pDialog), chosen);
    vel::SimulateFileDialogOK(static_cast<CFileDialog*>(pDialog));
  });

  // Another format is refused before anything closes: the start page stays.
  chosen = (dir / "card.xrt").string();
  {
    vel::MessageBoxScript boxes({IDOK});
    pFrame->SendMessage(WM_COMMAND, 57601);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "このﾌｫｰﾏｯﾄはｻﾎﾟｰﾄしていません。");
  }
  // Checked before the second dialog opens, because that one overwrites the value.
  EXPECT_TRUE(previewTicked);
  EXPECT_EQ(pFrame->m_nAppMode, 0);
  // The start page's document is still open, so the format was refused before the program began to
  // leave the page.
  EXPECT_EQ(run.app.m_pStartTemplate->GetDocuments().size(), 1u);

  chosen = (dir / "card.VrD").string();
  pFrame->SendMessage(WM_COMMAND, 57601);
  vel::ProcessPendingMessages();
  EXPECT_EQ(run.Drawings().size(), 1u);
  EXPECT_EQ(pFrame->m_nAppMode, 3);
  EXPECT_TRUE(run.app.m_pStartTemplate->GetDocuments().empty());
  // The folder of the opened file is kept for the next time, without the file name.
  EXPECT_EQ(GetProfileString("File Path", "Open", ""), dir.string());
  // The default 9 tells a stored 0 from a missing entry: had nothing been written, 9 would come
  // back.
  EXPECT_EQ(GetProfileInt("File Path", "OpenPreview", 9), 0u);
}

TEST(AppFileOpen, TheDialogTakesOnlyAFileThatCanBeRead) {
  ProgramFolders folders;
  RunningApp run;
  stest::WriteDrawing(folders.Root() / "real.vrd");
  // The three attempts run inside one DoModal, and only the last may end it.
  vel::DialogHook hook(CPreviewFileDialog::IDD, [&](CWnd* pDialog) {
    auto* dlg = static_cast<CFileDialog*>(pDialog);
    // A name that is no file keeps the dialog open, and so does Enter on a folder (it opens the
    // folder); the real one ends it.
    vel::SimulateFileSelection(dlg, (folders.Root() / "nothing-here.vrd").string());
    vel::SimulateFileDialogOK(dlg);
    vel::SimulateFileSelection(dlg, folders.Root().string());
    // Sent as the command that Enter gives, not through the helper, to cover the path of a folder
    // name in the dialog.
    pDialog->SendMessage(WM_COMMAND, IDOK, 0);
    vel::SimulateFileSelection(dlg, (folders.Root() / "real.vrd").string());
    vel::SimulateFileDialogOK(dlg);
  });
  CPreviewFileDialog dlg(TRUE, "VRD", nullptr, OFN_HIDEREADONLY, "VRD|*.vrd||", run.Frame());
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), (folders.Root() / "real.vrd").string());
  // One call shows that the refused names kept the same dialog open instead of starting it again.
  EXPECT_EQ(hook.Calls(), 1);
}

TEST(AppFileOpen, ThePaneShowsTheSelectedDocumentWhileThePreviewIsTicked) {
  ProgramFolders folders;
  RunningApp run;
  stest::WriteDrawing(folders.Root() / "shown.vrd");
  // The pixels are read while the dialog is open and checked after it has closed, when the pane is
  // gone. The values start at 0, so the checks for grey and white below fail if the hook never
  // ran.
  COLORREF off = 0, corner = 0, middle = 0;
  vel::DialogHook hook(CPreviewFileDialog::IDD, [&](CWnd* pDialog) {
    auto* dlg = static_cast<CFileDialog*>(pDialog);
    CWnd* pane = pDialog->GetDlgItem(CPreviewFileDialog::IDC_PANE);
    CRect rc;
    pane->GetClientRect(&rc);
    vel::SimulateFileSelection(dlg, (folders.Root() / "shown.vrd").string());
    // Selecting a file with the preview off may leave the pane as it is, so it is invalidated to
    // make the reading come from a fresh paint.
    pane->Invalidate();
    vel::PresentNow(pane);
    off = vel::GetBackImagePixel(pane, 1, 1);
    pDialog->CheckDlgButton(CPreviewFileDialog::IDC_PREVIEW, BST_CHECKED);
    // CheckDlgButton changes the tick without telling the dialog. The click is therefore sent by
    // hand, with the control's ID in the low word and BN_CLICKED in the high word.
    pDialog->SendMessage(
        WM_COMMAND, MAKEWPARAM(CPreviewFileDialog::IDC_PREVIEW, BN_CLICKED),
        reinterpret_cast<LPARAM>(pDialog->GetDlgItem(CPreviewFileDialog::IDC_PREVIEW)->m_hWnd));
    vel::PresentNow(pane);
    // The corner falls on the grey around the page and the middle on the page itself, so the two
    // together show that a document was drawn and not just a filled pane.
    corner = vel::GetBackImagePixel(pane, 1, 1);
    middle = vel::GetBackImagePixel(pane, rc.Width() / 2, rc.Height() / 2);
    // Cancel ends the dialog, as the test needs only the pixels and no chosen file.
    vel::SimulateFileDialogCancel(dlg);
  });
  CPreviewFileDialog dlg(TRUE, "VRD", nullptr, OFN_HIDEREADONLY, "VRD|*.vrd||", run.Frame());
  dlg.DoModal();
  EXPECT_NE(off, RGB(128, 128, 128));  // nothing drawn without the preview
  EXPECT_EQ(corner, RGB(128, 128, 128));
  EXPECT_EQ(middle, RGB(255, 255, 255));  // the page of the stored thumbnail
}

}  // namespace
