/*
 * Splits INI text into lines that keep their own line breaks, and answers or changes entries by
 * walking those lines from the top. No index is kept: lookups and edits classify the lines afresh
 * and carry a flag telling whether the last header seen names the wanted section, so lines above
 * the first header belong to no section. Edits alter, insert or drop line records, and joining the
 * records again gives the text back.
 */
#include "platform/system/ini_text.h"

#include "platform/base/path.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return EqualsIgnoreCaseAscii(a, b); }

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != s.npos; }

// Takes off one pair at most, and only when both ends carry the same mark. The size check keeps a
// lone quote from counting as both ends.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

// Text that ends in a line break gives no extra empty line, and a last line without a break gets
// an empty eol, so Bytes can rebuild the input exactly. A '\r' that no '\n' follows stays in the
// text.
CIniText::CIniText(std::string_view bytes) {
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t nl = bytes.find('\n', start);
    if (nl == bytes.npos) {
      lines_.push_back(Line{std::string(bytes.substr(start)), ""});
      break;
    }
    std::string_view text = bytes.substr(start, nl - start);
    const bool crlf = !text.empty() && text.back() == '\r';
    if (crlf) text.remove_suffix(1);
    lines_.push_back(Line{std::string(text), crlf ? "\r\n" : "\n"});
    start = nl + 1;
  }
}

// The views in the result point into the line's own text, so they hold only until that line is
// changed, moved or erased.
CIniText::Parsed CIniText::Classify(size_t index) const {
  std::string_view text = lines_[index].text;
  size_t offset = 0;
  // Without this skip a header on the first line would not begin with '[' and its section would be
  // missed.
  if (index == 0 && text.starts_with(kUtf8Bom)) offset = kUtf8Bom.size();
  while (offset < text.size() && IsBlank(text[offset])) ++offset;
  const std::string_view rest = Trim(text.substr(offset));

  Parsed p;
  if (rest.empty()) {
    p.kind = Kind::kBlank;
  } else if (rest.front() == ';') {
    p.kind = Kind::kComment;
  } else if (rest.front() == '[') {
    // A header without its closing bracket still opens a section named by the rest of the line.
    const size_t close = rest.rfind(']');
    p.kind = Kind::kSection;
    // The last ']' ends the name and what follows it is ignored: "[ab] x" has close 3, so the name
    // is 2 characters long.
    p.name = Trim(rest.substr(1, close == rest.npos ? rest.npos : close - 1));
  } else if (const size_t eq = rest.find('='); eq != rest.npos) {
    p.kind = Kind::kEntry;
    p.name = Trim(rest.substr(0, eq));
    p.value = Trim(rest.substr(eq + 1));
    // Counted in the untrimmed text, so a byte order mark and indentation are included: "  Key =
    // 5" has offset 2 and nameEnd 5.
    p.nameEnd = offset + p.name.size();
  } else {
    p.kind = Kind::kOther;
  }
  return p;
}

std::optional<std::string> CIniText::Get(std::string_view section, std::string_view key) const {
  section = Trim(section);
  key = Trim(key);
  // Each header sets this flag anew, so a later section of the same name is searched too.
  bool inSection = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Parsed p = Classify(i);
    if (p.kind == Kind::kSection)
      inSection = EqualNoCase(p.name, section);
    else if (inSection && p.kind == Kind::kEntry && EqualNoCase(p.name, key))
      return std::string(Unquote(p.value));
  }
  return std::nullopt;
}

std::string CIniText::NewLineBreak() const {
  for (const Line& line : lines_)
    if (!line.eol.empty()) return line.eol;
  return "\r\n";
}

bool CIniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (HasLineBreak(section) || section.find(']') != section.npos) return false;
  if (key.empty() || HasLineBreak(key) || key.find('=') != key.npos || key.front() == '[' ||
      key.front() == ';')
    return false;
  if (HasLineBreak(value)) return false;

  const std::string eol = NewLineBreak();
  std::optional<size_t> firstSection;  // where the first section of that name's entries end
  bool inSection = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Parsed p = Classify(i);
    if (p.kind == Kind::kSection) {
      inSection = EqualNoCase(p.name, section);
      if (inSection && !firstSection) firstSection = i;
      continue;
    }
    if (inSection && p.kind == Kind::kEntry && EqualNoCase(p.name, key)) {
      // Keeps indentation, key and line break but drops blanks around '=' and old quotes: "  Key =
      // 5" set to 7 becomes "  Key=7".
      lines_[i].text = lines_[i].text.substr(0, p.nameEnd) + "=" + std::string(value);
      return true;
    }
  }

  const std::string entry = std::string(key) + "=" + std::string(value);
  if (firstSection) {
    // Finds the section's last line that is not blank, so the new entry lands before the blank
    // lines that separate it from the next header. In "[A]", "x=1", "", "[B]" last becomes 1 and
    // the entry goes in at index 2.
    size_t last = *firstSection;
    for (size_t i = last + 1; i < lines_.size(); ++i) {
      const Kind kind = Classify(i).kind;
      if (kind == Kind::kSection) break;
      if (kind != Kind::kBlank) last = i;
    }
    // A final line without a break would otherwise run together with the new entry.
    if (lines_[last].eol.empty()) lines_[last].eol = eol;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last) + 1, Line{entry, eol});
    return true;
  }

  if (!lines_.empty()) {
    if (lines_.back().eol.empty()) lines_.back().eol = eol;
    if (Classify(lines_.size() - 1).kind != Kind::kBlank) lines_.push_back(Line{"", eol});
  }
  std::string header(1, '[');
  header.append(section).push_back(']');
  lines_.push_back(Line{std::move(header), eol});
  lines_.push_back(Line{entry, eol});
  return true;
}

bool CIniText::DeleteKey(std::string_view section, std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  bool inSection = false, removed = false;
  for (size_t i = 0; i < lines_.size();) {
    const Parsed p = Classify(i);
    if (p.kind == Kind::kSection) inSection = EqualNoCase(p.name, section);
    if (inSection && p.kind == Kind::kEntry && EqualNoCase(p.name, key)) {
      // The next line moves into index i, so i must not advance here.
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    } else {
      ++i;
    }
  }
  return removed;
}

bool CIniText::DeleteSection(std::string_view section) {
  section = Trim(section);
  bool inSection = false, removed = false;
  std::vector<Line> kept;
  kept.reserve(lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Parsed p = Classify(i);
    if (p.kind == Kind::kSection) inSection = EqualNoCase(p.name, section);
    // A section runs from its header to the next header, comments and blank lines included. The
    // name is compared before the line is moved, because p.name points into its text.
    if (inSection)
      removed = true;
    else
      kept.push_back(std::move(lines_[i]));
  }
  lines_ = std::move(kept);
  return removed;
}

std::string CIniText::Bytes() const {
  std::string out;
  for (const Line& line : lines_) out += line.text + line.eol;
  return out;
}
