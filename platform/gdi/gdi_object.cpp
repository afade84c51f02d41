#include "platform/gdi/gdi_object.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_data.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/rgn.h"

namespace vel::gdi {
namespace {

// Handles are numbers in this table, never addresses, so a stale or made-up handle finds nothing.
struct HandleTable {
  // Guards the three members below. It is not recursive, and the GdiData constructor and
  // destructor lock it, so no GdiData may be built or lose its last reference while it is held.
  std::mutex mutex;
  uintptr_t next = 0x100;
  std::unordered_map<uintptr_t, GdiData*> live;
  std::unordered_map<uintptr_t, std::shared_ptr<GdiData>> freeStanding;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // outlives every static drawing object
  return *table;
}

uintptr_t Key(HGDIOBJ h) { return reinterpret_cast<uintptr_t>(h); }

}  // namespace

GdiData::GdiData(UINT type) : type_(type) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  const uintptr_t id = t.next++;
  handle_ = reinterpret_cast<HGDIOBJ>(id);
  t.live.emplace(id, this);
}

GdiData::~GdiData() {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  t.live.erase(Key(handle_));
}

CGdiObject* GdiData::Wrapper() {
  if (owner) return owner;
  if (!temp_) {
    // Set up by hand rather than through SetData, so owner stays null and a real wrapper can still
    // claim the data later.
    temp_ = MakeWrapper();
    // The stand-in does not own the data: it lives inside it.
    temp_->data_ = std::shared_ptr<GdiData>(std::shared_ptr<GdiData>(), this);
    temp_->m_hObject = handle_;
    // Makes DeleteObject and Detach refuse, and keeps the wrapper's destructor from touching data
    // that is itself being destroyed.
    temp_->temporary_ = true;
  }
  return temp_.get();
}

std::shared_ptr<GdiData> LookupHandle(HGDIOBJ handle) {
  if (!handle) return nullptr;
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.live.find(Key(handle));
  if (it == t.live.end()) return nullptr;
  // An object whose last reference has gone stays in the table until its destructor gets the lock;
  // the weak pointer then yields nullptr instead of reviving it.
  return it->second->weak_from_this().lock();
}

HGDIOBJ KeepFreeStanding(std::shared_ptr<GdiData> data) {
  if (!data) return nullptr;
  const HGDIOBJ h = data->handle();
  if (data->stock) return h;
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  t.freeStanding[Key(h)] = std::move(data);
  return h;
}

std::shared_ptr<GdiData> TakeFreeStanding(HGDIOBJ handle) {
  HandleTable& t = Table();
  std::shared_ptr<GdiData> data;
  {
    std::lock_guard lock(t.mutex);
    auto it = t.freeStanding.find(Key(handle));
    if (it == t.freeStanding.end()) return nullptr;
    data = std::move(it->second);
    t.freeStanding.erase(it);
  }
  return data;
}

std::unique_ptr<CGdiObject> PenData::MakeWrapper() { return std::make_unique<CPen>(); }
std::unique_ptr<CGdiObject> BrushData::MakeWrapper() { return std::make_unique<CBrush>(); }
std::unique_ptr<CGdiObject> FontData::MakeWrapper() { return std::make_unique<CFont>(); }
std::unique_ptr<CGdiObject> BitmapData::MakeWrapper() { return std::make_unique<CBitmap>(); }
std::unique_ptr<CGdiObject> RgnData::MakeWrapper() { return std::make_unique<CRgn>(); }
std::unique_ptr<CGdiObject> PaletteData::MakeWrapper() { return std::make_unique<CPalette>(); }

bool BitmapSizeAllowed(int width, int height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return false;
  // Widened before multiplying, since 32767 x 32767 x 4 overflows an int. 8192 x 8192 x 4 is
  // exactly 256 MiB and passes; 8193 x 8192 does not.
  return static_cast<int64_t>(width) * height * 4 <= (int64_t{256} << 20);
}

namespace {

// A brush starts solid and a pen has width 0 by default, so the helpers set only the rest.
std::shared_ptr<GdiData> MakeStock(int index) {
  auto solidBrush = [](COLORREF c) {
    auto b = std::make_shared<BrushData>();
    b->color = c;
    return b;
  };
  auto pen = [](UINT style, COLORREF c) {
    auto p = std::make_shared<PenData>();
    p->style = style;
    p->color = c;
    return p;
  };
  auto font = [](const char* face, int height) {
    auto f = std::make_shared<FontData>();
    f->logFont.lfHeight = height;
    f->logFont.lfWeight = 400;
    f->logFont.lfCharSet = 128;  // the Japanese character set of the system faces
    f->logFont.lfFaceName = face;
    return f;
  };
  switch (index) {
    case WHITE_BRUSH:
      return solidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH:
      return solidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH:
      return solidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH:
      return solidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH:
      return solidBrush(RGB(0, 0, 0));
    case DC_BRUSH:
      return solidBrush(RGB(255, 255, 255));
    case NULL_BRUSH: {
      auto b = std::make_shared<BrushData>();
      b->style = BS_NULL;
      return b;
    }
    case WHITE_PEN:
      return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
      return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
      return pen(PS_NULL, RGB(0, 0, 0));
    case SYSTEM_FONT:
      return font("System", 16);
    case DEFAULT_GUI_FONT:
      return font("MS UI Gothic", -12);
    case DEFAULT_PALETTE: {
      // The twenty static colours of a palette device.
      static const BYTE kColours[20][3] = {
          {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
          {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
          {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
          {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
      auto p = std::make_shared<PaletteData>();
      for (const auto& c : kColours) p->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
      return p;
    }
    default:
      return nullptr;
  }
}

}  // namespace

std::shared_ptr<GdiData> StockData(int index) {
  static std::mutex mutex;
  static auto* objects = new std::unordered_map<int, std::shared_ptr<GdiData>>;
  // Held while MakeStock builds the object, which locks the handle table, so the order is this
  // mutex first, then the table's.
  std::lock_guard lock(mutex);
  auto it = objects->find(index);
  if (it != objects->end()) return it->second;
  auto data = MakeStock(index);
  if (data) data->stock = true;
  (*objects)[index] = data;
  return data;
}

std::shared_ptr<BitmapData> MakeDefaultBitmap() {
  auto b = std::make_shared<BitmapData>();
  b->image = QImage(1, 1, QImage::Format_RGB32);
  b->image.fill(0xFFFFFFFFu);
  b->bitsPerPixel = 1;
  return b;
}

}  // namespace vel::gdi

using vel::gdi::GdiData;

CGdiObject::~CGdiObject() {
  if (!temporary_ && data_ && data_->owner == this) data_->owner = nullptr;
}

void CGdiObject::SetData(std::shared_ptr<GdiData> data) {
  if (data_ && data_->owner == this) data_->owner = nullptr;
  data_ = std::move(data);
  m_hObject = data_ ? data_->handle() : nullptr;
  // The first wrapper to arrive becomes the owner and later ones just share. Stock data gets no
  // owner, since many wrappers may hold it at once.
  if (data_ && !data_->owner && !data_->stock) data_->owner = this;
}

// Gives up this wrapper's reference only; the handle stays valid while something else holds the
// data.
BOOL CGdiObject::DeleteObject() {
  if (!data_ || temporary_) return FALSE;
  SetData(nullptr);
  return TRUE;
}

UINT CGdiObject::GetObjectType() const { return data_ ? data_->type() : 0; }

int CGdiObject::GetObject(int size, void* buffer) const {
  using namespace vel::gdi;
  if (!data_ || size < 0) return 0;
  // A null buffer asks for the size needed; a buffer too small for the whole record gets nothing,
  // not a part.
  auto copyOut = [&](const void* record, int recordSize) {
    if (!buffer) return recordSize;
    if (size < recordSize) return 0;
    std::memcpy(buffer, record, recordSize);
    return recordSize;
  };
  switch (data_->type()) {
    case OBJ_PEN: {
      const auto* p = static_cast<const PenData*>(data_.get());
      LOGPEN lp{p->style, POINT{p->width, 0}, p->color};
      return copyOut(&lp, sizeof lp);
    }
    case OBJ_BRUSH: {
      const auto* b = static_cast<const BrushData*>(data_.get());
      LOGBRUSH lb{b->style, b->color,
                  b->style == BS_PATTERN ? static_cast<ULONG>(reinterpret_cast<uintptr_t>(b->patternBitmap))
                                         : static_cast<ULONG>(b->hatch)};
      return copyOut(&lb, sizeof lb);
    }
    case OBJ_BITMAP: {
      const auto* b = static_cast<const BitmapData*>(data_.get());
      // Rows count as padded to 16 bits: 17 pixels at 1 bit give (17 + 15) / 16 * 2 = 4 bytes.
      BITMAP bm{
          0,      b->image.width(), b->image.height(), b->widthBytes(), 1, static_cast<WORD>(b->bitsPerPixel),
          nullptr};
      return copyOut(&bm, sizeof bm);
    }
    case OBJ_PAL: {
      const WORD n = static_cast<WORD>(static_cast<const PaletteData*>(data_.get())->entries.size());
      return copyOut(&n, sizeof n);
    }
    case OBJ_FONT: {
      // Copied by assignment instead of copyOut, because lfFaceName is an assignable object rather
      // than plain bytes; the buffer must therefore already hold a constructed LOGFONT.
      if (!buffer) return sizeof(LOGFONT);
      if (size < static_cast<int>(sizeof(LOGFONT))) return 0;
      *static_cast<LOGFONT*>(buffer) = static_cast<const FontData*>(data_.get())->logFont;
      return sizeof(LOGFONT);
    }
    default:
      return 0;
  }
}

BOOL CGdiObject::CreateStockObject(int index) {
  if (data_) return FALSE;
  auto data = vel::gdi::StockData(index);
  if (!data) return FALSE;
  SetData(std::move(data));
  return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ handle) {
  if (data_ || !handle) return FALSE;
  auto data = vel::gdi::TakeFreeStanding(handle);
  // Not free-standing, so the data is held elsewhere and gets shared; its present owner, if any,
  // stays the owner.
  if (!data) data = vel::gdi::LookupHandle(handle);
  if (!data) return FALSE;
  SetData(std::move(data));
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  if (!data_ || temporary_) return nullptr;
  const HGDIOBJ h = m_hObject;
  // Must come before SetData, which could otherwise drop the last reference and kill the handle
  // being returned.
  vel::gdi::KeepFreeStanding(data_);
  SetData(nullptr);
  return h;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
  // This reference ends on return, so the wrapper pointer is good only while something else keeps
  // the data alive.
  auto data = vel::gdi::LookupHandle(handle);
  return data ? data->Wrapper() : nullptr;
}

HGDIOBJ GetStockObject(int index) {
  auto data = vel::gdi::StockData(index);
  return data ? data->handle() : nullptr;
}

BOOL DeleteObject(HGDIOBJ handle) {
  auto data = vel::gdi::LookupHandle(handle);
  if (!data) return FALSE;
  if (data->stock) return TRUE;
  // Drops only the free-standing table's reference. Data that a wrapper still holds lives on under
  // the same handle, and the result is TRUE either way.
  vel::gdi::TakeFreeStanding(handle);
  return TRUE;
}
