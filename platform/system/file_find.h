// A folder search by wildcard pattern that is walked one entry at a time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/system/folders.h"

// Usage, as with the framework's file finder:
//   CFileFind finder;
//   BOOL more = finder.FindFile("folder\\*.vrd");
//   while (more) { more = finder.FindNextFile(); use(finder.GetFileName()); }
// FindFile only starts the search; each FindNextFile moves to the next entry and returns FALSE when
// that entry is the last one. The entries come in the order of ListFolderEntries ("." and ".." never).
class CFileFind {
 public:
  // Starts a search; a null pattern means "*.*" in the current folder. TRUE when anything matched.
  BOOL FindFile(const char* pattern = nullptr);
  // Moves to the next entry; TRUE when more entries follow it.
  BOOL FindNextFile();
  void Close();

  // The current entry (valid after a FindNextFile of a search that found something).
  std::string GetFileName() const;
  std::string GetFilePath() const;
  BOOL IsDirectory() const;
  BOOL IsDots() const;
  ULONGLONG GetLength() const;

 private:
  const FolderEntry* Current() const;

  std::vector<FolderEntry> entries_;
  size_t next_ = 0;  // index of the entry the next FindNextFile moves to
};
