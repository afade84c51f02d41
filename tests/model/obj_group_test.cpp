#include "model/obj_group.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "dialogs/exchange/render_page.h"
#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"
#include "view/draw_view.h"

using vel::test::Bytes;

namespace {

CObjPoly* Square(int l, int t, int r, int b, COLORREF fill) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  auto* p = new CObjPoly(nodes, 5);
  p->m_bBrush = TRUE;
  p->m_logbrush.lbColor = fill;
  p->m_bPen = FALSE;
  return p;
}

// A page of two squares in an inner group, which is in an outer group with a third square.
struct Nested {
  CDrawDoc doc;
  CObjPoly *a, *b, *c;
  CObjGroup *inner, *outer;
  Nested() {
    doc.AddPage(-1);
    a = Square(0, 0, 1000, 1000, 0x0000FF);
    b = Square(2000, 0, 3000, 1000, 0x00FF00);
    c = Square(0, 2000, 1000, 3000, 0xFF0000);
    for (CDrawObj* p : {static_cast<CDrawObj*>(a), static_cast<CDrawObj*>(b), static_cast<CDrawObj*>(c)})
      doc.Add(p);
    inner = new CObjGroup(CDrawObjList{a, b}, nullptr, nullptr);
    doc.Add(inner);
    outer = new CObjGroup(CDrawObjList{inner, c}, nullptr, nullptr);
    doc.Add(outer);
  }
  CDrawObjList& Objects() { return doc.GetCurrentPage()->m_objects; }
};

}  // namespace

TEST(ObjGroupRecord, ExactBytesAndSourcePathRoundTrip) {
  CObjGroup g;
  g.m_position = CRect(0, 0, 10, 10);
  g.m_ownNumber = 3;
  g.m_groupNumber = 3;  // a group is never its own member
  std::string bytes = vel::test::StoreBytes(g);
  ASSERT_EQ(bytes.size(), 90u + 2 + 4);
  EXPECT_EQ(bytes.substr(52, 2), Bytes().u16(0).s);
  EXPECT_EQ(bytes.substr(90), Bytes().u16(3).u32(0).s);

  g.m_pSourcePath.reset(Square(5, 6, 7, 8, 0x123456));
  for (int i = 0; i < 8; ++i) g.m_effect[i] = 100 + i;
  bytes = vel::test::StoreBytes(g);
  CObjGroup back;
  vel::test::LoadBytes(back, bytes);
  EXPECT_EQ(back.m_ownNumber, 3u);
  ASSERT_TRUE(back.m_pSourcePath);
  EXPECT_TRUE(back.m_bSourcePath);
  EXPECT_EQ(back.m_pSourcePath->m_position, CRect(5, 6, 7, 8));
  EXPECT_EQ(back.m_pSourcePath->m_logbrush.lbColor, 0x123456u);
  EXPECT_EQ(back.m_effect[7], 107u);
  EXPECT_TRUE(back.m_members.empty());
  EXPECT_EQ(vel::test::StoreBytes(back), bytes);

  // Version 9 groups have no source path.
  CDrawDoc doc;
  doc.m_nFormatVersion = 9;
  std::string v9 = bytes.substr(0, 54) + bytes.substr(90, 2);
  CObjGroup old;
  vel::test::LoadBytes(old, v9, &doc);
  EXPECT_FALSE(old.m_pSourcePath);

  std::mt19937 rng(3);
  for (int round = 0; round < 300; ++round) {
    const std::string m = round < int(bytes.size())
                              ? bytes.substr(0, round)
                              : vel::test::MutateBytes(bytes, rng, std::string_view("\0\1\xFF", 3), 4);
    CObjGroup any;
    CMemFile file(m);
    CArchive ar(&file, CArchive::load);
    try {
      any.Serialize(ar);
    } catch (const CArchiveException&) {
    }
  }
}

TEST(ObjGroup, NestedGroupsDrawEachMemberOnce) {
  Nested n;
  vel::test::Canvas canvas(40, 40);
  CCoordMapper m;
  m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 0.01;
  m.m_zoom = 1.0;
  for (CDrawObj* p : n.Objects()) p->Draw(&canvas.dc, &m);
  EXPECT_EQ(canvas.At(5, 5), 0x0000FFu);
  EXPECT_EQ(canvas.At(25, 5), 0x00FF00u);
  EXPECT_EQ(canvas.At(5, 25), 0xFF0000u);
  EXPECT_EQ(canvas.At(15, 15), vel::test::kWhite);
  EXPECT_EQ(n.outer->m_position, CRect(0, 0, 3000, 3000));
  EXPECT_TRUE(n.a->m_bGrouped);
  EXPECT_TRUE(n.inner->m_bGrouped);
}

TEST(ObjGroup, HidingHidesEveryDepthAndHitsSearchInside) {
  Nested n;
  CDrawView view;
  EXPECT_TRUE(n.outer->HitTest(500, 500, &view, FALSE));
  EXPECT_FALSE(n.outer->HitTest(1500, 1500, &view, FALSE));  // inside the bounds, on no member
  EXPECT_FALSE(n.inner->HitTest(500, 500, &view, FALSE));    // grouped
  n.outer->SetHidden(TRUE);
  EXPECT_TRUE(n.a->m_bHidden);
  EXPECT_TRUE(n.inner->m_bHidden);
  EXPECT_FALSE(n.outer->HitTest(500, 500, &view, FALSE));
}

TEST(ObjGroup, SetRectOnlyMovesAndTransformsPassOn) {
  Nested n;
  n.outer->SetRect(CRect(100, 200, 9000, 9000));
  EXPECT_EQ(n.outer->m_position, CRect(100, 200, 3100, 3200));
  EXPECT_EQ(n.a->m_position, CRect(100, 200, 1100, 1200));
  n.outer->Transform(CRect(100, 200, 3100, 3200), CRect(0, 0, 6000, 3000));
  EXPECT_EQ(n.b->m_position, CRect(4000, 0, 6000, 1000));
  EXPECT_EQ(n.inner->m_position, CRect(0, 0, 6000, 1000));
}

TEST(ObjGroup, RotateTurnsMemberCentresAboutTheGroupCentre) {
  Nested n;
  n.outer->Rotate(90);
  // b's centre (2500, 500) turns about (1500, 1500) to (2500, 2500): the group moves its members'
  // centres with sine 1 and cosine 0 for the quarter turn, exactly. Then b turns about its own
  // centre by the shortened pi with truncation toward zero, so its corners land one unit short
  // of 2000 on the top and left: (2999, 1999), (3000, 2999), (2000, 3000), (1999, 2000).
  EXPECT_EQ(n.b->m_position, CRect(1999, 1999, 3000, 3000));
}

TEST(ObjGroup, CopyOfAShadowGroupOwnsItsSourcePath) {
  Nested n;
  n.outer->m_pSourcePath.reset(Square(0, 0, 10, 10, 0));
  n.outer->m_effect[1] = 45;
  auto* copy = static_cast<CObjGroup*>(n.outer->Clone(&n.doc, TRUE));
  ASSERT_TRUE(copy->m_pSourcePath);
  EXPECT_NE(copy->m_pSourcePath.get(), n.outer->m_pSourcePath.get());
  EXPECT_EQ(copy->m_effect[1], 45u);
  EXPECT_EQ(copy->m_members.size(), 2u);
  EXPECT_EQ(n.Objects().back(), copy);
  // Every copied object is on the page (which owns them), and the originals keep their path.
  EXPECT_EQ(n.Objects().size(), 5u + 5u);
  n.Objects().remove(copy);
  delete copy;
  EXPECT_EQ(n.outer->m_pSourcePath->m_position, CRect(0, 0, 10, 10));
}

TEST(ObjGroup, UngroupReleasesMembers) {
  Nested n;
  CDrawObjList out{n.a};
  n.outer->Ungroup(0, &out);
  EXPECT_EQ(out, (CDrawObjList{n.inner, n.c}));
  EXPECT_FALSE(n.inner->m_bGrouped);
  EXPECT_TRUE(n.outer->m_members.empty());
}

TEST(ObjGroup, MembershipIsRebuiltFromNumbers) {
  Nested n;
  n.inner->m_ownNumber = 1;
  n.outer->m_ownNumber = 2;
  n.inner->StampMembers();
  n.outer->StampMembers();
  for (CDrawObj* p : n.Objects()) p->m_bGrouped = FALSE;
  n.inner->CollectMembers(n.Objects());
  n.outer->CollectMembers(n.Objects());
  EXPECT_EQ(n.inner->m_members, (CDrawObjList{n.a, n.b}));
  EXPECT_EQ(n.outer->m_members, (CDrawObjList{n.c, n.inner}));
}

TEST(ObjGroup, NumbersThatFormACycleLeaveTheGroupsApart) {
  CObjGroup a, b;
  a.m_ownNumber = 1;
  b.m_ownNumber = 2;
  a.m_groupNumber = 2;  // a in b
  b.m_groupNumber = 1;  // b in a
  const CDrawObjList list{&a, &b};
  a.CollectMembers(list);
  b.CollectMembers(list);
  EXPECT_EQ(a.m_members, CDrawObjList{&b});
  EXPECT_TRUE(b.m_members.empty());
  // Drawing, hiding and hit tests end.
  vel::test::Canvas canvas(10, 10);
  a.Draw(&canvas.dc, nullptr);
  a.SetHidden(TRUE);
  EXPECT_FALSE(a.HitTest(0, 0, nullptr, TRUE));
  EXPECT_NE(a.GetTopGroup(list), nullptr);
}

// A chain of groups as deep as a page's group numbers go (each group holds the one before it,
// the first one square) is what the writer writes for such a page: it opens, draws on the screen
// and into the preview picture, hit-tests, moves and hides at every depth and saves again, all
// on the test's own stack.
TEST(ObjGroupDepth, AChainAsDeepAsTheGroupNumbersGoOpensDrawsHitsAndSaves) {
  constexpr int kDepth = 0xFFFF;
  vel::test::TempDir dir;
  const std::string first = (dir / "deep.vrd").string(), second = (dir / "again.vrd").string();
  {
    CDrawDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.AddPage(-1);
    CDrawObj* below = Square(50000, 50000, 150000, 150000, 0x0000FF);
    doc.Add(below);
    for (int i = 0; i < kDepth; ++i) {
      auto* group = new CObjGroup(CDrawObjList{below}, nullptr, nullptr);
      doc.Add(group);
      below = group;
    }
    ASSERT_TRUE(doc.OnSaveDocument(first.c_str()));
  }
  CDrawDoc doc;
  doc.m_bAutoDelete = FALSE;
  ASSERT_TRUE(doc.OnOpenDocument(first.c_str()));
  CDrawObjList& objects = doc.GetCurrentPage()->m_objects;
  ASSERT_EQ(objects.size(), size_t{kDepth} + 1);
  auto* top = static_cast<CObjGroup*>(objects.back());
  CDrawObj* square = objects.front();
  ASSERT_TRUE(top->IsKindOf(RUNTIME_CLASS(CObjGroup)));
  ASSERT_FALSE(top->m_bGrouped);

  vel::test::Canvas canvas(20, 20);
  CCoordMapper m = vel::test::PageMapper(0.01);  // one pixel per 10,000 units
  DrawObjectList(&canvas.dc, CRect(0, 0, 20, 20), &m, objects);
  EXPECT_EQ(canvas.At(10, 10), 0x0000FFu);
  EXPECT_EQ(canvas.At(2, 2), vel::test::kWhite);
  CImageBitmap preview;
  EXPECT_TRUE(RenderPageImage(&preview, &objects, doc.m_workSize.cx, doc.m_workSize.cy, 64));

  CDrawView view;
  EXPECT_TRUE(top->HitTest(100000, 100000, &view, FALSE));
  EXPECT_FALSE(top->HitTest(20000, 20000, &view, FALSE));

  // Moving the outermost group moves the square, and every group's bounds follow it.
  top->SetRect(CRect(60000, 70000, 0, 0));
  EXPECT_EQ(square->m_position, CRect(60000, 70000, 160000, 170000));
  EXPECT_EQ(top->m_position, square->m_position);
  EXPECT_EQ(static_cast<CObjGroup*>(*std::next(objects.begin()))->m_position, square->m_position);
  top->Transform(square->m_position, CRect(0, 0, 200000, 100000));
  EXPECT_EQ(top->m_position, CRect(0, 0, 200000, 100000));
  top->SetHidden(TRUE);
  EXPECT_TRUE(square->m_bHidden);
  top->SetHidden(FALSE);

  ASSERT_TRUE(doc.OnSaveDocument(second.c_str()));
  CDrawDoc back;
  back.m_bAutoDelete = FALSE;
  ASSERT_TRUE(back.OnOpenDocument(second.c_str()));
  EXPECT_EQ(back.GetCurrentPage()->m_objects.size(), size_t{kDepth} + 1);
  EXPECT_EQ(back.GetCurrentPage()->m_objects.front()->m_position, CRect(0, 0, 200000, 100000));
}
