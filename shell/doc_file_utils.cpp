#include "shell/doc_file_utils.h"

#include "platform/system/file_find.h"

BOOL ListFolders(const char* pattern, std::vector<std::string>* pFolders) {
  CFileFind finder;
  BOOL more = finder.FindFile(pattern);
  while (more) {
    more = finder.FindNextFile();
    if (finder.IsDirectory() && !finder.IsDots()) pFolders->push_back(finder.GetFileName());
  }
  return TRUE;
}
