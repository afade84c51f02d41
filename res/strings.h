// The program's string table: user-visible texts by id, UTF-8.
#pragma once

#include "platform/base/types.h"

struct ResString {
  UINT id;
  const char* text;
};

// The text of entry id, or nullptr when the table has no such entry.
const char* FindResString(UINT id);
