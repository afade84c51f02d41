#include "dialogs/clip_art_dlg.h"

#include "model/draw_doc.h"
#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"

namespace {

constexpr const char* kSection = "Sample Section";

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CClipArtDlg, CDialog)
VEL_ON_LBN_SELCHANGE(1462, OnFileSelected)
VEL_ON_LBN_SELCHANGE(1463, OnKindSelected)
VEL_ON_LBN_DBLCLK(1462, OnFileDoubleClicked)
VEL_END_COMMAND_TABLE()

CClipArtDlg::CClipArtDlg() : CDialog(IDD) {}

CClipArtDlg::~CClipArtDlg() { ClosePreview(); }

void CClipArtDlg::ClosePreview() {
  if (m_pDoc) m_pDoc->OnCloseDocument();
  m_pDoc = nullptr;
}

CDrawDoc* CClipArtDlg::TakeDocument() {
  CDrawDoc* pDoc = m_pDoc;
  m_pDoc = nullptr;
  return pDoc;
}

void CClipArtDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FILES, m_listFiles);
  DDX_Control(pDX, IDC_KINDS, m_listKinds);
}

BOOL CClipArtDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CDrawApp* pApp = GetDrawApp();
  // The folder is named "ClipArt" here and "CLIPART" among the sample categories: the file
  // system's lookup ignores case, so both reach the same folder.
  m_strClipArtFolder = (pApp ? pApp->m_sampleFolder : std::string()) + "\\ClipArt\\";
  FillListWithFolders((m_strClipArtFolder + "*.*").c_str(), &m_listKinds);
  const int kind = static_cast<int>(GetProfileInt(kSection, "ClipArt", 0));
  const int file = static_cast<int>(GetProfileInt(kSection, "ClipArtFile", 0));
  m_listKinds.SetCurSel(kind);
  OnKindSelected();
  m_listFiles.SetCurSel(file);
  OnFileSelected();
  m_nKind = kind;
  m_nFile = file;
  if (CWnd* pPreview = GetDlgItem(IDC_PREVIEW)) pPreview->Invalidate(FALSE);
  return TRUE;
}

void CClipArtDlg::OnKindSelected() {
  const int sel = m_listKinds.GetCurSel();
  m_nKind = sel;
  if (sel < 0) {
    // No kind (an empty or missing clip-art folder): nothing to list, nothing to preview.
    m_listFiles.ResetContent();
    ClosePreview();
    m_strFilePath.clear();
    if (CWnd* pPreview = GetDlgItem(IDC_PREVIEW)) pPreview->Invalidate(FALSE);
    return;
  }
  std::string kind;
  m_listKinds.GetText(sel, kind);
  m_strKindFolder = m_strClipArtFolder + kind + "\\";
  m_listFiles.ResetContent();
  FillListWithFiles((m_strKindFolder + "*.vrd").c_str(), &m_listFiles, TRUE);
  m_listFiles.SetCurSel(0);
  if (!m_strFilePath.empty()) OnFileSelected();
}

void CClipArtDlg::OnFileSelected() {
  const int sel = m_listFiles.GetCurSel();
  m_nFile = sel;
  if (sel < 0) {
    // A kind without drawings keeps no preview or path of the kind before it.
    ClosePreview();
    m_strFilePath.clear();
    if (CWnd* pPreview = GetDlgItem(IDC_PREVIEW)) pPreview->Invalidate(FALSE);
    return;
  }
  std::string name;
  m_listFiles.GetText(sel, name);
  m_strFilePath = m_strKindFolder + name + ".vrd";
  ClosePreview();
  m_pDoc = OpenDocumentPreview(m_strFilePath.c_str());
  if (CWnd* pPreview = GetDlgItem(IDC_PREVIEW)) pPreview->Invalidate(FALSE);
}

void CClipArtDlg::OnFileDoubleClicked() { OnOK(); }

void CClipArtDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CWaitCursor wait;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  if (m_pDoc)
    DrawDocThumbnail(lpDIS, m_pDoc, RGB(128, 128, 128));
  else
    pDC->FillSolidRect(&lpDIS->rcItem, RGB(128, 128, 128));
}

void CClipArtDlg::OnOK() {
  WriteProfileInt(kSection, "ClipArt", m_nKind);
  WriteProfileInt(kSection, "ClipArtFile", m_nFile);
  ClosePreview();
  // Only a drawing that is chosen now is opened: the path of an earlier choice does not count.
  if (m_listFiles.GetCurSel() >= 0 && !m_strFilePath.empty())
    m_pDoc = OpenDocumentHidden(m_strFilePath.c_str());
  EndDialog(IDOK);
}

void CClipArtDlg::OnCancel() {
  ClosePreview();
  EndDialog(IDCANCEL);
}
