// The list of the record list dialog: a virtual (owner-data) list view over the label data source
// of a drawing view. It holds no copy of the records: its row count is fixed when the dialog
// opens, and every cell it shows is read from the source when it is drawn. Column i shows field i
// of the recordset, or of the text records.
#pragma once

#include <string>
#include <vector>

#include "platform/dao/dao_variant.h"
#include "platform/framework/image_list.h"
#include "platform/framework/list_ctrl.h"

class CDaoRecordset;
class CDrawView;
class CTextRecordSet;

// The text of one field value as the record list shows it.
std::string VariantToString(const COleVariant& v);
// "はい" for a non-zero flag, else "いいえ".
std::string BoolToString(BOOL bFlag);

class CRecordListCtrl : public CListCtrl {
 public:
  static constexpr int kRowHeight = 17;

  CRecordListCtrl() = default;

  // An empty small image list whose 1 x 17 pixel images give every row its height.
  void LoadImageList();
  // The record number a row shows while only chosen records are listed: the row-th chosen record,
  // the last one for a row past them, -1 when none is chosen.
  long RowToRecord(int row) const;
  // Fills the list's text buffer for one cell (LVN_GETDISPINFO).
  void GetDispInfo(NMLVDISPINFO* pInfo);

  // ---- in the order of the list's definition
  CDaoRecordset* m_pRecordset = nullptr;
  CTextRecordSet* m_pTextRecords = nullptr;
  std::vector<int> m_fieldMap;  // the field of each column, as many as the source has fields
  CImageList m_imageList;
  BOOL m_bViewOnly = FALSE;
  BOOL m_bShowAll = FALSE;
  CDrawView* m_pView = nullptr;
  // The chosen records a list of chosen records shows, ascending (the dialog's).
  const std::vector<DWORD>* m_pChosen = nullptr;

 protected:
  // LVN_GETDISPINFO fills the cell, LVN_ODFINDITEM finds no row for a typed search, the cache
  // hint is ignored: the list keeps no cache.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
