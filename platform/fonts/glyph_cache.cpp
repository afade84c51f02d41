#include "platform/fonts/glyph_cache.h"

#include <algorithm>
#include <bit>

namespace {

uint32_t HashOf(uint64_t position) { return static_cast<uint32_t>(position >> 32); }
uint32_t SlotOf(uint64_t position) { return static_cast<uint32_t>(position) - 1; }
// The mark of a used position: the top bits of the hash (the home position takes the low ones),
// never 0.
uint8_t Mark(uint32_t hash) { return static_cast<uint8_t>(hash >> 24) | 1; }

}  // namespace

size_t GlyphKeyHash::operator()(const GlyphKey& k) const {
  // Two products that run side by side, folded so that the low bits, which pick the index
  // position, depend on every field.
  const uint64_t a = uint64_t{k.face} | uint64_t{static_cast<uint32_t>(k.xSize26)} << 32;
  const uint64_t b =
      (uint64_t{k.glyph} | uint64_t{static_cast<uint32_t>(k.ySize26)} << 32) ^ (uint64_t{k.flags} << 56);
  uint64_t h = (a ^ 0x9E3779B97F4A7C15ULL) * 0xBF58476D1CE4E5B9ULL ^
               (b ^ 0x2545F4914F6CDD1DULL) * 0x94D049BB133111EBULL;
  h ^= h >> 32;
  return static_cast<size_t>(h);
}

CGlyphCache::CGlyphCache(size_t maxBytes) : maxBytes_(maxBytes) {
  // About as many glyphs as the text code's outlines of the bound's size.
  const size_t expected = std::min<size_t>(maxBytes / 2048 + 16, 1 << 16);
  entries_.reserve(expected);
  index_.assign(std::bit_ceil(expected * 2), 0);
  marks_.assign(index_.size(), 0);
}

size_t CGlyphCache::Probe(const GlyphKey& key, uint32_t hash) const {
  const size_t mask = index_.size() - 1;
  const uint8_t want = Mark(hash);
  for (size_t p = hash & mask;; p = (p + 1) & mask) {
    const uint8_t m = marks_[p];
    if (m == 0) return p;
    if (m != want) continue;
    const uint64_t v = index_[p];
    if (HashOf(v) == hash && entries_[SlotOf(v)].key == key) return p;
  }
}

size_t CGlyphCache::PositionOf(uint32_t slot) const {
  const size_t mask = index_.size() - 1;
  size_t p = entries_[slot].hash & mask;
  while (SlotOf(index_[p]) != slot) p = (p + 1) & mask;
  return p;
}

void CGlyphCache::Unlink(uint32_t slot) {
  Entry& e = entries_[slot];
  (e.prev == kNone ? first_ : entries_[e.prev].next) = e.next;
  (e.next == kNone ? last_ : entries_[e.next].prev) = e.prev;
}

void CGlyphCache::LinkFirst(uint32_t slot) {
  Entry& e = entries_[slot];
  e.prev = kNone;
  e.next = first_;
  (first_ == kNone ? last_ : entries_[first_].prev) = slot;
  first_ = slot;
}

std::shared_ptr<const GlyphData> CGlyphCache::Find(const GlyphKey& key) {
  const GlyphData* held = FindHeld(key);
  return held ? entries_[first_].glyph : nullptr;
}

const GlyphData* CGlyphCache::FindHeld(const GlyphKey& key) {
  const size_t p = Probe(key, static_cast<uint32_t>(GlyphKeyHash()(key)));
  if (marks_[p] == 0) {
    // The glyph is loaded and stored next, most likely in this position of the index: fetched
    // now, it is in the processor's caches by then.
    __builtin_prefetch(&index_[p], 1);
    return nullptr;
  }
  const uint32_t slot = SlotOf(index_[p]);
  if (slot != first_) {
    Unlink(slot);
    LinkFirst(slot);
  }
  return entries_[slot].glyph.get();
}

void CGlyphCache::Remove(size_t position) {
  const uint32_t slot = SlotOf(index_[position]);
  Entry& e = entries_[slot];
  Unlink(slot);
  bytes_ -= e.bytes;
  e.glyph.reset();
  e.next = free_;
  free_ = slot;
  --count_;
  // Moves the entries after the hole back into it where their probe sequence passes it, so that
  // every key stays reachable from its home position without markers of removed keys.
  const size_t mask = index_.size() - 1;
  size_t hole = position;
  for (size_t p = (hole + 1) & mask; marks_[p] != 0; p = (p + 1) & mask) {
    const size_t home = HashOf(index_[p]) & mask;
    if (((p - home) & mask) >= ((p - hole) & mask)) {
      index_[hole] = index_[p];
      marks_[hole] = marks_[p];
      hole = p;
    }
  }
  index_[hole] = 0;
  marks_[hole] = 0;
}

void CGlyphCache::Grow() {
  std::vector<uint64_t> old(index_.size() * 2, 0);
  old.swap(index_);
  marks_.assign(index_.size(), 0);
  const size_t mask = index_.size() - 1;
  for (const uint64_t v : old) {
    if (v == 0) continue;
    size_t p = HashOf(v) & mask;
    while (marks_[p] != 0) p = (p + 1) & mask;
    index_[p] = v;
    marks_[p] = Mark(HashOf(v));
  }
}

void CGlyphCache::Insert(const GlyphKey& key, std::shared_ptr<const GlyphData> glyph) {
  const uint32_t hash = static_cast<uint32_t>(GlyphKeyHash()(key));
  if (const size_t p = Probe(key, hash); marks_[p] != 0) Remove(p);
  const size_t bytes = glyph->Bytes();
  // The newest glyph always stays, even when it alone is larger than the bound; the glyphs that
  // make room go before it is stored, so that it can take the slot of one of them.
  bool dropped = false;
  while (count_ > 0 && bytes_ + bytes > maxBytes_) {
    Remove(PositionOf(last_));
    dropped = true;
  }
  if (dropped && last_ != kNone) {
    // What dropping the glyph that goes next will touch is fetched into the processor's caches
    // now, so that it does not wait for memory then: its index position and the two ends of its
    // block (where the allocator keeps its size, and the shared count after the arrays). Its
    // entry was fetched the same way when the one before it went; the entry after it now.
    const Entry& next = entries_[last_];
    __builtin_prefetch(&index_[next.hash & (index_.size() - 1)]);
    const char* block = reinterpret_cast<const char*>(next.glyph.get());
    __builtin_prefetch(block);
    __builtin_prefetch(block + next.bytes);
    __builtin_prefetch(block + next.bytes + 64);
    if (next.prev != kNone) __builtin_prefetch(&entries_[next.prev]);
  }
  if ((count_ + 1) * 2 > index_.size()) Grow();
  uint32_t slot = free_;
  if (slot != kNone) {
    free_ = entries_[slot].next;
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.key = key;
  e.hash = hash;
  e.bytes = bytes;
  e.glyph = std::move(glyph);
  LinkFirst(slot);
  bytes_ += bytes;
  ++count_;
  const size_t p = Probe(key, hash);
  index_[p] = (uint64_t{hash} << 32) | (uint64_t{slot} + 1);
  marks_[p] = Mark(hash);
}
