// The sample browser: the form view of application mode 1. It shows the samples of the kind the
// start page's button chose and previews one of them; taking it turns the previewed document into
// a new drawing. So far the page is empty and previews nothing.
#pragma once

#include "platform/framework/form_view.h"

class CDrawDoc;

class CFormViewSecond : public CFormView {
  VEL_DECLARE_DYNCREATE(CFormViewSecond)
 public:
  static constexpr UINT IDD = 131;
  CFormViewSecond();
  ~CFormViewSecond() override;

  CDrawDoc* m_pPreviewDoc = nullptr;  // the sample shown, opened hidden; none yet
};
