// CDC: lines, shapes, region fills and pixels.
//
// Every shape is drawn in two passes, as the system does: the interior with the brush, then the
// outline with the pen. Interiors are polygons whose corners lie on pixel corners (a pixel is inside
// when its centre is); outlines run through pixel centres. R2_COPYPEN draws through Qt (smoothed when the
// context smooths); every other binary mode renders the pass unsmoothed into a layer and combines each
// covered pixel with the destination, so the modes are exact. One-pixel pens on unscaled images are
// stepped pixel by pixel, which gives the dash styles their pixel lengths and leaves out end points.
#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>

#include "platform/gdi/dc_impl.h"
#include "platform/gdi/raster_op.h"
#include "platform/gdi/scan_convert.h"
#include "platform/gdi/smooth_raster.h"

namespace vel::gdi {
namespace {

// How a pass reaches the surface: not at all, straight through the painter, or by way of a layer
// that RenderWithRop combines with the destination.
enum class Route { Skip, Direct, Layer };

Route RouteFor(const DcImpl& d) {
  // R2_NOP is tested first, so it draws nothing on a printer either. A printer takes the direct
  // route for the other modes, because a layer would need pixels to combine with.
  if (d.st.rop2 == R2_NOP) return Route::Skip;
  if (!d.Readable()) return d.kind == DcKind::Printer ? Route::Direct : Route::Skip;
  return d.st.rop2 == R2_COPYPEN ? Route::Direct : Route::Layer;
}

// On a printer the destination cannot be read: a mode that needs it draws the colour it gives over a
// black destination (which is what the mask-and-paint sequences rely on).
QColor DirectColour(const DcImpl& d, uint32_t argb) {
  if (d.st.rop2 == R2_COPYPEN) return QColor::fromRgb(argb);
  // Over black, R2_MASKPEN turns a pen of any colour black, while R2_MERGEPEN keeps the pen's own
  // colour.
  return QColor::fromRgb(Rop2(d.st.rop2, argb, 0xFF000000u));
}

QBrush DirectBrush(const DcImpl& d, const BrushData& b) {
  // The colour is worked out for solid brushes alone; hatches and patterns go to Qt as they are.
  if (d.st.rop2 != R2_COPYPEN && b.style == BS_SOLID) return QBrush(DirectColour(d, d.Resolve(b.color)));
  return d.MakeBrush(b);
}

// The fill and pen code both choose their path by this test. Monochrome surfaces and the combining
// modes are left out, since blended edge pixels would be neither black nor white, or not exact.
bool Smooth(const DcImpl& d) { return d.antialias && d.st.rop2 == R2_COPYPEN && !d.Mono(); }

QRectF PointsBounds(const QPoint* pts, int n) {
  // Reads the first point at once, so callers must pass at least one; they check the total
  // beforehand.
  int x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, pts[i].x()), x1 = std::max(x1, pts[i].x());
    y0 = std::min(y0, pts[i].y()), y1 = std::max(y1, pts[i].y());
  }
  return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// Asks for the image memory under a shape before its edges are worked out, so the rows arrive while
// they are instead of stalling the fill. Only shapes whose box fits well in the cache are worth it.
void PrefetchBox(DcImpl& d, QRect box) {
  int stride = 0;
  uint32_t* bits = d.Bits(&stride);
  if (!bits) return;
  box &= d.SurfaceRect();
  // The limit is 262144 pixels, such as a 512 by 512 box, which is 1 MiB at four bytes a pixel.
  if (box.isEmpty() || int64_t{box.width()} * box.height() > (1 << 18)) return;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const uint32_t* row = bits + static_cast<ptrdiff_t>(y) * stride;
    const char* p = reinterpret_cast<const char*>(row + box.left());
    const char* last = reinterpret_cast<const char*>(row + box.right());
    // Goes 64 bytes, or 16 pixels, at a time and asks for the memory for writing. The separate
    // request for the last pixel covers the case where the row's end lies in a block the steps did
    // not reach.
    for (; p < last; p += 64) __builtin_prefetch(p, 1, 2);
    __builtin_prefetch(last, 1, 2);
  }
}

void PaintPolygons(QPainter& p, const QPoint* pts, const int* counts, int polyCount, Qt::FillRule rule) {
  if (polyCount == 1) {
    p.drawPolygon(pts, counts[0], rule);
    return;
  }
  // Several polygons must share one path for the fill rule to work across them: under the odd-even
  // rule a polygon inside another leaves a hole, which separate draws would paint over.
  QPainterPath path;
  path.setFillRule(rule);
  for (int i = 0; i < polyCount; ++i) {
    if (counts[i] < 2) {
      // A skipped figure still has to move the pointer on, or the figures after it would start at
      // the wrong point.
      pts += counts[i];
      continue;
    }
    path.moveTo(pts[0]);
    for (int k = 1; k < counts[i]; ++k) path.lineTo(pts[k]);
    path.closeSubpath();
    pts += counts[i];
  }
  p.drawPath(path);
}

// Strokes the figures through pixel centres with a Qt pen.
void PaintFigures(QPainter& p, const QPoint* pts, const int* counts, int polyCount, bool closed) {
  // Moves pixel indexes to pixel centres. The shift is undone at the end because the painter may
  // draw more after this. Closed figures use drawPolygon, so the brush must be off, which SetupPen
  // sees to.
  p.translate(0.5, 0.5);
  for (int i = 0; i < polyCount; ++i) {
    if (closed)
      p.drawPolygon(pts, counts[i]);
    else
      p.drawPolyline(pts, counts[i]);
    pts += counts[i];
  }
  p.translate(-0.5, -0.5);
}

// The one-pixel pen stepped pixel by pixel on an unscaled image.
// The bounding box of a figure's points, as (left, top, right, bottom), all inclusive.
QRect FigureBox(const QPoint* p, int n) {
  // Needs at least one point. Unlike PointsBounds the result is an integer rectangle, whose
  // inclusive edges can be compared directly with a clip's bounds.
  int x0 = p[0].x(), x1 = x0, y0 = p[0].y(), y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x()), x1 = std::max(x1, p[i].x());
    y0 = std::min(y0, p[i].y()), y1 = std::max(y1, p[i].y());
  }
  return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Steps a figure known to lie inside the image with a solid pen. The many steps of one pixel or
// none cover just their start pixel. A step of none would leave its pixel to the next step that
// moves, which starts on the same pixel, so it may as well write it too: that spares a branch. Only
// an open figure's trailing repeats of its end point (which stays out) and a closed figure that
// never moves (which draws nothing) need care. Longer steps go to longStep.
template <typename LongStep>
void StepFigure(uint32_t* bits, ptrdiff_t stride, uint32_t pen, const QPoint* p, int n, bool closed,
                LongStep longStep) {
  // A closed figure of two points is stepped as an open line, so its far end stays out and the way
  // back is not drawn.
  closed = closed && n > 2;
  if (!closed)
    while (n > 1 && p[n - 2] == p[n - 1]) --n;
  if (n < 2) return;
  uint32_t* const first = bits + static_cast<ptrdiff_t>(p[0].y()) * stride + p[0].x();
  // Remembered before the first write, so a closed figure whose points all coincide can put the
  // pixel back. An open figure has moved by then, since its last two points differ after the
  // trimming.
  const uint32_t was = *first;
  bool moved = false;
  auto step = [&](QPoint a, QPoint b) {
    // Adding 1 and going unsigned turns the differences -1, 0 and 1 into 0, 1 and 2 and puts all
    // others above 2, so one comparison per axis finds the short steps.
    const unsigned ux = static_cast<unsigned>(b.x() - a.x()) + 1u,
                   uy = static_cast<unsigned>(b.y() - a.y()) + 1u;
    if (ux <= 2u && uy <= 2u) {
      bits[static_cast<ptrdiff_t>(a.y()) * stride + a.x()] = pen;
      // Stays false only while both differences are 0, that is while ux and uy are both 1.
      moved |= (ux ^ 1u) | (uy ^ 1u);
    } else {
      longStep(a, b);
      moved = true;
    }
  };
  for (int k = 0; k + 1 < n; ++k) step(p[k], p[k + 1]);
  if (closed) step(p[n - 1], p[0]);
  if (!moved) *first = was;  // every point the same: no step drew anything
}

// Draws one-pixel lines straight into the image. Figure handles a whole figure and takes the
// untested path where it can; Segment handles one line and carries the dash position to the next.
// Check usable() before either, as both write through bits_ without a test of their own.
class ThinPen {
 public:
  ThinPen(DcImpl& d, const PenPlan& plan) : clip_(d.SurfaceClipTester()), rop_(d.st.rop2), pen_(plan.color) {
    bits_ = d.Bits(&stride_);
    bounds_ = clip_.bounds();
    opaque_ = d.st.bkMode == OPAQUE;
    bk_ = d.Resolve(d.st.bkColor);
    if (plan.dashes) {
      for (int i = 0; i < plan.dashCount; ++i) {
        // Spreads the dashes to one entry per pixel, with even entries of the plan drawn and odd
        // ones left as gaps: lengths 3 and 1 become on, on, on, off. An empty list means a solid
        // line.
        for (int k = 0; k < plan.dashes[i]; ++k) on_.push_back(i % 2 == 0);
      }
    }
    // The untested path writes the pen colour and nothing else, so a complex clip, dashes or a
    // mode other than R2_COPYPEN rules it out.
    fast_ = clip_.simple() && on_.empty() && rop_ == R2_COPYPEN;
    left_ = bounds_.left(), right_ = bounds_.right(), top_ = bounds_.top(), bottom_ = bounds_.bottom();
  }

  bool usable() const { return bits_ && !bounds_.isEmpty(); }
  // Restarts the dash pattern. Figure does this itself; code that calls Segment directly has to do
  // it for each new figure.
  void StartFigure() { phase_ = 0; }

  // A whole figure: when it lies inside a rectangular clip and the pen is solid and copied, no pixel
  // needs a test, and the many steps of one pixel or none go without branching.
  // known, when given, is the figure's FigureBox.
  void Figure(const QPoint* p, int n, bool closed, const QRect* known) {
    StartFigure();
    if (n < 2) return;
    bool inside = fast_;
    if (inside) {
      const QRect box = known ? *known : FigureBox(p, n);
      // Testing the box once stands for testing all points, and a line between two points inside a
      // rectangle stays inside it.
      inside = box.left() >= left_ && box.right() <= right_ && box.top() >= top_ && box.bottom() <= bottom_;
    }
    if (!inside) {
      for (int k = 0; k + 1 < n; ++k) Segment(p[k], p[k + 1]);
      // With two points the closing side would draw the same line back again, and a mode such as
      // R2_XORPEN would take away pixels it had just set.
      if (closed && n > 2) Segment(p[n - 1], p[0]);
      return;
    }
    StepFigure(bits_, stride_, pen_, p, n, closed, [&](QPoint a, QPoint b) { FastSegment(a, b); });
  }

  // Solid, copied, and with both ends inside a rectangular clip: every pixel is inside, so the
  // segment is stepped without tests.
  bool Fast(QPoint a, QPoint b) const {
    return fast_ && a.x() >= left_ && a.x() <= right_ && a.y() >= top_ && a.y() <= bottom_ &&
           b.x() >= left_ && b.x() <= right_ && b.y() >= top_ && b.y() <= bottom_;
  }
  // Draws from a up to but not including b, so connected segments do not write the shared pixel
  // twice. Both ends must be inside the clip, as Fast or Figure has checked.
  void FastSegment(QPoint a, QPoint b) {
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx >= ady) {
      if (adx == 0) return;
      const int sx = dx > 0 ? 1 : -1, den = 2 * adx, inc = 2 * dy;
      // The remainder starts at half of den, which rounds to the nearest row. For a step of 4
      // across and 2 down, den is 8 and inc is 4, and the pixels are (0,0), (1,1), (2,1) and
      // (3,2).
      int r = adx, y = a.y(), x = a.x();
      uint32_t* row = bits_ + static_cast<ptrdiff_t>(y) * stride_;
      const ptrdiff_t stride = stride_;
      for (int i = 0; i < adx; ++i, x += sx) {
        row[x] = pen_;
        r += inc;
        // At most one of the two is 1, and inc is no larger than den, so a single correction
        // brings r back between 0 and den without a branch.
        const int up = r >= den, down = r < 0;
        r += (down - up) * den;
        row += (up - down) * stride;
      }
    } else {
      // The steep case is the same walk with the axes exchanged: one row per step, with x moving
      // when the remainder leaves its range.
      const int sy = dy > 0 ? 1 : -1, den = 2 * ady, inc = 2 * dx;
      const ptrdiff_t step = sy * static_cast<ptrdiff_t>(stride_);
      int r = ady, x = a.x();
      uint32_t* row = bits_ + static_cast<ptrdiff_t>(a.y()) * stride_;
      for (int i = 0; i < ady; ++i, row += step) {
        row[x] = pen_;
        r += inc;
        const int up = r >= den, down = r < 0;
        r += (down - up) * den;
        x += up - down;
      }
    }
  }

  void Segment(QPoint a, QPoint b) {
    // Flattened curves are mostly steps of one pixel or none, which leave just the start pixel.
    const unsigned ux = static_cast<unsigned>(b.x() - a.x()) + 1u,
                   uy = static_cast<unsigned>(b.y() - a.y()) + 1u;
    if (fast_ && ux <= 2u && uy <= 2u) {
      // A step of no length draws nothing here. StepFigure writes it because a later step is known
      // to cover that pixel; a lone segment has no such promise.
      if (ux == 1u && uy == 1u) return;
      if (a.x() >= left_ && a.x() <= right_ && a.y() >= top_ && a.y() <= bottom_)
        bits_[static_cast<ptrdiff_t>(a.y()) * stride_ + a.x()] = pen_;
      return;
    }
    if (Fast(a, b)) {
      FastSegment(a, b);
      return;
    }
    const int length = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    const bool simple = clip_.simple();
    const int n = static_cast<int>(on_.size());
    ForEachLinePixel(a.x(), a.y(), b.x(), b.y(), bounds_, [&](int x, int y, int i) {
      // A simple clip is its bounding rectangle, which is handed to ForEachLinePixel as bounds_,
      // so just a complex region needs the test per pixel.
      if (!simple && !clip_.Contains(x, y)) return;
      uint32_t colour = pen_;
      if (n) {
        if (!on_[static_cast<size_t>((phase_ + i) % n)]) {
          // In transparent mode a gap leaves the image as it is. In opaque mode it is drawn in the
          // background colour, through the same binary mode as the dashes.
          if (!opaque_) return;
          colour = bk_;
        }
      }
      uint32_t& px = bits_[static_cast<ptrdiff_t>(y) * stride_ + x];
      px = rop_ == R2_COPYPEN ? colour : Rop2(rop_, colour, px);
    });
    // Advances by the whole length even where pixels were clipped, so a clip does not shift the
    // dashes. The 64-bit sum keeps long lines from overflowing.
    if (n) phase_ = static_cast<int>((phase_ + static_cast<int64_t>(length)) % n);
  }

 private:
  RegionTester clip_;
  QRect bounds_;
  int rop_;
  uint32_t pen_, bk_ = 0;
  bool opaque_ = false;
  uint32_t* bits_ = nullptr;
  int stride_ = 0;
  // One entry per pixel of the dash cycle; empty for a solid pen.
  std::vector<bool> on_;
  // Position in the dash cycle at the start of the next segment, kept below the length of on_.
  int phase_ = 0;
  bool fast_ = false;
  int left_ = 0, right_ = -1, top_ = 0, bottom_ = -1;
};

// The pixels of an ellipse outline through the centres of the box's outermost pixels, as a closed
// loop of neighbouring pixels. One quadrant is computed and mirrored, so the outline is symmetric.
std::vector<QPoint> EllipseLoop(int l, int t, int r, int b) {
  const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, a = (r - l) / 2.0, bb = (b - t) / 2.0;
  // A quarter arc is at most about 1.57 times the larger radius, and it gets at least twice that
  // radius in samples. Samples therefore lie less than a pixel apart and the rounded points leave
  // no holes.
  const int n = static_cast<int>(std::ceil(2 * std::max(a, bb))) + 4;
  std::vector<QPoint> q;  // from the right end to the top
  for (int i = 0; i <= n; ++i) {
    const double th = (M_PI / 2) * i / n;
    const QPoint p(static_cast<int>(std::lround(cx + a * std::cos(th))),
                   static_cast<int>(std::lround(cy - bb * std::sin(th))));
    if (q.empty() || q.back() != p) q.push_back(p);
  }
  // Drop the corner of each staircase step, so steps are diagonal.
  std::vector<QPoint> thin;
  for (size_t i = 0; i < q.size(); ++i) {
    // Of (5,0), (5,1), (4,1) the middle pixel goes, because (4,1) already touches (5,0) at a
    // corner. The first and last pixels are kept, so the quadrants still meet.
    if (!thin.empty() && i + 1 < q.size() && std::abs(q[i + 1].x() - thin.back().x()) <= 1 &&
        std::abs(q[i + 1].y() - thin.back().y()) <= 1) {
      continue;
    }
    thin.push_back(q[i]);
  }
  // Mirrors with whole numbers even when the centre lies between pixels: for 0 to 9 the centre is
  // 4.5 and 9 maps to 0.
  const int mx = l + r, my = t + b;  // mirror: x -> mx - x, y -> my - y
  std::vector<QPoint> loop;
  auto add = [&](QPoint p) {
    if (loop.empty() || loop.back() != p) loop.push_back(p);
  };
  // The four passes run right to top, top to left, left to bottom and bottom to right. Every
  // second one goes backwards so the loop is continuous, and add drops the pixel where two
  // quadrants share a point.
  for (const QPoint& p : thin) add(p);
  for (auto it = thin.rbegin(); it != thin.rend(); ++it) add(QPoint(mx - it->x(), it->y()));
  for (const QPoint& p : thin) add(QPoint(mx - p.x(), my - p.y()));
  for (auto it = thin.rbegin(); it != thin.rend(); ++it) add(QPoint(it->x(), my - it->y()));
  // The walk ends where it began. The closing side is added by the stroke, so the repeated point
  // has to go.
  if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
  return loop;
}

// The one-pixel pen smoothed on an unscaled image (R2_COPYPEN only: other modes never smooth).
class SmoothPen {
 public:
  SmoothPen(DcImpl& d, const PenPlan& plan) : clip_(d.SurfaceClipTester()), pen_(plan.color) {
    bits_ = d.Bits(&stride_);
    opaque_ = d.st.bkMode == OPAQUE;
    bk_ = d.Resolve(d.st.bkColor);
    if (plan.dashes) {
      for (int i = 0; i < plan.dashCount; ++i) {
        for (int k = 0; k < plan.dashes[i]; ++k) on_.push_back(i % 2 == 0);
      }
    }
    const QRect b = clip_.bounds();
    left_ = b.left(), right_ = b.right(), top_ = b.top(), bottom_ = b.bottom();
  }
  // An empty clip has right below left or bottom below top. As with ThinPen, ask this before
  // drawing.
  bool usable() const { return bits_ && left_ <= right_ && top_ <= bottom_; }
  void StartFigure() { phase_ = 0; }

  // A whole figure: inside a rectangular clip and with a solid pen, no pixel needs a test, and the
  // many steps of one pixel or none (which cover just their start pixel, fully) go without branching.
  void Figure(const QPoint* p, int n, bool closed, const QRect* known) {
    StartFigure();
    if (n < 2) return;
    // No test of the binary mode is needed here, since Smooth already limits this pen to
    // R2_COPYPEN.
    bool inside = on_.empty() && clip_.simple();
    if (inside) {
      // A smoothed step also touches the pixel after it across the line.
      const QRect box = known ? *known : FigureBox(p, n);
      // The strict comparison at the right and bottom leaves room for that extra pixel, so the
      // untested writes below stay inside the clip.
      inside = box.left() >= left_ && box.right() < right_ && box.top() >= top_ && box.bottom() < bottom_;
    }
    if (!inside) {
      for (int k = 0; k + 1 < n; ++k) Segment(p[k], p[k + 1]);
      if (closed && n > 2) Segment(p[n - 1], p[0]);
      return;
    }
    StepFigure(bits_, stride_, pen_, p, n, closed, [&](QPoint a, QPoint b) {
      ForEachSmoothLinePixel(a, b, [&](int x, int y, uint32_t cover, int) {
        uint32_t& px = bits_[static_cast<ptrdiff_t>(y) * stride_ + x];
        // Mixes the pen into the pixel by its coverage, so drawing a pixel twice darkens it; the
        // short steps in StepFigure store the full colour instead.
        px = BlendOver(px, pen_, cover);
      });
    });
  }
  void Segment(QPoint a, QPoint b) {
    const int n = static_cast<int>(on_.size());
    const bool simple = clip_.simple();
    // A step of one pixel or none covers just the start pixel, fully.
    const unsigned ux = static_cast<unsigned>(b.x() - a.x()) + 1u,
                   uy = static_cast<unsigned>(b.y() - a.y()) + 1u;
    // Solid pens only: a dashed pen has to go on to the general loop, where the pattern is looked
    // up and its position moved on.
    if (n == 0 && ux <= 2u && uy <= 2u) {
      if (ux == 1u && uy == 1u) return;
      const int x = a.x(), y = a.y();
      if (x < left_ || x > right_ || y < top_ || y > bottom_) return;
      if (!simple && !clip_.Contains(x, y)) return;
      bits_[static_cast<ptrdiff_t>(y) * stride_ + x] = pen_;
      return;
    }
    ForEachSmoothLinePixel(a, b, [&](int x, int y, uint32_t cover, int i) {
      // ForEachSmoothLinePixel is not told the clip, so the bounds are tested here, before
      // Contains and before the write.
      if (x < left_ || x > right_ || y < top_ || y > bottom_) return;
      if (!simple && !clip_.Contains(x, y)) return;
      uint32_t colour = pen_;
      if (n && !on_[static_cast<size_t>((phase_ + i) % n)]) {
        if (!opaque_) return;
        colour = bk_;
      }
      uint32_t& px = bits_[static_cast<ptrdiff_t>(y) * stride_ + x];
      // Gaps in opaque mode are blended by coverage just as the dashes are, so the line's edge
      // stays even along its whole length.
      px = BlendOver(px, colour, cover);
    });
    if (n)
      phase_ = static_cast<int>(
          (phase_ + int64_t{std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()))}) % n);
  }

 private:
  RegionTester clip_;
  uint32_t pen_, bk_ = 0;
  bool opaque_ = false;
  uint32_t* bits_ = nullptr;
  int stride_ = 0;
  std::vector<bool> on_;
  int phase_ = 0;
  int left_ = 0, right_ = -1, top_ = 0, bottom_ = -1;
};

bool UseThinPen(const DcImpl& d, const PenPlan& plan) {
  // Stepped pixels need image memory whose coordinates are the device's own. Scaled surfaces,
  // printers and wider pens go through Qt.
  return plan.thin && d.Readable() && d.identity && !Smooth(d);
}

void SetupPen(DcImpl& d, QPainter& p, const PenPlan& plan, bool direct) {
  QPen pen = plan.qpen;
  // Only a printer needs the colour worked out beforehand. In a layer the pen keeps its own
  // colour, because the mode is applied when the layer is combined.
  if (direct && d.kind == DcKind::Printer) pen.setColor(DirectColour(d, plan.color));
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.setBackgroundMode(d.st.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
  p.setBackground(QColor::fromRgb(d.Resolve(d.st.bkColor)));
}

}  // namespace

// Fills the edges already gathered in scanner. False means this path does not suit the context;
// true means it is settled, including the cases where there was nothing to draw or no memory to
// draw in.
bool DcImpl::ScanFill(const BrushData& brush, bool winding) {
  if (!Readable() || !identity || Smooth(*this)) return false;
  const int rop = st.rop2;
  if (rop == R2_NOP || scanner.empty()) return true;
  const RegionTester clip(SurfaceClipTester());
  if (clip.bounds().isEmpty()) return true;
  int stride = 0;
  uint32_t* bits = Bits(&stride);
  if (!bits) return true;
  // From here on a null tile stands for a solid brush, because a patterned brush without a tile
  // returns on the next line. The tile's size is then 0, and the remainders by it are not reached.
  const QImage tile = brush.style == BS_SOLID ? QImage() : BrushTile(brush, st.bkMode == OPAQUE);
  if (brush.style != BS_SOLID && tile.isNull()) return true;
  const uint32_t colour = Resolve(brush.color);
  const int tw = tile.width(), th = tile.height();
  if (tile.isNull() && rop == R2_COPYPEN && clip.simple()) {
    // The common case: each run is one fill of the row.
    scanner.ScanRuns(winding, clip.bounds(), [&](int y, int left, int right) {
      // Runs exclude their right end, so the length is right - left and two shapes sharing an edge
      // do not both paint the pixel there.
      std::fill_n(bits + static_cast<ptrdiff_t>(y) * stride + left, right - left, colour);
    });
    return true;
  }
  scanner.ScanRuns(winding, clip.bounds(), [&](int y, int left, int right) {
    uint32_t* row = bits + static_cast<ptrdiff_t>(y) * stride;
    const uint32_t* cells =
        tile.isNull() ? nullptr : reinterpret_cast<const uint32_t*>(tile.constScanLine(((y % th) + th) % th));
    // Splits the run into the stretches inside the clip, which spares a test for every pixel.
    clip.ForEachPart(y, left, right, [&](int l, int r) {
      if (!cells && rop == R2_COPYPEN) {
        std::fill(row + l, row + r, colour);
        return;
      }
      for (int x = l; x < r; ++x) {
        const uint32_t c = cells ? cells[((x % tw) + tw) % tw] : colour;
        if ((c >> 24) != 0xFF) continue;  // a transparent gap of a hatch
        row[x] = rop == R2_COPYPEN ? c : Rop2(rop, c, row[x]);
      }
    });
  });
  return true;
}

bool DcImpl::SmoothFillApplies() const {
  // Coverage painting takes a single colour, so smoothed fills with a hatch or pattern go to Qt
  // instead. SmoothFill relies on the check for a brush made here.
  return Readable() && identity && Smooth(*this) && st.brush && st.brush->style == BS_SOLID;
}

// The last step of a sequence: coverage.Begin with the clipped area, then the edges, then this
// call. It reads st.brush without a check, so SmoothFillApplies must have been true.
void DcImpl::SmoothFill(bool winding) {
  int stride = 0;
  uint32_t* bits = Bits(&stride);
  if (!bits) return;
  const RegionTester clip(SurfaceClipTester());
  coverage.Paint(bits, stride, Resolve(st.brush->color), winding, clip);
}

// Tries the exact scan fill, then the coverage fill, and leaves the rest to Qt. When bounds is
// given it must enclose the points of all the polygons.
void DcImpl::FillPolygons(const QPoint* pts, const int* counts, int polyCount, bool winding,
                          const QRect* bounds) {
  if (!BrushVisible() || polyCount <= 0) return;
  const Qt::FillRule rule = winding ? Qt::WindingFill : Qt::OddEvenFill;
  int total = 0;
  for (int i = 0; i < polyCount; ++i) total += counts[i];
  if (total <= 0) return;
  if (Readable() && identity && !Smooth(*this)) {
    scanner.Reset();
    if (bounds && polyCount == 1) {
      // The box describes the whole set, so its top and bottom are handed on as one polygon's rows
      // only when there is just one.
      scanner.AddPolygon(pts, counts[0], bounds->top(), bounds->bottom());
    } else {
      const QPoint* p = pts;
      for (int i = 0; i < polyCount; ++i) scanner.AddPolygon(p, counts[i]), p += counts[i];
    }
    ScanFill(*st.brush, winding);
    return;
  }
  if (SmoothFillApplies()) {
    const QRect box = bounds ? *bounds : FigureBox(pts, total);
    // Cutting the area to the clip first saves gathering coverage for pixels that could not be
    // painted, and an empty area ends the work before the edges are added.
    coverage.Begin(box & SurfaceClipTester().bounds());
    if (coverage.area().isEmpty()) return;
    PrefetchBox(*this, coverage.area());
    const QPoint* p = pts;
    for (int i = 0; i < polyCount; ++i) coverage.AddPolygon(p, counts[i]), p += counts[i];
    SmoothFill(winding);
    return;
  }
  // Reached by printers, by images with a scaled surface and by smoothed fills with a patterned
  // brush.
  switch (RouteFor(*this)) {
    case Route::Skip:
      return;
    case Route::Direct: {
      QPainter* p = Painter();
      if (!p) return;
      p->setRenderHint(QPainter::Antialiasing, Smooth(*this));
      p->setPen(Qt::NoPen);
      p->setBrush(DirectBrush(*this, *st.brush));
      PaintPolygons(*p, pts, counts, polyCount, rule);
      return;
    }
    case Route::Layer: {
      const QBrush brush = MakeBrush(*st.brush);
      // The layer receives the plain brush colour; RenderWithRop applies the mode afterwards to
      // the covered pixels.
      RenderWithRop(PointsBounds(pts, total), st.rop2, [&](QPainter& lp) {
        lp.setPen(Qt::NoPen);
        lp.setBrush(brush);
        PaintPolygons(lp, pts, counts, polyCount, rule);
      });
      return;
    }
  }
}

void DcImpl::FillPathShape(const QPainterPath& shape) {
  if (!BrushVisible() || shape.isEmpty()) return;
  if (Readable() && identity && !Smooth(*this)) {
    scanner.Reset();
    for (const QPolygonF& poly : shape.toSubpathPolygons()) {
      for (qsizetype i = 0; i < poly.size(); ++i) {
        // The remainder joins the last point to the first, so an open subpath is closed for
        // filling.
        const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
        scanner.AddEdge(a.x(), a.y(), b.x(), b.y());
      }
    }
    ScanFill(*st.brush, shape.fillRule() == Qt::WindingFill);
    return;
  }
  if (SmoothFillApplies()) {
    // Rounds the box outwards, because pixels the curve covers in part belong to the area too.
    coverage.Begin(shape.boundingRect().toAlignedRect() & SurfaceClip().boundingRect());
    if (coverage.area().isEmpty()) return;
    for (const QPolygonF& poly : shape.toSubpathPolygons()) {
      for (qsizetype i = 0; i < poly.size(); ++i) {
        const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
        coverage.AddEdge(a.x(), a.y(), b.x(), b.y());
      }
    }
    SmoothFill(shape.fillRule() == Qt::WindingFill);
    return;
  }
  switch (RouteFor(*this)) {
    case Route::Skip:
      return;
    case Route::Direct: {
      QPainter* p = Painter();
      if (!p) return;
      p->setRenderHint(QPainter::Antialiasing, Smooth(*this));
      p->fillPath(shape, DirectBrush(*this, *st.brush));
      return;
    }
    case Route::Layer: {
      const QBrush brush = MakeBrush(*st.brush);
      RenderWithRop(shape.boundingRect(), st.rop2, [&](QPainter& lp) { lp.fillPath(shape, brush); });
      return;
    }
  }
}

void DcImpl::StrokePolylines(const QPoint* pts, const int* counts, int polyCount, bool closed,
                             const QRect* bounds) {
  const PenPlan plan = MakePen();
  if (plan.null || polyCount <= 0) return;
  const Route route = RouteFor(*this);
  // Leaves before a pen is built, since ThinPen itself does not look for R2_NOP.
  if (route == Route::Skip) return;
  if (UseThinPen(*this, plan)) {
    ThinPen pen(*this, plan);
    if (!pen.usable()) return;
    const QPoint* p = pts;
    for (int i = 0; i < polyCount; ++i) {
      // The box is passed on for a single figure only; with several it would be larger than each
      // one needs. Figure restarts the dashes, so figures do not continue one another's pattern.
      pen.Figure(p, counts[i], closed, polyCount == 1 ? bounds : nullptr);
      p += counts[i];
    }
    return;
  }
  if (plan.thin && Readable() && identity && Smooth(*this)) {
    SmoothPen pen(*this, plan);
    if (!pen.usable()) return;
    const QPoint* p = pts;
    for (int i = 0; i < polyCount; ++i) {
      pen.Figure(p, counts[i], closed, polyCount == 1 ? bounds : nullptr);
      p += counts[i];
    }
    return;
  }
  int total = 0;
  for (int i = 0; i < polyCount; ++i) total += counts[i];
  if (total <= 0) return;
  if (route == Route::Direct) {
    QPainter* p = Painter();
    if (!p) return;
    p->setRenderHint(QPainter::Antialiasing, Smooth(*this));
    SetupPen(*this, *p, plan, true);
    PaintFigures(*p, pts, counts, polyCount, closed);
    return;
  }
  const qreal grow = plan.width;
  // The layer has to hold half the pen's width around the points. The extra 1 at the right and
  // bottom is there because points are pixel indexes: index 10 reaches to coordinate 11.
  RenderWithRop(PointsBounds(pts, total).adjusted(-grow, -grow, grow + 1, grow + 1), st.rop2,
                [&](QPainter& lp) {
                  SetupPen(*this, lp, plan, false);
                  PaintFigures(lp, pts, counts, polyCount, closed);
                });
}

// Takes the plan as an argument so that DrawBox can pass one with changed joins.
void DcImpl::StrokePathShape(const QPainterPath& shape, const PenPlan& plan) {
  if (plan.null || shape.isEmpty()) return;
  const Route route = RouteFor(*this);
  if (route == Route::Skip) return;
  if (UseThinPen(*this, plan)) {
    ThinPen pen(*this, plan);
    if (!pen.usable()) return;
    for (const QPolygonF& poly : shape.toSubpathPolygons()) {
      pen.StartFigure();
      QPoint last;
      bool have = false;
      for (const QPointF& f : poly) {
        const QPoint q(static_cast<int>(std::lround(f.x())), static_cast<int>(std::lround(f.y())));
        // Rounding puts many points of a flattened curve on the same pixel, and those are passed
        // over. The dash position runs on from segment to segment within the subpath.
        if (have && q != last) pen.Segment(last, q);
        last = q;
        have = true;
      }
    }
    return;
  }
  // Shapes arrive in pixel indexes, and Qt needs the centres, half a pixel further. The stepped
  // pen above rounds the indexes themselves, so it must use the unshifted shape.
  const QPainterPath centred = shape.translated(0.5, 0.5);
  if (route == Route::Direct) {
    QPainter* p = Painter();
    if (!p) return;
    p->setRenderHint(QPainter::Antialiasing, Smooth(*this));
    SetupPen(*this, *p, plan, true);
    p->drawPath(centred);
    return;
  }
  const qreal grow = plan.width + 1;
  RenderWithRop(centred.boundingRect().adjusted(-grow, -grow, grow, grow), st.rop2, [&](QPainter& lp) {
    SetupPen(*this, lp, plan, false);
    lp.drawPath(centred);
  });
}

void DcImpl::DrawBox(BoxShape shape, QRect box, QSize corner, QPoint start, QPoint end) {
  if (box.width() <= 0 || box.height() <= 0) return;
  const PenPlan plan = MakePen();
  // From here r and b lie one past the last pixel: a box 10 wide at 0 has l = 0, r = 10 and its
  // last column at r - 1 = 9.
  const int l = box.left(), t = box.top(), r = box.right() + 1, b = box.bottom() + 1;

  // The curve of the outline through the centres of the outermost pixels, in pixel-index units; the
  // same curve shifted by half a pixel bounds the interior. Without a pen the interior is one pixel
  // smaller at the right and bottom.
  auto outline = [&](const QRectF& rc) {
    QPainterPath p;
    switch (shape) {
      case BoxShape::Rect:
        p.addRect(rc);
        break;
      case BoxShape::RoundRect:
        p.addRoundedRect(rc, corner.width() / 2.0, corner.height() / 2.0);
        break;
      case BoxShape::Ellipse:
        p.addEllipse(rc);
        break;
      case BoxShape::Pie: {
        const QPointF c = rc.center();
        const double a = rc.width() / 2, bb = rc.height() / 2;
        // Rays through the given points (y down), turned into the ellipse's parameter angles.
        auto param = [&](QPoint q) {
          const double th = std::atan2(-(q.y() - c.y()), q.x() - c.x());
          // Qt measures arcs by the ellipse's parameter, not by the angle seen from the centre.
          // With half-axes 2 and 1, a ray at 45 degrees becomes about 63.4 degrees.
          return std::atan2(a * std::sin(th), bb * std::cos(th)) * 180.0 / M_PI;
        };
        const double s = param(start);
        // The arc runs counterclockwise from start to end, so the sweep must be positive: from 170
        // to -170 the difference is -340, which becomes 20. Equal points give the full ellipse.
        double sweep = param(end) - s;
        while (sweep <= 0) sweep += 360;
        if (start == end) sweep = 360;
        p.moveTo(c);
        p.arcTo(rc, s, sweep);
        p.closeSubpath();
        break;
      }
    }
    return p;
  };

  if (BrushVisible()) {
    if (shape == BoxShape::Rect) {
      // For l = 0 and r = 10 the interior is columns 1 to 8 with a pen, whose outline takes 0 and
      // 9, and columns 0 to 8 without one.
      const QRect in = plan.null ? QRect(QPoint(l, t), QPoint(r - 2, b - 2))
                                 : QRect(QPoint(l + 1, t + 1), QPoint(r - 2, b - 2));
      if (in.width() > 0 && in.height() > 0) {
        // Fill corners lie on pixel corners, so the inclusive right and bottom each need one added
        // to take in the last column and row.
        const QPoint q[4] = {in.topLeft(), QPoint(in.right() + 1, in.top()),
                             QPoint(in.right() + 1, in.bottom() + 1), QPoint(in.left(), in.bottom() + 1)};
        const int four = 4;
        FillPolygons(q, &four, 1, false);
      }
    } else {
      const QRectF rc =
          plan.null ? QRectF(l, t, r - l - 1, b - t - 1) : QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
      if (rc.width() > 0 && rc.height() > 0) FillPathShape(outline(rc));
    }
  }
  if (plan.null) return;
  double inset = 0;
  if (plan.insideFrame && plan.width > 1) {
    // A pen 5 wide moves in by 2, so its stroke starts exactly at the box's edge.
    inset = (plan.width - 1) / 2.0;
    // Stops at half the box, so a pen wider than the box cannot turn the outline inside out.
    inset = std::min({inset, (r - l - 1) / 2.0, (b - t - 1) / 2.0});
  }
  if (shape == BoxShape::Rect && UseThinPen(*this, plan)) {
    // Corners are pixel indexes. Each side leaves its end pixel to the next, so a combining mode
    // does not apply twice at the corners of an ordinary rectangle.
    const QPoint q[4] = {QPoint(l, t), QPoint(r - 1, t), QPoint(r - 1, b - 1), QPoint(l, b - 1)};
    const int four = 4;
    StrokePolylines(q, &four, 1, true);
    return;
  }
  if (shape == BoxShape::Ellipse && UseThinPen(*this, plan)) {
    const std::vector<QPoint> loop = EllipseLoop(l, t, r - 1, b - 1);
    const int n = static_cast<int>(loop.size());
    if (n <= 2) {
      // A box one or two pixels across: each pixel once.
      for (const QPoint& p : loop) {
        // A closed stroke of one or two points would lose pixels. A line to the right-hand
        // neighbour covers its start and leaves out its end, which gives just the pixel wanted.
        const QPoint q[2] = {p, p + QPoint(1, 0)};
        const int two = 2;
        StrokePolylines(q, &two, 1, false);
      }
    } else {
      StrokePolylines(loop.data(), &n, 1, true);
    }
    return;
  }
  PenPlan pen = plan;
  if (inset > 0) {
    // The line keeps its width but lies inside the box.
    pen.qpen.setJoinStyle(Qt::MiterJoin);
  }
  StrokePathShape(outline(QRectF(QPointF(l + inset, t + inset), QPointF(r - 1 - inset, b - 1 - inset))), pen);
}

void DcImpl::FillRegionDevice(const QRegion& region, const BrushData& brush, int rop2) {
  if (region.isEmpty() || brush.style == BS_NULL || rop2 == R2_NOP) return;
  // ScanFill and DirectBrush read the mode from st, so it is changed for the length of the call.
  // Every way out below has to put it back.
  const int saved = std::exchange(st.rop2, rop2);
  if (Readable() && identity) {
    scanner.Reset();
    for (const QRect& r : region) {
      const double l = r.left(), t = r.top(), rr = r.right() + 1.0, b = r.bottom() + 1.0;
      // Two upright edges in opposite directions describe a rectangle to the scanner; level edges
      // would add nothing. The rectangles of a QRegion do not overlap, so the odd-even rule fills
      // them all.
      scanner.AddEdge(l, t, l, b);
      scanner.AddEdge(rr, b, rr, t);
    }
    // ScanFill refuses a smoothing context, and a region has whole-pixel edges anyway, so
    // smoothing is off during the call and restored after it.
    const bool smooth = std::exchange(antialias, false);
    ScanFill(brush, false);
    antialias = smooth;
    st.rop2 = saved;
    return;
  }
  QPainterPath shape;
  shape.addRegion(region);
  switch (RouteFor(*this)) {
    case Route::Skip:
      break;
    case Route::Direct: {
      if (QPainter* p = Painter()) {
        p->setRenderHint(QPainter::Antialiasing, false);
        p->fillPath(shape, DirectBrush(*this, brush));
      }
      break;
    }
    case Route::Layer: {
      const QBrush qb = MakeBrush(brush);
      RenderWithRop(region.boundingRect(), rop2, [&](QPainter& lp) { lp.fillPath(shape, qb); });
      break;
    }
  }
  st.rop2 = saved;
}

void DcImpl::InvertRegionDevice(const QRegion& region) {
  // As the rectangles of a region do not overlap, no pixel is inverted twice and so turned back.
  for (const QRect& r : region) Blit(r, false, false, nullptr, DSTINVERT, nullptr);
}

void DcImpl::CombineLayer(const QImage& layer, QPoint origin, const QRegion& clip, int rop2) {
  int stride = 0;
  uint32_t* bits = Bits(&stride);
  if (!bits) return;
  const QRegion area = clip & QRect(origin, layer.size());
  for (const QRect& r : area) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      // Shifted by the layer's origin so that src[x] and dst[x] mean the same surface pixel. The
      // area is cut to the layer first, which keeps the reads within its row.
      const auto* src = reinterpret_cast<const uint32_t*>(layer.constScanLine(y - origin.y())) - origin.x();
      uint32_t* dst = bits + static_cast<ptrdiff_t>(y) * stride;
      for (int x = r.left(); x <= r.right(); ++x) {
        // The layer is drawn unsmoothed, so full alpha marks a covered pixel; the others leave the
        // destination alone.
        if ((src[x] >> 24) == 0xFF) dst[x] = Rop2(rop2, src[x], dst[x]);
      }
    }
  }
}

}  // namespace vel::gdi

using namespace vel::gdi;

namespace {

bool CountsValid(const int* counts, int polyCount, int minimum) {
  if (!counts || polyCount <= 0) return false;
  int64_t total = 0;
  for (int i = 0; i < polyCount; ++i) {
    if (counts[i] < minimum) return false;
    total += counts[i];
    // The cap of 2^28 points lets callers add the same counts up in an int afterwards. The sum
    // here is 64-bit, so the check itself cannot overflow.
    if (total > (int64_t{1} << 28)) return false;
  }
  return true;
}

}  // namespace

CPoint CDC::MoveTo(int x, int y) {
  DcImpl* d = impl_.get();
  // The position is kept in logical coordinates and converted when used, so a later change of
  // mapping applies to it as well.
  const QPoint old = std::exchange(d->st.position, QPoint(x, y));
  if (d->pathMode == DcImpl::PathMode::Open) {
    d->path.moveTo(d->ToDevice(x, y));
    d->figureOpen = true;
  }
  return CPoint(old.x(), old.y());
}

BOOL CDC::LineTo(int x, int y) {
  DcImpl* d = impl_.get();
  if (!m_hDC) return FALSE;
  const QPoint from = std::exchange(d->st.position, QPoint(x, y));
  if (d->pathMode == DcImpl::PathMode::Open) {
    // After a closed shape no figure is open, so the line has to begin one at the old position
    // before it can go on.
    if (!d->figureOpen) d->path.moveTo(d->ToDevice(from.x(), from.y()));
    d->path.lineTo(d->ToDevice(x, y));
    d->figureOpen = true;
    return TRUE;
  }
  const QPoint q[2] = {d->ToDevice(from.x(), from.y()), d->ToDevice(x, y)};
  const int two = 2;
  // The stepped pens leave out the end point, so in a chain of calls the next line draws the joint
  // and no pixel is combined twice.
  d->StrokePolylines(q, &two, 1, false);
  return TRUE;
}

CPoint CDC::GetCurrentPosition() const { return CPoint(impl_->st.position.x(), impl_->st.position.y()); }

BOOL CDC::Polyline(const POINT* points, int count) {
  if (!m_hDC || !points || count < 2) return FALSE;
  DcImpl* d = impl_.get();
  // The converted points land in devPoints, which the next conversion on this context overwrites,
  // so use them before converting again.
  d->PointsToDevice(points, count);
  if (d->pathMode == DcImpl::PathMode::Open) {
    d->path.moveTo(d->devPoints[0]);
    for (int i = 1; i < count; ++i) d->path.lineTo(d->devPoints[i]);
    d->figureOpen = true;
    return TRUE;
  }
  d->StrokePolylines(d->devPoints.data(), &count, 1, false);
  return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count) {
  if (!m_hDC || !points || count < 1) return FALSE;
  DcImpl* d = impl_.get();
  std::vector<POINT> all(static_cast<size_t>(count) + 1);
  all[0] = POINT{d->st.position.x(), d->st.position.y()};
  std::copy(points, points + count, all.begin() + 1);
  // The position moves to the last point whether the line is drawn or added to a path. The old one
  // has already been copied to the front of the list.
  d->st.position = QPoint(points[count - 1].x, points[count - 1].y);
  d->PointsToDevice(all.data(), count + 1);
  if (d->pathMode == DcImpl::PathMode::Open) {
    if (!d->figureOpen) d->path.moveTo(d->devPoints[0]);
    for (int i = 1; i <= count; ++i) d->path.lineTo(d->devPoints[i]);
    d->figureOpen = true;
    return TRUE;
  }
  const int n = count + 1;
  d->StrokePolylines(d->devPoints.data(), &n, 1, false);
  return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* points, const DWORD* counts, int polyCount) {
  if (!m_hDC || !points || !counts || polyCount <= 0) return FALSE;
  std::vector<int> c(static_cast<size_t>(polyCount));
  for (int i = 0; i < polyCount; ++i) {
    // Checked while still unsigned, because a count above the int range would turn negative in the
    // cast below.
    if (counts[i] < 2 || counts[i] > (1u << 28)) return FALSE;
    c[i] = static_cast<int>(counts[i]);
  }
  if (!CountsValid(c.data(), polyCount, 2)) return FALSE;
  DcImpl* d = impl_.get();
  int total = 0;
  for (int n : c) total += n;
  d->PointsToDevice(points, total);
  if (d->pathMode == DcImpl::PathMode::Open) {
    const QPoint* p = d->devPoints.data();
    for (int n : c) {
      d->path.moveTo(p[0]);
      for (int k = 1; k < n; ++k) d->path.lineTo(p[k]);
      p += n;
    }
    d->figureOpen = true;
    return TRUE;
  }
  d->StrokePolylines(d->devPoints.data(), c.data(), polyCount, false);
  return TRUE;
}

// The address of count serves as a list of one, so both calls share their checks and path
// handling.
BOOL CDC::Polygon(const POINT* points, int count) { return PolyPolygon(points, &count, 1); }

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polyCount) {
  if (!m_hDC || !points || !CountsValid(counts, polyCount, 2)) return FALSE;
  DcImpl* d = impl_.get();
  int total = 0;
  for (int i = 0; i < polyCount; ++i) total += counts[i];
  d->PointsToDevice(points, total);
  if (d->pathMode == DcImpl::PathMode::Open) {
    const QPoint* p = d->devPoints.data();
    for (int i = 0; i < polyCount; ++i) {
      d->path.moveTo(p[0]);
      for (int k = 1; k < counts[i]; ++k) d->path.lineTo(p[k]);
      d->path.closeSubpath();
      p += counts[i];
    }
    // The figures are closed, so a following LineTo starts a new one at the current position,
    // which polygons do not change.
    d->figureOpen = false;
    return TRUE;
  }
  // The interior goes first so that the outline lies on top. Both passes use the points and box
  // left by the one conversion above.
  d->FillPolygons(d->devPoints.data(), counts, polyCount, d->st.polyFillMode == WINDING, &d->devBounds);
  d->StrokePolylines(d->devPoints.data(), counts, polyCount, true, &d->devBounds);
  return TRUE;
}

BOOL CDC::PolyBezier(const POINT* points, int count) {
  // One start point plus three per curve, so 4, 7 or 10 points are accepted and 5 or 6 are not.
  if (!m_hDC || !points || count < 4 || (count - 1) % 3 != 0) return FALSE;
  DcImpl* d = impl_.get();
  d->PointsToDevice(points, count);
  QPainterPath curve(d->devPoints[0]);
  for (int i = 1; i + 2 < count; i += 3)
    curve.cubicTo(d->devPoints[i], d->devPoints[i + 1], d->devPoints[i + 2]);
  if (d->pathMode == DcImpl::PathMode::Open) {
    d->path.addPath(curve);
    d->figureOpen = true;
    return TRUE;
  }
  d->StrokePathShape(curve, d->MakePen());
  return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count) {
  if (!m_hDC || !points || count < 3 || count % 3 != 0) return FALSE;
  DcImpl* d = impl_.get();
  std::vector<POINT> all(static_cast<size_t>(count) + 1);
  all[0] = POINT{d->st.position.x(), d->st.position.y()};
  std::copy(points, points + count, all.begin() + 1);
  d->st.position = QPoint(points[count - 1].x, points[count - 1].y);
  d->PointsToDevice(all.data(), count + 1);
  const std::vector<QPoint>& p = d->devPoints;
  if (d->pathMode == DcImpl::PathMode::Open) {
    if (!d->figureOpen) d->path.moveTo(p[0]);
    // The list holds count + 1 points with the old position at index 0, hence <= here: 6 points
    // give curves starting at 1 and 4.
    for (int i = 1; i + 2 <= count; i += 3) d->path.cubicTo(p[i], p[i + 1], p[i + 2]);
    d->figureOpen = true;
    return TRUE;
  }
  QPainterPath curve(p[0]);
  for (int i = 1; i + 2 <= count; i += 3) curve.cubicTo(p[i], p[i + 1], p[i + 2]);
  d->StrokePathShape(curve, d->MakePen());
  return TRUE;
}

namespace {

// Box shapes inside a path bracket become closed figures through the outline's pixel centres.
void AddBoxToPath(DcImpl* d, const QPainterPath& figure) {
  d->path.addPath(figure);
  // The added figure is closed, so the next LineTo must start its own instead of running on from
  // the box.
  d->figureOpen = false;
}

}  // namespace

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  if (!m_hDC) return FALSE;
  DcImpl* d = impl_.get();
  const QRect box = d->ToDeviceRect(left, top, right, bottom);
  if (d->pathMode == DcImpl::PathMode::Open) {
    QPainterPath p;
    // One less than the box's size, because the figure joins the first and last pixel indexes: a
    // box 10 wide runs from 0 to 9.
    p.addRect(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
    AddBoxToPath(d, p);
    return TRUE;
  }
  d->DrawBox(DcImpl::BoxShape::Rect, box, QSize(), QPoint(), QPoint());
  return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  if (!m_hDC) return FALSE;
  DcImpl* d = impl_.get();
  const QRect box = d->ToDeviceRect(left, top, right, bottom);
  // Negative corner sizes count as positive, and a corner wider or higher than the box is cut to
  // it, which makes the ends fully round.
  const QSize corner(std::clamp(std::abs(width), 0, box.width()),
                     std::clamp(std::abs(height), 0, box.height()));
  if (d->pathMode == DcImpl::PathMode::Open) {
    QPainterPath p;
    p.addRoundedRect(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1), corner.width() / 2.0,
                     corner.height() / 2.0);
    AddBoxToPath(d, p);
    return TRUE;
  }
  d->DrawBox(DcImpl::BoxShape::RoundRect, box, corner, QPoint(), QPoint());
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  if (!m_hDC) return FALSE;
  DcImpl* d = impl_.get();
  const QRect box = d->ToDeviceRect(left, top, right, bottom);
  if (d->pathMode == DcImpl::PathMode::Open) {
    QPainterPath p;
    p.addEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
    AddBoxToPath(d, p);
    return TRUE;
  }
  d->DrawBox(DcImpl::BoxShape::Ellipse, box, QSize(), QPoint(), QPoint());
  return TRUE;
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  if (!m_hDC) return FALSE;
  DcImpl* d = impl_.get();
  const QRect box = d->ToDeviceRect(left, top, right, bottom);
  // Pies are not recorded in paths: the call fails and leaves the open path as it was.
  if (d->pathMode == DcImpl::PathMode::Open) return FALSE;
  d->DrawBox(DcImpl::BoxShape::Pie, box, QSize(), d->ToDevice(xStart, yStart), d->ToDevice(xEnd, yEnd));
  return TRUE;
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
  DcImpl* d = impl_.get();
  if (!m_hDC || !rect || !brush) return;
  const auto* b = dynamic_cast<const BrushData*>(brush->data());
  if (!b) return;
  const QRect r = d->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
  if (r.isEmpty()) return;
  // Goes through Blit with PATCOPY, so the binary drawing mode has no effect here, unlike in
  // FillRgn.
  d->Blit(r, false, false, nullptr, PATCOPY, b);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush) {
  if (!rect || !brush) return;
  CRect r(*rect);
  if (r.IsRectEmpty()) return;
  // The upright sides start below the top row and stop above the bottom one, so the corners belong
  // to the level sides. Sides that come out empty in a small rectangle are skipped below.
  const CRect sides[4] = {CRect(r.left, r.top, r.right, r.top + 1),
                          CRect(r.left, r.bottom - 1, r.right, r.bottom),
                          CRect(r.left, r.top + 1, r.left + 1, r.bottom - 1),
                          CRect(r.right - 1, r.top + 1, r.right, r.bottom - 1)};
  for (const CRect& s : sides) {
    if (!s.IsRectEmpty()) FillRect(&s, brush);
  }
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  DcImpl* d = impl_.get();
  if (!m_hDC || !rect) return;
  // The background colour stays changed after the call, which later opaque text, dash gaps and
  // monochrome conversions will see.
  d->st.bkColor = color;
  BrushData solid;
  solid.color = color;
  const QRect r = d->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
  if (!r.isEmpty()) d->Blit(r, false, false, nullptr, PATCOPY, &solid);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  const CRect r(x, y, x + cx, y + cy);
  FillSolidRect(&r, color);
}

void CDC::InvertRect(const RECT* rect) {
  DcImpl* d = impl_.get();
  if (!m_hDC || !rect) return;
  const QRect r = d->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
  if (!r.isEmpty()) d->Blit(r, false, false, nullptr, DSTINVERT, nullptr);
}

void CDC::DrawFocusRect(const RECT* rect) {
  DcImpl* d = impl_.get();
  if (!m_hDC || !rect || !d->Readable() || !d->identity) return;
  const QRect r = d->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
  if (r.isEmpty()) return;
  int stride = 0;
  uint32_t* bits = d->Bits(&stride);
  if (!bits) return;
  const RegionTester clip(d->SurfaceClip());
  auto flip = [&](int x, int y) {
    // Inverts the pixels where x + y is even, which gives a dotted line fixed to the surface. A
    // second call with the same rectangle and clip restores the image.
    if (((x + y) & 1) == 0 && clip.Contains(x, y)) {
      uint32_t& px = bits[static_cast<ptrdiff_t>(y) * stride + x];
      px = ~px | 0xFF000000u;
    }
  };
  for (int x = r.left(); x <= r.right(); ++x) {
    flip(x, r.top());
    // In a rectangle one row high both edges are the same row, and a second flip would undo the
    // first. The columns below are guarded alike and leave out the corners.
    if (r.bottom() != r.top()) flip(x, r.bottom());
  }
  for (int y = r.top() + 1; y < r.bottom(); ++y) {
    flip(r.left(), y);
    if (r.right() != r.left()) flip(r.right(), y);
  }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  DcImpl* d = impl_.get();
  if (!m_hDC) return CLR_INVALID;
  const QPoint p = d->ToDevice(x, y);
  const uint32_t c = d->Resolve(color);
  // Without direct access to device pixels the point is painted as a one by one rectangle, which
  // the painter scales to the surface.
  if (d->kind == DcKind::Printer || !d->identity) {
    if (!d->DeviceRect().contains(p)) return CLR_INVALID;
    QPainter* painter = d->Painter();
    if (!painter) return CLR_INVALID;
    painter->fillRect(QRect(p, QSize(1, 1)), QColor::fromRgb(c));
    return ToColorRef(c);
  }
  // The clip region is fetched only when one is set, which keeps the common case to a simple
  // rectangle test.
  if (!d->SurfaceRect().contains(p) || (d->st.hasClip && !d->SurfaceClip().contains(p))) return CLR_INVALID;
  int stride = 0;
  uint32_t* bits = d->Bits(&stride);
  if (!bits) return CLR_INVALID;
  bits[static_cast<ptrdiff_t>(p.y()) * stride + p.x()] = c;
  return ToColorRef(c);
}

COLORREF CDC::GetPixel(int x, int y) const {
  const DcImpl* d = impl_.get();
  const QImage* img = d->Raster();
  if (!img) return CLR_INVALID;
  QPoint p = d->ToDevice(x, y);
  // The image is indexed in surface coordinates, so a scaled context needs this second step. The
  // bounds and clip tests after it use the mapped point.
  if (!d->identity) p = d->toSurface.map(p);
  if (!img->rect().contains(p)) return CLR_INVALID;
  if ((d->st.hasClip || !d->identity) && !d->SurfaceClip().contains(p)) return CLR_INVALID;
  return ToColorRef(reinterpret_cast<const uint32_t*>(img->constScanLine(p.y()))[p.x()]);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
  DcImpl* d = impl_.get();
  const auto* r = region ? dynamic_cast<const RgnData*>(region->data()) : nullptr;
  const auto* b = brush ? dynamic_cast<const BrushData*>(brush->data()) : nullptr;
  if (!m_hDC || !r || !b) return FALSE;
  // The region is moved by the device position of the logical origin and not scaled, so its sizes
  // count as device pixels.
  const QPoint shift = d->ToDevice(0, 0);
  d->FillRegionDevice(r->region.translated(shift), *b, d->st.rop2);
  return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region) {
  DcImpl* d = impl_.get();
  const auto* r = region ? dynamic_cast<const RgnData*>(region->data()) : nullptr;
  if (!m_hDC || !r || !d->st.brush) return FALSE;
  // Same path as FillRgn, with the selected brush and the current binary mode; without a brush the
  // call fails.
  d->FillRegionDevice(r->region.translated(d->ToDevice(0, 0)), *d->st.brush, d->st.rop2);
  return TRUE;
}

BOOL CDC::InvertRgn(CRgn* region) {
  DcImpl* d = impl_.get();
  const auto* r = region ? dynamic_cast<const RgnData*>(region->data()) : nullptr;
  if (!m_hDC || !r) return FALSE;
  // Inverts by DSTINVERT whatever the binary mode is, so a second call with the same region brings
  // the pixels back.
  d->InvertRegionDevice(r->region.translated(d->ToDevice(0, 0)));
  return TRUE;
}
