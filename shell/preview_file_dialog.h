// The open-file dialog of File > Open and File > Import: a file dialog with a check box
// "ﾌﾟﾚﾋﾞｭｰ(&V)" and a pane that shows the selected file while the box is ticked: a document (its
// stored thumbnail, or its page), the drawing of an EPS, AI or WMF file, or a picture. A file that
// cannot be read leaves the pane as it was. OK takes only a file that can be opened for reading.
#pragma once

#include "platform/framework/file_dialog.h"
#include "platform/framework/owner_draw.h"

class CDrawDoc;

class CPreviewFileDialog : public CFileDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 141;           // the child template
  static constexpr UINT IDC_PREVIEW = 1002;  // the check box
  static constexpr UINT IDC_PANE = 1317;     // the owner-drawn preview pane

  CPreviewFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr,
                     const char* lpszFileName = nullptr,
                     DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                     CWnd* pParentWnd = nullptr);
  ~CPreviewFileDialog() override;

  // The check box's state: set by the caller before DoModal, the user's choice after OK.
  BOOL m_bPreview = FALSE;
  // A picture file fitted into the item on grey; nothing when the imaging kit cannot load it.
  static void DrawPicturePreview(LPDRAWITEMSTRUCT lpDrawItemStruct, const std::string& path);

  // The document opened for the preview, only while it is being drawn.
  CDrawDoc* m_pPreviewDoc = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnFileNameChange() override;
  BOOL OnFileNameOK() override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnClose() override;
  void OnPreviewClicked();

 private:
  void InvalidatePane();
  void DrawDocumentPreview(LPDRAWITEMSTRUCT lpDrawItemStruct, const std::string& path);
  void DrawDrawingPreview(LPDRAWITEMSTRUCT lpDrawItemStruct, const std::string& path, const std::string& ext);
  std::string m_strTitle;
};
