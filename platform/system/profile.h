// The application profile: settings by section and entry below the profile root of the registry
// of the current user, "Software\<registry key>\<profile name>" (the program's is
// "Software\Korvanthel\Vellora30\veldraw"). A section is a key below the root, an entry a value of
// it. Integers are stored as DWORD values, strings as string values. Section and entry names are
// used byte for byte ("SetUp Setion", "Paper   Select") and compare without regard to ASCII case.
#pragma once

#include <string>

#include "platform/base/types.h"

// Sets the profile root to "Software\<lpszRegistryKey>\<lpszProfileName>". Until it is called the
// root is the program's own.
void SetRegistryKey(const char* lpszRegistryKey, const char* lpszProfileName);
// The profile root's key path below HKEY_CURRENT_USER.
std::string GetProfileRoot();

// The integer of an entry. A DWORD value gives its number; a string value that holds a decimal
// number (blanks around it allowed, an optional sign) gives that number; a missing entry, a
// string that is not a number and a value of any other type give nDefault.
UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);

// The string of an entry (up to its first NUL byte); a missing entry or a value that is not a
// string gives lpszDefault (a null default gives the empty string).
std::string GetProfileString(const char* lpszSection, const char* lpszEntry,
                             const char* lpszDefault = nullptr);

// Writes the entry as a DWORD, creating the section when it is missing. TRUE when written.
BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);

// Writes the entry as a string. A null lpszEntry removes the whole section (with anything below
// it), a null lpszValue removes the entry; removing what is not there succeeds. TRUE when done.
BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);
