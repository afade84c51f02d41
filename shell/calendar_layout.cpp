#include "shell/calendar_layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/archive/file.h"
#include "platform/base/codec.h"
#include "platform/base/path.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"

namespace {

constexpr UINT kFileNotFound = 59498;
// Lines come in pieces of at most this many characters; the rest of a longer line is the next line.
constexpr size_t kPieceChars = 99;

// The decoded text as the pieces a line reader of 99 characters gives, CR LF ends read as LF.
class LayoutLines {
 public:
  explicit LayoutLines(std::string_view bytes) {
    std::string text = DecodeAnsiText(bytes);
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::string line;
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      char32_t ch = 0;
      size_t n = DecodeUtf8(text, i, ch);
      if (n == 0) n = 1;  // never: the text was decoded into valid UTF-8
      line.append(text, i, n);
      i += n;
      ++chars;
      if (ch == U'\n' || chars == kPieceChars) {
        pieces_.push_back(std::move(line));
        line.clear();
        chars = 0;
      }
    }
    if (!line.empty()) pieces_.push_back(std::move(line));
  }

  // The next piece, or null at the end.
  const std::string* Next() { return next_ < pieces_.size() ? &pieces_[next_++] : nullptr; }

 private:
  std::vector<std::string> pieces_;
  size_t next_ = 0;
};

// Characters, not bytes: a piece of one character (a line feed alone) before a keyword is skipped.
size_t CharCount(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// atoi's reading, the value held at the ends of the integer range instead of overflowing.
LONG ReadDecimal(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && IsCSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 + (s[i] - '0');
    if (value > int64_t{INT_MAX} + 1) value = int64_t{INT_MAX} + 1;
  }
  if (negative) value = -value;
  return static_cast<LONG>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

LONG ReadLayoutNumber(LayoutLines& lines) {
  for (const std::string* line = lines.Next(); line; line = lines.Next())
    if (line->empty() || (*line)[0] != '#') return ReadDecimal(*line);
  return 0;
}

int ReadLayoutKeyword(LayoutLines& lines) {
  for (const std::string* line = lines.Next(); line; line = lines.Next()) {
    if ((*line)[0] == '#' || CharCount(*line) <= 1) continue;
    std::string_view word(*line);
    if (word.back() == '\n') word.remove_suffix(1);
    if (word == "left") return 0;
    if (word == "right") return 1;
    if (word == "center") return 2;
    return 0;
  }
  return 0;
}

LONG Clamp(LONG value, LONG low, LONG high) { return std::clamp(value, low, high); }

// A size, position and colour: seven numbers, the size at least 1 mm, the position on the page.
void ReadLayoutSizePosColour(LayoutLines& lines, SIZE* pSize, POINT* pPos, COLORREF* pColor) {
  pSize->cx = Clamp(ReadLayoutNumber(lines), 1, kCalendarLayoutMaxMm);
  pSize->cy = Clamp(ReadLayoutNumber(lines), 1, kCalendarLayoutMaxMm);
  pPos->x = Clamp(ReadLayoutNumber(lines), 0, kCalendarLayoutMaxMm);
  pPos->y = Clamp(ReadLayoutNumber(lines), 0, kCalendarLayoutMaxMm);
  const auto component = [&lines] { return static_cast<COLORREF>(ReadLayoutNumber(lines)) & 0xFF; };
  const COLORREF red = component();
  const COLORREF green = component();
  const COLORREF blue = component();
  *pColor = red | green << 8 | blue << 16;
}

}  // namespace

CalendarLayout ParseCalendarLayout(std::string_view bytes) {
  LayoutLines lines(bytes.substr(0, kCalendarLayoutMaxBytes));
  CalendarLayout l;
  l.yearAlign = ReadLayoutKeyword(lines);
  ReadLayoutSizePosColour(lines, &l.yearSize, &l.yearPos, &l.yearColor);
  l.monthAlign = ReadLayoutKeyword(lines);
  ReadLayoutSizePosColour(lines, &l.monthSize, &l.monthPos, &l.monthColor);
  l.nameAlign = ReadLayoutKeyword(lines);
  ReadLayoutSizePosColour(lines, &l.nameSize, &l.namePos, &l.nameColor);
  ReadLayoutSizePosColour(lines, &l.daySize, &l.dayOrigin, &l.dayColor);
  l.dayStep.cx = Clamp(ReadLayoutNumber(lines), 1, kCalendarLayoutMaxMm * 10);
  l.dayStep.cy = Clamp(ReadLayoutNumber(lines), 1, kCalendarLayoutMaxMm * 10);
  return l;
}

BOOL ReadCalendarLayout(const std::string& path, CalendarLayout* pLayout) {
  std::string bytes;
  bool opened = false;
  // Only a plain file: a folder or a pipe is no layout, and reading a pipe could wait for ever.
  std::error_code ec;
  if (std::filesystem::is_regular_file(ResolvePath(path), ec)) {
    CFile file;
    if (file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
      try {
        bytes.resize(kCalendarLayoutMaxBytes);
        bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
        opened = true;
      } catch (const CException&) {
      }
      file.Abort();
    }
  }
  if (!opened) {
    AfxMessageBox(LoadResString(kFileNotFound), MB_OK);
    return FALSE;
  }
  *pLayout = ParseCalendarLayout(bytes);
  return TRUE;
}

BOOL ReadCalendarLayout(const std::string& path, SIZE* pYearSize, POINT* pYearPos, COLORREF* pYearColor,
                        SIZE* pMonthSize, POINT* pMonthPos, COLORREF* pMonthColor, SIZE* pNameSize,
                        POINT* pNamePos, COLORREF* pNameColor, SIZE* pDaySize, POINT* pDayOrigin,
                        COLORREF* pDayColor, SIZE* pDayStep, int* pYearAlign, int* pMonthAlign,
                        int* pNameAlign) {
  CalendarLayout l;
  if (!ReadCalendarLayout(path, &l)) return FALSE;
  const auto put = [](auto* p, const auto& v) {
    if (p) *p = v;
  };
  put(pYearSize, l.yearSize);
  put(pYearPos, l.yearPos);
  put(pYearColor, l.yearColor);
  put(pMonthSize, l.monthSize);
  put(pMonthPos, l.monthPos);
  put(pMonthColor, l.monthColor);
  put(pNameSize, l.nameSize);
  put(pNamePos, l.namePos);
  put(pNameColor, l.nameColor);
  put(pDaySize, l.daySize);
  put(pDayOrigin, l.dayOrigin);
  put(pDayColor, l.dayColor);
  put(pDayStep, l.dayStep);
  put(pYearAlign, l.yearAlign);
  put(pMonthAlign, l.monthAlign);
  put(pNameAlign, l.nameAlign);
  return TRUE;
}
