// The list of recently used files, newest first, kept in the profile as the framework keeps it:
// section "Recent File List", entries "File1" to "FileN".
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CCmdUI;

class CRecentFileList {
 public:
  CRecentFileList(UINT nStart, const char* lpszSection, const char* lpszEntryFormat, int nSize);

  int GetSize() const { return m_nSize; }
  UINT GetStartId() const { return m_nStart; }  // the command id of the first entry
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // The entry at the index (0 newest), or empty.
  std::string operator[](int nIndex) const;
  // Puts the path first; an equal entry moves up instead of appearing twice.
  void Add(const std::string& path);
  void Remove(int nIndex);
  // Shows the entries in the menu of the command-UI item of the first entry's command: the
  // entries replace the items of the list's commands at that place ("&1 path", ...); an empty
  // list leaves one disabled item with the text the menu had there.
  void UpdateMenu(CCmdUI* pCmdUI);
  void ReadList();
  void WriteList();

 private:
  UINT m_nStart;
  std::string m_strSection;
  std::string m_strEntryFormat;
  int m_nSize;
  std::vector<std::string> m_entries;
  std::string m_strOriginal;  // the menu's own text of the first entry's item
};
