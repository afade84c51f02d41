// Texts of the string table: every message, caption and filter the program shows comes from here.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

// The text of entry id; a missing entry gives the empty text.
std::string LoadResString(UINT id);

// Appends the '#'-terminated pieces of entry id to list (emptied first when bClear is TRUE).
// Returns the number of elements of the list afterwards, or -1 when the entry is missing or empty.
int SplitResString(std::vector<std::string>& list, UINT id, BOOL bClear);
