// The drawing kit of the content generator: documents of a paper size, paths of lines and cubics
// with plain or gradient fills, texts in the IPA faces, and the document written through the
// model's own save (preview block included). Lengths are millimetres here; the kit turns them into
// document units.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

class CObjPoly;
class CObjText;

namespace content {

constexpr const char* kGothic = "IPAGothic";
constexpr const char* kPGothic = "IPAPGothic";
constexpr const char* kMincho = "IPAMincho";
constexpr const char* kPMincho = "IPAPMincho";

inline LONG U(double mm) { return static_cast<LONG>(mm * 1000.0 + (mm < 0 ? -0.5 : 0.5)); }

// A new document of one page on paper of w x h millimetres.
std::unique_ptr<CDrawDoc> NewDoc(double w, double h, COLORREF paper = RGB(255, 255, 255));
// Writes the document (with its preview); stops the program when it cannot.
void Save(CDrawDoc* doc, const std::string& path);

// The paper sizes of the page settings, in millimetres.
struct Paper {
  double w, h;
};
Paper PaperOf(short code, bool landscape = false);

// Outline and fill of a path.
struct Style {
  COLORREF fill = RGB(255, 255, 255);
  bool filled = true;
  COLORREF line = 0;
  double lineMm = 0;  // 0: no outline
};
inline Style Fill(COLORREF c) { return Style{c, true, 0, 0}; }
inline Style Line(COLORREF c, double mm) { return Style{0, false, c, mm}; }
inline Style FillLine(COLORREF f, COLORREF l, double mm) { return Style{f, true, l, mm}; }

// Builds the subpaths of one path.
class PathBuilder {
 public:
  PathBuilder& Move(double x, double y);
  PathBuilder& LineTo(double x, double y);
  PathBuilder& CurveTo(double x1, double y1, double x2, double y2, double x, double y);
  PathBuilder& Close();
  // Whole closed figures as subpaths.
  PathBuilder& Rect(double l, double t, double r, double b);
  PathBuilder& RoundRect(double l, double t, double r, double b, double radius);
  PathBuilder& Ellipse(double cx, double cy, double rx, double ry);
  PathBuilder& Polygon(const std::vector<std::pair<double, double>>& points);
  // A regular star of n points (inner radius as a fraction of the outer), first point up.
  PathBuilder& Star(double cx, double cy, double r, int n, double inner);
  PathBuilder& Heart(double cx, double cy, double size);
  // A leaf or petal from (x0, y0) to (x1, y1), its width a fraction of its length.
  PathBuilder& Leaf(double x0, double y0, double x1, double y1, double width);
  // A flower of n round petals around a centre.
  PathBuilder& Flower(double cx, double cy, double r, int n);
  bool Empty() const { return nodes_.empty(); }

  std::vector<PolyNode> nodes_;
  std::vector<int> counts_;

 private:
  void Node(DWORD type, double x, double y);
  int start_ = -1;
};

CObjPoly* AddPath(CDrawDoc* doc, PathBuilder& path, const Style& style);
// One path object per subpath, so that overlapping figures (petals, scattered leaves) do not cut
// holes into each other under the even-odd fill.
void AddEach(CDrawDoc* doc, PathBuilder& path, const Style& style);
// A linear gradient between two colours (angle in degrees), or a circular one.
CObjPoly* AddGradient(CDrawDoc* doc, PathBuilder& path, COLORREF from, COLORREF to, int angle,
                      bool circular = false, double lineMm = 0, COLORREF line = 0);
CObjPoly* AddRect(CDrawDoc* doc, double l, double t, double r, double b, const Style& style);
CObjPoly* AddEllipse(CDrawDoc* doc, double cx, double cy, double rx, double ry, const Style& style);

enum Align { kLeft = 0, kRight = 1, kCentre = 2 };
// A text of the UTF-8 string ("\n" breaks lines) with its top at y and its left edge, right edge
// or centre at x; characters size x size millimetres.
CObjText* AddText(CDrawDoc* doc, std::string_view utf8, double x, double y, double size, COLORREF colour,
                  const char* face = kGothic, Align align = kLeft, bool vertical = false, int charGap = 0);

// A small deterministic random source (the same designs on every run).
class Random {
 public:
  explicit Random(unsigned seed) : state_(seed * 2654435761u + 1) {}
  double Next();  // 0 .. 1
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
  int Int(int n) { return static_cast<int>(Next() * n) % n; }

 private:
  unsigned state_;
};

// Lighter or darker by an amount from -1 to 1.
COLORREF Shade(COLORREF c, double amount);

}  // namespace content
