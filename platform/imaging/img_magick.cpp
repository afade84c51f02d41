/*
 * Carries pictures between ImgBitmap and ImageMagick in both directions. Decoding pings the header
 * first, so the size limits are checked before pixels are read, then reads the first frame and
 * hands it to FromMagick, which picks a depth, allocates, and copies colours and alpha. ToMagick
 * goes the other way and maps stored rows to ImageMagick's top-down order. EnsureMagick has to run
 * before other ImageMagick work: DecodeWithMagick and ToMagick call it themselves, FromMagick does
 * not. DecodeWithMagick turns ImageMagick's exceptions into result codes, while FromMagick and
 * ToMagick let them through to the caller.
 */
#include "platform/imaging/img_magick.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/imaging/img_internal.h"

namespace vel::img {

namespace {

// A warning that says the data ended early: the picture is incomplete, so the load fails.
bool SaysTruncated(const char* what) {
  // A null text becomes an empty string, which matches no key. Lower-casing first lets the keys
  // match in any case, and the stem "truncat" covers both "truncated" and "truncation".
  std::string s(what ? what : "");
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* key : {"premature end", "end of file", "end-of-file", "endoffile",
                          "insufficient image data", "insufficientimagedata", "truncat", "unexpected end"})
    if (s.find(key) != std::string::npos) return true;
  return false;
}

int DpiOf(double value, MagickCore::ResolutionType units) {
  // Converted before the range tests, so that they see dots per inch: 37.8 per centimetre gives
  // 96.01 and is returned as 96.
  if (units == MagickCore::PixelsPerCentimeterResolution) value *= 2.54;
  if (units == MagickCore::UndefinedResolution && value <= 1.0) return IMG_DEFAULT_DPI;
  // The negated comparison also catches NaN, and the upper bound keeps the cast to int in range.
  if (!(value >= 1.0) || value > 1e6) return IMG_DEFAULT_DPI;
  return static_cast<int>(value + 0.5);
}

// ToQuantum scales to 65535, which is right only for 16-bit quantums; the factor is 257, so 128
// becomes 32896 and 255 becomes 65535.
static_assert(MAGICKCORE_QUANTUM_DEPTH == 16);
MagickCore::Quantum ToQuantum(uint8_t v) {
  return static_cast<MagickCore::Quantum>(v * (65535.0 / 255.0) + 0.5);
}

// Colour spaces whose samples are taken as they are; FromMagick converts the others to sRGB before
// it chooses a depth.
bool IsRgbLike(MagickCore::ColorspaceType cs) {
  return cs == MagickCore::sRGBColorspace || cs == MagickCore::RGBColorspace ||
         cs == MagickCore::GRAYColorspace || cs == MagickCore::TransparentColorspace ||
         cs == MagickCore::UndefinedColorspace;
}

// The depth the toolkit gives an ImageMagick image: palette images by their colour count, grey images
// 8 bits, colour images 24 or (with alpha) 32 bits.
int DepthOf(const MagickCore::Image* im) {
  // Three colours need 4 bits and 17 need 8. Alpha does not change a palette image's depth,
  // because it goes into the separate alpha plane; a grey image with alpha that is not a palette
  // image becomes 32-bit.
  if (im->storage_class == MagickCore::PseudoClass && im->colors >= 1 && im->colors <= 256 &&
      IsRgbLike(im->colorspace))
    return im->colors <= 2 ? 1 : im->colors <= 16 ? 4 : 8;
  if (im->colorspace == MagickCore::GRAYColorspace && !im->matte) return 8;
  return im->matte ? 32 : 24;
}

// Exports the channels of map (n bytes a pixel) of every row into rows of stride bytes at base, in
// bands on several threads (ImageMagick reads its pixel cache through a view of its own per call);
// bytes past the pixels of a row are cleared.
bool ExportRows(const MagickCore::Image* im, const char* map, size_t n, uint8_t* base, size_t stride, int w,
                int h) {
  // Atomic because bands on different threads may clear it; nothing sets it back to true, so one
  // failed band fails the whole export.
  std::atomic<bool> ok{true};
  const size_t bytes = static_cast<size_t>(w) * n;
  ParallelFor(
      h,
      [&](int y0, int y1) {
        // Each band has its own exception record, so threads do not write to a shared one.
        MagickCore::ExceptionInfo* ex = MagickCore::AcquireExceptionInfo();
        // Without padding the band is one contiguous block and a single call fills it; otherwise
        // each row is exported alone. Five 24-bit pixels in a 16-byte stride leave one byte to
        // clear.
        if (stride == bytes) {
          if (!MagickCore::ExportImagePixels(im, 0, y0, static_cast<size_t>(w), static_cast<size_t>(y1 - y0),
                                             map, MagickCore::CharPixel,
                                             base + static_cast<size_t>(y0) * stride, ex))
            ok = false;
        } else {
          for (int y = y0; y < y1; ++y) {
            uint8_t* row = base + static_cast<size_t>(y) * stride;
            if (!MagickCore::ExportImagePixels(im, 0, y, static_cast<size_t>(w), 1, map,
                                               MagickCore::CharPixel, row, ex))
              ok = false;
            std::memset(row + bytes, 0, stride - bytes);
          }
        }
        MagickCore::DestroyExceptionInfo(ex);
      },
      64);
  return ok;
}

void ApplyResolution(const Magick::Image& image, ImgBitmap* out) {
  const MagickCore::Image* im = image.constImage();
  out->XResolution = DpiOf(im->x_resolution, im->units);
  out->YResolution = DpiOf(im->y_resolution, im->units);
}

}  // namespace

void EnsureMagick() {
  static std::once_flag once;
  // Threads that arrive during the first call wait until the limits are set. If the set-up throws,
  // the next call tries again.
  std::call_once(once, [] {
    Magick::InitializeMagick(nullptr);
    Magick::ResourceLimits::width(IMG_MAX_SIDE);
    Magick::ResourceLimits::height(IMG_MAX_SIDE);
    Magick::ResourceLimits::area(static_cast<MagickCore::MagickSizeType>(IMG_MAX_PIXELS));
    Magick::ResourceLimits::memory(MagickCore::MagickSizeType{256} << 20);
    Magick::ResourceLimits::map(MagickCore::MagickSizeType{512} << 20);
    Magick::ResourceLimits::disk(MagickCore::MagickSizeType{1} << 30);
    Magick::ResourceLimits::listLength(256);
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one
    // thread.
    Magick::ResourceLimits::thread(std::max(1u, std::thread::hardware_concurrency()));
  });
}

// Errors other than the three kinds tested here count as damaged data.
int ResultFromMagick(const Magick::Exception& e) {
  if (dynamic_cast<const Magick::ErrorResourceLimit*>(&e)) return IMG_ERR_TOO_LARGE;
  if (dynamic_cast<const Magick::ErrorMissingDelegate*>(&e)) return IMG_ERR_FILE_FORMAT;
  if (dynamic_cast<const Magick::ErrorFileOpen*>(&e)) return IMG_ERR_FILE_OPEN;
  return IMG_ERR_FILE_DAMAGED;
}

// The image is not const because the colour conversion changes it. The result is built in a local
// bitmap and moved to out at the end, so a failure leaves out as it was.
int FromMagick(Magick::Image& image, ImgBitmap* out) {
  MagickCore::Image* im = image.image();
  const int64_t w = static_cast<int64_t>(image.columns()), h = static_cast<int64_t>(image.rows());
  if (w < 1 || h < 1) return IMG_ERR_FILE_DAMAGED;
  if (!ImgSizeAllowed(w, h)) return IMG_ERR_TOO_LARGE;
  // Has to come before DepthOf, since the conversion may change the storage class; the image
  // pointer is fetched again because the conversion may replace the image behind it.
  if (!IsRgbLike(im->colorspace)) {
    image.colorSpace(Magick::sRGBColorspace);
    im = image.image();
  }
  const int bits = DepthOf(im);
  ImgBitmap b;
  // Exported rows are written completely below (padding included); palette rows are built index by
  // index into cleared rows.
  const bool indexed = bits <= 8 && im->storage_class == MagickCore::PseudoClass;
  int rc = AllocatePixels(&b, static_cast<int>(w), static_cast<int>(h), bits, indexed);
  if (rc != IMG_SUCCESS) return rc;
  ApplyResolution(image, &b);
  const bool alpha = im->matte != MagickCore::MagickFalse;
  if (alpha) b.Alpha.assign(static_cast<size_t>(w) * h, 255);
  if (indexed) {
    for (size_t i = 0; i < im->colors && i < b.Palette.size(); ++i) {
      const MagickCore::PixelPacket& c = im->colormap[i];
      b.Palette[i] = {MagickCore::ScaleQuantumToChar(c.blue), MagickCore::ScaleQuantumToChar(c.green),
                      MagickCore::ScaleQuantumToChar(c.red), 0};
    }
    // Clears the default entries the image does not use: three colours at 4 bits leave entries 3
    // and up black.
    for (size_t i = im->colors; i < b.Palette.size(); ++i) b.Palette[i] = {};
    for (int y = 0; y < h; ++y) {
      // The pixels must be requested before the indexes, because getConstIndexes refers to the
      // region of the last pixel request.
      const MagickCore::PixelPacket* px = image.getConstPixels(0, y, static_cast<size_t>(w), 1);
      const MagickCore::IndexPacket* idx = image.getConstIndexes();
      if (!px || !idx) return IMG_ERR_FILE_DAMAGED;
      uint8_t* row = b.Row(y);
      for (int x = 0; x < w; ++x) {
        const size_t index = static_cast<size_t>(idx[x]);
        // An index beyond the palette falls back to entry 0, so later palette lookups stay in
        // range.
        SetIndexAt(row, x, bits, index < b.Palette.size() ? static_cast<int>(index) : 0);
        // ImageMagick 6 stores opacity, where 0 is opaque, so it is inverted: full opacity 65535
        // scales to 255 and gives alpha 0.
        if (alpha)
          b.Alpha[static_cast<size_t>(y) * w + x] =
              static_cast<uint8_t>(255 - MagickCore::ScaleQuantumToChar(px[x].opacity));
      }
    }
  } else if (bits == 8) {
    // With a grey ramp as palette the level is its own index, so exporting one channel is enough:
    // level 128 selects entry 128.
    for (int i = 0; i < 256; ++i)
      b.Palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    if (!ExportRows(im, "R", 1, b.Bits.data(), b.BytesPerLine, b.Width, b.Height))
      return IMG_ERR_FILE_DAMAGED;
  } else {
    const size_t n = bits / 8;
    if (!ExportRows(im, n == 3 ? "BGR" : "BGRP", n, b.Bits.data(), b.BytesPerLine, b.Width, b.Height))
      return IMG_ERR_FILE_DAMAGED;
    // Alpha lives in its own plane, so the fourth byte of each 32-bit pixel is set to zero.
    if (n == 4)
      for (int y = 0; y < h; ++y) {
        uint8_t* row = b.Row(y);
        for (int x = 0; x < w; ++x) row[x * 4 + 3] = 0;
      }
  }
  // Palette images had their alpha filled in the index loop. The plane has no row padding, so its
  // stride is the width.
  if (alpha && !indexed)
    if (!ExportRows(im, "A", 1, b.Alpha.data(), b.Width, b.Width, b.Height)) return IMG_ERR_FILE_DAMAGED;
  *out = std::move(b);
  return IMG_SUCCESS;
}

int DecodeWithMagick(const uint8_t* data, size_t size, const char* coder, ImgBitmap* out, bool pingOnly) {
  EnsureMagick();
  try {
    const Magick::Blob blob(data, size);
    Magick::Image header;
    // Restricts the ping to the first frame; the full read below does the same.
    header.subImage(0);
    header.subRange(1);
    header.magick(coder);
    try {
      // Magick++ also throws for mere warnings. Those that do not speak of missing data are
      // ignored, and the header read so far is used.
      header.ping(blob);
    } catch (const Magick::Warning& w) {
      if (SaysTruncated(w.what())) return IMG_ERR_FILE_DAMAGED;
    }
    const int64_t w = static_cast<int64_t>(header.columns()), h = static_cast<int64_t>(header.rows());
    if (w < 1 || h < 1) return IMG_ERR_FILE_DAMAGED;
    if (!ImgSizeAllowed(w, h)) return IMG_ERR_TOO_LARGE;
    if (pingOnly) {
      ImgBitmap b;
      b.Width = static_cast<int>(w), b.Height = static_cast<int>(h);
      b.BitsPerPixel = DepthOf(header.constImage());
      ApplyResolution(header, &b);
      *out = std::move(b);
      return IMG_SUCCESS;
    }
    Magick::Image image;
    image.subImage(0);
    image.subRange(1);
    image.magick(coder);
    try {
      image.read(blob);
    } catch (const Magick::Warning& warning) {
      if (SaysTruncated(warning.what())) return IMG_ERR_FILE_DAMAGED;
    }
    return FromMagick(image, out);
  } catch (const Magick::Warning& w) {
    // Takes warnings raised outside the two inner blocks, such as during FromMagick. It must
    // precede the handler for Magick::Exception, the base class, which would otherwise catch them.
    return SaysTruncated(w.what()) ? IMG_ERR_FILE_DAMAGED : IMG_ERR_FAILURE;
  } catch (const Magick::Exception& e) {
    return ResultFromMagick(e);
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
}

// Palette images asked for with alpha take the true-colour path. Failures are thrown, and
// ResultFromMagick can map them.
Magick::Image ToMagick(const ImgBitmap& b, bool withAlpha) {
  EnsureMagick();
  const size_t w = static_cast<size_t>(b.Width), h = static_cast<size_t>(b.Height);
  Magick::Image image;
  if (b.BitsPerPixel <= 8 && !withAlpha) {
    image = Magick::Image(Magick::Geometry(w, h), Magick::Color("black"));
    // Makes this the sole owner of the image data before the colormap is changed directly through
    // the raw pointer.
    image.modifyImage();
    MagickCore::Image* im = image.image();
    const bool ok = MagickCore::AcquireImageColormap(im, b.Palette.size()) != MagickCore::MagickFalse;
    if (!ok) throw Magick::ErrorResourceLimit("colormap");
    for (size_t i = 0; i < b.Palette.size(); ++i) {
      im->colormap[i].red = ToQuantum(b.Palette[i].red);
      im->colormap[i].green = ToQuantum(b.Palette[i].green);
      im->colormap[i].blue = ToQuantum(b.Palette[i].blue);
      im->colormap[i].opacity = 0;  // opaque
    }
    for (size_t y = 0; y < h; ++y) {
      MagickCore::PixelPacket* px = image.getPixels(0, static_cast<ssize_t>(y), w, 1);
      MagickCore::IndexPacket* idx = image.getIndexes();
      const uint8_t* row = b.Row(StorageRow(b, static_cast<int>(y)));
      for (size_t x = 0; x < w; ++x) {
        const int index = IndexAt(row, static_cast<int>(x), b.BitsPerPixel);
        // Both the index and the colour are set, as ImageMagick 6 keeps the two side by side for
        // palette images; syncPixels then writes the row back.
        idx[x] = static_cast<MagickCore::IndexPacket>(index);
        px[x] = im->colormap[index];
      }
      image.syncPixels();
    }
  } else {
    std::vector<uint8_t> bgr = ToBgrTopDown(b);
    if (withAlpha) {
      std::vector<uint8_t> bgra(w * h * 4);
      for (size_t y = 0; y < h; ++y) {
        // The colours are already top-down, but the alpha plane follows the bitmap's row order:
        // with 10 bottom-up rows, y = 0 reads alpha row 9.
        const uint8_t* a = b.HasAlpha()
                               ? b.Alpha.data() + static_cast<size_t>(StorageRow(b, static_cast<int>(y))) * w
                               : nullptr;
        for (size_t x = 0; x < w; ++x) {
          const size_t i = y * w + x;
          std::memcpy(&bgra[i * 4], &bgr[i * 3], 3);
          bgra[i * 4 + 3] = a ? a[x] : 255;
        }
      }
      image = Magick::Image(w, h, "BGRA", Magick::CharPixel, bgra.data());
    } else {
      image = Magick::Image(w, h, "BGR", Magick::CharPixel, bgr.data());
    }
  }
  image.resolutionUnits(Magick::PixelsPerInchResolution);
  image.density(Magick::Geometry(static_cast<size_t>(b.XResolution), static_cast<size_t>(b.YResolution)));
  return image;
}

}  // namespace vel::img
