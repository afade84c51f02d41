// The node commands run as the menu runs them, on nodes marked with the mouse: when each is
// available, what it makes of the path, and its undo and redo walked back and forth with the page
// compared byte for byte and the screen compared with a fresh paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/geometry/node_edit.h"
#include "tests/view/node_test_util.h"

namespace vtest {
namespace {

class NodeCommands : public NodeEditTest {
 protected:
  void SetUp() override {
    NodeEditTest::SetUp();
    view->m_nUndoLimit = 0;  // every step of a test stays on the stack
  }
  // A path of two open subpaths, A (20, 20)-B (60, 20)-C (60, 60) and D (100, 60)-E (140, 60).
  CObjPoly* TwoOpenPieces() {
    CObjPoly* p = AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}});
    CObjPoly* q = MakePath({{100000, 60000}, {140000, 60000}});
    p->m_nodes.insert(p->m_nodes.end(), q->m_nodes.begin(), q->m_nodes.end());
    p->m_counts.push_back(2);
    p->RecalcBounds();
    delete q;
    return p;
  }
  // Marks the nodes as clicks do: the first alone, the others with Shift.
  void Mark(const std::vector<int>& indices) {
    for (size_t k = 0; k < indices.size(); ++k)
      Click(Dev(Edited()->m_nodes[indices[k]]), k ? vel::kShift : 0);
  }
  std::vector<POINT> Points() const {
    std::vector<POINT> out;
    for (const PolyNode& n : Edited()->m_nodes) out.push_back({n.x, n.y});
    return out;
  }
  // Runs the command with the marked nodes and checks it against its geometry, done and undone.
  void RunAndWalk(UINT command, const NodePath& expected) {
    ASSERT_TRUE(program->IsEnabled(command)) << command;
    const std::string before = PageBytes(doc);
    const int steps = view->GetUndoCount();
    program->Command(command);
    ASSERT_NE(Edited(), nullptr);
    EXPECT_EQ(view->GetUndoCount(), steps + 1) << command;
    ASSERT_EQ(Edited()->m_nodes.size(), expected.nodes.size()) << command;
    for (size_t i = 0; i < expected.nodes.size(); ++i) {
      EXPECT_EQ(Edited()->m_nodes[i].x, expected.nodes[i].x) << command << " node " << i;
      EXPECT_EQ(Edited()->m_nodes[i].y, expected.nodes[i].y) << command << " node " << i;
      EXPECT_EQ(Edited()->m_nodes[i].flags, expected.nodes[i].flags) << command << " node " << i;
    }
    EXPECT_EQ(Edited()->m_counts, expected.counts) << command;
    EXPECT_TRUE(view->m_nodeSelection.empty());
    ExpectScreenAsPainted("after command " + std::to_string(command));
    WalkBackAndForth(before, PageBytes(doc), 2);
  }
  NodePath Current() const { return NodePath{Edited()->m_nodes, Edited()->m_counts}; }
};

TEST_F(NodeCommands, EachCommandIsAvailableOnlyForTheNodesItWorksOn) {
  const UINT all[] = {33174, 33179, 33178, 33177, 33181, 33180, 33059, 33058, 32941, 32942, 32943, 32984};
  CObjPoly* path = AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}, {20000, 60000}});
  view->Select(path);
  for (UINT id : all) EXPECT_FALSE(program->IsEnabled(id)) << "select tool " << id;
  Edit(path);
  for (UINT id : all) EXPECT_FALSE(program->IsEnabled(id)) << "nothing marked " << id;
  struct Case {
    std::vector<int> marked;
    std::vector<UINT> enabled;
  } cases[] = {
      {{1}, {33179, 33178}},
      {{0, 3}, {33174, 33178, 33177, 33181, 33180, 33059, 33058, 32941, 32942, 32943, 32984}},
      {{1, 2}, {33178, 33177, 33181, 33180, 33059, 33058, 32941, 32942, 32943, 32984}},
  };
  for (const Case& c : cases) {
    Mark(c.marked);
    for (UINT id : all) {
      const bool expected = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
      EXPECT_EQ(program->IsEnabled(id), expected) << "marked " << c.marked.front() << "+: " << id;
    }
  }
  // The first and closing node of a closed path split, but add nothing between themselves.
  program->Command(32875);
  CObjPoly* ring = AddPath({{100000, 100000}, {140000, 100000}, {140000, 140000}, {100000, 100000}});
  Edit(ring);
  Click(Dev(100000, 100000));
  ASSERT_EQ(Selected(), (std::vector<int>{0, 3}));
  EXPECT_TRUE(program->IsEnabled(33179));
  EXPECT_FALSE(program->IsEnabled(33177));
  EXPECT_FALSE(program->IsEnabled(33174));  // a closed path has no ends to join
}

TEST_F(NodeCommands, DeleteAlignAndConnectChangeThePathAndUndo) {
  Edit(AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}, {20000, 60000}, {20000, 100000}}));
  struct Case {
    UINT command;
    std::vector<int> marked;
    std::function<NodePath(const NodePath&, const NodeSelection&)> op;
  } cases[] = {
      {33178,
       {1},
       [](const NodePath& p, const NodeSelection& s) {
         NodePath out;
         DeleteSelectedNodes(p, s, out);
         return out;
       }},
      {33059, {1, 3}, [](const NodePath& p, const NodeSelection& s) { return AlignNodes(p, s, 0); }},
      {33058, {0, 1}, [](const NodePath& p, const NodeSelection& s) { return AlignNodes(p, s, 1); }},
      {32941, {0, 2}, [](const NodePath& p, const NodeSelection& s) { return ConnectEndNodes(p, s, 1); }},
      {32943, {0, 1}, [](const NodePath& p, const NodeSelection& s) { return ConnectEndNodes(p, s, 3); }},
      {32984, {0, 1}, [](const NodePath& p, const NodeSelection& s) { return ConnectEndNodes(p, s, 4); }},
      {32942, {0, 2}, [](const NodePath& p, const NodeSelection& s) { return ConnectEndNodes(p, s, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Mark(c.marked);
    RunAndWalk(c.command, c.op(Current(), NodeSelection(c.marked)));
  }
  // Spot checks of what the geometry does: the last connect made one curve where two lines were.
  EXPECT_EQ(NodeType(Edited()->m_nodes[1]), NODE_BEZIER1);
}

TEST_F(NodeCommands, JoiningTwoEndsIsUndoneLikeEveryOtherCommand) {
  // Two ends of different pieces: one piece, listed first.
  Edit(TwoOpenPieces());
  Mark({2, 3});
  RunAndWalk(33174, JoinNodes(Current(), {2, 3}));
  EXPECT_EQ(Edited()->m_counts, std::vector<int>{4});
  // The two ends of one piece: it closes.
  Mark({0, 3});
  RunAndWalk(33174, JoinNodes(Current(), {0, 3}));
  EXPECT_TRUE(Edited()->m_bClosed);
  EXPECT_EQ(Edited()->m_nodes.back().flags & NODE_CLOSED, NODE_CLOSED);
}

TEST_F(NodeCommands, SplitAddAndTheTwoConversionsAreUndone) {
  Edit(AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}, {20000, 60000}, {20000, 100000}}));
  Mark({2});
  RunAndWalk(33179, SplitNodes(Current(), {2}));
  EXPECT_EQ(Edited()->m_counts, (std::vector<int>{3, 3}));  // C-D-E, then A-B-C' moved 1 mm back
  EXPECT_EQ(Edited()->m_nodes[5].x, 59000);
  EXPECT_FALSE(Edited()->m_bClosed);
  Mark({0, 1});
  RunAndWalk(33177, InsertMidNodes(Current(), {0, 1}));
  Mark({0, 1});
  RunAndWalk(33181, [&] {
    NodePath out;
    ConvertSelectedSegments(Current(), {0, 1}, true, out);
    return out;
  }());
  EXPECT_EQ(NodeType(Edited()->m_nodes[1]), NODE_BEZIER1);
  // Turning the curve back into a line is a step of its own too.
  Mark({0, 3});
  RunAndWalk(33180, [&] {
    NodePath out;
    ConvertSelectedSegments(Current(), {0, 1, 2, 3}, false, out);
    return out;
  }());
  EXPECT_EQ(NodeType(Edited()->m_nodes[1]), NODE_LINE);
}

TEST_F(NodeCommands, SplittingAClosedPathAtItsFirstNodeOpensIt) {
  Edit(AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}, {20000, 20000}}));
  ASSERT_TRUE(Edited()->m_bClosed);
  Click(Dev(20000, 20000));  // the first node brings its closing node
  ASSERT_EQ(Selected(), (std::vector<int>{0, 3}));
  RunAndWalk(33179, SplitNodes(Current(), {0, 3}));
  EXPECT_FALSE(Edited()->m_bClosed);
  EXPECT_EQ(Edited()->m_counts.size(), 1u);
}

TEST_F(NodeCommands, APointMarkedOnASegmentIsWhereAddAndSplitPutTheirNode) {
  Edit(AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}, {20000, 60000}}));
  // Add: a node where the segment was clicked.
  Click(Dev(60000, 40000));
  ASSERT_EQ(view->m_nodeTool.m_state, kNodeSegmentPoint);
  const CPoint at = view->m_nodeTool.m_segmentPoint;
  EXPECT_EQ(at.x, 60000);
  RunAndWalk(33177, InsertNodeOnCurve(Current(), {1, 2}, at));
  EXPECT_EQ(Edited()->m_nodes[2].y, at.y);
  EXPECT_EQ(view->m_nodeTool.m_state, kNodeIdle);
  // Split: the node put there first, and the path split at it.
  Click(Dev(40000, 20000));
  ASSERT_EQ(view->m_nodeTool.m_state, kNodeSegmentPoint);
  const CPoint cut = view->m_nodeTool.m_segmentPoint;
  NodePath inserted = InsertNodeOnCurve(Current(), {0, 1}, cut);
  RunAndWalk(33179, SplitNodes(inserted, {1}));
  EXPECT_EQ(Edited()->m_counts, (std::vector<int>{5, 2}));
  EXPECT_EQ(Edited()->m_nodes[0].x, cut.x);  // the tail piece starts on the cut
}

TEST_F(NodeCommands, DeletingEveryNodeRemovesThePathInOneStepAndUndoBringsItBack) {
  CObjPoly* path = AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}});
  Edit(path);
  Drag(Dev(10000, 10000), Dev(70000, 70000));  // the band marks all three
  ASSERT_EQ(Selected().size(), 3u);
  const std::string before = PageBytes(doc);
  const int steps = view->GetUndoCount();
  const size_t objects = doc->GetCurrentPage()->m_objects.size();
  program->Command(57632);  // Edit > Delete deletes the marked nodes
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  EXPECT_TRUE(view->m_selection.empty());
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  const std::string after = PageBytes(doc);
  EXPECT_NE(after, before);
  // The copy the delete's snapshot made is gone again; the path before the delete stays, hidden.
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), objects);
  ExpectScreenAsPainted("after the path went");
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  ASSERT_EQ(view->m_selection.size(), 1u);
  EXPECT_FALSE(view->m_selection.front()->m_bHidden);
  ExpectScreenAsPainted("after the path came back");
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), after);
  WalkBackAndForth(before, after);
}

TEST_F(NodeCommands, DeleteWithNothingMarkedDoesNothing) {
  Edit(AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}}));
  const std::string before = PageBytes(doc);
  view->DeleteNodes();
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->m_toolMode, kToolNodeEdit);
}

TEST_F(NodeCommands, TheKeysReachTheCommands) {
  Edit(AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}, {20000, 60000}}));
  Mark({1, 2});
  const size_t nodes = Edited()->m_nodes.size();
  vel::SimulateKeyDown(view, VK_INSERT);
  vel::ProcessPendingMessages();
  EXPECT_EQ(Edited()->m_nodes.size(), nodes + 1);
  Mark({0, 1});
  vel::SimulateKeyDown(view, VK_F1 + 11);  // F12: to a curve
  vel::ProcessPendingMessages();
  EXPECT_EQ(NodeType(Edited()->m_nodes[1]), NODE_BEZIER1);
  // Alt+*: the two ends joined. Alt goes down first, as the keyboard sends it.
  Mark({0, static_cast<int>(Edited()->m_nodes.size()) - 1});
  vel::SimulateKeyDown(view, VK_MENU, "", vel::kAlt);
  vel::SimulateKeyDown(view, VK_MULTIPLY, "*", vel::kAlt);
  vel::SimulateKeyUp(view, VK_MULTIPLY, vel::kAlt);
  vel::SimulateKeyUp(view, VK_MENU);
  vel::ProcessPendingMessages();
  EXPECT_TRUE(Edited()->m_bClosed);
}

}  // namespace
}  // namespace vtest
