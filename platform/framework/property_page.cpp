/*
 * Finds a page's tab text and builds its window on the first visit, when
 * CPropertySheet::SetActivePage finds that the page has none.
 */
#include "platform/framework/property_page.h"

#include "platform/framework/dialog_template.h"
#include "platform/framework/property_sheet.h"
#include "platform/framework/resource_strings.h"

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

std::string CPropertyPage::GetTitle() const {
  if (m_nIDCaption != 0) return vel::LoadFrameworkString(m_nIDCaption);
  const DialogTemplate* t = FindDialogTemplate(m_nIDTemplate);
  return t ? t->caption : std::string();
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet) {
  // Set first, so that OnInitDialog can already use GetSheet().
  m_pSheet = pSheet;
  if (!CreateFromTemplate(pSheet, true)) return FALSE;
  OnInitDialog();
  return TRUE;
}
