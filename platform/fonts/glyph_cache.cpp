#include "platform/fonts/glyph_cache.h"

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

std::shared_ptr<const GlyphData> CGlyphCache::Find(const GlyphKey& key) {
  const auto it = map_.find(key);
  if (it == map_.end()) return nullptr;
  if (it->second != order_.begin()) order_.splice(order_.begin(), order_, it->second);
  return it->second->second;
}

void CGlyphCache::Insert(const GlyphKey& key, std::shared_ptr<const GlyphData> glyph) {
  if (const auto it = map_.find(key); it != map_.end()) {
    bytes_ -= it->second->second->Bytes();
    order_.erase(it->second);
    map_.erase(it);
  }
  bytes_ += glyph->Bytes();
  order_.emplace_front(key, std::move(glyph));
  map_.emplace(key, order_.begin());
  // The newest glyph always stays, even when it alone is larger than the bound.
  while (bytes_ > maxBytes_ && order_.size() > 1) {
    const Entry& last = order_.back();
    bytes_ -= last.second->Bytes();
    map_.erase(last.first);
    order_.pop_back();
  }
}
