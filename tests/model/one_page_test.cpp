/*
 * Builds small pages of squares and groups and checks how a page is saved, loaded and searched.
 * The record tests write a page to bytes and compare them with a hand-made record, or read bytes
 * back and look at the rebuilt objects. FillPage supplies the nested content, and its order of
 * adding fixes the indexes that later checks use. The remaining tests work on a live page with a
 * view, whose selection and locked or hidden flags decide what the page reports.
 */
#include "model/one_page.h"

#include <gtest/gtest.h>

#include <random>

#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "tests/common/mutate.h"
#include "tests/model/model_test_util.h"
#include "view/draw_view.h"

using vel::test::Bytes;

namespace {

// The caller owns the new object until it is added to a page. The test that stores a square
// without a page deletes it itself.
CObjPoly* Square(int l, int t, int r, int b) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  return new CObjPoly(nodes, 5);
}

// Squares a and b in an inner group, the inner group and c in an outer group, and a deleted d.
void FillPage(COnePage& page) {
  CObjPoly* a = Square(0, 0, 100, 100);
  CObjPoly* b = Square(200, 0, 300, 100);
  CObjPoly* c = Square(0, 200, 100, 300);
  CObjPoly* d = Square(500, 500, 600, 600);
  d->m_bHidden = TRUE;
  auto* inner = new CObjGroup(CDrawObjList{a, b}, nullptr, nullptr);
  auto* outer = new CObjGroup(CDrawObjList{inner, c}, nullptr, nullptr);
  // Members go in before the groups that hold them. With d left out of the saved record, a loaded
  // page therefore has a, b, c, inner and outer at indexes 0 to 4, and outer is last here too.
  for (CDrawObj* p : CDrawObjList{a, b, c, d, inner, outer}) page.Add(p);
}

std::string Store(COnePage& page) { return vel::test::StoreBytes(page); }

}  // namespace

TEST(OnePageRecord, EmptyPageBytesAndGuides) {
  COnePage page;
  page.m_vertGuides[0] = 5;
  page.m_nVertGuides = 1;
  // The record is the count of vertical guides, then each guide in four bytes, the same for the
  // horizontal guides, then the object count.
  EXPECT_EQ(Store(page), Bytes().u16(1).u32(5).u16(0).u16(0).s);

  // A page shown in a drawing window writes the guides of the window's rulers (the view tests).
  page.m_bNoSave = TRUE;
  EXPECT_EQ(Store(page), "");
  COnePage skipped;
  skipped.m_bNoSave = TRUE;
  vel::test::LoadBytes(skipped, "");
}

TEST(OnePageRecord, NestedGroupsAndGuidesRoundTrip) {
  COnePage page;
  FillPage(page);
  page.m_nHorzGuides = 2;
  page.m_horzGuides[0] = -40;
  page.m_horzGuides[1] = 9000;
  const std::string bytes = Store(page);
  // Saving must leave no group numbers behind on the live objects. The same is asked of the loaded
  // ones below.
  for (CDrawObj* p : page.m_objects) EXPECT_EQ(p->m_groupNumber, 0u);

  CDrawDoc doc;
  COnePage back;
  vel::test::LoadBytes(back, bytes, &doc);
  EXPECT_EQ(back.m_nVertGuides, 0);
  ASSERT_EQ(back.m_nHorzGuides, 2);
  EXPECT_EQ(back.m_horzGuides[0], -40);
  ASSERT_EQ(back.m_objects.size(), 5u);  // the deleted square is not written
  std::vector<CDrawObj*> objs(back.m_objects.begin(), back.m_objects.end());
  auto* inner = dynamic_cast<CObjGroup*>(objs[3]);
  auto* outer = dynamic_cast<CObjGroup*>(objs[4]);
  ASSERT_TRUE(inner && outer);
  EXPECT_EQ(inner->m_members, (CDrawObjList{objs[0], objs[1]}));
  EXPECT_EQ(outer->m_members, (CDrawObjList{objs[2], objs[3]}));
  EXPECT_FALSE(outer->m_bGrouped);
  EXPECT_TRUE(objs[0]->m_bGrouped);
  EXPECT_EQ(objs[2]->m_position, CRect(0, 200, 100, 300));
  EXPECT_EQ(objs[0]->m_pDocument, &doc);
  for (CDrawObj* p : back.m_objects) EXPECT_EQ(p->m_groupNumber, 0u);
  // The substring spans the whole string, so saving the loaded page must give exactly the bytes it
  // came from.
  EXPECT_EQ(Store(back), bytes.substr(0, bytes.size()));
}

TEST(OnePageRecord, ExtraGuidesAreDroppedAndTheRecordStaysInStep) {
  Bytes b;
  // Only 200 guides are kept, yet all 205 must be read. If the last five were left in the stream,
  // the horizontal count would be taken from guide 200 and the 77 would not be found.
  b.u16(205);
  for (int i = 0; i < 205; ++i) b.u32(i);
  b.u16(1).u32(77).u16(0);
  COnePage page;
  vel::test::LoadBytes(page, b.s);
  EXPECT_EQ(page.m_nVertGuides, 200);
  EXPECT_EQ(page.m_vertGuides[199], 199);
  EXPECT_EQ(page.m_horzGuides[0], 77);
}

TEST(OnePageRecord, AnObjectListedTwiceIsRefused) {
  CObjPoly* a = Square(0, 0, 10, 10);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << WORD(0) << WORD(0);
    ar.WriteCount(2);
    ar.WriteObject(a);
    // The archive stores the second write of one pointer as a reference to the first, so loading
    // meets the same object twice.
    ar.WriteObject(a);
    ar.Close();
  }
  delete a;
  const auto v = file.Detach();
  COnePage page;
  CMemFile in(std::string(v.begin(), v.end()));
  CArchive ar(&in, CArchive::load);
  EXPECT_THROW(page.Serialize(ar), CArchiveException);
  EXPECT_EQ(page.m_objects.size(), 1u);  // owned once, freed with the page
}

TEST(OnePageRecord, TruncatedAndMutatedPagesLoadOrThrow) {
  COnePage page;
  FillPage(page);
  const std::string bytes = Store(page);
  std::mt19937 rng(11);
  for (int round = 0; round < 500; ++round) {
    // Early rounds cut the record to its first 0, 1, 2 and so on bytes, and rounds past its length
    // alter bytes instead. The string view needs its explicit length because it starts with a zero
    // byte.
    const std::string b = round < int(bytes.size())
                              ? bytes.substr(0, round)
                              : vel::test::MutateBytes(bytes, rng, std::string_view("\0\1\xFF", 3), 5);
    COnePage back;
    CMemFile file(b);
    CArchive ar(&file, CArchive::load);
    try {
      back.Serialize(ar);
      Store(back);  // what loads can be saved again
    } catch (const CArchiveException&) {
    }
  }
}

TEST(OnePage, SearchesBoundsAndSettings) {
  COnePage page;
  CDrawView view;
  EXPECT_EQ(page.ObjectAt(CPoint(0, 0)), nullptr);
  page.m_pView = &view;
  CObjPoly* low = Square(0, 0, 20000, 20000);
  CObjPoly* high = Square(0, 0, 20000, 20000);
  low->m_bBrush = high->m_bBrush = TRUE;
  page.Add(low);
  page.Add(high);
  // The object added last lies on top, so it is found first.
  EXPECT_EQ(page.ObjectAt(CPoint(500, 500)), high);
  EXPECT_EQ(page.ObjectAtBelow(high, 500, 500), low);
  EXPECT_EQ(page.NextSelectable(high), low);
  EXPECT_EQ(page.NextSelectable(low), high);  // wraps to the top
  low->SetLocked(TRUE);
  high->SetLocked(TRUE);
  EXPECT_EQ(page.NextSelectable(high), nullptr);

  high->m_bHidden = TRUE;
  // Hidden objects still count towards the bounds: joining this rectangle with the low square's 0
  // to 20000 gives -5 to 20000.
  high->m_position = CRect(-5, -5, 1, 1);
  RECT rc;
  page.GetBoundingRect(&rc);
  EXPECT_EQ(CRect(rc), CRect(-5, -5, 20000, 20000));
  EXPECT_EQ(page.CountVisible(), 1);

  EXPECT_EQ(page.GetSettings()[1], 10);
  EXPECT_EQ(page.GetSettings()[8], 1);
  EXPECT_EQ(page.GetSettings()[9], 100);        // steps of the background gradient
  EXPECT_EQ(page.GetSettings()[14], 0xFF0000);  // its first stop's colour
  EXPECT_EQ(page.GetSettings()[46], 2);         // its stop count
}

TEST(OnePage, CollectSelectedTakesTheMembersOfSelectedGroups) {
  COnePage page;
  FillPage(page);
  CDrawView view;
  CObjGroup* outer = static_cast<CObjGroup*>(page.m_objects.back());
  // Only the outer group is selected. The other four objects are reached through its members, and
  // the inner group's members in turn.
  view.m_selection = {outer};
  CDrawObjList out;
  page.CollectSelected(&view, out);
  EXPECT_EQ(out.size(), 5u);  // a, b, c, the inner and the outer group
  page.ClearGroupNumbers();
}
