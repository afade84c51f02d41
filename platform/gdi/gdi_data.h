// Platform-internal: the data behind the drawing objects' handles. Only platform/ includes this.
#pragma once

#include <QImage>
#include <QRegion>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/palette.h"

namespace vel::gdi {

// The shared part of a drawing object. It is registered under a handle for as long as it lives.
class GdiData : public std::enable_shared_from_this<GdiData> {
 public:
  explicit GdiData(UINT type);
  virtual ~GdiData();
  GdiData(const GdiData&) = delete;
  GdiData& operator=(const GdiData&) = delete;

  UINT type() const { return type_; }
  HGDIOBJ handle() const { return handle_; }

  // The C++ object that owns this data, or a temporary stand-in made on demand.
  CGdiObject* Wrapper();

  bool stock = false;
  CGdiObject* owner = nullptr;

 protected:
  virtual std::unique_ptr<CGdiObject> MakeWrapper() = 0;

 private:
  UINT type_;
  HGDIOBJ handle_;
  std::unique_ptr<CGdiObject> temp_;
};

// The data a handle names, or nullptr for an unknown or stale handle.
std::shared_ptr<GdiData> LookupHandle(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> LookupHandleAs(HGDIOBJ handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}
// Keeps data alive without a C++ owner (objects made by the handle-returning functions, or detached),
// until DeleteObject(handle) or an Attach takes it.
HGDIOBJ KeepFreeStanding(std::shared_ptr<GdiData> data);
std::shared_ptr<GdiData> TakeFreeStanding(HGDIOBJ handle);

class PenData final : public GdiData {
 public:
  PenData() : GdiData(OBJ_PEN) {}
  UINT style = PS_SOLID;  // the full style: kind, end cap, join and type bits
  int width = 0;          // logical units; 0 and 1 are one device pixel for cosmetic pens
  COLORREF color = 0;
  bool extended = false;  // made by ExtCreatePen

  UINT kind() const { return style & PS_STYLE_MASK; }
  bool geometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }

 protected:
  std::unique_ptr<CGdiObject> MakeWrapper() override;
};

class BrushData final : public GdiData {
 public:
  BrushData() : GdiData(OBJ_BRUSH) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  QImage pattern;  // BS_PATTERN: the bitmap's pixels (RGB32)
  bool monoPattern = false;
  HBITMAP patternBitmap = nullptr;  // what GetLogBrush reports

 protected:
  std::unique_ptr<CGdiObject> MakeWrapper() override;
};

class FontData final : public GdiData {
 public:
  FontData() : GdiData(OBJ_FONT) {}
  LOGFONT logFont;

 protected:
  std::unique_ptr<CGdiObject> MakeWrapper() override;
};

class BitmapData final : public GdiData {
 public:
  BitmapData() : GdiData(OBJ_BITMAP) {}
  // Pixels as 0xFFRRGGBB; a monochrome bitmap holds only black and white.
  QImage image;
  int bitsPerPixel = 32;
  const void* selectedIn = nullptr;  // the memory context that has it selected

  bool mono() const { return bitsPerPixel == 1; }
  int widthBytes() const { return ((image.width() * bitsPerPixel + 15) / 16) * 2; }

 protected:
  std::unique_ptr<CGdiObject> MakeWrapper() override;
};

class RgnData final : public GdiData {
 public:
  RgnData() : GdiData(OBJ_REGION) {}
  QRegion region;

 protected:
  std::unique_ptr<CGdiObject> MakeWrapper() override;
};

class PaletteData final : public GdiData {
 public:
  PaletteData() : GdiData(OBJ_PAL) {}
  std::vector<PALETTEENTRY> entries;

 protected:
  std::unique_ptr<CGdiObject> MakeWrapper() override;
};

// Stock objects live for the whole process.
std::shared_ptr<GdiData> StockData(int index);
// The 1x1 monochrome bitmap a new memory context starts with (one for each context, so that no two
// contexts ever paint into one image).
std::shared_ptr<BitmapData> MakeDefaultBitmap();

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const QRegion& r);

// Largest bitmap the layer creates: 32767 pixels a side and 256 MiB of pixels.
bool BitmapSizeAllowed(int width, int height);

// 0xFFRRGGBB from a COLORREF's red, green and blue.
inline uint32_t ToArgb(COLORREF c) {
  return 0xFF000000u | (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}
inline COLORREF ToColorRef(uint32_t argb) {
  return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}
// The nearer of black and white.
inline uint32_t ToMono(uint32_t argb) {
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  const int dBlack = r * r + g * g + b * b;
  const int dWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
  return dWhite <= dBlack ? 0xFFFFFFFFu : 0xFF000000u;
}

}  // namespace vel::gdi
