/*
 * Turns millimetre figures into the model's document objects and hands them to a CDrawDoc. A
 * caller gets a document from NewDoc, collects figures in a PathBuilder, passes the builder to one
 * of the Add functions, and finally calls Save. The builder keeps two lists in step: the nodes of
 * all subpaths end to end, and the node count of each subpath, so the counts always add up to the
 * number of nodes. Lengths pass through U() on their way into the model, at 1000 units to the
 * millimetre. A failure in NewDoc, PaperOf or Save ends the program with status 1 instead of
 * returning an error.
 */
#include "tools/make_samples/content_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "model/gradation.h"
#include "model/obj_poly.h"
#include "platform/base/codec.h"
#include "platform/framework/printers.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The handle length of a quarter circle drawn as one cubic.
constexpr double kKappa = 0.5522847498;

}  // namespace

std::unique_ptr<CDrawDoc> NewDoc(double w, double h, COLORREF paper) {
  auto doc = std::make_unique<CDrawDoc>();
  if (!doc->OnNewDocument()) {
    std::fprintf(stderr, "make_samples: no new document\n");
    std::exit(1);
  }
  // Nothing of the machine's settings goes into a shipped document.
  doc->m_templatePath.clear();
  // These assignments must follow OnNewDocument, so that they override whatever it has set.
  doc->m_dataLinkKind = -1;
  doc->m_dataPath.clear();
  doc->m_tableName.clear();
  doc->m_nQueryRows = 0;
  doc->m_zoom = 0.0;
  // An A4 width of 210 mm becomes 210000 units here.
  doc->m_workSize = CSize(U(w), U(h));
  doc->m_templateSize = doc->m_workSize;
  doc->m_paperColor = paper;
  return doc;
}

void Save(CDrawDoc* doc, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  doc->SetCurrentPage(0);
  if (!doc->OnSaveDocument(path.c_str())) {
    std::fprintf(stderr, "make_samples: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// The size found for the code is taken as portrait; landscape merely swaps it, so 210 x 297 comes
// back as 297 x 210.
Paper PaperOf(short code, bool landscape) {
  double w = 0, h = 0;
  if (!vel::PaperSizeOfCode(code, &w, &h)) {
    std::fprintf(stderr, "make_samples: no paper %d\n", code);
    std::exit(1);
  }
  return landscape ? Paper{h, w} : Paper{w, h};
}

// ---- paths ------------------------------------------------------------------------------------

void PathBuilder::Node(DWORD type, double x, double y) { nodes_.push_back(PolyNode{type, U(x), U(y)}); }

// Opens a subpath: its node index goes into start_ and its count begins at 1. LineTo, CurveTo and
// Close all work on counts_.back(), so a Move has to come before them.
PathBuilder& PathBuilder::Move(double x, double y) {
  start_ = static_cast<int>(nodes_.size());
  counts_.push_back(1);
  Node(NODE_FIRST | NODE_LINE, x, y);
  return *this;
}

PathBuilder& PathBuilder::LineTo(double x, double y) {
  Node(NODE_LINE, x, y);
  ++counts_.back();
  return *this;
}

PathBuilder& PathBuilder::CurveTo(double x1, double y1, double x2, double y2, double x, double y) {
  Node(NODE_BEZIER1, x1, y1);
  Node(NODE_BEZIER2, x2, y2);
  Node(NODE_BEZIER_END, x, y);
  counts_.back() += 3;
  return *this;
}

// Ends the current subpath at its first point. The comparison is made on rounded document units,
// so tiny floating-point differences add no extra node. Rect has four corners and gains a fifth
// node here, while Ellipse already ends on its start and stays at 13 nodes (1 + 4 x 3).
PathBuilder& PathBuilder::Close() {
  // Taken by value, because the push_back below may reallocate nodes_ while its argument still
  // depends on this node.
  const PolyNode first = nodes_[start_];
  const PolyNode& last = nodes_.back();
  if (last.x != first.x || last.y != first.y) {
    nodes_.push_back(PolyNode{NODE_LINE, first.x, first.y});
    ++counts_.back();
  }
  // Runs after the count is final, since it covers exactly the nodes from start_ to the end of the
  // list.
  NormalizeSubpathFlags(nodes_.data() + start_, counts_.back());
  return *this;
}

PathBuilder& PathBuilder::Rect(double l, double t, double r, double b) {
  return Move(l, t).LineTo(r, t).LineTo(r, b).LineTo(l, b).Close();
}

PathBuilder& PathBuilder::RoundRect(double l, double t, double r, double b, double radius) {
  // Distance of the handles from the corner, not from the arc's end: a radius of 10 gives about
  // 4.48, leaving handles 5.52 long. The radius should not exceed half the shorter side, or the
  // straight edges run backwards.
  const double k = radius * (1 - kKappa);
  Move(l + radius, t).LineTo(r - radius, t);
  CurveTo(r - k, t, r, t + k, r, t + radius).LineTo(r, b - radius);
  CurveTo(r, b - k, r - k, b, r - radius, b).LineTo(l + radius, b);
  CurveTo(l + k, b, l, b - k, l, b - radius).LineTo(l, t + radius);
  CurveTo(l, t + k, l + k, t, l + radius, t);
  return Close();
}

PathBuilder& PathBuilder::Ellipse(double cx, double cy, double rx, double ry) {
  const double kx = rx * kKappa, ky = ry * kKappa;
  Move(cx - rx, cy);
  CurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  CurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  CurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  CurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  return Close();
}

// Needs at least one point, as points[0] is read unchecked.
PathBuilder& PathBuilder::Polygon(const std::vector<std::pair<double, double>>& points) {
  Move(points[0].first, points[0].second);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].first, points[i].second);
  return Close();
}

PathBuilder& PathBuilder::Star(double cx, double cy, double r, int n, double inner) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 2 * n; ++i) {
    // Starts at -90 degrees, which is upwards with y growing down, and steps by half a point. For
    // n = 5 that makes ten corners 36 degrees apart, the even ones on the outer radius and the odd
    // ones on the inner.
    const double a = -kPi / 2 + i * kPi / n;
    const double rr = i % 2 ? r * inner : r;
    points.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  return Polygon(points);
}

PathBuilder& PathBuilder::Heart(double cx, double cy, double s) {
  // s is the heart's width; the dip lies at the centre's top third.
  const double h = s * 0.9;
  const double top = cy - h / 2, bottom = cy + h / 2;
  // Begins at the dip, goes down the right side to the tip and returns up the mirrored left side.
  // For s = 10 the height is 9 and the dip lies 2.25 below the top.
  Move(cx, top + h * 0.25);
  CurveTo(cx + s * 0.1, top - h * 0.08, cx + s * 0.55, top - h * 0.02, cx + s * 0.5, top + h * 0.32);
  CurveTo(cx + s * 0.47, top + h * 0.55, cx + s * 0.15, top + h * 0.75, cx, bottom);
  CurveTo(cx - s * 0.15, top + h * 0.75, cx - s * 0.47, top + h * 0.55, cx - s * 0.5, top + h * 0.32);
  CurveTo(cx - s * 0.55, top - h * 0.02, cx - s * 0.1, top - h * 0.08, cx, top + h * 0.25);
  return Close();
}

PathBuilder& PathBuilder::Leaf(double x0, double y0, double x1, double y1, double width) {
  const double dx = x1 - x0, dy = y1 - y0;
  // The leaf's direction turned by 90 degrees and scaled, so it is width times the length long. A
  // cubic with both handles offset equally bulges three quarters of that: a 10 mm leaf of width
  // 0.2 has handles 2 mm out and is 3 mm across at its middle.
  const double nx = -dy * width, ny = dx * width;
  Move(x0, y0);
  CurveTo(x0 + dx * 0.25 + nx, y0 + dy * 0.25 + ny, x0 + dx * 0.75 + nx, y0 + dy * 0.75 + ny, x1, y1);
  CurveTo(x0 + dx * 0.75 - nx, y0 + dy * 0.75 - ny, x0 + dx * 0.25 - nx, y0 + dy * 0.25 - ny, x0, y0);
  return Close();
}

// Petal centres lie at 0.55 r and petal radii are 0.45 r, so the tips just reach r. With five
// petals neighbouring centres are about 0.65 r apart, less than two petal radii, so the petals
// overlap; AddEach keeps the overlaps filled.
PathBuilder& PathBuilder::Flower(double cx, double cy, double r, int n) {
  for (int i = 0; i < n; ++i) {
    const double a = -kPi / 2 + i * 2 * kPi / n;
    Ellipse(cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.45, r * 0.45);
  }
  return *this;
}

// Copies the nodes and counts, so the same builder can be used again afterwards. The nodes must be
// in place before RecalcBounds and IsClosed are called.
CObjPoly* AddPath(CDrawDoc* doc, PathBuilder& path, const Style& style) {
  auto* obj = new CObjPoly();
  obj->m_nodes = path.nodes_;
  obj->m_counts = path.counts_;
  obj->RecalcBounds();
  obj->m_bClosed = obj->IsClosed();
  obj->m_bBrush = style.filled;
  obj->m_logbrush.lbStyle = BS_SOLID;
  obj->m_logbrush.lbColor = style.fill;
  obj->m_bPen = style.lineMm > 0;
  obj->m_logpen.lopnStyle = style.lineMm > 0 ? PS_SOLID : PS_NULL;
  obj->m_logpen.lopnColor = style.line;
  // A style without an outline still gets width 1; m_bPen and PS_NULL are what turn the line off.
  obj->m_lineWidth = std::max<LONG>(1, U(style.lineMm));
  obj->m_logpen.lopnWidth.x = obj->m_lineWidth;
  doc->Add(obj);
  return obj;
}

// Walks the shared node list with a running offset: five petals of 13 nodes start at 0, 13, 26, 39
// and 52. The temporary builder has no valid start_, so it may only be handed to AddPath, not
// extended or closed.
void AddEach(CDrawDoc* doc, PathBuilder& path, const Style& style) {
  size_t first = 0;
  for (int count : path.counts_) {
    PathBuilder one;
    one.nodes_.assign(path.nodes_.begin() + first, path.nodes_.begin() + first + count);
    one.counts_.assign(1, count);
    AddPath(doc, one, style);
    first += count;
  }
}

// Adds the path with a solid fill of the first colour, then puts a two-stop gradient on the object
// already in the document, with the stops at positions 0 and 100.
CObjPoly* AddGradient(CDrawDoc* doc, PathBuilder& path, COLORREF from, COLORREF to, int angle, bool circular,
                      double lineMm, COLORREF line) {
  CObjPoly* obj = AddPath(doc, path, Style{from, true, line, lineMm});
  GradationRecord rec;
  rec.kind = circular ? kGradCircular : kGradLinear;
  rec.angle = angle;
  rec.steps = 64;
  rec.stopCount = 2;
  rec.stops[0] = {static_cast<int32_t>(from), 0};
  rec.stops[1] = {static_cast<int32_t>(to), 100};
  obj->SetGradientFill(rec);
  return obj;
}

CObjPoly* AddRect(CDrawDoc* doc, double l, double t, double r, double b, const Style& style) {
  PathBuilder p;
  p.Rect(l, t, r, b);
  return AddPath(doc, p, style);
}

CObjPoly* AddEllipse(CDrawDoc* doc, double cx, double cy, double rx, double ry, const Style& style) {
  PathBuilder p;
  p.Ellipse(cx, cy, rx, ry);
  return AddPath(doc, p, style);
}

// ---- texts ------------------------------------------------------------------------------------

CObjText* AddText(CDrawDoc* doc, std::string_view utf8, double x, double y, double size, COLORREF colour,
                  const char* face, Align align, bool vertical, int charGap) {
  auto* text = new CObjText;
  text->m_charGap = charGap;
  text->m_lineGap = 20;
  text->m_bVertical = vertical;
  // The model's numbers differ from the Align enum, with centre as 1 and right as 2, so the enum
  // value cannot simply be cast.
  text->m_alignment = align == kCentre ? 1 : align == kRight ? 2 : 0;
  text->m_bPen = TRUE;
  text->m_logpen.lopnColor = colour;
  text->m_bBrush = TRUE;
  text->m_logbrush.lbColor = colour;
  const std::string bytes = Utf8ToCp932(utf8);
  for (size_t i = 0; i < bytes.size();) {
    TextChar c{};
    const BYTE b = static_cast<BYTE>(bytes[i]);
    // A lead byte takes the next byte with it as one character. If it is the last byte of the
    // string it stands alone, which keeps the read within bounds.
    const bool dbcs = IsLeadByte(b) && i + 1 < bytes.size();
    c.code[0] = b;
    c.code[1] = dbcs ? static_cast<BYTE>(bytes[i + 1]) : 0;
    i += dbcs ? 2 : 1;
    c.width = c.boxWidth = U(size);
    c.height = c.boxHeight = U(size);
    c.fillOn = 1;
    c.fillColor = colour;
    c.outlineColor = colour;
    c.outlineWidth = 1;
    SetFaceName(c, face);
    text->m_chars.push_back(c);
  }
  text->m_charCount = text->m_charCapacity = static_cast<int>(text->m_chars.size());
  text->m_anchor = CPoint(U(x), U(y));
  text->m_position = CRect(U(x), U(y), U(x), U(y));
  text->RegenerateGlyphs(TextScreenMapper());
  LayoutTextLines(*text);
  text->RegenerateGlyphs(TextScreenMapper());
  const CRect pos = text->m_position;
  // The extent is known only after layout, so the text is first laid out at (x, y) and then
  // shifted. Right-aligned text at x = 100 mm that came out spanning 100 to 130 mm moves by -30
  // mm. Both edges get the same shift, so the size does not change.
  LONG dx = U(x) - pos.left, dy = U(y) - pos.top;
  if (align == kRight) dx = U(x) - pos.right;
  if (align == kCentre) dx = U(x) - (pos.left + pos.right) / 2;
  if (dx || dy) text->SetRect(CRect(pos.left + dx, pos.top + dy, pos.right + dx, pos.bottom + dy));
  doc->Add(text);
  return text;
}

// A xorshift step on the 32-bit state, then a reduction to one of 1000003 even steps; the result
// can be 0 but never reaches 1. A zero state would repeat for ever, and the + 1 in the constructor
// makes seed 0 start from 1.
double Random::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ % 1000003u) / 1000003.0;
}

COLORREF Shade(COLORREF c, double amount) {
  auto one = [amount](int v) {
    // Moves the channel the given share of the way to 255 or, for a negative amount, to 0. A value
    // of 100 becomes 178 at 0.5 and 50 at -0.5. The clamp catches amounts beyond -1 and 1.
    const double r = amount >= 0 ? v + (255 - v) * amount : v * (1 + amount);
    return std::clamp(static_cast<int>(r + 0.5), 0, 255);
  };
  return RGB(one(GetRValue(c)), one(GetGValue(c)), one(GetBValue(c)));
}

}  // namespace content
