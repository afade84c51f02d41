// The popup of the colour picker: a grid of forty named colours, eight to a row, under an optional
// "More..." box that opens the system colour dialog. It holds the mouse while it is open; moving
// over a cell makes it current (the picker hears WM_PICKER_SELCHANGE), a click inside ends it with
// the current colour (WM_PICKER_SELENDOK), a click outside or Escape with the colour it opened
// with (WM_PICKER_SELENDCANCEL); the arrow keys walk the cells and Return takes the current one.
// The popup owns itself: it is deleted when its window goes.
#pragma once

#include <string>

#include "platform/framework/tool_tip_ctrl.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/font.h"

class CColourPicker;

class CColourPopup : public CWnd {
 public:
  struct NamedColour {
    COLORREF colour;
    const char* name;
  };
  static constexpr int kColourCount = 40;
  static constexpr int kColumns = 8;
  static constexpr int kRows = (kColourCount + kColumns - 1) / kColumns;
  // A cell: (row, column); (-1, -1) none, (-2, -2) the "More..." box.
  struct Cell {
    int row;
    int column;
    bool operator==(const Cell&) const = default;
  };
  static constexpr Cell kNoCell{-1, -1};
  static constexpr Cell kCustomCell{-2, -2};

  // The table, row by row; cell (0, 0) is "Transparent".
  static const NamedColour kColours[kColourCount];

  // Opens at the screen point with the colour; without a custom text there is no "More..." box. A
  // popup whose window could not be made has none (GetSafeHwnd) and is deleted by its maker.
  CColourPopup(CPoint at, COLORREF colour, CColourPicker* pPicker, const char* pszCustomText);
  ~CColourPopup() override;

  Cell GetCurrentCell() const { return m_current; }
  Cell GetChosenCell() const { return m_chosen; }
  COLORREF GetCurrentColour() const { return m_crCurrent; }
  // The client rectangle of a grid cell, and of the "More..." box.
  CRect CellRect(Cell cell) const;
  const CRect& CustomRect() const { return m_rcCustom; }
  int BoxSize() const { return m_nBoxSize; }
  // The tips of the cells (each cell's colour name, the tool id its index + 1).
  const CToolTipCtrl& GetTips() const { return m_tip; }
  // The picker the popup reports to; it is told when the popup goes.
  CColourPicker* GetPicker() const { return m_pPicker; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnPaint() override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnDestroy() override;
  void PostNcDestroy() override;

 private:
  static int IndexOf(Cell cell) { return cell.row * kColumns + cell.column; }
  static bool IsGridCell(Cell cell) { return cell.row >= 0 && cell.column >= 0; }
  bool CreatePopup(CPoint at);
  void Layout(CPoint at);
  void AddCellTips();
  void FindChosenCell();
  void ChangeSelection(Cell target);
  void DrawCell(CDC* pDC, Cell cell);
  void DrawCustomBox(CDC* pDC);
  void RedrawCell(Cell cell);
  void EndSelection(bool bOK);

  int m_nBoxSize = 18;
  int m_nMargin = 2;
  Cell m_current = kNoCell;
  Cell m_chosen = kNoCell;
  bool m_bShowCustom = true;
  std::string m_strCustomText = "More...";
  CRect m_rcCustom;  // client coordinates
  CRect m_rcWindow;  // screen coordinates
  int m_nCustomHeight = 0;
  CFont m_font;
  COLORREF m_crInitial = 0;
  COLORREF m_crCurrent = 0;
  CToolTipCtrl m_tip;
  CColourPicker* m_pPicker = nullptr;
  bool m_bEnded = false;
};
