// Field values of the label databases: the variant, the currency and the date classes.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

// Variant type tags, with their OLE numbers (the label formatting prints some of them by name).
using VARTYPE = unsigned short;
enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_PTR = 26,
  VT_SAFEARRAY = 27,
  VT_CARRAY = 28,
  VT_USERDEFINED = 29,
  VT_LPSTR = 30,
  VT_LPWSTR = 31,
  VT_FILETIME = 64,
  VT_BLOB = 65,
  VT_STREAM = 66,
  VT_STORAGE = 67,
  VT_STREAMED_OBJECT = 68,
  VT_STORED_OBJECT = 69,
  VT_BLOB_OBJECT = 70,
  VT_CF = 71,
  VT_CLSID = 72,
  VT_VECTOR = 0x1000,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

using VARIANT_BOOL = SHORT;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// An OLE date: days since 30 December 1899, the fraction the time of day.
using DATE = double;

// A currency amount in ten-thousandths.
struct CY {
  LONGLONG int64 = 0;
};

using LCID = DWORD;
constexpr LCID LANG_USER_DEFAULT = 0x400;

// One field value. Long binary fields arrive as VT_ARRAY | VT_UI1 with their bytes in `bytes`;
// text, memo and GUID fields as VT_BSTR holding UTF-8 (a GUID as "{8-4-4-4-12}").
class COleVariant {
 public:
  COleVariant() = default;
  static COleVariant Null();
  static COleVariant FromShort(SHORT v);
  static COleVariant FromLong(LONG v);
  static COleVariant FromFloat(float v);
  static COleVariant FromDouble(double v);
  static COleVariant FromCurrency(CY v);
  static COleVariant FromDate(DATE v);
  static COleVariant FromBool(bool v);
  static COleVariant FromByte(BYTE v);
  static COleVariant FromString(std::string v);
  static COleVariant FromBytes(std::vector<BYTE> v);

  void Clear() { *this = COleVariant(); }

  VARTYPE vt = VT_EMPTY;
  SHORT iVal = 0;
  LONG lVal = 0;
  float fltVal = 0;
  double dblVal = 0;
  CY cyVal;
  DATE date = 0;
  VARIANT_BOOL boolVal = VARIANT_FALSE;
  BYTE bVal = 0;
  std::string bstrVal;
  std::vector<BYTE> bytes;
};

bool operator==(const COleVariant& a, const COleVariant& b);

class COleCurrency {
 public:
  enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

  COleCurrency() = default;
  explicit COleCurrency(CY cy) : m_cur(cy) {}
  COleCurrency(long nUnits, long nFractionalUnits);  // fractional units in ten-thousandths
  explicit COleCurrency(const COleVariant& v);

  // The amount as text for the Japanese locale: no symbol, no digit grouping, "." as the decimal
  // point, trailing zeros of the fraction dropped ("1234.5", "-0.0001", "100").
  std::string Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;

  CY m_cur;
  CurrencyStatus m_status = valid;
};

class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;
  explicit COleDateTime(DATE dt) : m_dt(dt) {}
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  explicit COleDateTime(const COleVariant& v);

  int GetYear() const;
  int GetMonth() const;      // 1-12
  int GetDay() const;        // 1-31
  int GetHour() const;       // 0-23
  int GetMinute() const;     // 0-59
  int GetSecond() const;     // 0-59
  int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday
  int GetDayOfYear() const;  // 1-366

  // strftime codes in the C locale (English names); "#" after "%" drops leading zeros
  // ("%#d", "%#m", "%#H", "%#I", "%#Y", ...). An invalid date gives "".
  std::string Format(const char* pFormat) const;
  std::string Format(const std::string& format) const { return Format(format.c_str()); }
  // The date as the Japanese locale shows it: "2000/03/11 14:40:34"; the date alone when the time
  // is midnight, the time alone when the date is 30 December 1899.
  std::string Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;
};
