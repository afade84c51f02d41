// The candidate grid of the Hanja input aid: 8 columns by 4 rows of cells showing the Hanja that
// are read with the panel's current syllable, in code order from the scroll position's row on.
// Moving the mouse over a cell with a candidate raises it; a click puts the raised cell's Hanja
// into the panel's edit field in place of the syllable.
//
// Codes are the Korean double-byte code (EUC-KR): a syllable or a Hanja is two bytes, each
// 0xA1-0xFE.
#pragma once

#include "platform/base/types.h"
#include "platform/framework/wnd.h"

class CDC;
class CHanjaPanel;

// The face the aid shows Korean text in: the Korean system face, which the font aliases give an
// installed Korean face that holds the Hangul syllables and the Hanja of the code.
extern const char kHanjaFace[];

class CHanjaGrid : public CWnd {
 public:
  static constexpr int kColumns = 8;
  static constexpr int kRows = 4;
  static constexpr int kCells = kColumns * kRows;

  CHanjaGrid();

  // Paints the 32 cells: the raised cell (if any) raised, the others sunken, each with its
  // candidate when it has one.
  void DrawGrid(CDC* pDC);
  // The cell size and the first cell from the client area.
  void CalcCells();
  void DrawCell(CDC* pDC, int nIndex);
  // The index of the cell under a client point (-1 while the grid has no cells).
  int CellAt(int x, int y) const;
  // Whether cell nIndex shows a candidate at the current row offset.
  BOOL HasCandidate(int nIndex);
  // The number of Hanja read with a syllable, or -1 when it has no reading; a syllable found
  // makes its first Hanja the grid's.
  int FindReading(const BYTE* syllable);
  // The code of the raised cell's candidate, two bytes and a 0.
  void GetCandidateCode(BYTE* code) const;
  // Takes the panel's current syllable, looks it up and starts at the first row.
  void UpdateReading();

  // The code of the Hanja shown in cell nIndex at the current row offset.
  WORD CandidateCode(int nIndex) const;
  // The rectangle of cell nIndex.
  CRect CellRect(int nIndex) const;

  // What the panel and its owner read and set.
  BYTE m_syllable[3] = {0, 0, 0};  // the current syllable, also used as a string
  BYTE m_firstHanja[2] = {0, 0};   // the first Hanja of its reading
  int m_nCount = 0;                // candidates of the reading (0 when it has none)
  int m_nRowOffset = 0;            // the first row shown: the scroll position
  int m_nRowRange = 0;             // rows beyond the four shown: the scroll range
  int m_nHighlight = -1;           // the raised cell (-1: none)
  CRect m_rcHighlight;             // where the raised cell was drawn last
  int m_cxCell = 0;
  int m_cyCell = 0;
  CRect m_rcFirstCell;
  COLORREF m_crBack;
  BOOL m_bWidenSelection = FALSE;  // widen the edit selection back by one character first
  BOOL m_bRepaintMarker = FALSE;   // repaint the panel's marker area with the next click

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;

 private:
  CHanjaPanel* Panel() const;
};
