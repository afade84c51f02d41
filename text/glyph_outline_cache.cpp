/*
 * Keeps flattened glyph outlines in memory so that a repeated character is not built again. A
 * request becomes a key, which is looked up in a hash map whose values point into a list ordered
 * by last use. A miss builds the outline through GetGlyphPath, stores it and drops entries from
 * the list's far end until the byte limit holds. One mutex guards list, map and byte count, and
 * stays held during the build, so GetGlyphPath must not call back into this store.
 */
#include "text/glyph_outline_cache.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "model/geometry/bezier.h"
#include "text/glyph_outline.h"

namespace {

// What an outline depends on: the face field, the code and whether it is flattened for printing.
struct OutlineKey {
  char face[kFaceNameBytes];
  BYTE code[2];
  bool printing;
  bool operator==(const OutlineKey& o) const {
    return std::memcmp(face, o.face, sizeof face) == 0 && code[0] == o.code[0] && code[1] == o.code[1] &&
           printing == o.printing;
  }
};

struct OutlineKeyHash {
  size_t operator()(const OutlineKey& k) const {
    const size_t face =
        std::hash<std::string_view>()(std::string_view(k.face, strnlen(k.face, sizeof k.face)));
    // Printing takes bit 0, the second byte bits 1 to 8 and the first bits 9 to 16, so they never
    // overlap: 0x41, 0, printing gives 33281.
    return face ^
           ((size_t{k.code[0]} << 9 | size_t{k.code[1]} << 1 | size_t{k.printing}) * 0x9E3779B97F4A7C15ull);
  }
};

// Counts capacity, so an outline must not change once stored: eviction has to subtract what
// insertion added.
size_t BytesOf(const GlyphOutline& g) {
  return sizeof g + g.points.capacity() * sizeof(POINT) + g.counts.capacity() * sizeof(int) + 64;
}

class OutlineStore {
 public:
  std::shared_ptr<const GlyphOutline> Get(const TextChar& ch) {
    // Zeroed because operator== compares the whole face array, including the bytes after the name.
    OutlineKey key{};
    const std::string_view face = FaceNameOf(ch);
    std::memcpy(key.face, face.data(), face.size());
    key.code[0] = ch.code[0];
    key.code[1] = IsLeadByte(ch.code[0]) ? ch.code[1] : 0;
    key.printing = g_bPrinting != FALSE;
    std::lock_guard lock(mutex_);
    if (const auto it = map_.find(key); it != map_.end()) {
      // splice relinks the node without copying it, so the iterator in the map stays valid.
      used_.splice(used_.begin(), used_, it->second);
      return it->second->second;
    }
    auto outline = std::make_shared<GlyphOutline>();
    int total = 0, em = 0;
    // A failure is not kept and is tried again next time; an empty glyph (0) is stored.
    if (GetGlyphPath(ch, GlyphMeasureDC(), outline->points, outline->counts, &total, &em, &outline->box,
                     &outline->cellInc, &outline->ascent) < 0)
      return nullptr;
    outline->points.shrink_to_fit();
    if (!outline->points.empty()) {
      const POINT first = outline->points.front();
      RECT& e = outline->extent;
      // Inclusive bounds: right and bottom are the largest coordinates themselves.
      e = RECT{first.x, first.y, first.x, first.y};
      for (const POINT& p : outline->points) {
        e.left = std::min(e.left, p.x);
        e.top = std::min(e.top, p.y);
        e.right = std::max(e.right, p.x);
        e.bottom = std::max(e.bottom, p.y);
      }
    }
    outline->counts.shrink_to_fit();
    bytes_ += BytesOf(*outline);
    used_.emplace_front(key, outline);
    map_.emplace(key, used_.begin());
    // The outlines used longest ago go; the one just made stays.
    while (bytes_ > kMaxKeptGlyphOutlineBytes && used_.size() > 1) {
      bytes_ -= BytesOf(*used_.back().second);
      // The map entry goes first, since its key is read from the list node.
      map_.erase(used_.back().first);
      used_.pop_back();
    }
    return outline;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    map_.clear();
    used_.clear();
    bytes_ = 0;
  }

  size_t Bytes() {
    std::lock_guard lock(mutex_);
    return bytes_;
  }

 private:
  using Entry = std::pair<OutlineKey, std::shared_ptr<const GlyphOutline>>;
  std::mutex mutex_;
  std::list<Entry> used_;  // the latest used first
  std::unordered_map<OutlineKey, std::list<Entry>::iterator, OutlineKeyHash> map_;
  size_t bytes_ = 0;
};

OutlineStore& Store() {
  static OutlineStore store;
  return store;
}

}  // namespace

std::shared_ptr<const GlyphOutline> KeptGlyphOutline(const TextChar& ch) {
  if (ch.code[0] < 33) return nullptr;
  return Store().Get(ch);
}

void ForgetCachedGlyphOutlines() { Store().Clear(); }

size_t KeptGlyphOutlineBytes() { return Store().Bytes(); }
