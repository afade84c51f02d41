#include "dialogs/exchange/export_html.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "dialogs/exchange/export_image.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"
#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_paint.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT kSaveFailed = 60002;
constexpr UINT kOverwrite = 60005;
constexpr UINT kCannotCreate = 60006;
constexpr int kMaxRects = 1000;
constexpr int kPageWidth = 600;  // pixels of the page picture across
constexpr int kJpegQuality = 2;  // the imaging kit's best JPEG factor

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Edges that touch count as meeting.
bool Meet(const RECT& a, const RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void Grow(RECT* into, const RECT& r) {
  into->left = std::min(into->left, r.left);
  into->top = std::min(into->top, r.top);
  into->right = std::max(into->right, r.right);
  into->bottom = std::max(into->bottom, r.bottom);
}

// Sorted by the near edge, a band takes rectangles while its far edge reaches the next one's near
// edge.
int Bands(RECT* rects, int count, bool across, std::vector<RECT>* bands, std::vector<int>* taken) {
  const auto nearEdge = [across](const RECT& r) { return across ? r.left : r.top; };
  const auto farEdge = [across](const RECT& r) { return across ? r.right : r.bottom; };
  std::stable_sort(rects, rects + count,
                   [&](const RECT& a, const RECT& b) { return nearEdge(a) < nearEdge(b); });
  int made = 0;
  for (int i = 0; i < count;) {
    RECT band = rects[i];
    int n = 1;
    while (i + n < count && farEdge(band) >= nearEdge(rects[i + n])) Grow(&band, rects[i + n++]);
    bands->push_back(band);
    taken->push_back(n);
    ++made;
    i += n;
  }
  return made;
}

// The folder and file name of the page without its extension (a dot in a folder's name is not
// one), and the file name alone.
void SplitName(const std::string& path, std::string* base, std::string* name) {
  const size_t slash = path.find_last_of("/\\");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  *base = dot != std::string::npos && dot >= nameStart ? path.substr(0, dot) : path;
  *name = base->substr(nameStart);
}

// A picture's file name as the page refers to it: every byte but the unreserved ones
// percent-encoded (a name may hold blanks, "&" or Japanese), then made safe inside the quotes.
std::string ImageReference(const std::string& fileName) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : fileName) {
    if (std::isalnum(c) && c < 0x80) {
      encoded += static_cast<char>(c);
    } else if (c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  std::string escaped;
  for (char c : encoded) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string Table(long width, long height) {
  char size[64];
  std::snprintf(size, sizeof size, "WIDTH=%ld HEIGHT=%ld>\n", width, height);
  return std::string("TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 ") + size;
}

// A page coordinate in pixels of the page picture, kept near the picture so that a far object
// cannot overflow.
LONG ToPixel(LONG coordinate, double scale, LONG limit) {
  const double pixel = std::trunc(coordinate * scale + 0.5);
  return static_cast<LONG>(std::clamp(pixel, -1.0, static_cast<double>(limit) + 1));
}

}  // namespace

int CollectObjectRects(RECT* rects, int maximum, CDrawDoc* pDoc) {
  CDrawObjList* objects = pDoc ? pDoc->GetObjects() : nullptr;
  if (!objects) return 0;
  int count = 0;
  for (CDrawObj* pObj : *objects) {
    if (count >= maximum) break;
    if (pObj->m_bHidden || pObj->m_bGrouped) continue;
    CRect r = pObj->m_position;
    // An empty group has no place on the page.
    if (r.left == CDrawDoc::kEmptyMarkerLo && r.top == CDrawDoc::kEmptyMarkerLo) continue;
    r.NormalizeRect();
    rects[count++] = r;
  }
  return count;
}

int MergeOverlapping(RECT* rects, int count) {
  if (count < 2) return count;
  std::vector<bool> taken(static_cast<size_t>(count), false);
  int out = 0;
  for (int i = 0; i < count; ++i) {
    if (taken[i]) continue;
    RECT merged = rects[i];
    for (int j = i + 1; j < count; ++j) {
      if (taken[j] || !Meet(merged, rects[j])) continue;
      Grow(&merged, rects[j]);
      taken[j] = true;
    }
    rects[out++] = merged;
  }
  return out;
}

void UnionOfRects(RECT* out, const RECT* rects, int count) {
  *out = RECT{0, 0, 0, 0};
  bool any = false;
  for (int i = 0; i < count; ++i) {
    if (Empty(rects[i])) continue;
    if (any) {
      Grow(out, rects[i]);
    } else {
      *out = rects[i];
      any = true;
    }
  }
}

int SortRectsByY(RECT* rects, int count, std::vector<RECT>* bands, std::vector<int>* taken) {
  return Bands(rects, count, false, bands, taken);
}

int SortRectsByX(RECT* rects, int count, std::vector<RECT>* bands, std::vector<int>* taken) {
  return Bands(rects, count, true, bands, taken);
}

int SliceRects(std::vector<RECT>* rows, std::vector<RECT>* cells, RECT* rects, std::vector<int>* cellCounts,
               int count) {
  rows->clear();
  cells->clear();
  cellCounts->clear();
  if (count <= 0) return 0;
  if (count == 1) {
    rows->push_back(rects[0]);
    cells->push_back(rects[0]);
    cellCounts->push_back(1);
    return 1;
  }
  std::vector<int> inRow;
  const int rowCount = SortRectsByY(rects, count, rows, &inRow);
  int first = 0;
  for (int n : inRow) {
    std::vector<int> ignored;
    cellCounts->push_back(SortRectsByX(rects + first, n, cells, &ignored));
    first += n;
  }
  return rowCount;
}

int ExportHtmlPage(const std::string& path, CDrawDoc* pDoc) {
  if (!pDoc) return 0;
  std::string base, name;
  SplitName(path, &base, &name);
  CWaitCursor wait;

  // The page picture: the work width fills the 600 pixels; a page without width or height counts
  // as one unit of it.
  const LONG workWidth = std::max<LONG>(pDoc->m_workSize.cx, 1);
  const LONG workHeight = std::max<LONG>(pDoc->m_workSize.cy, 1);
  const int64_t rows = std::max<int64_t>(int64_t{workHeight} * kPageWidth / workWidth, 1);
  CImageBitmap page;
  if (!ImgSizeAllowed(kPageWidth, rows) ||
      !page.Create(kPageWidth, static_cast<int>(rows), 24, IMG_ORDER_BGR)) {
    AfxMessageBox(LoadResString(kCannotCreate), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  const int height = static_cast<int>(rows);
  CDC* pDC = nullptr;
  if (ImgCreateBitmapDC(&page.GetBitmapHandle(), &pDC) != IMG_SUCCESS || !pDC) {
    AfxMessageBox(LoadResString(kCannotCreate), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  pDC->SetAntialiasing(true);
  RenderPageArea(pDC, CRect(0, 0, kPageWidth, height), pDoc->GetObjects(), workWidth, workHeight, 0, nullptr,
                 FALSE, 0, 0);
  const bool drawn = ImgDeleteBitmapDC(pDC) == IMG_SUCCESS;
  page.UpdateInfo();

  // The objects' places in pixels of the picture, cut to the picture: a piece can only show what
  // the picture holds.
  std::vector<RECT> rects(kMaxRects);
  int count = CollectObjectRects(rects.data(), kMaxRects, pDoc);
  const double scale = static_cast<double>(kPageWidth) / workWidth;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    RECT r{ToPixel(rects[i].left, scale, kPageWidth), ToPixel(rects[i].top, scale, height),
           ToPixel(rects[i].right, scale, kPageWidth), ToPixel(rects[i].bottom, scale, height)};
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, kPageWidth);
    r.bottom = std::min<LONG>(r.bottom, height);
    if (!Empty(r)) rects[kept++] = r;
  }
  count = MergeOverlapping(rects.data(), kept);
  RECT all;
  UnionOfRects(&all, rects.data(), count);
  std::vector<RECT> rowRects, cells;
  std::vector<int> cellCounts;
  const int rowCount = SliceRects(&rowRects, &cells, rects.data(), &cellCounts, count);

  // The pictures go beside the page under names of their own: ask once before any is replaced.
  const auto cellFile = [&](const std::string& start, size_t k) {
    return start + std::to_string(k + 1) + ".jpg";
  };
  for (size_t k = 0; k < cells.size(); ++k) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(cellFile(base, k)), error)) continue;
    if (AfxMessageBox(LoadResString(kOverwrite), MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    break;
  }

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    AfxMessageBox(LoadResString(kCannotCreate), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  std::string html;
  html += "<HTML>\n<HEAD>\n";
  html += "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n";
  html += "</HEAD>\n<BODY BGCOLOR=\"white\">\n<BR><BR>\n<CENTER>\n";
  html += "<" + Table(all.right - all.left, all.bottom - all.top);
  bool picturesSaved = drawn;
  LONG y = all.top;
  size_t cell = 0;
  for (int row = 0; row < rowCount; ++row) {
    const RECT& r = rowRects[row];
    if (rowCount > 1) {
      html += "  <TR>\n  <TD VALIGN=top ALIGN=left>\n";
      html += "    <" + Table(r.right - all.left, r.bottom - y);
    }
    LONG x = all.left;
    const size_t rowEnd = cell + static_cast<size_t>(cellCounts[row]);
    for (; cell < rowEnd; ++cell) {
      const RECT& c = cells[cell];
      // The cell exactly (it lies inside the picture), however narrow.
      ImgBitmap part;
      CImageBitmap piece;
      if (ImgCopyBitmapRect(&part, page.GetBitmapHandle(), c.left, c.top, c.right - c.left,
                            c.bottom - c.top) != IMG_SUCCESS ||
          !piece.CopyFrom(part)) {
        // The rest of the row is left out; the page is still completed.
        picturesSaved = false;
        cell = rowEnd;
        break;
      }
      if (!piece.SaveFile(cellFile(base, cell), -1, -1, kJpegQuality)) picturesSaved = false;
      const bool nested = cellCounts[row] > 1;
      if (nested) {
        html += "    <TD VALIGN=top ALIGN=left>\n";
        html += "      <" + Table(c.right - x, c.bottom - y);
      }
      html += "      <TD VALIGN=bottom ALIGN=right>\n";
      html += "      <IMG SRC=\"" + ImageReference(cellFile(name, cell)) +
              "\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n";
      html += "      </TD>\n";
      if (nested) html += "      </TABLE>\n    </TD>\n";
      x = c.right;
    }
    if (rowCount > 1) html += "    </TABLE>\n  </TD>\n  </TR>\n";
    y = r.bottom;
  }
  html += "</TABLE>\n</CENTER>\n</BODY>\n</HTML>\n";

  // Lines end in CR LF.
  std::string text;
  text.reserve(html.size() + html.size() / 16);
  for (char c : html) {
    if (c == '\n') text += '\r';
    text += c;
  }
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  if (!file) {
    AfxMessageBox(LoadResString(kCannotCreate), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (!picturesSaved) {
    AfxMessageBox(LoadResString(kSaveFailed), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}

int ExportHtml(const std::string& path, CDrawView* pView) {
  return ExportHtmlPage(path, pView ? pView->GetDocument() : nullptr);
}
