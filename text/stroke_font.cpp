/*
 * Reads glyph outlines from numbered FNT files and turns them into polygons for drawing or into
 * path nodes for an object. LocateFntGlyph picks file and index from the character code,
 * ReadFntGlyph loads and unscrambles the records, and WalkRecords gathers them into contours. Both
 * outputs then share one sequence: ScaleFor, PlaceGlyphBox, PlacementFor, PlacePoint. The sequence
 * matters, because the box supplies shifts and a width that the later steps use. Glyph bytes pass
 * through a single static buffer, so they must be used up before the next glyph is read.
 */
#include "text/stroke_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/coord_mapper.h"
#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"
#include "model/obj_poly.h"
#include "platform/archive/exception.h"
#include "platform/archive/file.h"
#include "platform/framework/message_box.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"
#include "text/glyph_outline.h"
#include "text/obj_text.h"

namespace {

constexpr UINT IDS_FONT_FILE_NOT_FOUND = 59429;
// A glyph this short is replaced by the "XSPC" glyph of code 0xA2CB.
constexpr int kMinGlyphBytes = 16;
// LocateFntGlyph's formula gives the same number: 94 * (0xA2 - 0xA1) + (0xCB - 0xA1) = 94 + 42 =
// 136.
constexpr int kReplacementIndex = 136;  // 0xA2CB in "XSPC"
constexpr int kNoGlyphIndex = 134;      // 0xA2C9 in "XSPC"
// Twelve lead bytes, 0xA1 to 0xAC, with 94 glyphs each.
constexpr int kSpcGlyphs = 1128;
// The cell the first record gives a glyph that does not begin with one.
constexpr int kDefaultCell = 333;
// Record values are in thousandths of the document units the cell scales.
constexpr LONG kUnit = 1000;
// A cubic whose control points lie on its ends and that spans this little is a line.
constexpr LONG kTinyCubic = 2000;

// The values are those stored in the files. A cubic takes three records in a row, and only the
// first one's command is looked at.
enum FntCommand { kCmdCell = 0, kCmdMove = 1, kCmdLine = 2, kCmdCubic = 3, kCmdEnd = 5 };

// The scrambling key, built when first needed.
const std::array<BYTE, kFntKeyBytes>& ScrambleKey() {
  // The sequence relies on unsigned arithmetic wrapping at 32 bits. Changing a constant or the
  // shift would make existing glyph files unreadable.
  static const std::array<BYTE, kFntKeyBytes> key = [] {
    std::array<BYTE, kFntKeyBytes> k{};
    uint32_t v = 0x46544E58;  // "XNTF"
    for (BYTE& b : k) {
      v = v * 1103515245u + 12345u;
      b = static_cast<BYTE>(v >> 23);
    }
    return k;
  }();
  return key;
}

// The record size, the cell and the box shift all hang on this range, which must match the "XENG"
// range in LocateFntGlyph.
bool IsFiveByteKind(const TextChar& ch) { return ch.code[0] >= 33 && ch.code[0] <= 127; }

// The offsets in the file are stored low byte first, unlike the five-byte records, whose
// coordinates have the high byte first. The last byte is widened to unsigned so that the shift
// cannot run into a sign bit.
uint32_t GetU32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

void ShowFontFileMissing() { AfxMessageBox(LoadResString(IDS_FONT_FILE_NOT_FOUND)); }

// Reads the glyph from the file, or nothing when it cannot be opened.
bool ReadFromFile(const std::string& path, int glyphCount, int index, BYTE* buffer, int* pBytes) {
  // False means only that the file did not open. An entry that cannot be read still returns true
  // with 0 bytes, which leads ReadFntGlyph to the replacement glyph.
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
  *pBytes = ReadFntEntry(file, glyphCount, index, buffer);
  return true;
}

// ---- the walk over the records ----------------------------------------------------------------

struct FntRecord {
  int command;
  LONG x, y;  // as stored
};

// Bytes at the end that do not fill a record are dropped: 11 bytes of three-byte records give 3
// records and leave 2 bytes unused.
std::vector<FntRecord> DecodeRecords(const BYTE* bytes, int count, bool fiveByte) {
  std::vector<FntRecord> records;
  const int size = fiveByte ? 5 : 3;
  records.reserve(static_cast<size_t>(std::max(count, 0) / size));
  for (int at = 0; at + size <= count; at += size) {
    FntRecord r{};
    if (fiveByte)
      DecodeFntRecord5Ints(bytes + at, &r.command, &r.x, &r.y);
    else
      DecodeFntRecord3Ints(bytes + at, &r.command, &r.x, &r.y);
    records.push_back(r);
  }
  return records;
}

// How a contour finished: its last node lies on its first, a move or end record cut it off, or the
// data ran out. FntGlyphToPath closes both of the latter, while FntGlyphToObject closes only the
// second and leaves the third open.
enum ContourEnd { kEndsOnStart, kNeedsClosing, kLeftOpen };

// The contours of a glyph in record units times 1000: line nodes and cubics (types 2, 3, 4), the
// first node a line node; and the values of its cell and end records.
struct FntOutline {
  // Runs parallel to ends: contours[i] finished as ends[i] says.
  std::vector<std::vector<PolyNode>> contours;
  std::vector<ContourEnd> ends;
  // Stays at the default only when the first record is not a cell record. A cell record holding 0
  // is stored as 0, and ScaleFor then takes 1024.
  LONG cellX = kDefaultCell, cellY = kDefaultCell;
  bool hasEnd = false;
  LONG endX = 0, endY = 0;
};

// Compares places only, so a curve's end can match a line node.
bool Same(const PolyNode& a, const PolyNode& b) { return a.x == b.x && a.y == b.y; }

// Collects nodes in open until a move, an end record or the end of the data finishes the contour.
// Coordinates stay unscaled apart from the factor 1000, since the box must be measured before the
// final shifts are known.
FntOutline WalkRecords(const std::vector<FntRecord>& records) {
  FntOutline out;
  std::vector<PolyNode> open;
  bool onStart = false;
  // A contour of more than two nodes is kept, closed when it did not come back to its start.
  auto finish = [&](ContourEnd unclosed) {
    // Two nodes or fewer enclose no area, so such a contour is dropped without a trace.
    if (open.size() > 2) {
      out.contours.push_back(open);
      out.ends.push_back(onStart ? kEndsOnStart : unclosed);
    }
    open.clear();
    onStart = false;
  };
  // The factor leaves room for fractions of a record unit when curves are flattened to whole
  // numbers. The largest five-byte value, 65535, becomes 65,535,000 and still fits a LONG.
  auto node = [](DWORD type, const FntRecord& r) { return PolyNode{type, r.x * kUnit, r.y * kUnit}; };
  auto append = [&](const PolyNode& n) {
    // The first node becomes a line node whatever its type, because a contour has to begin with a
    // plain point.
    if (open.empty()) {
      open.push_back(PolyNode{NODE_LINE, n.x, n.y});
      return;
    }
    open.push_back(n);
    // Worked out anew for each appended node, so a contour that touches its start and then goes on
    // does not count as closed. A, B, A is the shortest that does.
    onStart = open.size() > 2 && Same(open.back(), open.front());
  };
  bool cellSeen = false;
  // A cell record counts only in first place. Further on it falls to the default case and is
  // passed over.
  if (!records.empty() && records.front().command == kCmdCell) {
    cellSeen = true;
    out.cellX = records.front().x;
    out.cellY = records.front().y;
  }
  for (size_t i = cellSeen ? 1 : 0; i < records.size(); ++i) {
    const FntRecord& r = records[i];
    switch (r.command) {
      case kCmdMove:
        finish(kNeedsClosing);
        open.push_back(node(NODE_LINE, r));
        break;
      case kCmdLine: {
        const PolyNode n = node(NODE_LINE, r);
        // A line to the point already reached would add a segment of no length.
        if (!open.empty() && Same(open.back(), n)) break;
        append(n);
        break;
      }
      case kCmdCubic: {
        // The data ends inside the curve: the walk stops there.
        if (i + 2 >= records.size()) {
          // The contour so far is kept without the broken curve, and no end record is reported, so
          // ScaleFor makes no aspect correction.
          finish(kLeftOpen);
          return out;
        }
        const PolyNode c1 = node(NODE_BEZIER1, r), c2 = node(NODE_BEZIER2, records[i + 1]);
        const PolyNode end = node(NODE_BEZIER_END, records[i + 2]);
        i += 2;
        // A curve with no point before it starts at its own first control point.
        if (open.empty()) open.push_back(PolyNode{NODE_LINE, c1.x, c1.y});
        // This reference points into open, so it must not be used once the push_backs below may
        // have moved the nodes.
        const PolyNode& cur = open.back();
        if (Same(c1, cur) && Same(c2, end) && std::abs(int64_t{end.x} - cur.x) <= kTinyCubic &&
            std::abs(int64_t{end.y} - cur.y) <= kTinyCubic) {
          // A curve that does not leave its place adds nothing. The limit of 2000 equals two
          // record units in each direction.
          if (!Same(end, cur)) append(PolyNode{NODE_LINE, end.x, end.y});
        } else {
          open.push_back(c1);
          open.push_back(c2);
          append(end);
        }
        break;
      }
      // Its coordinates are not a point but carry the aspect used by ScaleFor. Records behind it
      // are not read.
      case kCmdEnd:
        out.hasEnd = true;
        out.endX = r.x;
        out.endY = r.y;
        finish(kNeedsClosing);
        return out;
      default:
        break;
    }
  }
  finish(kLeftOpen);
  return out;
}

// How the record coordinates become document units for one character.
struct FntScale {
  // Holds offsets in record units times 1000 and factors from there to document units. X and Y
  // leave the shifts out, so whoever needs them must subtract them, as PlacePoint and
  // PlaceGlyphBox do.
  double offX = 0, offY = 0;
  double hf = 0, vf = 0;
  LONG shiftX = 0, shiftY = 0;
  LONG X(LONG x) const { return TruncToInt((double(x) + offX) * hf + 0.5); }
  LONG Y(LONG y) const { return TruncToInt((double(y) + offY) * vf + 0.5); }
};

// Derives the factors from the character's size and the glyph's cell. A half-width character 840
// wide gets 840 / 8,400,000 = 0.0001, so one record unit becomes 0.1 document units.
FntScale ScaleFor(const FntOutline& o, const TextChar& ch, bool vertical) {
  FntScale s;
  double cellW = 0, cellH = 0;
  if (IsFiveByteKind(ch)) {
    cellW = cellH = 8400.0 * kUnit;
    s.offX = vertical ? -12450.0 * kUnit : 0.0;
    s.offY = -5000.0 * kUnit;
  } else {
    cellW = double(o.cellX != 0 ? o.cellX : 1024) * kUnit;
    cellH = double(o.cellY != 0 ? o.cellY : 1024) * kUnit;
    s.offX = s.offY = -64.0 * kUnit;
  }
  s.hf = ch.width / cellW;
  s.vf = ch.height / cellH;
  // Double-byte glyphs carry their aspect in the end record.
  if (!IsFiveByteKind(ch) && ch.fntScaleFlag == 0 && o.hasEnd) {
    // The value is split over two fields in steps of 1024 and has two forms. An end record of 9
    // and 784 gives (9216 + 784) * 0.0001 = 1, and so does 1015 and 240 by the second form: 10240
    // - 240 = 10000.
    const double aspect = o.endX < 31 ? (double(o.endX) * 1024 + o.endY) * 0.0001
                                      : ((1025.0 - o.endX) * 1024 - o.endY) * 0.0001;
    // An aspect of 2 halves the height. Zero or less is ignored, which also prevents a division by
    // zero.
    if (aspect > 0) s.vf /= aspect;
  }
  return s;
}

void GrowRect(RECT& rc, POINT p) {
  rc.left = std::min(rc.left, p.x);
  rc.top = std::min(rc.top, p.y);
  rc.right = std::max(rc.right, p.x);
  rc.bottom = std::max(rc.bottom, p.y);
}

// At 90 degrees a point 10 to the right of the centre lands 10 further along y.
POINT Rotated(POINT p, POINT centre, double cosr, double sinr) {
  const double dx = double(p.x) - centre.x, dy = double(p.y) - centre.y;
  return POINT{TruncToInt(dx * cosr - dy * sinr + centre.x + 0.5),
               TruncToInt(dx * sinr + dy * cosr + centre.y + 0.5)};
}

// The slants and turns of this route: the character's about its own centre, the text's about the
// frame's centre; the frame's top-left corner is the origin of the pen positions.
struct FntPlacement {
  // The defaults describe an upright text, so PlacementFor fills in tangents, sines and cosines
  // only where a slant or turn is set.
  POINT origin{0, 0};
  double charTan = 0, textTan = 0;
  POINT charCentre{0, 0}, textCentre{0, 0};
  double charCos = 1, charSin = 0, textCos = 1, textSin = 0;
  LONG frameBottom = 0;
};

// Needs PlaceGlyphBox to have run for this character, because a half-width character's centre
// comes from boxWidth. It also writes to its arguments: negative angles of the character and the
// text are stored back in positive form, -90 as 270.
FntPlacement PlacementFor(CObjText& text, TextChar& ch) {
  FntPlacement pl;
  const CRect& f = text.m_frame;
  pl.origin = f.TopLeft();
  pl.frameBottom = f.bottom;
  LONG a = 0;
  if (IsFiveByteKind(ch))
    a = ch.boxWidth;
  else if (ch.code[0] == 32)
    a = ch.width / 4;
  else if (ch.code[0] >= 128)
    a = ch.width;
  const double ox = double(ch.x) + pl.origin.x, oy = double(ch.y) + pl.origin.y;
  if (ch.slant != 0) {
    pl.charTan = std::tan(ch.slant * kDegToRad);
    // The slant pushes the top edge sideways by height times tangent, so the centre moves by half
    // of that. With the pen at 100, width 40, height 20 and tangent 1 it lies at 130 instead of
    // 120.
    pl.charCentre.x = TruncToInt((ox * 2.0 + a + ch.height * pl.charTan + 0.5) * 0.5);
  } else {
    pl.charCentre.x = TruncToInt(a / 2 + ox);
  }
  pl.charCentre.y = TruncToInt(ch.height / 2 + oy);
  // Added in 64 bits, as two large coordinates could overflow a LONG.
  const LONG cy = static_cast<LONG>((int64_t{f.top} + f.bottom) / 2);
  if (text.m_slant != 0) {
    pl.textTan = std::tan(text.m_slant * kDegToRad);
    pl.textCentre =
        POINT{TruncToInt(((double(f.bottom) - f.top) * pl.textTan + f.right + f.left + 0.5) * 0.5), cy};
  } else {
    pl.textCentre = POINT{static_cast<LONG>((int64_t{f.left} + f.right) / 2), cy};
  }
  if (ch.angle != 0) {
    if (ch.angle < 0) ch.angle = static_cast<SHORT>((ch.angle + 360) % 360);
    pl.charCos = std::cos(ch.angle * kDegToRad);
    pl.charSin = std::sin(ch.angle * kDegToRad);
  }
  if (text.m_rotation != 0) {
    if (text.m_rotation < 0) text.m_rotation = (text.m_rotation + 360) % 360;
    pl.textCos = std::cos(text.m_rotation * kDegToRad);
    pl.textSin = std::sin(text.m_rotation * kDegToRad);
  }
  return pl;
}

// A point (record units times 1000) in the document: scaled, shifted, at the pen, slanted, turned.
POINT PlacePoint(const CObjText& text, const TextChar& ch, const FntScale& s, const FntPlacement& pl, LONG x,
                 LONG y) {
  // The steps have a fixed order: scale and shift, the character's slant, the text's slant, the
  // character's turn, the text's turn. PlaceCellQuad follows the same order, and a change in one
  // needs the same change in the other, or cell and outline drift apart.
  const LONG X0 = ClampToInt(int64_t{s.X(x)} - s.shiftX + ch.x + pl.origin.x);
  const LONG Y = ClampToInt(int64_t{s.Y(y)} - s.shiftY + ch.y + pl.origin.y);
  double X = X0;
  // A slant leaves the bottom line where it is and shifts a point by its height above that line
  // times the tangent: 40 above at a tangent of 0.5 moves 20.
  if (ch.slant != 0) X = TruncToInt((double(ch.y) + pl.origin.y + ch.height - Y) * pl.charTan + X + 0.5);
  if (text.m_slant != 0) X = TruncToInt((double(pl.frameBottom) - Y) * pl.textTan + X + 0.5);
  POINT p{static_cast<LONG>(X), Y};
  if (ch.angle != 0) p = Rotated(p, pl.charCentre, pl.charCos, pl.charSin);
  if (text.m_rotation != 0) p = Rotated(p, pl.textCentre, pl.textCos, pl.textSin);
  return p;
}

// The glyph box from the bounds of the outline's points (record units times 1000), moved to the
// pen with half-width characters starting at 0; the shifts that takes go into the scale.
void PlaceGlyphBox(CObjText* pText, TextChar& ch, const RECT& bounds, FntScale& s) {
  // A glyph without points keeps this zero box and ends up with an empty box at the pen.
  RECT r{0, 0, 0, 0};
  if (bounds.left <= bounds.right)
    r = RECT{s.X(bounds.left), s.Y(bounds.top), s.X(bounds.right), s.Y(bounds.bottom)};
  // The shift puts the outline's left edge, or its top in a vertical text, exactly on the pen. It
  // is stored in the scale because the points must later move by the same amount as the box.
  if (IsFiveByteKind(ch)) {
    if (pText && pText->m_bVertical)
      s.shiftY = r.top;
    else
      s.shiftX = r.left;
  }
  r = RECT{ClampToInt(int64_t{r.left} - s.shiftX + ch.x), ClampToInt(int64_t{r.top} - s.shiftY + ch.y),
           ClampToInt(int64_t{r.right} - s.shiftX + ch.x), ClampToInt(int64_t{r.bottom} - s.shiftY + ch.y)};
  // Measured from the frame's corner, not from the document's origin. PlaceCellQuad adds that
  // corner.
  ch.glyphRect = r;
  ch.boxWidth = ClampToInt(int64_t{r.right} - r.left);
  ch.boxHeight = ClampToInt(int64_t{r.bottom} - r.top);
}

// The character cell and the text's frame and reference points of this route, slanted and turned.
void PlaceCellQuad(CObjText& text, TextChar& ch, const FntPlacement& pl) {
  const RECT& g = ch.glyphRect;
  const RECT m{ClampToInt(int64_t{g.left} + pl.origin.x), ClampToInt(int64_t{g.top} + pl.origin.y),
               ClampToInt(int64_t{g.right} + pl.origin.x), ClampToInt(int64_t{g.bottom} + pl.origin.y)};
  MakeRectCorners(ch.cellQuad, m.left, m.top, m.right, m.bottom);
  // The frame only grows here. The slants still use pl.frameBottom, taken before the growth, so
  // that this character's cell and outline are slanted about the same line.
  text.m_frame.right = std::max<LONG>(text.m_frame.right, m.right);
  text.m_frame.bottom = std::max<LONG>(text.m_frame.bottom, m.bottom);
  RECT span = m;
  GrowRect(span, text.m_position.TopLeft());
  GrowRect(span, text.m_position.BottomRight());
  GrowRect(span, POINT{text.m_frame.right, text.m_frame.bottom});
  MakeRectCorners(text.m_refPoints, span.left, span.top, span.right, span.bottom);
  for (int k = 0; k < 4; ++k) {
    POINT& p = ch.cellQuad[k];
    // Only the first two corners take the character's slant, by the full cell height. The other
    // two lie on the line that stays put.
    if (ch.slant != 0 && k < 2) p.x = TruncToInt(p.x + ch.height * pl.charTan + 0.5);
    if (text.m_slant != 0) p.x = TruncToInt(p.x + (double(pl.frameBottom) - p.y) * pl.textTan + 0.5);
    if (ch.angle != 0) p = Rotated(p, pl.charCentre, pl.charCos, pl.charSin);
    if (text.m_rotation != 0) p = Rotated(p, pl.textCentre, pl.textCos, pl.textSin);
  }
}

// Inverted on purpose, with left beyond right, so that the first point given to GrowRect sets all
// four sides. PlaceGlyphBox recognises a glyph without points by bounds that are still inverted.
RECT EmptyBounds() { return RECT{kTextBoundsLow, kTextBoundsLow, kTextBoundsHigh, kTextBoundsHigh}; }

const std::string& FontFolder() {
  // Static because a reference is returned and has to outlive the call.
  static const std::string none;
  CDrawApp* pApp = GetDrawApp();
  return pApp ? pApp->m_fontFolder : none;
}

// One buffer for all reads: the next glyph overwrites the last, so callers must not keep pointers
// into it.
std::vector<BYTE>& GlyphBuffer() {
  static std::vector<BYTE> buffer(kFntGlyphBuffer);
  return buffer;
}

}  // namespace

// ---- the files ---------------------------------------------------------------------------------

FntGlyphLocation LocateFntGlyph(const TextChar& ch, BOOL vertical) {
  const int lead = ch.code[0], trail = ch.code[1];
  FntGlyphLocation loc;
  // A font number outside 1 to highest falls back to font 1: number 30 gives 1 where 29 is the
  // highest.
  auto number = [&](int highest) { return ch.fontNo >= 1 && ch.fontNo <= highest ? int(ch.fontNo) : 1; };
  auto twoByte = [&](const char* kind, int glyphs, int firstLead, int highest) {
    loc.kind = kind;
    loc.glyphCount = glyphs;
    loc.fontNo = number(highest);
    // Each lead byte has a row of 94 glyphs starting at trail byte 0xA1. In the "XHGL" range
    // 0xB0A1 gives 0 and 0xB1A2 gives 94 + 1 = 95.
    loc.index = 94 * (lead - firstLead) + (trail - 0xA1);
  };
  if (lead >= 33 && lead <= 127) {
    loc.kind = "XENG";
    loc.glyphCount = 188;
    loc.fontNo = number(180);
    // The file holds two sets of 94 glyphs, and a vertical text takes the second: code 33 gives 0
    // or 94.
    loc.index = lead - 33 + (vertical ? 94 : 0);
  } else if (lead >= 0xB0 && lead <= 0xC8) {
    twoByte("XHGL", 2350, 0xB0, 225);
  } else if (lead >= 0xCA && lead <= 0xFD) {
    twoByte("XHJA", 4888, 0xCA, 29);
  } else if (lead >= 0xA1 && lead <= 0xAC) {
    twoByte("XSPC", kSpcGlyphs, 0xA1, lead == 0xAA || lead == 0xAB ? 5 : 1);
  } else {
    // Makes the range check below choose the glyph for codes without a kind.
    loc.index = -1;
  }
  // A trail byte outside its kind's rows, or a lead byte without a kind of its own.
  if (loc.index < 0 || loc.index >= loc.glyphCount)
    loc = FntGlyphLocation{"XSPC", kSpcGlyphs, 1, kNoGlyphIndex};
  return loc;
}

// Kind "XENG" with font 7 gives the name XENG0007.FNT. The folder must come without a closing
// backslash, since one is added.
std::string FntFilePath(const std::string& folder, const char* kind, int fontNo) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%04d.FNT", kind, fontNo);
  return folder + "\\" + name;
}

// The file is a header, a table of glyphCount + 1 offsets and the glyph data. Returns the number
// of bytes read, with 0 for whatever makes an entry unusable.
int ReadFntEntry(CFile& file, int glyphCount, int index, BYTE* buffer) {
  if (index < 0 || index >= glyphCount) return 0;
  try {
    const ULONGLONG length = file.GetLength();
    const ULONGLONG entry = kFntHeaderBytes + 4ull * static_cast<ULONGLONG>(index);
    // Two neighbouring offsets are read at once, the glyph's start and the start of the next. The
    // extra table entry lets the last glyph find its end as well.
    if (entry + 8 > length) return 0;
    BYTE offsets[8];
    file.Seek(static_cast<LONGLONG>(entry), CFile::begin);
    if (file.Read(offsets, 8) != 8) return 0;
    const uint32_t first = GetU32(offsets), second = GetU32(offsets + 4);
    if (second < first) return 0;
    // Offsets count from the end of the table. With 188 glyphs the table takes 189 * 4 = 756 bytes
    // behind the header.
    const ULONGLONG data = kFntHeaderBytes + 4ull * (static_cast<ULONGLONG>(glyphCount) + 1) + first;
    if (data >= length) return 0;
    // Never more than the buffer holds, never past the file's end.
    const ULONGLONG n =
        std::min<ULONGLONG>({ULONGLONG(second - first), length - data, ULONGLONG(kFntGlyphBuffer)});
    file.Seek(static_cast<LONGLONG>(data), CFile::begin);
    return static_cast<int>(file.Read(buffer, static_cast<UINT>(n)));
  } catch (CException&) {
    // A read error counts as an empty entry, so ReadFntGlyph goes on to the replacement glyph.
    return 0;
  }
}

// Works in whole key blocks, so it may also change bytes beyond length. The buffer needs room for
// length rounded up to a full block. Being an XOR, a second pass over the same bytes would
// scramble them again.
void UnscrambleGlyph(BYTE* bytes, int length) {
  const auto& key = ScrambleKey();
  for (int i = 0; i < length; i += kFntKeyBytes)
    for (int j = 0; j < kFntKeyBytes; ++j) bytes[i + j] ^= key[static_cast<size_t>(j)];
}

BOOL ReadFntGlyph(const CObjText* pText, const TextChar& ch, const std::string& folder, BYTE* buffer,
                  int* pBytes, int* pA, int* pB, int* pC, int mode) {
  *pBytes = *pA = *pB = *pC = 0;
  // Spaces and control codes have no glyph. They return FALSE with zeroed results, without opening
  // a file or showing a message.
  if (ch.code[0] < 33) return FALSE;
  const FntGlyphLocation loc = LocateFntGlyph(ch, pText ? pText->m_bVertical : FALSE);
  int bytes = 0;
  if (!ReadFromFile(FntFilePath(folder, loc.kind, loc.fontNo), loc.glyphCount, loc.index, buffer, &bytes)) {
    ShowFontFileMissing();
    return FALSE;
  }
  // An entry that could not be read arrives here with 0 bytes and is replaced too. The message
  // appears only when a file fails to open.
  if (bytes < kMinGlyphBytes &&
      !ReadFromFile(FntFilePath(folder, "XSPC", 1), kSpcGlyphs, kReplacementIndex, buffer, &bytes)) {
    ShowFontFileMissing();
    return FALSE;
  }
  // A glyph is never longer than the buffer, so its whole blocks stay inside it.
  UnscrambleGlyph(buffer, bytes);
  *pBytes = bytes;
  // The drawing capacities follow from the byte count alone: 300 bytes allow 300 / 3 * 12 = 1200
  // points.
  if (mode == kFntForDrawing) {
    *pA = 128;
    *pC = (bytes / 3) * 12;
  } else if (mode == kFntForPaths) {
    int contours = 0, records = 0;
    for (int at = 0; at + 3 <= bytes; at += 3) {
      int command = 0, x = 0, y = 0;
      DecodeFntRecord3Ints(buffer + at, &command, &x, &y);
      // Each of these commands may begin or finish a contour, so the count is an upper estimate to
      // which a margin is added. Five of them among 40 records give 21 contours and 104 nodes.
      if (command == kCmdCell || command == kCmdMove || command == kCmdEnd) ++contours;
      ++records;
    }
    *pA = contours + 16;
    *pB = records + 64;
  }
  return TRUE;
}

BOOL ReadFntGlyphV(const CObjText* pText, const TextChar& ch, std::string folder, BYTE* buffer, int* pBytes,
                   int* pContourCapacity, int* pPointCapacity) {
  int unused = 0;
  return ReadFntGlyph(pText, ch, folder, buffer, pBytes, pContourCapacity, &unused, pPointCapacity,
                      kFntForDrawing);
}

// The path mode reports its node count in the second capacity and the drawing mode its point count
// in the third, so the two wrappers discard different ones.
BOOL ReadFntGlyphForPaths(const CObjText* pText, const TextChar& ch, std::string folder, BYTE* buffer,
                          int* pBytes, int* pContourCapacity, int* pNodeCapacity) {
  int unused = 0;
  return ReadFntGlyph(pText, ch, folder, buffer, pBytes, pContourCapacity, pNodeCapacity, &unused,
                      kFntForPaths);
}

// ---- records -----------------------------------------------------------------------------------

void DecodeFntRecord5Ints(const BYTE* record, int* pCommand, int* pX, int* pY) {
  *pCommand = record[0];
  *pX = (record[1] << 8) | record[2];
  *pY = (record[3] << 8) | record[4];
}

void DecodeFntRecord5(const BYTE* record, int* pCommand, POINT* pPoint) {
  int x = 0, y = 0;
  DecodeFntRecord5Ints(record, pCommand, &x, &y);
  *pPoint = POINT{x, y};
}

// Packs 4 bits of command and two 10-bit coordinates, 0 to 1023, into three bytes. The bytes 0x21
// 0x0A 0x05 give command 2, x = 64 + 2 = 66 and y = 512 + 5 = 517.
void DecodeFntRecord3Ints(const BYTE* record, int* pCommand, int* pX, int* pY) {
  *pCommand = record[0] >> 4;
  *pX = ((record[0] & 0x0F) << 6) | (record[1] >> 2);
  *pY = ((record[1] & 0x03) << 8) | record[2];
}

void DecodeFntRecord3(const BYTE* record, int* pCommand, POINT* pPoint) {
  int x = 0, y = 0;
  DecodeFntRecord3Ints(record, pCommand, &x, &y);
  *pPoint = POINT{x, y};
}

// ---- outlines ----------------------------------------------------------------------------------

int FntGlyphToPath(CObjText* pText, TextChar& ch, const BYTE* bytes, int count, int* pContours,
                   std::vector<POINT>& points, std::vector<int>& counts, CCoordMapper* pMapper) {
  // Runs in two passes: the contours are flattened and measured in record units first, then each
  // point is placed, because the shift depends on the bounds of the whole glyph.
  const bool vertical = pText && pText->m_bVertical;
  const FntOutline outline = WalkRecords(DecodeRecords(bytes, count, IsFiveByteKind(ch)));
  // The polygons in record units, closed where the glyph leaves them open.
  points.clear();
  counts.clear();
  RECT bounds = EmptyBounds();
  std::vector<POINT> flat;
  for (size_t c = 0; c < outline.contours.size(); ++c) {
    std::vector<PolyNode> nodes = outline.contours[c];
    if (outline.ends[c] != kEndsOnStart)
      nodes.push_back(PolyNode{NODE_LINE, nodes.front().x, nodes.front().y});
    // FlattenPath is not told the size of its target, so the room of 12 points a node plus one has
    // to suffice.
    flat.resize(nodes.size() * 12 + 1);
    const int n = FlattenPath(flat.data(), nullptr, nodes.data(), static_cast<int>(nodes.size()), 0);
    // The bounds come from the flattened points, so control points lying off the curve do not
    // widen the box.
    for (int k = 0; k < n; ++k) GrowRect(bounds, flat[static_cast<size_t>(k)]);
    points.insert(points.end(), flat.begin(), flat.begin() + n);
    counts.push_back(n);
  }
  const int contours = static_cast<int>(counts.size());
  // The character's field is a WORD and stops at 65535, while the caller receives the full count.
  ch.contours = static_cast<WORD>(std::min(contours, 0xFFFF));
  *pContours = contours;

  FntScale scale = ScaleFor(outline, ch, vertical);
  // Must come before the placing: it sets the shifts in scale, and boxWidth for PlacementFor.
  PlaceGlyphBox(pText, ch, bounds, scale);
  if (!pText) {
    // Only scaled, the glyph's left edge at 0.
    const LONG left = ClampToInt(int64_t{ch.glyphRect.left} - ch.x + scale.shiftX);
    for (POINT& p : points) p = POINT{ClampToInt(int64_t{scale.X(p.x)} - left), scale.Y(p.y)};
    return contours;
  }
  // Without a mapper only the glyph box and the contour count are of use: the points stay in
  // record units, and the text's bounds are not touched.
  if (!pMapper) return contours;
  const FntPlacement place = PlacementFor(*pText, ch);
  PlaceCellQuad(*pText, ch, place);
  for (POINT& p : points) {
    p = PlacePoint(*pText, ch, scale, place, p.x, p.y);
    // The text's bounds are in document units, so they must grow before the point is turned into
    // device pixels.
    GrowRect(pText->m_position, p);
    pMapper->DocToDevicePoint(p);
  }
  return contours;
}

// Keeps the curves as nodes in document units. Flattening serves only to measure the box, which
// therefore matches the one FntGlyphToPath finds. Unlike that route it does not touch the cell
// quad or the text's bounds.
int FntGlyphToObject(CObjText* pText, TextChar& ch, CObjPoly* pPath, const BYTE* bytes, int count,
                     int* pContours, int* pNodes) {
  const bool vertical = pText && pText->m_bVertical;
  const FntOutline outline = WalkRecords(DecodeRecords(bytes, count, IsFiveByteKind(ch)));
  RECT bounds = EmptyBounds();
  std::vector<POINT> flat;
  for (const auto& nodes : outline.contours) {
    flat.resize(nodes.size() * 12 + 1);
    const int n = FlattenPath(flat.data(), nullptr, nodes.data(), static_cast<int>(nodes.size()), 0);
    for (int k = 0; k < n; ++k) GrowRect(bounds, flat[static_cast<size_t>(k)]);
  }
  FntScale scale = ScaleFor(outline, ch, vertical);
  PlaceGlyphBox(pText, ch, bounds, scale);
  FntPlacement place;
  if (pText) place = PlacementFor(*pText, ch);
  // Undoes pen and shift to recover the scaled left edge, which a glyph without a text subtracts
  // so as to start at 0.
  const LONG left = ClampToInt(int64_t{ch.glyphRect.left} - ch.x + scale.shiftX);

  pPath->m_nodes.clear();
  pPath->m_counts.clear();
  for (size_t c = 0; c < outline.contours.size(); ++c) {
    const size_t first = pPath->m_nodes.size();
    for (const PolyNode& n : outline.contours[c]) {
      const POINT p = pText ? PlacePoint(*pText, ch, scale, place, n.x, n.y)
                            : POINT{ClampToInt(int64_t{scale.X(n.x)} - left), scale.Y(n.y)};
      pPath->m_nodes.push_back(PolyNode{n.flags, p.x, p.y});
    }
    // Replaces the flags entirely, so the first node carries no curve type.
    pPath->m_nodes[first].flags = NODE_FIRST | NODE_LINE;
    switch (outline.ends[c]) {
      case kNeedsClosing:
        // Closing needs a node of its own here, a line back to the first point, which the count
        // below includes.
        pPath->m_nodes.push_back(
            PolyNode{NODE_CLOSED | NODE_LAST | NODE_LINE, pPath->m_nodes[first].x, pPath->m_nodes[first].y});
        break;
      case kEndsOnStart:
        // Added to the flags instead of replacing them, because this node may be the end of a
        // curve and must keep its type.
        pPath->m_nodes.back().flags |= NODE_CLOSED | NODE_LAST;
        break;
      case kLeftOpen:
        pPath->m_nodes.back().flags |= NODE_LAST;
        break;
    }
    pPath->m_counts.push_back(static_cast<int>(pPath->m_nodes.size() - first));
  }
  pPath->m_nodes.shrink_to_fit();
  pPath->m_counts.shrink_to_fit();
  const int contours = static_cast<int>(pPath->m_counts.size());
  ch.contours = static_cast<WORD>(std::min(contours, 0xFFFF));
  *pContours = contours;
  *pNodes = static_cast<int>(pPath->m_nodes.size());
  return contours;
}

// ---- the route of the text object ------------------------------------------------------------------

int StrokeGlyphToPath(CObjText* pText, int index, int* pContours, std::vector<POINT>& points,
                      std::vector<int>& counts, CCoordMapper* pMapper) {
  TextChar& ch = pText->CharAt(index);
  std::vector<BYTE>& buffer = GlyphBuffer();
  int bytes = 0, contourCapacity = 0, pointCapacity = 0;
  // -1 says that no glyph was read, for a space or a file that did not open. A glyph without
  // contours returns 0 instead.
  if (!ReadFntGlyphV(pText, ch, FontFolder(), buffer.data(), &bytes, &contourCapacity, &pointCapacity))
    return -1;
  return FntGlyphToPath(pText, ch, buffer.data(), bytes, pContours, points, counts, pMapper);
}

BOOL StrokeGlyphToObject(CObjText* pText, int index, CObjPoly* pPath, int* pContours, int* pNodes) {
  TextChar& ch = pText->CharAt(index);
  std::vector<BYTE>& buffer = GlyphBuffer();
  int bytes = 0, contourCapacity = 0, nodeCapacity = 0;
  // On failure pPath and both counts are left as the caller passed them.
  if (!ReadFntGlyphForPaths(pText, ch, FontFolder(), buffer.data(), &bytes, &contourCapacity, &nodeCapacity))
    return FALSE;
  FntGlyphToObject(pText, ch, pPath, buffer.data(), bytes, pContours, pNodes);
  return TRUE;
}
