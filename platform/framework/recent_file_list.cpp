#include "platform/framework/recent_file_list.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/profile.h"

namespace {
std::string EntryName(const std::string& format, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format.c_str(), n);
  return buf;
}
}  // namespace

CRecentFileList::CRecentFileList(UINT nStart, const char* lpszSection, const char* lpszEntryFormat, int nSize)
    : m_nStart(nStart),
      m_strSection(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::clamp(nSize, 0, 16)) {}

std::string CRecentFileList::operator[](int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return std::string();
  return m_entries[static_cast<size_t>(nIndex)];
}

void CRecentFileList::Add(const std::string& path) {
  if (path.empty() || m_nSize == 0) return;
  std::erase(m_entries, path);
  m_entries.insert(m_entries.begin(), path);
  if (GetCount() > m_nSize) m_entries.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex >= 0 && nIndex < GetCount()) m_entries.erase(m_entries.begin() + nIndex);
}

void CRecentFileList::ReadList() {
  m_entries.clear();
  for (int i = 1; i <= m_nSize; ++i) {
    std::string path = GetProfileString(m_strSection.c_str(), EntryName(m_strEntryFormat, i).c_str(), "");
    if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
      m_entries.push_back(std::move(path));
  }
}

void CRecentFileList::WriteList() {
  // The section is rewritten whole, so entries of a longer earlier list do not linger.
  WriteProfileString(m_strSection.c_str(), nullptr, nullptr);
  for (int i = 0; i < GetCount(); ++i)
    WriteProfileString(m_strSection.c_str(), EntryName(m_strEntryFormat, i + 1).c_str(),
                       m_entries[static_cast<size_t>(i)].c_str());
}
