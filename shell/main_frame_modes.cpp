// The application modes: which page the program shows (the start page, a browser, the drawing
// editor), the switches between them, the main bar set they show or hide, and the start page's
// size limits.
#include <algorithm>

#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame_messages.h"
#include "platform/framework/view.h"
#include "shell/child_frame.h"
#include "shell/draw_app.h"
#include "shell/form_view_calendar.h"
#include "shell/form_view_open_user_data.h"
#include "shell/form_view_second.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

// The three browser modes are 1 (samples), 2 (calendars) and 4 (user data). SwitchMode closes a
// browser's page on the way to mode 0 and takes its choice on the way to mode 3.
bool IsBrowserMode(int mode) { return mode == 1 || mode == 2 || mode == 4; }

// Does nothing for a null view or one without a document, so callers pass whatever view they
// found.
void CloseDocumentOf(CView* pView) {
  if (pView && CWnd::FromHandle(pView))
    if (CDocument* pDoc = pView->GetDocument()) pDoc->OnCloseDocument();
}

// What a taken sample or calendar carries into the new drawing besides its pages.
struct TakenSettings {
  std::string templatePath;
  CSize templateSize;
  int dataLinkKind = -1;
  std::string dataPath;
  std::string tableName;
  CSize workSize;
  // A text file's separator, without which its link would read other fields.
  int separatorIndex = 0;
  std::string separator;
};

}  // namespace

// Bars not yet created are left out, so callers need no null check. The label bar is not in the
// set: EnterFormMode hides it separately.
std::vector<CControlBar*> CMainFrame::MainBars() {
  // The tool palette, the text bar and the colour bar belong to the set too, once they are made.
  std::vector<CControlBar*> bars;
  for (UINT id : {kIdToolBox, kIdTextBar, kIdStandardBar, kIdColorBar, static_cast<UINT>(AFX_IDW_STATUS_BAR)})
    if (CControlBar* pBar = GetControlBar(id)) bars.push_back(pBar);
  return bars;
}

BOOL CMainFrame::ShowMainBars(BOOL bShow) {
  for (CControlBar* pBar : MainBars()) ShowControlBar(pBar, bShow, FALSE);
  return TRUE;
}

// Grows the frame to the form's minimum and never shrinks it. With a minimum of 800 by 600, a 640
// by 700 window becomes 800 by 700.
void CMainFrame::EnterFormMode(BOOL) {
  if (GetSafeHwnd()) {
    CRect rc;
    GetWindowRect(&rc);
    if (rc.Width() < m_cxFormMin || rc.Height() < m_cyFormMin)
      SetWindowPos(nullptr, 0, 0, std::max<int>(rc.Width(), m_cxFormMin),
                   std::max<int>(rc.Height(), m_cyFormMin), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Floating bars and modeless dialogs go with the main bar set.
  for (CControlBar* pBar : std::vector<CControlBar*>(m_listControlBars))
    if (pBar->IsFloating()) ShowControlBar(pBar, FALSE, FALSE);
  ShowMainBars(FALSE);
  if (CControlBar* pLabels = GetControlBar(kIdLabelBar)) ShowControlBar(pLabels, FALSE, FALSE);
}

// Modes 0 to 4 are states; 5 is a request for a drawing that ends as mode 3. Until the last line
// m_nAppMode still holds the mode being left, and the cases rely on that to decide which page to
// close.
void CMainFrame::SwitchMode(int mode) {
  if (mode < 0 || mode > 5) return;
  CDrawApp* pApp = GetDrawApp();
  CFrameWnd* pActiveFrame = GetActiveFrame();
  // Taken before any page opens or closes, so it stays the page being left even after another
  // window becomes active. It is null when no child window is active.
  CView* pView = pActiveFrame && pActiveFrame != this ? pActiveFrame->GetActiveView() : nullptr;
  auto openPage = [&](CDocTemplate* pTemplate) {
    if (pTemplate) pTemplate->OpenDocumentFile(nullptr, TRUE);
    EnterFormMode();
  };
  switch (mode) {
    case 0:
      if (IsBrowserMode(m_nAppMode)) CloseDocumentOf(pView);
      openPage(pApp ? pApp->m_pStartTemplate : nullptr);
      break;
    case 1:
    case 2:
    case 4: {
      // Only the start page closes on the way to a browser.
      if (m_nAppMode == 0) CloseDocumentOf(pView);
      CDocTemplate* pTemplate = nullptr;
      if (pApp)
        pTemplate = mode == 1   ? pApp->m_pSampleTemplate
                    : mode == 2 ? pApp->m_pCalendarTemplate
                                : pApp->m_pUserDataTemplate;
      openPage(pTemplate);
      break;
    }
    case 3: {
      // From the start page or the editor, mode 3 is only recorded: no page closes and the bars
      // stay as they are.
      if (!IsBrowserMode(m_nAppMode)) break;
      CDrawDoc* pSource = nullptr;
      bool bCalendar = false;
      if (pView && pView->IsKindOf(RUNTIME_CLASS(CFormViewSecond))) {
        pSource = static_cast<CFormViewSecond*>(pView)->m_pPreviewDoc;
      } else if (pView && pView->IsKindOf(RUNTIME_CLASS(CFormViewCalendar))) {
        pSource = static_cast<CFormViewCalendar*>(pView)->m_pPreviewDoc;
        bCalendar = true;
      } else if (pView && pView->IsKindOf(RUNTIME_CLASS(CFormViewOpenUserData))) {
        auto* pBrowser = static_cast<CFormViewOpenUserData*>(pView);
        if (CDrawDoc* pChosen = pBrowser->m_pPreviewDoc) {
          // This browser's choice is reopened from its file, so pSource stays null and the page
          // transfer below is skipped. The path is copied first because the preview document
          // closes before the file opens.
          const std::string path = pChosen->GetPathName();
          pBrowser->m_pPreviewDoc = nullptr;
          pChosen->OnCloseDocument();
          if (pApp && pApp->m_pDrawTemplate && !path.empty())
            pApp->m_pDrawTemplate->OpenDocumentFile(path.c_str(), TRUE);
        }
      }
      // The browser's own page goes; the previewed document is the browser's no more.
      if (pView) {
        if (pView->IsKindOf(RUNTIME_CLASS(CFormViewSecond)))
          static_cast<CFormViewSecond*>(pView)->m_pPreviewDoc = nullptr;
        if (pView->IsKindOf(RUNTIME_CLASS(CFormViewCalendar)))
          static_cast<CFormViewCalendar*>(pView)->m_pPreviewDoc = nullptr;
      }
      CloseDocumentOf(pView);
      if (pSource) {
        // This local list owns the pages between the two documents. They must leave the source
        // before it closes, and if no drawing opens they are released with the list.
        std::vector<std::unique_ptr<COnePage>> pages;
        CDrawDoc::AppendPages(&pages, &pSource->m_pages, nullptr, nullptr);
        pSource->m_pages.clear();
        const TakenSettings taken{pSource->m_templatePath,   pSource->m_templateSize, pSource->m_dataLinkKind,
                                  pSource->m_dataPath,       pSource->m_tableName,    pSource->m_workSize,
                                  pSource->m_separatorIndex, pSource->m_separator};
        pSource->OnCloseDocument();
        CDocument* pNew =
            pApp && pApp->m_pDrawTemplate ? pApp->m_pDrawTemplate->OpenDocumentFile(nullptr, TRUE) : nullptr;
        auto* pDoc = dynamic_cast<CDrawDoc*>(pNew);
        if (pDoc) {
          // The new drawing's own pages go first, so that it holds just the taken ones and page 0
          // is the first of them.
          pDoc->DeleteAllPages();
          CDrawDoc::AppendPages(&pDoc->m_pages, &pages, pDoc, pDoc->m_pView);
          pDoc->m_nCurrentPage = 0;
          // The link fields must be in place before OpenLabelDatabase below, and the template
          // fields before BuildLabelCells.
          pDoc->m_dataLinkKind = taken.dataLinkKind;
          pDoc->m_dataPath = taken.dataPath;
          pDoc->m_tableName = taken.tableName;
          pDoc->m_separatorIndex = taken.separatorIndex;
          pDoc->m_separator = taken.separator;
          // The view opens the label data source the drawing links to.
          CDrawView* pLabelView = pDoc->m_pView;
          if (pLabelView) pLabelView->OpenLabelDatabase();
          // Comes after the database is opened, since UpdateLabelBar shows nothing while the
          // view's database path is empty.
          UpdateLabelBar(pLabelView && pLabelView->m_bLabelMode && !pLabelView->m_bLabelPreview &&
                         !pLabelView->m_bHideLabels);
          pDoc->m_templatePath = taken.templatePath;
          pDoc->m_templateSize = taken.templateSize;
          pDoc->m_workSize = taken.workSize;
          if (CDrawView* pDrawView = pDoc->m_pView) {
            if (CChildFrame* pChild = pDrawView->GetChildFrame()) {
              // The pages were put in behind the tab bar's back, so its count and current page are
              // set by hand.
              pChild->m_wndPageTabs.m_nPageCount = pDoc->GetPageCount();
              pChild->m_wndPageTabs.m_nCurrentPage = 0;
              if (pChild->m_wndPageTabs.GetSafeHwnd()) pChild->m_wndPageTabs.Invalidate(TRUE);
            }
            pDrawView->Invalidate();
          }
          if (!taken.templatePath.empty() && pDoc->m_pView) pDoc->m_pView->BuildLabelCells();
          // The calendar maker's design gets the chosen month from its layout file.
          if (bCalendar && pDoc->m_pView) pDoc->m_pView->GenerateCalendar();
        }
      }
      ShowMainBars(TRUE);
      break;
    }
    case 5:
      if (m_nAppMode == 0) CloseDocumentOf(pView);
      // The active frame is asked for again because closing the start page may have changed it. A
      // blank drawing opens only when no child window is active.
      if (GetActiveFrame() == this && pApp && pApp->m_pDrawTemplate)
        pApp->m_pDrawTemplate->OpenDocumentFile(nullptr, TRUE);
      ShowMainBars(TRUE);
      // Stored as 3, so the tests on m_nAppMode never meet a 5.
      mode = 3;
      break;
    default:
      break;
  }
  m_nAppMode = mode;
}

void CMainFrame::OnHome() { SwitchMode(0); }

// Outside the editor the frame cannot be dragged smaller than the form plus a margin. During a
// presentation the maximum is raised to m_rcFullScreen, which includes the borders and so exceeds
// the desktop: edges at -8 and 1928 give a width of 1936.
void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  if (lpMMI) {
    if (m_nAppMode == 3)
      lpMMI->ptMinTrackSize = POINT{0, 0};
    else
      lpMMI->ptMinTrackSize = POINT{m_cxFormMin + 20, m_cyFormMin + 80};
    if (m_bPresentation) {
      const POINT size{m_rcFullScreen.right - m_rcFullScreen.left,
                       m_rcFullScreen.bottom - m_rcFullScreen.top};
      lpMMI->ptMaxSize = size;
      lpMMI->ptMaxTrackSize = size;
    }
  }
  CMDIFrameWnd::OnGetMinMaxInfo(lpMMI);
}
