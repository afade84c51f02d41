/*
 * Prepares entry names for storages: folding makes the key for lookups, the usability check vets
 * new names, and the UTF-16 conversion serves names in the file's form. The functions share no
 * state.
 */
#include "platform/storage/storage_name.h"

#include <glib.h>

#include <cstdint>

#include "platform/base/codec.h"
#include "platform/storage/storage_limits.h"

std::string FoldStorageName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    char32_t cp;
    const size_t len = DecodeUtf8(name, i, cp);
    if (len == 0) {
      // A byte that does not decode is copied alone, and decoding resumes at the next one.
      out += name[i++];
      continue;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp);
    } else {
      AppendUtf8(out, static_cast<char32_t>(g_unichar_toupper(static_cast<gunichar>(cp))));
    }
    i += len;
  }
  return out;
}

bool IsUsableStorageName(std::string_view name) {
  size_t units = 0;
  for (size_t i = 0; i < name.size();) {
    char32_t cp;
    const size_t len = DecodeUtf8(name, i, cp);
    if (len == 0) return false;
    if (cp == 0 || cp == '/' || cp == '\\' || cp == ':' || cp == '!') return false;
    // A code point from 0x10000 up needs two units, so 15 of them and one plain letter fill the
    // limit of 31.
    units += cp >= 0x10000 ? 2 : 1;
    i += len;
  }
  return units >= 1 && units <= storage_limits::kMaxNameUnits;
}

bool StorageNameFromUtf16(const char16_t* units, size_t count, std::string& out) {
  out.clear();
  for (size_t i = 0; i < count; ++i) {
    char32_t cp = units[i];
    if (cp == 0) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 1 >= count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      // Example: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return false;
    }
    AppendUtf8(out, cp);
  }
  return true;
}
