#include "model/coord_mapper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

CCoordMapper Screen(double dpiX, double dpiY, double zoom) {
  CCoordMapper m;
  m.m_pixelsPerUnitX = dpiX * kInchPerDocUnit;
  m.m_pixelsPerUnitY = dpiY * kInchPerDocUnit;
  m.m_zoom = zoom;
  return m;
}

}  // namespace

TEST(CoordMapper, StartsWithOriginFlagsAndSheetStateCleared) {
  const CCoordMapper m;
  EXPECT_EQ(m.m_originX, 0);
  EXPECT_EQ(m.m_originY, 0);
  EXPECT_FALSE(m.m_bWindowOrigin || m.m_bDeviceOrigin || m.m_bClip || m.m_bOutline || m.m_bMergePreview);
  EXPECT_EQ(m.m_sheetOffsetX, 0);
  EXPECT_EQ(m.m_sheetsPerPage, 0);
  EXPECT_EQ(m.m_pRecordSource, nullptr);
}

TEST(CoordMapper, OneInchAt96DpiIs96Pixels) {
  const CCoordMapper m = Screen(96, 96, 1.0);
  POINT p{25400, 25400};
  m.DocToDevicePoint(p);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 96);
  SIZE s{25400, 50800};
  m.DocToDeviceSize(s);
  EXPECT_EQ(s.cx, 96);
  EXPECT_EQ(s.cy, 192);
  LONG len = 25400;
  EXPECT_EQ(m.DocToDeviceLength(len), 96);
  EXPECT_EQ(len, 96);
  m.DeviceToDocLength(len);
  EXPECT_EQ(len, 25400);
}

TEST(CoordMapper, DocumentOriginIsSubtractedBeforeScalingAndAddedBack) {
  for (double zoom : {0.25, 1.0, 3.7}) {
    CCoordMapper m = Screen(96, 72, zoom);
    m.m_originX = 1000;
    m.m_originY = 2000;
    POINT p{1000, 2000};
    m.DocToDevicePoint(p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    m.DeviceToDocPoint(p);
    EXPECT_EQ(p.x, 1000);
    EXPECT_EQ(p.y, 2000);
  }
}

TEST(CoordMapper, DeviceOriginIsAPixelOffsetThatDeviceToDocLeavesOut) {
  CCoordMapper m = Screen(600, 600, 1.0);
  m.m_bDeviceOrigin = TRUE;
  m.m_originX = 10;
  m.m_originY = 20;
  POINT p{0, 0};
  m.DocToDevicePoint(p);
  EXPECT_EQ(p.x, -10);
  EXPECT_EQ(p.y, -20);
  m.DeviceToDocPoint(p);
  // -10 / (600/25400) = -423.33; +0.5 and truncation give -422, with no origin added.
  EXPECT_EQ(p.x, static_cast<LONG>(-10 / m.m_pixelsPerUnitX + 0.5));
  EXPECT_EQ(p.y, static_cast<LONG>(-20 / m.m_pixelsPerUnitY + 0.5));
  EXPECT_EQ(p.x, -422);
}

TEST(CoordMapper, WindowOriginIsSubtractedAfterScaling) {
  CCoordMapper m = Screen(25400, 25400, 2.0);  // two pixels per unit
  m.m_bWindowOrigin = TRUE;
  m.m_originX = 5;
  m.m_originY = -5;
  POINT p{10, 10};
  m.DocToDevicePoint(p);
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 25);
}

TEST(CoordMapper, RectanglesUseTheScaleOfTheirAxisBothWays) {
  CCoordMapper m = Screen(300, 600, 1.0);
  RECT r{0, 0, 25400, 25400};
  m.DocToDeviceRect(r);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 600);
  m.DeviceToDocRect(r);
  EXPECT_EQ(r.right, 25400);
  EXPECT_EQ(r.bottom, 25400);
  SIZE s{600, 600};
  m.DeviceToDocSize(s);
  EXPECT_EQ(s.cx, 50800);
  EXPECT_EQ(s.cy, 25400);
}

TEST(CoordMapper, RoundsByAddingHalfThenTruncatingTowardZero) {
  // One pixel per unit at zoom 0.25, so the scaled values are exact quarters.
  const CCoordMapper m = Screen(25400, 25400, 0.25);
  struct Case {
    LONG doc, device;
  } cases[] = {
      {7, 2},    // 1.75 + 0.5 = 2.25
      {-7, -1},  // -1.75 + 0.5 = -1.25: not the nearest integer -2
      {6, 2},    // 1.5 + 0.5 = 2
      {-6, -1},  // -1.5 + 0.5 = -1
      {-2, 0},   // -0.5 + 0.5 = 0
      {-3, 0},   // -0.75 + 0.5 = -0.25
  };
  for (const Case& c : cases) {
    LONG len = c.doc;
    m.DocToDeviceLength(len);
    EXPECT_EQ(len, c.device) << c.doc;
    POINT p{c.doc, c.doc};
    m.DocToDevicePoint(p);
    EXPECT_EQ(p.x, c.device) << c.doc;
  }
}

TEST(CoordMapper, RoundTripErrorFollowsTheHalfUpRule) {
  // Adding 0.5 before truncating rounds positive values to the nearest pixel, but negative ones
  // toward zero (-4.49 + 0.5 gives -3), so a round trip is off by at most half a pixel for
  // positive values and by less than one and a half for negative ones (plus the same rounding
  // of the document units on the way back).
  for (double zoom : {0.1, 1.0, 8.0}) {
    CCoordMapper m = Screen(96, 120, zoom);
    m.m_originX = -12345;
    m.m_originY = 678;
    const double unitsPerPixelX = 1 / (m.m_pixelsPerUnitX * zoom);
    const double unitsPerPixelY = 1 / (m.m_pixelsPerUnitY * zoom);
    for (LONG v = -300000; v <= 300000; v += 7919) {
      POINT p{v, -v};
      m.DocToDevicePoint(p);
      m.DeviceToDocPoint(p);
      const bool xPositive = v - m.m_originX >= 0, yPositive = -v - m.m_originY >= 0;
      EXPECT_LE(std::abs(p.x - v), unitsPerPixelX * (xPositive ? 0.5 : 1.5) + 2) << zoom << " " << v;
      EXPECT_LE(std::abs(p.y + v), unitsPerPixelY * (yPositive ? 0.5 : 1.5) + 2) << zoom << " " << v;
    }
  }
}

TEST(CoordMapper, HugeValuesAndUnsetScalesStayInRange) {
  CCoordMapper m = Screen(600, 600, 100.0);
  m.m_originX = INT_MIN;
  m.m_originY = INT_MAX;
  POINT p{INT_MAX, INT_MIN};
  m.DocToDevicePoint(p);
  EXPECT_EQ(p.x, INT_MAX);
  EXPECT_EQ(p.y, INT_MIN);
  m.m_bDeviceOrigin = TRUE;
  m.m_originX = -1000;
  m.m_originY = 1000;
  p = {INT_MAX, INT_MIN};
  m.DocToDevicePoint(p);
  EXPECT_EQ(p.x, INT_MAX);
  EXPECT_EQ(p.y, INT_MIN);

  // A mapper whose scales were never filled in divides by zero: the results saturate.
  CCoordMapper unset;
  POINT q{5, -5};
  unset.DeviceToDocPoint(q);
  EXPECT_EQ(q.x, INT_MAX);
  EXPECT_EQ(q.y, INT_MIN);
  LONG zero = 0;
  unset.DeviceToDocLength(zero);  // 0 / 0
  EXPECT_EQ(zero, 0);
}
