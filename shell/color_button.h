// The colour-stop bar of the gradient dialog: an owner-drawn button showing up to sixteen colour
// stops of a gradient as arrow markers along a vertical strip (0 % at the strip's top, 100 % at its
// bottom). A click on an empty place adds a white stop there, inner stops are dragged (between 3 %
// and 97 %) and removed with the right button; the first and the last stop stay where they are.
// After a release and after a removal the parent is told BN_CLICKED and reads the current stop; a
// double click tells it BN_DOUBLECLICKED (the parent then chooses the current stop's colour).
#pragma once

#include "platform/framework/button.h"

struct GradationRecord;

class CColorButton : public CButton {
  VEL_DECLARE_DYNAMIC(CColorButton)
 public:
  static constexpr int kMaxStops = 16;
  static constexpr int kMarkerWidth = 20;

  struct Stop {
    COLORREF colour;
    int position;  // percent of the strip from its top
  };

  CColorButton();

  using CWnd::Attach;
  // Takes over the dialog's control of the id; TRUE on success.
  BOOL Attach(UINT nID, CWnd* pParent);
  // The strip the stops lie along, in screen coordinates: its top relative to the button's window
  // and its height.
  void SetStripRect(const RECT* pScreenRect);
  // FALSE, the button unchanged, for more than sixteen stops (or fewer than none).
  BOOL SetColorStops(const GradationRecord* pRecord, int count);
  BOOL GetColorStops(GradationRecord* pRecord) const;
  // The current stop's colour and position (no repaint).
  COLORREF GetStopColor() const;
  void SetStopColor(COLORREF colour);
  int GetStopPosition() const;
  void SetStopPosition(int position);

  // A stop at the button's y: FALSE when sixteen are there or the position is not inside the strip
  // (1 % to 99 %). The new stop becomes the current one, the stops in order of position.
  BOOL AddStop(COLORREF colour, int y);
  // FALSE for an index past the stops; the index becomes the current one.
  BOOL RemoveStop(int i);
  // The first stop whose marker lies less than 6 pixels above or below the y, or -1.
  int HitStop(int y) const;
  // The y of a position along the strip, and the position of a y.
  int StopY(int position) const;
  int PositionAt(int y) const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  // ---- fields, in the order of the button's definition
  Stop m_stops[kMaxStops];
  int m_nStops = 2;
  int m_nCurrent = 0;
  int m_nStripOffset = 0;  // the strip's top in the button's window coordinates
  int m_nStripHeight = 0;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;

 private:
  bool IsInner(int i) const { return i > 0 && i < m_nStops - 1; }
  // The current stop follows the mouse's y, between 3 % and 97 %.
  void DragCurrentStop(int y);
  void SortStops();
  void InvalidateBand(int y);
  void NotifyClicked();
};
