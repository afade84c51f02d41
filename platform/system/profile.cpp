/*
 * Maps sections and entries to keys and values of the current user's registry, below a root path
 * that a mutex guards. Reads fetch the raw bytes and their type first and convert afterwards,
 * falling back to the caller's default when the type or text does not fit. Writes create the
 * section key on demand, while removals only open existing keys and treat a missing one as done.
 * SetRegistryKey has to run before the calls meant to use the new root, because each call builds
 * its path from the root of that moment.
 */
#include "platform/system/profile.h"

#include <charconv>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/system/registry.h"

namespace {

std::mutex g_rootMutex;
std::string g_root = "Software\\Korvanthel\\Vellora30\\veldraw";

// Copies the root while holding the lock, so the registry call that uses the path runs without it.
// Calling GetProfileRoot from here would lock the same non-recursive mutex twice.
std::string SectionPath(const char* section) {
  std::lock_guard lock(g_rootMutex);
  return g_root + "\\" + section;
}

// A handle that closes itself.
class KeyHolder {
 public:
  KeyHolder() = default;
  ~KeyHolder() {
    if (key_) RegCloseKey(key_);
  }
  // A copy would close the same handle a second time.
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;
  // Meant for one open per holder: a second open through this pointer would overwrite the first
  // handle and leave it unclosed.
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

bool OpenSection(const char* section, REGSAM access, KeyHolder& key) {
  return RegOpenKeyEx(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, access, key.out()) == ERROR_SUCCESS;
}

bool CreateSection(const char* section, KeyHolder& key) {
  return RegCreateKeyEx(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, key.out(), nullptr) == ERROR_SUCCESS;
}

// Asks for the size first, then for the data. False covers null names, a missing section or entry,
// and a failed query; an existing value of zero bytes is a success with empty data.
bool ReadValue(const char* section, const char* entry, DWORD& type, std::string& data) {
  if (!section || !entry) return false;
  KeyHolder key;
  if (!OpenSection(section, KEY_READ, key)) return false;
  DWORD size = 0;
  if (RegQueryValueEx(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  data.assign(size, '\0');
  if (size == 0) return true;
  if (RegQueryValueEx(key.get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS)
    return false;
  // The second query reports the size it delivered, which can be smaller if the value changed
  // between the two calls.
  data.resize(size);
  return true;
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_LINK; }

// Stored strings normally carry their terminator, which must not reach the caller. Without a NUL,
// find gives npos and the whole data is used.
std::string_view UpToNul(const std::string& data) {
  const size_t nul = data.find('\0');
  return std::string_view(data).substr(0, nul);
}

bool ParseWholeNumber(std::string_view text, UINT& out) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Rejects an empty text, a lone sign and a second sign, as in "+-5".
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The whole text must be consumed, so "12abc" is refused, as is a number too large for 64 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // Numbers a DWORD can carry: signed ints and unsigned ones up to 0xFFFFFFFF.
  if (negative ? magnitude > 0x80000000ull : magnitude > 0xFFFFFFFFull) return false;
  // Negative numbers become their 32-bit two's complement: "-1" gives 0xFFFFFFFF and "-2147483648"
  // gives 0x80000000.
  out = static_cast<UINT>(negative ? 0 - magnitude : magnitude);
  return true;
}

// Removes a key with everything below it, deepest first.
bool DeleteTree(HKEY parent, const std::string& name) {
  {
    // The inner block closes this handle before the key itself is deleted below.
    KeyHolder key;
    const LONG r = RegOpenKeyEx(parent, name.c_str(), 0, KEY_READ, key.out());
    if (r == ERROR_FILE_NOT_FOUND) return true;
    if (r != ERROR_SUCCESS) return false;
    // Names are gathered before anything is deleted, because removing a subkey during the
    // enumeration would shift the indices and skip others.
    std::vector<std::string> children;
    for (DWORD i = 0;; ++i) {
      // Registry key names have at most 255 characters, which leaves room for the terminator.
      char buffer[256];
      DWORD length = sizeof buffer;
      const LONG e = RegEnumKeyEx(key.get(), i, buffer, &length, nullptr, nullptr, nullptr, nullptr);
      if (e == ERROR_NO_MORE_ITEMS) break;
      if (e != ERROR_SUCCESS) return false;
      children.emplace_back(buffer, length);
    }
    for (const std::string& child : children)
      if (!DeleteTree(key.get(), child)) return false;
  }
  const LONG r = RegDeleteKey(parent, name.c_str());
  return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

}  // namespace

void SetRegistryKey(const char* lpszRegistryKey, const char* lpszProfileName) {
  std::lock_guard lock(g_rootMutex);
  g_root = std::string("Software\\") + (lpszRegistryKey ? lpszRegistryKey : "") + "\\" +
           (lpszProfileName ? lpszProfileName : "");
}

std::string GetProfileRoot() {
  std::lock_guard lock(g_rootMutex);
  return g_root;
}

UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault) {
  DWORD type = 0;
  std::string data;
  if (!ReadValue(lpszSection, lpszEntry, type, data)) return static_cast<UINT>(nDefault);
  // The bytes are joined lowest first, matching WriteProfileInt and independent of the machine's
  // byte order: 78 56 34 12 gives 0x12345678.
  if (type == REG_DWORD && data.size() == 4) {
    const auto* b = reinterpret_cast<const unsigned char*>(data.data());
    return static_cast<UINT>(b[0]) | static_cast<UINT>(b[1]) << 8 | static_cast<UINT>(b[2]) << 16 |
           static_cast<UINT>(b[3]) << 24;
  }
  UINT number = 0;
  if (IsStringType(type) && ParseWholeNumber(UpToNul(data), number)) return number;
  return static_cast<UINT>(nDefault);
}

std::string GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault) {
  DWORD type = 0;
  std::string data;
  // A stored empty string is returned as it is; an entry written by WriteProfileInt is no string
  // type and gives the default.
  if (ReadValue(lpszSection, lpszEntry, type, data) && IsStringType(type)) return std::string(UpToNul(data));
  return lpszDefault ? lpszDefault : "";
}

BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue) {
  if (!lpszSection || !lpszEntry) return FALSE;
  KeyHolder key;
  if (!CreateSection(lpszSection, key)) return FALSE;
  const auto v = static_cast<uint32_t>(nValue);
  const BYTE bytes[4] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16),
                         static_cast<BYTE>(v >> 24)};
  return RegSetValueEx(key.get(), lpszEntry, 0, REG_DWORD, bytes, 4) == ERROR_SUCCESS;
}

BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue) {
  if (!lpszSection) return FALSE;
  if (!lpszEntry) {
    KeyHolder root;
    // Opens the root rather than the section, since a key is deleted by name through its parent.
    const LONG r = RegOpenKeyEx(HKEY_CURRENT_USER, GetProfileRoot().c_str(), 0, KEY_ALL_ACCESS, root.out());
    if (r == ERROR_FILE_NOT_FOUND) return TRUE;
    return r == ERROR_SUCCESS && DeleteTree(root.get(), lpszSection);
  }
  if (!lpszValue) {
    KeyHolder key;
    LONG r = RegOpenKeyEx(HKEY_CURRENT_USER, SectionPath(lpszSection).c_str(), 0, KEY_ALL_ACCESS, key.out());
    if (r == ERROR_FILE_NOT_FOUND) return TRUE;
    if (r != ERROR_SUCCESS) return FALSE;
    r = RegDeleteValue(key.get(), lpszEntry);
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
  }
  KeyHolder key;
  if (!CreateSection(lpszSection, key)) return FALSE;
  const std::string_view value(lpszValue);
  // The size includes the terminating NUL, as registry strings expect, so an empty value is stored
  // as one byte.
  return RegSetValueEx(key.get(), lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()),
                       static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}
