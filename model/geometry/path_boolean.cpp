#include "model/geometry/path_boolean.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "model/geometry/boolean_walk.h"
#include "model/geometry/fragment_joiner.h"
#include "model/geometry/kept_work.h"
#include "model/geometry/primitives.h"

namespace {

// Crossings one operation may list in all; beyond it the operation fails instead of taking
// unbounded memory.
constexpr size_t kMaxCrossings = size_t{1} << 22;

bool Encloses(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Whether j holds p, by counting the crossings of a ray from p with the same crossing rule as
// the walk, so that a start node lying on j's outline starts on the side the walk's toggles
// assume for it.
bool ContainsPoint(const FlatSubpath& j, POINT p) {
  if (j.points.size() < 3) return false;
  if (p.x < j.bounds.left || p.x > j.bounds.right || p.y < j.bounds.top || p.y > j.bounds.bottom)
    return false;
  const POINT far{std::numeric_limits<LONG>::max(), p.y};
  bool inside = false;
  for (size_t i = 0; i + 1 < j.points.size(); ++i) {
    const POINT q0 = j.points[i], q1 = j.points[i + 1];
    if ((q0.y < p.y && q1.y < p.y) || (q0.y > p.y && q1.y > p.y) || (q0.x < p.x && q1.x < p.x)) continue;
    if (SubSegmentsCross(p, far, q0, q1)) inside = !inside;
  }
  return inside;
}

struct Range {
  int begin = 0, end = 0;
  bool Has(int j) const { return j >= begin && j < end; }
};

// Every pair of subpaths is tested once: the crossings that one subpath's walk finds are kept,
// as the other subpath lists them, for that subpath's walk if it comes later and meets the
// first. mirrored[j] holds them in blocks, one for each earlier walk, in the order of the walks.
struct MirrorBlock {
  int from;
  size_t end;
};

// The working arrays of one operation, kept between the operations of a thread.
struct BooleanWork {
  std::vector<FlatSubpath> subs;
  std::vector<char> crossed, covering, walked;
  std::vector<std::vector<SegmentCrossing>> mirrored;
  std::vector<std::vector<MirrorBlock>> mirrorBlocks;
  std::vector<SegmentCrossing> lists;
  FragmentJoiner joiner;

  size_t KeptBytes() const {
    size_t bytes = CapacityBytes(subs) + CapacityBytes(mirrored) + CapacityBytes(mirrorBlocks) +
                   CapacityBytes(crossed) + CapacityBytes(covering) + CapacityBytes(walked) +
                   CapacityBytes(lists) + joiner.KeptBytes();
    for (const FlatSubpath& f : subs) bytes += CapacityBytes(f.points) + CapacityBytes(f.segments);
    for (const auto& m : mirrored) bytes += CapacityBytes(m);
    for (const auto& m : mirrorBlocks) bytes += CapacityBytes(m);
    return bytes;
  }
};

}  // namespace

bool AppendToBooleanSpace(const PolyNode* nodes, int n, int offset, std::vector<PolyNode>& out) {
  for (int i = 0; i < n; ++i)
    if (std::labs(nodes[i].x) > kBooleanSpaceLimit || std::labs(nodes[i].y) > kBooleanSpaceLimit)
      return false;
  for (int i = 0; i < n; ++i)
    out.push_back({nodes[i].flags, nodes[i].x * 32 + offset, nodes[i].y * 32 + offset});
  return true;
}

int PathBoolean(NodePieces& results, const PolyNode* nodes, const int* nodeCounts, int subpathCount,
                int totalNodes, int groupMode, int splitIndex, int insideFlag, int fitDivisor,
                const int* nestingFlags, const int* objectIds) {
  // results keeps the arrays of its subpaths until the joiner fills them again (a caller that
  // keeps results between operations reuses them).
  auto fail = [&results] {
    results.clear();
    return -1;
  };
  if (!NodeCountsValid(nodeCounts, subpathCount, totalNodes) || (totalNodes > 0 && !nodes)) return fail();
  if (objectIds)
    for (int s = 0; s < subpathCount; ++s)
      if (objectIds[s] < 0 || objectIds[s] >= subpathCount) return fail();
  if (subpathCount < 2) {
    results.clear();
    if (subpathCount == 1 && nodeCounts[0] > 0) results.emplace_back(nodes, nodes + nodeCounts[0]);
    return static_cast<int>(results.size());
  }

  KeptWork<BooleanWork> work;
  std::vector<FlatSubpath>& subs = work->subs;
  if (subs.size() < static_cast<size_t>(subpathCount)) subs.resize(static_cast<size_t>(subpathCount));
  for (int s = 0, at = 0; s < subpathCount; at += nodeCounts[s], ++s)
    FlattenForWalk(subs[static_cast<size_t>(s)], nodes + at, nodeCounts[s]);

  const bool group = groupMode != 0;
  const int split = std::clamp(splitIndex, 0, subpathCount);
  const bool keepInside = insideFlag != 0;
  FragmentJoiner& joiner = work->joiner;
  joiner.Clear();
  size_t crossings = 0;
  // Crossings kept for later walks, which will list them again: the operation fails as soon as
  // the crossings listed and those still to come exceed the limit, not only once they are listed.
  size_t pending = 0;
  std::vector<char>& crossed = work->crossed;
  crossed.assign(static_cast<size_t>(subpathCount), 0);
  std::vector<char>& covering = work->covering;
  covering.assign(objectIds ? static_cast<size_t>(subpathCount) : 0, 0);

  // Whether subpath j holds the whole of sub without crossing it.
  auto nests = [&](const FlatSubpath& sub, int j) {
    const FlatSubpath& o = subs[static_cast<size_t>(j)];
    return !crossed[static_cast<size_t>(j)] && o.points.size() >= 3 && Encloses(o.bounds, sub.bounds) &&
           PolygonInPolygon(o.points.data(), static_cast<int>(o.points.size()), sub.points.data(),
                            static_cast<int>(sub.points.size()));
  };

  // With objects: the start state and the crossings that change it, from the coverage of sub by
  // every other object (each object's own subpaths combined even-odd). Welding keeps what no other
  // object covers; in group mode group A keeps what group B's objects cover (or do not), and a
  // subpath of group B keeps what lies in A and in no other object of B. Crossings that change
  // nothing are dropped from the list. Returns whether sub starts inside (dropped).
  auto objectStates = [&](int s, std::vector<SegmentCrossing>& list) {
    const FlatSubpath& sub = subs[static_cast<size_t>(s)];
    const int x = objectIds[s];
    const bool inB = group && s >= split;
    std::fill(covering.begin(), covering.end(), 0);
    int covered = 0;
    bool inA = false;
    auto flip = [&](int j) {
      if (inB && j < split) {
        inA = !inA;
        return;
      }
      const int y = objectIds[j];
      if (y == x) return;
      char& c = covering[static_cast<size_t>(y)];
      c = !c;
      covered += c ? 1 : -1;
    };
    auto kept = [&] {
      if (!group) return covered == 0;
      if (!inB) return keepInside ? covered > 0 : covered == 0;
      return inA && covered == 0;
    };
    const POINT p0 = sub.points[0];
    for (int j = 0; j < subpathCount; ++j) {
      if (j == s || (group && !inB && j < split)) continue;
      if (ContainsPoint(subs[static_cast<size_t>(j)], p0)) flip(j);
    }
    const bool startKept = kept();
    size_t out = 0;
    for (const SegmentCrossing& c : list) {
      const bool before = kept();
      flip(c.other);
      if (kept() != before) list[out++] = c;
    }
    list.resize(out);
    return !startKept;
  };

  // The subpaths each subpath's walk meets (see the passes below).
  const Range all{0, subpathCount}, groupA{0, split}, groupB{split, subpathCount};
  auto crossRangeOf = [&](int j) {
    if (!group) return all;
    if (j >= split) return objectIds ? all : groupA;
    return groupB;
  };
  // The crossings kept for later walks (see MirrorBlock).
  std::vector<std::vector<SegmentCrossing>>& mirrored = work->mirrored;
  std::vector<std::vector<MirrorBlock>>& mirrorBlocks = work->mirrorBlocks;
  if (mirrored.size() < static_cast<size_t>(subpathCount)) {
    mirrored.resize(static_cast<size_t>(subpathCount));
    mirrorBlocks.resize(static_cast<size_t>(subpathCount));
  }
  for (int s = 0; s < subpathCount; ++s)
    mirrored[static_cast<size_t>(s)].clear(), mirrorBlocks[static_cast<size_t>(s)].clear();
  std::vector<char>& walked = work->walked;
  walked.assign(static_cast<size_t>(subpathCount), 0);
  std::vector<SegmentCrossing>& lists = work->lists;
  lists.clear();

  // One pass over the subpaths [first, last) with its ranges and its addend to the start state.
  auto pass = [&](int first, int last, Range crossRange, Range containRange, bool containAllOthers,
                  Range nestRange, bool evenNesting, int addend) {
    for (int s = first; s < last; ++s) {
      const FlatSubpath& sub = subs[static_cast<size_t>(s)];
      if (sub.nodes.empty()) continue;
      lists.clear();
      std::fill(crossed.begin(), crossed.end(), 0);
      bool anyCrossing = false;
      std::vector<SegmentCrossing>& found = mirrored[static_cast<size_t>(s)];
      const std::vector<MirrorBlock>& blocks = mirrorBlocks[static_cast<size_t>(s)];
      size_t nextBlock = 0, foundFrom = 0;
      for (int j = crossRange.begin; j < crossRange.end; ++j) {
        if (j == s) continue;
        const size_t before = crossings;
        if (nextBlock < blocks.size() && blocks[nextBlock].from == j) {
          const size_t end = blocks[nextBlock++].end;
          crossings += end - foundFrom;
          pending -= end - foundFrom;
          if (lists.empty() && foundFrom == 0 && nextBlock == blocks.size())
            lists.swap(found);  // the only block
          else
            lists.insert(lists.end(), found.begin() + static_cast<std::ptrdiff_t>(foundFrom),
                         found.begin() + static_cast<std::ptrdiff_t>(end));
          foundFrom = end;
        } else {
          const FlatSubpath& o = subs[static_cast<size_t>(j)];
          const bool keep = !walked[static_cast<size_t>(j)] && !o.nodes.empty() && crossRangeOf(j).Has(s);
          std::vector<SegmentCrossing>* mirror = keep ? &mirrored[static_cast<size_t>(j)] : nullptr;
          // Kept crossings count twice: now and in j's walk.
          const size_t limit =
              keep ? crossings + (kMaxCrossings - crossings - pending) / 2 : kMaxCrossings - pending;
          if (!CollectCrossings(sub, o, j, false, lists, &crossings, limit, mirror, s)) return false;
          if (keep) {
            pending += crossings - before;
            mirrorBlocks[static_cast<size_t>(j)].push_back({s, mirror->size()});
          }
        }
        if (crossings != before) crossed[static_cast<size_t>(j)] = 1, anyCrossing = true;
      }
      walked[static_cast<size_t>(s)] = 1;
      mirrored[static_cast<size_t>(s)].clear();
      mirrorBlocks[static_cast<size_t>(s)].clear();
      SortCrossings(lists);
      if (objectIds) {
        const bool startInside = objectStates(s, lists);
        const bool kept = WalkCrossings(sub, lists, startInside, fitDivisor, joiner);
        if (!group && !anyCrossing && !kept) joiner.Add(sub.nodes.data(), static_cast<int>(sub.nodes.size()));
        continue;
      }

      // Start state: inside as often as the other outlines hold the first node, less the
      // outlines that hold the whole subpath without crossing it (those make it a hole).
      const POINT p0 = sub.points[0];
      int n = 0;
      for (int j = 0; j < subpathCount; ++j) {
        if (j == s || !(containAllOthers || containRange.Has(j))) continue;
        if (ContainsPoint(subs[static_cast<size_t>(j)], p0)) ++n;
      }
      if (n >= 1) {
        int m = 0;
        for (int j = nestRange.begin; j < nestRange.end; ++j)
          if (j != s && nests(sub, j)) ++m;
        if (evenNesting && m % 2 == 1) ++m;
        if (nestingFlags && m % 2 == 1 && nestingFlags[s] == 0) ++m;
        n = (n + m) % 2;
      }
      n += addend;
      const bool kept = WalkCrossings(sub, lists, n % 2 == 1, fitDivisor, joiner);
      if (!group && !anyCrossing && !kept) joiner.Add(sub.nodes.data(), static_cast<int>(sub.nodes.size()));
    }
    return true;
  };

  bool ok;
  if (!group) {
    ok = pass(0, subpathCount, all, all, true, all, false, 0);
  } else {
    const Range a = groupA, b = groupB, none{0, 0};
    // With objects, group B's subpaths also meet each other.
    ok = pass(split, subpathCount, crossRangeOf(split), a, false, a, true, 1) &&
         pass(0, split, crossRangeOf(0), b, !keepInside, keepInside ? none : a, false, keepInside ? 1 : 0);
  }
  if (!ok) {
    results.clear();
    joiner.Clear();
    return -1;
  }
  assert(pending == 0);  // every walk took the crossings kept for it
  joiner.TakeInto(results);
  return static_cast<int>(results.size());
}

namespace {

// The operation's input in boolean space, kept between the operations of a thread.
struct BooleanInput {
  std::vector<PolyNode> nodes;
  std::vector<int> counts, objects;
  NodePieces pieces;
  size_t KeptBytes() const {
    size_t bytes =
        CapacityBytes(nodes) + CapacityBytes(counts) + CapacityBytes(objects) + CapacityBytes(pieces);
    for (const auto& p : pieces) bytes += CapacityBytes(p);
    return bytes;
  }
};

bool RunOnPaths(const std::vector<NodePath>& paths, bool group, int insideFlag, int fitDivisor, bool truncate,
                NodePath& out) {
  // out keeps its arrays, which a caller that welds again and again into one path reuses.
  out.nodes.clear();
  out.counts.clear();
  KeptWork<BooleanInput> input;
  std::vector<PolyNode>& nodes = input->nodes;
  std::vector<int>& counts = input->counts;
  std::vector<int>& objects = input->objects;
  nodes.clear(), counts.clear(), objects.clear();
  int split = 0;
  int index = 0;
  for (size_t p = 0; p < paths.size(); ++p) {
    const NodePath& path = paths[p];
    if (!NodeCountsValid(path.counts.data(), path.SubpathCount(), path.TotalNodes())) return false;
    int at = 0;
    for (int c : path.counts) {
      if (!AppendToBooleanSpace(path.nodes.data() + at, c, index % 32, nodes)) return false;
      counts.push_back(c);
      objects.push_back(static_cast<int>(p));
      at += c;
      ++index;
    }
    if (p == 0) split = index;
  }
  NodePieces& pieces = input->pieces;
  if (PathBoolean(pieces, nodes.data(), counts.data(), static_cast<int>(counts.size()),
                  static_cast<int>(nodes.size()), group ? 1 : 0, split, insideFlag, fitDivisor, nullptr,
                  objects.data()) < 0)
    return false;
  for (auto& piece : pieces) {
    for (PolyNode& n : piece) {
      n.x = truncate ? FromBooleanSpaceTrunc(n.x) : FromBooleanSpaceFloor(n.x);
      n.y = truncate ? FromBooleanSpaceTrunc(n.y) : FromBooleanSpaceFloor(n.y);
    }
    out.AddSubpath(piece);
  }
  return true;
}

}  // namespace

bool WeldPaths(const std::vector<NodePath>& paths, NodePath& out) {
  return RunOnPaths(paths, false, 0, 16000, true, out);
}

bool CutPaths(const std::vector<NodePath>& paths, int fitSelector, bool intersect, NodePath& out) {
  return RunOnPaths(paths, true, intersect ? 1 : 0, fitSelector == 1 ? 4000 : 16000, true, out);
}
