// The main frame's commands: the bars of the View menu, the rulers, dropped files, the recent files
// and line widths it takes before the command table, closing all drawings, and the manual.
#include <algorithm>

#include "model/draw_doc.h"
#include "platform/base/path.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/menu.h"
#include "platform/framework/message_box.h"
#include "platform/framework/shell_execute.h"
#include "platform/framework/view.h"
#include "platform/system/folders.h"
#include "shell/child_form_frame.h"
#include "shell/child_frame.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

constexpr UINT ID_VIEW_TEXT_BAR = 33126;
constexpr UINT ID_VIEW_STANDARD_BAR = 33333;
constexpr UINT ID_VIEW_PICTURE_BAR = 33344;
constexpr UINT ID_VIEW_COLOR_BAR = 32832;
constexpr UINT ID_VIEW_STATUS_BAR = 33016;
constexpr UINT ID_VIEW_LABEL_BAR = 33322;
constexpr UINT ID_VIEW_RULERS = 32817;
constexpr UINT ID_CLOSE_ALL_WINDOWS = 33295;
// The panes of the drawing view's readouts: cursor, kind of selection, its size and position.
constexpr UINT kFirstDrawingPane = 33061;
constexpr UINT kLastDrawingPane = 33064;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_HOME = 33167;
constexpr UINT ID_PRESENTATION = 33166;
constexpr UINT ID_SAVE_PALETTE = 33228;
constexpr UINT ID_OPEN_PALETTE = 33229;
constexpr UINT ID_LINE_WIDTH_CUSTOM = 28672;
constexpr UINT ID_LINE_WIDTH_LAST = 28686;
// The label menu's commands; their handlers are in main_frame_label_bar.cpp.
constexpr UINT ID_QUERY_RESULT = 33315;
constexpr UINT ID_LABEL_PREVIEW = 33317;
constexpr UINT ID_FIX_OBJECTS = 33326;
constexpr UINT ID_HIDE_LABELS = 33328;

// The bar a View-menu command shows and hides.
UINT BarOfCommand(UINT nID) {
  switch (nID) {
    case ID_VIEW_TEXT_BAR:
      return CMainFrame::kIdTextBar;
    case ID_VIEW_STANDARD_BAR:
      return CMainFrame::kIdStandardBar;
    case ID_VIEW_PICTURE_BAR:
      return CMainFrame::kIdToolBox;
    case ID_VIEW_COLOR_BAR:
      return CMainFrame::kIdColorBar;
    default:
      return AFX_IDW_STATUS_BAR;
  }
}

constexpr UINT kSelectToolCommand = 32875;

// The commands of the tool palette's buttons.
bool IsToolCommand(DWORD command) {
  for (const CToolBoxBar::Tool& tool : CToolBoxBar::kTools)
    if (tool.command == command) return true;
  return false;
}

CChildFrame* ActiveDrawingFrame(CMainFrame* pFrame) {
  return dynamic_cast<CChildFrame*>(pFrame->MDIGetActive());
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CMainFrame, CMDIFrameWnd)
VEL_ON_COMMAND_RANGE(ID_VIEW_TEXT_BAR, ID_VIEW_TEXT_BAR, OnBarCommand)
VEL_ON_COMMAND_RANGE(ID_VIEW_STANDARD_BAR, ID_VIEW_STANDARD_BAR, OnBarCommand)
VEL_ON_COMMAND_RANGE(ID_VIEW_PICTURE_BAR, ID_VIEW_PICTURE_BAR, OnBarCommand)
VEL_ON_COMMAND_RANGE(ID_VIEW_COLOR_BAR, ID_VIEW_COLOR_BAR, OnBarCommand)
VEL_ON_COMMAND_RANGE(ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR, OnBarCommand)
VEL_ON_UPDATE_COMMAND_UI(ID_VIEW_TEXT_BAR, OnUpdateBarCommand)
VEL_ON_UPDATE_COMMAND_UI(ID_VIEW_STANDARD_BAR, OnUpdateBarCommand)
VEL_ON_UPDATE_COMMAND_UI(ID_VIEW_PICTURE_BAR, OnUpdateBarCommand)
VEL_ON_UPDATE_COMMAND_UI(ID_VIEW_COLOR_BAR, OnUpdateBarCommand)
VEL_ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateBarCommand)
VEL_ON_COMMAND(ID_VIEW_RULERS, OnViewRulers)
VEL_ON_UPDATE_COMMAND_UI(ID_VIEW_RULERS, OnUpdateViewRulers)
VEL_ON_COMMAND(ID_VIEW_LABEL_BAR, OnViewLabelBar)
VEL_ON_UPDATE_COMMAND_UI(ID_VIEW_LABEL_BAR, OnUpdateViewLabelBar)
VEL_ON_COMMAND(33313, OnTemplateEdit)
VEL_ON_UPDATE_COMMAND_UI(33313, OnUpdateTemplateEdit)
VEL_ON_COMMAND(33314, OnLabelQuery)
VEL_ON_UPDATE_COMMAND_UI(33314, OnUpdateLabelQuery)
VEL_ON_COMMAND(ID_QUERY_RESULT, OnQueryResult)
VEL_ON_UPDATE_COMMAND_UI(ID_QUERY_RESULT, OnUpdateQueryResult)
VEL_ON_COMMAND(33316, OnSelectDatabase)
VEL_ON_UPDATE_COMMAND_UI(33316, OnUpdateSelectDatabase)
VEL_ON_COMMAND(ID_LABEL_PREVIEW, OnLabelPreview)
VEL_ON_UPDATE_COMMAND_UI(ID_LABEL_PREVIEW, OnUpdateLabelPreview)
VEL_ON_COMMAND(ID_FIX_OBJECTS, OnFixObjects)
VEL_ON_UPDATE_COMMAND_UI(ID_FIX_OBJECTS, OnUpdateFixObjects)
VEL_ON_COMMAND(ID_HIDE_LABELS, OnHideLabels)
VEL_ON_UPDATE_COMMAND_UI(ID_HIDE_LABELS, OnUpdateHideLabels)
VEL_ON_COMMAND(ID_PRESENTATION, OnPresentationMode)
VEL_ON_UPDATE_COMMAND_UI(ID_PRESENTATION, OnUpdatePresentationMode)
VEL_ON_COMMAND(ID_CLOSE_ALL_WINDOWS, OnCloseAllWindows)
VEL_ON_COMMAND(ID_HELP, OnHelp)
VEL_ON_COMMAND(ID_HOME, OnHome)
VEL_ON_COMMAND(ID_SAVE_PALETTE, OnSavePalette)
VEL_ON_COMMAND(ID_OPEN_PALETTE, OnOpenPalette)
VEL_ON_COMMAND(ID_LINE_WIDTH_CUSTOM, OnLineWidthCustom)
VEL_ON_COMMAND_RANGE(ID_LINE_WIDTH_CUSTOM + 1, ID_LINE_WIDTH_LAST, OnLineWidthPreset)
VEL_ON_UPDATE_COMMAND_UI_RANGE(ID_LINE_WIDTH_CUSTOM, ID_LINE_WIDTH_LAST, OnUpdateLineWidth)
VEL_ON_UPDATE_COMMAND_UI(CMainStatusBar::kClockPane, OnUpdateClock)
VEL_ON_UPDATE_COMMAND_UI_RANGE(kFirstDrawingPane, kLastDrawingPane, OnUpdateDrawingPane)
VEL_END_COMMAND_TABLE()

// ---- bars ---------------------------------------------------------------------------------------

void CMainFrame::OnBarCommand(UINT nID) {
  CControlBar* pBar = GetControlBar(BarOfCommand(nID));
  if (pBar) ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
}

void CMainFrame::OnUpdateBarCommand(CCmdUI* pCmdUI) {
  CControlBar* pBar = GetControlBar(BarOfCommand(pCmdUI->m_nID));
  // A bar that is not made yet has nothing to show.
  pCmdUI->Enable(pBar != nullptr);
  pCmdUI->SetCheck(pBar && pBar->IsVisible() ? 1 : 0);
}

void CMainFrame::OnViewRulers() {
  CChildFrame* pChild = ActiveDrawingFrame(this);
  if (!pChild) return;
  const bool bBoth = pChild->m_wndRulerTop.GetSafeHwnd() && pChild->m_wndRulerLeft.GetSafeHwnd() &&
                     pChild->m_wndRulerTop.IsVisible() && pChild->m_wndRulerLeft.IsVisible();
  for (CRulerBar* pRuler : {&pChild->m_wndRulerTop, &pChild->m_wndRulerLeft})
    if (pRuler->GetSafeHwnd()) pChild->ShowControlBar(pRuler, !bBoth, FALSE);
}

void CMainFrame::OnUpdateViewRulers(CCmdUI* pCmdUI) {
  CChildFrame* pChild = ActiveDrawingFrame(this);
  if (!pChild) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->Enable(TRUE);
  const bool bBoth = pChild->m_wndRulerTop.GetSafeHwnd() && pChild->m_wndRulerLeft.GetSafeHwnd() &&
                     pChild->m_wndRulerTop.IsVisible() && pChild->m_wndRulerLeft.IsVisible();
  pCmdUI->SetCheck(bBoth ? 1 : 0);
}


void CMainFrame::OnSize(UINT nType, int cx, int cy) {
  CMDIFrameWnd::OnSize(nType, cx, cy);
  // The colour bar stretches its colour strip to the new width.
  if (CControlBar* pColorBar = GetControlBar(kIdColorBar)) pColorBar->SendMessage(WM_SIZE, 0, 0);
}

// ---- commands taken before the command table ---------------------------------------------------

void CMainFrame::CloseActiveFormDocument() {
  CFrameWnd* pActive = GetActiveFrame();
  if (!pActive || !pActive->IsKindOf(RUNTIME_CLASS(CChildFormFrame))) return;
  if (CView* pView = pActive->GetActiveView())
    if (CDocument* pDoc = pView->GetDocument()) pDoc->OnCloseDocument();
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const DWORD command = static_cast<DWORD>(wParam);
  if (command >= ID_FILE_MRU_FILE1 && command <= 0xE11D) {
    // A recent file from a start page: the page goes and the editor takes over before the file opens.
    CloseActiveFormDocument();
    ShowMainBars(TRUE);
    m_nAppMode = 3;
  } else if (command >= ID_LINE_WIDTH_CUSTOM + 1 && command <= ID_LINE_WIDTH_LAST) {
    OnLineWidthPreset(static_cast<UINT>(command));
    return TRUE;
  } else if (IsToolCommand(command)) {
    // A tool command marks its palette button first, whichever way it came (button, menu, key);
    // a tool that gives way to the select tool (chosen a second time) leaves that one marked.
    CCmdUI state;
    state.m_nID = static_cast<UINT>(command);
    RunCmdUIUpdate(state, m_bAutoMenuEnable);
    if (!GetLastCommandState(static_cast<UINT>(command))) return TRUE;
    CheckToolBoxButton(static_cast<UINT>(command));
    const BOOL bDone = CMDIFrameWnd::OnCommand(wParam, lParam);
    if (CDrawView* pView = GetActiveDrawView(); pView && pView->m_toolMode == kToolSelect)
      CheckToolBoxButton(kSelectToolCommand);
    return bDone;
  }
  return CMDIFrameWnd::OnCommand(wParam, lParam);
}

namespace {

void DropFileIntoView(const std::string& path, const std::string& ext, CDrawView* pView) {
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return;
  // A drop is not an editing step: the file goes through the import the menu uses, without an
  // undo record, and the drawing counts as changed when something came onto the page.
  if (pView->ImportFile(path.c_str(), ext.c_str(), FALSE)) pDoc->SetModifiedFlag(TRUE);
  pView->Invalidate();
  pView->UpdateWindow();
}

}  // namespace

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  // Only the first file decides; its extension is read from the file's own name.
  const std::string ext = ToUpperAscii(PathExtension(paths.front()));
  if (ext == "VRD" || ext == "XRT") {
    CFrameWnd* pActive = GetActiveFrame();
    if (pActive != this && !pActive->IsKindOf(RUNTIME_CLASS(CChildFrame)))
      if (CView* pView = pActive->GetActiveView())
        if (CDocument* pDoc = pView->GetDocument()) pDoc->OnCloseDocument();
    ShowMainBars(TRUE);
    m_nAppMode = 3;
    CMDIFrameWnd::OnDropFiles(paths);
    return;
  }
  // Any other file goes into the drawing of the active drawing window; with none it is ignored.
  CFrameWnd* pActive = GetActiveFrame();
  if (!pActive || pActive == this || !pActive->IsKindOf(RUNTIME_CLASS(CChildFrame))) return;
  CView* pActiveView = pActive->GetActiveView();
  if (!pActiveView || !pActiveView->IsKindOf(RUNTIME_CLASS(CDrawView))) return;
  DropFileIntoView(paths.front(), ext, static_cast<CDrawView*>(pActiveView));
}

void CMainFrame::OnCloseAllWindows() {
  CDrawApp* pApp = GetDrawApp();
  if (!pApp || !pApp->m_pDrawTemplate) return;
  const std::list<CDocument*> docs = pApp->m_pDrawTemplate->GetDocuments();
  for (CDocument* pDoc : docs) {
    const auto& live = pApp->m_pDrawTemplate->GetDocuments();
    if (std::find(live.begin(), live.end(), pDoc) == live.end() || pDoc->GetViews().empty()) continue;
    pDoc->GetViews().front()->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
  }
}

void CMainFrame::OnUpdateDrawingPane(CCmdUI* pCmdUI) {
  // The active drawing fills them; without one they show nothing (not the state of a drawing that
  // has closed or is not in front).
  if (GetActiveDrawView()) return;
  pCmdUI->SetText("");
  CDrawView::ForgetStatusReadout();
}

CMenu* CMainFrame::GetWindowMenuPopup(CMenu* pMenuBar) const {
  if (pMenuBar == nullptr) return nullptr;
  for (UINT i = 0; i < pMenuBar->GetMenuItemCount(); ++i)
    if (CMenu* pPopup = pMenuBar->GetSubMenu(static_cast<int>(i));
        pPopup && pPopup->GetMenuState(ID_CLOSE_ALL_WINDOWS, MF_BYCOMMAND) != static_cast<UINT>(-1))
      return pPopup;
  return CMDIFrameWnd::GetWindowMenuPopup(pMenuBar);
}

void CMainFrame::OnHelp() {
  // The manual lies in the program folder.
  const std::string path = GetProgramFolder() + "/VelDraw.pdf";
  if (IsReadableFile(path)) {
    // The desktop may have no program for PDF files, or its program may fail to open the manual:
    // the user is told then, as soon as the desktop reports it.
    const auto cannotOpen = [] {
      vel::ShowMessageBox(nullptr, LoadResString(59910), LoadResString(59798), MB_ICONSTOP | MB_OK);
    };
    if (ShellExecuteCode(ShellExecuteWatched(path.c_str(), ".", cannotOpen)) <= 32) cannotOpen();
    return;
  }
  vel::ShowMessageBox(nullptr, LoadResString(59900), LoadResString(59798), MB_ICONSTOP | MB_OK);
}
