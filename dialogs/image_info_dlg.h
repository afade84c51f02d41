// The picture information dialog ("ｲﾒｰｼﾞ情報", template 371): the file, size, depth, resolution
// and number of colours of a picture, shown in disabled edits for reading only.
#pragma once

#include <string>

#include "platform/framework/dialog.h"

class CImageData;

class CImageInfoDlg : public CDialog {
 public:
  static constexpr UINT IDD = 371;
  static constexpr UINT IDC_FILE_NAME = 1570;
  static constexpr UINT IDC_FILE_SIZE = 1571;
  static constexpr UINT IDC_X_RESOLUTION = 1572;
  static constexpr UINT IDC_Y_RESOLUTION = 1573;
  static constexpr UINT IDC_BITS = 1575;
  static constexpr UINT IDC_WIDTH = 1577;
  static constexpr UINT IDC_HEIGHT = 1578;
  static constexpr UINT IDC_COLORS = 1579;

  explicit CImageInfoDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CImageData* m_pImage = nullptr;  // set by the caller; not owned
  std::string m_strFileName;
  int m_nFileSize = 0;  // bytes
  int m_nXResolution = 0;
  int m_nYResolution = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nBitsPerPixel = 0;
  int m_nColors = 0;
};
