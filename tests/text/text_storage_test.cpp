// The text record: its bytes in the current form (the short record, the run-coded columns), round
// trips of texts with fills and paths, the forms of the earlier version codes built byte by byte,
// and damaged records.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/message_box.h"
#include "tests/common/mutate.h"
#include "tests/model/model_test_util.h"
#include "tests/text/text_test_util.h"

using vel::test::Bytes;
using vel::test::LoadBytes;
using vel::test::MakeChar;
using vel::test::StoreBytes;
using vel::test::TextOf;

namespace {

// The tests find each part of a stored text by adding these lengths. The drawing-object record
// takes bytes 0 to 89, the text's fields 90 to 165 and the extended block begins at 166, so the
// character data of a plain text starts at 90 + 76 + 36 = 202. Adding a field to one of these
// parts means changing its constant, or the later offsets point into the wrong data.
constexpr size_t kBase10 = 90;  // the drawing-object record of the current form
// The old record equals the first 54 bytes of the current one, so cutting off bytes 54 to 89 turns
// a current record into an old one.
constexpr size_t kBaseOld = 54;
// The last four of these bytes are the character count, which DamagedColumnsAndCountsAreRefused
// overwrites.
constexpr size_t kTextFields = 76;
// The block ends with the fill kind at offset 28 and the second copy of the path flag at offset
// 32. A text with a path has a further 36 bytes of path settings before the path's own record.
constexpr size_t kPlainBlock = 36;  // extended block without fill record and path

std::string Cp(const char* utf8) { return Utf8ToCp932(utf8); }

// Five characters of one look, then the same with one differing field each.
std::vector<TextChar> Uniform(int n) {
  // Codes alternate between A and 字 and positions step by (100, -7), while the other fields are
  // equal. So apart from codes and positions, which are stored one by one, each column comes out
  // as a single run.
  std::vector<TextChar> chars;
  for (int i = 0; i < n; ++i) {
    TextChar c = MakeChar(i % 2 ? "字" : "A", 4000, 5000, vel::test::kMincho, 0x112233, 0x445566);
    c.x = 100 * i;
    c.y = -7 * i;
    c.penStyle = 2;
    c.outlineWidth = 30;
    chars.push_back(c);
  }
  return chars;
}

// The name is padded with zeros to the 32 bytes of the stored field, so a comparison covers the
// bytes behind the name too.
std::string Face(const char* utf8) {
  std::string f = Cp(utf8);
  f.resize(32, '\0');
  return f;
}

// A run-coded column whose elements are all alike.
std::string OneRun(int n, const std::string& element) {
  // A run-coded column starts with the number of runs less one. Each run then gives the index of
  // its last character and the element. Five alike characters give 0, 4 and one element.
  Bytes b;
  b.u16(0).u16(n - 1);
  b.s += element;
  return b.s;
}

void ExpectSameChars(const CObjText& a, const CObjText& b) {
  // Only fields that the current form stores are compared. Contours, box sizes, glyph box and cell
  // corners are missing from it, so the test of the earlier forms checks those itself. A wrong
  // count ends this helper only, and the calling test goes on.
  ASSERT_EQ(a.m_charCount, b.m_charCount);
  for (int i = 0; i < a.m_charCount; ++i) {
    SCOPED_TRACE(i);
    const TextChar& x = a.CharAt(i);
    const TextChar& y = b.CharAt(i);
    EXPECT_EQ(x.code[0], y.code[0]);
    EXPECT_EQ(x.code[1], y.code[1]);
    EXPECT_EQ(x.fntScaleFlag, y.fntScaleFlag);
    EXPECT_EQ(x.fillOn, y.fillOn);
    EXPECT_EQ(x.fontNo, y.fontNo);
    EXPECT_EQ(x.angle, y.angle);
    EXPECT_EQ(x.slant, y.slant);
    EXPECT_EQ(x.x, y.x);
    EXPECT_EQ(x.y, y.y);
    EXPECT_EQ(x.width, y.width);
    EXPECT_EQ(x.height, y.height);
    EXPECT_EQ(x.outlineColor, y.outlineColor);
    EXPECT_EQ(x.fillColor, y.fillColor);
    EXPECT_EQ(x.penStyle, y.penStyle);
    EXPECT_EQ(x.outlineWidth, y.outlineWidth);
    EXPECT_EQ(FaceNameOf(x), FaceNameOf(y));
  }
}

// The record of an earlier form: the old drawing-object record, the text's fields and one
// 136-byte record per character.
std::string FullRecordText(const CObjText& t) {
  Bytes b;
  CObjText copy;
  // Storing can correct the fill kind and path flag of the text, so it takes a text that is not
  // const and the cast is needed here.
  std::string rec = StoreBytes(const_cast<CObjText&>(t));
  // The current record is cut down to 54 + 76 = 130 bytes: the tail of the drawing-object record
  // and the whole extended block are left out. The count stays at the end of the text's fields and
  // tells the reader how many character records follow.
  b.s = rec.substr(0, kBaseOld) + rec.substr(kBase10, kTextFields);
  for (int i = 0; i < t.m_charCount; ++i) {
    const TextChar& c = t.CharAt(i);
    // The first code sits in the low byte of a 16-bit word. The high byte is filled with 0xAB so
    // that a reader that fails to drop it is caught.
    b.u16(c.code[0] | 0xAB00).u16(c.code[1]).u16(c.fntScaleFlag).u16(c.fillOn);
    b.u16(c.fontNo).u16(c.contours).u16(static_cast<WORD>(c.angle)).u16(static_cast<WORD>(c.slant));
    // From here the record adds 24 bytes of position and sizes to the 16 before, then 16 for the
    // glyph box, 32 for the corners, 16 for colours and pen and 32 for the face, 136 in total.
    b.u32(c.x).u32(c.y).u32(c.width).u32(c.height).u32(c.boxWidth).u32(c.boxHeight);
    b.rect(c.glyphRect.left, c.glyphRect.top, c.glyphRect.right, c.glyphRect.bottom);
    for (const POINT& p : c.cellQuad) b.u32(p.x).u32(p.y);
    b.u32(c.outlineColor).u32(c.fillColor).u32(c.penStyle).u32(c.outlineWidth);
    b.s.append(c.faceName, 32);
  }
  return b.s;
}

}  // namespace

TEST(TextRecord, OneCharacterIsTheShortRecord) {
  auto t = TextOf({MakeChar("漢", 3000, 4000, vel::test::kMincho, 0xFF, 0x00FF00)});
  t->CharAt(0).x = -5;
  t->CharAt(0).angle = -30;
  const std::string bytes = StoreBytes(*t);
  // The short record has 2 bytes of code, 2 flag bytes, three 16-bit words, eight 32-bit values
  // and the 32-byte face, 74 in all. As columns the same character would take 118.
  ASSERT_EQ(bytes.size(), kBase10 + kTextFields + kPlainBlock + 74);
  Bytes rec;
  rec.s += "\x8A\xBF";
  rec.s += '\0';  // fntScaleFlag
  rec.s += '\x01';
  // The middle word is the angle: -30 as 16 bits is 65536 - 30 = 0xFFE2.
  rec.u16(0).u16(0xFFE2).u16(0);
  // The outline colour comes before the fill colour, the reverse of MakeChar's arguments.
  rec.u32(-5).u32(0).u32(3000).u32(4000).u32(0x00FF00).u32(0xFF).u32(0).u32(1);
  rec.s += Face(vel::test::kMincho);
  EXPECT_EQ(bytes.substr(bytes.size() - 74), rec.s);
}

TEST(TextRecord, NoCharactersStoreNoCharacterData) {
  CObjText t;
  // With a count of zero not even the run counts of empty columns are written, so the record ends
  // after 202 bytes.
  EXPECT_EQ(StoreBytes(t).size(), kBase10 + kTextFields + kPlainBlock);
}

TEST(TextRecord, ColumnsOfAlikeCharactersAreOneRunEach) {
  auto t = TextOf(Uniform(5));
  const std::string bytes = StoreBytes(*t);
  Bytes cols;
  // Codes take two bytes per character without run coding. The explicit length keeps the zero
  // second byte of A, which a plain literal would lose.
  for (int i = 0; i < 5; ++i) cols.s += i % 2 ? "\x8E\x9A" : std::string("A\0", 2);
  cols.s += OneRun(5, std::string(1, '\0'));
  cols.s += OneRun(5, std::string(1, '\1'));
  cols.s += OneRun(5, std::string(2, '\0'));
  cols.s += OneRun(5, std::string(2, '\0'));
  cols.s += OneRun(5, std::string(2, '\0'));
  // Positions are stored singly as well, x and y together for each character.
  for (int i = 0; i < 5; ++i) cols.u32(100 * i).u32(-7 * i);
  // Width and height share one column, so a change in either one starts a new run.
  cols.s += OneRun(5, Bytes().u32(4000).u32(5000).s);
  cols.s += OneRun(5, Bytes().u32(0x445566).s);
  cols.s += OneRun(5, Bytes().u32(0x112233).s);
  cols.s += OneRun(5, Bytes().u32(2).s);
  cols.s += OneRun(5, Bytes().u32(30).s);
  cols.s += OneRun(5, Face(vel::test::kMincho));
  ASSERT_EQ(bytes.size(), kBase10 + kTextFields + kPlainBlock + cols.s.size());
  EXPECT_EQ(bytes.substr(bytes.size() - cols.s.size()), cols.s);
}

TEST(TextRecord, ARunEndsWhereTheElementChanges) {
  auto t = TextOf(Uniform(3));
  t->CharAt(2).fillColor = 255;
  const std::string bytes = StoreBytes(*t);
  // Column 10 follows column 9 (one run of 10 bytes) after columns 0 to 7.
  const size_t at = kBase10 + kTextFields + kPlainBlock + 3 * 2 + 2 * 5 + 3 * 6 + 3 * 8 + 12 + 8;
  // Three characters in two runs: the leading 1 is the number of runs less one, the first run ends
  // at character 1 and the second at character 2. That makes 2 + 2 * (2 + 4) = 14 bytes.
  EXPECT_EQ(bytes.substr(at, 14), Bytes().u16(1).u16(1).u32(0x112233).u16(2).u32(255).s);
  CObjText back;
  LoadBytes(back, bytes);
  EXPECT_EQ(back.CharAt(0).fillColor, 0x112233u);
  EXPECT_EQ(back.CharAt(1).fillColor, 0x112233u);
  EXPECT_EQ(back.CharAt(2).fillColor, 255u);
}

TEST(TextRecord, RoundTripKeepsEveryStoredFieldAndByte) {
  // Varied characters: the columns change run by run.
  std::vector<TextChar> chars = vel::test::CharsOf("Aあ\nｶﾅ漢字 gQ", 5000);
  // The fields change at different characters, so a reader that carried run ends over from one
  // column to the next would give wrong values.
  for (size_t i = 0; i < chars.size(); ++i) {
    TextChar& c = chars[i];
    c.fntScaleFlag = i % 3 == 0;
    c.fillOn = i != 4;
    c.angle = static_cast<SHORT>(i > 6 ? 15 : 0);
    c.slant = static_cast<SHORT>(i == 2 ? -10 : 0);
    c.x = static_cast<LONG>(i * 1234);
    // The index is unsigned, so the product wraps around and the cast brings it back to a small
    // negative number, -17 for the second character.
    c.y = static_cast<LONG>(i * -17);
    c.width = i < 5 ? 5000 : 7000;
    c.outlineColor = i < 3 ? 0 : 0x0000FF;
    c.fillColor = static_cast<COLORREF>(i % 4 ? 0x00FF00 : 0xFFFFFF);
    c.penStyle = i == 8 ? 5 : 0;
    c.outlineWidth = static_cast<LONG>(10 * (i / 2));
    if (i >= 6) SetFaceName(c, Cp("@ＭＳ 明朝"));
  }
  auto t = TextOf(chars);
  t->m_refPoints[2] = POINT{-1, 99};
  t->m_frame = CRect(10, 20, 30000, 40000);
  t->m_rotation = 33;
  t->m_slant = -12;
  t->m_bVertical = TRUE;
  t->m_alignment = 3;
  t->m_charGap = 15;
  t->m_lineGap = -20;
  t->m_rotationCentre = CPoint(5, 6);
  t->m_bFitted = TRUE;
  t->m_bWrap = TRUE;
  t->m_anchor = CPoint(777, -888);
  GradationRecord g;
  g.kind = kGradCircular;
  g.stops[0] = {0x0000FF, 0};
  g.stops[1] = {0xFF0000, 100};
  t->SetGradientFill(g);
  // SetGradientFill clears the characters' own fills; give some back.
  t->CharAt(1).fillOn = 1;
  t->CharAt(1).fillColor = 0x123456;
  PolyNode nodes[5];
  MakeRectPath(nodes, 0, 0, 9000, 3000);
  t->m_pPath = std::make_unique<CObjPoly>(nodes, 5);
  t->m_bOnPath = TRUE;
  t->m_pathDirection = 3;
  t->m_pathFitLength = TRUE;
  t->m_pathStartOff = TRUE;
  t->m_pathAlign = 2;
  t->m_pathGap = 12.5;

  const std::string bytes = StoreBytes(*t);
  CObjText back;
  LoadBytes(back, bytes);
  ExpectSameChars(*t, back);
  EXPECT_EQ(back.m_refPoints[2].y, 99);
  EXPECT_EQ(back.m_frame, t->m_frame);
  EXPECT_EQ(back.m_rotation, 33);
  EXPECT_EQ(back.m_slant, -12);
  EXPECT_TRUE(back.m_bVertical);
  EXPECT_EQ(back.m_alignment, 3);
  EXPECT_EQ(back.m_charGap, 15);
  EXPECT_EQ(back.m_lineGap, -20);
  EXPECT_EQ(back.m_rotationCentre, CPoint(5, 6));
  EXPECT_TRUE(back.m_bFitted);
  EXPECT_TRUE(back.m_bWrap);
  EXPECT_EQ(back.m_anchor, CPoint(777, -888));
  ASSERT_TRUE(back.m_pGradation);
  EXPECT_EQ(back.m_fillKind, kTextFillGradient);
  EXPECT_EQ(back.m_pGradation->kind, kGradCircular);
  EXPECT_EQ(back.m_pGradation->stops[1].colour, 0xFF0000);
  ASSERT_TRUE(back.m_pPath);
  EXPECT_TRUE(back.m_bOnPath);
  EXPECT_EQ(back.m_pPath->NodeCount(), 5);
  EXPECT_EQ(back.m_pathDirection, 3);
  EXPECT_TRUE(back.m_pathFitLength);
  EXPECT_TRUE(back.m_pathStartOff);
  EXPECT_EQ(back.m_pathAlign, 2);
  EXPECT_EQ(back.m_pathGap, 12.5);
  EXPECT_TRUE(back.m_bLoaded);
  EXPECT_EQ(back.m_charCapacity, back.m_charCount);
  // Storing the loaded text again must give the same bytes, which also covers stored fields that
  // have no check of their own above.
  EXPECT_EQ(StoreBytes(back), bytes);
}

TEST(TextRecord, WritingDerivesFillKindAndPathFlagFromWhatTheTextHolds) {
  auto t = TextOf(Uniform(2));
  t->m_fillKind = kTextFillGradient;  // stale
  t->m_bOnPath = TRUE;                // stale, no path
  const std::string bytes = StoreBytes(*t);
  const size_t block = kBase10 + kTextFields;
  // The path flag is stored twice. The copy at offset 12 goes out as the text held it, still TRUE,
  // while the one at offset 32 is written as 0 because there is no path.
  EXPECT_EQ(bytes.substr(block + 8 + 4, 4), Bytes().u32(1).s);      // the first copy as held
  EXPECT_EQ(bytes.substr(block + 28, 8), Bytes().u32(1).u32(0).s);  // plain fill, no path
  // The corrected values are put back into the text itself, so storing changes the object.
  EXPECT_EQ(t->m_fillKind, kTextFillPlain);
  EXPECT_FALSE(t->m_bOnPath);
  // Reading keeps the second copy of the path flag.
  CObjText back;
  LoadBytes(back, bytes);
  EXPECT_FALSE(back.m_bOnPath);
}

TEST(TextRecord, EarlierFormsStoreFullRecordsAndAnchorAtTheFrame) {
  auto t = TextOf(vel::test::CharsOf("Aｱ漢", 6000));
  t->m_frame = CRect(1000, 2000, 9000, 8000);
  t->m_anchor = CPoint(5, 5);
  for (int i = 0; i < 3; ++i) {
    TextChar& c = t->CharAt(i);
    c.contours = static_cast<WORD>(i + 1);
    c.boxWidth = 111 * i;
    c.glyphRect = RECT{1, 2, 3, 4 + i};
    c.cellQuad[3] = POINT{-9, 9};
    c.angle = static_cast<SHORT>(-i);
  }
  const std::string rec = FullRecordText(*t);
  // The same bytes are read under each version code, and only the document's format version
  // selects the form. Version 8 is absent because it stores columns and an extended block, which
  // the next test covers.
  for (int version : {3, 4, 5, 6, 7, 9}) {
    SCOPED_TRACE(version);
    CDrawDoc doc;
    doc.m_nFormatVersion = version;
    CObjText back;
    LoadBytes(back, rec, &doc);
    ExpectSameChars(*t, back);
    EXPECT_EQ(back.CharAt(2).contours, 3);
    EXPECT_EQ(back.CharAt(1).boxWidth, 111);
    EXPECT_EQ(back.CharAt(2).glyphRect.bottom, 6);
    EXPECT_EQ(back.CharAt(0).cellQuad[3].x, -9);
    EXPECT_EQ(back.CharAt(0).code[0], 'A');  // the high byte of the stored word is dropped
    // These forms carry no anchor, so it comes from the top left corner of the frame and not from
    // the (5, 5) set above.
    EXPECT_EQ(back.m_anchor, CPoint(1000, 2000));
    EXPECT_EQ(back.m_rotationCentre, CPoint(kCentreUnset, kCentreUnset));
    EXPECT_FALSE(back.m_bFitted);
    EXPECT_FALSE(back.m_bWrap);
    EXPECT_FALSE(back.m_pGradation);
    EXPECT_FALSE(back.m_pPath);
    EXPECT_TRUE(back.m_bLoaded);
  }
}

TEST(TextRecord, VersionEightHasThePathWithoutAlignmentAndGap) {
  auto t = TextOf(Uniform(2));
  PolyNode nodes[5];
  MakeRectPath(nodes, 0, 0, 100, 100);
  t->m_pPath = std::make_unique<CObjPoly>(nodes, 5);
  t->m_pathDirection = 2;
  t->m_pathAlign = 1;
  t->m_pathGap = 3.0;
  std::string rec = StoreBytes(*t);
  // The old drawing-object records of text and path, and no alignment and gap.
  const size_t pathAt = kBase10 + kTextFields + 36 + 24;
  std::string pathRec = StoreBytes(*t->m_pPath);
  // The path record must lie at 226 + 12, behind the 4 bytes of alignment and 8 of gap. This is
  // checked before cutting, since a shifted layout would make the pieces below meaningless.
  ASSERT_EQ(rec.substr(pathAt + 12, pathRec.size()), pathRec);
  // Three pieces are taken out: bytes 54 to 89 of the text's drawing-object record, the same range
  // of the path's, and the 12 bytes of alignment and gap. The character columns after the path
  // stay as they are.
  std::string v8 = rec.substr(0, kBaseOld) + rec.substr(kBase10, kTextFields + 36 + 24) +
                   pathRec.substr(0, kBaseOld) + pathRec.substr(kBase10) +
                   rec.substr(pathAt + 12 + pathRec.size());
  CDrawDoc doc;
  doc.m_nFormatVersion = 8;
  CObjText back;
  LoadBytes(back, v8, &doc);
  ExpectSameChars(*t, back);
  ASSERT_TRUE(back.m_pPath);
  EXPECT_EQ(back.m_pathDirection, 2);
  // The source held 1 and 3.0, so the zeros show that both fields were left at their defaults and
  // not filled from the bytes that follow.
  EXPECT_EQ(back.m_pathAlign, 0);
  EXPECT_EQ(back.m_pathGap, 0.0);
  EXPECT_EQ(back.m_pPath->NodeCount(), 5);
}

TEST(TextRecord, DamagedColumnsAndCountsAreRefused) {
  auto t = TextOf(Uniform(4));
  const std::string good = StoreBytes(*t);
  const size_t cols = kBase10 + kTextFields + kPlainBlock;
  const size_t column1 = cols + 4 * 2;  // after the codes
  const size_t countAt = kBase10 + kTextFields - 4;
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
  };
  // For four characters column 1 begins with 0 and 3. A first word of 4 would mean five runs, an
  // end of 7 lies past the last index 3, and an end of 2 leaves character 3 without a value.
  const Case cases[] = {
      {"negative run count", column1, Bytes().u16(0x8000).s},
      {"more runs than characters", column1, Bytes().u16(4).s},
      {"entry past the last character", column1 + 2, Bytes().u16(7).s},
      {"closing entry short of the end", column1 + 2, Bytes().u16(2).s},
      {"negative count", countAt, Bytes().u32(0xFFFFFFFF).s},
      {"count beyond the stored form", countAt, Bytes().u32(40000).s},
      {"count beyond the bytes", countAt, Bytes().u32(30000).s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    // The replacement is as long as what it covers, so the later data stays in place and only this
    // one value is wrong.
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CObjText back;
    EXPECT_THROW(back.Serialize(ar), CArchiveException);
  }
  // Runs that come back to an earlier index.
  auto two = TextOf(Uniform(3));
  // The flags 0, 1, 0 make three runs with 3-byte entries ending at 0, 1 and 2. The second entry's
  // index therefore lies 2 + 3 bytes into the column, and setting it to 0 stops the run ends from
  // rising.
  two->CharAt(1).fntScaleFlag = 1;
  std::string bytes = StoreBytes(*two);
  const size_t runs = cols + 3 * 2;
  ASSERT_EQ(bytes.substr(runs, 2), Bytes().u16(2).s);
  bytes.replace(runs + 2 + 3, 2, Bytes().u16(0).s);  // second entry at index 0 again
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  CObjText back;
  EXPECT_THROW(back.Serialize(ar), CArchiveException);
}

TEST(TextRecord, AFaceFillingItsFieldIsCutShortOfIt) {
  auto t = TextOf(Uniform(1));
  std::string bytes = StoreBytes(*t);
  // The face is the last field of the short record, so the final 32 bytes are the name. Without a
  // zero among them the reader must give up the last byte to end the string.
  bytes.replace(bytes.size() - 32, 32, std::string(32, 'F'));
  CObjText back;
  LoadBytes(back, bytes);
  EXPECT_EQ(FaceNameOf(back.CharAt(0)), std::string(31, 'F'));
  // In a column as well.
  auto many = TextOf(Uniform(2));
  bytes = StoreBytes(*many);
  // The face is also the last column, and with a single run its element ends the record. Both
  // characters take their name from it.
  bytes.replace(bytes.size() - 32, 32, std::string(32, 'G'));
  CObjText back2;
  LoadBytes(back2, bytes);
  EXPECT_EQ(FaceNameOf(back2.CharAt(1)), std::string(31, 'G'));
}

TEST(TextRecord, MutatedRecordsLoadOrFailWithTheArchiveException) {
  std::vector<TextChar> chars = vel::test::CharsOf("あいう\nABC", 5000);
  chars[2].fillColor = 7;
  auto t = TextOf(chars);
  PolyNode nodes[5];
  MakeRectPath(nodes, 0, 0, 100, 100);
  t->m_pPath = std::make_unique<CObjPoly>(nodes, 5);
  t->SetGradientFill(DefaultGradation());
  const std::string good = StoreBytes(*t);
  // A fixed seed makes each run try the same records, so a failing round can be repeated.
  std::mt19937 rng(4711);
  int loaded = 0;
  for (int round = 0; round < 2000; ++round) {
    // The first 400 rounds cut the record at evenly spaced lengths, from empty up to just short of
    // whole. The later ones damage bytes at full strength, and the explicit length of 5 is needed
    // because the list starts with a zero byte.
    const std::string bytes =
        round < 400 ? good.substr(0, good.size() * round / 400)
                    : vel::test::MutateBytes(good, rng, std::string_view("\x00\x01\xFF\x7F\x80", 5), 3);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CObjText back;
    try {
      // Only the archive exception is caught, so another kind of exception from loading, drawing
      // or storing fails the test.
      back.Serialize(ar);
      ++loaded;
      // What loaded can be drawn and stored again.
      CCoordMapper mapper = vel::test::PageMapper();
      vel::test::Canvas canvas(64, 64);
      vel::MessageBoxScript script(std::vector<int>(4, IDOK));
      back.Draw(&canvas.dc, &mapper);
      StoreBytes(back);
    } catch (CArchiveException&) {
    }
  }
  // If no record had loaded, the drawing and storing above would never have been tried.
  EXPECT_GT(loaded, 0);
}
