// The text-box tool's in-place edit in its rich edit control (opened on a box, typed into,
// committed into the box by a click away, a new box dragged out), and the edit-text dialog applied
// to a text object and a text box; each change undone and redone.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "dialogs/text_edit_dlg.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/messages.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_const.h"
#include "res/cursors.h"
#include "tests/text/text_test_util.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"
#include "text/text_box.h"

namespace vtest {
namespace {

constexpr UINT ID_EDIT_TEXT = 32998;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

class TextBoxTool : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->m_nUndoLimit = 0;
    view->m_bSnapToGrid = FALSE;
    view->m_bSnapToGuides = FALSE;
  }
  CTextBox* AddBox(const std::string& text, CRect where, int alignment = 0) {
    auto* box = new CTextBox;
    box->m_position = where;
    box->m_height = 5000;
    box->m_alignment = alignment;
    box->m_text = text;
    AddObject(doc, box);
    return box;
  }
  CRichEditCtrl* Editor() { return view->m_textBoxTool.GetEditControl(); }
  std::string Shown() {
    std::string s;
    if (Editor()) Editor()->GetWindowText(s);
    return s;
  }
  // Types at the end of the editor's text as a commit of the input method would put it in.
  void TypeAtEnd(const std::string& utf8) {
    const long end = Editor()->GetTextLength();
    Editor()->SetSel(end, end);
    vel::SimulateImeCommit(Editor(), utf8);
  }
  void Click(CPoint device) {
    vel::SimulateMouseDown(view, vel::MouseButton::Left, device);
    vel::SimulateMouseUp(view, vel::MouseButton::Left, device);
  }
  void Drag(CPoint from, CPoint to) {
    vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
    vel::SimulateMouseMove(view, to, MK_LBUTTON);
    vel::SimulateMouseUp(view, vel::MouseButton::Left, to);
  }
};

TEST_F(TextBoxTool, AnExistingBoxIsEditedInPlaceCommittedAndUndone) {
  CTextBox* box = AddBox("一行目\r\n二行目", CRect(20000, 20000, 80000, 50000), 1);
  view->Select(box);
  // What the select tool's double click on a box does.
  view->m_textBoxTool.EditSelected(view);
  ASSERT_EQ(view->m_toolMode, kToolTextBox);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(view->m_bInPlaceTextEdit);
  // The control keeps one CR between lines.
  EXPECT_EQ(Shown(), "一行目\r二行目");
  PARAFORMAT pf;
  Editor()->GetParaFormat(pf);
  EXPECT_EQ(pf.wAlignment, PFA_CENTER);

  // Kana and kanji committed and a line break.
  TypeAtEnd("かな");
  vel::SimulateKeyDown(Editor(), VK_RETURN, "\r");
  // The input method delivers nothing CP932 lacks; a character put in otherwise (a paste) becomes
  // "?" in the box.
  TypeAtEnd("漢字😀");
  Editor()->ReplaceSel("😀");
  const std::string old = PageBytes(doc);
  // A click away from every box commits and goes back to the select tool.
  Click(ToDevice(view, CPoint(150000, 150000)));
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_FALSE(view->m_bInPlaceTextEdit);
  EXPECT_EQ(box->m_text, "一行目\r\n二行目かな\r\n漢字?");
  const std::string now = PageBytes(doc);
  EXPECT_NE(now, old);

  program->Command(ID_EDIT_UNDO);
  EXPECT_EQ(box->m_text, "一行目\r\n二行目");
  EXPECT_EQ(PageBytes(doc), old);
  program->Command(ID_EDIT_REDO);
  EXPECT_EQ(PageBytes(doc), now);
}

// With the select tool, a double click on a selected text box opens it in place.
TEST_F(TextBoxTool, ADoubleClickOnASelectedBoxOpensItInPlace) {
  CTextBox* box = AddBox("開く", CRect(20000, 20000, 60000, 40000));
  view->Select(box);
  const CPoint inside = ToDevice(view, CPoint(40000, 30000));
  vel::SimulateMouseDown(view, vel::MouseButton::Left, inside);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, inside);
  vel::SimulateDoubleClick(view, vel::MouseButton::Left, inside);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, inside);
  EXPECT_EQ(view->m_toolMode, kToolTextBox);
  EXPECT_EQ(view->m_textBoxTool.m_pEditBox, box);
  EXPECT_EQ(Shown(), "開く");
}

TEST_F(TextBoxTool, ClearingABoxKeepsItsTextAndOtherBoxesOpenOnAClick) {
  CTextBox* first = AddBox("最初", CRect(20000, 20000, 60000, 40000));
  CTextBox* second = AddBox("二番目", CRect(20000, 60000, 60000, 80000), 7);
  view->Select(first);
  view->m_textBoxTool.EditSelected(view);
  Editor()->SetSel(0, -1);
  Editor()->ReplaceSel("");
  const int steps = view->GetUndoCount();
  // A click on the other box: the emptied one keeps its text, the other opens (left-aligned, as
  // its alignment is none of the three).
  Click(ToDevice(view, CPoint(40000, 70000)));
  EXPECT_EQ(first->m_text, "最初");
  EXPECT_EQ(view->GetUndoCount(), steps);
  EXPECT_EQ(view->m_textBoxTool.m_pEditBox, second);
  EXPECT_EQ(Shown(), "二番目");
  PARAFORMAT pf;
  Editor()->GetParaFormat(pf);
  EXPECT_EQ(pf.wAlignment, PFA_LEFT);
  // Another tool commits.
  TypeAtEnd("です");
  program->Command(32875);
  EXPECT_EQ(second->m_text, "二番目です");
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(TextBoxTool, ADraggedRectangleMakesANewBoxInBlackOnWhiteFill) {
  CTextBox* box = AddBox("箱", CRect(20000, 20000, 60000, 40000));
  view->Select(box);
  view->m_textBoxTool.EditSelected(view);
  program->main->SetCurrentColors(RGB(255, 255, 255), RGB(0, 0, 0), 1);
  const size_t objects = doc->GetCurrentPage()->m_objects.size();
  // A drag of no more than 10 units opens nothing; a larger one commits the open edit and opens
  // one for a new box.
  const CPoint a = ToDevice(view, CPoint(30000, 90000));
  Drag(a, a + CPoint(0, 40));
  EXPECT_EQ(view->m_textBoxTool.m_pEditBox, box);
  Drag(a, ToDevice(view, CPoint(90000, 120000)));
  EXPECT_TRUE(view->m_textBoxTool.m_bNewBox);
  vel::SimulateMouseMove(view, a);
  EXPECT_EQ(GetCursorId(GetCursor()), IDC_TEXT_BOX_TOOL);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Shown(), "");
  TypeAtEnd("新しい");
  vel::SimulateKeyDown(Editor(), VK_RETURN, "\r");
  TypeAtEnd("ﾊｺ");
  const std::string before = PageBytes(doc);
  Click(ToDevice(view, CPoint(150000, 150000)));
  ASSERT_EQ(doc->GetCurrentPage()->m_objects.size(), objects + 1);
  auto* made = dynamic_cast<CTextBox*>(doc->GetCurrentPage()->m_objects.back());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_text, "新しい\r\nﾊｺ");
  EXPECT_EQ(made->m_logbrush.lbColor, RGB(0, 0, 0));
  const CPoint from = DeviceToDoc(view, a), to = DeviceToDoc(view, ToDevice(view, CPoint(90000, 120000)));
  EXPECT_EQ(made->m_position, CRect(from, to));
  const std::string after = PageBytes(doc);
  program->Command(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(doc), before);
  program->Command(ID_EDIT_REDO);
  EXPECT_EQ(PageBytes(doc), after);
}

// The editor breaks its lines where the box does: a text that the box draws on one line stays on
// one line in the editor, all of it in view; lines the box cannot hold make the editor grow.
TEST_F(TextBoxTool, TheEditorShowsEveryLineOfTheBoxWithinItsSize) {
  CTextToolBar& bar = program->main->m_wndTextBar;
  bar.m_faceName = "ＭＳ 明朝";
  bar.m_heightText = "20";
  const std::string typed = "Box テキスト";
  // The text's width as the box draws it (its height in pixels, in its face).
  CSize extent;
  {
    CClientDC dc(view);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-view->DocToClientLength(20000), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS, DEFAULT_QUALITY, 0,
                                "ＭＳ 明朝"));
    CFont* pOld = dc.SelectObject(&font);
    extent = dc.GetTextExtent(typed);
    dc.SelectObject(pOld);
  }
  ASSERT_GT(extent.cx, 50);
  // A box as wide as the text and one line high.
  const LONG width = view->ClientToDocLength(extent.cx + 2),
             height = view->ClientToDocLength(extent.cy * 5 / 4);
  view->m_toolMode = kToolTextBox;
  Drag(ToDevice(view, CPoint(20000, 20000)), ToDevice(view, CPoint(20000 + width, 20000 + height)));
  bar.m_heightText = "8";
  ASSERT_NE(Editor(), nullptr);
  TypeAtEnd(typed);

  auto* edit = qobject_cast<QTextEdit*>(Editor()->Impl()->widget.data());
  ASSERT_NE(edit, nullptr);
  int lines = 0;
  for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) lines += b.layout()->lineCount();
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(edit->verticalScrollBar()->isVisible());
  EXPECT_LE(edit->document()->size().height(), edit->viewport()->height());
  EXPECT_EQ(edit->verticalScrollBar()->value(), 0);  // the first line is not scrolled away
  CRect least;
  Editor()->GetWindowRect(&least);

  // More than the box holds: the editor grows downwards, as wide as before, and keeps every line
  // in view; taken away again, it goes back to the box's size.
  vel::SimulateKeyDown(Editor(), VK_RETURN, "\r");
  TypeAtEnd(typed);
  CRect grown;
  Editor()->GetWindowRect(&grown);
  EXPECT_EQ(grown.TopLeft(), least.TopLeft());
  EXPECT_EQ(grown.Width(), least.Width());
  EXPECT_GT(grown.Height(), least.Height());
  EXPECT_LE(edit->document()->size().height(), edit->viewport()->height());
  EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
  Editor()->SetSel(static_cast<long>(QString::fromStdString(typed).size()), -1);
  Editor()->ReplaceSel("");
  CRect back;
  Editor()->GetWindowRect(&back);
  EXPECT_EQ(back, least);
}

// ---- the edit-text dialog -------------------------------------------------------------------------

// Answers the edit-text dialog: checks what it shows, puts the new text in and presses OK (or
// Cancel without a new text).
struct EditTextAnswer {
  std::string shown;
  std::string typed;
  bool ok = true;
  void operator()(CWnd* pDlg) {
    CWnd* pEdit = pDlg->GetDlgItem(CTextEditDlg::IDC_TEXT);
    ASSERT_NE(pEdit, nullptr);
    pEdit->GetWindowText(shown);
    if (!ok) {
      static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
      return;
    }
    // Enter breaks the line in the edit and leaves the dialog open.
    pEdit->SetFocus();
    vel::SimulateKeyDown(pEdit, VK_END, "", vel::kControl);
    vel::SimulateKeyDown(pEdit, VK_RETURN, "\r");
    std::string withBreak;
    pEdit->GetWindowText(withBreak);
    EXPECT_EQ(withBreak.size(), shown.size() + 1);
    pEdit->SetWindowText(typed);
    static_cast<CDialog*>(pDlg)->OnOK();
  }
};

TEST_F(TextBoxTool, TheEditTextDialogSetsATextAndIsUndone) {
  auto owned = vel::test::LaidOutText("あい\nう", 5000, view->m_screenMapper, vel::test::kGothic, 0, FALSE,
                                      {20000, 30000});
  CObjText* text = owned.release();
  AddObject(doc, text);
  view->Select(text);
  EXPECT_TRUE(program->IsEnabled(ID_EDIT_TEXT));
  const std::string old = PageBytes(doc);

  EditTextAnswer answer;
  answer.ok = false;
  {
    vel::DialogHook hook(CTextEditDlg::IDD, [&](CWnd* d) { answer(d); });
    const int steps = view->GetUndoCount();
    program->Command(ID_EDIT_TEXT);
    EXPECT_EQ(hook.Calls(), 1);
    EXPECT_EQ(view->GetUndoCount(), steps);  // Cancel changes nothing
    EXPECT_EQ(PageBytes(doc), old);
  }
  EXPECT_EQ(answer.shown, "あい\nう");

  answer.ok = true;
  answer.typed = "漢字\nかな😀ｶﾅ";
  {
    vel::DialogHook hook(CTextEditDlg::IDD, [&](CWnd* d) { answer(d); });
    program->Command(ID_EDIT_TEXT);
  }
  std::string got;
  text->GetText(got);
  EXPECT_EQ(got, "漢字\r\nかな?ｶﾅ");
  EXPECT_EQ(text->m_charCount, 8);
  const std::string now = PageBytes(doc);
  program->Command(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(doc), old);
  program->Command(ID_EDIT_REDO);
  EXPECT_EQ(PageBytes(doc), now);
}

TEST_F(TextBoxTool, TheEditTextDialogOnABoxAndAnEmptiedText) {
  CTextBox* box = AddBox("箱の\r\n文字", CRect(20000, 20000, 80000, 50000));
  view->Select(box);
  EditTextAnswer answer;
  answer.typed = "";
  {
    vel::DialogHook hook(CTextEditDlg::IDD, [&](CWnd* d) { answer(d); });
    program->Command(ID_EDIT_TEXT);
  }
  EXPECT_EQ(answer.shown, "箱の\n文字");
  EXPECT_EQ(box->m_text, "");
  program->Command(ID_EDIT_UNDO);
  EXPECT_EQ(box->m_text, "箱の\r\n文字");
  // Undoing an edit of a box leaves the selection as it was.
  ASSERT_EQ(view->m_selection.size(), 1u);
  EXPECT_EQ(view->m_selection.front(), box);
}

// An outline converted from a text keeps the text: the dialog edits it, the outline is built again
// from the edited characters, and Undo brings the old outline back.
TEST_F(TextBoxTool, TheEditTextDialogRebuildsAnOutlineFromItsText) {
  auto owned = vel::test::LaidOutText("あい", 5000, view->m_screenMapper, vel::test::kGothic, 0, FALSE,
                                      {20000, 30000});
  CObjText* text = owned.release();
  AddObject(doc, text);
  view->Select(text);
  ASSERT_TRUE(view->DoAction(28));
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* outline = dynamic_cast<CObjPoly*>(view->m_selection.front());
  ASSERT_NE(outline, nullptr);
  ASSERT_NE(outline->m_pSourceText, nullptr);
  EXPECT_TRUE(program->IsEnabled(ID_EDIT_TEXT));
  const std::string old = PageBytes(doc);
  const size_t oldNodes = outline->m_nodes.size();

  EditTextAnswer answer;
  answer.typed = "あいう";
  {
    vel::DialogHook hook(CTextEditDlg::IDD, [&](CWnd* d) { answer(d); });
    program->Command(ID_EDIT_TEXT);
  }
  EXPECT_EQ(answer.shown, "あい");
  std::string source;
  outline->m_pSourceText->GetText(source);
  EXPECT_EQ(source, "あいう");
  EXPECT_GT(outline->m_nodes.size(), oldNodes);  // the third character's outline joined it
  const std::string now = PageBytes(doc);
  program->Command(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(doc), old);
  program->Command(ID_EDIT_REDO);
  EXPECT_EQ(PageBytes(doc), now);
}

}  // namespace
}  // namespace vtest
