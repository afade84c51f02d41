// CDC: kinds, objects, attributes, coordinates, saved states, clipping and print jobs. The drawing
// calls are in dc_draw.cpp, the blits in dc_blit.cpp, the paths in dc_path.cpp.
#include "platform/gdi/dc.h"

#include <QPagedPaintDevice>
#include <algorithm>
#include <climits>
#include <mutex>
#include <unordered_set>

#include "platform/gdi/dc_impl.h"

namespace vel::gdi {
namespace {

// Device coordinates stay within 2^27, as on the system this layer stands in for, so no mapping or
// rasterisation can overflow.
constexpr int64_t kCoordLimit = int64_t{1} << 27;

// Takes sums already formed in 64 bits, so two extreme ints cannot wrap before the clamp:
// 2,000,000,000 + 2,000,000,000 comes out as 134217728. The 32-bit overload is for values that
// have had nothing added to them.
int ClampCoord(int64_t v) { return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit)); }
int ClampCoord(int32_t v) {
  return std::clamp(v, static_cast<int32_t>(-kCoordLimit), static_cast<int32_t>(kCoordLimit));
}

// Addresses of the constructed DcImpl objects. CDC::FromHandle() looks a handle up here by value,
// so a stale handle is compared but not dereferenced. Hold the mutex for any access to the set.
struct LiveContexts {
  std::mutex mutex;
  std::unordered_set<const DcImpl*> set;
};
// The registry is allocated once and not deleted, so a context with static lifetime can still
// unregister itself while the program shuts down.
LiveContexts& Live() {
  static auto* live = new LiveContexts;
  return *live;
}

// Hatch lines of the 8x8 hatch cell.
bool HatchPixel(int hatch, int x, int y) {
  // Wraps the position into the cell, for negative coordinates too: -1 & 7 is 7, so the pattern
  // continues without a seam across zero.
  x &= 7, y &= 7;
  switch (hatch) {
    case HS_HORIZONTAL:
      return y == 0;
    case HS_VERTICAL:
      return x == 0;
    case HS_FDIAGONAL:
      return x == y;
    case HS_BDIAGONAL:
      return x + y == 7;
    case HS_CROSS:
      return x == 0 || y == 0;
    case HS_DIAGCROSS:
      return x == y || x + y == 7;
    default:
      return false;
  }
}

// The dash patterns of one-pixel pens, in pixels: on, off, on, off...
constexpr int kDash[] = {18, 6};
// Entries come in on/off pairs, so each array has an even length, as QPen::setDashPattern()
// requires. MakePen() states the lengths by hand as dashCount; change both together. One
// kDashDotDot period is 9+3+3+3+3+3 = 24 pixels.
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

}  // namespace

DcImpl::DcImpl(CDC* o) : owner(o) {
  SetDefaults();
  std::lock_guard lock(Live().mutex);
  Live().set.insert(this);
}

// Reset() runs first, while the object is still whole: it ends the painter, aborts an open job and
// releases the selected bitmaps. Only then does the address leave the registry.
DcImpl::~DcImpl() {
  Reset();
  std::lock_guard lock(Live().mutex);
  Live().set.erase(this);
}

void DcImpl::SetDefaults() {
  st = DcState();
  st.pen = std::static_pointer_cast<PenData>(StockData(BLACK_PEN));
  st.brush = std::static_pointer_cast<BrushData>(StockData(WHITE_BRUSH));
  st.font = std::static_pointer_cast<FontData>(StockData(SYSTEM_FONT));
  st.palette = std::static_pointer_cast<PaletteData>(StockData(DEFAULT_PALETTE));
}

// Takes the context back to the state of a new one. The order matters: the job is aborted while
// kind still says Printer, the painter goes before the target whose device it paints on, and the
// bitmaps are released before the states that name them are cleared.
void DcImpl::Reset() {
  if (kind == DcKind::Printer && inDoc) {
    if (painter_ && painter_->isActive()) painter_->end();
    if (target) target->Abort();
  }
  EndPainter();
  painter_.reset();
  // selectedIn is a plain pointer back to this context. Left set, it would make the bitmap look
  // taken, and SelectObject() in another context would refuse it. Saved states may hold further
  // bitmaps, hence the loop below.
  if (st.bitmap && st.bitmap->selectedIn == this) st.bitmap->selectedIn = nullptr;
  for (DcState& s : saved) {
    if (s.bitmap && s.bitmap->selectedIn == this) s.bitmap->selectedIn = nullptr;
  }
  saved.clear();
  SetDefaults();
  kind = DcKind::None;
  external = nullptr;
  toSurface = QTransform();
  identity = true;
  attribute.reset();
  target.reset();
  paged_ = nullptr;
  inDoc = inPage = false;
  pages = 0;
  pathMode = PathMode::None;
  path = QPainterPath();
  figureOpen = false;
  orphans.clear();
  antialias = false;
  caps = DeviceCaps();
}

// The image whose pixels this context can touch directly, or null for a printer, a closed context,
// or a memory or image context without a usable image. Painter() and Bits() pass that null on to
// their callers.
QImage* DcImpl::Raster() const {
  switch (kind) {
    case DcKind::Memory:
      return st.bitmap ? &st.bitmap->image : nullptr;
    case DcKind::Image:
    case DcKind::Preview:
      return external && !external->isNull() ? external : nullptr;
    default:
      return nullptr;
  }
}

// The extent of the real pixels, as opposed to DeviceRect(), the extent of the coordinates that
// ToDevice() produces. In a preview the two differ: the device is the printer's page, the surface
// is the image, and toSurface maps one to the other.
QRect DcImpl::SurfaceRect() const {
  if (const QImage* img = Raster()) return img->rect();
  if (kind == DcKind::Printer) return QRect(0, 0, caps.horzRes, caps.vertRes);
  return QRect();
}

QRect DcImpl::DeviceRect() const {
  if (kind == DcKind::Preview || kind == DcKind::Printer || kind == DcKind::Info) {
    return QRect(0, 0, caps.horzRes, caps.vertRes);
  }
  return SurfaceRect();
}

// The clip is stored in device units, so it is cut to the device first, then mapped to surface
// pixels, then cut to the surface. Cutting to the surface before mapping would compare different
// units.
QRegion DcImpl::SurfaceClip() const {
  QRegion device(DeviceRect());
  if (st.hasClip) device &= st.clip;
  QRegion surface = identity ? device : toSurface.map(device);
  return surface & SurfaceRect();
}

// Without a clip or a mapping the answer is a single rectangle, so the tester is built from that
// and no region has to be computed.
RegionTester DcImpl::SurfaceClipTester() const {
  if (!st.hasClip && identity) return RegionTester(DeviceRect() & SurfaceRect());
  return RegionTester(SurfaceClip());
}

// Ends painting on the raster image but keeps the QPainter object for reuse. Clearing the
// remembered device and bits makes the next Painter() call begin afresh.
void DcImpl::EndPainter() {
  if (kind == DcKind::Printer) return;  // the job's painter lives from StartDoc to EndDoc
  if (painter_ && painter_->isActive()) painter_->end();
  painterDevice_ = nullptr;
  painterBits_ = nullptr;
  painterClipValid = false;
}

// Returns the painter that successive drawing calls share, beginning it on first use and setting
// transform and clip again only after they were invalidated. Null means there is nothing to draw
// on: no image, or a printer with no page open. The context keeps ownership, and EndPainter() may
// end the painter later.
QPainter* DcImpl::Painter() {
  if (kind == DcKind::Printer) {
    if (!inPage || !painter_ || !painter_->isActive()) return nullptr;
  } else {
    QImage* img = Raster();
    if (!img) return nullptr;
    // The image may have been replaced, resized or shared by its owner since the painter began.
    if (painter_ && painter_->isActive() &&
        (painterDevice_ != img || !img->isDetached() || img->constBits() != painterBits_)) {
      EndPainter();
    }
    if (!painter_) painter_ = std::make_unique<QPainter>();
    if (!painter_->isActive()) {
      if (!painter_->begin(img)) return nullptr;
      painterDevice_ = img;
      painterBits_ = img->constBits();
      painterClipValid = false;
    }
  }
  if (!painterClipValid) {
    // QPainter reads a clip region through its current transform, while SurfaceClip() is already
    // in surface pixels. The transform is therefore identity while the clip is set, and toSurface
    // goes in afterwards; the other way round a preview's clip would be scaled twice.
    painter_->setTransform(QTransform());
    if (st.hasClip || kind == DcKind::Preview)
      painter_->setClipRegion(SurfaceClip());
    else
      painter_->setClipping(false);
    painter_->setTransform(toSurface);
    painterClipValid = true;
  }
  // Set on each call, because the painter is shared and an earlier user may have left another mode
  // on it.
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return painter_.get();
}

// Gives direct access to the pixels, with the stride counted in 32-bit pixels, not bytes. On null,
// stride is left unset.
uint32_t* DcImpl::Bits(int* stride) {
  QImage* img = Raster();
  if (!img) return nullptr;
  // bits() gives a shared image its own copy of the pixels. A painter begun earlier would still
  // refer to the old buffer, so it is ended first.
  if (!img->isDetached()) EndPainter();
  uchar* bits = img->bits();
  *stride = static_cast<int>(img->bytesPerLine() / 4);
  return reinterpret_cast<uint32_t*>(bits);
}

// A high byte of 0x01 marks a palette index in the low 16 bits: 0x01000005 reads entry 5 of the
// selected palette, and an index past the end gives black. With any other high byte, the low 24
// bits are taken as the colour. On a monochrome surface the result is then reduced by ToMono().
uint32_t DcImpl::Resolve(COLORREF c) const {
  uint32_t argb;
  if ((c >> 24) == 0x01) {
    const auto& entries = st.palette ? st.palette->entries : std::vector<PALETTEENTRY>();
    const size_t index = c & 0xFFFF;
    const PALETTEENTRY e = index < entries.size() ? entries[index] : PALETTEENTRY{0, 0, 0, 0};
    argb = ToArgb(RGB(e.peRed, e.peGreen, e.peBlue));
  } else {
    argb = ToArgb(c & 0xFFFFFF);
  }
  return Mono() ? ToMono(argb) : argb;
}

// Builds the pixels that repeat to fill a shape: an 8x8 cell for a hatch, the whole bitmap for a
// pattern, and a null image for any other style. Colours are resolved against the current state,
// so a tile is out of date once the text colour, background colour or palette changes.
QImage DcImpl::BrushTile(const BrushData& b, bool opaqueGaps) const {
  if (b.style == BS_HATCHED) {
    QImage cell(8, 8, QImage::Format_ARGB32_Premultiplied);
    const uint32_t line = Resolve(b.color);
    // Zero is a fully transparent premultiplied pixel, so in transparent mode what lies under the
    // gaps shows through.
    const uint32_t gap = opaqueGaps ? Resolve(st.bkColor) : 0u;
    for (int y = 0; y < 8; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(cell.scanLine(y));
      for (int x = 0; x < 8; ++x) row[x] = HatchPixel(b.hatch, x, y) ? line : gap;
    }
    return cell;
  }
  if (b.style == BS_PATTERN && !b.pattern.isNull()) {
    QImage tile = b.pattern.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const uint32_t one = Resolve(st.bkColor), zero = Resolve(st.textColor);
    for (int y = 0; y < tile.height(); ++y) {
      // scanLine() detaches the tile from any data it still shares with the brush's pattern, so
      // recolouring it leaves the brush unchanged for its next use.
      auto* row = reinterpret_cast<uint32_t*>(tile.scanLine(y));
      for (int x = 0; x < tile.width(); ++x) {
        if (b.monoPattern)
          row[x] = (row[x] & 0xFFFFFF) ? one : zero;
        else if (Mono())
          row[x] = ToMono(row[x]);
        else
          row[x] |= 0xFF000000u;
      }
    }
    return tile;
  }
  return QImage();
}

// Only a hatch takes notice of the background mode here; a pattern tile comes out the same in
// either mode. A pattern without pixels, like a null brush, becomes NoBrush and fills nothing.
QBrush DcImpl::MakeBrush(const BrushData& b) const {
  switch (b.style) {
    case BS_SOLID:
      return QBrush(QColor::fromRgb(Resolve(b.color)));
    case BS_HATCHED:
    case BS_PATTERN: {
      QImage tile = BrushTile(b, st.bkMode == OPAQUE);
      return tile.isNull() ? QBrush(Qt::NoBrush) : QBrush(tile);
    }
    default:
      return QBrush(Qt::NoBrush);
  }
}

PenPlan DcImpl::MakePen() const {
  PenPlan plan;
  const PenData* p = st.pen.get();
  if (!p || p->kind() == PS_NULL) return plan;
  plan.null = false;
  plan.color = Resolve(p->color);
  const QColor color = QColor::fromRgb(plan.color);
  const UINT kind = p->kind();
  auto dashesFor = [&](UINT k) {
    switch (k) {
      case PS_DASH:
        plan.dashes = kDash, plan.dashCount = 2;
        break;
      case PS_DOT:
        plan.dashes = kDot, plan.dashCount = 2;
        break;
      case PS_DASHDOT:
        plan.dashes = kDashDot, plan.dashCount = 4;
        break;
      case PS_DASHDOTDOT:
        plan.dashes = kDashDotDot, plan.dashCount = 6;
        break;
      default:
        break;
    }
  };
  if (p->geometric()) {
    // A width of zero or less still draws, as one unit. Qt measures the dashes of its built-in
    // styles in pen widths, so they grow with the pen, unlike the pixel tables of thin pens.
    plan.width = std::max(p->width, 1);
    QPen q(color, plan.width);
    switch (p->style & PS_ENDCAP_MASK) {
      case PS_ENDCAP_SQUARE:
        q.setCapStyle(Qt::SquareCap);
        break;
      case PS_ENDCAP_FLAT:
        q.setCapStyle(Qt::FlatCap);
        break;
      default:
        q.setCapStyle(Qt::RoundCap);
        break;
    }
    switch (p->style & PS_JOIN_MASK) {
      case PS_JOIN_BEVEL:
        q.setJoinStyle(Qt::BevelJoin);
        break;
      case PS_JOIN_MITER:
        q.setJoinStyle(Qt::MiterJoin);
        break;
      default:
        q.setJoinStyle(Qt::RoundJoin);
        break;
    }
    switch (kind) {
      case PS_DASH:
        q.setStyle(Qt::DashLine);
        break;
      case PS_DOT:
        q.setStyle(Qt::DotLine);
        break;
      case PS_DASHDOT:
        q.setStyle(Qt::DashDotLine);
        break;
      case PS_DASHDOTDOT:
        q.setStyle(Qt::DashDotDotLine);
        break;
      default:
        break;
    }
    plan.insideFrame = kind == PS_INSIDEFRAME;
    plan.qpen = q;
    return plan;
  }
  if (p->width <= 1) {
    plan.thin = true;
    plan.width = 1;
    dashesFor(kind);
    // Width 0 is Qt's cosmetic pen: it stays one pixel wide whatever the painter's transform, so a
    // preview's scaling does not thin or thicken it.
    QPen q(color, 0);
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    if (plan.dashes) q.setDashPattern(QList<qreal>(plan.dashes, plan.dashes + plan.dashCount));
    plan.qpen = q;
    return plan;
  }
  // Wider cosmetic pens draw solid with round ends and joins, whatever their dash style.
  plan.width = p->width;
  plan.insideFrame = kind == PS_INSIDEFRAME;
  plan.qpen = QPen(color, plan.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  return plan;
}

// Adds the origins in 64 bits and clamps only the result. Logical x 10 with window origin 100 and
// viewport origin 30 gives 10 - 100 + 30 = -60.
QPoint DcImpl::ToDevice(POINT p) const {
  return QPoint(ClampCoord(int64_t{p.x} - st.windowOrg.x() + st.viewportOrg.x()),
                ClampCoord(int64_t{p.y} - st.windowOrg.y() + st.viewportOrg.y()));
}

// Accepts the corners in either order. QRect's second corner is inclusive, so the right and bottom
// edges are stepped back by one: left 10 and right 20 cover pixels 10 to 19, and equal edges give
// an empty rectangle.
QRect DcImpl::ToDeviceRect(int l, int t, int r, int b) const {
  const QPoint a = ToDevice(l, t), c = ToDevice(r, b);
  const int x0 = std::min(a.x(), c.x()), x1 = std::max(a.x(), c.x());
  const int y0 = std::min(a.y(), c.y()), y1 = std::max(a.y(), c.y());
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

QPoint DcImpl::ToLogical(QPoint d) const {
  return QPoint(ClampCoord(int64_t{d.x()} + st.windowOrg.x() - st.viewportOrg.x()),
                ClampCoord(int64_t{d.y()} + st.windowOrg.y() - st.viewportOrg.y()));
}

// Converts n points in one pass and leaves the results in devPoints and their bounding box in
// devBounds, both overwritten by the next call. n must not be negative. The box includes its
// outermost points; for n = 0 it is empty.
void DcImpl::PointsToDevice(const POINT* pts, int n) {
  devPoints.resize(static_cast<size_t>(n));
  const int64_t dx = int64_t{st.viewportOrg.x()} - st.windowOrg.x();
  const int64_t dy = int64_t{st.viewportOrg.y()} - st.windowOrg.y();
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  QPoint* out = devPoints.data();
  // The type of the offsets selects the arithmetic: 64-bit offsets widen the sum and use the
  // 64-bit clamp, while 32-bit zeros keep it in 32 bits, where adding zero cannot overflow.
  auto convert = [&](auto offsetX, auto offsetY) {
    for (int i = 0; i < n; ++i) {
      const int x = ClampCoord(pts[i].x + offsetX), y = ClampCoord(pts[i].y + offsetY);
      out[i] = QPoint(x, y);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  };
  if (dx == 0 && dy == 0) {
    // Without an offset the box of the points as they are tells whether any needs clamping; most
    // often none does, and they are copied as they stand.
    for (int i = 0; i < n; ++i) {
      x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
      y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
    }
    if (n > 0 && x0 >= -kCoordLimit && x1 <= kCoordLimit && y0 >= -kCoordLimit && y1 <= kCoordLimit) {
      for (int i = 0; i < n; ++i) out[i] = QPoint(pts[i].x, pts[i].y);
    } else {
      // The box gathered so far came from unclamped points, so it is restarted before convert()
      // measures the clamped ones.
      x0 = y0 = INT_MAX, x1 = y1 = INT_MIN;
      convert(int32_t{0}, int32_t{0});  // clamped in 32 bits, which the compiler vectorises
    }
  } else {
    convert(dx, dy);
  }
  devBounds = n > 0 ? QRect(QPoint(x0, y0), QPoint(x1, y1)) : QRect();
}

// Turns dc into a printer context that owns the target. Whatever dc was before is closed first, so
// a null target leaves it closed. The capabilities are read before the move, which empties t.
void AttachPrinter(CDC& dc, std::unique_ptr<PagedTarget> t) {
  DcImpl* d = dc.impl();
  dc.DeleteDC();
  if (!t) return;
  d->kind = DcKind::Printer;
  d->caps = t->Caps();
  d->target = std::move(t);
  d->antialias = true;
  // The handle is the address of the DcImpl, which FromHandle() looks up in the registry. A
  // non-null m_hDC is also how the other methods tell that the context is open.
  dc.m_hDC = dc.m_hAttribDC = reinterpret_cast<HDC>(d);
}

namespace {

template <class T>
std::shared_ptr<T> DataOf(const CGdiObject* o) {
  // Takes a share in the object's data, so the data outlives the C++ object for as long as it is
  // selected or saved. The dynamic cast yields null when the data is of another type, which
  // callers treat as failure.
  if (!o || !o->data()) return nullptr;
  return std::dynamic_pointer_cast<T>(o->data()->shared_from_this());
}

}  // namespace
}  // namespace vel::gdi

using namespace vel::gdi;

namespace {

// The C++ object to hand back for data that is being replaced; data without a C++ owner is kept alive
// by the context so that the pointer stays valid.
CGdiObject* Previous(DcImpl* d, const std::shared_ptr<GdiData>& old) {
  if (!old) return nullptr;
  // Data is listed once, however often it is swapped out, and Reset() empties the list. A caller
  // may therefore select the returned object again until the context is closed.
  if (!old->owner && !old->stock &&
      std::find(d->orphans.begin(), d->orphans.end(), old) == d->orphans.end()) {
    d->orphans.push_back(old);
  }
  return old->Wrapper();
}

}  // namespace

CDC::CDC() : impl_(std::make_unique<DcImpl>(this)) {}

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  DeleteDC();
  DcImpl* d = impl_.get();
  if (dc && dc->impl_->kind != DcKind::None) {
    const DcImpl* ref = dc->impl_.get();
    // A context with an attribute context answers metric queries through it, so the new context
    // copies those metrics and not the ones of the surface.
    d->caps = ref->attribute ? ref->attribute->impl_->caps : ref->caps;
  } else {
    d->caps = DeviceCaps::ForImage(1920, 1080, 96, 96);
  }
  d->kind = DcKind::Memory;
  d->st.bitmap = MakeDefaultBitmap();
  d->st.bitmap->selectedIn = d;
  m_hDC = m_hAttribDC = reinterpret_cast<HDC>(d);
  return TRUE;
}

// Closes the context but keeps the object, which can be created anew. An open print job is
// aborted, not finished. A second call finds no handle and returns FALSE.
BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  impl_->Reset();
  m_hDC = m_hAttribDC = nullptr;
  return TRUE;
}

CDC* CDC::FromHandle(HDC dc) {
  const auto* d = reinterpret_cast<const DcImpl*>(dc);
  // The lock is held until owner has been read, so the context cannot be unregistered and
  // destroyed between the lookup and the read.
  std::lock_guard lock(Live().mutex);
  return Live().set.count(d) ? d->owner : nullptr;
}

BOOL CDC::IsPrinting() const { return impl_->kind == DcKind::Printer || impl_->kind == DcKind::Preview; }

void CDC::SetAntialiasing(bool on) { impl_->antialias = on; }
bool CDC::GetAntialiasing() const { return impl_->antialias; }

void CDC::SetResolution(int dpiX, int dpiY) {
  DcImpl* d = impl_.get();
  if (d->kind != DcKind::Memory && d->kind != DcKind::Image) return;
  d->caps = DeviceCaps::ForImage(d->caps.horzRes, d->caps.vertRes, dpiX, dpiY);
}

// The order of the cases matters: a closed context answers 0, an attribute context answers for
// this one, and only then do the context's own figures count.
int CDC::GetDeviceCaps(int index) const {
  const DcImpl* d = impl_.get();
  if (d->kind == DcKind::None) return 0;
  if (d->attribute) return d->attribute->GetDeviceCaps(index);
  if (d->kind == DcKind::Image && d->external) {
    // The owner may have resized its image since.
    return DeviceCaps::ForImage(d->external->width(), d->external->height(), d->caps.logPixelsX,
                                d->caps.logPixelsY)
        .Get(index);
  }
  return d->caps.Get(index);
}

UINT CDC::SetBoundsRect(const RECT* bounds, UINT flags) {
  (void)bounds;
  (void)flags;
  return m_hDC ? DCB_RESET | DCB_DISABLE : 0;
}

// ---- print jobs

int CDC::StartDoc(const DOCINFO* info) {
  return StartDoc(info && info->lpszDocName ? info->lpszDocName : "");
}

// A job runs StartDoc, then StartPage and EndPage for each page, then EndDoc or AbortDoc. One
// painter serves the whole job. A preview accepts these calls and does nothing, so the same
// printing code runs on both.
int CDC::StartDoc(const char* docName) {
  DcImpl* d = impl_.get();
  if (d->kind == DcKind::Preview) return 1;
  if (d->kind != DcKind::Printer || d->inDoc || !d->target) return SP_ERROR;
  d->paged_ = d->target->Begin(docName ? docName : "");
  if (!d->paged_) return SP_ERROR;
  d->painter_ = std::make_unique<QPainter>();
  if (!d->painter_->begin(d->paged_)) {
    d->painter_.reset();
    d->target->Abort();
    return SP_ERROR;
  }
  d->inDoc = true;
  d->pages = 0;
  return 1;
}

int CDC::StartPage() {
  DcImpl* d = impl_.get();
  if (d->kind == DcKind::Preview) return 1;
  if (d->kind != DcKind::Printer || !d->inDoc || d->inPage) return SP_ERROR;
  // The device already has its first page when the painter begins, so NewPage() is called only
  // from the second page on; calling it earlier would leave a blank page in front. A failure
  // leaves the count as it was.
  if (d->pages > 0 && !d->target->NewPage()) return SP_ERROR;
  ++d->pages;
  d->inPage = true;
  d->painterClipValid = false;
  return 1;
}

int CDC::EndPage() {
  DcImpl* d = impl_.get();
  if (d->kind == DcKind::Preview) return 1;
  if (d->kind != DcKind::Printer || !d->inPage) return SP_ERROR;
  d->inPage = false;
  return 1;
}

int CDC::EndDoc() {
  DcImpl* d = impl_.get();
  if (d->kind == DcKind::Preview) return 1;
  if (d->kind != DcKind::Printer || !d->inDoc) return SP_ERROR;
  d->inPage = false;
  d->inDoc = false;
  // The painter has to end before the target finishes, since ending it completes the output on the
  // paged device. If that fails the job is aborted and the error returned. A page still open is
  // closed along with the job.
  const bool painted = d->painter_->end();
  d->painter_.reset();
  d->paged_ = nullptr;
  if (!painted) {
    d->target->Abort();
    return SP_ERROR;
  }
  return d->target->Finish(d->pages) ? 1 : SP_ERROR;
}

int CDC::AbortDoc() {
  DcImpl* d = impl_.get();
  if (d->kind == DcKind::Preview) return 1;
  if (d->kind != DcKind::Printer || !d->inDoc) return SP_ERROR;
  d->inPage = false;
  d->inDoc = false;
  d->painter_->end();
  d->painter_.reset();
  d->paged_ = nullptr;
  d->target->Abort();
  return 1;
}

// ---- drawing objects

CPen* CDC::SelectObject(CPen* pen) {
  // A null object, one without data or a closed context leaves the selection alone and returns
  // null. The brush, font and palette versions follow the same pattern.
  auto data = DataOf<PenData>(pen);
  if (!data || !m_hDC) return nullptr;
  auto old = std::exchange(impl_->st.pen, data);
  return static_cast<CPen*>(Previous(impl_.get(), old));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  auto data = DataOf<BrushData>(brush);
  if (!data || !m_hDC) return nullptr;
  auto old = std::exchange(impl_->st.brush, data);
  return static_cast<CBrush*>(Previous(impl_.get(), old));
}

CFont* CDC::SelectObject(CFont* font) {
  auto data = DataOf<FontData>(font);
  if (!data || !m_hDC) return nullptr;
  auto old = std::exchange(impl_->st.font, data);
  return static_cast<CFont*>(Previous(impl_.get(), old));
}

// A bitmap can be selected into one context at a time, recorded in selectedIn; selecting the
// current one again is allowed. The painter ends before the swap because it is still painting on
// the old bitmap's image, and the clip is invalidated because the new surface may differ in size.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  DcImpl* d = impl_.get();
  auto data = DataOf<BitmapData>(bitmap);
  if (!data || d->kind != DcKind::Memory) return nullptr;
  if (data->selectedIn && data->selectedIn != d) return nullptr;
  d->EndPainter();
  auto old = std::exchange(d->st.bitmap, data);
  if (old && old != data) old->selectedIn = nullptr;
  data->selectedIn = d;
  d->InvalidateClip();
  return static_cast<CBitmap*>(Previous(d, old));
}

int CDC::SelectObject(CRgn* region) { return region ? SelectClipRgn(region) : ERROR; }

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (!object || !object->data()) return nullptr;
  switch (object->GetObjectType()) {
    case OBJ_PEN:
      return SelectObject(static_cast<CPen*>(object));
    case OBJ_BRUSH:
      return SelectObject(static_cast<CBrush*>(object));
    case OBJ_FONT:
      return SelectObject(static_cast<CFont*>(object));
    case OBJ_BITMAP:
      return SelectObject(static_cast<CBitmap*>(object));
    case OBJ_REGION:
      // Regions are copied into the clip, so there is no previous object to hand back; the region
      // itself is returned as a sign of success.
      return SelectClipRgn(static_cast<CRgn*>(object)) == ERROR ? nullptr : object;
    default:
      return nullptr;
  }
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
  CGdiObject* o = CGdiObject::FromHandle(object);
  if (!o) return nullptr;
  CGdiObject* old = SelectObject(o);
  return old ? old->m_hObject : nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
  auto data = StockData(index);
  if (!data) return nullptr;
  return SelectObject(data->Wrapper());
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
  (void)forceBackground;
  auto data = DataOf<PaletteData>(palette);
  if (!data || !m_hDC) return nullptr;
  auto old = std::exchange(impl_->st.palette, data);
  return static_cast<CPalette*>(Previous(impl_.get(), old));
}

// Every surface is true colour: realising maps no entries.
UINT CDC::RealizePalette() { return 0; }

CPen* CDC::GetCurrentPen() const {
  return impl_->st.pen ? static_cast<CPen*>(impl_->st.pen->Wrapper()) : nullptr;
}
CBrush* CDC::GetCurrentBrush() const {
  return impl_->st.brush ? static_cast<CBrush*>(impl_->st.brush->Wrapper()) : nullptr;
}
CFont* CDC::GetCurrentFont() const {
  return impl_->st.font ? static_cast<CFont*>(impl_->st.font->Wrapper()) : nullptr;
}
CBitmap* CDC::GetCurrentBitmap() const {
  return impl_->st.bitmap ? static_cast<CBitmap*>(impl_->st.bitmap->Wrapper()) : nullptr;
}
CPalette* CDC::GetCurrentPalette() const {
  return impl_->st.palette ? static_cast<CPalette*>(impl_->st.palette->Wrapper()) : nullptr;
}

// ---- attributes

COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(impl_->st.bkColor, color); }
COLORREF CDC::GetBkColor() const { return impl_->st.bkColor; }
COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(impl_->st.textColor, color); }
COLORREF CDC::GetTextColor() const { return impl_->st.textColor; }

int CDC::SetBkMode(int mode) {
  // No valid mode is 0, so 0 can report a refused value, which leaves the current one in place.
  // The raster, fill and stretch mode setters below answer in the same way.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(impl_->st.bkMode, mode);
}
int CDC::GetBkMode() const { return impl_->st.bkMode; }

int CDC::SetROP2(int mode) {
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(impl_->st.rop2, mode);
}
int CDC::GetROP2() const { return impl_->st.rop2; }

int CDC::SetPolyFillMode(int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return std::exchange(impl_->st.polyFillMode, mode);
}
int CDC::GetPolyFillMode() const { return impl_->st.polyFillMode; }

int CDC::SetStretchBltMode(int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(impl_->st.stretchMode, mode);
}
int CDC::GetStretchBltMode() const { return impl_->st.stretchMode; }

int CDC::SetMapMode(int mode) { return mode == MM_TEXT ? MM_TEXT : 0; }
int CDC::GetMapMode() const { return MM_TEXT; }

// ---- coordinates

CPoint CDC::SetWindowOrg(int x, int y) {
  // The clip needs no invalidation when an origin moves: it is held in device units, and the
  // origins are applied by ToDevice() and not by the painter's transform.
  const QPoint old = std::exchange(impl_->st.windowOrg, QPoint(x, y));
  return CPoint(old.x(), old.y());
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  const QPoint o = impl_->st.windowOrg;
  return SetWindowOrg(o.x() + dx, o.y() + dy);
}
CPoint CDC::GetWindowOrg() const { return CPoint(impl_->st.windowOrg.x(), impl_->st.windowOrg.y()); }

CPoint CDC::SetViewportOrg(int x, int y) {
  const QPoint old = std::exchange(impl_->st.viewportOrg, QPoint(x, y));
  return CPoint(old.x(), old.y());
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  const QPoint o = impl_->st.viewportOrg;
  return SetViewportOrg(o.x() + dx, o.y() + dy);
}
CPoint CDC::GetViewportOrg() const { return CPoint(impl_->st.viewportOrg.x(), impl_->st.viewportOrg.y()); }

void CDC::LPtoDP(POINT* points, int count) const {
  if (!points) return;
  for (int i = 0; i < count; ++i) {
    const QPoint d = impl_->ToDevice(points[i]);
    points[i] = POINT{d.x(), d.y()};
  }
}
// Treats the rectangle as two consecutive points, which relies on RECT being laid out as left,
// top, right, bottom. The corners are moved separately and not put in order.
void CDC::LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
void CDC::LPtoDP(SIZE*) const {}  // sizes do not move with the origins

void CDC::DPtoLP(POINT* points, int count) const {
  if (!points) return;
  for (int i = 0; i < count; ++i) {
    const QPoint l = impl_->ToLogical(QPoint(points[i].x, points[i].y));
    points[i] = POINT{l.x(), l.y()};
  }
}
void CDC::DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }
void CDC::DPtoLP(SIZE*) const {}

void CDC::HIMETRICtoDP(SIZE* size) const {
  if (!size) return;
  // There are 2540 hundredths of a millimetre to the inch, so 1270 at 96 dpi gives 1270 * 96 /
  // 2540 = 48 pixels.
  size->cx = MulDiv(size->cx, GetDeviceCaps(LOGPIXELSX), 2540);
  size->cy = MulDiv(size->cy, GetDeviceCaps(LOGPIXELSY), 2540);
}

void CDC::DPtoHIMETRIC(SIZE* size) const {
  if (!size) return;
  const int dx = GetDeviceCaps(LOGPIXELSX), dy = GetDeviceCaps(LOGPIXELSY);
  // A closed context reports a resolution of 0; the size is then left unchanged, as it could only
  // be divided by zero.
  if (dx <= 0 || dy <= 0) return;
  size->cx = MulDiv(size->cx, 2540, dx);
  size->cy = MulDiv(size->cy, 2540, dy);
}

// ---- saved states

int CDC::SaveDC() {
  if (!m_hDC) return 0;
  // The copy shares the selected objects' data, which keeps them alive while the state is saved.
  impl_->saved.push_back(impl_->st);
  return static_cast<int>(impl_->saved.size());
}

BOOL CDC::RestoreDC(int savedDC) {
  DcImpl* d = impl_.get();
  const int size = static_cast<int>(d->saved.size());
  // With three saved states, -1 gives index 2, the newest, and level 1 gives index 0, the oldest.
  const int index = savedDC < 0 ? size + savedDC : savedDC - 1;
  if (savedDC == 0 || index < 0 || index >= size) return FALSE;
  // Copied out before the list is cut, as the cut removes the restored state too: with three
  // saved, RestoreDC(2) leaves only the first.
  DcState restored = d->saved[static_cast<size_t>(index)];
  d->saved.resize(static_cast<size_t>(index));
  if (d->kind == DcKind::Memory && restored.bitmap != d->st.bitmap) {
    d->EndPainter();
    if (restored.bitmap && restored.bitmap->selectedIn && restored.bitmap->selectedIn != d) {
      // Selected into another context meanwhile: keep the current bitmap.
      restored.bitmap = d->st.bitmap;
    } else {
      if (d->st.bitmap) d->st.bitmap->selectedIn = nullptr;
      if (restored.bitmap) restored.bitmap->selectedIn = d;
    }
  }
  d->st = std::move(restored);
  d->InvalidateClip();
  return TRUE;
}

// ---- clipping

namespace {

// Classifies the part of the clip that lies on the device, which is what the clipping calls
// return. A clip wholly outside the device counts as empty, although it stays stored as given.
int ClipKind(const DcImpl* d) {
  QRegion r(d->DeviceRect());
  if (d->st.hasClip) r &= d->st.clip;
  return RegionKind(r);
}

// With no clip set, the whole device stands in for it, so combining a region or rectangle starts
// from everything visible.
QRegion CurrentClip(const DcImpl* d) { return d->st.hasClip ? d->st.clip : QRegion(d->DeviceRect()); }

QRect LogicalToDeviceRect(const DcImpl* d, int l, int t, int r, int b) {
  const QPoint a = d->ToDevice(l, t), c = d->ToDevice(r, b);
  return QRect(QPoint(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
               QPoint(std::max(a.x(), c.x()) - 1, std::max(a.y(), c.y()) - 1));
}

}  // namespace

int CDC::SelectClipRgn(CRgn* region) { return ExtSelectClipRgn(region, RGN_COPY); }

int CDC::ExtSelectClipRgn(CRgn* region, int mode) {
  DcImpl* d = impl_.get();
  if (!m_hDC) return ERROR;
  const auto* r = region ? dynamic_cast<RgnData*>(region->data()) : nullptr;
  // A region object without region data is an error, unlike a null pointer, which in RGN_COPY mode
  // removes the clip. The other modes need a region to combine with.
  if (region && !r) return ERROR;
  if (mode == RGN_COPY) {
    d->st.hasClip = r != nullptr;
    d->st.clip = r ? r->region : QRegion();
  } else {
    if (!r) return ERROR;
    const QRegion cur = CurrentClip(d);
    switch (mode) {
      case RGN_AND:
        d->st.clip = cur & r->region;
        break;
      case RGN_OR:
        d->st.clip = cur | r->region;
        break;
      case RGN_XOR:
        d->st.clip = cur ^ r->region;
        break;
      case RGN_DIFF:
        d->st.clip = cur - r->region;
        break;
      default:
        return ERROR;
    }
    d->st.hasClip = true;
  }
  d->InvalidateClip();
  return ClipKind(d);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  DcImpl* d = impl_.get();
  if (!m_hDC) return ERROR;
  // The rectangle goes through the origins once, now; moving them later does not move the clip.
  // InvalidateClip() must follow any such change, or Painter() would go on with the old clip.
  d->st.clip = CurrentClip(d) & LogicalToDeviceRect(d, left, top, right, bottom);
  d->st.hasClip = true;
  d->InvalidateClip();
  return ClipKind(d);
}

int CDC::IntersectClipRect(const RECT* rect) {
  return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  DcImpl* d = impl_.get();
  if (!m_hDC) return ERROR;
  d->st.clip = CurrentClip(d) - LogicalToDeviceRect(d, left, top, right, bottom);
  d->st.hasClip = true;
  d->InvalidateClip();
  return ClipKind(d);
}

int CDC::ExcludeClipRect(const RECT* rect) {
  return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::GetClipBox(RECT* rect) const {
  const DcImpl* d = impl_.get();
  if (!rect || !m_hDC) return ERROR;
  QRegion r(d->DeviceRect());
  if (d->st.hasClip) r &= d->st.clip;
  if (r.isEmpty()) {
    *rect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  const QRect b = r.boundingRect();
  // QRect's right and bottom are the last pixels inside, so one is added to return exclusive
  // edges: a box over pixels 0 to 99 gives a right edge of 100 before the origins are undone.
  const QPoint tl = d->ToLogical(b.topLeft()), br = d->ToLogical(QPoint(b.right() + 1, b.bottom() + 1));
  *rect = RECT{tl.x(), tl.y(), br.x(), br.y()};
  return RegionKind(r);
}

BOOL CDC::PtVisible(int x, int y) const {
  const DcImpl* d = impl_.get();
  const QPoint p = d->ToDevice(x, y);
  // The device is tested apart from the clip, because a stored clip may reach beyond it. On a
  // closed context the device is empty, so no point is visible.
  if (!d->DeviceRect().contains(p)) return FALSE;
  return !d->st.hasClip || d->st.clip.contains(p);
}
