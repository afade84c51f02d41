/*
 * Builds the shared data behind pens, for CPen objects and free-standing handles alike. MakePen
 * checks the line style and fills a PenData; MakeExtPen first checks the brush and the type, cap
 * and join bits, then goes through MakePen. Both refuse with null, on which the CPen members
 * return FALSE and leave the object unchanged.
 */
#include "platform/gdi/pen.h"

#include "platform/gdi/gdi_data.h"

using vel::gdi::PenData;

namespace {

std::shared_ptr<PenData> MakePen(UINT style, int width, COLORREF color, bool extended) {
  if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) return nullptr;
  auto p = std::make_shared<PenData>();
  p->style = style;
  // The sign is dropped, so widths -3 and 3 make the same pen.
  p->width = width < 0 ? -width : width;
  p->color = color;
  p->extended = extended;
  return p;
}

std::shared_ptr<PenData> MakeExtPen(UINT style, int width, const LOGBRUSH* brush, int styleCount,
                                    const DWORD* styles) {
  (void)styles;
  // A dash array is refused here, so styles can go unread.
  if (!brush || styleCount != 0) return nullptr;
  if ((style & PS_TYPE_MASK) != PS_GEOMETRIC && (style & PS_TYPE_MASK) != PS_COSMETIC) return nullptr;
  if ((style & PS_ENDCAP_MASK) > PS_ENDCAP_FLAT || (style & PS_JOIN_MASK) > PS_JOIN_MITER) return nullptr;
  // The pen's colour comes from a solid brush; a null brush makes an invisible pen.
  if (brush->lbStyle == BS_NULL)
    style = (style & ~PS_STYLE_MASK) | PS_NULL;
  else if (brush->lbStyle != BS_SOLID)
    return nullptr;
  // A cosmetic extended pen is always one pixel wide.
  if ((style & PS_TYPE_MASK) == PS_COSMETIC) width = 1;
  return MakePen(style, width, brush->lbColor, true);
}

}  // namespace

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  if (m_hObject) return FALSE;
  // Masking keeps just the line style, so type, cap and join bits passed here are dropped instead
  // of refused.
  auto p = MakePen(static_cast<UINT>(style) & PS_STYLE_MASK, width, color, false);
  if (!p) return FALSE;
  SetData(std::move(p));
  return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen) {
  if (!logPen) return FALSE;
  return CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles) {
  if (m_hObject) return FALSE;
  auto p = MakeExtPen(static_cast<UINT>(style), width, brush, styleCount, styles);
  if (!p) return FALSE;
  SetData(std::move(p));
  return TRUE;
}

int CPen::GetLogPen(LOGPEN* logPen) const { return GetObject(sizeof(LOGPEN), logPen); }

CPen* CPen::FromHandle(HPEN handle) {
  auto data = vel::gdi::LookupHandleAs<PenData>(handle);
  return data ? static_cast<CPen*>(data->Wrapper()) : nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  return vel::gdi::KeepFreeStanding(MakePen(static_cast<UINT>(style) & PS_STYLE_MASK, width, color, false));
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
  // The limit on width keeps the conversion to int below from turning negative. A styleCount of 1
  // to 16 passes here but is refused in MakeExtPen.
  if (width > 0x7FFFFFFF || styleCount > 16) return nullptr;
  return vel::gdi::KeepFreeStanding(
      MakeExtPen(style, static_cast<int>(width), brush, static_cast<int>(styleCount), styles));
}
