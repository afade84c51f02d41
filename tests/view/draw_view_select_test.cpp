// The selection: picking with and without adding, the rubber band, select all, delete, and the
// embedded objects (a file inserted as a package and undone, its verb, the item frames).
#include <gtest/gtest.h>

#include "model/draw_ole_obj.h"
#include "model/obj_group.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "tests/common/test_env.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

// These tests drive a view through direct calls and through program commands, then check the
// selection list, the selection rectangles, the undo list and the page's bytes. Each test puts
// objects on the fixture's page, selects or edits them, and compares the resulting list in order
// as well as in content. The file dialog and message box are answered by scripted objects that
// live only for the scope around a command. Coordinates are document units unless ClientRectOf has
// converted them.
class DrawViewSelect : public ViewTest {
 protected:
  CDrawObj* Rect(int l, int t, int r, int b) { return AddObject(doc, MakeRect(l, t, r, b)); }
  // A client rectangle around the document rectangle.
  CRect ClientRectOf(CRect docRect) {
    // Converts in place; docRect is a by-value copy, so the caller's rectangle keeps its document
    // units.
    view->DocToClientRect(docRect);
    return docRect;
  }
};

TEST_F(DrawViewSelect, AddingKeepsThePagesOrderAndAPlainSelectLeavesOneObject) {
  CDrawObj* a = Rect(0, 0, 1000, 1000);
  CDrawObj* b = Rect(2000, 0, 3000, 1000);
  CDrawObj* c = Rect(4000, 0, 5000, 1000);
  view->Select(c);
  EXPECT_EQ(view->m_rectDoc, c->m_position);
  view->Select(a, TRUE);
  view->Select(b, TRUE);
  view->Select(b, TRUE);  // already selected: nothing
  // The objects were selected as c, a, b, yet the list reads a, b, c, the order in which they were
  // added to the page.
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b, c}));
  CRect bounds;
  // The union runs from the left of a at 0 to the right of c at 5000, gaps included. The result is
  // expected in document units here, while m_rectSelection below holds the same area in client
  // units.
  EXPECT_EQ(view->GetSelectionBounds(bounds, TRUE), CRect(0, 0, 5000, 1000));
  EXPECT_EQ(view->m_rectSelection, ClientRectOf(CRect(0, 0, 5000, 1000)));
  view->Select(b);
  EXPECT_EQ(view->m_selection, CDrawObjList{b});
  view->Select(nullptr);
  EXPECT_TRUE(view->m_selection.empty());
  EXPECT_EQ(view->GetSelectionBounds(bounds, FALSE), CRect(0, 0, 0, 0));
}

TEST_F(DrawViewSelect, AnEmbeddedObjectsItemCountsAsTheObject) {
  auto* ole = new CDrawOleObj(CRect(0, 0, 1000, 1000));
  ole->m_pClientItem = new CDrawItem(doc, ole);
  doc->Add(ole);
  // The query takes the client item, not the drawing object, so the answer has to come from the
  // object that holds the item.
  EXPECT_FALSE(view->IsSelected(ole->m_pClientItem));
  view->Select(ole);
  EXPECT_TRUE(view->IsSelected(ole->m_pClientItem));
}

TEST_F(DrawViewSelect, TheRubberBandTakesWholeFreeObjectsAndNoneInLabelModeWithBothFilters) {
  CDrawObj* inside = Rect(10000, 10000, 20000, 20000);
  // Spans 25000 to 45000 across, while the band ends at 30000, so it is only partly inside.
  CDrawObj* crossing = Rect(25000, 10000, 45000, 20000);
  CDrawObj* hidden = Rect(12000, 12000, 14000, 14000);
  hidden->m_bHidden = TRUE;
  CDrawObj* locked = Rect(15000, 15000, 17000, 17000);
  locked->SetLocked(TRUE);
  // Not added to the page itself; it is reached only through the group, which lies wholly inside
  // the band.
  CDrawObj* member = MakeRect(11000, 11000, 12000, 12000);
  auto* group = new CObjGroup(CDrawObjList{member}, doc, nullptr);
  doc->Add(group);
  const CRect band = ClientRectOf(CRect(5000, 5000, 30000, 30000));
  view->Select(crossing);
  view->SelectWithinRect(band, TRUE);
  // With TRUE the earlier selection stays in front and the band's finds follow it. So crossing
  // comes before inside, although it was added to the page later, unlike the page order that
  // Select keeps.
  EXPECT_EQ(view->m_selection, (CDrawObjList{crossing, inside, group}));
  view->SelectWithinRect(band, FALSE);
  EXPECT_EQ(view->m_selection, (CDrawObjList{inside, group}));
  // In label mode the lock does not count; with both display filters nothing takes part.
  view->m_bLabelMode = TRUE;
  view->SelectWithinRect(band, FALSE);
  // The locked rectangle now joins at its page position, between inside and group; the hidden one
  // still stays out.
  EXPECT_EQ(view->m_selection, (CDrawObjList{inside, locked, group}));
  view->m_bFixObjects = view->m_bHideLabels = TRUE;
  view->SelectWithinRect(band, FALSE);
  EXPECT_TRUE(view->m_selection.empty());
  view->m_bLabelMode = view->m_bFixObjects = view->m_bHideLabels = FALSE;
}

TEST_F(DrawViewSelect, SelectAllTakesLockedObjectsButNeitherHiddenOnesNorGroupMembers) {
  EXPECT_FALSE(program->IsEnabled(57642));  // an empty page
  CDrawObj* a = Rect(0, 0, 1000, 1000);
  CDrawObj* locked = Rect(2000, 0, 3000, 1000);
  locked->SetLocked(TRUE);
  Rect(4000, 0, 5000, 1000)->m_bHidden = TRUE;
  CDrawObj* member = MakeRect(6000, 0, 7000, 1000);
  auto* group = new CObjGroup(CDrawObjList{member}, doc, nullptr);
  doc->Add(group);
  EXPECT_TRUE(program->IsEnabled(57642));
  program->Command(57642);
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, locked, group}));
  // The right edge of 7000 comes from the group, whose only member ends there.
  EXPECT_EQ(view->m_rectDoc, CRect(0, 0, 7000, 1000));
}

TEST_F(DrawViewSelect, DeleteNeedsASelectionAndLeavesTheTextBoxToolAlone) {
  EXPECT_FALSE(program->IsEnabled(57632));
  CDrawObj* a = Rect(0, 0, 1000, 1000);
  view->Select(a);
  EXPECT_TRUE(program->IsEnabled(57632));
  view->m_toolMode = kToolTextBox;  // editing a text box, its edit not open
  view->OnEditDelete();
  EXPECT_FALSE(a->m_bHidden);
  view->m_toolMode = kToolSelect;
  view->OnEditDelete();
  // Deleting hides the object instead of destroying it, which is why the pointer can still be read
  // here.
  EXPECT_TRUE(a->m_bHidden);
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 2);
}

TEST_F(DrawViewSelect, InsertObjectEmbedsAChosenFileAsAPackageSelectedAndRecordedAsAdded) {
  vel::test::TempDir dir;
  vel::test::WriteFileBytes(dir / "note.txt", "hello");
  vel::test::WriteFileBytes(dir / "list.txt", "one\ntwo\n");
  CDrawObj* other = Rect(100000, 100000, 101000, 101000);
  view->Select(other);
  const auto insert = [&](const char* name) {
    // The chooser must exist while the command runs, as it supplies the answer to the file dialog;
    // it goes away when the lambda returns.
    vel::FileDialogChooser chooser([&](const vel::FileDialogRequest& r) {
      EXPECT_TRUE(r.open);
      return vel::FileDialogAnswer{IDOK, (dir / name).string()};
    });
    program->Command(57856);
  };
  const std::string before = PageBytes(doc);
  // Cleared after the setup so that the later IsModified check can only be met by the insertion.
  doc->SetModifiedFlag(FALSE);
  insert("note.txt");
  // A reference to the page's own list, so the later size checks see each insertion without
  // fetching it again.
  CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  ASSERT_EQ(objects.size(), 2u);
  auto* ole = dynamic_cast<CDrawOleObj*>(objects.back());
  ASSERT_TRUE(ole && ole->m_pClientItem);
  EXPECT_EQ(ole->m_pClientItem->GetFileName(), "note.txt");
  EXPECT_EQ(ole->m_position.TopLeft(), CPoint(0, 0));
  EXPECT_TRUE(doc->IsModified());
  // The new object is what the next command acts on, and its verb is there for it alone.
  EXPECT_EQ(view->m_selection, CDrawObjList{ole});
  EXPECT_TRUE(program->IsEnabled(57872));
  view->Select(other);
  EXPECT_FALSE(program->IsEnabled(57872));
  // One record in all: neither the setup nor the calls to Select added a step.
  ASSERT_EQ(view->GetUndoList().size(), 1u);
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 86);
  const std::string one = PageBytes(doc);
  ASSERT_NE(one, before);

  // Undone, the object is gone from the page; redone, it is back, byte for byte.
  const CDrawObjList none;
  WalkUndoRedo(view, doc, before, &none, one, nullptr);
  // The pointer from before the walk is still used, so redo brings back the same object rather
  // than a new one.
  EXPECT_FALSE(ole->m_bHidden);

  // Two insertions unwind in reverse order.
  insert("list.txt");
  ASSERT_EQ(objects.size(), 3u);
  const std::string two = PageBytes(doc);
  // The page goes from two to one to before, and the two redos below lead back to two.
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), one);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  ASSERT_TRUE(view->Redo());
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), two);

  // Cancelled, or a file that cannot be embedded: nothing is added or recorded.
  const size_t records = view->GetUndoList().size();
  {
    // Scoped in its own block so that this chooser is gone before insert creates the next one.
    vel::FileDialogChooser cancel([](const vel::FileDialogRequest&) {
      return vel::FileDialogAnswer{IDCANCEL, ""};
    });
    program->Command(57856);
  }
  EXPECT_EQ(objects.size(), 3u);
  {
    // This file was never written to the temporary directory, so embedding it fails; the script
    // answers the resulting message box with IDOK and keeps its text for the check.
    vel::MessageBoxScript script({IDOK});
    insert("gone.txt");
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, "ｵﾌﾞｼﾞｪｸﾄを作成できませんでした。");
  }
  EXPECT_EQ(objects.size(), 3u);
  EXPECT_EQ(view->GetUndoList().size(), records);
  EXPECT_EQ(PageBytes(doc), two);
}

TEST_F(DrawViewSelect, TheItemFrameSwitchGoesToEveryEmbeddedObject) {
  // Relies on the frames being shown when the test starts.
  EXPECT_EQ(program->CheckOf(105), 1);
  program->Command(105);
  EXPECT_FALSE(CDrawView::m_bShowObjectFrames);
  EXPECT_EQ(program->CheckOf(105), 0);
  // The flag is a static member shared by all views, so the second toggle also restores it for
  // whatever runs next.
  program->Command(105);
  EXPECT_TRUE(CDrawView::m_bShowObjectFrames);
}

}  // namespace
}  // namespace vtest
