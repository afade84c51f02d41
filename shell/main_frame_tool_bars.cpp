// The tools' own bars: the basic shapes, the figure shapes, painting, node editing and the other
// tools. Each is made hidden and docked nowhere; the drawing view floats a bar beside the tool's
// button when the tool is chosen, and hides it when another tool is.
#include <iterator>

#include "res/toolbars.h"
#include "shell/main_frame.h"

namespace {

// One row describes one tool bar. CreateToolBars pairs row i with m_wndToolBars[i], so the row
// order decides which bar object gets which id, and that array needs at least as many elements as
// the table has rows.
struct ToolBarDef {
  UINT nBarID;
  UINT nResource;
  const char* title;
  UINT normalBitmap, disabledBitmap;  // 0: the bar's own strip
  // The masks reach SetImageLists only for a row with bitmaps of its own, so the paint bar's zeros
  // are not used as a colour.
  COLORREF normalMask, disabledMask;
};

constexpr COLORREF kGrey = RGB(0xBF, 0xBF, 0xBF);
constexpr COLORREF kFace = RGB(0xC0, 0xC0, 0xC0);

constexpr ToolBarDef kToolBars[] = {
    {CMainFrame::kIdBasicShapeBar, IDR_BASIC_SHAPE_BAR, "ﾎﾟﾘｺﾞﾝﾂｰﾙ", IDB_BASIC_SHAPE_BAR,
     IDB_BASIC_SHAPE_BAR_DISABLED, kGrey, kGrey},
    {CMainFrame::kIdFigureShapeBar, IDR_FIGURE_SHAPE_BAR, "その他ﾎﾟﾘｺﾞﾝﾂｰﾙ", IDB_FIGURE_SHAPE_BAR,
     IDB_FIGURE_SHAPE_BAR_DISABLED, kGrey, kGrey},
    {CMainFrame::kIdPaintBar, IDR_PAINT_BAR, "ｲﾒｰｼﾞﾂｰﾙ", 0, 0, 0, 0},
    {CMainFrame::kIdNodeBar, IDR_NODE_BAR, "ﾉｰﾄﾞ編集ﾂｰﾙ", IDB_NODE_BAR, IDB_NODE_BAR_DISABLED, kFace, kGrey},
    {CMainFrame::kIdOtherToolsBar, IDR_OTHER_TOOLS_BAR, "その他ﾂｰﾙ", IDB_OTHER_TOOLS_BAR,
     IDB_OTHER_TOOLS_BAR_DISABLED, kGrey, kGrey},
};

// The bar's styles once it is made: the paint bar and the node bar have no gripper.
constexpr DWORD kPlainBarStyle = CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC | CBRS_BORDER_3D;

// Counts the buttons that need a picture. A separator takes an id but no image, so button,
// separator, button gives 2; a resource that is not found gives 0.
int ImageCount(UINT nResource) {
  const ToolBarResource* pRes = FindToolBarResource(nResource);
  int images = 0;
  if (pRes)
    for (UINT id : pRes->ids) images += id != ID_SEPARATOR;
  return images;
}

}  // namespace

// Makes, loads and styles the bars in table order and returns FALSE at the first one that cannot
// be made or loaded; the later rows are then not tried.
BOOL CMainFrame::CreateToolBars() {
  for (size_t i = 0; i < std::size(kToolBars); ++i) {
    const ToolBarDef& def = kToolBars[i];
    CColorToolBar& bar = m_wndToolBars[i];
    const bool bOwnStrip = def.normalBitmap == 0;
    const BOOL bMade = bOwnStrip ? bar.Create(this, WS_CHILD | WS_VISIBLE, def.nBarID)
                                 : bar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT,
                                                WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_FLYBY |
                                                    CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC,
                                                CRect(0, 0, 0, 0), def.nBarID);
    if (!bMade || !bar.LoadToolBar(def.nResource)) return FALSE;
    if (!bOwnStrip)
      bar.SetImageLists(ImageCount(def.nResource), 24, 24, def.normalBitmap, def.disabledBitmap,
                        def.normalMask, def.disabledMask);
    bar.SetWindowText(def.title);
    switch (def.nBarID) {
      case kIdBasicShapeBar:
        bar.SetBarStyle(bar.GetBarStyle() | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC);
        break;
      case kIdFigureShapeBar:
        bar.SetBarStyle(bar.GetBarStyle() | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC | CBRS_BORDER_3D);
        break;
      case kIdPaintBar:
      case kIdNodeBar:
        // Assigned rather than added to the present style, which drops the CBRS_GRIPPER that the
        // node bar was given in CreateEx.
        bar.SetBarStyle(kPlainBarStyle);
        break;
      default:
        break;
    }
    bar.EnableDocking(CBRS_ALIGN_ANY);
  }
  // Reached only when the first loop has made every bar. The paint bar was created without asking
  // for TBSTYLE_FLAT, so the style is added here for all, and hiding undoes the WS_VISIBLE of
  // creation.
  for (size_t i = 0; i < std::size(kToolBars); ++i) {
    m_wndToolBars[i].SetToolBarStyle(m_wndToolBars[i].GetToolBarStyle() | TBSTYLE_FLAT);
    ShowControlBar(&m_wndToolBars[i], FALSE, FALSE);
  }
  return TRUE;
}

// Shows or hides four bars together, skipping one that is not found by its id. The paint bar is
// not in the list and keeps its state.
void CMainFrame::ShowToolBars(BOOL bShow) {
  for (UINT nID : {kIdBasicShapeBar, kIdFigureShapeBar, kIdNodeBar, kIdOtherToolsBar})
    if (CControlBar* pBar = GetControlBar(nID)) ShowControlBar(pBar, bShow, FALSE);
}

// Gives a button's rectangle in screen coordinates. On FALSE (null argument, no window, command
// not on the bar) *pRect is left untouched.
BOOL GetToolBarButtonRect(CToolBar* pBar, UINT nID, RECT* pRect) {
  if (!pBar || !pRect || !pBar->GetSafeHwnd()) return FALSE;
  const int index = pBar->CommandToIndex(nID);
  if (index < 0) return FALSE;
  CRect button, window;
  pBar->GetItemRect(index, &button);
  pBar->GetWindowRect(&window);
  // The item rectangle is relative to the bar, so the window's corner is added, less 6 across: a
  // window at 100, 50 and a button at 24, 0 give 118, 50.
  button.OffsetRect(window.left - 6, window.top);
  *pRect = button;
  return TRUE;
}
