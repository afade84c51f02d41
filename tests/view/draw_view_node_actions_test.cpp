// The node snapshots (codes 36 and 61): the object frozen and a copy edited in its place, cut
// loose from the text or path it followed; refusals that leave nothing behind; undo and redo
// swapping the two and moving the node tool with them, stacked and unwound; and the hidden
// versions freed once no step can bring them back.
#include <gtest/gtest.h>

#include "model/obj_group.h"
#include "tests/text/text_test_util.h"
#include "tests/view/node_test_util.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace vtest {
namespace {

class NodeSnapshots : public NodeEditTest {
 protected:
  CObjPoly* Square(LONG x) {
    return AddPath({{x, 20000}, {x + 40000, 20000}, {x + 40000, 60000}, {x, 20000}});
  }
  CObjText* AddText(const char* utf8, POINT anchor) {
    CObjText* text = vel::test::TextOf(vel::test::CharsOf(utf8, 8000)).release();
    text->m_anchor = anchor;
    text->RegenerateGlyphs(&view->m_screenMapper);
    LayoutTextLines(*text);
    text->RegenerateGlyphs(&view->m_screenMapper);
    AddObject(doc, text);
    return text;
  }
};

TEST_F(NodeSnapshots, APathMadeFromATextIsEditedAsACopyWithoutTheText) {
  CObjPoly* path = Square(20000);
  path->m_pSourceText = vel::test::TextOf(vel::test::CharsOf("A", 5000));
  path->m_bSourceText = TRUE;
  Edit(path);
  const std::string before = PageBytes(doc);
  ASSERT_TRUE(view->DoAction(61));
  CObjPoly* copy = Edited();
  ASSERT_NE(copy, path);
  EXPECT_EQ(copy->m_pSourceText, nullptr);
  EXPECT_FALSE(copy->m_bSourceText);
  EXPECT_TRUE(path->m_bHidden);
  EXPECT_NE(path->m_pSourceText, nullptr);  // the frozen path keeps its link
  EXPECT_EQ(view->m_selection, CDrawObjList{copy});
  EXPECT_TRUE(view->m_nodeTool.m_bSnapshotPending);
  const std::string after = PageBytes(doc);
  EXPECT_NE(after, before);
  ExpectScreenAsPainted("after the snapshot");
  WalkBackAndForth(before, after);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, path);
  EXPECT_TRUE(view->m_nodeSelection.empty());
}

TEST_F(NodeSnapshots, ATextOnAPathIsEditedAsAFittedTextOfItsOwn) {
  CObjText* text = AddText("ABC", {40000, 40000});
  text->m_pPath.reset(MakePath({{20000, 80000}, {120000, 80000}}));
  text->m_bOnPath = TRUE;
  text->m_bWrap = TRUE;
  Edit(text);
  const std::string before = PageBytes(doc);
  ASSERT_TRUE(view->DoAction(61));
  CObjText* copy = view->m_nodeTool.EditedText();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, text);
  EXPECT_TRUE(copy->m_bFitted);
  EXPECT_FALSE(copy->m_bWrap);
  EXPECT_EQ(copy->m_pPath, nullptr);
  EXPECT_FALSE(copy->m_bOnPath);
  EXPECT_NE(text->m_pPath, nullptr);
  WalkBackAndForth(before, PageBytes(doc));
}

TEST_F(NodeSnapshots, RefusedSnapshotsLeaveNothingBehind) {
  CObjPoly* a = Square(20000);
  CObjPoly* b = Square(100000);
  CObjText* text = AddText("A", {40000, 150000});
  const std::string page = PageBytes(doc);
  view->Select(a);
  EXPECT_FALSE(view->DoAction(61));  // the node tool is not current
  Edit(a);
  view->Select(b, TRUE);
  EXPECT_FALSE(view->DoAction(61));  // two objects
  EXPECT_FALSE(view->DoAction(36));
  view->Select(text);
  EXPECT_FALSE(view->DoAction(36));  // code 36 takes paths only
  CObjGroup* group = new CObjGroup(CDrawObjList{MakeRect(20000, 200000, 60000, 240000)}, doc, nullptr);
  AddObject(doc, group);
  view->Select(group);
  EXPECT_FALSE(view->DoAction(61));
  view->m_selection.clear();
  EXPECT_FALSE(view->DoAction(61));
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), 5u);  // the three, the group and its member
  // Records whose objects are not of the code's classes are refused by undo and redo.
  CUndoRecord wrong;
  wrong.m_nCode = 61;
  wrong.m_objects = {group, a};
  EXPECT_FALSE(view->Undo(&wrong));
  EXPECT_FALSE(view->Redo(&wrong));
  wrong.m_nCode = 36;
  wrong.m_objects = {text, a};
  EXPECT_FALSE(view->Undo(&wrong));
  wrong.m_objects = {a};
  EXPECT_FALSE(view->Redo(&wrong));
  EXPECT_FALSE(a->m_bHidden);
  EXPECT_FALSE(text->m_bHidden);
  (void)page;
}

TEST_F(NodeSnapshots, UndoFromAnotherToolComesBackToTheNodeTool) {
  CObjPoly* path = Square(20000);
  Edit(path);
  const std::string before = PageBytes(doc);
  Drag(Dev(60000, 20000), Dev(60000, 20000) + CPoint(20, -20));
  const std::string after = PageBytes(doc);
  program->Command(32875);
  ASSERT_EQ(view->m_toolMode, kToolSelect);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(view->m_toolMode, kToolNodeEdit);
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, path);
  EXPECT_TRUE(view->m_nodeSelection.empty());
  EXPECT_EQ(PageBytes(doc), before);
  ExpectScreenAsPainted("after undo from the select tool");
  program->Command(32875);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(view->m_toolMode, kToolNodeEdit);
  EXPECT_EQ(PageBytes(doc), after);
  ExpectScreenAsPainted("after redo from the select tool");
}

TEST_F(NodeSnapshots, StackedSnapshotsUnwindInReverseOrder) {
  view->m_nUndoLimit = 0;
  Edit(Square(20000));
  std::vector<std::string> pages{PageBytes(doc)};
  // Three node commands on nodes marked by bands (which record nothing), each with its snapshot.
  struct Step {
    CRect band;  // document units
    UINT command;
  } steps[] = {{{50000, 10000, 70000, 70000}, 33177},   // a node between B and C
               {{50000, 10000, 70000, 30000}, 33178},   // B deleted
               {{50000, 30000, 70000, 70000}, 33059}};  // the new node and C on one line
  for (const Step& step : steps) {
    Drag(Dev(step.band.left, step.band.top), Dev(step.band.right, step.band.bottom));
    ASSERT_TRUE(program->IsEnabled(step.command)) << step.command;
    program->Command(step.command);
    pages.push_back(PageBytes(doc));
    EXPECT_NE(pages.back(), pages[pages.size() - 2]) << step.command;
  }
  ASSERT_EQ(view->GetUndoCount(), 3);
  for (size_t i = pages.size() - 1; i > 0; --i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), pages[i - 1]) << i;
  }
  ExpectScreenAsPainted("all undone");
  for (size_t i = 1; i < pages.size(); ++i) {
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), pages[i]) << i;
  }
  ExpectScreenAsPainted("all redone");
}

TEST_F(NodeSnapshots, HiddenVersionsGoOnceNoStepCanBringThemBack) {
  // The limit of 5 steps: twenty drags leave the page a bounded number of versions.
  CObjPoly* path = Square(20000);
  Edit(path);
  for (int i = 0; i < 20; ++i) {
    Click(Dev(150000, 150000));  // empty paper between the drags: each drag its own snapshot
    ASSERT_TRUE(view->DoAction(61));
    const PolyNode& corner = Edited()->m_nodes[1];
    Drag(Dev(corner), Dev(corner) + CPoint(2, 3));
  }
  EXPECT_EQ(view->GetUndoCount(), 5);
  EXPECT_LE(doc->GetCurrentPage()->m_objects.size(), 12u);
  // Undo and a new step drop the undone ones with their copies.
  ASSERT_TRUE(view->Undo());
  ASSERT_TRUE(view->Undo());
  const size_t objects = doc->GetCurrentPage()->m_objects.size();
  ASSERT_TRUE(view->DoAction(61));
  EXPECT_LT(doc->GetCurrentPage()->m_objects.size(), objects + 1);
  EXPECT_FALSE(view->m_nodeTool.m_pEditObj->m_bHidden);
  ExpectScreenAsPainted("after the trims");
}

}  // namespace
}  // namespace vtest
