/*
 * Checks a drawing document through its life: built from the stored paper settings, paged, edited,
 * opened, saved and closed, often against real files in temporary folders. NewDoc and OpenDoc hand
 * out the documents; OpenDoc also reports success and the messages shown. An open document holds
 * its file against other processes, and that hold is judged by starting this program again on the
 * same file and reading its answer from a result file. The profile, the environment and the
 * current folder belong to the whole process, so a test that changes them has later tests to
 * consider.
 */
#include "model/draw_doc.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "model/null_doc.h"
#include "model/obj_group.h"
#include "model/one_page.h"
#include "platform/archive/file.h"
#include "platform/base/path.h"
#include "platform/framework/color_dialog.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "view/draw_view.h"

using vel::test::MakeSquare;
using vel::test::NewDoc;
using vel::test::OpenDoc;

namespace {

// A saved one-page document at path.
void SaveSample(const std::string& path) {
  // A page must exist before Add, which puts the square on the current page. A failed ASSERT_TRUE
  // leaves this helper alone: the failure is recorded, but the calling test runs on.
  auto doc = NewDoc();
  doc->AddPage(-1);
  doc->Add(MakeSquare(0, 0, 10, 10));
  ASSERT_TRUE(CDrawDoc::SaveToFile(path.c_str(), doc.get(), nullptr));
}

}  // namespace

// The constructor reads the profile, so each group of settings is written before the document that
// should see it is built. The first document is built before the writes and shows the defaults.
TEST(DrawDoc, ConstructionTakesTheProfilesPaperAndTemplate) {
  CDrawDoc plain;
  EXPECT_EQ(plain.m_workSize, CSize(210000, 297000));
  EXPECT_EQ(plain.m_paperColor, 0xFFFFFFu);
  EXPECT_EQ(plain.m_formatString, kFormatString30);
  EXPECT_EQ(plain.m_nFormatVersion, 10);
  EXPECT_EQ(plain.m_dataLinkKind, -1);
  EXPECT_EQ(plain.GetPageCount(), 0);
  EXPECT_EQ(plain.m_zoom, 0.0);

  WriteProfileInt("SetUp Setion", "WorkXSize", 100000);
  WriteProfileInt("SetUp Setion", "WorkYSize", 148000);
  WriteProfileInt("SetUp Setion", "Paper   Select", 16);
  WriteProfileString("SetUp Setion", "template file", "/t/label.vrd");
  WriteProfileInt("SetUp Setion", "template X size", 91000);
  CDrawDoc templ;
  EXPECT_EQ(templ.m_workSize, CSize(100000, 148000));
  EXPECT_EQ(templ.m_templatePath, "/t/label.vrd");
  // Just the template's width was written, so its height comes out as the default 297000.
  EXPECT_EQ(templ.m_templateSize, CSize(91000, 297000));

  // The template file entry still holds its path here; the empty path therefore comes from the
  // selector changing from 16 to 15, not from a missing entry.
  WriteProfileInt("SetUp Setion", "Paper   Select", 15);
  CDrawDoc noTempl;
  EXPECT_EQ(noTempl.m_templatePath, "");
  // Later documents in this process read the same entries. The merge test, for one, expects a new
  // document of 210000 by 297000 and would get 100000 by 148000 without this.
  WriteProfileInt("SetUp Setion", "WorkXSize", 210000);
  WriteProfileInt("SetUp Setion", "WorkYSize", 297000);
  WriteProfileInt("SetUp Setion", "Paper   Select", 0);
}

TEST(DrawDoc, NewDocumentHasOnePageAndWithAViewResetsThePaperSettings) {
  auto doc = NewDoc();
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(doc->GetPageCount(), 1);
  EXPECT_EQ(doc->m_nCurrentPage, 0);
  EXPECT_EQ(doc->m_pages[0]->m_pDocument, doc.get());
  EXPECT_FALSE(doc->IsModified());

  // Starts from a value other than 1, so the 1 read below must have been written by OnNewDocument.
  WriteProfileInt("SetUp Setion", "Paper   Select", 7);
  CDrawView view;
  auto viewed = NewDoc();
  // The view has to be set before OnNewDocument, since the page made there is expected to carry
  // it.
  viewed->SetView(&view);
  ASSERT_TRUE(viewed->OnNewDocument());
  EXPECT_EQ(viewed->m_pages[0]->m_pView, &view);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "Paper   Select", 0), 1u);
  // The fallback is 5, so a result of 0 proves that the entry was stored and not just absent.
  EXPECT_EQ(GetProfileInt("SetUp Setion", "Paper Direction", 5), 0u);
  WriteProfileInt("SetUp Setion", "Paper   Select", 0);
}

TEST(DrawDoc, OnlyDrawingExtensionsOpen) {
  vel::test::TempDir dir;
  struct Case {
    const char* name;
    bool opens;
  };
  // The letter case of the extension is ignored and the last extension decides: x.vrd.bak counts
  // as .bak.
  const Case cases[] = {
      {"a.vrd", true},      {"b.VRD", true},  {"c.Xrt", true},  {"d.vrs", true},
      {"x.vrd.bak", false}, {"e.txt", false}, {"noext", false}, {"f.vr", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / c.name).string();
    // The same valid drawing is written under every name, so a refusal can only be due to the
    // name.
    SaveSample(path);
    BOOL ok = FALSE;
    std::vector<std::string> shown;
    auto doc = OpenDoc(path, &ok, &shown, c.opens ? 0 : 1);
    EXPECT_EQ(ok != FALSE, c.opens);
    if (c.opens) {
      EXPECT_EQ(doc->GetPageCount(), 1);
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{path + "\n\n" + LoadResString(59450)});
      EXPECT_EQ(doc->GetPageCount(), 0);
    }
    doc->OnCloseDocument();
  }
  // With a view the message box is titled and informative.
  const std::string path = (dir / "y.bmp").string();
  // No y.bmp is ever written: the box has to appear without a file to read.
  CDrawView view;
  auto doc = NewDoc();
  doc->SetView(&view);
  vel::MessageBoxScript script({IDOK});
  EXPECT_FALSE(doc->OnOpenDocument(path.c_str()));
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].caption, LoadResString(59452));
  // The type also carries the button flags, so the icon bits are masked out before the comparison.
  EXPECT_EQ(script.Shown()[0].type & MB_ICONINFORMATION, MB_ICONINFORMATION);
}

namespace {

// These hand the child the path to open and the file to write its answer to. The child test skips
// itself unless both are set.
constexpr char kChildOpenVar[] = "VEL_TEST_CHILD_OPEN";
constexpr char kChildResultVar[] = "VEL_TEST_CHILD_RESULT";

// What a second running instance of the program is told when it opens the file: "opened", or
// "refused" and the message shown. The instance is this test program again, running only
// DrawDocChild.OpensTheFileItIsGiven.
std::string OpenInAnotherInstance(const std::string& path) {
  // Lives until the function returns, so the result file is still there when it is read in the
  // last line.
  vel::test::TempDir dir;
  const std::string result = (dir / "result").string();
  // Set before the spawn because the child receives its environment as a copy of environ at that
  // moment.
  setenv(kChildOpenVar, path.c_str(), 1);
  setenv(kChildResultVar, result.c_str(), 1);
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=DrawDocChild.OpensTheFileItIsGiven";
  // argv wants writable char pointers, hence the non-const strings, which must stay alive until
  // the spawn call is over.
  char* argv[] = {exe.data(), filter.data(), nullptr};
  // Its report of the one test it runs would only mix with this one's.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns the error number itself instead of setting errno, so 0 means that the
  // child was started.
  const int err = posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  // The child has its own copy by now. Left set, the variables would make DrawDocChild run for
  // real if this process reaches it later.
  unsetenv(kChildOpenVar);
  unsetenv(kChildResultVar);
  if (err != 0) return "not started";
  int status = 0;
  // Waiting first ensures that the result file is complete and that the child's hold on the
  // drawing has ended.
  waitpid(pid, &status, 0);
  // A child killed by a signal or reporting a failed test ends up here. None of these fallback
  // words equals an expected answer, so the caller's comparison fails and shows which step went
  // wrong.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "failed";
  // A child whose test was skipped still exits with 0 but writes nothing; that case becomes "no
  // result".
  return std::filesystem::exists(result) ? vel::test::ReadFileBytes(result) : "no result";
}

}  // namespace

// The second instance of OpenInAnotherInstance; passed over in every other run.
TEST(DrawDocChild, OpensTheFileItIsGiven) {
  const char* path = std::getenv(kChildOpenVar);
  const char* result = std::getenv(kChildResultVar);
  if (!path || !result) GTEST_SKIP() << "run by the in-use test as a second instance";
  BOOL ok = FALSE;
  std::vector<std::string> shown;
  // The outcome is not known in advance, so one message is allowed for even though a successful
  // open shows none.
  auto doc = OpenDoc(path, &ok, &shown, 1);
  // The answer goes out through the file because the parent sends this process's standard output
  // to /dev/null.
  vel::test::WriteFileBytes(result,
                            ok ? std::string("opened") : "refused\n" + (shown.empty() ? "" : shown[0]));
  doc->OnCloseDocument();
}

TEST(DrawDoc, AMissingFileIsReportedMissingWithItsPathNotInUse) {
  vel::test::TempDir dir;
  // Covers a missing file in an existing folder and a missing folder; both must give the same
  // message with the full path.
  for (const std::string& path : {(dir / "gone.vrd").string(), (dir / "no folder" / "gone.vrd").string()}) {
    SCOPED_TRACE(path);
    // Starts as TRUE so that the FALSE checked below has to come from the failed open.
    BOOL ok = TRUE;
    std::vector<std::string> shown;
    auto doc = OpenDoc(path, &ok, &shown, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown, std::vector<std::string>{path + " を開けませんでした。\nファイルが見つかりません。"});
    doc->OnCloseDocument();
  }
}

TEST(DrawDoc, FileHeldByAnotherProgramIsInUse) {
  vel::test::TempDir dir;
  const std::string path = (dir / "held.vrd").string();
  SaveSample(path);
  {
    // Another program with the file open for writing.
    CFile other(path, CFile::modeReadWrite | CFile::shareDenyWrite);
    BOOL ok = TRUE;
    std::vector<std::string> shown;
    auto doc = OpenDoc(path, &ok, &shown, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown, std::vector<std::string>{LoadResString(59538)});
    EXPECT_EQ(doc->GetPageCount(), 0);
  }
  // The CFile above was closed at the end of its block. That the same file now opens shows that
  // the hold caused the refusal, not the contents.
  EXPECT_EQ(OpenInAnotherInstance(path), "opened");
  // An open document holds its file in turn, until it closes: another program is refused.
  BOOL ok = FALSE;
  auto first = OpenDoc(path, &ok);
  ASSERT_TRUE(ok);
  // One probe is reused for all the attempts: a failed Open leaves it free to try again, as the
  // success at the end shows.
  CFile probe;
  EXPECT_FALSE(probe.Open(path, CFile::modeRead | CFile::shareDenyWrite));
  EXPECT_EQ(OpenInAnotherInstance(path), "refused\n" + LoadResString(59538));
  // Saving the document's own file keeps the hold on the new file.
  first->SetPathName(path, FALSE);
  ASSERT_TRUE(first->OnSaveDocument(path.c_str()));
  // Saving puts a new file under the path; a hold still tied to the old one would let the probe in
  // here.
  EXPECT_FALSE(probe.Open(path, CFile::modeRead | CFile::shareDenyWrite));
  EXPECT_EQ(OpenInAnotherInstance(path), "refused\n" + LoadResString(59538));
  first->OnCloseDocument();
  // Closing the document gives up the hold, so the same request that failed twice now succeeds.
  EXPECT_TRUE(probe.Open(path, CFile::modeRead | CFile::shareDenyWrite));
}

TEST(DrawDoc, AFileThisProgramHoldsOpensAgainHere) {
  // A print template, merge source or thumbnail open for editing is read by the hidden opens.
  vel::test::TempDir dir;
  const std::string path = (dir / "held.vrd").string();
  SaveSample(path);
  BOOL ok = FALSE;
  auto editor = OpenDoc(path, &ok);
  ASSERT_TRUE(ok);
  // The deleter closes the document so that its share of the file is given up in the normal way.
  // unique_ptr does not call it for null, so a failed open closes nothing.
  std::unique_ptr<CDrawDoc, void (*)(CDrawDoc*)> hidden(OpenDocumentHidden(path.c_str()),
                                                        [](CDrawDoc* p) { p->OnCloseDocument(); });
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->GetCurrentPage()->m_objects.size(), 1u);
  auto again = OpenDoc(path, &ok);
  EXPECT_TRUE(ok);
  again->OnCloseDocument();
  // Both extra documents are closed before the child tries, which leaves the editor as the one
  // holder.
  hidden.reset();
  // The editor's hold outlasts the other documents of the file.
  EXPECT_EQ(OpenInAnotherInstance(path), "refused\n" + LoadResString(59538));
  editor->OnCloseDocument();
  // With the last document of the file closed, no hold may remain from the three opens.
  EXPECT_EQ(OpenInAnotherInstance(path), "opened");
}

TEST(DrawDoc, ARelativePathWithAFolderOpensTheFileItNamesNow) {
  // The command line and the recent-file list hand over paths relative to the current folder,
  // which opening moves to the file's own folder.
  vel::test::TempDir dir;
  std::filesystem::create_directories(dir / "sub");
  SaveSample((dir / "sub" / "rel.vrd").string());
  // canonical needs an existing file, so it comes after the save. It removes symbolic links and
  // dots, which makes the result comparable whatever spelling was opened.
  const std::string want = std::filesystem::canonical(dir / "sub" / "rel.vrd").string();
  std::error_code ec;
  const std::filesystem::path old = std::filesystem::current_path(ec);
  // On this platform a backslash is an ordinary file name character, so the third spelling opens
  // only if it is translated to a slash.
  for (const char* rel : {"sub/rel.vrd", "./sub/../sub/rel.vrd", "sub\\rel.vrd"}) {
    SCOPED_TRACE(rel);
    // Set again in every round: after an open the current folder is dir/sub, where "sub/rel.vrd"
    // would mean dir/sub/sub/rel.vrd.
    std::filesystem::current_path(dir.path());
    BOOL ok = FALSE;
    auto doc = OpenDoc(rel, &ok);
    EXPECT_TRUE(ok);
    doc->OnCloseDocument();
    std::filesystem::current_path(dir.path());
    std::unique_ptr<CDrawDoc, void (*)(CDrawDoc*)> hidden(OpenDocumentHidden(rel),
                                                          [](CDrawDoc* p) { p->OnCloseDocument(); });
    ASSERT_NE(hidden, nullptr);
    // The document's name is the whole path, so that saving it later finds the same file.
    EXPECT_EQ(ResolvePath(hidden->GetPathName()), want);
  }
  // Leaves the temporary folder before dir is destroyed. If the old folder could not be read, old
  // is empty and there is nothing to go back to.
  if (!old.empty()) std::filesystem::current_path(old, ec);
}

TEST(DrawDoc, AddPageCopiesTheFirstPagesSettingsOnlyAfterIt) {
  auto doc = NewDoc();
  // The default is read from a fresh page, so the test does not depend on its actual value.
  const COnePage defaults;
  const int32_t plain = defaults.m_settings[0];
  COnePage* first = doc->AddPage(-1);
  first->GetSettings()[0] = plain + 42;
  first->GetSettings()[47] = 7;

  COnePage* atZero = doc->AddPage(0);  // before the first page: its own defaults
  EXPECT_EQ(doc->m_nCurrentPage, 0);
  EXPECT_EQ(doc->m_pages[0].get(), atZero);
  EXPECT_EQ(atZero->GetSettings()[0], plain);
  // This page now has index 0 and takes over as the source of copied settings: from here on a copy
  // shows plain + 9, not the plain + 42 of the page made first.
  atZero->GetSettings()[0] = plain + 9;

  doc->AddPage(-1);
  EXPECT_EQ(doc->GetCurrentPage()->GetSettings()[0], plain);  // appended: its own defaults
  COnePage* atTwo = doc->AddPage(2);
  EXPECT_EQ(doc->m_nCurrentPage, 2);
  EXPECT_EQ(doc->m_pages[2].get(), atTwo);
  EXPECT_EQ(atTwo->GetSettings()[0], plain + 9);
  // Compared with the page at index 0 and not with 7, because the 7 was set on the page that has
  // moved to index 1.
  EXPECT_EQ(atTwo->GetSettings()[47], atZero->GetSettings()[47]);
  // Four pages exist, so index 4 also appends. Unlike -1, an explicit index past 0 copies the
  // settings of page 0.
  COnePage* atEnd = doc->AddPage(4);
  EXPECT_EQ(doc->m_nCurrentPage, 4);
  EXPECT_EQ(atEnd->GetSettings()[0], plain + 9);
  EXPECT_EQ(atEnd->m_pDocument, doc.get());
}

TEST(DrawDoc, DeletePageStepsBackFromTheEndAndKeepsTheLastPage) {
  auto doc = NewDoc();
  for (int i = 0; i < 3; ++i) doc->AddPage(-1);
  // Stays valid while other pages are deleted, because the list holds pointers to the pages and
  // moves just those.
  COnePage* second = doc->m_pages[1].get();
  EXPECT_EQ(doc->m_nCurrentPage, 2);
  EXPECT_EQ(doc->DeletePage(-1), 1);  // the last page, current: the one before it
  EXPECT_EQ(doc->GetPageCount(), 2);
  EXPECT_EQ(doc->GetCurrentPage(), second);
  // Two pages are left with index 1 current; removing page 0 leaves one page, so index 1 is past
  // the end and steps back to 0.
  EXPECT_EQ(doc->DeletePage(0), 0);  // the current index named the end
  EXPECT_EQ(doc->GetPageCount(), 1);
  // The sole remaining page is not deleted, whether named as the current one or by its index.
  EXPECT_EQ(doc->DeletePage(-1), 0);
  EXPECT_EQ(doc->DeletePage(0), 0);
  EXPECT_EQ(doc->GetPageCount(), 1);
  EXPECT_EQ(doc->DeletePage(5), 0);
  EXPECT_NE(doc->GetCurrentPage(), nullptr);
}

TEST(DrawDoc, SetCurrentPageAcceptsOnlyExistingPages) {
  auto doc = NewDoc();
  doc->AddPage(-1);
  doc->AddPage(-1);
  // With two pages, 2 is the first index past the end. AddPage left page 1 current, so a bad index
  // that was clamped to 0 would show.
  for (int bad : {-1, 2, 100}) {
    EXPECT_FALSE(doc->SetCurrentPage(bad));
    EXPECT_EQ(doc->m_nCurrentPage, 1);
  }
  EXPECT_TRUE(doc->SetCurrentPage(0));
  EXPECT_EQ(doc->m_nCurrentPage, 0);
}

TEST(DrawDoc, ObjectOperationsWorkOnTheCurrentPage) {
  CDrawView view;
  auto doc = NewDoc();
  doc->SetView(&view);
  doc->AddPage(-1);
  doc->AddPage(-1);
  CObjPoly* a = MakeSquare(0, 0, 1000, 1000);
  CObjPoly* b = MakeSquare(5000, 5000, 6000, 6000);
  doc->Add(a);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(a->m_pDocument, doc.get());
  // The anchor comes first and the new object second: b lands before a.
  EXPECT_TRUE(doc->InsertBefore(a, b));
  EXPECT_EQ(doc->m_pages[1]->m_objects, (CDrawObjList{b, a}));
  CObjPoly* stray = MakeSquare(0, 0, 1, 1);
  CObjPoly* notPlaced = MakeSquare(0, 0, 1, 1);
  // stray is on no page and cannot be an anchor. The refused object stays with the caller, which
  // is why notPlaced can be inserted in the next step.
  EXPECT_FALSE(doc->InsertAfter(stray, notPlaced));
  EXPECT_TRUE(doc->InsertAfter(a, notPlaced));
  EXPECT_EQ(doc->m_pages[1]->m_objects.back(), notPlaced);
  EXPECT_EQ(doc->FindPageOf(a), 1);
  EXPECT_EQ(doc->FindPageOf(stray), -1);
  SIZE size{};
  doc->GetFirstPathSize(&size);
  EXPECT_EQ(size.cx, 1000);
  CRect bounds;
  doc->GetPageBounds(&bounds);
  // The union of the three squares: a reaches from 0 to 1000, b from 5000 to 6000, and notPlaced
  // lies within a.
  EXPECT_EQ(bounds, CRect(0, 0, 6000, 6000));
  view.m_selection.push_back(b);
  // Remove also drops the object from the view's selection, which would otherwise keep a pointer
  // to something deleted below.
  EXPECT_TRUE(doc->Remove(b));
  EXPECT_TRUE(view.m_selection.empty());
  EXPECT_FALSE(doc->Remove(b));
  // Remove gives the object back without deleting it, and stray never had an owner, so both are
  // freed here.
  delete b;
  delete stray;
  doc->SetCurrentPage(0);
  // size still holds 1000 from the call above, so the zeros must be written for a page without
  // paths.
  doc->GetFirstPathSize(&size);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  doc->m_workSize = CSize(210000, 297000);
  // Half of the longer side: 297000 / 2 = 148500, where the width would give 105000.
  EXPECT_EQ(doc->GetHalfWorkSize(), 148500);
}

TEST(DrawDoc, LabelFiltersDecideWhatIsFoundAndCounted) {
  CDrawView view;
  auto doc = NewDoc();
  doc->SetView(&view);
  doc->AddPage(-1);
  CObjPoly* a = MakeSquare(0, 0, 1000, 1000);
  CObjPoly* b = MakeSquare(0, 0, 1000, 1000);
  // All three squares cover the same point. The hidden one is added last, so a search that ignored
  // the flag could return it instead of b.
  CObjPoly* hidden = MakeSquare(0, 0, 1000, 1000);
  hidden->m_bHidden = TRUE;
  for (CObjPoly* o : {a, b, hidden}) {
    o->m_bBrush = TRUE;
    doc->Add(o);
  }

  // The flags map to m_bLabelMode, m_bFixObjects and m_bHideLabels in that order. The table shows
  // that each query weighs them differently: ObjectAt finds nothing whenever onlyLabels is set,
  // NextObject only when labelMode is set too, and the count falls to 0 when onlyLabels and
  // noLabels are both set.
  struct Case {
    BOOL labelMode, onlyLabels, noLabels;
    int visible;
    bool found, next;
  };
  // The page holds no label fields: a filter for label fields only finds nothing, in one pass.
  const Case cases[] = {
      {FALSE, FALSE, FALSE, 2, true, true}, {FALSE, TRUE, FALSE, 2, false, true},
      {FALSE, TRUE, TRUE, 0, false, true},  {TRUE, FALSE, FALSE, 2, true, true},
      {TRUE, FALSE, TRUE, 2, true, true},   {TRUE, TRUE, FALSE, 2, false, false},
      {TRUE, TRUE, TRUE, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.labelMode << c.onlyLabels << c.noLabels);
    view.m_bLabelMode = c.labelMode;
    view.m_bFixObjects = c.onlyLabels;
    view.m_bHideLabels = c.noLabels;
    EXPECT_EQ(doc->GetVisibleCount(), c.visible);
    EXPECT_EQ(doc->ObjectAt(CPoint(500, 500)) == b, c.found);
    CDrawObj* next = doc->NextObject(b);
    EXPECT_EQ(next == a, c.next);
    // Separates finding nothing from returning a wrong object, such as the hidden one.
    if (!c.next) {
      EXPECT_EQ(next, nullptr);
    }
  }
  // The last case leaves all three filters on, which would spoil the search that follows.
  view.m_bLabelMode = view.m_bFixObjects = view.m_bHideLabels = FALSE;
  EXPECT_EQ(doc->NextObjectAt(b, 500, 500), a);
}

TEST(DrawDoc, MergePageTakesTheOtherPagesVisibleObjects) {
  CDrawView view;
  auto doc = NewDoc();
  doc->SetView(&view);
  doc->AddPage(-1);
  auto other = NewDoc();
  other->AddPage(-1);
  other->m_workSize = CSize(1000, 2000);
  CObjPoly* a = MakeSquare(0, 0, 10, 10);
  CObjPoly* b = MakeSquare(0, 0, 10, 10);
  CObjPoly* gone = MakeSquare(0, 0, 10, 10);
  gone->m_bHidden = TRUE;
  // b stays in the page's list beside its group. It is moved along with it, but the selection
  // takes the group and not the member.
  auto* group = new CObjGroup(CDrawObjList{b}, nullptr, nullptr);
  for (CDrawObj* o : CDrawObjList{a, b, gone, group}) other->Add(o);
  doc->MergePage(other.get(), FALSE);
  EXPECT_EQ(doc->m_pages[0]->m_objects, (CDrawObjList{a, b, group}));
  EXPECT_EQ(view.m_selection, (CDrawObjList{a, group}));
  // The source page ends up empty although the hidden object does not arrive in the destination.
  EXPECT_TRUE(other->m_pages[0]->m_objects.empty());
  EXPECT_EQ(a->m_pDocument, doc.get());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_workSize, CSize(210000, 297000));
  // The flag alone decides about the paper size: the source page has no objects left, yet its 1000
  // by 2000 is taken over.
  doc->MergePage(other.get(), TRUE);
  EXPECT_EQ(doc->m_workSize, CSize(1000, 2000));
}

TEST(DrawDoc, AppendPagesMovesPagesAcross) {
  std::vector<std::unique_ptr<COnePage>> dest, source;
  source.push_back(std::make_unique<COnePage>());
  source.push_back(std::make_unique<COnePage>());
  // An object on the second page shows that the new document pointer reaches the objects and not
  // just the pages.
  source[1]->Add(MakeSquare(0, 0, 1, 1));
  CDrawDoc doc;
  CDrawView view;
  EXPECT_EQ(CDrawDoc::AppendPages(&dest, &source, &doc, &view), 2);
  ASSERT_EQ(dest.size(), 2u);
  EXPECT_TRUE(source.empty());
  EXPECT_EQ(dest[1]->m_pDocument, &doc);
  EXPECT_EQ(dest[1]->m_objects.front()->m_pDocument, &doc);
  EXPECT_EQ(dest[1]->m_pView, &view);
  EXPECT_EQ(CDrawDoc::AppendPages(nullptr, &source, nullptr, nullptr), -1);
}

TEST(DrawDoc, PaperColourComesFromTheColourDialog) {
  auto doc = NewDoc();
  doc->AddPage(-1);
  std::optional<COLORREF> answer = 0x00336699;
  COLORREF offered = 0;
  // answer is captured by reference, so resetting it later turns the same chooser into a cancelled
  // dialog.
  vel::ColorDialogChooser chooser([&](COLORREF initial, DWORD) {
    offered = initial;
    return answer;
  });
  doc->OnPaperColor();
  EXPECT_EQ(offered, 0xFFFFFFu);
  EXPECT_EQ(doc->m_paperColor, 0x00336699u);
  EXPECT_TRUE(doc->IsModified());
  // Cleared so that a cancelled dialog that marks the document as changed would be noticed.
  doc->SetModifiedFlag(FALSE);
  answer.reset();
  doc->OnPaperColor();
  EXPECT_EQ(doc->m_paperColor, 0x00336699u);
  EXPECT_FALSE(doc->IsModified());
}

TEST(DrawDoc, SaveAsOffersTheDrawingFilterAndSavesUnderTheChosenPath) {
  vel::test::TempDir dir;
  CDrawApp app;
  app.m_userDataFolder = (dir / "user").string();
  CMultiDocTemplate templ(0, RUNTIME_CLASS(CDrawDoc), nullptr, nullptr);
  // The fields are separated by line breaks, the first being empty here. The fourth and fifth make
  // the filter pair "VRD Files (*.vrd)|*.vrd|", and the default extension is the fifth without its
  // dot.
  templ.SetDocStrings("\nDrawing\nDrawing\nVRD Files (*.vrd)\n.vrd\n");
  app.m_pDrawTemplate = &templ;

  std::string filter;
  int index = 0;
  std::string ext;
  CDrawDoc::BuildFileFilter(filter, &index, &templ, &ext);
  EXPECT_EQ(filter, "VRD Files (*.vrd)|*.vrd|");
  EXPECT_EQ(index, 1);
  EXPECT_EQ(ext, "vrd");

  auto doc = NewDoc();
  doc->AddPage(-1);
  const std::string path = (dir / "saved.vrd").string();
  vel::FileDialogRequest seen;
  vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& r) {
    seen = r;
    return vel::FileDialogAnswer{IDOK, path, 0};
  });
  doc->OnFileSave();  // untitled: Save As
  EXPECT_FALSE(seen.open);
  EXPECT_EQ(seen.initialDir, app.m_userDataFolder);
  EXPECT_EQ(seen.title, LoadResString(61441));
  EXPECT_TRUE(seen.flags & OFN_OVERWRITEPROMPT);
  ASSERT_NE(seen.dialog, nullptr);
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(doc->IsModified());

  doc->SetModifiedFlag(TRUE);
  doc->OnFileSave();  // titled: saved in place without a dialog
  // Still one call: the second save must not have asked for a path.
  EXPECT_EQ(chooser.Calls(), 1);
  EXPECT_FALSE(doc->IsModified());
  doc->OnCloseDocument();
  // templ is declared after app and so destroyed before it; clearing the pointer keeps app from
  // holding a dead template.
  app.m_pDrawTemplate = nullptr;
}

TEST(NullDoc, HoldsAndStoresNothing) {
  CNullDoc doc;
  // The document lives on the stack, so the framework must not delete it.
  doc.m_bAutoDelete = FALSE;
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(vel::test::StoreBytes(doc), "");
  // Loading from no bytes at all works because nothing is read; a single read would run past the
  // end.
  vel::test::LoadBytes(doc, "");
  EXPECT_FALSE(doc.IsModified());
  const CRuntimeClass* cls = CRuntimeClass::FromName("CNullDoc");
  ASSERT_NE(cls, nullptr);
  // The created object belongs to the caller, so a unique_ptr takes it.
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDocument)));
}
