// Free functions that the browsers, dialogs and the picture holder share for files and folders.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

// Appends the name of every folder that the pattern finds, except "." and "..", in the order the
// file system returns them. Always TRUE.
BOOL ListFolders(const char* pattern, std::vector<std::string>* pFolders);
