#include "shell/form_view_first.h"

VEL_IMPLEMENT_DYNCREATE(CFormViewFirst, CFormView)

CFormViewFirst::CFormViewFirst() : CFormView(IDD) {}
CFormViewFirst::~CFormViewFirst() = default;
