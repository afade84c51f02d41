// Faces, sizes, gaps, alignment, writing direction and line width applied from the text bar and
// the commands: what reaches the selected texts and text boxes, the node tool's marked characters
// and the text being typed, and the undo steps they make, page bytes compared at every step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/text_attribute.h"
#include "platform/base/codec.h"
#include "platform/fonts/font_catalog.h"
#include "platform/framework/ime_overlay.h"
#include "platform/framework/notify.h"
#include "platform/gdi/gdi_const.h"
#include "shell/text_tool_bar.h"
#include "tests/model/path_walk_oracle.h"
#include "tests/text/text_test_util.h"
#include "tests/view/node_test_util.h"
#include "tests/view/undo_walk.h"
#include "text/text_box.h"
#include "text/text_layout.h"

namespace vtest {
namespace {

std::string Listed(const char* family) {
  const InstalledFace* face = CFontCatalog::Instance().FindFamily(family, 400, false);
  return face ? face->family : std::string();
}

std::string FaceOf(const TextChar& c) { return std::string(FaceNameOf(c)); }

class TextAttrs : public NodeEditTest {
 protected:
  void SetUp() override {
    NodeEditTest::SetUp();
    view->m_nUndoLimit = 0;
  }
  CTextToolBar& Bar() { return program->main->m_wndTextBar; }
  int ItemOf(CComboBox& box, const std::string& text) { return box.FindStringExact(-1, text.c_str()); }
  CObjText* Text(const std::string& utf8, POINT at, int alignment = 0) {
    auto t =
        vel::test::LaidOutText(utf8, 5000, view->m_screenMapper, vel::test::kGothic, alignment, FALSE, at);
    return static_cast<CObjText*>(AddObject(doc, t.release()));
  }
  CTextBox* Box(LONG height) {
    auto* box = new CTextBox;
    box->m_position = CRect(20000, 120000, 70000, 140000);
    box->m_height = height;
    box->m_text = "箱";
    CopyFaceName(box->m_faceName, Utf8ToCp932(Listed("IPAMincho")));
    return static_cast<CTextBox*>(AddObject(doc, box));
  }
  // The visible objects of a kind on the page, in drawing order.
  template <class T>
  std::vector<T*> Visible() {
    std::vector<T*> out;
    for (CDrawObj* p : doc->GetCurrentPage()->m_objects)
      if (auto* t = dynamic_cast<T*>(p); t && !p->m_bHidden) out.push_back(t);
    return out;
  }
  void ChooseHeight(const char* item) {
    const int i = ItemOf(Bar().m_wndHeight, item);
    ASSERT_GE(i, 0) << item;
    Bar().m_wndHeight.ChooseItem(i);
  }
  void ChooseFace(const std::string& item) {
    const int i = ItemOf(Bar().m_wndFont, item);
    ASSERT_GE(i, 0) << item;
    Bar().m_wndFont.ChooseItem(i);
  }
};

TEST_F(TextAttrs, AHeightFromTheBarChangesSelectedTextsAndBoxesInOneStep) {
  CObjText* a = Text("一つ", {20000, 20000});
  Text("二つ目", {20000, 50000});
  CObjText* c = Text("Three", {20000, 80000});
  CTextBox* box = Box(4000);
  const LONG widthBefore = c->CharAt(0).width;
  for (CDrawObj* p : doc->GetCurrentPage()->m_objects) view->Select(p, TRUE);
  const std::string before = PageBytes(doc);
  const int steps = view->GetUndoCount();
  ChooseHeight("12");
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  const std::vector<CObjText*> texts = Visible<CObjText>();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NE(texts[0], a);  // copies carry the change
  for (CObjText* t : texts)
    for (int i = 0; i < t->m_charCount; ++i) EXPECT_EQ(t->CharAt(i).height, 12000);
  EXPECT_EQ(texts[2]->CharAt(0).width, widthBefore * 12000 / 5000);  // in proportion
  EXPECT_EQ(box->m_height, 12000);
  // The copies take the texts' places in the drawing order, and they and the box are selected.
  EXPECT_EQ(view->m_selection, (CDrawObjList{texts[0], texts[1], texts[2], box}));
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(box->m_height, 4000);
  EXPECT_EQ(Visible<CObjText>().front(), a);
}

TEST_F(TextAttrs, AFaceFromTheBarReachesTextsAndBoxesAndIsOneStep) {
  const std::string gothic = Listed("IPAGothic");
  ASSERT_FALSE(gothic.empty());
  CObjText* t = Text("Ab字", {20000, 20000});
  CTextBox* box = Box(5000);
  view->Select(t);
  view->Select(box, TRUE);
  // From a face other than the one the bar chooses.
  for (int i = 0; i < t->m_charCount; ++i) SetFaceName(t->CharAt(i), Utf8ToCp932(Listed("IPAMincho")));
  const std::string before = PageBytes(doc);
  ChooseFace(gothic + " (欧文)");
  const std::vector<CObjText*> texts = Visible<CObjText>();
  ASSERT_EQ(texts.size(), 1u);
  for (int i = 0; i < texts[0]->m_charCount; ++i) EXPECT_EQ(FaceOf(texts[0]->CharAt(i)), Utf8ToCp932(gothic));
  const std::vector<CTextBox*> boxes = Visible<CTextBox>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0], box);
  EXPECT_EQ(boxes[0]->FaceUtf8(), gothic);  // the face, not the list's text with its script
  EXPECT_TRUE(box->m_bHidden);
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));

  // The Japanese face list does not exist: kind 1 changes nothing and makes no step.
  view->Select(boxes[0]);
  view->Select(texts[0], TRUE);
  const std::string now = PageBytes(doc);
  const int steps = view->GetUndoCount();
  view->ApplyTextAttribute(kTextAttrJapaneseFace, 0);
  EXPECT_EQ(PageBytes(doc), now);
  EXPECT_EQ(view->GetUndoCount(), steps);
}

TEST_F(TextAttrs, GapsChangeInPlaceAndAWidthOrANoValueKindLeavesNothingUnreachable) {
  CObjText* t = Text("間隔", {20000, 20000});
  CTextBox* box = Box(5000);
  view->Select(t);
  view->Select(box, TRUE);
  const int steps = view->GetUndoCount();
  // Gaps: the objects themselves, no step.
  view->ApplyTextAttribute(kTextAttrCharGap, 40);
  view->ApplyTextAttribute(kTextAttrLineGap, 60);
  EXPECT_EQ(t->m_charGap, 40);
  EXPECT_EQ(t->m_lineGap, 60);
  EXPECT_EQ(box->m_charGap, 40);
  EXPECT_EQ(box->m_lineGap, 60);
  EXPECT_FALSE(t->m_bHidden);
  EXPECT_EQ(view->GetUndoCount(), steps);
  // Kind 3 changes nothing: no copy, no step.
  const std::string gapped = PageBytes(doc);
  const size_t count = doc->GetCurrentPage()->m_objects.size();
  view->ApplyTextAttribute(kTextAttrNoValue, 0);
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), count);
  EXPECT_EQ(view->m_selection, (CDrawObjList{t, box}));  // what changed in place stays selected
  EXPECT_EQ(PageBytes(doc), gapped);
  EXPECT_EQ(view->GetUndoCount(), steps);
  // The width with the select tool rebuilds the texts as copies: one step gives them back; the box
  // stays as it is.
  view->ApplyTextAttribute(kTextAttrWidth, 3000);
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  EXPECT_TRUE(t->m_bHidden);
  EXPECT_FALSE(box->m_bHidden);
  EXPECT_EQ(box->m_height, 5000);
  ExpectUndoRedoWalk(view, doc, gapped, PageBytes(doc));
  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(t->m_bHidden);
}

TEST_F(TextAttrs, AlignmentCommandsRecordPlainTextsKeepPathTextsAndSkipTheCurrentOne) {
  CObjText* plain = Text("左\r\n二行目の方が長い", {20000, 20000});
  CObjText* onPath = Text("道の上", {20000, 60000}, 1);
  onPath->m_pPath =
      std::make_unique<CObjPoly>(vel::test::LineOutline({20000, 70000}, {120000, 70000}).data(), 2);
  onPath->m_bOnPath = TRUE;
  onPath->LayoutOnPath(&view->m_screenMapper);
  const LONG pathX = onPath->CharAt(1).x;
  view->Select(plain);
  view->Select(onPath, TRUE);
  const std::string before = PageBytes(doc);
  const LONG firstX = plain->CharAt(0).x;
  program->Command(32907);  // right
  EXPECT_EQ(view->m_nTextAlign, 2);
  EXPECT_EQ(program->RadioOf(32907), 1);
  EXPECT_EQ(program->RadioOf(32906), 0);
  EXPECT_EQ(plain->m_alignment, 2);
  EXPECT_NE(plain->CharAt(0).x, firstX);  // the lines laid out again
  // A text on a path keeps its layout, and its alignment, which the step does not record.
  EXPECT_EQ(onPath->m_alignment, 1);
  EXPECT_EQ(onPath->CharAt(1).x, pathX);
  EXPECT_EQ(view->m_selection, (CDrawObjList{plain, onPath}));
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
  // The alignment already current: nothing, even with a text of another alignment selected.
  CObjText* other = Text("別", {20000, 100000}, 1);
  view->Select(other);
  const std::string now = PageBytes(doc);
  const int steps = view->GetUndoCount();
  program->Command(32907);
  EXPECT_EQ(other->m_alignment, 1);
  EXPECT_EQ(view->GetUndoCount(), steps);
  EXPECT_EQ(PageBytes(doc), now);
  // With another tool only the alignment of new text changes.
  view->m_toolMode = kToolZoom;
  program->Command(33070);
  EXPECT_EQ(view->m_nTextAlign, 3);
  EXPECT_EQ(other->m_alignment, 1);
  view->m_toolMode = kToolSelect;
}

TEST_F(TextAttrs, TypingTheAlignmentChangesTheTextInOneStepAndAnEmptyTextOnlyKeepsIt) {
  view->m_toolMode = kToolText;
  auto* empty = new CObjText;
  AddObject(doc, empty);
  view->m_textTool.m_pEditText = empty;
  const int steps = view->GetUndoCount();
  program->Command(32907);
  EXPECT_EQ(empty->m_alignment, 2);
  EXPECT_EQ(view->GetUndoCount(), steps);
  view->m_textTool.m_pEditText = nullptr;
  doc->Remove(empty);
  delete empty;

  CObjText* t = Text("打ち込み中\r\n行", {20000, 20000});
  view->m_textTool.m_pEditText = t;
  const std::string before = PageBytes(doc);
  program->Command(32908);  // centre
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  CObjText* now = view->m_textTool.m_pEditText;
  ASSERT_NE(now, t);  // the typing step's copy goes on
  EXPECT_EQ(now->m_alignment, 1);
  EXPECT_TRUE(view->m_textTool.m_bNewStep);
  EXPECT_EQ(t->m_alignment, 0);
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
  view->m_textTool.m_pEditText = nullptr;
  view->m_toolMode = kToolSelect;
}

TEST_F(TextAttrs, WritingDirectionWithoutTheSelectToolOnlyConcernsNewText) {
  CObjText* t = Text("縦横", {20000, 20000});
  view->Select(t);
  view->m_toolMode = kToolText;
  const std::string before = PageBytes(doc);
  program->Command(32996);
  EXPECT_EQ(view->m_nTextDirection, 0);
  EXPECT_EQ(program->CheckOf(32996), 1);
  EXPECT_EQ(program->CheckOf(32995), 0);
  program->Command(32995);
  EXPECT_EQ(view->m_nTextDirection, 1);
  EXPECT_EQ(program->CheckOf(32995), 1);
  EXPECT_EQ(PageBytes(doc), before);
  // Ctrl+F and the size commands put the keyboard into the bar's boxes (one box holds the size).
  program->Command(32903);
  EXPECT_EQ(CWnd::GetFocus(), &Bar().m_wndFont);
  program->Command(32994);
  EXPECT_EQ(CWnd::GetFocus(), &Bar().m_wndHeight);
  view->m_toolMode = kToolZoom;
  view->SetFocus();
  program->Command(32903);
  EXPECT_EQ(CWnd::GetFocus(), view);
  view->m_toolMode = kToolSelect;
}

TEST_F(TextAttrs, EnterInTheBarsSizeBoxGivesTheSelectedTextsTheBarsHeight) {
  Text("高さ", {20000, 20000});
  view->Select(doc->GetCurrentPage()->m_objects.front());
  NMHDR hdr;
  hdr.idFrom = 32993;
  hdr.code = NM_RETURN;
  LRESULT result = 1;
  view->OnTextBarReturn(&hdr, &result);
  const std::vector<CObjText*> texts = Visible<CObjText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->CharAt(0).height, program->main->GetFontHeight());
  EXPECT_EQ(view->GetUndoCount(), 1);
}

TEST_F(TextAttrs, TheNodeToolsMarkedCharactersTakeTheFaceAndHeightInUndoableSteps) {
  const std::string gothic = Listed("IPAGothic");
  CObjText* t = Text("ABCD", {20000, 20000});
  for (int i = 0; i < t->m_charCount; ++i) SetFaceName(t->CharAt(i), Utf8ToCp932(Listed("IPAMincho")));
  t->RegenerateGlyphs(&view->m_screenMapper);
  Edit(t);
  view->m_textNodeSelection = {1, 3};
  const std::string before = PageBytes(doc);
  ChooseFace(gothic + " (欧文)");
  CObjText* edited = view->m_nodeTool.EditedText();
  ASSERT_NE(edited, nullptr);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(FaceOf(edited->CharAt(i)) == Utf8ToCp932(gothic), i == 1 || i == 3) << i;
  const std::string faced = PageBytes(doc);
  ChooseHeight("12");
  edited = view->m_nodeTool.EditedText();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(edited->CharAt(i).height == 12000, i == 1 || i == 3) << i;
  const std::string sized = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), faced);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), faced);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), sized);
  // With no marked character nothing happens.
  view->m_textNodeSelection.clear();
  const int steps = view->GetUndoCount();
  ChooseHeight("20");
  EXPECT_EQ(view->GetUndoCount(), steps);
  EXPECT_EQ(PageBytes(doc), sized);
}

TEST_F(TextAttrs, TheLineWidthReachesSelectedTextsAndPathsInOneStep) {
  CObjText* t = Text("線", {20000, 20000});
  CObjPoly* path = AddPath({{20000, 60000}, {80000, 60000}, {80000, 90000}});
  CTextBox* box = Box(5000);
  view->Select(t);
  view->Select(path, TRUE);
  view->Select(box, TRUE);
  const std::string before = PageBytes(doc);
  program->main->m_currentLineWidth = 700;
  program->main->m_currentPenStyle = PS_DASH;
  const int steps = view->GetUndoCount();
  view->ApplyLineWidth();
  EXPECT_EQ(view->m_nLineWidth, 700);
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  EXPECT_EQ(path->m_lineWidth, 700);
  EXPECT_EQ(path->m_logpen.lopnStyle, static_cast<UINT>(PS_DASH));
  const std::vector<CObjText*> texts = Visible<CObjText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->CharAt(0).outlineWidth, 700);
  EXPECT_EQ(texts[0]->CharAt(0).penStyle, static_cast<DWORD>(PS_DASH));
  EXPECT_EQ(t->CharAt(0).outlineWidth,
            vel::test::TextOf(vel::test::CharsOf("線", 5000))->CharAt(0).outlineWidth);
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
}

TEST_F(TextAttrs, TheLineWidthWhileTypingGoesToTheSelectedCharactersOnly) {
  CObjText* t = Text("ABCDE", {20000, 20000});
  view->m_toolMode = kToolText;
  view->m_textTool.m_pEditText = t;
  program->main->m_currentLineWidth = 900;
  program->main->m_currentPenStyle = PS_DOT;
  // No selected character: the view's width alone, whatever is selected.
  view->Select(t);
  const std::string before = PageBytes(doc);
  const int steps = view->GetUndoCount();
  view->ApplyLineWidth();
  EXPECT_EQ(view->m_nLineWidth, 900);
  EXPECT_EQ(view->GetUndoCount(), steps);
  EXPECT_EQ(PageBytes(doc), before);
  for (int i : {1, 2}) t->CharAt(i).selected = 1;
  const std::string marked = PageBytes(doc);
  view->ApplyLineWidth();
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  CObjText* now = view->m_textTool.m_pEditText;
  ASSERT_NE(now, t);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(now->CharAt(i).outlineWidth == 900, i == 1 || i == 2) << i;
    EXPECT_EQ(now->CharAt(i).penStyle == static_cast<DWORD>(PS_DOT), i == 1 || i == 2) << i;
  }
  ExpectUndoRedoWalk(view, doc, marked, PageBytes(doc));
  view->m_textTool.m_pEditText = nullptr;
  view->m_toolMode = kToolSelect;
}

TEST_F(TextAttrs, TheCaretFollowsTheBarsSizeAndItsPlaceIsKeptAcrossFocus) {
  view->m_toolMode = kToolText;
  view->SetFocus();
  CWnd::SetCaretPos(CPoint(40, 50));
  // Losing the focus keeps the caret's place for every drawing.
  program->main->SetFocus();
  EXPECT_EQ(CDrawView::s_ptSavedCaret, CPoint(40, 50));
  CWnd::SetCaretPos(CPoint(0, 0));
  TextBarNotify nm;
  nm.hdr.idFrom = CMainFrame::kIdTextBar;
  nm.hdr.code = CTextToolBar::kNotifyCode;
  nm.command = 32993;
  nm.value = 20000;
  LRESULT result = 0;
  view->OnTextBarNotify(&nm.hdr, &result);
  EXPECT_EQ(result, 1);
  SIZE want{2, 20000};
  view->DocToClientSize(want);
  const QRect caret = vel::CaretRect(view);
  EXPECT_EQ(caret.height(), want.cy);
  EXPECT_EQ(caret.topLeft(), QPoint(40, 50));
  EXPECT_EQ(CWnd::GetFocus(), view);
  // Vertical writing: as wide as the characters; a width notified below 1 is the bar's height.
  view->m_nTextDirection = 0;
  nm.command = 32994;
  nm.value = 0;
  view->OnTextBarNotify(&nm.hdr, &result);
  SIZE wide{program->main->GetFontHeight(), 2};
  view->DocToClientSize(wide);
  EXPECT_EQ(vel::CaretRect(view).width(), wide.cx);
  // A framed text keeps the caret it has; an id the bar does not have does nothing.
  view->m_bTextBoxMode = TRUE;
  nm.command = 32993;
  nm.value = 30000;
  view->OnTextBarNotify(&nm.hdr, &result);
  EXPECT_EQ(vel::CaretRect(view).width(), wide.cx);
  view->m_bTextBoxMode = FALSE;
  view->m_nTextDirection = 1;
  view->m_toolMode = kToolSelect;
}

}  // namespace
}  // namespace vtest
