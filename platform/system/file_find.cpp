/*
 * Takes the whole listing in FindFile, then moves an index over that snapshot, with the getters
 * reading the entry just before the index. Before the first FindNextFile and after Close they
 * return empty strings, FALSE or 0.
 */
#include "platform/system/file_find.h"

BOOL CFileFind::FindFile(const char* pattern) {
  entries_ = ListFolderEntries(pattern ? pattern : "*.*");
  next_ = 0;
  return entries_.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (next_ >= entries_.size()) return FALSE;
  ++next_;
  // With two entries, the first call returns TRUE and the second FALSE, though both make an entry
  // current.
  return next_ < entries_.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
  entries_.clear();
  next_ = 0;
}

const FolderEntry* CFileFind::Current() const {
  return next_ == 0 || next_ > entries_.size() ? nullptr : &entries_[next_ - 1];
}

std::string CFileFind::GetFileName() const {
  const FolderEntry* e = Current();
  return e ? e->name : std::string();
}

std::string CFileFind::GetFilePath() const {
  const FolderEntry* e = Current();
  return e ? e->path : std::string();
}

BOOL CFileFind::IsDirectory() const {
  const FolderEntry* e = Current();
  return e && e->isDirectory ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const {
  const FolderEntry* e = Current();
  return e && (e->name == "." || e->name == "..") ? TRUE : FALSE;
}

ULONGLONG CFileFind::GetLength() const {
  const FolderEntry* e = Current();
  return e ? e->size : 0;
}
