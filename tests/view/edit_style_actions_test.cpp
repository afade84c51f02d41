// The line colour, line width and fill actions: each records the selection before the caller
// changes it, and Undo and Redo give back the page byte for byte, any number of times; texts are
// replaced by copies that keep their place; gradients and pictures come back as they were.
#include <gtest/gtest.h>

#include <string>

#include "model/gradation.h"
#include "platform/gdi/gdi_const.h"
#include "tests/model/picture_test_util.h"
#include "tests/text/text_test_util.h"
#include "tests/view/undo_walk.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

class EditStyle : public ViewTest {
 protected:
  CObjPoly* Rect(int l, int t, int r, int b, COLORREF fill = RGB(255, 0, 0)) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b, fill)));
  }
  CObjText* Text(int x, int y) {
    std::unique_ptr<CObjText> text = vel::test::TextOf(vel::test::CharsOf("色A", 4000));
    text->m_position = CRect(x, y, x + 8000, y + 4000);
    return static_cast<CObjText*>(AddObject(doc, text.release()));
  }
  // Does the action, lets the caller's change run, then walks Undo and Redo three times over.
  void Check(int code, const std::function<void()>& change) {
    const std::string before = PageBytes(doc);
    ASSERT_TRUE(view->DoAction(code));
    change();
    const std::string after = PageBytes(doc);
    EXPECT_NE(after, before);
    ExpectUndoRedoWalk(view, doc, before, after);
  }
  void ForSelection(const std::function<void(CDrawObj*)>& f) {
    for (CDrawObj* p : view->m_selection) f(p);
  }
};

TEST_F(EditStyle, ALineColourReplacesATextByACopyInItsPlaceAndComesBackExactly) {
  CObjPoly* path = Rect(0, 0, 5000, 5000);
  path->m_logpen.lopnStyle = PS_DASH;  // a dashed line stays dashed through Undo
  CObjText* text = Text(10000, 0);
  CObjPoly* above = Rect(20000, 0, 25000, 5000);
  view->Select(path);
  view->Select(text, TRUE);
  program->main->SetCurrentColors(0xFFFFFF, RGB(0, 128, 0), 1);
  Check(6, [&] { ForSelection([](CDrawObj* p) { p->SetLineColor(RGB(0, 128, 0), TRUE); }); });
  ASSERT_TRUE(view->Undo());
  const CUndoRecord& rec = *view->GetUndoList().back();
  ASSERT_EQ(rec.m_objects.size(), 3u);
  CDrawObj* copy = *std::next(rec.m_objects.begin(), 2);
  EXPECT_EQ(rec.m_objects.front(), path);
  EXPECT_EQ(*std::next(rec.m_objects.begin()), text);
  EXPECT_EQ(rec.m_dwValues.size(), 2u);
  EXPECT_EQ(view->m_selection, (CDrawObjList{path, text}));
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(view->m_selection, (CDrawObjList{path, copy}));
  // The copy stands where the text stood, below the object that was above it.
  const CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  EXPECT_EQ(std::vector<CDrawObj*>(objects.begin(), objects.end()),
            (std::vector<CDrawObj*>{path, text, copy, above}));
  EXPECT_TRUE(text->m_bHidden);
  EXPECT_EQ(static_cast<CObjText*>(copy)->m_chars[0].outlineColor, RGB(0, 128, 0));
}

TEST_F(EditStyle, ALineWidthGoesBackToEachObjectsOwnWidthAndPen) {
  CObjPoly* a = Rect(0, 0, 5000, 5000);
  CObjPoly* b = Rect(6000, 0, 9000, 5000);
  a->m_lineWidth = 250;
  b->m_lineWidth = 1000;
  view->Select(a);
  view->Select(b, TRUE);
  view->m_nLineWidth = 500;
  // The line-width commands set the width with a pen style.
  Check(7, [&] {
    ForSelection([](CDrawObj* p) {
      p->m_lineWidth = 500;
      p->m_logpen.lopnStyle = PS_DOT;
    });
  });
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(a->m_lineWidth, 250);
  EXPECT_EQ(b->m_lineWidth, 1000);
  EXPECT_EQ(a->m_logpen.lopnStyle, static_cast<UINT>(PS_SOLID));
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(b->m_lineWidth, 500);
  EXPECT_EQ(b->m_logpen.lopnStyle, static_cast<UINT>(PS_DOT));
}

TEST_F(EditStyle, AFillOverAGradientGivesTheGradientBackAfterEveryRedo) {
  CObjPoly* path = Rect(0, 0, 5000, 5000, RGB(10, 20, 30));
  GradationRecord grad = DefaultGradation();
  path->SetGradientFill(grad);
  CObjText* text = Text(10000, 0);
  view->Select(path);
  view->Select(text, TRUE);
  program->main->SetCurrentColors(RGB(255, 0, 0), 0, 1);
  Check(8, [&] { ForSelection([](CDrawObj* p) { p->SetFillColor(RGB(255, 0, 0), TRUE); }); });
  ASSERT_TRUE(view->Undo());
  ASSERT_NE(path->m_pGradient, nullptr);
  EXPECT_EQ(std::memcmp(path->m_pGradient.get(), &grad, sizeof grad), 0);
  EXPECT_EQ(path->m_logbrush.lbColor, RGB(10, 20, 30));
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(path->m_pGradient, nullptr);
  EXPECT_EQ(path->m_logbrush.lbColor, RGB(255, 0, 0));
}

TEST_F(EditStyle, AFillOverAPictureGivesBackAHolderSharingTheSavedPicture) {
  CObjPoly* path = Rect(0, 0, 5000, 5000);
  path->m_pPicture = std::make_unique<CImageData>();
  vel::test::GivePicture(path->m_pPicture.get(), 8, 8, [](int x, int) { return vel::test::Halves(x, 8); });
  path->m_pPicture->m_bSaveInside = TRUE;
  const CImageBitmap* image = path->m_pPicture->GetBitmap();
  view->Select(path);
  program->main->SetCurrentColors(RGB(0, 0, 255), 0, 1);
  Check(8, [&] { path->SetFillColor(RGB(0, 0, 255), TRUE); });
  ASSERT_TRUE(view->Undo());
  ASSERT_NE(path->m_pPicture, nullptr);
  EXPECT_EQ(path->m_pPicture->GetBitmap(), image);  // shared, not copied
}

TEST_F(EditStyle, NoFillGoesBackToTheOldColourWithTheFillOn) {
  CObjPoly* path = Rect(0, 0, 5000, 5000, RGB(1, 2, 3));
  view->Select(path);
  program->main->SetCurrentColors(RGB(200, 200, 200), 0, 0);  // the no-fill choice
  Check(8, [&] { path->SetNoFill(); });
  ASSERT_TRUE(view->Undo());
  EXPECT_TRUE(path->m_bBrush);
  EXPECT_EQ(path->m_logbrush.lbColor, RGB(1, 2, 3));
}

TEST_F(EditStyle, NothingSelectedIsRefusedAndTwoStepsUnwindInReverse) {
  for (int code : {6, 7, 8}) EXPECT_FALSE(view->DoAction(code)) << code;
  EXPECT_TRUE(view->GetUndoList().empty());

  CObjPoly* path = Rect(0, 0, 5000, 5000);
  view->Select(path);
  const std::string first = PageBytes(doc);
  ASSERT_TRUE(view->DoAction(8));
  path->SetFillColor(RGB(0, 255, 0), TRUE);
  const std::string filled = PageBytes(doc);
  ASSERT_TRUE(view->DoAction(6));
  path->SetLineColor(RGB(0, 0, 255), TRUE);
  const std::string lined = PageBytes(doc);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), filled);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), first);
    ASSERT_TRUE(view->Redo());
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), lined);
  }
}

TEST_F(EditStyle, TextsReplacedForAStepThatCanNoLongerBeUndoneOrRedoneAreFreed) {
  view->m_nUndoLimit = 1;
  CObjText* text = Text(0, 0);
  view->Select(text);
  ASSERT_TRUE(view->DoAction(6));
  CDrawObj* copy = view->m_selection.front();
  ASSERT_EQ(doc->GetCurrentPage()->m_objects.size(), 2u);
  // A second step pushes the first off the stack: the hidden text goes.
  ASSERT_TRUE(view->DoAction(8));
  CDrawObj* secondCopy = view->m_selection.front();
  EXPECT_EQ(doc->GetCurrentPage()->m_objects, (CDrawObjList{copy, secondCopy}));
  // Undone and then dropped by a new step: the copy the step had made goes.
  ASSERT_TRUE(view->Undo());
  view->Select(copy);
  ASSERT_TRUE(view->DoAction(7));
  const CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  EXPECT_EQ(std::count(objects.begin(), objects.end(), secondCopy), 0);
  EXPECT_EQ(objects.size(), 2u);  // the copy, hidden now, and its own copy
}

}  // namespace
}  // namespace vtest
