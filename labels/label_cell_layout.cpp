#include "labels/label_cell_layout.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <utility>

namespace {

constexpr double kPixelsPerUnit = 96.0 / 25400.0;  // 96 pixels per inch
constexpr double kWideZoom = 53445.83333333359;    // over the work width: 202 pixels
constexpr double kTallZoom = 66410.41666666699;    // over the work height: 251 pixels
constexpr LONG kWideWidth = 202, kTallHeight = 251;
constexpr LONG kFirst = 3;  // the box's first column (wide pages) or row (tall pages)

bool HasSize(CSize work) { return work.cx > 0 && work.cy > 0; }

}  // namespace

CCoordMapper LabelNumberingMapper(CSize work) {
  CCoordMapper mapper;
  mapper.m_pixelsPerUnitX = kPixelsPerUnit;
  mapper.m_pixelsPerUnitY = kPixelsPerUnit;
  if (!HasSize(work)) return mapper;
  const double r = static_cast<double>(work.cx) / work.cy;
  mapper.m_zoom = r >= 1 ? kWideZoom / work.cx : kTallZoom / work.cy;
  return mapper;
}

CRect LabelNumberingBox(CSize work) {
  if (!HasSize(work)) return CRect(0, 0, 0, 0);
  const double r = static_cast<double>(work.cx) / work.cy;
  if (r >= 1) {
    const LONG top = static_cast<LONG>((257 - kWideWidth / r + 1) * 0.5);
    const LONG rows = static_cast<LONG>(kWideWidth / r + 0.5);
    return CRect(kFirst, top, kFirst + kWideWidth, top + rows);
  }
  const LONG left = static_cast<LONG>((208 - kTallHeight * r + 1) * 0.5);
  const LONG columns = static_cast<LONG>(kTallHeight * r + 0.5);
  return CRect(left, kFirst, left + columns, kFirst + kTallHeight);
}

CRect LabelCellRect(const CCoordMapper& mapper, const CRect& box, const RECT& position) {
  // A frame drawn from right to left is the same cell.
  CRect cell = position;
  cell.NormalizeRect();
  mapper.DocToDeviceRect(cell);
  cell.right += 1;
  cell.bottom += 1;
  cell.OffsetRect(box.left, box.top);
  return cell;
}

// The scan visits the box's points in one order, column after column; a point is its place in
// that order. Each cell waits for its next point (the first of its own points not yet passed); at
// a point, the cells waiting for it compete, the first in list order is numbered, and the others
// wait for their next point. Every point where a cell is numbered is one at which the full scan
// numbers the same cell, so the result is the scan's, in time proportional to the cells' contests
// instead of the box's pixels.
std::vector<DWORD> NumberLabelCells(const std::vector<CRect>& cells, const CRect& box) {
  std::vector<DWORD> order(cells.size(), 0);
  const int64_t columns = box.Width(), rows = box.Height();
  if (columns <= 0 || rows <= 0) return order;

  struct Span {
    int64_t x0, x1, y0, y1;  // box-relative, right and bottom exclusive
  };
  std::vector<Span> spans(cells.size());
  // The first point at or after t inside the span, or -1.
  auto next = [rows](const Span& s, int64_t t) -> int64_t {
    const int64_t column = t / rows, row = t % rows;
    if (column < s.x0) return s.x0 * rows + s.y0;
    if (column >= s.x1) return -1;
    if (row < s.y0) return column * rows + s.y0;
    if (row < s.y1) return t;
    return column + 1 < s.x1 ? (column + 1) * rows + s.y0 : -1;
  };

  using Wait = std::pair<int64_t, size_t>;  // (point, list index): the earliest, then the first
  std::priority_queue<Wait, std::vector<Wait>, std::greater<Wait>> waiting;
  for (size_t i = 0; i < cells.size(); ++i) {
    const CRect& c = cells[i];
    Span& s = spans[i];
    s.x0 = std::max<int64_t>(int64_t{c.left} - box.left, 0);
    s.x1 = std::min<int64_t>(int64_t{c.right} - box.left, columns);
    s.y0 = std::max<int64_t>(int64_t{c.top} - box.top, 0);
    s.y1 = std::min<int64_t>(int64_t{c.bottom} - box.top, rows);
    if (s.x0 < s.x1 && s.y0 < s.y1) waiting.emplace(next(s, 0), i);
  }
  DWORD number = 0;
  while (!waiting.empty()) {
    const auto [point, winner] = waiting.top();
    waiting.pop();
    order[winner] = ++number;
    while (!waiting.empty() && waiting.top().first == point) {
      const size_t i = waiting.top().second;
      waiting.pop();
      const int64_t later = next(spans[i], point + 1);
      if (later >= 0) waiting.emplace(later, i);
    }
  }
  return order;
}
