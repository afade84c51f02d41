// The picture effects that the Image menu's commands and dialogs hand to a picture, each checked by
// a property of its result on small pictures drawn here, not by repeating its arithmetic: blur keeps
// the mean and smooths, median removes isolated specks, mosaic gives uniform blocks, posterize
// leaves few levels, invert twice restores, emboss of a flat picture is flat grey, and exposure,
// brightness, contrast and sharpening move the picture the way their sign says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "tests/model/picture_test_util.h"

namespace {

using vel::test::GivePicture;

// 48 is a multiple of the mosaic's block size 6 but 40 is not, so the bottom row of blocks is cut
// to 4 pixels and is checked along with the whole ones.
constexpr int kW = 48, kH = 40;

// A reproducible noisy picture: every channel its own pseudo-random value.
COLORREF Noisy(int x, int y) {
  // The arithmetic is unsigned, so overflow wraps in a defined way and a pixel's value depends on
  // x and y alone. Two pictures built from Noisy are therefore identical, and one can serve as the
  // untouched original.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  h = h * 1103515245u + 12345u;
  // The mask clears the top byte, so the value can be compared directly with a COLORREF read back
  // from the picture.
  return static_cast<COLORREF>((h >> 4) & 0xFFFFFF);
}
// A smooth colour gradient over the picture.
COLORREF Gradient(int x, int y) {
  // Dividing by the last index makes each channel span the full range: at x = 47 red is 47 * 255 /
  // 47 = 255, and at the far corner blue is 86 * 255 / 86 = 255.
  return RGB(x * 255 / (kW - 1), y * 255 / (kH - 1), (x + y) * 255 / (kW + kH - 2));
}
// A COLORREF keeps red in the lowest byte, so channel 0 is red, 1 green and 2 blue: RGB(200, 40,
// 90) gives 90 for channel 2.
BYTE Channel(COLORREF c, int channel) { return static_cast<BYTE>(c >> (8 * channel)); }

double Mean(const CImageBitmap& b, int channel) {
  double sum = 0;
  for (int y = 0; y < b.GetHeight(); ++y)
    for (int x = 0; x < b.GetWidth(); ++x) sum += Channel(b.GetPixel(x, y), channel);
  return sum / (b.GetWidth() * b.GetHeight());
}
// Mean squared difference between horizontal and vertical neighbours, all channels.
double LocalVariance(const CImageBitmap& b) {
  double sum = 0;
  int n = 0;
  // The last row and column serve only as neighbours, so no pixel outside the picture is read. The
  // picture must be at least 2 by 2, or n stays 0 and the division has no meaning.
  for (int y = 0; y + 1 < b.GetHeight(); ++y)
    for (int x = 0; x + 1 < b.GetWidth(); ++x)
      for (int c = 0; c < 3; ++c) {
        const int v = Channel(b.GetPixel(x, y), c);
        const int r = Channel(b.GetPixel(x + 1, y), c), d = Channel(b.GetPixel(x, y + 1), c);
        sum += (v - r) * (v - r) + (v - d) * (v - d);
        n += 2;
      }
  return sum / n;
}
double Spread(const CImageBitmap& b) {  // standard deviation of all channels
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = 0; y < b.GetHeight(); ++y)
    for (int x = 0; x < b.GetWidth(); ++x)
      for (int c = 0; c < 3; ++c) {
        const double v = Channel(b.GetPixel(x, y), c);
        sum += v;
        sq += v * v;
        ++n;
      }
  // The mean of the squares less the square of the mean. For values half 0 and half 100 that is
  // 5000 - 2500, so the result is 50.
  return std::sqrt(sq / n - (sum / n) * (sum / n));
}

struct Picture {
  explicit Picture(const std::function<COLORREF(int, int)>& colour, int w = kW, int h = kH) {
    GivePicture(&holder, w, h, colour);
  }
  // Asks the holder for its bitmap on each call instead of keeping a pointer, so after ApplyEffect
  // it gives the current result. There is no check for a holder without a bitmap.
  CImageBitmap& image() { return *holder.GetBitmap(); }
  CImageData holder;
};

// Each kind as the commands hand it over: (kind, list index, value).
TEST(ImageEffects, EachEffectOfTheImageCommandsHasItsProperty) {
  struct Case {
    const char* name;
    // Each check is a lambda of its own because a failed ASSERT returns only from the function it
    // stands in: one failing effect does not keep the later ones from being checked.
    std::function<void()> check;
  };
  const Case cases[] = {
      {"blur (0) keeps the mean and lowers the local variance",
       [] {
         Picture p(Noisy), original(Noisy);
         ASSERT_TRUE(p.holder.ApplyEffect(0, 0, 4));
         for (int c = 0; c < 3; ++c) EXPECT_NEAR(Mean(p.image(), c), Mean(original.image(), c), 3.0) << c;
         EXPECT_LT(LocalVariance(p.image()), LocalVariance(original.image()) / 4);
       }},
      {"noise (1) on the blue channel changes blue alone",
       [] {
         Picture p(Gradient);
         ASSERT_TRUE(p.holder.ApplyEffect(1, 1, 30));
         int changed = 0;
         for (int y = 0; y < kH; ++y)
           for (int x = 0; x < kW; ++x) {
             const COLORREF was = Gradient(x, y), now = p.image().GetPixel(x, y);
             // The mask covers the red and green bytes. Blue lies in the third byte and is
             // compared separately below.
             EXPECT_EQ(now & 0x00FFFF, was & 0x00FFFF);
             changed += Channel(now, 2) != Channel(was, 2);
           }
         // At least a quarter of the pixels, 480 of 1920, must differ; without this an effect that
         // did nothing would pass.
         EXPECT_GT(changed, kW * kH / 4);
       }},
      {"emboss (3) of a flat picture is flat grey in every direction",
       [] {
         for (int direction = 0; direction < 8; ++direction) {
           Picture p([](int, int) { return RGB(200, 40, 90); });
           ASSERT_TRUE(p.holder.ApplyEffect(3, direction, 60));
           const COLORREF first = p.image().GetPixel(0, 0);
           EXPECT_EQ(Channel(first, 0), Channel(first, 1)) << direction;
           EXPECT_EQ(Channel(first, 1), Channel(first, 2)) << direction;
           // Walks the whole picture, border included, where an effect that reads neighbours has
           // to do without some of them.
           for (int y = 0; y < kH; ++y)
             for (int x = 0; x < kW; ++x) ASSERT_EQ(p.image().GetPixel(x, y), first) << direction;
         }
       }},
      {"median (4) removes isolated specks",
       [] {
         // Specks are 7 columns and 6 rows apart, so even a 7 by 7 window holds at most two of
         // them among 49 pixels and the median stays the background colour.
         auto specks = [](int x, int y) {
           return (x % 7 == 3 && y % 6 == 2) ? RGB(0, 0, 0) : RGB(180, 120, 60);
         };
         Picture p(specks);
         ASSERT_TRUE(p.holder.ApplyEffect(4, 0, 3));
         for (int y = 0; y < kH; ++y)
           for (int x = 0; x < kW; ++x)
             ASSERT_EQ(p.image().GetPixel(x, y), RGB(180, 120, 60)) << x << "," << y;
       }},
      {"mosaic (5) gives uniform blocks from the top-left corner",
       [] {
         Picture p(Noisy);
         ASSERT_TRUE(p.holder.ApplyEffect(5, 0, 6));
         // Integer division finds the block's top-left pixel: x = 17 gives 17 / 6 * 6 = 12.
         for (int y = 0; y < kH; ++y)
           for (int x = 0; x < kW; ++x)
             ASSERT_EQ(p.image().GetPixel(x, y), p.image().GetPixel(x / 6 * 6, y / 6 * 6)) << x << "," << y;
         // Without this a picture turned into one single colour would pass as uniform blocks.
         EXPECT_NE(p.image().GetPixel(0, 0), p.image().GetPixel(6, 0));
       }},
      {"oil paint (6) flattens the picture's detail",
       [] {
         Picture p(Noisy), original(Noisy);
         ASSERT_TRUE(p.holder.ApplyEffect(6, 0, 3));
         EXPECT_LT(LocalVariance(p.image()), LocalVariance(original.image()) / 2);
       }},
      {"sharpen (7) raises the local variance, a negative value lowers it",
       [] {
         Picture sharp(Gradient), soft(Noisy), plain(Gradient), noisy(Noisy);
         // A gradient with a few edges, so that sharpening has something to raise.
         ASSERT_TRUE(sharp.holder.ApplyEffect(5, 0, 8));
         // plain gets the same mosaic as sharp, so the two differ only by the sharpening and their
         // variances can be compared.
         ASSERT_TRUE(plain.holder.ApplyEffect(5, 0, 8));
         ASSERT_TRUE(sharp.holder.ApplyEffect(7, 0, 50));
         EXPECT_GT(LocalVariance(sharp.image()), LocalVariance(plain.image()));
         ASSERT_TRUE(soft.holder.ApplyEffect(7, 0, -80));
         EXPECT_LT(LocalVariance(soft.image()), LocalVariance(noisy.image()));
       }},
      {"posterize (8) leaves at most n levels a channel",
       [] {
         for (int n : {2, 5, 64}) {
           Picture p(Gradient);
           ASSERT_TRUE(p.holder.ApplyEffect(8, 0, n));
           for (int c = 0; c < 3; ++c) {
             std::set<int> levels;
             for (int y = 0; y < kH; ++y)
               for (int x = 0; x < kW; ++x) levels.insert(Channel(p.image().GetPixel(x, y), c));
             EXPECT_LE(static_cast<int>(levels.size()), n) << n << " channel " << c;
             // The lower bound rejects a result flattened to one level, which would satisfy the
             // upper bound.
             EXPECT_GE(levels.size(), 2u) << n;
           }
         }
       }},
      {"hue (9) by 120 degrees turns red into green and keeps greys",
       [] {
         // Pixel (0, 0) lies in the red half and (47, 0) in the grey half. Grey has no hue, so
         // turning the hue must leave it alone but for rounding.
         Picture p([](int x, int) { return x < kW / 2 ? RGB(255, 0, 0) : RGB(128, 128, 128); });
         ASSERT_TRUE(p.holder.ApplyEffect(9, 0, 120));
         const COLORREF turned = p.image().GetPixel(0, 0);
         EXPECT_GT(Channel(turned, 1), 200) << std::hex << turned;
         EXPECT_LT(Channel(turned, 0), 40) << std::hex << turned;
         EXPECT_LT(Channel(turned, 2), 40) << std::hex << turned;
         const COLORREF grey = p.image().GetPixel(kW - 1, 0);
         EXPECT_NEAR(Channel(grey, 0), 128, 1);
         EXPECT_EQ(Channel(grey, 0), Channel(grey, 1));
         EXPECT_EQ(Channel(grey, 1), Channel(grey, 2));
       }},
      {"saturation (10) at -100 leaves greys",
       [] {
         Picture p(Gradient);
         ASSERT_TRUE(p.holder.ApplyEffect(10, 0, -100));
         for (int y = 0; y < kH; ++y)
           for (int x = 0; x < kW; ++x) {
             const COLORREF c = p.image().GetPixel(x, y);
             ASSERT_NEAR(Channel(c, 0), Channel(c, 1), 1);
             ASSERT_NEAR(Channel(c, 1), Channel(c, 2), 1);
           }
       }},
      {"invert (13) twice restores the picture",
       [] {
         Picture p(Noisy);
         ASSERT_TRUE(p.holder.ApplyEffect(13, 0, 0));
         // The complement also sets the unused top byte, so it is masked off: 0x123456 becomes
         // 0xEDCBA9. This check is needed because an effect that did nothing would also restore
         // the picture after two calls.
         EXPECT_EQ(p.image().GetPixel(5, 7), (~Noisy(5, 7)) & 0xFFFFFF);
         ASSERT_TRUE(p.holder.ApplyEffect(13, 0, 0));
         for (int y = 0; y < kH; ++y)
           for (int x = 0; x < kW; ++x) ASSERT_EQ(p.image().GetPixel(x, y), Noisy(x, y));
       }},
      {"feather (15) whitens the border and keeps the middle",
       [] {
         Picture p([](int, int) { return RGB(0, 0, 0); });
         ASSERT_TRUE(p.holder.ApplyEffect(15, 0, 4));
         // Starting from black, any whitening shows as a rise in a channel, so one channel at the
         // middle of the left edge is enough.
         EXPECT_GT(Channel(p.image().GetPixel(0, kH / 2), 0), 100);
         EXPECT_EQ(p.image().GetPixel(kW / 2, kH / 2), RGB(0, 0, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

// Exposure (14), brightness (11) and contrast (12) at rising values: every channel of every pixel
// moves one way (exposure and brightness) or the spread grows (contrast).
TEST(ImageEffects, ExposureBrightnessAndContrastAreMonotonic) {
  struct Case {
    const char* name;
    int kind;
    // Must be in rising order, because each result is compared with that of the value before it.
    int values[4];
    bool spread;  // compare the spread instead of each pixel
  };
  const Case cases[] = {
      {"exposure", 14, {0, 40, 120, 255}, false},
      {"brightness", 11, {-80, -20, 0, 60}, false},
      {"contrast", 12, {-80, -20, 0, 60}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Picture> previous;
    for (int value : c.values) {
      // Every value starts from a fresh gradient, so the effects do not add up from one step to
      // the next.
      auto p = std::make_unique<Picture>(Gradient);
      // For the value 0 the effect is not called at all: the untouched picture takes that place in
      // the series, so the results on either side are compared with the original.
      if (value != 0) {
        ASSERT_TRUE(p->holder.ApplyEffect(c.kind, 0, value)) << value;
      }
      if (!previous) {
        previous = std::move(p);
        continue;
      }
      if (c.spread) {
        EXPECT_GT(Spread(p->image()), Spread(previous->image()) + 1.0) << value;
      } else {
        // The pixel check allows equal values, since a channel already at 0 or 255 may have
        // nowhere to go. This flag demands that at least one channel somewhere did rise.
        bool grew = false;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x)
            for (int ch = 0; ch < 3; ++ch) {
              const int now = Channel(p->image().GetPixel(x, y), ch);
              const int was = Channel(previous->image().GetPixel(x, y), ch);
              ASSERT_GE(now, was) << value << " at " << x << "," << y;
              grew = grew || now > was;
            }
        EXPECT_TRUE(grew) << value;
      }
      previous = std::move(p);
    }
  }
}

}  // namespace
