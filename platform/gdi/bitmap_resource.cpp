/*
 * Keeps copies of PNG files in two maps, by number and by name, and decodes one into a CBitmap on
 * request. Registration must come before the load that needs it. A load copies the bytes while
 * holding the lock shared by both maps and decodes after releasing it, so a slow decode does not
 * hold up other callers. Bitmaps already loaded are unaffected when their id or name is registered
 * again.
 */
#include "platform/gdi/bitmap_resource.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi_data.h"

namespace {

struct Registry {
  std::mutex mutex;
  std::map<UINT, std::vector<BYTE>> byId;
  std::map<std::string, std::vector<BYTE>> byName;
};

// Built on first use, so static initialisers elsewhere can register bitmaps in whatever order they
// run.
Registry& Resources() {
  static Registry r;
  return r;
}

// Decodes the registered bytes into a 32-bit colour bitmap; the size is checked against the
// layer's limit before any pixels are allocated.
BOOL LoadInto(CBitmap& bitmap, const std::vector<BYTE>& bytes) {
  if (bitmap.GetSafeHandle() || bytes.empty()) return FALSE;
  QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  const QSize size = reader.size();
  if (!size.isValid() || !vel::gdi::BitmapSizeAllowed(size.width(), size.height())) return FALSE;
  QImage image = reader.read();
  if (image.isNull()) return FALSE;
  // Transparent pixels become their colour over white, as a bitmap has no alpha.
  if (image.hasAlphaChannel()) {
    // ARGB32 holds colours not yet multiplied by alpha; premultiplied ones would have alpha
    // applied twice in the mix below.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      auto* dst = reinterpret_cast<QRgb*>(flat.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int a = qAlpha(src[x]);
        // Adding 127 rounds to the nearest value: c = 200 with a = 128 gives 58112 / 255 = 227.
        // Alpha 0 gives 255 and alpha 255 gives c unchanged.
        auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
        dst[x] = qRgb(mix(qRed(src[x])), mix(qGreen(src[x])), mix(qBlue(src[x])));
      }
    }
    image = flat;
  } else {
    // Palette and grey images are widened too, as the bit transfers in CBitmap address rows as
    // 32-bit pixels.
    image = image.convertToFormat(QImage::Format_RGB32);
  }
  auto b = std::make_shared<vel::gdi::BitmapData>();
  b->image = image;
  b->bitsPerPixel = 32;
  bitmap.SetData(std::move(b));
  return TRUE;
}

}  // namespace

void RegisterBitmapResource(UINT nID, const BYTE* pngBytes, size_t size) {
  Registry& r = Resources();
  std::lock_guard lock(r.mutex);
  // A null pointer stores an empty entry, which replaces an earlier bitmap and makes later loads
  // of this id fail.
  r.byId[nID] = pngBytes ? std::vector<BYTE>(pngBytes, pngBytes + size) : std::vector<BYTE>();
}

void RegisterBitmapResource(const char* name, const BYTE* pngBytes, size_t size) {
  if (name == nullptr) return;
  Registry& r = Resources();
  std::lock_guard lock(r.mutex);
  r.byName[name] = pngBytes ? std::vector<BYTE>(pngBytes, pngBytes + size) : std::vector<BYTE>();
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  std::vector<BYTE> bytes;
  {
    Registry& r = Resources();
    std::lock_guard lock(r.mutex);
    auto it = r.byId.find(nIDResource);
    if (it == r.byId.end()) return FALSE;
    // Copied because another thread may replace the stored vector once the lock is released.
    bytes = it->second;
  }
  return LoadInto(*this, bytes);
}

BOOL CBitmap::LoadBitmap(const char* lpszResourceName) {
  if (lpszResourceName == nullptr) return FALSE;
  std::vector<BYTE> bytes;
  {
    Registry& r = Resources();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(lpszResourceName);
    if (it == r.byName.end()) return FALSE;
    bytes = it->second;
  }
  return LoadInto(*this, bytes);
}
