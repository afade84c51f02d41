// The object property sheet ("ｵﾌﾞｼﾞｪｸﾄﾌﾟﾛﾊﾟﾃｨ設定") of a drawing view's selection: the position page
// always, the line page when exactly one path is selected. OK and Cancel only.
#pragma once

#include "dialogs/object_property.h"
#include "dialogs/object_property_line.h"
#include "platform/framework/property_sheet.h"

class CDrawView;

class CObjectPropertySheet : public CPropertySheet {
 public:
  static constexpr UINT IDS_CAPTION = 59482;

  CObjectPropertySheet(UINT nIDCaption, CDrawView* pView, UINT iSelectPage = 0);

  BOOL HasLinePage() const { return m_bLinePage; }

  // ---- fields, in the order of the sheet's definition
  CDrawView* m_pView;
  CObjectProperty m_position;
  CObjectPropertyLine m_line;

 private:
  BOOL m_bLinePage = FALSE;
};
