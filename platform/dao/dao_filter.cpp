/*
 * Compiles the text of a record filter into a tree and tests table rows against it. Filter::Parse
 * runs a recursive-descent parser over a lexer; the nodes land in one vector and refer to each
 * other by index, with column names already resolved to column numbers. Matches and Select then
 * walk the tree for each row, using three-valued logic in which a null result does not select the
 * row. Errors leave as DAO exceptions, from parsing for bad syntax or unknown fields and from
 * evaluation for values that cannot be compared. The date helpers serve both date literals and
 * texts compared with numbers.
 */
#include "platform/dao/dao_filter.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/dao/dao.h"

namespace dao {

// ---- dates ------------------------------------------------------------------------------

bool MakeOleDate(int year, int month, int day, int hour, int minute, int second, double& date) {
  using namespace std::chrono;
  // A refused date leaves `date` untouched, which lets ParseDateLiteral try a second reading with
  // the same variable.
  if (year < 100 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59)
    return false;
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day)}};
  if (!ymd.ok()) return false;
  // Day 0 of the date numbers; 31 December 1899 is 1 and 29 December 1899 is -1.
  static const sys_days kEpoch = sys_days{std::chrono::year{1899} / December / 30};
  double days = static_cast<double>((sys_days{ymd} - kEpoch).count());
  double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
  // Before the epoch the time of day still counts forward from the (negative) day.
  date = days < 0 ? days - frac : days + frac;
  return true;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
// Folds ASCII letters only; other bytes must be equal. Keywords and column names are compared this
// way, while text values go through CompareText.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Reads up to `maxDigits` digits; false when there are none.
bool ReadNumber(std::string_view s, size_t& i, int& value, int& digits) {
  value = 0;
  digits = 0;
  // Nine digits at most, so that the value fits an int. Digits beyond that stay unread, and the
  // caller then fails where it expects a separator or the end.
  while (i < s.size() && IsDigit(s[i]) && digits < 9) {
    value = value * 10 + (s[i] - '0');
    ++i;
    ++digits;
  }
  return digits > 0;
}

void SkipSpaces(std::string_view s, size_t& i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
}

// Reads h:mm or h:mm:ss with an optional AM or PM and leaves `i` behind it. Without AM or PM the
// fields are not range-checked here; the callers do that, directly or through MakeOleDate.
bool ParseTime(std::string_view s, size_t& i, int& h, int& m, int& sec) {
  int d = 0;
  if (!ReadNumber(s, i, h, d) || i >= s.size() || s[i] != ':') return false;
  ++i;
  if (!ReadNumber(s, i, m, d)) return false;
  sec = 0;
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (!ReadNumber(s, i, sec, d)) return false;
  }
  SkipSpaces(s, i);
  if (i + 1 < s.size() && (Lower(s[i]) == 'a' || Lower(s[i]) == 'p') && Lower(s[i + 1]) == 'm') {
    if (h < 1 || h > 12) return false;
    bool pm = Lower(s[i]) == 'p';
    // The remainder makes 12 AM hour 0 and 12 PM hour 12, while 3 PM becomes 15.
    h = h % 12 + (pm ? 12 : 0);
    i += 2;
  }
  return true;
}

int FullYear(int year, int digits) {
  // Years of one or two digits fall between 1930 and 2029: 29 is 2029 and 30 is 1930.
  if (digits <= 2) return year < 30 ? 2000 + year : 1900 + year;
  return year;
}

}  // namespace

// Accepts a time, a date, or a date followed by a time, and must use up the whole text apart from
// surrounding spaces. `date` is written only on success.
bool ParseDateLiteral(std::string_view s, double& date) {
  size_t i = 0;
  SkipSpaces(s, i);
  int h = 0, mi = 0, sec = 0;
  // A time alone is a time on the epoch's day.
  {
    // Looks ahead with a copy of the position, so that a date can still be read from its first
    // number.
    size_t j = i;
    int v, d;
    if (ReadNumber(s, j, v, d) && j < s.size() && s[j] == ':') {
      if (!ParseTime(s, i, h, mi, sec)) return false;
      SkipSpaces(s, i);
      if (i != s.size() || h > 23 || mi > 59 || sec > 59) return false;
      date = (h * 3600 + mi * 60 + sec) / 86400.0;
      return true;
    }
  }
  int a, b, c, da, db, dc;
  if (!ReadNumber(s, i, a, da) || i >= s.size() || (s[i] != '/' && s[i] != '-')) return false;
  char sep = s[i++];
  // Both separators must be the same, so 1/2-2020 is refused.
  if (!ReadNumber(s, i, b, db) || i >= s.size() || s[i] != sep) return false;
  ++i;
  if (!ReadNumber(s, i, c, dc)) return false;
  int year, month, day;
  // Three or more digits in front mean year, month, day, as in 2020-02-13; otherwise the order is
  // month, day, year.
  if (da >= 3) {  // year first
    year = a, month = b, day = c;
  } else {
    year = FullYear(c, dc);
    month = a, day = b;
  }
  size_t afterDate = i;
  SkipSpaces(s, i);
  if (i < s.size()) {
    // At least one space has to stand between the date and the time.
    if (i == afterDate || !ParseTime(s, i, h, mi, sec)) return false;
    SkipSpaces(s, i);
    if (i != s.size()) return false;
  }
  // For 13/2/2020 this first try fails on month 13, and the second one below yields 13 February
  // 2020.
  if (MakeOleDate(year, month, day, h, mi, sec, date)) return true;
  // The engine reads a first number that cannot be a month as the day.
  if (da < 3 && MakeOleDate(year, b, a, h, mi, sec, date)) return true;
  return false;
}

// ---- values and text --------------------------------------------------------------------

namespace {

// A value during evaluation. `str` does not own its characters, so whatever holds the text must
// outlive the Val.
struct Val {
  enum Kind : uint8_t { kNull, kNum, kStr } kind = kNull;
  double num = 0;
  std::string_view str;
};

Val Null() { return {}; }
Val Num(double d) { return {Val::kNum, d, {}}; }
// True is -1, as in the engine, so a yes/no result can be compared with a number; Truth takes any
// nonzero number as true.
Val Bool(bool b) { return Num(b ? -1 : 0); }

// The next code point of UTF-8 text; a stray byte stands for itself in a private range.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  // A continuation byte without a lead, or a sequence cut off by the end, uses up one byte only,
  // so reading resumes at the very next byte.
  if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return 0xDC00 + c;
  }
  // The mask keeps the payload bits of the lead byte. For C3 A9 that is 3, and the loop makes it 3
  // * 64 + 0x29 = 0xE9.
  char32_t cp = c & (0x3F >> (len - 1));
  for (int k = 1; k < len; ++k) {
    unsigned char t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return 0xDC00 + c;
    }
    cp = (cp << 6) | (t & 0x3F);
  }
  i += static_cast<size_t>(len);
  return cp;
}

// Case folding for the letters of the scripts a label database holds.
char32_t Fold(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F))
    return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178) {
    // Capital and small letter alternate in this block, but the parity of the capital changes:
    // U+0100 is a capital with an even code, U+0139 one with an odd code. The code points excluded
    // above do not have their partner right beside them.
    bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if (evenUpper ? c % 2 == 0 : c % 2 == 1) return c + 1;
    return c;
  }
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // full-width Latin capitals
  return c;
}

// Orders texts by folded code point, not by the collation of a language. When one text is the
// beginning of the other, the shorter one comes first.
int CompareText(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t x = Fold(NextCodePoint(a, i)), y = Fold(NextCodePoint(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

// A text taken as a number where the engine compares it with one: a number, or a date.
bool TextToNumber(std::string_view s, double& out) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  if (b == e) return false;
  std::string t(s.substr(b, e - b));
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  if (end && *end == '\0' && std::isfinite(out)) {
    // strtod also reads hexadecimal, infinities and "nan"; the engine does not.
    for (char c : t)
      if (!(IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    return true;
  }
  // A date such as 2/13/2020 gets here because strtod stops at the first slash.
  return ParseDateLiteral(t, out);
}

// Thrown while a row is evaluated, so a single unreadable value ends the whole Select.
[[noreturn]] void Mismatch() { AfxThrowDaoException(DAO_TYPE_MISMATCH, "data type mismatch in the filter"); }

// LIKE patterns, compiled.
struct PatternItem {
  enum Kind : uint8_t { any, one, digit, ch, set } kind;
  bool negate = false;
  char32_t c = 0;
  std::vector<std::pair<char32_t, char32_t>> ranges;
};

// Translates a pattern into items: * for any run, ? for one character, # for a digit, [...] for a
// set and [!...] for its complement. False means an unclosed set or a backward range, and `out` is
// then only partly filled.
bool CompilePattern(std::string_view p, std::vector<PatternItem>& out) {
  out.clear();
  size_t i = 0;
  while (i < p.size()) {
    char32_t c = NextCodePoint(p, i);
    PatternItem item{};
    if (c == '*') {
      item.kind = PatternItem::any;
      // Adjacent stars match the same as one, so they are merged and LikeMatch has fewer places to
      // retry.
      if (!out.empty() && out.back().kind == PatternItem::any) continue;
    } else if (c == '?') {
      item.kind = PatternItem::one;
    } else if (c == '#') {
      item.kind = PatternItem::digit;
    } else if (c == '[') {
      item.kind = PatternItem::set;
      if (i < p.size() && p[i] == '!') {
        item.negate = true;
        ++i;
      }
      bool closed = false;
      while (i < p.size()) {
        char32_t lo = NextCodePoint(p, i);
        if (lo == ']') {
          closed = true;
          break;
        }
        char32_t hi = lo;
        // A hyphen right before the closing bracket is an ordinary character, so [a-] holds a and
        // the hyphen.
        if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
          ++i;
          hi = NextCodePoint(p, i);
          if (hi < lo) return false;  // the engine refuses a range that runs backwards
        }
        item.ranges.emplace_back(Fold(lo), Fold(hi));
        if (lo != hi) item.ranges.emplace_back(lo, hi);  // ranges of capitals stay reachable
      }
      if (!closed) return false;
    } else {
      item.kind = PatternItem::ch;
      item.c = Fold(c);
    }
    out.push_back(std::move(item));
  }
  return true;
}

// Expects `c` already folded, as LikeMatch supplies it. The star is not handled here, because it
// matches a run and not one character.
bool ItemMatches(const PatternItem& item, char32_t c) {
  switch (item.kind) {
    case PatternItem::one:
      return true;
    case PatternItem::digit:
      return c >= '0' && c <= '9';
    case PatternItem::ch:
      return item.c == c;
    case PatternItem::set: {
      bool in = false;
      for (const auto& [lo, hi] : item.ranges)
        if (c >= lo && c <= hi) in = true;
      return in != item.negate;
    }
    default:
      return false;
  }
}

// Matches the whole subject, not a part of it. On a mismatch it returns to the latest star and
// lets that star take one more character. With *ab against abab, the first ab uses up the pattern
// too early, so the star grows to cover ab and the second ab matches.
bool LikeMatch(std::string_view subject, const std::vector<PatternItem>& pat) {
  // Reused between calls on the same thread to save an allocation for each row.
  thread_local std::u32string s;
  s.clear();
  for (size_t i = 0; i < subject.size();) s.push_back(Fold(NextCodePoint(subject, i)));
  size_t i = 0, p = 0, mark = 0;
  size_t star = SIZE_MAX;
  const size_t n = s.size(), m = pat.size();
  while (i < n) {
    if (p < m && pat[p].kind == PatternItem::any) {
      // `star` remembers which item to return to and `mark` where the text after its run begins;
      // the star starts out matching nothing.
      star = p++;
      mark = i;
    } else if (p < m && ItemMatches(pat[p], s[i])) {
      ++i;
      ++p;
    } else if (star != SIZE_MAX) {
      p = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (p < m && pat[p].kind == PatternItem::any) ++p;
  return p == m;
}

// Fifteen significant digits hide binary rounding, so 0.1 is matched by LIKE as 0.1.
std::string NumberText(double d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

}  // namespace

// ---- the tree ---------------------------------------------------------------------------

enum class Op : uint8_t {
  lit,
  field,
  neg,
  notOp,
  andOp,
  orOp,
  eq,
  ne,
  lt,
  gt,
  le,
  ge,
  like,
  notLike,
  isNull,
  isNotNull
};

// One node of the tree. Operands are indices and not pointers, because the vector moves its nodes
// as it grows; they are added before their parent, so an operand has the lower index.
struct FilterNode {
  Op op = Op::lit;
  int a = -1, b = -1;  // operand nodes
  int column = -1;
  Val value;  // a literal (its text in `text`)
  std::string text;
  std::vector<PatternItem> pattern;  // a literal LIKE pattern, compiled
  bool compiled = false;
};

// Owns the nodes of one parsed filter. Evaluation only reads it.
struct FilterProgram {
  std::vector<FilterNode> nodes;
  int root = -1;
};

namespace {

// Reads a cell as a value. Currency is stored in ten-thousandths, so 123400 becomes 12.34 and
// compares directly with a number in the filter.
Val FieldValue(const Table& t, int col, uint32_t row) {
  size_t c = static_cast<size_t>(col);
  if (t.IsNull(c, row)) return Null();
  short type = t.columns[c].type;
  switch (KindOf(type)) {
    case CellKind::integer: {
      int64_t v = t.Int(c, row);
      return Num(type == dbCurrency ? static_cast<double>(v) / 10000.0 : static_cast<double>(v));
    }
    case CellKind::real:
      return Num(t.Real(c, row));
    default:
      return {Val::kStr, 0, t.Str(c, row)};
  }
}

// False, true and null, the three results a condition can have.
enum class Tri : uint8_t { f, t, n };

// Text counts as a condition only if it reads as a number or date; otherwise the evaluation stops
// with a type mismatch.
Tri Truth(const Val& v) {
  if (v.kind == Val::kNull) return Tri::n;
  double d = v.num;
  if (v.kind == Val::kStr && !TextToNumber(v.str, d)) Mismatch();
  return d != 0 ? Tri::t : Tri::f;
}

Val FromTri(Tri t) { return t == Tri::n ? Null() : Bool(t == Tri::t); }

// Computes nodes for a given row. It holds references only, so the program and the table must
// outlive it.
class Evaluator {
 public:
  Evaluator(const FilterProgram& p, const Table& t) : m_p(p), m_t(t) {}

  Val Eval(int index, uint32_t row) const {
    const FilterNode& n = m_p.nodes[static_cast<size_t>(index)];
    switch (n.op) {
      case Op::lit:
        // The view is made anew from the node's own text at each evaluation, since a view stored
        // at parse time would dangle once the node moved.
        return n.value.kind == Val::kStr ? Val{Val::kStr, 0, n.text} : n.value;
      case Op::field:
        return FieldValue(m_t, n.column, row);
      case Op::neg: {
        Val v = Eval(n.a, row);
        if (v.kind == Val::kNull) return v;
        double d = v.num;
        if (v.kind == Val::kStr && !TextToNumber(v.str, d)) Mismatch();
        return Num(-d);
      }
      case Op::notOp: {
        Tri t = Truth(Eval(n.a, row));
        // NOT leaves null as null, so a row with a null field is selected neither by a comparison
        // nor by its negation.
        return FromTri(t == Tri::n ? Tri::n : t == Tri::t ? Tri::f : Tri::t);
      }
      case Op::andOp: {
        Tri x = Truth(Eval(n.a, row));
        // False decides AND even if the other side is null. The right side is then not evaluated,
        // and a mismatch in it is not raised.
        if (x == Tri::f) return Bool(false);
        Tri y = Truth(Eval(n.b, row));
        if (y == Tri::f) return Bool(false);
        return FromTri(x == Tri::t && y == Tri::t ? Tri::t : Tri::n);
      }
      case Op::orOp: {
        Tri x = Truth(Eval(n.a, row));
        // The mirror image of AND: true decides, so NULL OR TRUE is true while NULL OR FALSE stays
        // null.
        if (x == Tri::t) return Bool(true);
        Tri y = Truth(Eval(n.b, row));
        if (y == Tri::t) return Bool(true);
        return FromTri(x == Tri::f && y == Tri::f ? Tri::f : Tri::n);
      }
      case Op::isNull:
        // The null tests give true or false, never null, which makes them the way to select rows
        // by a missing value.
        return Bool(Eval(n.a, row).kind == Val::kNull);
      case Op::isNotNull:
        return Bool(Eval(n.a, row).kind != Val::kNull);
      case Op::like:
      case Op::notLike: {
        Val s = Eval(n.a, row);
        if (s.kind == Val::kNull) return Null();
        // Declared outside the block below because s.str points into it until the match is done.
        std::string numberText;
        if (s.kind == Val::kNum) {
          numberText = NumberText(s.num);
          s.str = numberText;
        }
        bool match;
        // Literal patterns were compiled by the parser. Others, such as a pattern taken from a
        // field, can differ by row and are compiled here each time.
        if (n.compiled) {
          match = LikeMatch(s.str, n.pattern);
        } else {
          Val p = Eval(n.b, row);
          if (p.kind == Val::kNull) return Null();
          std::string patText = p.kind == Val::kNum ? NumberText(p.num) : std::string(p.str);
          std::vector<PatternItem> pat;
          if (!CompilePattern(patText, pat)) AfxThrowDaoException(DAO_SYNTAX_ERROR, "invalid pattern");
          match = LikeMatch(s.str, pat);
        }
        return Bool(match != (n.op == Op::notLike));
      }
      default:
        return Compare(n.op, Eval(n.a, row), Eval(n.b, row));
    }
  }

 private:
  // Two texts compare as text, so '10' comes before '9'; if either side is a number, both are
  // compared as numbers and 10 is greater than 9.
  static Val Compare(Op op, const Val& x, const Val& y) {
    // Comes before any conversion: a comparison with null is null, so [F] = NULL selects no row,
    // and unreadable text on the other side raises no error.
    if (x.kind == Val::kNull || y.kind == Val::kNull) return Null();
    int c;
    if (x.kind == Val::kStr && y.kind == Val::kStr) {
      c = CompareText(x.str, y.str);
    } else {
      double a = x.num, b = y.num;
      if (x.kind == Val::kStr && !TextToNumber(x.str, a)) Mismatch();
      if (y.kind == Val::kStr && !TextToNumber(y.str, b)) Mismatch();
      c = a < b ? -1 : a > b ? 1 : 0;
    }
    switch (op) {
      case Op::eq:
        return Bool(c == 0);
      case Op::ne:
        return Bool(c != 0);
      case Op::lt:
        return Bool(c < 0);
      case Op::gt:
        return Bool(c > 0);
      case Op::le:
        return Bool(c <= 0);
      default:
        return Bool(c >= 0);
    }
  }

  const FilterProgram& m_p;
  const Table& m_t;
};

// ---- the parser -------------------------------------------------------------------------

enum class Tok : uint8_t { end, name, word, number, string, date, op, lparen, rparen };

// A token owns its text, with brackets and quotes already removed. Both numbers and dates arrive
// in `num`.
struct Token {
  Tok kind = Tok::end;
  std::string text;  // name, word, string, op
  double num = 0;
};

// Does not return, which is why the lexer and parser can end a branch with it and need no value
// there.
[[noreturn]] void Syntax(const char* why) { AfxThrowDaoException(DAO_SYNTAX_ERROR, why); }

class Lexer {
 public:
  explicit Lexer(std::string_view s) : m_s(s) {}

  Token Next() {
    while (m_i < m_s.size() && IsSpace(m_s[m_i])) ++m_i;
    Token t;
    // At the end of the text each further call gives the end token again.
    if (m_i >= m_s.size()) return t;
    char c = m_s[m_i];
    if (c == '(' || c == ')') {
      ++m_i;
      t.kind = c == '(' ? Tok::lparen : Tok::rparen;
      return t;
    }
    if (c == '[') {
      size_t close = m_s.find(']', m_i + 1);
      if (close == std::string_view::npos) Syntax("unclosed bracket");
      t.kind = Tok::name;
      t.text = std::string(m_s.substr(m_i + 1, close - m_i - 1));
      if (t.text.empty()) Syntax("empty name");
      m_i = close + 1;
      return t;
    }
    if (c == '"' || c == '\'') {
      t.kind = Tok::string;
      ++m_i;
      for (;;) {
        if (m_i >= m_s.size()) Syntax("unclosed text");
        if (m_s[m_i] == c) {
          // A doubled quote stands for one: 'it''s' gives it's. The other kind of quote needs no
          // doubling.
          if (m_i + 1 < m_s.size() && m_s[m_i + 1] == c) {
            t.text.push_back(c);
            m_i += 2;
            continue;
          }
          ++m_i;
          break;
        }
        t.text.push_back(m_s[m_i++]);
      }
      return t;
    }
    if (c == '#') {
      size_t close = m_s.find('#', m_i + 1);
      if (close == std::string_view::npos) Syntax("unclosed date");
      t.kind = Tok::date;
      if (!ParseDateLiteral(m_s.substr(m_i + 1, close - m_i - 1), t.num)) Syntax("no such date");
      m_i = close + 1;
      return t;
    }
    if (IsDigit(c) || (c == '.' && m_i + 1 < m_s.size() && IsDigit(m_s[m_i + 1]))) {
      size_t b = m_i;
      while (m_i < m_s.size() && IsDigit(m_s[m_i])) ++m_i;
      if (m_i < m_s.size() && m_s[m_i] == '.') {
        ++m_i;
        while (m_i < m_s.size() && IsDigit(m_s[m_i])) ++m_i;
      }
      if (m_i < m_s.size() && (m_s[m_i] == 'e' || m_s[m_i] == 'E')) {
        size_t e = m_i + 1;
        if (e < m_s.size() && (m_s[e] == '+' || m_s[e] == '-')) ++e;
        // The exponent is taken only when a digit follows. In 1e the number ends before the e, and
        // the check below then refuses the text.
        if (e < m_s.size() && IsDigit(m_s[e])) {
          m_i = e;
          while (m_i < m_s.size() && IsDigit(m_s[m_i])) ++m_i;
        }
      }
      t.kind = Tok::number;
      t.num = std::strtod(std::string(m_s.substr(b, m_i - b)).c_str(), nullptr);
      if (!std::isfinite(t.num)) Syntax("number out of range");
      // Without this check, 12abc would be split into a number and a word.
      if (m_i < m_s.size() && IsWordChar(m_s[m_i])) Syntax("a number runs into a word");
      return t;
    }
    if (c == '=' || c == '<' || c == '>') {
      t.kind = Tok::op;
      t.text = c;
      ++m_i;
      if (m_i < m_s.size() &&
          ((c == '<' && (m_s[m_i] == '>' || m_s[m_i] == '=')) || (c == '>' && m_s[m_i] == '=')))
        t.text.push_back(m_s[m_i++]);
      return t;
    }
    if (c == '-' || c == '+' || c == '.') {
      t.kind = Tok::op;
      t.text = c;
      ++m_i;
      return t;
    }
    if (IsWordChar(c) && !IsDigit(c)) {
      size_t b = m_i;
      while (m_i < m_s.size() && IsWordChar(m_s[m_i])) ++m_i;
      t.kind = Tok::word;
      t.text = std::string(m_s.substr(b, m_i - b));
      return t;
    }
    Syntax("unexpected character");
  }

 private:
  // Bytes with the high bit set count as word characters, so names with UTF-8 letters work without
  // brackets.
  static bool IsWordChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (c & 0x80);
  }
  std::string_view m_s;
  size_t m_i = 0;
};

// Recursive descent with one token of lookahead, from the loosest binding to the tightest: Or,
// And, Not, Comparison, Operand. Each method returns the index of the node it built and leaves the
// first unused token in m_tok.
class Parser {
 public:
  Parser(std::string_view text, const Filter::Resolver& resolve, FilterProgram& p)
      : m_lex(text), m_resolve(resolve), m_p(p) {
    // Loads the first token, so a syntax error can already be thrown from the constructor.
    Advance();
  }

  int ParseAll() {
    int root = Or();
    // Leftovers are an error, which also catches chained comparisons: a = b = c stops at the
    // second equals sign.
    if (m_tok.kind != Tok::end) Syntax("text after the condition");
    return root;
  }

 private:
  static constexpr int kMaxDepth = 200;

  void Advance() { m_tok = m_lex.Next(); }
  bool IsWord(const char* w) const { return m_tok.kind == Tok::word && EqualNoCase(m_tok.text, w); }
  int Add(FilterNode n) {
    m_p.nodes.push_back(std::move(n));
    return static_cast<int>(m_p.nodes.size() - 1);
  }
  int Node(Op op, int a, int b = -1) {
    FilterNode n;
    n.op = op;
    n.a = a;
    n.b = b;
    return Add(std::move(n));
  }
  // Bounds the recursion so that deeply nested text cannot exhaust the stack during parsing. A
  // pair of parentheses passes through Or, Not and Operand and costs three steps, so 65 nested
  // pairs fit into 200 and a 66th is refused.
  struct Depth {
    explicit Depth(int& d) : m_d(d) {
      if (++m_d > kMaxDepth) Syntax("nested too deeply");
    }
    ~Depth() { --m_d; }
    int& m_d;
  };

  int Or() {
    Depth guard(m_depth);
    int left = And();
    while (IsWord("OR")) {
      Advance();
      // Chains grow to the left: a OR b OR c becomes (a OR b) OR c and is evaluated in written
      // order.
      left = Node(Op::orOp, left, And());
    }
    return left;
  }
  int And() {
    int left = Not();
    while (IsWord("AND")) {
      Advance();
      left = Node(Op::andOp, left, Not());
    }
    return left;
  }
  int Not() {
    Depth guard(m_depth);
    if (IsWord("NOT")) {
      Advance();
      // The operand is a whole comparison, so NOT a = b means NOT (a = b).
      return Node(Op::notOp, Not());
    }
    return Comparison();
  }
  int Comparison() {
    int left = Operand();
    // There is no arithmetic between operands, so a sign or dot here is left unread and ends in a
    // syntax error.
    if (m_tok.kind == Tok::op && m_tok.text != "-" && m_tok.text != "+" && m_tok.text != ".") {
      std::string o = m_tok.text;
      Advance();
      Op op = o == "="    ? Op::eq
              : o == "<>" ? Op::ne
              : o == "<"  ? Op::lt
              : o == ">"  ? Op::gt
              : o == "<=" ? Op::le
                          : Op::ge;
      return Node(op, left, Operand());
    }
    bool negate = false;
    if (IsWord("NOT")) {
      Advance();
      if (!IsWord("LIKE")) Syntax("NOT without LIKE");
      negate = true;
    }
    if (IsWord("LIKE")) {
      Advance();
      int pattern = Operand();
      int n = Node(negate ? Op::notLike : Op::like, left, pattern);
      // The references are taken only after Node has added its entry, because adding may move the
      // vector. Compiling here reports a bad literal pattern at parse time and spares the work for
      // each row.
      FilterNode& p = m_p.nodes[static_cast<size_t>(pattern)];
      if (p.op == Op::lit && p.value.kind == Val::kStr) {
        FilterNode& like = m_p.nodes[static_cast<size_t>(n)];
        if (!CompilePattern(p.text, like.pattern)) Syntax("invalid pattern");
        like.compiled = true;
      }
      return n;
    }
    if (IsWord("IS")) {
      Advance();
      bool no = false;
      if (IsWord("NOT")) {
        no = true;
        Advance();
      }
      if (!IsWord("NULL")) Syntax("IS without NULL");
      Advance();
      return Node(no ? Op::isNotNull : Op::isNull, left);
    }
    // An operand alone is a condition too, so a yes/no field can stand without a comparison.
    return left;
  }
  int Operand() {
    Depth guard(m_depth);
    FilterNode n;
    switch (m_tok.kind) {
      case Tok::op:
        if (m_tok.text == "-" || m_tok.text == "+") {
          bool minus = m_tok.text == "-";
          Advance();
          int v = Operand();
          // A plus sign adds no node; a minus applies to the operand alone, before any comparison.
          return minus ? Node(Op::neg, v) : v;
        }
        Syntax("operator without an operand");
      case Tok::lparen: {
        Advance();
        int inner = Or();
        if (m_tok.kind != Tok::rparen) Syntax("missing closing parenthesis");
        Advance();
        return inner;
      }
      case Tok::number:
      case Tok::date:
        // A date literal becomes its day number and from here on is an ordinary number.
        n.value = Num(m_tok.num);
        Advance();
        return Add(std::move(n));
      case Tok::string:
        n.value.kind = Val::kStr;
        n.text = std::move(m_tok.text);
        Advance();
        return Add(std::move(n));
      case Tok::word:
        if (IsWord("TRUE") || IsWord("YES") || IsWord("ON")) {
          n.value = Bool(true);
          Advance();
          return Add(std::move(n));
        }
        if (IsWord("FALSE") || IsWord("NO") || IsWord("OFF")) {
          n.value = Bool(false);
          Advance();
          return Add(std::move(n));
        }
        if (IsWord("NULL")) {
          Advance();
          // A fresh node is already a null literal, so nothing has to be set.
          return Add(std::move(n));
        }
        // Keeps a stray keyword from being looked up as a field. A field with such a name can
        // still be written in brackets, since that arrives as a name token.
        for (const char* reserved :
             {"AND", "OR", "NOT", "LIKE", "IS", "BETWEEN", "IN", "XOR", "EQV", "IMP", "MOD"})
          if (IsWord(reserved)) Syntax("a keyword where a value belongs");
        return Field();
      case Tok::name:
        return Field();
      default:
        Syntax("missing operand");
    }
  }
  // A field: a name, bracketed or not, possibly qualified by its table ("[Items].[Name]").
  int Field() {
    std::string name = std::move(m_tok.text);
    Advance();
    while (m_tok.kind == Tok::op && m_tok.text == ".") {
      Advance();
      if (m_tok.kind != Tok::name && m_tok.kind != Tok::word) Syntax("missing name after the dot");
      // Each further part replaces the one before, so only the last name reaches the resolver and
      // the qualifier is not checked.
      name = std::move(m_tok.text);
      Advance();
    }
    if (m_tok.kind == Tok::lparen) Syntax("functions are not supported");
    int col = m_resolve(name);
    // The engine takes an unknown name for a parameter without a value, hence this error code.
    if (col < 0) AfxThrowDaoException(DAO_TOO_FEW_PARAMETERS, "unknown field " + name);
    FilterNode n;
    n.op = Op::field;
    n.column = col;
    return Add(std::move(n));
  }

  Lexer m_lex;
  const Filter::Resolver& m_resolve;
  FilterProgram& m_p;
  Token m_tok;
  int m_depth = 0;
};

bool Blank(std::string_view s) {
  for (char c : s)
    if (!IsSpace(c)) return false;
  return true;
}

}  // namespace

Filter Filter::Parse(std::string_view text, const Resolver& resolve) {
  Filter f;
  // Blank text gives a filter without a program, which lets all rows through.
  if (Blank(text)) return f;
  auto program = std::make_shared<FilterProgram>();
  Parser parser(text, resolve, *program);
  // If parsing throws, the program is dropped and no half-built filter gets out.
  program->root = parser.ParseAll();
  f.m_program = std::move(program);
  return f;
}

Filter Filter::Parse(std::string_view text, const std::vector<Column>& columns) {
  return Parse(text, [&columns](std::string_view name) {
    // The first column wins when two names differ only in ASCII case.
    for (size_t i = 0; i < columns.size(); ++i)
      if (EqualNoCase(columns[i].name, name)) return static_cast<int>(i);
    return -1;
  });
}

bool Filter::Matches(const Table& table, uint32_t row) const {
  if (!m_program) return true;
  Evaluator e(*m_program, table);
  // Only true selects; false and null both leave the row out.
  return Truth(e.Eval(m_program->root, row)) == Tri::t;
}

// Keeps the order of `rows`, and a row listed twice is tested and returned twice. One evaluator
// serves the whole run.
std::vector<uint32_t> Filter::Select(const Table& table, const std::vector<uint32_t>& rows) const {
  if (!m_program) return rows;
  Evaluator e(*m_program, table);
  std::vector<uint32_t> out;
  for (uint32_t r : rows)
    if (Truth(e.Eval(m_program->root, r)) == Tri::t) out.push_back(r);
  return out;
}

}  // namespace dao
