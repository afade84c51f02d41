// The glyph cache keeps the most recently used glyphs within its byte bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
#include <vector>

#include "platform/fonts/glyph_cache.h"

namespace {

std::shared_ptr<const GlyphData> Glyph(size_t points) {
  const std::vector<OutlinePoint> outline(points, OutlinePoint{0, 0});
  GlyphData g;
  g.points = outline;
  return CopyGlyph(g);
}

GlyphKey Key(uint32_t glyph) { return GlyphKey{1, 640, 640, glyph, 0}; }

TEST(GlyphCache, DropsTheLeastRecentlyUsedBeyondItsBound) {
  const size_t each = Glyph(100)->Bytes();
  CGlyphCache cache(each * 3);
  for (uint32_t g = 1; g <= 3; ++g) cache.Insert(Key(g), Glyph(100));
  ASSERT_TRUE(cache.Find(Key(1)));  // 1 is now the most recent; 2 the least
  cache.Insert(Key(4), Glyph(100));
  EXPECT_FALSE(cache.Find(Key(2)));
  EXPECT_TRUE(cache.Find(Key(1)));
  EXPECT_TRUE(cache.Find(Key(3)));
  EXPECT_TRUE(cache.Find(Key(4)));
  EXPECT_LE(cache.Bytes(), each * 3);

  // Keys differ by every field.
  EXPECT_FALSE(cache.Find(GlyphKey{2, 640, 640, 1, 0}));
  EXPECT_FALSE(cache.Find(GlyphKey{1, 641, 640, 1, 0}));
  EXPECT_FALSE(cache.Find(GlyphKey{1, 640, 640, 1, 4}));

  // Many glyphs never hold more than the bound; replacing a glyph does not count it twice.
  for (uint32_t g = 0; g < 1000; ++g) cache.Insert(Key(g), Glyph(g % 300));
  EXPECT_LE(cache.Bytes(), each * 3);
  cache.Insert(Key(7), Glyph(10));
  cache.Insert(Key(7), Glyph(10));
  EXPECT_LE(cache.Bytes(), each * 3);
  // A glyph larger than the bound alone is still kept until the next one comes.
  cache.Insert(Key(5000), Glyph(1000));
  EXPECT_TRUE(cache.Find(Key(5000)));
  EXPECT_EQ(cache.Count(), 1u);
}

// Glyphs of many sizes, looked up and replaced at random, with far more keys than the cache
// starts out with room for: the cache holds exactly what a plain list in order of use, cut at the
// bound, holds.
TEST(GlyphCache, HoldsWhatAListInOrderOfUseHolds) {
  std::mt19937 rng(3);
  const size_t bound = Glyph(100)->Bytes() * 400;
  CGlyphCache cache(bound);
  std::list<std::pair<uint32_t, std::shared_ptr<const GlyphData>>> model;  // most recent first
  size_t modelBytes = 0;
  const auto inModel = [&](uint32_t k) {
    return std::find_if(model.begin(), model.end(), [k](const auto& e) { return e.first == k; });
  };
  for (int step = 0; step < 30000; ++step) {
    const uint32_t k = rng() % 3000;
    const auto it = inModel(k);
    if (rng() % 3 != 0) {
      const std::shared_ptr<const GlyphData> found = cache.Find(Key(k));
      ASSERT_EQ(found.get(), it == model.end() ? nullptr : it->second.get()) << step;
      if (it != model.end()) model.splice(model.begin(), model, it);
    } else {
      if (it != model.end()) {
        modelBytes -= it->second->Bytes();
        model.erase(it);
      }
      auto glyph = Glyph(1 + rng() % 200);
      modelBytes += glyph->Bytes();
      model.emplace_front(k, glyph);
      while (modelBytes > bound && model.size() > 1) {
        modelBytes -= model.back().second->Bytes();
        model.pop_back();
      }
      cache.Insert(Key(k), glyph);
    }
    ASSERT_EQ(cache.Count(), model.size()) << step;
    ASSERT_EQ(cache.Bytes(), modelBytes) << step;
  }
}

}  // namespace
