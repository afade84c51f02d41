/*
 * Answers a virtual list's requests for cell text by reading the label data source at the moment
 * of drawing. A notification reaches OnChildNotify, GetDispInfo turns row and column into a record
 * and a field, VariantToString makes a database value readable and CopyCut puts the text into the
 * list's own buffer. Reading a cell moves the current record of the source, which the list shares
 * with its owner. The source pointer and field map must be set before cells are requested; without
 * them a cell stays blank.
 */
#include "labels/record_list_ctrl.h"

#include <cstdio>
#include <cstring>

#include "labels/label_text_box.h"
#include "labels/text_record_set.h"
#include "platform/dao/dao.h"
#include "shell/res_string.h"

namespace {

constexpr UINT IDS_YES = 59609;
constexpr UINT IDS_NO = 59610;
constexpr UINT IDS_UNSUPPORTED_TYPE = 59651;  // "ｻﾎﾟｰﾄ外です。"
constexpr UINT IDS_DATE_FORMAT = 59660;       // "%B %#d, %#Y"
constexpr UINT IDS_CANNOT_SHOW = 59761;       // "値が表示できません。"
constexpr UINT IDS_OLE_OBJECT = 59762;        // "OLEｵﾌﾞｼﾞｪｸﾄ"
constexpr UINT IDS_LINK = 59763;              // "ﾘﾝｸ"

// The highest variant type that has a name of its own.
constexpr VARTYPE kLastNamedType = VT_CLSID;

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Copies text into a buffer of size bytes (its end included), cut where a whole character ends.
void CopyCut(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  size_t n = text.size();
  if (n > static_cast<size_t>(size - 1)) {
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so stepping back to a byte of
    // another form drops the split character whole. With size 5, "ab" and a three-byte character
    // start at n = 4, fall back to 2 and leave "ab".
    n = static_cast<size_t>(size - 1);
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

std::string BoolToString(BOOL bFlag) { return LoadResString(bFlag ? IDS_YES : IDS_NO); }

std::string VariantToString(const COleVariant& v) {
  std::string text;
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
      break;
    case VT_I2: {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%hd", v.iVal);
      text = buffer;
      break;
    }
    case VT_I4: {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(v.lVal));
      text = buffer;
      break;
    }
    case VT_R4:
      text = Printf("%e", static_cast<double>(v.fltVal));
      break;
    case VT_R8:
      text = Printf("%e", v.dblVal);
      break;
    case VT_CY:
      text = COleCurrency(v.cyVal).Format(0, LANG_USER_DEFAULT);
      InsertThousandsSeparators(text);
      return text;
    case VT_DATE:
      text = COleDateTime(v.date).Format(LoadResString(IDS_DATE_FORMAT));
      break;
    case VT_BSTR:
      text = v.bstrVal;
      break;
    case VT_BOOL:
      text = BoolToString(v.boolVal != 0);
      break;
    case VT_UI1:
      text = LoadResString(IDS_UNSUPPORTED_TYPE);
      break;
    default: {
      // The bound keeps type numbers with flag bits, such as VT_ARRAY | VT_UI1 (0x2011), out of
      // the name lookup.
      const char* name = v.vt <= kLastNamedType ? VariantTypeName(v.vt) : nullptr;
      text = name ? name : LoadResString(IDS_CANNOT_SHOW);
      break;
    }
  }
  // An array matches no case above, so the text set by the default branch is replaced here; a
  // reference keeps its text and gains the link word.
  if (v.vt & VT_ARRAY) text = LoadResString(IDS_OLE_OBJECT);
  if (v.vt & VT_BYREF) text += LoadResString(IDS_LINK);
  return text;
}

void CRecordListCtrl::LoadImageList() {
  // Created once: a later call finds the handle and only sets the list again.
  if (m_imageList.GetSafeHandle() == nullptr) m_imageList.Create(1, kRowHeight, ILC_COLOR8 | ILC_MASK, 0, 1);
  SetImageList(&m_imageList, LVSIL_SMALL);
}

long CRecordListCtrl::RowToRecord(int row) const {
  if (m_pChosen == nullptr || m_pChosen->empty() || row < 0) return -1;
  // With records 2, 5 and 9 chosen, row 1 gives 5 and row 7 gives the last one, 9.
  const size_t at =
      static_cast<size_t>(row) < m_pChosen->size() ? static_cast<size_t>(row) : m_pChosen->size() - 1;
  return static_cast<long>((*m_pChosen)[at]);
}

void CRecordListCtrl::GetDispInfo(NMLVDISPINFO* pInfo) {
  LVITEM& item = pInfo->item;
  if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0) return;
  // Emptied first, so that an early return below or a failed read leaves a blank cell.
  item.pszText[0] = '\0';
  const int column = item.iSubItem;
  if (column < 0 || static_cast<size_t>(column) >= m_fieldMap.size()) return;
  if (m_pRecordset != nullptr) {
    const long record = m_bShowAll ? item.iItem : RowToRecord(item.iItem);
    if (record < 0) return;
    try {
      // Move counts from the current record, so MoveFirst is what makes record a number from 0.
      m_pRecordset->MoveFirst();
      m_pRecordset->Move(record);
      if (m_pRecordset->IsEOF()) return;
      CopyCut(VariantToString(m_pRecordset->GetFieldValue(m_fieldMap[static_cast<size_t>(column)])),
              item.pszText, item.cchTextMax);
    } catch (CDaoException&) {
      // A record the recordset no longer has shows no text.
    }
  } else if (m_pTextRecords != nullptr) {
    // Checked here because SelectRecord reports a bad index in a message box, which must not open
    // while cells are drawn.
    if (item.iItem < 0 || item.iItem >= m_pTextRecords->GetRecordCount()) return;
    // One SelectRecord splits the line for all columns of a row; it is repeated when another row
    // is asked for or nothing is split yet.
    if (m_pTextRecords->m_nCurrent != item.iItem || m_pTextRecords->m_values.empty())
      m_pTextRecords->SelectRecord(item.iItem);
    CopyCut(m_pTextRecords->GetField(m_fieldMap[static_cast<size_t>(column)]), item.pszText, item.cchTextMax);
  }
}

BOOL CRecordListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NOTIFY && lParam != 0) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
      case LVN_GETDISPINFO:
        GetDispInfo(reinterpret_cast<NMLVDISPINFO*>(header));
        if (pResult) *pResult = 0;
        return TRUE;
      case LVN_ODFINDITEM:
        if (pResult) *pResult = -1;
        return TRUE;
      case LVN_ODCACHEHINT:
        if (pResult) *pResult = 0;
        return TRUE;
      default:
        break;
    }
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}
