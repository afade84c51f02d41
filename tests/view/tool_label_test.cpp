// The label tool: a drag makes the label field the label bar's list has chosen (fixed text, serial
// number, a field of a table or of the address book, a field of a text file), as high as the
// dragged rectangle, selected and undoable; without a chosen field, or with a drag too short,
// nothing is made. A field given to a label picked with the select tool is not the tool's. The
// alignment and height actions take labels as texts; the older clipboard format pastes labels
// without their database fields; a double click on a label does nothing yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/text_attribute.h"
#include "labels/label_settings_dlg.h"
#include "labels/label_source.h"
#include "labels/label_text_box.h"
#include "labels/label_tool_bar.h"
#include "model/obj_group.h"
#include "platform/framework/cursor.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/ole_data.h"
#include "platform/framework/window_seams.h"
#include "res/cursors.h"
#include "tests/common/test_env.h"
#include "tests/text/text_test_util.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"
#include "text/text_layout.h"
#include "view/tool.h"

namespace vtest {
namespace {

constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_ALIGN_CENTER = 32908;
constexpr char kNoField[] = "ﾌｨｰﾙﾄﾞが選択されていません。";
constexpr char kLabelsNotPasted[] = "ﾗﾍﾞﾙの貼り付けができません。";

class ToolLabel : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->m_bSnapToGrid = FALSE;
    view->m_nUndoLimit = 0;
    bar = &program->main->m_wndLabelBar;
    std::filesystem::copy_file(vel::test::DataFile("labels/customers-jet4.mdb"), dir / "customers.mdb");
    std::filesystem::copy_file(vel::test::DataFile("labels/addressbook-jet4.mdb"), dir / "VellAddr.mdb");
  }
  // The view's source opened as label creation opens it, the label bar filled, the label tool current.
  void UseDatabase(const std::string& file, const std::string& table) {
    view->m_nLabelSource = kLabelSourceDatabase;
    view->m_strLabelDBPath = (dir / file).string();
    view->m_strLabelTable = table;
    view->m_strLabelSQL = LabelTableSQL(table);
    view->m_bLabelMode = view->OpenLabelDataSource();
    ASSERT_TRUE(view->m_bLabelMode);
    Ready();
  }
  void UseTextFile() {
    vel::test::WriteFileBytes(dir / "people.csv", "Ann,1,Tokyo\nBob,2,Osaka\n");
    view->m_nLabelSource = kLabelSourceText;
    view->m_strLabelDBPath = (dir / "people.csv").string();
    view->m_nSeparator = 2;
    view->m_strSeparator = ",";
    view->m_bLabelMode = view->OpenLabelDataSource();
    ASSERT_TRUE(view->m_bLabelMode);
    Ready();
  }
  void Ready() {
    program->main->UpdateLabelBar(TRUE);
    ASSERT_EQ(bar->m_pView, view);
    view->m_toolMode = kToolLabel;
  }
  const CDrawObjList& Page() { return doc->GetCurrentPage()->m_objects; }
  // The label a drag made: the newest object of the page.
  CLabelTextBox* Newest() { return Page().empty() ? nullptr : dynamic_cast<CLabelTextBox*>(Page().back()); }
  // The label a drag between two document points makes, and the rectangle it was given.
  CLabelTextBox* DragLabel(POINT from, POINT to, CRect* pRect = nullptr) {
    const size_t before = Page().size();
    Drag(view, from, to);
    if (Page().size() != before + 1) return nullptr;
    if (pRect) {
      *pRect = CRect(view->m_labelTool.m_ptPressed, view->m_labelTool.m_ptCurrent);
      pRect->NormalizeRect();
    }
    return Newest();
  }
  // The characters of a text, without the line breaks its frame made.
  static std::string Shown(const CObjText* t) {
    std::string s, out;
    t->GetText(s);
    for (char c : s)
      if (c != '\r' && c != '\n') out += c;
    return out;
  }
  // A label field on the page with characters of its own.
  CLabelTextBox* AddLabel(LabelKind kind, const std::string& field, const std::string& text, POINT at) {
    auto* label = new CLabelTextBox;
    label->m_chars = vel::test::CharsOf(text, 5000);
    label->m_charCount = label->m_charCapacity = static_cast<int>(label->m_chars.size());
    label->m_anchor = at;
    label->m_position = CRect(at.x, at.y, at.x + 20000, at.y + 5000);
    label->m_nKind = kind;
    label->m_strField = field;
    label->m_strText = text;
    label->RegenerateGlyphs(&view->m_screenMapper);
    LayoutTextLines(*label);
    label->RegenerateGlyphs(&view->m_screenMapper);
    AddObject(doc, label);
    return label;
  }

  vel::test::TempDir dir;
  CLabelToolBar* bar = nullptr;
};

TEST_F(ToolLabel, EveryChoiceOfTheListMakesItsKindOfLabelInTheDraggedRectangle) {
  struct Case {
    const char* source;
    int entry;
    LabelKind kind;
    const char* field;
    const char* text;
  };
  const Case cases[] = {
      {"customers", 0, kLabelFixedText, "", "固定"},
      {"customers", 1, kLabelSerialNumber, "", "ｼﾘｱﾙ"},
      {"customers", 3, kLabelDatabaseField, "Name", "Customers.Name"},
      // The address book shows the field's display name and prints its column.
      {"address book", 3, kLabelDatabaseField, "Name", "名前"},
      {"address book", 0, kLabelFixedText, "", "固定"},
      {"text file", 0, kLabelTextFileField, "ﾌｨｰﾙﾄﾞ1", "ﾌｨｰﾙﾄﾞ1"},
      {"text file", 2, kLabelTextFileField, "ﾌｨｰﾙﾄﾞ3", "ﾌｨｰﾙﾄﾞ3"},
  };
  LONG y = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " entry " + std::to_string(c.entry));
    const std::string source = c.source;
    if (source == "customers")
      UseDatabase("customers.mdb", "Customers");
    else if (source == "address book")
      UseDatabase("VellAddr.mdb", "Items");
    else
      UseTextFile();
    bar->m_wndFieldCombo.ChooseItem(c.entry);
    ASSERT_FALSE(bar->m_bFieldSync);
    const int steps = view->GetUndoCount();
    CRect rect;
    // Dragged up and to the left: the rectangle is the same.
    CLabelTextBox* label = DragLabel({90000, y + 14000}, {30000, y}, &rect);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_nKind, c.kind);
    EXPECT_EQ(label->m_strField, c.field);
    EXPECT_EQ(label->m_strText, c.text);
    EXPECT_EQ(Shown(label), c.text);
    EXPECT_TRUE(label->m_bWrap);
    EXPECT_EQ(label->m_frame, rect);
    EXPECT_EQ(label->m_frameQuad[2].x, rect.right);
    EXPECT_EQ(label->m_frameQuad[2].y, rect.bottom);
    EXPECT_EQ(view->m_selection, CDrawObjList{label});
    EXPECT_EQ(view->GetUndoCount(), steps + 1);
    EXPECT_EQ(view->m_labelTool.m_pEditText, label);
    // As high as the rectangle, as far as the text bar's whole millimetres tell, and the bar shows it.
    ASSERT_GT(label->m_charCount, 0);
    for (int i = 0; i < label->m_charCount; ++i)
      EXPECT_EQ(label->CharAt(i).height, program->main->GetFontHeight());
    EXPECT_LE(std::abs(program->main->GetFontHeight() - rect.Height()), 1000);
    EXPECT_EQ(view->m_toolMode, kToolLabel);
    y += 20000;
  }
}

TEST_F(ToolLabel, WithoutAChosenFieldTheDatabaseGetsNoLabelAndSaysSo) {
  UseDatabase("customers.mdb", "Customers");
  bar->m_wndFieldCombo.SetCurSel(-1);
  const std::string before = PageBytes(doc);
  vel::MessageBoxScript script({IDOK});
  Drag(view, {30000, 30000}, {90000, 45000});
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, kNoField);
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_TRUE(view->m_selection.empty());
  EXPECT_EQ(view->m_labelTool.m_pEditText, nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(view->HasFeedback());
}

TEST_F(ToolLabel, AShortDragMakesNothingAndTheNextOneALabel) {
  UseDatabase("customers.mdb", "Customers");
  bar->m_wndFieldCombo.ChooseItem(0);
  const CPoint at = ToDevice(view, CPoint(40000, 40000));
  DragDevice(view, at, at + CPoint(9, -9));
  EXPECT_TRUE(Page().empty());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(view->HasFeedback());
  // Ten pixels in one direction are enough.
  DragDevice(view, at, at + CPoint(0, 10));
  ASSERT_NE(Newest(), nullptr);
  EXPECT_EQ(Newest()->m_nKind, kLabelFixedText);
}

TEST_F(ToolLabel, ARectangleOfLessThanTwoTenthsOfAMillimetreMakesALabelThatDoesNotWrap) {
  UseDatabase("customers.mdb", "Customers");
  bar->m_wndFieldCombo.ChooseItem(1);
  // Ten document units a pixel: a drag of 15 pixels spans 150 units.
  CCoordMapper& m = view->m_screenMapper;
  m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 0.001;
  m.m_zoom = 100.0;
  m.m_originX = m.m_originY = 0;
  view->ScrollToPosition(CPoint(0, 0));
  Repaint(view);
  const CPoint from = ToDevice(view, CPoint(3000, 3000));
  const size_t before = Page().size();
  const int height = program->main->GetFontHeight();
  ASSERT_GT(height, 0);
  DragDevice(view, from, from + CPoint(15, 15));
  ASSERT_EQ(Page().size(), before + 1);
  CLabelTextBox* label = Newest();
  ASSERT_NE(label, nullptr);
  const CPoint pressed = view->m_labelTool.m_ptPressed;
  EXPECT_LT(std::abs(view->m_labelTool.m_ptCurrent.x - pressed.x), 200);
  EXPECT_FALSE(label->m_bWrap);
  // It grows from the pressed point with its characters.
  EXPECT_EQ(label->m_anchor, pressed);
  EXPECT_EQ(label->m_frame.TopLeft(), pressed);
  EXPECT_EQ(label->m_nKind, kLabelSerialNumber);
  EXPECT_EQ(Shown(label), "ｼﾘｱﾙ");
  // The empty place gives the characters no height: they keep the text bar's.
  EXPECT_EQ(label->CharAt(0).height, height);
  EXPECT_EQ(program->main->GetFontHeight(), height);
  Repaint(view);

  // Nor does a rectangle that wraps but is lower than the bar's smallest height.
  const CPoint wide = ToDevice(view, CPoint(3000, 8000));
  DragDevice(view, wide, wide + CPoint(60, 5));
  CLabelTextBox* flat = Newest();
  ASSERT_NE(flat, label);
  EXPECT_TRUE(flat->m_bWrap);
  EXPECT_EQ(flat->CharAt(0).height, height);
}

TEST_F(ToolLabel, APlacedLabelIsOneUndoStep) {
  UseDatabase("VellAddr.mdb", "Items");
  bar->m_wndFieldCombo.ChooseItem(3);
  AddObject(doc, MakeRect(0, 0, 10000, 10000));
  const std::string before = PageBytes(doc);
  const CDrawObjList none;
  CLabelTextBox* label = DragLabel({30000, 30000}, {90000, 42000});
  ASSERT_NE(label, nullptr);
  const std::string after = PageBytes(doc);
  const CDrawObjList made{label};
  WalkUndoRedo(view, doc, before, &none, after, &made);
}

TEST_F(ToolLabel, ShowsTheLabelCursorAndTheDraggedRectangleInTheStatusBar) {
  UseDatabase("customers.mdb", "Customers");
  bar->m_wndFieldCombo.ChooseItem(0);
  const CPoint from = ToDevice(view, CPoint(30000, 40000));
  const CPoint to = ToDevice(view, CPoint(80000, 65000));
  vel::SimulateMouseMove(view, from);
  EXPECT_EQ(GetCursorId(GetCursor()), IDC_LABEL_TOOL);
  vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
  vel::SimulateMouseMove(view, to, MK_LBUTTON);
  EXPECT_TRUE(view->HasFeedback());
  CRect rect(view->m_labelTool.m_ptPressed, view->m_labelTool.m_ptCurrent);
  rect.NormalizeRect();
  std::string x, y, w, h;
  view->FormatLength(x, rect.left, 0);
  view->FormatLength(y, rect.top, 0);
  view->FormatLength(w, rect.Width(), 0);
  view->FormatLength(h, rect.Height(), 0);
  EXPECT_EQ(PaneText(*program, 33064), " " + x + "," + y);
  EXPECT_EQ(PaneText(*program, 33063), " " + w + " x " + h);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, to);
  EXPECT_FALSE(view->HasFeedback());
  ASSERT_NE(Newest(), nullptr);
  EXPECT_EQ(Newest()->m_frame, rect);
}

TEST_F(ToolLabel, AFieldGivenToAPickedLabelLeavesTheNextLabelEmptyUntilTheToolChoosesOne) {
  UseDatabase("customers.mdb", "Customers");
  bar->m_wndFieldCombo.ChooseItem(3);
  CLabelTextBox* first = DragLabel({30000, 30000}, {90000, 42000});
  ASSERT_NE(first, nullptr);
  // The select tool gives the picked label another field; the bar now follows the selection.
  view->OnToolSelect();
  EXPECT_EQ(view->m_selection, CDrawObjList{first});  // the last label made is selected
  bar->m_wndFieldCombo.ChooseItem(2);
  ASSERT_TRUE(bar->m_bFieldSync);
  EXPECT_EQ(first->m_strField, "CustomerID");

  view->m_toolMode = kToolLabel;
  CLabelTextBox* empty = DragLabel({30000, 60000}, {90000, 72000});
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->m_nKind, kLabelDatabaseField);
  EXPECT_EQ(empty->m_strField, "");
  EXPECT_EQ(empty->m_strText, "");
  EXPECT_EQ(empty->m_charCount, 0);
  EXPECT_EQ(first->m_strField, "CustomerID");

  bar->m_wndFieldCombo.ChooseItem(1);
  EXPECT_FALSE(bar->m_bFieldSync);
  CLabelTextBox* serial = DragLabel({30000, 90000}, {90000, 102000});
  ASSERT_NE(serial, nullptr);
  EXPECT_EQ(serial->m_nKind, kLabelSerialNumber);
  EXPECT_EQ(Shown(serial), "ｼﾘｱﾙ");
}

TEST_F(ToolLabel, AlignmentAndHeightTakeLabelsAsTexts) {
  CLabelTextBox* label = AddLabel(kLabelFixedText, "", "固定です", {20000, 20000});
  CObjText* text = static_cast<CObjText*>(AddObject(
      doc,
      vel::test::LaidOutText("文字", 5000, view->m_screenMapper, vel::test::kGothic, 0, FALSE, {20000, 50000})
          .release()));
  view->Select(label);
  view->Select(text, TRUE);

  // Alignment (code 31): the label is recorded, laid out again, and given back by Undo.
  const std::string before = PageBytes(doc);
  const CDrawObjList selection{label, text};
  program->Command(ID_ALIGN_CENTER);
  ASSERT_EQ(view->GetUndoCount(), 1);
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 31);
  EXPECT_EQ(view->GetUndoList().back()->m_objects, selection);
  EXPECT_EQ(label->m_alignment, 1);
  EXPECT_EQ(text->m_alignment, 1);
  WalkUndoRedo(view, doc, before, &selection, PageBytes(doc), &selection);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(label->m_alignment, 0);
  EXPECT_EQ(view->m_nTextAlign, 0);
  view->ClearUndo();
  view->m_selection = selection;

  // Height (code 32): the label is hidden behind a copy of the new height, the copy keeps its field.
  const std::string unsized = PageBytes(doc);
  view->ApplyTextAttribute(kTextAttrHeight, 9000);
  ASSERT_EQ(view->GetUndoCount(), 1);
  const CUndoRecord& rec = *view->GetUndoList().back();
  EXPECT_EQ(rec.m_nCode, 32);
  ASSERT_EQ(rec.m_objects.size(), 4u);
  EXPECT_EQ(rec.m_objects.front(), label);
  auto* copy = dynamic_cast<CLabelTextBox*>(*std::next(rec.m_objects.begin()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(label->m_bHidden);
  EXPECT_EQ(copy->m_nKind, kLabelFixedText);
  EXPECT_EQ(copy->m_strText, "固定です");
  EXPECT_EQ(copy->CharAt(0).height, 9000);
  const CDrawObjList sized = view->m_selection;
  EXPECT_EQ(sized.front(), copy);
  WalkUndoRedo(view, doc, unsized, &selection, PageBytes(doc), &sized);
}

TEST_F(ToolLabel, TheOlderFormatPastesLabelsWithoutTheirDatabaseFields) {
  UseDatabase("customers.mdb", "Customers");
  view->m_toolMode = kToolSelect;
  CDrawObj* rect = AddObject(doc, MakeRect(0, 0, 10000, 10000));
  AddLabel(kLabelFixedText, "", "固定", {20000, 20000});
  AddLabel(kLabelDatabaseField, "Name", "Customers.Name", {20000, 40000});
  AddLabel(kLabelSerialNumber, "", "ｼﾘｱﾙ", {20000, 60000});
  // A group of a rectangle and a database field keeps its rectangle; a group of database fields
  // alone goes with them.
  CDrawObj* kept = AddObject(doc, MakeRect(0, 80000, 10000, 90000));
  CDrawObj* field = AddLabel(kLabelDatabaseField, "Points", "Customers.Points", {20000, 80000});
  doc->Add(new CObjGroup(CDrawObjList{kept, field}, nullptr, nullptr));
  CDrawObj* a = AddLabel(kLabelDatabaseField, "Name", "Customers.Name", {20000, 100000});
  CDrawObj* b = AddLabel(kLabelDatabaseField, "Token", "Customers.Token", {20000, 120000});
  doc->Add(new CObjGroup(CDrawObjList{a, b}, nullptr, nullptr));
  view->OnEditSelectAll();
  view->OnEditCopy();
  {
    COleDataObject data;
    data.AttachClipboard();
    ASSERT_TRUE(data.IsDataAvailable(CDrawView::m_cfDraw25));
    ASSERT_FALSE(data.IsDataAvailable(CDrawView::m_cfDraw));
  }
  const size_t count = Page().size();
  const std::string before = PageBytes(doc);

  ASSERT_TRUE(program->IsEnabled(ID_EDIT_PASTE));
  vel::MessageBoxScript script({IDOK});
  program->Command(ID_EDIT_PASTE);
  ASSERT_EQ(script.Shown().size(), 1u);  // once for all four
  EXPECT_EQ(script.Shown()[0].text, kLabelsNotPasted);
  // The rectangle, the fixed text, the serial number and the group with its rectangle.
  ASSERT_EQ(Page().size(), count + 5);
  std::vector<CDrawObj*> pasted(std::next(Page().begin(), static_cast<long>(count)), Page().end());
  for (CDrawObj* p : pasted) {
    const auto* label = dynamic_cast<const CLabelTextBox*>(p);
    EXPECT_TRUE(!label || label->m_nKind != kLabelDatabaseField);
  }
  auto* group = dynamic_cast<CObjGroup*>(pasted.back());
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->m_members.size(), 1u);
  EXPECT_EQ(group->m_members.front(), pasted[3]);
  EXPECT_EQ(group->m_position, pasted[3]->m_position);
  EXPECT_EQ(view->m_selection, (CDrawObjList{pasted[0], pasted[1], pasted[2], group}));
  ASSERT_EQ(view->GetUndoCount(), 1);
  const std::string after = PageBytes(doc);
  const CDrawObjList selection = view->m_selection;
  WalkUndoRedo(view, doc, before, nullptr, after, &selection);
  Repaint(view);

  // Without a label source the older format is not offered, and the plain one is not while a
  // source is open.
  view->m_bLabelMode = FALSE;
  EXPECT_FALSE(program->IsEnabled(ID_EDIT_PASTE));
  view->m_bLabelMode = TRUE;
  view->Select(rect);
  view->OnEditCopy();
  EXPECT_FALSE(program->IsEnabled(ID_EDIT_PASTE));
}

// A double click with the select tool opens the label's settings; Cancel leaves the page, the
// undo list, the selection and the tool as they were.
TEST_F(ToolLabel, ADoubleClickOnALabelOpensItsSettingsAndCancelChangesNothing) {
  UseDatabase("customers.mdb", "Customers");
  CLabelTextBox* label = AddLabel(kLabelDatabaseField, "Name", "Customers.Name", {30000, 30000});
  view->m_toolMode = kToolSelect;
  view->Select(label);
  Repaint(view);
  const std::string before = PageBytes(doc);
  int opened = 0;
  vel::DialogHook hook(CLabelSettingDlg::IDD, [&](CWnd* w) {
    ++opened;
    static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
  });
  const CPoint at = ToDevice(view, label->m_position.CenterPoint());
  Click(view, at);
  vel::SimulateDoubleClick(view, vel::MouseButton::Left, at);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, at);
  vel::ProcessPendingMessages();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_EQ(view->m_selection, CDrawObjList{label});
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  EXPECT_EQ(label->m_strField, "Name");
}

}  // namespace
}  // namespace vtest
