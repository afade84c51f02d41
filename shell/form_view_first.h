// The start page: the form view the application shows in its start-page mode.
#pragma once

#include "platform/framework/form_view.h"

class CFormViewFirst : public CFormView {
  VEL_DECLARE_DYNCREATE(CFormViewFirst)
 public:
  static constexpr UINT IDD = 302;
  CFormViewFirst();
  ~CFormViewFirst() override;
};
