// A slider (track bar): a range, a position kept within it, and tick marks. A move by the user
// tells the parent WM_HSCROLL (WM_VSCROLL for TBS_VERT) with TB_THUMBTRACK and then TB_ENDTRACK,
// the slider's handle as lParam.
#pragma once

#include <vector>

#include "platform/framework/controls_const.h"
#include "platform/framework/wnd.h"

class CSliderCtrl : public CWnd {
 public:
  CSliderCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SetRange(nMin, m_nMax, bRedraw); }
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SetRange(m_nMin, nMax, bRedraw); }
  void GetRange(int& nMin, int& nMax) const;
  int GetRangeMin() const { return m_nMin; }
  int GetRangeMax() const { return m_nMax; }
  void SetPos(int nPos);
  int GetPos() const { return m_nPos; }
  void SetTicFreq(int nFreq);
  BOOL SetTic(int nTic);
  void ClearTics(BOOL bRedraw = FALSE);
  // The positions of the tick marks between the ends (the ends always have one).
  std::vector<int> GetTics() const;
  int GetNumTics() const;
  void SetPageSize(int nSize) { m_nPage = nSize; }
  int GetPageSize() const { return m_nPage; }
  // Moves the thumb as the user does (the parent is told).
  void DragTo(int nPos);

 protected:
  void TakeStateFrom(CWnd* pOld) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;

 private:
  int m_nMin = 0, m_nMax = 100, m_nPos = 0, m_nFreq = 0, m_nPage = 20;
  std::vector<int> m_tics;
};
