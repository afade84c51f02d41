/*
 * Keeps placed character outlines between draws and tells whether a kept one still holds, within a
 * memory limit that the texts share. MakeGlyphPlacementKey writes down the settings a placing
 * depends on, and SamePlacement compares two such keys. Slot hands out the entry to fill, and
 * Account must follow the filling, or the new points stay uncounted. Fit, Account and the
 * destructor change an object's own total and the shared one by the same amounts.
 */
#include "text/placed_glyphs.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "model/coord_mapper.h"
#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"
#include "text/glyph_outline.h"
#include "text/obj_text.h"

namespace {

std::atomic<size_t> g_placedBytes{0};

// Gives equal turns equal keys: -90 becomes 270.
template <class T>
T Normalised(T angle) {
  return angle < 0 ? static_cast<T>((angle + 360) % 360) : angle;
}

// Counts capacity, not size, because a vector that shrank still holds its memory.
size_t SlotBytes(const PlacedGlyph& s) {
  return s.points.capacity() * sizeof(POINT) + s.counts.capacity() * sizeof(int);
}

}  // namespace

void MakeGlyphPlacementKey(const CObjText& text, int index, const CCoordMapper& mapper, bool dropRepeats,
                           GlyphPlacementKey* pKey) {
  GlyphPlacementKey& k = *pKey;
  // Zero-filled, padding included, so that keys compare byte by byte.
  std::memset(&k, 0, sizeof k);
  const TextChar& ch = text.CharAt(index);
  const std::string_view face = FaceNameOf(ch);
  std::memcpy(k.face, face.data(), face.size());
  k.code[0] = ch.code[0];
  // A second byte left behind a single-byte code must not make two keys differ.
  k.code[1] = IsLeadByte(ch.code[0]) ? ch.code[1] : 0;
  k.printing = g_bPrinting ? 1 : 0;
  k.vertical = text.m_bVertical ? 1 : 0;
  k.dropRepeats = dropRepeats ? 1 : 0;
  k.angle = Normalised(ch.angle);
  k.slant = ch.slant;
  k.x = ch.x;
  k.y = ch.y;
  k.width = ch.width;
  k.height = ch.height;
  k.anchorX = text.m_anchor.x;
  k.anchorY = text.m_anchor.y;
  k.textSlant = text.m_slant;
  k.textRotation = Normalised(text.m_rotation);
  // The frame's bottom counts only for a slanted text, the text's centre only for a turned one.
  if (text.m_slant != 0) k.frameBottom = text.m_frame.bottom;
  if (k.textRotation != 0)
    k.textCentre = TextRotationCentre(text, text.m_slant != 0 ? std::tan(text.m_slant * kDegToRad) : 0.0);
  k.originX = mapper.m_originX;
  k.originY = mapper.m_originY;
  k.windowOrigin = mapper.m_bWindowOrigin ? 1 : 0;
  k.deviceOrigin = mapper.m_bDeviceOrigin ? 1 : 0;
  k.pixelsPerUnitX = mapper.m_pixelsPerUnitX;
  k.pixelsPerUnitY = mapper.m_pixelsPerUnitY;
  k.zoom = mapper.m_zoom;
}

bool SamePlacement(const GlyphPlacementKey& a, const GlyphPlacementKey& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

CPlacedGlyphs::~CPlacedGlyphs() { g_placedBytes -= bytes_; }

void CPlacedGlyphs::Fit(int count) {
  const size_t n = static_cast<size_t>(std::max(count, 0));
  if (slots_.size() == n) return;
  // The dropped slots give back their counted bytes first, since resize destroys the record of
  // them.
  for (size_t i = n; i < slots_.size(); ++i) {
    bytes_ -= slots_[i].accounted;
    g_placedBytes -= slots_[i].accounted;
  }
  // The slots themselves count too.
  const size_t before = slots_.capacity() * sizeof(PlacedGlyph);
  slots_.resize(n);
  // Small changes of length keep the allocation: with 10 characters, a capacity of 36 stays and 37
  // is given back.
  if (slots_.capacity() > 2 * n + 16) slots_.shrink_to_fit();
  const size_t after = slots_.capacity() * sizeof(PlacedGlyph);
  bytes_ = bytes_ - before + after;
  g_placedBytes += after;
  g_placedBytes -= before;
}

// The scratch slot is shared by all objects and marked invalid on each return, so its caller must
// place the glyph anew.
PlacedGlyph& CPlacedGlyphs::Slot(int index) {
  static PlacedGlyph scratch;
  if (index < 0) {
    scratch.valid = false;
    return scratch;
  }
  // Growing may move the slots, so references from earlier calls no longer hold.
  if (static_cast<size_t>(index) >= slots_.size()) Fit(index + 1);
  PlacedGlyph& slot = slots_[static_cast<size_t>(index)];
  // A slot that holds nothing yet is filled only while the texts keep less than their limit.
  if (slot.accounted == 0 && g_placedBytes.load() >= kMaxPlacedGlyphBytes) {
    scratch.valid = false;
    return scratch;
  }
  return slot;
}

// Replaces the slot's earlier count with its present one, so calling it again after a refill
// counts nothing twice.
void CPlacedGlyphs::Account(PlacedGlyph& slot) {
  if (&slot < slots_.data() || &slot >= slots_.data() + slots_.size()) {
    // The scratch slot keeps nothing for the next draw.
    slot.valid = false;
    return;
  }
  const size_t now = SlotBytes(slot);
  bytes_ = bytes_ - slot.accounted + now;
  g_placedBytes += now;
  g_placedBytes -= slot.accounted;
  slot.accounted = now;
}

// The pen stays owned here, and callers must not delete it. Its address survives growth of the
// list, but not its removal as the oldest of 16 entries.
CPen* CPlacedGlyphs::Pen(int style, int width, COLORREF colour) {
  for (PenEntry& e : pens_)
    if (e.style == style && e.width == width && e.colour == colour) return e.pen.get();
  auto pen = std::make_unique<CPen>();
  if (!pen->CreatePen(style, width, colour)) pen->CreatePen(PS_SOLID, width, colour);
  // A text has few styles; one of many colours keeps only the latest ones.
  if (pens_.size() >= 16) pens_.erase(pens_.begin());
  pens_.push_back(PenEntry{style, width, colour, std::move(pen)});
  return pens_.back().pen.get();
}

CBrush* CPlacedGlyphs::Brush(COLORREF colour) {
  for (BrushEntry& e : brushes_)
    if (e.colour == colour) return e.brush.get();
  auto brush = std::make_unique<CBrush>();
  brush->CreateSolidBrush(colour);
  if (brushes_.size() >= 16) brushes_.erase(brushes_.begin());
  brushes_.push_back(BrushEntry{colour, std::move(brush)});
  return brushes_.back().brush.get();
}

size_t PlacedGlyphBytes() { return g_placedBytes.load(); }
