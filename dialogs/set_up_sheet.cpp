/*
 * Builds the sheet; page order matters because AskUnit addresses page 0.
 */
#include "dialogs/set_up_sheet.h"

CSetUpSheet::CSetUpSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {
  AddPage(&m_cutSizeTab);
  AddPage(&m_editTab);
}
