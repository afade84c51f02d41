// The base of the bars a frame docks at its sides or floats: tool bars and status bars. A bar is
// an ordinary window (painted through its back image) whose frame places it; its command states
// come from the frame's idle update.
//
// RouteFrame is the frame whose command route the bar's commands and notifications take: the
// outermost frame above the bar (the main frame, which carries them to the active view).
#pragma once

#include "platform/framework/frame_wnd.h"

// Bar styles: where a bar may dock and where it is.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0400;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_BORDER_ANY = 0x00FF0000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;

constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;

class CControlBar : public CWnd, public CCmdUIClient {
 public:
  CControlBar() = default;
  ~CControlBar() override;

  DWORD GetBarStyle() const { return m_dwBarStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
  // The sides the bar may be docked at (CBRS_ALIGN_*); 0 keeps it where it is.
  void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
  DWORD GetDockStyle() const { return m_dwDockStyle; }
  BOOL IsFloating() const { return m_bFloating; }
  // Where it is docked (CBRS_ALIGN_*), 0 while floating.
  DWORD GetDockSide() const { return m_bFloating ? 0 : m_dwSide; }
  CFrameWnd* GetDockingFrame() const { return m_pDockFrame; }
  CWnd* RouteFrame() const;
  BOOL IsVisible() const;
  // The bar's size along and across its side for the orientation.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // The notifications of the bar's controls that the bar's own entries do not take go to its
  // frame, and through the frame's route to the active view.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  void OnDestroy() override;
  void OnPaint() override;
  // Draws the bar's content into its client area.
  virtual void DrawBar(class CDC* pDC) = 0;

 private:
  friend class CFrameWnd;
  DWORD m_dwBarStyle = 0;
  DWORD m_dwDockStyle = 0;
  DWORD m_dwSide = CBRS_ALIGN_TOP;
  bool m_bFloating = false;
  bool m_bShown = true;
  CPoint m_ptFloat{0, 0};
  CFrameWnd* m_pDockFrame = nullptr;
};
