// Finding the pairs of flattened sub-segments that may cross, without testing every pair: the
// sub-segments' bounding boxes are swept along one axis in order of their near ends, and a box
// meets only the boxes still open where it starts that share a band across the sweep with it.
// The bands are about as wide as the boxes, so the work grows with the sub-segments (sorted in a
// few linear passes) and with the pairs of boxes that lie close together.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/types.h"

class SegmentSweep {
 public:
  // Sweeps the sub-segments (p[a], p[a + 1]) of p whose boxes meet qBounds against the
  // sub-segments of q whose boxes meet pBounds (the bounds of the two point lists). Returns false,
  // with nothing to visit, when most pairs of boxes overlap along x and most along y as well:
  // testing every pair then costs less.
  bool Prepare(std::span<const POINT> p, const RECT& pBounds, std::span<const POINT> q, const RECT& qBounds);
  // Sweeps the sub-segments of p against each other; the same answer.
  bool PrepareSelf(std::span<const POINT> p);

  // Calls visit(a, j) for every pair of sub-segments whose boxes meet (boxes that touch meet), a
  // of p and j of q, or two of p's once each in no particular order, until visit returns false;
  // returns whether every pair was visited. The pairs come in no particular order.
  template <typename Visit>
  bool ForEachPair(Visit visit);

  // Bytes that its arrays hold.
  size_t KeptBytes() const;

 private:
  // A sub-segment's extent along the swept axis and across it, and the bands across it that it
  // lies in; id: its index, with the top bit set for q's.
  struct Box {
    LONG lo, hi;
    LONG acrossLo, acrossHi;
    int firstBand, lastBand;
    uint32_t id;
  };
  static constexpr uint32_t kOfQ = 0x80000000u;
  // A box open in one band: the bands hold singly linked lists of them.
  struct Open {
    Box box;
    int next;
  };

  // From the shares of the pairs that overlap along x and along y: sweeps along one of them,
  // divides the other into bands and sorts the boxes; or returns false (see Prepare).
  bool Arrange(double overlapAlongX, double overlapAlongY);

  std::vector<Box> boxes_;  // in order of lo
  std::vector<Box> sorted_;
  std::vector<Open> open_;
  std::vector<int> bandHead_[2];
  std::vector<uint32_t>
      count_;  // of the radix sort  // first open box of every band, of p's boxes and of q's
  bool self_ = false;
};

template <typename Visit>
bool SegmentSweep::ForEachPair(Visit visit) {
  open_.clear();
  for (std::vector<int>& head : bandHead_) std::fill(head.begin(), head.end(), -1);
  for (const Box& e : boxes_) {
    const int side = self_ ? 0 : static_cast<int>(e.id >> 31);
    const int index = static_cast<int>(e.id & ~kOfQ);
    std::vector<int>& others = bandHead_[self_ ? 0 : 1 - side];
    for (int band = e.firstBand; band <= e.lastBand; ++band) {
      int* link = &others[static_cast<size_t>(band)];
      while (*link >= 0) {
        Open& o = open_[static_cast<size_t>(*link)];
        const Box& f = o.box;
        if (f.hi < e.lo) {  // closed before e starts, and before every box after it
          *link = o.next;
          continue;
        }
        // A pair that shares several bands meets in the first of them.
        if (band == std::max(e.firstBand, f.firstBand) && f.acrossLo <= e.acrossHi &&
            e.acrossLo <= f.acrossHi) {
          const int other = static_cast<int>(f.id & ~kOfQ);
          if (!(side == 0 ? visit(index, other) : visit(other, index))) return false;
        }
        link = &o.next;
      }
    }
    std::vector<int>& own = bandHead_[side];
    for (int band = e.firstBand; band <= e.lastBand; ++band) {
      open_.push_back({e, own[static_cast<size_t>(band)]});
      own[static_cast<size_t>(band)] = static_cast<int>(open_.size()) - 1;
    }
  }
  return true;
}
