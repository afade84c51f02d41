#include "platform/framework/recent_file_list.h"

#include <algorithm>
#include <cstdio>

#include "platform/framework/cmd_ui.h"
#include "platform/framework/menu.h"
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

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  CMenu* menu = pCmdUI ? pCmdUI->m_pMenu : nullptr;
  if (menu == nullptr) {
    if (pCmdUI) pCmdUI->Enable(GetCount() > 0);
    return;
  }
  const UINT at = pCmdUI->m_nIndex;
  // Only the item of the first entry's command stands for the list.
  if (menu->GetMenuItemID(static_cast<int>(at)) != m_nStart) {
    pCmdUI->Enable(GetCount() > 0);
    return;
  }
  if (m_strOriginal.empty()) m_strOriginal = menu->GetMenuString(at, MF_BYPOSITION);
  // Remove the items of the list's commands that follow one another from here.
  while (at < menu->GetMenuItemCount()) {
    const UINT id = menu->GetMenuItemID(static_cast<int>(at));
    if (id < m_nStart || id >= m_nStart + static_cast<UINT>(std::max(m_nSize, 1))) break;
    menu->DeleteMenu(at, MF_BYPOSITION);
  }
  if (GetCount() == 0) {
    menu->InsertMenu(at, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, m_strOriginal.c_str());
    pCmdUI->m_nIndex = at;
    pCmdUI->Enable(FALSE);
    return;
  }
  for (int i = 0; i < GetCount(); ++i) {
    std::string text = "&";
    text += std::to_string(i + 1);
    text += ' ';
    // An ampersand in a path is shown, not taken as a mnemonic.
    for (char c : m_entries[static_cast<size_t>(i)])
      text += (c == '&') ? std::string("&&") : std::string(1, c);
    menu->InsertMenu(at + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, m_nStart + static_cast<UINT>(i),
                     text.c_str());
  }
  // The update continues after the entries, which this call has set.
  pCmdUI->m_nIndex = at + static_cast<UINT>(GetCount()) - 1;
  pCmdUI->m_nID = m_nStart + static_cast<UINT>(GetCount()) - 1;
  pCmdUI->Enable(TRUE);
}
