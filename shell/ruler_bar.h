// A ruler of a drawing window: the horizontal one along the top, the vertical one along the left.
// Its markers are the window's guide lines (the horizontal ruler holds the vertical lines' x, the
// vertical ruler the horizontal lines' y), which the view draws, snaps to and saves; the ruler
// keeps the view's scroll position along its side.
//
// So far the ruler holds what the view reads and writes; its scale, painting and the dragging of
// guide lines come with the ruler's own work.
#pragma once

#include "platform/framework/control_bar.h"

class CCoordMapper;
class CDrawView;

class CRulerBar : public CControlBar {
 public:
  static constexpr int kMaxMarkers = 200;

  explicit CRulerBar(int unused = 1);
  ~CRulerBar() override;

  // Creates the ruler's window with the bar style (CBRS_ALIGN_TOP or CBRS_ALIGN_LEFT) and id.
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

  int m_nScrollOffset = 0;         // the view's scroll position along the ruler, client pixels
  int m_nOrientation = 1;          // 1 horizontal, 2 vertical; set before Create
  int m_nMarkers = 0;              // 0 to 200
  POINT m_markers[kMaxMarkers]{};  // document units: x counts on the horizontal ruler, y on the vertical
  CDrawView* m_pView = nullptr;
  CCoordMapper* m_pMapper = nullptr;  // the view's screen mapper, with its origin

 protected:
  void DoPaint(CDC* pDC) override;
};
