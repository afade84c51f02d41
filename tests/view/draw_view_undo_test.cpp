// The editing-action dispatcher and the undo stack: every action is done, undone and redone and
// the page compared each time (byte for byte where the action restores stored values), actions
// are stacked and unwound, and the stack keeps to its limit and frees what falls off it.
#include <gtest/gtest.h>

#include "model/obj_group.h"
#include "platform/system/profile.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

class DrawViewUndo : public ViewTest {
 protected:
  CDrawObj* Rect(int l, int t, int r, int b) { return AddObject(doc, MakeRect(l, t, r, b)); }
  // Undo and redo, several times over, each step giving the page it should.
  void WalkBackAndForth(const std::string& before, const std::string& after, int times = 3) {
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(view->Undo());
      EXPECT_EQ(PageBytes(doc), before) << "undo " << i;
      ASSERT_TRUE(view->Redo());
      EXPECT_EQ(PageBytes(doc), after) << "redo " << i;
    }
  }
  size_t PageSize() { return doc->GetCurrentPage()->m_objects.size(); }
};

TEST_F(DrawViewUndo, UnknownReservedAndLaterCodesAreRefusedAndLeaveNothingBehind) {
  view->Select(Rect(0, 0, 1000, 1000));
  doc->SetModifiedFlag(FALSE);
  for (int code : {-1, 5, 14, 21, 29, 37, 61, 70, 85, 87, 255}) {
    EXPECT_FALSE(view->DoAction(code)) << code;
    CUndoRecord own;
    EXPECT_FALSE(view->DoAction(code, &own)) << code;
  }
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DrawViewUndo, ARecordOfTheCallerIsFilledButNeverPushed) {
  CDrawObj* a = Rect(0, 0, 1000, 1000);
  view->Select(a);
  CUndoRecord rec;
  ASSERT_TRUE(view->DoAction(0, &rec));
  EXPECT_EQ(rec.m_nCode, 0);
  EXPECT_EQ(rec.m_objects, CDrawObjList{a});
  EXPECT_TRUE(view->GetUndoList().empty());
  // The caller can undo and redo its own record without the stack.
  EXPECT_TRUE(view->Undo(&rec));
  EXPECT_TRUE(a->m_bHidden);
  EXPECT_TRUE(view->Redo(&rec));
  EXPECT_FALSE(a->m_bHidden);
  EXPECT_EQ(view->GetUndoCount() + view->GetRedoCount(), 0);
}

TEST_F(DrawViewUndo, ACreatedObjectIsHiddenByUndoAndShownAndSelectedByRedo) {
  Rect(0, 0, 1000, 1000);
  const std::string before = PageBytes(doc);
  CDrawObj* made = Rect(5000, 5000, 9000, 8000);
  view->Select(made);
  doc->SetModifiedFlag(FALSE);
  ASSERT_TRUE(view->DoAction(0));
  EXPECT_TRUE(doc->IsModified());
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_TRUE(made->m_bHidden);
  EXPECT_EQ(PageSize(), 2u);  // hidden on its page, not freed
  EXPECT_TRUE(view->m_selection.empty());
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(view->m_selection, CDrawObjList{made});
  WalkBackAndForth(before, after);

  // Two selected objects are no new object.
  view->Select(Rect(0, 0, 10, 10), TRUE);
  EXPECT_FALSE(view->DoAction(0));
}

TEST_F(DrawViewUndo, DeletedObjectsComeBackSelectedAndGoAgainWithNothingSelected) {
  CDrawObj* a = Rect(0, 0, 1000, 1000);
  CDrawObj* b = Rect(2000, 0, 3000, 1000);
  CDrawObj* c = Rect(4000, 0, 5000, 1000);
  Rect(6000, 0, 7000, 1000);
  const std::string before = PageBytes(doc);
  view->Select(c);
  view->Select(a, TRUE);
  view->Select(b, TRUE);
  program->Command(57632);  // Edit > Delete, through the menu's route
  EXPECT_TRUE(a->m_bHidden && b->m_bHidden && c->m_bHidden);
  EXPECT_TRUE(view->m_selection.empty());
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b, c}));  // in the page's order
  ASSERT_TRUE(view->Redo());
  EXPECT_TRUE(view->m_selection.empty());
  WalkBackAndForth(before, after);
}

TEST_F(DrawViewUndo, AGroupIsDeletedWithItsMembersAndComesBackWithThem) {
  CDrawObj* a = MakeRect(0, 0, 1000, 1000);
  CDrawObj* b = MakeRect(2000, 0, 3000, 1000);
  auto* group = new CObjGroup(CDrawObjList{a, b}, doc, nullptr);  // puts its members on the page
  doc->Add(group);
  const std::string before = PageBytes(doc);
  view->Select(group);
  program->Command(57632);
  EXPECT_TRUE(a->m_bHidden && b->m_bHidden && group->m_bHidden);
  WalkBackAndForth(before, PageBytes(doc));
}

TEST_F(DrawViewUndo, AMoveByAnOffsetIsTakenBackAndRepeatedLeavingLockedObjectsAlone) {
  CDrawObj* a = Rect(10000, 10000, 20000, 20000);
  CDrawObj* b = Rect(30000, 10000, 40000, 20000);
  CDrawObj* locked = Rect(50000, 10000, 60000, 20000);
  locked->SetLocked(TRUE);
  const std::string before = PageBytes(doc);
  view->Select(a);
  view->Select(b, TRUE);
  view->Select(locked, TRUE);
  // The select tool sets its offset, records, then moves the objects it may move.
  view->m_selectTool.m_ptHandle = CPoint(1000, -500);
  ASSERT_TRUE(view->DoAction(3));
  for (CDrawObj* p : {a, b}) {
    CRect rc = p->m_position;
    rc.OffsetRect(1000, -500);
    p->SetRect(rc);
  }
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(locked->m_position, CRect(50000, 10000, 60000, 20000));
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b}));
  ASSERT_TRUE(view->Redo());
  WalkBackAndForth(before, after);
  // Only locked objects selected: nothing would move, nothing is recorded.
  view->Select(locked);
  EXPECT_FALSE(view->DoAction(3));
}

TEST_F(DrawViewUndo, AResizeAndAMirrorGoBackIntoTheirFramesWithinRounding) {
  auto* a = static_cast<CObjPoly*>(Rect(10000, 10000, 20000, 30000));
  auto* b = static_cast<CObjPoly*>(Rect(25000, 15000, 33000, 21000));
  const std::vector<PolyNode> nodesA = a->m_nodes, nodesB = b->m_nodes;
  auto near = [](const std::vector<PolyNode>& x, const std::vector<PolyNode>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)  // within 2 units: the transforms round to whole units
      if (std::abs(x[i].x - y[i].x) > 2 || std::abs(x[i].y - y[i].y) > 2) return false;
    return true;
  };
  for (bool mirror : {false, true}) {
    view->Select(a);
    view->Select(b, TRUE);
    const CRect from(10000, 10000, 33000, 30000);
    view->m_rectDocPressed = from;
    view->m_rectDoc = mirror ? CRect(33000, 10000, 10000, 30000) : CRect(5000, 5000, 51000, 25000);
    ASSERT_TRUE(view->DoAction(4));
    for (CObjPoly* p : {a, b}) p->Transform(from, view->m_rectDoc);
    const std::vector<PolyNode> doneA = a->m_nodes, doneB = b->m_nodes;
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(view->Undo());
      EXPECT_TRUE(near(a->m_nodes, nodesA) && near(b->m_nodes, nodesB)) << mirror;
      ASSERT_TRUE(view->Redo());
      EXPECT_TRUE(near(a->m_nodes, doneA) && near(b->m_nodes, doneB)) << mirror;
    }
    ASSERT_TRUE(view->Undo());
  }
}

TEST_F(DrawViewUndo, TwoActionsUnwindInReverseOrder) {
  const std::string empty = PageBytes(doc);
  CDrawObj* a = Rect(0, 0, 1000, 1000);
  view->Select(a);
  ASSERT_TRUE(view->DoAction(0));
  const std::string created = PageBytes(doc);
  view->m_selectTool.m_ptHandle = CPoint(500, 500);
  ASSERT_TRUE(view->DoAction(3));
  a->SetRect(CRect(500, 500, 1500, 1500));
  const std::string moved = PageBytes(doc);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), created);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), empty);
    EXPECT_FALSE(view->Undo());
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), created);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), moved);
    EXPECT_FALSE(view->Redo());
  }
}

class DrawViewUndoStack : public DrawViewUndo {
 protected:
  // A new object recorded as created.
  CDrawObj* Create(int i) {
    CDrawObj* p = Rect(1000 * i, 0, 1000 * i + 500, 500);
    view->Select(p);
    EXPECT_TRUE(view->DoAction(0));
    return p;
  }
};

TEST_F(DrawViewUndoStack, TheLimitKeepsTheNewestRecords) {
  ASSERT_EQ(view->m_nUndoLimit, 5);
  CDrawObj* first = Create(0);
  for (int i = 1; i < 6; ++i) Create(i);
  EXPECT_EQ(view->GetUndoList().size(), 5u);
  EXPECT_FALSE(view->GetUndoList().front()->Holds(first));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(view->Undo()) << i;
  EXPECT_FALSE(view->Undo());
  EXPECT_FALSE(first->m_bHidden);  // its record is gone: it stays
  EXPECT_EQ(view->GetRedoCount(), 5);
}

TEST_F(DrawViewUndoStack, ANewActionDropsTheUndoneStepsAndALowerLimitKeepsThem) {
  for (int i = 0; i < 4; ++i) Create(i);
  view->Undo();
  view->Undo();
  EXPECT_TRUE(program->IsEnabled(57644));
  WriteProfileInt("SetUp Setion", "UndoCount", 1);
  view->ApplySettings(FALSE);
  EXPECT_EQ(view->GetUndoCount(), 1);
  EXPECT_EQ(view->GetRedoCount(), 2);  // waiting to be redone, they stay
  Create(9);
  EXPECT_EQ(view->GetRedoCount(), 0);
  EXPECT_FALSE(program->IsEnabled(57644));
  EXPECT_TRUE(program->IsEnabled(57643));
  EXPECT_EQ(view->GetUndoList().size(), 1u);
}

TEST_F(DrawViewUndoStack, NoLimitKeepsEveryRecord) {
  WriteProfileInt("SetUp Setion", "UndoCount", 0);
  view->ApplySettings(FALSE);
  for (int i = 0; i < 12; ++i) Create(i);
  EXPECT_EQ(view->GetUndoList().size(), 12u);
  view->m_nUndoLimit = -3;
  Create(12);
  EXPECT_EQ(view->GetUndoList().size(), 13u);
}

TEST_F(DrawViewUndoStack, RecordsThatFallOffFreeTheHiddenObjectsNothingElseHolds) {
  view->m_nUndoLimit = 1;
  CDrawObj* a = Rect(0, 0, 1000, 1000);
  CDrawObj* b = Rect(2000, 0, 3000, 1000);
  view->Select(a);
  view->Select(b, TRUE);
  program->Command(57632);  // a and b hidden
  ASSERT_EQ(PageSize(), 2u);
  Create(5);  // the delete falls off: its objects can never come back
  EXPECT_EQ(PageSize(), 1u);
  // An undone creation dropped by a new action frees its object; a visible one never goes.
  CDrawObj* undone = Create(6);
  ASSERT_TRUE(view->Undo());
  EXPECT_TRUE(undone->m_bHidden);
  const size_t withUndone = PageSize();
  Create(7);
  EXPECT_EQ(PageSize(), withUndone);  // the undone one went, the new one came
  for (CDrawObj* p : doc->GetCurrentPage()->m_objects) EXPECT_FALSE(p->m_bHidden);
}

TEST_F(DrawViewUndoStack, ClearingEmptiesTheStackAndEmptyStacksStepNowhere) {
  view->ClearUndo();
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_FALSE(view->Undo());
  EXPECT_FALSE(view->Redo());
  Create(0);
  Create(1);
  view->ClearUndo();
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_EQ(view->GetUndoCount() + view->GetRedoCount(), 0);
  EXPECT_FALSE(program->IsEnabled(57643));
}

TEST_F(DrawViewUndoStack, ReplacementsHideTheOldShowTheNewAndSwapBackAndForth) {
  CDrawObj* oldObj = Rect(0, 0, 1000, 1000);
  CDrawObj* newObj = Rect(0, 0, 2000, 2000);
  newObj->m_bHidden = TRUE;
  const std::string page = PageBytes(doc);
  EXPECT_FALSE(view->RecordReplaceObject(21, oldObj, newObj));
  EXPECT_FALSE(view->RecordReplaceObject(14, nullptr, newObj));
  EXPECT_FALSE(oldObj->m_bHidden);
  ASSERT_TRUE(view->RecordReplaceObject(14, oldObj, newObj));
  EXPECT_TRUE(oldObj->m_bHidden);
  EXPECT_FALSE(newObj->m_bHidden);
  EXPECT_EQ(view->m_selection, CDrawObjList{newObj});
  EXPECT_EQ(view->GetUndoCount(), 1);
  // One object replaced by another: Undo shows the old one and selects it, Redo the new one.
  const std::string replaced = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), page);
  EXPECT_FALSE(oldObj->m_bHidden);
  EXPECT_TRUE(newObj->m_bHidden);
  EXPECT_EQ(view->m_selection, CDrawObjList{oldObj});
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), replaced);
  EXPECT_EQ(view->m_selection, CDrawObjList{newObj});
  ASSERT_TRUE(view->Undo());

  CDrawObjList olds{oldObj}, news{Rect(5000, 0, 6000, 1000)};
  EXPECT_FALSE(view->RecordReplaceObjects(14, &olds, &news));
  EXPECT_FALSE(view->RecordReplaceObjects(21, nullptr, &news));
  view->Select(nullptr);
  ASSERT_TRUE(view->RecordReplaceObjects(21, &olds, &news));
  EXPECT_EQ(view->GetUndoList().back()->m_nParam, 1);
  EXPECT_EQ(view->m_selection, news);
  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(oldObj->m_bHidden);
  EXPECT_TRUE(news.front()->m_bHidden);
  ASSERT_TRUE(view->Redo());
  // A record whose objects do not fit its code is refused, and the stack stays where it was.
  auto pBad = std::make_unique<CUndoRecord>();
  pBad->m_nCode = 21;
  pBad->m_objects = {oldObj};
  view->PushUndo(std::move(pBad));
  const int undoable = view->GetUndoCount();
  EXPECT_FALSE(view->Undo());
  EXPECT_EQ(view->GetUndoCount(), undoable);
  EXPECT_EQ(view->GetRedoCount(), 0);
}

TEST_F(DrawViewUndoStack, UndoShowsThePageOfTheObjectsAndItsTab) {
  CDrawObj* a = Create(0);
  view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1));
  ASSERT_EQ(doc->m_nCurrentPage, 1);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(doc->m_nCurrentPage, 0);
  EXPECT_EQ(view->GetChildFrame()->m_wndPageTabs.m_nCurrentPage, 0);
  EXPECT_TRUE(a->m_bHidden);
  // A record without objects changes no page.
  view->SendMessage(kMsgGoToPage, 1);
  auto empty = std::make_unique<CUndoRecord>();
  empty->m_nCode = 24;
  view->PushUndo(std::move(empty));
  EXPECT_TRUE(view->Undo());
  EXPECT_EQ(doc->m_nCurrentPage, 1);
}

TEST_F(DrawViewUndoStack, DeletingAPageOrOpeningANewDrawingClearsTheStack) {
  Create(0);
  view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1));
  Create(1);
  view->SendMessage(kMsgDeletePage, 1);
  EXPECT_TRUE(view->GetUndoList().empty());  // its records held freed objects
  Create(2);
  doc->OnNewDocument();
  EXPECT_TRUE(view->GetUndoList().empty());
}

}  // namespace
}  // namespace vtest
