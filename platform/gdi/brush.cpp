/*
 * Turns a LOGBRUSH description into brush data. The creating calls all end in MakeBrush, which
 * checks the style and its parameters. The CBrush methods attach the result to an object that must
 * still be empty, while the free functions pass it to KeepFreeStanding and return a bare handle.
 */
#include "platform/gdi/brush.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi_data.h"

using vel::gdi::BitmapData;
using vel::gdi::BrushData;

namespace {

// Returns null for a style it does not handle, a hatch out of range or a pattern without a usable
// bitmap.
std::shared_ptr<BrushData> MakeBrush(const LOGBRUSH& lb) {
  auto b = std::make_shared<BrushData>();
  b->style = lb.lbStyle;
  b->color = lb.lbColor;
  switch (lb.lbStyle) {
    case BS_SOLID:
    case BS_NULL:
      return b;
    case BS_HATCHED:
      if (lb.lbHatch > static_cast<ULONG>(HS_DIAGCROSS)) return nullptr;
      b->hatch = static_cast<int>(lb.lbHatch);
      return b;
    case BS_PATTERN: {
      // For a pattern brush lbHatch carries the bitmap's handle, not a hatch number.
      auto bitmap = vel::gdi::LookupHandleAs<BitmapData>(reinterpret_cast<HGDIOBJ>(uintptr_t{lb.lbHatch}));
      if (!bitmap || bitmap->image.isNull()) return nullptr;
      // The deep copy detaches the brush from its source: drawing into the bitmap later does not
      // alter the pattern.
      b->pattern = bitmap->image.copy();
      b->monoPattern = bitmap->mono();
      b->patternBitmap = bitmap->handle();
      return b;
    }
    default:
      return nullptr;
  }
}

}  // namespace

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  LOGBRUSH lb{BS_SOLID, color, 0};
  return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < 0) return FALSE;
  LOGBRUSH lb{BS_HATCHED, color, static_cast<ULONG>(hatch)};
  return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  if (!bitmap || !bitmap->m_hObject) return FALSE;
  LOGBRUSH lb{BS_PATTERN, 0, static_cast<ULONG>(reinterpret_cast<uintptr_t>(bitmap->m_hObject))};
  return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) {
  // A brush is not replaced in place; the call fails while the object still holds a handle.
  if (m_hObject || !logBrush) return FALSE;
  auto b = MakeBrush(*logBrush);
  if (!b) return FALSE;
  SetData(std::move(b));
  return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const { return GetObject(sizeof(LOGBRUSH), logBrush); }

CBrush* CBrush::FromHandle(HBRUSH handle) {
  auto data = vel::gdi::LookupHandleAs<BrushData>(handle);
  return data ? static_cast<CBrush*>(data->Wrapper()) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return vel::gdi::KeepFreeStanding(MakeBrush({BS_SOLID, color, 0}));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
  return logBrush ? vel::gdi::KeepFreeStanding(MakeBrush(*logBrush)) : nullptr;
}
