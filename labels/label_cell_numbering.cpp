#include "labels/label_cell_numbering.h"

#include <algorithm>
#include <vector>

namespace {

// A place of the scan: the line (column or row) and the pixel within it.
struct ScanPos {
  LONG line;
  LONG pixel;
};

bool Before(ScanPos a, ScanPos b) { return a.line < b.line || (a.line == b.line && a.pixel < b.pixel); }

// A cell cut to the box, in the scan's terms: lines [lineLo, lineHi), pixels [pixelLo, pixelHi).
struct WaitingCell {
  size_t index;
  LONG lineLo, lineHi, pixelLo, pixelHi;
};

// The first pixel of the cell at or after pos in the scan; false when the scan has passed it.
bool FirstPixelFrom(const WaitingCell& c, ScanPos pos, ScanPos* pOut) {
  if (pos.line < c.lineLo) {
    *pOut = {c.lineLo, c.pixelLo};
    return true;
  }
  if (pos.line >= c.lineHi) return false;
  if (pos.pixel < c.pixelLo) {
    *pOut = {pos.line, c.pixelLo};
    return true;
  }
  if (pos.pixel < c.pixelHi) {
    *pOut = pos;
    return true;
  }
  if (pos.line + 1 < c.lineHi) {
    *pOut = {pos.line + 1, c.pixelLo};
    return true;
  }
  return false;
}

}  // namespace

int NumberLabelCells(std::span<const CRect> cells, std::span<const DWORD> printFlags, const CRect& box,
                     LabelCellOrder order, std::span<DWORD> numbers) {
  std::fill(numbers.begin(), numbers.end(), DWORD{0});
  const bool bAcross = order == kCellsAcrossRows;
  const size_t n = std::min(cells.size(), numbers.size());

  std::vector<WaitingCell> waiting;
  waiting.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    if (!printFlags.empty() && (k >= printFlags.size() || printFlags[k] == 0)) continue;
    const LONG left = std::max(cells[k].left, box.left), right = std::min(cells[k].right, box.right);
    const LONG top = std::max(cells[k].top, box.top), bottom = std::min(cells[k].bottom, box.bottom);
    if (left >= right || top >= bottom) continue;  // no pixel of the box
    if (bAcross)
      waiting.push_back({k, top, bottom, left, right});
    else
      waiting.push_back({k, left, right, top, bottom});
  }

  ScanPos pos = bAcross ? ScanPos{box.top, box.left} : ScanPos{box.left, box.top};
  DWORD next = 1;
  std::vector<ScanPos> firsts(waiting.size());
  std::vector<bool> reached(waiting.size());
  while (!waiting.empty()) {
    // The next pixel that any waiting cell contains: exactly the cells whose first pixel from
    // here it is contain it.
    bool bAny = false;
    ScanPos at{};
    for (size_t i = 0; i < waiting.size(); ++i) {
      reached[i] = FirstPixelFrom(waiting[i], pos, &firsts[i]);
      if (reached[i] && (!bAny || Before(firsts[i], at))) {
        at = firsts[i];
        bAny = true;
      }
    }
    if (!bAny) break;

    std::vector<WaitingCell> still;
    still.reserve(waiting.size());
    bool bTaken = false;
    for (size_t i = 0; i < waiting.size(); ++i) {
      if (!reached[i]) continue;  // passed over for good
      const bool bHere = firsts[i].line == at.line && firsts[i].pixel == at.pixel;
      if (bHere && (bAcross || !bTaken)) {
        numbers[waiting[i].index] = next++;
        bTaken = true;
      } else {
        still.push_back(waiting[i]);
      }
    }
    waiting.swap(still);
    firsts.resize(waiting.size());
    reached.resize(waiting.size());
    pos = {at.line, at.pixel + 1};
  }
  return static_cast<int>(next - 1);
}
