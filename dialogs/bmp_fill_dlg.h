// The picture fill dialog ("塗り潰し", template 292): which picture (from a category folder of the
// program's picture folder, or any image file through "選択(&F)"), stretched over the object or
// tiled at a tile size with an optional fixed aspect ratio, a transparent colour left clear, and
// the picture's alpha channel. It works on a picture holder of its own, shown in a preview; the
// caller copies that holder into each object after IDOK.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"
#include "platform/framework/list_box.h"
#include "shell/colour_picker.h"
#include "shell/unit_edit.h"

class CImageData;

class CBmpFillDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 292;
  static constexpr UINT IDC_TILE_WIDTH = 1283;
  static constexpr UINT IDC_TILE_HEIGHT = 1284;
  static constexpr UINT IDC_COLOUR = 1330;  // the transparent colour
  static constexpr UINT IDC_PREVIEW = 1343;
  static constexpr UINT IDC_CHOOSE_FILE = 1356;  // "選択(&F)"
  static constexpr UINT IDC_KEEP_TRANSPARENCY = 1360;
  static constexpr UINT IDC_ALPHA = 1362;
  static constexpr UINT IDC_FILES = 1551;
  static constexpr UINT IDC_CATEGORY = 1552;
  static constexpr UINT IDC_WIDTH_UNIT = 1553;
  static constexpr UINT IDC_HEIGHT_UNIT = 1554;
  static constexpr UINT IDC_PATH = 1555;
  static constexpr UINT IDC_TILE = 1825;
  static constexpr UINT IDC_KEEP_RATIO = 1844;

  explicit CBmpFillDlg(CWnd* pParent = nullptr);
  ~CBmpFillDlg() override;

  // With a holder, the dialog's holder shares its picture and takes its settings; without one (or
  // one without a picture), the dialog starts from an empty holder. Called before DoModal.
  void SetImageData(const CImageData* pData);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnKeepTransparency();
  void OnAlpha();
  void OnTile();
  void OnKeepRatio();
  void OnChooseFile();
  void OnPictureSelected();
  void OnCategorySelected();
  void OnTileWidthChanged();
  void OnTileHeightChanged();
  void OnTransparentColour();

  // The picture's height / width to three decimals, 0 while no picture with both sides is loaded.
  static double AspectRatio(int pixelWidth, int pixelHeight);

  // ---- members, in the order of the dialog's definition
  std::unique_ptr<CImageData> m_pImageData;  // never null
  COLORREF m_crTransparent = RGB(0, 0, 255);
  CUnitEdit m_editTileWidth, m_editTileHeight;
  std::string m_strPictureFolder;   // ends in a separator
  std::string m_strCategoryFolder;  // the picture folder, the category and a separator
  double m_dRatio = 0.0;            // 0: no picture to follow yet
  CColourPicker m_picker;
  CListBox m_listFiles;
  CComboBox m_comboCategory;
  int m_bKeepTransparency = 0;
  double m_dTileWidth = 0.0, m_dTileHeight = 0.0;  // the display unit
  int m_bTile = 0;
  int m_bKeepRatio = 0;
  std::string m_strFilePath;
  int m_bAlpha = 0;

 private:
  void ValuesFromHolder();
  void ValuesIntoHolder();
  // Loads the file into the holder and reports one that gives no picture (the preview then
  // shows nothing and OK stays off).
  void LoadPicture(const std::string& path);
  // The ratio of the picture loaded; the tile height follows it (ComputeRatio) or stays.
  void ComputeRatio();
  void ComputeRatioKeepingTile();
  // The category folder from the combo, the list filled with its files (nothing selected).
  void OnCategoryFilesOnly();
  // The check boxes and the tile edits that hold a number, into the members.
  void ReadControls();
  void EnableOkAndAlpha();
  void EnableTileControls();
  void RedrawPreview();
  bool CheckOf(UINT id) const;
  void SetCheckOf(UINT id, int value);
  // The edit's number in the display unit, or false while its text holds none.
  bool ReadTileEdit(UINT id, double* pValue) const;
  void WriteTileEdit(UINT id, double value);
  BOOL m_bRewriting = FALSE;  // the tile edits are being rewritten, not typed into
};
