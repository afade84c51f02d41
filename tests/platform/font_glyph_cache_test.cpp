// The glyph cache keeps the most recently used glyphs within its byte bound.
#include <gtest/gtest.h>

#include "platform/fonts/glyph_cache.h"

namespace {

std::shared_ptr<const GlyphData> Glyph(size_t points) {
  auto g = std::make_shared<GlyphData>();
  g->points.resize(points);
  return g;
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

}  // namespace
