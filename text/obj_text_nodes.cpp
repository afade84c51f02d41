// The node operations of the text object: the node tool picks and drags characters by the last
// corner of their cells.
#include <cstdlib>

#include "model/geometry/gdi_utils.h"
#include "model/geometry/numeric.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

// Spaces and control characters have no node; pOut is left untouched for them.
BOOL CObjText::GetCharNodePoint(int index, POINT* pOut) const {
  if (index < 0 || index >= m_charCount || index >= static_cast<int>(m_chars.size())) return FALSE;
  const TextChar& ch = CharAt(index);
  if (IsControlOrSpace(ch)) return FALSE;
  *pOut = ch.cellQuad[3];
  return TRUE;
}

// The first character in text order within reach wins, even if a later node lies closer.
BOOL CObjText::SnapToNode(POINT point, CDrawView* pView, POINT* pOut) {
  if (!pView) return FALSE;
  for (int i = 0; i < m_charCount; ++i) {
    POINT node;
    if (!GetCharNodePoint(i, &node)) continue;
    // The difference is taken in 64 bits, since two LONG coordinates can lie further apart than a
    // LONG holds.
    const LONG dx = ClampToInt(std::llabs(int64_t{node.x} - point.x));
    const LONG dy = ClampToInt(std::llabs(int64_t{node.y} - point.y));
    // The reach is under 4 client units on each axis, a square around the node, so it does not
    // depend on the document's scale.
    if (pView->DocToClientLength(dx) < 4 && pView->DocToClientLength(dy) < 4) {
      *pOut = node;
      return TRUE;
    }
  }
  return FALSE;
}

void CObjText::DrawNodeSegments(CDC* pDC, CDrawView* pView) {
  if (!pDC || !pView) return;
  for (UINT index : pView->m_nodeIndices) {
    if (index >= static_cast<UINT>(m_charCount) || index >= m_chars.size()) continue;
    POINT cell[4];
    for (int k = 0; k < 4; ++k) {
      CPoint p(CharAt(static_cast<int>(index)).cellQuad[k]);
      pView->DocToClient(p);
      cell[k] = p;
    }
    DrawRubberPolygon(pDC, cell, 4);
  }
}

// Changes only x and y; cellQuad, which the node methods above read, keeps its old corners here.
void CObjText::MoveSelectedChars(POINT from, POINT to, const std::vector<UINT>& indices) {
  const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
  for (UINT index : indices) {
    if (index >= static_cast<UINT>(m_charCount) || index >= m_chars.size()) continue;
    TextChar& ch = CharAt(static_cast<int>(index));
    ch.x = ClampToInt(ch.x + dx);
    ch.y = ClampToInt(ch.y + dy);
  }
}
