// The browser of the user's own documents: the form view of application mode 4. It shows the
// documents of the user-data folder as thumbnails and previews one of them; Next (or a double
// click) opens the previewed document itself in the editor, Back returns to the start page.
#pragma once

#include "shell/browser_view.h"

class CFormViewOpenUserData : public CBrowserView {
  VEL_DECLARE_DYNCREATE(CFormViewOpenUserData)
 public:
  static constexpr UINT IDD = 21703;
  static constexpr UINT IDC_FILES = 1556;

  CFormViewOpenUserData();
  ~CFormViewOpenUserData() override;

  void OnInitialUpdate() override;
  void OnNext() override;
  // The click before it has already previewed the document under the pointer.
  void OnDblclkThumbnail(NMHDR* pHdr, LRESULT* pResult) override;

 protected:
  UINT FileListId() const override { return IDC_FILES; }
  std::vector<ControlPlace> ControlPlaces() const override;
  std::vector<UINT> HiddenControls() const override { return {IDC_FRAME, IDC_FILES}; }
};
