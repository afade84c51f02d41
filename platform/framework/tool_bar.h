// A tool bar: buttons from a registered resource (command ids, 0 for a separator) with their
// image indexes in the resource's bitmap, item rectangles laid out along the bar's side, button
// styles and check states, and the enabling and checks of the frame's idle update. A click on an
// enabled button sends its command to the frame.
#pragma once

#include <vector>

#include "platform/framework/control_bar.h"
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

struct ToolBarResource {
  UINT bitmapId = 0;
  int cxImage = 16, cyImage = 15;
  std::vector<UINT> ids;  // 0: a separator
};

void RegisterToolBarResource(UINT nID, ToolBarResource res);
const ToolBarResource* FindToolBarResource(UINT nID);

class CToolBar : public CControlBar {
 public:
  CToolBar() = default;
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

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

 protected:
  void DoPaint(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

 private:
  struct Button {
    UINT id;
    UINT style;
    int image;
  };
  bool Horizontal() const;
  int HitTest(CPoint pt) const;
  std::vector<Button> m_buttons;
  CSize m_sizeButton{23, 22};
  CSize m_sizeImage{16, 15};
  UINT m_nBitmapID = 0;
  CBitmap m_bitmap;
  int m_nPressed = -1;
  DWORD m_dwCtrlStyle = 0;
};
