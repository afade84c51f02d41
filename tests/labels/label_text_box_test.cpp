// The label field as an object: its kind, its stored form in the current and the version-2.5
// layout, its copy, its hit test, its drawing in design and merge mode and its image fields, and
// the conversion of a text box into a label.
#include "labels/label_text_box.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <random>

#include "dialogs/text_attribute.h"
#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/gradation.h"
#include "model/one_page.h"
#include "platform/archive/archive.h"
#include "platform/dao/dao.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/gdi_object.h"
#include "platform/imaging/img_file.h"
#include "shell/res_string.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "tests/model/model_test_util.h"
#include "tests/text/text_test_util.h"
#include "text/text_box.h"
#include "view/draw_view.h"

using vel::test::Bytes;
using vel::test::Canvas;
using vel::test::LoadBytes;
using vel::test::StoreBytes;

namespace {

// Doubles as the canvas background: InkIn counts a pixel as ink when it differs from this exact
// value, so a shape drawn in pure white would not be counted.
constexpr COLORREF kWhite = 0xFFFFFF;

// A label of fixed text laid out at the anchor, every setting away from its default.
std::unique_ptr<CLabelTextBox> SampleLabel(const std::string& text = "Name", POINT anchor = {10000, 10000},
                                           LONG size = 5000) {
  auto label = std::make_unique<CLabelTextBox>();
  label->m_chars = vel::test::CharsOf(text, size);
  // The vector is assigned directly, so the count and the capacity are set from its size here. For
  // "Name" all three are 4. They and the anchor have to be in place before RegenerateGlyphs runs.
  label->m_charCount = label->m_charCapacity = static_cast<int>(label->m_chars.size());
  label->m_anchor = anchor;
  CCoordMapper m = vel::test::PageMapper();
  label->RegenerateGlyphs(&m);
  label->m_strText = text;
  label->m_strField = "顧客名";
  // ExpectSameSettings leaves this word out. The value is nonzero so that the clone test can see
  // it drop to 0 while the storage tests see it survive.
  label->m_wRecord = 7;
  label->m_nKind = kLabelSerialNumber;
  label->m_strPattern = "No.'###'";
  label->m_nStart = -5;
  label->m_nStep = 3;
  label->m_bZeroPad = FALSE;
  label->m_nCurrency = 9;
  label->m_nDateKind = 3;
  label->m_nDateFormat = 13;
  label->m_nTimeFormat = 8;
  label->m_bGrouping = TRUE;
  label->m_nStringKind = 1;
  label->m_strTrue = "有";
  label->m_strFalse = "無";
  return label;
}

// Compares the label's own settings, not its characters, position or colours. The record word is
// left out because Clone resets it, so a caller that expects it kept checks it separately. EXPECT
// is used instead of ASSERT so that one run reports all differing fields.
void ExpectSameSettings(const CLabelTextBox& a, const CLabelTextBox& b) {
  EXPECT_EQ(a.m_strText, b.m_strText);
  EXPECT_EQ(a.m_strField, b.m_strField);
  EXPECT_EQ(a.m_nKind, b.m_nKind);
  EXPECT_EQ(a.m_strPattern, b.m_strPattern);
  EXPECT_EQ(a.m_nStart, b.m_nStart);
  EXPECT_EQ(a.m_nStep, b.m_nStep);
  EXPECT_EQ(a.m_bZeroPad, b.m_bZeroPad);
  EXPECT_EQ(a.m_nCurrency, b.m_nCurrency);
  EXPECT_EQ(a.m_nDateKind, b.m_nDateKind);
  EXPECT_EQ(a.m_nDateFormat, b.m_nDateFormat);
  EXPECT_EQ(a.m_nTimeFormat, b.m_nTimeFormat);
  EXPECT_EQ(a.m_bGrouping, b.m_bGrouping);
  EXPECT_EQ(a.m_nStringKind, b.m_nStringKind);
  EXPECT_EQ(a.m_strTrue, b.m_strTrue);
  EXPECT_EQ(a.m_strFalse, b.m_strFalse);
}

// Reads the text held in the character records, which is separate from m_strText: a label can hold
// the characters "XYZ" while its display text is "ABC", until a design draw brings them together.
std::string Text(const CObjText& t) {
  std::string s;
  t.GetText(s);
  return s;
}

// Pixels of the canvas inside the rectangle that are not white.
int InkIn(const Canvas& c, const CRect& rc) {
  int n = 0;
  // Clamps the rectangle to the canvas, so one that reaches outside is counted only where pixels
  // exist. The right and bottom edges are exclusive, and an empty rectangle gives 0.
  for (int y = std::max(0, rc.top); y < std::min(c.height, rc.bottom); ++y)
    for (int x = std::max(0, rc.left); x < std::min(c.width, rc.right); ++x)
      if (c.At(x, y) != kWhite) ++n;
  return n;
}

// The mapper of a page drawn for the printer: merge mode.
CCoordMapper MergeMapper(int record) {
  // Starts from the design mapper and changes two fields. The record source is not set here: a
  // test that wants one assigns m_pRecordSource itself, and without it a merge draw leaves the
  // canvas blank.
  CCoordMapper m = vel::test::PageMapper();
  m.m_bDeviceOrigin = TRUE;
  m.m_recordIndex = record;
  return m;
}

// In C++ a label converts to CObjText, as the Text helper relies on, yet its runtime class chain
// does not include that class. Code that asks IsKindOf for a text therefore passes labels by, and
// code that uses a C++ cast does not.
TEST(LabelObject, IsADrawingObjectButNotATextForKindTests) {
  // The class is looked up by name and created without knowing its type, the same way an archive
  // makes an object from a stored class name. The name string must stay as it is for saved
  // documents to open.
  const CRuntimeClass* cls = CRuntimeClass::FromName("CLabelTextBox");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> made(cls->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CLabelTextBox)));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDrawObj)));
  EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CObjText)));
  const auto& label = static_cast<const CLabelTextBox&>(*made);
  EXPECT_EQ(label.m_charCount, 0);
  EXPECT_FALSE(label.m_bHidden);
  EXPECT_FALSE(label.m_bVertical);
  // From here on the defaults are pinned. SampleLabel picks different values for these settings,
  // so a field that storing or copying forgets shows up as its default.
  EXPECT_EQ(label.m_strPattern, "'#'");
  EXPECT_EQ(label.m_nStep, 1);
  EXPECT_TRUE(label.m_bZeroPad);
  EXPECT_EQ(label.m_nDateFormat, 1);
  EXPECT_EQ(label.m_nTimeFormat, 1);
  EXPECT_EQ(label.m_strTrue, "はい");
  EXPECT_EQ(label.m_strFalse, "いいえ");
}

TEST(LabelObject, StoredFormRoundTripsAfterTheTextRecord) {
  auto label = SampleLabel("Name 名前");
  const std::string bytes = StoreBytes(*label);
  CLabelTextBox back;
  LoadBytes(back, bytes);
  ExpectSameSettings(back, *label);
  EXPECT_EQ(back.m_wRecord, 7);
  EXPECT_EQ(Text(back), "Name 名前");
  EXPECT_EQ(back.m_anchor, label->m_anchor);
  // Storing the loaded label must give identical bytes, which also covers stored values that the
  // field comparisons above do not look at.
  EXPECT_EQ(StoreBytes(back), bytes);

  // The label fields follow the text record: display text, record word, field name, kind ...
  Bytes expected;
  // Strings are held as UTF-8 in memory and stored as CP932, so the expected text is converted
  // first. The pattern below is plain ASCII, which has the same bytes in both encodings.
  vel::test::ArchiveString(expected, Utf8ToCp932("Name 名前"));
  expected.u16(7);
  vel::test::ArchiveString(expected, Utf8ToCp932("顧客名"));
  // The stored number of kLabelSerialNumber. The kind values are part of the file format, so
  // renumbering the enumeration would change what saved labels mean.
  expected.u32(2);
  vel::test::ArchiveString(expected, "No.'###'");
  // In order: start, step, zero padding, currency, date kind, date format, time format, grouping
  // and string kind. The start of -5 is stored as its 32-bit two's complement, 0xFFFFFFFB.
  expected.u32(static_cast<uint32_t>(-5)).u32(3).u32(0).u32(9).u32(3).u32(13).u32(8).u32(1).u32(1);
  // The text for false is stored before the text for true, the reverse of the order in which
  // SampleLabel sets them.
  vel::test::ArchiveString(expected, Utf8ToCp932("無"));
  vel::test::ArchiveString(expected, Utf8ToCp932("有"));
  // Must stop the test when it fails: the subtraction below is unsigned, so a shorter record would
  // wrap to a huge offset and substr would throw.
  ASSERT_GE(bytes.size(), expected.s.size());
  EXPECT_EQ(bytes.substr(bytes.size() - expected.s.size()), expected.s);
}

// A label record of version code 9: the drawing-object record of that version, the older
// text-box fields, then the label's.
std::string V9Record() {
  // The base part is made by the current Serialize and then cut to its first 54 bytes, so this
  // record depends on the current layout keeping those leading bytes unchanged.
  CDrawObj base;
  base.m_position = CRect(1000, 2000, 30000, 8000);
  base.m_logpen.lopnColor = RGB(1, 2, 3);
  Bytes b;
  {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    base.Serialize(ar);
    // The archive buffers its output, so it is closed before the file's bytes are detached;
    // otherwise the tail could be missing from them.
    ar.Close();
    const auto v = file.Detach();
    // Stored with version 10's extra fields: version 9 stops after the group number.
    b.s.assign(v.begin(), v.begin() + 54);
  }
  // The older text-box fields take 82 bytes: two 32-bit values, two 32-byte blocks, two more
  // 32-bit values and a 16-bit one. With the 54 bytes before them, the label's own fields begin at
  // offset 136.
  b.u32(11).u32(22);
  b.s += std::string(32, 'F');
  b.s += std::string(32, 'G');
  b.u32(33).u32(44).u16(55);
  vel::test::ArchiveString(b, Utf8ToCp932("固定"));
  b.u16(3);
  vel::test::ArchiveString(b, "Field");
  b.u32(1);
  vel::test::ArchiveString(b, "'##'");
  // The same nine values in the same order as in the current layout: start 10, step 2, zero
  // padding 1, currency 4, date kind 2, date format 5, time format 6, grouping 0 and string kind
  // 0.
  b.u32(10).u32(2).u32(1).u32(4).u32(2).u32(5).u32(6).u32(0).u32(0);
  vel::test::ArchiveString(b, "no");
  vel::test::ArchiveString(b, "yes");
  return b.s;
}

TEST(LabelObject, VersionTwoFiveLayoutIsReadAndWrittenBackInTheCurrentOne) {
  auto doc9 = vel::test::NewDoc();
  // The reader takes the layout from the document attached to the archive, not from the record,
  // which carries no version of its own. Without this line the bytes would be read in the current
  // layout.
  doc9->m_nFormatVersion = 9;
  Bytes b;
  b.s = V9Record();
  CLabelTextBox label;
  LoadBytes(label, b.s, doc9.get());
  EXPECT_EQ(label.m_position, CRect(1000, 2000, 30000, 8000));
  EXPECT_EQ(label.m_logpen.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(label.m_pDocument, doc9.get());
  EXPECT_EQ(label.m_charCount, 0);  // no characters until it is drawn
  EXPECT_EQ(label.m_strText, "固定");
  EXPECT_EQ(label.m_wRecord, 3);
  EXPECT_EQ(label.m_strField, "Field");
  EXPECT_EQ(label.m_nKind, kLabelFixedText);
  EXPECT_EQ(label.m_strPattern, "'##'");
  EXPECT_EQ(label.m_nStart, 10);
  EXPECT_EQ(label.m_nStep, 2);
  EXPECT_EQ(label.m_nCurrency, 4);
  EXPECT_EQ(label.m_nDateKind, 2);
  EXPECT_EQ(label.m_nDateFormat, 5);
  EXPECT_EQ(label.m_nTimeFormat, 6);
  EXPECT_EQ(label.m_strFalse, "no");
  EXPECT_EQ(label.m_strTrue, "yes");

  // Written again, even into the same document, in the current layout, which reads back alike.
  const std::string again = StoreBytes(label, doc9.get());
  auto doc10 = vel::test::NewDoc();
  CLabelTextBox back;
  LoadBytes(back, again, doc10.get());
  ExpectSameSettings(back, label);
  EXPECT_EQ(back.m_position, label.m_position);

  // A cut record fails as damage, never reads past its end.
  for (size_t cut : {size_t{10}, size_t{60}, size_t{130}, b.s.size() - 1}) {
    // The cuts fall in different parts of the 54 + 82 byte prefix and after it: 10 is inside the
    // base object, 60 inside the two numbers at 54 to 61, 130 just after the value 33, and the
    // last one drops the final byte of "yes".
    CMemFile file(b.s.substr(0, cut));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = doc9.get();
    CLabelTextBox partial;
    EXPECT_THROW(partial.Serialize(ar), CArchiveException) << cut;
  }
}

// A damaged record either reads as what its bytes say, and can be written again, or fails as
// damage; it never reads past its end or allocates what its counts claim.
TEST(LabelObject, CutAndMutatedRecordsReadOrFailAsDamage) {
  auto label = SampleLabel("Damage 壊れ");
  const std::string good = StoreBytes(*label);
  // Only CArchiveException counts as an orderly failure. Another exception type leaves the lambda
  // and fails the test. A record that does load must also be storable, so odd values accepted on
  // reading may not break writing.
  auto tryRead = [](const std::string& bytes, int version) {
    auto doc = vel::test::NewDoc();
    doc->m_nFormatVersion = version;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = doc.get();
    CLabelTextBox back;
    try {
      back.Serialize(ar);
    } catch (const CArchiveException&) {
      return;
    }
    EXPECT_FALSE(StoreBytes(back).empty());
  };
  // Tries each proper prefix, from no bytes at all to one byte short of the whole record.
  for (size_t cut = 0; cut < good.size(); ++cut) tryRead(good.substr(0, cut), 10);
  // A fixed seed makes the mutations the same on each run, so a failing round can be repeated.
  std::mt19937 rng(20261219);
  for (int round = 0; round < 300; ++round) {
    // The length is given explicitly because the first byte is zero: built from the bare literal,
    // the view would end there and be empty.
    const std::string bytes = vel::test::MutateBytes(good, rng, std::string_view("\x00\x01\xFF\x7F", 4), 4);
    tryRead(bytes, 10);
    // The bytes were written in the current layout, so reading them as version 9 puts counts and
    // lengths in the wrong places and feeds the old reader input it was not made for.
    tryRead(bytes, 9);
  }
}

TEST(LabelObject, AVersionTwoFiveDocumentOpensWithItsLabelsAndSavesThemInTheCurrentForm) {
  vel::test::TempDir dir;
  // The file is put together by hand, since saving writes the current form and could not produce
  // an old document.
  Bytes b = vel::test::DocumentHeader("Vellora      Version 2.5");
  vel::test::ArchiveString(b, "");
  b.u32(0).u32(0).u32(0);
  // One page follows. 0xFFFF announces a class not yet seen in the archive, then come its schema
  // number 0 and the length of its name: 8 for "COnePage".
  b.u16(1).u16(0xFFFF).u16(0).u16(8);
  b.s += "COnePage";
  // The last four words introduce the page's single object in the same way: a count of 1, the
  // new-class mark, schema 0 and the name length 13 for "CLabelTextBox". A wrong length would
  // shift everything behind it.
  b.u16(0).u16(0).u16(1).u16(0xFFFF).u16(0).u16(13);
  b.s += "CLabelTextBox";
  b.s += V9Record();
  const std::string old = (dir / "old.vrd").string();
  vel::test::WriteFileBytes(old, b.s);
  BOOL ok = FALSE;
  auto doc = vel::test::OpenDoc(old, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(doc->GetCurrentPage()->m_objects.size(), 1u);
  auto* label = dynamic_cast<CLabelTextBox*>(doc->GetCurrentPage()->m_objects.front());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->m_strText, "固定");
  EXPECT_EQ(label->m_strTrue, "yes");
  EXPECT_EQ(label->m_position, CRect(1000, 2000, 30000, 8000));

  const std::string now = (dir / "now.vrd").string();
  ASSERT_TRUE(doc->OnSaveDocument(now.c_str()));
  auto again = vel::test::OpenDoc(now, &ok);
  ASSERT_TRUE(ok);
  // Saving moved the document to the current version, although it had been opened from a version
  // 2.5 file.
  EXPECT_EQ(again->m_nFormatVersion, 10);
  auto* back = dynamic_cast<CLabelTextBox*>(again->GetCurrentPage()->m_objects.front());
  ASSERT_NE(back, nullptr);
  ExpectSameSettings(*back, *label);
  // The label pointers refer to objects on the documents' pages, so both documents are closed only
  // after the last comparison.
  again->OnCloseDocument();
  doc->OnCloseDocument();
}

TEST(LabelObject, DocumentWithLabelsSavesAndOpensAgain) {
  vel::test::TempDir dir;
  auto doc = vel::test::NewDoc();
  doc->AddPage(-1);
  auto label = SampleLabel("氏名");
  // The document takes over the label on the next line, so a plain pointer is kept for the
  // comparison after reopening.
  CLabelTextBox* stored = label.get();
  doc->Add(label.release());
  const std::string path = (dir / "labels.vrd").string();
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
  BOOL ok = FALSE;
  auto back = vel::test::OpenDoc(path, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(back->GetCurrentPage()->m_objects.size(), 1u);
  auto* read = dynamic_cast<CLabelTextBox*>(back->GetCurrentPage()->m_objects.front());
  ASSERT_NE(read, nullptr);
  ExpectSameSettings(*read, *stored);
  EXPECT_EQ(Text(*read), "氏名");
  back->OnCloseDocument();
  doc->OnCloseDocument();
}

TEST(LabelObject, CloneCopiesEverySettingButTheRecordWordAndGoesRightAfterTheLabel) {
  auto doc = vel::test::NewDoc();
  doc->AddPage(-1);
  auto label = SampleLabel("Copy");
  label->m_rotation = 150;
  label->m_charGap = 12;
  label->m_lineGap = 34;
  label->m_alignment = 2;
  label->m_bWrap = TRUE;
  label->m_logbrush.lbColor = RGB(9, 8, 7);
  // Set so that the copy has something to leave out: the checks below expect the plain brush
  // colour to be carried over but no gradation.
  label->SetGradientFill(DefaultGradation());
  CLabelTextBox* original = label.get();
  doc->Add(label.release());
  // A second object on top of the label makes the copy's place visible. Without it, inserting
  // right after the original and appending to the end of the page would give the same list.
  CObjPoly* above = vel::test::MakeSquare(0, 0, 100, 100);
  doc->Add(above);

  auto* copy = static_cast<CLabelTextBox*>(original->Clone(doc.get(), TRUE));
  ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CLabelTextBox)));
  ExpectSameSettings(*copy, *original);
  EXPECT_EQ(copy->m_wRecord, 0);
  EXPECT_EQ(Text(*copy), "Copy");
  EXPECT_EQ(copy->m_position, original->m_position);
  EXPECT_EQ(copy->m_rotation, 150);
  EXPECT_EQ(copy->m_charGap, 12);
  EXPECT_EQ(copy->m_lineGap, 34);
  EXPECT_EQ(copy->m_alignment, 2);
  EXPECT_TRUE(copy->m_bWrap);
  EXPECT_EQ(copy->m_logbrush.lbColor, RGB(9, 8, 7));
  EXPECT_EQ(copy->m_pGradation, nullptr);  // plain colours only
  const CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  EXPECT_EQ(objects, (CDrawObjList{original, copy, above}));

  // Without a document the copy is on its own.
  std::unique_ptr<CDrawObj> loose(original->Clone(nullptr, TRUE));
  // The list is held by reference, so this sees the live page: original, copy and square, with the
  // loose copy not added.
  EXPECT_EQ(objects.size(), 3u);
  doc->OnCloseDocument();
}

TEST(LabelObject, HitTestIsTheRectangleWithItsTolerance) {
  // One character of size 5000 at (10000, 10000) fills only a corner of the 40000 by 20000
  // rectangle set below, so a hit test on the glyphs would miss the far points.
  auto label = SampleLabel("W");
  label->m_position = CRect(10000, 10000, 50000, 30000);
  // Far from the one character, yet inside the rectangle or within three pixels of it.
  EXPECT_TRUE(label->HitTest(49000, 29000, nullptr, FALSE));
  EXPECT_TRUE(label->HitTest(50000 + HitTolerance(nullptr, 3) - 1, 20000, nullptr, FALSE));
  EXPECT_FALSE(label->HitTest(50000 + HitTolerance(nullptr, 3) + 100, 20000, nullptr, FALSE));
  label->m_bHidden = TRUE;
  EXPECT_FALSE(label->HitTest(20000, 20000, nullptr, FALSE));
  label->m_bHidden = FALSE;
  // A grouped label ignores an ordinary hit test, so a click does not pick it out of its group.
  // Passing TRUE as the last argument lets the caller reach it all the same.
  label->m_bGrouped = TRUE;
  EXPECT_FALSE(label->HitTest(20000, 20000, nullptr, FALSE));
  EXPECT_TRUE(label->HitTest(20000, 20000, nullptr, TRUE));
}

TEST(LabelObject, DesignDrawShowsTheDisplayTextInsideCornerTicks) {
  auto label = SampleLabel("XYZ", {2000, 2000}, 1500);
  label->m_nKind = kLabelDatabaseField;
  // Differs from the characters "XYZ" given to SampleLabel, which shows that a design draw
  // rebuilds the characters from the display text.
  label->m_strText = "ABC";
  // The mapper turns 100 units into one pixel, so this rectangle has its edges at x 10 and 90 and
  // y 10 and 60. The tick positions below follow from that: the top left one covers x 10 to 14 on
  // row 10.
  label->m_position = CRect(1000, 1000, 9000, 6000);
  Canvas canvas(120, 100);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* old = canvas.dc.SelectObject(&pen);
  CCoordMapper m = vel::test::PageMapper();
  label->Draw(&canvas.dc, &m);
  // The pen must leave the context before it is destroyed at the end of the test, as GDI does not
  // allow deleting a selected object.
  canvas.dc.SelectObject(old);
  EXPECT_EQ(Text(*label), "ABC");
  // Ticks of 5 pixels along both edges at each corner, in the context's pen.
  const CPoint red[] = {{11, 10}, {14, 10}, {10, 11}, {10, 14}, {86, 10}, {89, 10},
                        {90, 14}, {90, 59}, {90, 56}, {86, 60}, {14, 60}, {10, 57}};
  for (const CPoint& p : red) EXPECT_EQ(canvas.At(p.x, p.y), RGB(255, 0, 0)) << p.x << "," << p.y;
  // The middle of each edge has no tick.
  EXPECT_EQ(canvas.At(50, 10), kWhite);
  EXPECT_EQ(canvas.At(10, 35), kWhite);
  // The characters are drawn from their outlines.
  EXPECT_GT(InkIn(canvas, CRect(20, 20, 80, 55)), 20);
}

TEST(LabelObject, ALabelInAGroupIsNeverDrawn) {
  for (BOOL merge : {FALSE, TRUE}) {
    auto label = SampleLabel("ABC", {2000, 2000}, 1500);
    label->m_nKind = kLabelFixedText;
    label->m_position = CRect(1000, 1000, 9000, 6000);
    label->m_bGrouped = TRUE;
    Canvas canvas(120, 100);
    CCoordMapper m = merge ? MergeMapper(0) : vel::test::PageMapper();
    label->Draw(&canvas.dc, &m);
    EXPECT_EQ(InkIn(canvas, CRect(0, 0, 120, 100)), 0) << merge;
  }
}

TEST(LabelObject, AnEmptyValueBecomesOneSpace) {
  auto label = SampleLabel("ABC", {2000, 2000}, 1500);
  Canvas canvas(120, 100);
  CCoordMapper m = vel::test::PageMapper();
  // An empty value does not leave the label without characters: the count is 1, not 0. The next
  // value then replaces the space instead of being added to it.
  label->DrawValueText(&canvas.dc, "", &m);
  ASSERT_EQ(label->m_charCount, 1);
  EXPECT_EQ(Text(*label), " ");
  label->DrawValueText(&canvas.dc, "右", &m);
  EXPECT_EQ(Text(*label), "右");  // the characters keep the last value drawn
}

TEST(LabelObject, MergeWithoutARecordSourceDrawsNothing) {
  // Fixed text and serial numbers are included although their values do not come from a field:
  // they too stay blank without a record source. The whole canvas is checked, so the design ticks
  // must be absent as well.
  for (LabelKind kind : {kLabelDatabaseField, kLabelFixedText, kLabelSerialNumber, kLabelTextFileField}) {
    auto label = SampleLabel("ABC", {2000, 2000}, 1500);
    label->m_nKind = kind;
    label->m_position = CRect(1000, 1000, 9000, 6000);
    Canvas canvas(120, 100);
    CCoordMapper m = MergeMapper(0);
    label->Draw(&canvas.dc, &m);
    EXPECT_EQ(InkIn(canvas, CRect(0, 0, 120, 100)), 0) << kind;
    EXPECT_EQ(Text(*label), "ABC");
  }
}

TEST(LabelObject, AClosedRecordsetIsReportedOncePerJobWhichThenStops) {
  vel::test::ViewedDoc viewed;
  // Connects the document to its view, where the stop flag checked at the end is kept.
  viewed.doc.SetView(&viewed.view);
  CDaoRecordset closed;
  for (int i = 0; i < 3; ++i) {
    auto* label = SampleLabel("ABC", {2000, 2000}, 1500).release();
    label->m_nKind = kLabelFixedText;
    viewed.doc.Add(label);
  }
  // Installed before drawing so that the message is recorded and answered with OK instead of
  // waiting for a user.
  vel::MessageBoxScript script({IDOK});
  Canvas canvas(120, 100);
  CCoordMapper m = MergeMapper(0);
  m.m_pRecordSource = &closed;
  // Three labels on two passes make six draws against the closed recordset, yet one message is
  // expected. The stop therefore has to outlast both the single label and the page.
  for (int page = 0; page < 2; ++page)
    for (CDrawObj* pObj : viewed.Objects()) pObj->Draw(&canvas.dc, &m);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "開けませんでした。");
  EXPECT_TRUE(viewed.view.m_bMergeStopped);
  EXPECT_EQ(InkIn(canvas, CRect(0, 0, 120, 100)), 0);
}

class ImageField : public ::testing::Test {
 protected:
  vel::test::TempDir dir;
  // A picture of one colour.
  std::string Picture(const std::string& name, COLORREF colour) {
    ImgBitmap bmp;
    ImgInitBitmap(&bmp);
    // EXPECT is needed here because ASSERT returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_EQ(ImgCreateBitmap(&bmp, 8, 6, 24), IMG_SUCCESS);
    ImgFillBitmap(&bmp, colour);
    const std::string path = (dir / name).string();
    // PNG is lossless, so the tests can compare the drawn pixels with the exact colour.
    EXPECT_EQ(ImgSaveFile(path, bmp, IMG_FILE_PNG), IMG_SUCCESS);
    ImgFreeBitmap(&bmp);
    return path;
  }
};

TEST_F(ImageField, ALocalPictureIsStretchedIntoTheRectangle) {
  const std::string path = Picture("photo.png", RGB(0, 0, 255));
  CLabelTextBox label;
  Canvas canvas(60, 60);
  // The 8 by 6 picture has to fill 40 by 30 pixels. The right and bottom edges are exclusive, so
  // (49, 39) is the last painted pixel and (50, 40) stays white.
  label.DrawImageField(path, &canvas.dc, CRect(10, 10, 50, 40));
  EXPECT_EQ(canvas.At(10, 10), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(49, 39), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(50, 40), kWhite);
  EXPECT_EQ(canvas.At(9, 9), kWhite);
  // A Windows form of the same path reaches the same file.
  Canvas again(60, 60);
  std::string windows = path;
  for (char& c : windows)
    if (c == '/') c = '\\';
  label.DrawImageField(windows, &again.dc, CRect(0, 0, 20, 20));
  EXPECT_EQ(again.At(5, 5), RGB(0, 0, 255));
}

TEST_F(ImageField, WhatIsNoLocalPictureFileDrawsNothingAndNeverWaits) {
  const std::string fifo = (dir / "pipe.png").string();
  // Opening a pipe for reading blocks until a writer appears, and none ever does here, so a draw
  // that opened it like a regular file would hang the test. Mode 0600 lets the owner open it, so
  // permissions are not what stops the draw.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string empty = (dir / "empty.png").string();
  vel::test::WriteFileBytes(empty, "");
  const std::string notPicture = (dir / "text.png").string();
  vel::test::WriteFileBytes(notPicture, "not a picture at all");
  std::filesystem::create_directory(dir / "folder.png");
  // The list mixes local things that are not picture files with names that are not local: a share
  // in both slash styles and a web address. "/dev/zero" never reaches an end, so reading it whole
  // would not finish.
  const std::string cases[] = {
      "",
      fifo,
      empty,
      notPicture,
      (dir / "folder.png").string(),
      (dir / "missing.png").string(),
      "\\\\server\\share\\photo.png",
      "//server/share/photo.png",
      "http://example.invalid/photo.png",
      "/dev/zero",
  };
  CLabelTextBox label;
  for (const std::string& path : cases) {
    Canvas canvas(30, 30);
    label.DrawImageField(path, &canvas.dc, CRect(0, 0, 30, 30));
    EXPECT_EQ(InkIn(canvas, CRect(0, 0, 30, 30)), 0) << path;
  }
}

TEST(ConvertTextToLabel, ABoxBecomesAFixedTextLabelInItsPlaceAndIsHidden) {
  vel::test::ViewedDoc viewed;
  auto* box = new CTextBox;
  box->m_position = CRect(10000, 20000, 60000, 40000);
  box->m_text = "宛名\r\nAddress";
  box->m_height = 5000;
  box->m_charGap = 7;
  box->m_lineGap = 9;
  box->m_alignment = 1;
  box->m_bBrush = TRUE;
  // The box's fill colour is expected twice in the label, as its pen colour and as its brush
  // colour, because the checks below want both switched on with this value.
  box->m_logbrush.lbColor = RGB(0, 128, 0);
  viewed.doc.Add(box);

  CLabelTextBox* label = ConvertTextToLabel(box, &viewed.view);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(box->m_bHidden);
  // The box is hidden but stays on the page, with the label directly after it, so the conversion
  // adds an object and removes none.
  EXPECT_EQ(viewed.Objects(), (CDrawObjList{box, label}));
  EXPECT_EQ(label->m_nKind, kLabelFixedText);
  EXPECT_EQ(label->m_strText, "宛名\r\nAddress");
  // The characters are already built when the conversion returns, with the line break kept, so the
  // label does not have to be drawn first to have its text.
  EXPECT_EQ(Text(*label), "宛名\r\nAddress");
  EXPECT_EQ(label->m_charGap, 7);
  EXPECT_EQ(label->m_lineGap, 9);
  EXPECT_EQ(label->m_alignment, 1);
  EXPECT_TRUE(label->m_bPen);
  EXPECT_EQ(label->m_logpen.lopnColor, RGB(0, 128, 0));
  EXPECT_TRUE(label->m_bBrush);
  EXPECT_EQ(label->m_logbrush.lbColor, RGB(0, 128, 0));
  EXPECT_EQ(label->m_frame, CRect(10000, 20000, 60000, 40000));
  EXPECT_TRUE(label->m_bWrap);
  EXPECT_FALSE(label->m_bVertical);
  EXPECT_EQ(label->m_pDocument, &viewed.doc);
}

}  // namespace
