// CDC: paths. Between BeginPath and EndPath the line and shape calls record figures (in device units)
// instead of drawing; the path is then stroked, filled with the polygon fill mode, or made the
// clipping region, and is gone afterwards.
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/scan_convert.h"

using namespace vel::gdi;

namespace {

bool TakePath(DcImpl* d, QPainterPath* out) {
  if (d->pathMode != DcImpl::PathMode::Closed) return false;
  *out = std::move(d->path);
  d->path = QPainterPath();
  d->pathMode = DcImpl::PathMode::None;
  d->figureOpen = false;
  return true;
}

}  // namespace

BOOL CDC::BeginPath() {
  DcImpl* d = impl_.get();
  if (!m_hDC) return FALSE;
  d->path = QPainterPath();
  d->pathMode = DcImpl::PathMode::Open;
  d->figureOpen = false;
  // A figure starts where the current position is.
  d->path.moveTo(d->ToDevice(d->st.position.x(), d->st.position.y()));
  return TRUE;
}

BOOL CDC::EndPath() {
  DcImpl* d = impl_.get();
  if (d->pathMode != DcImpl::PathMode::Open) return FALSE;
  d->pathMode = DcImpl::PathMode::Closed;
  return TRUE;
}

BOOL CDC::AbortPath() {
  DcImpl* d = impl_.get();
  d->path = QPainterPath();
  d->pathMode = DcImpl::PathMode::None;
  d->figureOpen = false;
  return TRUE;
}

BOOL CDC::CloseFigure() {
  DcImpl* d = impl_.get();
  if (d->pathMode != DcImpl::PathMode::Open || !d->figureOpen) return FALSE;
  d->path.closeSubpath();
  d->figureOpen = false;
  return TRUE;
}

BOOL CDC::StrokePath() {
  DcImpl* d = impl_.get();
  QPainterPath p;
  if (!TakePath(d, &p)) return FALSE;
  PenPlan pen = d->MakePen();
  pen.insideFrame = false;  // a stroked path treats an inside-frame pen as solid
  d->StrokePathShape(p, pen);
  return TRUE;
}

BOOL CDC::FillPath() {
  DcImpl* d = impl_.get();
  QPainterPath p;
  if (!TakePath(d, &p)) return FALSE;
  p.setFillRule(d->st.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  d->FillPathShape(p);
  return TRUE;
}

BOOL CDC::StrokeAndFillPath() {
  DcImpl* d = impl_.get();
  QPainterPath p;
  if (!TakePath(d, &p)) return FALSE;
  p.setFillRule(d->st.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  d->FillPathShape(p);
  PenPlan pen = d->MakePen();
  pen.insideFrame = false;
  d->StrokePathShape(p, pen);
  return TRUE;
}

BOOL CDC::SelectClipPath(int mode) {
  DcImpl* d = impl_.get();
  if (d->pathMode != DcImpl::PathMode::Closed) return FALSE;
  if (mode < RGN_AND || mode > RGN_COPY) return FALSE;
  QPainterPath p;
  TakePath(d, &p);
  const QList<QPolygonF> polys = p.toSubpathPolygons();
  const QRegion area =
      PolygonRegion(std::vector<QPolygonF>(polys.begin(), polys.end()), d->st.polyFillMode == WINDING);
  const QRegion current = d->st.hasClip ? d->st.clip : QRegion(d->DeviceRect());
  switch (mode) {
    case RGN_AND:
      d->st.clip = current & area;
      break;
    case RGN_OR:
      d->st.clip = current | area;
      break;
    case RGN_XOR:
      d->st.clip = current ^ area;
      break;
    case RGN_DIFF:
      d->st.clip = current - area;
      break;
    default:
      d->st.clip = area;
      break;
  }
  d->st.hasClip = true;
  d->InvalidateClip();
  return TRUE;
}
