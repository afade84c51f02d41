// The tools' own bars, shown beside the tool box while their tool is current, the image tool with
// the paint sub-tools, and the line widths the paint tool keeps for each of them apart from the
// drawing's.
#include <iterator>

#include "platform/framework/cmd_ui.h"
#include "platform/system/profile.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

constexpr char kLineWidthSection[] = "LineWidth Setion";
constexpr UINT kEraser = 33285, kPen = 33286, kBrush = 33287, kSpray = 33288;
constexpr UINT kNoPaintSubTool = 33291;  // the sub-tool once the paint tool is left
constexpr UINT kImageTool = 33134;
constexpr UINT kFirstWidth = 28672, kLastWidth = 28686, kDefaultWidth = 28673;

struct WidthKeys {
  const char* width;
  const char* command;
};

// Where a paint sub-tool's width is kept; the sub-tools without a width of their own keep the
// drawing's.
WidthKeys KeysOf(UINT nSubTool) {
  switch (nSubTool) {
    case kEraser:
      return {"Image EraserWidth", "Image EraserWidthID"};
    case kPen:
      return {"Image LineWidth", "Image LineWidthID"};
    case kBrush:
      return {"Image BrushWidth", "Image BrushWidthID"};
    case kSpray:
      return {"Image SprayWidth", "Image SprayWidthID"};
    default:
      return {"Object LineWidth", "Object LineWidthID"};
  }
}

// A stored width command; one that names no width is the default one.
UINT ReadWidthCommand(const char* key) {
  const UINT id = ::GetProfileInt(kLineWidthSection, key, static_cast<int>(kDefaultWidth));
  return id >= kFirstWidth && id <= kLastWidth ? id : kDefaultWidth;
}

void ShowBar(UINT nBarID, BOOL bShow) {
  CMainFrame* pMain = GetMainFrame();
  if (CControlBar* pBar = pMain ? pMain->GetControlBar(nBarID) : nullptr)
    pMain->ShowControlBar(pBar, bShow, FALSE);
}

}  // namespace

void CDrawView::ShowToolBars(int newMode) {
  for (auto [mode, bar] :
       {std::pair{kToolFigure, CMainFrame::kIdFigureShapeBar},
        std::pair{kToolBasicShape, CMainFrame::kIdBasicShapeBar},
        std::pair{kToolPaint, CMainFrame::kIdPaintBar}, std::pair{kToolNodeEdit, CMainFrame::kIdNodeBar},
        std::pair{kToolHand, CMainFrame::kIdOtherToolsBar}}) {
    if (m_toolMode == mode) {
      if (newMode != mode) ShowBar(bar, FALSE);
      return;
    }
  }
}

void CDrawView::ShowToolBarBeside(UINT nBarID, UINT nButtonID, int dx, DWORD dwAlign) {
  CMainFrame* pMain = GetMainFrame();
  CControlBar* pBar = pMain ? pMain->GetControlBar(nBarID) : nullptr;
  if (!pBar) return;
  CRect button;
  if (pMain->GetToolButtonRect(nButtonID, &button))
    pMain->FloatControlBar(pBar, CPoint(button.right + dx, button.top), dwAlign);
  pMain->ShowControlBar(pBar, TRUE, FALSE);
}

void CDrawView::ChooseBarTool(int mode, UINT nBarID, UINT nButtonID, int dx) {
  SwapToolLineWidth();
  if (m_toolMode == mode) {  // chosen again: back to the select tool
    ShowBar(nBarID, FALSE);
    OnToolSelect();
    return;
  }
  ShowToolBars(mode);
  EndCurrentTool();
  m_toolMode = mode;
  ShowToolBarBeside(nBarID, nButtonID, dx, CBRS_ALIGN_TOP);
  if (CMainFrame* pMain = GetMainFrame())
    if (CControlBar* pBar = pMain->GetControlBar(nBarID)) pBar->Invalidate();
}

// ---- the image tool and the paint sub-tools ------------------------------------------------------

void CDrawView::TellLineWidthBar(UINT nWidthCommand, UINT nSubTool) {
  CMainFrame* pMain = GetMainFrame();
  if (!pMain) return;
  pMain->m_nLineWidthCommand = nWidthCommand;
  if (pMain->m_wndColorBar.GetSafeHwnd())
    pMain->m_wndColorBar.SendMessage(WM_USER + 1, nWidthCommand, nSubTool);
}

void CDrawView::SavePaintSubToolWidth(UINT nSubTool, bool bObjectTest) {
  // Right after the paint tool is entered the frame still holds the pen's own width: leaving the
  // pen then only ends that state.
  if (bObjectTest && nSubTool == kPen && ::GetProfileInt(kLineWidthSection, "Object", 0) == 1) {
    ::WriteProfileInt(kLineWidthSection, "Object", 0);
    return;
  }
  CMainFrame* pMain = GetMainFrame();
  if (!pMain) return;
  const WidthKeys keys = KeysOf(nSubTool);
  ::WriteProfileInt(kLineWidthSection, keys.width, static_cast<int>(pMain->GetCurrentLineWidth()));
  ::WriteProfileInt(kLineWidthSection, keys.command, static_cast<int>(pMain->GetLineWidthCommand()));
}

void CDrawView::SwapToolLineWidth() {
  if (m_toolMode != kToolPaint) return;
  SavePaintSubToolWidth(m_nPaintSubTool, false);
  TellLineWidthBar(ReadWidthCommand("Object LineWidthID"), kNoPaintSubTool);
  m_nPaintSubTool = kNoPaintSubTool;
}

void CDrawView::OnPaintSubTool(UINT nID) {
  if (nID == m_nPaintSubTool) return;
  SavePaintSubToolWidth(m_nPaintSubTool, true);
  m_nPaintSubTool = nID;
  TellLineWidthBar(ReadWidthCommand(KeysOf(nID).command), nID);
}

void CDrawView::OnUpdatePaintSubTool(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == m_nPaintSubTool); }

void CDrawView::OnToolImage() {
  if (m_toolMode == kToolPaint) {  // chosen again: back to the select tool
    ShowBar(CMainFrame::kIdPaintBar, FALSE);
    SwapToolLineWidth();
    EndCurrentTool();
    OnToolSelect();
    return;
  }
  // The drawing's width is kept while the paint tool paints with the pen's.
  if (CMainFrame* pMain = GetMainFrame()) {
    ::WriteProfileInt(kLineWidthSection, "Object LineWidth", static_cast<int>(pMain->GetCurrentLineWidth()));
    ::WriteProfileInt(kLineWidthSection, "Object LineWidthID",
                      static_cast<int>(pMain->GetLineWidthCommand()));
  }
  m_nPaintSubTool = kPen;
  TellLineWidthBar(ReadWidthCommand("Image LineWidthID"), kPen);
  ::WriteProfileInt(kLineWidthSection, "Object", 1);
  ShowToolBars(kToolPaint);
  EndCurrentTool();
  m_toolMode = kToolPaint;

  // The paint bar stands in a column beside the image tool's button; no bar carries that button,
  // so it stands beside the tool box.
  CMainFrame* pMain = GetMainFrame();
  CControlBar* pBar = pMain ? pMain->GetControlBar(CMainFrame::kIdPaintBar) : nullptr;
  if (!pBar) return;
  CRect button;
  bool bFound = false;
  for (CColorToolBar& bar : pMain->m_wndToolBars)
    if ((bFound = GetToolBarButtonRect(&bar, kImageTool, &button) != FALSE)) break;
  if (!bFound && pMain->m_wndToolBox.GetSafeHwnd()) {
    pMain->m_wndToolBox.GetWindowRect(&button);
    bFound = true;
  }
  if (bFound) pMain->FloatControlBar(pBar, CPoint(button.right + 10, button.top), CBRS_ALIGN_LEFT);
  pMain->ShowControlBar(pBar, TRUE, FALSE);
}
