// The undoable layout changes of texts: a text stretched to a new frame, the alignment over a
// mixed selection, heights over texts and boxes; and the text attribute setter's face and height
// kinds on the characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "dialogs/text_attribute.h"
#include "model/fit_along_path.h"
#include "tests/model/path_walk_oracle.h"
#include "tests/text/text_test_util.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text_fit.h"
#include "text/text_box.h"
#include "view/undo_record.h"

namespace vtest {
namespace {

constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

class TextActions : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->m_nUndoLimit = 0;
  }
  CObjText* AddText(const std::string& utf8, POINT at) {
    auto t = vel::test::LaidOutText(utf8, 5000, view->m_screenMapper, vel::test::kGothic, 0, FALSE, at);
    CObjText* p = t.release();
    AddObject(doc, p);
    return p;
  }
  CTextBox* AddBox(LONG height, int alignment) {
    auto* box = new CTextBox;
    box->m_position = CRect(20000, 80000, 70000, 100000);
    box->m_height = height;
    box->m_alignment = alignment;
    box->m_text = "箱";
    AddObject(doc, box);
    return box;
  }
};

TEST_F(TextActions, AStretchedTextIsFittedBackAndAgain) {
  CObjText* t = AddText("伸ばす文字", {20000, 30000});
  const CRect before = t->m_position;
  const LONG lastX = t->CharAt(4).x;
  const CRect after(before.left, before.top, before.left + before.Width() * 2, before.bottom + 4000);
  view->Select(t);
  view->m_rectDocPressed = before;
  view->m_rectDoc = after;
  ASSERT_TRUE(view->DoAction(30));
  FitTextToRect(t, after, TRUE);
  const CRect stretched = t->m_position;
  // Fitting computes the gaps from the frame; from another start it may round one unit apart.
  const auto expectNear = [](const CRect& a, const CRect& b) {
    EXPECT_LE(std::abs(a.left - b.left) + std::abs(a.top - b.top), 2);
    EXPECT_LE(std::abs(a.right - b.right) + std::abs(a.bottom - b.bottom), 2);
  };
  program->Command(ID_EDIT_UNDO);
  expectNear(t->m_position, before);
  // Redo lays the characters into the stretched frame again, as the stretch did.
  program->Command(ID_EDIT_REDO);
  expectNear(t->m_position, stretched);
  EXPECT_GT(t->CharAt(4).x, lastX * 3 / 2);
}

TEST_F(TextActions, AlignmentIsRecordedForTextsWithLinesAndBoxes) {
  CObjText* plain = AddText("左から", {20000, 30000});
  CObjText* onPath = AddText("道の上", {20000, 50000});
  onPath->m_pPath =
      std::make_unique<CObjPoly>(vel::test::LineOutline({20000, 60000}, {120000, 60000}).data(), 2);
  onPath->m_bOnPath = TRUE;
  onPath->LayoutOnPath(&view->m_screenMapper);
  onPath->m_alignment = 1;
  CTextBox* box = AddBox(5000, 2);
  view->Select(plain);
  view->Select(onPath, TRUE);
  view->Select(box, TRUE);
  view->m_nTextAlign = 3;
  ASSERT_TRUE(view->DoAction(31));
  plain->m_alignment = 3;
  box->m_alignment = 3;
  program->Command(ID_EDIT_UNDO);
  EXPECT_EQ(plain->m_alignment, 0);
  EXPECT_EQ(box->m_alignment, 2);
  EXPECT_EQ(onPath->m_alignment, 1);
  // The view's alignment is the last restored one's.
  EXPECT_EQ(view->m_nTextAlign, 2);
  program->Command(ID_EDIT_REDO);
  EXPECT_EQ(plain->m_alignment, 3);
  EXPECT_EQ(box->m_alignment, 3);
  EXPECT_EQ(view->m_nTextAlign, 3);
}

TEST_F(TextActions, AHeightChangeOverTextsAndBoxesIsOneStep) {
  CObjText* old = AddText("高さ", {20000, 30000});
  CObjText* copy = AddText("高さ", {20000, 30000});
  CTextBox* box = AddBox(4000, 0);
  old->SetHidden(TRUE);
  box->m_height = 9000;
  auto rec = std::make_unique<CUndoRecord>();
  rec->m_nCode = 32;
  rec->m_objects = {old, copy, box};
  rec->m_uValues = {4000};
  rec->m_nNewValue = 9000;
  view->PushUndo(std::move(rec));
  program->Command(ID_EDIT_UNDO);
  EXPECT_FALSE(old->m_bHidden);
  EXPECT_TRUE(copy->m_bHidden);
  EXPECT_EQ(box->m_height, 4000);
  EXPECT_EQ(view->m_selection, (CDrawObjList{old, box}));
  program->Command(ID_EDIT_REDO);
  EXPECT_TRUE(old->m_bHidden);
  EXPECT_FALSE(copy->m_bHidden);
  EXPECT_EQ(box->m_height, 9000);
}

TEST_F(TextActions, TheSetterKeepsFacesWithoutANameAndHeightsWithoutProportion) {
  CObjText* t = AddText("Ab字", {20000, 30000});
  view->m_toolMode = kToolSelect;
  char face[kFaceNameBytes];
  std::memcpy(face, t->CharAt(0).faceName, kFaceNameBytes);
  // The Japanese face list does not exist: the characters keep their faces and glyphs.
  EXPECT_EQ(SetTextAttribute(kTextAttrJapaneseFace, 0, t, nullptr, view), 1);
  EXPECT_EQ(std::memcmp(t->CharAt(0).faceName, face, kFaceNameBytes), 0);
  // A character of no height takes the new height and keeps its width.
  t->CharAt(1).height = 0;
  const LONG width = t->CharAt(1).width;
  EXPECT_EQ(SetTextAttribute(kTextAttrHeight, 8000, t, nullptr, view), 1);
  EXPECT_EQ(t->CharAt(1).height, 8000);
  EXPECT_EQ(t->CharAt(1).width, width);
  EXPECT_EQ(t->CharAt(2).height, 8000);
}

}  // namespace
}  // namespace vtest
