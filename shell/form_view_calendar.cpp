#include "shell/form_view_calendar.h"

VEL_IMPLEMENT_DYNCREATE(CFormViewCalendar, CFormView)

CFormViewCalendar::CFormViewCalendar() : CFormView(IDD) {}
CFormViewCalendar::~CFormViewCalendar() = default;
