/*
 * Holds a picture for drawing into rectangles, stretched or tiled, and loads, edits and stores it.
 * Several holders may point to one CImageBitmap: Clone adds a share, Release drops one, and the
 * last holder deletes the image. Whatever changes the image calls Unshare first, so the other
 * holders keep theirs. Geometry is carried out by the bitmap, whose frame is then copied into
 * m_pictureFrame; Serialize writes that frame and replays it on pictures loaded from a file.
 * Edited pixels set m_bSaveInside, because the file no longer matches them. The share count is a
 * plain integer, so sharing holders belong on one thread.
 */
#include "model/image_data.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/coord_mapper.h"
#include "model/geometry/numeric.h"
#include "platform/archive/archive.h"
#include "platform/archive/archive_exception.h"
#include "platform/archive/file.h"
#include "platform/base/path.h"
#include "platform/gdi/dc.h"
#include "platform/imaging/img_bitmap.h"
#include "platform/qpx/qpx_preview.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"

namespace {

// Frame corners beyond this many pixels cannot come from any picture the toolkit holds.
constexpr double kMaxFrameCoordinate = 1e7;

// Tests by really opening the file, so one that exists but cannot be read counts as missing. The
// local CFile closes it on return.
bool OpensForReading(const std::string& path) {
  CFile file;
  return file.Open(path, CFile::modeRead) != FALSE;
}

std::string CurrentFolder() {
  // The error code overload does not throw for an unreadable folder; "." then still gives usable
  // relative paths.
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  return ec ? std::string(".") : cwd;
}

// Three corners in one column span no picture. That is the state of a frame that was not taken
// from an image.
bool IsBlankFrame(const PictureFrame& f) { return f[0].x == 0 && f[1].x == 0 && f[2].x == 0; }

// Fades one channel towards white by the factor a (1 keeps it).
BYTE Fade(BYTE c, double a) { return static_cast<BYTE>(TruncToInt(c * a + (1 - a) * 255)); }

}  // namespace

CImageData::CImageData() = default;

CImageData::~CImageData() { Release(); }

// ---- sharing -----------------------------------------------------------------------------------

std::unique_ptr<CImageData> CImageData::Clone() const {
  // Without an image there is nothing to share, and callers must expect a null result.
  if (!m_pBitmap) return nullptr;
  auto copy = std::make_unique<CImageData>();
  copy->m_strFileName = m_strFileName;
  copy->m_nFillMode = m_nFillMode;
  copy->m_bTransparent = m_bTransparent;
  copy->m_crTransparent = m_crTransparent;
  copy->m_sizeTile = m_sizeTile;
  copy->m_bSaveInside = m_bSaveInside;
  copy->m_bAlphaEffect = m_bAlphaEffect;
  copy->m_pictureFrame = m_pictureFrame;
  copy->m_pBitmap = m_pBitmap;
  // Pointer and count go together: the copy's own Release takes this share back.
  ++m_pBitmap->m_nRefCount;
  return copy;
}

// Gives this holder an image of its own before a change. It may replace m_pBitmap, so pointers and
// references to the image must be fetched after the call.
bool CImageData::Unshare() {
  if (!m_pBitmap) return false;
  if (m_pBitmap->m_nRefCount < 2) return true;
  // The share is given up only once the private copy exists, so a failed copy leaves both
  // holders as they were.
  std::unique_ptr<CImageBitmap> copy = m_pBitmap->Clone();
  if (!copy) return false;
  // The count was at least 2 here, so the old image keeps at least one holder and must not be
  // deleted.
  --m_pBitmap->m_nRefCount;
  m_pBitmap = copy.release();
  return true;
}

void CImageData::Release() {
  if (!m_pBitmap) return;
  if (m_pBitmap->m_nRefCount > 1)
    --m_pBitmap->m_nRefCount;
  else
    delete m_pBitmap;
  // Cleared so that a further Release, such as the one in the destructor, finds nothing to drop.
  m_pBitmap = nullptr;
}

void CImageData::SetBitmap(std::unique_ptr<CImageBitmap> pBitmap) {
  // The new image is expected to come with its own count of 1, which becomes this holder's share.
  // A null pointer just empties the holder.
  Release();
  m_pBitmap = pBitmap.release();
}

bool CImageData::CopyTo(CImageData* pTarget) const {
  if (!pTarget) return false;
  pTarget->m_nFillMode = m_nFillMode;
  pTarget->m_bTransparent = m_bTransparent;
  pTarget->m_crTransparent = m_crTransparent;
  pTarget->m_sizeTile = m_sizeTile;
  pTarget->m_bAlphaEffect = m_bAlphaEffect;
  if (m_bSaveInside) {
    // This clones the bitmap, so the target gets separate pixels, whereas CImageData::Clone only
    // adds a share.
    pTarget->SetBitmap(m_pBitmap ? m_pBitmap->Clone() : nullptr);
    pTarget->m_strFileName = m_strFileName;
    pTarget->m_bSaveInside = TRUE;
  } else {
    // A picture kept by name is read from its file again; a target that already has this name
    // keeps what it holds.
    pTarget->LoadFile(m_strFileName);
  }
  return true;
}

// ---- the picture -------------------------------------------------------------------------------

void CImageData::LoadFile(const std::string& path) {
  // The same name is not read twice, even if the file has changed; Reload exists for that.
  if (path == m_strFileName) return;
  m_strFileName = path;
  Release();
  if (path.empty()) return;
  // A QPX photo is shown through its embedded preview, fetched below together with an optional
  // alpha mask. Other extensions are left to the CImageBitmap constructor.
  if (ToUpperAscii(PathExtension(path)) != "QPX") {
    m_pBitmap = new CImageBitmap(path);
    return;
  }
  ImgBitmap preview;
  ImgInitBitmap(&preview);
  const std::string resolved = ResolvePath(path);
  // AdoptBitmap creates m_pBitmap, which the alpha step below relies on. If either call fails the
  // holder stays without an image but keeps the name.
  if (!GetQpxPreview(resolved, &preview) || !AdoptBitmap(path, preview)) return;
  ImgBitmap alpha;
  ImgInitBitmap(&alpha);
  int percent = 0;
  if (GetQpxAlpha(resolved, &alpha, m_pBitmap, &percent) == 1) {
    // A percentage of 50 is stored as 0.5.
    m_pBitmap->m_fAlphaFactor = static_cast<float>(percent * 0.01);
    ImgInvertBitmap(&alpha);
    ImgSetAlpha(&m_pBitmap->GetBitmapHandle(), alpha);
  }
  // Comes last so that the facts are read with the alpha already attached.
  m_pBitmap->UpdateInfo();
}

bool CImageData::Reload() {
  if (m_strFileName.empty()) return false;
  // The temporary holder has no name yet, so LoadFile does not take its shortcut for an unchanged
  // name. Until the new picture has proved loaded, this holder is untouched.
  CImageData fresh;
  fresh.LoadFile(m_strFileName);
  if (!fresh.HasLoadedImage()) return false;
  // The old image goes with the temporary holder, which drops this holder's share of it.
  std::swap(m_pBitmap, fresh.m_pBitmap);
  return true;
}

bool CImageData::AdoptBitmap(const std::string& path, const ImgBitmap& bitmap) {
  // The old image goes before the copy is made. The bitmap passed in must therefore not belong to
  // this holder's own picture, and a failed copy leaves the holder empty.
  Release();
  auto image = std::make_unique<CImageBitmap>();
  if (!image->CopyFrom(bitmap)) return false;
  m_pBitmap = image.release();
  m_strFileName = path;
  return true;
}

// ---- drawing -----------------------------------------------------------------------------------

void CImageData::Draw(CDC* pDC, const CRect& rect, CCoordMapper* pMapper) {
  if (!pMapper || !HasLoadedImage()) return;
  if (m_nFillMode == kFillStretch) {
    DrawInRect(pDC, rect, pMapper);
  } else if (m_nFillMode == kFillTile) {
    SIZE tile = m_sizeTile;
    // The tile size is kept in document units, whereas the rectangle is already in device units.
    pMapper->DocToDeviceSize(tile);
    // A tile that shrinks below one device pixel would keep the loops from advancing.
    if (tile.cx < 1 || tile.cy < 1) return;
    // Each tile is drawn whole; the clip region of the path cuts the ones on its edge.
    for (int64_t top = rect.top; top < rect.bottom; top += tile.cy) {
      // The counters have 64 bits so that adding a tile near the end of the int range cannot wrap
      // round. A width of 250 with tiles of 100 starts cells at 0, 100 and 200, the last one
      // reaching to 300.
      for (int64_t left = rect.left; left < rect.right; left += tile.cx) {
        const CRect cell(static_cast<int>(left), static_cast<int>(top), ClampToInt(left + tile.cx),
                         ClampToInt(top + tile.cy));
        DrawInRect(pDC, cell, pMapper);
      }
    }
  }
}

void CImageData::DrawInRect(CDC* pDC, const CRect& rect, CCoordMapper* pMapper) {
  if (!pMapper || !HasLoadedImage()) return;
  CRect shifted = pMapper->m_clipRect;
  // Moves the mapper's clip rectangle to the origin used for painting: a left edge of 120 with an
  // origin of 100 becomes 20.
  shifted.OffsetRect(-pMapper->m_originX, -pMapper->m_originY);
  if (m_bTransparent) {
    if (pMapper->m_bClip) {
      CRect meet;
      // Nothing of the picture lies inside the clip rectangle, so the paint is skipped.
      if (!meet.IntersectRect(rect, shifted)) return;
      m_pBitmap->PaintTransparent(pDC, rect, m_crTransparent, &shifted);
    } else {
      m_pBitmap->PaintTransparent(pDC, rect, m_crTransparent, nullptr);
    }
    return;
  }
  if (pDC->IsPrinting()) {
    // A printing mapper without a sheet rectangle limits nothing.
    m_pBitmap->Paint(pDC, rect, pMapper->m_clipRect.IsRectEmpty() ? nullptr : &shifted);
  } else if (pMapper->m_bWindowOrigin) {
    m_pBitmap->Paint(pDC, rect, nullptr);
  } else if (pMapper->m_bClip) {
    m_pBitmap->Paint(pDC, rect, &shifted);
  } else {
    CRect box;
    // Without a rectangle from the mapper, the visible part of the device context limits the work.
    pDC->GetClipBox(&box);
    m_pBitmap->Paint(pDC, rect, &box);
  }
}

// ---- pixels ------------------------------------------------------------------------------------

bool CImageData::ApplyEffect(int kind, int option, int value) {
  // Unshare has to precede the reference below, since it may put another image into m_pBitmap.
  if (!m_pBitmap || !Unshare()) return false;
  CImageBitmap& image = *m_pBitmap;
  bool ok = false;
  // The toolkit's wider ranges are reached by a factor of 10, so a brightness step of 5 is passed
  // on as 50. Sizes, levels, degrees and the exposure go through as given. The option matters only
  // to noise, as the channel, and to emboss, as the direction.
  switch (kind) {
    case 0:
      ok = image.Blur(value);
      break;
    case 1:
      ok = image.AddNoise(value * 10, option);
      break;
    case 3:
      ok = image.Emboss(option, value * 10);
      break;
    case 4:
      ok = image.Median(value);
      break;
    case 5:
      ok = image.Mosaic(value);
      break;
    case 6:
      ok = image.OilPaint(value);
      break;
    case 7:
      ok = image.Sharpen(value * 10);
      break;
    case 8:
      ok = image.Posterize(value);
      break;
    case 9:
      ok = image.ChangeHue(value);
      break;
    case 10:
      ok = image.ChangeSaturation(value * 10);
      break;
    case 11:
      ok = image.ChangeBrightness(value * 10);
      break;
    case 12:
      ok = image.ChangeContrast(value * 10);
      break;
    case 13:
      ok = image.Invert();
      break;
    case 14:
      ok = image.Exposure(value);
      break;
    case 15:
      ok = Feather(value);
      break;
    default:
      ok = false;
      break;  // kind 2 is offered by no command
  }
  // The file on disk no longer shows this picture, so the pixels have to go into the document.
  if (ok) m_bSaveInside = TRUE;
  return ok;
}

// Fades the picture towards white in rings along its edges, a band of 2.5 % of the shorter side
// per unit of the value.
bool CImageData::Feather(int value) {
  // ApplyEffect has already checked the pointer and separated the image, so the pixels may be
  // written here.
  CImageBitmap& image = *m_pBitmap;
  if (!image.IsLoaded()) return false;
  const int W = image.GetWidth(), H = image.GetHeight();
  // The number of rings: a 400 x 200 picture with a value of 4 gets 0.025 * 4 * 200 = 20. With 0
  // the loops do not run, and nothing is divided by n.
  const int n = TruncToInt(0.025 * value * std::min(W, H));
  auto fade = [&image](int x, int y, double a) {
    const COLORREF c = image.GetPixel(x, y);
    image.SetPixel(x, y, RGB(Fade(GetRValue(c), a), Fade(GetGValue(c), a), Fade(GetBValue(c), a)));
  };
  // The rows of every ring first, then its columns: the corners are faded twice.
  auto rings = [&](int extent, int length, auto&& at) {
    for (int r = 0; r < n && r < extent; ++r) {
      // The share of the old colour kept, rising inwards. With 20 rings the outermost keeps 0.05,
      // turning black into 242, and the innermost keeps 1 and stays as it was.
      const double a = double(r + 1) / n;
      for (int i = 0; i < length; ++i) {
        at(i, r, a);
        at(i, extent - 1 - r, a);
      }
    }
  };
  rings(H, W, [&](int x, int y, double a) { fade(x, y, a); });
  // The same walk with the axes exchanged: the ring number is now the x coordinate.
  rings(W, H, [&](int y, int x, double a) { fade(x, y, a); });
  image.UpdateInfo();
  return true;
}

bool CImageData::Combine(int x, int y, int width, int height, CImageData* pOther, int srcX, int srcY,
                         int mode) {
  // If the other holder shares this image, Unshare separates the two first, so the source pixels
  // are not the ones being written.
  if (!m_pBitmap || !pOther || !pOther->m_pBitmap || !Unshare()) return false;
  const bool ok = m_pBitmap->Combine(x, y, width, height, *pOther->m_pBitmap, srcX, srcY, mode);
  if (ok) m_bSaveInside = TRUE;
  return ok;
}

bool CImageData::CombineInRect(CImageData* pOther, int mode, BOOL bWhole, const CRect& docRect,
                               const CRect& objRect) {
  if (!m_pBitmap || !Unshare()) return false;
  const double W = m_pBitmap->GetWidth(), H = m_pBitmap->GetHeight();
  CRect target(0, 0, static_cast<int>(W), static_cast<int>(H));
  // An object without width or height cannot be mapped, as its extent is the divisor; the whole
  // picture is then used.
  if (!bWhole && objRect.Width() != 0 && objRect.Height() != 0) {
    auto map = [](double size, LONG v, LONG origin, LONG extent) {
      // Carries a document coordinate into picture pixels: with a picture 400 wide and an object
      // 200 wide starting at 100, position 150 gives 400 * 50 / 200 = 100.
      return TruncHalfUp(size * (double(v) - origin) / extent);
    };
    target = CRect(map(W, docRect.left, objRect.left, objRect.Width()),
                   map(H, docRect.top, objRect.top, objRect.Height()),
                   map(W, docRect.right, objRect.left, objRect.Width()),
                   map(H, docRect.bottom, objRect.top, objRect.Height()));
  }
  bool ok = false;
  if (pOther) {
    // The filter picture is resized in a private copy: the other holder keeps its own pixels.
    std::unique_ptr<CImageData> filter = pOther->Clone();
    // The clone shares its image with pOther, so Unshare is what makes the private copy; resizing
    // without it would change the other holder's picture.
    if (filter && filter->Unshare() && filter->m_pBitmap->Resize(target.Width(), target.Height(), 2))
      ok = Combine(target.left, target.top, target.Width(), target.Height(), filter.get(), 0, 0, mode);
  }
  m_bSaveInside = TRUE;
  return ok;
}

void CImageData::FloodFill(int x, int y, COLORREF oldColor, COLORREF newColor) {
  // Only the three colour bytes are compared; flags in the top byte of a COLORREF would prevent a
  // match.
  oldColor &= 0xFFFFFF;
  newColor &= 0xFFFFFF;
  if (oldColor == newColor) return;
  if (!m_pBitmap || !Unshare() || !m_pBitmap->IsLoaded()) return;
  CImageBitmap& image = *m_pBitmap;
  const int W = image.GetWidth(), H = image.GetHeight();
  ImgBitmap& bits = image.GetBitmapHandle();
  // Rows can be addressed directly only with whole bytes per channel and when the bitmap's size
  // agrees with the reported one. Other pictures take the slower path through GetPixel and
  // SetPixel.
  if ((bits.BitsPerPixel == 24 || bits.BitsPerPixel == 32) && bits.Width == W && bits.Height == H) {
    FillTrueColour(x, y, oldColor, newColor);
    image.UpdateInfo();
    m_bSaveInside = TRUE;
    return;
  }
  // A palette image may store the new colour as the entry of the old one; the visited mask keeps
  // such pixels from being seeded again, so the fill always ends.
  std::vector<bool> visited(static_cast<size_t>(W) * H);
  auto fillable = [&](int px, int py) {
    return !visited[static_cast<size_t>(py) * W + px] && image.GetPixel(px, py) == oldColor;
  };
  auto fill = [&](int px, int py) {
    visited[static_cast<size_t>(py) * W + px] = true;
    image.SetPixel(px, py, newColor);
  };
  m_seedStack.clear();
  m_seedStack.push_back(CPoint(x, y));
  // Each seed is widened to a horizontal span, then the rows above and below are searched for runs
  // of the old colour. An explicit stack replaces recursion, whose depth would grow with the area.
  while (!m_seedStack.empty()) {
    const POINT seed = m_seedStack.back();
    m_seedStack.pop_back();
    // Covers the caller's starting point too, which may lie outside the picture.
    if (seed.x < 0 || seed.x >= W || seed.y < 0 || seed.y >= H) continue;
    int left = seed.x;
    while (left >= 0 && fillable(left, seed.y)) fill(left--, seed.y);
    int right = seed.x + 1;
    while (right < W && fillable(right, seed.y)) fill(right++, seed.y);
    // The loops stop one pixel too far: a seed at 5 that fills 5, 4 and 3 leaves left at 2, so the
    // span begins at 3.
    m_spanLeft = CPoint(left + 1, seed.y);
    m_spanRight = CPoint(right - 1, seed.y);
    // A seed whose run was filled in the meantime gives a left end one beyond the right end.
    if (m_spanLeft.x > m_spanRight.x) continue;
    for (const int row : {seed.y - 1, seed.y + 1}) {
      if (row < 0 || row >= H) continue;
      for (int px = m_spanLeft.x; px <= m_spanRight.x;) {
        if (!fillable(px, row)) {
          ++px;
          continue;
        }
        // One seed per run is enough, because the run is widened in both directions when it is
        // taken from the stack. The loop below skips the rest of it.
        m_seedStack.push_back(CPoint(px, row));
        while (px <= m_spanRight.x && fillable(px, row)) ++px;
      }
    }
  }
  image.UpdateInfo();
  m_bSaveInside = TRUE;
}

void CImageData::FillTrueColour(int x, int y, COLORREF oldColor, COLORREF newColor) {
  // A true-colour pixel given the new colour never matches the old one again, so no pixel is
  // visited twice: each span is filled in place, and the rows above and below are seeded from it.
  ImgBitmap& b = m_pBitmap->GetBitmapHandle();
  // The caller guarantees 24 or 32 bits and two different colours without a top byte; equal
  // colours would keep matching and seed the same rows over and over.
  const int W = b.Width, H = b.Height, bpp = b.BitsPerPixel / 8;
  // Packed in the order of the bytes in a row, blue lowest, so RGB(1, 2, 3) becomes 0x010203.
  const uint32_t oldBgr = static_cast<uint32_t>(GetBValue(oldColor)) | (GetGValue(oldColor) << 8) |
                          (static_cast<uint32_t>(GetRValue(oldColor)) << 16);
  const uint8_t nb = GetBValue(newColor), ng = GetGValue(newColor), nr = GetRValue(newColor);
  // Rows are counted top-down, as the picture is seen.
  auto row = [&](int py) { return b.Row(b.RowOrder == IMG_BOTTOM_UP ? H - 1 - py : py); };
  auto isOld = [&](const uint8_t* r, int px) {
    const uint8_t* q = r + static_cast<size_t>(px) * bpp;
    return (q[0] | (q[1] << 8) | (static_cast<uint32_t>(q[2]) << 16)) == oldBgr;
  };
  m_seedStack.clear();
  m_seedStack.push_back(CPoint(x, y));
  while (!m_seedStack.empty()) {
    const POINT seed = m_seedStack.back();
    m_seedStack.pop_back();
    if (seed.x < 0 || seed.x >= W || seed.y < 0 || seed.y >= H) continue;
    uint8_t* r = row(seed.y);
    // Several seeds may fall into one run; the first fills it and the later ones end here.
    if (!isOld(r, seed.x)) continue;
    int left = seed.x, right = seed.x;
    while (left > 0 && isOld(r, left - 1)) --left;
    while (right + 1 < W && isOld(r, right + 1)) ++right;
    uint8_t* q = r + static_cast<size_t>(left) * bpp;
    // Steps by the pixel size and writes three bytes, so the fourth byte of a 32-bit pixel is
    // kept.
    for (int px = left; px <= right; ++px, q += bpp) q[0] = nb, q[1] = ng, q[2] = nr;
    m_spanLeft = CPoint(left, seed.y);
    m_spanRight = CPoint(right, seed.y);
    for (const int py : {seed.y - 1, seed.y + 1}) {
      if (py < 0 || py >= H) continue;
      const uint8_t* n = row(py);
      for (int px = left; px <= right;) {
        if (!isOld(n, px)) {
          ++px;
          continue;
        }
        m_seedStack.push_back(CPoint(px, py));
        while (px <= right && isOld(n, px)) ++px;
      }
    }
  }
}

// ---- geometry ----------------------------------------------------------------------------------

void CImageData::TakeFrame() { m_pictureFrame = m_pBitmap->GetFrame(); }

bool CImageData::Rotate(int degrees) {
  if (!m_pBitmap) return false;
  // A tiled picture is not turned, and leaving it as it is counts as success.
  if (m_nFillMode == kFillTile) return true;
  if (!Unshare()) return false;
  // The pixels must first take on the proportions of the logical size; turned as they are, they
  // would be stretched along the wrong axes.
  m_pBitmap->FixAspect();
  const bool ok = m_pBitmap->Rotate(degrees, 0);
  // Done whatever the outcome, so that the frame to be stored agrees with the one in the bitmap.
  TakeFrame();
  return ok;
}

bool CImageData::Slant(int horizontal, int vertical) {
  if (!m_pBitmap) return false;
  if (m_nFillMode == kFillTile) return true;
  if (!Unshare()) return false;
  m_pBitmap->FixAspect();
  // Whole degrees become hundredths, so 30 is passed as 3000; the bitmap refuses more than 90
  // degrees either way.
  const bool ok = m_pBitmap->Slant(horizontal * 100, vertical * 100);
  TakeFrame();
  return ok;
}

void CImageData::ScaleWithRect(const CRect& oldRect, const CRect& newRect) {
  // No pixels change here, but the logical size and the frames belong to the image, and a shared
  // one would be rescaled for the other holders too.
  if (!m_pBitmap || !Unshare()) return;
  m_pBitmap->ScaleLogical(oldRect, newRect);
  TakeFrame();
}

bool CImageData::FlipVertical() {
  if (!m_pBitmap || !Unshare()) return false;
  // The pixels change but m_bSaveInside is not set: the stored frame is enough to repeat the flip
  // on a picture read from its file.
  const bool ok = m_pBitmap->FlipVertical();
  TakeFrame();
  return ok;
}

bool CImageData::MirrorHorizontal() {
  if (!m_pBitmap || !Unshare()) return false;
  const bool ok = m_pBitmap->MirrorHorizontal();
  TakeFrame();
  return ok;
}

// ---- storage -----------------------------------------------------------------------------------

void CImageData::Serialize(CArchive& ar) {
  // Both branches must keep the same order and widths of fields. The first word holds the fill
  // mode in bits 0 and 1 and the alpha effect in bit 2, so mode 1 with the effect is 5.
  if (ar.IsStoring()) {
    ar << static_cast<WORD>((m_nFillMode & 3) | (m_bAlphaEffect ? 4 : 0));
    ar << static_cast<WORD>(m_bTransparent) << static_cast<DWORD>(m_crTransparent);
    ar << static_cast<LONG>(m_sizeTile.cx) << static_cast<LONG>(m_sizeTile.cy);
    for (const FramePoint& p : m_pictureFrame) ar << p.x << p.y;
    if (!m_bSaveInside) {
      CMainFrame* pFrame = GetMainFrame();
      // The main window's setting can turn on embedding; the flag then stays set for this holder.
      if (pFrame && pFrame->GetSaveInside()) m_bSaveInside = TRUE;
    }
    ar << static_cast<DWORD>(m_bSaveInside ? 1 : 0);
    if (m_bSaveInside) {
      std::vector<uint8_t> block;
      size_t size = 0;
      // A picture that is absent or cannot be encoded is written as length 0, which the reading
      // branch accepts as no picture.
      if (!m_pBitmap || !m_pBitmap->SaveToMemory(&block, &size)) size = 0;
      ar << static_cast<DWORD>(size);
      if (size > 0) ar.Write(block.data(), static_cast<UINT>(size));
    } else {
      ar << m_strFileName;
    }
    return;
  }

  // The fixed fields are read into locals first, so a corner that is rejected throws before the
  // holder has changed.
  WORD mode = 0, transparent = 0;
  DWORD key = 0, inside = 0;
  LONG tileW = 0, tileH = 0;
  PictureFrame frame{};
  ar >> mode >> transparent >> key >> tileW >> tileH;
  for (FramePoint& p : frame) {
    ar >> p.x >> p.y;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > kMaxFrameCoordinate ||
        std::abs(p.y) > kMaxFrameCoordinate)
      AfxThrowArchiveException(CArchiveException::genericException);
  }
  ar >> inside;
  m_bAlphaEffect = (mode & 4) ? TRUE : FALSE;
  m_nFillMode = mode & 3;
  m_bTransparent = transparent;
  m_crTransparent = key;
  m_sizeTile = CSize(tileW, tileH);
  m_pictureFrame = frame;
  m_bSaveInside = inside ? TRUE : FALSE;
  Release();
  if (m_bSaveInside) {
    DWORD n = 0;
    ar >> n;
    // Checked before the block is allocated, so a damaged length cannot ask for more memory than
    // the archive has bytes.
    if (n > ar.GetBytesRemaining()) AfxThrowArchiveException(CArchiveException::endOfFile);
    if (n > 0) {
      std::vector<uint8_t> block(n);
      if (ar.Read(block.data(), n) != n) AfxThrowArchiveException(CArchiveException::endOfFile);
      // Bytes the decoder cannot read leave an image that is not loaded, which draws nothing.
      auto image = std::make_unique<CImageBitmap>();
      image->LoadFromMemory(block.data(), block.size());
      SetBitmap(std::move(image));
    }
  } else {
    std::string path;
    ar >> path;
    std::string found;
    if (!path.empty() && FindMovedFile(path, &found)) path = found;
    // The place where the file was found replaces the stored path, and the next save writes it.
    m_strFileName = path;
    if (!path.empty()) SetBitmap(std::make_unique<CImageBitmap>(path));
  }
  if (m_pBitmap && !IsBlankFrame(frame)) {
    m_pBitmap->SetStoredFrame(frame);
    // Embedded pixels already contain the turns and flips; only a picture read from its file needs
    // them repeated.
    if (!m_bSaveInside) m_pBitmap->ReplayFrame();
    // The replay moves the frames with rounded angles and sizes, so the exact stored corners are
    // put back after it.
    m_pBitmap->SetFrame(frame);
    m_pBitmap->SetFrameB(frame);
  }
}

// Tries the path itself, then its file name in the current folder, then the name in each direct
// subfolder of the picture folder; the first file that opens wins. pFound may be null and is
// written only on success.
bool CImageData::FindMovedFile(const std::string& path, std::string* pFound) {
  std::string candidate = path;
  const bool hasFolder = LastPathSeparator(path) != std::string::npos;
  // A bare name with neither folder nor drive is looked up in the current folder.
  if (!hasFolder && path.find(':') == std::string::npos) candidate = CurrentFolder() + "\\" + path;
  auto found = [pFound](const std::string& p) {
    if (!OpensForReading(p)) return false;
    if (pFound) *pFound = p;
    return true;
  };
  if (found(candidate)) return true;
  const std::string name = PathFilePart(candidate);
  if (LastPathSeparator(candidate) != std::string::npos && found(CurrentFolder() + "\\" + name)) return true;

  CDrawApp* pApp = GetDrawApp();
  const std::string folder = pApp ? pApp->m_pictureFolder : std::string();
  if (folder.empty()) return false;
  // The folder may be set with or without a final separator, and doubling it is avoided.
  const bool endsInSeparator = IsPathSeparator(folder.back());
  std::vector<std::string> subfolders;
  ListFolders((folder + (endsInSeparator ? "*.*" : "\\*.*")).c_str(), &subfolders);
  const std::string base = endsInSeparator ? folder : folder + "\\";
  const std::string tail = hasFolder ? PathFilePart(path) : path;
  // The subfolders are searched one level deep, and the picture folder itself is not tried.
  for (const std::string& sub : subfolders)
    if (found(base + sub + "\\" + tail)) return true;
  return false;
}
