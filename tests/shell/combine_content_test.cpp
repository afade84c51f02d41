// The shipped filter images of the combine dialog: at least twelve pictures of 512 x 512 pixels in
// the data folder's Combine folder, PNG and JPEG both, each one loading as a true-colour picture
// with some texture (not one flat colour).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "model/image_bitmap.h"
#include "platform/base/path.h"
#include "platform/system/folders.h"

namespace {

namespace fs = std::filesystem;

TEST(ShippedContent, TheCombineFolderHoldsTwelveTexturedFilterImages) {
  const fs::path folder = fs::path(GetShippedDataFolder()) / "Combine";
  ASSERT_TRUE(fs::is_directory(folder));
  int count = 0;
  std::set<std::string> kinds;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    kinds.insert(ToUpperAscii(PathExtension(name)));
    CImageBitmap image;
    ASSERT_TRUE(image.LoadFile(entry.path().string()));
    EXPECT_EQ(image.GetWidth(), 512);
    EXPECT_EQ(image.GetHeight(), 512);
    EXPECT_GE(image.GetBitsPerPixel(), 24);
    std::set<COLORREF> colours;
    for (int y = 0; y < 512; y += 37)
      for (int x = 0; x < 512; x += 41) colours.insert(image.GetPixel(x, y));
    EXPECT_GT(colours.size(), 4u);
    ++count;
  }
  EXPECT_GE(count, 12);
  EXPECT_TRUE(kinds.count("PNG") && kinds.count("JPG"));
}

}  // namespace
