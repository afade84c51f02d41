/*
 * Builds tagged field values and compares them. Each factory starts from an empty variant, sets
 * the tag and fills the one member that goes with it, leaving the rest at their defaults. Equality
 * checks the tags first and then reads just the member the shared tag selects, so leftovers in
 * other members don't count.
 */
#include "platform/dao/dao_variant.h"

COleVariant COleVariant::Null() {
  COleVariant v;
  v.vt = VT_NULL;
  return v;
}
COleVariant COleVariant::FromShort(SHORT x) {
  COleVariant v;
  v.vt = VT_I2;
  v.iVal = x;
  return v;
}
COleVariant COleVariant::FromLong(LONG x) {
  COleVariant v;
  v.vt = VT_I4;
  v.lVal = x;
  return v;
}
COleVariant COleVariant::FromFloat(float x) {
  COleVariant v;
  v.vt = VT_R4;
  v.fltVal = x;
  return v;
}
COleVariant COleVariant::FromDouble(double x) {
  COleVariant v;
  v.vt = VT_R8;
  v.dblVal = x;
  return v;
}
COleVariant COleVariant::FromCurrency(CY x) {
  COleVariant v;
  v.vt = VT_CY;
  v.cyVal = x;
  return v;
}
COleVariant COleVariant::FromDate(DATE x) {
  COleVariant v;
  v.vt = VT_DATE;
  v.date = x;
  return v;
}
COleVariant COleVariant::FromBool(bool x) {
  COleVariant v;
  v.vt = VT_BOOL;
  // VARIANT_TRUE is -1, not 1, and equality compares the stored number, so a boolVal set to 1 by
  // hand differs from FromBool(true).
  v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}
COleVariant COleVariant::FromByte(BYTE x) {
  COleVariant v;
  v.vt = VT_UI1;
  v.bVal = x;
  return v;
}
COleVariant COleVariant::FromString(std::string x) {
  COleVariant v;
  v.vt = VT_BSTR;
  v.bstrVal = std::move(x);
  return v;
}
COleVariant COleVariant::FromBytes(std::vector<BYTE> x) {
  COleVariant v;
  v.vt = VT_ARRAY | VT_UI1;
  v.bytes = std::move(x);
  return v;
}

bool operator==(const COleVariant& a, const COleVariant& b) {
  // Nothing is converted: FromShort(5) and FromLong(5) are unequal.
  if (a.vt != b.vt) return false;
  switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL:
      // Unlike in SQL, two NULLs are equal.
      return true;
    case VT_I2:
      return a.iVal == b.iVal;
    case VT_I4:
      return a.lVal == b.lVal;
    case VT_R4:
      return a.fltVal == b.fltVal;
    case VT_R8:
      return a.dblVal == b.dblVal;
    case VT_CY:
      return a.cyVal.int64 == b.cyVal.int64;
    case VT_DATE:
      return a.date == b.date;
    case VT_BOOL:
      return a.boolVal == b.boolVal;
    case VT_UI1:
      return a.bVal == b.bVal;
    case VT_BSTR:
      return a.bstrVal == b.bstrVal;
    default:
      // Byte arrays land here, as their combined tag 0x2011 has no case.
      return a.bytes == b.bytes;
  }
}
