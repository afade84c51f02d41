// CDC: the blits (PatBlt, BitBlt, StretchBlt, StretchDIBits) with any ternary raster code.
//
// The source is first brought into the destination's format (a colour source blitted into a
// monochrome bitmap gives 1 where it has the source context's background colour and 0 elsewhere; a
// monochrome source blitted into colour gives the destination's background colour for 1 and its text
// colour for 0), then stretched with the destination's stretch mode, mirrored for opposite signs of the
// extents, and combined with the pattern (the selected brush, from the device origin) and the
// destination pixel by pixel. On a printer the destination cannot be read: pixels the code leaves as
// they are stay untouched, and the others are printed as the code gives them over black.
#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>

#include "platform/gdi/dc_impl.h"
#include "platform/gdi/dib_codec.h"
#include "platform/gdi/raster_op.h"

namespace vel::gdi {
namespace {

// Source index for target index t when n source pixels cover m target pixels.
inline int Nearest(int t, int n, int m) {
  // Samples at the centre of the target pixel, so the result stays below n for t below m.
  // Enlarging 2 pixels to 4 gives 0, 0, 1, 1; shrinking 4 to 2 picks 1 and 3. The products are
  // 64-bit so large extents do not overflow.
  return static_cast<int>((int64_t{2 * t + 1} * n) / (int64_t{2} * m));
}

// One axis of a stretch: merges (AND, OR) or picks pixels along rows (horizontal) or columns.
QImage StretchAxis(const QImage& src, int target, bool horizontal, int mode) {
  const int n = horizontal ? src.width() : src.height();
  if (n == target) return src;
  QImage out(horizontal ? target : src.width(), horizontal ? src.height() : target, QImage::Format_RGB32);
  if (out.isNull()) return out;
  // Merging needs several source pixels per target pixel, so an enlarged axis uses the nearest
  // pixel in these two modes as well.
  const bool merge = target < n && (mode == BLACKONWHITE || mode == WHITEONBLACK);
  auto pixel = [&](int along, int across) -> uint32_t {
    return horizontal ? reinterpret_cast<const uint32_t*>(src.constScanLine(across))[along]
                      : reinterpret_cast<const uint32_t*>(src.constScanLine(along))[across];
  };
  const int acrossCount = horizontal ? src.height() : src.width();
  for (int t = 0; t < target; ++t) {
    int first, last;  // source range [first, last)
    if (merge) {
      // The merged ranges follow on from one another, so no source pixel is lost or counted twice:
      // 5 pixels into 2 gives [0, 2) and [2, 5).
      first = static_cast<int>(int64_t{t} * n / target);
      last = std::max(first + 1, static_cast<int>(int64_t{t + 1} * n / target));
    } else {
      first = Nearest(t, n, target);
      last = first + 1;
    }
    for (int a = 0; a < acrossCount; ++a) {
      uint32_t v = pixel(first, a);
      // AND lets a black pixel win over white ones and OR lets a white one win, so a thin line in
      // the favoured colour survives the shrink.
      for (int s = first + 1; s < last; ++s) v = mode == BLACKONWHITE ? (v & pixel(s, a)) : (v | pixel(s, a));
      if (horizontal)
        reinterpret_cast<uint32_t*>(out.scanLine(a))[t] = v | 0xFF000000u;
      else
        reinterpret_cast<uint32_t*>(out.scanLine(t))[a] = v | 0xFF000000u;
    }
  }
  return out;
}

// Returns a 32-bit image of exactly the given size, or a null image when memory cannot be had.
// Mirroring comes last, so a flipped blit samples the same source pixels as an unflipped one.
QImage Stretch(const QImage& src, QSize size, int mode, bool flipX, bool flipY) {
  QImage out;
  if (src.size() == size) {
    out = src;
  } else if (mode == HALFTONE) {
    out = src.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_RGB32);
  } else {
    // Rows first, then columns. AND and OR give the same answer in either order, so two passes
    // equal merging the whole block behind a target pixel.
    out = StretchAxis(StretchAxis(src, size.width(), true, mode), size.height(), false, mode);
  }
  if (flipX || flipY) out = out.mirrored(flipX, flipY);
  return out;
}

// The pattern's pixels along a row of the surface.
class PatternRows {
 public:
  // Ends with either a tile or one solid colour. A missing or null brush counts as black, and a
  // brush whose tile cannot be made falls back to its colour, so solid() is true in those cases
  // too.
  PatternRows(const DcImpl& d, const BrushData* b) {
    if (!b || b->style == BS_NULL) {
      solid_ = 0xFF000000u;
      return;
    }
    if (b->style == BS_SOLID) {
      solid_ = d.Resolve(b->color);
      return;
    }
    tile_ = d.BrushTile(*b, true);
    if (tile_.isNull()) solid_ = d.Resolve(b->color);
  }
  bool solid() const { return tile_.isNull(); }
  uint32_t colour() const { return solid_; }
  // The returned pointer belongs to row_ and is good until the next call. For a tiled brush the
  // pixels depend on the surface position, not on the blit's corner, so neighbouring blits join
  // without a seam.
  const uint32_t* Row(int x, int y, int n) {
    row_.resize(static_cast<size_t>(n));
    if (tile_.isNull()) {
      std::fill(row_.begin(), row_.end(), solid_);
    } else {
      const int tw = tile_.width(), th = tile_.height();
      // The double remainder keeps the index in range left of or above the origin: y = -3 with a
      // tile 8 high gives row 5.
      const auto* t = reinterpret_cast<const uint32_t*>(tile_.constScanLine(((y % th) + th) % th));
      for (int i = 0; i < n; ++i) row_[i] = t[(((x + i) % tw) + tw) % tw] | 0xFF000000u;
    }
    return row_.data();
  }

 private:
  uint32_t solid_ = 0;
  QImage tile_;
  std::vector<uint32_t> row_;
};

QRect Normalised(QPoint a, QPoint b) {
  // QRect's right and bottom are inclusive, hence the -1. Corners (10, 5) and (4, 9) give left 4,
  // top 5, width 6, height 4; equal coordinates give an empty rectangle.
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// Cuts src to bounds and dst by the same fractions (mirrored sides swap).
bool ClipToSource(QRect* src, const QRect& bounds, QRect* dst, bool flipX, bool flipY) {
  const QRect cut = *src & bounds;
  if (cut.isEmpty()) return false;
  if (cut == *src) return true;
  auto edges = [](int s0, int s1, int c0, int c1, int d0, int d1, bool flip, int* o0, int* o1) {
    // Source 0 to 100 cut to 20 to 100 with a target of 0 to 50 leaves 10 to 50. Mirrored, the
    // missing fifth lies at the other end, so 0 to 40 is left. The span is not zero, since an
    // empty source has already returned.
    const double span = s1 - s0, dspan = d1 - d0;
    double f0 = (c0 - s0) / span, f1 = (s1 - c1) / span;
    if (flip) std::swap(f0, f1);
    *o0 = d0 + static_cast<int>(std::lround(f0 * dspan));
    *o1 = d1 - static_cast<int>(std::lround(f1 * dspan));
  };
  int x0, x1, y0, y1;
  edges(src->left(), src->right() + 1, cut.left(), cut.right() + 1, dst->left(), dst->right() + 1, flipX, &x0,
        &x1);
  edges(src->top(), src->bottom() + 1, cut.top(), cut.bottom() + 1, dst->top(), dst->bottom() + 1, flipY, &y0,
        &y1);
  *src = cut;
  *dst = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
  // A sliver can round away: with 100 source pixels on 10 target pixels and just 2 inside the
  // bounds, nothing is left to draw. Callers take false as success with no work.
  return !dst->isEmpty();
}

}  // namespace

// Called on the destination context. The rectangle must already be cut to the source surface, as
// StretchBlt does, because QImage::copy fills the parts outside the image with pixels the source
// does not have.
QImage DcImpl::ConvertSource(const DcImpl& src, QRect rect) const {
  const QImage* image = src.Raster();
  if (!image) return QImage();
  // The deep copy also lets a context be blitted onto itself: overlapping pixels are read before
  // the destination is written.
  QImage out = image->copy(rect);
  if (out.format() != QImage::Format_RGB32) out = out.convertToFormat(QImage::Format_RGB32);
  const bool srcMono = src.Mono(), dstMono = Mono();
  const uint32_t key = src.Resolve(src.st.bkColor) & 0xFFFFFF;
  const uint32_t one = Resolve(st.bkColor), zero = Resolve(st.textColor);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      uint32_t& p = row[x];
      if (!srcMono && dstMono)
        p = (p & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0xFF000000u;
      else if (srcMono && !dstMono)
        p = (p & 0xFFFFFF) ? one : zero;
      else
        p |= 0xFF000000u;
    }
  }
  return out;
}

// Takes dst in device coordinates and a source already converted by the caller. Returns false when
// a needed source or the destination memory is missing; an empty or fully clipped target counts as
// done. A null pattern means the selected brush.
bool DcImpl::Blit(QRect dst, bool flipX, bool flipY, const QImage* src, DWORD rop, const BrushData* pattern) {
  // The ternary code sits in bits 16 to 23 of the raster operation: SRCCOPY, 0x00CC0020, gives
  // 0xCC.
  const uint8_t code = static_cast<uint8_t>(rop >> 16);
  const bool usesSource = Rop3UsesSource(code);
  if (usesSource && (!src || src->isNull())) return false;
  if (!usesSource) src = nullptr;
  if (dst.isEmpty()) return true;
  if (!pattern) pattern = st.brush.get();
  PatternRows pat(*this, Rop3UsesPattern(code) ? pattern : nullptr);

  if (Readable()) {
    QRect t = dst;
    if (!identity) {
      // The edges are rounded, not the size, so rectangles that share an edge still meet. At a
      // scale of 1.5, 0 to 3 and 3 to 5 become 0 to 5 and 5 to 8.
      const QRectF m = toSurface.mapRect(QRectF(dst.left(), dst.top(), dst.width(), dst.height()));
      t = QRect(QPoint(static_cast<int>(std::lround(m.left())), static_cast<int>(std::lround(m.top()))),
                QPoint(static_cast<int>(std::lround(m.right())) - 1,
                       static_cast<int>(std::lround(m.bottom())) - 1));
      if (t.isEmpty()) return true;
    }
    const QRegion area = SurfaceClip() & t;
    if (area.isEmpty()) return true;
    QImage stretched;
    if (src) {
      // Stretches to the whole target, not the clipped part, so the clip does not change which
      // source pixel lands where. The row loop then offsets into this image from the corner of t.
      stretched = Stretch(*src, t.size(), st.stretchMode, flipX, flipY);
      if (stretched.isNull()) return false;
    }
    int stride = 0;
    uint32_t* bits = Bits(&stride);
    if (!bits) return false;
    for (const QRect& r : area) {
      const int n = r.width();
      for (int y = r.top(); y <= r.bottom(); ++y) {
        uint32_t* row = bits + static_cast<ptrdiff_t>(y) * stride + r.left();
        const uint32_t* s = src ? reinterpret_cast<const uint32_t*>(stretched.constScanLine(y - t.top())) +
                                      (r.left() - t.left())
                                : nullptr;
        const uint32_t* p = Rop3UsesPattern(code) ? pat.Row(r.left(), y, n) : nullptr;
        Rop3Row(code, row, s, p, n);
      }
    }
    return true;
  }

  if (kind != DcKind::Printer) return false;
  QPainter* painter = Painter();
  if (!painter) return false;
  if (code == 0xAA) return true;
  painter->setRenderHint(QPainter::SmoothPixmapTransform, st.stretchMode == HALFTONE);
  const QRectF target(dst.left(), dst.top(), dst.width(), dst.height());
  if (!src) {
    // A pattern that is not solid came from a real brush, so pattern cannot be null here.
    if (code == 0xF0 && !pat.solid()) {
      painter->fillRect(target, MakeBrush(*pattern));
      return true;
    }
    const uint32_t c = pat.colour();
    // Tries the code over black and over white. It works bit by bit, so if both come back
    // unchanged every destination colour would, and nothing is printed. PATINVERT with a black
    // brush is such a case.
    const uint32_t r0 = Rop3(code, c, 0, 0xFF000000u), r1 = Rop3(code, c, 0, 0xFFFFFFFFu);
    if ((r0 & 0xFFFFFF) == 0 && (r1 & 0xFFFFFF) == 0xFFFFFF) return true;  // leaves the page as it is
    painter->fillRect(target, QColor::fromRgb(r0));
    return true;
  }
  // Large copied pictures may be stored compressed with loss, as photographs usually are; everything
  // else (masks, line art, the results of combining) keeps its exact pixels.
  const bool photo = code == 0xCC && int64_t{src->width()} * src->height() > 512 * 512;
  painter->setRenderHint(QPainter::LosslessImageRendering, !photo);
  if (code == 0xCC) {
    painter->drawImage(target, (flipX || flipY) ? src->mirrored(flipX, flipY) : *src);
    return true;
  }
  // Work at the coarser of the two resolutions: printer pixels are far smaller than image pixels.
  const QSize grid(std::min(dst.width(), src->width()), std::min(dst.height(), src->height()));
  // A 200-pixel-wide image on 4800 printer pixels is combined at 200, and drawImage scales the
  // result up.
  const QImage s = Stretch(*src, grid, st.stretchMode, flipX, flipY);
  QImage out(grid, QImage::Format_ARGB32_Premultiplied);
  if (s.isNull() || out.isNull()) return false;
  const uint32_t pc = pat.colour();
  for (int y = 0; y < grid.height(); ++y) {
    const auto* sr = reinterpret_cast<const uint32_t*>(s.constScanLine(y));
    auto* o = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < grid.width(); ++x) {
      // The same black and white test, pixel by pixel: with SRCAND a white source pixel becomes
      // transparent and a black one prints black. This is why the output image carries alpha.
      const uint32_t r0 = Rop3(code, pc, sr[x], 0xFF000000u), r1 = Rop3(code, pc, sr[x], 0xFFFFFFFFu);
      o[x] = ((r0 & 0xFFFFFF) == 0 && (r1 & 0xFFFFFF) == 0xFFFFFF) ? 0u : r0;
    }
  }
  painter->drawImage(target, out);
  return true;
}

}  // namespace vel::gdi

using namespace vel::gdi;

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  DcImpl* d = impl_.get();
  if (!m_hDC || Rop3UsesSource(static_cast<uint8_t>(rop >> 16))) return FALSE;
  const QRect dst = Normalised(d->ToDevice(x, y), d->ToDevice(x + width, y + height));
  return d->Blit(dst, false, false, nullptr, rop, nullptr);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
  // Both sizes are logical, so this still stretches if the two contexts convert them to different
  // device sizes.
  return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
  DcImpl* d = impl_.get();
  if (!m_hDC) return FALSE;
  const uint8_t code = static_cast<uint8_t>(rop >> 16);
  QRect dst = Normalised(d->ToDevice(x, y), d->ToDevice(x + width, y + height));
  if (!Rop3UsesSource(code)) return d->Blit(dst, false, false, nullptr, rop, nullptr);
  if (!src || !src->m_hDC) return FALSE;
  const DcImpl* s = src->impl_.get();
  // ConvertSource copies by device coordinates straight from the image, which is right only while
  // device and surface coordinates agree.
  if (!s->Readable() || !s->identity) return FALSE;
  QRect from = Normalised(s->ToDevice(xSrc, ySrc), s->ToDevice(xSrc + srcWidth, ySrc + srcHeight));
  if (from.isEmpty() || dst.isEmpty()) return from.isEmpty() ? FALSE : TRUE;
  // Two negative extents cancel out: width -10 from srcWidth -10 is not mirrored.
  const bool flipX = (width < 0) != (srcWidth < 0), flipY = (height < 0) != (srcHeight < 0);
  if (!ClipToSource(&from, s->SurfaceRect(), &dst, flipX, flipY)) return TRUE;
  const QImage pixels = d->ConvertSource(*s, from);
  return d->Blit(dst, flipX, flipY, &pixels, rop, nullptr);
}

int CDC::StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                       int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  DcImpl* d = impl_.get();
  if (!m_hDC) return 0;
  const uint8_t code = static_cast<uint8_t>(rop >> 16);
  QRect dst = Normalised(d->ToDevice(xDest, yDest), d->ToDevice(xDest + destWidth, yDest + destHeight));
  if (!Rop3UsesSource(code))
    return d->Blit(dst, false, false, nullptr, rop, nullptr) ? std::abs(srcHeight) : 0;
  DibLayout dib;
  if (!ParseDib(info, bits, usage, d->st.palette ? &d->st.palette->entries : nullptr, &dib)) return 0;
  // The source rectangle is measured from the image's bottom-left corner for a bottom-up DIB.
  const int64_t sx0 = std::min<int64_t>(xSrc, int64_t{xSrc} + srcWidth);
  // The sums are 64-bit because the position plus the extent may not fit an int.
  const int64_t sx1 = std::max<int64_t>(xSrc, int64_t{xSrc} + srcWidth);
  int64_t sy0 = std::min<int64_t>(ySrc, int64_t{ySrc} + srcHeight);
  int64_t sy1 = std::max<int64_t>(ySrc, int64_t{ySrc} + srcHeight);
  if (dib.bottomUp) {
    // Turns rows counted from the bottom into rows from the top: in a DIB 100 high, rows 10 to 30
    // become 70 to 90.
    const int64_t top = dib.height - sy1, bottom = dib.height - sy0;
    sy0 = top, sy1 = bottom;
  }
  if (sx1 <= sx0 || sy1 <= sy0) return 0;
  auto clampInt = [](int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30));
  };
  QRect from(QPoint(clampInt(sx0), clampInt(sy0)), QPoint(clampInt(sx1) - 1, clampInt(sy1) - 1));
  const bool flipX = (destWidth < 0) != (srcWidth < 0), flipY = (destHeight < 0) != (srcHeight < 0);
  if (dst.isEmpty()) return std::abs(srcHeight);
  if (!ClipToSource(&from, QRect(0, 0, dib.width, dib.height), &dst, flipX, flipY))
    return std::abs(srcHeight);
  // Decodes just the part left after clipping. All the clipped-away cases above report the full
  // source height as success; 0 is kept for failures.
  QImage pixels = DecodeDib(dib, from);
  if (pixels.isNull()) return 0;
  if (d->Mono()) {
    for (int y = 0; y < pixels.height(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(pixels.scanLine(y));
      // A DIB has no background colour to compare with, so ToMono decides black or white here
      // instead of ConvertSource's key.
      for (int x = 0; x < pixels.width(); ++x) row[x] = ToMono(row[x]);
    }
  }
  return d->Blit(dst, flipX, flipY, &pixels, rop, nullptr) ? std::abs(srcHeight) : 0;
}
