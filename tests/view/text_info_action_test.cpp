// Text information (Text > Text info, Ctrl+T) on the selection: every selected text and text box
// is hidden behind a changed copy right above it, in one undoable step; with the node-edit tool
// only the marked characters of the edited text change. With nothing of that kind to work on the
// dialog shows the defaults of new text and changes only the text tool bar.
#include <gtest/gtest.h>

#include <algorithm>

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

// Runs the text information command from menu to undo list and checks what it leaves on the page.
// The fixture puts texts and boxes on the page, and Run sends the command while a hook hands the
// dialog to a TextInfoAnswer, which records what was shown and presses OK or Cancel. Tests that
// change objects take the page bytes before and after, find each copy through After, and compare
// the bytes again on undo and redo. Tool mode, selection and marked characters live in the shared
// view, so they must be set before Run.
constexpr UINT ID_TEXT_INFO = 3286;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

// The face field holds code page 932 bytes while the expected names are UTF-8 literals, so the
// name is converted before comparing.
std::string FaceOf(const TextChar& ch) { return Cp932ToUtf8(FaceNameOf(ch)); }

// The helpers hand new objects over to the document through AddObject and return plain pointers
// for the tests to look at. Objects stand on the page in the order of these calls, and After
// relies on that order.
class TextInfoAction : public ViewTest {
 protected:
  // Builds a text whose characters share one size and face. Glyphs are generated on both sides of
  // the layout, the second time for the places the layout gave the characters.
  CObjText* Text(const std::string& utf8, CPoint anchor, LONG size = 5000, const char* face = "IPAゴシック") {
    auto t = vel::test::TextOf(vel::test::CharsOf(utf8, size, face));
    t->m_anchor = anchor;
    t->RegenerateGlyphs(&view->m_screenMapper);
    LayoutTextLines(*t);
    t->RegenerateGlyphs(&view->m_screenMapper);
    return static_cast<CObjText*>(AddObject(doc, t.release()));
  }
  // Gap 7, line gap 9 and alignment 2 all differ from one another, so a dialog field filled from
  // the wrong member shows up in the comparison.
  CTextBox* Box(const std::string& text, LONG height, const char* face) {
    auto* b = new CTextBox;
    b->m_position = CRect(60000, 10000, 90000, 30000);
    b->m_text = text;
    b->m_height = height;
    CopyFaceName(b->m_faceName, Utf8ToCp932(face));
    CopyFaceName(b->m_faceName2, Utf8ToCp932(face));
    b->m_charGap = 7;
    b->m_lineGap = 9;
    b->m_alignment = 2;
    return static_cast<CTextBox*>(AddObject(doc, b));
  }
  const CDrawObjList& Page() { return doc->GetCurrentPage()->m_objects; }
  // Returns the object directly above p in page order, which is where the command puts a copy. The
  // result is null when p is not on the page or is the topmost object, so callers assert on it
  // before use.
  CDrawObj* After(CDrawObj* p) {
    const auto at = std::find(Page().begin(), Page().end(), p);
    return at == Page().end() || std::next(at) == Page().end() ? nullptr : *std::next(at);
  }
  // Runs the command with the dialog answered.
  void Run(TextInfoAnswer& answer) {
    // The hook holds the answer by reference and is gone when Run returns, so each Run answers
    // just its own dialog.
    vel::DialogHook hook(CCharInfoDlg::IDD, [&](CWnd* d) { answer(d); });
    program->Command(ID_TEXT_INFO);
  }
};

// The two texts start at different sizes and have a rectangle between them. This shows that the
// typed size is a target for both texts, not a factor, and that other objects are passed over.
TEST_F(TextInfoAction, TwoTextsAreReplacedByResizedCopiesAboveThemAndOneStepBringsThemBack) {
  CObjText* first = Text("Ab", CPoint(10000, 10000));
  CObjPoly* rect = static_cast<CObjPoly*>(AddObject(doc, MakeRect(0, 40000, 20000, 60000)));
  CObjText* second = Text("xyz", CPoint(10000, 70000), 4000);
  const std::string before = PageBytes(doc);
  view->m_selection = {first, rect, second};
  ASSERT_TRUE(program->IsEnabled(ID_TEXT_INFO));
  TextInfoAnswer answer;
  answer.newSize = "10";
  Run(answer);
  ASSERT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.size, "5.0");  // the first text's first character, in millimetres
  ASSERT_EQ(view->GetUndoCount(), 1);

  CDrawObj* copy1 = After(first);
  CDrawObj* copy2 = After(second);
  ASSERT_TRUE(copy1 && copy2);
  // The extra parentheses keep the comma inside the braces from splitting the macro argument.
  EXPECT_EQ(view->m_selection, (CDrawObjList{copy1, copy2}));  // the rectangle left the selection
  EXPECT_TRUE(first->m_bHidden);
  EXPECT_TRUE(second->m_bHidden);
  EXPECT_FALSE(rect->m_bHidden);
  for (CDrawObj* p : {copy1, copy2}) {
    auto* t = dynamic_cast<CObjText*>(p);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->m_bHidden);
    for (int i = 0; i < t->m_charCount; ++i) {
      // Heights are in thousandths of a millimetre, so 10 becomes 10000. The first text grows by a
      // factor of 2 from 5000 and the second by 2.5 from 4000; width follows height because the
      // characters were square.
      EXPECT_EQ(t->CharAt(i).height, 10000) << i;
      EXPECT_EQ(t->CharAt(i).width, 10000) << i;
    }
  }
  // The texts themselves are as they were.
  EXPECT_EQ(first->CharAt(0).height, 5000);
  EXPECT_EQ(second->CharAt(0).height, 4000);
  const CUndoRecord& rec = *view->GetUndoList().back();
  EXPECT_EQ(rec.m_nCode, 22);
  // The record pairs each original with its copy, original first.
  EXPECT_EQ(rec.m_objects, (CDrawObjList{first, copy1, second, copy2}));

  const std::string after = PageBytes(doc);
  // Without this check, a command that changed nothing would pass the byte comparisons that
  // follow.
  EXPECT_NE(after, before);
  const CDrawObjList selBefore{first, second}, selAfter{copy1, copy2};
  WalkUndoRedo(view, doc, before, &selBefore, after, &selAfter);
  // And through the Edit menu.
  program->Command(ID_EDIT_UNDO);
  // A single undo must be enough here, which relies on the walk above ending with the step
  // applied.
  EXPECT_EQ(PageBytes(doc), before);
  program->Command(ID_EDIT_REDO);
  EXPECT_EQ(PageBytes(doc), after);
}

TEST_F(TextInfoAction, ATextBoxFirstShowsItsSettingsAndBothObjectsChange) {
  CTextBox* box = Box("箱の\r\n文字", 6000, "IPA明朝");
  CObjText* text = Text("Ab", CPoint(10000, 10000));
  const std::string before = PageBytes(doc);
  // The box comes first, so the dialog reads its settings. Its 6000 shows as 6.0, where the text's
  // 5000 would have shown as 5.0.
  view->m_selection = {box, text};
  TextInfoAnswer answer;
  answer.newSize = "12";
  answer.newFace = "IPA Pゴシック";
  answer.newCharGap = "20";
  answer.newLineGap = "-3";
  // Alignment is the position of the button among left, centre, right and justify, so 1 picks
  // centre.
  answer.newAlignment = 1;
  Run(answer);
  ASSERT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.size, "6.0");
  EXPECT_EQ(answer.face, "IPA明朝");
  EXPECT_EQ(answer.charGap, "7");
  EXPECT_EQ(answer.lineGap, "9");
  EXPECT_EQ(answer.alignment, 2);
  EXPECT_EQ(answer.direction, 0);
  EXPECT_EQ(answer.sample, "箱の\r\n文字");

  auto* boxCopy = dynamic_cast<CTextBox*>(After(box));
  auto* textCopy = dynamic_cast<CObjText*>(After(text));
  ASSERT_TRUE(boxCopy && textCopy);
  EXPECT_TRUE(box->m_bHidden);
  EXPECT_EQ(boxCopy->m_height, 12000);
  EXPECT_EQ(boxCopy->FaceUtf8(), "IPA Pゴシック");
  EXPECT_EQ(boxCopy->m_charGap, 20);
  EXPECT_EQ(boxCopy->m_lineGap, -3);
  EXPECT_EQ(boxCopy->m_alignment, 1);
  // The dialog's sample shows the box's characters, but the copy must keep the wording and take
  // just the settings.
  EXPECT_EQ(boxCopy->m_text, box->m_text);
  EXPECT_EQ(textCopy->CharAt(0).height, 12000);
  EXPECT_EQ(FaceOf(textCopy->CharAt(0)), "IPA Pゴシック");
  EXPECT_EQ(textCopy->m_charGap, 20);
  EXPECT_EQ(textCopy->m_lineGap, -3);
  EXPECT_EQ(textCopy->m_alignment, 1);
  EXPECT_EQ(view->GetUndoList().back()->m_objects, (CDrawObjList{box, boxCopy, text, textCopy}));
  const std::string after = PageBytes(doc);
  WalkUndoRedo(view, doc, before, nullptr, after, nullptr);
}

TEST_F(TextInfoAction, CancelAndSelectionsWithoutTextsChangeNothingAndLeaveNoStep) {
  CObjText* text = Text("Ab", CPoint(10000, 10000));
  CObjPoly* rect = static_cast<CObjPoly*>(AddObject(doc, MakeRect(0, 40000, 20000, 60000)));
  const std::string before = PageBytes(doc);
  const size_t objects = Page().size();
  // Cancel.
  view->m_selection = {text};
  TextInfoAnswer answer;
  // A size is typed although Cancel follows, so a dialog that wrote its values regardless would
  // alter the page bytes.
  answer.newSize = "20";
  answer.ok = false;
  Run(answer);
  EXPECT_EQ(answer.calls, 1);
  // No text among the selection: the action itself is refused without a dialog, and with the node
  // tool a first selected object that is not a text is too.
  int dialogs = 0;
  {
    vel::DialogHook hook(CCharInfoDlg::IDD, [&](CWnd*) { ++dialogs; });
    view->m_selection = {rect};
    // The action is called directly by its number, the same one the undo record carries in
    // m_nCode, so the menu's enabling cannot hide a wrong answer.
    EXPECT_FALSE(view->DoAction(22));
    view->m_toolMode = kToolNodeEdit;
    // The order matters: the text is second, and the node tool goes by the first object. With the
    // select tool this same mix is accepted.
    view->m_selection = {rect, text};
    EXPECT_FALSE(view->DoAction(22));
    view->m_toolMode = kToolSelect;
  }
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_EQ(PageBytes(doc), before);
  // A copy left behind after Cancel would raise this count.
  EXPECT_EQ(Page().size(), objects);
  EXPECT_FALSE(text->m_bHidden);
}

TEST_F(TextInfoAction, WithTheNodeToolOnlyTheMarkedCharactersChangeAndTheToolGoesOnWithTheCopy) {
  CObjText* text = Text("abcde", CPoint(10000, 10000), 5000, "IPAゴシック");
  // The text has to be selected before the node tool starts, because the tool takes the object it
  // edits from the selection. The assertion below confirms it did.
  program->Command(32875);  // select tool
  view->Select(text);
  program->Command(32869);  // node edit tool, on the selected text
  ASSERT_EQ(view->m_nodeTool.m_pEditObj, text);
  // Indices 1 to 3 of five are marked, out of order, which leaves characters 0 and 4 at each end
  // to prove that unmarked ones keep their size and face.
  view->m_textNodeSelection = {3, 1, 2};
  const std::string before = PageBytes(doc);
  ASSERT_TRUE(program->IsEnabled(ID_TEXT_INFO));
  TextInfoAnswer answer;
  answer.newSize = "8";
  answer.newFace = "IPA明朝";
  Run(answer);
  ASSERT_EQ(answer.calls, 1);
  // The first character marked (index 3) gives the size and face shown.
  EXPECT_EQ(answer.size, "5.0");
  EXPECT_EQ(answer.face, "IPAゴシック");
  auto* copy = dynamic_cast<CObjText*>(After(text));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(text->m_bHidden);
  for (int i = 0; i < copy->m_charCount; ++i) {
    const bool marked = i >= 1 && i <= 3;
    EXPECT_EQ(copy->CharAt(i).height, marked ? 8000 : 5000) << i;
    EXPECT_EQ(copy->CharAt(i).width, marked ? 8000 : 5000) << i;
    EXPECT_EQ(FaceOf(copy->CharAt(i)), marked ? "IPA明朝" : "IPAゴシック") << i;
  }
  // The original is now hidden, so a tool still pointing at it would edit something the user
  // cannot see. The marks belonged to the original and are dropped.
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, copy);
  EXPECT_TRUE(view->m_textNodeSelection.empty());
  EXPECT_EQ(view->m_selection, (CDrawObjList{copy}));
  ASSERT_EQ(view->GetUndoCount(), 1);
  EXPECT_EQ(view->GetUndoList().back()->m_objects, (CDrawObjList{text, copy}));
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), after);
}

// Three page states are kept: before, after the resize, and after the change of direction and
// face. Each undo or redo must land exactly on the neighbouring state.
TEST_F(TextInfoAction, TwoStepsOnOneTextUnwindInReverse) {
  CObjText* text = Text("Ab", CPoint(10000, 10000));
  const std::string before = PageBytes(doc);
  view->m_selection = {text};
  TextInfoAnswer grow;
  grow.newSize = "9";
  Run(grow);
  const std::string afterFirst = PageBytes(doc);
  TextInfoAnswer turn;
  // Direction counts horizontal as 0 and vertical as 1. No size is given, so the 9.0 from the
  // first step stays.
  turn.newDirection = 1;
  turn.newFace = "IPA明朝";
  Run(turn);
  EXPECT_EQ(turn.size, "9.0");  // the second step starts from the first one's copy
  const std::string afterSecond = PageBytes(doc);
  ASSERT_EQ(view->GetUndoCount(), 2);
  // After each step the selection holds the newest copy, so this is the copy of the first step's
  // copy.
  auto* last = dynamic_cast<CObjText*>(view->m_selection.front());
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->m_bVertical);
  EXPECT_EQ(FaceOf(last->CharAt(0)), "IPA明朝");
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), afterFirst);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), afterFirst);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), afterSecond);
}

TEST_F(TextInfoAction, TheCommandIsOfferedWithTheTextToolsForTextsOrNothingAndRunsTheActionOnlyOnTexts) {
  CObjText* text = Text("Ab", CPoint(10000, 10000));
  CObjPoly* rect = static_cast<CObjPoly*>(AddObject(doc, MakeRect(0, 40000, 20000, 60000)));
  // Each row sets the tool, selection and marked characters, then says whether the command is
  // offered and whether it works on the text. With the text tool even a selected text opens the
  // defaults.
  const struct {
    int tool;
    CDrawObjList selection;
    std::vector<UINT> marked;
    bool enabled;
    bool action;  // the command changes the selected text; else it opens the defaults
  } cases[] = {
      {kToolSelect, {text}, {}, true, true},
      {kToolSelect, {rect, text}, {}, true, true},
      {kToolSelect, {}, {}, true, false},
      {kToolSelect, {rect}, {}, false, false},
      {kToolText, {text}, {}, true, false},
      {kToolText, {}, {}, true, false},
      {kToolNodeEdit, {text}, {0}, true, true},
      {kToolNodeEdit, {text}, {}, true, false},  // no marked character: the defaults
      {kToolNodeEdit, {}, {}, false, false},
      {kToolLine, {text}, {}, false, false},
      {kToolBasicShape, {}, {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool << " selected " << c.selection.size() << " marked "
                                    << c.marked.size());
    view->m_toolMode = c.tool;
    view->m_selection = c.selection;
    view->m_textNodeSelection = c.marked;
    // The tool mode is set directly rather than by command, so the edited object has to be
    // supplied by hand too.
    if (c.tool == kToolNodeEdit) view->m_nodeTool.m_pEditObj = c.selection.empty() ? nullptr : text;
    EXPECT_EQ(program->IsEnabled(ID_TEXT_INFO), c.enabled);
    if (!c.enabled) continue;
    const int steps = view->GetUndoCount();
    TextInfoAnswer answer;
    // Cancel also keeps the rows apart: OK would store "Ab" as the sample, and later rows that
    // open the defaults would then look as if they showed the text.
    answer.ok = false;  // what opened is seen by what it shows
    Run(answer);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.sample == "Ab", c.action);  // a text shows its own characters
    EXPECT_EQ(view->GetUndoCount(), steps);
  }
}

TEST_F(TextInfoAction, TheDefaultsDialogChangesOnlyTheTextToolBarAndTheStoredSample) {
  CObjText* text = Text("Ab", CPoint(10000, 10000));
  CTextToolBar& bar = program->main->m_wndTextBar;
  ASSERT_TRUE(bar.SelectFace("IPAゴシック"));
  bar.m_heightText = "8";
  bar.SetCharGap(5);
  bar.SetLineGap(6);
  // The bar's list need not be in the dialog's order: faces it lacks move the rest up, by more
  // entries than one face has.
  ASSERT_GE(bar.m_wndFont.FindString(-1, "IPA明朝 ("), 8);
  // The assertion above makes sure the eight rows removed all lie before IPA明朝, so that face is
  // still in the list. Row 0 is deleted each time because the rest move up.
  for (int i = 0; i < 8; ++i) bar.m_wndFont.DeleteString(0);
  ASSERT_TRUE(bar.SelectFace("IPAゴシック"));
  // A null value removes the stored entry, so the dialog falls back to its built-in sample.
  WriteProfileString("CharInfo Section", "CharInfoDlg Sample String", nullptr);
  const std::string before = PageBytes(doc);
  view->m_selection.clear();
  view->m_nTextAlign = 2;
  view->m_nTextDirection = 0;  // new text is vertical
  TextInfoAnswer answer;
  answer.newFace = "IPA明朝";
  answer.newSize = "12.5";
  answer.newCharGap = "15";
  answer.newLineGap = "25";
  answer.newSample = "見本";
  Run(answer);
  ASSERT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.sample, "ｳﾞｪﾛｰﾗ");
  EXPECT_EQ(answer.size, "8.0");
  EXPECT_EQ(answer.face, "IPAゴシック");
  EXPECT_EQ(answer.charGap, "5");
  EXPECT_EQ(answer.lineGap, "6");
  EXPECT_EQ(answer.alignment, 2);
  // The view and the dialog count direction in opposite ways: 0 in the view is vertical, which is
  // the dialog's second button, index 1.
  EXPECT_EQ(answer.direction, 1);
  EXPECT_EQ(bar.m_faceName, "IPA明朝");
  // Looks up the face of the row actually selected in the shortened list. A row number carried
  // over from the dialog's list would pick another face.
  EXPECT_EQ(bar.m_wndFont.GetEntry(bar.m_wndFont.GetCurSel())->face, "IPA明朝");
  EXPECT_EQ(bar.m_heightText, "12.5");
  EXPECT_EQ(bar.GetCharGap(), 15);
  EXPECT_EQ(bar.GetLineGap(), 25);
  EXPECT_EQ(GetProfileString("CharInfo Section", "CharInfoDlg Sample String", ""), "見本");
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_FALSE(text->m_bHidden);

  // Cancel changes neither the bar nor the sample.
  TextInfoAnswer cancel;
  cancel.newFace = "IPAゴシック";
  cancel.newSize = "30";
  cancel.newSample = "別";
  cancel.ok = false;
  Run(cancel);
  EXPECT_EQ(cancel.sample, "見本");
  EXPECT_EQ(bar.m_faceName, "IPA明朝");
  EXPECT_EQ(bar.m_heightText, "12.5");
  EXPECT_EQ(GetProfileString("CharInfo Section", "CharInfoDlg Sample String", ""), "見本");
}

TEST_F(TextInfoAction, WithTheTextToolTheCaretComesBackWhereItWasSaved) {
  program->Command(32872);  // text tool
  view->SetFocus();
  view->CreateTextCaret();
  // The position is set before the dialog opens and must read the same once it has closed.
  view->SetCaretPos(CPoint(30, 40));
  TextInfoAnswer answer;
  answer.newSize = "20";
  Run(answer);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_EQ(view->GetCaretPos(), CPoint(30, 40));
  EXPECT_EQ(program->main->m_wndTextBar.m_heightText, "20");
}

TEST_F(TextInfoAction, OnATextTheSampleIsItsTextAndOkStoresIt) {
  CObjText* text = Text("AB\nC", CPoint(10000, 10000));
  view->m_selection = {text};
  // Nothing is typed, so OK alone has to store the sample.
  TextInfoAnswer answer;
  Run(answer);
  // The text separates lines with a bare line feed, while the edit field and the stored sample use
  // carriage return and line feed.
  EXPECT_EQ(answer.sample, "AB\r\nC");
  EXPECT_EQ(GetProfileString("CharInfo Section", "CharInfoDlg Sample String", ""), "AB\r\nC");
}

}  // namespace
}  // namespace vtest
