// The clip-art dialog ("ｸﾘｯﾌﾟｱｰﾄ", template 330): a kind folder below the sample folder's "ClipArt"
// and one of its drawings, with that drawing's stored preview; OK opens the chosen drawing in full
// and hands it to the caller, which merges its page into the drawing.
#pragma once

#include <string>

#include "platform/framework/dialog.h"
#include "platform/framework/list_box.h"

class CDrawDoc;

class CClipArtDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 330;
  static constexpr UINT IDC_FILES = 1462;
  static constexpr UINT IDC_KINDS = 1463;
  static constexpr UINT IDC_PREVIEW = 1317;

  CClipArtDlg();
  ~CClipArtDlg() override;

  void DoDataExchange(CDataExchange* pDX) override;
  // The kinds below the clip-art folder; the kind and drawing chosen last are chosen again.
  BOOL OnInitDialog() override;
  // The two choices go into the profile and the chosen drawing is opened in full; without a
  // drawing chosen, or one that does not open, the dialog ends with no document.
  void OnOK() override;
  void OnCancel() override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnKindSelected();
  void OnFileSelected();
  void OnFileDoubleClicked();

  // After IDOK the opened drawing (the caller closes it); null when none was chosen.
  CDrawDoc* TakeDocument();
  CDrawDoc* PreviewDocument() const { return m_pDoc; }
  const std::string& FilePath() const { return m_strFilePath; }

  CListBox m_listFiles;
  CListBox m_listKinds;
  std::string m_strClipArtFolder;  // the sample folder, "ClipArt" and a separator
  std::string m_strKindFolder;
  std::string m_strFilePath;
  int m_nKind = 0;
  int m_nFile = 0;

 private:
  void ClosePreview();
  CDrawDoc* m_pDoc = nullptr;  // the previewed drawing, after OK the opened one
};
