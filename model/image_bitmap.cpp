// The raster picture: construction, copies, loading, saving, painting and compositing. The geometric
// and colour operations are in image_bitmap_geometry.cpp.
#include "model/image_bitmap.h"

#include <algorithm>
#include <cmath>

#include "platform/base/path.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/preview_dc.h"
#include "platform/imaging/img_color.h"
#include "platform/imaging/img_dib.h"
#include "platform/imaging/img_display.h"
#include "platform/imaging/img_file.h"
#include "platform/imaging/img_geometry.h"
#include "platform/imaging/img_paint.h"
#include "platform/imaging/img_scan.h"
#include "platform/qpx/qpx_preview.h"

namespace {

// Toolkit format codes of the saved types, 0 for the types that are not saved.
int SaveFormatOfType(int type) {
  // Types 1 to 15 can all be recognised by GetImageType, but those without a case here, such as
  // GIF and QPX, give 0, which SaveFile turns into a refusal.
  switch (type) {
    case CImageBitmap::kTypeBmp:
      return IMG_FILE_BMP;
    case CImageBitmap::kTypePng:
      return IMG_FILE_PNG;
    case CImageBitmap::kTypePcx:
      return IMG_FILE_PCX;
    case CImageBitmap::kTypeTga:
      return IMG_FILE_TGA;
    case CImageBitmap::kTypeJpg:
      return IMG_FILE_JPEG;
    case CImageBitmap::kTypePsd:
      return IMG_FILE_PSD;
    case CImageBitmap::kTypeTif:
      return IMG_FILE_TIFF;
    case CImageBitmap::kTypeWmf:
      return IMG_FILE_WMF;
    default:
      return 0;
  }
}

// The display-mode bits a paint sets (their meaning is the toolkit's; only resampling acts here).
constexpr UINT kModeBit1 = 1, kModeBit4 = 4, kModeBit8 = 8, kModeBit16 = 16, kModeBit64 = 64,
               kModeBit128 = 128;

// Saves the toolkit's display mode and puts it back when the paint ends.
class DisplayModeScope {
 public:
  DisplayModeScope() : saved_(ImgGetDisplayMode()) {}
  ~DisplayModeScope() { ImgSetDisplayMode(~0u, saved_); }
  // A copy would put the saved mode back a second time, possibly in the middle of a later paint,
  // so copying is ruled out.
  DisplayModeScope(const DisplayModeScope&) = delete;
  DisplayModeScope& operator=(const DisplayModeScope&) = delete;

 private:
  UINT saved_;
};

// A band's banding factor: 1 when both sides are at most 1000 pixels, 5 when either exceeds 2000.
int BandFactor(int width, int height) {
  // Sides between the two limits give 4: 1000 x 1000 gives 1, 1500 x 800 gives 4 and 2001 x 10
  // gives 5. PrintBands multiplies two such factors, so it makes between 1 and 25 bands.
  if (width > 2000 || height > 2000) return 5;
  if (width <= 1000 && height <= 1000) return 1;
  return 4;
}

RECT ToRect(const CRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Works on normalized copies because a mirrored destination has its edges swapped. The comparison
// is strict, so rectangles that merely touch, such as 0..10 and 10..20, do not intersect.
bool Intersects(const CRect& a, const CRect& b) {
  CRect n = a, m = b;
  n.NormalizeRect();
  m.NormalizeRect();
  return std::max(n.left, m.left) < std::min(n.right, m.right) &&
         std::max(n.top, m.top) < std::min(n.bottom, m.bottom);
}

// Whether the 8-bit alpha image holds at least two different values.
bool AlphaVaries(const ImgBitmap& alpha) {
  // Without this guard Row(0)[0] would read from an empty image. A plane with one value throughout
  // ends in false, which makes UpdateInfo treat the picture as having no alpha.
  if (!alpha.Allocated || alpha.Width <= 0 || alpha.Height <= 0) return false;
  const uint8_t first = alpha.Row(0)[0];
  for (int y = 0; y < alpha.Height; ++y) {
    const uint8_t* row = alpha.Row(y);
    for (int x = 0; x < alpha.Width; ++x)
      if (row[x] != first) return true;
  }
  return false;
}

}  // namespace

CImageBitmap::CImageBitmap() { ImgInitBitmap(&m_bitmap); }

// Delegating first means the bitmap is initialised before Reload tests Allocated. The result of
// Reload is dropped here, so a caller learns of a failed load from IsLoaded.
CImageBitmap::CImageBitmap(const std::string& path) : CImageBitmap() { Reload(path); }

CImageBitmap::~CImageBitmap() { FreeBitmap(); }

// Releases the pixels only. The load status and the cached facts stay as they were, so each caller
// sets the status itself and has UpdateInfo run afterwards.
void CImageBitmap::FreeBitmap() {
  if (m_bitmap.Allocated) ImgFreeBitmap(&m_bitmap);
}

int CImageBitmap::GetImageType(const std::string& path) {
  // The position plus one is the type code, so .BMP gives 1 and .QPX gives 15. Reordering the
  // table, or adding to it without raising the 15 used here and in the range checks, changes what
  // loading and saving accept.
  static constexpr const char* kExtensions[] = {".BMP", ".PNG", ".PCD", ".PCX", ".TGA",
                                                ".JPG", ".PSD", ".TIF", ".WMF", ".GIF",
                                                ".CUR", ".PCT", ".ICO", ".DCX", ".QPX"};
  // Keeps size() - 4 from wrapping below zero. Only the last four characters are compared, so
  // "a.jpg" gives 6 while "a.jpeg" ends in "JPEG" and gives -1.
  if (path.size() < 4) return -1;
  const std::string tail = ToUpperAscii(std::string_view(path).substr(path.size() - 4));
  for (int i = 0; i < 15; ++i)
    if (tail == kExtensions[i]) return i + 1;
  return -1;
}

// ---- copies ------------------------------------------------------------------------------------

std::unique_ptr<CImageBitmap> CImageBitmap::Clone() const {
  if (!IsLoaded()) return nullptr;
  auto copy = std::make_unique<CImageBitmap>();
  if (!copy->CopyFrom(m_bitmap)) return nullptr;
  return copy;
}

std::unique_ptr<CImageBitmap> CImageBitmap::CloneRect(int left, int top, int right, int bottom) const {
  if (!IsLoaded()) return nullptr;
  NormalizePixelRect(&left, &top, &right, &bottom);
  // Widens a rectangle of at most one pixel by one on both sides: 10..11 becomes 9..12 and 10..10
  // becomes 9..11. CompositeOver repeats these steps for the alpha image, so a change here must be
  // made there too.
  if (right - left <= 1) --left, ++right;
  if (bottom - top <= 1) --top, ++bottom;
  ImgBitmap part;
  if (ImgCopyBitmapRect(&part, m_bitmap, left, top, right - left, bottom - top) != IMG_SUCCESS)
    return nullptr;
  auto copy = std::make_unique<CImageBitmap>();
  if (!copy->CopyFrom(part)) return nullptr;
  return copy;
}

bool CImageBitmap::CopyFrom(const ImgBitmap& bitmap) {
  // Copying the picture onto itself must stop here, since FreeBitmap would release the source
  // before it is read. For other sources the former picture is gone before the copy starts, so a
  // failed copy leaves no picture.
  if (&bitmap == &m_bitmap) return IsLoaded();
  FreeBitmap();
  m_nLoadStatus = ImgCopyBitmap(&m_bitmap, bitmap) == IMG_SUCCESS ? 1 : -1;
  if (!IsLoaded()) return false;
  return FinishLoad();
}

// ---- loading -----------------------------------------------------------------------------------

// After a successful load: top-down rows, fresh facts and reset frames.
bool CImageBitmap::FinishLoad() {
  // PaintBanded and CompositeOver still test RowOrder for themselves instead of relying on this
  // turn.
  if (m_bitmap.RowOrder != IMG_TOP_DOWN) ImgChangeRowOrder(&m_bitmap, IMG_TOP_DOWN);
  UpdateInfo();
  ResetFrames();
  return true;
}

// The extension decides whether a file is accepted and whether the QPX reader or the toolkit loads
// it; the toolkit is not told the type. The former picture is released and the status set to -1
// before anything is tried, so every early exit reports a failure.
bool CImageBitmap::LoadByType(const std::string& path) {
  FreeBitmap();
  m_nLoadStatus = -1;
  m_bHasAlpha = FALSE;
  const int type = GetImageType(path);
  if (type < 1 || type > 15) {
    UpdateInfo();
    return false;
  }
  const std::string resolved = ResolvePath(path);
  if (type == kTypeQpx) {
    // The QPX preview call reports success with a value other than 0, unlike the toolkit calls,
    // which are compared with IMG_SUCCESS.
    if (GetQpxPreview(resolved, &m_bitmap) != 0 && m_bitmap.Allocated) m_nLoadStatus = 1;
    if (IsLoaded()) {
      ImgBitmap alpha;
      ImgInitBitmap(&alpha);
      int percent = 0;
      // The alpha is optional: without it the preview still counts as loaded. A percentage of 75
      // becomes a factor of 0.75. The plane is inverted because CompositeOver takes 255 as fully
      // picture and 0 as fully background. It has to be attached before FinishLoad, where
      // UpdateInfo looks for it.
      if (GetQpxAlpha(resolved, &alpha, this, &percent) == 1 && alpha.Allocated) {
        m_fAlphaFactor = static_cast<float>(percent * 0.01);
        ImgInvertBitmap(&alpha);
        ImgSetAlpha(&m_bitmap, alpha);
      }
    }
  } else {
    m_nLoadStatus = ImgLoadFile(resolved, &m_bitmap, 0, IMG_ORDER_BGR) == IMG_SUCCESS ? 1 : -1;
  }
  if (!IsLoaded()) {
    // A failed load may have left a partly filled bitmap. Releasing it first lets UpdateInfo set
    // the size, depth and colour facts to 0.
    FreeBitmap();
    UpdateInfo();
    return false;
  }
  return FinishLoad();
}

// Three names for one path. Each replaces the present picture even when the new file cannot be
// loaded.
bool CImageBitmap::LoadFile(const std::string& path) { return LoadByType(path); }
bool CImageBitmap::Reload(const std::string& path) { return LoadByType(path); }
bool CImageBitmap::ReloadFile(const std::string& path) { return LoadByType(path); }

bool CImageBitmap::LoadFromMemory(const uint8_t* data, size_t size) {
  FreeBitmap();
  m_nLoadStatus = -1;
  // There is no name to take a type from, so the toolkit gets just the bytes. Null or empty data
  // fails here, after the former picture has been released.
  if (data && size > 0 && ImgLoadMemory(data, size, &m_bitmap, 0, IMG_ORDER_BGR) == IMG_SUCCESS)
    m_nLoadStatus = 1;
  if (!IsLoaded()) {
    FreeBitmap();
    UpdateInfo();
    return false;
  }
  return FinishLoad();
}

bool CImageBitmap::FromDDB(CDC* dc, HBITMAP bitmap) {
  // Converting into a local bitmap first keeps the present picture when the conversion fails.
  // Acquire and Create work the same way, while the file and memory loaders release the picture up
  // front.
  ImgBitmap converted;
  if (ImgConvertFromDDB(&converted, dc, bitmap, nullptr) != IMG_SUCCESS) return false;
  FreeBitmap();
  m_bitmap = std::move(converted);
  m_nLoadStatus = 1;
  return FinishLoad();
}

bool CImageBitmap::Acquire(CWnd* window) {
  // A scan that delivers no rows is no picture.
  ImgBitmap scanned;
  // Set beforehand so that a scan which succeeds without touching the height is still seen as
  // having delivered no rows.
  scanned.Height = 0;
  if (ImgScanAcquire(&scanned, window) != IMG_SUCCESS || scanned.Height == 0 || !scanned.Allocated)
    return false;
  FreeBitmap();
  m_bitmap = std::move(scanned);
  m_nLoadStatus = 1;
  if (m_bitmap.RowOrder != IMG_TOP_DOWN) ImgChangeRowOrder(&m_bitmap, IMG_TOP_DOWN);
  UpdateInfo();
  return true;
}

bool CImageBitmap::Create(int width, int height, int bitsPerPixel, int colorOrder) {
  ImgBitmap created;
  if (ImgCreateBitmap(&created, width, height, bitsPerPixel, colorOrder) != IMG_SUCCESS) return false;
  FreeBitmap();
  m_bitmap = std::move(created);
  m_nLoadStatus = 1;
  return FinishLoad();
}

// Loads the whole picture to measure it, which costs far more than reading a header. The output
// pointers may be null, and nothing is written to them when the load fails.
bool CImageBitmap::GetFileInfo(const std::string& path, int* width, int* height, UINT* colors) {
  CImageBitmap image;
  if (!image.LoadFile(path)) return false;
  if (width) *width = image.GetWidth();
  if (height) *height = image.GetHeight();
  if (colors) *colors = image.GetColorCount();
  return true;
}

bool CImageBitmap::ReadFileInfo(const std::string& path, int* width, int* height, UINT* colors) {
  const int type = GetImageType(path);
  if (type < 1 || type > 15) return false;
  // A GIF is measured by loading it in full and a QPX file by its preview; the remaining types go
  // through ImgGetFileInfo, without their pixels being loaded into an image.
  if (type == kTypeGif) return GetFileInfo(path, width, height, colors);
  const std::string resolved = ResolvePath(path);
  if (type == kTypeQpx) {
    ImgBitmap preview;
    ImgInitBitmap(&preview);
    if (GetQpxPreview(resolved, &preview) == 0 || !preview.Allocated) return false;
    if (width) *width = preview.Width;
    if (height) *height = preview.Height;
    return true;
  }
  ImgFileInfo info;
  if (ImgGetFileInfo(resolved, &info) != IMG_SUCCESS) return false;
  if (width) *width = info.Width;
  if (height) *height = info.Height;
  // 1 << 32 and beyond do not fit; true colour reports 0 colours as the data model does.
  if (colors) *colors = info.BitsPerPixel >= 1 && info.BitsPerPixel < 32 ? 1u << info.BitsPerPixel : 0u;
  return true;
}

// ---- saving ------------------------------------------------------------------------------------

bool CImageBitmap::SaveFile(const std::string& path, int type, int depthCode, int quality) {
  if (!IsLoaded()) return false;
  if (type == -1) type = GetImageType(path);
  if (type < 1 || type > 15) return false;
  int bits = m_nBitsPerPixel;
  bool grey = false;
  // Codes -1 to 3 are choices, and other values are themselves the bit count. So 1 means 8-bit
  // grey, not one bit (that is 0), while 4 saves with 4 bits.
  switch (depthCode) {
    case -1:
      bits = m_nBitsPerPixel;
      break;
    case 0:
      bits = 1;
      break;
    case 1:
      bits = 8, grey = true;
      break;
    case 2:
      bits = 8;
      break;
    case 3:
      bits = 24;
      break;
    default:
      bits = depthCode;
      break;
  }
  // Both are set before the file is written, so they describe the last save asked for. The name is
  // kept as it was passed in, not in the resolved form that ImgSaveFile receives.
  m_nSavedType = type;
  m_pszSavedName = path;
  const int format = SaveFormatOfType(type);
  if (format == 0) return false;
  // JPEG overrides the depth code. The grey choice still takes effect, because it converts the
  // pixels before they are written with 24 bits.
  if (format == IMG_FILE_JPEG) bits = 24;
  // The grey conversion works on a copy: saving a grey file must not take the colours out of the
  // picture the document keeps.
  const ImgBitmap* source = &m_bitmap;
  CImageBitmap greyCopy;
  if (grey) {
    // If either step fails, source still points to the picture itself and the file is written from
    // the unconverted pixels.
    if (greyCopy.CopyFrom(m_bitmap) && greyCopy.ToGrayscale()) source = &greyCopy.m_bitmap;
  }
  return ImgSaveFile(ResolvePath(path), *source, format, bits, format == IMG_FILE_JPEG ? quality : 0) ==
         IMG_SUCCESS;
}

bool CImageBitmap::SaveToMemory(std::vector<uint8_t>* block, size_t* size) const {
  // The outputs are emptied before any check, so a failure leaves a size of 0 and, where a block
  // was given, an empty one.
  if (size) *size = 0;
  if (!block) return false;
  block->clear();
  if (!IsLoaded()) return false;
  // m_bHasAlpha is true only for a plane whose values differ, so a picture with uniform alpha is
  // written as plain 24-bit PNG. With varying alpha the picture keeps its own depth.
  const int rc = m_bHasAlpha ? ImgSaveMemory(block, m_bitmap, IMG_FILE_PNG_ALPHA, m_nBitsPerPixel, -5)
                             : ImgSaveMemory(block, m_bitmap, IMG_FILE_PNG, 24, 0);
  if (rc != IMG_SUCCESS) {
    block->clear();
    return false;
  }
  if (size) *size = block->size();
  return true;
}

// ---- painting ----------------------------------------------------------------------------------

std::unique_ptr<CPalette> CImageBitmap::CreatePaintPalette(CDC* dc) const {
  if (!IsLoaded()) return nullptr;
  HPALETTE handle = nullptr;
  // A null result means either a failure or no palette to select; Paint and PaintThumbnail then
  // simply paint without one.
  if (ImgCreatePaintPalette(dc, m_bitmap, &handle) != IMG_SUCCESS || !handle) return nullptr;
  auto palette = std::make_unique<CPalette>();
  palette->Attach(handle);
  return palette;
}

std::vector<PrintBand> CImageBitmap::PrintBands(int imageWidth, int imageHeight, const CRect& dest,
                                                bool bottomUp) {
  std::vector<PrintBand> bands;
  if (imageWidth <= 0 || imageHeight <= 0) return bands;
  // A 1500 x 800 picture printed at 2500 x 1200 gives 4 * 5 = 20 bands. The destination counts by
  // absolute size because a mirrored one has negative sides.
  const int n =
      BandFactor(imageWidth, imageHeight) * BandFactor(std::abs(dest.Width()), std::abs(dest.Height()));
  // The products with the band index are formed in 64 bits, since a large height times up to 25
  // could overflow an int. H keeps its sign, so the bands of a flipped destination run the other
  // way.
  const int64_t h = imageHeight, H = dest.Height();
  // Rounded up so that neighbouring bands overlap rather than leave a gap. With 10 rows and 4
  // bands, each has 3 rows and they start at 0, 2, 5 and 7; the last ends exactly at row 10.
  const int rows = static_cast<int>((h + n - 1) / n);
  for (int i = 0; i < n; ++i) {
    PrintBand band;
    band.sourceTop = static_cast<int>(h * i / n);
    band.sourceRows = rows;
    // The extra pixel covers seams that rounding could open between bands: a height of 100 from 0
    // in 4 bands gives 0..26, 25..51, 50..76 and 75..101. In a bottom-up picture row 0 is the
    // lowest line, so the first band goes to the bottom of the destination and the rest stack
    // upwards.
    if (!bottomUp)
      band.dest = CRect(dest.left, static_cast<int>(dest.top + H * i / n), dest.right,
                        static_cast<int>(dest.top + H * (i + 1) / n + 1));
    else
      band.dest = CRect(dest.left, static_cast<int>(dest.bottom - H * (i + 1) / n - 1), dest.right,
                        static_cast<int>(dest.bottom - H * i / n));
    bands.push_back(band);
  }
  return bands;
}

bool CImageBitmap::PaintBanded(CDC* dc, const CRect& dest, const CRect* clip) {
  // Each band lives in its own temporary bitmap only while it is painted, so a large picture never
  // needs a second full-size copy on its way to the printer.
  const bool bottomUp = m_bitmap.RowOrder == IMG_BOTTOM_UP;
  const RECT clipRect = clip ? ToRect(*clip) : RECT{};
  bool ok = true;
  for (const PrintBand& band : PrintBands(m_bitmap.Width, m_bitmap.Height, dest, bottomUp)) {
    // Skipping here saves copying rows that the clip would hide anyway.
    if (clip && !Intersects(band.dest, *clip)) continue;
    ImgBitmap part;
    if (ImgCopyBitmapRect(&part, m_bitmap, 0, band.sourceTop, m_bitmap.Width, band.sourceRows) !=
        IMG_SUCCESS) {
      // A band that fails does not stop the others; the page gets what can be painted and the
      // caller gets false.
      ok = false;
      continue;
    }
    const RECT target = ToRect(band.dest);
    if (ImgPaintDC(dc, part, nullptr, &target, clip ? &clipRect : nullptr, SRCCOPY) != IMG_SUCCESS)
      ok = false;
  }
  return ok;
}

bool CImageBitmap::Paint(CDC* dc, CRect dest, const CRect* clip) {
  if (!IsLoaded() || !dc) return false;
  DisplayModeScope mode;
  const bool printing = dc->IsPrinting();
  int savedState = 0;
  if (printing) {
    savedState = dc->SaveDC();
    // Printing starts from a mode with all bits cleared, whatever the application has set.
    // DisplayModeScope puts the former mode back on return.
    ImgSetDisplayMode(~0u, 0);
  } else {
    ImgSetDisplayMode(kModeBit8 | kModeBit4 | kModeBit1, kModeBit8 | kModeBit4 | kModeBit1);
    ImgSetDisplayMode(kModeBit64, 0);
    ImgSetDisplayMode(kModeBit16, kModeBit16);
    ImgSetDisplayMode(kModeBit128, kModeBit128);
  }
  // The palette is held in a member so that it outlives its selection into the DC.
  m_pPaintPalette = CreatePaintPalette(dc);
  CPalette* previous = nullptr;
  if (m_pPaintPalette) {
    previous = dc->SelectPalette(m_pPaintPalette.get(), TRUE);
    dc->RealizePalette();
  }

  bool ok = true;
  const RECT target = ToRect(dest);
  // Tested before printing, so a preview DC takes this path whatever IsPrinting returns. The
  // picture goes through a device bitmap and StretchBlt instead of the banded painter.
  if (dynamic_cast<CPreviewDC*>(dc)) {
    HBITMAP ddb = nullptr;
    ok = ImgConvertToDDB(m_bitmap, dc, &ddb) == IMG_SUCCESS && ddb;
    if (ok) {
      CDC memory;
      memory.CreateCompatibleDC(dc);
      CBitmap* device = CBitmap::FromHandle(ddb);
      CBitmap* old = memory.SelectObject(device);
      // Comparing the selected bitmap with the device one catches a failed SelectObject, after
      // which StretchBlt would copy from the wrong bitmap.
      ok = memory.GetCurrentBitmap() == device &&
           dc->StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), &memory, 0, 0, m_bitmap.Width,
                          m_bitmap.Height, SRCCOPY);
      // The old bitmap goes back first because GDI does not delete a bitmap that is still selected
      // into a DC.
      if (old) memory.SelectObject(old);
      memory.DeleteDC();
      DeleteObject(ddb);
    }
  } else if (printing) {
    ok = PaintBanded(dc, dest, clip);
  } else {
    const RECT clipRect = clip ? ToRect(*clip) : RECT{};
    ok = ImgPaintDC(dc, m_bitmap, nullptr, &target, clip ? &clipRect : nullptr, SRCCOPY) == IMG_SUCCESS;
  }

  if (m_pPaintPalette) {
    // The palette must be out of the DC before it is deleted, as GDI objects should not be
    // destroyed while selected.
    if (previous) dc->SelectPalette(previous, TRUE);
    m_pPaintPalette->DeleteObject();
    m_pPaintPalette.reset();
  }
  if (printing) dc->RestoreDC(savedState);
  return ok;
}

// Paints the source part of the picture rather than all of it, with its own display bits: 16 is
// cleared here, where Paint sets it for the screen. There is no separate way for printers or
// previews.
bool CImageBitmap::PaintThumbnail(CDC* dc, const CRect& dest, const CRect& source) {
  if (!IsLoaded() || !dc) return false;
  DisplayModeScope mode;
  ImgSetDisplayMode(kModeBit1 | kModeBit128, kModeBit1 | kModeBit128);
  ImgSetDisplayMode(kModeBit16 | kModeBit64, 0);
  m_pPaintPalette = CreatePaintPalette(dc);
  CPalette* previous = nullptr;
  if (m_pPaintPalette) {
    previous = dc->SelectPalette(m_pPaintPalette.get(), TRUE);
    dc->RealizePalette();
  }
  const RECT target = ToRect(dest), src = ToRect(source);
  const bool ok = ImgPaintDC(dc, m_bitmap, &src, &target, nullptr, SRCCOPY) == IMG_SUCCESS;
  if (m_pPaintPalette) {
    if (previous) dc->SelectPalette(previous, TRUE);
    m_pPaintPalette->DeleteObject();
    m_pPaintPalette.reset();
  }
  return ok;
}

bool CImageBitmap::PaintTransparent(CDC* dc, CRect dest, COLORREF key, const CRect* clip) {
  if (!IsLoaded() || !dc) return false;
  const RECT target = ToRect(dest);
  const RECT clipRect = clip ? ToRect(*clip) : RECT{};
  const RECT* clipPtr = clip ? &clipRect : nullptr;
  // Drops the high byte, which RGB() always leaves 0; otherwise the palette comparison below could
  // never match.
  key &= 0xFFFFFF;
  if (!dc->IsPrinting()) return ImgPaintTransparentDC(dc, m_bitmap, &target, clipPtr, key) == IMG_SUCCESS;

  const int bits = m_bitmap.BitsPerPixel;
  // The mask is built only for these depths; a picture of another depth, such as 1 or 16 bits, is
  // painted without transparency.
  if (bits != 4 && bits != 8 && bits != 24 && bits != 32) return Paint(dc, dest, nullptr);
  // A printer has no pixels to leave alone: a mask (white where the key is) clears the picture's
  // area except the key, then the picture with its key pixels black is painted over it.
  ImgBitmap mask, picture;
  if (bits == 4 || bits == 8) {
    if (ImgCopyBitmap(&mask, m_bitmap) != IMG_SUCCESS || ImgCopyBitmap(&picture, m_bitmap) != IMG_SUCCESS)
      return false;
    // Only the palettes change and the pixel indexes stay, so every pixel using a key entry
    // follows, even when several entries hold the key colour. The match is exact, unlike the one
    // for 24 bits.
    for (size_t i = 0; i < m_bitmap.Palette.size(); ++i) {
      const ImgPaletteEntry& e = m_bitmap.Palette[i];
      const bool isKey = RGB(e.red, e.green, e.blue) == key;
      mask.Palette[i] = isKey ? ImgPaletteEntry{255, 255, 255, 0} : ImgPaletteEntry{0, 0, 0, 0};
      if (isKey) picture.Palette[i] = ImgPaletteEntry{0, 0, 0, 0};
    }
  } else {
    // Both images are brought to 24 bits so that the loop can step 3 bytes a pixel. The mask is
    // copied after the conversion and therefore has the same layout.
    if (ImgCopyBitmap(&picture, m_bitmap) != IMG_SUCCESS ||
        ImgColorResBitmap(&picture, 24, 0) != IMG_SUCCESS || ImgCopyBitmap(&mask, picture) != IMG_SUCCESS)
      return false;
    const int kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    for (int y = 0; y < picture.Height; ++y) {
      uint8_t* p = picture.Row(y);
      uint8_t* m = mask.Row(y);
      for (int x = 0; x < picture.Width; ++x, p += 3, m += 3) {
        // The bytes run blue, green, red. Each channel may differ from the key by up to 9: a key
        // value of 200 matches 191 to 209.
        const bool isKey = std::abs(p[0] - kb) < 10 && std::abs(p[1] - kg) < 10 && std::abs(p[2] - kr) < 10;
        const uint8_t v = isKey ? 255 : 0;
        m[0] = m[1] = m[2] = v;
        if (isKey) p[0] = p[1] = p[2] = 0;
      }
    }
  }
  const int savedState = dc->SaveDC();
  // In GDI, COLORONCOLOR drops surplus rows without mixing colours, while HALFTONE averages them.
  dc->SetStretchBltMode(bits <= 8 ? COLORONCOLOR : HALFTONE);
  // The order matters. Where the key is, AND with white keeps the paper and OR with black adds
  // nothing; elsewhere AND with black clears the paper and OR puts the picture in. Run the other
  // way round, the mask would wipe out the picture just painted.
  const bool ok = ImgPaintDC(dc, mask, nullptr, &target, clipPtr, SRCAND) == IMG_SUCCESS &&
                  ImgPaintDC(dc, picture, nullptr, &target, clipPtr, SRCPAINT) == IMG_SUCCESS;
  dc->RestoreDC(savedState);
  return ok;
}

bool CImageBitmap::CompositeOver(CImageBitmap* background, const CRect* part) const {
  // Without varying alpha nothing is blended and the result is false, so the caller has to draw
  // the picture another way.
  if (!m_bHasAlpha || !IsLoaded() || !background || !background->IsLoaded()) return false;
  ImgBitmap alpha;
  if (ImgGetAlpha(m_bitmap, &alpha) != IMG_SUCCESS) return false;
  ImgBitmap copy;
  if (part) {
    std::unique_ptr<CImageBitmap> piece = CloneRect(part->left, part->top, part->right, part->bottom);
    if (!piece) return false;
    // The alpha image is trimmed to the rectangle the copy was actually taken from.
    int l = part->left, t = part->top, r = part->right, b = part->bottom;
    NormalizePixelRect(&l, &t, &r, &b);
    if (r - l <= 1) --l, ++r;
    if (b - t <= 1) --t, ++b;
    if (ImgTrimBitmap(&alpha, l, t, r - l, b - t) != IMG_SUCCESS) return false;
    // The pixels are moved out rather than copied again, and the status is set to -1 so that the
    // piece no longer counts as loaded.
    copy = std::move(piece->m_bitmap);
    piece->m_nLoadStatus = -1;
  } else if (ImgCopyBitmap(&copy, m_bitmap) != IMG_SUCCESS) {
    return false;
  }
  ImgBitmap& back = background->m_bitmap;
  // Widening the alpha to 24 bits gives it three bytes a pixel, so one index serves all three
  // images in the blend. The background is converted in place and stays 24-bit, even if a later
  // step fails.
  if (ImgColorResBitmap(&alpha, 24, 0) != IMG_SUCCESS || ImgColorResBitmap(&copy, 24, 0) != IMG_SUCCESS ||
      ImgColorResBitmap(&back, 24, 0) != IMG_SUCCESS)
    return false;
  // The picture is stretched to the background's size, never the reverse, so the background
  // decides the size of the result.
  if ((copy.Width != back.Width || copy.Height != back.Height) &&
      (ImgResizeBitmap(&copy, back.Width, back.Height, 0) != IMG_SUCCESS ||
       ImgResizeBitmap(&alpha, back.Width, back.Height, 0) != IMG_SUCCESS))
    return false;
  if (back.RowOrder != IMG_TOP_DOWN) ImgChangeRowOrder(&back, IMG_TOP_DOWN);
  if (copy.RowOrder != IMG_TOP_DOWN) ImgChangeRowOrder(&copy, IMG_TOP_DOWN);
  if (alpha.RowOrder != IMG_TOP_DOWN) ImgChangeRowOrder(&alpha, IMG_TOP_DOWN);
  for (int y = 0; y < back.Height; ++y) {
    uint8_t* d = back.Row(y);
    const uint8_t* s = copy.Row(y);
    const uint8_t* a = alpha.Row(y);
    for (int i = 0; i < back.Width * 3; ++i) {
      // The alpha byte is the picture's share: background 100, picture 200 and alpha 128 give
      // about 150.2, stored as 150. Alpha 0 leaves the background byte as it is and 255 replaces
      // it.
      const double f = a[i] / 255.0;
      d[i] = static_cast<uint8_t>(d[i] * (1 - f) + s[i] * f);
    }
  }
  // The background may have changed its depth, so its cached facts are taken again.
  background->UpdateInfo();
  return true;
}

bool CImageBitmap::CompositePart(CImageBitmap* background, const CRect& whole, const CRect& part) const {
  if (whole == part) return CompositeOver(background, nullptr);
  // A whole rectangle without width or height maps no part of the picture.
  if (whole.Width() == 0 || whole.Height() == 0) return false;
  const double W = m_nWidth, H = m_nHeight;
  // Maps a position inside the whole rectangle to a pixel: with a picture 200 wide and a whole
  // running from 100 with width 400, position 150 gives 200 * 50 / 400 + 0.5 = 25.5, so pixel 25.
  // The clamp comes before the cast because converting a double beyond the int range is undefined.
  auto map = [](double size, int v, int origin, int extent) {
    return static_cast<int>(std::clamp(size * (v - origin) / extent + 0.5, -1e9, 1e9));
  };
  const CRect pixels(
      map(W, part.left, whole.left, whole.Width()), map(H, part.top, whole.top, whole.Height()),
      map(W, part.right, whole.left, whole.Width()), map(H, part.bottom, whole.top, whole.Height()));
  return CompositeOver(background, &pixels);
}

// ---- accessors ---------------------------------------------------------------------------------

int CImageBitmap::GetWidth() const { return IsLoaded() ? m_bitmap.Width : 0; }
int CImageBitmap::GetHeight() const { return IsLoaded() ? m_bitmap.Height : 0; }

void CImageBitmap::SetResolution(int dpi) {
  // A resolution of 0 or less is ignored and the old one stays. Only the stored figures change;
  // the pixels are not resampled.
  if (dpi <= 0) return;
  m_bitmap.XResolution = dpi;
  m_bitmap.YResolution = dpi;
}

COLORREF CImageBitmap::GetPixel(int x, int y) const {
  COLORREF color = 0;
  // The toolkit takes the row before the column, hence y before x. The result 0 stands for black
  // as well as for no picture.
  if (IsLoaded()) ImgGetPixelColor(m_bitmap, y, x, &color);
  return color;
}

bool CImageBitmap::SetPixel(int x, int y, COLORREF color) {
  return IsLoaded() && ImgSetPixelColor(&m_bitmap, y, x, color) == IMG_SUCCESS;
}

bool CImageBitmap::GetDIB(std::vector<uint8_t>* dib) const {
  return IsLoaded() && dib && ImgToPackedDIB(m_bitmap, dib) == IMG_SUCCESS;
}

bool CImageBitmap::LockBits() { return IsLoaded() && ImgAccessBitmap(&m_bitmap) == IMG_SUCCESS; }
bool CImageBitmap::UnlockBits() { return IsLoaded() && ImgReleaseBitmap(&m_bitmap) == IMG_SUCCESS; }

bool CImageBitmap::GetRow(uint8_t* buffer, int row, int bytes) const {
  // The byte count goes to the toolkit as given, so the caller's buffer must have room for it.
  return IsLoaded() && ImgGetBitmapRow(m_bitmap, buffer, row, bytes) == IMG_SUCCESS;
}

bool CImageBitmap::PutRow(const uint8_t* buffer, int row, int bytes) {
  return IsLoaded() && ImgPutBitmapRow(&m_bitmap, buffer, row, bytes) == IMG_SUCCESS;
}

bool CImageBitmap::GetAlpha(CImageBitmap* alpha) const {
  if (!IsLoaded() || !alpha) return false;
  ImgBitmap plane;
  // Asks the toolkit and not m_bHasAlpha, so a uniform plane is handed out too.
  if (ImgGetAlpha(m_bitmap, &plane) != IMG_SUCCESS) return false;
  return alpha->CopyFrom(plane);
}

// Counts the colours that occur in the pixels, whereas m_nColors is how many the depth allows.
int CImageBitmap::CountUsedColors() const {
  int count = 0;
  if (!IsLoaded() || ImgColorCount(m_bitmap, &count) != IMG_SUCCESS) return 0;
  return count;
}

// Must run after each change of the bitmap's size, depth or alpha, since SaveFile, SaveToMemory
// and the compositing read these cached values. It goes by Allocated, not by the load status.
void CImageBitmap::UpdateInfo() {
  const bool has = m_bitmap.Allocated;
  m_nWidth = m_nInfoWidth = has ? m_bitmap.Width : 0;
  m_nHeight = m_nInfoHeight = has ? m_bitmap.Height : 0;
  m_nBitsPerPixel = has ? m_bitmap.BitsPerPixel : 0;
  // 1 bit gives 2 colours and 8 bits give 256; deeper pictures report 0.
  m_nColors = m_nBitsPerPixel >= 1 && m_nBitsPerPixel <= 8 ? 1u << m_nBitsPerPixel : 0u;
  m_bHasAlpha = FALSE;
  if (has && m_bitmap.HasAlpha()) {
    ImgBitmap alpha;
    if (ImgGetAlpha(m_bitmap, &alpha) == IMG_SUCCESS) m_bHasAlpha = AlphaVaries(alpha);
  }
}
