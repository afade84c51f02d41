// A ruler of a drawing window: the horizontal one along the top, the vertical one along the left.
// It shows the view's scale in the display unit (centimetres, inches or tens of points), follows
// the view's zoom and scroll position, and holds the window's guide lines as markers: the
// horizontal ruler the vertical lines' x, the vertical ruler the horizontal lines' y. A click on
// free space adds a guide line, a drag moves one, a right click removes one; the view draws, snaps
// to and saves the lines by reading the markers.
#pragma once

#include "platform/framework/control_bar.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"

class CCoordMapper;
class CDrawView;

class CRulerBar : public CControlBar {
 public:
  static constexpr int kMaxMarkers = 200;
  // A click adds a marker only while fewer than this many exist (a full ruler comes from a page).
  static constexpr int kMaxAddedMarkers = 199;
  static constexpr UINT kMsgSetUnit = WM_USER + 1;  // lParam: the new unit

  explicit CRulerBar(int unused = 1);
  ~CRulerBar() override;

  // Creates the ruler's window with the bar style (CBRS_ALIGN_TOP or CBRS_ALIGN_LEFT) and id,
  // then its pen, brush and the marker pictures of its orientation.
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  // 15 pixels thick, plus the borders.
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

  // Between document points and ruler pixels (the view's mapper, the scroll offset, the scale's
  // start); the coordinate across the ruler is 8.
  CPoint DocToRuler(POINT doc) const;
  CPoint RulerToDoc(POINT ruler) const;
  // The marker hit at a ruler point, -1 for none.
  int HitMarker(CPoint point) const;
  // The later markers move down one place; fewer than two leave the list empty.
  void RemoveMarker(int index);
  BOOL IsHorizontal() const { return m_nOrientation != 2; }

  // ---- fields, in the order of the ruler's definition
  int m_nShortTick = 5;
  int m_nLongTick = 17;
  int m_nMediumTick = 7;
  int m_nScrollOffset = 0;  // the view's scroll position along the ruler, client pixels
  int m_nOrientation = 1;   // 1 horizontal, 2 vertical; set before Create
  CPoint m_lastGuide;       // document units: where the view's guide line was last drawn
  int m_nDragged = -1;
  int m_nMarkers = 0;              // 0 to 200
  POINT m_markers[kMaxMarkers]{};  // document units: x counts on the horizontal ruler, y on the vertical
  CRect m_rcScale;                 // the part of the client area that carries the scale
  int m_nMajorStep = 10000;        // document units per labelled unit
  int m_nUnit = 0;                 // 0 centimetres, 1 inches, 2 tens of points ("SetUp Setion" / "Unit")
  CFont m_fontHorz;
  CFont m_fontVert;
  CPen m_penFrame;
  CBrush m_brushBack;
  CSize m_sizeMarker{0, 0};
  CSize m_sizeMask{0, 0};
  CDrawView* m_pView = nullptr;
  CCoordMapper* m_pMapper = nullptr;  // the view's screen mapper, with its origin
  BOOL m_bMoved = FALSE;
  CBitmap m_bmpMarker;
  CBitmap m_bmpMask;
  BOOL m_bPressed = FALSE;

 protected:
  void DoPaint(CDC* pDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;

 private:
  void DrawScale(CDC* pDC);
  void DrawMarker(CDC* pDC, int index);
  CRect MarkerBox(POINT doc) const;
  void DrawViewGuide(POINT doc);
};
