// A photograph-like picture for the raster benchmarks: smooth gradients with fine texture, so that
// filters, resampling and JPEG have real work to do.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/image_bitmap.h"
#include "platform/imaging/img_bitmap.h"

// Fills a 24-bit picture of w x h pixels.
inline void FillPhotoPixels(ImgBitmap& b, int w, int h) {
  for (int y = 0; y < h; ++y) {
    uint8_t* row = b.Row(y);
    for (int x = 0; x < w; ++x) {
      const double t = std::sin(x * 0.003) * std::cos(y * 0.004);
      row[x * 3] = static_cast<uint8_t>(128 + 100 * t + ((x * 7 + y * 3) % 23));
      row[x * 3 + 1] = static_cast<uint8_t>((x * 255) / w);
      row[x * 3 + 2] = static_cast<uint8_t>((y * 255) / h ^ ((x >> 3) & 15));
    }
  }
}

inline void MakePhoto(CImageBitmap* image, int w, int h) {
  image->Create(w, h, 24, IMG_ORDER_BGR);
  FillPhotoPixels(image->GetBitmapHandle(), w, h);
  image->UpdateInfo();
}
