/*
 * Moves pixels between toolkit bitmaps and device contexts: painting, capturing, drawing into a
 * bitmap, and converting to and from device-dependent bitmaps and palettes. Picture pixels are
 * read through RenderPart, which turns a rectangle of a bitmap into a top-down 32-bit image
 * holding just the requested part of the stretched result. Where the context's surface can be
 * read, the pixels can be scaled and clipped here; otherwise the picture goes out at its own
 * resolution and the context stretches it. Drawing into a bitmap works on a copy, which reaches
 * the bitmap when ImgDeleteBitmapDC writes it back. Captures and conversions fill a local result
 * first, so a failure leaves the caller's bitmap as it was.
 */
#include "platform/imaging/img_paint.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/gdi_data.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdi/palette.h"
#include "platform/imaging/img_display.h"
#include "platform/imaging/img_internal.h"

using namespace vel::img;
using vel::gdi::DcImpl;

namespace {

// Reads picture rows (top-down) as 0xFFRRGGBB.
class RowReader {
 public:
  explicit RowReader(const ImgBitmap& b) : b_(b) {
    // The table is needed only for palette depths. Indices past the end of a short palette keep
    // the initial 0, whose alpha is 0 too.
    if (b.BitsPerPixel <= 8)
      for (size_t i = 0; i < b.Palette.size() && i < 256; ++i)
        lut_[i] = 0xFF000000u | (uint32_t{b.Palette[i].red} << 16) | (uint32_t{b.Palette[i].green} << 8) |
                  b.Palette[i].blue;
  }
  // Here row must come from Row(). Bytes lie blue, green, red, so 10 20 30 (hex) reads as
  // 0xFF302010; the fourth byte of a 32-bit pixel is ignored and alpha is forced to 0xFF.
  uint32_t At(const uint8_t* row, int x) const {
    if (b_.BitsPerPixel >= 24) {
      const uint8_t* p = row + x * (b_.BitsPerPixel / 8);
      return 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    return lut_[IndexAt(row, x, b_.BitsPerPixel)];
  }
  // Turning the seen row into a storage row here spares RenderPart from looking at RowOrder.
  const uint8_t* Row(int topDownRow) const { return b_.Row(StorageRow(b_, topDownRow)); }

 private:
  // Held by reference, so a reader must not outlive its bitmap.
  const ImgBitmap& b_;
  std::array<uint32_t, 256> lut_{};
};

// The part (in full's coordinates) of the picture's rectangle src (top-down pixels) stretched to
// full, mirrored as asked, as an RGB32 image. With key, an ARGB32 image whose key-coloured pixels are
// transparent.
QImage RenderPart(const ImgBitmap& b, QRect src, QSize full, QRect part, bool smooth, bool flipX, bool flipY,
                  const COLORREF* key) {
  QImage out(part.size(), key ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // QImage reports a failed allocation as a null image, not by throwing, which is why callers test
  // isNull() as well as catching bad_alloc.
  if (out.isNull()) return out;
  const RowReader reader(b);
  const int W = full.width(), H = full.height(), sw = src.width(), sh = src.height();
  // Mirroring works on coordinates of full, before scaling: with W = 10, column 0 reads what
  // column 9 would have read. The part therefore names pixels of the mirrored result.
  auto fx = [&](int x) { return flipX ? W - 1 - x : x; };
  auto fy = [&](int y) { return flipY ? H - 1 - y : y; };
  // COLORREF keeps red in its low byte while the pixels keep it in bits 16 to 23, so pure red,
  // 0x0000FF, becomes 0xFFFF0000 before comparing.
  const uint32_t keyArgb = key ? 0xFF000000u | (uint32_t{GetRValue(*key)} << 16) |
                                     (uint32_t{GetGValue(*key)} << 8) | GetBValue(*key)
                               : 0;

  // At equal sizes there is nothing to blend, so a smooth request takes this exact copy too. The
  // key is applied in this branch alone; callers that pass a key pass smooth as false.
  if (!smooth || (sw == W && sh == H)) {
    std::vector<int> cols(part.width());
    // Samples at the centre of the destination pixel: column (2x + 1) * sw / 2W. Shrinking 4
    // columns to 2 picks 1 and 3; stretching 2 to 4 picks 0, 0, 1, 1. As 2x + 1 stays below 2W,
    // the result stays below sw, and 64 bits keep the product from overflowing.
    for (int i = 0; i < part.width(); ++i)
      cols[i] = src.left() + static_cast<int>((int64_t{2} * fx(part.left() + i) + 1) * sw / (int64_t{2} * W));
    // Bands write separate rows of out and share just the column table and the source, which they
    // read, so no lock is needed.
    ParallelFor(part.height(), [&](int y0, int y1) {
      for (int j = y0; j < y1; ++j) {
        const int sy =
            src.top() + static_cast<int>((int64_t{2} * fy(part.top() + j) + 1) * sh / (int64_t{2} * H));
        const uint8_t* row = reader.Row(sy);
        auto* o = reinterpret_cast<uint32_t*>(out.scanLine(j));
        for (int i = 0; i < part.width(); ++i) {
          const uint32_t p = reader.At(row, cols[i]);
          // A key pixel becomes 0, alpha included. ImgPaintTransparentDC recognises the pixels to
          // skip by that zero alpha.
          o[i] = (key && p == keyArgb) ? 0u : p;
        }
      }
    });
    return out;
  }

  // Smooth: the tent filter of the toolkit's resize, computed only for the rows and columns shown;
  // each row is first blended from its source rows (contiguous, so the loop vectorises), then across.
  const auto tx = MakeTaps(sw, W), ty = MakeTaps(sh, H);
  const int pw = part.width();
  ParallelFor(part.height(), [&](int y0, int y1) {
    // Working rows belong to the band, so threads do not share them. They span the full source
    // width, since the horizontal taps may reach source columns beyond those shown.
    std::vector<uint32_t> acc(static_cast<size_t>(sw) * 3);
    std::vector<uint16_t> mid(static_cast<size_t>(sw) * 3);
    std::vector<uint8_t> line(static_cast<size_t>(sw) * 3);
    for (int j = y0; j < y1; ++j) {
      const Taps& t = ty[fy(part.top() + j)];
      std::fill(acc.begin(), acc.end(), 0u);
      for (size_t k = 0; k < t.weights.size(); ++k) {
        // Tap positions count from the source rectangle's own top, hence the added src.top().
        const uint8_t* row = reader.Row(src.top() + t.first + static_cast<int>(k));
        const uint8_t* bgr;
        // A 24-bit row already has the byte order the sums need and is used in place; other depths
        // are first expanded into line.
        if (b.BitsPerPixel == 24) {
          bgr = row + static_cast<size_t>(src.left()) * 3;
        } else {
          for (int x = 0; x < sw; ++x) ColorAt(b, row, src.left() + x, &line[static_cast<size_t>(x) * 3]);
          bgr = line.data();
        }
        const uint32_t wk = static_cast<uint32_t>(t.weights[k]);
        for (size_t i = 0; i < acc.size(); ++i) acc[i] += bgr[i] * wk;
      }
      // With weights summing to 16384, a value of 255 adds up to 4177920, and (4177920 + 32) >> 6
      // is 65280, that is 255 * 256. The eight fraction bits carry the precision into the
      // horizontal pass.
      for (size_t i = 0; i < acc.size(); ++i) mid[i] = static_cast<uint16_t>((acc[i] + 32) >> 6);  // 8.8
      auto* o = reinterpret_cast<uint32_t*>(out.scanLine(j));
      for (int i = 0; i < pw; ++i) {
        const Taps& h = tx[fx(part.left() + i)];
        uint32_t a0 = 0, a1 = 0, a2 = 0;
        // Element 0 of mid is column src.left(), so h.first is used without adding src.left()
        // again.
        const uint16_t* m = mid.data() + static_cast<size_t>(h.first) * 3;
        for (size_t k = 0; k < h.weights.size(); ++k, m += 3) {
          const uint32_t wk = static_cast<uint32_t>(h.weights[k]);
          a0 += m[0] * wk, a1 += m[1] * wk, a2 += m[2] * wk;
        }
        // Removes the 8 fraction bits and the 14 bits of weight with rounding: 65280 * 16384 comes
        // back as 255. The sums still fit in 32 bits, and the minimum guards against rounding
        // above 255.
        auto c8 = [](uint32_t v) { return std::min<uint32_t>((v + (1u << 21)) >> 22, 255u); };
        o[i] = 0xFF000000u | c8(a0) | (c8(a1) << 8) | (c8(a2) << 16);
      }
    }
  });
  return out;
}

// The source rectangle in top-down picture pixels, clipped to the bitmap (empty when nothing is left).
QRect SourceRect(const ImgBitmap& b, const RECT* source) {
  const QRect whole(0, 0, b.Width, b.Height);
  if (!source) return whole;
  // Swapped edges are put in order, so a reversed source does not mirror; mirroring comes from
  // dest alone. 64-bit values keep the subtraction from Height below from overflowing.
  int64_t l = std::min(source->left, source->right), r = std::max(source->left, source->right);
  int64_t t = std::min(source->top, source->bottom), btm = std::max(source->top, source->bottom);
  // Storage rows of a bottom-up bitmap count from the bottom: with Height 100, rows 10 to 30
  // become 70 to 90 from the top.
  if (b.RowOrder == IMG_BOTTOM_UP) {
    const int64_t top = b.Height - btm, bottom = b.Height - t;
    t = top, btm = bottom;
  }
  // Edges outside the bitmap are cut off, and ImgPaintDC then stretches what remains over the
  // whole of dest.
  l = std::max<int64_t>(l, 0), t = std::max<int64_t>(t, 0);
  r = std::min<int64_t>(r, b.Width), btm = std::min<int64_t>(btm, b.Height);
  if (r <= l || btm <= t) return QRect();
  return QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(btm - t));
}

// A device rectangle on the context's surface, rounded as the context's own blits round it.
QRect ToSurface(const DcImpl* d, QRect dev) {
  if (d->identity) return dev;
  const QRectF m = d->toSurface.mapRect(QRectF(dev.left(), dev.top(), dev.width(), dev.height()));
  // Edges are rounded, not sizes, so neighbours sharing an edge meet without gap or overlap. At a
  // scale of 1.25, 0 to 10 covers pixels 0 to 12 and 10 to 20 covers 13 to 24. The - 1 is there
  // because QRect's corner point is inclusive.
  return QRect(
      QPoint(static_cast<int>(std::lround(m.left())), static_cast<int>(std::lround(m.top()))),
      QPoint(static_cast<int>(std::lround(m.right())) - 1, static_cast<int>(std::lround(m.bottom())) - 1));
}

// Has to succeed before dc->impl() is used, as it also covers a null dc and one without a handle.
int CheckContext(CDC* dc, const ImgBitmap& b) {
  if (!dc || !dc->GetSafeHdc()) return IMG_ERR_INVALID_PARAM;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  return IMG_SUCCESS;
}

// Draws an image at the source's resolution into dest of a printer or preview, stretched by the
// context, limited to clip.
int PaintThroughContext(CDC* dc, QRect dst, bool flipX, bool flipY, const QImage& pixels, const RECT* clip,
                        DWORD rop, bool smooth) {
  // Saving and restoring keeps the added clip and the stretch mode from staying on the caller's
  // context, also when the blit fails.
  const int saved = dc->SaveDC();
  if (clip) dc->IntersectClipRect(clip);
  dc->SetStretchBltMode(smooth ? HALFTONE : COLORONCOLOR);
  const bool ok = dc->impl()->Blit(dst, flipX, flipY, &pixels, rop, nullptr);
  dc->RestoreDC(saved);
  return ok ? IMG_SUCCESS : IMG_ERR_FAILURE;
}

// A device context that draws into a copy of a bitmap's pixels, written back when it is deleted.
class BitmapDC final : public CDC {
 public:
  // Not owned: the bitmap must outlive the context, because deletion writes to it.
  ImgBitmap* target = nullptr;
  // The bitmap's size at creation, compared at deletion to notice that it was reallocated to
  // another size.
  int width = 0, height = 0;
  QRect part;  // the pixels (as seen) that the context holds and writes back
  // The surface the context draws on. It is attached by address, so it has to live as long as the
  // context.
  QImage image;
};

int CreateBitmapDC(ImgBitmap* bitmap, const RECT* part, CDC** dc) {
  // Cleared before the other checks, so the caller holds null after a failure.
  if (dc) *dc = nullptr;
  if (!bitmap || !dc) return IMG_ERR_INVALID_PARAM;
  if (!bitmap->Allocated) return IMG_ERR_NO_BITMAP;
  const QRect whole(0, 0, bitmap->Width, bitmap->Height);
  QRect area = whole;
  if (part) {
    // Rows of part are counted as seen, so unlike in SourceRect there is no flip for bottom-up
    // bitmaps. In a picture 100 wide, -5 to 20 becomes 0 to 20.
    const int64_t l = std::max<int64_t>(std::min(part->left, part->right), 0);
    const int64_t t = std::max<int64_t>(std::min(part->top, part->bottom), 0);
    const int64_t r = std::min<int64_t>(std::max(part->left, part->right), bitmap->Width);
    const int64_t b = std::min<int64_t>(std::max(part->top, part->bottom), bitmap->Height);
    if (r <= l || b <= t) return IMG_ERR_INVALID_PARAM;
    area = QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t));
  }
  try {
    // Owned by the unique_ptr until release(), so the error returns below free the half-built
    // context.
    auto out = std::make_unique<BitmapDC>();
    out->target = bitmap;
    out->width = bitmap->Width, out->height = bitmap->Height;
    out->part = area;
    // With full equal to the source size nothing is scaled, and area simply selects which pixels
    // are copied.
    out->image = RenderPart(*bitmap, whole, whole.size(), area, false, false, false, nullptr);
    if (out->image.isNull()) return IMG_ERR_NO_MEMORY;
    if (!vel::gdi::AttachImage(*out, &out->image, false, bitmap->XResolution, bitmap->YResolution))
      return IMG_ERR_FAILURE;
    // The context's units stay the picture's pixels: the part's corner is its logical origin.
    if (area.topLeft() != QPoint(0, 0)) out->SetWindowOrg(area.left(), area.top());
    *dc = out.release();
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
  return IMG_SUCCESS;
}

}  // namespace

int ImgPaintDC(CDC* dc, const ImgBitmap& b, const RECT* source, const RECT* dest, const RECT* clip,
               DWORD rop) {
  if (int rc = CheckContext(dc, b); rc != IMG_SUCCESS) return rc;
  if (!dest) return IMG_ERR_INVALID_PARAM;
  const QRect src = SourceRect(b, source);
  if (src.isEmpty()) return IMG_ERR_INVALID_PARAM;
  DcImpl* d = dc->impl();
  // Past the isEmpty() test dst has a positive size, so the direction has to be taken from dest
  // itself.
  const bool flipX = dest->right < dest->left, flipY = dest->bottom < dest->top;
  const QRect dst = d->ToDeviceRect(dest->left, dest->top, dest->right, dest->bottom);
  if (dst.isEmpty()) return IMG_SUCCESS;
  // The limit does not apply to contexts that cannot be read, where the picture is rendered at its
  // own size whatever the size of dst.
  if (!ImgSizeAllowed(dst.width(), dst.height()) && d->Readable()) return IMG_ERR_TOO_LARGE;
  const bool smooth = (ImgGetDisplayMode() & IMG_DISPLAY_RESAMPLE) != 0;
  try {
    // When device and surface pixels coincide, the scaling is done here and limited to the visible
    // part, so a strongly enlarged picture costs no more than what shows.
    if (d->Readable() && d->identity) {
      QRect visible = dst & d->SurfaceClip().boundingRect();
      if (clip) visible &= d->ToDeviceRect(clip->left, clip->top, clip->right, clip->bottom);
      if (visible.isEmpty()) return IMG_SUCCESS;
      // RenderPart wants the part relative to the stretched picture: with dst starting at 100 and
      // visible at 150, the part starts at 50.
      const QImage part =
          RenderPart(b, src, dst.size(), visible.translated(-dst.topLeft()), smooth, flipX, flipY, nullptr);
      if (part.isNull()) return IMG_ERR_NO_MEMORY;
      // No flips are passed on, since RenderPart has already mirrored the pixels and a second flip
      // would undo that.
      return d->Blit(visible, false, false, &part, rop, nullptr) ? IMG_SUCCESS : IMG_ERR_FAILURE;
    }
    // Otherwise the source goes out unscaled and unmirrored, and the flips, clip and smoothing are
    // left to the context.
    const QImage pixels =
        RenderPart(b, src, src.size(), QRect(QPoint(0, 0), src.size()), false, false, false, nullptr);
    if (pixels.isNull()) return IMG_ERR_NO_MEMORY;
    return PaintThroughContext(dc, dst, flipX, flipY, pixels, clip, rop, smooth);
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
}

int ImgPaintTransparentDC(CDC* dc, const ImgBitmap& b, const RECT* dest, const RECT* clip, COLORREF key) {
  if (int rc = CheckContext(dc, b); rc != IMG_SUCCESS) return rc;
  if (!dest) return IMG_ERR_INVALID_PARAM;
  key &= 0xFFFFFF;
  DcImpl* d = dc->impl();
  const QRect src(0, 0, b.Width, b.Height);
  const bool flipX = dest->right < dest->left, flipY = dest->bottom < dest->top;
  const QRect dst = d->ToDeviceRect(dest->left, dest->top, dest->right, dest->bottom);
  if (dst.isEmpty()) return IMG_SUCCESS;
  try {
    if (d->Readable()) {
      // The loop below writes straight into the surface's memory, so dest and clip are needed in
      // surface pixels, not device pixels.
      const QRect t = ToSurface(d, dst);
      if (!ImgSizeAllowed(t.width(), t.height())) return IMG_ERR_TOO_LARGE;
      const QRegion surfaceClip = d->SurfaceClip();
      QRect visible = t & surfaceClip.boundingRect();
      if (clip) visible &= ToSurface(d, d->ToDeviceRect(clip->left, clip->top, clip->right, clip->bottom));
      if (visible.isEmpty()) return IMG_SUCCESS;
      const QImage part =
          RenderPart(b, src, t.size(), visible.translated(-t.topLeft()), false, flipX, flipY, &key);
      if (part.isNull()) return IMG_ERR_NO_MEMORY;
      int stride = 0;
      // The stride counts 32-bit pixels, not bytes, as it is added to a uint32_t pointer.
      uint32_t* bits = d->Bits(&stride);
      if (!bits) return IMG_ERR_FAILURE;
      // Visible was cut to the bounding box of the clip; going through the region's rectangles
      // leaves out the holes and corners that the box includes.
      for (const QRect& r : surfaceClip& visible)
        for (int y = r.top(); y <= r.bottom(); ++y) {
          // Shifted by visible.left() so that one x indexes both rows: with visible starting at
          // 40, s[40] is the first pixel of part.
          const auto* s =
              reinterpret_cast<const uint32_t*>(part.constScanLine(y - visible.top())) - visible.left();
          uint32_t* row = bits + static_cast<ptrdiff_t>(y) * stride;
          for (int x = r.left(); x <= r.right(); ++x)
            if (s[x] >> 24) row[x] = s[x];
        }
      return IMG_SUCCESS;
    }
    // A printer: the picture with its key colour transparent, laid over the page.
    const QImage pixels = RenderPart(b, src, src.size(), src, false, false, false, &key);
    if (pixels.isNull()) return IMG_ERR_NO_MEMORY;
    return PaintThroughContext(dc, dst, flipX, flipY, pixels, clip, SRCCOPY, false);
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
}

int ImgCaptureDC(ImgBitmap* bitmap, CDC* dc, const RECT* rect) {
  if (!bitmap || !dc || !dc->GetSafeHdc() || !rect) return IMG_ERR_INVALID_PARAM;
  DcImpl* d = dc->impl();
  if (!d->Readable()) return IMG_ERR_NOT_SUPPORTED;
  const QRect dev = d->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
  if (dev.isEmpty()) return IMG_ERR_INVALID_PARAM;
  ImgBitmap out;
  // The size is that of the rectangle in device pixels; where the surface has another scale, the
  // loop resamples to it.
  int rc = AllocatePixels(&out, dev.width(), dev.height(), 24);
  if (rc != IMG_SUCCESS) return rc;
  const QImage* surface = d->Raster();
  const QRect t = ToSurface(d, dev);
  for (int y = 0; y < dev.height(); ++y) {
    uint8_t* row = out.Row(y);
    // Nearest surface row and column for each captured pixel (the same pixel where they coincide).
    const int sy =
        t.top() + static_cast<int>((int64_t{2} * y + 1) * t.height() / (int64_t{2} * dev.height()));
    const bool rowInside = sy >= 0 && sy < surface->height();
    const auto* s = rowInside ? reinterpret_cast<const uint32_t*>(surface->constScanLine(sy)) : nullptr;
    for (int x = 0; x < dev.width(); ++x) {
      // With 100 device pixels on 150 surface pixels, x = 0 reads column 0 and x = 99 reads 199 *
      // 150 / 200 = 149.
      const int sx =
          t.left() + static_cast<int>((int64_t{2} * x + 1) * t.width() / (int64_t{2} * dev.width()));
      // A null s marks a row outside the surface, so the test covers both directions and gives
      // white there.
      const uint32_t p = (s && sx >= 0 && sx < surface->width()) ? s[sx] : 0xFFFFFFFFu;
      row[x * 3] = static_cast<uint8_t>(p), row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(p >> 16);
    }
  }
  *bitmap = std::move(out);
  return IMG_SUCCESS;
}

int ImgCreateBitmapDC(ImgBitmap* bitmap, CDC** dc) { return CreateBitmapDC(bitmap, nullptr, dc); }

int ImgCreateBitmapPartDC(ImgBitmap* bitmap, const RECT* part, CDC** dc) {
  // CreateBitmapDC takes a null part as the whole picture, so it has to be refused here.
  if (!part) {
    if (dc) *dc = nullptr;
    return IMG_ERR_INVALID_PARAM;
  }
  return CreateBitmapDC(bitmap, part, dc);
}

int ImgDeleteBitmapDC(CDC* dc) {
  // The cast also rejects null and contexts of another kind, which are left undeleted.
  auto* bdc = dynamic_cast<BitmapDC*>(dc);
  if (!bdc) return IMG_ERR_INVALID_PARAM;
  // From here the context is freed on each way out, including the refusal below, where the drawing
  // is lost.
  std::unique_ptr<BitmapDC> owned(bdc);
  // Painting has to be finished before the image's pixels are read.
  bdc->impl()->EndPainter();
  ImgBitmap* b = bdc->target;
  // A bitmap that changed size meanwhile cannot take the drawing back.
  if (!b->Allocated || b->Width != bdc->width || b->Height != bdc->height) return IMG_ERR_INVALID_PARAM;
  const QRect& part = bdc->part;
  if (part == QRect(0, 0, b->Width, b->Height)) {
    // Packed without row padding, top row first: pixel x of row y starts at (y * Width + x) * 3.
    std::vector<uint8_t> bgr(static_cast<size_t>(b->Width) * b->Height * 3);
    for (int y = 0; y < b->Height; ++y) {
      const auto* s = reinterpret_cast<const uint32_t*>(bdc->image.constScanLine(y));
      uint8_t* d = bgr.data() + static_cast<size_t>(y) * b->Width * 3;
      for (int x = 0; x < b->Width; ++x)
        d[x * 3] = static_cast<uint8_t>(s[x]), d[x * 3 + 1] = static_cast<uint8_t>(s[x] >> 8),
              d[x * 3 + 2] = static_cast<uint8_t>(s[x] >> 16);
    }
    FromBgrTopDown(b, bgr);
    return IMG_SUCCESS;
  }
  // A part: only its own pixels go back, the others are never touched.
  std::unique_ptr<PaletteMatcher> matcher;
  // Built once for the whole part. It stays null for 24 and 32 bits, where the loop does not use
  // it.
  if (b->BitsPerPixel < 24) matcher = std::make_unique<PaletteMatcher>(b->Palette);
  for (int j = 0; j < part.height(); ++j) {
    const auto* s = reinterpret_cast<const uint32_t*>(bdc->image.constScanLine(j));
    // Row j of the image is seen row part.top() + j. In a bottom-up bitmap of 100 rows, seen row
    // 10 is storage row 89.
    uint8_t* row = b->Row(StorageRow(*b, part.top() + j));
    for (int i = 0; i < part.width(); ++i) {
      const int x = part.left() + i;
      const uint8_t blue = static_cast<uint8_t>(s[i]), green = static_cast<uint8_t>(s[i] >> 8),
                    red = static_cast<uint8_t>(s[i] >> 16);
      if (b->BitsPerPixel >= 24) {
        uint8_t* p = row + static_cast<size_t>(x) * (b->BitsPerPixel / 8);
        p[0] = blue, p[1] = green, p[2] = red;
        // The fourth byte is cleared for the pixels of the part, whether or not they were drawn
        // on.
        if (b->BitsPerPixel == 32) p[3] = 0;
      } else {
        SetIndexAt(row, x, b->BitsPerPixel, matcher->Nearest(blue, green, red));
      }
    }
  }
  return IMG_SUCCESS;
}

int ImgConvertToDDB(const ImgBitmap& b, CDC* dc, HBITMAP* ddb) {
  if (ddb) *ddb = nullptr;
  if (!ddb) return IMG_ERR_INVALID_PARAM;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  // A null dc, or one without a handle, gives the 32-bit form.
  const bool mono = dc && dc->GetSafeHdc() && dc->impl()->Mono();
  // Owns the new handle until Detach(), so an early return frees it.
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(b.Width, b.Height, 1, mono ? 1 : 32, nullptr)) return IMG_ERR_NO_MEMORY;
  auto* data = static_cast<vel::gdi::BitmapData*>(bitmap.data());
  const QRect whole(0, 0, b.Width, b.Height);
  QImage pixels = RenderPart(b, whole, whole.size(), whole, false, false, false, nullptr);
  if (pixels.isNull()) return IMG_ERR_NO_MEMORY;
  // Reduces the colours in place; the image keeps 32 bits per pixel even for a monochrome bitmap,
  // which is how ImgConvertFromDDB reads it.
  if (mono)
    for (int y = 0; y < pixels.height(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(pixels.scanLine(y));
      for (int x = 0; x < pixels.width(); ++x) row[x] = vel::gdi::ToMono(row[x]);
    }
  data->image = std::move(pixels);
  *ddb = static_cast<HBITMAP>(bitmap.Detach());
  return IMG_SUCCESS;
}

int ImgConvertFromDDB(ImgBitmap* bitmap, CDC* /*dc*/, HBITMAP ddb, HPALETTE /*palette*/) {
  if (!bitmap) return IMG_ERR_INVALID_PARAM;
  const auto data = vel::gdi::LookupHandleAs<vel::gdi::BitmapData>(ddb);
  if (!data || data->image.isNull()) return IMG_ERR_INVALID_PARAM;
  const QImage& image = data->image;
  ImgBitmap out;
  int rc = AllocatePixels(&out, image.width(), image.height(), data->mono() ? 1 : 24);
  if (rc != IMG_SUCCESS) return rc;
  for (int y = 0; y < image.height(); ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    uint8_t* row = out.Row(y);
    for (int x = 0; x < image.width(); ++x) {
      if (data->mono()) {
        // Alpha is masked off, and pure white alone gives index 1; other colours give 0.
        SetIndexAt(row, x, 1, (s[x] & 0xFFFFFF) == 0xFFFFFF ? 1 : 0);
      } else {
        row[x * 3] = static_cast<uint8_t>(s[x]), row[x * 3 + 1] = static_cast<uint8_t>(s[x] >> 8);
        row[x * 3 + 2] = static_cast<uint8_t>(s[x] >> 16);
      }
    }
  }
  *bitmap = std::move(out);
  return IMG_SUCCESS;
}

int ImgCreatePaintPalette(CDC* /*dc*/, const ImgBitmap& b, HPALETTE* palette) {
  if (palette) *palette = nullptr;
  if (!palette) return IMG_ERR_INVALID_PARAM;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  const std::vector<ImgPaletteEntry> entries = b.BitsPerPixel <= 8 ? b.Palette : DefaultPalette(8);
  // LOGPALETTE already contains one entry, so the buffer has room to spare and is a complete
  // structure even with no entries.
  std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
  // The version number Windows defines for LOGPALETTE.
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const PALETTEENTRY e{entries[i].red, entries[i].green, entries[i].blue, 0};
    // Copied by offset because palPalEntry is declared with a single element, though the buffer
    // holds more behind it.
    std::memcpy(buffer.data() + offsetof(LOGPALETTE, palPalEntry) + i * sizeof(PALETTEENTRY), &e, sizeof e);
  }
  CPalette result;
  if (!result.CreatePalette(lp)) return IMG_ERR_FAILURE;
  *palette = static_cast<HPALETTE>(result.Detach());
  return IMG_SUCCESS;
}
