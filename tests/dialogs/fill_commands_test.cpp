// The gradient fill and picture fill commands in the running program, through their real
// dialogs: the dialog opens with the first selected fill, OK replaces every selected path by a
// filled copy in one step that Undo and Redo walk, and Cancel changes and records nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/bmp_fill_dlg.h"
#include "dialogs/gradation_dlg.h"
#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/messages.h"
#include "tests/common/running_app.h"
#include "view/draw_view.h"

namespace {

// These ids go out as the wParam of WM_COMMAND in Command(), so the tests reach fills, Undo and
// Redo by the frame's command handling and not by calling the view or the dialogs themselves.
constexpr UINT kGradientFill = 33087;
constexpr UINT kPictureFill = 33088;
constexpr UINT kUndo = 57643;
constexpr UINT kRedo = 57644;

// The cast is unchecked and the result is used at once, so id must name a control that exists in d
// and is a CButton.
void Press(CWnd* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }

class FillCommands : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use view,
  // doc, first and second without checking them again.
  void SetUp() override {
    const auto path = folders.Root() / "fill.vrd";
    stest::WriteDrawing(path, 1);
    run = std::make_unique<stest::RunningApp>(std::vector<std::string>{path.string()});
    ASSERT_TRUE(run->started);
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    ASSERT_EQ(doc->GetObjects()->size(), 1u);
    // The unchecked cast relies on WriteDrawing putting a CObjPoly into the drawing as its one
    // object.
    first = static_cast<CObjPoly*>(doc->GetObjects()->front());
    PolyNode nodes[5];
    MakeRectPath(nodes, 70000, 10000, 120000, 40000);
    second = new CObjPoly(nodes, 5);
    // The path is added directly to the document, not by a command. The tests therefore read the
    // undo count afterwards and compare against that baseline instead of against a fixed number.
    doc->Add(second);
    // The order matters: ExpectShown compares the restored selection with {first, second} element
    // by element.
    view->m_selection = {first, second};
  }
  // view, doc, first and second point into the running program and must not be used once run is
  // reset.
  void TearDown() override { run.reset(); }

  // SendMessage returns only when the command has been handled, modal dialog included, so a test
  // can check the hook's calls and the document on the next line.
  void Command(UINT id) { run->Frame()->SendMessage(WM_COMMAND, id, 0); }
  std::vector<CDrawObj*> Objects() const {
    return std::vector<CDrawObj*>(doc->GetObjects()->begin(), doc->GetObjects()->end());
  }
  // Returns a copy of the list, so the pointers a test keeps as its copies stay put while Undo and
  // Redo change the view's own selection.
  std::vector<CDrawObj*> Selection() const {
    return std::vector<CDrawObj*>(view->m_selection.begin(), view->m_selection.end());
  }
  // The two originals shown and selected, their copies hidden; or the other way round.
  void ExpectShown(bool originals, const std::vector<CDrawObj*>& copies) {
    // A failed ASSERT here leaves only this helper and the calling test runs on, which is why the
    // tests also assert the size of the copies themselves.
    ASSERT_EQ(copies.size(), 2u);
    // With originals true, first and second must have m_bHidden clear and both copies must have it
    // set; with false it is the reverse. Comparing with FALSE turns the BOOL into a bool for
    // EXPECT_EQ.
    EXPECT_EQ(first->m_bHidden != FALSE, !originals);
    EXPECT_EQ(second->m_bHidden != FALSE, !originals);
    for (CDrawObj* c : copies) EXPECT_EQ(c->m_bHidden != FALSE, originals);
    const std::vector<CDrawObj*> originalPair = {first, second};
    EXPECT_EQ(Selection(), originals ? originalPair : copies);
  }

  // Declared before run, so the folders are destroyed after the program that uses them even if
  // TearDown did not reset it.
  stest::ProgramFolders folders;
  std::unique_ptr<stest::RunningApp> run;
  CDrawView* view = nullptr;
  CDrawDoc* doc = nullptr;
  CObjPoly* first = nullptr;
  CObjPoly* second = nullptr;
};

TEST_F(FillCommands, AGradientFromTheDialogReplacesTheSelectedPathsInOneUndoableStep) {
  // The second path's gradient is the first one among the selection: the dialog starts from it.
  GradationRecord lent;
  lent.kind = kGradCircular;
  lent.angle = 20;
  lent.steps = 50;
  lent.stopCount = 2;
  lent.stops[0] = {0x0000FF, 0};
  lent.stops[1] = {0x00FFFF, 100};
  second->SetGradientFill(lent);
  const int undoBefore = view->GetUndoCount();

  {  // Cancel: nothing changes, nothing is recorded.
    // This hook has a scope of its own so that it is gone before the next one for the same dialog
    // id is set up.
    vel::DialogHook hook(CGradationDlg::IDD, [](CWnd* d) { Press(d, IDCANCEL); });
    Command(kGradientFill);
    EXPECT_EQ(hook.Calls(), 1);
    EXPECT_EQ(Objects().size(), 2u);
    EXPECT_EQ(view->GetUndoCount(), undoBefore);
    EXPECT_EQ(first->m_pGradient, nullptr);
  }
  vel::DialogHook hook(CGradationDlg::IDD, [](CWnd* d) {
    auto* dlg = static_cast<CGradationDlg*>(d);
    // PressedKind() counts from 1 while kKindIds is indexed from 0: the circular gradient shows as
    // 5, and kKindIds[7] below is the eighth button. The level 50 is the steps value of lent.
    EXPECT_EQ(dlg->PressedKind(), 5);
    EXPECT_EQ(d->GetDlgItem(CGradationDlg::IDC_LEVEL)->GetWindowText(), "50");
    Press(d, CGradationDlg::kKindIds[7]);  // the cone
    Press(d, IDOK);
  });
  Command(kGradientFill);
  ASSERT_EQ(hook.Calls(), 1);
  // Two paths are replaced but the count rises by one, so a single Undo has to take back both.
  EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);
  const std::vector<CDrawObj*> objects = Objects();
  // Two originals and two copies: the originals stay in the page's list, hidden, which lets Undo
  // show them again.
  ASSERT_EQ(objects.size(), 4u);
  // The selection is the copies, new objects of the page.
  const std::vector<CDrawObj*> copies = Selection();
  ASSERT_EQ(copies.size(), 2u);
  for (CDrawObj* c : copies) {
    EXPECT_NE(c, first);
    EXPECT_NE(c, second);
    EXPECT_NE(std::find(objects.begin(), objects.end(), c), objects.end());
  }
  ExpectShown(false, copies);
  for (CDrawObj* c : copies) {
    auto* copy = static_cast<CObjPoly*>(c);
    ASSERT_NE(copy->m_pGradient, nullptr);
    EXPECT_EQ(copy->m_pGradient->kind, kGradConical);
    // Only the kind was changed in the dialog, so the stops must still be those of lent, even on
    // the copy of first, which had no gradient.
    EXPECT_EQ(copy->m_pGradient->stops[1].colour, 0x00FFFF);
  }
  EXPECT_EQ(first->m_pGradient, nullptr);  // the originals are as they were
  EXPECT_EQ(second->m_pGradient->kind, kGradCircular);
  // The copies are compared by pointer, so Redo has to show the same objects again and not make
  // new ones. The second round shows that a redone step can be undone once more.
  for (int round = 0; round < 2; ++round) {
    Command(kUndo);
    ExpectShown(true, copies);
    Command(kRedo);
    ExpectShown(false, copies);
  }
  EXPECT_EQ(Objects().size(), 4u);
}

TEST_F(FillCommands, APictureFromTheDialogReplacesTheSelectedPathsInOneUndoableStep) {
  const int undoBefore = view->GetUndoCount();
  {
    vel::DialogHook hook(CBmpFillDlg::IDD, [](CWnd* d) { Press(d, IDCANCEL); });
    Command(kPictureFill);
    EXPECT_EQ(hook.Calls(), 1);
    EXPECT_EQ(view->GetUndoCount(), undoBefore);
    EXPECT_EQ(Objects().size(), 2u);
  }
  std::string chosen;
  vel::DialogHook hook(CBmpFillDlg::IDD, [&](CWnd* d) {
    // The shipped pictures are the dialog's categories.
    auto* dlg = static_cast<CBmpFillDlg*>(d);
    EXPECT_GE(dlg->m_comboCategory.GetCount(), 4);
    EXPECT_GE(dlg->m_listFiles.GetCount(), 8);
    // The path is read while the dialog is open and kept outside the hook, for the checks on the
    // copies and for the later opening.
    chosen = d->GetDlgItem(CBmpFillDlg::IDC_PATH)->GetWindowText();
    Press(d, CBmpFillDlg::IDC_TILE);
    Press(d, IDOK);
  });
  Command(kPictureFill);
  ASSERT_EQ(hook.Calls(), 1);
  EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);
  const std::vector<CDrawObj*> objects = Objects();
  ASSERT_EQ(objects.size(), 4u);
  // The selection is the copies, new objects of the page.
  const std::vector<CDrawObj*> copies = Selection();
  ASSERT_EQ(copies.size(), 2u);
  for (CDrawObj* c : copies) {
    EXPECT_NE(c, first);
    EXPECT_NE(c, second);
    EXPECT_NE(std::find(objects.begin(), objects.end(), c), objects.end());
  }
  ExpectShown(false, copies);
  for (CDrawObj* c : copies) {
    auto* copy = static_cast<CObjPoly*>(c);
    ASSERT_NE(copy->m_pPicture, nullptr);
    EXPECT_TRUE(copy->m_pPicture->HasLoadedImage());
    EXPECT_EQ(copy->m_pPicture->m_strFileName, chosen);
    EXPECT_EQ(copy->m_pPicture->m_nFillMode, CImageData::kFillTile);
    // The hook enters no tile size, so this is the size the dialog hands over when the user leaves
    // it alone.
    EXPECT_EQ(copy->m_pPicture->m_sizeTile, CSize(10000, 10000));
    EXPECT_EQ(copy->m_fillKind, kFillPicture);
  }
  EXPECT_EQ(first->m_pPicture, nullptr);
  for (int round = 0; round < 2; ++round) {
    Command(kUndo);
    ExpectShown(true, copies);
    Command(kRedo);
    ExpectShown(false, copies);
  }

  // The next picture fill opens on the copies' picture, tiled.
  vel::DialogHook again(CBmpFillDlg::IDD, [&](CWnd* d) {
    EXPECT_EQ(static_cast<CButton*>(d->GetDlgItem(CBmpFillDlg::IDC_TILE))->GetCheck(), BST_CHECKED);
    EXPECT_EQ(d->GetDlgItem(CBmpFillDlg::IDC_PATH)->GetWindowText(), chosen);
    Press(d, IDCANCEL);
  });
  Command(kPictureFill);
  EXPECT_EQ(again.Calls(), 1);
}

}  // namespace
