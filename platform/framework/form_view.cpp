/*
 * Creates a dialog template's controls inside a scrolling view, keeps the template's size as the
 * scroll range, and moves data between controls and members through DoDataExchange.
 */
#include "platform/framework/form_view.h"

#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog_template.h"
#include "platform/gdi/gdi_const.h"

VEL_IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

CFormView::~CFormView() = default;

int CFormView::OnCreate(LPCREATESTRUCT lpcs) {
  // A view without its template cannot show anything: its creation fails.
  const DialogTemplate* tmpl = FindDialogTemplate(m_nIDTemplate);
  if (tmpl == nullptr) return -1;
  if (CScrollView::OnCreate(lpcs) == -1) return -1;
  // The template is measured in dialog units, but MM_TEXT scroll sizes are pixels.
  m_sizeTemplate = vel::DialogUnitsToPixels(CRect(0, 0, tmpl->cx, tmpl->cy)).Size();
  vel::CreateTemplateControls(this, *tmpl, m_controls);
  SetScrollSizes(MM_TEXT, m_sizeTemplate);
  return 0;
}

void CFormView::OnInitialUpdate() {
  SetScrollSizes(MM_TEXT, m_sizeTemplate);
  UpdateData(FALSE);
  CScrollView::OnInitialUpdate();
}

BOOL CFormView::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    // A CUserException ends the exchange midway and becomes FALSE; other exceptions reach the
    // caller.
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

// Without an override nothing is exchanged and UpdateData returns TRUE.
void CFormView::DoDataExchange(CDataExchange*) {}
