#include "model/contour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/contour_bitmap.h"
#include "model/draw_doc.h"
#include "model/geometry/primitives.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "tests/model/trace_test_util.h"

namespace {

using vel::test::DistanceToOutlines;
using vel::test::DPt;
using vel::test::Flatten;
using vel::test::Polyline;
using vel::test::SampleAlong;

std::unique_ptr<CObjPoly> Path(const std::vector<std::vector<PolyNode>>& subpaths) {
  auto p = std::make_unique<CObjPoly>();
  for (const auto& s : subpaths) {
    p->m_nodes.insert(p->m_nodes.end(), s.begin(), s.end());
    p->m_counts.push_back(static_cast<int>(s.size()));
  }
  p->RecalcBounds();
  p->m_bClosed = p->IsClosed();
  return p;
}

std::vector<PolyNode> Rect(int l, int t, int r, int b, bool reversed = false) {
  std::vector<PolyNode> n(5);
  MakeRectPath(n.data(), l, t, r, b);
  if (reversed) {
    std::swap(n[1].x, n[3].x);
    std::swap(n[1].y, n[3].y);
  }
  return n;
}

// A polygon through the points, closed.
std::vector<PolyNode> Polygon(const std::vector<POINT>& pts) {
  std::vector<PolyNode> n;
  for (POINT p : pts) n.push_back({NODE_LINE, p.x, p.y});
  n.push_back({NODE_LINE, pts[0].x, pts[0].y});
  n.front().flags = NODE_FIRST | NODE_LINE;
  n.back().flags = NODE_LAST | NODE_CLOSED | NODE_LINE;
  return n;
}

// A circle of four cubics.
std::vector<PolyNode> Circle(int cx, int cy, int r) {
  const int k = static_cast<int>(std::lround(r * 0.5522847498));
  return {{0x41, cx + r, cy},  {2, cx + r, cy + k}, {3, cx + k, cy + r}, {4, cx, cy + r},
          {2, cx - k, cy + r}, {3, cx - r, cy + k}, {4, cx - r, cy},     {2, cx - r, cy - k},
          {3, cx - k, cy - r}, {4, cx, cy - r},     {2, cx + k, cy - r}, {3, cx + r, cy - k},
          {0xA4, cx + r, cy}};
}

std::vector<std::vector<PolyNode>> Subpaths(const CObjPoly& p) {
  std::vector<std::vector<PolyNode>> out;
  size_t at = 0;
  for (int c : p.m_counts) {
    out.emplace_back(p.m_nodes.begin() + at, p.m_nodes.begin() + at + c);
    at += c;
  }
  return out;
}

struct DistanceBand {
  double low = 1e300, high = -1e300;  // of the contour's points from the source
  double reach = 0;                   // largest distance of a source point from the contour
  double atDistance = 0;              // share of the contour's points within tol of the distance
};

// The oracle: samples along the contour measured against the source outline, and samples along
// the source against the contour.
DistanceBand Measure(const CObjPoly& source, const CObjPoly& contour, double step, double distance = 0,
                     double tol = 0) {
  const std::vector<Polyline> src = Flatten(Subpaths(source)), got = Flatten(Subpaths(contour));
  DistanceBand b;
  int near = 0, all = 0;
  for (DPt p : SampleAlong(got, step)) {
    const double d = DistanceToOutlines(p, src);
    b.low = std::min(b.low, d), b.high = std::max(b.high, d);
    near += std::fabs(d - distance) <= tol;
    ++all;
  }
  b.atDistance = all ? double(near) / all : 0;
  for (DPt p : SampleAlong(src, step)) b.reach = std::max(b.reach, DistanceToOutlines(p, got));
  return b;
}

// The vector method refits curves in steps of 16000 scaled units, so a curved contour may stray
// by about twice that, in document units, from the exact offset; straight edges stay within
// the truncations of the scaled coordinates.
double CurveTolerance(const CObjPoly& source) {
  return 2.0 * 16000 / (32.0 * ContourScaleFactor(&source)) + 4;
}

TEST(ContourScaleFactor, GrowsAsObjectsShrink) {
  struct Case {
    int size;
    int subpaths;
    LONG factor;
  };
  for (const Case c : {Case{100000, 1, 2}, Case{200000, 1, 1}, Case{10000, 1, 28}, Case{10000, 4, 56}}) {
    std::vector<std::vector<PolyNode>> subs;
    for (int i = 0; i < c.subpaths; ++i) subs.push_back(Rect(0, 0, c.size, c.size));
    EXPECT_EQ(ContourScaleFactor(Path(subs).get()), c.factor) << c.size << " " << c.subpaths;
  }
  // An object without area still has a finite factor.
  const auto flat = Path({Polygon({{0, 0}, {1000, 0}, {2000, 0}})});
  EXPECT_GE(ContourScaleFactor(flat.get()), 1);
  EXPECT_EQ(ContourScaleFactor(nullptr), 1);
}

TEST(VectorContour, SquareGrowsWithMitredCornersAndShrinks) {
  const auto square = Path({Rect(10000, 10000, 30000, 30000)});
  for (const bool outward : {true, false}) {
    std::unique_ptr<CObjPoly> c(MakeContour(square.get(), outward, 2000));
    ASSERT_NE(c, nullptr) << outward;
    ASSERT_EQ(c->SubpathCount(), 1);
    const DistanceBand b = Measure(*square, *c, 100);
    EXPECT_NEAR(b.low, 2000, 3) << outward;
    // An outline's mitred corner lies sqrt(2) times the distance from the source's corner; an
    // inline's corner is at the distance from both edges, and the source's corner that far from it.
    const double corner = 2000 * std::sqrt(2.0);
    EXPECT_NEAR(b.high, outward ? corner : 2000, 6) << outward;
    EXPECT_NEAR(b.reach, outward ? 2000 : corner, 6) << outward;
    const CRect want = outward ? CRect(8000, 8000, 32000, 32000) : CRect(12000, 12000, 28000, 28000);
    EXPECT_NEAR(c->m_position.left, want.left, 2);
    EXPECT_NEAR(c->m_position.top, want.top, 2);
    EXPECT_NEAR(c->m_position.right, want.right, 2);
    EXPECT_NEAR(c->m_position.bottom, want.bottom, 2);
  }
}

TEST(VectorContour, CirclesAndConcaveShapesLieAtTheDistance) {
  struct Case {
    const char* what;
    std::vector<std::vector<PolyNode>> shape;
    LONG distance;
    bool outward;
    double mitre;  // how far, in distances, a mitred corner may lie from the source
  };
  const std::vector<POINT> star = {{50000, 10000}, {60000, 40000}, {90000, 40000}, {65000, 58000},
                                   {75000, 90000}, {50000, 70000}, {25000, 90000}, {35000, 58000},
                                   {10000, 40000}, {40000, 40000}};
  const std::vector<POINT> ell = {{0, 0},         {40000, 0},     {40000, 10000},
                                  {10000, 10000}, {10000, 40000}, {0, 40000}};
  const Case cases[] = {
      {"circle out", {Circle(50000, 50000, 20000)}, 3000, true, 1},
      {"circle in", {Circle(50000, 50000, 20000)}, 3000, false, 1},
      {"small circle out", {Circle(5000, 5000, 3000)}, 500, true, 1},
      {"star out", {Polygon(star)}, 2000, true, 3.3},
      {"star in", {Polygon(star)}, 1500, false, 3.3},
      {"ell out", {Polygon(ell)}, 3000, true, 1.42},
      {"ell in", {Polygon(ell)}, 2000, false, 1.42},
  };
  for (const Case& c : cases) {
    const auto source = Path(c.shape);
    std::unique_ptr<CObjPoly> contour(MakeContour(source.get(), c.outward, c.distance));
    ASSERT_NE(contour, nullptr) << c.what;
    const double tol = CurveTolerance(*source);
    const DistanceBand b = Measure(*source, *contour, 50, c.distance, tol);
    // No part of the contour comes nearer than the distance (loops are gone), none lies farther
    // than its corner's mitre, and most of it lies at the distance.
    EXPECT_GE(b.low, c.distance - tol) << c.what;
    EXPECT_LE(b.high, c.distance * c.mitre + tol) << c.what;
    EXPECT_GE(b.atDistance, 0.7) << c.what;
    if (c.mitre == 1) {
      EXPECT_LE(b.reach, c.distance + tol) << c.what;
    }
    // Outside or inside, as asked.
    const auto inside = [&](DPt p) {
      return PtInPath(source->m_nodes.data(), source->NodeCount(), source->SubpathCount(),
                      source->m_counts.data(), static_cast<int>(p.x), static_cast<int>(p.y), nullptr) != 0;
    };
    for (DPt p : SampleAlong(Flatten(Subpaths(*contour)), 500)) {
      EXPECT_EQ(inside(p), !c.outward) << c.what << " at " << p.x << ", " << p.y;
      if (inside(p) == c.outward) break;
    }
  }
}

TEST(VectorContour, RingsGrowOutsideAndShrinkTheirHoles) {
  const auto ring = Path({Rect(0, 0, 40000, 40000), Rect(10000, 10000, 30000, 30000, true)});
  for (const bool outward : {true, false}) {
    std::unique_ptr<CObjPoly> c(MakeContour(ring.get(), outward, 2000));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->SubpathCount(), 2) << outward;
    const DistanceBand b = Measure(*ring, *c, 200);
    EXPECT_NEAR(b.low, 2000, 3);
    EXPECT_LE(b.high, 2000 * std::sqrt(2.0) + 6);
    // The outer outline grows and the hole shrinks for an outline, the reverse for an inline.
    RECT outer, hole;
    const auto subs = Subpaths(*c);
    ResetBounds(&outer);
    NodesBounds(subs[0].data(), static_cast<int>(subs[0].size()), &outer);
    ResetBounds(&hole);
    NodesBounds(subs[1].data(), static_cast<int>(subs[1].size()), &hole);
    if (outer.right - outer.left < hole.right - hole.left) std::swap(outer, hole);
    const int g = outward ? 2000 : -2000;
    EXPECT_NEAR(outer.left, -g, 2);
    EXPECT_NEAR(outer.right, 40000 + g, 2);
    EXPECT_NEAR(hole.left, 10000 + g, 2);
    EXPECT_NEAR(hole.right, 30000 - g, 2);
  }
}

TEST(VectorContour, WhatCannotBeOffsetGivesNone) {
  struct Case {
    const char* what;
    std::vector<std::vector<PolyNode>> shape;
    bool outward;
    LONG distance;
    bool result;
  };
  const Case cases[] = {
      {"open path", {{{0x41, 0, 0}, {1, 10000, 0}, {0x21, 10000, 10000}}}, true, 1000, false},
      {"closed path of three nodes", {{{0x41, 0, 0}, {1, 10000, 0}, {0xA1, 0, 0}}}, true, 1000, false},
      {"one node", {{{0x61, 5000, 5000}}}, true, 1000, false},
      {"inline of half the width", {Rect(0, 0, 10000, 30000)}, false, 5000, false},
      {"inline just below half the width", {Rect(0, 0, 10000, 30000)}, false, 4900, true},
      {"zero distance", {Rect(0, 0, 10000, 10000)}, true, 0, true},
      {"huge outline", {Rect(0, 0, 10000, 10000)}, true, 1000000000, false},
      {"huge inline", {Rect(0, 0, 10000, 10000)}, false, 1000000000, false},
      {"page-sized outline", {Rect(0, 0, 210000, 297000)}, true, 100000, true},
  };
  for (const Case& c : cases) {
    const auto source = Path(c.shape);
    std::unique_ptr<CObjPoly> contour(MakeContour(source.get(), c.outward, c.distance));
    EXPECT_EQ(contour != nullptr, c.result) << c.what;
  }
  EXPECT_EQ(MakeContour(nullptr, TRUE, 1000), nullptr);
  std::unique_ptr<CObjPoly> empty(new CObjPoly());
  EXPECT_EQ(MakeContour(empty.get(), TRUE, 1000), nullptr);
  // Counts that do not describe the nodes are refused, not read past.
  auto broken = Path({Rect(0, 0, 10000, 10000)});
  broken->m_counts = {40};
  EXPECT_EQ(MakeContour(broken.get(), TRUE, 1000), nullptr);
}

// An outline that touches itself is offset at the distance; one that crosses itself has no
// inside to speak of and gives some closed result or none.
TEST(VectorContour, SelfTouchingOutlinesGiveAResultOrNone) {
  // Two squares meeting at a corner, drawn as one subpath; and a bow tie that crosses itself.
  const auto touching = Path({Polygon({{0, 0},
                                       {10000, 0},
                                       {10000, 10000},
                                       {20000, 10000},
                                       {20000, 20000},
                                       {10000, 20000},
                                       {10000, 10000},
                                       {0, 10000}})});
  const auto bowTie = Path({Polygon({{0, 0}, {20000, 20000}, {20000, 0}, {0, 20000}})});
  for (const CObjPoly* source : {touching.get(), bowTie.get()})
    for (const bool outward : {true, false}) {
      std::unique_ptr<CObjPoly> c(MakeContour(const_cast<CObjPoly*>(source), outward, 1000));
      if (!c) continue;
      EXPECT_TRUE(c->IsClosed());
      if (source == touching.get()) {
        EXPECT_NEAR(Measure(*source, *c, 200).low, 1000, 3) << outward;
      }
    }
}

TEST(VectorContour, ContoursTakeTheirOwnColoursAndLeaveTheSourceAlone) {
  // Collinear and close nodes that the clean-up would remove.
  auto source = Path({Polygon({{0, 0}, {10000, 0}, {20000, 0}, {20000, 20000}, {20005, 20000}, {0, 20000}})});
  source->m_logpen = LOGPEN{PS_DASH, POINT{30, 0}, RGB(0, 0, 255)};
  source->m_lineWidth = 250;
  source->m_bBrush = TRUE;
  source->m_logbrush.lbColor = RGB(0, 128, 0);
  const std::vector<PolyNode> before = source->m_nodes;
  std::unique_ptr<CObjPoly> c(MakeContour(source.get(), TRUE, 1000));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_logpen.lopnColor, RGB(255, 0, 0));
  EXPECT_EQ(c->m_logpen.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(c->m_lineWidth, 250);
  EXPECT_EQ(c->m_logbrush.lbColor, RGB(255, 255, 255));
  EXPECT_FALSE(c->m_bBrush);
  EXPECT_FALSE(c->m_bContour);
  ASSERT_EQ(source->m_nodes.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(source->m_nodes[i].x, before[i].x);
    EXPECT_EQ(source->m_nodes[i].y, before[i].y);
    EXPECT_EQ(source->m_nodes[i].flags, before[i].flags);
  }
}

// Contours kept with their parameters follow their source, by either method.
TEST(Contour, RebuildFollowsTheSourceByTheKeptMethod) {
  for (const int method : {1, 0}) {
    auto source = Path({Circle(50000, 50000, 20000)});
    std::unique_ptr<CObjPoly> c(CreateContour(source.get(), TRUE, 3000, method, nullptr));
    ASSERT_NE(c, nullptr) << method;
    c->m_bContour = TRUE;
    c->m_contourParams[0] = 1;
    c->m_contourParams[1] = 3000;
    c->m_contourParams[2] = method;
    const CRect first = c->m_position;
    CRect moved = source->m_position;
    moved.OffsetRect(15000, 0);
    source->SetRect(moved);
    RebuildContour(source.get(), c.get(), nullptr);
    EXPECT_NEAR(c->m_position.left, first.left + 15000, 150) << method;
    EXPECT_NEAR(c->m_position.right, first.right + 15000, 150) << method;
    EXPECT_TRUE(c->m_bContour);
    // A source too small for an inline leaves the rebuilt contour without subpaths (vector method)
    // or as it was (bitmap method).
    c->m_contourParams[0] = 0;
    c->m_contourParams[1] = 30000;
    const size_t kept = c->m_nodes.size();
    RebuildContour(source.get(), c.get(), nullptr);
    if (method)
      EXPECT_EQ(c->SubpathCount(), 0);
    else
      EXPECT_EQ(c->m_nodes.size(), kept);
  }
}

TEST(Contour, DocumentsWithContoursRoundTripAndDrawTheSame) {
  vel::test::PrivateFolders folders;
  vel::test::TempDir dir;
  const std::string path = (dir / "contours.vrd").string();
  auto doc = vel::test::NewDoc();
  doc->OnNewDocument();
  COnePage* page = doc->GetCurrentPage();
  ASSERT_NE(page, nullptr);
  CObjPoly* source = Path({Circle(60000, 60000, 30000), Rect(40000, 40000, 80000, 80000, true)}).release();
  doc->Add(source);
  for (const int method : {1, 0})
    for (const BOOL outward : {TRUE, FALSE}) {
      CObjPoly* c = CreateContour(source, outward, 4000, method, nullptr);
      ASSERT_NE(c, nullptr);
      c->m_bContour = TRUE;
      c->m_contourParams[0] = outward;
      c->m_contourParams[1] = 4000;
      c->m_contourParams[2] = method;
      doc->Add(c);
    }
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
  BOOL ok = FALSE;
  auto back = vel::test::OpenDoc(path, &ok);
  ASSERT_TRUE(ok);
  COnePage* again = back->GetCurrentPage();
  ASSERT_EQ(again->m_objects.size(), page->m_objects.size());
  EXPECT_EQ(vel::test::PageBytes(*again), vel::test::PageBytes(*page));
  auto it = again->m_objects.begin();
  for (CDrawObj* o : page->m_objects) {
    auto* a = static_cast<CObjPoly*>(o);
    auto* b = static_cast<CObjPoly*>(*it++);
    EXPECT_EQ(a->m_bContour, b->m_bContour);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a->m_contourParams[k], b->m_contourParams[k]);
  }
  CCoordMapper m = vel::test::PageMapper();
  vel::test::Canvas first(1200, 1200), second(1200, 1200);
  doc->Draw(&first.dc, CRect(0, 0, 1200, 1200), &m, nullptr);
  back->Draw(&second.dc, CRect(0, 0, 1200, 1200), &m, nullptr);
  int differ = 0, drawn = 0;
  for (int y = 0; y < 1200; y += 2)
    for (int x = 0; x < 1200; x += 2) {
      differ += first.At(x, y) != second.At(x, y);
      drawn += first.At(x, y) != vel::test::kWhite;
    }
  EXPECT_GT(drawn, 1000);
  EXPECT_EQ(differ, 0);
  back->OnCloseDocument();
  doc->OnCloseDocument();
}

}  // namespace
