// The drawing view's mouse routing, drag feedback, tool switching and context menus.
#include "model/draw_doc.h"
#include "model/geometry/gdi_utils.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/cursor.h"
#include "platform/framework/menu.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/status_bar.h"
#include "platform/system/profile.h"
#include "res/cursors.h"
#include "res/menus.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDM_VIEW_CONTEXT = 32893;
constexpr UINT ID_POSITION_PANE = 33061;

constexpr UINT kBasicShapeBar = CMainFrame::kIdBasicShapeBar;
constexpr UINT kFigureShapeBar = CMainFrame::kIdFigureShapeBar;
constexpr UINT kNodeBar = CMainFrame::kIdNodeBar;

void ShowMainFrameBar(UINT nID, BOOL bShow) {
  CMainFrame* pMain = GetMainFrame();
  if (CControlBar* pBar = pMain ? pMain->GetControlBar(nID) : nullptr)
    pMain->ShowControlBar(pBar, bShow, FALSE);
}

// The tool mode a tool command chooses.
int ModeOfToolCommand(UINT nID) {
  switch (nID) {
    case 32875:
      return kToolSelect;
    case 32869:
      return kToolNodeEdit;
    case 32872:
    case 33128:
      return kToolText;
    case 32876:
      return kToolLine;
    case 32877:
      return kToolBasicShape;
    case 32870:
      return kToolCircle;
    case 32878:
      return kToolPolygon;
    case 33107:
      return kToolFigure;
    case 33108:
      return kToolFreehand;
    case 32871:
      return kToolCurve;
    case 33132:
      return kToolSplit;
    case 33134:
      return kToolPaint;
    default:
      return kToolNone;
  }
}

// Runs f on the DC given, or on a client DC the view prepared.
template <typename F>
void OnViewDC(CDrawView* pView, CDC* pDC, F&& f) {
  if (pDC) {
    f(pDC);
    return;
  }
  if (!pView->GetSafeHwnd()) return;
  CClientDC dc(pView);
  pView->OnPrepareDC(&dc);
  f(&dc);
}

}  // namespace

// Marks the time a tool runs: capture changes meanwhile are the tool's own doing. A tool that
// ended its drag (gave up the capture) with its feedback still shown has it taken away.
struct CDrawView::ToolCall {
  explicit ToolCall(CDrawView* pView) : m_pView(pView) { ++m_pView->m_nToolCallDepth; }
  ~ToolCall() {
    if (--m_pView->m_nToolCallDepth == 0 && m_pView->HasFeedback() && CWnd::GetCapture() != m_pView)
      m_pView->HideFeedback();
  }
  ToolCall(const ToolCall&) = delete;
  ToolCall& operator=(const ToolCall&) = delete;
  CDrawView* m_pView;
};

CTool* CDrawView::GetToolForMode(int mode) {
  // Each tool joins here with its own part of the program.
  switch (mode) {
    case kToolSelect:
      return &m_selectTool;
    case kToolLine:
    case kToolBasicShape:
    case kToolCircle:
    case kToolFigure:
      return &m_shapeTool;
    case kToolPolygon:
      return &m_polygonTool;
    case kToolCurve:
      return &m_curveTool;
    case kToolNodeEdit:
      return &m_nodeTool;
    case kToolZoom:
      return &m_zoomTool;
    case kToolFreehand:
      return &m_freehandTool;
    case kToolHand:
      return &m_handTool;
    case kToolSplit:
      return &m_splitTool;
    case kToolStyle:
      return &m_styleTool;
    case kToolText:
      return &m_textTool;
    case kToolTextBox:
      return &m_textBoxTool;
    case kToolPaint:
      return &m_paintTool;
    case kToolLabel:
      return &m_labelTool;
    default:
      return nullptr;
  }
}

CPoint CDrawView::ClientToLogical(CPoint devicePoint) {
  // What DPtoLP of a DC prepared by OnPrepareDC gives: the scroll position added.
  devicePoint.Offset(GetScrollPosition());
  return devicePoint;
}

// ---- mouse messages ----------------------------------------------------------------------------

void CDrawView::OnLButtonDown(UINT nFlags, CPoint point) {
  if (IsPresenting() || !m_bActive) return;
  CPoint logical = ClientToLogical(point);
  if (CTool* pTool = GetCurrentTool()) {
    ToolCall call(this);
    pTool->OnLButtonDown(this, nFlags, logical);
  }
  ShowPickedLabelField();
}

void CDrawView::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bActive) return;
  CPoint logical = ClientToLogical(point);
  if (CTool* pTool = GetCurrentTool()) {
    ToolCall call(this);
    pTool->OnLButtonUp(this, nFlags, logical);
  }
}

void CDrawView::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bActive) return;
  CPoint logical = ClientToLogical(point);
  if (CTool* pTool = GetCurrentTool()) {
    ToolCall call(this);
    pTool->OnMouseMove(this, nFlags, logical);
  }
  ShowPositionReadout(logical);
}

void CDrawView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!m_bActive) return;
  if (CTool* pTool = GetCurrentTool()) {
    ToolCall call(this);
    pTool->OnLButtonDblClk(this, nFlags, point);  // the tools act on the selection, not the point
  }
}

void CDrawView::OnRButtonDown(UINT nFlags, CPoint point) {
  if (IsPresenting()) {
    ShowPresentationMenu(point);
  } else if (CTool* pTool = GetCurrentTool()) {
    CPoint logical = ClientToLogical(point);
    ToolCall call(this);
    pTool->OnRButtonDown(this, nFlags, logical);
  }
  CScrollView::OnRButtonDown(nFlags, point);
}

void CDrawView::OnRButtonUp(UINT nFlags, CPoint point) {
  if (CTool* pTool = GetCurrentTool()) {
    CPoint logical = ClientToLogical(point);
    ToolCall call(this);
    pTool->OnRButtonUp(this, nFlags, logical);
  }
  CScrollView::OnRButtonUp(nFlags, point);
}

void CDrawView::ShowPositionReadout(CPoint logicalPoint) {
  CMainFrame* pMain = GetMainFrame();
  auto* pBar = pMain ? dynamic_cast<CStatusBar*>(pMain->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr;
  if (!pBar) return;
  const int index = pBar->CommandToIndex(ID_POSITION_PANE);
  if (index < 0) return;
  ClientToDoc(logicalPoint);
  const int unit = static_cast<int>(GetProfileInt("SetUp Setion", "Unit", 0));
  std::string x, y;
  FormatLength(x, logicalPoint.x, unit);
  FormatLength(y, logicalPoint.y, unit);
  const std::string text = x + "," + y;
  const int width = text.size() <= 14 ? 80 : text.size() <= 16 ? 90 : 120;
  UINT nID = 0, nStyle = 0;
  int cx = 0;
  pBar->GetPaneInfo(index, nID, nStyle, cx);
  pBar->SetPaneInfo(index, nID, nStyle, width);
  pBar->SetPaneText(index, text.c_str(), TRUE);
}

// ---- drag feedback and the capture -------------------------------------------------------------

void CDrawView::ShowFeedback(CDC* pDC, std::function<void(CDC*)> painter) {
  HideFeedback(pDC);
  if (!painter) return;
  OnViewDC(this, pDC, [&](CDC* dc) { painter(dc); });
  m_feedback = std::move(painter);
}

void CDrawView::HideFeedback(CDC* pDC) {
  if (!m_feedback) return;
  const std::function<void(CDC*)> painter = std::move(m_feedback);
  m_feedback = nullptr;
  OnViewDC(this, pDC, [&](CDC* dc) { painter(dc); });
}

void CDrawView::CancelDrag() {
  if (CWnd::GetCapture() == this) ReleaseCapture();  // the capture's end does the rest
}

void CDrawView::OnCaptureLost() {
  // The drag ended without its button-up: its feedback goes, the tool drops what it was doing,
  // and the selection marks that the drag took down are painted again.
  HideFeedback();
  if (CTool* pTool = GetCurrentTool()) pTool->OnCancel();
  if (!m_selection.empty()) {
    CalcSelectionBounds();
    InvalClientRect(m_rectSelection, 50);
  }
}

// ---- tool switching ----------------------------------------------------------------------------

void CDrawView::HideSelectTracker(CDC* pDC) {
  if (m_toolMode != kToolSelect || m_selection.empty() || CWnd::GetCapture() == this) return;
  OnViewDC(this, pDC, [&](CDC* dc) { m_selectTool.DrawTracker(dc, this); });
}

void CDrawView::DrawSplitFrame(CDC* pDC) {
  CRect frame = m_rectSelection;
  frame.right += 1;
  frame.bottom += 1;
  DrawRubberRect(pDC, frame);
}

void CDrawView::EndCurrentTool() {
  // A pending polygon or curve is finished (dropped while it is a single node) before the drag ends.
  if (m_toolMode == kToolPolygon) m_polygonTool.EndPending(this);
  if (m_toolMode == kToolCurve) m_curveTool.EndPending(this);
  CancelDrag();
  switch (m_toolMode) {
    case kToolSelect:
      HideSelectTracker();
      break;
    case kToolSplit:
      if (!m_selection.empty()) OnViewDC(this, nullptr, [&](CDC* dc) { DrawSplitFrame(dc); });
      break;
    case kToolNodeEdit:
      m_nodeTool.End(this);
      break;
    case kToolText:
      m_textTool.EndEdit(this);
      break;
    case kToolTextBox:
      m_textBoxTool.Commit(this);
      break;
    case kToolPaint:
      m_paintTool.OnCancel();
      break;
    case kToolLabel:
      m_labelTool.EndEdit(this);
      break;
    default:
      break;
  }
}

void CDrawView::ChooseTool(int mode) {
  SwapToolLineWidth();
  ShowToolBars(mode);
  EndCurrentTool();
  m_toolMode = mode;
  // Fitted texts moved by other tools take their frame's corner again.
  if (mode == kToolSelect || mode == kToolText) RefreshFittedTexts();
}

void CDrawView::OnToolSelect() {
  if (m_toolMode == kToolSelect) return;
  ChooseTool(kToolSelect);
  HideSelectTracker();  // the handles come up with the select tool
  if (GetSafeHwnd()) SetFocus();
}

void CDrawView::OnToolNodeEdit() {
  if (m_toolMode == kToolNodeEdit) {
    ShowMainFrameBar(kNodeBar, FALSE);
    SwapToolLineWidth();
    OnToolSelect();
    return;
  }
  ShowToolBars(kToolNodeEdit);
  EndCurrentTool();
  m_toolMode = kToolNodeEdit;
  ShowToolBarBeside(kNodeBar, 32869, 8, CBRS_ALIGN_TOP);
  if (m_selection.size() > 1) m_selection.clear();
  m_nodeTool.Begin(this);
}

void CDrawView::OnToolText() {
  m_bTextBoxMode = FALSE;
  if (m_toolMode == kToolText) return;
  ChooseTool(kToolText);
  m_selection.clear();
}

void CDrawView::OnToolTextBox() {
  m_bTextBoxMode = TRUE;
  if (m_toolMode == kToolText) return;
  ChooseTool(kToolText);
  m_selection.clear();
}

void CDrawView::OnToolLine() {
  if (m_toolMode != kToolLine) ChooseTool(kToolLine);
}

void CDrawView::OnToolRectangle() { ChooseBarTool(kToolBasicShape, kBasicShapeBar, 32877, 8); }

void CDrawView::OnToolCircle() {
  if (m_toolMode != kToolCircle) ChooseTool(kToolCircle);
}

void CDrawView::OnToolPolygon() {
  if (m_toolMode != kToolPolygon) ChooseTool(kToolPolygon);
}

void CDrawView::OnToolStarPolygon() { ChooseBarTool(kToolFigure, kFigureShapeBar, 33107, 41); }

void CDrawView::OnToolFreehand() {
  // No test for the same mode: choosing it again runs the whole change again.
  ChooseTool(kToolFreehand);
  m_selection.clear();
  if (HCURSOR hCursor = LoadCursorResource(IDC_FREEHAND_PENCIL)) SetCursor(hCursor);
}

void CDrawView::OnToolCurve() {
  if (m_toolMode != kToolCurve) ChooseTool(kToolCurve);
}

void CDrawView::OnToolSplit() {
  if (m_toolMode == kToolSplit) return;
  ChooseTool(kToolSplit);
  if (!m_selection.empty()) {
    CalcSelectionBounds();
    OnViewDC(this, nullptr, [&](CDC* dc) { DrawSplitFrame(dc); });
  }
}

// A tool command is available once its tool is there.
void CDrawView::OnUpdateToolCommand(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetToolForMode(ModeOfToolCommand(pCmdUI->m_nID)) != nullptr);
}

void CDrawView::OnBasicShape(UINT nID) { m_nBasicShape = nID; }

void CDrawView::OnUpdateBasicShape(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == m_nBasicShape); }

void CDrawView::OnFigureShape(UINT nID) { m_nFigureShape = nID; }

void CDrawView::OnUpdateFigureShape(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == m_nFigureShape); }

// ---- context menus -----------------------------------------------------------------------------

void CDrawView::ShowPresentationMenu(CPoint clientPoint) {
  CMenu menu;
  if (!menu.LoadMenu(IDM_PRESENTATION)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  ClientToScreen(&clientPoint);
  pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, clientPoint.x, clientPoint.y, GetMainFrame());
}

void CDrawView::OnContextMenu(CWnd*, CPoint pos) {
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->ActivateFrame();
  if (m_toolMode != kToolSelect) return;
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  CPoint point = pos;
  ScreenToClient(&point);
  point = ClientToLogical(point);
  ClientToDoc(point);
  CDrawObj* pObj = pDoc->ObjectAt(point);
  if (!pObj) return;
  if (!IsSelected(pObj)) {
    // The handles move with the selection.
    HideSelectTracker();
    Select(pObj);
    HideSelectTracker();
    UpdateWindow();
  }
  // The view has no context menu of its own (the select tool's right button opens the objects'
  // menus): the resource is not there and nothing is shown.
  CMenu menu;
  if (menu.LoadMenu(IDM_VIEW_CONTEXT))
    if (CMenu* pPopup = menu.GetSubMenu(0))
      pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, GetMainFrame());
}
