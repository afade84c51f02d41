// Edit > Object properties on a drawing: the sheet opens on the selection (from the command and
// from the view's own WM_COMMAND), its position page shows the bounds of the whole selection and
// keeps the ratio of the starting size, its line page shows and sets the one path's pen and
// colours; OK applies everything in one undoable step that gives the page back byte for byte,
// Cancel and pages never shown change nothing, and the lock follows the check without a step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/object_property_sheet.h"
#include "model/draw_ole_obj.h"
#include "model/obj_group.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/messages.h"
#include "platform/gdi/gdi_const.h"
#include "platform/system/profile.h"
#include "tests/view/undo_walk.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"
#include "text/text_box.h"

namespace vtest {
namespace {

using P = CObjectProperty;
using L = CObjectPropertyLine;
constexpr UINT kObjectProperties = 33160;
constexpr UINT kCaption = 59482;

class ObjectProperties : public ViewTest {
 protected:
  CObjPoly* Rect(int l, int t, int r, int b) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b)));
  }
  // Runs the command with the user's answer; false when no sheet opened.
  bool Run(const std::function<void(CPropertySheet*)>& answer) {
    vel::DialogHook hook(kCaption, [&](CWnd* w) { answer(static_cast<CPropertySheet*>(w)); });
    program->Command(kObjectProperties);
    return hook.Calls() == 1;
  }
  static void Press(CWnd* w, UINT id) { static_cast<CButton*>(w->GetDlgItem(static_cast<int>(id)))->Click(); }
  static std::string Text(CWnd* page, UINT id) { return page->GetDlgItemText(static_cast<int>(id)); }
  static void Type(CWnd* page, UINT id, const std::string& text) {
    page->SetDlgItemText(static_cast<int>(id), text);
  }
  // The line page, shown.
  static CObjectPropertyLine* LinePage(CPropertySheet* s) {
    EXPECT_EQ(s->GetPageCount(), 2);
    EXPECT_TRUE(s->SetActivePage(1));
    return static_cast<CObjectPropertyLine*>(s->GetActivePage());
  }
};

TEST_F(ObjectProperties, TheCommandReachesTheViewAndOpensTheSheetWithThePagesTheSelectionWants) {
  CObjPoly* a = Rect(0, 0, 10000, 10000);
  CObjPoly* b = Rect(20000, 0, 30000, 5000);
  EXPECT_TRUE(program->IsEnabled(kObjectProperties));
  struct Case {
    CDrawObjList selection;
    int pages;
  } cases[] = {{{a}, 2}, {{a, b}, 1}, {{}, 1}};
  for (const Case& c : cases) {
    view->m_selection = c.selection;
    int pages = 0;
    std::string title, tab;
    vel::DialogHook hook(kCaption, [&](CWnd* w) {
      auto* s = static_cast<CPropertySheet*>(w);
      pages = s->GetPageCount();
      title = s->GetWindowText();
      tab = s->GetPage(0)->GetTitle();
      Press(s, IDCANCEL);
    });
    // As the Enter key of the select tool sends it.
    view->SendMessage(WM_COMMAND, kObjectProperties, 0);
    ASSERT_EQ(hook.Calls(), 1);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(title, "ｵﾌﾞｼﾞｪｸﾄﾌﾟﾛﾊﾟﾃｨ設定");
    EXPECT_EQ(tab, "位置/ｻｲｽﾞ");
  }
}

TEST_F(ObjectProperties, ThePositionPageShowsTheBoundsOfTheWholeSelection) {
  CObjPoly* a = Rect(0, 0, 10000, 10000);
  CObjPoly* b = Rect(20000, 0, 30000, 5000);
  CObjPoly* line = Rect(-5000, 40000, 15000, 40000);  // a horizontal line: no height
  CObjText* text = AddText(*program, doc, view, 50000, 60000);
  auto* g1 = MakeRect(70000, 70000, 80000, 75000);
  auto* g2 = MakeRect(85000, 72000, 90500, 90000);
  auto* group = new CObjGroup(CDrawObjList{g1, g2}, doc, nullptr);
  AddObject(doc, group);
  const CRect t = text->m_position;
  auto mm = [](LONG v) {
    std::string s = std::to_string(v / 1000.0);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  struct Case {
    const char* what;
    CDrawObjList selection;
    CRect bounds;
    bool radios;  // the resize choices are there
  } cases[] = {
      {"two rectangles", {a, b}, CRect(0, 0, 30000, 10000), false},
      {"one rectangle", {b}, CRect(20000, 0, 30000, 5000), false},
      {"a line with a rectangle", {a, line}, CRect(-5000, 0, 15000, 40000), false},
      {"one line", {line}, CRect(-5000, 40000, 15000, 40000), false},
      {"a text alone", {text}, t, true},
      {"a text and a group",
       {text, group},
       CRect(std::min<LONG>(t.left, 70000), std::min<LONG>(t.top, 70000), 90500, 90000),
       false},
      {"nothing", {}, CRect(0, 0, 0, 0), false},
  };
  for (const Case& c : cases) {
    view->m_selection = c.selection;
    std::string x, y, w, h, unit;
    bool radios = false;
    ASSERT_TRUE(Run([&](CPropertySheet* s) {
      CWnd* p = s->GetActivePage();
      x = Text(p, P::IDC_X), y = Text(p, P::IDC_Y), w = Text(p, P::IDC_WIDTH), h = Text(p, P::IDC_HEIGHT);
      unit = Text(p, P::IDC_UNIT_HEIGHT);
      CRect rc;
      p->GetDlgItem(static_cast<int>(P::IDC_SPACING))->GetWindowRect(&rc);
      radios = p->GetDlgItem(static_cast<int>(P::IDC_SPACING))->IsWindowEnabled() && rc.Width() > 0;
      Press(s, IDCANCEL);
    })) << c.what;
    EXPECT_EQ(x, mm(c.bounds.left)) << c.what;
    EXPECT_EQ(y, mm(c.bounds.top)) << c.what;
    EXPECT_EQ(w, mm(c.bounds.Width())) << c.what;
    EXPECT_EQ(h, mm(c.bounds.Height())) << c.what;
    EXPECT_EQ(unit, "mm") << c.what;
    EXPECT_EQ(radios, c.radios) << c.what;
  }
}

TEST_F(ObjectProperties, TheRatioOfTheStartingSizeIsKeptAndALineHasNoneToKeep) {
  struct Case {
    const char* what;
    CRect object;
    bool keep;          // the check stays on
    UINT typed;         // the edit typed into
    const char* text;   // what is typed
    const char* width;  // then shown
    const char* height;
  } cases[] = {
      {"width doubled", CRect(0, 0, 20000, 10000), true, P::IDC_WIDTH, "40", "40", "20"},
      {"height halved", CRect(0, 0, 20000, 10000), true, P::IDC_HEIGHT, "5", "10", "5"},
      {"a third, rounded for mm", CRect(0, 0, 30000, 10000), true, P::IDC_HEIGHT, "1", "3", "1"},
      {"thirds of a width", CRect(0, 0, 30000, 10000), true, P::IDC_WIDTH, "10", "10", "3.333"},
      {"a number being typed waits", CRect(0, 0, 20000, 10000), true, P::IDC_WIDTH, "40.", "40.", "10"},
      {"no ratio kept", CRect(0, 0, 20000, 10000), false, P::IDC_WIDTH, "40", "40", "10"},
      // A line has no ratio: the side typed from nothing leaves the other as it was.
      {"a vertical line given a width", CRect(5000, 0, 5000, 10000), true, P::IDC_WIDTH, "30", "30", "10"},
      {"a vertical line given a height", CRect(5000, 0, 5000, 10000), true, P::IDC_HEIGHT, "30", "0", "30"},
      {"a horizontal line given a height", CRect(0, 5000, 20000, 5000), true, P::IDC_HEIGHT, "50", "20",
       "50"},
  };
  for (const Case& c : cases) {
    view->m_selection = {Rect(c.object.left, c.object.top, c.object.right, c.object.bottom)};
    std::string w, h;
    ASSERT_TRUE(Run([&](CPropertySheet* s) {
      CWnd* p = s->GetActivePage();
      EXPECT_EQ(p->IsDlgButtonChecked(static_cast<int>(P::IDC_KEEP_RATIO)), static_cast<UINT>(BST_CHECKED));
      if (!c.keep) Press(p, P::IDC_KEEP_RATIO);
      Type(p, c.typed, c.text);
      w = Text(p, P::IDC_WIDTH), h = Text(p, P::IDC_HEIGHT);
      Press(s, IDCANCEL);
    })) << c.what;
    EXPECT_EQ(w, c.width) << c.what;
    EXPECT_EQ(h, c.height) << c.what;
  }
  // Turning the check on brings the shorter side to the longer one's ratio.
  view->m_selection = {Rect(0, 0, 20000, 10000)};
  std::string w, h;
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    CWnd* p = s->GetActivePage();
    Press(p, P::IDC_KEEP_RATIO);  // off
    Type(p, P::IDC_WIDTH, "60");
    Type(p, P::IDC_HEIGHT, "5");
    Press(p, P::IDC_KEEP_RATIO);  // on: the width is the longer side, the height follows
    w = Text(p, P::IDC_WIDTH), h = Text(p, P::IDC_HEIGHT);
    Press(s, IDCANCEL);
  }));
  EXPECT_EQ(w, "60");
  EXPECT_EQ(h, "30");
}

TEST_F(ObjectProperties, OkMovesAndScalesTheSelectionInOneStepThatUndoGivesBackExactly) {
  CObjPoly* a = Rect(0, 0, 10000, 10000);
  CObjPoly* b = Rect(20000, 0, 30000, 5000);
  Rect(50000, 50000, 60000, 60000);  // not selected: stays
  const std::string before = PageBytes(doc);
  view->m_selection = {a, b};
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    Type(s->GetActivePage(), P::IDC_X, "5");
    Press(s, IDOK);
  }));
  ASSERT_EQ(view->m_selection.size(), 2u);
  // Both moved by 5 mm, neither scaled; the old ones are hidden, the copies selected.
  EXPECT_EQ(view->m_selection.front()->m_position, CRect(5000, 0, 15000, 10000));
  EXPECT_EQ(view->m_selection.back()->m_position, CRect(25000, 0, 35000, 5000));
  EXPECT_TRUE(a->m_bHidden && b->m_bHidden);
  EXPECT_EQ(view->GetUndoCount(), 1);
  const std::string moved = PageBytes(doc);
  ExpectUndoRedoWalk(view, doc, before, moved);

  // Scaled with the ratio kept: the bounds double from their corner, in a second step.
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    Type(s->GetActivePage(), P::IDC_WIDTH, "60");
    Press(s, IDOK);
  }));
  EXPECT_EQ(view->m_selection.front()->m_position, CRect(5000, 0, 25000, 20000));
  EXPECT_EQ(view->m_selection.back()->m_position, CRect(45000, 0, 65000, 10000));
  const std::string scaled = PageBytes(doc);
  ExpectUndoRedoWalk(view, doc, moved, scaled);
  ASSERT_TRUE(view->Undo());
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b}));
}

TEST_F(ObjectProperties, CancelAndAnAnswerThatChangesNothingLeaveThePageAsItWas) {
  CObjPoly* a = Rect(0, 0, 10000, 10000);
  a->m_lineWidth = 300;
  const std::string before = PageBytes(doc);
  view->m_selection = {a};
  // Cancel after changing every page, the colours included.
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    Type(s->GetActivePage(), P::IDC_X, "7");
    CObjectPropertyLine* line = LinePage(s);
    line->m_lineList.SetCurSel(9);
    line->m_pickFill.SendMessage(WM_PICKER_SELENDOK, RGB(0, 0, 255), 0);
    line->m_pickLine.SendMessage(WM_PICKER_SELENDOK, 0, 1);
    Press(s, IDCANCEL);
  }));
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
  // OK with both pages as they opened records nothing.
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    LinePage(s);
    Press(s, IDOK);
  }));
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->GetUndoCount(), 0);
}

TEST_F(ObjectProperties, TheLinePageShowsThePenAndWritesItWithTheColoursAtOk) {
  struct Case {
    const char* what;
    UINT style;
    LONG width;
    int entry;         // selected when the page opens
    bool userWidth;    // the user's width controls shown
    const char* text;  // the user's width
  } cases[] = {
      {"0.3 mm, no preset", PS_SOLID, 300, 0, true, "0.3"},
      {"1 mm solid", PS_SOLID, 1000, 5, false, "1"},
      {"dashed", PS_DASH, 300, 14, false, "0.3"},
      {"no width", PS_SOLID, 0, 1, false, "0.001"},
  };
  for (const Case& c : cases) {
    CObjPoly* path = Rect(0, 0, 10000, 10000);
    path->m_lineWidth = c.width;
    path->m_logpen.lopnStyle = c.style;
    view->m_selection = {path};
    int entry = -1;
    bool shown = false;
    std::string text;
    CRect group;
    ASSERT_TRUE(Run([&](CPropertySheet* s) {
      CObjectPropertyLine* line = LinePage(s);
      entry = line->m_lineList.GetCurSel();
      shown = (line->GetDlgItem(static_cast<int>(L::IDC_USER_WIDTH))->GetStyle() & WS_VISIBLE) != 0;
      text = Text(line, L::IDC_USER_WIDTH);
      line->GetDlgItem(static_cast<int>(L::IDC_LINE_GROUP))->GetWindowRect(&group);
      Press(s, IDCANCEL);
    })) << c.what;
    EXPECT_EQ(entry, c.entry) << c.what;
    EXPECT_EQ(shown, c.userWidth) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(group.Height(), c.userWidth ? L::kGroupTall : L::kGroupShort) << c.what;
  }

  // The 0.3 mm pen stores 300 again; a width of the user's own and the picked colours go in at OK.
  CObjPoly* path = Rect(20000, 0, 30000, 10000);
  path->m_lineWidth = 300;
  const std::string before = PageBytes(doc);
  view->m_selection = {path};
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    CObjectPropertyLine* line = LinePage(s);
    Type(line, L::IDC_USER_WIDTH, "0.75");
    line->m_pickFill.SendMessage(WM_PICKER_SELENDOK, RGB(0, 0, 255), 0);
    line->m_pickLine.SendMessage(WM_PICKER_SELENDOK, 0, 1);    // transparent
    EXPECT_FALSE(path->m_logbrush.lbColor == RGB(0, 0, 255));  // nothing before OK
    Press(s, IDOK);
  }));
  ASSERT_EQ(view->m_selection.size(), 1u);
  CDrawObj* copy = view->m_selection.front();
  EXPECT_NE(copy, path);
  EXPECT_EQ(copy->m_lineWidth, 750);
  EXPECT_EQ(copy->m_logpen.lopnStyle, static_cast<UINT>(PS_SOLID));
  EXPECT_TRUE(copy->m_bBrush);
  EXPECT_EQ(copy->m_logbrush.lbColor, RGB(0, 0, 255));
  EXPECT_FALSE(copy->m_bPen);
  EXPECT_EQ(copy->m_position, path->m_position);
  // The frame's current colours follow the pickers.
  EXPECT_EQ(program->main->GetCurrentFillColor(), RGB(0, 0, 255));
  EXPECT_FALSE(program->main->GetNoFill());
  EXPECT_TRUE(program->main->m_bNoLine);
  EXPECT_EQ(view->GetUndoCount(), 1);
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));

  // A preset from the list.
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    CObjectPropertyLine* line = LinePage(s);
    line->m_lineList.SetCurSel(12);
    Press(s, IDOK);
  }));
  EXPECT_EQ(view->m_selection.front()->m_logpen.lopnStyle, static_cast<UINT>(PS_DASHDOTDOT));
  EXPECT_EQ(view->m_selection.front()->m_lineWidth, 1);
}

TEST_F(ObjectProperties, APageNeverShownWritesNothing) {
  // The dashed pen of 0.3 mm would become the dashed preset's width 1 if the line page ran its OK.
  CObjPoly* path = Rect(0, 0, 10000, 10000);
  path->m_lineWidth = 300;
  path->m_logpen.lopnStyle = PS_DASH;
  view->m_selection = {path};
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    Type(s->GetActivePage(), P::IDC_Y, "3");
    Press(s, IDOK);
  }));
  CDrawObj* copy = view->m_selection.front();
  EXPECT_EQ(copy->m_position, CRect(0, 3000, 10000, 13000));
  EXPECT_EQ(copy->m_lineWidth, 300);
  EXPECT_EQ(copy->m_logpen.lopnStyle, static_cast<UINT>(PS_DASH));
}

TEST_F(ObjectProperties, TheLockShowsWhetherAllAreLockedAndFollowsTheCheckWithoutAStep) {
  CObjPoly* a = Rect(0, 0, 10000, 10000);
  CObjPoly* b = Rect(20000, 0, 30000, 5000);
  b->SetLocked(TRUE);
  const std::string before = PageBytes(doc);
  struct Case {
    bool aLocked, bLocked, checked;
  } cases[] = {{false, true, false}, {true, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    a->SetLocked(c.aLocked);
    b->SetLocked(c.bLocked);
    view->m_selection = {a, b};
    UINT shown = 99;
    ASSERT_TRUE(Run([&](CPropertySheet* s) {
      shown = s->GetActivePage()->IsDlgButtonChecked(static_cast<int>(P::IDC_LOCK));
      Press(s, IDOK);  // left as shown
    }));
    EXPECT_EQ(shown, c.checked ? 1u : 0u);
    EXPECT_EQ(a->IsLocked(), c.checked ? TRUE : FALSE);
    EXPECT_EQ(b->IsLocked(), c.checked ? TRUE : FALSE);
  }
  // Setting the check locks both, and records no step.
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    Press(s->GetActivePage(), P::IDC_LOCK);
    Press(s, IDOK);
  }));
  EXPECT_TRUE(a->IsLocked() && b->IsLocked());
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_EQ(PageBytes(doc), before);
  // Moved and unlocked in one answer: the step is the move's, the lock stays off both ways.
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    Press(s->GetActivePage(), P::IDC_LOCK);
    Type(s->GetActivePage(), P::IDC_X, "1");
    Press(s, IDOK);
  }));
  EXPECT_EQ(view->GetUndoCount(), 1);
  for (CDrawObj* p : view->m_selection) EXPECT_FALSE(p->IsLocked());
  ASSERT_TRUE(view->Undo());
  EXPECT_FALSE(a->IsLocked() || b->IsLocked());
}

TEST_F(ObjectProperties, ASingleTextSpreadsItsCharactersInsteadOfScaling) {
  CObjText* text = AddText(*program, doc, view, 20000, 20000);
  const CRect start = text->m_position;
  const LONG height = text->CharAt(0).height, gap = text->m_charGap;
  view->m_selection = {text};
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    CWnd* p = s->GetActivePage();
    Press(p, P::IDC_KEEP_RATIO);  // off
    Press(p, P::IDC_SPACING);
    Type(p, P::IDC_WIDTH, std::to_string(start.Width() * 3 / 1000.0));
    Press(s, IDOK);
  }));
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* copy = static_cast<CObjText*>(view->m_selection.front());
  EXPECT_EQ(copy->CharAt(0).height, height);
  EXPECT_GT(copy->m_charGap, gap);
  EXPECT_GT(copy->m_position.Width(), start.Width() * 2);
  EXPECT_TRUE(text->m_bHidden);
}

TEST_F(ObjectProperties, OneEmbeddedObjectOpensItsOwnPropertiesAndNotTheSheet) {
  auto* ole = new CDrawOleObj(CRect(0, 0, 20000, 20000));
  AddObject(doc, ole);
  view->m_selection = {ole};
  // The object's own properties: the only ones an embedded object offers here are its outline's.
  vel::DialogHook own(0, [&](CWnd* w) { Press(w, IDCANCEL); });
  EXPECT_FALSE(Run([](CPropertySheet* s) { Press(s, IDCANCEL); }));
  EXPECT_EQ(own.Calls(), 1);
  // With another object it is the sheet again.
  view->m_selection = {ole, Rect(30000, 0, 40000, 10000)};
  EXPECT_TRUE(Run([](CPropertySheet* s) { Press(s, IDCANCEL); }));
}

}  // namespace
}  // namespace vtest

namespace vtest {
namespace {

// Moved there and back through the sheet, every kind of object is stored as it was: the copies
// the step makes keep all that the objects held.
TEST_F(ObjectProperties, ACopyKeepsEverythingTheObjectHeld) {
  CObjPoly* graded = Rect(0, 0, 10000, 10000);
  graded->SetGradientFill(DefaultGradation());
  graded->m_fillOffsetX = 120;
  graded->m_frameValue1 = 7;
  graded->m_extraValue = 3;
  CObjText* text = AddText(*program, doc, view, 30000, 20000);
  text->m_lineWidth = 450;
  auto* box = new CTextBox;
  box->m_position = CRect(50000, 0, 70000, 10000);
  box->m_text = "box";
  AddObject(doc, box);
  auto* g1 = MakeRect(0, 40000, 10000, 50000);
  auto* g2 = MakeRect(15000, 40000, 20000, 60000);
  AddObject(doc, new CObjGroup(CDrawObjList{g1, g2}, doc, nullptr));
  CDrawObjList kinds;
  for (CDrawObj* p : doc->GetCurrentPage()->m_objects)
    if (!p->m_bGrouped) kinds.push_back(p);
  for (CDrawObj* p : kinds) {
    const std::string before = PageBytes(doc);
    view->m_selection = {p};
    const CRect at = p->m_position;
    for (LONG x : {at.left + 5000, at.left}) {
      ASSERT_TRUE(Run([&](CPropertySheet* s) {
        Type(s->GetActivePage(), P::IDC_X, std::to_string(x / 1000.0));
        Press(s, IDOK);
      }));
    }
    EXPECT_NE(view->m_selection.front(), p);
    EXPECT_EQ(PageBytes(doc), before) << p->GetRuntimeClass()->m_lpszClassName;
  }
}

}  // namespace
}  // namespace vtest

namespace vtest {
namespace {

// A step that can no longer be taken back or redone frees the objects it keeps hidden.
TEST_F(ObjectProperties, AStepThatGoesFreesTheObjectsItHid) {
  CObjPoly* a = Rect(0, 0, 10000, 10000);
  auto objects = [&] { return doc->GetCurrentPage()->m_objects.size(); };
  auto moveTo = [&](const char* x) {
    ASSERT_TRUE(Run([&](CPropertySheet* s) {
      Type(s->GetActivePage(), P::IDC_X, x);
      Press(s, IDOK);
    }));
  };
  view->m_selection = {a};
  moveTo("5");
  EXPECT_EQ(objects(), 2u);
  ASSERT_TRUE(view->Undo());
  moveTo("8");  // the undone copy goes with the step it belonged to
  EXPECT_EQ(objects(), 2u);
  EXPECT_EQ(view->m_selection.front()->m_position.left, 8000);
}

}  // namespace
}  // namespace vtest

namespace vtest {
namespace {

// In inches the lengths shown are rounded: what the user leaves alone keeps its exact length, and
// a typed edge left of the page comes to the nearest unit.
TEST_F(ObjectProperties, InInchesUntouchedValuesStayExactAndTypedOnesComeToTheNearestUnit) {
  WriteProfileInt("SetUp Setion", "Unit", 1);
  CObjPoly* a = Rect(12345, 6789, 22345, 16789);
  const std::string before = PageBytes(doc);
  view->m_selection = {a};
  std::string unit;
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    unit = Text(s->GetActivePage(), P::IDC_UNIT_X);
    Press(s, IDOK);
  }));
  EXPECT_EQ(unit, "inch");
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->GetUndoCount(), 0);
  ASSERT_TRUE(Run([&](CPropertySheet* s) {
    Type(s->GetActivePage(), P::IDC_X, "-1");
    Press(s, IDOK);
  }));
  ASSERT_EQ(view->m_selection.size(), 1u);
  EXPECT_EQ(view->m_selection.front()->m_position, CRect(-25400, 6789, -15400, 16789));
  WriteProfileInt("SetUp Setion", "Unit", 0);
}

}  // namespace
}  // namespace vtest
