// One registry value as it travels between a CRegistryKey and its caller: the value's bytes, their
// count and the registry type they were stored with.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CRegistryValue {
 public:
  // An empty value: no data, size 0, type 0.
  CRegistryValue() = default;
  // A plain string value (REG_SZ), as SetString.
  explicit CRegistryValue(const char* lpszText);
  virtual ~CRegistryValue() = default;
  CRegistryValue(const CRegistryValue&) = delete;
  CRegistryValue& operator=(const CRegistryValue&) = delete;

  // Drops the old data and makes room for size bytes, which the caller fills.
  BYTE* Allocate(DWORD size);
  void Free();
  void SetType(DWORD type) { m_type = type; }
  // The text with its terminating NUL (a null text is the single NUL byte), as REG_EXPAND_SZ with
  // bExpand, else REG_SZ.
  void SetString(const char* lpszText, BOOL bExpand = FALSE);
  // For the string types (REG_SZ, REG_EXPAND_SZ, REG_LINK) the data up to its first NUL byte;
  // FALSE, and the string unchanged, for any other type.
  BOOL GetString(std::string& rString) const;

  // Null when the value is empty.
  const BYTE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  BYTE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
  DWORD GetSize() const { return static_cast<DWORD>(m_data.size()); }
  DWORD GetType() const { return m_type; }

 private:
  std::vector<BYTE> m_data;
  DWORD m_type = 0;
};
