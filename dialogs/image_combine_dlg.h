// The combine dialog ("ｲﾒｰｼﾞの結合.", template 346): one of the twelve combine operations and a
// filter image from the program's combine folder, combined into the whole picture with a live
// preview on a small private copy. Only OK changes the object's picture: it is made private, raised
// to 24 bits per pixel when it has fewer, and combined.
#pragma once

#include "dialogs/image_preview_copies.h"
#include "model/image_data.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"
#include "platform/framework/list_box.h"

class CDrawView;

class CImageCombineDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 346;
  static constexpr UINT IDC_OPERATION = 1554;
  static constexpr UINT IDC_FILES = 1555;
  static constexpr UINT IDC_PREVIEW = 1557;
  static constexpr UINT IDC_SHOW_PREVIEW = 1823;

  explicit CImageCombineDlg(CWnd* pParent = nullptr);
  ~CImageCombineDlg() override;

  // The imaging kit's combine code of an operation list item (ADD for any other index).
  static int OperationCode(int index);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnDestroy() override;
  void OnFileChange();
  void OnOperationChange();
  void OnOperationChosen();
  void OnPreviewCheck();

  CDrawView* m_pView = nullptr;
  CImagePreviewCopies m_copies;
  CImageData m_filter;
  CComboBox m_listOperation;
  CListBox m_listFiles;
  int m_bPreview = TRUE;
  BOOL m_bHasFiles = FALSE;

 private:
  void LoadFilter();
  void Refresh();
  void RedrawPreview();
};
