// The text a label prints for a record: a field value, a serial number or a boolean, formatted by
// the label's own print settings (digit grouping, currency option, date and time layout, the texts
// for true and false, the serial pattern).
#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>

#include "labels/label_text_box.h"
#include "platform/dao/dao.h"
#include "shell/res_string.h"

namespace {

constexpr UINT IDS_UNSUPPORTED_TYPE = 59651;  // "ｻﾎﾟｰﾄ外です。"
constexpr UINT IDS_DATE_LONG = 59652;         // "%B %#d, %#Y "
constexpr UINT IDS_PM = 59653;                // " p.m. "
constexpr UINT IDS_AM = 59654;                // " a.m. "
constexpr UINT IDS_TIME_12_SECONDS = 59655;   // "%#I 時間 %M 分 %S 秒"
constexpr UINT IDS_TIME_12 = 59656;           // "%#I 時間 %M 分"
constexpr UINT IDS_TIME_24_SECONDS = 59657;   // "%#H 時間 %M 分 %S 秒"
constexpr UINT IDS_TIME_24 = 59658;           // "%#H 時間 %M 分"
constexpr UINT IDS_MONTH_DAY = 59659;         // "%B %#d"
constexpr UINT IDS_MONTH_DAY_YEAR = 59660;    // "%B %#d, %#Y"
constexpr UINT IDS_MONTH_DAY_COMMA = 59661;   // "%B %#d, "

// The symbols in front of an amount, by currency option: the yen and pound signs are the
// full-width ones the code page of the text holds.
constexpr const char* kYen = "\xEF\xBF\xA5 ";    // U+FFE5
constexpr const char* kPound = "\xEF\xBF\xA1 ";  // U+FFE1
constexpr const char* kDollar = "$ ";

constexpr const char* kShortWeekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};
constexpr const char* kLongWeekdays[7] = {"日曜", "月曜", "火曜", "水曜", "木曜", "金曜", "土曜"};

}  // namespace

// In the order of the types' numbers.
const char* VariantTypeName(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY:
      return "VT_EMPTY";
    case VT_NULL:
      return "VT_NULL";
    case VT_I2:
      return "VT_I2";
    case VT_I4:
      return "VT_I4";
    case VT_R4:
      return "VT_R4";
    case VT_R8:
      return "VT_R8";
    case VT_CY:
      return "VT_CY";
    case VT_DATE:
      return "VT_DATE";
    case VT_BSTR:
      return "VT_BSTR";
    case VT_DISPATCH:
      return "VT_DISPATCH";
    case VT_ERROR:
      return "VT_ERROR";
    case VT_BOOL:
      return "VT_BOOL";
    case VT_VARIANT:
      return "VT_VARIANT";
    case VT_UNKNOWN:
      return "VT_UNKNOWN";
    case VT_I1:
      return "VT_I1";
    case VT_UI1:
      return "VT_UI1";
    case VT_UI2:
      return "VT_UI2";
    case VT_UI4:
      return "VT_UI4";
    case VT_I8:
      return "VT_I8";
    case VT_UI8:
      return "VT_UI8";
    case VT_INT:
      return "VT_INT";
    case VT_UINT:
      return "VT_UINT";
    case VT_VOID:
      return "VT_VOID";
    case VT_HRESULT:
      return "VT_HRESULT";
    case VT_PTR:
      return "VT_PTR";
    case VT_SAFEARRAY:
      return "VT_SAFEARRAY";
    case VT_CARRAY:
      return "VT_CARRAY";
    case VT_USERDEFINED:
      return "VT_USERDEFINED";
    case VT_LPSTR:
      return "VT_LPSTR";
    case VT_LPWSTR:
      return "VT_LPWSTR";
    case VT_FILETIME:
      return "VT_FILETIME";
    case VT_BLOB:
      return "VT_BLOB";
    case VT_STREAM:
      return "VT_STREAM";
    case VT_STORAGE:
      return "VT_STORAGE";
    case VT_STREAMED_OBJECT:
      return "VT_STREAMED_OBJECT";
    case VT_STORED_OBJECT:
      return "VT_STORED_OBJECT";
    case VT_BLOB_OBJECT:
      return "VT_BLOB_OBJECT";
    case VT_CF:
      return "VT_CF";
    case VT_CLSID:
      return "VT_CLSID";
    default:
      return nullptr;
  }
}

namespace {

std::string Decimal(long long value) { return std::to_string(value); }
std::string Decimal(unsigned long long value) { return std::to_string(value); }

// The integer of a variant of any width in decimal: a byte as its number, not in hexadecimal.
// Widths without a member of their own are held in the variant's 32-bit integer, the 64-bit ones
// in its 64-bit slot.
bool IntegerText(const COleVariant& v, std::string& text) {
  switch (v.vt) {
    case VT_I2:
      text = Decimal(static_cast<long long>(v.iVal));
      return true;
    case VT_I4:
      text = Decimal(static_cast<long long>(v.lVal));
      return true;
    case VT_UI1:
      text = Decimal(static_cast<long long>(v.bVal));
      return true;
    case VT_I1:
      text = Decimal(static_cast<long long>(static_cast<int8_t>(v.lVal)));
      return true;
    case VT_UI2:
      text = Decimal(static_cast<long long>(static_cast<uint16_t>(v.lVal)));
      return true;
    case VT_INT:
      text = Decimal(static_cast<long long>(v.lVal));
      return true;
    case VT_UI4:
    case VT_UINT:
      text = Decimal(static_cast<long long>(static_cast<uint32_t>(v.lVal)));
      return true;
    case VT_I8:
      text = Decimal(static_cast<long long>(v.cyVal.int64));
      return true;
    case VT_UI8:
      text = Decimal(static_cast<unsigned long long>(v.cyVal.int64));
      return true;
    default:
      return false;
  }
}

// The number of UTF-8 characters of a text.
size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

void InsertThousandsSeparators(std::string& text) {
  // A minus sign is no digit: "-123456" groups as "-123,456".
  if (!text.empty() && text[0] == '-') {
    std::string digits = text.substr(1);
    InsertThousandsSeparators(digits);
    text = "-" + digits;
    return;
  }
  size_t p = text.find('.');
  if (p == std::string::npos || p == 0) p = text.size();
  if (p == 0) return;
  size_t separators = (p + 2) / 3 - 1;
  // Every third character counting back from the point gets a separator in front of it.
  for (size_t at = p; separators > 0 && at > 3; --separators) {
    at -= 3;
    text.insert(at, 1, ',');
  }
}

std::string CLabelTextBox::FormatFieldValue(const COleVariant& v) {
  const VARTYPE base = static_cast<VARTYPE>(v.vt & ~(VT_ARRAY | VT_BYREF));
  if (base == VT_BOOL && !(v.vt & (VT_ARRAY | VT_BYREF))) return GetBoolText(v.boolVal != 0);
  std::string text;
  if (v.vt == base) {
    switch (base) {
      case VT_EMPTY:
      case VT_NULL:
        break;
      case VT_R4:
      case VT_R8: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%e", base == VT_R4 ? static_cast<double>(v.fltVal) : v.dblVal);
        text = buffer;
        if (m_bGrouping) InsertThousandsSeparators(text);
        break;
      }
      case VT_CY:
        text = COleCurrency(v.cyVal).Format(0, LANG_USER_DEFAULT);
        FormatCurrency(text);
        break;
      case VT_DATE:
        text = FormatDate(COleDateTime(v.date));
        break;
      case VT_BSTR:
        text = v.bstrVal;
        break;
      default:
        if (IntegerText(v, text)) {
          if (m_bGrouping) InsertThousandsSeparators(text);
        } else if (const char* name = VariantTypeName(base)) {
          text = name;
        } else {
          text = LoadResString(IDS_UNSUPPORTED_TYPE);
        }
        break;
    }
    return text;
  }
  // An array or a reference is named by its kind and the type it holds.
  if (v.vt & VT_ARRAY) text = "Array of ";
  if (v.vt & VT_BYREF) text += "Pointer to ";
  if (base <= VT_CLSID)
    if (const char* name = VariantTypeName(base)) text += name;
  return text;
}

void CLabelTextBox::FormatCurrency(std::string& text) {
  const int option = m_nCurrency;
  if (option >= 0 && option <= 10 && option % 2 == 0) InsertThousandsSeparators(text);
  const char* prefix = nullptr;
  if ((option >= 0 && option <= 3) || option == 6 || option == 7)
    prefix = kYen;
  else if (option == 4 || option == 5)
    prefix = kDollar;
  else if (option == 8 || option == 9)
    prefix = kPound;
  if (prefix) text.insert(0, prefix);
}

std::string CLabelTextBox::FormatDate(const COleDateTime& d) {
  const std::string year = d.Format("%Y");
  const std::string yy = year.size() >= 4 ? year.substr(2, 2) : std::string();
  const std::string ampm = LoadResString(d.Format("%p") == "PM" ? IDS_PM : IDS_AM);
  const int weekday = d.GetDayOfWeek();
  const bool known = weekday >= 1 && weekday <= 7;
  const std::string shortDay = known ? kShortWeekdays[weekday - 1] : "";
  const std::string longDay = known ? kLongWeekdays[weekday - 1] : "";

  if (m_nTimeFormat == 0 && m_nDateFormat == 0)
    return d.Format(LoadResString(IDS_DATE_LONG)) + longDay + " " + ampm + d.Format("%#I:%M:%S");
  if (m_nTimeFormat == 1 && m_nDateFormat == 1)
    return yy + d.Format("-%#m-%#d") + ampm + d.Format("%#I:%M:%S");

  std::string t;
  switch (m_nTimeFormat) {
    case 2:
      t = ampm + d.Format(LoadResString(IDS_TIME_12_SECONDS));
      break;
    case 3:
      t = ampm + d.Format(LoadResString(IDS_TIME_12));
      break;
    case 4:
      t = ampm + d.Format("%#I:%M:%S");
      break;
    case 5:
      t = ampm + d.Format("%#I:%M");
      break;
    case 6:
      t = d.Format("%#H:%M:%S");
      break;
    case 7:
      t = d.Format("%#H:%M");
      break;
    case 8:
      t = d.Format(LoadResString(IDS_TIME_24_SECONDS));
      break;
    case 9:
      t = d.Format(LoadResString(IDS_TIME_24));
      break;
    default:
      break;
  }
  std::string date;
  switch (m_nDateFormat) {
    case 2:
      date = yy + d.Format("-%#m-%#d");
      break;
    case 3:
      date = d.Format("%Y-%#m-%#d");
      break;
    case 4:
      date = d.Format("%#m-%#d");
      break;
    case 5:
      date = d.Format(LoadResString(IDS_MONTH_DAY));
      break;
    case 6:
      date = d.Format(LoadResString(IDS_MONTH_DAY)) + shortDay;
      break;
    case 7:
      date = d.Format(LoadResString(IDS_MONTH_DAY)) + longDay;
      break;
    case 8:
      date = d.Format(LoadResString(IDS_MONTH_DAY_YEAR));
      break;
    case 9:
      date = d.Format(LoadResString(IDS_MONTH_DAY_YEAR)) + shortDay;
      break;
    case 10:
      date = d.Format(LoadResString(IDS_MONTH_DAY_YEAR)) + longDay;
      break;
    case 11:
      date = d.Format(LoadResString(IDS_MONTH_DAY_COMMA)) + yy;
      break;
    case 12:
      date = d.Format(LoadResString(IDS_MONTH_DAY_COMMA)) + yy + shortDay;
      break;
    case 13:
      date = d.Format(LoadResString(IDS_MONTH_DAY_COMMA)) + yy + longDay;
      break;
    default:
      break;
  }
  switch (m_nDateKind) {
    case 0:
      return date + " " + t;
    case 1:
      return t + " " + date;
    case 2:
      return date;
    case 3:
      return t;
    default:
      return {};
  }
}

std::string CLabelTextBox::FormatSerialNumber(int recordIndex) {
  const long long value = static_cast<long long>(m_nStart) + static_cast<long long>(m_nStep) * recordIndex;
  // The number stays in the 32-bit range the settings are stored in, as the sum wraps there.
  std::string number = Decimal(static_cast<long long>(static_cast<int32_t>(static_cast<uint32_t>(value))));

  // The quoted run: the first apostrophe opens it, the second closes it.
  const size_t open = m_strPattern.find('\'');
  const size_t close = open == std::string::npos ? std::string::npos : m_strPattern.find('\'', open + 1);
  // Without a closing apostrophe there is no run: the pattern prints as it stands.
  if (close == std::string::npos) return m_strPattern;
  const std::string inside = m_strPattern.substr(open + 1, close - open - 1);
  std::string run = "'";
  for (char c : inside)
    if (c == '#') run += '#';
  run += '\'';
  const size_t width = CharCount(inside);
  if (m_bZeroPad) {
    if (number.size() > width)
      number.erase(0, number.size() - width);
    else
      number.insert(0, width - number.size(), '0');
  }
  std::string result = m_strPattern;
  ReplaceAll(result, run, number);
  return result;
}
