// The contents of the registry store: keys below the current user's root, each with typed values,
// and the text form of the store file.
//
// File form, one record a line, fields separated by a tab:
//   key path <TAB> value name <TAB> type <TAB> data    a value
//   key path                                           a key without values
// Key paths are the key names joined by '\'; the root's own values have an empty path. The type is
// the registry type number in decimal. The data of the string types (1, 2, 6) is the bytes with
// '%', tab, CR, LF, the other control bytes and DEL written as %XX; the data of every other type
// is two hex digits a byte. Names are escaped like string data. The first line is a header that
// readers skip. A line that does not parse is skipped, so a damaged file yields its valid lines.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

struct RegistryValue {
  std::string name;  // as first written
  DWORD type = 0;
  std::string data;  // the value's bytes
  bool operator==(const RegistryValue&) const = default;
};

class CRegistryStore {
 public:
  // Limits of the store; a line or a call beyond them is refused.
  static constexpr size_t kMaxKeyNameBytes = 255;
  static constexpr size_t kMaxKeyDepth = 512;
  static constexpr size_t kMaxValueNameBytes = 16383;
  static constexpr size_t kMaxDataBytes = 1u << 20;
  static constexpr size_t kMaxFileBytes = 64u << 20;

  // Splits a key path at '\' into its names; false for an empty name, a name that is too long
  // or holds a NUL byte, or a path that is too deep. An empty path is the root (no names).
  static bool SplitPath(std::string_view path, std::vector<std::string>& names);
  static bool IsValidValueName(std::string_view name);
  // The form used to compare names: ASCII letters in upper case, other bytes unchanged.
  static std::string Fold(std::string_view name);

  static CRegistryStore FromText(std::string_view text);
  std::string ToText() const;

  // Keys are addressed by their names from the root. The root always exists.
  bool KeyExists(const std::vector<std::string>& names) const;
  // Creates the key and its missing parents; existing keys keep the case they were written with.
  // Returns true when the key was created, false when it existed.
  bool CreateKey(const std::vector<std::string>& names);
  // Removes the key with its values and every key below it; the root cannot be removed.
  void DeleteTree(const std::vector<std::string>& names);
  bool HasSubKeys(const std::vector<std::string>& names) const;
  // The names of the key's immediate sub-keys, sorted as the registry sorts them (ignoring case).
  std::vector<std::string> SubKeyNames(const std::vector<std::string>& names) const;

  // The values of a key in the order they were first written; nullptr for a missing key.
  const std::vector<RegistryValue>* Values(const std::vector<std::string>& names) const;
  const RegistryValue* FindValue(const std::vector<std::string>& names, std::string_view valueName) const;
  // Sets a value of an existing key (false when the key is missing); a new value goes last.
  bool SetValue(const std::vector<std::string>& names, std::string_view valueName, DWORD type,
                std::string_view data);
  // False when the key or the value is missing.
  bool DeleteValue(const std::vector<std::string>& names, std::string_view valueName);

  bool operator==(const CRegistryStore&) const = default;

 private:
  struct Key {
    std::string path;  // the names joined by '\', in the case first written
    std::vector<RegistryValue> values;
    bool operator==(const Key&) const = default;
  };

  static std::string FoldedPath(const std::vector<std::string>& names);
  Key* FindKey(const std::vector<std::string>& names);
  const Key* FindKey(const std::vector<std::string>& names) const;
  bool ParseLine(std::string_view line);

  // By folded path; the root is the entry with the empty path.
  std::map<std::string, Key> keys_{{std::string(), Key{}}};
};
