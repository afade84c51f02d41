// The Effects commands with simple dialogs, run from their ids with the dialogs answered through
// their hooks: when each is available, what each does, and each as one step (or none) that Undo
// and Redo walk; the user's polygon of the shape tool; the text of an outline edited together
// with its contour.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/eff_contour_dlg.h"
#include "dialogs/rotate_dlg.h"
#include "dialogs/round_dlg.h"
#include "dialogs/shape_action_runner.h"
#include "dialogs/slope_dlg.h"
#include "dialogs/star_dlg.h"
#include "dialogs/text_edit_dlg.h"
#include "model/obj_group.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/framework/window_seams.h"
#include "tests/text/text_test_util.h"
#include "tests/view/undo_walk.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

constexpr UINT ID_ROTATE = 32849, ID_SLANT = 32848, ID_MIRROR_DIAGONAL = 33147, ID_MIRROR_LR = 33148,
               ID_MIRROR_TB = 33149, ID_WELD = 32852, ID_CUT = 32853, ID_CONTOUR = 32851, ID_ROUNDING = 33170,
               ID_USER_POLYGON = 33256, ID_RECTANGLE_SHAPE = 33247;

void SetText(CWnd* pDlg, UINT id, const std::string& text) {
  pDlg->GetDlgItem(static_cast<int>(id))->SetWindowText(text);
}
CButton* Button(CWnd* pDlg, UINT id) { return static_cast<CButton*>(pDlg->GetDlgItem(static_cast<int>(id))); }

class EffectCommands : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    before_ = SetShapeActionDialogs(&runner_);
  }
  void TearDown() override {
    SetShapeActionDialogs(before_);
    ViewTest::TearDown();
  }
  CObjPoly* Rect(int l, int t, int r, int b) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b)));
  }
  // A right triangle: mirrors and slants show on it.
  CObjPoly* Triangle() {
    const std::vector<PolyNode> nodes = {{NODE_FIRST | NODE_LINE, 10000, 10000},
                                         {NODE_LINE, 40000, 10000},
                                         {NODE_LINE, 10000, 30000},
                                         {NODE_LAST | NODE_CLOSED | NODE_LINE, 10000, 10000}};
    return static_cast<CObjPoly*>(AddObject(doc, new CObjPoly(nodes.data(), 4)));
  }
  size_t Steps() const { return view->GetUndoList().size(); }

  CShapeActionRunner runner_;
  CShapeActionDialogs* before_ = nullptr;
};

TEST_F(EffectCommands, EachCommandIsAvailableForTheSelectionsItsRuleNames) {
  CObjPoly* a = Rect(10000, 10000, 20000, 20000);
  CObjPoly* b = Rect(30000, 10000, 40000, 20000);
  CObjText* text = AddText(*program, doc, view, 50000, 50000);
  CObjPoly* member = MakeRect(0, 0, 5000, 5000);
  auto* group = new CObjGroup(CDrawObjList{member}, doc, nullptr);
  doc->Add(group);
  struct Case {
    const char* name;
    CDrawObjList selection;
    bool rotate, mirror, weldCut, contour, rounding;
  };
  const Case cases[] = {
      {"nothing", {}, false, false, false, false, false},
      {"one path", {a}, true, true, false, true, true},
      {"one text", {text}, true, true, false, true, false},
      {"two paths", {a, b}, true, true, true, true, true},
      {"a text first, then two paths", {text, a, b}, true, true, false, true, true},
      {"a path first, a text and a path after", {a, text, b}, true, true, true, true, true},
      {"a path and a group", {a, group}, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    view->m_selection = c.selection;
    EXPECT_EQ(program->IsEnabled(ID_ROTATE), c.rotate) << c.name;
    EXPECT_EQ(program->IsEnabled(ID_SLANT), c.rotate) << c.name;
    for (UINT id : {ID_MIRROR_DIAGONAL, ID_MIRROR_LR, ID_MIRROR_TB})
      EXPECT_EQ(program->IsEnabled(id), c.mirror) << c.name;
    EXPECT_EQ(program->IsEnabled(ID_WELD), c.weldCut) << c.name;
    EXPECT_EQ(program->IsEnabled(ID_CUT), c.weldCut) << c.name;
    EXPECT_EQ(program->IsEnabled(ID_CONTOUR), c.contour) << c.name;
    EXPECT_EQ(program->IsEnabled(ID_ROUNDING), c.rounding) << c.name;
  }
  // A group alone leaves rotate and slant as they were: available after a path, unavailable after
  // nothing.
  view->m_selection = {a};
  EXPECT_TRUE(program->IsEnabled(ID_ROTATE));
  view->m_selection = {group};
  EXPECT_TRUE(program->IsEnabled(ID_ROTATE));
  view->m_selection.clear();
  EXPECT_FALSE(program->IsEnabled(ID_ROTATE));
  EXPECT_FALSE(program->IsEnabled(ID_SLANT));
  view->m_selection = {group};
  EXPECT_FALSE(program->IsEnabled(ID_ROTATE));
  EXPECT_FALSE(program->IsEnabled(ID_SLANT));
}

TEST_F(EffectCommands, RotateTurnsBytheDialogsAngleAndIsOneStep) {
  CObjPoly* t = Triangle();
  view->Select(t);
  const std::vector<PolyNode> start = t->m_nodes;
  {
    vel::DialogHook cancel(CRotateDlg::IDD, [](CWnd* d) { static_cast<CDialog*>(d)->EndDialog(IDCANCEL); });
    program->Command(ID_ROTATE);
    EXPECT_EQ(cancel.Calls(), 1);
  }
  EXPECT_EQ(Steps(), 0u);
  EXPECT_EQ(NodeDistance(t, start), 0);
  {
    vel::DialogHook hook(CRotateDlg::IDD, [](CWnd* d) {
      SetText(d, CRotateDlg::IDC_ANGLE, "-90");
      Button(d, IDOK)->Click();
    });
    program->Command(ID_ROTATE);
  }
  ASSERT_EQ(Steps(), 1u);
  EXPECT_EQ(CTool::s_nAngle, -90);
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  const std::vector<PolyNode> turned = t->m_nodes;
  // A quarter turn of the 30 x 20 triangle: 20 wide and 30 high (within a unit of rounding).
  EXPECT_NEAR(t->m_position.Width(), 20000, 1);
  EXPECT_NEAR(t->m_position.Height(), 30000, 1);
  // Undone by the opposite turn of the rounded nodes: each turn may move a node by up to 2 units,
  // so after i + 1 round trips the nodes lie within 2 (i + 1) units of where they were.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_LE(NodeDistance(t, start), 2 * (i + 1));
    ASSERT_TRUE(view->Redo());
    EXPECT_LE(NodeDistance(t, turned), 2 * (i + 1));
  }
  // A whole turn changes nothing: no step.
  vel::DialogHook whole(CRotateDlg::IDD, [](CWnd* d) {
    SetText(d, CRotateDlg::IDC_ANGLE, "360");
    Button(d, IDOK)->Click();
  });
  program->Command(ID_ROTATE);
  EXPECT_EQ(Steps(), 1u);
}

TEST_F(EffectCommands, SlantToTheLeftHandsTheNegativeAngleToTheSlant) {
  CObjPoly* r = Rect(10000, 10000, 30000, 30000);
  view->Select(r);
  const std::vector<PolyNode> start = r->m_nodes;
  vel::DialogHook hook(CSlopeDlg::IDD, [](CWnd* d) {
    Button(d, CSlopeDlg::IDC_LEFT)->Click();
    SetText(d, CSlopeDlg::IDC_ANGLE, "20");
    Button(d, IDOK)->Click();
  });
  program->Command(ID_SLANT);
  ASSERT_EQ(Steps(), 1u);
  EXPECT_EQ(CTool::s_nAngle, -20);
  EXPECT_GT(r->m_position.Width(), 20000);  // slanted: wider than the square
  const std::vector<PolyNode> slanted = r->m_nodes;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_LE(NodeDistance(r, start), 2);
    ASSERT_TRUE(view->Redo());
    EXPECT_LE(NodeDistance(r, slanted), 2);
  }
}

TEST_F(EffectCommands, MirrorTurnsThePathsAndGroupsAndUndoLeavesTheTextsAlone) {
  CObjPoly* t = Triangle();  // 10000..40000 x 10000..30000
  CObjText* text = AddText(*program, doc, view, 60000, 60000);
  const CRect textAt = text->m_position;
  view->m_selection = {t, text};
  CRect bounds;
  view->GetSelectionBounds(bounds, TRUE);
  const std::string before = PageBytes(doc);
  struct Case {
    UINT id;
    bool flipsX, flipsY;
  };
  for (const Case c : {Case{ID_MIRROR_LR, true, false}, Case{ID_MIRROR_TB, false, true},
                       Case{ID_MIRROR_DIAGONAL, true, true}}) {
    view->m_selection = {t, text};
    program->Command(c.id);
    // The right angle's corner at (10000, 10000) goes to the mirrored corner of the bounds.
    const LONG x = c.flipsX ? bounds.right - (10000 - bounds.left) : 10000;
    const LONG y = c.flipsY ? bounds.bottom - (10000 - bounds.top) : 10000;
    EXPECT_NEAR(t->m_nodes[0].x, x, 1) << c.id;
    EXPECT_NEAR(t->m_nodes[0].y, y, 1) << c.id;
    EXPECT_EQ(text->m_position, textAt) << c.id;
    const CUndoRecord& rec = *view->GetUndoList().back();
    EXPECT_EQ(rec.m_objects, CDrawObjList{t}) << c.id;  // only what turned is recorded
    const std::string after = PageBytes(doc);
    ExpectUndoRedoWalk(view, doc, before, after);
    EXPECT_EQ(text->m_position, textAt) << c.id;
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), before);
  }
  // A selection of texts only has nothing to turn: no step.
  view->m_selection = {text};
  const size_t steps = Steps();
  program->Command(ID_MIRROR_LR);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(EffectCommands, WeldAndCutFromTheirIdsAreStepsUnwoundInReverse) {
  CObjPoly* a = Rect(10000, 10000, 30000, 30000);
  CObjPoly* b = Rect(20000, 20000, 40000, 40000);
  CObjPoly* c = Rect(15000, 5000, 25000, 15000);  // cuts a notch out of the first
  const std::string before = PageBytes(doc);
  view->m_selection = {a, b};
  program->Command(ID_WELD);
  ASSERT_EQ(Steps(), 1u);
  const std::string welded = PageBytes(doc);
  ExpectUndoRedoWalk(view, doc, before, welded);
  CDrawObj* joined = view->m_selection.front();
  view->m_selection = {joined, c};
  program->Command(ID_CUT);
  ASSERT_EQ(Steps(), 2u);
  const std::string cut = PageBytes(doc);
  EXPECT_NE(cut, welded);
  ExpectUndoRedoWalk(view, doc, welded, cut);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), welded);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
}

TEST_F(EffectCommands, ContourTakesTheDialogsSideAndDistanceAndCancelRecordsNothing) {
  CObjPoly* r = Rect(20000, 20000, 60000, 60000);
  view->Select(r);
  const std::string before = PageBytes(doc);
  {
    vel::DialogHook cancel(CEffContourDlg::IDD, [](CWnd* d) { Button(d, IDCANCEL)->Click(); });
    program->Command(ID_CONTOUR);
    EXPECT_EQ(cancel.Calls(), 1);
  }
  EXPECT_EQ(Steps(), 0u);
  EXPECT_EQ(PageBytes(doc), before);
  {
    vel::DialogHook hook(CEffContourDlg::IDD, [](CWnd* d) {
      Button(d, CEffContourDlg::IDC_OUTLINE)->Click();
      SetText(d, CEffContourDlg::IDC_DISTANCE, "2.5");
      Button(d, IDOK)->Click();
    });
    program->Command(ID_CONTOUR);
  }
  ASSERT_EQ(Steps(), 1u);
  auto* contour = dynamic_cast<CObjPoly*>(view->m_selection.back());
  ASSERT_NE(contour, nullptr);
  ASSERT_NE(contour, r);
  // An outline 2.5 mm out, below its path.
  EXPECT_NEAR(contour->m_position.left, 17500, 100);
  EXPECT_NEAR(contour->m_position.right, 62500, 100);
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.front(), contour);
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
}

TEST_F(EffectCommands, RoundingPreviewsTheFirstPathAndRoundsEverySelectedPath) {
  CObjPoly* a = Rect(10000, 10000, 50000, 50000);
  CObjPoly* b = Rect(60000, 10000, 80000, 30000);
  CObjText* text = AddText(*program, doc, view, 10000, 70000);
  view->m_selection = {a, text, b};
  const std::string before = PageBytes(doc);
  // Preview pixels: a point near the square's corner, inside it but outside its rounded form.
  auto cornerPixel = [](CRoundDlg* d) {
    CWnd* preview = d->GetDlgItem(CRoundDlg::IDC_PREVIEW);
    vel::PresentNow(preview);
    CRect rc;
    preview->GetClientRect(&rc);
    return vel::GetBackImagePixel(preview, 8, rc.Height() / 2 - (rc.Width() - 10) / 2 + 3);
  };
  {
    vel::DialogHook cancel(CRoundDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CRoundDlg*>(w);
      EXPECT_EQ(d->m_nRatio, 0);
      EXPECT_EQ(d->GetDlgItem(CRoundDlg::IDC_RATIO)->GetWindowText(), "0");
      Button(d, IDCANCEL)->Click();
    });
    program->Command(ID_ROUNDING);
  }
  // Cancel: no step, nothing changed, but the text left the selection.
  EXPECT_EQ(Steps(), 0u);
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b}));
  const size_t objects = doc->GetCurrentPage()->m_objects.size();
  EXPECT_EQ(objects, 3u);  // the copies the dialog rounded went with the step

  {
    vel::DialogHook hook(CRoundDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CRoundDlg*>(w);
      const COLORREF square = cornerPixel(d);
      EXPECT_NE(square, RGB(255, 255, 255));
      auto* slider = static_cast<CSliderCtrl*>(d->GetDlgItem(CRoundDlg::IDC_SLIDER));
      slider->DragTo(50);
      EXPECT_EQ(d->m_nRatio, 50);
      EXPECT_EQ(d->GetDlgItem(CRoundDlg::IDC_RATIO)->GetWindowText(), "50");
      EXPECT_EQ(cornerPixel(d), RGB(255, 255, 255));  // the corner rounded off
      slider->DragTo(0);
      EXPECT_EQ(cornerPixel(d), square);  // back to the unrounded square
      SetText(d, CRoundDlg::IDC_RATIO, "40");
      EXPECT_EQ(slider->GetPos(), 40);
      EXPECT_EQ(cornerPixel(d), RGB(255, 255, 255));
      Button(d, IDOK)->Click();
    });
    program->Command(ID_ROUNDING);
    EXPECT_EQ(hook.Calls(), 1);
  }
  ASSERT_EQ(Steps(), 1u);
  ASSERT_EQ(view->m_selection.size(), 2u);
  for (CDrawObj* p : view->m_selection)
    EXPECT_GT(static_cast<CObjPoly*>(p)->NodeCount(), 5);  // curved corners
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
}

TEST_F(EffectCommands, TheUserPolygonTakesTheDialogsCornersAndCancelFallsBackToTheRectangle) {
  vel::DialogHook hook(CStarDlg::IDD, [](CWnd* d) {
    SetText(d, CStarDlg::IDC_CORNERS, "7");
    SetText(d, CStarDlg::IDC_DEPTH, "30");
    Button(d, IDOK)->Click();
  });
  program->Command(ID_USER_POLYGON);
  EXPECT_EQ(view->m_nBasicShape, ID_USER_POLYGON);
  EXPECT_EQ(view->m_shapeTool.m_nStarCorners, 7);
  EXPECT_EQ(view->m_shapeTool.m_nStarDepth, 30);
  EXPECT_TRUE(view->m_shapeTool.m_bStar);
  EXPECT_EQ(program->RadioOf(ID_USER_POLYGON), 1);
  // A polygon drawn now has the star's 14 points and its first again.
  view->m_toolMode = kToolBasicShape;
  CObjPoly* made = view->m_shapeTool.CreateShape(view, CRect(10000, 10000, 50000, 50000));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->NodeCount(), 15);
  view->m_toolMode = kToolSelect;

  vel::DialogHook cancel(CStarDlg::IDD, [](CWnd* d) { Button(d, IDCANCEL)->Click(); });
  program->Command(ID_USER_POLYGON);
  EXPECT_EQ(view->m_nBasicShape, ID_RECTANGLE_SHAPE);
  EXPECT_EQ(program->RadioOf(ID_USER_POLYGON), 0);
}

// An outline converted from a text with a contour made from it: editing the text builds both
// again, whichever of the two was selected first.
TEST_F(EffectCommands, EditingTheTextOfAnOutlineBuildsItsContourAgain) {
  auto owned =
      vel::test::LaidOutText("あ", 8000, view->m_screenMapper, vel::test::kGothic, 0, FALSE, {20000, 30000});
  CObjText* text = owned.release();
  AddObject(doc, text);
  view->Select(text);
  ASSERT_TRUE(view->DoAction(28));
  auto* outline = dynamic_cast<CObjPoly*>(view->m_selection.front());
  ASSERT_NE(outline, nullptr);
  ASSERT_NE(outline->m_pSourceText, nullptr);
  {
    vel::DialogHook hook(CEffContourDlg::IDD, [](CWnd* d) {
      Button(d, CEffContourDlg::IDC_OUTLINE)->Click();
      Button(d, CEffContourDlg::IDC_DETAIL)->SetCheck(BST_CHECKED);
      SetText(d, CEffContourDlg::IDC_DISTANCE, "1");
      Button(d, IDOK)->Click();
    });
    view->DoAction(20);
  }
  auto* contour = dynamic_cast<CObjPoly*>(view->m_selection.back());
  ASSERT_NE(contour, nullptr);
  ASSERT_TRUE(contour->m_bContour);
  const CRect contourBefore = contour->m_position;
  const std::string before = PageBytes(doc);
  const size_t steps = Steps();

  // Two outlines of texts, or a path with nothing to rebuild from, are no pair.
  view->m_selection = {outline, outline};
  EXPECT_FALSE(view->DoAction(25));
  view->m_selection = {contour};
  EXPECT_FALSE(view->DoAction(25));
  {
    vel::DialogHook cancel(CTextEditDlg::IDD, [](CWnd* d) { static_cast<CDialog*>(d)->EndDialog(IDCANCEL); });
    view->m_selection = {contour, outline};
    EXPECT_FALSE(view->DoAction(25));
  }
  EXPECT_EQ(Steps(), steps);
  {
    vel::DialogHook hook(CTextEditDlg::IDD, [](CWnd* d) {
      EXPECT_EQ(d->GetDlgItem(CTextEditDlg::IDC_TEXT)->GetWindowText(), "あ");
      d->GetDlgItem(CTextEditDlg::IDC_TEXT)->SetWindowText("あい");
      static_cast<CDialog*>(d)->OnOK();
    });
    view->m_selection = {contour, outline};  // the contour first
    ASSERT_TRUE(view->DoAction(25));
  }
  std::string now;
  outline->m_pSourceText->GetText(now);
  EXPECT_EQ(now, "あい");
  // The contour grew with the second character.
  EXPECT_GT(contour->m_position.Width(), contourBefore.Width() * 3 / 2);
  const CUndoRecord& rec = *view->GetUndoList().back();
  EXPECT_EQ(rec.m_objects, (CDrawObjList{outline, contour}));
  ExpectUndoRedoWalk(view, doc, before, PageBytes(doc));
}

}  // namespace
}  // namespace vtest
