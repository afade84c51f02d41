/*
 * Pins down what the basic drawing object does by itself: its stored record byte by byte, hit
 * testing, rectangles, styles, cloning and the walk up through groups. MakeStyled and BaseFields
 * belong together, one setting the fields and the other spelling out the bytes they must give, so
 * a change to either needs the other. A document is brought in where a test needs its format
 * version, its current page or the object's owner pointer.
 */
#include "model/draw_obj.h"

#include <gtest/gtest.h>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/one_page.h"
#include "platform/gdi/gdi_const.h"
#include "tests/model/model_test_util.h"
#include "view/draw_view.h"

using vel::test::Bytes;

namespace {

// Gives most fields different values so that two swapped in the record would show. m_bPen is not
// set here: the constructor must turn it on, as the record expects.
CDrawObj MakeStyled() {
  CDrawObj obj(CRect(1, 2, 3, 4));
  obj.m_logpen = LOGPEN{PS_INSIDEFRAME, {1, 1}, 0x112233};
  obj.m_lineWidth = 7;
  obj.m_bBrush = TRUE;
  obj.m_logbrush = LOGBRUSH{BS_SOLID, 0x808080, 0};
  obj.m_groupNumber = 5;
  obj.m_fillOffsetX = 8;
  obj.m_fillOffsetY = 9;
  obj.m_frameValue1 = 10;
  obj.m_frameValue2 = -11;
  obj.m_gradFrame = CRect(12, 13, 14, 15);
  obj.m_extraValue = 16;
  return obj;
}

// The part of the record that versions 9 and 10 share, 54 bytes: 16 for the rectangle, 2 for the
// pen flag, 20 for the pen and line width, 2 for the brush flag, 12 for the brush and 2 for the
// group number.
Bytes BaseFields() {
  Bytes b;
  b.rect(1, 2, 3, 4)
      .u16(1)
      .u32(6)
      .u32(1)
      .u32(1)
      .u32(0x112233)
      .u32(7)
      .u16(1)
      .u32(0)
      .u32(0x808080)
      .u32(0)
      .u16(5);
  return b;
}

}  // namespace

TEST(DrawObjRecord, WritesTheFullRecordAndReadsItBack) {
  CDrawObj obj = MakeStyled();
  Bytes expected = BaseFields();
  // Adds 36 bytes, four numbers, a rectangle and one more number, which makes 54 + 36 = 90. The
  // -11 is stored as 0xFFFFFFF5 and must come back negative.
  expected.u32(8).u32(9).u32(10).u32(uint32_t(-11)).rect(12, 13, 14, 15).u32(16);
  const std::string bytes = vel::test::StoreBytes(obj);
  ASSERT_EQ(bytes.size(), 90u);
  EXPECT_EQ(bytes, expected.s);

  CDrawDoc doc;
  CDrawObj back;
  vel::test::LoadBytes(back, bytes, &doc);
  EXPECT_EQ(back.m_position, obj.m_position);
  EXPECT_TRUE(back.m_bPen);
  EXPECT_EQ(back.m_logpen.lopnStyle, PS_INSIDEFRAME);
  EXPECT_EQ(back.m_logpen.lopnColor, 0x112233u);
  EXPECT_EQ(back.m_lineWidth, 7);
  EXPECT_TRUE(back.m_bBrush);
  EXPECT_EQ(back.m_logbrush.lbColor, 0x808080u);
  EXPECT_EQ(back.m_groupNumber, 5u);
  EXPECT_EQ(back.m_fillOffsetX, 8);
  EXPECT_EQ(back.m_fillOffsetY, 9);
  EXPECT_EQ(back.m_frameValue2, -11);
  EXPECT_EQ(back.m_gradFrame, CRect(12, 13, 14, 15));
  EXPECT_EQ(back.m_extraValue, 16u);
  EXPECT_EQ(back.m_pDocument, &doc);
}

TEST(DrawObjRecord, OlderVersionsCarryNoGradientFields) {
  CDrawDoc doc;
  doc.m_nFormatVersion = 9;
  CDrawObj back;
  // Set beforehand to show that loading an older record resets the field to 0 and does not just
  // leave it alone.
  back.m_fillOffsetX = 99;
  vel::test::LoadBytes(back, BaseFields().s, &doc);
  // The older record has no gradient frame, so the object's own rectangle stands in for it.
  EXPECT_EQ(back.m_gradFrame, CRect(1, 2, 3, 4));
  EXPECT_EQ(back.m_fillOffsetX, 0);
  EXPECT_EQ(back.m_extraValue, 0u);
  // Written again, the record is always the current one.
  EXPECT_EQ(vel::test::StoreBytes(back).size(), 90u);
}

TEST(DrawObjRecord, TruncatedRecordsThrow) {
  CDrawObj obj = MakeStyled();
  const std::string bytes = vel::test::StoreBytes(obj);
  // Tries every length from 0 to 89. At 54 the data is exactly an older record, yet it must throw:
  // the document's version decides the layout, not the length.
  for (size_t n = 0; n < bytes.size(); ++n) {
    CDrawObj back;
    CMemFile file(bytes.substr(0, n));
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(back.Serialize(ar), CArchiveException) << n;
  }
}

TEST(DrawObjHitTest, HiddenGroupedAndTolerance) {
  // The tolerance follows from 25400 units to the inch: 3 * 25400 / 96 = 793.75. The left limit is
  // thus 10000 - 794 = 9206, so 9210 hits and 9200 misses.
  CDrawView view;  // 96 dpi, zoom 1: 3 pixels are 794 document units
  CDrawObj obj(CRect(10000, 10000, 20000, 20000));
  EXPECT_TRUE(obj.HitTest(15000, 15000, &view, FALSE));
  EXPECT_TRUE(obj.HitTest(10000 - 790, 15000, &view, FALSE));
  EXPECT_FALSE(obj.HitTest(10000 - 800, 15000, &view, FALSE));
  EXPECT_FALSE(obj.HitTest(20000 + 794, 15000, &view, FALSE));  // right edge excluded
  view.m_screenMapper.m_zoom = 4.0;                             // 3 pixels are now 198 units
  EXPECT_FALSE(obj.HitTest(10000 - 300, 15000, &view, FALSE));
  EXPECT_TRUE(obj.HitTest(10000 - 190, 15000, nullptr, FALSE));  // without a view: 96 dpi

  // A group's member is hit only when the last argument asks for members; a hidden object is not
  // hit even then.
  obj.m_bGrouped = TRUE;
  EXPECT_FALSE(obj.HitTest(15000, 15000, &view, FALSE));
  EXPECT_TRUE(obj.HitTest(15000, 15000, &view, TRUE));
  obj.m_bHidden = TRUE;
  EXPECT_FALSE(obj.HitTest(15000, 15000, &view, TRUE));
}

TEST(DrawObj, PositionsAreNormalizedAndInsideTestsTouch) {
  CDrawObj obj(CRect(0, 0, 1, 1));
  obj.SetRect(CRect(30, 40, 10, 20));
  EXPECT_EQ(obj.m_position, CRect(10, 20, 30, 40));
  obj.SetPosition(CPoint(5, 9), CPoint(1, 2));
  EXPECT_EQ(obj.m_position, CRect(1, 2, 5, 9));
  // IsInside accepts corners in the wrong order, and a rectangle with exactly the same edges still
  // counts as containing the object.
  EXPECT_TRUE(obj.IsInside(CRect(5, 9, 1, 2)));
  EXPECT_FALSE(obj.IsInside(CRect(2, 2, 5, 9)));
  obj.Transform(CRect(0, 0, 10, 10), CRect(0, 0, 20, 30));
  // The mapping doubles x and triples y: 1, 2, 5, 9 becomes 2, 6, 10, 27.
  EXPECT_EQ(obj.m_position, CRect(2, 6, 10, 27));
}

TEST(DrawObj, NoLineThenLineColourTurnsThePenBackOn) {
  CDrawObj obj(CRect(0, 0, 10, 10));
  obj.SetNoLine(TRUE);
  EXPECT_FALSE(obj.m_bPen);
  EXPECT_EQ(obj.m_logpen.lopnStyle, PS_NULL);
  obj.SetLineColor(0x0000FF, TRUE);
  EXPECT_TRUE(obj.m_bPen);
  EXPECT_EQ(obj.m_logpen.lopnStyle, PS_SOLID);
  EXPECT_EQ(obj.m_logpen.lopnColor, 0x0000FFu);

  CDrawObj other(CRect(0, 0, 1, 1));
  obj.SetFillColor(0x00FF00, FALSE);
  obj.m_lineWidth = 321;
  other.CopyStyleFrom(&obj, TRUE, TRUE, TRUE);
  EXPECT_TRUE(other.m_bBrush);
  EXPECT_EQ(other.m_logbrush.lbColor, 0x00FF00u);
  EXPECT_EQ(other.m_lineWidth, 321);
}

TEST(DrawObj, CloneCopiesStyleButNotTheGradientFrameAndJoinsThePage) {
  CDrawDoc doc;
  // Clone puts the copy on the document's current page, so there has to be one. The page then owns
  // the copy, and the test does not delete it.
  doc.AddPage(-1);
  CDrawObj obj = MakeStyled();
  obj.m_bLocked = TRUE;
  CDrawObj* copy = obj.Clone(&doc, FALSE);
  EXPECT_EQ(copy->m_position, obj.m_position);
  EXPECT_EQ(copy->m_lineWidth, 7);
  EXPECT_TRUE(copy->IsLocked());
  EXPECT_EQ(copy->m_extraValue, 16u);
  // The source has 8 here; the fill offset is left behind with the gradient frame, while the extra
  // value 16 is copied.
  EXPECT_EQ(copy->m_fillOffsetX, 0);
  EXPECT_EQ(copy->m_gradFrame, CRect());
  EXPECT_EQ(doc.GetCurrentPage()->m_objects.back(), copy);
  EXPECT_EQ(copy->m_pDocument, &doc);
  EXPECT_TRUE(doc.IsModified());
}

TEST(DrawObj, TopGroupIsTheOutermostGroup) {
  CObjGroup outer, inner;
  outer.m_ownNumber = 1;
  inner.m_ownNumber = 2;
  inner.m_groupNumber = 1;
  inner.m_bGrouped = TRUE;
  CDrawObj leaf(CRect(0, 0, 1, 1));
  leaf.m_groupNumber = 2;
  leaf.m_bGrouped = TRUE;
  const CDrawObjList list{&leaf, &inner, &outer};
  // The walk goes by numbers: leaf is in group 2, which is inner; inner is in group 1, which is
  // outer; outer is in none and ends it.
  EXPECT_EQ(leaf.GetTopGroup(list), &outer);
  EXPECT_EQ(inner.GetTopGroup(list), &outer);

  // Numbers that point round in a circle end the walk instead of looping.
  outer.m_groupNumber = 2;
  outer.m_bGrouped = TRUE;
  // Now outer points back to inner. Which of the two groups is returned is left open; the walk
  // just has to end with one.
  EXPECT_NE(leaf.GetTopGroup(list), nullptr);
  leaf.m_groupNumber = 7;
  // No group in the list has number 7, so the walk finds nothing at its first step.
  EXPECT_EQ(leaf.GetTopGroup(list), nullptr);
}
