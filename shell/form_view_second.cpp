#include "shell/form_view_second.h"

VEL_IMPLEMENT_DYNCREATE(CFormViewSecond, CFormView)

CFormViewSecond::CFormViewSecond() : CFormView(IDD) {}
CFormViewSecond::~CFormViewSecond() = default;
