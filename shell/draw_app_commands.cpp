// The application's commands: File New, File Open with the preview file dialog, the recent files,
// and the enabling of each.
#include "platform/base/path.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/message_box.h"
#include "platform/framework/recent_file_list.h"
#include "platform/framework/view.h"
#include "shell/about_dlg.h"
#include "shell/child_form_frame.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "shell/preview_file_dialog.h"
#include "shell/res_string.h"

namespace {

constexpr UINT ID_APP_ABOUT = 57664;
// The profile section in which File Open keeps its last folder and the state of its preview box.
constexpr char kFilePath[] = "File Path";

// Mode 3 is the one OnFileNew and OnFileOpen set for the drawing editor, and mode 0 is the start
// page's. In other modes, or without a main frame, the answer is false and the commands that ask
// here are disabled.
bool InFileMode() {
  const CMainFrame* pFrame = GetMainFrame();
  return pFrame && (pFrame->m_nAppMode == 0 || pFrame->m_nAppMode == 3);
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CDrawApp, CWinApp)
VEL_ON_COMMAND(ID_FILE_NEW, OnFileNew)
VEL_ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
VEL_ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateFileNewOpen)
VEL_ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateFileNewOpen)
VEL_ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
VEL_ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnUpdateRecentFileMenu)
VEL_ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
VEL_ON_UPDATE_COMMAND_UI(ID_APP_ABOUT, OnUpdateAppAbout)
VEL_END_COMMAND_TABLE()

void CDrawApp::CloseFormWindow() {
  // Only a form page is closed; an active drawing window stays open. The page goes by way of its
  // document, whose closing takes the frame and view with it.
  CMainFrame* pFrame = GetMainFrame();
  CFrameWnd* pActive = pFrame ? pFrame->GetActiveFrame() : nullptr;
  if (!pActive || !pActive->IsKindOf(RUNTIME_CLASS(CChildFormFrame))) return;
  if (CView* pView = pActive->GetActiveView())
    if (CDocument* pDoc = pView->GetDocument()) pDoc->OnCloseDocument();
}

void CDrawApp::OnFileNew() {
  // The page must go first: once the new drawing has its window, that window is the active frame
  // and the page would no longer be found.
  CloseFormWindow();
  if (m_pDrawTemplate) m_pDrawTemplate->OpenDocumentFile(nullptr, TRUE);
  if (CMainFrame* pFrame = GetMainFrame()) {
    pFrame->ShowMainBars(TRUE);
    pFrame->m_nAppMode = 3;
  }
}

void CDrawApp::OnFileOpen() {
  CPreviewFileDialog dlg(TRUE, "VRD", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LoadResString(59448).c_str(), AfxGetMainWnd());
  // The dialog structure holds bare pointers into title and folder, so both strings must live
  // until DoModal returns.
  const std::string title = LoadResString(59449);
  dlg.m_ofn.lpstrTitle = title.c_str();
  const std::string folder = GetProfileString(kFilePath, "Open", "");
  if (!folder.empty()) dlg.m_ofn.lpstrInitialDir = folder.c_str();
  dlg.m_bPreview = GetProfileInt(kFilePath, "OpenPreview", 0) == 1;
  // A cancelled dialog leaves the stored folder and preview setting as they were.
  if (dlg.DoModal() != IDOK) return;

  // The format is checked before anything closes, so that a refused file leaves the page the
  // user was on.
  const std::string path = dlg.GetPathName();
  if (ToUpperAscii(PathExtension(path)) != "VRD") {
    AfxMessageBox(LoadResString(59450), MB_OK);
    return;
  }
  // The page's frame is noted before the drawing opens, because the drawing's window then becomes
  // the active one. A frame of another kind is dropped and so never closed below.
  CMainFrame* pFrame = GetMainFrame();
  CFrameWnd* pFormFrame = pFrame ? pFrame->GetActiveFrame() : nullptr;
  if (pFormFrame && !pFormFrame->IsKindOf(RUNTIME_CLASS(CChildFormFrame))) pFormFrame = nullptr;
  CDocument* pDoc = m_pDrawTemplate ? m_pDrawTemplate->OpenDocumentFile(path.c_str(), TRUE) : nullptr;
  // The folder and the preview setting are stored even when the document failed to open, so the
  // next dialog starts where the user last chose a file.
  WriteProfileString(kFilePath, "Open", PathFolderPart(path).c_str());
  WriteProfileInt(kFilePath, "OpenPreview", dlg.m_bPreview ? 1 : 0);
  // The editor takes over only when the document opened; the start page goes then.
  if (!pDoc || !pFrame) return;
  // The frame pointer was taken before the open, so it is looked up among the windows again before
  // it is used.
  if (pFormFrame && CWnd::FromHandle(pFormFrame))
    if (CView* pView = pFormFrame->GetActiveView())
      if (CDocument* pFormDoc = pView->GetDocument()) pFormDoc->OnCloseDocument();
  pFrame->ShowMainBars(TRUE);
  pFrame->m_nAppMode = 3;
}

void CDrawApp::OnUpdateFileNewOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(InFileMode()); }

void CDrawApp::OnOpenRecentFile(UINT nID) {
  CRecentFileList* pList = GetRecentFileList();
  if (pList) {
    // The command number gives the position in the list: ID_FILE_MRU_FILE1 + 2 is index 2, the
    // third entry. An index past the end yields an empty path, and nothing is opened.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    const std::string path = index < pList->GetCount() ? (*pList)[index] : std::string();
    // The list may have changed while the document tried to open: the entry goes by its path.
    if (!path.empty() && OpenDocumentFile(path.c_str()) == nullptr) RemoveRecentFile(path.c_str());
  }
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->ShowMainBars(TRUE);
}

void CDrawApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (!InFileMode() || !GetRecentFileList()) {
    pCmdUI->Enable(FALSE);
    return;
  }
  GetRecentFileList()->UpdateMenu(pCmdUI);
}

void CDrawApp::OnAppAbout() {
  CAboutDlg dlg(AfxGetMainWnd());
  dlg.DoModal();
}

void CDrawApp::OnUpdateAppAbout(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
