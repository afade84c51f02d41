// Label fields in the drawing view: text information applied to labels (each hidden behind a
// changed copy, every character square at the chosen size, one undo step), the text box turned
// into a label, and the select tool's kind tests, which keep labels apart from texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "labels/label_text_box.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "tests/text/text_test_util.h"
#include "tests/view/text_info_answer.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "text/text_layout.h"
#include "view/tool.h"

namespace vtest {
namespace {

constexpr UINT ID_TEXT_INFO = 3286;
constexpr UINT ID_TEXT_BOX_TO_LABEL = 33331;

std::string FaceOf(const TextChar& ch) { return Cp932ToUtf8(FaceNameOf(ch)); }

class LabelFieldView : public ViewTest {
 protected:
  CLabelTextBox* Label(const std::string& utf8, CPoint anchor, LONG width, LONG height, const char* face) {
    auto label = std::make_unique<CLabelTextBox>();
    label->m_chars = vel::test::CharsOf(utf8, height, face);
    for (TextChar& ch : label->m_chars) ch.width = ch.boxWidth = width;
    label->m_charCount = label->m_charCapacity = static_cast<int>(label->m_chars.size());
    label->m_anchor = anchor;
    label->m_strText = utf8;
    label->m_nKind = kLabelDatabaseField;
    label->m_strField = "Name";
    label->RegenerateGlyphs(&view->m_screenMapper);
    LayoutTextLines(*label);
    label->RegenerateGlyphs(&view->m_screenMapper);
    return static_cast<CLabelTextBox*>(AddObject(doc, label.release()));
  }
  CObjText* Text(const std::string& utf8, CPoint anchor, LONG size) {
    auto t = vel::test::TextOf(vel::test::CharsOf(utf8, size, "IPAゴシック"));
    t->m_anchor = anchor;
    t->RegenerateGlyphs(&view->m_screenMapper);
    LayoutTextLines(*t);
    t->RegenerateGlyphs(&view->m_screenMapper);
    return static_cast<CObjText*>(AddObject(doc, t.release()));
  }
  const CDrawObjList& Page() { return doc->GetCurrentPage()->m_objects; }
  CDrawObj* After(CDrawObj* p) {
    const auto at = std::find(Page().begin(), Page().end(), p);
    return at == Page().end() || std::next(at) == Page().end() ? nullptr : *std::next(at);
  }
  void Run(TextInfoAnswer& answer) {
    vel::DialogHook hook(CCharInfoDlg::IDD, [&](CWnd* d) { answer(d); });
    program->Command(ID_TEXT_INFO);
  }
};

TEST_F(LabelFieldView, TextInfoShowsTheLabelAndMakesEveryCharacterSquareInOneStep) {
  WriteProfileString("CharInfo Section", "CharInfoDlg Sample String", "見本の文字");
  CLabelTextBox* label = Label("Ab", CPoint(10000, 10000), 3000, 5000, "IPAゴシック");
  label->m_charGap = 4;
  label->m_lineGap = 6;
  label->m_alignment = 2;
  CObjPoly* rect = static_cast<CObjPoly*>(AddObject(doc, MakeRect(0, 40000, 20000, 60000)));
  CObjText* text = Text("xy", CPoint(10000, 70000), 4000);
  const std::string before = PageBytes(doc);
  view->m_selection = {label, rect, text};
  ASSERT_TRUE(program->IsEnabled(ID_TEXT_INFO));
  TextInfoAnswer answer;
  answer.newSize = "8";
  answer.newFace = "IPA明朝";
  answer.newCharGap = "15";
  answer.newAlignment = 1;
  Run(answer);
  ASSERT_EQ(answer.calls, 1);
  // The label shows its own settings, and the stored sample in place of its characters.
  EXPECT_EQ(answer.size, "5.0");
  EXPECT_EQ(answer.face, "IPAゴシック");
  EXPECT_EQ(answer.charGap, "4");
  EXPECT_EQ(answer.lineGap, "6");
  EXPECT_EQ(answer.alignment, 2);
  EXPECT_EQ(answer.direction, 0);
  EXPECT_EQ(answer.sample, "見本の文字");

  auto* copy = dynamic_cast<CLabelTextBox*>(After(label));
  auto* textCopy = dynamic_cast<CObjText*>(After(text));
  ASSERT_TRUE(copy && textCopy);
  EXPECT_TRUE(label->m_bHidden);
  EXPECT_FALSE(copy->m_bHidden);
  EXPECT_EQ(copy->m_strField, "Name");
  EXPECT_EQ(copy->m_charGap, 15);
  EXPECT_EQ(copy->m_alignment, 1);
  for (int i = 0; i < copy->m_charCount; ++i) {
    // Every character square at the size, in the chosen face.
    EXPECT_EQ(copy->CharAt(i).width, 8000) << i;
    EXPECT_EQ(copy->CharAt(i).height, 8000) << i;
    EXPECT_EQ(FaceOf(copy->CharAt(i)), "IPA明朝") << i;
  }
  EXPECT_EQ(label->CharAt(0).width, 3000);  // the label itself is as it was
  EXPECT_EQ(view->m_selection, (CDrawObjList{copy, textCopy}));
  ASSERT_EQ(view->GetUndoCount(), 1);
  EXPECT_EQ(view->GetUndoList().back()->m_objects, (CDrawObjList{label, copy, text, textCopy}));
  const std::string after = PageBytes(doc);
  const CDrawObjList selBefore{label, text}, selAfter{copy, textCopy};
  WalkUndoRedo(view, doc, before, &selBefore, after, &selAfter);
}

TEST_F(LabelFieldView, TextInfoIsOfferedForALabelAndCancelChangesNothing) {
  CLabelTextBox* label = Label("Ab", CPoint(10000, 10000), 5000, 5000, "IPAゴシック");
  const std::string before = PageBytes(doc);
  view->m_selection = {label};
  EXPECT_TRUE(program->IsEnabled(ID_TEXT_INFO));
  TextInfoAnswer answer;
  answer.newSize = "20";
  answer.ok = false;
  Run(answer);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_EQ(PageBytes(doc), before);
  // The node tool edits no label: with a label first the action is refused without a dialog.
  int dialogs = 0;
  vel::DialogHook hook(CCharInfoDlg::IDD, [&](CWnd*) { ++dialogs; });
  view->m_toolMode = kToolNodeEdit;
  EXPECT_FALSE(view->DoAction(22));
  view->m_toolMode = kToolSelect;
  EXPECT_EQ(dialogs, 0);
}

TEST_F(LabelFieldView, ATextBoxTurnsIntoTheOnlySelectedLabelWithoutAnUndoStep) {
  auto* box = new CTextBox;
  box->m_position = CRect(10000, 20000, 60000, 40000);
  box->m_text = "宛名";
  box->m_height = 5000;
  box->m_alignment = 2;
  AddObject(doc, box);
  CObjPoly* rect = static_cast<CObjPoly*>(AddObject(doc, MakeRect(0, 40000, 20000, 60000)));
  view->m_selection = {box};
  ASSERT_TRUE(program->IsEnabled(ID_TEXT_BOX_TO_LABEL));
  program->Command(ID_TEXT_BOX_TO_LABEL);
  ASSERT_EQ(Page().size(), 3u);
  auto* label = dynamic_cast<CLabelTextBox*>(Page().back());
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(box->m_bHidden);
  EXPECT_FALSE(label->m_bHidden);
  EXPECT_EQ(label->m_nKind, kLabelFixedText);
  EXPECT_EQ(label->m_strText, "宛名");
  EXPECT_EQ(label->m_alignment, 2);
  EXPECT_EQ(view->m_selection, (CDrawObjList{label}));
  EXPECT_EQ(view->GetUndoCount(), 0);
  // Anything but one selected text box: nothing happens.
  view->m_selection = {rect};
  program->Command(ID_TEXT_BOX_TO_LABEL);
  EXPECT_EQ(Page().size(), 3u);
}

TEST_F(LabelFieldView, TheSelectToolTellsLabelsFromTexts) {
  CLabelTextBox* label = Label("Ab", CPoint(10000, 10000), 5000, 5000, "IPAゴシック");
  view->m_selection = {label};
  // A double click on a label opens its settings, not the text editing (an unanswered dialog
  // fails the test); without a database the settings say they cannot list the fields.
  vel::MessageBoxScript boxes({IDOK});
  vel::DialogHook settings(384, [](CWnd* w) { static_cast<CDialog*>(w)->EndDialog(IDCANCEL); });
  CPoint at = ToDevice(view, CPoint(11000, 11000));
  view->m_selectTool.OnLButtonDblClk(view, 0, at);
  EXPECT_EQ(settings.Calls(), 1);
  EXPECT_EQ(view->GetUndoCount(), 0);
  // Nor does the node tool take a label to edit.
  program->Command(32869);
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, nullptr);
}

}  // namespace
}  // namespace vtest
