// Text along one edge of a shape (Text > Panorama): the text takes its own copy of the path and
// its characters follow the edge; Undo shows the text as it was, where it stood, with the path
// selected beside it; Redo shows the fitted text again. The commands of the panorama and the
// panorama copy are enabled for the selections they can work on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/obj_group.h"
#include "tests/view/shape_action_answers.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

constexpr UINT ID_TEXT_PANORAMA = 32866;
constexpr UINT ID_EDIT_PANORAMA_COPY = 33334;

class PanoramaAction : public ShapeActionTest {
 protected:
  CObjText* Text(int x, int y) { return AddText(*program, doc, view, x, y); }
  CObjPoly* Line(int x0, int y0, int x1, int y1) {
    const PolyNode nodes[2] = {{0x41, x0, y0}, {0x21, x1, y1}};
    return static_cast<CObjPoly*>(AddObject(doc, new CObjPoly(nodes, 2)));
  }
  // The centre of a character in document units.
  static POINT Centre(const CObjText* t, int i) {
    const TextChar& c = t->CharAt(i);
    return {t->m_anchor.x + c.x + c.width / 2, t->m_anchor.y + c.y + c.height / 2};
  }
};

TEST_F(PanoramaAction, ATextFollowsTheChosenEdgeOfARectangleAndUndoBringsTheStraightTextBack) {
  // The text stands below the rectangle in the page's order, so that Undo must put the straight
  // text back in its own place, not on top.
  CObjText* text = Text(10000, 80000);
  CObjPoly* rect = Rect(20000, 20000, 60000, 50000);
  const std::vector<PolyNode> rectNodes = rect->m_nodes;
  const std::string before = PageBytes(doc);
  view->m_selection = {text, rect};
  ASSERT_TRUE(program->IsEnabled(ID_TEXT_PANORAMA));
  answers.panoramaText.direction = 1;
  answers.panoramaText.align = 0;
  answers.panoramaText.gap = 500;
  program->Command(ID_TEXT_PANORAMA);
  ASSERT_EQ(answers.panoramaTextCalls, 1);
  ASSERT_EQ(view->GetUndoList().size(), 1u);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* fitted = dynamic_cast<CObjText*>(view->m_selection.front());
  ASSERT_NE(fitted, nullptr);

  // The laid-out text keeps the settings and its own copy of the path, which stays as it was.
  ASSERT_TRUE(fitted->m_pPath);
  EXPECT_NE(fitted->m_pPath.get(), rect);
  EXPECT_EQ(NodeDistance(fitted->m_pPath.get(), rectNodes), 0);
  EXPECT_EQ(NodeDistance(rect, rectNodes), 0);
  EXPECT_FALSE(rect->m_bHidden);
  EXPECT_TRUE(fitted->m_bOnPath);
  EXPECT_EQ(fitted->m_pathDirection, 1);
  EXPECT_EQ(fitted->m_pathAlign, 0);
  EXPECT_DOUBLE_EQ(fitted->m_pathGap, 500.0);
  // Both characters sit above the top edge, inside the edge's length, in reading order.
  for (int i = 0; i < fitted->m_charCount; ++i) {
    const POINT c = Centre(fitted, i);
    EXPECT_LT(c.y, 20000) << i;
    EXPECT_GT(c.y, 20000 - 2 * fitted->CharAt(i).height) << i;
    EXPECT_GT(c.x, 20000) << i;
    EXPECT_LT(c.x, 60000) << i;
  }
  EXPECT_LT(Centre(fitted, 0).x, Centre(fitted, 1).x);

  // The text as it was stays hidden in its place, untouched, and the laid-out text stands right
  // after it, still below the rectangle.
  const CDrawObjList& page = doc->GetCurrentPage()->m_objects;
  const auto at = std::find(page.begin(), page.end(), text);
  ASSERT_NE(at, page.end());
  EXPECT_EQ(*std::next(at), fitted);
  EXPECT_TRUE(text->m_bHidden);
  EXPECT_FALSE(text->m_pPath);
  const CUndoRecord& rec = *view->GetUndoList().back();
  EXPECT_EQ(rec.m_objects, (CDrawObjList{text, fitted, rect}));
  WalkBackAndForth(before, CDrawObjList{text, rect}, PageBytes(doc), CDrawObjList{fitted});
}

TEST_F(PanoramaAction, TheEdgeTheTextFollowsIsTheOneChosen) {
  // Top edge at y 20000, bottom edge at y 50000: the characters lie near the chosen one.
  const struct {
    int direction;
    int align;
    int edgeY;
  } cases[] = {{1, 0, 20000}, {4, 0, 50000}, {1, 2, 20000}, {4, 1, 50000}};
  for (const auto& c : cases) {
    CObjText* text = Text(10000, 80000);
    CObjPoly* rect = Rect(20000, 20000, 60000, 50000);
    view->m_selection = {text, rect};
    answers.panoramaText.direction = c.direction;
    answers.panoramaText.align = c.align;
    ASSERT_TRUE(view->DoAction(17)) << c.direction;
    const auto* fitted = static_cast<CObjText*>(view->m_selection.front());
    for (int i = 0; i < fitted->m_charCount; ++i)
      EXPECT_LT(std::abs(Centre(fitted, i).y - c.edgeY), 2 * fitted->CharAt(i).height)
          << "direction " << c.direction << " align " << c.align << " char " << i;
  }
}

TEST_F(PanoramaAction, ARotatedTextLosesItsTurnAndSlantAndUndoShowsItTurnedAgain) {
  CObjPoly* rect = Rect(20000, 20000, 60000, 50000);
  CObjText* text = Text(10000, 80000);
  text->m_rotation = 30;
  text->m_slant = 10;
  text->CharAt(0).slant = 5;
  text->RegenerateGlyphs(&view->m_screenMapper);
  const std::string before = PageBytes(doc);
  view->m_selection = {rect, text};  // the path first: the kinds decide, not the order
  ASSERT_TRUE(view->DoAction(17));
  const auto* fitted = static_cast<CObjText*>(view->m_selection.front());
  EXPECT_EQ(fitted->m_rotation, 0);
  EXPECT_EQ(fitted->m_slant, 0);
  for (int i = 0; i < fitted->m_charCount; ++i) EXPECT_EQ(fitted->CharAt(i).slant, 0) << i;
  EXPECT_EQ(text->m_rotation, 30);
  EXPECT_EQ(text->m_slant, 10);
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_TRUE(PageBytes(doc) == before);
  EXPECT_FALSE(text->m_bHidden);
  EXPECT_TRUE(fitted->m_bHidden);
  ASSERT_TRUE(view->Redo());
  EXPECT_TRUE(PageBytes(doc) == after);
}

TEST_F(PanoramaAction, SelectionsOtherThanATextAndAPathAreRefusedWithoutAStep) {
  CObjText* text = Text(10000, 80000);
  CObjText* text2 = Text(10000, 100000);
  CObjPoly* rect = Rect(20000, 20000, 60000, 50000);
  auto* group = new CObjGroup(CDrawObjList{MakeRect(0, 0, 1000, 1000)}, doc, nullptr);
  doc->Add(group);
  const std::string before = PageBytes(doc);
  const size_t objects = doc->GetCurrentPage()->m_objects.size();
  const struct {
    CDrawObjList selection;
    int dialogs;  // a selection of two opens the dialog; the kinds are checked after OK
  } cases[] = {
      {{}, 0},
      {{text}, 0},
      {{text, rect, text2}, 0},
      {{text, text2}, 1},
      {{rect, group}, 1},
      {{text, group}, 1},
  };
  for (const auto& c : cases) {
    answers.panoramaTextCalls = 0;
    view->m_selection = c.selection;
    EXPECT_FALSE(view->DoAction(17)) << c.selection.size();
    EXPECT_EQ(answers.panoramaTextCalls, c.dialogs) << c.selection.size();
  }
  // A text and a path, the dialog cancelled.
  answers.ok = false;
  view->m_selection = {text, rect};
  EXPECT_FALSE(view->DoAction(17));
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_TRUE(PageBytes(doc) == before);
  EXPECT_FALSE(text->m_pPath);
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), objects);  // no copy left behind
}

TEST_F(PanoramaAction, TwiceOnOneTextEachStepKeepsItsOwnCopyAndTheyUnwindInReverse) {
  CObjText* text = Text(10000, 80000);
  CObjPoly* first = Rect(20000, 20000, 60000, 50000);
  CObjPoly* second = Line(10000, 120000, 90000, 120000);
  const std::string before = PageBytes(doc);
  view->m_selection = {text, first};
  ASSERT_TRUE(view->DoAction(17));
  auto* fitted1 = static_cast<CObjText*>(view->m_selection.front());
  const std::string afterFirst = PageBytes(doc);
  view->m_selection = {fitted1, second};
  answers.panoramaText.direction = 4;
  ASSERT_TRUE(view->DoAction(17));
  auto* fitted2 = static_cast<CObjText*>(view->m_selection.front());
  const std::string afterSecond = PageBytes(doc);
  ASSERT_EQ(view->GetUndoList().size(), 2u);
  // The second laid-out text holds a copy of the second path in place of the first one's.
  ASSERT_TRUE(fitted2->m_pPath);
  EXPECT_EQ(NodeDistance(fitted2->m_pPath.get(), second->m_nodes), 0);
  // Each step keeps the text as it found it.
  EXPECT_EQ(view->GetUndoList().front()->m_objects.front(), text);
  EXPECT_EQ(view->GetUndoList().back()->m_objects.front(), fitted1);
  EXPECT_FALSE(text->m_pPath);
  ASSERT_TRUE(fitted1->m_pPath);
  EXPECT_EQ(NodeDistance(fitted1->m_pPath.get(), first->m_nodes), 0);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(view->Undo());
    EXPECT_TRUE(PageBytes(doc) == afterFirst) << "round " << round;
    ASSERT_TRUE(view->Undo());
    EXPECT_TRUE(PageBytes(doc) == before) << "round " << round;
    ASSERT_TRUE(view->Redo());
    EXPECT_TRUE(PageBytes(doc) == afterFirst);
    ASSERT_TRUE(view->Redo());
    EXPECT_TRUE(PageBytes(doc) == afterSecond);
  }
}

TEST_F(PanoramaAction, AnUndoneStepThatANewOneReplacesTakesItsLaidOutTextOffThePage) {
  CObjText* text = Text(10000, 80000);
  CObjPoly* rect = Rect(20000, 20000, 60000, 50000);
  const CDrawObjList& page = doc->GetCurrentPage()->m_objects;
  view->m_selection = {text, rect};
  ASSERT_TRUE(view->DoAction(17));
  ASSERT_EQ(page.size(), 3u);
  ASSERT_TRUE(view->Undo());
  // A new step drops the undone one: its laid-out text, hidden and held by nothing, goes.
  view->m_selection = {text, rect};
  ASSERT_TRUE(view->DoAction(17));
  EXPECT_EQ(page.size(), 3u);  // the text as it was, the new laid-out text, the rectangle
  EXPECT_EQ(std::count(page.begin(), page.end(), text), 1);
  EXPECT_EQ(view->GetUndoList().size(), 1u);
}

TEST_F(PanoramaAction, TheCommandsAreEnabledForTheSelectionsTheyCanWorkOn) {
  CObjText* text = Text(10000, 80000);
  CObjPoly* rect = Rect(20000, 20000, 60000, 50000);
  CObjPoly* line = Line(0, 0, 10000, 0);
  CObjPoly* rings = Rect(10000, 100000, 90000, 180000);
  CObjPoly* inner = MakeRect(20000, 110000, 30000, 120000);
  rings->m_nodes.insert(rings->m_nodes.end(), inner->m_nodes.begin(), inner->m_nodes.end());
  rings->m_counts.push_back(inner->m_counts.front());
  delete inner;
  CObjPoly* rings2 = static_cast<CObjPoly*>(rings->Clone(doc, TRUE));
  auto* group = new CObjGroup(CDrawObjList{MakeRect(0, 0, 1000, 1000)}, doc, nullptr);
  doc->Add(group);
  const struct {
    CDrawObjList selection;
    bool panorama;
    bool panoramaCopy;
  } cases[] = {
      {{}, false, false},
      {{text}, false, false},
      {{text, rect}, true, false},
      {{rect, text}, true, false},
      {{text, rings}, false, false},  // a path of two subpaths has no single edge to follow
      {{text, group}, false, false},
      {{text, rect, line}, false, false},
      {{rect, line}, false, true},
      {{group, line}, false, true},
      {{rings, line}, false, true},    // the line guides the rings
      {{rings, group}, false, false},  // no path that can guide
      {{rings, rings2}, false, false},
      {{group, group}, false, false},
  };
  int row = 0;
  for (const auto& c : cases) {
    view->m_selection = c.selection;
    EXPECT_EQ(program->IsEnabled(ID_TEXT_PANORAMA), c.panorama) << "row " << row;
    EXPECT_EQ(program->IsEnabled(ID_EDIT_PANORAMA_COPY), c.panoramaCopy) << "row " << row;
    ++row;
  }
}

TEST_F(PanoramaAction, PanoramaCopyRunsFromItsCommandAsOneStep) {
  CObjPoly* guide = Line(10000, 50000, 110000, 50000);
  CObjPoly* item = Rect(0, 0, 5000, 5000);
  const std::string before = PageBytes(doc);
  view->m_selection = {item, guide};
  answers.panorama.copyCount = 4;
  program->Command(ID_EDIT_PANORAMA_COPY);
  ASSERT_EQ(answers.panoramaCalls, 1);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* group = dynamic_cast<CObjGroup*>(view->m_selection.front());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->m_members.size(), 4u);
  WalkBackAndForth(before, CDrawObjList{item, guide}, PageBytes(doc), CDrawObjList{group});
}

}  // namespace
}  // namespace vtest
