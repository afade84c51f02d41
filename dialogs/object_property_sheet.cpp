/*
 * Builds the sheet's page list once, in the constructor, from the selection at that moment;
 * m_bLinePage stays FALSE unless m_line was added, as for a null view.
 */
#include "dialogs/object_property_sheet.h"

#include "model/obj_poly.h"
#include "view/draw_view.h"

CObjectPropertySheet::CObjectPropertySheet(UINT nIDCaption, CDrawView* pView, UINT iSelectPage)
    : CPropertySheet(nIDCaption, nullptr, iSelectPage), m_pView(pView), m_position(pView), m_line(pView) {
  AddPage(&m_position);
  // The line page is for one path alone.
  if (pView && pView->m_selection.size() == 1 &&
      pView->m_selection.front()->IsKindOf(RUNTIME_CLASS(CObjPoly))) {
    AddPage(&m_line);
    m_bLinePage = TRUE;
  }
}
