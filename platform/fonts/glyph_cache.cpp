#include "platform/fonts/glyph_cache.h"

#include <algorithm>

size_t GlyphKeyHash::operator()(const GlyphKey& k) const {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const uint64_t v : {uint64_t{k.face}, uint64_t(uint32_t(k.xSize26)), uint64_t(uint32_t(k.ySize26)),
                           uint64_t{k.glyph}, uint64_t{k.flags}}) {
    h ^= v;
    h *= 0x100000001b3ULL;
    h ^= h >> 29;
  }
  return static_cast<size_t>(h);
}

CGlyphCache::CGlyphCache(size_t maxBytes) : maxBytes_(maxBytes) {
  // About as many glyphs as the text code's outlines of the bound's size.
  map_.reserve(std::min<size_t>(maxBytes / 2048 + 16, 1 << 16));
}

std::shared_ptr<const GlyphData> CGlyphCache::Find(const GlyphKey& key) {
  const auto it = map_.find(key);
  if (it == map_.end()) return nullptr;
  if (it->second != order_.begin()) order_.splice(order_.begin(), order_, it->second);
  return it->second->glyph;
}

void CGlyphCache::Insert(const GlyphKey& key, std::shared_ptr<const GlyphData> glyph) {
  if (const auto it = map_.find(key); it != map_.end()) {
    bytes_ -= it->second->bytes;
    order_.erase(it->second);
    map_.erase(it);
  }
  const size_t bytes = glyph->Bytes();
  bytes_ += bytes;
  order_.push_front(Entry{key, std::move(glyph), bytes});
  map_.emplace(key, order_.begin());
  // The newest glyph always stays, even when it alone is larger than the bound.
  while (bytes_ > maxBytes_ && order_.size() > 1) {
    const Entry& last = order_.back();
    bytes_ -= last.bytes;
    map_.erase(last.key);
    order_.pop_back();
  }
}
