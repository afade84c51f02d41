#include "model/geometry/segment_sweep.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace {

bool Meets(LONG l, LONG t, LONG r, LONG b, const RECT& w) {
  return !(r < w.left || l > w.right || b < w.top || t > w.bottom);
}

}  // namespace

bool SegmentSweep::Prepare(std::span<const POINT> p, const RECT& pBounds, std::span<const POINT> q,
                           const RECT& qBounds) {
  self_ = false;
  boxes_.clear();
  boxes_.reserve(p.size() + q.size());
  // Extents summed along each axis, of p's boxes and of q's.
  double along[2][2] = {{0, 0}, {0, 0}};
  size_t count[2] = {0, 0};
  auto add = [&](std::span<const POINT> pts, const RECT& window, uint32_t side) {
    for (size_t a = 0; a + 1 < pts.size(); ++a) {
      const POINT p0 = pts[a], p1 = pts[a + 1];
      const LONG l = std::min(p0.x, p1.x), r = std::max(p0.x, p1.x);
      const LONG t = std::min(p0.y, p1.y), b = std::max(p0.y, p1.y);
      if (!Meets(l, t, r, b, window)) continue;
      boxes_.push_back({l, r, t, b, 0, 0, static_cast<uint32_t>(a) | side});
      const int s = side ? 1 : 0;
      along[s][0] += static_cast<double>(r) - l;
      along[s][1] += static_cast<double>(b) - t;
      ++count[s];
    }
  };
  add(p, qBounds, 0);
  add(q, pBounds, kOfQ);
  if (count[0] == 0 || count[1] == 0) {
    boxes_.clear();
    return true;
  }
  // Along either axis about this share of the pairs overlap: the boxes' mean extents for the
  // length of the window the two outlines share.
  const double width =
      static_cast<double>(std::min(pBounds.right, qBounds.right)) - std::max(pBounds.left, qBounds.left) + 1;
  const double height =
      static_cast<double>(std::min(pBounds.bottom, qBounds.bottom)) - std::max(pBounds.top, qBounds.top) + 1;
  const double alongX = (along[0][0] / count[0] + along[1][0] / count[1]) / width;
  const double alongY = (along[0][1] / count[0] + along[1][1] / count[1]) / height;
  return Arrange(alongX, alongY);
}

bool SegmentSweep::PrepareSelf(std::span<const POINT> p) {
  self_ = true;
  boxes_.clear();
  boxes_.reserve(p.size());
  double alongX = 0, alongY = 0;
  LONG left = 0, top = 0, right = 0, bottom = 0;
  for (size_t a = 0; a + 1 < p.size(); ++a) {
    const POINT p0 = p[a], p1 = p[a + 1];
    const LONG l = std::min(p0.x, p1.x), r = std::max(p0.x, p1.x);
    const LONG t = std::min(p0.y, p1.y), b = std::max(p0.y, p1.y);
    boxes_.push_back({l, r, t, b, 0, 0, static_cast<uint32_t>(a)});
    alongX += static_cast<double>(r) - l;
    alongY += static_cast<double>(b) - t;
    if (a == 0) left = l, top = t, right = r, bottom = b;
    left = std::min(left, l), top = std::min(top, t), right = std::max(right, r),
    bottom = std::max(bottom, b);
  }
  const double boxes = static_cast<double>(std::max<size_t>(boxes_.size(), 1));
  const double width = static_cast<double>(right) - left + 1, height = static_cast<double>(bottom) - top + 1;
  return Arrange(2 * alongX / boxes / width, 2 * alongY / boxes / height);
}

bool SegmentSweep::Arrange(double overlapAlongX, double overlapAlongY) {
  // Where most pairs overlap along both axes, the sweep would meet most pairs anyway.
  constexpr double kDense = 0.5;
  if (std::min(overlapAlongX, overlapAlongY) >= kDense) {
    boxes_.clear();
    return false;
  }
  if (boxes_.empty()) return true;
  // Along the axis where a box overlaps the fewest others.
  if (overlapAlongY < overlapAlongX)
    for (Box& b : boxes_) std::swap(b.lo, b.acrossLo), std::swap(b.hi, b.acrossHi);
  // Bands as wide as the boxes are across on average, so that a box lies in about two of them
  // and all boxes together in no more than about three times their number; no more bands than
  // boxes.
  int64_t first = boxes_[0].acrossLo, last = boxes_[0].acrossHi, nearest = boxes_[0].lo, furthest = nearest;
  double across = 0;
  for (const Box& b : boxes_) {
    first = std::min<int64_t>(first, b.acrossLo), last = std::max<int64_t>(last, b.acrossHi);
    nearest = std::min<int64_t>(nearest, b.lo), furthest = std::max<int64_t>(furthest, b.lo);
    across += static_cast<double>(b.acrossHi) - b.acrossLo;
  }
  const int64_t boxes = static_cast<int64_t>(boxes_.size());
  const int64_t width = std::max(
      {int64_t{1}, static_cast<int64_t>(across / static_cast<double>(boxes)), (last - first) / boxes + 1});
  size_t memberships = 0;
  for (Box& b : boxes_) {
    b.firstBand = static_cast<int>((b.acrossLo - first) / width);
    b.lastBand = static_cast<int>((b.acrossHi - first) / width);
    memberships += static_cast<size_t>(b.lastBand - b.firstBand) + 1;
  }
  const size_t bands = static_cast<size_t>((last - first) / width) + 1;
  bandHead_[0].resize(bands);
  bandHead_[1].resize(self_ ? 0 : bands);
  open_.reserve(memberships);

  // In order of lo: a radix sort on lo less the least of them, in as few passes as digits about
  // as large as the box count allow.
  if (boxes_.size() < 64) {
    std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.lo < b.lo; });
    return true;
  }
  const int digit = std::clamp(static_cast<int>(std::bit_width(boxes_.size())), 8, 16);
  const int bits = std::bit_width(static_cast<uint64_t>(furthest - nearest));
  std::vector<uint32_t>& count = count_;
  count.resize(size_t{1} << digit);
  sorted_.resize(boxes_.size());
  for (int shift = 0; shift < bits; shift += digit) {
    const uint32_t mask = (uint32_t{1} << digit) - 1;
    auto key = [&](const Box& b) { return (static_cast<uint32_t>(b.lo - nearest) >> shift) & mask; };
    std::fill(count.begin(), count.end(), 0);
    for (const Box& b : boxes_) ++count[key(b)];
    uint32_t at = 0;
    for (uint32_t& c : count) at += std::exchange(c, at);
    for (const Box& b : boxes_) sorted_[count[key(b)]++] = b;
    boxes_.swap(sorted_);
  }
  return true;
}

size_t SegmentSweep::KeptBytes() const {
  return boxes_.capacity() * sizeof(Box) + sorted_.capacity() * sizeof(Box) +
         open_.capacity() * sizeof(Open) + count_.capacity() * sizeof(uint32_t) +
         (bandHead_[0].capacity() + bandHead_[1].capacity()) * sizeof(int);
}
