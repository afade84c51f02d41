// The label field: a text object whose characters are not typed but come from the label data
// source when a page is printed. It shows a field of the current database record, a fixed text,
// a serial number or a field of the current line of a delimited text file. On the screen it shows
// its display text inside four corner ticks; drawn for the printer it shows the value of the
// record that the coordinate mapper carries, formatted by the label's own print settings.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dao/dao_variant.h"
#include "text/obj_text.h"

class COleVariant;
class COleDateTime;
class CTextBox;

// What a label shows.
enum LabelKind : int32_t {
  kLabelDatabaseField = 0,
  kLabelFixedText = 1,
  kLabelSerialNumber = 2,
  kLabelTextFileField = 3,
};

class CLabelTextBox : public CObjText {
  VEL_DECLARE_SERIAL(CLabelTextBox)
 public:
  CLabelTextBox();
  ~CLabelTextBox() override;
  CLabelTextBox(const CLabelTextBox&) = delete;
  CLabelTextBox& operator=(const CLabelTextBox&) = delete;

  // ---- the operations a label answers differently from a text (label_text_box.cpp)
  // The current layout in every document version except 9 (version 2.5), which is read only.
  void Serialize(CArchive& ar) override;
  // Design mode: corner ticks and the display text; merge mode: the record's value.
  void Draw(CDC* pDC, CCoordMapper* pMapper) override;
  // The rectangle test of every object, not the glyph test of a text.
  BOOL HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember) override;
  // A copy with every label setting (the record word excepted); inserted directly after this
  // label on the document's current page when a document is given.
  CDrawObj* Clone(CDrawDoc* pDoc, BOOL bDeep) override;

  // The fields after the text object's record, in both layouts.
  void SerializeFields(CArchive& ar);
  void SerializeV9(CArchive& ar);

  // The value becomes the label's characters (one space for an empty value), which are then
  // drawn; they keep the last value drawn.
  void DrawValueText(CDC* pDC, const std::string& value, CCoordMapper* pMapper);
  // An image file stretched into the device rectangle; nothing when it does not load.
  void DrawImageField(const std::string& path, CDC* pDC, const CRect& rect);

  // ---- formatting of values by the label's print settings (label_format.cpp)
  std::string FormatFieldValue(const COleVariant& v);
  std::string FormatSerialNumber(int recordIndex);
  // Digit grouping and the currency symbol of m_nCurrency.
  void FormatCurrency(std::string& text);
  std::string FormatDate(const COleDateTime& d);
  const std::string& GetBoolText(BOOL bFlag) const { return bFlag ? m_strTrue : m_strFalse; }

  // ---- fields after those of the text object, in the label's order
  std::string m_strText;   // display text; the value of a fixed-text label
  std::string m_strField;  // column name, or "ﾌｨｰﾙﾄﾞ" and the 1-based field number of a text file
  WORD m_wRecord = 0;      // kept from files and stored again
  LabelKind m_nKind = kLabelDatabaseField;
  int32_t m_nStart = 0;       // first serial number
  int32_t m_nStep = 1;        // serial number increment per record
  std::string m_strPattern;   // serial number pattern: the quoted run of "#" takes the number
  BOOL m_bZeroPad = TRUE;     // the number padded with zeros or cut to the run's width
  int32_t m_nCurrency = 0;    // 0 to 10
  int32_t m_nDateKind = 0;    // 0 date time, 1 time date, 2 date, 3 time
  int32_t m_nDateFormat = 1;  // 0 to 13
  int32_t m_nTimeFormat = 1;  // 0 to 9
  BOOL m_bGrouping = FALSE;   // digit grouping of numbers
  int32_t m_nStringKind = 0;  // 1: a text field holds the path of an image file
  std::string m_strTrue;
  std::string m_strFalse;
};

// Inserts "," before every third character counting back from the decimal point (or the end).
void InsertThousandsSeparators(std::string& text);
// The name a variant type is printed by ("VT_I2", "VT_CLSID", ...); null for a type without one.
const char* VariantTypeName(VARTYPE vt);

// A label in the text box's place that shows the box's text; the box is hidden and the label added
// to the document's current page.
CLabelTextBox* ConvertTextToLabel(CTextBox* pTextBox, CDrawView* pView);
