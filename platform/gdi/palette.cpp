/*
 * Creates, reads and edits palettes whose entries live in a shared PaletteData. CreatePalette
 * installs that data once per object; the queries and edits look it up again through Pal and
 * report 0 or CLR_INVALID when there is none. Edits go into the shared data itself, so its other
 * holders see them.
 */
#include "platform/gdi/palette.h"

#include <limits>

#include "platform/gdi/gdi_data.h"

using vel::gdi::PaletteData;

namespace {
constexpr UINT kMaxEntries = 1024;

PaletteData* Pal(const CGdiObject& o) { return dynamic_cast<PaletteData*>(o.data()); }
}  // namespace

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette) {
  if (m_hObject || !logPalette) return FALSE;
  const UINT n = logPalette->palNumEntries;
  if (n == 0 || n > kMaxEntries) return FALSE;
  auto p = std::make_shared<PaletteData>();
  const PALETTEENTRY* entries = logPalette->palPalEntry;
  // palPalEntry is declared with one element but runs on for n entries, so the caller's block must
  // really hold that many.
  p->entries.assign(entries, entries + n);
  SetData(std::move(p));
  return TRUE;
}

int CPalette::GetEntryCount() const {
  const PaletteData* p = Pal(*this);
  return p ? static_cast<int>(p->entries.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
  const PaletteData* p = Pal(*this);
  if (!p) return 0;
  const UINT size = static_cast<UINT>(p->entries.size());
  if (!entries) return size;
  if (start >= size) return 0;
  // start is below size here, so the subtraction cannot wrap: size 16, start 10 and count 20 give
  // 6 entries.
  const UINT n = std::min(count, size - start);
  for (UINT i = 0; i < n; ++i) entries[i] = p->entries[start + i];
  return n;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries) {
  PaletteData* p = Pal(*this);
  if (!p || !entries) return 0;
  const UINT size = static_cast<UINT>(p->entries.size());
  if (start >= size) return 0;
  const UINT n = std::min(count, size - start);
  for (UINT i = 0; i < n; ++i) p->entries[start + i] = entries[i];
  return n;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF color) const {
  const PaletteData* p = Pal(*this);
  if (!p || p->entries.empty()) return CLR_INVALID;
  UINT best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (UINT i = 0; i < p->entries.size(); ++i) {
    const PALETTEENTRY& e = p->entries[i];
    const int dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color),
              db = e.peBlue - GetBValue(color);
    const int d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index among equally near entries.
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

CPalette* CPalette::FromHandle(HPALETTE handle) {
  auto data = vel::gdi::LookupHandleAs<PaletteData>(handle);
  return data ? static_cast<CPalette*>(data->Wrapper()) : nullptr;
}
