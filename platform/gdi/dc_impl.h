// Platform-internal: the state and drawing machinery behind CDC. Only platform/ includes this.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_data.h"
#include "platform/gdi/scan_convert.h"
#include "platform/gdi/smooth_raster.h"

class QPagedPaintDevice;

namespace vel::gdi {

enum class DcKind { None, Memory, Image, Printer, Preview, Info };

// A print job's pages: the PDF writer here, a system printer in the framework.
class PagedTarget {
 public:
  virtual ~PagedTarget() = default;
  // The device to paint the job on, or nullptr when the job cannot start.
  virtual QPagedPaintDevice* Begin(const std::string& docName) = 0;
  virtual bool NewPage() = 0;
  // Completes the job after its painter has ended; pages is the number of pages started.
  virtual bool Finish(int pages) = 0;
  virtual void Abort() = 0;
  virtual DeviceCaps Caps() const = 0;
};

// Makes dc a printer context for the target's jobs.
void AttachPrinter(CDC& dc, std::unique_ptr<PagedTarget> target);

// What SaveDC keeps.
struct DcState {
  std::shared_ptr<PenData> pen;
  std::shared_ptr<BrushData> brush;
  std::shared_ptr<FontData> font;
  std::shared_ptr<PaletteData> palette;
  std::shared_ptr<BitmapData> bitmap;  // memory contexts
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  QPoint windowOrg, viewportOrg;
  bool hasClip = false;
  QRegion clip;     // device units
  QPoint position;  // logical units
};

// How a pen draws: not at all, as one-pixel steps with a dash pattern, or as a Qt stroke.
struct PenPlan {
  bool null = true;
  bool thin = false;            // one device pixel, dashes counted in pixels
  const int* dashes = nullptr;  // thin pens: on/off lengths, dashCount entries; nullptr for solid
  int dashCount = 0;
  QPen qpen;
  uint32_t color = 0xFF000000u;
  int width = 1;
  bool insideFrame = false;  // keep inside the bounding rectangle of the box shapes
};

class DcImpl {
 public:
  explicit DcImpl(CDC* owner);
  ~DcImpl();

  void Reset();  // back to an empty context of no kind
  void SetDefaults();

  // ---- surface
  QImage* Raster() const;  // the pixels drawn into, nullptr for printers
  bool Mono() const { return kind == DcKind::Memory && st.bitmap && st.bitmap->mono(); }
  bool Readable() const { return Raster() != nullptr; }
  QRect SurfaceRect() const;  // in surface pixels
  QRect DeviceRect() const;   // the surface in device units
  QRegion SurfaceClip() const;
  // The same clip ready for tests on pixels; without a clip region it is made without one.
  RegionTester SurfaceClipTester() const;
  QPainter* Painter();  // nullptr when nothing can be drawn now
  void EndPainter();
  uint32_t* Bits(int* stride);
  void InvalidateClip() { painterClipValid = false; }

  // ---- colours
  uint32_t Resolve(COLORREF c) const;  // palette colours, monochrome surfaces
  QBrush MakeBrush(const BrushData& b) const;
  // The repeating cell of a hatched or pattern brush (ARGB, gaps transparent unless opaqueGaps), null
  // for other brushes.
  QImage BrushTile(const BrushData& b, bool opaqueGaps) const;
  PenPlan MakePen() const;
  bool BrushVisible() const { return st.brush && st.brush->style != BS_NULL; }

  // ---- coordinates
  QPoint ToDevice(POINT p) const;
  QPoint ToDevice(int x, int y) const { return ToDevice(POINT{x, y}); }
  QRect ToDeviceRect(int l, int t, int r, int b) const;  // normalised, right and bottom exclusive
  QPoint ToLogical(QPoint d) const;
  void PointsToDevice(const POINT* pts, int n);  // into devPoints, their box into devBounds

  // ---- drawing (device coordinates)
  // Interior fill of polygons, corners on pixel corners. bounds, when the caller has it, is the box of
  // all the points (right and bottom inclusive).
  void FillPolygons(const QPoint* pts, const int* counts, int polyCount, bool winding,
                    const QRect* bounds = nullptr);
  void FillPathShape(const QPainterPath& path);
  // Fills the scanner's polygons pixel by pixel with the brush and the binary mode; only for unscaled,
  // unsmoothed images (false otherwise, and nothing is drawn).
  bool ScanFill(const BrushData& brush, bool winding);
  // Whether a solid smoothed fill can go through the coverage rasterizer, and painting its result.
  bool SmoothFillApplies() const;
  void SmoothFill(bool winding);
  // Outlines through pixel centres (point (x, y) is pixel (x, y)).
  void StrokePolylines(const QPoint* pts, const int* counts, int polyCount, bool closed,
                       const QRect* bounds = nullptr);
  void StrokePathShape(const QPainterPath& path, const PenPlan& pen);
  // Shapes inside a bounding box: Rectangle, RoundRect, Ellipse, Pie.
  enum class BoxShape { Rect, RoundRect, Ellipse, Pie };
  void DrawBox(BoxShape shape, QRect box, QSize corner, QPoint start, QPoint end);
  void FillRegionDevice(const QRegion& region, const BrushData& brush, int rop2);
  void InvertRegionDevice(const QRegion& region);

  // Renders draw() unsmoothed into a transparent layer over bounds (device units), then combines every
  // covered pixel with the destination by the binary raster mode.
  template <class Draw>
  void RenderWithRop(const QRectF& bounds, int rop2, Draw&& draw);
  void CombineLayer(const QImage& layer, QPoint origin, const QRegion& clip, int rop2);

  // ---- blits
  // Combines pattern, source and destination over dst (device units, normalised). src holds the
  // source rectangle's pixels already in this context's format (null for pattern-only codes); it is
  // stretched to dst with the stretch mode and mirrored as asked.
  bool Blit(QRect dst, bool flipX, bool flipY, const QImage* src, DWORD rop, const BrushData* pattern);
  // The source pixels of src's rectangle (device units, inside its surface) in this context's format:
  // colour to monochrome by src's background colour, monochrome to colour by this context's text and
  // background colours.
  QImage ConvertSource(const DcImpl& src, QRect rect) const;

  CDC* owner;
  DcKind kind = DcKind::None;
  DcState st;
  std::vector<DcState> saved;
  bool antialias = false;
  DeviceCaps caps;

  // Image and preview contexts: the image drawn into, owned elsewhere.
  QImage* external = nullptr;
  // Device units to surface pixels (the preview's scale; identity otherwise).
  QTransform toSurface;
  bool identity = true;
  std::unique_ptr<CDC> attribute;  // a preview's printer metrics

  // Printer contexts.
  std::unique_ptr<PagedTarget> target;
  bool inDoc = false, inPage = false;
  int pages = 0;

  // Paths, in device units.
  enum class PathMode { None, Open, Closed } pathMode = PathMode::None;
  QPainterPath path;
  bool figureOpen = false;

  // Objects returned by SelectObject whose C++ owner is gone, kept alive while this context lives.
  std::vector<std::shared_ptr<GdiData>> orphans;

  std::vector<QPoint> devPoints;
  QRect devBounds;
  PolygonScanner scanner;
  CoverageRasterizer coverage;

 private:
  std::unique_ptr<QPainter> painter_;
  const QPaintDevice* painterDevice_ = nullptr;
  const uchar* painterBits_ = nullptr;
  bool painterClipValid = false;
  QPagedPaintDevice* paged_ = nullptr;
  friend void AttachPrinter(CDC&, std::unique_ptr<PagedTarget>);
  friend class ::CDC;
};

template <class Draw>
void DcImpl::RenderWithRop(const QRectF& bounds, int rop2, Draw&& draw) {
  if (rop2 == R2_NOP || !Readable()) return;
  const QRegion clip = SurfaceClip();
  const QRect area = toSurface.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1) & clip.boundingRect();
  if (area.isEmpty()) return;
  QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
  if (layer.isNull()) return;
  layer.fill(Qt::transparent);
  {
    QPainter lp(&layer);
    lp.setClipRegion(clip.translated(-area.topLeft()));
    lp.setTransform(toSurface * QTransform::fromTranslate(-area.x(), -area.y()));
    lp.setRenderHint(QPainter::Antialiasing, false);
    draw(lp);
  }
  CombineLayer(layer, area.topLeft(), clip, rop2);
}

}  // namespace vel::gdi
