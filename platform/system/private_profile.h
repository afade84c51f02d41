// Reading and writing entries of initialization (INI) files with the rules of Windows profile
// files (see ini_text.h). Files are changed by rewriting them atomically.
#pragma once

#include <string>

#include "platform/base/types.h"

// The value of the key in the section, or lpDefault (without its trailing blanks; a null default
// is the empty string) when the file, the section or the key is missing or the file cannot be
// read. A null section or key gives the default.
std::string GetPrivateProfileString(const char* lpAppName, const char* lpKeyName, const char* lpDefault,
                                    const char* lpFileName);

// The number at the start of the key's value: blanks skipped, an optional sign, then decimal
// digits (or hex digits after "0x") up to the first other character; 0 when there are none.
// nDefault only when the key (or the file or section) is missing.
UINT GetPrivateProfileInt(const char* lpAppName, const char* lpKeyName, int nDefault, const char* lpFileName);

// Sets the key to lpString, creating the file and the section when they are missing. A null key
// removes the whole section, a null string removes the key; removing what is not there succeeds
// without creating the file. FALSE when the file cannot be read or written, for a null section,
// and for names or a value the file could not hold as given (line breaks, ']' in the section, '='
// in the key).
BOOL WritePrivateProfileString(const char* lpAppName, const char* lpKeyName, const char* lpString,
                               const char* lpFileName);
