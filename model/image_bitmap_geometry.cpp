// The raster picture's geometry (logical size, frames, rotation, slant, flips, crops, the replay of a
// stored frame) and its colour operations, including the preparation for the bitmap tracer.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/geometry/primitives.h"
#include "model/image_bitmap.h"
#include "platform/framework/cursor.h"
#include "platform/imaging/img_color.h"
#include "platform/imaging/img_combine.h"
#include "platform/imaging/img_effects.h"
#include "platform/imaging/img_file.h"
#include "platform/imaging/img_geometry.h"

namespace {

// One hundredth of a degree in radians, pi / 18000: a quarter turn of 9000 units gives about
// 1.5708.
constexpr double kRadiansPerHundredth = 0.00017453292519444447;
// Minus 180 / pi. ReplayFrame multiplies by it and by 100 to get hundredths of a degree; the minus
// sign answers to Rotate, which turns the frames by the negated angle.
constexpr double kDegreesPerRadianNegated = -57.29577951471995;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Truncation toward zero into the 32-bit range; values beyond it (and NaN) stop at its ends (NaN at 0).
int TruncInt(double v) {
  // NaN would pass through std::clamp unchanged, and casting it to int is undefined, so it is
  // caught first.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// The mean of the corners. In a parallelogram this is where the diagonals cross, so turning or
// reflecting a frame about it leaves the centre in place.
FramePoint Centre(const PictureFrame& f) {
  FramePoint c;
  for (const FramePoint& p : f) c.x += p.x, c.y += p.y;
  c.x /= 4;
  c.y /= 4;
  return c;
}

// Turns the frame about its own centre, from the x axis towards the y axis, which is clockwise
// with y pointing down. The centre is taken before the loop overwrites the corners. In a 4 x 2
// frame a quarter turn moves (0, 0) to (3, -1).
void TurnFrame(PictureFrame* f, double theta) {
  const FramePoint c = Centre(*f);
  const double cs = std::cos(theta), sn = std::sin(theta);
  for (FramePoint& p : *f) {
    const double dx = p.x - c.x, dy = p.y - c.y;
    p = FramePoint{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
  }
}

void MoveToOrigin(PictureFrame* f) {
  // P0 is copied because the loop changes it first; a reference would subtract zero from the other
  // corners.
  const FramePoint o = (*f)[0];
  for (FramePoint& p : *f) p.x -= o.x, p.y -= o.y;
}

// Sides of the upright box around the four corners, whatever their order: a 100 x 50 frame turned
// by 90 degrees gives 50 x 100.
void Extent(const PictureFrame& f, double* w, double* h) {
  double x0 = f[0].x, x1 = f[0].x, y0 = f[0].y, y1 = f[0].y;
  for (const FramePoint& p : f) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  *w = x1 - x0;
  *h = y1 - y0;
}

// A stored frame comes from a document: only finite corners of a sane size are replayed.
bool FrameUsable(const PictureFrame& f) {
  for (const FramePoint& p : f)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > 1e6 || std::abs(p.y) > 1e6)
      return false;
  return true;
}

// Blue goes into the lowest byte, the reverse of a COLORREF: red 0x30, green 0x20, blue 0x10 give
// 0x00302010. PickTraceColours returns this packing and IsolateColour compares against it,
// reserved byte included.
uint32_t PaletteValue(const ImgPaletteEntry& e) {
  return static_cast<uint32_t>(e.blue) | static_cast<uint32_t>(e.green) << 8 |
         static_cast<uint32_t>(e.red) << 16 | static_cast<uint32_t>(e.reserved) << 24;
}

// Pixels of each of the 16 entries of a 4-bit image (rows of packed pairs, high nibble first).
std::array<int64_t, 16> CountNibbles(const ImgBitmap& b) {
  // The image must have 4 bits per pixel, as the nibbles index the 16 counters. The loop runs over
  // pixels rather than bytes, so with a width of 5 the low nibble of the third byte is padding and
  // is not counted.
  std::array<int64_t, 16> counts{};
  for (int y = 0; y < b.Height; ++y) {
    const uint8_t* row = b.Row(y);
    for (int x = 0; x < b.Width; ++x) {
      const uint8_t byte = row[x / 2];
      ++counts[(x % 2 == 0) ? byte >> 4 : byte & 0x0F];
    }
  }
  return counts;
}

}  // namespace

// ---- logical size and frames -------------------------------------------------------------------

void CImageBitmap::ResetFrames() {
  // Built from the logical size, so that size has to be current; Crop calls UpdateInfo first for
  // this reason. The stored frame is left alone.
  const double w = m_nWidth, h = m_nHeight;
  m_frameA = PictureFrame{FramePoint{0, 0}, FramePoint{0, h}, FramePoint{w, h}, FramePoint{w, 0}};
  m_frameB = m_frameA;
}

bool CImageBitmap::ScaleLogical(const CRect& oldRect, const CRect& newRect) {
  if (!IsLoaded()) return false;
  const bool widthChanged = oldRect.Width() != newRect.Width();
  const bool heightChanged = oldRect.Height() != newRect.Height();
  // Only a change of a single side alters the proportions here. When both sides changed, or
  // neither did, the logical size stays and the call succeeds.
  if (widthChanged == heightChanged) return true;
  // An object squeezed to nothing keeps the last usable size: a logical size of 0 would divide by
  // zero in the next aspect fix.
  if (widthChanged) {
    if (oldRect.Width() == 0) return true;
    // A width dragged from 200 to 300 turns a logical width of 400 into 600. A rectangle turned
    // inside out gives a negative value, which the next line ignores.
    const int w = TruncInt(static_cast<double>(newRect.Width()) / oldRect.Width() * m_nWidth);
    if (w < 1 || w > IMG_MAX_SIDE) return true;
    // ScaleFrames divides by the current logical size, so the new one is stored after it.
    ScaleFrames(w, m_nHeight);
    m_nWidth = w;
  } else {
    if (oldRect.Height() == 0) return true;
    const int h = TruncInt(static_cast<double>(newRect.Height()) / oldRect.Height() * m_nHeight);
    if (h < 1 || h > IMG_MAX_SIDE) return true;
    ScaleFrames(m_nWidth, h);
    m_nHeight = h;
  }
  return true;
}

// Scales both frames about the origin, by the ratio of the new size to the logical size still
// held. The logical size is not changed here; that is left to the caller.
bool CImageBitmap::ScaleFrames(int width, int height) {
  if (!IsLoaded() || m_nWidth <= 0 || m_nHeight <= 0) return false;
  const double sx = static_cast<double>(width) / m_nWidth, sy = static_cast<double>(height) / m_nHeight;
  for (PictureFrame* f : {&m_frameA, &m_frameB})
    for (FramePoint& p : *f) {
      if (width != m_nWidth) p.x *= sx;
      if (height != m_nHeight) p.y *= sy;
    }
  return true;
}

// Brings the pixels to the proportions of the logical size, which ScaleLogical changes without
// touching the bitmap. One side is kept and the other enlarged: a 400 x 300 bitmap with a logical
// size of 600 x 300 becomes 600 x 300, and with 400 x 800 it becomes 400 x 800.
bool CImageBitmap::FixAspect() {
  if (!IsLoaded() || m_nWidth <= 0 || m_nHeight <= 0) return false;
  const int W = m_bitmap.Width, H = m_bitmap.Height;
  const double a = static_cast<double>(m_nWidth) / m_nHeight, r = static_cast<double>(W) / H;
  // Ratios less than 0.015 apart count as equal, which spares the pixels a resampling for a
  // rounding difference.
  if (std::abs(TruncInt((a - r) * 1000)) < 15) return true;
  const int w = a >= r ? TruncInt(H * a) : W;
  const int h = a >= r ? H : TruncInt(W / a);
  if (ImgResizeBitmap(&m_bitmap, w, h, IMG_RESIZE_NORMAL) != IMG_SUCCESS) return false;
  UpdateInfo();
  return true;
}

bool CImageBitmap::ResizeTo(int width, int height) {
  if (!IsLoaded()) return false;
  if (width == m_nWidth && height == m_nHeight) return true;
  if (ImgResizeBitmap(&m_bitmap, width, height, IMG_RESIZE_NORMAL) != IMG_SUCCESS) return false;
  // The frames are scaled against the old logical size, so this comes before UpdateInfo reads the
  // resized bitmap.
  ScaleFrames(width, height);
  UpdateInfo();
  return true;
}

// Unlike ResizeTo it leaves the frames as they are. CImageData::CombineInRect uses it on a
// temporary copy whose frames nobody reads.
bool CImageBitmap::Resize(int width, int height, int flags) {
  if (!IsLoaded()) return false;
  const bool ok = ImgResizeBitmap(&m_bitmap, width, height, flags) == IMG_SUCCESS;
  UpdateInfo();
  return ok;
}

void CImageBitmap::RotateFrames(int hundredths) {
  const double theta = hundredths * kRadiansPerHundredth;
  TurnFrame(&m_frameA, theta);
  TurnFrame(&m_frameB, theta);
}

bool CImageBitmap::Rotate(int degrees, int hundredths) {
  if (!IsLoaded()) return false;
  CWaitCursor wait;
  // A nonzero count of hundredths overrides the whole degrees. The sum is kept in 64 bits because
  // degrees times 100 may not fit into an int.
  int64_t angle = hundredths != 0 ? hundredths : int64_t{degrees} * 100;
  // Adds as many full turns as are needed to reach zero or more: -4500 becomes 31500 and -36000
  // becomes 0.
  if (angle < 0) angle += ((-angle + 35999) / 36000) * 36000;
  // Reduces to 1 to 36000, so 45000 becomes 9000, while 72000 becomes 36000 and counts as no turn
  // below.
  if (angle > 36000) angle = (angle - 1) % 36000 + 1;
  if (angle == 0 || angle == 36000) return true;
  const int turn = static_cast<int>(angle);
  // The frames turn only with pixels that did turn.
  if (ImgRotateBitmap(&m_bitmap, turn, IMG_ROTATE_RESIZE | IMG_ROTATE_RESAMPLE, kWhite) != IMG_SUCCESS) {
    UpdateInfo();
    return false;
  }
  RotateFrames(-turn);
  // After a quarter or half turn the sides are parallel to the axes again and there is no margin
  // to cut. Other angles go through FitToFrame, which needs the frames already turned.
  if (turn == 9000 || turn == 18000 || turn == 27000)
    UpdateInfo();
  else
    FitToFrame();
  return true;
}

bool CImageBitmap::Slant(int horizontal, int vertical) {
  if (!IsLoaded()) return false;
  CWaitCursor wait;
  if (horizontal < -9000 || horizontal > 9000 || vertical < -9000 || vertical > 9000) return false;
  if (horizontal == 0 && vertical == 0) return true;
  if (horizontal != 0 && ImgShearBitmap(&m_bitmap, horizontal, true, kWhite) != IMG_SUCCESS) {
    UpdateInfo();
    return false;
  }
  // The vertical shear works on the result of the horizontal one. If it fails the horizontal shear
  // remains, so the facts are read again before the failure is reported.
  if (vertical != 0 && ImgShearBitmap(&m_bitmap, vertical, false, kWhite) != IMG_SUCCESS) {
    UpdateInfo();
    return false;
  }
  FitToFrame();
  return true;
}

// Cuts the bitmap down to the extent of frame B, taking equal margins from opposite sides.
// UpdateInfo comes first because Trim limits its size by the logical one.
bool CImageBitmap::FitToFrame() {
  if (!IsLoaded()) return false;
  UpdateInfo();
  const int W = m_bitmap.Width, H = m_bitmap.Height;
  double ew = 0, eh = 0;
  Extent(m_frameB, &ew, &eh);
  int w = TruncInt(ew), h = TruncInt(eh);
  // The extent is truncated, so a difference of one pixel is rounding: a 100 x 100 frame turned by
  // 45 degrees spans 141.42, cut to 141, and a bitmap 142 wide is left whole.
  if (std::abs(w - W) <= 1) w = W;
  if (std::abs(h - H) <= 1) h = H;
  if (w >= W && h >= H) return true;
  // A bitmap 160 wide over an extent of 120 starts at 20. On an axis where the frame is larger the
  // offset is 0 and Trim reduces the size to the bitmap's.
  const int x = w < W ? (W - w) / 2 : 0;
  const int y = h < H ? (H - h) / 2 : 0;
  return Trim(x, y, w, h);
}

bool CImageBitmap::Trim(int x, int y, int width, int height) {
  if (!IsLoaded()) return false;
  width = std::min(width, m_nWidth);
  height = std::min(height, m_nHeight);
  x = std::max(x, 0);
  y = std::max(y, 0);
  if (width == m_nWidth && height == m_nHeight) return true;
  if (ImgTrimBitmap(&m_bitmap, x, y, width, height) != IMG_SUCCESS) return false;
  UpdateInfo();
  return true;
}

// Reflects each frame about its own centre and keeps the corner order, so P0 ends up below P1.
// ReplayFrame recognises a flip by this reversed order.
void CImageBitmap::FlipFrames() {
  for (PictureFrame* f : {&m_frameA, &m_frameB}) {
    const FramePoint c = Centre(*f);
    for (FramePoint& p : *f) p.y = 2 * c.y - p.y;
  }
}

void CImageBitmap::MirrorFrames() {
  for (PictureFrame* f : {&m_frameA, &m_frameB}) {
    const FramePoint c = Centre(*f);
    for (FramePoint& p : *f) p.x = 2 * c.x - p.x;
  }
}

bool CImageBitmap::FlipVertical() {
  if (!IsLoaded() || ImgFlipBitmap(&m_bitmap) != IMG_SUCCESS) return false;
  FlipFrames();
  return true;
}

bool CImageBitmap::MirrorHorizontal() {
  if (!IsLoaded() || ImgMirrorBitmap(&m_bitmap) != IMG_SUCCESS) return false;
  MirrorFrames();
  return true;
}

void CImageBitmap::NormalizePixelRect(int* left, int* top, int* right, int* bottom) const {
  // At least 1, so that the upper bound of the clamps below does not fall under 0, which
  // std::clamp does not allow.
  const int W = std::max(1, m_bitmap.Width), H = std::max(1, m_bitmap.Height);
  // -1 stands for the edge of the picture and is replaced before the swap. With a width of 100,
  // left 20 and right -1 give 20 to 99; swapped first, they would become -1 to 20.
  if (*left == -1) *left = 0;
  if (*top == -1) *top = 0;
  if (*right == -1) *right = W - 1;
  if (*bottom == -1) *bottom = H - 1;
  if (*left > *right) std::swap(*left, *right);
  if (*top > *bottom) std::swap(*top, *bottom);
  *left = std::clamp(*left, 0, W - 1);
  *right = std::clamp(*right, 0, W - 1);
  *top = std::clamp(*top, 0, H - 1);
  *bottom = std::clamp(*bottom, 0, H - 1);
}

bool CImageBitmap::Crop(int left, int top, int right, int bottom) {
  if (!IsLoaded()) return false;
  NormalizePixelRect(&left, &top, &right, &bottom);
  // Both edges belong to the rectangle, hence the added 1.
  const int w = right - left + 1, h = bottom - top + 1;
  const int W = m_bitmap.Width, H = m_bitmap.Height;
  if (w == W && h == H) return true;
  int rc = IMG_ERR_FAILURE;
  // The trim counts stored rows, and a bottom-up bitmap stores its last row first. With a height
  // of 100, rows 10 to 29 start at stored row 100 - 29 - 1 = 70.
  if (m_bitmap.RowOrder == IMG_TOP_DOWN)
    rc = ImgTrimBitmap(&m_bitmap, left, top, w, h);
  else if (m_bitmap.RowOrder == IMG_BOTTOM_UP)
    rc = ImgTrimBitmap(&m_bitmap, left, H - bottom - 1, w, h);
  else
    return false;
  if (rc != IMG_SUCCESS) return false;
  UpdateInfo();
  // The cropped picture starts over with an upright frame of its new size; earlier turns and flips
  // are no longer recorded in it.
  ResetFrames();
  return true;
}

// Splits the stored frame into rotation, mirroring, slant and proportions, undoing each on a
// working copy, then applies them to the pixels in reverse order. The bitmap should be as loaded,
// since anything already done to it would be done twice. True means the frame was read; the
// results of the single steps are not reported.
bool CImageBitmap::ReplayFrame() {
  if (!IsLoaded()) return false;
  if (!FrameUsable(m_storedFrame)) return false;
  PictureFrame f = m_storedFrame;
  MoveToOrigin(&f);

  // Rotation: the direction of the frame's edge P0 -> P3.
  int rotation = 0;
  // An edge within half a pixel of level has no measurable tilt, so the sign of x alone tells no
  // turn from a half turn.
  if (f[3].y > -0.5 && f[3].y < 0.5) {
    if (!(f[3].x > 0)) {
      rotation = 18000;
      TurnFrame(&f, 3.1415926535897931);
    }
  } else {
    // Integer points lose fractions, so thousandths of a pixel are kept. FrameUsable limits
    // corners to 1e6; relative to P0 they reach at most 2e6, and 2e9 still fits into 32 bits.
    const POINT q{TruncInt(1000 * f[3].x), TruncInt(1000 * f[3].y)};
    const int L = TruncInt(SegmentLength(POINT{0, 0}, q));
    const double theta = SignedVertexAngle(POINT{L, 0}, POINT{0, 0}, q);
    // An angle of -0.5 radians gives 2864, a turn of 28.64 degrees.
    rotation = TruncInt(theta * kDegreesPerRadianNegated * 100);
    if (theta != 0) TurnFrame(&f, -theta);
  }
  if (rotation != 0) {
    // TurnFrame turned about the centre and so moved P0 off the origin. The y of P3 is then set to
    // exactly 0 to drop the rounding left by the turn.
    MoveToOrigin(&f);
    f[3].y = 0;
  }

  // Mirroring: the frame's far corner lies above its first edge.
  const bool mirrored = f[2].y < 0;
  // A horizontal mirror is found here too: its P3 lies to the left of P0, which reads as a half
  // turn, and after undoing that P2 lies above. Flip and half turn together give the mirror back.
  if (mirrored) {
    f[1].y = -f[1].y;
    f[2].y = -f[2].y;
  }

  // Slant: the lean of the edge P0 -> P1.
  int slant = 0;
  if (!(f[1].x > -0.5 && f[1].x < 0.5)) {
    const POINT q{TruncInt(1000 * f[1].x), TruncInt(1000 * f[1].y)};
    const int L = TruncInt(SegmentLength(POINT{0, 0}, q));
    const double theta = SignedVertexAngle(POINT{0, L}, POINT{0, 0}, q);
    slant = TruncInt(theta * kDegreesPerRadianNegated * 100);
    const double t = std::tan(theta);
    // Shears the copy upright so that its extent gives the true sides. A P1 at (50, 50) leans by
    // 45 degrees; the tangent is -1 and its x becomes 50 - 50 = 0.
    for (FramePoint& p : f) p.x += p.y * t;
  }

  // Size: the proportions of the straightened frame.
  double w = 0, h = 0;
  Extent(f, &w, &h);
  if (w >= 1 && h >= 1) {
    // The width that would suit the present height. For a 200 x 100 frame and a 300 x 300 picture
    // n is 600 and the picture becomes 600 x 300; for a 100 x 200 frame n is 150 and the height
    // grows to 600. Only the proportions are restored, and a difference within one pixel is
    // ignored.
    const double n = m_nHeight * w / h;
    if (n < m_nWidth - 1) {
      const double nh = m_nWidth * h / w;
      if (nh >= 1 && nh <= IMG_MAX_SIDE) ResizeTo(m_nWidth, TruncInt(nh));
    } else if (n > m_nWidth + 1 && n <= IMG_MAX_SIDE) {
      ResizeTo(TruncInt(n), m_nHeight);
    }
  }

  // Rotation was taken off the frame first, so it is put on the pixels last.
  if (slant != 0) Slant(slant, 0);
  if (mirrored) FlipVertical();
  if (rotation != 0) Rotate(rotation / 100, rotation);
  return true;
}

// ---- colour ------------------------------------------------------------------------------------

bool CImageBitmap::ToGrayscale() {
  // Pictures of one or two colours are refused, as are those whose colours cannot be counted, for
  // which the count is 0.
  if (!IsLoaded() || CountUsedColors() < 3) return false;
  if (ImgColorResBitmap(&m_bitmap, 24, 0) != IMG_SUCCESS) return false;
  const int rowBytes = m_bitmap.Width * m_bitmap.BitsPerPixel / 8;
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  ImgAccessBitmap(&m_bitmap);
  for (int y = 0; y < m_bitmap.Height; ++y) {
    ImgGetBitmapRow(m_bitmap, row.data(), y, rowBytes);
    for (int i = 0; i + 2 < rowBytes; i += 3) {
      // The weights belong to blue, green and red in that byte order and add up to 1, keeping the
      // result within a byte. Pure red gives 76.5, cut to 76.
      const uint8_t g = static_cast<uint8_t>(0.11 * row[i] + 0.59 * row[i + 1] + 0.3 * row[i + 2]);
      row[i] = row[i + 1] = row[i + 2] = g;
    }
    ImgPutBitmapRow(&m_bitmap, row.data(), y, rowBytes);
  }
  ImgReleaseBitmap(&m_bitmap);
  UpdateInfo();
  return true;
}

bool CImageBitmap::SetBitsPerPixel(int bits) {
  if (!IsLoaded()) return false;
  if (m_bitmap.BitsPerPixel == bits) return true;
  const bool ok = ImgColorResBitmap(&m_bitmap, bits, IMG_CRF_OPTIMIZED_PALETTE) == IMG_SUCCESS;
  UpdateInfo();
  return ok;
}

bool CImageBitmap::Combine(int x, int y, int width, int height, const CImageBitmap& other, int srcX, int srcY,
                           int mode) {
  if (!IsLoaded() || !other.IsLoaded()) return false;
  bool ok;
  // Reached when a CImageData is combined with itself; two holders that merely share an image have
  // been separated by Unshare before.
  if (&other == this) {
    // Combining a picture with itself reads the pixels it writes: work from a copy.
    ImgBitmap copy;
    if (ImgCopyBitmap(&copy, m_bitmap) != IMG_SUCCESS) return false;
    ok = ImgCombineBitmap(&m_bitmap, x, y, width, height, copy, srcX, srcY, mode) == IMG_SUCCESS;
  } else {
    ok = ImgCombineBitmap(&m_bitmap, x, y, width, height, other.m_bitmap, srcX, srcY, mode) == IMG_SUCCESS;
  }
  return ok;
}

// The effects from here to Exposure hand their value on unchanged and do not call UpdateInfo. The
// scaling of the user's values is done in CImageData::ApplyEffect.
bool CImageBitmap::Blur(int size) { return IsLoaded() && ImgBlurBitmap(&m_bitmap, size) == IMG_SUCCESS; }
bool CImageBitmap::AddNoise(int amount, int channel) {
  return IsLoaded() && ImgAddNoiseBitmap(&m_bitmap, amount, channel) == IMG_SUCCESS;
}
bool CImageBitmap::Emboss(int direction, int depth) {
  return IsLoaded() && ImgEmbossBitmap(&m_bitmap, direction, depth) == IMG_SUCCESS;
}
bool CImageBitmap::Median(int size) { return IsLoaded() && ImgMedianBitmap(&m_bitmap, size) == IMG_SUCCESS; }
bool CImageBitmap::Mosaic(int size) { return IsLoaded() && ImgMosaicBitmap(&m_bitmap, size) == IMG_SUCCESS; }
bool CImageBitmap::OilPaint(int radius) {
  return IsLoaded() && ImgOilifyBitmap(&m_bitmap, radius) == IMG_SUCCESS;
}
bool CImageBitmap::Sharpen(int amount) {
  return IsLoaded() && ImgSharpenBitmap(&m_bitmap, amount) == IMG_SUCCESS;
}
bool CImageBitmap::Posterize(int levels) {
  return IsLoaded() && ImgPosterizeBitmap(&m_bitmap, levels) == IMG_SUCCESS;
}
bool CImageBitmap::ChangeHue(int degrees) {
  return IsLoaded() && ImgChangeHueBitmap(&m_bitmap, degrees) == IMG_SUCCESS;
}
bool CImageBitmap::ChangeSaturation(int change) {
  return IsLoaded() && ImgChangeSaturationBitmap(&m_bitmap, change) == IMG_SUCCESS;
}
bool CImageBitmap::ChangeBrightness(int change) {
  return IsLoaded() && ImgChangeBrightnessBitmap(&m_bitmap, change) == IMG_SUCCESS;
}
bool CImageBitmap::ChangeContrast(int change) {
  return IsLoaded() && ImgChangeContrastBitmap(&m_bitmap, change) == IMG_SUCCESS;
}
bool CImageBitmap::Invert() { return IsLoaded() && ImgInvertBitmap(&m_bitmap) == IMG_SUCCESS; }
bool CImageBitmap::Exposure(int amount) {
  return IsLoaded() && ImgExposureBitmap(&m_bitmap, amount) == IMG_SUCCESS;
}

// ---- tracing support ---------------------------------------------------------------------------

bool CImageBitmap::FilterForTrace(int value) { return ChangeBrightness(value); }

bool CImageBitmap::LightenMonochrome() {
  if (!IsLoaded()) return false;
  // Pictures that do not have exactly two colours pass unchanged and count as success. Otherwise
  // only the palette is edited, not the pixels.
  if (m_nColors != 2 || m_bitmap.Palette.size() != 2) return true;
  for (ImgPaletteEntry& e : m_bitmap.Palette)
    if (e.blue == 0) e = ImgPaletteEntry{192, 192, 192, 0};
  return true;
}

bool CImageBitmap::ToMonochrome() {
  if (!IsLoaded()) return false;
  if (m_bitmap.BitsPerPixel == 1) return true;
  std::vector<uint8_t> block;
  if (ImgSaveMemory(&block, m_bitmap, IMG_FILE_BMP, 1, 0) != IMG_SUCCESS) return true;
  ImgBitmap mono;
  // Decoded into a separate bitmap, so a failed load keeps the present pixels and the depth test
  // at the end reports it.
  if (ImgLoadMemory(block.data(), block.size(), &mono, 1, IMG_ORDER_BGR) == IMG_SUCCESS) {
    FreeBitmap();
    m_bitmap = std::move(mono);
    if (m_bitmap.RowOrder != IMG_TOP_DOWN) ImgChangeRowOrder(&m_bitmap, IMG_TOP_DOWN);
  }
  UpdateInfo();
  return m_bitmap.BitsPerPixel == 1;
}

// Finds the colours that cover solid areas, largest area first. It works on the picture itself,
// which is left reduced to 16 colours and filtered, so a caller who needs the original must pass a
// copy.
std::vector<uint32_t> CImageBitmap::PickTraceColours(int* count) {
  if (count) *count = 0;
  if (!IsLoaded()) return {};
  if (m_bitmap.BitsPerPixel != 4) {
    ImgChangeSaturationBitmap(&m_bitmap, 100);
    ImgChangeBrightnessBitmap(&m_bitmap, 100);
    ImgChangeContrastBitmap(&m_bitmap, 100);
    if (ImgColorResBitmap(&m_bitmap, 4, IMG_CRF_OPTIMIZED_PALETTE) != IMG_SUCCESS) {
      UpdateInfo();
      return {};
    }
    UpdateInfo();
  }
  // The nibbles index the palette directly, so it has to hold all 16 entries.
  if (m_bitmap.Palette.size() != 16) return {};
  const std::vector<ImgPaletteEntry> palette = m_bitmap.Palette;
  std::array<int64_t, 16> first = CountNibbles(m_bitmap);
  // The colour of the top-left pixel is the background and is never chosen.
  first[m_bitmap.Row(0)[0] >> 4] = 0;
  // The median removes scattered pixels. An entry that loses many of them was noise or thin edges,
  // and comparing the two counts shows it.
  ImgMedianBitmap(&m_bitmap, 3);
  const std::array<int64_t, 16> second = CountNibbles(m_bitmap);
  std::vector<int> chosen;
  for (int i = 0; i < 16; ++i)
    if (first[i] > 70 && first[i] * 97 / 100 <= second[i]) chosen.push_back(i);
  // Equal counts stay in palette order, which keeps the result repeatable.
  std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) { return first[a] > first[b]; });
  std::vector<uint32_t> colours;
  for (int i : chosen) colours.push_back(PaletteValue(palette[i]));
  if (count) *count = static_cast<int>(colours.size());
  return colours;
}

// Turns the picture into a one-bit mask, black where the colour was, and returns true if more than
// 50 black pixels survive the median. The other colours are lost, so each colour needs a fresh
// copy of the picture.
bool CImageBitmap::IsolateColour(uint32_t colour) {
  if (!IsLoaded()) return false;
  if (m_bitmap.BitsPerPixel != 4 && m_bitmap.BitsPerPixel != 8) return false;
  for (ImgPaletteEntry& e : m_bitmap.Palette)
    e = PaletteValue(e) == colour ? ImgPaletteEntry{0, 0, 0, 0} : ImgPaletteEntry{255, 255, 255, 0};
  if (ImgColorResBitmap(&m_bitmap, 1, IMG_CRF_FIXED_PALETTE) != IMG_SUCCESS) {
    UpdateInfo();
    return false;
  }
  UpdateInfo();
  ImgMedianBitmap(&m_bitmap, 3);
  // Black is the entry whose colour is black; only the picture's own pixels count, never the bits
  // that pad a row's last byte.
  const bool zeroIsBlack = m_bitmap.Palette.empty() || m_bitmap.Palette[0].red == 0;
  int black = 0;
  for (int y = 0; y < m_bitmap.Height; ++y) {
    const uint8_t* row = m_bitmap.Row(y);
    for (int x = 0; x < m_bitmap.Width; x += 8) {
      // Inverted if necessary so that a set bit means black: with black as entry 0, byte 0xF0
      // becomes 0x0F, four black pixels.
      const uint8_t byte = zeroIsBlack ? static_cast<uint8_t>(~row[x / 8]) : row[x / 8];
      if (byte == 0) continue;
      // With a width of 10 the second byte holds 2 pixels, and only its two highest bits are
      // tested.
      const int pixels = std::min(8, m_bitmap.Width - x);
      for (int k = 0; k < pixels; ++k)
        if (byte & (0x80 >> k)) ++black;
      if (black > 50) return true;
    }
  }
  return false;
}
