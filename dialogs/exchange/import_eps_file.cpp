#include "dialogs/exchange/import_eps_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/poly_node.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "platform/archive/exception.h"
#include "platform/archive/file.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT kOpenFailed = 59990;  // "ﾌｧｲﾙが開けませんでした。"
constexpr size_t kMaxToken = 255;    // a longer token reads as 0
// A binary EPS file starts with this word, then the offset and length of its PostScript part.
constexpr unsigned char kBinaryMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
constexpr size_t kBinaryHeader = 30;

bool IsEpsSpace(unsigned char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == 0x1A; }

bool StartsWith(const char* p, size_t n, size_t at, const char* word) {
  const size_t w = std::strlen(word);
  return n >= at + w && std::memcmp(p + at, word, w) == 0;
}

// The numbers of the tokens in [from, to) of the line.
void ReadNumbers(const char* p, size_t from, size_t to, double* numbers, int* pCount) {
  int count = 0;
  size_t i = from;
  while (i < to && count < kEpsMaxNumbers) {
    while (i < to && IsEpsSpace(static_cast<unsigned char>(p[i]))) ++i;
    if (i >= to) break;
    const size_t start = i;
    while (i < to && !IsEpsSpace(static_cast<unsigned char>(p[i]))) ++i;
    double value = 0;
    if (i - start > kMaxToken || ParseEpsNumber(std::string_view(p + start, i - start), &value) != 1)
      value = 0;
    numbers[count++] = value;
  }
  *pCount = count;
}

// Truncation towards zero to a whole document unit, kept within half the 32-bit range so that
// the width of anything made, and every move the model makes of it, still fits in 32 bits.
LONG ToUnit(double v) {
  if (!(v > -kEpsMaxCoordinate)) return v != v ? 0 : -kEpsMaxCoordinate;
  if (v >= kEpsMaxCoordinate) return kEpsMaxCoordinate;
  return static_cast<LONG>(v);
}

// An ink given as 0..1 in whole percent, kept to 0..100. The small allowance keeps decimal
// fractions such as 0.29 at their written percentage.
BYTE InkPercent(double v) {
  const double p = v * 100.0 + 1e-7;
  if (!(p > 0)) return 0;
  if (p >= 100) return 100;
  return static_cast<BYTE>(p);
}

// The state of one import: the object being built, the transform, the colours and the objects
// made so far.
class EpsImport {
 public:
  EpsImport() {
    m_nodes.reserve(kEpsMaxNodes);
    m_counts.reserve(kEpsMaxSubpaths);
  }
  ~EpsImport() {
    for (CDrawObj* p : m_made) delete p;
  }
  // Hands the objects made over to the caller.
  CDrawObjList Take() { return std::move(m_made); }

  void Line(int op, const double* n, int count) {
    if (m_bHeader) {
      if (op == 'B' && count == 4) SetBoundingBox(n);
      if (op == 'S') EndSetup();
      return;
    }
    switch (op) {
      case 'S':
        EndSetup();
        break;
      case 'm':
      case 'M':
        if (count == 2) MoveTo(n[0], n[1]);
        break;
      case 'l':
      case 'L':
        if (count == 2) AddNodes(n, 1);
        break;
      case 'c':
      case 'C':
        if (count == 6) AddNodes(n, 3);
        break;
      case 'w':
      case 'W':
        if (count == 1 || count == 4) SetWidth(count == 4 ? n[2] : n[0]);
        break;
      case 'k':
      case 'K':
        if (count == 4) {
          BYTE r = 0, g = 0, b = 0;
          CmykToRgb(InkPercent(n[0]), InkPercent(n[1]), InkPercent(n[2]), InkPercent(n[3]), &r, &g, &b);
          if (op == 'k') {
            m_fill = RGB(r, g, b);
            m_bFillSeen = true;
          } else {
            m_stroke = RGB(r, g, b);
          }
        }
        break;
      case 'E':
      case 'f':
      case 'u':
      case 'U':
        EndObject();
        break;
      default:
        break;
    }
  }

 private:
  void SetBoundingBox(const double* n) {
    const LONG x1 = ToUnit(n[0]), y1 = ToUnit(n[1]), x2 = ToUnit(n[2]), y2 = ToUnit(n[3]);
    m_minX = std::min(x1, x2);
    m_maxY = std::max(y1, y2);
  }
  void EndSetup() {
    m_x0 = m_minX;
    m_y0 = m_maxY;
    m_s = 2000.0;
    m_dx = m_dy = 32.0;
    m_bHeader = false;
  }
  PolyNode Node(DWORD flags, double x, double y) const {
    MapEpsPoint(&x, &y, m_x0, m_y0, m_s, m_dx, m_dy);
    return PolyNode{flags, ToUnit(x), ToUnit(y)};
  }
  void SetWidth(double v) {
    const double w = v * 1000.0 + 0.5;
    // A negative width keeps the object's default.
    m_width = w > 0 ? ToUnit(w) : 0;
  }

  void MoveTo(double x, double y) {
    if (m_subpathNodes > 0) {
      // The subpath that starts here would not find a count: the object ends with this one.
      if (m_counts.size() + 1 >= static_cast<size_t>(kEpsMaxSubpaths))
        EndObject();
      else
        FinishSubpath();
    }
    if (m_nodes.size() + 1 > static_cast<size_t>(kEpsMaxNodes)) EndObject();
    m_nodes.push_back(Node(NODE_FIRST | NODE_LINE, x, y));
    m_subpathNodes = 1;
  }

  // A line (one node) or a curve (three). Without a current point (no subpath started since the
  // object began) there is nothing to draw from, and the line is skipped. When the nodes do not
  // fit, the object ends and the drawing goes on in a new one from the current point, with the
  // same fill and width.
  void AddNodes(const double* n, int k) {
    if (m_subpathNodes == 0) return;
    if (m_nodes.size() + k > static_cast<size_t>(kEpsMaxNodes)) {
      const PolyNode from = m_nodes.back();
      const bool fillSeen = m_bFillSeen;
      const LONG width = m_width;
      EndObject();
      m_bFillSeen = fillSeen;
      m_width = width;
      m_nodes.push_back(PolyNode{NODE_FIRST | NODE_LINE, from.x, from.y});
      m_subpathNodes = 1;
    }
    if (k == 1) {
      m_nodes.push_back(Node(NODE_LINE, n[0], n[1]));
    } else {
      m_nodes.push_back(Node(NODE_BEZIER1, n[0], n[1]));
      m_nodes.push_back(Node(NODE_BEZIER2, n[2], n[3]));
      m_nodes.push_back(Node(NODE_BEZIER_END, n[4], n[5]));
    }
    m_subpathNodes += k;
  }

  void FinishSubpath() {
    PolyNode& last = m_nodes.back();
    const PolyNode& first = m_nodes[m_nodes.size() - m_subpathNodes];
    if (last.x == first.x && last.y == first.y) last.flags |= NODE_CLOSED;
    last.flags |= NODE_LAST;
    m_counts.push_back(static_cast<int>(m_subpathNodes));
    m_subpathNodes = 0;
  }

  void EndObject() {
    if (m_nodes.empty()) return;
    if (m_subpathNodes > 0) FinishSubpath();
    auto* pObj = new CObjPoly();
    pObj->m_nodes = m_nodes;
    pObj->m_counts = m_counts;
    pObj->m_bPen = TRUE;
    pObj->m_logpen.lopnColor = m_stroke;
    pObj->m_bBrush = m_bFillSeen ? TRUE : FALSE;
    if (m_bFillSeen) pObj->m_logbrush.lbColor = m_fill;
    if (m_width != 0) pObj->m_lineWidth = m_width;
    pObj->m_bClosed = pObj->IsClosed();
    pObj->RecalcBounds();
    m_made.push_back(pObj);
    m_nodes.clear();
    m_counts.clear();
    m_subpathNodes = 0;
    m_bFillSeen = false;
    m_width = 0;
  }

  std::vector<PolyNode> m_nodes;
  std::vector<int> m_counts;
  size_t m_subpathNodes = 0;
  bool m_bHeader = true;
  LONG m_minX = 0, m_maxY = 0;  // no bounding box: the origin stays at (0, 0)
  double m_x0 = 0, m_y0 = 0, m_s = 1.0, m_dx = 0, m_dy = 0;
  COLORREF m_fill = RGB(255, 255, 255);
  COLORREF m_stroke = RGB(0, 0, 0);
  bool m_bFillSeen = false;
  LONG m_width = 0;
  CDrawObjList m_made;
};

// Feeds the lines of size bytes of the file, from its current position, to the import. A line
// longer than kEpsMaxLine is skipped; a last line without a terminator is read as well.
void ReadLines(CFile& file, unsigned long long size, EpsImport& import) {
  std::vector<char> buffer(64 * 1024);
  char* const buf = buffer.data();
  size_t pos = 0, end = 0;
  unsigned long long left = size;
  bool eof = false, skipping = false;
  double numbers[kEpsMaxNumbers] = {};
  int count = 0;
  const auto refill = [&] {
    std::memmove(buf, buf + pos, end - pos);
    end -= pos;
    pos = 0;
    const size_t want = static_cast<size_t>(std::min<unsigned long long>(buffer.size() - end, left));
    const UINT got = file.Read(buf + end, static_cast<UINT>(want));
    end += got;
    left -= got;
    if (got < want || left == 0) eof = true;
  };
  const auto parse = [&](const char* p, size_t n) {
    int op = 0;
    ParseEpsLine(p, n, &op, numbers, &count);
    import.Line(op, numbers, count);
  };
  refill();
  for (;;) {
    const char* s = buf + pos;
    const size_t avail = end - pos;
    size_t i = 0;
    while (i < avail && s[i] != '\n' && s[i] != '\r') ++i;
    if (i < avail) {
      // A CR at the end of what is read may be the first half of CR LF (a line that is too long
      // anyway is skipped without looking).
      if (s[i] == '\r' && i + 1 == avail && !eof && i + 1 <= kEpsMaxLine) {
        refill();
        continue;
      }
      const size_t len = i + ((s[i] == '\r' && i + 1 < avail && s[i + 1] == '\n') ? 2 : 1);
      if (skipping)
        skipping = false;
      else if (len <= kEpsMaxLine)
        parse(s, len);
      pos += len;
      continue;
    }
    if (eof) {
      if (avail > 0 && !skipping && avail <= kEpsMaxLine) parse(s, avail);
      return;
    }
    if (avail > kEpsMaxLine) {
      skipping = true;
      pos = end;
    }
    refill();
  }
}

}  // namespace

size_t ParseEpsLine(const char* line, size_t size, int* pOp, double* numbers, int* pCount) {
  size_t length = 0;
  while (length < size && line[length] != '\n' && line[length] != '\r') ++length;
  if (length < size)
    length += (line[length] == '\r' && length + 1 < size && line[length + 1] == '\n') ? 2 : 1;

  size_t n = length;  // the bytes left once trailing white space is cut
  while (n > 0 && IsEpsSpace(static_cast<unsigned char>(line[n - 1]))) --n;
  *pOp = 0;
  if (n >= 2) {
    if (StartsWith(line, n, 0, "%%EndSetup") || StartsWith(line, n, 2, "FontChange")) {
      *pOp = 'S';
      return length;
    }
    if (StartsWith(line, n, 0, "%%PageTrailer") || StartsWith(line, n, 0, "%%Trailer")) {
      *pOp = 'E';
      return length;
    }
  }
  if (n == 1) {
    const char c = line[0];
    if (c == 'u' || c == 'U')
      *pOp = c;
    else if (c == 'F' || c == 'S' || c == 'B' || c == 'b')
      *pOp = 'f';
    if (*pOp) {
      numbers[0] = numbers[1] = 0;
      *pCount = 2;
    } else {
      *pCount = 0;
    }
    return length;
  }
  if (n < 2) {
    *pCount = 0;
    return length;
  }
  if (StartsWith(line, n, 2, "BoundingBox:")) {
    *pOp = 'B';
    ReadNumbers(line, 14, n, numbers, pCount);
    return length;
  }
  const char last = line[n - 1];
  const bool opLetter = std::strchr("mMlLcCwWkK", last) != nullptr;
  if (opLetter && IsEpsSpace(static_cast<unsigned char>(line[n - 2]))) {
    *pOp = last;
    ReadNumbers(line, 0, n - 2, numbers, pCount);
  } else if ((last == 'w' || last == 'W') && n >= 3 && line[n - 2] == '@' &&
             IsEpsSpace(static_cast<unsigned char>(line[n - 3]))) {
    *pOp = last;
    ReadNumbers(line, 0, n - 3, numbers, pCount);
  } else {
    *pCount = 0;
  }
  return length;
}

int ParseEpsNumber(std::string_view token, double* pValue) {
  static constexpr double kPlaces[5] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
  *pValue = 0;
  double sign = 1.0, whole = 0;
  long fraction = 0;
  int wholeDigits = 0, places = 0;
  bool digit = false, point = false;
  for (const char c : token) {
    if (c < '+' || c > '9' || c == ',' || c == '/') return 1;  // not a number: 0
    if (c == '+' || c == '-') {
      if (digit) return 0;
      sign = c == '-' ? -1.0 : 1.0;
    } else if (c == '.') {
      if (point) return -1;
      point = true;
    } else {
      digit = true;
      const int d = c - '0';
      if (!point) {
        if (++wholeDigits > 13) return -1;
        whole = whole * 10 + d;
      } else if (places < 4) {
        fraction = fraction * 10 + d;
        ++places;
      }
    }
  }
  const double value = whole + fraction / kPlaces[places];
  *pValue = value == 0 ? 0.0 : value * sign;
  return 1;
}

void MapEpsPoint(double* x, double* y, double x0, double y0, double s, double dx, double dy) {
  *x = (*x - x0) * s + dx;
  *y = (y0 - *y) * s + dy;
}

void CmykToRgb(BYTE c, BYTE m, BYTE y, BYTE k, BYTE* pR, BYTE* pG, BYTE* pB) {
  const auto channel = [k](BYTE ink) { return static_cast<BYTE>(255 - std::min(ink + k, 100) * 255 / 100); };
  *pR = channel(c);
  *pG = channel(m);
  *pB = channel(y);
}

int ImportEpsFile(const std::string& path, const std::string& extension, CDrawView* pView,
                  CDrawObjList* pList) {
  if (!pView && !pList) return 0;
  if (extension != "EPS" && extension != "AI") return 0;
  CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (pView && !pDoc) return 0;
  const auto refuse = [pView] {
    if (pView) AfxMessageBox(LoadResString(kOpenFailed));
    return 0;
  };

  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return refuse();
  CDrawObjList made;
  try {
    const unsigned long long length = file.GetLength();
    if (length > kEpsMaxFileSize) return refuse();
    unsigned long long start = 0, size = length;
    unsigned char head[kBinaryHeader] = {};
    const UINT got = file.Read(head, kBinaryHeader);
    if (got >= 4 && std::memcmp(head, kBinaryMagic, 4) == 0) {
      // A binary EPS file: only its PostScript part is read, and it must lie within the file.
      if (got < kBinaryHeader) return refuse();
      const auto word = [&head](int at) {
        return static_cast<unsigned long long>(head[at]) | head[at + 1] << 8 | head[at + 2] << 16 |
               static_cast<unsigned long long>(head[at + 3]) << 24;
      };
      start = word(4);
      size = word(8);
      if (start < kBinaryHeader || start > length || size > length - start) return refuse();
    }
    file.Seek(static_cast<LONGLONG>(start), CFile::begin);
    EpsImport import;
    ReadLines(file, size, import);
    made = import.Take();
  } catch (const CException&) {
    return refuse();
  }
  file.Close();
  if (made.empty()) return 1;

  if (!pView) {
    auto* pGroup = new CObjGroup(made, nullptr, nullptr);
    pList->splice(pList->end(), made);
    pList->push_back(pGroup);
    return 1;
  }
  for (CDrawObj* pObj : made) pDoc->Add(pObj);
  auto* pGroup = new CObjGroup(made, nullptr, nullptr);
  pDoc->Add(pGroup);
  CRect selection;
  pView->GetSelectionBounds(selection, TRUE);
  FitObjectToRect(pGroup, pView->m_selection.empty() ? 0 : 1, selection, pView);
  pView->Select(pGroup, FALSE);
  return 1;
}
