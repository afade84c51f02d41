// The drawing view's label data source: an Access table or select query, or a delimited text file.
#include "platform/dao/dao.h"
#include "view/draw_view.h"

long CDrawView::GetLabelRecordCount() const {
  if (m_nLabelSource == kLabelSourceText) return m_textRecords.GetRecordCount();
  if (!m_labelRS.IsOpen()) return 0;
  try {
    return m_labelRS.GetRecordCount();
  } catch (CDaoException&) {
    return 0;
  }
}
