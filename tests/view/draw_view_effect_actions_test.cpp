// Weld, cut, contour and the 3-D or shadow effect's record, and the replacement records of the
// style copies, the knife, the text-box conversion and the picture clipping: each done, undone and
// redone several times with the page compared byte for byte and the selection checked.
#include <gtest/gtest.h>

#include "model/obj_group.h"
#include "platform/framework/message_box.h"
#include "tests/view/shape_action_answers.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

// Drives the shape actions by number through DoAction and the replacement records through
// RecordReplaceObjects, RecordReplaceObject and PushUndo, then steps them back and forth. Objects
// that a step replaces are hidden and kept, so undo and redo swap visibility and do not build
// anything anew. The tests take PageBytes before and after a step and expect the same bytes again
// on the way back and forth, along with the selection. The fixture's answers object plays the
// dialogs, so its fields have to be set before DoAction runs.
class EffectActions : public ShapeActionTest {};

TEST_F(EffectActions, WeldingTwoRectanglesHidesThemBehindOneNewPath) {
  CObjPoly* a = Rect(10000, 10000, 30000, 30000);
  CObjPoly* b = Rect(20000, 20000, 40000, 40000);
  Rect(60000, 60000, 70000, 70000);  // not selected: left alone
  const std::string before = PageBytes(doc);
  view->m_selection = {b, a};
  ASSERT_TRUE(view->DoAction(18));
  EXPECT_TRUE(a->m_bHidden && b->m_bHidden);
  ASSERT_EQ(view->m_selection.size(), 1u);
  CDrawObj* welded = view->m_selection.front();
  EXPECT_EQ(welded, doc->GetCurrentPage()->m_objects.back());
  // The union of both squares: left and top come from a, right and bottom from b.
  EXPECT_EQ(welded->m_position, CRect(10000, 10000, 40000, 40000));
  const CUndoRecord& rec = *view->GetUndoList().back();
  // The sources come first and the new path last, 2 + 1 = 3; the unselected rectangle has no place
  // in the record.
  EXPECT_EQ(rec.m_objects.size(), 3u);
  EXPECT_EQ(rec.m_objects.back(), welded);
  const std::string after = PageBytes(doc);
  // Repeating the walk shows that redo brings back the same object: welded is compared by pointer,
  // so a path built afresh would fail.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(view->Undo());
    // Undo keeps the welded path as a hidden object, so the bytes can match only because PageBytes
    // leaves hidden objects out.
    EXPECT_EQ(PageBytes(doc), before);
    EXPECT_EQ(view->m_selection.size(), 2u);  // both rectangles, the new path gone
    EXPECT_TRUE(IsSelected(a) && IsSelected(b) && !IsSelected(welded));
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after);
    EXPECT_EQ(view->m_selection, CDrawObjList{welded});
  }
}

TEST_F(EffectActions, WeldWithoutAPathAndCutWithoutAKnifeAreRefused) {
  CObjPoly* a = MakeRect(0, 0, 1000, 1000);
  // The path becomes a member of the group and is not selected itself, so neither action finds a
  // path among the selected objects.
  auto* group = new CObjGroup(CDrawObjList{a}, doc, nullptr);
  doc->Add(group);
  for (int code : {18, 19}) {
    view->m_selection.clear();
    EXPECT_FALSE(view->DoAction(code)) << code;
    view->Select(group);
    EXPECT_FALSE(view->DoAction(code)) << code;
  }
  // One path and a group: nothing to cut it with.
  view->m_selection = {Rect(5000, 5000, 9000, 9000), group};
  EXPECT_FALSE(view->DoAction(19));
  // A refused action must not push a record, or the next undo would be a step that changes
  // nothing.
  EXPECT_TRUE(view->GetUndoList().empty());
}

// The order of the selection decides the roles: the front object is cut, and the others act as
// knives and stay visible.
TEST_F(EffectActions, CutHidesOnlyTheFirstPathAndUndoLeavesNoHiddenObjectSelected) {
  CObjPoly* first = Rect(10000, 10000, 50000, 50000);
  // Both bars reach past the square, which spans 10000 to 50000. Taking out y 20000 to 25000 and x
  // 30000 to 35000 leaves four corner pieces, such as x 10000 to 30000 by y 10000 to 20000.
  CObjPoly* knife1 = Rect(0, 20000, 60000, 25000);
  CObjPoly* knife2 = Rect(30000, 0, 35000, 60000);
  const std::string before = PageBytes(doc);
  view->m_selection = {first, knife1, knife2};
  ASSERT_TRUE(view->DoAction(19));
  EXPECT_TRUE(first->m_bHidden);
  EXPECT_FALSE(knife1->m_bHidden || knife2->m_bHidden);
  ASSERT_EQ(view->m_selection.size(), 1u);
  CObjPoly* result = static_cast<CObjPoly*>(view->m_selection.front());
  EXPECT_GT(result->SubpathCount(), 1);  // the cross cut the square into pieces
  const std::string after = PageBytes(doc);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), before);
    // The result was selected when Undo hid it. It has to leave the selection, or later actions
    // would work on an object that is not shown.
    EXPECT_TRUE(result->m_bHidden);
    EXPECT_FALSE(IsSelected(result));
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after);
    EXPECT_FALSE(IsSelected(first));
  }
}

TEST_F(EffectActions, AnOutlineContourLiesBelowItsPathAndAnInlineAbove) {
  for (int group : {1, 0}) {
    SCOPED_TRACE(group);
    CObjPoly* path = Rect(20000, 20000, 60000, 60000);
    const std::string before = PageBytes(doc);
    view->Select(path);
    answers.contour.group = group;
    answers.contour.width = 2000.9;  // truncated to 2000
    ASSERT_TRUE(view->DoAction(20));
    EXPECT_EQ(answers.contourCalls, 1);
    // The counter runs on across the passes, so it is cleared for the check in the next one.
    answers.contourCalls = 0;
    ASSERT_EQ(view->m_selection.size(), 2u);
    EXPECT_EQ(view->m_selection.front(), path);  // the source stays selected
    CDrawObj* contour = view->m_selection.back();
    const CDrawObjList& page = doc->GetCurrentPage()->m_objects;
    auto at = std::find(page.begin(), page.end(), path);
    // Objects earlier in the page list lie lower, so the outline has to be the neighbour just
    // before its path and the inline the one just after.
    EXPECT_EQ(group == 1 ? *std::prev(at) : *std::next(at), contour);
    // The width moves each side by 2000: the outline reaches from 20000 - 2000 = 18000 to 60000 +
    // 2000 = 62000, the inline from 22000 to 58000.
    const CRect expected = group == 1 ? CRect(18000, 18000, 62000, 62000) : CRect(22000, 22000, 58000, 58000);
    EXPECT_NEAR(contour->m_position.left, expected.left, 50);
    EXPECT_NEAR(contour->m_position.right, expected.right, 50);
    EXPECT_FALSE(static_cast<CObjPoly*>(contour)->m_bContour);  // no text to rebuild it from
    const std::string after = PageBytes(doc);
    WalkBackAndForth(before, {}, after, {});
    path->SetHidden(TRUE);
    contour->SetHidden(TRUE);
  }
}

TEST_F(EffectActions, AContourTooLargeForItsPathIsReportedAndTheOthersStillGetTheirs) {
  CObjPoly* small = Rect(10000, 10000, 12000, 12000);
  CObjPoly* large = Rect(30000, 30000, 80000, 80000);
  view->m_selection = {small, large};
  answers.contour.group = 0;  // inline: shrinking the small square leaves nothing
  // Taking 3000 from either side removes 6000: the small square is 2000 wide and vanishes, the
  // large one keeps 50000 - 6000 = 44000.
  answers.contour.width = 3000;
  {
    vel::MessageBoxScript boxes({IDOK});
    ASSERT_TRUE(view->DoAction(20));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "ｵﾌﾞｼﾞｪｸﾄのｻｲｽﾞより輪郭のｻｲｽﾞが大きすぎます。");
    // The low four bits of a message box type choose the buttons; the mask drops the icon and
    // default-button bits.
    EXPECT_EQ(boxes.Shown()[0].type & 0xF, static_cast<UINT>(MB_OK));
  }
  // The source paths stay visible, so the record holds just the new contour of the large square.
  EXPECT_EQ(view->GetUndoList().back()->m_objects.size(), 1u);
  // Only too-large contours: a message each, and no empty step.
  view->m_selection = {small};
  {
    vel::MessageBoxScript boxes({IDOK});
    EXPECT_FALSE(view->DoAction(20));
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  EXPECT_EQ(view->GetUndoList().size(), 1u);
}

TEST_F(EffectActions, AContourOfAConvertedTextKeepsHowItWasMadeAndACancelChangesNothing) {
  CObjPoly* path = Rect(20000, 20000, 60000, 60000);
  // The source text and its flag are both set by hand. With them the contour is marked and
  // remembers its parameters, while a plain path's contour leaves m_bContour unset.
  path->m_pSourceText = std::make_unique<CObjText>();
  path->m_bSourceText = TRUE;
  view->Select(path);
  answers.contour.width = 1500;
  answers.contour.bDetailed = TRUE;
  ASSERT_TRUE(view->DoAction(20));
  auto* contour = static_cast<CObjPoly*>(view->m_selection.back());
  EXPECT_TRUE(contour->m_bContour);
  EXPECT_EQ(contour->m_contourParams[0], 1);
  EXPECT_EQ(contour->m_contourParams[1], 1500);
  EXPECT_EQ(contour->m_contourParams[2], 1);

  const std::string before = PageBytes(doc);
  // With ok false the dialog reports a cancel. The undo list has to stay at 1, the step of the
  // contour made above.
  answers.ok = false;
  view->Select(path);
  EXPECT_FALSE(view->DoAction(20));
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->GetUndoList().size(), 1u);
  // Without the dialog there at all, the action is refused the same way.
  SetShapeActionDialogs(nullptr);
  EXPECT_FALSE(view->DoAction(20));
  EXPECT_EQ(view->GetUndoList().size(), 1u);
}

TEST_F(EffectActions, TheEffectGroupAndItsSourceSwapVisibilityAndTheSelectionFollows) {
  CObjPoly* source = Rect(10000, 10000, 30000, 30000);
  const std::string before = PageBytes(doc);
  CDrawObj* shadow = source->Clone(nullptr, TRUE);
  shadow->SetRect(CRect(11000, 11000, 31000, 31000));
  // The group is built from two clones, so the source is no member and can be shown or hidden
  // apart from the effect.
  auto* effect = new CObjGroup(CDrawObjList{source->Clone(nullptr, TRUE), shadow}, nullptr, nullptr);
  ASSERT_TRUE(doc->InsertAfter(source, effect));
  // The page lists a group's members as well as the group. Putting them just before the group one
  // after the other keeps their order: source, first clone, shadow, group.
  for (CDrawObj* m : effect->m_members) doc->InsertBefore(effect, m);
  CDrawObjList oldList{source}, newList{effect};
  ASSERT_TRUE(view->RecordReplaceObjects(21, &oldList, &newList));
  EXPECT_EQ(view->GetUndoList().back()->m_nParam, 1);
  const std::string after = PageBytes(doc);
  EXPECT_FALSE(view->DoAction(21));  // the command records it; there is nothing to do here
  WalkBackAndForth(before, CDrawObjList{source}, after, CDrawObjList{effect});
}

TEST_F(EffectActions, StyleCopyAndKnifeRecordsGiveBackTheOldObjectsAndTheNewOnes) {
  for (int code : {73, 74, 85}) {
    SCOPED_TRACE(code);
    CObjPoly* a = Rect(10000, 10000, 20000, 20000);
    CObjPoly* b = Rect(30000, 10000, 40000, 20000);
    const std::string before = PageBytes(doc);
    CDrawObj* a2 = AddObject(doc, MakeRect(10000, 10000, 20000, 20000, RGB(0, 0, 255)));
    CDrawObj* b2 = AddObject(doc, MakeRect(30000, 10000, 40000, 20000, RGB(0, 0, 255)));
    // Cleared so that the selection checked during the walk must come from the record and not from
    // an earlier step.
    view->m_selection.clear();
    CDrawObjList oldList{a, b}, newList{a2, b2};
    ASSERT_TRUE(view->RecordReplaceObjects(code, &oldList, &newList));
    const std::string after = PageBytes(doc);
    WalkBackAndForth(before, CDrawObjList{a, b}, after, CDrawObjList{a2, b2});
    for (CDrawObj* p : {a2, b2}) p->SetHidden(TRUE);
  }
}

TEST_F(EffectActions, AKnifeCutBrokenIntoPartsShowsOnlyThePartsOnRedo) {
  CObjPoly* old = Rect(10000, 10000, 20000, 20000);
  CObjPoly* result = Rect(10000, 10000, 20000, 20000);
  CObjPoly* part1 = Rect(10000, 10000, 14000, 20000);
  CObjPoly* part2 = Rect(16000, 10000, 20000, 20000);
  // The record is put together by hand in the state a finished cut leaves: the old object and the
  // whole result are hidden, and the parts show.
  result->SetHidden(TRUE);
  auto rec = std::make_unique<CUndoRecord>();
  rec->m_nCode = 85;
  rec->m_nParam = 1;
  rec->m_nNewFlag = 1;  // the cut result was broken into its subpaths
  // The places matter: with m_nParam at 1 the first entry is the old object, the next is the whole
  // result and the rest are its parts. With the flag set, redo passes over the result and shows
  // the entries from the third on.
  rec->m_objects = {old, result, part1, part2};
  old->SetHidden(TRUE);
  view->PushUndo(std::move(rec));
  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(old->m_bHidden);
  EXPECT_TRUE(result->m_bHidden && part1->m_bHidden && part2->m_bHidden);
  EXPECT_EQ(view->m_selection, CDrawObjList{old});
  ASSERT_TRUE(view->Redo());
  EXPECT_TRUE(old->m_bHidden && result->m_bHidden);
  EXPECT_FALSE(part1->m_bHidden || part2->m_bHidden);
  EXPECT_EQ(view->m_selection, (CDrawObjList{part1, part2}));
}

TEST_F(EffectActions, ATextBoxConversionAndAClippedPictureSwapBackAndForth) {
  CObjPoly* box = Rect(10000, 10000, 20000, 20000);
  const std::string before = PageBytes(doc);
  // It is 1000 taller than the box, so the two states differ in their bytes.
  CObjPoly* text = Rect(10000, 10000, 20000, 21000);
  ASSERT_TRUE(view->RecordReplaceObject(75, box, text));
  const std::string after = PageBytes(doc);
  WalkBackAndForth(before, CDrawObjList{box}, after, CDrawObjList{text});

  CObjPoly* picture = Rect(30000, 30000, 50000, 50000);
  CObjPoly* shape = Rect(35000, 35000, 45000, 45000);
  const std::string beforeClip = PageBytes(doc);
  CObjPoly* clipped = Rect(35000, 35000, 45000, 45000, RGB(0, 255, 0));
  // For this code the picture, the shape and the clipped result travel in the first list and the
  // second stays empty. The last entry is the new object; the two before it come back on undo.
  CDrawObjList three{picture, shape, clipped}, none;
  ASSERT_TRUE(view->RecordReplaceObjects(76, &three, &none));
  const std::string afterClip = PageBytes(doc);
  WalkBackAndForth(beforeClip, CDrawObjList{picture, shape}, afterClip, CDrawObjList{clipped});
}

TEST_F(EffectActions, RecordsWhoseObjectCountDoesNotFitTheirCodeAreRefusedInPlace) {
  CObjPoly* a = Rect(0, 0, 1000, 1000);
  for (int code : {19, 21, 73, 75, 76, 83}) {
    SCOPED_TRACE(code);
    CUndoRecord rec;
    rec.m_nCode = code;
    rec.m_nParam = 1;
    // One object is too few for these codes, as there is nothing to swap it with. The record goes
    // straight to Undo and Redo, and both have to refuse before they touch visibility, or the
    // object would end up hidden with no partner shown.
    rec.m_objects = {a};
    EXPECT_FALSE(view->Undo(&rec));
    EXPECT_FALSE(view->Redo(&rec));
    EXPECT_FALSE(a->m_bHidden);
  }
}

}  // namespace
}  // namespace vtest
