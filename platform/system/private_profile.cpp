/*
 * Serves Windows-style profile calls from plain INI files: each call resolves the name, reads the
 * whole file and parses it anew, with nothing cached in between. Lookups treat an unreadable file
 * like a missing key, while a write must tell a missing file from an unreadable one, because it
 * may create the first but must not replace the second. A write edits the parsed text in memory
 * and hands the complete result to the atomic writer only when the text differs.
 */
#include "platform/system/private_profile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/base/path.h"
#include "platform/system/atomic_file.h"
#include "platform/system/ini_text.h"

namespace {

// Profile files are small; anything beyond this is not one.
constexpr uint64_t kMaxIniBytes = 16u << 20;

// The one place where a profile file's name becomes the path that is opened. Names are used as
// given for now (a name without a folder is relative to the current folder).
// Profile files named with Windows separators or another case still find the file on disk.
std::string ProfileFilePath(const char* lpFileName) { return ResolvePath(lpFileName); }

enum class ReadResult { kRead, kMissing, kFailed };

ReadResult ReadProfileFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  struct stat st {};
  // ENOENT also covers a missing folder on the way to the file; other errors, such as denied
  // access, count as failure.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  // Folders and devices are refused before opening, and the size is bounded before the buffer is
  // allocated. A file of exactly kMaxIniBytes is still read.
  if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxIniBytes) return ReadResult::kFailed;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::kFailed;
  bytes.resize(static_cast<size_t>(st.st_size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Reading fewer bytes than asked sets the eof and fail bits but not the bad bit, so a file that
  // shrank after stat is accepted and cut to the bytes received.
  if (in.bad()) return ReadResult::kFailed;
  bytes.resize(static_cast<size_t>(in.gcount()));
  return ReadResult::kRead;
}

std::optional<std::string> FindValue(const char* section, const char* key, const char* file) {
  // Null must stop here, since a string view cannot be built from a null pointer.
  if (!section || !key || !file) return std::nullopt;
  std::string bytes;
  if (ReadProfileFile(ProfileFilePath(file), bytes) != ReadResult::kRead) return std::nullopt;
  return CIniText(bytes).Get(section, key);
}

// Windows' reading of a profile number: the arithmetic wraps as a 32-bit unsigned number.
UINT ParseLeadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Unsigned arithmetic makes overflow wrap instead of being undefined: "4294967297" gives 1.
  uint32_t value = 0;
  // The sign is already consumed, so "-0x10" is read as hex 16 and comes back as 0xFFFFFFF0. A
  // prefix without digits gives 0.
  if (const std::string_view prefix = s.substr(i, 2); prefix == "0x" || prefix == "0X") {
    for (i += 2; i < s.size(); ++i) {
      const char c = s[i];
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        break;
      value = value * 16 + static_cast<uint32_t>(digit);
    }
  } else {
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
      value = value * 10 + static_cast<uint32_t>(s[i] - '0');
  }
  return negative ? 0u - value : value;
}

}  // namespace

std::string GetPrivateProfileString(const char* lpAppName, const char* lpKeyName, const char* lpDefault,
                                    const char* lpFileName) {
  // A key that is present with an empty value counts as found and gives the empty string, not the
  // default.
  if (std::optional<std::string> value = FindValue(lpAppName, lpKeyName, lpFileName)) return *value;
  std::string_view def = lpDefault ? lpDefault : "";
  while (!def.empty() && (def.back() == ' ' || def.back() == '\t')) def.remove_suffix(1);
  return std::string(def);
}

UINT GetPrivateProfileInt(const char* lpAppName, const char* lpKeyName, int nDefault,
                          const char* lpFileName) {
  const std::optional<std::string> value = FindValue(lpAppName, lpKeyName, lpFileName);
  return value ? ParseLeadingNumber(*value) : static_cast<UINT>(nDefault);
}

BOOL WritePrivateProfileString(const char* lpAppName, const char* lpKeyName, const char* lpString,
                               const char* lpFileName) {
  if (!lpAppName || !lpFileName) return FALSE;
  const std::string path = ProfileFilePath(lpFileName);
  std::string bytes;
  const ReadResult read = ReadProfileFile(path, bytes);
  // Going on with the empty buffer would replace the existing file's contents with just the new
  // entry.
  if (read == ReadResult::kFailed) return FALSE;
  CIniText ini(bytes);
  bool changed;
  if (!lpKeyName) {
    changed = ini.DeleteSection(lpAppName);
  } else if (!lpString) {
    changed = ini.DeleteKey(lpAppName, lpKeyName);
  } else {
    if (!ini.Set(lpAppName, lpKeyName, lpString)) return FALSE;
    changed = true;
  }
  // Deleting from a missing file ends here too, so no empty file is created.
  if (!changed) return TRUE;
  const std::string next = ini.Bytes();
  // Setting a key to the value it already has often yields the same bytes, and the file is then
  // left untouched.
  if (read == ReadResult::kRead && next == bytes) return TRUE;
  return WriteFileAtomically(path, next) ? TRUE : FALSE;
}
