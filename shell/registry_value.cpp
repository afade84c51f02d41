/*
 * Holds a registry value's bytes in a vector, so that size and data stay together while the type
 * is kept beside them.
 */
#include "shell/registry_value.h"

#include <algorithm>
#include <cstring>

#include "platform/system/registry.h"

CRegistryValue::CRegistryValue(const char* lpszText) { SetString(lpszText, FALSE); }

BYTE* CRegistryValue::Allocate(DWORD size) {
  Free();
  m_data.assign(size, 0);
  return GetData();
}

void CRegistryValue::Free() {
  m_data.clear();
  m_data.shrink_to_fit();
}

void CRegistryValue::SetString(const char* lpszText, BOOL bExpand) {
  const size_t length = lpszText ? std::strlen(lpszText) : 0;
  Free();
  // The terminating NUL counts in the size: "abc" is stored as 4 bytes.
  m_data.assign(length + 1, 0);
  if (length) std::memcpy(m_data.data(), lpszText, length);
  m_type = bExpand ? REG_EXPAND_SZ : REG_SZ;
}

BOOL CRegistryValue::GetString(std::string& rString) const {
  if (m_type != REG_SZ && m_type != REG_EXPAND_SZ && m_type != REG_LINK) return FALSE;
  // Data stored without a NUL is taken whole.
  const auto end = std::find(m_data.begin(), m_data.end(), BYTE{0});
  rString.assign(m_data.begin(), end);
  return TRUE;
}
