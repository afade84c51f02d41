// Documents, templates, views and MDI frames: open and save through the archive, hidden open,
// the recent-file list in the profile, hints to the views, activation and closing.
#include <gtest/gtest.h>

#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "platform/system/profile.h"
#include "tests/common/test_env.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;
using vel::test::ReadFileBytes;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

// gtest builds a new fixture object for every test, so each test starts with its own directory and
// program. Members are destroyed in reverse order: program goes first, while the directory its
// files live in still exists.
class FrameworkDocuments : public ::testing::Test {
 protected:
  // A file saved by a document of the test template.
  std::string SavedFile(const std::string& name, const std::string& text, int number) {
    // Goes through the template, so the document also gets a frame and a view; closing it takes
    // them away again, and doc must not be used after that. A failed save is reported, but the
    // path is still returned.
    TestDoc* doc = program.NewDocument();
    doc->text = text;
    doc->number = number;
    const std::string path = (dir / name).string();
    EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
    doc->OnCloseDocument();
    return path;
  }
  TempDir dir;
  Program program;
};

TEST_F(FrameworkDocuments, DocumentStringsByIndex) {
  std::string s;
  // The document resource string starts with a line break, so the window title part is empty and
  // the call reports FALSE.
  EXPECT_FALSE(program.docTemplate->GetDocString(s, CDocTemplate::windowTitle));  // empty first part
  EXPECT_TRUE(program.docTemplate->GetDocString(s, CDocTemplate::docName));
  EXPECT_EQ(s, "TestDoc");
  EXPECT_TRUE(program.docTemplate->GetDocString(s, CDocTemplate::filterExt));
  EXPECT_EQ(s, ".tst");
  EXPECT_TRUE(program.docTemplate->GetDocString(s, CDocTemplate::regFileTypeName));
  EXPECT_EQ(s, "Test Document");
  CMultiDocTemplate bare(1, RUNTIME_CLASS(TestDoc), nullptr, nullptr);
  bare.SetDocStrings("a\nb");
  EXPECT_FALSE(bare.GetDocString(s, CDocTemplate::filterName));
  // s still held "Test Document" from the call before, so this shows that a part missing from the
  // two-part string clears the output instead of leaving the old value.
  EXPECT_EQ(s, "");
}

TEST_F(FrameworkDocuments, NewDocumentGetsFrameViewAndNumberedTitle) {
  TestDoc* a = program.NewDocument();
  TestDoc* b = program.NewDocument();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetTitle(), "TestDoc1");
  EXPECT_EQ(b->GetTitle(), "TestDoc2");
  TestView* va = program.ViewOf(a);
  ASSERT_NE(va, nullptr);
  EXPECT_EQ(va->GetDocument(), a);
  EXPECT_EQ(va->initialUpdates, 1);
  auto* frame = dynamic_cast<TestChildFrame*>(va->GetParentFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetActiveView(), va);
  // b was created last, so its frame is the active one, and the main frame reports b's view and
  // document.
  EXPECT_EQ(program.main->MDIGetActive(), program.ViewOf(b)->GetParentFrame());
  EXPECT_EQ(program.main->GetActiveFrame()->GetActiveView(), program.ViewOf(b));
  EXPECT_EQ(program.main->GetActiveDocument(), b);

  // The view fills its frame's centre, which has a slot for docked bars on each side.
  frame->MoveWindow(0, 0, 300, 200);
  CRect frameClient;
  CRect viewClient;
  frame->GetClientRect(&frameClient);
  va->GetClientRect(&viewClient);
  // Two empty rectangles would compare equal, so this check gives the comparison after it a
  // meaning.
  EXPECT_FALSE(frameClient.IsRectEmpty());
  EXPECT_EQ(viewClient, frameClient);
  for (DockSide side : {DockSide::Top, DockSide::Bottom, DockSide::Left, DockSide::Right})
    EXPECT_NE(frame->GetDockSlot(side), nullptr);
}

TEST_F(FrameworkDocuments, OpenReadsWhatSaveWroteAndEntersTheRecentFileList) {
  // The text is not ASCII, so a string length written in one unit and read in another would show
  // up, as would any damage to the bytes.
  const std::string path = SavedFile("one.tst", "日本語の文", 12345);
  auto* doc = dynamic_cast<TestDoc*>(program.app.OpenDocumentFile(path.c_str()));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->text, "日本語の文");
  EXPECT_EQ(doc->number, 12345);
  // Loading fills the fields but must not count as an edit, or closing would ask about saving a
  // file nobody changed.
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_EQ(doc->GetTitle(), "one.tst");
  ASSERT_NE(program.app.GetRecentFileList(), nullptr);
  EXPECT_EQ((*program.app.GetRecentFileList())[0], path);
  // Opening the same path again brings the open document forward.
  EXPECT_EQ(program.app.OpenDocumentFile(path.c_str()), doc);
}

TEST_F(FrameworkDocuments, HiddenOpenMakesNoWindowAndNoRecentFileEntry) {
  const std::string path = SavedFile("hidden.tst", "x", 7);
  // Calls the template directly and passes FALSE for visible, which is what keeps the frame away.
  auto* doc = dynamic_cast<TestDoc*>(program.docTemplate->OpenDocumentFile(path.c_str(), FALSE));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->number, 7);
  EXPECT_TRUE(doc->GetViews().empty());
  EXPECT_EQ(program.main->MDIGetActive(), nullptr);
  // This also shows that OnSaveDocument, which SavedFile calls directly, adds nothing to the list.
  EXPECT_EQ(program.app.GetRecentFileList()->GetCount(), 0);
  // With no frame whose closing would end the document, the test has to close it itself.
  doc->OnCloseDocument();
  EXPECT_TRUE(program.docTemplate->GetDocuments().empty());
}

TEST_F(FrameworkDocuments, AFileThatDoesNotReadLeavesNoDocumentBehind) {
  const std::string missing = (dir / "missing.tst").string();
  const std::string damaged = (dir / "damaged.tst").string();
  // The first byte promises five characters but only two follow. The literal is split because
  // "\x05ab" would be read as a single hex escape, and the length 3 covers the count byte and both
  // letters.
  WriteFileBytes(damaged, std::string("\x05"
                                      "ab",
                                      3));  // a string longer than the file
  for (const std::string& path : {missing, damaged}) {
    // A new script for each path, so the count of shown boxes starts at zero for both files.
    vel::MessageBoxScript script({IDOK});
    EXPECT_EQ(program.app.OpenDocumentFile(path.c_str()), nullptr) << path;
    // Must stop the test on a mismatch, because the next line indexes the first box.
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_NE(script.Shown()[0].text.find(path), std::string::npos);
    EXPECT_TRUE(program.docTemplate->GetDocuments().empty());
    EXPECT_EQ(program.main->MDIGetActive(), nullptr);
  }
}

TEST_F(FrameworkDocuments, AFailedSaveKeepsThePreviousFile) {
  const std::string path = SavedFile("keep.tst", "old", 1);
  const std::string before = ReadFileBytes(path);
  // This document is empty, so its bytes would differ from the saved "old" and 1 if they reached
  // the file.
  TestDoc* doc = program.NewDocument();
  doc->failStoring = true;
  vel::MessageBoxScript script({IDOK});
  EXPECT_FALSE(doc->OnSaveDocument(path.c_str()));
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(script.Shown().size(), 1u);
}

TEST_F(FrameworkDocuments, RecentFileListIsSavedToTheProfileNewestFirst) {
  CWinApp& app = program.app;
  // The list holds four entries. After the first three it reads 3, 2, 1; adding 1 again moves it
  // to the front instead of repeating it, giving 1, 3, 2. Adding 4 gives 4, 1, 3, 2, and adding 5
  // pushes out 2, leaving 5, 4, 1, 3.
  for (const char* p : {"/a/1.tst", "/a/2.tst", "/a/3.tst", "/a/1.tst", "/a/4.tst", "/a/5.tst"})
    app.AddToRecentFileList(p);
  app.SaveStdProfileSettings();
  EXPECT_EQ(GetProfileString("Recent File List", "File1", ""), "/a/5.tst");
  EXPECT_EQ(GetProfileString("Recent File List", "File2", ""), "/a/4.tst");
  EXPECT_EQ(GetProfileString("Recent File List", "File3", ""), "/a/1.tst");
  EXPECT_EQ(GetProfileString("Recent File List", "File4", ""), "/a/3.tst");
  EXPECT_EQ(GetProfileString("Recent File List", "File5", "none"), "none");
  app.GetRecentFileList()->Remove(0);
  app.SaveStdProfileSettings();
  // Three entries remain, 4, 1, 3, so saving must also remove the fourth value left by the earlier
  // save; otherwise the old /a/3.tst would come back on the next load.
  EXPECT_EQ(GetProfileString("Recent File List", "File4", "gone"), "gone");
  // Reloading with room for two takes the first two saved entries, /a/4.tst and /a/1.tst.
  app.LoadStdProfileSettings(2);
  EXPECT_EQ(app.GetRecentFileList()->GetCount(), 2);
  EXPECT_EQ((*app.GetRecentFileList())[1], "/a/1.tst");

  // A recent-file command whose file no longer opens drops the entry.
  vel::MessageBoxScript script({IDOK});
  program.main->SendMessage(WM_COMMAND, 0xE110, 0);
  EXPECT_EQ(app.GetRecentFileList()->GetCount(), 1);
}

TEST_F(FrameworkDocuments, UpdateAllViewsPassesHintsToEveryViewButTheSender) {
  TestDoc* doc = program.NewDocument();
  TestView* first = program.ViewOf(doc);
  // A second view on the same document, in its own frame.
  CFrameWnd* frame2 = program.docTemplate->CreateNewFrame(doc, nullptr);
  ASSERT_NE(frame2, nullptr);
  // CreateNewFrame only builds the frame and its view; this call completes the setup by sending
  // the initial update.
  program.docTemplate->InitialUpdateFrame(frame2, doc, TRUE);
  ASSERT_EQ(doc->GetViews().size(), 2u);
  auto* second = dynamic_cast<TestView*>(doc->GetViews().back());
  // Drops whatever the setup recorded, so the counts that follow come only from the two
  // UpdateAllViews calls.
  first->updates.clear();
  second->updates.clear();
  CCmdTarget hintObject;
  doc->UpdateAllViews(first, 3, &hintObject);
  EXPECT_TRUE(first->updates.empty());
  ASSERT_EQ(second->updates.size(), 1u);
  EXPECT_EQ(second->updates[0].sender, first);
  EXPECT_EQ(second->updates[0].hint, 3);
  EXPECT_EQ(second->updates[0].pHint, &hintObject);
  // With a null sender nobody is skipped, so first now gets its first record.
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(first->updates.size(), 1u);

  // Closing one frame keeps the document; closing the last one closes it.
  frame2->SendMessage(WM_CLOSE);
  ASSERT_EQ(doc->GetViews().size(), 1u);
  first->GetParentFrame()->SendMessage(WM_CLOSE);
  EXPECT_TRUE(program.docTemplate->GetDocuments().empty());
}

TEST_F(FrameworkDocuments, ClosingAModifiedDocumentAsksAndCancelKeepsIt) {
  TestDoc* doc = program.NewDocument();
  CFrameWnd* frame = program.ViewOf(doc)->GetParentFrame();
  doc->SetModifiedFlag();
  {
    // The block ends the Cancel script before the one answering No is put in place.
    vel::MessageBoxScript script({IDCANCEL});
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(script.Shown().size(), 1u);
  }
  EXPECT_EQ(program.docTemplate->GetDocuments().size(), 1u);
  vel::MessageBoxScript script({IDNO});
  frame->SendMessage(WM_CLOSE);
  EXPECT_TRUE(program.docTemplate->GetDocuments().empty());
}

TEST_F(FrameworkDocuments, MdiActivationTellsBothViewsAndMaximizeActsOnTheChild) {
  TestDoc* a = program.NewDocument();
  TestDoc* b = program.NewDocument();
  TestView* va = program.ViewOf(a);
  TestView* vb = program.ViewOf(b);
  // Creating the two documents already switched activation, so both logs are emptied to leave just
  // the switch made here.
  va->activations.clear();
  vb->activations.clear();
  auto* childA = dynamic_cast<CMDIChildWnd*>(va->GetParentFrame());
  program.main->MDIActivate(childA);
  EXPECT_EQ(program.main->MDIGetActive(), childA);
  // Each entry reads on or off, then whether the activated view is this one, then the same for the
  // deactivated view. vb hears that va takes over from it; va hears the same switch from its own
  // side.
  EXPECT_EQ(vb->activations, std::vector<std::string>{"off other self"});
  EXPECT_EQ(va->activations, std::vector<std::string>{"on self other"});

  // The window pointer itself travels in wParam as the handle, the same form in which the Program
  // destructor passes main to FromHandle.
  program.main->GetMDIClient()->SendMessage(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(childA), 0);
  BOOL maximized = FALSE;
  EXPECT_EQ(program.main->MDIGetActive(&maximized), childA);
  EXPECT_TRUE(maximized);

  // When the active child goes, another one becomes active.
  a->OnCloseDocument();
  EXPECT_EQ(program.main->MDIGetActive(), vb->GetParentFrame());
}

TEST_F(FrameworkDocuments, WindowPlacementRoundTrips) {
  WINDOWPLACEMENT wp;
  // Reading the current placement first fills the fields this test does not set, so that the
  // structure handed back is complete.
  program.main->GetWindowPlacement(&wp);
  wp.rcNormalPosition = RECT{30, 40, 530, 440};
  wp.showCmd = SW_SHOWNORMAL;
  ASSERT_TRUE(program.main->SetWindowPlacement(&wp));
  WINDOWPLACEMENT back;
  program.main->GetWindowPlacement(&back);
  EXPECT_EQ(back.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
  // 530 - 30 gives 500 and 440 - 40 gives 400. Only the size is compared, not the position.
  EXPECT_EQ(CRect(back.rcNormalPosition).Size(), CSize(500, 400));
}

}  // namespace

namespace {

using namespace fwtest;

TEST(FrameworkApplication, FilesDroppedOnTheMainFrameOpenAsDocuments) {
  TempDir dir;
  Program program;
  program.main->DragAcceptFiles();
  std::vector<std::string> paths;
  for (const char* name : {"a.tst", "b.tst"}) {
    TestDoc* doc = program.NewDocument();
    // Must be read before the push_back: the list is empty for a.tst, giving 1, and holds one path
    // for b.tst, giving 2.
    doc->number = static_cast<int>(paths.size()) + 1;
    paths.push_back((dir / name).string());
    ASSERT_TRUE(doc->OnSaveDocument(paths.back().c_str()));
    doc->OnCloseDocument();
  }
  vel::SimulateDropFiles(program.main, paths);
  ASSERT_EQ(program.docTemplate->GetDocuments().size(), 2u);
  // Number 2 belongs to b.tst, so the files were opened in the order they were dropped.
  EXPECT_EQ(static_cast<TestDoc*>(program.docTemplate->GetDocuments().back())->number, 2);
  EXPECT_EQ(program.main->GetActiveDocument(), program.docTemplate->GetDocuments().back());
}

// An application whose start makes the main frame and posts its own close, so that the loop
// runs idle processing and ends when the main frame goes.
class LoopApp : public TestApp {
 public:
  BOOL InitInstance() override {
    auto* frame = new TestMainFrame;
    if (!frame->LoadFrame(IDR_MAIN)) return FALSE;
    m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    // Posted, not sent: the message waits in the queue until the loop runs, whereas a sent close
    // would be handled before InitInstance returned.
    frame->PostMessage(WM_CLOSE);
    return TRUE;
  }
  int ExitInstance() override {
    exited = true;
    // The added 7 makes the exit code recognisable, so the test can tell that AfxWinMain returned
    // this method's result.
    return CWinApp::ExitInstance() + 7;
  }
  bool exited = false;
};

TEST(FrameworkApplication, RunProcessesIdleAndEndsWithExitInstanceWhenTheMainFrameCloses) {
  LoopApp app;
  // Constructing the application is enough to register it, which matters because AfxWinMain takes
  // no argument naming the one to run.
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxWinMain(), 7);
  EXPECT_TRUE(app.exited);
  EXPECT_GT(app.idleCalls, 0);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

}  // namespace
