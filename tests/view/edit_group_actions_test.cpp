// Group, ungroup, combine and break apart through the Arrange commands, and cutting a shape out of
// a picture: each is done, undone and redone with the page compared byte for byte; the commands'
// update handlers offer them only for the selections they work on.
#include <gtest/gtest.h>

#include <string>

#include "model/gradation.h"
#include "model/obj_group.h"
#include "model/obj_poly_picture.h"
#include "platform/framework/message_box.h"
#include "tests/model/picture_test_util.h"
#include "tests/text/text_test_util.h"
#include "tests/view/undo_walk.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

// The tests draw shapes on the fixture's page, select them, and run an action as a command, by its
// code through DoAction, or by calling CropImageOutside. Objects that an action replaces stay on
// the page with m_bHidden set, so pointers taken beforehand still serve after Undo and Redo, and
// Visible filters the hidden ones out. Where whole pages are compared, PageBytes is taken on both
// sides of the action and WalkBackAndForth is called with the action done or redone. Selection,
// flags and members are checked by hand around that.
constexpr UINT ID_GROUP = 32841, ID_UNGROUP = 32842, ID_COMBINE = 32843, ID_BREAK = 32844;

class EditGroup : public ViewTest {
 protected:
  CObjPoly* Rect(int l, int t, int r, int b, COLORREF fill = RGB(255, 0, 0)) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b, fill)));
  }
  // One path of three square subpaths, left to right.
  CObjPoly* ThreeSquares() {
    CDrawObjList squares;
    // Left edges fall at 0, 4000 and 8000 and each square is 3000 wide, so the path spans 0 to
    // 11,000 with gaps of 1000 between its subpaths.
    for (int i = 0; i < 3; ++i) squares.push_back(MakeRect(i * 4000, 0, i * 4000 + 3000, 3000));
    auto* path = new CObjPoly(squares);
    // The squares were only a pattern for the path and never went onto the page, so they are
    // deleted here.
    for (CDrawObj* p : squares) delete p;
    return static_cast<CObjPoly*>(AddObject(doc, path));
  }
  // Clears the selection first, then adds with TRUE, so m_selection holds the objects in the order
  // given; later checks compare against that order.
  void SelectAll(std::initializer_list<CDrawObj*> objects) {
    view->Select(nullptr);
    for (CDrawObj* p : objects) view->Select(p, TRUE);
  }
  // Undo and Redo, three times over, give the two pages.
  void WalkBackAndForth(const std::string& before, const std::string& after) {
    ExpectUndoRedoWalk(view, doc, before, after);
  }

  // Lists what is not hidden in the page's drawing order, bottom first. Only m_bHidden is tested,
  // so members of a visible group would be listed too.
  std::vector<CDrawObj*> Visible() {
    std::vector<CDrawObj*> out;
    for (CDrawObj* p : doc->GetCurrentPage()->m_objects)
      if (!p->m_bHidden) out.push_back(p);
    return out;
  }
};

TEST_F(EditGroup, GroupingMakesOneSelectedGroupAndUndoGivesTheMembersBackSelected) {
  CObjPoly* a = Rect(0, 0, 1000, 1000);
  CObjPoly* b = Rect(2000, 0, 3000, 1000);
  CObjPoly* c = Rect(4000, 0, 5000, 1000);
  view->Select(a);
  EXPECT_FALSE(program->IsEnabled(ID_GROUP));  // one object is no group
  // The action is asked directly as well, so the refusal does not rest on the command's update
  // handler alone.
  EXPECT_FALSE(view->DoAction(10));
  SelectAll({a, b, c});
  ASSERT_TRUE(program->IsEnabled(ID_GROUP));
  const std::string before = PageBytes(doc);
  program->Command(ID_GROUP);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* group = dynamic_cast<CObjGroup*>(view->m_selection.front());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->m_members, (CDrawObjList{a, b, c}));
  EXPECT_TRUE(a->m_bGrouped && b->m_bGrouped && c->m_bGrouped);
  // The box encloses all members: from a's left edge at 0 to c's right edge at 5000.
  EXPECT_EQ(group->m_position, CRect(0, 0, 5000, 1000));
  const std::string after = PageBytes(doc);
  // One step back and forth is taken by hand to look at selection and flags; the Redo then
  // restores the state the walk starts from.
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b, c}));
  EXPECT_FALSE(a->m_bGrouped);
  EXPECT_TRUE(group->m_bHidden);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(view->m_selection, CDrawObjList{group});
  WalkBackAndForth(before, after);
}

TEST_F(EditGroup, UngroupingShowsTheMembersAndUndoShowsTheGroupSelectedWithItsMembersGrouped) {
  CObjPoly* a = Rect(0, 0, 1000, 1000);
  CObjPoly* b = Rect(2000, 0, 3000, 1000);
  CObjPoly* other = Rect(6000, 0, 7000, 1000);
  SelectAll({a, b});
  program->Command(ID_GROUP);
  CDrawObj* group = view->m_selection.front();
  // Offered for a mixed selection holding a group, but only a group alone comes apart.
  SelectAll({group, other});
  EXPECT_TRUE(program->IsEnabled(ID_UNGROUP));
  // The command still runs on the mixed selection, so an unchanged step count is what shows that
  // it did nothing.
  const size_t steps = view->GetUndoList().size();
  program->Command(ID_UNGROUP);
  EXPECT_EQ(view->GetUndoList().size(), steps);
  view->Select(other);
  EXPECT_FALSE(program->IsEnabled(ID_UNGROUP));

  view->Select(group);
  // Taken with the group already made, so the walk covers the ungrouping alone and leaves the
  // grouping step beneath it untouched.
  const std::string before = PageBytes(doc);
  program->Command(ID_UNGROUP);
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b}));
  EXPECT_TRUE(group->m_bHidden);
  EXPECT_FALSE(a->m_bGrouped || b->m_bGrouped);
  EXPECT_EQ(static_cast<CObjGroup*>(group)->m_members.size(), 2u);  // it keeps them for Undo
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(view->m_selection, CDrawObjList{group});
  EXPECT_FALSE(group->m_bHidden);
  EXPECT_TRUE(a->m_bGrouped && b->m_bGrouped);
  ASSERT_TRUE(view->Redo());
  WalkBackAndForth(before, after);
}

TEST_F(EditGroup, CombiningTakesTheFirstPathsColoursAndLeavesATextOutAndAlone) {
  CObjPoly* first = Rect(0, 0, 3000, 3000, RGB(0, 200, 0));
  std::unique_ptr<CObjText> owned = vel::test::TextOf(vel::test::CharsOf("字", 3000));
  owned->m_position = CRect(5000, 0, 8000, 3000);
  CDrawObj* text = AddObject(doc, owned.release());
  CObjPoly* second = Rect(10000, 0, 13000, 3000, RGB(0, 0, 200));
  SelectAll({first, text, second});
  EXPECT_FALSE(program->IsEnabled(ID_COMBINE));  // a text among them
  const std::string before = PageBytes(doc);
  // The command is disabled for this selection, so the action is run by its code. It picks out the
  // two paths and passes over the text.
  ASSERT_TRUE(view->DoAction(12));
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* combined = dynamic_cast<CObjPoly*>(view->m_selection.front());
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->SubpathCount(), 2);
  // The green rectangle is both first selected and lowest on the page, so this check does not tell
  // which of the two decides the colour.
  EXPECT_EQ(combined->m_logbrush.lbColor, RGB(0, 200, 0));
  EXPECT_EQ(Visible(), (std::vector<CDrawObj*>{text, combined}));
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  // The text was selected before the action but is not selected again: Undo selects only the paths
  // that were combined.
  EXPECT_EQ(view->m_selection, (CDrawObjList{first, second}));
  ASSERT_TRUE(view->Redo());
  WalkBackAndForth(before, after);

  // Paths alone are offered; with no path at all nothing is made.
  SelectAll({first, second});
  EXPECT_TRUE(program->IsEnabled(ID_COMBINE));
  view->Select(text);
  EXPECT_FALSE(view->DoAction(12));
  EXPECT_FALSE(text->m_bHidden);
}

TEST_F(EditGroup, BreakingApartMakesOnePathPerSubpathInOrderTheLastOnTop) {
  CObjPoly* path = ThreeSquares();
  CObjPoly* single = Rect(20000, 0, 21000, 1000);
  view->Select(single);
  EXPECT_FALSE(program->IsEnabled(ID_BREAK));  // one subpath
  view->Select(path);
  ASSERT_TRUE(program->IsEnabled(ID_BREAK));
  const std::string before = PageBytes(doc);
  program->Command(ID_BREAK);
  ASSERT_EQ(view->m_selection.size(), 3u);
  std::vector<CDrawObj*> parts(view->m_selection.begin(), view->m_selection.end());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(parts[i]->m_position, CRect(i * 4000, 0, i * 4000 + 3000, 3000)) << i;
    EXPECT_EQ(parts[i]->m_logbrush.lbColor, path->m_logbrush.lbColor);
    EXPECT_EQ(parts[i]->m_extraValue, 1u);
  }
  // The parts go on top of the page, above single, and not into the place of the path that lay
  // below it.
  EXPECT_EQ(Visible(), (std::vector<CDrawObj*>{single, parts[0], parts[1], parts[2]}));
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(view->m_selection, CDrawObjList{path});
  EXPECT_EQ(Visible(), (std::vector<CDrawObj*>{path, single}));
  ASSERT_TRUE(view->Redo());
  WalkBackAndForth(before, after);
}

TEST_F(EditGroup, BrokenPartsShowThePartOfThePictureOrOfTheGradientThatLayUnderThem) {
  // A picture 12 pixels wide over the three squares' 11,000 units: red, then green, then blue.
  CObjPoly* pictured = ThreeSquares();
  pictured->m_pPicture = std::make_unique<CImageData>();
  // Eleven columns over 11,000 units make 1000 units a column: 0 to 2 are red, 3 to 6 green, 7 to
  // 10 blue. The squares cover columns 0 to 2, 4 to 6 and 8 to 10.
  vel::test::GivePicture(pictured->m_pPicture.get(), 11, 3, [](int x, int) {
    return x < 3 ? vel::test::kRed : x < 7 ? vel::test::kGreen : vel::test::kBlue;
  });
  view->Select(pictured);
  ASSERT_TRUE(view->DoAction(13));
  const COLORREF expected[] = {vel::test::kRed, vel::test::kGreen, vel::test::kBlue};
  int i = 0;
  for (CDrawObj* p : view->m_selection) {
    auto* part = static_cast<CObjPoly*>(p);
    ASSERT_NE(part->m_pPicture, nullptr);
    const CImageBitmap* image = part->m_pPicture->GetBitmap();
    ASSERT_NE(image, pictured->m_pPicture->GetBitmap());  // a copy of its own
    // A part three columns wide gets one column more where the picture has one. The last square
    // ends at the picture's right edge, so its part stays at 3.
    EXPECT_EQ(image->GetWidth(), 3 + (i == 2 ? 0 : 1)) << i;
    EXPECT_EQ(image->GetPixel(1, 1), expected[i]) << i;
    EXPECT_TRUE(part->m_pPicture->m_bSaveInside);
    ++i;
  }
  ASSERT_TRUE(view->Undo());

  CObjPoly* graded = ThreeSquares();
  graded->SetGradientFill(DefaultGradation());
  // Offsets other than zero show that the parts carry the path's own offsets along.
  graded->m_fillOffsetX = 100;
  graded->m_fillOffsetY = -50;
  view->Select(graded);
  ASSERT_TRUE(view->DoAction(13));
  for (CDrawObj* p : view->m_selection) {
    auto* part = static_cast<CObjPoly*>(p);
    ASSERT_NE(part->m_pGradient, nullptr);
    EXPECT_EQ(part->m_gradFrame.Size(), graded->m_gradFrame.Size());
    // Painted from the part's corner plus its offsets: where the path's gradient began.
    EXPECT_EQ(part->m_position.left + part->m_fillOffsetX, graded->m_position.left + 100);
    EXPECT_EQ(part->m_position.top + part->m_fillOffsetY, graded->m_position.top - 50);
    // For the second part this is 11,000 - 7000 = 4000; for the last part it is 0.
    EXPECT_EQ(part->m_position.right + part->m_frameValue1, graded->m_position.right);
  }
}

TEST_F(EditGroup, AShapeCutOutOfAPictureLeavesAHoleAndUndoesWithTheShapeWhereItWasDrawn) {
  CObjPoly* picture = Rect(0, 0, 10000, 5000);
  picture->m_pPicture = std::make_unique<CImageData>();
  vel::test::GivePicture(picture->m_pPicture.get(), 20, 10,
                         [](int x, int) { return vel::test::Halves(x, 20); });
  CObjPoly* shape = Rect(9000, 1000, 11000, 3000, RGB(0, 0, 0));  // over the right edge
  const std::string before = PageBytes(doc);
  vel::MessageBoxScript script({IDOK});
  CObjPoly* result = CropImageOutside(view, picture, shape);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(script.Shown().size(), 1u);  // the shape was moved inside after asking
  // The picture's outline is one subpath and the hole is the other.
  EXPECT_EQ(result->SubpathCount(), 2);
  EXPECT_EQ(result->m_position, picture->m_position);
  ASSERT_NE(result->m_pPicture, nullptr);
  EXPECT_EQ(result->m_pPicture->GetBitmap(), picture->m_pPicture->GetBitmap());  // the whole picture
  EXPECT_TRUE(result->m_bBrush);
  EXPECT_TRUE(picture->m_bHidden && shape->m_bHidden);
  // The hidden shape keeps the position it was drawn at, though the hole was made inside the
  // picture, so Undo shows it over the edge again.
  EXPECT_EQ(shape->m_position, CRect(9000, 1000, 11000, 3000));
  EXPECT_EQ(view->m_selection, CDrawObjList{result});
  const std::string after = PageBytes(doc);
  WalkBackAndForth(before, after);

  // Declined, or a shape larger than the picture: nothing changes and nothing is recorded.
  ASSERT_TRUE(view->Undo());
  const size_t steps = view->GetUndoCount();
  // The answers are used in order: the first call is cancelled, and the second, with the larger
  // shape, gets OK.
  vel::MessageBoxScript declined({IDCANCEL, IDOK});
  EXPECT_EQ(CropImageOutside(view, picture, shape), nullptr);
  // It is 13,000 units wide against the picture's 10,000, so no move could bring it inside. Adding
  // it to the page records no step, which is why the count taken earlier still holds.
  CObjPoly* large = Rect(-1000, 0, 12000, 1000);
  EXPECT_EQ(CropImageOutside(view, picture, large), nullptr);
  EXPECT_EQ(view->GetUndoCount(), steps);
  EXPECT_EQ(shape->m_position, CRect(9000, 1000, 11000, 3000));
}

}  // namespace
}  // namespace vtest
