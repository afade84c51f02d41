// Values under an explicit key of the registry (the label feature's default database lives so,
// outside the application profile). Every call opens the sub-key, does its work and closes it
// again; nothing stays open between calls. Failures are the FALSE result; nothing is reported.
#pragma once

#include <string>

#include "platform/system/registry.h"

class CRegistryValue;

class CRegistryKey {
 public:
  // The root the sub-key paths start from (the program passes HKEY_CURRENT_USER).
  explicit CRegistryKey(HKEY hRoot) : m_hRoot(hRoot) {}
  virtual ~CRegistryKey() = default;

  // TRUE when the value was read into rValue (data, size and type). A missing sub-key or value
  // gives FALSE and creates nothing.
  BOOL QueryValue(const char* lpszSubKey, const char* lpszValueName, CRegistryValue& rValue);
  // TRUE and the string set when the value exists and has a string type; otherwise FALSE and the
  // string unchanged.
  BOOL QueryString(const char* lpszSubKey, const char* lpszValueName, std::string& rString);
  // Writes the value with its type, creating the missing sub-keys of the path.
  BOOL SetValue(const char* lpszSubKey, const char* lpszValueName, const CRegistryValue& value);
  // Writes the string as a REG_SZ value.
  BOOL SetString(const char* lpszSubKey, const char* lpszValueName, const char* lpszText);

 private:
  HKEY m_hRoot;
};
