// The text of an initialization (INI) file, read and changed with the rules of Windows profile
// files: "[section]" lines open sections; "key=value" lines hold entries; sections and keys
// compare without regard to ASCII case; blanks around names and values are dropped; a value in a
// pair of double or single quotes loses them; lines starting with ';' are comments; lines without
// '=' are ignored; of repeated keys (also across repeated sections) the first holds. Changes
// touch only the lines they concern: the rest of the text, comments and order included, stays
// byte for byte. Bytes are not converted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CIniText {
 public:
  CIniText() = default;
  explicit CIniText(std::string_view bytes);

  // The value of the key, or nothing when the section or the key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets the first occurrence of the key, or adds it at the end of the section's entries, or adds
  // the section at the end of the text. False, with nothing changed, when a name or the value
  // could not be read back as written: line breaks anywhere, ']' in the section, '=' in the key,
  // an empty key or one starting with '[' or ';'.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // Removes every entry of the key in every section of that name; true when something went.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Removes every section of that name with all its lines; true when something went.
  bool DeleteSection(std::string_view section);

  std::string Bytes() const;

 private:
  struct Line {
    std::string text;  // without the line break
    std::string eol;   // "\n", "\r\n", or empty for a last line without a break
  };
  enum class Kind { kBlank, kComment, kSection, kEntry, kOther };
  struct Parsed {
    Kind kind = Kind::kOther;
    std::string_view name;   // section name or key
    std::string_view value;  // entry value, quotes still on
    size_t nameEnd = 0;      // where the key ends in the line's text
  };

  Parsed Classify(size_t index) const;
  std::string NewLineBreak() const;

  std::vector<Line> lines_;
};
