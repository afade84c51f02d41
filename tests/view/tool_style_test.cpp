// The style copy: Edit > Style copy asks which properties to copy and hands them to the style
// tool, ending the tool in use first; one click on an object copies them onto the selection as one
// undoable step (in place, or by replacing paths and texts with restyled copies) and goes back to
// the select tool; a click on nothing asks whether to go on. What the copy records, or does not,
// follows its properties and its source.
#include "view/tool_style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/style_copy_dlg.h"
#include "model/gradation.h"
#include "platform/framework/button.h"
#include "platform/framework/cursor.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/gdi_const.h"
#include "res/cursors.h"
#include "tests/model/picture_test_util.h"
#include "tests/text/text_test_util.h"
#include "tests/view/path_tool_input.h"
#include "tests/view/undo_walk.h"
#include "tests/view/view_fixture.h"
#include "text/text_box.h"

namespace vtest {
namespace {

// The dialog's five boxes, in the style tool's order.
struct Flags {
  // Everything is off unless given, so {} means that nothing is ticked. The lists in the tests
  // rely on this order: {FALSE, TRUE, FALSE, TRUE, FALSE} is the font size and the line colour.
  BOOL font = FALSE, fontSize = FALSE, fill = FALSE, lineColor = FALSE, lineWidth = FALSE;
};
// Leaves out both text properties, which a path cannot supply: with them ticked and a path as the
// source, nothing is copied at all.
constexpr Flags kPenAndFill{FALSE, FALSE, TRUE, TRUE, TRUE};

// Each test builds a page of paths, texts and text boxes, selects the targets, answers the style
// copy dialog through ChooseStyleCopy and then clicks the source with ClickOn. That order matters,
// because the command is disabled without a selection and the click uses up the tool. Paths are
// restyled in place where the record can hold the old values, while texts, and paths that get a
// gradient or a picture, are hidden and replaced by copies. The tests therefore look at m_bHidden
// and the selection as well as the colours.
class StyleTool : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // With snapping on, a nearby grid point or guide could pull a click away from the object it is
    // meant for.
    view->m_bSnapToGrid = FALSE;
    view->m_bSnapToGuides = FALSE;
  }
  // A square of 10000 with its top left corner at (l, t), so a click 5000 in from both edges hits
  // its middle. Pen and width are written straight into the object and leave no undo step, which
  // lets the tests count steps from zero.
  CObjPoly* Rect(int l, int t, COLORREF fill, COLORREF pen, LONG width) {
    auto* p = static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, l + 10000, t + 10000, fill)));
    p->m_logpen.lopnColor = pen;
    p->m_lineWidth = width;
    return p;
  }
  // The text is laid out before it joins the page, so it already has bounds that a click can hit.
  // The release hands the object over to the page.
  CObjText* Text(const std::string& utf8, LONG size, POINT at, const char* face = vel::test::kGothic) {
    auto t = vel::test::LaidOutText(utf8, size, view->m_screenMapper, face, 0, FALSE, at);
    return static_cast<CObjText*>(AddObject(doc, t.release()));
  }
  // The height goes into m_height, the value a copied style changes; the frame is 20000 by 8000
  // whatever it is.
  CTextBox* Box(POINT at, LONG height) {
    auto* box = new CTextBox;
    box->m_position = CRect(at.x, at.y, at.x + 20000, at.y + 8000);
    box->m_height = height;
    box->m_text = "箱";
    return static_cast<CTextBox*>(AddObject(doc, box));
  }
  // Edit > Style copy with its dialog answered by these boxes (OK) or cancelled.
  void ChooseStyleCopy(Flags f, bool ok = true) {
    // The hook has to be in place before the command is sent, because the dialog opens and is
    // answered while the command is still running.
    vel::DialogHook hook(CStyleCopyDlg::IDD, [&](CWnd* w) {
      const std::pair<UINT, BOOL> boxes[] = {{CStyleCopyDlg::IDC_FONT, f.font},
                                             {CStyleCopyDlg::IDC_FONT_SIZE, f.fontSize},
                                             {CStyleCopyDlg::IDC_FILL, f.fill},
                                             {CStyleCopyDlg::IDC_LINE_COLOR, f.lineColor},
                                             {CStyleCopyDlg::IDC_LINE_WIDTH, f.lineWidth}};
      // Every box is set one way or the other, so the state the dialog opens with cannot affect a
      // test.
      for (auto [id, on] : boxes)
        static_cast<CButton*>(w->GetDlgItem(static_cast<int>(id)))
            ->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
      static_cast<CButton*>(w->GetDlgItem(ok ? IDOK : IDCANCEL))->Click();
    });
    program->Command(33186);
    // Catches a command that never opened the dialog, where the choices would silently not apply.
    EXPECT_EQ(hook.Calls(), 1);
  }
  void ClickOn(POINT docPoint) { ClickAt(view, ToDevice(view, docPoint)); }
  const CUndoRecord* Newest() {
    return view->GetUndoList().empty() ? nullptr : view->GetUndoList().back().get();
  }
  // The step's own code only tells the kind of copy. The records nested in its owned list show
  // which actions ran and in what order.
  static std::vector<int> SubCodes(const CUndoRecord& rec) {
    std::vector<int> codes;
    for (const auto& p : rec.m_ownedList) codes.push_back(static_cast<const CUndoRecord&>(*p).m_nCode);
    return codes;
  }
};

TEST_F(StyleTool, TheCommandNeedsASelectionAndOffersTheTextPropertiesForTextBeforeAnyPath) {
  // Nothing is selected yet, not even an object to select.
  EXPECT_FALSE(program->IsEnabled(33186));
  CObjPoly* path = Rect(0, 0, RGB(255, 0, 0), 0, 1);
  CObjText* text = Text("Ab", 5000, {20000, 0});
  CTextBox* box = Box({40000, 0}, 4000);
  const struct {
    CDrawObjList selection;
    bool textOffered;
  } cases[] = {
      {{path}, false},     {{text}, true},        {{box}, true},
      {{text, box}, true}, {{path, text}, false}, {{text, path}, false},  // the first path ends the walk
  };
  for (const auto& c : cases) {
    view->m_selection = c.selection;
    ASSERT_TRUE(program->IsEnabled(33186));
    // Starts as the opposite of the expected answer, so the check fails if the dialog never came
    // up.
    bool offered = !c.textOffered;
    vel::DialogHook hook(CStyleCopyDlg::IDD, [&](CWnd* w) {
      offered = w->GetDlgItem(static_cast<int>(CStyleCopyDlg::IDC_FONT))->IsWindowEnabled() != FALSE;
      static_cast<CButton*>(w->GetDlgItem(IDCANCEL))->Click();
    });
    program->Command(33186);
    EXPECT_EQ(hook.Calls(), 1);
    EXPECT_EQ(offered, c.textOffered) << c.selection.size();
    // Cancel leaves the tool and the drawing as they were.
    EXPECT_EQ(view->m_toolMode, kToolSelect);
  }
  EXPECT_TRUE(view->GetUndoList().empty());
}

TEST_F(StyleTool, OkHandsTheChoicesToTheStyleToolAfterEndingThePendingPolygon) {
  view->Select(Rect(0, 0, RGB(255, 0, 0), 0, 1));
  program->Command(32878);
  ClickAt(view, ToDevice(view, CPoint(60000, 20000)));
  ClickAt(view, ToDevice(view, CPoint(90000, 20000)));
  ASSERT_NE(view->m_polygonTool.GetPolygon(), nullptr);
  ASSERT_EQ(CWnd::GetCapture(), view);
  // Counted while the polygon is still pending, so the one step found later can only come from
  // finishing it.
  const int steps = view->GetUndoCount();

  ChooseStyleCopy({FALSE, TRUE, FALSE, TRUE, FALSE});
  EXPECT_EQ(view->m_toolMode, kToolStyle);
  // The polygon of two corners was finished as a path of its own and the mouse is free.
  EXPECT_EQ(view->m_polygonTool.GetPolygon(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // Choosing the properties records nothing by itself; the added step is the polygon's.
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  const CToolStyle& tool = view->m_styleTool;
  EXPECT_EQ(
      (std::vector<BOOL>{tool.m_bFont, tool.m_bFontSize, tool.m_bFill, tool.m_bLineColor, tool.m_bLineWidth}),
      (std::vector<BOOL>{FALSE, TRUE, FALSE, TRUE, FALSE}));
  vel::SimulateMouseMove(view, ToDevice(view, CPoint(120000, 120000)));
  EXPECT_EQ(GetCursorId(GetCursor()), IDC_STYLE_COPY);
}

TEST_F(StyleTool, APlainSourceRestylesTheSelectionInPlaceAsOneStepThatUndoesExactly) {
  CObjPoly* a = Rect(0, 0, RGB(255, 0, 0), RGB(0, 0, 255), 250);
  CObjPoly* b = Rect(15000, 0, RGB(0, 0, 255), RGB(0, 0, 0), 1000);
  // With no fill and a dashed pen to begin with, this path shows that the copy also switches the
  // brush on and sets the pen style, beyond changing colours.
  b->m_bBrush = FALSE;
  b->m_logpen.lopnStyle = PS_DASH;
  CObjText* t = Text("Ab", 5000, {30000, 0});
  CObjPoly* source = Rect(60000, 40000, RGB(0, 160, 0), RGB(200, 0, 200), 700);
  view->m_selection = {a, b, t};
  const std::string before = PageBytes(doc);

  ChooseStyleCopy(kPenAndFill);
  // The middle of the source, which spans 60000 to 70000 by 40000 to 50000.
  ClickOn({65000, 45000});
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  ASSERT_EQ(view->GetUndoCount(), 1);
  const CUndoRecord& rec = *Newest();
  EXPECT_EQ(rec.m_nCode, 72);
  // One nested record for each of the three ticked properties, always in this order, inside a
  // single step.
  EXPECT_EQ(SubCodes(rec), (std::vector<int>{8, 6, 7}));
  for (CObjPoly* p : {a, b}) {
    EXPECT_TRUE(p->m_bBrush);
    EXPECT_EQ(p->m_logbrush.lbColor, RGB(0, 160, 0));
    EXPECT_EQ(p->m_logpen.lopnColor, RGB(200, 0, 200));
    EXPECT_EQ(p->m_logpen.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(p->m_lineWidth, 700);
  }
  // The text was replaced by a copy once per property; the last copy carries the style.
  EXPECT_TRUE(t->m_bHidden);
  // Still three objects: the two paths themselves and, in the text's place at the end, its last
  // copy.
  ASSERT_EQ(view->m_selection.size(), 3u);
  auto* copy = static_cast<CObjText*>(view->m_selection.back());
  EXPECT_FALSE(copy->m_bHidden);
  EXPECT_EQ(copy->CharAt(0).fillColor, RGB(0, 160, 0));
  EXPECT_EQ(copy->CharAt(1).outlineColor, RGB(200, 0, 200));
  EXPECT_EQ(source->m_logbrush.lbColor, RGB(0, 160, 0));
  // Undone, only the original objects show, each as it was, however often it goes back and forth.
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
  ASSERT_TRUE(view->Undo());
  // The selection goes back to the original text and no longer names the copy, which is hidden
  // again.
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b, t}));
}

TEST_F(StyleTool, TwoCopiesInTurnUnwindInReverseAndComeBackInOrder) {
  CObjPoly* a = Rect(0, 0, RGB(255, 0, 0), RGB(0, 0, 255), 250);
  CObjText* t = Text("Ab", 5000, {20000, 0});
  Rect(50000, 50000, RGB(0, 160, 0), RGB(200, 0, 200), 700);
  Rect(80000, 50000, RGB(0, 0, 160), RGB(0, 200, 200), 1500);
  view->m_selection = {a, t};
  const std::string page0 = PageBytes(doc);
  ChooseStyleCopy(kPenAndFill);
  ClickOn({55000, 55000});
  const std::string page1 = PageBytes(doc);
  // Fill and line width only, so the line colour from the first copy has to survive.
  ChooseStyleCopy({FALSE, FALSE, TRUE, FALSE, TRUE});
  ClickOn({85000, 55000});
  const std::string page2 = PageBytes(doc);
  ASSERT_EQ(view->GetUndoCount(), 2);
  // The three pages must differ from each other, or the comparisons in the loop would prove
  // nothing.
  EXPECT_NE(page1, page0);
  EXPECT_NE(page2, page1);
  EXPECT_EQ(a->m_logbrush.lbColor, RGB(0, 0, 160));
  EXPECT_EQ(a->m_logpen.lopnColor, RGB(200, 0, 200));  // the second copy left the line colour
  // The second round shows that redone steps can be undone again just as exactly as the first
  // time.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), page1);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), page0);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), page1);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), page2);
  }
}

TEST_F(StyleTool, TheEdgeCasesFollowThePropertiesAndTheSource) {
  enum Source { kPlainPath, kGradientPath, kPicturePath, kText, kTextBox };
  // In place means that the same object has new colours; replaced means that the original is
  // hidden and a copy stands in for it.
  enum Target { kUnchanged, kInPlace, kReplaced };
  const struct Case {
    const char* name;
    Flags flags;
    Source source;
    bool emptySelection;
    int code;  // the step recorded, -1 for none
    Target path, text;
    bool boxRestyled;  // the text box took the source's height
  } cases[] = {
      {"pen and fill from a path", kPenAndFill, kPlainPath, false, 72, kInPlace, kReplaced, false},
      {"only the line colour",
       {FALSE, FALSE, FALSE, TRUE, FALSE},
       kPlainPath,
       false,
       72,
       kInPlace,
       kReplaced,
       false},
      {"nothing ticked", {}, kPlainPath, false, -1, kUnchanged, kUnchanged, false},
      {"nothing selected", kPenAndFill, kPlainPath, true, -1, kUnchanged, kUnchanged, false},
      {"a gradient fill",
       {FALSE, FALSE, TRUE, FALSE, FALSE},
       kGradientPath,
       false,
       74,
       kReplaced,
       kUnchanged,
       false},
      {"a picture fill", kPenAndFill, kPicturePath, false, 74, kReplaced, kUnchanged, false},
      {"a gradient source without the fill",
       {FALSE, FALSE, FALSE, TRUE, FALSE},
       kGradientPath,
       false,
       72,
       kInPlace,
       kReplaced,
       false},
      {"the font size from a text",
       {FALSE, TRUE, TRUE, FALSE, FALSE},
       kText,
       false,
       73,
       kInPlace,
       kReplaced,
       false},
      {"the font from a text box",
       {TRUE, FALSE, TRUE, FALSE, FALSE},
       kTextBox,
       false,
       -1,
       kInPlace,
       kUnchanged,
       true},
      {"the font from a path",
       {TRUE, TRUE, TRUE, TRUE, TRUE},
       kPlainPath,
       false,
       -1,
       kUnchanged,
       kUnchanged,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is already set up when the test body starts, so each case first tears it down.
    // Without a fresh page and undo list, Newest would return a step of the case before. The
    // teardown after the last case is left to the test framework.
    TearDown();
    SetUp();
    CObjPoly* path = Rect(0, 0, RGB(255, 0, 0), RGB(0, 0, 255), 250);
    CObjText* text = Text("Ab", 5000, {20000, 0});
    CTextBox* box = Box({40000, 0}, 4000);
    CDrawObj* source = nullptr;
    // Well away from the three targets, which all lie above 10000, so the click cannot hit one of
    // them.
    const POINT at{70000, 50000};
    switch (c.source) {
      case kPlainPath:
      case kGradientPath:
      case kPicturePath: {
        CObjPoly* p = Rect(at.x, at.y, RGB(0, 160, 0), RGB(200, 0, 200), 700);
        if (c.source == kGradientPath) {
          GradationRecord g;
          g.angle = 45;
          p->SetGradientFill(g);
        } else if (c.source == kPicturePath) {
          p->m_pPicture = std::make_unique<CImageData>();
          vel::test::GivePicture(p->m_pPicture.get(), 4, 4, [](int, int) { return vel::test::kRed; });
          p->m_fillKind = kFillPicture;
        }
        source = p;
        break;
      }
      case kText:
        // A different face and size from the target text, so a copied font would show.
        source = Text("Xy", 9000, at, vel::test::kMincho);
        source->SetFillColor(RGB(0, 160, 0), FALSE);
        break;
      case kTextBox:
        source = Box(at, 9000);
        source->m_bBrush = TRUE;
        source->m_logbrush.lbColor = RGB(0, 160, 0);
        break;
    }
    view->m_selection = {path, text, box};
    const std::string before = PageBytes(doc);
    ChooseStyleCopy(c.flags);
    ASSERT_EQ(view->m_toolMode, kToolStyle);
    // Cleared only now, because the command that opens the dialog is disabled without a selection.
    if (c.emptySelection) view->m_selection.clear();
    // 2000 in from the corner lies inside every kind of source, even the text box that is only
    // 8000 high.
    ClickOn({source->m_position.left + 2000, source->m_position.top + 2000});

    EXPECT_EQ(view->m_toolMode, kToolSelect);  // one click ends the tool, whatever it did
    const CUndoRecord* rec = Newest();
    EXPECT_EQ(rec ? rec->m_nCode : -1, c.code);
    // Read before the undo below, which makes hidden originals visible again.
    const bool pathShown = !path->m_bHidden, textShown = !text->m_bHidden;
    EXPECT_EQ(pathShown, c.path != kReplaced);
    EXPECT_EQ(textShown, c.text != kReplaced);
    // Either colour counts. A copy of only the line colour leaves the fill red, and a copy from a
    // text may change only the fill. A replaced path keeps both of its old colours, since the new
    // ones go to its copy.
    EXPECT_EQ(path->m_logbrush.lbColor != RGB(255, 0, 0) || path->m_logpen.lopnColor != RGB(0, 0, 255),
              c.path == kInPlace);
    // The target box starts at 4000 and the source box has 9000, so equality means that the height
    // was copied.
    EXPECT_EQ(box->m_height == 9000, c.boxRestyled);
    if (c.path == kReplaced) {
      // The record is not null here, as each case that replaces the path also expects step 74. The
      // copy is its last object.
      auto* copy = static_cast<CObjPoly*>(rec->m_objects.back());
      EXPECT_EQ(copy->m_pGradient != nullptr, c.source == kGradientPath);
      EXPECT_EQ(copy->m_pPicture != nullptr, c.source == kPicturePath);
    }
    // Without a step the page may still have changed: from a text box, the path takes the fill and
    // the box takes the height. The page equals the earlier one only where neither happened.
    if (c.code == -1) {
      EXPECT_EQ(PageBytes(doc) == before, c.path == kUnchanged && !c.boxRestyled);
      continue;
    }
    // A recorded copy undoes to the page as it was, except what the Parts of a text copy leave
    // unrecorded: the pen and fill given to the objects that are no text.
    const std::string after = PageBytes(doc);
    ASSERT_TRUE(view->Undo());
    if (c.code == 73) {
      EXPECT_TRUE(pathShown && path->m_logbrush.lbColor == RGB(0, 160, 0));
      EXPECT_FALSE(text->m_bHidden);
    } else {
      EXPECT_EQ(PageBytes(doc), before);
    }
    // Redo must also work after the partial undo of step 73 and end at the same page.
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after);
  }
}

TEST_F(StyleTool, AGradientCopyReplacesEachPathByACopyRightAboveItWithAFillOfItsOwn) {
  CObjPoly* a = Rect(0, 0, RGB(255, 0, 0), 0, 1);
  // Overlaps the first path, so the place of the copy in the drawing order makes a visible
  // difference.
  CObjPoly* above = Rect(2000, 2000, RGB(0, 0, 255), 0, 1);
  CObjPoly* source = Rect(50000, 50000, 0, RGB(0, 200, 0), 900);
  GradationRecord g;
  g.angle = 33;
  source->SetGradientFill(g);
  view->m_selection = {a};
  const std::string before = PageBytes(doc);
  ChooseStyleCopy(kPenAndFill);
  ClickOn({55000, 55000});

  ASSERT_EQ(view->GetUndoCount(), 1);
  const CUndoRecord& rec = *Newest();
  ASSERT_EQ(rec.m_nCode, 74);
  // The hidden original first, then its copy.
  ASSERT_EQ(rec.m_objects.size(), 2u);
  auto* copy = static_cast<CObjPoly*>(rec.m_objects.back());
  EXPECT_TRUE(a->m_bHidden);
  EXPECT_EQ(view->m_selection, CDrawObjList{copy});  // the hidden path is no longer selected
  ASSERT_TRUE(copy->m_pGradient);
  EXPECT_EQ(copy->m_pGradient->angle, 33);
  // A gradient record of its own, so later changes to the source's fill do not reach the copy.
  EXPECT_NE(copy->m_pGradient.get(), source->m_pGradient.get());
  EXPECT_EQ(copy->m_logpen.lopnColor, RGB(0, 200, 0));
  EXPECT_EQ(copy->m_lineWidth, 900);
  // The copy goes in directly after the path it replaces. Appended to the end of the list, it
  // would cover the object that used to lie above that path.
  const CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  EXPECT_EQ(std::vector<CDrawObj*>(objects.begin(), objects.end()),
            (std::vector<CDrawObj*>{a, copy, above, source}));
  EXPECT_TRUE(doc->IsModified());
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
}

TEST_F(StyleTool, TheFontSizeAndTheFontOfATextGoToTheSelectedTextsAsOneStep) {
  CObjText* t = Text("Ab", 4000, {0, 0});
  t->CharAt(0).width = 2000;  // a character half as wide as high keeps its proportion
  CObjText* source = Text("Xy", 8000, {40000, 40000}, vel::test::kMincho);
  // The gaps belong to the text as a whole and not to a character, and are expected to come along
  // with the font properties.
  source->m_charGap = 30;
  source->m_lineGap = 70;
  view->m_selection = {t};
  const std::string before = PageBytes(doc);
  ChooseStyleCopy({TRUE, TRUE, FALSE, FALSE, FALSE});
  ClickOn({42000, 42000});

  ASSERT_EQ(view->GetUndoCount(), 1);
  // Font and font size are ticked together, yet they make one step and leave one visible copy.
  ASSERT_EQ(Newest()->m_nCode, 73);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* copy = static_cast<CObjText*>(view->m_selection.front());
  EXPECT_NE(copy, t);
  EXPECT_TRUE(t->m_bHidden);
  EXPECT_EQ(*std::next(std::find(doc->GetCurrentPage()->m_objects.begin(),
                                 doc->GetCurrentPage()->m_objects.end(), t)),
            copy);  // right above the text it replaces
  EXPECT_EQ(copy->m_charGap, 30);
  EXPECT_EQ(copy->m_lineGap, 70);
  EXPECT_EQ(copy->CharAt(0).height, 8000);
  // The first character was 2000 wide and 4000 high, a half, so at a height of 8000 it becomes
  // 4000 wide. The second was as wide as it was high and becomes 8000.
  EXPECT_EQ(copy->CharAt(0).width, 4000);
  EXPECT_EQ(copy->CharAt(1).width, 8000);
  EXPECT_STREQ(copy->CharAt(0).faceName, source->CharAt(0).faceName);
  EXPECT_STREQ(copy->CharAt(1).faceName, source->CharAt(1).faceName);
  // The copy's glyphs and lines were made again in its new faces and size: the same characters
  // laid out afresh stand where the copy's stand.
  auto fresh = vel::test::TextOf(std::vector<TextChar>(copy->m_chars.begin(), copy->m_chars.begin() + 2));
  // The fresh text needs the same anchor and character gap, or its characters would stand
  // elsewhere for reasons that have nothing to do with the font.
  fresh->m_anchor = copy->m_anchor;
  fresh->m_charGap = copy->m_charGap;
  fresh->RegenerateGlyphs(&view->m_screenMapper);
  LayoutTextLines(*fresh);
  fresh->RegenerateGlyphs(&view->m_screenMapper);
  // The second character is compared because its place depends on the width of the first, where a
  // layout left over from the old size would show.
  EXPECT_EQ(copy->CharAt(1).x, fresh->CharAt(1).x);
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
}

TEST_F(StyleTool, AClickOnNothingAsksAndOkWaitsForAnotherClickWhileCancelGivesUp) {
  CObjPoly* a = Rect(0, 0, RGB(255, 0, 0), 0, 1);
  Rect(50000, 50000, RGB(0, 160, 0), 0, 1);
  view->m_selection = {a};
  ChooseStyleCopy(kPenAndFill);
  {
    // The script answers the message box in place of a user. Its block ends before the next click,
    // which is expected to find an object and ask nothing.
    vel::MessageBoxScript script({IDOK});
    ClickOn({120000, 120000});
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, "ｺﾋﾟｰするｵﾌﾞｼﾞｪｸﾄが選択されていません。\n選択して下さい。");
    // The low four bits of the type hold the set of buttons; the rest are icon and other options.
    EXPECT_EQ(script.Shown()[0].type & 0xF, static_cast<UINT>(MB_OKCANCEL));
  }
  EXPECT_EQ(view->m_toolMode, kToolStyle);
  // The dialog is not opened again, so the fill arriving below shows that the tool kept its
  // choices through the question.
  ClickOn({55000, 55000});
  EXPECT_EQ(a->m_logbrush.lbColor, RGB(0, 160, 0));
  EXPECT_EQ(view->m_toolMode, kToolSelect);

  ChooseStyleCopy(kPenAndFill);
  {
    vel::MessageBoxScript script({IDCANCEL});
    ClickOn({120000, 120000});
    EXPECT_EQ(script.Shown().size(), 1u);
  }
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  // The one step is the successful copy; neither click on nothing added another.
  EXPECT_EQ(view->GetUndoCount(), 1);
}

TEST_F(StyleTool, AStyleCopyThatChangesNothingIsNoStep) {
  CObjPoly* source = Rect(0, 0, RGB(0, 160, 0), 0, 1);
  // Cleared after the page is built, so that a set flag at the end could only come from the
  // refused actions.
  doc->SetModifiedFlag(FALSE);
  EXPECT_FALSE(view->DoAction(72));  // no source
  // Set directly, without a click, to reach the action while nothing is selected.
  view->m_styleTool.m_pSource = source;
  EXPECT_FALSE(view->DoAction(72));  // nothing selected: every property's action refuses
  // Cleared again so that the tool is not left pointing at an object of the page.
  view->m_styleTool.m_pSource = nullptr;
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(StyleTool, AStepThatLeavesTheStackTakesTheTextsItHidOffThePage) {
  // Room for a single step, so the next one recorded drives the style copy out.
  view->m_nUndoLimit = 1;
  CObjText* t = Text("Ab", 5000, {0, 0});
  Rect(50000, 50000, RGB(0, 160, 0), RGB(200, 0, 200), 700);
  view->m_selection = {t};
  ChooseStyleCopy(kPenAndFill);
  ClickOn({55000, 55000});
  // The text and the two copies between it and the restyled one are hidden.
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), 5u);
  // The next step pushes the style copy off the stack; what only it needed goes.
  ASSERT_TRUE(view->DoAction(6));
  // Of the five objects, the first text and the two copies in between go, which leaves two, and
  // the new copy makes three. The restyled text stays though hidden, because undoing the new step
  // needs it, so the source and the newest copy are the two that show.
  const CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  EXPECT_EQ(objects.size(), 3u);  // the source, the restyled copy hidden by the new step, its copy
  EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](CDrawObj* p) { return !p->m_bHidden; }), 2);
}

}  // namespace
}  // namespace vtest
