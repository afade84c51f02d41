// The shipped start-page pictures and sounds: what the start page and the application need of them.
#include <gtest/gtest.h>

#include <string>

#include "model/image_bitmap.h"
#include "platform/base/path.h"
#include "platform/system/folders.h"
#include "platform/system/wav_reader.h"

namespace {

// The start page's ten buttons in pixels of its pictures (right and bottom exclusive).
constexpr RECT kButtons[] = {
    {217, 73, 340, 109},  {217, 138, 340, 173}, {217, 204, 340, 240}, {217, 269, 340, 309},
    {217, 333, 340, 370}, {358, 73, 476, 109},  {358, 138, 476, 173}, {358, 204, 476, 240},
    {358, 269, 476, 309}, {358, 333, 476, 370},
};

int ButtonAt(int x, int y) {
  for (int i = 0; i < 10; ++i)
    if (CRect(kButtons[i]).PtInRect(CPoint(x, y))) return i;
  return -1;
}

TEST(ShippedContent, TheStartPicturesDifferOnlyInsideTheButtons) {
  const std::string folder = JoinPath(GetShippedDataFolder(), "Image");
  CImageBitmap shown, lit;
  ASSERT_TRUE(shown.LoadFile(JoinPath(folder, "vellora_dark.png")));
  ASSERT_TRUE(lit.LoadFile(JoinPath(folder, "vellora_org.png")));
  ASSERT_EQ(shown.GetWidth(), lit.GetWidth());
  ASSERT_EQ(shown.GetHeight(), lit.GetHeight());
  EXPECT_GE(shown.GetWidth(), 476);
  EXPECT_GE(shown.GetHeight(), 370);
  int outsideDiffering = 0;
  int insideDiffering[10] = {};
  for (int y = 0; y < shown.GetHeight(); ++y)
    for (int x = 0; x < shown.GetWidth(); ++x) {
      const bool differs = shown.GetPixel(x, y) != lit.GetPixel(x, y);
      const int button = ButtonAt(x, y);
      if (button < 0)
        outsideDiffering += differs;
      else
        insideDiffering[button] += differs;
    }
  // A lit button copied over the shown picture leaves no seam, and every button lights.
  EXPECT_EQ(outsideDiffering, 0);
  for (int i = 0; i < 10; ++i) EXPECT_GT(insideDiffering[i], 100) << i;
}

TEST(ShippedContent, TheSoundsArePcmWavFiles) {
  for (const char* name : {"start.wav", "click.wav"}) {
    WavSound sound;
    ASSERT_TRUE(ReadWavFile(JoinPath(GetShippedDataFolder(), name), sound)) << name;
    EXPECT_EQ(sound.bitsPerSample, 16u);
    EXPECT_GT(sound.FrameCount(), 0u);
    EXPECT_LT(sound.FrameCount(), 2u * sound.sampleRate) << name;  // short
  }
}

}  // namespace
