// The glyphs most recently asked for, per face, size and form, so that fetching the same outline
// again (the text code asks for every character's outline several times per drawing) costs a
// look-up. Bounded by the bytes the glyphs hold; the least recently used go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/fonts/glyph_data.h"

struct GlyphKey {
  uint32_t face = 0;
  int32_t xSize26 = 0;
  int32_t ySize26 = 0;
  uint32_t glyph = 0;
  uint8_t flags = 0;  // emboldened, slanted, turned
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey& k) const;
};

class CGlyphCache {
 public:
  explicit CGlyphCache(size_t maxBytes);

  // The glyph, made the most recently used; null when not held.
  std::shared_ptr<const GlyphData> Find(const GlyphKey& key);
  void Insert(const GlyphKey& key, std::shared_ptr<const GlyphData> glyph);

  size_t Bytes() const { return bytes_; }
  size_t Count() const { return map_.size(); }

 private:
  struct Entry {
    GlyphKey key;
    std::shared_ptr<const GlyphData> glyph;
    size_t bytes;  // kept here so that dropping a glyph does not have to read it again
  };
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<GlyphKey, std::list<Entry>::iterator, GlyphKeyHash> map_;
};
