// The writing-direction and text-conversion actions, done, undone and redone with the page
// compared at every step: texts turned between horizontal and vertical writing, converted to
// outline paths that keep their text (through undo, copies, saving and opening), and split into
// one text per character.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/gradation.h"
#include "platform/framework/window_seams.h"
#include "tests/common/test_env.h"
#include "tests/text/text_test_util.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace vtest {
namespace {

constexpr UINT ID_HORIZONTAL = 32995;
constexpr UINT ID_VERTICAL = 32996;
constexpr UINT ID_TO_OUTLINES = 32845;
constexpr UINT ID_TO_CHARS = 33118;

class TextConversions : public ViewTest {
 protected:
  // A laid-out text of the string in the view's screen mapping, on the current page.
  CObjText* AddText(const std::string& utf8, CPoint anchor, BOOL vertical = FALSE, LONG size = 8000) {
    auto t = vel::test::TextOf(vel::test::CharsOf(utf8, size));
    for (int i = 0; i < t->m_charCount; ++i) t->CharAt(i).fillColor = RGB(20, 60, 200);
    t->m_anchor = anchor;
    t->m_bVertical = vertical;
    t->RegenerateGlyphs(&view->m_screenMapper);
    LayoutTextLines(*t);
    t->RegenerateGlyphs(&view->m_screenMapper);
    return static_cast<CObjText*>(AddObject(doc, t.release()));
  }
  void SelectOnly(std::initializer_list<CDrawObj*> objects) {
    view->Select(nullptr);
    for (CDrawObj* p : objects) view->Select(p, TRUE);
  }
  // Undo and redo, twice over, each step giving the page it should.
  void WalkBackAndForth(const std::string& before, const std::string& after) {
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(view->Undo());
      EXPECT_EQ(PageBytes(doc), before) << "undo " << i;
      ASSERT_TRUE(view->Redo());
      EXPECT_EQ(PageBytes(doc), after) << "redo " << i;
    }
  }
  const CDrawObjList& Page() { return doc->GetCurrentPage()->m_objects; }
  size_t Steps() { return view->GetUndoList().size(); }
};

TEST_F(TextConversions, WritingDirectionTurnsOnlyTheTextsThatNeedItAndUndoTurnsThemBack) {
  CObjText* a = AddText("あいう", CPoint(10000, 10000));
  CObjText* b = AddText("縦書き", CPoint(60000, 10000), TRUE);
  CObjText* c = AddText("ABC", CPoint(10000, 60000));
  CDrawObj* path = AddObject(doc, MakeRect(90000, 90000, 99000, 99000));
  SelectOnly({a, b, c, path});
  const std::string before = PageBytes(doc);

  program->Command(ID_VERTICAL);
  ASSERT_EQ(Steps(), 1u);
  EXPECT_EQ(view->GetUndoList().back()->m_objects, (CDrawObjList{a, c}));  // b was vertical already
  EXPECT_TRUE(a->m_bVertical && b->m_bVertical && c->m_bVertical);
  EXPECT_EQ(view->m_nTextDirection, 0);
  EXPECT_GT(a->m_position.Height(), a->m_position.Width());  // laid out in a column
  const std::string after = PageBytes(doc);
  EXPECT_NE(after, before);
  WalkBackAndForth(before, after);

  // Undo leaves the direction for new texts as the command set it.
  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(a->m_bVertical);
  EXPECT_TRUE(b->m_bVertical);
  EXPECT_EQ(view->m_nTextDirection, 0);
  EXPECT_EQ(program->CheckOf(ID_VERTICAL), 1);
  EXPECT_EQ(program->CheckOf(ID_HORIZONTAL), 0);

  // Stacked with a second step, unwound in reverse.
  ASSERT_TRUE(view->Redo());
  SelectOnly({a, b, c});
  program->Command(ID_HORIZONTAL);
  const std::string horizontal = PageBytes(doc);
  EXPECT_FALSE(a->m_bVertical || b->m_bVertical || c->m_bVertical);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), after);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  ASSERT_TRUE(view->Redo());
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), horizontal);
}

TEST_F(TextConversions, AWritingDirectionThatChangesNoTextSetsTheDirectionForNewTextsWithoutAStep) {
  CObjText* a = AddText("横", CPoint(10000, 10000));
  // Nothing selected, or only texts written that way already: no step, but new texts follow.
  view->m_nTextDirection = 0;
  program->Command(ID_HORIZONTAL);
  EXPECT_EQ(view->m_nTextDirection, 1);
  view->m_nTextDirection = 0;
  view->Select(a);
  program->Command(ID_HORIZONTAL);
  EXPECT_EQ(view->m_nTextDirection, 1);
  EXPECT_EQ(Steps(), 0u);
  // With another tool current the selected texts stay as they are.
  view->m_toolMode = kToolText;
  program->Command(ID_VERTICAL);
  EXPECT_EQ(view->m_nTextDirection, 0);
  EXPECT_FALSE(a->m_bVertical);
  EXPECT_EQ(Steps(), 0u);
}

TEST_F(TextConversions, OutlinesTakeTheTextsPlaceAndFillAndKeepTheTextAsTheirSource) {
  CDrawObj* below = AddObject(doc, MakeRect(0, 0, 5000, 5000));
  CObjText* text = AddText("図形", CPoint(10000, 10000));
  ASSERT_TRUE(text->SetGradientFill(DefaultGradation()));
  CDrawObj* above = AddObject(doc, MakeRect(50000, 0, 55000, 5000));
  SelectOnly({text});
  EXPECT_TRUE(program->IsEnabled(ID_TO_OUTLINES));
  const std::string before = PageBytes(doc);

  program->Command(ID_TO_OUTLINES);
  ASSERT_EQ(Steps(), 1u);
  ASSERT_EQ(Page().size(), 4u);
  auto* path = dynamic_cast<CObjPoly*>(*std::next(Page().begin(), 2));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(Page(), (CDrawObjList{below, text, path, above}));  // right above its text
  EXPECT_TRUE(text->m_bHidden);
  EXPECT_EQ(view->m_selection, CDrawObjList{path});
  EXPECT_EQ(view->GetUndoList().back()->m_objects, (CDrawObjList{text, path}));
  EXPECT_EQ(path->m_fillKind, kFillGradient);
  ASSERT_TRUE(path->m_bSourceText && path->m_pSourceText);
  EXPECT_EQ(path->m_pSourceText->m_fillKind, kTextFillPlain);  // the fill went to the path
  EXPECT_FALSE(path->m_pSourceText->m_pGradation);
  std::string source;
  path->m_pSourceText->GetText(source);
  EXPECT_EQ(source, "図形");
  const std::string after = PageBytes(doc);
  WalkBackAndForth(before, after);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(view->m_selection, CDrawObjList{text});
  EXPECT_TRUE(path->m_bHidden);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(view->m_selection, CDrawObjList{path});
  // Copied through the clipboard, the path keeps its source too.
  program->Command(57634);  // copy
  program->Command(57637);  // paste
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* pasted = dynamic_cast<CObjPoly*>(view->m_selection.front());
  ASSERT_NE(pasted, nullptr);
  ASSERT_NE(pasted, path);
  ASSERT_TRUE(pasted->m_pSourceText);
  pasted->m_pSourceText->GetText(source);
  EXPECT_EQ(source, "図形");
  EXPECT_EQ(NodeDistance(pasted, path->m_nodes), 0);
  ASSERT_TRUE(view->Undo());  // the paste
  view->Select(path);

  // An undone conversion that a new step drops takes its outline off the page; the text stays.
  ASSERT_TRUE(view->Undo());
  view->Select(below);
  ASSERT_TRUE(view->DoAction(0));
  EXPECT_EQ(Page(), (CDrawObjList{below, text, above}));
  EXPECT_FALSE(text->m_bHidden);
}

TEST_F(TextConversions, OutlinesAreOfferedOnlyForTextsAndASelectionWithNothingToDrawMakesNoStep) {
  CObjText* text = AddText("字", CPoint(10000, 10000));
  CDrawObj* rect = AddObject(doc, MakeRect(0, 0, 5000, 5000));
  EXPECT_FALSE(program->IsEnabled(ID_TO_OUTLINES));
  SelectOnly({text, rect});
  EXPECT_FALSE(program->IsEnabled(ID_TO_OUTLINES));
  // Called by other actions with paths among the texts: the paths stay selected, with the outline.
  ASSERT_TRUE(view->DoAction(28));
  EXPECT_EQ(view->m_selection.size(), 2u);
  EXPECT_EQ(view->m_selection.back(), rect);  // in drawing order, the outline in the text's place
  // Only spaces: nothing has an outline, nothing is recorded.
  CObjText* blank = AddText("   ", CPoint(30000, 30000));
  SelectOnly({blank});
  const size_t steps = Steps();
  program->Command(ID_TO_OUTLINES);
  EXPECT_EQ(Steps(), steps);
  EXPECT_FALSE(blank->m_bHidden);
}

// The ink of the view's window, as a mask.
std::vector<bool> Ink(CDrawView* v) {
  Repaint(v);
  std::vector<COLORREF> pixels = Snapshot(v);
  std::vector<bool> ink(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i)
    ink[i] = (pixels[i] & 0xFF0000) > 0x800000 && (pixels[i] & 0xFF) < 0x80;
  return ink;
}

using vel::test::InkOutsideBand;

TEST_F(TextConversions, AVerticalJapaneseTextConvertedToOutlinesDrawsTheSameSavedAndOpenedAndEditsAsText) {
  view->m_bGrid = FALSE;
  CObjText* text = AddText("縦書きの「日本語」", CPoint(20000, 20000), TRUE, 12000);
  CRect client;
  view->GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  const std::vector<bool> textInk = Ink(view);
  const int inked = static_cast<int>(std::count(textInk.begin(), textInk.end(), true));
  ASSERT_GT(inked, 200);

  view->Select(text);
  program->Command(ID_TO_OUTLINES);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* path = dynamic_cast<CObjPoly*>(view->m_selection.front());
  ASSERT_NE(path, nullptr);
  view->Select(nullptr);
  const std::vector<bool> pathInk = Ink(view);
  // The window draws smoothed: the ink threshold may fall either side of an edge pixel, never
  // further than one pixel away.
  EXPECT_EQ(InkOutsideBand(pathInk, textInk, w, h), 0);
  EXPECT_EQ(InkOutsideBand(textInk, pathInk, w, h), 0);

  // Saved and opened again: the same outline, and its text with it.
  vel::test::TempDir dir;
  const std::string file = (dir / "outline.vrd").string();
  const std::string saved = PageBytes(doc);
  ASSERT_TRUE(doc->OnSaveDocument(file.c_str()));
  auto* again = dynamic_cast<CDrawDoc*>(program->drawTemplate->OpenDocumentFile(file.c_str(), TRUE));
  ASSERT_NE(again, nullptr);
  vel::ProcessPendingMessages();
  EXPECT_EQ(PageBytes(again), saved);
  CDrawView* second = DrawingProgram::ViewOf(again);
  ASSERT_NE(second, nullptr);
  second->m_bGrid = FALSE;
  second->m_screenMapper = view->m_screenMapper;
  second->SetScrollPos(SB_HORZ, view->GetScrollPos(SB_HORZ));
  second->SetScrollPos(SB_VERT, view->GetScrollPos(SB_VERT));
  CObjPoly* opened = nullptr;
  for (CDrawObj* p : again->GetCurrentPage()->m_objects)
    if (!p->m_bHidden) opened = dynamic_cast<CObjPoly*>(p);
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(opened->m_pSourceText);
  EXPECT_TRUE(opened->m_pSourceText->m_bVertical);
  EXPECT_EQ(NodeDistance(opened, path->m_nodes), 0);

  // Edited again as text: the outline is made anew from the changed source text.
  const std::vector<PolyNode> old = opened->m_nodes;
  opened->RebuildFromText("縦書き", second);
  std::string source;
  opened->m_pSourceText->GetText(source);
  EXPECT_EQ(source, "縦書き");
  EXPECT_LT(opened->m_nodes.size(), old.size());
  EXPECT_GT(opened->m_position.Height(), opened->m_position.Width());  // still a column
}

TEST_F(TextConversions, SplittingMakesOneTextPerCharacterAndUndoBringsTheTextsBackSelected) {
  CObjText* a = AddText("あい う", CPoint(10000, 10000));
  CObjText* b = AddText("縦", CPoint(10000, 50000), TRUE);
  CDrawObj* rect = AddObject(doc, MakeRect(0, 0, 5000, 5000));
  SelectOnly({a, rect, b});
  EXPECT_TRUE(program->IsEnabled(ID_TO_CHARS));
  const std::string before = PageBytes(doc);

  program->Command(ID_TO_CHARS);
  ASSERT_EQ(Steps(), 1u);
  const CDrawObjList& rec = view->GetUndoList().back()->m_objects;
  ASSERT_EQ(rec.size(), 8u);  // null, a, its three characters, null, b, its character
  EXPECT_EQ(rec.front(), nullptr);
  EXPECT_EQ(view->m_selection.size(), 4u);
  EXPECT_TRUE(a->m_bHidden && b->m_bHidden);
  for (CDrawObj* p : view->m_selection) {
    auto* piece = dynamic_cast<CObjText*>(p);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->m_charCount, 1);
  }
  const std::string after = PageBytes(doc);
  WalkBackAndForth(before, after);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b}));
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(view->m_selection.size(), 4u);

  // Nothing to split: no step.
  SelectOnly({rect});
  EXPECT_FALSE(program->IsEnabled(ID_TO_CHARS));
  EXPECT_FALSE(view->DoAction(34));
  view->Select(nullptr);
  EXPECT_FALSE(view->DoAction(34));
}

}  // namespace
}  // namespace vtest
