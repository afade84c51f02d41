/*
 * Shows the Hanja of one syllable as a grid of cells and hands the clicked one to the panel.
 * UpdateReading copies the panel's syllable and looks it up in kHanjaReadings, which gives a count
 * and a first code; every other candidate is computed from that code, the row offset and the cell
 * index. Painting and mouse moves both end in DrawCell, which also tracks where the raised cell
 * was drawn last. FindReading overwrites the first code on each hit, so HasCandidate repeats the
 * lookup for the grid's own syllable before a code is computed.
 */
#include "text/hanja_grid.h"

#include <string_view>

#include "platform/base/codec.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/draw_edge.h"
#include "platform/gdi/font.h"
#include "platform/gdi/sys_color.h"
#include "text/hanja_panel.h"
#include "text/hanja_reading_table.h"

// Gulim, the face a Korean system shows its texts in.
const char kHanjaFace[] = "굴림";

namespace {

constexpr int kCodesPerFirstByte = 94;  // 0xA1-0xFE

}  // namespace

CHanjaGrid::CHanjaGrid() : m_crBack(GetSysColor(COLOR_WINDOW)) {}

CHanjaPanel* CHanjaGrid::Panel() const { return dynamic_cast<CHanjaPanel*>(GetParent()); }

int CHanjaGrid::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CalcCells();
  return 0;
}

void CHanjaGrid::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  CalcCells();
}

// ---- cells -------------------------------------------------------------------------------------

void CHanjaGrid::CalcCells() {
  // Integer division leaves a strip at the right and bottom without cells: a client 170 wide gives
  // cells 21 wide, which cover 168.
  CRect client;
  GetClientRect(&client);
  m_cxCell = client.Width() / kColumns;
  m_cyCell = client.Height() / kRows;
  m_rcFirstCell = CRect(0, 0, m_cxCell, m_cyCell);
}

CRect CHanjaGrid::CellRect(int nIndex) const {
  CRect rc = m_rcFirstCell;
  rc.OffsetRect((nIndex % kColumns) * m_cxCell, (nIndex / kColumns) * m_cyCell);
  return rc;
}

int CHanjaGrid::CellAt(int x, int y) const {
  // Before the window has a size the cells are 0 wide, and the divisions below would fail. With
  // cells of 20 by 30, the point (45, 35) gives 2 + 1 * 8 = 10.
  if (m_cxCell <= 0 || m_cyCell <= 0) return -1;
  return x / m_cxCell + (y / m_cyCell) * kColumns;
}

// ---- readings ----------------------------------------------------------------------------------

int CHanjaGrid::FindReading(const BYTE* syllable) {
  // Hangul syllables start at 0xB0A1 in EUC-KR. A single-byte character arrives with 0 as its
  // second byte and so ends here too.
  if (syllable[0] < 0xB0 || syllable[1] < 0xA1) return -1;
  for (const BYTE* row : kHanjaReadings) {
    if (row[0] != syllable[0] || row[1] != syllable[1]) continue;
    // A table row holds the syllable's two bytes, the count, then the two bytes of the first
    // Hanja. On a miss m_firstHanja keeps its former value.
    m_firstHanja[0] = row[3];
    m_firstHanja[1] = row[4];
    return row[2];
  }
  return -1;
}

void CHanjaGrid::UpdateReading() {
  if (CHanjaPanel* panel = Panel()) {
    m_syllable[0] = panel->m_syllable[0];
    m_syllable[1] = panel->m_syllable[1];
  }
  m_syllable[2] = 0;
  const int count = FindReading(m_syllable);
  m_nCount = count < 0 ? 0 : count;
  m_nRowOffset = 0;
  // Rows are rounded up: 50 candidates fill 7 rows, so the range is 3; 20 fill 3 rows, which gives
  // -1 and is kept as 0.
  const int range = (m_nCount + kColumns - 1) / kColumns - kRows;
  m_nRowRange = range < 1 ? 0 : range;
}

BOOL CHanjaGrid::HasCandidate(int nIndex) {
  // The lookup is made again, so the cell answers for the grid's own syllable.
  const int count = FindReading(m_syllable);
  // With 20 candidates and row offset 1, cells 0 to 11 hold one. A missing reading counts as -1,
  // so no cell passes.
  return nIndex >= 0 && nIndex < kCells && nIndex < count - kColumns * m_nRowOffset;
}

WORD CHanjaGrid::CandidateCode(int nIndex) const {
  // The Hanja lie in code order, 94 codes to a first byte: after 0xFE comes 0xA1 of the next.
  const int at = (m_firstHanja[0] - 0xA1) * kCodesPerFirstByte + (m_firstHanja[1] - 0xA1) +
                 kColumns * m_nRowOffset + nIndex;
  // From 0xCAFD, cell 3 at offset 0 gives 41 * 94 + 92 + 3 = 3949, which is 42 * 94 + 1, hence
  // 0xCBA2.
  return static_cast<WORD>((0xA1 + at / kCodesPerFirstByte) << 8 | (0xA1 + at % kCodesPerFirstByte));
}

void CHanjaGrid::GetCandidateCode(BYTE* code) const {
  const WORD c = m_nHighlight >= 0 ? CandidateCode(m_nHighlight) : 0;
  code[0] = static_cast<BYTE>(c >> 8);
  code[1] = static_cast<BYTE>(c);
  code[2] = 0;
}

// ---- painting ----------------------------------------------------------------------------------

void CHanjaGrid::OnPaint() {
  CPaintDC dc(this);
  CalcCells();
  DrawGrid(&dc);
}

void CHanjaGrid::DrawGrid(CDC* pDC) {
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  for (int i = 0; i < kCells; ++i) DrawCell(pDC, i);
  pDC->SetBkMode(oldMode);
}

void CHanjaGrid::DrawCell(CDC* pDC, int nIndex) {
  const CRect rc = CellRect(nIndex);
  pDC->FillSolidRect(&rc, m_crBack);
  CRect edge = rc;
  if (nIndex != m_nHighlight) {
    pDC->DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
  } else {
    // The cell raised before gets only its edge redrawn, sunken. This comes before the raised
    // edge, because both rectangles are the same when the cell is drawn again.
    CRect previous = m_rcHighlight;
    if (!previous.IsRectEmpty()) pDC->DrawEdge(&previous, EDGE_SUNKEN, BF_RECT);
    pDC->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
    m_rcHighlight = rc;
  }
  if (!HasCandidate(nIndex)) return;
  const WORD code = CandidateCode(nIndex);
  const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code)};
  CFont font;
  font.CreateFont(m_cyCell - 4, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS, 0, 0,
                  kHanjaFace);
  CFont* old = pDC->SelectObject(&font);
  pDC->TextOut(rc.left + 2, rc.top + 2, EucKrToUtf8(std::string_view(bytes, 2)));
  pDC->SelectObject(old);
}

// ---- mouse -------------------------------------------------------------------------------------

void CHanjaGrid::OnMouseMove(UINT nFlags, CPoint point) {
  (void)nFlags;
  if (point.x < m_rcFirstCell.left || point.y < m_rcFirstCell.top || point.x >= kColumns * m_cxCell ||
      point.y >= kRows * m_cyCell)
    return;
  const int index = CellAt(point.x, point.y);
  if (index < 0 || index >= m_nCount) return;
  // Set before drawing, since DrawCell compares its index with m_nHighlight to choose the edge.
  m_nHighlight = index;
  CClientDC dc(this);
  dc.SetBkMode(TRANSPARENT);
  DrawCell(&dc, index);
}

void CHanjaGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  (void)nFlags;
  const int clicked = CellAt(point.x, point.y);
  if (!HasCandidate(m_nHighlight) || clicked < 0 || clicked >= m_nCount) return;
  CHanjaPanel* panel = Panel();
  if (!panel) return;
  BYTE code[3];
  // The code is copied out first: ReplaceWithHanja moves on to another syllable, whose lookup
  // changes m_firstHanja.
  GetCandidateCode(code);
  if (m_bWidenSelection) {
    // Must precede ReplaceWithHanja, which replaces the character at the selection start.
    panel->WidenSelection();
    m_bWidenSelection = FALSE;
  }
  panel->m_strSyllable = reinterpret_cast<const char*>(m_syllable);
  if (m_bRepaintMarker) {
    panel->InvalidateRect(panel->MarkerRect());
    m_bRepaintMarker = FALSE;
  }
  panel->InvalidateRect(&panel->m_rcText);
  panel->ReplaceWithHanja(code);
}
