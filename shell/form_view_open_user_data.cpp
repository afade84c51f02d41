/*
 * Offers the .vrd documents of the user-data folder and hands the previewed one to mode 3, with
 * CBrowserView doing the thumbnails and the preview.
 */
#include "shell/form_view_open_user_data.h"

#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"

VEL_IMPLEMENT_DYNCREATE(CFormViewOpenUserData, CBrowserView)

CFormViewOpenUserData::CFormViewOpenUserData() : CBrowserView(IDD, IDD) {
  // The start page's button number names the pictures only.
  CMainFrame* pFrame = GetMainFrame();
  // Without a main frame the number falls back to 1, the start-page button that leads to this
  // page.
  LoadPictures(pFrame ? pFrame->GetStartPageChoice() : 1);
}

CFormViewOpenUserData::~CFormViewOpenUserData() = default;

std::vector<CBrowserView::ControlPlace> CFormViewOpenUserData::ControlPlaces() const {
  return {{IDC_FILES, {15, 85, 126, 324}}, {IDC_THUMBNAILS, {142, 85, 485, 324}}};
}

void CFormViewOpenUserData::OnInitialUpdate() {
  InitialisePage();
  const CDrawApp* pApp = GetDrawApp();
  m_currentFolder = (pApp ? pApp->m_userDataFolder : std::string()) + "\\";
  // An empty or missing folder shows no thumbnail.
  FillListWithFiles((m_currentFolder + "*.vrd").c_str(), &m_fileList, TRUE);
  m_fileList.SetCurSel(0);
  ShowFolder();
}

void CFormViewOpenUserData::OnDblclkThumbnail(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  OnNext();
}

void CFormViewOpenUserData::OnNext() {
  if (!m_pPreviewDoc) return;
  // The document is read in full before the page is hidden, so a failed read leaves the page up
  // for another choice.
  if (!ReadPreviewInFull()) return;
  ShowWindow(SW_HIDE);
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->SwitchMode(3);
}
