// The settings sheet ("環境設定"): the page settings page first, the edit and grid page second, with
// OK and Cancel. The drawing view builds it for one run, gives it the document and its own grid
// switches, and after OK reads from the first page whether the paper changed and whether it is a
// template's.
#pragma once

#include "dialogs/set_up_cut_size_tab.h"
#include "dialogs/set_up_edit_tab.h"
#include "platform/framework/property_sheet.h"

class CDrawDoc;

class CSetUpSheet : public CPropertySheet {
 public:
  static constexpr UINT IDS_CAPTION = 59471;
  explicit CSetUpSheet(UINT nIDCaption = IDS_CAPTION, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  void SetDocument(CDrawDoc* pDoc) { m_cutSizeTab.m_pDoc = pDoc; }
  void SetGridFlags(BOOL bSnapToGrid, BOOL bSnapToGuides, BOOL bShowGrid) {
    m_editTab.SetGridFlags(bSnapToGrid, bSnapToGuides, bShowGrid);
  }

  CSetUpCutSizeTab m_cutSizeTab;
  CSetUpEditTab m_editTab;
};
