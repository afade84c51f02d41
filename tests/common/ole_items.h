// Helpers of the OLE item tests: picture files of a known size, resolution and pattern, and a
// desktop opener that records the file it was handed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_file.h"
#include "tests/common/test_env.h"

namespace vel::test {

// The two colours of the test pictures.
constexpr COLORREF kRed = RGB(220, 30, 30);
constexpr COLORREF kBlue = RGB(20, 40, 200);

// A PNG of width x height pixels at dpi: the left half `left`, the right half `right`.
inline void WritePng(const std::filesystem::path& path, int width, int height, int dpi, COLORREF left,
                     COLORREF right) {
  ImgBitmap bitmap;
  ASSERT_EQ(ImgCreateBitmap(&bitmap, width, height, 24), IMG_SUCCESS);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ImgSetPixelColor(&bitmap, y, x, x < width / 2 ? left : right);
  bitmap.XResolution = bitmap.YResolution = dpi;
  ASSERT_EQ(ImgSaveFile(path.string(), bitmap, IMG_FILE_PNG), IMG_SUCCESS);
}

// Points VELLORA_OPENER at a script that writes the path it is handed into `opened` in its folder.
class RecordingOpener {
 public:
  RecordingOpener() {
    const auto script = dir_ / "opener.sh";
    WriteFileBytes(script,
                   "#!/bin/sh\n"
                   "d=\"$(dirname \"$0\")\"\n"
                   "printf '%s' \"$1\" > \"$d/opened.tmp\"\n"
                   "mv \"$d/opened.tmp\" \"$d/opened\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    if (const char* v = std::getenv("VELLORA_OPENER")) old_ = v;
    setenv("VELLORA_OPENER", script.c_str(), 1);
  }
  ~RecordingOpener() {
    if (old_)
      setenv("VELLORA_OPENER", old_->c_str(), 1);
    else
      unsetenv("VELLORA_OPENER");
  }
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  // The path the opener was last handed (waits for it; empty when it never came), forgotten after.
  std::string TakeOpened() {
    const auto file = dir_ / "opened";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(file)) return {};
    std::string path = ReadFileBytes(file);
    std::filesystem::remove(file);
    return path;
  }

 private:
  TempDir dir_;
  std::optional<std::string> old_;
};

// Replaces a file's bytes as another program saving it would, with a later modification time.
inline void RewriteLater(const std::filesystem::path& path, const std::string& bytes) {
  const auto before = std::filesystem::last_write_time(path);
  WriteFileBytes(path, bytes);
  std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
}

}  // namespace vel::test
