// The boolean engine's results, node for node, over seeded random inputs: the same for every call
// of a thread (whatever ran before it: a larger operation, a failed one) and the same as the
// engine has always given (the digests below were taken from its results before its working
// memory was kept between calls).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/geometry/path_boolean.h"
#include "model/geometry/shape_makers.h"
#include "tests/common/wavy_ring.h"

namespace {

NodePath Polygon(const std::vector<POINT>& pts) {
  std::vector<PolyNode> nodes;
  for (const POINT& p : pts) nodes.push_back({NODE_LINE, p.x, p.y});
  nodes.push_back({NODE_LINE, pts[0].x, pts[0].y});
  NormalizeSubpathFlags(nodes.data(), static_cast<int>(nodes.size()));
  NodePath path;
  path.AddSubpath(nodes);
  return path;
}

NodePath RandomPolygon(std::mt19937& rng, int n, int lo, int hi) {
  std::uniform_int_distribution<int> c(lo, hi);
  std::vector<POINT> pts;
  for (int i = 0; i < n; ++i) pts.push_back({c(rng), c(rng)});
  return Polygon(pts);
}

// Random ellipses (cubic segments) and polygons, some with holes, in one path.
NodePath RandomShapes(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> c(0, 100000), size(2000, 40000);
  NodePath path;
  for (int i = 0; i < count; ++i) {
    const int l = c(rng), t = c(rng), w = size(rng), h = size(rng);
    if (i % 2) {
      PolyNode nodes[32];
      const int n = MakeEllipsePath(nodes, l, t, l + w, t + h);
      path.AddSubpath(nodes, n);
    } else {
      const NodePath p = RandomPolygon(rng, 3 + i % 7, l, l + w);
      path.AddSubpath(p.nodes);
    }
  }
  return path;
}

// FNV-1a over the result's counts and nodes; a refusal has its own digest.
uint64_t Digest(bool ok, const NodePath& out) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) {
    for (int k = 0; k < 8; ++k) h = (h ^ ((v >> (8 * k)) & 0xFF)) * 1099511628211ull;
  };
  mix(ok ? 1 : 0);
  for (int c : out.counts) mix(static_cast<uint32_t>(c));
  for (const PolyNode& n : out.nodes)
    mix(n.flags), mix(static_cast<uint32_t>(n.x)), mix(static_cast<uint32_t>(n.y));
  return h;
}

struct Inputs {
  std::string what;
  std::vector<NodePath> paths;
};

std::vector<Inputs> RandomInputs() {
  using vel::test::WavyRing;
  std::vector<Inputs> cases;
  std::mt19937 rng(24);
  for (int i = 0; i < 6; ++i)
    cases.push_back(
        {"random polygons " + std::to_string(i),
         {RandomPolygon(rng, 20 + 30 * i, 0, 100000), RandomPolygon(rng, 25 + 20 * i, 0, 100000)}});
  for (int i = 0; i < 4; ++i)
    cases.push_back({"random shapes " + std::to_string(i),
                     {RandomShapes(rng, 4 + i), RandomShapes(rng, 3 + i), RandomShapes(rng, 2 + i)}});
  for (int n : {1000, 4000}) {
    cases.push_back({"circles " + std::to_string(n),
                     {Polygon(WavyRing(n, 100000, 100000, 80000, 0, 0, 0)),
                      Polygon(WavyRing(n, 150000, 130000, 80000, 0, 0, 0))}});
    cases.push_back({"wavy rings " + std::to_string(n),
                     {Polygon(WavyRing(n, 100000, 100000, 80000, 2000, n / 16, 0)),
                      Polygon(WavyRing(n, 100300, 100200, 80000, 2000, n / 16, 2.0))}});
  }
  return cases;
}

// Weld, cut, finer cut and clip of every case, in turn.
std::vector<uint64_t> Digests(const std::vector<Inputs>& cases) {
  std::vector<uint64_t> digests;
  for (const Inputs& c : cases) {
    NodePath out;
    bool ok = WeldPaths(c.paths, out);
    digests.push_back(Digest(ok, out));
    ok = CutPaths(c.paths, 0, false, out);
    digests.push_back(Digest(ok, out));
    ok = CutPaths(c.paths, 1, false, out);
    digests.push_back(Digest(ok, out));
    ok = CutPaths(c.paths, 0, true, out);
    digests.push_back(Digest(ok, out));
  }
  return digests;
}

TEST(PathBooleanResults, AreTheSameOnEveryCallAndAsTheyHaveAlwaysBeen) {
  const std::vector<Inputs> cases = RandomInputs();
  const std::vector<uint64_t> first = Digests(cases);
  std::string all;
  for (uint64_t d : first) all += std::to_string(d) + ",";
  // Again on the same thread, whose working memory now holds what the first round left, after an
  // operation that fails (random polygons that cross each other too often) ...
  std::mt19937 rng(7);
  NodePath refused;
  EXPECT_FALSE(
      WeldPaths({RandomPolygon(rng, 4000, 0, 200000), RandomPolygon(rng, 4000, 0, 200000)}, refused));
  EXPECT_EQ(Digests(cases), first);
  // ... and on another thread, with working memory of its own.
  std::vector<uint64_t> other;
  std::thread([&] { other = Digests(cases); }).join();
  EXPECT_EQ(other, first);

  const char* const kDigests =
      "6776916003192433624,11813966358529219929,11813966358529219929,3013343960237370918,2185603147881306691,"
      "6849247579500752527,6849247579500752527,740298276443056079,4401909673021131395,11636514191695056301,"
      "11636514191695056301,12883427297367344783,2723704688718632213,15670094886119859110,"
      "15670094886119859110,15577750625079793656,208077625617674912,5280036235411672447,5280036235411672447,"
      "2286120796467135459,68244061573440421,13557967642563139170,13557967642563139170,6381166758888699680,"
      "6365046190441714778,3610996113427862053,3610996113427862053,4670503237448062430,11853022173232345061,"
      "12772935264111208812,12772935264111208812,8684657365735214600,15622970908367156416,"
      "18200911991798431642,10536629650362667382,8527810849815610893,8074590320475772469,7035471161251203128,"
      "4313118613374329436,3470144765915287183,15098929328369793261,7968255247419885461,7968255247419885461,"
      "10851187156828944571,2800479456390727878,1890127370466348483,1890127370466348483,5912987775128450380,"
      "7649886925748438996,2994325096162554702,2994325096162554702,7501274640846504640,13309319597933360425,"
      "4176018618067818264,4176018618067818264,1437492988847326782,";
  EXPECT_EQ(all, kDigests);
}

}  // namespace
