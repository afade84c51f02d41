#include "platform/base/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/base/codec.h"

namespace {

// A byte that does not begin a valid UTF-8 sequence stands for itself, outside the Unicode range, so
// that names in other encodings still compare byte by byte.
constexpr char32_t kRawByteBase = 0x110000;

// Decodes one character at text[i] and advances i past it.
char32_t DecodeChar(std::string_view text, size_t& i) {
  char32_t cp;
  const size_t len = DecodeUtf8(text, i, cp);
  if (len == 0) return kRawByteBase + static_cast<unsigned char>(text[i++]);
  i += len;
  return cp;
}

// Lower-case form of the cased letters file names commonly hold: ASCII, Latin-1, Latin Extended-A,
// Greek, Cyrillic and the full-width Latin letters of Japanese text. Other characters are unchanged.
char32_t FoldCase(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return 's';
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x131 || c == 0x138 || c == 0x149) return c;
    if (oddUpper) return (c & 1) ? c + 1 : c;
    return (c & 1) ? c : c + 1;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c == 0x3C2) return 0x3C3;  // final sigma
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  return c;
}

std::u32string Folded(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out.push_back(FoldCase(DecodeChar(text, i)));
  return out;
}

// '*' and '?' matching with one backtracking point: linear for patterns with a single star, and
// never worse than name length times pattern length.
bool WildMatch(const std::u32string& s, const std::u32string& p) {
  size_t si = 0, pi = 0;
  size_t starP = std::u32string::npos, starS = 0;
  while (si < s.size()) {
    if (pi < p.size() && p[pi] == U'*') {
      starP = pi++;
      starS = si;
    } else if (pi < p.size() && (p[pi] == U'?' || p[pi] == s[si])) {
      ++si, ++pi;
    } else if (starP != std::u32string::npos) {
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  return pi == p.size();
}

bool LinkExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool IsDrivePath(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) &&
         (p.size() == 2 || IsPathSeparator(p[2]));
}

// The entry of folder whose name equals name ignoring case; the smallest such name when several
// differ only in case, so the choice does not depend on the listing order. Empty when there is none.
std::string FindNameIgnoringCase(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return {};
  const std::u32string want = Folded(name);
  std::string best;
  while (const dirent* e = readdir(dir)) {
    const std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    if (Folded(entry) == want && (best.empty() || entry < best)) best = entry;
  }
  closedir(dir);
  return best;
}

}  // namespace

size_t LastPathSeparator(std::string_view path) { return path.find_last_of("\\/"); }

std::string PathFolderPart(std::string_view path) {
  const size_t sep = LastPathSeparator(path);
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep));
}

std::string PathFilePart(std::string_view path) {
  const size_t sep = LastPathSeparator(path);
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string PathExtension(std::string_view path) {
  const size_t sep = LastPathSeparator(path);
  const size_t start = sep == std::string_view::npos ? 0 : sep + 1;
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < start) return {};
  return std::string(path.substr(dot + 1));
}

std::string PathWithoutExtension(std::string_view path) {
  const size_t sep = LastPathSeparator(path);
  const size_t start = sep == std::string_view::npos ? 0 : sep + 1;
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < start) return std::string(path);
  return std::string(path.substr(0, dot));
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  return out;
}

bool HasExtension(std::string_view path, std::string_view ext) {
  if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
  const size_t sep = LastPathSeparator(path);
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return false;
  return ToUpperAscii(path.substr(dot + 1)) == ToUpperAscii(ext);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  const size_t folderSep = LastPathSeparator(folder);
  const char sep = folderSep == std::string_view::npos ? '/' : folder[folderSep];
  while (!name.empty() && IsPathSeparator(name.front())) name.remove_prefix(1);
  // A folder that is only separators is the root: keep it whole.
  size_t end = folder.size();
  while (end > 1 && IsPathSeparator(folder[end - 1])) --end;
  std::string out(folder.substr(0, end));
  if (!IsPathSeparator(out.back())) out.push_back(sep);
  out.append(name);
  return out;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

bool MatchPattern(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return false;
  const std::u32string s = Folded(name);
  if (WildMatch(s, Folded(pattern))) return true;
  // A trailing ".*" may also match nothing at all, as an empty extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
    return WildMatch(s, Folded(pattern.substr(0, pattern.size() - 2)));
  return false;
}

std::string AbsolutePath(std::string_view path) {
  if (path.empty() || IsPathSeparator(path.front()) || IsDrivePath(path)) return std::string(path);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  if (ec) return std::string(path);
  return std::filesystem::path(JoinPath(folder.string(), path)).lexically_normal().string();
}

std::string ResolvePath(std::string_view path) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.empty() || IsDrivePath(p) || LinkExists(p)) return p;

  // Walk the components; out always holds the resolved prefix, ending in '/' once it has any folder.
  std::string out;
  size_t i = 0;
  while (i < p.size() && p[i] == '/') out.push_back(p[i++]);
  while (i < p.size()) {
    const size_t end = std::min(p.find('/', i), p.size());
    const std::string_view comp = std::string_view(p).substr(i, end - i);
    std::string candidate = out + std::string(comp);
    if (comp != "." && comp != ".." && !LinkExists(candidate)) {
      const std::string found = FindNameIgnoringCase(out.empty() ? "." : out, comp);
      if (found.empty()) return out + p.substr(i);
      candidate = out + found;
    }
    out = std::move(candidate);
    i = end;
    while (i < p.size() && p[i] == '/') out.push_back(p[i++]);
  }
  return out;
}
