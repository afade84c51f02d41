#include "model/geometry/raster_trace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "model/geometry/chain_to_path.h"

namespace {

constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr size_t kPaletteBytes = 8;  // two entries of a one-bit picture
constexpr size_t kHeaderBytes = 40;

uint32_t Get32(const std::vector<uint8_t>& v, size_t at) {
  return uint32_t{v[at]} | uint32_t{v[at + 1]} << 8 | uint32_t{v[at + 2]} << 16 | uint32_t{v[at + 3]} << 24;
}

// The one-bit rows of the picture, addressed by column and row index (row 0 the bottom row).
struct BitRows {
  uint8_t* bits;
  size_t stride;
  int width;
  int height;
  uint8_t* Row(int y) const { return bits + static_cast<size_t>(y) * stride; }
  bool Free(int x, int y) const { return !(Row(y)[x >> 3] & (0x80 >> (x & 7))); }
  void Take(int x, int y) const { Row(y)[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7)); }
};

int Bit(const uint8_t* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }

// Ten bits x - 1 .. x + 8 of a row around byte i (0 beyond the row's bytes).
unsigned Window(const uint8_t* row, size_t i, size_t bytes) {
  const unsigned before = i > 0 ? row[i - 1] & 1u : 0u;
  const unsigned after = i + 1 < bytes ? row[i + 1] >> 7 : 0u;
  return before << 9 | unsigned{row[i]} << 1 | after;
}

// Phase 1: every colour-0 pixel that does not lie on a boundary with colour 1 (Sobel magnitude
// below 2), and every pixel of the four-pixel border, becomes 1. The operator reads copies of the
// original rows, so rewriting a row does not disturb the next one.
void MakeEdgeMap(const BitRows& p) {
  const int w = p.width, h = p.height;
  const size_t bytes = p.stride;
  std::vector<uint8_t> above(bytes), middle(bytes);
  for (int r = 0; r + 1 < h; ++r) {
    uint8_t* row = p.Row(r);
    std::memcpy(middle.data(), row, bytes);
    if (r < 4 || r > h - 7) {
      std::memset(row, 0xFF, bytes);
    } else {
      const uint8_t* a = above.data();
      const uint8_t* m = middle.data();
      const uint8_t* b = p.Row(r + 1);
      for (size_t i = 0; i < bytes; ++i) {
        if (m[i] == 0xFF) continue;  // no colour-0 pixel here
        if ((Window(a, i, bytes) | Window(m, i, bytes) | Window(b, i, bytes)) == 0) {
          row[i] = 0xFF;  // inside a colour-0 area: no gradient anywhere
          continue;
        }
        const int x0 = static_cast<int>(i * 8);
        for (int k = 0; k < 8; ++k) {
          const int x = x0 + k;
          if (x < 4 || x > w - 7 || Bit(m, x)) continue;
          const int gx = 2 * (Bit(m, x + 1) - Bit(m, x - 1)) + (Bit(a, x + 1) - Bit(a, x - 1)) +
                         (Bit(b, x + 1) - Bit(b, x - 1));
          const int gy =
              2 * (Bit(b, x) - Bit(a, x)) + (Bit(b, x - 1) - Bit(a, x - 1)) + (Bit(b, x + 1) - Bit(a, x + 1));
          if (std::abs(gx) + std::abs(gy) < 2) row[i] |= static_cast<uint8_t>(0x80 >> k);
        }
      }
      // The side borders.
      for (int x = 0; x < std::min(4, w); ++x) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      for (int x = std::max(0, w - 6); x < w; ++x) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    }
    std::swap(above, middle);
  }
}

// Phase 2: one chain from the free pixel (x, y), which is taken.
void WalkChain(const BitRows& p, int x, int y, std::vector<POINT>& chain) {
  const int w = p.width, h = p.height;
  chain.clear();
  chain.push_back({x, y});
  p.Take(x, y);
  int A = -1, B = -1, C = -1, R = 0;
  int cx = x, cy = y;
  auto isFree = [&](int d) { return p.Free(cx + kDx[d], cy + kDy[d]); };
  auto move = [&](int d) {
    cx += kDx[d], cy += kDy[d];
    chain.push_back({cx, cy});
    p.Take(cx, cy);
  };
  while (static_cast<int>(chain.size()) < kTraceMaxChainNodes) {
    if (cx < 4 || cy < 4 || cx >= w - 7 || cy >= h - 7) return;
    if (A == 0 || A == 2 || A == 4 || A == 6) {
      const int S = A, L = (A + 2) & 7, Q = (A + 6) & 7;
      const bool fS = isFree(S), fL = isFree(L), fQ = isFree(Q);
      int d = -1;
      if (fL && fQ)
        d = L;
      else if (fS && fQ)
        d = S;
      else if (fS && fL)
        d = L;
      if (d >= 0) {
        move(d);
        if (d != C) B = A, A = C, C = d;
        continue;
      }
    }
    if (A >= 0 && isFree(A)) {
      move(A);
      continue;
    }
    if (B >= 0 && isFree(B)) {
      move(B);
      C = B;
      std::swap(A, B);
      continue;
    }
    bool moved = false;
    for (int d : {6, 4, 2, 0}) {
      if (!isFree(d)) continue;
      move(d);
      C = d;
      if (d != A) B = A, A = d;
      moved = true;
      break;
    }
    if (moved) continue;
    for (int d : {7, 5, 3, 1}) {
      if (!isFree(d)) continue;
      // The even neighbours beside a diagonal step are taken with it.
      p.Take(cx + kDx[d - 1], cy + kDy[d - 1]);
      p.Take(cx + kDx[(d + 1) & 7], cy + kDy[(d + 1) & 7]);
      move(d);
      C = d;
      if (d != A) B = A == -1 ? d : A, A = d;
      moved = true;
      break;
    }
    if (moved) continue;
    if (R == 8) return;
    cx = chain.back().x + kDx[R];
    cy = chain.back().y + kDy[R];
    A = B = C = -1;
    ++R;
  }
}

bool Close(POINT a, POINT b) {
  return std::abs(a.x - b.x) <= kTraceCloseness && std::abs(a.y - b.y) <= kTraceCloseness;
}
bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// The table while chains are kept: closed outlines are turned into nodes at once (nothing joins
// them any more); open chains wait, with their ends in a grid of cells of the closeness, so that a
// new chain finds the first open entry it joins without testing every one.
class ChainTable {
 public:
  ChainTable(NodePieces& table, int height, BOOL smooth) : table_(table), height_(height), smooth_(smooth) {}

  bool Full() const { return static_cast<int>(table_.size()) >= kTraceMaxEntries; }

  void Keep(std::vector<POINT>& chain) {
    if (!Same(chain.front(), chain.back()) && Close(chain.front(), chain.back()))
      chain.push_back(chain.front());
    if (Same(chain.front(), chain.back())) {
      table_.emplace_back();
      Finish(chain, table_.back());
      return;
    }
    const int j = FindJoin(chain);
    if (j < 0) {
      table_.emplace_back();
      open_.emplace(static_cast<int>(table_.size()) - 1, std::move(chain));
      Register(static_cast<int>(table_.size()) - 1);
      chain.clear();
      return;
    }
    Unregister(j);
    std::vector<POINT>& e = open_[j];
    std::vector<POINT> joined;
    joined.reserve(e.size() + chain.size() + 1);
    switch (joinKind_) {
      case 0:  // j, then the chain
        joined = e;
        joined.insert(joined.end(), chain.begin(), chain.end());
        break;
      case 1:  // the chain, then j
        joined = chain;
        joined.insert(joined.end(), e.begin(), e.end());
        break;
      case 2:  // j, then the chain reversed
        joined = e;
        joined.insert(joined.end(), chain.rbegin(), chain.rend());
        break;
      default:  // the chain reversed, then j
        joined.assign(chain.rbegin(), chain.rend());
        joined.insert(joined.end(), e.begin(), e.end());
        break;
    }
    if (!Same(joined.front(), joined.back()) && Close(joined.front(), joined.back()))
      joined.push_back(joined.front());
    if (Same(joined.front(), joined.back())) {
      Finish(joined, table_[static_cast<size_t>(j)]);
      open_.erase(j);
      return;
    }
    e = std::move(joined);
    Register(j);
  }

  // The open entries, in table order.
  void FinishOpen() {
    for (auto& [index, chain] : open_) Finish(chain, table_[static_cast<size_t>(index)]);
    open_.clear();
  }

 private:
  static int64_t Cell(POINT p) {
    return (int64_t{p.x / (kTraceCloseness + 1)} << 32) ^ static_cast<uint32_t>(p.y / (kTraceCloseness + 1));
  }

  void Register(int j) {
    const std::vector<POINT>& e = open_[j];
    cells_[Cell(e.front())].push_back(j);
    cells_[Cell(e.back())].push_back(j);
  }
  void Unregister(int j) {
    const std::vector<POINT>& e = open_[j];
    for (POINT p : {e.front(), e.back()}) {
      auto it = cells_.find(Cell(p));
      if (it == cells_.end()) continue;
      auto& v = it->second;
      auto pos = std::find(v.begin(), v.end(), j);
      if (pos != v.end()) v.erase(pos);
      if (v.empty()) cells_.erase(it);
    }
  }

  void Candidates(POINT p, std::vector<int>& out) const {
    const int c = kTraceCloseness + 1;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const POINT q{p.x + dx * c, p.y + dy * c};
        auto it = cells_.find(Cell(q));
        if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
      }
  }

  // The first open entry in table order that the chain joins, and how; -1 for none. A join that
  // would make a chain longer than the walk's limit is not made.
  int FindJoin(const std::vector<POINT>& chain) {
    std::vector<int> cand;
    Candidates(chain.front(), cand);
    Candidates(chain.back(), cand);
    std::sort(cand.begin(), cand.end());
    cand.erase(std::unique(cand.begin(), cand.end()), cand.end());
    const POINT f = chain.front(), l = chain.back();
    for (int j : cand) {
      const std::vector<POINT>& e = open_.at(j);
      if (e.size() + chain.size() > static_cast<size_t>(kTraceMaxChainNodes)) continue;
      if (Close(e.back(), f))
        joinKind_ = 0;
      else if (Close(e.front(), l))
        joinKind_ = 1;
      else if (Close(e.back(), l))
        joinKind_ = 2;
      else if (Close(e.front(), f))
        joinKind_ = 3;
      else
        continue;
      return j;
    }
    return -1;
  }

  void Finish(std::vector<POINT>& chain, std::vector<PolyNode>& nodes) {
    for (POINT& p : chain) p.y = height_ - p.y;
    if (!Same(chain.front(), chain.back()) && Close(chain.front(), chain.back()))
      chain.back() = chain.front();
    ContourToPath(nodes, chain.data(), static_cast<int>(chain.size()), smooth_);
  }

  NodePieces& table_;
  int height_;
  BOOL smooth_;
  std::map<int, std::vector<POINT>> open_;
  std::unordered_map<int64_t, std::vector<int>> cells_;
  int joinKind_ = 0;
};

}  // namespace

bool TraceBitmap(std::vector<uint8_t>& dib, NodePieces& table, int quality, BOOL smooth) {
  table.clear();
  if (dib.size() < kHeaderBytes + kPaletteBytes) return false;
  const int32_t width = static_cast<int32_t>(Get32(dib, 4));
  const int32_t height = static_cast<int32_t>(Get32(dib, 8));
  const int bitCount = dib[14] | dib[15] << 8;
  if (bitCount != 1 || width < 0 || height < 0) return false;
  const size_t stride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t offset = kHeaderBytes + kPaletteBytes;
  if (height > 0 && stride > (dib.size() - offset) / static_cast<size_t>(height)) return false;
  SetTraceQuality(quality);
  // No pixel of a picture this small lies in the window the walk scans.
  if (width < 12 || height < 12) return true;

  const BitRows p{dib.data() + offset, stride, width, height};
  MakeEdgeMap(p);

  ChainTable kept(table, height, smooth);
  std::vector<POINT> chain;
  chain.reserve(4096);
  for (int y = 4; y <= height - 8; ++y) {
    const uint8_t* row = p.Row(y);
    for (int x = 4; x <= width - 8; ++x) {
      if ((x & 7) == 0 && row[x >> 3] == 0xFF) {
        x += 7;  // a byte without free pixels
        continue;
      }
      if (!p.Free(x, y)) continue;
      WalkChain(p, x, y, chain);
      if (chain.size() <= 12 || kept.Full()) continue;
      kept.Keep(chain);
    }
  }
  kept.FinishOpen();
  return true;
}
