/*
 * Reads and writes single registry values below a fixed root, with CRegistryValue carrying bytes
 * and type. The string calls wrap the value calls, and each path closes the key it opened.
 */
#include "shell/registry_key.h"

#include "shell/registry_value.h"

BOOL CRegistryKey::QueryValue(const char* lpszSubKey, const char* lpszValueName, CRegistryValue& rValue) {
  HKEY hKey = nullptr;
  if (RegOpenKeyEx(m_hRoot, lpszSubKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return FALSE;
  DWORD type = REG_NONE, size = 0;
  // This first call has no buffer and asks just for the type and size.
  if (RegQueryValueEx(hKey, lpszValueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    RegCloseKey(hKey);
    return FALSE;
  }
  // A value of size 0 gives a null buffer, and the second query then succeeds with no data.
  BYTE* buffer = rValue.Allocate(size);
  // If the data has outgrown the buffer since the first call, this fails and the value is emptied.
  if (RegQueryValueEx(hKey, lpszValueName, nullptr, &type, buffer, &size) != ERROR_SUCCESS) {
    RegCloseKey(hKey);
    rValue.Free();
    return FALSE;
  }
  rValue.SetType(type);
  RegCloseKey(hKey);
  return TRUE;
}

BOOL CRegistryKey::QueryString(const char* lpszSubKey, const char* lpszValueName, std::string& rString) {
  CRegistryValue value;
  return QueryValue(lpszSubKey, lpszValueName, value) && value.GetString(rString);
}

BOOL CRegistryKey::SetValue(const char* lpszSubKey, const char* lpszValueName, const CRegistryValue& value) {
  HKEY hKey = nullptr;
  if (RegCreateKeyEx(m_hRoot, lpszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &hKey,
                     nullptr) != ERROR_SUCCESS)
    return FALSE;
  const LONG result =
      RegSetValueEx(hKey, lpszValueName, 0, value.GetType(), value.GetData(), value.GetSize());
  RegCloseKey(hKey);
  return result == ERROR_SUCCESS;
}

BOOL CRegistryKey::SetString(const char* lpszSubKey, const char* lpszValueName, const char* lpszText) {
  const CRegistryValue value(lpszText);
  return SetValue(lpszSubKey, lpszValueName, value);
}
