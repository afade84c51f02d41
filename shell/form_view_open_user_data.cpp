#include "shell/form_view_open_user_data.h"

VEL_IMPLEMENT_DYNCREATE(CFormViewOpenUserData, CFormView)

CFormViewOpenUserData::CFormViewOpenUserData() : CFormView(IDD) {}
CFormViewOpenUserData::~CFormViewOpenUserData() = default;
