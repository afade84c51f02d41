// The browser of the user's own documents: the form view of application mode 4. It previews the
// documents of the user's folder; taking one opens that file in the editor. So far the page is
// empty and previews nothing.
#pragma once

#include "platform/framework/form_view.h"

class CDrawDoc;

class CFormViewOpenUserData : public CFormView {
  VEL_DECLARE_DYNCREATE(CFormViewOpenUserData)
 public:
  static constexpr UINT IDD = 21703;
  CFormViewOpenUserData();
  ~CFormViewOpenUserData() override;

  CDrawDoc* m_pPreviewDoc = nullptr;  // the document shown, opened for its preview; none yet
};
