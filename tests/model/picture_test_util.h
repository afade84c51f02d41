// Small pictures for the tests of picture fills: colours and an optional alpha plane given per
// pixel.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/image_bitmap.h"
#include "model/image_data.h"

namespace vel::test {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;

// A w x h 24-bit picture; with an alpha function, an alpha plane of its values.
inline void FillPicture(CImageBitmap* image, int w, int h, const std::function<COLORREF(int, int)>& color,
                        const std::function<int(int, int)>& alpha = nullptr) {
  ASSERT_TRUE(image->Create(w, h, 24, IMG_ORDER_BGR));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->SetPixel(x, y, color(x, y));
  if (alpha) {
    ImgBitmap& b = image->GetBitmapHandle();
    b.Alpha.assign(static_cast<size_t>(w) * h, 255);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b.Alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(alpha(x, y));
  }
  image->UpdateInfo();
}

// A holder whose picture lives only in the document.
inline void GivePicture(CImageData* holder, int w, int h, const std::function<COLORREF(int, int)>& color,
                        const std::function<int(int, int)>& alpha = nullptr) {
  CImageBitmap image;
  FillPicture(&image, w, h, color, alpha);
  ASSERT_TRUE(holder->AdoptBitmap("", image.GetBitmapHandle()));
}

// Left half red, right half blue.
inline COLORREF Halves(int x, int w) { return x < w / 2 ? kRed : kBlue; }

}  // namespace vel::test
