// A tool bar: buttons from a registered resource (command ids, 0 for a separator) with their
// image indexes in the resource's bitmap, item rectangles laid out along the bar's side, button
// styles and check states, and the enabling and checks of the frame's idle update. A click on an
// enabled button sends its command to the frame.
//
// A button's image comes from the bar's image lists when it has them (GetToolBarCtrl, or the
// TB_SET*IMAGELIST messages with the list's handle): the normal list, the hot list while the mouse
// is over an enabled button, the disabled list while the button is disabled. Without a hot list a
// hot button shows its normal image; without a disabled list a disabled button shows its normal
// image embossed in the shadow and highlight colours. The lists' transparent pixels (their mask
// colour) show the bar's face. Without lists the images are the cells of the bar's bitmap.
//
// Buttons are drawn in the system colours: a flat bar (TBSTYLE_FLAT) shows a raised edge only
// round the button under the mouse and a sunken one round a pressed or checked button; other bars
// raise every button. Checked buttons have a dithered face; a pressed or checked button's image
// moves one pixel down and to the right.
//
// With CBRS_TOOLTIPS a button's tip is asked for with TTN_NEEDTEXT by its command id
// (OnToolHitTest; see CWnd::EnableToolTips). With CBRS_FLYBY the frame's message pane shows the
// prompt of the button under the pointer, and is emptied when the pointer leaves the buttons.
#pragma once

#include <vector>

#include "platform/framework/control_bar.h"
#include "platform/framework/image_list.h"
#include "platform/gdi/bitmap.h"

constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_GROUP = 0x0004;
constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
constexpr UINT TBBS_CHECKED = 0x0100;
constexpr UINT TBBS_PRESSED = 0x0200;
constexpr UINT TBBS_DISABLED = 0x0400;
constexpr UINT TBBS_INDETERMINATE = 0x1000;
constexpr UINT ID_SEPARATOR = 0;
// The tool bar's own styles (CreateEx).
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// The tool-bar control's messages for its image lists (lParam the list's handle; they return the
// previous one).
constexpr UINT TB_SETIMAGELIST = WM_USER + 48;
constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
constexpr UINT TB_SETHOTIMAGELIST = WM_USER + 52;
constexpr UINT TB_GETHOTIMAGELIST = WM_USER + 53;
constexpr UINT TB_SETDISABLEDIMAGELIST = WM_USER + 54;
constexpr UINT TB_GETDISABLEDIMAGELIST = WM_USER + 55;

struct ToolBarResource {
  UINT bitmapId = 0;
  int cxImage = 16, cyImage = 15;
  std::vector<UINT> ids;  // 0: a separator
};

void RegisterToolBarResource(UINT nID, ToolBarResource res);
const ToolBarResource* FindToolBarResource(UINT nID);

class CToolBar;

// The control side of a tool bar (CToolBar::GetToolBarCtrl): its image lists. The caller keeps the
// lists alive while the bar shows them; a list that is deleted shows nothing. Each setter returns
// the previous list (null for none). Setting the normal list makes its image size the bar's and
// grows the buttons to hold the images.
class CToolBarCtrl {
 public:
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const;
  CImageList* SetHotImageList(CImageList* pImageList);
  CImageList* GetHotImageList() const;
  CImageList* SetDisabledImageList(CImageList* pImageList);
  CImageList* GetDisabledImageList() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

 private:
  friend class CToolBar;
  explicit CToolBarCtrl(CToolBar* pBar) : m_pBar(pBar) {}
  CToolBar* m_pBar;
};

class CToolBar : public CControlBar {
 public:
  CToolBar() = default;
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  // Create with the tool bar's own styles (TBSTYLE_*, kept in GetToolBarStyle); the borders are
  // the bar's (m_cxLeftBorder and the others).
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                UINT nID = AFX_IDW_TOOLBAR);
  DWORD GetToolBarStyle() const { return m_dwCtrlStyle; }
  void SetToolBarStyle(DWORD dwStyle) { m_dwCtrlStyle = dwStyle; }
  BOOL LoadToolBar(UINT nIDResource);
  // The bitmap strip the buttons' images come from (its resource id): image n is the cell of the
  // image size at n times its width. FALSE when no such bitmap is registered; the buttons then show
  // their image numbers.
  BOOL LoadBitmap(UINT nIDResource);
  UINT GetBitmapID() const { return m_nBitmapID; }
  // Buttons for the ids (ID_SEPARATOR for a separator); images numbered in order, separators skipped.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  void SetSizes(SIZE sizeButton, SIZE sizeImage);
  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, RECT* lpRect) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
  void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);

  CToolBarCtrl& GetToolBarCtrl() const { return m_ctrl; }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // The button under the point (its command id, with the button's rectangle), else a child control.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DoPaint(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;

 private:
  friend class CToolBarCtrl;
  struct Button {
    UINT id;
    UINT style;
    int image;
  };
  enum ImageKind { kNormal, kHot, kDisabled };
  bool Horizontal() const;
  int HitTest(CPoint pt) const;
  HIMAGELIST SetList(ImageKind kind, HIMAGELIST hList);
  void SetHot(int nHot);
  // With CBRS_FLYBY: the frame's message pane shows the prompt of the button under the pointer
  // (-1: none, the pane is emptied).
  void SetFlyBy(int nButton);
  void PaintButton(CDC* pDC, int nIndex);
  std::vector<Button> m_buttons;
  CSize m_sizeButton{23, 22};
  CSize m_sizeImage{16, 15};
  UINT m_nBitmapID = 0;
  CBitmap m_bitmap;
  int m_nPressed = -1;
  bool m_bPressedInside = false;  // the pressed button shows down only while the mouse is on it
  int m_nHot = -1;
  int m_nFlyBy = -1;
  DWORD m_dwCtrlStyle = 0;
  HIMAGELIST m_hLists[3] = {nullptr, nullptr, nullptr};
  mutable CToolBarCtrl m_ctrl{this};
};
