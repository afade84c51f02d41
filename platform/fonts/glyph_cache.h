// The glyphs most recently asked for, per face, size and form, so that fetching the same outline
// again (the text code asks for every character's outline several times per drawing) costs a
// look-up. Bounded by the bytes the glyphs hold; the least recently used go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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
  // The same without a share of the glyph: valid until the cache is next changed.
  const GlyphData* FindHeld(const GlyphKey& key);
  void Insert(const GlyphKey& key, std::shared_ptr<const GlyphData> glyph);

  size_t Bytes() const { return bytes_; }
  size_t Count() const { return count_; }

 private:
  // Every glyph that is loaded replaces one that goes, so the entries live in slots that are
  // reused, chained in order of use, and found through an open-addressed index of slot numbers:
  // neither a look-up nor a replacement allocates.
  static constexpr uint32_t kNone = ~uint32_t{0};
  struct Entry {
    GlyphKey key;
    uint32_t hash = 0;
    uint32_t prev = kNone, next = kNone;  // in order of use; next chains the free slots
    size_t bytes = 0;                     // kept here so that dropping a glyph does not have to read it
    std::shared_ptr<const GlyphData> glyph;
  };

  // The index position holding the key, or the empty position where it would go.
  size_t Probe(const GlyphKey& key, uint32_t hash) const;
  size_t PositionOf(uint32_t slot) const;  // the index position of a slot in use
  void Unlink(uint32_t slot);
  void LinkFirst(uint32_t slot);
  void Remove(size_t position);  // drops the entry indexed at the position and frees its slot
  void Grow();

  size_t maxBytes_;
  size_t bytes_ = 0;
  size_t count_ = 0;
  std::vector<Entry> entries_;
  uint32_t first_ = kNone, last_ = kNone, free_ = kNone;
  // Per position the key's hash in the upper half and slot + 1 in the lower (0: empty); linear
  // probing, at most half full. Beside it a byte per position, 0 for an empty one, else a few bits
  // of the hash: a key that is not held is told by the bytes alone, which stay in the processor's
  // caches where the index does not.
  std::vector<uint64_t> index_;
  std::vector<uint8_t> marks_;
};
