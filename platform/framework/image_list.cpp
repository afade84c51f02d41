/*
 * Stores an image list as separate ARGB32 pictures and draws them by index. Each CImageList enters
 * a set of live objects when constructed and leaves it when destroyed; a handle is the address of
 * the object's private data and is looked up in that set before it is followed. Adding and
 * replacing cut cells out of a bitmap and turn the mask into alpha at once, so drawing needs no
 * second picture. Until Create has succeeded, adding, replacing, removing and drawing fail.
 */
#include "platform/framework/image_list.h"

#include <QPainter>
#include <set>

#include "platform/framework/image_list_impl.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/gdi_data.h"

namespace {

std::set<const CImageList*>& LiveLists() {
  static std::set<const CImageList*> lists;
  return lists;
}

// Compares the handle with those of the live objects without dereferencing it. Null must be turned
// away first, because a CImageList that holds no list has a null handle and would match.
CImageList* ListOf(HIMAGELIST h) {
  if (h == nullptr) return nullptr;
  for (const CImageList* l : LiveLists())
    if (l->m_hImageList == h) return const_cast<CImageList*>(l);
  return nullptr;
}

// Nothing is copied: the result points into the bitmap's own data and may be used only while that
// data lives.
const QImage* PixelsOf(CBitmap* pBitmap) {
  if (pBitmap == nullptr) return nullptr;
  auto data = vel::gdi::LookupHandleAs<vel::gdi::BitmapData>(pBitmap->m_hObject);
  return data ? &data->image : nullptr;
}

// Image k of the strip (cells of the list's width from the left), transparent where the mask is
// white or the pixel has the mask colour; a cell the strip does not fill stays transparent.
QImage CutImage(const ImageListData__& list, const QImage& strip, const QImage* mask, int k,
                const COLORREF* maskColor) {
  QImage out(list.size, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  const bool masked = (list.flags & ILC_MASK) != 0;
  const QRgb key = maskColor ? vel::gdi::ToArgb(*maskColor) : 0;
  const int x0 = k * list.size.width();
  for (int y = 0; y < list.size.height() && y < strip.height(); ++y) {
    // Rows are read as 32-bit pixels, so strip and mask must both be in a 32-bit QImage format.
    const auto* src = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
    const QRgb* m =
        mask && y < mask->height() ? reinterpret_cast<const QRgb*>(mask->constScanLine(y)) : nullptr;
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < list.size.width() && x0 + x < strip.width(); ++x) {
      // The source's alpha is overwritten, so only a mask or a mask colour can make a pixel of the
      // strip transparent.
      const QRgb p = src[x0 + x] | 0xFF000000u;
      bool clear = false;
      if (masked && maskColor) clear = p == key;
      // Where the mask has a pixel it decides alone, and only pure white clears; beyond the mask's
      // edge the pixel keeps the result of the colour test.
      if (masked && m && x0 + x < mask->width()) clear = (m[x0 + x] & 0xFFFFFFu) == 0xFFFFFFu;
      dst[x] = clear ? 0u : p;
    }
  }
  return out;
}

}  // namespace

CImageList::CImageList() { LiveLists().insert(this); }

CImageList::~CImageList() {
  DeleteImageList();
  LiveLists().erase(this);
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  if (m_data || cx <= 0 || cy <= 0 || cx > 32767 || cy > 32767) return FALSE;
  m_data = std::make_unique<ImageListData__>();
  m_data->size = QSize(cx, cy);
  m_data->flags = nFlags;
  m_data->grow = nGrow;
  // The count is only a hint for reserved room. The clamp keeps a negative value from becoming a
  // huge size_t.
  m_data->images.reserve(static_cast<size_t>(std::clamp(nInitial, 0, 1024)));
  // The handle is the data's address, so it holds until DeleteImageList frees the data.
  m_hImageList = m_data.get();
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_data) return FALSE;
  m_data.reset();
  m_hImageList = nullptr;
  return TRUE;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) { return ListOf(hImageList); }

int CImageList::GetImageCount() const { return m_data ? static_cast<int>(m_data->images.size()) : 0; }

BOOL CImageList::SetImageCount(UINT nNewCount) {
  if (!m_data || nNewCount > 65535) return FALSE;
  QImage blank(m_data->size, QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  // Passing the blank matters when growing: default-made entries would be null images without the
  // list's size.
  m_data->images.resize(nNewCount, blank);
  return TRUE;
}

namespace {
// Appends the strip's images (at least one) and returns the index of the first, or -1.
int AddStrip(ImageListData__* list, CBitmap* pbmImage, const QImage* mask, const COLORREF* maskColor) {
  const QImage* strip = PixelsOf(pbmImage);
  if (list == nullptr || strip == nullptr || strip->isNull()) return -1;
  const int first = static_cast<int>(list->images.size());
  // Integer division drops a partial last cell: a 40-pixel strip with 16-pixel cells gives 2
  // images and loses its last 8 columns. A 10-pixel strip gives 0, raised to 1, and columns 10 to
  // 15 of that image stay transparent.
  const int n = std::max(1, strip->width() / list->size.width());
  for (int k = 0; k < n; ++k) list->images.push_back(CutImage(*list, *strip, mask, k, maskColor));
  return first;
}
}  // namespace

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  return AddStrip(m_data.get(), pbmImage, PixelsOf(pbmMask), nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  return AddStrip(m_data.get(), pbmImage, nullptr, &crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  const QImage* strip = PixelsOf(pbmImage);
  if (!m_data || strip == nullptr || nImage < 0 || nImage >= GetImageCount()) return FALSE;
  m_data->images[static_cast<size_t>(nImage)] = CutImage(*m_data, *strip, PixelsOf(pbmMask), 0, nullptr);
  return TRUE;
}

BOOL CImageList::Remove(int nImage) {
  // On an empty list -1 still passes, so clearing it succeeds, while index 0 is refused.
  if (!m_data || nImage >= GetImageCount() || nImage < -1) return FALSE;
  if (nImage == -1)
    m_data->images.clear();
  else
    m_data->images.erase(m_data->images.begin() + nImage);
  return TRUE;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  if (!m_data || pDC == nullptr || pDC->GetSafeHdc() == nullptr || nImage < 0 || nImage >= GetImageCount())
    return FALSE;
  vel::gdi::DcImpl* d = pDC->impl();
  QPainter* p = d->Painter();
  if (p == nullptr) return FALSE;
  QImage image = m_data->images[static_cast<size_t>(nImage)];
  if (nStyle & ILD_MASK) {
    // The mask: black where the image shows, white where it is transparent.
    QImage mask(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      const auto* s = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      auto* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
      for (int x = 0; x < image.width(); ++x) m[x] = (s[x] >> 24) ? 0xFF000000u : 0xFFFFFFFFu;
    }
    image = mask;
  }
  // Only the point is converted to device units; the image is handed over at its stored size.
  p->drawImage(d->ToDevice(pt), image);
  return TRUE;
}

namespace vel {

// The handle is followed only after ListOf has found it, so a handle no live list has gives a null
// image.
QImage ImageListImage(HIMAGELIST hList, int nImage) {
  CImageList* l = ListOf(hList);
  if (l == nullptr || nImage < 0 || nImage >= l->GetImageCount()) return QImage();
  return hList->images[static_cast<size_t>(nImage)];
}

QSize ImageListSize(HIMAGELIST hList) { return ListOf(hList) ? hList->size : QSize(0, 0); }

}  // namespace vel
