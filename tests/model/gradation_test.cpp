/*
 * Paints gradations from red to blue on small canvases and compares single pixels with the colour
 * worked out from their position; the stored form and the arithmetic helpers are checked directly.
 * RedToBlue() builds the record and At() gives the expected mix for a fraction p, 0 being red and
 * 1 blue. FillGradation() takes the record by reference and writes a corrected step count back
 * into it, so a record that has been filled may differ from the one set up.
 */
#include "model/gradation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/coord_mapper.h"
#include "tests/model/model_test_util.h"

using vel::test::Bytes;

namespace {

constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;

// Stop positions are percentages: red at 0, blue at 100. Fields not set here keep the defaults of
// the record.
GradationRecord RedToBlue(int kind, int angle = 0) {
  GradationRecord g;
  g.kind = kind;
  g.angle = angle;
  g.stops[0] = {int32_t(kRed), 0};
  g.stops[1] = {int32_t(kBlue), 100};
  return g;
}

// The colour a fraction p of the way from red to blue.
COLORREF At(double p) { return RGB(int(255 * (1 - p) + 0.5), 0, int(255 * p + 0.5)); }

struct BandCase {
  const char* name;
  int kind;
  int angle;
  int x, y;
  double p;
};

}  // namespace

// The size is 2 + 4 + 4 + 4 + 2 + 2 = 18 bytes of header and 16 stops of 6 bytes, 114 in all. All
// sixteen stops are stored whatever the count, which is why stop 9 must come back too.
TEST(Gradation, StoredFormIs114BytesAndReadsBack) {
  GradationRecord g = RedToBlue(kGradConical, 30);
  g.steps = 77;
  g.centreX = 20;
  g.centreY = -5;
  g.stopCount = 3;
  g.stops[2] = {0x00FF00, 60};
  g.stops[9] = {0x0A0B0C, 7};  // beyond the count, written as it is
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    SerializeGradation(ar, g);
    // The archive buffers its output, so it is closed before the file's bytes are taken.
    ar.Close();
  }
  const auto v = file.Detach();
  const std::string bytes(v.begin(), v.end());
  ASSERT_EQ(bytes.size(), 114u);
  EXPECT_EQ(bytes.substr(0, 18), Bytes().u16(77).u32(20).u32(uint32_t(-5)).u32(30).u16(3).u16(3).s);
  EXPECT_EQ(bytes.substr(18 + 9 * 6, 6), Bytes().u32(0x0A0B0C).u16(7).s);

  GradationRecord back{};
  CMemFile in(bytes);
  CArchive ar(&in, CArchive::load);
  SerializeGradation(ar, back);
  EXPECT_EQ(std::memcmp(&back, &g, sizeof g), 0);
}

TEST(Gradation, ColoursAtBandCentresForEveryKind) {
  // Linear: y 30 of 200 gives 0.15, and at 90 degrees x 170 lies 30 from the right, again 0.15.
  // The centred kinds run from red outside to blue in the middle: the circle's radius is the half
  // diagonal, 141, while the ellipse and the rectangle reach 100, so (180, 120) is 80 out and
  // gives 0.2. Beyond the ellipse the corners stay red. The conical kind turns counterclockwise
  // from the right.
  const BandCase cases[] = {
      {"linear from the top", kGradLinear, 0, 100, 30, 0.15},
      {"linear from the top", kGradLinear, 0, 100, 170, 0.85},
      {"linear from the right", kGradLinear, 90, 170, 100, 0.15},
      {"linear from the right", kGradLinear, 90, 30, 100, 0.85},
      {"circular", kGradCircular, 0, 150, 100, 1 - 50 / 141.0},
      {"circular", kGradCircular, 0, 100, 110, 1 - 10 / 141.0},
      {"conical, a quarter turn up", kGradConical, 0, 100, 40, 0.25},
      {"conical, half a turn", kGradConical, 0, 40, 100, 0.5},
      {"conical, three quarters", kGradConical, 0, 100, 160, 0.75},
      {"elliptical", kGradElliptical, 0, 150, 100, 0.5},
      {"elliptical", kGradElliptical, 0, 100, 180, 0.2},
      {"elliptical corner", kGradElliptical, 0, 3, 3, 0.0},
      {"rectangular", kGradRectangular, 0, 150, 100, 0.5},
      {"rectangular", kGradRectangular, 0, 180, 120, 0.2},
  };
  for (const BandCase& c : cases) {
    vel::test::Canvas canvas(200, 200);
    GradationRecord g = RedToBlue(c.kind, c.angle);
    FillGradation(&canvas.dc, g, 0, 0, 200, 200, nullptr);
    // The gap of 20 leaves room for colours that change in steps instead of continuously.
    EXPECT_LE(vel::test::ChannelGap(canvas.At(c.x, c.y), At(c.p)), 20)
        << c.name << " at " << c.x << "," << c.y << ": " << std::hex << canvas.At(c.x, c.y);
  }
}

TEST(Gradation, DirectRouteKeepsToTheTileClip) {
  vel::test::Canvas canvas(200, 100);
  GradationRecord g = RedToBlue(kGradLinear, 90);
  CCoordMapper m;
  m.m_bDeviceOrigin = TRUE;
  m.m_bClip = TRUE;
  m.m_clipRect = CRect(10, 0, 110, 100);
  m.m_originX = 10;  // the clip rectangle less the origin: (0, 0, 100, 100)
  FillGradation(&canvas.dc, g, 0, 0, 200, 100, &m);
  // The gradation still spans all 200 units, not just the clip: x 20 is 180 from the right, hence
  // 0.9. Stretched over the clip alone it would be 0.8, a difference of about 25 per channel, more
  // than the tolerance.
  EXPECT_LE(vel::test::ChannelGap(canvas.At(20, 50), At(0.9)), 20);
  EXPECT_EQ(canvas.At(150, 50), vel::test::kWhite);
}

TEST(Gradation, StepsAreClampedAndSmallRectanglesAreSolid) {
  for (int kind = 1; kind <= 5; ++kind) {
    vel::test::Canvas canvas(10, 10);
    GradationRecord g = RedToBlue(kind);
    g.steps = 1;
    // A rectangle of 4 by 4 is filled with the first stop's colour alone. Its right and bottom
    // edges are exclusive: (5, 5) is painted, (6, 6) is not.
    FillGradation(&canvas.dc, g, 2, 2, 6, 6, nullptr);
    EXPECT_EQ(g.steps, 2);
    EXPECT_EQ(canvas.At(5, 5), kRed) << kind;
    EXPECT_EQ(canvas.At(6, 6), vel::test::kWhite);
  }
  GradationRecord g = RedToBlue(kGradLinear);
  g.steps = 400;
  vel::test::Canvas canvas(10, 10);
  FillGradation(&canvas.dc, g, 0, 0, 10, 10, nullptr);
  EXPECT_EQ(g.steps, 255);

  // Unknown kinds and empty rectangles paint nothing.
  for (int kind : {0, 6}) {
    GradationRecord k = RedToBlue(kind);
    FillGradation(&canvas.dc, k, 0, 0, 0, 10, nullptr);
  }
}

TEST(Gradation, EqualColoursGiveOneBandAndStopsAtOnePlaceAreSkipped) {
  GradationRecord g = RedToBlue(kGradLinear);
  g.stops[1].colour = int32_t(kRed);
  // Between equal colours one step is enough, however long the distance.
  EXPECT_EQ(GradientStepCount(g, 0, 500), 1);

  // A band of no length between two stops at 50, and a count beyond the sixteen stops.
  for (int kind = 1; kind <= 5; ++kind) {
    GradationRecord z = RedToBlue(kind);
    z.stopCount = 4;
    z.stops[1] = {0x00FF00, 50};
    z.stops[2] = {0x000000, 50};
    z.stops[3] = {int32_t(kBlue), 100};
    vel::test::Canvas canvas(100, 100);
    FillGradation(&canvas.dc, z, 0, 0, 100, 100, nullptr);
    // The count exceeds the array of sixteen stops, so the fill has to limit it before indexing.
    // These fills have no expectation; completing them is the check.
    z.stopCount = 0xFFFF;
    FillGradation(&canvas.dc, z, 0, 0, 100, 100, nullptr);
  }
}

TEST(Gradation, LerpColourAndHelpers) {
  EXPECT_EQ(LerpColour(0x000000, 0xFFFFFF, 1, 2), 0x808080u);
  EXPECT_EQ(LerpColour(0x0000FF, 0xFF0000, 0, 5), 0x0000FFu);
  // Falling channels round by +0.5 and truncation toward zero, so 255 down to 0 ends at 1.
  EXPECT_EQ(LerpColour(0x0000FF, 0xFF0000, 5, 5), 0xFF0001u);
  // The step is limited to n as well: 3 steps of 0x10 would otherwise give 0x40.
  EXPECT_EQ(LerpColour(0x000010, 0x000020, 3, 0), 0x000020u);  // n below 1 counts as 1
  EXPECT_EQ(RoundedDistance({0, 0}, {3, 4}), 5);
  GradationRecord g = RedToBlue(kGradCircular);
  g.centreX = 0;
  g.centreY = 0;
  EXPECT_EQ(GradientCentre(g, CRect(0, 0, 100, 50)), CPoint(0, 0));
  // The length runs from the centre to the farthest corner: from (0, 0) across 300 by 400 that is
  // 500.
  EXPECT_EQ(GradientLength(g, CRect(0, 0, 300, 400)), 500);
  // Radii shrink as positions grow, so the stop at 0 percent lies on the rim and the one at 100
  // percent in the centre.
  EXPECT_EQ(StopRadius(g, 0, 500), 500);
  EXPECT_EQ(StopRadius(g, 1, 500), 0);
  EXPECT_DOUBLE_EQ(StopAngle(g, 1), 360.0);
  EXPECT_DOUBLE_EQ(StopAngle(g, 2), 0.0);
}

TEST(Gradation, CircularFromACornerReachesTheOppositeCorner) {
  vel::test::Canvas canvas(100, 100);
  GradationRecord g = RedToBlue(kGradCircular);
  g.centreX = 0;
  g.centreY = 0;
  FillGradation(&canvas.dc, g, 0, 0, 100, 100, nullptr);
  // The distance to (97, 97) is about 137 of 141, nearly the full radius, so it is almost pure
  // red.
  EXPECT_LE(vel::test::ChannelGap(canvas.At(97, 97), kRed), 20);
  EXPECT_LE(vel::test::ChannelGap(canvas.At(2, 2), kBlue), 20);
}
