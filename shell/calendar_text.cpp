/*
 * Builds calendar texts as text objects: the string is converted to CP932, split into one- and
 * two-byte characters and appended one by one, after which the glyphs are generated.
 * MakeCalendarText takes its position in millimetres and aligns the result, while NewCalendarText
 * expects thousandths of a millimetre and leaves the text unaligned.
 */
#include "shell/calendar_text.h"

#include <cstdint>

#include "dialogs/text_attribute.h"
#include "model/geometry/numeric.h"
#include "platform/base/codec.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

constexpr int kTextDirectionAttribute = 6;

}  // namespace

void AddCalendarCharBytes(CObjText* pText, std::string_view cp932, LONG width, LONG height, COLORREF color) {
  if (!pText) return;
  for (size_t i = 0; i < cp932.size();) {
    const BYTE b = static_cast<BYTE>(cp932[i]);
    if (IsLeadByte(b)) {
      // A lead byte at the very end has no partner and is dropped.
      if (i + 1 >= cp932.size()) return;
      const BYTE trail = static_cast<BYTE>(cp932[i + 1]);
      if (!IsTrailByte(trail)) {
        // Skips the lead byte alone, so the byte after it is still read as a character of its own.
        ++i;
        continue;
      }
      const BYTE code[2] = {b, trail};
      pText->AppendCharSized(code, width, height, color, FALSE);
      i += 2;
      continue;
    }
    // Printable ASCII and the half-width katakana are single-byte characters.
    if ((b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF)) {
      const BYTE code[2] = {b, 0};
      pText->AppendCharSized(code, width, height, color, FALSE);
    }
    // Bytes outside both ranges, such as control characters, are passed over without adding
    // anything.
    ++i;
  }
}

void AddCalendarChars(CObjText* pText, std::string_view text, LONG width, LONG height, COLORREF color) {
  AddCalendarCharBytes(pText, Utf8ToCp932(text), width, height, color);
}

CObjText* NewCalendarText(std::string_view text, SIZE size, POINT position, COLORREF color, int charGap,
                          CDrawView* pView) {
  auto* pText = new CObjText;
  pText->m_charGap = charGap;
  pText->m_lineGap = 0;
  pText->m_bVertical = FALSE;
  pText->m_bPen = TRUE;
  pText->m_logpen.lopnColor = color;
  pText->m_bBrush = TRUE;
  pText->m_logbrush.lbColor = color;
  pText->m_position = CRect(position.x, position.y, position.x, position.y);
  pText->m_anchor = CPoint(position.x, position.y);
  AddCalendarChars(pText, text, size.cx, size.cy, color);
  // Without a view the general text mapper stands in for the view's own.
  pText->RegenerateGlyphs(pView ? &pView->m_screenMapper : TextScreenMapper());
  SetTextAttribute(kTextDirectionAttribute, 0, pText, nullptr, pView);
  return pText;
}

CObjText* MakeCalendarText(std::string_view text, int alignment, SIZE size, POINT position, COLORREF color,
                           int charGap, CDrawView* pView) {
  const POINT at{ClampToInt(int64_t{position.x} * 1000), ClampToInt(int64_t{position.y} * 1000)};
  CObjText* pText = NewCalendarText(text, size, at, color, charGap, pView);
  if (alignment == kCalendarAlignRight || alignment == kCalendarAlignCentre) {
    pText->RegenerateGlyphs(pView ? &pView->m_screenMapper : TextScreenMapper());
    const CRect pos = pText->m_position;
    const LONG w = pos.Width();
    // A text spanning 50000 to 58000 moves to 42000 to 50000 when right-aligned, and to 46000 to
    // 54000 when centred.
    const LONG shift = alignment == kCalendarAlignRight ? w : w / 2;
    pText->SetRect(CRect(pos.left - shift, pos.top, pos.right - shift, pos.bottom));
  }
  return pText;
}
