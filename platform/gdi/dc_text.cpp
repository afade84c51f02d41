// CDC: text output and measurement in the selected font.
//
// Text is drawn from the same glyph outlines that measurement and GetGlyphOutline use (the fonts
// layer's glyphs, filled with the non-zero rule), so what is drawn always fits what is measured.
// Like the system's text output, it ignores the binary raster mode.
#include <QPainterPath>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/fonts/glyph_outline.h"
#include "platform/fonts/realized_font.h"
#include "platform/gdi/dc_impl.h"

namespace vel::gdi {
namespace {

// Malformed input does not stop the decoding: a bad sequence becomes one U+FFFD and reading goes
// on behind it. E2 82 AC gives 2, then 0x82, then 0x20AC, the euro sign.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t ch = 0;
    // The smallest value that needs this sequence length. C0 80 decodes to 0, below 0x80, so the
    // overlong form is rejected.
    char32_t min = 0;
    if (b < 0x80) {
      out += b;
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, ch = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, ch = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, ch = b & 0x07, min = 0x10000;
    } else {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    size_t k = 1;
    for (; k <= static_cast<size_t>(extra) && i + k < s.size(); ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) break;
      ch = (ch << 6) | (c & 0x3F);
    }
    // k counts the lead byte too, so k <= extra means the sequence broke off early. For E2 82 41,
    // k stops at 2: one U+FFFD is written, and 41 is then read as "A".
    if (k <= static_cast<size_t>(extra) || ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
      out += U'\uFFFD';
      i += k;  // the lead byte and the continuation bytes read so far
      continue;
    }
    out += ch;
    i += k;
  }
  return out;
}

// A negative length means the text ends at its terminating zero; a null pointer gives an empty
// view whatever the length.
std::string_view View(const char* text, int length) {
  if (!text) return {};
  if (length < 0) return std::string_view(text);
  return std::string_view(text, static_cast<size_t>(length));
}

std::shared_ptr<const CRealizedFont> SelectedFont(const DcImpl& d) {
  if (!d.st.font) return nullptr;
  FontData& f = *d.st.font;
  // The realized font is kept in the shared FontData, so measuring and drawing reuse it. A null
  // result is not remembered as a failure: the next call tries again.
  if (!f.realized) f.realized = CRealizedFont::Create(f.logFont);
  return f.realized;
}

// Appends glyph outlines to a path. Outline y grows upwards from the baseline and device y
// downwards, hence the subtraction: with x 10 and baseline 12, the point (3, 5) lands on (13, 7).
class PathSink final : public OutlineSink {
 public:
  PathSink(QPainterPath& path, double x, double baseline) : path_(path), x_(x), y_(baseline) {}
  void MoveTo(double x, double y) override { path_.moveTo(x_ + x, y_ - y); }
  void LineTo(double x, double y) override { path_.lineTo(x_ + x, y_ - y); }
  void QuadTo(double cx, double cy, double x, double y) override {
    path_.quadTo(x_ + cx, y_ - cy, x_ + x, y_ - y);
  }
  void CubicTo(double ax, double ay, double bx, double by, double x, double y) override {
    path_.cubicTo(x_ + ax, y_ - ay, x_ + bx, y_ - by, x_ + x, y_ - y);
  }
  void Close() override { path_.closeSubpath(); }

 private:
  QPainterPath& path_;
  double x_, y_;
};

// One line of text: its characters, and which of them carry a prefix underline.
struct Line {
  std::u32string text;
  // Runs parallel to text, or is empty when no character can be marked, as in TextOut.
  std::vector<bool> marked;
};

int Advance(const CRealizedFont& f, char32_t ch) { return f.GetCharGlyph(ch)->advance; }

int Width(const CRealizedFont& f, std::u32string_view text) { return f.GetTextExtent(text).cx; }

// Draws one line with its cell's top left at `origin` (device units), turned by `angle` degrees
// counter-clockwise; clip, when given, is a device rectangle the text stays inside.
bool DrawLine(DcImpl& d, const CRealizedFont& f, QPoint origin, double angle, const Line& line,
              const QRect* clip) {
  QPainter* p = d.Painter();
  if (!p) return false;
  const TEXTMETRIC& tm = f.GetTextMetrics();
  const LOGFONT& lf = f.GetLogFont();
  // The painter belongs to the context and outlives this call, so the clip, transform and hint set
  // below have to be undone by the restore at the end.
  p->save();
  // Set before the translation and rotation, because the rectangle is in device units and would
  // otherwise move and turn with the text. Intersecting keeps the clip the painter already has.
  if (clip) p->setClipRect(*clip, Qt::IntersectClip);
  p->translate(origin);
  // QPainter turns clockwise for positive angles, so the counter-clockwise angle is negated.
  if (angle != 0) p->rotate(-angle);
  // A monochrome surface has no in-between colours for smoothed edges.
  p->setRenderHint(QPainter::Antialiasing, d.antialias && !d.Mono());

  QPainterPath path;
  // Glyphs and underline bars share one path and may overlap; an even-odd fill would leave holes
  // there.
  path.setFillRule(Qt::WindingFill);
  // The pen position while glyphs are added, and afterwards the width of the line for the bars and
  // the background.
  int x = 0;
  for (size_t i = 0; i < line.text.size(); ++i) {
    const std::shared_ptr<const GlyphData> glyph = f.GetCharGlyph(line.text[i]);
    PathSink sink(path, x, tm.tmAscent);
    DecomposeOutline(*glyph, sink);
    if (i < line.marked.size() && line.marked[i])
      path.addRect(x, tm.tmAscent + f.UnderlineOffset(), glyph->advance, f.UnderlineThickness());
    x += glyph->advance;
  }
  if (lf.lfUnderline) path.addRect(0, tm.tmAscent + f.UnderlineOffset(), x, f.UnderlineThickness());
  if (lf.lfStrikeOut) path.addRect(0, tm.tmAscent + f.StrikeOutOffset(), x, f.StrikeOutThickness());

  // The background has to wait until the loop has found the full width x, yet be painted before
  // the text so that it does not cover it.
  if (d.st.bkMode == OPAQUE)
    p->fillRect(QRect(0, 0, x, tm.tmHeight), QColor::fromRgb(d.Resolve(d.st.bkColor)));
  p->fillPath(path, QColor::fromRgb(d.Resolve(d.st.textColor)));
  p->restore();
  return true;
}

// Removes the prefix characters: "&x" marks x, "&&" is one "&", a final "&" goes.
Line StripPrefixes(const std::u32string& text, bool keepMarks) {
  Line out;
  for (size_t i = 0; i < text.size(); ++i) {
    bool mark = false;
    if (text[i] == U'&') {
      // Steps onto the character behind the "&". "A&&B&C" becomes "A&BC" with C marked.
      if (++i >= text.size()) break;
      mark = text[i] != U'&' && keepMarks;
    }
    out.text += text[i];
    // One flag is stored for each character kept, which Slice relies on when it cuts both by the
    // same positions.
    out.marked.push_back(mark);
  }
  return out;
}

// Takes the half-open range [begin, end); marked must be as long as text.
Line Slice(const Line& l, size_t begin, size_t end) {
  return Line{l.text.substr(begin, end - begin),
              std::vector<bool>(l.marked.begin() + static_cast<long>(begin),
                                l.marked.begin() + static_cast<long>(end))};
}

// A line may break before position k (0 < k < size): at a space, or next to a full-width
// character.
bool BreakBefore(const std::u32string& t, size_t k) {
  return t[k - 1] == U' ' || t[k] == U' ' || CRealizedFont::IsFullWidth(t[k - 1]) ||
         CRealizedFont::IsFullWidth(t[k]);
}

// Breaks a paragraph into lines no wider than `width` where it can; a word wider than the line
// stays whole. The spaces at a break are dropped.
void WrapParagraph(const CRealizedFont& f, const Line& para, int width, std::vector<Line>& lines) {
  const std::u32string& t = para.text;
  const size_t n = t.size();
  size_t pos = 0;
  do {
    int used = 0;
    // lastBreak equal to pos means that no break has been found on this line yet.
    size_t k = pos, lastBreak = pos;
    for (; k < n; ++k) {
      // Noted before the width test, so a break directly in front of the character that overflows
      // still counts.
      if (k > pos && BreakBefore(t, k)) lastBreak = k;
      const int w = Advance(f, t[k]);
      // The first character is taken even if it is too wide, so every pass moves forward, also
      // with a width of zero or less.
      if (k > pos && used + w > width) break;
      used += w;
    }
    size_t cut = n;
    if (k < n) {
      // With ten-pixel characters and width 50, "ab cdef" overflows at "e" (k = 5). The last break
      // is 3, so the lines become "ab" and "cdef".
      cut = lastBreak > pos ? lastBreak : k;
      if (cut == k && !BreakBefore(t, k)) {
        // No place to break within the width: the word runs on to its end.
        while (cut < n && !BreakBefore(t, cut)) ++cut;
      }
    }
    size_t end = cut;
    while (end > pos && t[end - 1] == U' ') --end;
    lines.push_back(Slice(para, pos, end));
    // If nothing but spaces remains, the loop ends here without adding an empty line.
    pos = cut;
    while (pos < n && t[pos] == U' ') ++pos;
  } while (pos < n);
}

// Cuts a line to the width with "..." at its end.
void AddEllipsis(const CRealizedFont& f, Line& line, int width) {
  if (Width(f, line.text) <= width) return;
  const int dots = Width(f, U"...");
  int used = 0;
  size_t keep = 0;
  // Room for the dots is reserved before a character is kept. With ten-pixel characters and width
  // 60, "abcdefgh" becomes "abc...". When not even the dots fit, they are still written, alone and
  // wider than the width.
  while (keep < line.text.size() && used + Advance(f, line.text[keep]) + dots <= width)
    used += Advance(f, line.text[keep++]);
  line.text.resize(keep);
  line.marked.resize(keep);
  line.text += U"...";
  line.marked.insert(line.marked.end(), 3, false);
}

}  // namespace
}  // namespace vel::gdi

using vel::gdi::DcImpl;

BOOL CDC::TextOut(int x, int y, const std::string& text) {
  return TextOut(x, y, text.data(), int(text.size()));
}

BOOL CDC::TextOut(int x, int y, const char* text, int length) {
  // Null text is accepted only together with length 0, which then counts as empty.
  if (!text && length != 0) return FALSE;
  const auto font = vel::gdi::SelectedFont(*impl_);
  if (!font) return FALSE;
  // The marks stay empty: TextOut draws "&" as an ordinary character.
  vel::gdi::Line line{vel::gdi::DecodeUtf8(vel::gdi::View(text, length)), {}};
  if (line.text.empty()) return TRUE;
  // lfEscapement is in tenths of a degree: 900 turns the line by 90 degrees.
  return vel::gdi::DrawLine(*impl_, *font, impl_->ToDevice(x, y), font->GetLogFont().lfEscapement / 10.0,
                            line, nullptr);
}

int CDC::DrawText(const std::string& text, RECT* rect, UINT format) {
  return DrawText(text.data(), int(text.size()), rect, format);
}

// Splits the text into paragraphs, then strips prefixes, wraps and shortens, and only then
// measures or draws the resulting lines. Returns the height used, or 0 on failure.
int CDC::DrawText(const char* text, int length, RECT* rect, UINT format) {
  using namespace vel::gdi;
  if (!rect || (!text && length != 0)) return 0;
  const auto font = SelectedFont(*impl_);
  if (!font) return 0;
  const TEXTMETRIC& tm = font->GetTextMetrics();
  const std::u32string all = DecodeUtf8(View(text, length));
  const bool single = format & DT_SINGLELINE;
  const int width = rect->right - rect->left;

  std::vector<Line> lines;
  auto addParagraph = [&](const std::u32string& para) {
    // Prefixes go before wrapping, so that the removed "&" characters take up no width.
    Line l = (format & DT_NOPREFIX) ? Line{para, std::vector<bool>(para.size(), false)}
                                    : StripPrefixes(para, !(format & DT_HIDEPREFIX));
    // An empty paragraph skips the wrapping and is pushed as it is, so a blank line keeps its
    // height.
    if ((format & DT_WORDBREAK) && !single && !l.text.empty())
      WrapParagraph(*font, l, width, lines);
    else
      lines.push_back(std::move(l));
  };
  if (single) {
    std::u32string joined;
    for (const char32_t ch : all)
      if (ch != U'\r' && ch != U'\n') joined += ch;
    addParagraph(joined);
  } else {
    std::u32string para;
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == U'\r' || all[i] == U'\n') {
        // A CR LF pair is one line end; a lone CR or LF is one as well.
        if (all[i] == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n') ++i;
        addParagraph(para);
        para.clear();
      } else {
        para += all[i];
      }
    }
    // Added even when empty: "a\n" gives two lines, and empty text gives one.
    addParagraph(para);
  }
  if (format & DT_END_ELLIPSIS)
    for (Line& l : lines) AddEllipsis(*font, l, width);

  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int total = lineHeight * static_cast<int>(lines.size());
  // Nothing is drawn. The left and top edges stay, and the wrapping above has already used the
  // rectangle's old width.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, Width(*font, l.text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  int y = rect->top;
  // A 16-pixel line in a 40-pixel rectangle starts 12 below its top. In a rectangle lower than the
  // line, the offset is negative.
  if (single && (format & DT_VCENTER))
    y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM))
    y = rect->bottom - lineHeight;
  const QRect clip = impl_->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
  const bool clipped = !(format & DT_NOCLIP);
  const int top = y;
  for (const Line& l : lines) {
    int x = rect->left;
    const int w = Width(*font, l.text);
    if (format & DT_CENTER)
      x = rect->left + (width - w) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - w;
    // Empty lines are not drawn but still move y down. The angle is fixed at 0, so the font's
    // escapement has no effect here.
    if (!l.text.empty() && !DrawLine(*impl_, *font, impl_->ToDevice(x, y), 0.0, l, clipped ? &clip : nullptr))
      return 0;
    y += lineHeight;
  }
  // Counts from the rectangle's top, including the offset of the alignment: 12 + 16 = 28 for the
  // centred line above.
  return top - rect->top + total;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
  const auto font = vel::gdi::SelectedFont(*impl_);
  if (!font || !metrics) return FALSE;
  *metrics = font->GetTextMetrics();
  return TRUE;
}

CSize CDC::GetTextExtent(const std::string& text) const {
  return GetTextExtent(text.data(), int(text.size()));
}

// The result of the call below is not checked: on failure the size stays 0 by 0.
CSize CDC::GetTextExtent(const char* text, int length) const {
  SIZE size{0, 0};
  GetTextExtentPoint32(text, length, &size);
  return CSize(size);
}

BOOL CDC::GetTextExtentPoint32(const char* text, int length, SIZE* size) const {
  const auto font = vel::gdi::SelectedFont(*impl_);
  // The text is measured as it stands, with "&" counted like any other character, which matches
  // TextOut rather than DrawText.
  if (!font || !size || (!text && length != 0)) return FALSE;
  *size = font->GetTextExtent(vel::gdi::DecodeUtf8(vel::gdi::View(text, length)));
  return TRUE;
}

DWORD CDC::GetGlyphOutline(UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize, void* buffer,
                           const MAT2* matrix) const {
  const auto font = vel::gdi::SelectedFont(*impl_);
  if (!font) return GDI_ERROR;
  return font->GetGlyphOutline(ch, format, metrics, bufferSize, buffer, matrix);
}
