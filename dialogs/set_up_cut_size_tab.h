// The page settings page ("ﾍﾟｰｼﾞ設定", template 267) of the settings sheet: the paper of the active
// document (a standard size in portrait or landscape, a size of the user's, or a template document
// of the template folder), the display unit of lengths and of font sizes, and whether the choice
// becomes the paper of new documents. Everything it keeps lives in "SetUp Setion".
//
// The page reads the document at opening and changes it only at OK; Cancel changes nothing. A
// document opens on its own template only when a template entry carries exactly the template's
// file title; a document whose template is not listed opens without a choice, and OK then leaves
// its paper alone unless the user picks one. A choice without a size (a template that never opened,
// or one without a frame, or a user size of nothing) leaves the paper as it was.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/combo_box.h"
#include "platform/framework/property_page.h"
#include "shell/unit_edit.h"

class CDrawDoc;

class CSetUpCutSizeTab : public CPropertyPage {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 267;
  static constexpr UINT IDC_WIDTH_UNIT = 1002;
  static constexpr UINT IDC_HEIGHT_UNIT = 1011;
  static constexpr UINT IDC_WIDTH = 1149;
  static constexpr UINT IDC_HEIGHT = 1150;
  static constexpr UINT IDC_PAPER = 1323;
  static constexpr UINT IDC_PREVIEW = 1543;
  static constexpr UINT IDC_INFO = 1544;
  static constexpr UINT IDC_UNIT = 1562;
  static constexpr UINT IDC_FONT_UNIT = 1564;
  static constexpr UINT IDC_SET_DEFAULT = 1826;
  static constexpr UINT IDC_PORTRAIT = 1856;
  static constexpr UINT IDC_LANDSCAPE = 1860;
  static constexpr UINT kMsgAskUnit = WM_USER + 2;
  static constexpr UINT kMsgUnit = WM_USER + 3;

  // The standard papers: index 0 is the user's size (0 x 0), 1 to 15 the sizes in portrait order;
  // then the separator (16) and the templates (17 on).
  static constexpr int kPapers = 16;
  static constexpr int kSeparator = 16;
  static constexpr int kFirstTemplate = 17;
  struct Paper {
    UINT labelID;  // the string table's label, or 0 for the text
    const char* label;
    LONG width, height;  // 1/1000 mm, portrait
  };
  static const Paper kPaperTable[kPapers];
  static std::string PaperLabel(int index);
  // The row the size equals in either order (portrait when as given, landscape when swapped);
  // no row gives 0 (the user's size) and portrait.
  static int FindPaperIndex(SIZE size, int* pOrientation);

  CSetUpCutSizeTab();
  ~CSetUpCutSizeTab() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- fields, in the order of the page's definition
  int m_nRememberedIndex = 0;
  CUnitEdit m_editWidth, m_editHeight;
  BOOL m_bTemplate = FALSE;
  CSize m_templatePaperSize{0, 0};
  CSize m_templateFrameSize{0, 0};
  std::string m_strTemplatePath;
  BOOL m_bSizeEditsEnabled = FALSE;
  CDrawDoc* m_pDoc = nullptr;
  int m_nInitialIndex = 0;
  int m_nIndexAtOK = 0;
  BOOL m_bChanged = FALSE;
  CComboBox m_paperList;
  double m_dHeight = 0.0, m_dWidth = 0.0;  // the user's size in the display unit
  int m_nOrientation = 0;                  // 0 portrait, 1 landscape
  int m_nUnit = -1;                        // 0 mm, 1 inch, 2 point
  std::string m_strInfo;
  BOOL m_bSetDefault = TRUE;
  int m_nFontUnit = -1;  // 0 mm, 1 point

 protected:
  void OnSelchangePaper();
  void OnSelchangeUnit();
  void OnRedrawPreview();

 private:
  void EnableSizeControls(int index);
  // The size of the current choice in 1/1000 mm, from the fields.
  CSize GetSelectedSize() const;
  // Takes what the controls hold without complaints (the preview follows the typing; a size that
  // is not a number yet counts as 0).
  void ReadControlsQuietly();
  // Brings the preview's values (sizes, information text, the template on show) up to the
  // current choice and repaints it.
  void UpdatePreview();
  void CloseTemplateDoc();
  // Moves the fields to the controls without the edits' notices redrawing the preview midway.
  void LoadControls();
  // A length (1/1000 mm) in the display unit, and as the information texts write it.
  double ToDisplayUnit(double value);
  std::string FormatLength(double value);
  std::string UnitName() const;
  // The template document on show in the preview while a template entry is chosen.
  CDrawDoc* m_pTemplateDoc = nullptr;
  bool m_bOpened = false;
  bool m_bTransferring = false;
};
