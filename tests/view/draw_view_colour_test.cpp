// Colours chosen in the bars reaching the selection (fill and line recorded for undo, no line not
// recorded), the marked characters of a text in node editing or being typed, and nothing else while
// the paint tool is current; bring forward and to the front.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/view/view_fixture.h"
#include "text/obj_text.h"
#include "view/tool_text.h"

namespace vtest {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);

class DrawViewColour : public ViewTest {
 protected:
  CObjPoly* Rect(int l, int t, int r, int b) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b)));
  }
  CObjText* Text(int x, int y, const char* text, const char* height = "8") {
    program->main->m_wndTextBar.m_faceName = "ＭＳ 明朝";
    program->main->m_wndTextBar.m_heightText = height;
    auto* t = new CObjText;
    t->m_position = CRect(x, y, x, y);
    AddObject(doc, t);
    EXPECT_TRUE(t->SetText(text, view));
    program->main->m_wndTextBar.m_heightText = "8";
    return t;
  }
  // Whether the change the call makes was recorded as one step that Undo and Redo take back and
  // repeat byte for byte. False while the action of the code is not on the dispatcher yet (it
  // refuses the code then), so that the test waits for it.
  bool Recorded(int code, const std::function<void()>& apply) {
    const std::string before = PageBytes(doc);
    const int steps = view->GetUndoCount();
    apply();
    const std::string after = PageBytes(doc);
    EXPECT_NE(after, before);
    if (view->GetUndoCount() == steps) {
      EXPECT_FALSE(view->DoAction(code)) << "action " << code << " is there, but the change was not recorded";
      return false;
    }
    EXPECT_EQ(view->GetUndoCount(), steps + 1);
    EXPECT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), before);
    EXPECT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after);
    return true;
  }
  std::vector<COLORREF> Fills(const CObjText* t) {
    std::vector<COLORREF> out;
    for (int i = 0; i < t->m_charCount; ++i)
      out.push_back(t->CharAt(i).fillOn ? t->CharAt(i).fillColor : ~0u);
    return out;
  }
};

TEST_F(DrawViewColour, FillAndLineColoursGoToTheSelectionAsStepsOfTheirOwn) {
  CObjPoly* a = Rect(20000, 20000, 60000, 50000);
  CObjPoly* b = Rect(80000, 20000, 120000, 50000);
  b->m_bBrush = FALSE;
  view->Select(a);
  view->Select(b, TRUE);
  const std::string start = PageBytes(doc);
  const bool fill = Recorded(8, [&] { view->ApplyFillColor(kBlue); });
  for (CObjPoly* p : {a, b}) {
    EXPECT_TRUE(p->m_bBrush);
    EXPECT_EQ(p->m_logbrush.lbColor, kBlue);
  }
  const std::string filled = PageBytes(doc);
  const bool line = Recorded(6, [&] { view->ApplyLineColor(kGreen); });
  for (CObjPoly* p : {a, b}) EXPECT_EQ(p->m_logpen.lopnColor, kGreen);
  if (!fill || !line) GTEST_SKIP() << "Undo and Redo of colours wait for the fill (8) and line (6) actions";
  // Two steps, unwound in reverse order and done again.
  const std::string both = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), filled);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), start);
  ASSERT_TRUE(view->Redo());
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), both);
}

TEST_F(DrawViewColour, TakingTheFillAwayIsAStepTakingTheLineAwayIsNot) {
  CObjPoly* a = Rect(20000, 20000, 60000, 50000);
  CObjText* t = Text(20000, 80000, "AB");
  view->Select(a);
  view->Select(t, TRUE);
  const bool fill = Recorded(8, [&] { view->ApplyNoFill(); });
  EXPECT_FALSE(a->m_bBrush);
  // The line goes without a step: Undo then takes back the step before it.
  const int steps = view->GetUndoCount();
  view->ApplyNoLine();
  EXPECT_EQ(view->GetUndoCount(), steps);
  EXPECT_FALSE(a->m_bPen);
  // A text's characters take white outlines instead, the text's own way of having none.
  for (CDrawObj* p : view->m_selection) {
    auto* text = dynamic_cast<CObjText*>(p);
    for (int i = 0; text && i < text->m_charCount; ++i)
      EXPECT_EQ(text->CharAt(i).outlineColor, 0xFFFFFFu) << i;
  }
  if (!fill) GTEST_SKIP() << "Undo and Redo of no fill wait for the fill action (8)";
}

// A filled text whose line is taken away keeps its fill and shows no outline, whatever line width
// is chosen afterwards; a line colour brings the outline back.
TEST_F(DrawViewColour, ATextWithoutItsLineKeepsItsFillAndAWidthBringsNoOutlineBack) {
  CObjText* t = Text(20000, 20000, "■", "30");
  view->Select(t);
  // What a click on black in the colour bar does: black line and fill.
  view->ApplyLineColor(RGB(0, 0, 0));
  view->ApplyFillColor(RGB(0, 0, 0));
  CRect area = t->m_position;
  area.InflateRect(5000, 5000);
  const CRect rc(ToDevice(view, area.TopLeft()), ToDevice(view, area.BottomRight()));
  const auto picture = [&] {
    Repaint(view);
    std::vector<COLORREF> pixels;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) pixels.push_back(PixelAt(view, CPoint(x, y)));
    return pixels;
  };
  const int w = rc.Width();
  const std::vector<COLORREF> lined = picture();
  // The square's inside: black pixels two pixels away from anything that is not black.
  std::vector<size_t> inside;
  for (int y = 2; y + 2 < rc.Height(); ++y)
    for (int x = 2; x + 2 < w; ++x) {
      bool all = true;
      for (int dy = -2; dy <= 2 && all; ++dy)
        for (int dx = -2; dx <= 2 && all; ++dx) all = lined[size_t((y + dy) * w + x + dx)] == RGB(0, 0, 0);
      if (all) inside.push_back(size_t(y * w + x));
    }
  ASSERT_GT(inside.size(), 1000u);

  program->main->m_currentLineWidth = 3000;
  view->ApplyLineWidth();
  view->ApplyNoLine();
  auto* now = dynamic_cast<CObjText*>(view->m_selection.front());
  ASSERT_NE(now, nullptr);
  EXPECT_FALSE(now->m_bPen);
  EXPECT_EQ(Fills(now), std::vector<COLORREF>(1, RGB(0, 0, 0)));
  const std::vector<COLORREF> unlined = picture();
  int eaten = 0;
  for (size_t i : inside) eaten += unlined[i] != RGB(0, 0, 0);
  EXPECT_EQ(eaten, 0);
  // Without a line the width changes nothing that shows.
  program->main->m_currentLineWidth = 0;
  view->ApplyLineWidth();
  EXPECT_TRUE(picture() == unlined);

  // A line colour is a line again.
  program->main->m_currentLineWidth = 3000;
  view->ApplyLineWidth();
  view->ApplyLineColor(kBlue);
  const std::vector<COLORREF> blue = picture();
  EXPECT_GT(std::count(blue.begin(), blue.end(), kBlue), 100);
}

TEST_F(DrawViewColour, WithNothingSelectedOrThePaintToolCurrentNoObjectChanges) {
  CObjPoly* a = Rect(20000, 20000, 60000, 50000);
  const std::string start = PageBytes(doc);
  const std::function<void()> all[] = {[&] { view->ApplyFillColor(kBlue); },
                                       [&] { view->ApplyLineColor(kBlue); }, [&] { view->ApplyNoFill(); },
                                       [&] { view->ApplyNoLine(); }};
  for (const auto& apply : all) {
    apply();
    EXPECT_EQ(PageBytes(doc), start);
    EXPECT_EQ(view->GetUndoCount(), 0);
  }
  // The paint tool takes the fill and line colours for itself.
  view->Select(a);
  view->m_toolMode = kToolPaint;
  view->ApplyFillColor(kBlue);
  view->ApplyLineColor(kGreen);
  EXPECT_EQ(PageBytes(doc), start);
  EXPECT_EQ(view->GetUndoCount(), 0);
  // It has no "no fill" of its own: the selection loses its fill.
  view->ApplyNoFill();
  EXPECT_FALSE(a->m_bBrush);
  view->m_toolMode = kToolSelect;
}

TEST_F(DrawViewColour, InNodeEditingATextTakesColoursOnlyInItsMarkedCharacters) {
  CObjText* t = Text(20000, 20000, "ABCD");
  const std::vector<COLORREF> start = Fills(t);
  view->Select(t);
  view->m_toolMode = kToolNodeEdit;
  view->m_textNodeSelection = {1, 3};
  // The recorded step may put a copy of the text in its place: the selected text is the one that
  // changes.
  auto selected = [&] { return static_cast<CObjText*>(view->m_selection.front()); };
  view->ApplyFillColor(kBlue);
  std::vector<COLORREF> want = start;
  want[1] = want[3] = kBlue;
  EXPECT_EQ(Fills(selected()), want);
  view->ApplyLineColor(kGreen);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(selected()->CharAt(i).outlineColor == kGreen, i == 1 || i == 3) << i;
  view->ApplyNoFill();
  want[1] = want[3] = ~0u;
  EXPECT_EQ(Fills(selected()), want);
  // The list is the text's for the call only.
  EXPECT_EQ(selected()->m_pCharIndexes, nullptr);
  view->m_textNodeSelection.clear();
  view->m_toolMode = kToolSelect;
}

TEST_F(DrawViewColour, TypingATextItsMarkedCharactersTakeTheColourInOneStep) {
  auto* tool = dynamic_cast<CToolText*>(view->GetToolForMode(kToolText));
  if (!tool) GTEST_SKIP() << "waits for the text tool";
  CObjText* t = Text(20000, 20000, "ABCDE");
  view->m_toolMode = kToolText;
  tool->m_pEditText = t;
  // No marked character: nothing happens.
  const std::string start = PageBytes(doc);
  view->ApplyFillColor(kBlue);
  EXPECT_EQ(PageBytes(doc), start);
  for (int i : {1, 2, 3}) t->CharAt(i).selected = 1;
  const int steps = view->GetUndoCount();
  view->ApplyFillColor(kBlue);
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  CObjText* now = tool->m_pEditText;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(now->CharAt(i).fillColor == kBlue, i >= 1 && i <= 3) << i;
  const std::string coloured = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), start);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), coloured);
  // The line colour and taking the fill away go to the same characters, a step each.
  const std::vector<COLORREF> before = Fills(tool->m_pEditText);
  view->ApplyLineColor(kGreen);
  view->ApplyNoFill();
  EXPECT_EQ(view->GetUndoCount(), steps + 3);
  now = tool->m_pEditText;
  std::vector<COLORREF> want = before;
  for (int i : {1, 2, 3}) want[static_cast<size_t>(i)] = ~0u;
  EXPECT_EQ(Fills(now), want);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(now->CharAt(i).outlineColor == kGreen, i >= 1 && i <= 3) << i;
}

TEST_F(DrawViewColour, BringForwardAndToTheFrontRaiseTheSelection) {
  CObjPoly* a = Rect(20000, 20000, 60000, 50000);
  CObjPoly* b = Rect(30000, 30000, 70000, 60000);
  CObjPoly* c = Rect(40000, 40000, 80000, 70000);
  view->Select(a);
  if (!program->IsEnabled(32838) || !program->IsEnabled(32837))
    GTEST_SKIP() << "waits for the stacking-order actions (67 forward, 66 to the front)";
  const std::string start = PageBytes(doc);
  auto& objects = doc->GetCurrentPage()->m_objects;
  program->Command(32838);
  EXPECT_EQ(objects, (CDrawObjList{b, a, c}));
  const std::string forward = PageBytes(doc);
  program->Command(32837);
  EXPECT_EQ(objects, (CDrawObjList{b, c, a}));
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), forward);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), start);
}

}  // namespace
}  // namespace vtest
