// A status bar: panes by index and by id (ID_SEPARATOR for the message pane), their widths and
// styles, their texts (the string of the pane's id when set), owner-drawn panes (DrawItem through
// a CDC), and the texts and enabling of the frame's idle update (a disabled pane shows no text).
// The stretching pane takes the width the others leave; the others sit at the right.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/control_bar.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/tool_bar.h"

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
 public:
  CStatusBar() = default;
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT nID = AFX_IDW_STATUS_BAR);
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, RECT* lpRect) const;
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  BOOL SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate = TRUE);
  std::string GetPaneText(int nIndex) const;
  // Owner-drawn panes draw themselves here (itemID is the pane's index).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

 protected:
  void DoPaint(CDC* pDC) override;

 private:
  void InvalidatePane(int nIndex);
  struct Pane {
    UINT id;
    UINT style;
    int width;
    std::string text;
  };
  std::vector<Pane> m_panes;
};
