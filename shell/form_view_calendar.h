// The calendar maker: the form view of application mode 2. It builds a calendar in a document of
// its own and previews it; taking it turns that document into a new drawing with the calendar. So
// far the page is empty and previews nothing.
#pragma once

#include "platform/framework/form_view.h"

class CDrawDoc;

class CFormViewCalendar : public CFormView {
  VEL_DECLARE_DYNCREATE(CFormViewCalendar)
 public:
  static constexpr UINT IDD = 135;
  CFormViewCalendar();
  ~CFormViewCalendar() override;

  CDrawDoc* m_pPreviewDoc = nullptr;  // the calendar shown; none yet
};
