// The base of the bars a frame docks at its sides or floats: tool bars and status bars. A bar is
// an ordinary window (painted through its back image) whose frame places it; its command states
// come from the frame's idle update.
//
// RouteFrame is the frame whose command route the bar's commands and notifications take: the
// outermost frame above the bar (the main frame, which carries them to the active view).
#pragma once

#include "platform/framework/frame_wnd.h"

// Bar styles: where a bar may dock and where it is, its borders, and how it is sized. They take the
// low word and the gripper bit of a bar's creation style (CBRS_ALL); the rest is its window style.
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;  // the bar's size comes from CalcDynamicLayout
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ALL = 0x0040FFFF;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;

// The layout modes CalcDynamicLayout is asked with.
constexpr DWORD LM_STRETCH = 0x01;   // stretch to the frame's size
constexpr DWORD LM_HORZ = 0x02;      // horizontal (else vertical)
constexpr DWORD LM_MRUWIDTH = 0x04;  // the most recently used floating width (m_nMRUWidth)
constexpr DWORD LM_HORZDOCK = 0x08;  // docked at the top or bottom
constexpr DWORD LM_VERTDOCK = 0x10;  // docked at the left or right
constexpr DWORD LM_LENGTHY = 0x20;   // nLength is a height, else a width
constexpr DWORD LM_COMMIT = 0x40;    // the size is taken (remember it)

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
  // The side it is docked at, or while it floats the alignment it was floated with (a bar floated
  // CBRS_ALIGN_LEFT or _RIGHT lies in a column).
  DWORD GetAlignment() const { return m_dwSide; }
  CFrameWnd* GetDockingFrame() const { return m_pDockFrame; }
  CWnd* RouteFrame() const;
  BOOL IsVisible() const;
  // The bar's size along and across its side for the orientation.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  // The size of a bar with CBRS_SIZE_DYNAMIC: docked (LM_HORZDOCK or LM_VERTDOCK, nLength -1),
  // floating (LM_MRUWIDTH when it is put afloat), and while the user resizes its floating window
  // (nLength the new width, or with LM_LENGTHY the new height). The default is CalcFixedLayout.
  virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
  // The floating width last taken; the bar's own layout keeps it.
  int m_nMRUWidth = 0;
  // The borders inside the bar's window, which its layout counts in; the bars here draw none.
  int m_cxLeftBorder = 0;
  int m_cxRightBorder = 0;
  int m_cyTopBorder = 0;
  int m_cyBottomBorder = 0;

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // The notifications of the bar's controls that the bar's own entries do not take go to its
  // frame, and through the frame's route to the active view.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // With CBRS_TOOLTIPS the mouse messages of the bar and its controls pass the framework's tip.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  void OnDestroy() override;
  void OnPaint() override;
  // The bar's window holds its client area, which WM_NCCALCSIZE places (control_bar.cpp).
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  // Draws the bar's content into its client area, over the button face.
  virtual void DoPaint(class CDC* pDC);
  // A bar made with CWnd::Create (a bar of the program's own, with its window class) joins the
  // frame that is its parent here: its bar style, unless SetBarStyle gave one, is the creation
  // style's, and it is docked at the side the style names.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

 private:
  friend class CFrameWnd;
  DWORD m_dwBarStyle = 0;
  DWORD m_dwDockStyle = 0;
  DWORD m_dwSide = CBRS_ALIGN_TOP;
  bool m_bFloating = false;
  bool m_bShown = true;
  bool m_bMadeByCreateBar = false;
  CPoint m_ptFloat{0, 0};
  CFrameWnd* m_pDockFrame = nullptr;
};
