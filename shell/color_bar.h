// The colour bar of the main frame: a strip of colour cells from a palette of 158 colours (the
// first sixteen fixed, the others the user's, kept in the profile), an indicator of the current
// line and fill colours, a slider and a spin button that scroll the strip, and the size button that
// shows the current line width (or the paint tool's size) and opens the line-width menu.
//
// A left click on a cell makes it the fill and the line colour, a right click the line colour; the
// first cell is no colour, which switches the fill and the line off. A double click on a user
// colour changes it with the colour dialog; a click on the indicator offers to give the user
// colours back their shipped values.
//
// The current colours, their "none" flags, the line width, the pen and the chosen width command
// are the main frame's drawing state: the bar shows and changes them there, so everything that
// makes objects reads one set of values. The colours chosen go to the active drawing view.
#pragma once

#include <array>
#include <string>

#include "platform/framework/slider_ctrl.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "shell/my_dlg_bar.h"
#include "shell/paint_size_button.h"

class CDrawView;
class CMainFrame;

class CColorBar : public CMyDlgBar {
 public:
  static constexpr UINT IDD = 161;
  static constexpr UINT IDC_STRIP = 1000;
  static constexpr UINT IDC_INDICATOR = 1231;
  static constexpr UINT IDC_SLIDER = 1471;
  static constexpr UINT IDC_SPIN = 1472;
  static constexpr UINT IDC_SIZE_BUTTON = 1548;
  static constexpr int kColorCount = 158;
  static constexpr int kFirstUserColor = 16;
  static constexpr int kCellPitch = 14;  // pixels from one cell to the next
  static constexpr int kCellSize = 13;

  // The palette from the profile, the shipped colour where it holds none. The frame is the one
  // whose drawing state the bar shows.
  explicit CColorBar(CMainFrame* pFrame);
  ~CColorBar() override;

  using CMyDlgBar::Create;
  BOOL Create(CWnd* pParentWnd, UINT nID);
  // The first palette index holding the colour; -1 when none does.
  int FindColor(COLORREF color) const;
  // Reads the user colours (16 to 157) again from the profile, the current ones as defaults.
  void LoadUserColors();
  // The profile key of a palette entry in "User Color Section": "User Color" and the index in at
  // least two digits.
  static std::string UserColorKey(int index);
  // The shipped colour of a palette entry (white outside the palette).
  static COLORREF GetColor(int index);
  // Takes the two colours as the current ones; mode 0 switches the fill off, 1 on, others leave it.
  void SetCurrentColors(COLORREF fill, COLORREF line, BYTE mode);
  // Repaints the indicator.
  void DrawCurrentColors();
  // The tool-box bar and the indicator show the frame's colours.
  void ShowNewColors();
  // Pops up the line-width menu at the size button; the chosen command goes to the main frame.
  void ShowLineMenu();
  // The palette index of the cell at a point of the bar's client area: TRUE and the index (0 for
  // the no-colour cell) on a hit.
  BOOL HitTest(int x, int y, int* pIndex);
  COLORREF PaletteColor(int index) const {
    return index >= 0 && index < kColorCount ? m_colors[static_cast<size_t>(index)] : 0xFFFFFF;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // ---- fields, in the order of the bar's definition
  int m_nMenuItems = 0;  // highest item index of the line menu last shown
  int m_nSizeValue = 0;  // taken over from the size button
  int m_nLineIndex = 0;
  int m_nFillIndex = 0;
  int m_nVisibleCells = 0;       // set by each paint of the strip
  int m_nStartIndex = 0;         // palette index of the strip's first cell after the no-colour cell
  CDrawView* m_pView = nullptr;  // the drawing view that has the focus (CMainFrame::SetColorBarView)
  std::array<COLORREF, kColorCount> m_colors{};
  std::array<COLORREF, kColorCount> m_factoryColors{};
  CToolTipCtrl m_stripTips;
  CToolTipCtrl m_indicatorTips;
  CPaintSizeButton m_sizeButton;
  CSpinButtonCtrl m_spin;
  CSliderCtrl m_slider;

 protected:
  BOOL IsCommandControl(CWnd* pControl) const override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnDestroy() override;

 private:
  void DrawStrip(CDC* pDC, const CRect& client);
  void DrawIndicator(CDC* pDC, const CRect& client);
  // The strip's tips anew, one per visible cell.
  void UpdateStripTips();
  void UpdateIndicatorTip();
  void ScrollStripTo(int start);
  CMainFrame* Frame() const { return m_pFrame; }
  CMainFrame* m_pFrame;
};
