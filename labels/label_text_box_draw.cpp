// Drawing a label: its display text inside corner ticks on the screen, and the value of the record
// that the coordinate mapper carries when the page is drawn for the printer.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "labels/label_text_box.h"
#include "labels/text_record_set.h"
#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "platform/base/path.h"
#include "platform/dao/dao.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/imaging/img_file.h"
#include "platform/imaging/img_paint.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_SOURCE_NOT_OPEN = 59649;  // "開けませんでした。"
constexpr UINT IDS_FIELD_WORD = 59650;       // "ﾌｨｰﾙﾄﾞ"
constexpr LONG kTick = 5;                    // device pixels along each edge at every corner

// An image field names a file of this machine: a network or remote path, or anything that is not
// a regular file (a device, a pipe that never ends), is never opened.
bool IsLocalImageFile(const std::string& path, std::string& resolved) {
  if (path.empty()) return false;
  if (path.rfind("\\\\", 0) == 0 || path.rfind("//", 0) == 0) return false;
  if (path.find("://") != std::string::npos) return false;
  resolved = ResolvePath(path);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(resolved, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  const auto size = std::filesystem::file_size(resolved, ec);
  return !ec && size > 0 && static_cast<int64_t>(size) <= IMG_MAX_FILE_BYTES;
}

// The view of the document being drawn lays the value out, whatever view is active meanwhile.
CDrawView* LayoutView(const CDrawObj& obj) { return obj.m_pDocument ? obj.m_pDocument->m_pView : nullptr; }

}  // namespace

void CLabelTextBox::Draw(CDC* pDC, CCoordMapper* pMapper) {
  if (m_bGrouped || !pMapper || !pDC) return;
  UpdateFrame();

  if (!pMapper->m_bDeviceOrigin) {
    // Design: the display text inside a tick at every corner.
    CRect rc = m_position;
    pMapper->DocToDeviceRect(rc);
    const POINT corners[4][3] = {
        {{rc.left + kTick, rc.top}, {rc.left, rc.top}, {rc.left, rc.top + kTick}},
        {{rc.right - kTick, rc.top}, {rc.right, rc.top}, {rc.right, rc.top + kTick}},
        {{rc.right, rc.bottom - kTick}, {rc.right, rc.bottom}, {rc.right - kTick, rc.bottom}},
        {{rc.left + kTick, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.bottom - kTick}},
    };
    for (const auto& corner : corners) pDC->Polyline(corner, 3);
    DrawValueText(pDC, m_strText, pMapper);
    return;
  }

  // Merge: the record's value is drawn from a copy, so that the label goes on holding its display
  // text and no record ever reaches the drawing's file.
  std::unique_ptr<CLabelTextBox> pShown;
  auto shown = [&]() -> CLabelTextBox& {
    if (!pShown) {
      pShown.reset(static_cast<CLabelTextBox*>(Clone(nullptr, TRUE)));
      pShown->m_pDocument = m_pDocument;
    }
    return *pShown;
  };
  const int record = pMapper->m_recordIndex;

  if (CDaoRecordset* pSet = pMapper->m_pRecordSource) {
    CDrawView* pView = LayoutView(*this);
    if (!pSet->IsOpen()) {
      // Reported once for the whole job, which then stops.
      if (!pView || !pView->m_bMergeStopped) AfxMessageBox(LoadResString(IDS_SOURCE_NOT_OPEN));
      if (pView) pView->m_bMergeStopped = TRUE;
      return;
    }
    try {
      switch (m_nKind) {
        case kLabelDatabaseField: {
          const std::string ref = "[" + m_strField + "]";
          pSet->MoveFirst();
          pSet->Move(record);
          const COleVariant value = pSet->GetFieldValue(ref);
          const std::string text = FormatFieldValue(value);
          CDaoFieldInfo info;
          pSet->GetFieldInfo(ref, info);
          if ((info.m_nType == dbText || info.m_nType == dbMemo) && m_nStringKind == 1) {
            CRect rc = m_position;
            pMapper->DocToDeviceRect(rc);
            DrawImageField(text, pDC, rc);
          } else {
            shown().DrawValueText(pDC, text, pMapper);
          }
          break;
        }
        case kLabelFixedText:
          shown().DrawValueText(pDC, m_strText, pMapper);
          break;
        case kLabelSerialNumber:
          pSet->MoveFirst();
          pSet->Move(record);
          shown().DrawValueText(pDC, FormatSerialNumber(record), pMapper);
          break;
        default:
          break;
      }
    } catch (const CDaoException&) {
      // A record or field that cannot be read leaves the label empty.
    }
    return;
  }

  // A text file: only its fields print, by their number after the field word.
  CTextRecordSet* pRecords = pMapper->m_pTextRecords;
  if (!pRecords || m_nKind != kLabelTextFileField) return;
  std::string digits = m_strField;
  const std::string word = LoadResString(IDS_FIELD_WORD);
  for (size_t at = digits.find(word); !word.empty() && at != std::string::npos; at = digits.find(word))
    digits.erase(at, word.size());
  const int number = std::atoi(digits.c_str());
  pRecords->SelectRecord(record);
  shown().DrawValueText(pDC, pRecords->GetField(number - 1), pMapper);
}

void CLabelTextBox::DrawValueText(CDC* pDC, const std::string& value, CCoordMapper* pMapper) {
  const std::string& text = value.empty() ? std::string(" ") : value;
  // A text that already holds the value keeps its characters and their geometry.
  std::string current;
  GetText(current);
  if (m_charCount == 0 || current != text) SetText(text, LayoutView(*this));
  CObjText::Draw(pDC, pMapper);
}

void CLabelTextBox::DrawImageField(const std::string& path, CDC* pDC, const CRect& rect) {
  std::string resolved;
  if (!pDC || !IsLocalImageFile(path, resolved)) return;
  ImgBitmap bitmap;
  ImgInitBitmap(&bitmap);
  if (ImgLoadFile(resolved, &bitmap, 24, IMG_ORDER_BGR) == IMG_SUCCESS) {
    // The toolkit stretches the picture into the rectangle on every kind of context, a print
    // preview's included.
    const RECT dest = rect;
    ImgPaintDC(pDC, bitmap, nullptr, &dest, nullptr, SRCCOPY);
  }
  ImgFreeBitmap(&bitmap);
}
