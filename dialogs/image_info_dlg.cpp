/*
 * Collects the facts about one picture into member fields and shows them through the dialog's data
 * exchange. OnInitDialog reads the bitmap and the file name from m_pImage, which the caller sets
 * beforehand.
 */
#include "dialogs/image_info_dlg.h"

#include <climits>

#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "platform/archive/file.h"
#include "platform/framework/data_exchange.h"

namespace {

// The size on disk of the picture's file; 0 when it cannot be read.
int FileSizeOf(const std::string& path) {
  CFile file;
  // Sharing is left open to others, so a file another program is using can still be measured if
  // that program allows reading.
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
  const ULONGLONG size = file.GetLength();
  // The field is an int, so a larger size is capped: 3,000,000,000 bytes shows as 2,147,483,647.
  return size > static_cast<ULONGLONG>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

}  // namespace

CImageInfoDlg::CImageInfoDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CImageInfoDlg::OnInitDialog() {
  if (m_pImage) {
    if (const CImageBitmap* pImage = m_pImage->GetBitmap()) {
      m_nBitsPerPixel = pImage->GetBitsPerPixel();
      m_nWidth = pImage->GetWidth();
      m_nHeight = pImage->GetHeight();
      m_nXResolution = pImage->GetXResolution();
      m_nYResolution = pImage->GetYResolution();
      m_nColors = pImage->CountUsedColors();
    }
    m_strFileName = m_pImage->m_strFileName;
  }
  m_nFileSize = 0;
  // A picture without a file name gets a fixed sentence in the name field, and its size stays 0.
  if (m_strFileName.empty())
    m_strFileName = "ｲﾒｰｼﾞが含まれているﾌｧｲﾙです。";
  else
    m_nFileSize = FileSizeOf(m_strFileName);
  // The base class comes last because it copies the fields into the controls; values set after it
  // would not appear.
  return CDialog::OnInitDialog();
}

void CImageInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FILE_NAME, m_strFileName);
  DDX_Text(pDX, IDC_FILE_SIZE, m_nFileSize);
  DDX_Text(pDX, IDC_X_RESOLUTION, m_nXResolution);
  DDX_Text(pDX, IDC_Y_RESOLUTION, m_nYResolution);
  DDX_Text(pDX, IDC_WIDTH, m_nWidth);
  DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
  DDX_Text(pDX, IDC_BITS, m_nBitsPerPixel);
  DDX_Text(pDX, IDC_COLORS, m_nColors);
}
