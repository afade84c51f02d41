/*
 * Turns the drawing records of a placeable WMF file into path objects. The file is read into
 * memory and its headers are checked, then the records are walked in order: object records
 * maintain a table of pens and brushes, and drawing records become paths that copy the pen and
 * brush current at that moment. The reader's box and units per inch must be set before the walk,
 * because coordinates are scaled with them. The results go to the caller's list or, without one,
 * into a group that is fitted into the view's document. For an EMF file the header record is
 * checked and stored.
 */
#include "dialogs/exchange/metafile_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/poly_node.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "platform/archive/exception.h"
#include "platform/archive/file.h"
#include "view/draw_view.h"

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableSize = 22;
constexpr size_t kStandardHeaderSize = 18;
// Both headers come before the first record, so the records start at byte 22 + 18 = 40.
constexpr size_t kRecordsOffset = kPlaceableSize + kStandardHeaderSize;

constexpr int kSlotCount = 500;
constexpr int kPenCount = 100;
constexpr int kBrushCount = 100;
constexpr int kKindPen = 0;
constexpr int kKindBrush = 1;
constexpr int kKindNone = 5;  // an object the import does not draw with (font, palette, ...)
constexpr UINT kPenStyleNull = 5;

enum : uint16_t {
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kSetWindowExt = 0x020C,
  kMoveTo = 0x0214,
  kLineTo = 0x0213,
  kCreatePen = 0x02FA,
  kCreateBrush = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kRectangle = 0x041B,
  kEllipse = 0x0418,
  // Creations that take an object slot although nothing here draws with them: the slot keeps
  // the metafile's later object numbers pointing at the right pens and brushes.
  kCreateFont = 0x02FB,
  kCreatePalette = 0x00F7,
  kCreateRegion = 0x06FF,
  kCreatePatternBrush = 0x01F9,
  kDibCreatePatternBrush = 0x0142,
};

// The values are little-endian and are put together byte by byte, so neither the alignment of the
// pointer nor the byte order of the machine matters.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }
int16_t S16(const unsigned char* p) { return static_cast<int16_t>(U16(p)); }

// The limits are tested before the cast because converting a double outside the range of the
// integer type is undefined in C++.
LONG TruncToLong(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;  // NaN included
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<LONG>(v);  // towards zero
}

// The whole file, or nothing when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* pOut) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return false;
  try {
    const ULONGLONG length = file.GetLength();
    if (length > 0xFFFFFFFFull) return false;  // beyond what a metafile's 32-bit sizes describe
    pOut->resize(static_cast<size_t>(length));
    const UINT got = pOut->empty() ? 0 : file.Read(pOut->data(), static_cast<UINT>(length));
    // Read may deliver fewer bytes than asked for. Cutting the string to what arrived makes its
    // size the real limit for the length checks that follow.
    pOut->resize(got);
  } catch (const CException&) {
    return false;
  }
  return true;
}

// The extension is returned with its dot, so "a/pic.wmf" gives ".WMF". A dot that belongs to a
// directory does not count: "a.b/pic" gives an empty string.
std::string UpperExtension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

// The pens, brushes and object slots of one conversion.
struct ObjectTable {
  // The index points into pens or brushes, depending on the kind; it is -1 for a slot of kind
  // none.
  struct Slot {
    bool used = false;
    int index = -1;
    int kind = kKindNone;
  };
  struct Pen {
    bool used = false;
    LONG style = 0, widthX = 0, widthY = 0;
    COLORREF color = 0;
  };
  struct Brush {
    bool used = false;
    LONG style = 0;
    COLORREF color = 0;
    LONG hatch = 0;
  };
  Slot slots[kSlotCount];
  Pen pens[kPenCount];
  Brush brushes[kBrushCount];
  // These are indices into pens and brushes, not slot numbers. With -1 nothing is selected, and
  // Emit then draws without an outline or a fill.
  int currentPen = -1;
  int currentBrush = -1;

  // Metafile records refer to objects by number, and a new object gets the lowest number that is
  // free. After slots 0, 1 and 2 are taken and 1 is deleted, the next creation must land in 1, or
  // later selections would pick the wrong object.
  int FreeSlot() const {
    for (int i = 0; i < kSlotCount; ++i)
      if (!slots[i].used) return i;
    return -1;
  }
  // Takes the lowest free slot for an object of the kind whose entry is `index` (-1: no entry,
  // the slot is of kind none). With every slot used the creation is ignored.
  bool Occupy(int kind, int index) {
    const int s = FreeSlot();
    if (s < 0) return false;
    slots[s] = Slot{true, index, index < 0 ? kKindNone : kind};
    return true;
  }
  // An unknown or empty slot is ignored, and a slot of kind none changes nothing: selecting a font
  // leaves the current pen and brush as they were.
  void Select(unsigned s) {
    if (s >= static_cast<unsigned>(kSlotCount) || !slots[s].used) return;
    if (slots[s].kind == kKindPen) currentPen = slots[s].index;
    if (slots[s].kind == kKindBrush) currentBrush = slots[s].index;
  }
  // Frees the slot and its pen or brush entry together. If the entry is the current one, the
  // selection is dropped too; otherwise the next creation could reuse the entry and its colour
  // would be drawn with before it was ever selected.
  void Delete(unsigned s) {
    if (s >= static_cast<unsigned>(kSlotCount) || !slots[s].used) return;
    const Slot slot = slots[s];
    slots[s] = Slot{};
    if (slot.kind == kKindPen) {
      pens[slot.index].used = false;
      if (currentPen == slot.index) currentPen = -1;
    } else if (slot.kind == kKindBrush) {
      brushes[slot.index].used = false;
      if (currentBrush == slot.index) currentBrush = -1;
    }
  }
};

class RecordConverter {
 public:
  RecordConverter(CMetafileReader& reader, CDrawObjList& out) : r_(reader), out_(out) {}

  void Run(const unsigned char* data, size_t length) {
    size_t pos = kRecordsOffset;
    std::vector<PolyNode> nodes;
    // A record needs its six header bytes, a 32-bit size and a 16-bit function, so pos + 6 must
    // not pass the length. Testing the length first keeps length - 5 from wrapping around, as it
    // is unsigned.
    while (length >= 6 && pos < length - 5) {
      const uint32_t size = U32(data + pos);
      const uint16_t function = U16(data + pos + 4);
      // A size below the record's own header leaves nothing to read: the records end there.
      if (size < 3 || function == 0) break;
      // The size counts 16-bit words, the three header words included. It is doubled in 64 bits
      // because a large 32-bit size would overflow and pass the next test.
      const uint64_t bytes = uint64_t{size} * 2;
      if (bytes > length - pos) break;  // a record that cannot be read completely
      // What remains after the header is size - 3 parameter words: a LineTo record of size 5 takes
      // 10 bytes and has 2 parameters.
      Record(function, data + pos + 6, static_cast<size_t>(size - 3), nodes);
      pos += static_cast<size_t>(bytes);
    }
  }

 private:
  // Units times 25400 / units per inch, exactly, truncated towards zero to whole document units.
  LONG Scale(int64_t units) const { return TruncToLong(double(units * 25400 / r_.m_unitsPerInch)); }
  // Positions are measured from the left edge of the box. With 1440 units per inch and a left edge
  // of 0, x = 1000 gives 1000 * 25400 / 1440 = 17638.
  LONG X(int x) const { return Scale(int64_t{x} - r_.m_left); }
  // With the flip set, y grows upwards in the metafile, so the distance is taken from the bottom
  // edge instead of the top.
  LONG Y(int y) const { return Scale(r_.m_flip ? r_.m_bottom - int64_t{y} : int64_t{y} - r_.m_top); }
  // A width of 0 counts as one metafile unit and the sign is dropped, so at 1440 units per inch
  // widths of 0, 1 and -1 all give 17.
  LONG Width(int w) const { return Scale(std::abs(w == 0 ? 1 : w)); }

  // The count is the number of 16-bit parameter words, and each case checks it before it reads
  // them. Most records store their parameters in reverse, y before x and bottom before left.
  void Record(uint16_t function, const unsigned char* p, size_t count, std::vector<PolyNode>& nodes) {
    auto P = [p](size_t i) { return U16(p + 2 * i); };
    auto S = [p](size_t i) { return int{S16(p + 2 * i)}; };
    switch (function) {
      case kSelectObject:
        if (count >= 1) table_.Select(P(0));
        break;
      case kDeleteObject:
        if (count >= 1) table_.Delete(P(0));
        break;
      case kSetWindowExt:
        // The first word is the vertical extent. The flip applies from this record on; objects
        // made earlier keep the coordinates they were given.
        if (count >= 1) r_.m_flip = S(0) < 0 ? 1 : 0;
        break;
      case kMoveTo:
        if (count >= 2) cur_ = {S(1), S(0)};
        break;
      case kLineTo:
        if (count >= 2) {
          // Every LineTo gives an object of its own with two nodes; a run of them is not joined
          // into one path.
          nodes = {{NODE_FIRST | NODE_LINE, X(cur_.x), Y(cur_.y)}, {NODE_LAST | NODE_LINE, X(S(1)), Y(S(0))}};
          Emit(nodes, false);
          cur_ = {S(1), S(0)};
        }
        break;
      case kCreatePen: {
        if (count < 5) break;
        int i = 0;
        while (i < kPenCount && table_.pens[i].used) ++i;
        if (i == kPenCount) {
          table_.Occupy(kKindNone, -1);  // the pen table is full: the slot stays, drawing nothing
          break;
        }
        table_.pens[i] = {true, P(0), S(1), S(2), COLORREF{P(3) | (uint32_t{P(4)} << 16)}};
        // The entry was filled before a slot was sought. Without a slot no record could select or
        // delete it, so it is given back.
        if (!table_.Occupy(kKindPen, i)) table_.pens[i].used = false;
        break;
      }
      case kCreateBrush: {
        if (count < 4) break;
        int i = 0;
        while (i < kBrushCount && table_.brushes[i].used) ++i;
        if (i == kBrushCount) {
          table_.Occupy(kKindNone, -1);
          break;
        }
        const LONG style = P(0);
        // Only solid, null and hatched brushes come from this record; any other style has no
        // picture to fill with, so its hatch field is not taken as one.
        const LONG hatch = style <= 2 ? P(3) : 0;
        table_.brushes[i] = {true, style, COLORREF{P(1) | (uint32_t{P(2)} << 16)}, hatch};
        if (!table_.Occupy(kKindBrush, i)) table_.brushes[i].used = false;
        break;
      }
      case kCreateFont:
      case kCreatePalette:
      case kCreateRegion:
      case kCreatePatternBrush:
      case kDibCreatePatternBrush:
        table_.Occupy(kKindNone, -1);
        break;
      case kPolygon:
      case kPolyline: {
        if (count < 1) break;
        const size_t n = P(0);
        // The count word is followed by n pairs, here with x before y. A triangle needs 1 + 2 * 3
        // = 7 words.
        if (n < 2 || 1 + 2 * n > count) break;  // the points must lie inside the record
        const bool closed = function == kPolygon;
        nodes.clear();
        nodes.reserve(n + 1);
        for (size_t k = 0; k < n; ++k)
          nodes.push_back({k == 0 ? NODE_FIRST | NODE_LINE : NODE_LINE, X(S(1 + 2 * k)), Y(S(2 + 2 * k))});
        if (closed) {
          // A closed path ends on its first point. The comparison uses scaled coordinates, and a
          // closing node is added only when they differ, so a triangle of three distinct points
          // gives four nodes.
          if (nodes.back().x != nodes.front().x || nodes.back().y != nodes.front().y)
            nodes.push_back({NODE_LINE, nodes.front().x, nodes.front().y});
          nodes.back().flags |= NODE_LAST | NODE_CLOSED;
        } else {
          nodes.back().flags |= NODE_LAST;
        }
        Emit(nodes, closed);
        break;
      }
      case kRectangle: {
        if (count < 4) break;
        // The record holds bottom, right, top and left in that order.
        const LONG b = Y(S(0)), rt = X(S(1)), t = Y(S(2)), l = X(S(3));
        nodes = {{NODE_FIRST | NODE_LINE, rt, b},
                 {NODE_LINE, l, b},
                 {NODE_LINE, l, t},
                 {NODE_LINE, rt, t},
                 {NODE_LAST | NODE_CLOSED | NODE_LINE, rt, b}};
        Emit(nodes, true);
        break;
      }
      case kEllipse: {
        if (count < 4) break;
        PolyNode ellipse[13];
        // The path maker must fill all 13 nodes; with any other result the ellipse is left out.
        if (MakeEllipsePath(ellipse, X(S(3)), Y(S(2)), X(S(1)), Y(S(0))) != 13) break;
        nodes.assign(ellipse, ellipse + 13);
        Emit(nodes, true);
        break;
      }
      default:
        break;  // not drawn: text, bitmaps, clipping, modes and the rest
    }
  }

  // Copies the pen and brush into the new object, so deleting or replacing them later in the
  // metafile does not change it. Lines and polylines pass false for the brush and stay unfilled.
  // The object belongs to the output list from here on.
  void Emit(const std::vector<PolyNode>& nodes, bool withBrush) {
    auto* pObj = new CObjPoly(nodes.data(), static_cast<int>(nodes.size()));
    if (table_.currentPen >= 0) {
      const auto& pen = table_.pens[table_.currentPen];
      pObj->m_logpen.lopnStyle = static_cast<UINT>(pen.style);
      pObj->m_logpen.lopnColor = pen.color;
      pObj->m_logpen.lopnWidth = {Width(pen.widthX), Width(pen.widthY)};
      pObj->m_bPen = pen.style == kPenStyleNull ? FALSE : TRUE;
    } else {
      pObj->m_logpen.lopnStyle = kPenStyleNull;
      pObj->m_logpen.lopnColor = 0;
      pObj->m_logpen.lopnWidth = {Width(1), Width(1)};
      pObj->m_bPen = FALSE;
    }
    if (withBrush && table_.currentBrush >= 0) {
      const auto& brush = table_.brushes[table_.currentBrush];
      pObj->m_bBrush = TRUE;
      pObj->m_logbrush = {static_cast<UINT>(brush.style), brush.color, static_cast<ULONG>(brush.hatch)};
    } else {
      pObj->m_bBrush = FALSE;
    }
    out_.push_back(pObj);
  }

  CMetafileReader& r_;
  CDrawObjList& out_;
  ObjectTable table_;
  // The current point stays in metafile units and is scaled only when a line is drawn, so both
  // ends of the line use the same flip.
  POINT cur_{0, 0};
};

}  // namespace

CMetafileReader::CMetafileReader(CDrawObjList* pList) : m_pList(pList) {}

CMetafileReader::~CMetafileReader() { Release(); }

// The group pointer is dropped without deleting the group. Whoever calls Convert must take the
// group over before the next Convert; in return, destroying the reader leaves a group that was
// taken intact.
void CMetafileReader::Release() {
  m_enhHeader.clear();
  m_pPlaceableHeader.reset();
  m_pGroup = nullptr;
  m_scale = 0.0;
  m_unitsPerInch = 0;
  m_left = m_top = m_right = m_bottom = 0;
  m_flip = 0;
}

int CMetafileReader::Convert(const std::string& path) {
  Release();
  const std::string ext = UpperExtension(path);
  if (ext == ".WMF") return LoadWmf(path);
  if (ext == ".EMF") return LoadEmf(path);
  return 0;
}

// Reads only the first four bytes, so LoadWmf can turn down another kind of file without loading
// it.
BOOL CMetafileReader::IsPlaceableMetafile(const std::string& path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return FALSE;
  unsigned char key[4];
  try {
    if (file.Read(key, 4) != 4) return FALSE;
  } catch (const CException&) {
    return FALSE;
  }
  return U32(key) == kPlaceableKey ? TRUE : FALSE;
}

int CMetafileReader::LoadWmf(const std::string& path) {
  if (!IsPlaceableMetafile(path)) return 0;
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return 0;
  return ConvertWmfBytes(bytes);
}

int CMetafileReader::ConvertWmfBytes(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // The size test comes first because the fields read below lie within these 40 bytes. Nothing in
  // the reader is changed until all header checks have passed.
  if (bytes.size() < kRecordsOffset || U32(data) != kPlaceableKey) return 0;
  const uint16_t type = U16(data + kPlaceableSize);
  const uint16_t unitsPerInch = U16(data + 14);
  // Without units per inch the metafile has no size at all: refused like a damaged header.
  if ((type != 1 && type != 2) || unitsPerInch == 0) return 0;
  m_pPlaceableHeader = std::make_unique<char[]>(kPlaceableSize);
  std::memcpy(m_pPlaceableHeader.get(), data, kPlaceableSize);
  m_left = S16(data + 6);
  m_top = S16(data + 8);
  m_right = S16(data + 10);
  m_bottom = S16(data + 12);
  m_unitsPerInch = unitsPerInch;
  m_scale = 25400.0 / unitsPerInch;
  m_flip = 0;

  CDrawObjList local;
  CDrawObjList& out = m_pList ? *m_pList : local;
  // A caller's list is replaced, not appended to.
  out.clear();
  RecordConverter(*this, out).Run(data, bytes.size());
  // A metafile that draws nothing leaves the group null and still counts as converted.
  if (!m_pList && !local.empty()) m_pGroup = new CObjGroup(local, nullptr, nullptr);
  return 1;
}

int CMetafileReader::LoadEmf(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return 0;
  // The header record: type 1, then its size, bounds, frame and the " EMF" signature at 40.
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 88 || U32(data) != 1 || U32(data + 40) != 0x464D4520) return 0;
  // The size comes from the file, so it must cover the 88 bytes checked above and stay within the
  // bytes read before it is used for the copy.
  const uint32_t headerSize = U32(data + 4);
  if (headerSize < 88 || headerSize > bytes.size()) return 0;
  m_enhHeader.assign(bytes.data(), headerSize);
  return 1;
}

// When a list is given it receives the objects and the view is not touched, even if both are
// passed.
int ImportMetafile(const std::string& path, CDrawView* pView, CDrawObjList* pList) {
  if (!pView && !pList) return 0;
  CMetafileReader reader(pList);
  const int result = reader.Convert(path);
  // Past this line the list is null, so the check at the top guarantees a view.
  if (!result || pList || !reader.m_pGroup) return result;
  CDrawDoc* pDoc = pView->GetDocument();
  std::unique_ptr<CObjGroup> pGroup(reader.m_pGroup);
  if (!pDoc || !pDoc->GetCurrentPage()) {
    // The members and the group are freed separately: the loop deletes the members, and the
    // unique_ptr deletes the group on return.
    for (CDrawObj* pMember : pGroup->m_members) delete pMember;
    return result;
  }
  CRect selection;
  const BOOL bSelected = pView->m_selection.empty() ? FALSE : TRUE;
  // The bounds must be taken before the selection is cleared below, since they decide where the
  // group is fitted.
  if (bSelected) pView->GetSelectionBounds(selection, TRUE);
  pView->Select(nullptr);
  pGroup->AddMembersTo(pDoc);
  // Ownership is given up just before the group follows its members into the document.
  CObjGroup* pAdded = pGroup.release();
  pDoc->Add(pAdded);
  FitObjectToRect(pAdded, bSelected ? 1 : 0, selection, pView);
  pView->Select(pAdded);
  return result;
}
