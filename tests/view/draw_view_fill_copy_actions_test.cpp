// The gradient, image-fill and rounding actions (each affected object replaced by a changed copy)
// and the multi, continuous and panorama copies: each done, undone and redone several times with
// the page compared byte for byte and the selection checked.
#include <gtest/gtest.h>

#include "model/fit_along_path.h"
#include "model/obj_group.h"
#include "platform/system/profile.h"
#include "tests/model/picture_test_util.h"
#include "tests/view/shape_action_answers.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

// Runs the fill, rounding and copy actions through DoAction with dialog answers set beforehand,
// then walks the undo list and compares the page bytes and the selection. Fills and rounding hide
// the old object and show a changed copy, while the multi and continuous copies add objects beside
// sources that stay visible. The panorama copy gathers its copies in a group and hides its sources
// only when the path is to be deleted. Expected selections name the objects by pointer, so undo
// and redo must bring back the same objects and not equal ones. CopyOf links an old object to its
// copy through the newest record.
class FillCopyActions : public ShapeActionTest {
 protected:
  CObjText* Text(int x, int y) { return AddText(*program, doc, view, x, y); }
  static GradationRecord Gradient(int angle) {
    GradationRecord g;
    g.angle = angle;
    g.kind = kGradCircular;
    return g;
  }
  // The copy that replaced an old object (the entry after it in the newest record).
  CDrawObj* CopyOf(const CDrawObj* pOld) {
    // Fill and rounding records hold old, copy, old, copy in turn, so the copy is the entry right
    // after its source. Look copies up before another step is pushed or undone, since just the
    // newest record is searched.
    const CDrawObjList& objs = view->GetUndoList().back()->m_objects;
    auto it = std::find(objs.begin(), objs.end(), pOld);
    // Gives null for an object the record does not hold, and for the last entry, which has nothing
    // after it.
    return it == objs.end() || std::next(it) == objs.end() ? nullptr : *std::next(it);
  }
};

TEST_F(FillCopyActions, AGradientGoesOntoCopiesOfPathsAndTextsAndLeavesGroupsAlone) {
  CObjPoly* plain = Rect(10000, 10000, 20000, 20000);
  CObjPoly* graded = Rect(30000, 10000, 40000, 20000);
  graded->SetGradientFill(Gradient(45));
  CObjPoly* pictured = Rect(50000, 10000, 60000, 20000);
  pictured->m_pPicture = std::make_unique<CImageData>();
  vel::test::GivePicture(pictured->m_pPicture.get(), 4, 4, [](int, int) { return vel::test::kRed; });
  pictured->m_fillKind = kFillPicture;
  CObjText* text = Text(10000, 40000);
  // The group is selected along with the others to be passed over: it has to stay visible and drop
  // out of the selection.
  auto* group = new CObjGroup(CDrawObjList{MakeRect(0, 60000, 5000, 65000)}, doc, nullptr);
  doc->Add(group);
  const std::string before = PageBytes(doc);
  view->m_selection = {plain, group, graded, pictured, text};
  // This angle differs from the 45 already on the page, so the checks can tell the gradient
  // offered to the dialog from the one it returned.
  answers.gradient = Gradient(90);
  ASSERT_TRUE(view->DoAction(62));
  // The dialog started from the first filled object's gradient, though a plain one came first.
  EXPECT_EQ(answers.offeredGradient.angle, 45);
  EXPECT_EQ(answers.offeredGradient.kind, kGradCircular);
  // Four of the five selected objects are changed and take two entries each, 4 * 2 = 8; the group
  // gets none.
  EXPECT_EQ(view->GetUndoList().back()->m_objects.size(), 8u);
  EXPECT_FALSE(group->m_bHidden);
  EXPECT_FALSE(IsSelected(group));
  for (CDrawObj* old : std::initializer_list<CDrawObj*>{plain, graded, pictured, text}) {
    EXPECT_TRUE(old->m_bHidden);
    CDrawObj* copy = CopyOf(old);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(IsSelected(copy));
    EXPECT_EQ(copy->m_gradFrame, copy->m_position);
  }
  auto* pictureCopy = static_cast<CObjPoly*>(CopyOf(pictured));
  EXPECT_FALSE(pictureCopy->m_pPicture);  // the picture goes on the copy only
  ASSERT_TRUE(pictureCopy->m_pGradient);
  EXPECT_EQ(pictureCopy->m_pGradient->angle, 90);
  EXPECT_EQ(pictureCopy->m_fillKind, kFillGradient);
  // The old object has to keep its picture, because undo shows this very object again.
  ASSERT_TRUE(pictured->m_pPicture);
  ASSERT_TRUE(static_cast<CObjText*>(CopyOf(text))->m_pGradation);
  // Taken before the walk, which changes the selection; redo then has to select these same copies.
  const CDrawObjList copies = view->m_selection;
  const std::string after = PageBytes(doc);
  WalkBackAndForth(before, CDrawObjList{plain, graded, pictured, text}, after, copies);
}

TEST_F(FillCopyActions, APictureFillReplacesTheCharactersColoursOnTheCopyOnly) {
  CObjText* text = Text(10000, 10000);
  // Just the first character gets a fill of its own. The copy has to lose it, and the loop below
  // checks this over the whole text.
  text->CharAt(0).fillOn = 1;
  text->CharAt(0).fillColor = RGB(0, 0, 255);
  CObjPoly* path = Rect(30000, 10000, 40000, 20000);
  path->SetGradientFill(Gradient(30));
  CObjPoly* pictured = Rect(50000, 10000, 60000, 20000);
  pictured->m_pPicture = std::make_unique<CImageData>();
  vel::test::GivePicture(pictured->m_pPicture.get(), 2, 2, [](int, int) { return vel::test::kBlue; });
  const std::string before = PageBytes(doc);
  answers.picture = std::make_unique<CImageData>();
  vel::test::GivePicture(answers.picture.get(), 4, 2, [](int x, int) { return vel::test::Halves(x, 4); });
  answers.picture->m_bSaveInside = TRUE;
  view->m_selection = {text, path, pictured};
  ASSERT_TRUE(view->DoAction(63));
  // The offered picture belongs to the third selected object, as the text and the path before it
  // have none. Comparing pointers shows that the dialog gets the object's own picture and not a
  // duplicate.
  EXPECT_EQ(answers.offeredPicture, pictured->m_pPicture.get());
  auto* textCopy = static_cast<CObjText*>(CopyOf(text));
  ASSERT_TRUE(textCopy->m_pImage);
  EXPECT_EQ(textCopy->m_fillKind, kTextFillPicture);
  for (int i = 0; i < textCopy->m_charCount; ++i) {
    EXPECT_EQ(textCopy->CharAt(i).fillOn, 0);
    EXPECT_EQ(textCopy->CharAt(i).fillColor, 0u);
  }
  EXPECT_EQ(text->CharAt(0).fillColor, RGB(0, 0, 255));  // the old text keeps its colours
  auto* pathCopy = static_cast<CObjPoly*>(CopyOf(path));
  // The source is filled with a gradient, so on the copy the picture has to take its place and not
  // lie beside it.
  EXPECT_FALSE(pathCopy->m_pGradient);
  ASSERT_TRUE(pathCopy->m_pPicture && pathCopy->m_pPicture->GetBitmap());
  // A width of 4 marks the picture from the answer; the one already on the page is 2 wide.
  EXPECT_EQ(pathCopy->m_pPicture->GetBitmap()->GetWidth(), 4);
  EXPECT_EQ(pathCopy->m_fillKind, kFillPicture);
  EXPECT_TRUE(pathCopy->m_bBrush);
  const CDrawObjList copies = view->m_selection;
  WalkBackAndForth(before, CDrawObjList{text, path, pictured}, PageBytes(doc), copies);
}

TEST_F(FillCopyActions, FillsAreRefusedForAnEmptySelectionAndACancelledDialog) {
  CObjPoly* a = Rect(0, 0, 1000, 1000);
  auto* group = new CObjGroup(CDrawObjList{MakeRect(0, 6000, 5000, 6500)}, doc, nullptr);
  doc->Add(group);
  const std::string before = PageBytes(doc);
  for (int code : {62, 63, 64}) {
    view->m_selection.clear();
    EXPECT_FALSE(view->DoAction(code)) << code;
    view->Select(group);  // nothing the action changes: no dialog, no empty step
    EXPECT_FALSE(view->DoAction(code)) << code;
  }
  // Neither dialog was reached, so the selection is checked before anything is asked.
  EXPECT_EQ(answers.gradationCalls + answers.imageFillCalls, 0);
  answers.ok = false;
  view->Select(a);
  EXPECT_FALSE(view->DoAction(62));
  EXPECT_FALSE(view->DoAction(63));
  EXPECT_EQ(PageBytes(doc), before);
  // The three are the path, the group and the group's member, which the page lists too. The count
  // is needed beside the bytes, because a copy left behind hidden would not show in PageBytes.
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), 3u);
  EXPECT_TRUE(view->GetUndoList().empty());
}

TEST_F(FillCopyActions, RoundingCopiesThePathsAndLetsTheOthersLeaveTheSelection) {
  CObjPoly* a = Rect(10000, 10000, 20000, 20000);
  CObjText* text = Text(30000, 10000);
  CObjPoly* b = Rect(50000, 10000, 60000, 20000);
  const std::string before = PageBytes(doc);
  view->m_selection = {a, text, b};
  // The action itself puts copies in the place of the paths and records that; it does not open a
  // dialog for the radius here or change the text.
  ASSERT_TRUE(view->DoAction(64));
  EXPECT_TRUE(a->m_bHidden && b->m_bHidden);
  EXPECT_FALSE(text->m_bHidden);
  const CDrawObjList copies{CopyOf(a), CopyOf(b)};
  EXPECT_EQ(view->m_selection, copies);
  // The rounding command then changes the copies.
  for (CDrawObj* p : copies) static_cast<CObjPoly*>(p)->m_nodes[1].x += 500;
  WalkBackAndForth(before, CDrawObjList{a, b}, PageBytes(doc), copies);
}

TEST_F(FillCopyActions, AMultiCopyOfThreeByTwoMakesFiveCopiesAndKeepsEverythingSelected) {
  CObjPoly* a = Rect(10000, 10000, 20000, 15000);
  CObjPoly* b = Rect(25000, 10000, 30000, 20000);
  const std::string before = PageBytes(doc);
  view->m_selection = {a, b};
  // Columns with the gap across, then rows with the gap down. The gaps lose their fractions and
  // count as 1000 and 2000.
  answers.multiCopy = {3, 1000.7, 2, 2000.2};
  ASSERT_TRUE(view->DoAction(65));
  // 3 * 2 = 6 cells less the original make five copies, so the page holds 2 + 5 * 2 = 12 objects.
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), 12u);  // five copies of two objects
  EXPECT_EQ(view->m_selection.size(), 12u);
  EXPECT_EQ(view->GetUndoList().back()->m_nParam, 2);
  // The last cell: two columns and one row on, each a width or a height of the bounds plus the gap.
  const CDrawObjList& page = doc->GetCurrentPage()->m_objects;
  // Found by position, so the check does not depend on the order in which the copies are added.
  // Left plus top is largest for b in the far cell, 67000 + 22000.
  const CDrawObj* last =
      *std::max_element(page.begin(), page.end(), [](const CDrawObj* x, const CDrawObj* y) {
        return x->m_position.left + x->m_position.top < y->m_position.left + y->m_position.top;
      });
  // Together a and b cover 20000 by 10000, which gives steps of 20000 + 1000 = 21000 across and
  // 10000 + 2000 = 12000 down.
  EXPECT_EQ(last->m_position, CRect(25000 + 2 * 21000, 10000 + 12000, 30000 + 2 * 21000, 20000 + 12000));
  const CDrawObjList all = view->m_selection;
  WalkBackAndForth(before, CDrawObjList{a, b}, PageBytes(doc), all);
  // One piece in each direction copies nothing and records nothing.
  const size_t steps = view->GetUndoList().size();
  answers.multiCopy = {1, 0, 1, 0};
  EXPECT_FALSE(view->DoAction(65));
  EXPECT_EQ(view->GetUndoList().size(), steps);
}

TEST_F(FillCopyActions, AContinuousCopyGoesBesideOrBelowAndOnlyTheCopyStaysSelected) {
  struct Case {
    int direction;
    int gap;  // -1: the default
    CRect copy;
  };
  // The case with the default gap has to come first, because a gap written to the profile would be
  // read by a later case. The second case moves down by the height plus the gap, 10000 + 500 =
  // 10500, so the top goes from 10000 to 20500.
  const Case cases[] = {{0, -1, CRect(40000, 10000, 60000, 20000)},  // width + 10000 to the right
                        {1, 500, CRect(10000, 20500, 30000, 30500)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    WriteProfileInt("SetUp Setion", "CopyDirection", c.direction);
    if (c.gap >= 0) WriteProfileInt("SetUp Setion", "CopyGap", c.gap);
    CObjPoly* a = Rect(10000, 10000, 30000, 20000);
    const std::string before = PageBytes(doc);
    view->m_selection = {a};
    ASSERT_TRUE(view->DoAction(84));
    ASSERT_EQ(view->m_selection.size(), 1u);
    CDrawObj* copy = view->m_selection.front();
    EXPECT_EQ(copy->m_position, c.copy);
    const std::string after = PageBytes(doc);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), before);
    EXPECT_EQ(view->m_selection, CDrawObjList{a});
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after);
    EXPECT_EQ(view->m_selection, (CDrawObjList{a, copy}));  // Redo selects old and new
    WalkBackAndForth(before, CDrawObjList{a}, after, CDrawObjList{a, copy});
    // The copy leaves its source visible, so both are hidden before the next case puts the same
    // rectangle on the page.
    a->SetHidden(TRUE);
    copy->SetHidden(TRUE);
  }
  view->m_selection.clear();
  EXPECT_FALSE(view->DoAction(84));
}

// The panorama action needs two selected objects, one of them a path to serve as the guide. The
// other is copied along it, and the copies end up as members of one new group, which becomes the
// selection.
class PanoramaCopy : public FillCopyActions {
 protected:
  // A straight open path from (x0, y0) to (x1, y1).
  CObjPoly* Line(int x0, int y0, int x1, int y1) {
    const PolyNode nodes[2] = {{0x41, x0, y0}, {0x21, x1, y1}};
    return static_cast<CObjPoly*>(AddObject(doc, new CObjPoly(nodes, 2)));
  }
};

TEST_F(PanoramaCopy, CopiesAlongTheGuideAreGroupedAndDeletePathComesBackOnUndo) {
  CObjPoly* guide = Line(10000, 50000, 110000, 50000);
  CObjPoly* item = Rect(0, 0, 5000, 5000);
  const std::string before = PageBytes(doc);
  view->m_selection = {item, guide};
  // Type 1 spaces the copies by the gap; type 0 goes by the number in copyCount.
  answers.panorama.copyType = 1;
  answers.panorama.copyGap = 5000;
  answers.panorama.bDeletePath = TRUE;
  ASSERT_TRUE(view->DoAction(83));
  EXPECT_EQ(answers.offeredObject, item);
  EXPECT_EQ(answers.offeredPath, guide);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* group = dynamic_cast<CObjGroup*>(view->m_selection.front());
  ASSERT_NE(group, nullptr);
  // The guide is 110000 - 10000 = 100000 long, and the item takes 5000 plus a gap of 5000. The
  // expected number is asked of CountCopiesAlongPath, so the rule for the end of the path is not
  // repeated here.
  EXPECT_EQ(group->m_members.size(), static_cast<size_t>(CountCopiesAlongPath(100000, 5000, 5000)));
  EXPECT_TRUE(item->m_bHidden && guide->m_bHidden);
  const CUndoRecord& rec = *view->GetUndoList().back();
  EXPECT_EQ(rec.m_objects, (CDrawObjList{item, guide, group}));
  // Two objects were hidden, yet the value is 1, so for this code m_nParam is not the number of
  // old objects.
  EXPECT_EQ(rec.m_nParam, 1);
  WalkBackAndForth(before, CDrawObjList{item, guide}, PageBytes(doc), CDrawObjList{group});
}

TEST_F(PanoramaCopy, TheLargerOfTwoPathsGuidesUnlessItHasSeveralSubpaths) {
  CObjPoly* small = Rect(0, 0, 5000, 5000);
  CObjPoly* large = Rect(10000, 10000, 90000, 90000);
  view->m_selection = {small, large};
  answers.panorama.copyCount = 3;
  ASSERT_TRUE(view->DoAction(83));
  EXPECT_EQ(answers.offeredPath, large);
  EXPECT_EQ(answers.offeredObject, small);
  EXPECT_EQ(static_cast<CObjGroup*>(view->m_selection.front())->m_members.size(), 3u);
  // This test does not ask for the path to be deleted, so the guide stays visible.
  EXPECT_FALSE(large->m_bHidden);

  CObjPoly* twoRings = Rect(10000, 100000, 90000, 180000);
  CObjPoly* ring2 = MakeRect(20000, 110000, 30000, 120000);
  // The second ring goes in by hand: its nodes behind the first ring's nodes and its node count
  // behind the first count. Both lists have to grow together, or the counts would no longer cover
  // the nodes.
  twoRings->m_nodes.insert(twoRings->m_nodes.end(), ring2->m_nodes.begin(), ring2->m_nodes.end());
  twoRings->m_counts.push_back(ring2->m_counts.front());
  // MakeRect alone does not put an object on the page, so the test still owns this one and frees
  // it once its nodes are copied.
  delete ring2;
  CObjPoly* other = Rect(0, 100000, 5000, 105000);
  view->m_selection = {twoRings, other};
  ASSERT_TRUE(view->DoAction(83));
  // The double ring measures 80000 a side against 5000, but its two subpaths rule it out as the
  // guide, so the smaller path takes that part.
  EXPECT_EQ(answers.offeredPath, other);
  EXPECT_EQ(answers.offeredObject, twoRings);
}

TEST_F(PanoramaCopy, UnsuitablePairsAndCopiesThatDoNotFitAreRefused) {
  CObjPoly* guide = Line(10000, 50000, 20000, 50000);
  auto* item = new CObjGroup(CDrawObjList{MakeRect(0, 0, 15000, 5000)}, doc, nullptr);
  doc->Add(item);
  CObjText* text = Text(30000, 30000);
  const std::string before = PageBytes(doc);
  // Gives true when the action reports false. The selection is set anew on each call, so no case
  // depends on what the one before it left selected.
  auto refused = [&](const CDrawObjList& sel) {
    view->m_selection = sel;
    return !view->DoAction(83);
  };
  EXPECT_TRUE(refused({guide}));
  EXPECT_TRUE(refused({guide, text}));
  EXPECT_TRUE(refused({guide, item, Rect(0, 0, 1, 1)}));
  auto* group = new CObjGroup(CDrawObjList{MakeRect(0, 0, 10, 10)}, doc, nullptr);
  auto* group2 = new CObjGroup(CDrawObjList{MakeRect(0, 0, 10, 10)}, doc, nullptr);
  doc->Add(group);
  doc->Add(group2);
  EXPECT_TRUE(refused({group, group2}));
  // The four selections above fail on what they contain (a single object, a text, three objects,
  // no path), before the dialog is opened.
  EXPECT_EQ(answers.panoramaCalls, 0);
  // A path shorter than one object plus its gap.
  answers.panorama.copyType = 1;
  // One copy would take 15000 + 1000 = 16000, more than the 10000 of the guide.
  answers.panorama.copyGap = 1000;
  EXPECT_TRUE(refused({item, guide}));
  // An object without width and no gap: no copy fits rather than a division by zero.
  CObjPoly* upright = Line(40000, 0, 40000, 8000);
  // The upright line is 40000 - 40000 = 0 wide, so the step per copy is 0 + 0 = 0 and has to be
  // caught before the path length is divided by it.
  answers.panorama.copyGap = 0;
  EXPECT_TRUE(refused({upright, guide}));
  // No copies asked for, or the dialog cancelled.
  answers.panorama.copyType = 0;
  answers.panorama.copyCount = 0;
  EXPECT_TRUE(refused({item, guide}));
  answers.ok = false;
  answers.panorama.copyCount = 2;
  EXPECT_TRUE(refused({item, guide}));
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_FALSE(item->m_bHidden || guide->m_bHidden);
  (void)before;
}

TEST_F(FillCopyActions, ACopyAndAWeldUnwindInReverseOrder) {
  CObjPoly* a = Rect(10000, 10000, 30000, 30000);
  CObjPoly* b = Rect(20000, 20000, 40000, 40000);
  const std::string start = PageBytes(doc);
  view->m_selection = {a, b};
  ASSERT_TRUE(view->DoAction(18));
  const std::string welded = PageBytes(doc);
  WriteProfileInt("SetUp Setion", "CopyDirection", 0);
  // The weld left its new path as the selection, so this step copies the welded path.
  ASSERT_TRUE(view->DoAction(84));
  const std::string copied = PageBytes(doc);
  // The second round runs over records that were already undone and redone, so anything the first
  // round left changed would show up here.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), welded);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), start);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), welded);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), copied);
  }
}


TEST_F(FillCopyActions, StepsThatCanNoLongerBeUndoneOrRedoneFreeWhatTheyHid) {
  CObjPoly* a = Rect(10000, 10000, 30000, 30000);
  CObjPoly* b = Rect(20000, 20000, 40000, 40000);
  // A reference to the live list, so the sizes below follow each step.
  const CDrawObjList& page = doc->GetCurrentPage()->m_objects;
  view->m_selection = {a, b};
  ASSERT_TRUE(view->DoAction(18));
  ASSERT_TRUE(view->Undo());
  // These are a, b and the undone weld, which is hidden but stays on the page because redo would
  // need it.
  EXPECT_EQ(page.size(), 3u);
  // A new step drops the undone weld: its hidden result goes.
  view->m_selection = {a};
  ASSERT_TRUE(view->DoAction(64));
  EXPECT_EQ(page.size(), 3u);  // a, b and the copy of a
  // A step that falls off the stack frees the old objects it hid for good.
  view->m_nUndoLimit = 1;
  ASSERT_TRUE(view->DoAction(64));  // the copy of the copy
  EXPECT_EQ(page.size(), 3u);
  // The pointer is just compared with the list entries; the object behind it is gone and must not
  // be read.
  EXPECT_EQ(std::count(page.begin(), page.end(), a), 0);
  const std::string now = PageBytes(doc);
  // The one step left has to work after the freeing, so the first copy, which it hides, must still
  // be on the page.
  ASSERT_TRUE(view->Undo());
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), now);
}

}  // namespace
}  // namespace vtest
