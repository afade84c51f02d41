/*
 * Keeps the registry tree as one sorted map from case-folded path to key, and turns it into text
 * lines and back. There are no links between parent and child: sub-keys are found by walking the
 * stretch of the map that shares a path prefix. Lookups fold the given names first, while each key
 * remembers the spelling it was created with. Loading runs each line through ParseLine, which
 * builds on the same CreateKey and SetValue that callers use; a key must exist before a value can
 * be set in it.
 */
#include "platform/system/registry_store.h"

#include <algorithm>
#include <charconv>

#include "platform/base/path.h"

namespace {

// Its tab splits it into two fields, a count no record has, and a key path cannot imitate it
// because tabs in paths are escaped.
constexpr std::string_view kHeader = "VelloraRegistry\t1";

// ToText and ParseLine both choose the data's encoding by this test, so changing the set would
// misread files already written.
bool IsStringType(DWORD type) { return type == 1 || type == 2 || type == 6; }

// Covers the field and line separators and the escape mark itself. Bytes from 0x80 up pass
// unchanged, so UTF-8 text stays readable in the file.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%'; }

void AppendEscaped(std::string& out, std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  // The unsigned type keeps the shift and the table index from going negative for bytes above
  // 0x7F. A tab, 0x09, becomes "%09".
  for (unsigned char c : bytes) {
    if (NeedsEscape(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes AppendEscaped; a '%' without two hex digits, or a raw control byte, is damage.
std::optional<std::string> Unescape(std::string_view text, size_t limit) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // Both digits must lie inside the text: "%4" has size 2 and fails at i = 0, while "%41" has
      // size 3 and gives 4 * 16 + 1 = 65, the letter A.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      // Together with the loop's own step this passes all three characters.
      i += 2;
    } else if (c < 0x20 || c == 0x7F) {
      return std::nullopt;
    } else {
      out += static_cast<char>(c);
    }
    // The limit counts decoded bytes, and testing it in the loop stops an overlong field early.
    if (out.size() > limit) return std::nullopt;
  }
  return out;
}

void AppendHex(std::string& out, std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
}

std::optional<std::string> FromHex(std::string_view text, size_t limit) {
  // The size is tested before the reserve, so an overlong field allocates nothing. "0100" has 4
  // digits and gives 2 bytes.
  if (text.size() % 2 != 0 || text.size() / 2 > limit) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return EqualsIgnoreCaseAscii(a, b); }

}  // namespace

// The length does not change, which SubKeyNames relies on when it cuts a name out of the original
// path.
std::string CRegistryStore::Fold(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

bool CRegistryStore::SplitPath(std::string_view path, std::vector<std::string>& names) {
  names.clear();
  if (path.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t end = path.find('\\', start);
    const std::string_view name = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    // The empty-name test refuses leading, trailing and doubled separators: for "A\" the second
    // round starts at the end of the path and finds an empty name.
    if (name.empty() || name.size() > kMaxKeyNameBytes || name.find('\0') != name.npos) return false;
    if (names.size() == kMaxKeyDepth) return false;
    names.emplace_back(name);
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

bool CRegistryStore::IsValidValueName(std::string_view name) {
  // An empty name passes; it stands for the key's default value.
  return name.size() <= kMaxValueNameBytes && name.find('\0') == name.npos;
}

// Builds the map key: "Soft" and "App" give "SOFT\APP", and no names give the root's empty string.
// Names must hold no '\', as SplitPath ensures, or two different paths could coincide.
std::string CRegistryStore::FoldedPath(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += '\\';
    out += Fold(n);
  }
  return out;
}

CRegistryStore::Key* CRegistryStore::FindKey(const std::vector<std::string>& names) {
  // The pointer returned stays good when other keys are added, since map nodes do not move, but
  // not once this key is erased or the store assigned over.
  auto it = keys_.find(FoldedPath(names));
  return it == keys_.end() ? nullptr : &it->second;
}

const CRegistryStore::Key* CRegistryStore::FindKey(const std::vector<std::string>& names) const {
  auto it = keys_.find(FoldedPath(names));
  return it == keys_.end() ? nullptr : &it->second;
}

bool CRegistryStore::KeyExists(const std::vector<std::string>& names) const {
  return FindKey(names) != nullptr;
}

// Walks down from the root and adds each missing level, so a key's parents are always present too.
// Hence a true result means that the last key itself is new.
bool CRegistryStore::CreateKey(const std::vector<std::string>& names) {
  std::string folded, path;
  bool created = false;
  for (const std::string& n : names) {
    if (!folded.empty()) folded += '\\', path += '\\';
    folded += Fold(n);
    auto it = keys_.find(folded);
    if (it == keys_.end()) {
      path += n;
      keys_.emplace(folded, Key{path, {}});
      created = true;
    } else {
      // Takes over the stored spelling of an existing parent. With "Soft" present, creating "SOFT"
      // and "New" stores the path "Soft\New" under "SOFT\NEW".
      path = it->second.path;
    }
  }
  return created;
}

void CRegistryStore::DeleteTree(const std::vector<std::string>& names) {
  if (names.empty()) return;
  const std::string folded = FoldedPath(names);
  keys_.erase(folded);
  // The separator keeps "APPLE" out when "APP" is deleted. The key itself is erased apart from the
  // range, because a name such as "APP 2" sorts between "APP" and "APP\X".
  const std::string prefix = folded + '\\';
  auto it = keys_.lower_bound(prefix);
  while (it != keys_.end() && it->first.starts_with(prefix)) it = keys_.erase(it);
}

std::vector<std::string> CRegistryStore::SubKeyNames(const std::vector<std::string>& names) const {
  std::vector<std::string> out;
  const std::string folded = FoldedPath(names);
  // For the root the prefix is empty and the walk covers the whole map.
  const std::string prefix = folded.empty() ? std::string() : folded + '\\';
  for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.starts_with(prefix); ++it) {
    if (it->first.size() == prefix.size()) continue;  // the root itself
    // A further separator after the prefix marks a deeper descendant, not an immediate sub-key.
    if (it->first.find('\\', prefix.size()) != std::string::npos) continue;
    const std::string& path = it->second.path;
    // Cuts the last name out in its original case. For "SOFT\NEW" with prefix "SOFT\" that is 8 -
    // 5 = 3 characters, so "Soft\New" gives "New".
    out.push_back(path.substr(path.size() - (it->first.size() - prefix.size())));
  }
  return out;
}

bool CRegistryStore::HasSubKeys(const std::vector<std::string>& names) const {
  const std::string folded = FoldedPath(names);
  const std::string prefix = folded.empty() ? std::string() : folded + '\\';
  // Any descendant settles it, so the walk ends at the first one. The size test skips the root's
  // own entry, which an empty prefix also matches.
  for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.starts_with(prefix); ++it)
    if (it->first.size() > prefix.size()) return true;
  return false;
}

const std::vector<RegistryValue>* CRegistryStore::Values(const std::vector<std::string>& names) const {
  const Key* key = FindKey(names);
  return key ? &key->values : nullptr;
}

const RegistryValue* CRegistryStore::FindValue(const std::vector<std::string>& names,
                                               std::string_view valueName) const {
  const Key* key = FindKey(names);
  if (!key) return nullptr;
  for (const RegistryValue& v : key->values)
    if (EqualNoCase(v.name, valueName)) return &v;
  return nullptr;
}

bool CRegistryStore::SetValue(const std::vector<std::string>& names, std::string_view valueName, DWORD type,
                              std::string_view data) {
  Key* key = FindKey(names);
  if (!key) return false;
  // An existing value keeps its place and the spelling of its name; just the type and the data
  // change.
  for (RegistryValue& v : key->values) {
    if (EqualNoCase(v.name, valueName)) {
      v.type = type;
      v.data.assign(data);
      return true;
    }
  }
  key->values.push_back(RegistryValue{std::string(valueName), type, std::string(data)});
  return true;
}

bool CRegistryStore::DeleteValue(const std::vector<std::string>& names, std::string_view valueName) {
  Key* key = FindKey(names);
  if (!key) return false;
  auto it = std::find_if(key->values.begin(), key->values.end(),
                         [&](const RegistryValue& v) { return EqualNoCase(v.name, valueName); });
  if (it == key->values.end()) return false;
  // Later values move up one place, so their order holds but their indexes shift.
  key->values.erase(it);
  return true;
}

std::string CRegistryStore::ToText() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [folded, key] : keys_) {
    // A key without values needs a line of its own or it would be lost on reload. One with values
    // is recreated from their lines.
    if (key.values.empty()) {
      // The root always exists, and its line would be blank.
      if (folded.empty()) continue;
      AppendEscaped(out, key.path);
      out += '\n';
      continue;
    }
    // A value "Size" of type 4 with bytes 01 00 in key "App" gives App, Size, 4 and 0100,
    // separated by tabs.
    for (const RegistryValue& v : key.values) {
      AppendEscaped(out, key.path);
      out += '\t';
      AppendEscaped(out, v.name);
      out += '\t';
      out += std::to_string(v.type);
      out += '\t';
      if (IsStringType(v.type))
        AppendEscaped(out, v.data);
      else
        AppendHex(out, v.data);
      out += '\n';
    }
  }
  return out;
}

// Checks the whole record before it touches the store, so a refused line leaves no half-made key
// behind.
bool CRegistryStore::ParseLine(std::string_view line) {
  if (line.empty() || line == kHeader) return false;
  std::string_view fields[4];
  size_t count = 0, start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    // Reached with four fields stored and a fifth still to come; it also guards the array's end.
    if (count == 4) return false;
    fields[count++] = line.substr(start, tab == line.npos ? line.npos : tab - start);
    if (tab == line.npos) break;
    start = tab + 1;
  }
  if (count != 1 && count != 4) return false;

  // Room for 512 names of 255 bytes, each with a separator: 512 * 256 = 131072 decoded bytes.
  // SplitPath then applies the exact limits.
  const size_t pathLimit = kMaxKeyDepth * (kMaxKeyNameBytes + 1);
  const std::optional<std::string> path = Unescape(fields[0], pathLimit);
  std::vector<std::string> names;
  if (!path || !SplitPath(*path, names)) return false;
  if (count == 1) {
    if (names.empty()) return false;
    CreateKey(names);
    return true;
  }

  const std::optional<std::string> name = Unescape(fields[1], kMaxValueNameBytes);
  if (!name || !IsValidValueName(*name)) return false;
  DWORD type = 0;
  const std::string_view t = fields[2];
  // Ten digits are enough for the largest 32-bit number, 4294967295.
  if (t.empty() || t.size() > 10) return false;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), type);
  // from_chars stops at the first character that is no digit, so "4x" is caught by the end test; a
  // number too large for the type is caught by ec.
  if (ec != std::errc() || end != t.data() + t.size()) return false;
  const std::optional<std::string> data =
      IsStringType(type) ? Unescape(fields[3], kMaxDataBytes) : FromHex(fields[3], kMaxDataBytes);
  if (!data) return false;

  // Must come before SetValue, which fails on a missing key.
  CreateKey(names);
  if (FindValue(names, *name)) return false;  // the first of repeated lines holds
  SetValue(names, *name, type, *data);
  return true;
}

CRegistryStore CRegistryStore::FromText(std::string_view text) {
  CRegistryStore store;
  // Oversized text gives an empty store, with no sign to the caller; Load tests the file's size
  // beforehand.
  if (text.size() > kMaxFileBytes) return store;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its newline.
    if (end == text.npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Accepts CR LF line ends. A CR that belongs to a name or to string data is written as %0D, so
    // a raw one here is not content.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    store.ParseLine(line);
    start = end + 1;
  }
  return store;
}
