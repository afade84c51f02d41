// The figure shapes of the shape tool: each a fixed node list in document units that gives the
// figure its natural size; the tool fits it into the dragged rectangle.
#include <iterator>
#include <vector>

#include "view/tool_shape.h"

namespace {

// One row of the figure table. Across the table the smallest x and the smallest y of a figure's
// nodes are both 0, so when OnLButtonDown offsets the figure's rectangle by the pressed point, the
// figure starts there and extends right and down.
struct Figure {
  UINT id;
  // Each subpath opens with F and ends with Z or ZE, and that last node repeats the coordinates of
  // the first: the rhombus starts and ends at (0, 5000), giving five nodes for four corners.
  std::vector<PolyNode> nodes;
  // The counts follow node order and must add up to nodes.size(): 5 + 5 + 5 = 15 for the box, 13 +
  // 15 = 28 for the cylinder.
  std::vector<int> subpaths;  // node counts of the subpaths; empty for one subpath
};

constexpr DWORD F = NODE_FIRST | NODE_LINE;                      // 0x41
constexpr DWORD L = NODE_LINE;                                   // 1
// A curve takes three nodes in the order C1, C2, E: two control points, then the end point. It
// starts at the node before C1, so a curve cannot open a subpath.
constexpr DWORD C1 = NODE_BEZIER1;                               // 2
constexpr DWORD C2 = NODE_BEZIER2;                               // 3
constexpr DWORD E = NODE_BEZIER_END;                             // 4
// Closes a subpath whose last segment is straight.
constexpr DWORD Z = NODE_CLOSED | NODE_LAST | NODE_LINE;         // 0xA1
// Closes a subpath whose last segment is a curve, so it stands where E would, after C1 and C2, as
// at the end of the balloon.
constexpr DWORD ZE = NODE_CLOSED | NODE_LAST | NODE_BEZIER_END;  // 0xA4

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. It is const and shared by all callers.
const std::vector<Figure>& Figures() {
  static const std::vector<Figure> figures = {
      {33257,  // arrow 2
       {{F, 0, 2000},
        {L, 7000, 2000},
        {L, 7000, 0},
        {L, 12000, 5000},
        {L, 7000, 10000},
        {L, 7000, 8000},
        {L, 0, 8000},
        {Z, 0, 2000}},
       {}},
      {33258,  // arrow 3
       {{F, 0, 1000},
        {L, 3000, 1000},
        {L, 3000, 0},
        {L, 9000, 5000},
        {L, 3000, 10000},
        {L, 3000, 9000},
        {L, 0, 9000},
        {Z, 0, 1000}},
       {}},
      {33259,  // rounded rectangle
       {{F, 11500, 0},
        {C1, 12000, 0},
        {C2, 12500, 500},
        {E, 12500, 1000},
        {L, 12500, 9000},
        {C1, 12500, 9500},
        {C2, 12000, 10000},
        {E, 11500, 10000},
        {L, 1000, 10000},
        {C1, 500, 10000},
        {C2, 0, 9500},
        {E, 0, 9000},
        {L, 0, 1000},
        {C1, 0, 500},
        {C2, 500, 0},
        {E, 1000, 0},
        {Z, 11500, 0}},
       {}},
      {33260,  // rhombus
       {{F, 0, 5000}, {L, 5000, 0}, {L, 10000, 5000}, {L, 5000, 10000}, {Z, 0, 5000}},
       {}},
      {33261,  // parallelogram
       {{F, 2500, 0}, {L, 14000, 0}, {L, 11500, 10000}, {L, 0, 10000}, {Z, 2500, 0}},
       {}},
      {33262,  // trapezoid
       {{F, 0, 0}, {L, 13500, 0}, {L, 11500, 10000}, {L, 2000, 10000}, {Z, 0, 0}},
       {}},
      {33263,  // cross
       {{F, 2500, 0},
        {L, 7500, 0},
        {L, 7500, 2500},
        {L, 10000, 2500},
        {L, 10000, 7500},
        {L, 7500, 7500},
        {L, 7500, 10000},
        {L, 2500, 10000},
        {L, 2500, 7500},
        {L, 0, 7500},
        {L, 0, 2500},
        {L, 2500, 2500},
        {Z, 2500, 0}},
       {}},
      {33264,  // box: top, front and side
       {{F, 4100, 0},
        {L, 10100, 0},
        {L, 6700, 3000},
        {L, 0, 3000},
        {Z, 4100, 0},
        {F, 0, 3000},
        {L, 6700, 3000},
        {L, 6700, 10000},
        {L, 0, 10000},
        {Z, 0, 3000},
        {F, 6700, 3000},
        {L, 10100, 0},
        {L, 10100, 7000},
        {L, 6700, 10000},
        {Z, 6700, 3000}},
       {5, 5, 5}},
      {33265,  // arrow 1
       {{F, 0, 0}, {L, 7500, 0}, {L, 13000, 5000}, {L, 7500, 10000}, {L, 0, 10000}, {Z, 0, 0}},
       {}},
      {33266,  // cylinder: the top ellipse and the body
       {{F, 0, 1400},     {C1, 0, 700},     {C2, 2000, 0},     {E, 4000, 0},     {C1, 6000, 0},
        {C2, 8000, 700},  {E, 8000, 1400},  {C1, 8000, 2100},  {C2, 6000, 2800}, {E, 4000, 2800},
        {C1, 2000, 2800}, {C2, 0, 2100},    {ZE, 0, 1400},     {F, 0, 1400},     {C1, 0, 2100},
        {C2, 2000, 2800}, {E, 4000, 2800},  {C1, 6000, 2800},  {C2, 8000, 2100}, {E, 8000, 1400},
        {L, 8000, 8500},  {C1, 8000, 9300}, {C2, 6000, 10000}, {E, 4000, 10000}, {C1, 2000, 10000},
        {C2, 0, 9300},    {E, 0, 8500},     {Z, 0, 1400}},
       {13, 15}},
      {33267,  // balloon
       {{F, 0, 4400},      {C1, 0, 2200},    {C2, 3150, 0},     {E, 6300, 0},     {C1, 9450, 0},
        {C2, 12600, 2200}, {E, 12600, 4400}, {C1, 12600, 6600}, {C2, 9450, 8800}, {E, 6300, 8800},
        {L, 4400, 8600},   {C1, 3900, 9800}, {C2, 1600, 9950},  {E, 1100, 10000}, {C1, 1900, 9700},
        {C2, 3400, 8800},  {E, 2300, 7800},  {C1, 900, 7050},   {C2, 0, 6600},    {ZE, 0, 4400}},
       {}},
      {33268,  // document
       {{F, 0, 0},
        {L, 14000, 0},
        {L, 14000, 9000},
        {C1, 12000, 7000},
        {C2, 8000, 6000},
        {E, 7000, 8000},
        {C1, 6000, 9000},
        {C2, 5000, 10000},
        {E, 4000, 10000},
        {C1, 2000, 10000},
        {C2, 0, 9000},
        {E, 0, 5000},
        {Z, 0, 0}},
       {}},
  };
  return figures;
}

}  // namespace

// The result belongs to the caller. OnLButtonDown keeps it in m_pFigure, where the preview clones
// it and CreateShape moves it into the document.
std::unique_ptr<CObjPoly> CToolShape::BuildFigure(UINT nFigureID) {
  // Rows are found by id, not by position, so their order is free; if two shared an id, the first
  // would win.
  for (const Figure& f : Figures()) {
    if (f.id != nFigureID) continue;
    auto pFigure = std::make_unique<CObjPoly>(f.nodes.data(), static_cast<int>(f.nodes.size()));
    // The constructor was given only the total node count, so a figure of several subpaths gets
    // its division here.
    if (!f.subpaths.empty()) {
      pFigure->m_counts = f.subpaths;
      // Bounds and closed flag are derived again after the counts change, so that both match the
      // divided path.
      pFigure->RecalcBounds();
      pFigure->m_bClosed = pFigure->IsClosed();
    }
    return pFigure;
  }
  // With no figure held, DrawFigurePreview draws nothing and CreateShape returns null, so the drag
  // adds no object.
  return nullptr;
}
