// The Arrange menu's and the Text menu's commands: when each is offered (the update handlers'
// marks and disabled states), which action code each hands to the dispatcher, the snap switches
// written to the profile, and the Text menu's commands that work in the view itself.
#include <gtest/gtest.h>

#include "model/obj_group.h"
#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "platform/system/profile.h"
#include "tests/text/text_test_util.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "text/text_layout.h"

namespace vtest {
namespace {

class ArrangeCommands : public ViewTest {
 protected:
  CObjText* AddText(const std::string& utf8, CPoint anchor) {
    auto t = vel::test::TextOf(vel::test::CharsOf(utf8, 6000));
    t->m_anchor = anchor;
    t->RegenerateGlyphs(&view->m_screenMapper);
    LayoutTextLines(*t);
    t->RegenerateGlyphs(&view->m_screenMapper);
    return static_cast<CObjText*>(AddObject(doc, t.release()));
  }
  CObjPoly* AddRect(int l) { return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, 0, l + 1000, 1000))); }
  void SelectOnly(std::initializer_list<CDrawObj*> objects) {
    view->Select(nullptr);
    for (CDrawObj* p : objects) view->Select(p, TRUE);
  }
  // The enabled state of each command, in order.
  std::vector<bool> States(std::initializer_list<UINT> ids) {
    std::vector<bool> out;
    for (UINT id : ids) out.push_back(program->IsEnabled(id));
    return out;
  }
};

constexpr UINT kOrder[] = {32837, 32838, 32839, 32781};
constexpr UINT ID_GROUP = 32841, ID_UNGROUP = 32842, ID_COMBINE = 32843, ID_BREAK = 32844;
constexpr UINT ID_ALIGN = 33065, ID_LOCK = 59579, ID_UNLOCK = 33332, ID_OUTLINES = 32845;

TEST_F(ArrangeCommands, EachCommandIsOfferedForTheSelectionItCanWorkOn) {
  CObjPoly* p1 = AddRect(0);
  CObjPoly* p2 = AddRect(2000);
  CObjText* text = AddText("字", CPoint(10000, 10000));
  auto* compound = new CObjPoly;
  CDrawObjList both{p1->Clone(nullptr, TRUE), p2->Clone(nullptr, TRUE)};
  compound->CombinePaths(both);
  for (CDrawObj* p : both) delete p;
  AddObject(doc, compound);
  auto* group = static_cast<CObjGroup*>(AddObject(doc, new CObjGroup));
  const std::initializer_list<UINT> ids = {kOrder[0], ID_GROUP, ID_UNGROUP, ID_COMBINE,
                                           ID_BREAK,  ID_ALIGN, ID_LOCK,    ID_OUTLINES};
  struct Case {
    std::vector<CDrawObj*> selection;
    std::vector<bool> enabled;  // order, group, ungroup, combine, break, align, lock, outlines
  };
  const Case cases[] = {
      {{}, {false, false, false, false, false, false, false, false}},
      {{p1}, {true, false, false, false, false, false, true, false}},
      {{p1, p2}, {true, true, false, true, false, true, true, false}},
      {{p1, p2, text}, {true, true, false, false, false, true, true, false}},  // a text among paths
      {{compound}, {true, false, false, false, true, false, true, false}},
      {{compound, p1}, {true, true, false, true, false, true, true, false}},  // break: one object only
      {{group, p1}, {true, true, true, false, false, true, true, false}},     // a group in a mix
      {{text}, {true, false, false, false, false, false, true, true}},
  };
  for (const Case& c : cases) {
    view->Select(nullptr);
    for (CDrawObj* p : c.selection) view->Select(p, TRUE);
    EXPECT_EQ(States(ids), c.enabled) << c.selection.size();
  }
  // Another tool: only lock and outlines stay offered.
  SelectOnly({text, p1});
  view->m_toolMode = kToolText;
  EXPECT_EQ(States(ids), (std::vector<bool>{false, false, false, false, false, false, true, false}));
  // Unlock all is always offered, with nothing selected and nothing locked.
  view->m_toolMode = kToolSelect;
  view->Select(nullptr);
  EXPECT_TRUE(program->IsEnabled(ID_UNLOCK));
}

// Lock takes the selected objects out of reach of the select tool and empties the selection;
// Unlock all frees every visible top-level object of the page. Each step records just the objects
// it changed, and a step that changes nothing records nothing.
TEST_F(ArrangeCommands, LockAndUnlockAllRecordWhatTheyChanged) {
  CObjPoly* a = AddRect(0);
  CObjPoly* b = AddRect(2000);
  CObjPoly* hidden = AddRect(4000);
  hidden->SetLocked(TRUE);
  hidden->m_bHidden = TRUE;
  SelectOnly({a});
  program->Command(ID_LOCK);
  EXPECT_TRUE(a->IsLocked());
  EXPECT_FALSE(b->IsLocked());
  EXPECT_TRUE(view->m_selection.empty());
  ASSERT_EQ(view->GetUndoCount(), 1);
  // A locked object is not picked by a click.
  const CPoint onA = ToDevice(view, CPoint(500, 500));
  vel::SimulateMouseDown(view, vel::MouseButton::Left, onA);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, onA);
  EXPECT_TRUE(view->m_selection.empty());
  // Locking what is locked already is no step.
  SelectOnly({a});
  program->Command(ID_LOCK);
  EXPECT_EQ(view->GetUndoCount(), 1);
  EXPECT_TRUE(view->m_selection.empty());

  SelectOnly({b});
  program->Command(ID_LOCK);
  program->Command(ID_UNLOCK);
  EXPECT_FALSE(a->IsLocked() || b->IsLocked());
  EXPECT_TRUE(hidden->IsLocked());  // hidden objects are left alone
  ASSERT_EQ(view->GetUndoCount(), 3);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(view->Undo());  // unlock all undone: exactly the two are locked again
    EXPECT_TRUE(a->IsLocked() && b->IsLocked());
    ASSERT_TRUE(view->Undo());  // b's lock undone
    EXPECT_TRUE(a->IsLocked());
    EXPECT_FALSE(b->IsLocked());
    ASSERT_TRUE(view->Redo());
    ASSERT_TRUE(view->Redo());
    EXPECT_FALSE(a->IsLocked() || b->IsLocked());
    EXPECT_TRUE(hidden->IsLocked());
  }
  program->Command(ID_UNLOCK);  // nothing locked any more: no step
  EXPECT_EQ(view->GetUndoCount(), 3);
}

TEST_F(ArrangeCommands, CtrlALocksAndWithNothingSelectedDoesNothing) {
  // The key is listed for locking and then for snap to the grid: the first entry acts, and a
  // disabled lock does not hand the key on.
  view->Select(nullptr);
  const BOOL snap = view->m_bSnapToGrid;
  const std::string before = PageBytes(doc);
  vel::SimulateKeyDown(view, VK_CONTROL, "", vel::kControl);
  vel::SimulateKeyDown(view, 'A', "", vel::kControl);
  vel::SimulateKeyUp(view, 'A', vel::kControl);
  vel::SimulateKeyUp(view, VK_CONTROL);
  EXPECT_EQ(view->m_bSnapToGrid, snap);
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_TRUE(view->GetUndoList().empty());
}

TEST_F(ArrangeCommands, TheSnapSwitchesFlipAndAreWrittenAtOnce) {
  view->m_bSnapToGrid = TRUE;
  view->m_bSnapToGuides = 7;  // anything but 0 counts as on
  program->Command(32846);
  EXPECT_EQ(view->m_bSnapToGrid, 0);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "OrderToGride", 9), 0u);
  EXPECT_EQ(program->CheckOf(32846), 0);
  program->Command(32847);
  EXPECT_EQ(view->m_bSnapToGuides, 0);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "OrderToGrideLine", 9), 0u);
  program->Command(32847);
  EXPECT_EQ(view->m_bSnapToGuides, 1);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "OrderToGrideLine", 9), 1u);
  EXPECT_EQ(program->CheckOf(32847), 1);
  // Both are offered with any selection and any tool.
  view->m_toolMode = kToolText;
  EXPECT_TRUE(program->IsEnabled(32846));
  EXPECT_TRUE(program->IsEnabled(32847));
}

TEST_F(ArrangeCommands, TextCommandsAreOfferedForTheSelectionsTheyWorkOn) {
  CObjText* text = AddText("字", CPoint(10000, 10000));
  CObjPoly* path = AddRect(0);
  SelectOnly({text, path});
  // The clip-art commands are always offered, with any selection and any tool.
  for (UINT id : {33003u, 33185u}) EXPECT_TRUE(program->IsEnabled(id)) << id;
  // Edit text: exactly one object carrying a text, with the text, select or node tool.
  EXPECT_FALSE(program->IsEnabled(32998));
  view->Select(text);
  EXPECT_TRUE(program->IsEnabled(32998));
  view->m_toolMode = kToolNodeEdit;
  EXPECT_TRUE(program->IsEnabled(32998));
  view->m_toolMode = kToolLine;
  EXPECT_FALSE(program->IsEnabled(32998));
  view->m_toolMode = kToolSelect;
  view->Select(path);
  EXPECT_FALSE(program->IsEnabled(32998));
  path->m_pSourceText.reset(static_cast<CObjText*>(text->Clone(nullptr, TRUE)));
  path->m_bSourceText = TRUE;
  EXPECT_TRUE(program->IsEnabled(32998));
  // Resetting positions and splitting need a text among the selection; a text box converts.
  EXPECT_FALSE(program->IsEnabled(33001));
  EXPECT_FALSE(program->IsEnabled(33118));
  EXPECT_FALSE(program->IsEnabled(33294));
  SelectOnly({path, text});
  EXPECT_TRUE(program->IsEnabled(33001));
  EXPECT_TRUE(program->IsEnabled(33118));
}

TEST_F(ArrangeCommands, ResettingPositionsMakesATextUprightInAStepThatCannotBeUndone) {
  CObjText* text = AddText("あいう", CPoint(10000, 10000));
  const CObjText* plain = static_cast<CObjText*>(text->Clone(nullptr, TRUE));
  std::unique_ptr<const CObjText> keep(plain);
  text->m_rotation = 30;
  text->m_slant = 15;
  text->CharAt(1).x += 3000;
  text->CharAt(1).angle = 45;
  text->RegenerateGlyphs(&view->m_screenMapper);
  view->Select(text);
  program->Command(33001);
  EXPECT_EQ(text->m_rotation, 0);
  EXPECT_EQ(text->m_slant, 0);
  for (int i = 0; i < text->m_charCount; ++i) {
    EXPECT_EQ(text->CharAt(i).x, plain->CharAt(i).x) << i;
    EXPECT_EQ(text->CharAt(i).y, plain->CharAt(i).y) << i;
    EXPECT_EQ(text->CharAt(i).angle, 0) << i;
  }
  EXPECT_EQ(CRect(text->m_position), CRect(plain->m_position));
  EXPECT_TRUE(view->GetUndoList().empty());
}

TEST_F(ArrangeCommands, TheArrangeMenuHoldsTheOrderCommandsInASubMenu) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_DRAWTYPE));
  CMenu* arrange = nullptr;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    std::string text;
    menu.GetMenuString(i, text, MF_BYPOSITION);
    if (text == "ｱﾚﾝｼﾞ(&R)") arrange = menu.GetSubMenu(static_cast<int>(i));
  }
  ASSERT_NE(arrange, nullptr);
  CMenu* order = arrange->GetSubMenu(0);
  ASSERT_NE(order, nullptr);
  std::string first;
  arrange->GetMenuString(0, first, MF_BYPOSITION);
  EXPECT_EQ(first, "ｱﾚﾝｼﾞ");
  for (UINT i = 0; i < 4; ++i) EXPECT_EQ(order->GetMenuItemID(static_cast<int>(i)), kOrder[i]);
}

TEST_F(ArrangeCommands, ATextBoxBecomesATextInOneUndoableStep) {
  auto* box = new CTextBox;
  box->m_position = CRect(2000, 3000, 60000, 30000);
  box->m_height = 6000;
  box->SetFaceName(1, vel::test::kGothic, FALSE);
  box->m_text = "箱の文字";
  AddObject(doc, box);
  CObjPoly* below = AddRect(0);
  view->Select(below);
  EXPECT_FALSE(program->IsEnabled(33294));
  view->Select(box);
  EXPECT_TRUE(program->IsEnabled(33294));
  const std::string before = PageBytes(doc);
  program->Command(33294);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* text = dynamic_cast<CObjText*>(view->m_selection.front());
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(box->m_bHidden);
  std::string converted;
  text->GetText(converted);
  EXPECT_EQ(converted, "箱の文字");
  const std::string after = PageBytes(doc);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), before);
    EXPECT_EQ(view->m_selection, CDrawObjList{box});
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after);
    EXPECT_EQ(view->m_selection, CDrawObjList{text});
  }
}

TEST_F(ArrangeCommands, ChoosingTheSelectOrTextToolBringsFittedTextsBackToTheirFrame) {
  CObjText* fitted = AddText("枠", CPoint(10000, 10000));
  CObjText* plain = AddText("字", CPoint(30000, 10000));
  fitted->m_bFitted = TRUE;
  fitted->m_frame = CRect(8000, 9000, 20000, 20000);
  plain->m_frame = CRect(28000, 9000, 40000, 20000);
  view->m_toolMode = kToolLine;
  program->Command(32875);  // the select tool
  EXPECT_EQ(fitted->m_anchor, CPoint(8000, 9000));
  EXPECT_EQ(plain->m_anchor, CPoint(30000, 10000));
}

TEST_F(ArrangeCommands, AQuadIsInvalidatedInDevicePixelsMovedOutward) {
  POINT quad[4] = {{10000, 10000}, {20000, 10000}, {20000, 20000}, {10000, 20000}};
  CPoint corner = ToDevice(view, CPoint(10000, 10000));
  view->InvalQuad(quad);
  // The caller's corners are the device corners afterwards, 5 pixels further out from the centre
  // (along the diagonal of a square).
  EXPECT_LT(quad[0].x, corner.x);
  EXPECT_GE(quad[0].x, corner.x - 5);
  EXPECT_LT(quad[0].y, corner.y);
  EXPECT_GE(quad[0].y, corner.y - 5);
}

TEST_F(ArrangeCommands, AMergedPageIsScaledIntoTheSelectionOrKeepsItsOwnSize) {
  CObjPoly* target = AddRect(0);
  target->SetRect(CRect(10000, 10000, 30000, 20000));
  for (bool selected : {true, false}) {
    CDrawDoc* other = program->NewDrawing();
    ASSERT_NE(other, nullptr);
    AddObject(other, MakeRect(0, 0, 40000, 20000));
    AddObject(other, MakeRect(40000, 20000, 80000, 40000));
    view->Select(selected ? target : nullptr);
    view->MergeDocument(other);
    vel::ProcessPendingMessages();
    ASSERT_EQ(view->m_selection.size(), 2u);
    CRect bounds;
    view->GetSelectionBounds(bounds, TRUE);
    if (selected)
      EXPECT_EQ(bounds, CRect(10000, 10000, 30000, 20000));  // the same aspect, filling the target
    else
      EXPECT_EQ(bounds, CRect(0, 0, 80000, 40000));
    EXPECT_EQ(program->drawTemplate->GetDocuments().size(), 1u);  // the other one was closed
  }
}

}  // namespace
}  // namespace vtest
