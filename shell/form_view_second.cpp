/*
 * Lists the sample folders of one kind and the documents of the selected folder, leaving
 * thumbnails and preview to CBrowserView. The start page's button fixes the kind at construction,
 * and the kind selects the sub-folder, the profile keys and the pictures. OnInitialUpdate restores
 * the saved selection and shows the first folder itself; later changes run through
 * OnSelchangeFolder, which then also remakes the thumbnails. OnNext stores the selection and goes
 * on to mode 3.
 */
#include "shell/form_view_second.h"

#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/system/profile.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"

VEL_IMPLEMENT_DYNCREATE(CFormViewSecond, CBrowserView)

VEL_BEGIN_COMMAND_TABLE(CFormViewSecond, CBrowserView)
VEL_ON_LBN_SELCHANGE(CFormViewSecond::IDC_FOLDERS, OnSelchangeFolder)
VEL_END_COMMAND_TABLE()

const char* const SampleKindFolders[10] = {"NEW",    "OPEN",     "LETTER",   "CARD",   "LABEL",
                                           "POSTER", "CALENDAR", "NAMECARD", "BANNER", "ETC"};

namespace {
constexpr const char* kSection = "Sample Section";
}

CFormViewSecond::CFormViewSecond() : CBrowserView(IDD, IDD) {
  CMainFrame* pFrame = GetMainFrame();
  // A number outside 0 to 9 becomes 0, because FillFolderList indexes SampleKindFolders with the
  // kind unchecked.
  const int choice = pFrame ? pFrame->GetStartPageChoice() : 0;
  // The kind is known whether or not the pictures are there.
  m_nKind = choice >= 0 && choice < 10 ? choice : 0;
  LoadPictures(m_nKind);
}

CFormViewSecond::~CFormViewSecond() = default;

// Kinds 0, 1 and 6 have no keys. On false the outputs are left untouched, so callers test the
// result before using them; kind 3 gives "Card" and "CardFile".
bool CFormViewSecond::KindKeys(int kind, const char** pFolderKey, const char** pFileKey) {
  static const char* const keys[10][2] = {{nullptr, nullptr},       {nullptr, nullptr},
                                          {"Letter", "LetterFile"}, {"Card", "CardFile"},
                                          {"Label", "LabelFile"},   {"Poster", "PosterFile"},
                                          {nullptr, nullptr},       {"Namecard", "NamecardFile"},
                                          {"Banner", "BannerFile"}, {"Etc", "EtcFile"}};
  if (kind < 0 || kind >= 10 || !keys[kind][0]) return false;
  *pFolderKey = keys[kind][0];
  *pFileKey = keys[kind][1];
  return true;
}

std::vector<CBrowserView::ControlPlace> CFormViewSecond::ControlPlaces() const {
  return {{IDC_FOLDERS, {15, 85, 126, 324}},
          {IDC_FILES, {40, 165, 170, 273}},
          {IDC_THUMBNAILS, {142, 85, 485, 324}}};
}

void CFormViewSecond::OnDraw(CDC* pDC) {
  CWaitCursor wait;
  CBrowserView::OnDraw(pDC);
}

void CFormViewSecond::DoDataExchange(CDataExchange* pDX) {
  CBrowserView::DoDataExchange(pDX);
  DDX_LBIndex(pDX, IDC_FOLDERS, m_nFolderIndex);
  DDX_LBIndex(pDX, IDC_FILES, m_nFileIndex);
}

void CFormViewSecond::OnInitialUpdate() {
  InitialisePage();
  // The list has to be attached to its control before FillFolderList can empty and fill it.
  m_folderList.SubclassDlgItem(IDC_FOLDERS, this);
  FillFolderList();
  const char* folderKey = nullptr;
  const char* fileKey = nullptr;
  int folder = 0, file = 0;
  if (KindKeys(m_nKind, &folderKey, &fileKey)) {
    folder = static_cast<int>(::GetProfileInt(kSection, folderKey, 0));
    file = static_cast<int>(::GetProfileInt(kSection, fileKey, 0));
  }
  m_folderList.SetCurSel(folder);
  // SetCurSel sends no selection-change notification, so the handler is called by hand. With
  // m_bThumbnailsMade still FALSE it fills the file list but makes no thumbnails; ShowFolder
  // follows for that.
  OnSelchangeFolder();
  // Set after the handler, which overwrites m_nFolderIndex with the list's selection.
  m_nFolderIndex = folder;
  m_nFileIndex = file;
  ShowFolder();
  m_bThumbnailsMade = TRUE;
}

void CFormViewSecond::FillFolderList() {
  const CDrawApp* pApp = GetDrawApp();
  m_kindFolder = (pApp ? pApp->m_sampleFolder : std::string()) + "\\" + SampleKindFolders[m_nKind] + "\\";
  m_folderList.ResetContent();
  // A missing sample folder lists nothing.
  FillListWithFolders((m_kindFolder + "*.*").c_str(), &m_folderList);
}

void CFormViewSecond::OnSelchangeFolder() {
  const int selection = m_folderList.GetCurSel();
  // Choosing the folder already shown keeps its thumbnails and preview.
  if (selection == m_nLastFolder) return;
  std::string name;
  if (selection >= 0) m_folderList.GetText(selection, name);
  m_currentFolder = m_kindFolder + name + "\\";
  if (selection >= 0)
    FillListWithFiles((m_currentFolder + "*.vrd").c_str(), &m_fileList, TRUE);
  else
    m_fileList.ResetContent();
  m_nFolderIndex = selection;
  m_nLastFolder = selection;
  // The preview belongs to the folder just left, so it is closed before a document of the new one
  // is selected.
  ClosePreview();
  // Every later choice shows its folder, even when the first folder held no document.
  if (m_bThumbnailsMade) {
    FillThumbnails();
    SelectThumbnail(0);
  }
}

void CFormViewSecond::SaveSelection() {
  // Pulls the selections of both lists into the index members through DoDataExchange, so the
  // profile gets what the lists hold now.
  UpdateData(TRUE);
  const char* folderKey = nullptr;
  const char* fileKey = nullptr;
  if (!KindKeys(m_nKind, &folderKey, &fileKey)) return;
  ::WriteProfileInt(kSection, folderKey, m_nFolderIndex);
  ::WriteProfileInt(kSection, fileKey, m_nFileIndex);
}

void CFormViewSecond::OnNext() {
  if (!m_pPreviewDoc) return;
  // The selection is stored even if reading the document then fails.
  SaveSelection();
  if (!ReadPreviewInFull()) return;
  ShowWindow(SW_HIDE);
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->SwitchMode(3);
}
