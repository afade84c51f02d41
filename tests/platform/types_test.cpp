/*
 * Pins down the rounding and failure rules of MulDiv and how CRect treats edges, empty rectangles,
 * unions and intersections.
 */
#include <gtest/gtest.h>

#include "platform/base/types.h"

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsOnZeroDivisor) {
  struct Case {
    int a, b, c, want;
  } cases[] = {
      {10, 3, 4, 8},     // 7.5 -> 8
      {-10, 3, 4, -8},   // -7.5 -> -8
      {10, 3, -4, -8},   // sign from the divisor
      {7, 1, 3, 2},      // 2.33 -> 2
      {5, 5, 0, -1},     // zero divisor
      {0x7FFFFFFF, 2, 1, -1},  // overflow
      {0x40000000, 4, 2, -1},
      {0x40000000, 4, 4, 0x40000000},
  };
  // The product may exceed 32 bits as long as the quotient fits: 0x40000000 * 4 / 4 gives
  // 0x40000000, while dividing by 2 gives 2^31, one past the int range, and returns -1.
  for (const auto& k : cases) EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.want) << k.a << "*" << k.b << "/" << k.c;
}

TEST(CRect, EdgesAndEmptiness) {
  CRect r(10, 20, 30, 40);
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(30, 25)));  // right edge outside
  EXPECT_FALSE(r.PtInRect(CPoint(15, 40)));  // bottom edge outside
  CRect n(30, 40, 10, 20);
  n.NormalizeRect();
  EXPECT_EQ(n, r);
  EXPECT_TRUE(CRect(5, 5, 5, 50).IsRectEmpty());
}

TEST(CRect, UnionSkipsEmptyAndIntersectEmptiesOnMiss) {
  CRect u;
  u.UnionRect(CRect(0, 0, 0, 100), CRect(10, 10, 20, 20));  // zero-width line takes no part
  EXPECT_EQ(u, CRect(10, 10, 20, 20));
  CRect i;
  EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
  EXPECT_TRUE(i.IsRectNull());
  // The overlap takes the larger left and top and the smaller right and bottom, so the top -5
  // gives way to 0.
  EXPECT_TRUE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(5, -5, 20, 8)));
  EXPECT_EQ(i, CRect(5, 0, 10, 8));
}
