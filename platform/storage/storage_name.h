// Entry names of compound files: UTF-8 in memory, UTF-16 in the file, compared without case.
#pragma once

#include <string>
#include <string_view>

// The form under which two names compare equal when they differ only in case: ASCII letters and
// the other letters Unicode gives a simple upper-case mapping (Latin, Greek, Cyrillic, full-width
// Latin, ...) are upper-cased character by character. Bytes that are not valid UTF-8 stay as they are.
std::string FoldStorageName(std::string_view name);

// True when a new stream or sub-storage may be given this name: valid UTF-8, 1 to 31 UTF-16 code
// units, and none of the characters compound files reserve (NUL, '/', '\', ':', '!').
bool IsUsableStorageName(std::string_view name);

// Converts UTF-16 code units to UTF-8; false when they hold an unpaired surrogate or a NUL.
bool StorageNameFromUtf16(const char16_t* units, size_t count, std::string& out);
