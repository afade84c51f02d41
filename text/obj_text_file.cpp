// The text object's stored record: its own fields, the extended block of the forms that carry
// fills, flags and a path, and the characters, column by column with equal neighbours run-coded in
// those forms, one full record each in the others.
#include <cstring>

#include "model/obj_poly.h"
#include "platform/archive/archive.h"
#include "text/obj_text.h"

namespace {

void ThrowDamaged() { AfxThrowArchiveException(CArchiveException::genericException); }

// Texts read inside the paths of texts: a file can nest them only this deep.
constexpr int kMaxTextNesting = 8;
// Counts the text records being read at this moment, one inside the other.
int g_readDepth = 0;

struct ReadDepth {
  ReadDepth() {
    // The ninth level throws. The destructor does not run for an object whose constructor throws,
    // so the count is taken back here first.
    if (++g_readDepth > kMaxTextNesting) {
      --g_readDepth;
      ThrowDamaged();
    }
  }
  ~ReadDepth() { --g_readDepth; }
  ReadDepth(const ReadDepth&) = delete;
  ReadDepth& operator=(const ReadDepth&) = delete;
};

bool HasColumns(int version) { return version == 8 || version == 10; }

// The bytes a character takes at least in the stored form of a version.
ULONGLONG MinCharBytes(int version, int count) {
  // 136 is a full record as ReadFullRecords takes it. 74 is the short record: 10 bytes of codes,
  // flags and shorts, 32 of longs and 32 of face name. In columns, codes and positions give 2 + 8
  // = 10 bytes for each character, while the other columns can shrink to a single run.
  if (!HasColumns(version)) return 136;
  return count == 1 ? 74 : 10;
}

// ---- the columns: element sizes, reading and writing one element -----------------------------

size_t ElementSize(int column) {
  // Has to agree with what GetElement and SetElement move, since the columns are read and written
  // by these sizes. Column 8 is skipped by the callers.
  switch (column) {
    case 0:
      return 2;
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
    case 5:
      return 2;
    case 6:
    case 7:
      return 8;
    case 13:
      return kFaceNameBytes;
    default:
      return 4;
  }
}

void PutLong(BYTE* out, LONG v) { std::memcpy(out, &v, 4); }
LONG GetLong(const BYTE* in) {
  LONG v;
  std::memcpy(&v, in, 4);
  return v;
}

// The element of a character in its stored byte order (little-endian fields).
void GetElement(const TextChar& c, int column, BYTE* out) {
  switch (column) {
    case 0:
      out[0] = c.code[0];
      out[1] = c.code[1];
      break;
    case 1:
      out[0] = c.fntScaleFlag;
      break;
    case 2:
      out[0] = c.fillOn;
      break;
    case 3:
      std::memcpy(out, &c.fontNo, 2);
      break;
    case 4:
      std::memcpy(out, &c.angle, 2);
      break;
    case 5:
      std::memcpy(out, &c.slant, 2);
      break;
    case 6:
      PutLong(out, c.x);
      PutLong(out + 4, c.y);
      break;
    case 7:
      PutLong(out, c.width);
      PutLong(out + 4, c.height);
      break;
    case 9:
      PutLong(out, static_cast<LONG>(c.outlineColor));
      break;
    case 10:
      PutLong(out, static_cast<LONG>(c.fillColor));
      break;
    case 11:
      PutLong(out, static_cast<LONG>(c.penStyle));
      break;
    case 12:
      PutLong(out, c.outlineWidth);
      break;
    case 13:
      std::memcpy(out, c.faceName, kFaceNameBytes);
      break;
    default:
      break;
  }
}

void SetElement(TextChar& c, int column, const BYTE* in) {
  switch (column) {
    case 0:
      c.code[0] = in[0];
      c.code[1] = in[1];
      break;
    case 1:
      c.fntScaleFlag = in[0];
      break;
    case 2:
      c.fillOn = in[0];
      break;
    case 3:
      std::memcpy(&c.fontNo, in, 2);
      break;
    case 4:
      std::memcpy(&c.angle, in, 2);
      break;
    case 5:
      std::memcpy(&c.slant, in, 2);
      break;
    case 6:
      c.x = GetLong(in);
      c.y = GetLong(in + 4);
      break;
    case 7:
      c.width = GetLong(in);
      c.height = GetLong(in + 4);
      break;
    case 9:
      c.outlineColor = static_cast<COLORREF>(GetLong(in));
      break;
    case 10:
      c.fillColor = static_cast<COLORREF>(GetLong(in));
      break;
    case 11:
      c.penStyle = static_cast<DWORD>(GetLong(in));
      break;
    case 12:
      c.outlineWidth = GetLong(in);
      break;
    case 13:
      // A face is taken up to its zero byte; one that fills the field is cut short of it.
      CopyFaceName(c.faceName, std::string_view(reinterpret_cast<const char*>(in), kFaceNameBytes));
      break;
    default:
      break;
  }
}

bool SameElement(const TextChar& a, const TextChar& b, int column) {
  // Stops at the zero byte, so different bytes behind two equal names do not split a run.
  if (column == 13) return std::strncmp(a.faceName, b.faceName, kFaceNameBytes) == 0;
  // Eight bytes hold the largest element besides the face, a position or a size.
  BYTE ea[8], eb[8];
  GetElement(a, column, ea);
  GetElement(b, column, eb);
  return std::memcmp(ea, eb, ElementSize(column)) == 0;
}

bool IsPlainColumn(int column) { return column == 0 || column == 6; }

}  // namespace

// ---- the record ---------------------------------------------------------------------------------

void CObjText::Serialize(CArchive& ar) {
  SerializeBase(ar);
  if (ar.IsStoring()) {
    // Longer texts cannot be indexed by the stored form; the editor never makes them.
    if (m_charCount < 0 || m_charCount > kMaxTextChars) ThrowDamaged();
    for (const POINT& p : m_refPoints) ar << p;
    ar << m_frame << m_rotation << m_slant << m_bVertical << m_alignment << m_charGap << m_lineGap
       << m_charCount;
    // The current form is the only one written.
    WriteExtendedBlock(ar);
    SerializeChars(ar);
    return;
  }

  // Lives until the end of the function, so it covers a path read through ReadExtendedBlock, and
  // its count is taken back also when a read throws.
  ReadDepth depth;
  for (POINT& p : m_refPoints) ar >> p;
  RECT frame;
  int count = 0;
  ar >> frame >> m_rotation >> m_slant >> m_bVertical >> m_alignment >> m_charGap >> m_lineGap >> count;
  m_frame = frame;
  const int version = ArchiveFormatVersion(ar);
  if (count < 0 || count > kMaxTextChars) ThrowDamaged();
  if (HasColumns(version)) {
    ReadExtendedBlock(ar, version);
  } else {
    // Forms without the extended block store no anchor, so it comes from the corner of the frame.
    m_anchor = CPoint(m_frame.left, m_frame.top);
  }
  // Checked before the storage is allocated: 1000 characters in columns need at least 1000 * 10 =
  // 10000 more bytes, so a record with fewer left ends here instead of reserving memory for them.
  if (ULONGLONG(count) * MinCharBytes(version, count) > ar.GetBytesRemaining())
    AfxThrowArchiveException(CArchiveException::endOfFile);
  m_bLoaded = TRUE;
  // Zero while the storage is replaced, so the count does not promise records that are not there
  // if the allocation throws.
  m_charCount = 0;
  m_chars.assign(static_cast<size_t>(count), TextChar{});
  m_charCapacity = count;
  m_charCount = count;
  if (m_caret > m_charCount) m_caret = m_charCount;
  SerializeChars(ar);
}

void CObjText::WriteExtendedBlock(CArchive& ar) {
  ar << m_rotationCentre << m_bFitted << m_bOnPath << m_bWrap << m_anchor;
  // The kind is worked out from the fill that is present, whatever m_fillKind held; a gradation
  // wins over a picture.
  if (m_pGradation) {
    m_fillKind = kTextFillGradient;
    ar << m_fillKind;
    SerializeGradation(ar, *m_pGradation);
  } else if (m_pImage) {
    m_fillKind = kTextFillPicture;
    ar << m_fillKind;
    m_pImage->Serialize(ar);
  } else {
    m_fillKind = kTextFillPlain;
    ar << m_fillKind;
  }
  // The block carries the path flag twice. This second one tells the reader whether path fields
  // follow, so it is set from m_pPath itself.
  m_bOnPath = m_pPath ? TRUE : FALSE;
  ar << m_bOnPath;
  if (!m_pPath) return;
  ar << m_pathDirection << m_pathFitLength << m_pathStartOff << m_reserved1;
  ar.Write(m_reserved2, sizeof m_reserved2);
  ar << m_pathAlign << m_pathGap;
  m_pPath->Serialize(ar);
}

void CObjText::ReadExtendedBlock(CArchive& ar, int version) {
  POINT centre, anchor;
  ar >> centre >> m_bFitted >> m_bOnPath >> m_bWrap >> anchor;
  m_rotationCentre = centre;
  m_anchor = anchor;
  int kind = 0;
  ar >> kind;
  // The old fill is dropped first, so one that is not in the record does not survive the read. An
  // unknown kind leaves the text plain.
  m_pGradation.reset();
  m_pImage.reset();
  m_fillKind = kTextFillPlain;
  if (kind == kTextFillGradient) {
    // Read into a local first: if the archive throws, the member stays empty and the kind stays
    // plain.
    auto rec = std::make_unique<GradationRecord>();
    SerializeGradation(ar, *rec);
    m_pGradation = std::move(rec);
    m_fillKind = kTextFillGradient;
  } else if (kind == kTextFillPicture) {
    auto image = std::make_unique<CImageData>();
    image->Serialize(ar);
    m_pImage = std::move(image);
    m_fillKind = kTextFillPicture;
  }
  DWORD onPath = 0;
  ar >> onPath;
  m_pPath.reset();
  m_bOnPath = FALSE;
  // Any value but 1 means that no path fields follow.
  if (onPath != 1) return;
  ar >> m_pathDirection >> m_pathFitLength >> m_pathStartOff >> m_reserved1;
  ar.ReadBytes(m_reserved2, sizeof m_reserved2);
  // Version 8 does not store these two; the members then keep their values.
  if (version == 10) ar >> m_pathAlign >> m_pathGap;
  auto path = std::make_unique<CObjPoly>();
  path->Serialize(ar);
  m_pPath = std::move(path);
  m_bOnPath = TRUE;
}

// ---- the characters -----------------------------------------------------------------------------

void CObjText::SerializeChars(CArchive& ar) {
  // Storing uses 10 because WriteExtendedBlock writes the path fields of that version.
  const int version = ar.IsStoring() ? 10 : ArchiveFormatVersion(ar);
  if (!HasColumns(version)) {
    ReadFullRecords(ar);
    return;
  }
  if (m_charCount == 0) return;
  // One character has no neighbours to form runs with, so its fields follow each other without run
  // tables.
  if (m_charCount == 1) {
    ShortRecord(ar);
    return;
  }
  for (int column = 0; column <= 13; ++column) {
    if (column == 8) continue;
    if (ar.IsStoring())
      WriteCharColumn(ar, column);
    else
      ReadCharColumn(ar, column);
  }
}

void CObjText::ShortRecord(CArchive& ar) {
  TextChar& c = CharAt(0);
  if (ar.IsStoring()) {
    ar << c.code[0] << c.code[1] << c.fntScaleFlag << c.fillOn << c.fontNo << c.angle << c.slant;
    ar << c.x << c.y << c.width << c.height << c.outlineColor << c.fillColor << c.penStyle << c.outlineWidth;
    ar.Write(c.faceName, kFaceNameBytes);
    return;
  }
  ar >> c.code[0] >> c.code[1] >> c.fntScaleFlag >> c.fillOn >> c.fontNo >> c.angle >> c.slant;
  ar >> c.x >> c.y >> c.width >> c.height >> c.outlineColor >> c.fillColor >> c.penStyle >> c.outlineWidth;
  BYTE face[kFaceNameBytes];
  ar.ReadBytes(face, kFaceNameBytes);
  // Through SetElement the name gets cut to fit with its zero byte.
  SetElement(c, 13, face);
}

void CObjText::ReadFullRecords(CArchive& ar) {
  for (int i = 0; i < m_charCount; ++i) {
    TextChar& c = CharAt(i);
    WORD low[4];
    // These forms store each of the four single bytes as a WORD; the low byte is the value.
    for (WORD& w : low) ar >> w;
    c.code[0] = LOBYTE(low[0]);
    c.code[1] = LOBYTE(low[1]);
    c.fntScaleFlag = LOBYTE(low[2]);
    c.fillOn = LOBYTE(low[3]);
    ar >> c.fontNo >> c.contours >> c.angle >> c.slant;
    ar >> c.x >> c.y >> c.width >> c.height >> c.boxWidth >> c.boxHeight;
    ar >> c.glyphRect;
    for (POINT& p : c.cellQuad) ar >> p;
    ar >> c.outlineColor >> c.fillColor >> c.penStyle >> c.outlineWidth;
    BYTE face[kFaceNameBytes];
    ar.ReadBytes(face, kFaceNameBytes);
    SetElement(c, 13, face);
  }
}

void CObjText::WriteCharColumn(CArchive& ar, int column) {
  if (column < 0 || column > 13 || column == 8 || m_charCount < 1) return;
  const size_t size = ElementSize(column);
  BYTE element[kFaceNameBytes];
  if (IsPlainColumn(column)) {
    for (int i = 0; i < m_charCount; ++i) {
      GetElement(CharAt(i), column, element);
      ar.Write(element, static_cast<UINT>(size));
    }
    return;
  }
  // Every entry ends a run: the characters where the element changes, then the last one.
  WORD changes = 0;
  for (int i = 0; i + 1 < m_charCount; ++i)
    if (!SameElement(CharAt(i), CharAt(i + 1), column)) ++changes;
  // The stored number is one less than the number of entries, since the last run always ends at
  // the last character. Outline widths 50, 50, 80, 80, 80 give changes = 1 and the entries (1, 50)
  // and (4, 80).
  ar << changes;
  for (int i = 0; i < m_charCount; ++i) {
    if (i + 1 < m_charCount && SameElement(CharAt(i), CharAt(i + 1), column)) continue;
    ar << static_cast<WORD>(i);
    GetElement(CharAt(i), column, element);
    ar.Write(element, static_cast<UINT>(size));
  }
}

void CObjText::ReadCharColumn(CArchive& ar, int column) {
  if (column < 0 || column > 13 || column == 8 || m_charCount < 1) return;
  const size_t size = ElementSize(column);
  BYTE element[kFaceNameBytes];
  if (IsPlainColumn(column)) {
    for (int i = 0; i < m_charCount; ++i) {
      ar.ReadBytes(element, size);
      SetElement(CharAt(i), column, element);
    }
    return;
  }
  SHORT n = 0;
  ar >> n;
  // Entries end runs in increasing order, and the last one ends at the last character: any
  // other index would reach outside the characters.
  if (n < 0 || n >= m_charCount) ThrowDamaged();
  int next = 0;
  // n is the number of changes, so n + 1 entries follow.
  for (int e = 0; e <= n; ++e) {
    SHORT index = 0;
    ar >> index;
    ar.ReadBytes(element, size);
    // next is the first character without a value yet, so an entry may not go back behind it, and
    // the last character has to be reached by the last entry and by no earlier one. With 5
    // characters and n = 1, indexes 1 and 4 pass; 1 and 3, or 4 and 4, throw.
    if (index < next || index >= m_charCount || (e == n) != (index == m_charCount - 1)) ThrowDamaged();
    // next ends one past index, so every character gets its value exactly once.
    for (; next <= index; ++next) SetElement(CharAt(next), column, element);
  }
}
