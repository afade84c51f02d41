// Helpers of the label database tests.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "platform/dao/dao.h"
#include "tests/common/test_env.h"

// Variants print as their type and value in failure messages.
inline void PrintTo(const COleVariant& v, std::ostream* os) {
  *os << "vt " << v.vt << ": ";
  switch (v.vt) {
    case VT_I2:
      *os << v.iVal;
      break;
    case VT_I4:
      *os << v.lVal;
      break;
    case VT_R4:
      *os << v.fltVal;
      break;
    case VT_R8:
      *os << v.dblVal;
      break;
    case VT_CY:
      *os << v.cyVal.int64 << "/10000";
      break;
    case VT_DATE:
      *os << v.date;
      break;
    case VT_BOOL:
      *os << v.boolVal;
      break;
    case VT_UI1:
      *os << static_cast<int>(v.bVal);
      break;
    case VT_BSTR:
      *os << '"' << v.bstrVal << '"';
      break;
    default:
      *os << v.bytes.size() << " bytes";
  }
}

namespace vel::test {

inline std::string LabelData(const std::string& name) { return DataFile("labels/" + name).string(); }
inline std::string SelectAll(const std::string& table) { return "SELECT * FROM [" + table + "]"; }

// The DAO error code that f raises, 0 when it raises none.
inline long DaoErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CDaoException& e) {
    return e.m_pErrorInfo->m_lErrorCode;
  }
  return 0;
}

}  // namespace vel::test
