// Documents that hold texts: saved and opened again in the compound and the flat form, written by
// earlier versions (built byte by byte), with empty texts, with texts nested in paths, and damaged.
#include <gtest/gtest.h>

#include <random>

#include "dialogs/exchange/render_page.h"
#include "model/draw_doc.h"
#include "model/gradation.h"
#include "model/image_bitmap.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "tests/text/text_test_util.h"

using vel::test::Bytes;
using vel::test::MakeChar;
using vel::test::NewDoc;
using vel::test::OpenDoc;
using vel::test::PageBytes;
using vel::test::StoreBytes;

namespace {

// Byte counts inside a stored text record, used together to cut a current record down to the
// earlier form. The first kBaseOld bytes stay, the 90 - 54 = 36 bytes up to kBase10 are left out,
// and the kTextFields bytes from there on stay. A change to what a text stores ahead of its
// characters must be matched here, or the records built below are cut in the wrong places.
constexpr size_t kBase10 = 90;
constexpr size_t kBaseOld = 54;
constexpr size_t kTextFields = 76;

std::unique_ptr<CObjText> Sample(const std::string& utf8, BOOL vertical, int alignment) {
  CCoordMapper m = vel::test::PageMapper();
  auto t =
      vel::test::LaidOutText(utf8, 5000, m, vel::test::kMincho, alignment, vertical, POINT{20000, 30000});
  return t;
}

// A page of texts: plain and vertical, gradient-filled, wrapped, on a path, one that a path was
// converted from, and one in a group.
void FillTexts(CDrawDoc& doc) {
  // Starts from exactly one page, because the tests look for these objects on m_pages[0] at fixed
  // places.
  doc.DeleteAllPages();
  doc.AddPage(-1);
  doc.Add(Sample("横書き Text\n二行目", FALSE, 1).release());
  doc.Add(Sample("縦書き\nｶﾅ", TRUE, 2).release());
  auto grad = Sample("グラデーション", FALSE, 0);
  grad->SetGradientFill(DefaultGradation());
  doc.Add(grad.release());
  auto wrapped = vel::test::TextOf(vel::test::CharsOf("折り返しのある文章です", 5000));
  wrapped->m_bWrap = TRUE;
  wrapped->m_frame = CRect(0, 100000, 20000, 150000);
  CCoordMapper m = vel::test::PageMapper();
  wrapped->RegenerateGlyphs(&m);
  wrapped->RegenerateGlyphs(&m);
  doc.Add(wrapped.release());
  auto onPath = Sample("パス", FALSE, 0);
  onPath->m_pPath.reset(vel::test::MakeSquare(0, 0, 50000, 10000));
  onPath->m_bOnPath = TRUE;
  onPath->m_pathGap = 250.0;
  doc.Add(onPath.release());
  // Sixth object of the page, which the round trip finds at index 5. Only m_pSourceText is set
  // here; m_bSourceText is left alone, and the round trip expects it to be TRUE after reading.
  CObjPoly* converted = vel::test::MakeSquare(60000, 60000, 70000, 70000);
  converted->m_pSourceText = Sample("元", FALSE, 0);
  converted->m_frameKinds = {3, 24};
  doc.Add(converted);
  // Raw pointers are kept because both objects go to the page and to the group. They stay in the
  // page's list next to the group, so the page holds 6 + 2 + 1 = 9 objects with the group last.
  CObjText* member = Sample("組", FALSE, 0).release();
  CObjPoly* other = vel::test::MakeSquare(0, 0, 100, 100);
  doc.Add(member);
  doc.Add(other);
  doc.Add(new CObjGroup(CDrawObjList{member, other}, nullptr, nullptr));
}

// Each test gets its own temporary directory, so fixed names such as "m.vrs" can be written again
// in every round of a loop.
class TextDocument : public ::testing::Test {
 protected:
  vel::test::TempDir dir;
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    vel::test::WriteFileBytes(path, bytes);
    return path;
  }
};

Bytes& Str(Bytes& b, const std::string& s) { return vel::test::ArchiveString(b, s); }
Bytes Header(const std::string& format) { return vel::test::DocumentHeader(format); }

// A text record in the form of an earlier version code: full character records.
std::string OldTextRecord(const CObjText& t) {
  // The cast is needed because StoreBytes takes a non-const object.
  const std::string rec = StoreBytes(const_cast<CObjText&>(t));
  Bytes b;
  // Keeps bytes 0 to 53 and 90 to 165 of the current record, 130 in all. Whatever the current form
  // holds behind them is dropped, and the loop writes the characters in its place.
  b.s = rec.substr(0, kBaseOld) + rec.substr(kBase10, kTextFields);
  for (int i = 0; i < t.m_charCount; ++i) {
    const TextChar& c = t.CharAt(i);
    b.u16(c.code[0]).u16(c.code[1]).u16(c.fntScaleFlag).u16(c.fillOn);
    // The turn and the slant are signed, so the casts bring them to their 16-bit pattern first:
    // -90 goes out as 0xFFA6.
    b.u16(c.fontNo).u16(c.contours).u16(static_cast<WORD>(c.angle)).u16(static_cast<WORD>(c.slant));
    b.u32(c.x).u32(c.y).u32(c.width).u32(c.height).u32(c.boxWidth).u32(c.boxHeight);
    b.rect(c.glyphRect.left, c.glyphRect.top, c.glyphRect.right, c.glyphRect.bottom);
    for (const POINT& p : c.cellQuad) b.u32(p.x).u32(p.y);
    b.u32(c.outlineColor).u32(c.fillColor).u32(c.penStyle).u32(c.outlineWidth);
    // Takes exactly 32 bytes, zeros included, because the name is a field of fixed width and not a
    // string that ends at its terminator.
    b.s.append(c.faceName, 32);
  }
  return b.s;
}

// A page of the given objects' records behind the class tag of "CObjText" (introduced with map
// index classIndex).
std::string PageOfTexts(const std::vector<std::string>& records, DWORD classIndex) {
  Bytes b;
  b.u16(0).u16(0).u16(static_cast<uint32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    if (i == 0) {
      // As CArchive writes a class met for the first time: the tag 0xFFFF, the schema number, the
      // length of the name and the name without a terminator. The 8 must stay the length of
      // "CObjText".
      b.u16(0xFFFF).u16(0).u16(8);
      b.s += "CObjText";
    } else {
      // Later objects of the class refer back to it by its index in the archive's map. With
      // classIndex 3 the tag is 0x8003. A wrong index would name another class or an object, and
      // the reading would fail.
      b.u16(0x8000 | classIndex);
    }
    b.s += records[i];
  }
  return b.s;
}

}  // namespace

TEST_F(TextDocument, TextsRoundTripThroughCompoundAndFlatFiles) {
  auto doc = NewDoc();
  FillTexts(*doc);
  // Drawing a text on a path takes the path into its bounds; the files hold what a drawn page has.
  {
    // The picture itself is not looked at; the draw is run for what it changes in the texts.
    vel::test::Canvas canvas(50, 50);
    CCoordMapper m = vel::test::PageMapper();
    m.m_bWindowOrigin = TRUE;
    doc->Draw(&canvas.dc, CRect(0, 0, 50, 50), &m, nullptr);
  }
  // Taken after the draw and before the document is closed. It is a copy, so it can still be
  // compared with both files once the pages are gone.
  const std::string before = PageBytes(*doc->m_pages[0]);
  const std::string compound = (dir / "texts.vrd").string();
  const std::string flat = (dir / "texts.vrs").string();
  ASSERT_TRUE(doc->OnSaveDocument(compound.c_str()));
  ASSERT_TRUE(CDrawDoc::SaveToFile(flat.c_str(), doc.get(), nullptr));
  doc->OnCloseDocument();
  for (const std::string& path : {compound, flat}) {
    SCOPED_TRACE(path);
    BOOL ok = FALSE;
    auto back = OpenDoc(path, &ok);
    ASSERT_TRUE(ok);
    COnePage& page = *back->m_pages[0];
    EXPECT_EQ(PageBytes(page), before);
    ASSERT_EQ(page.m_objects.size(), 9u);
    auto it = page.m_objects.begin();
    auto* first = dynamic_cast<CObjText*>(*it);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->m_bLoaded);
    std::string text;
    first->GetText(text);
    // GetText gives a line break as a carriage return and a line feed, although the sample was
    // made with a line feed alone.
    EXPECT_EQ(text, "横書き Text\r\n二行目");
    auto* converted = dynamic_cast<CObjPoly*>(*std::next(it, 5));
    ASSERT_NE(converted, nullptr);
    ASSERT_TRUE(converted->m_pSourceText);
    EXPECT_TRUE(converted->m_bSourceText);
    EXPECT_EQ(converted->m_frameKinds, (std::vector<DWORD>{3, 24}));
    auto* group = dynamic_cast<CObjGroup*>(page.m_objects.back());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_members.size(), 2u);
    // The preview shows the texts.
    ASSERT_NE(back->m_pPreview, nullptr);
    back->OnCloseDocument();
  }
}

TEST_F(TextDocument, EmptyTextsAreNeitherWrittenNorKept) {
  auto doc = NewDoc();
  doc->DeleteAllPages();
  doc->AddPage(-1);
  // A text without characters goes in first, so the page has two objects in memory and must come
  // back with one.
  doc->Add(new CObjText);
  doc->Add(Sample("字", FALSE, 0).release());
  const std::string bytes = vel::test::StoreBytes(*doc, doc.get());
  BOOL ok = FALSE;
  auto back = OpenDoc(Write("one.vrs", bytes), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(back->m_pages[0]->m_objects.size(), 1u);
  // A file that holds an empty text, also as a group member, loses it on reading.
  CObjText empty;
  // Stored directly, an empty text still gives a record; its leading bytes are used for the
  // damaged-looking page below.
  auto record = StoreBytes(empty);
  Bytes b = Header("Vellora      Version 2.5");
  Str(b, "");
  b.u32(0).u32(0).u32(0);
  b.u16(1).u16(0xFFFF).u16(0).u16(8);
  b.s += "COnePage";
  CObjText kept;
  kept.m_chars = vel::test::CharsOf("字", 5000);
  kept.m_charCount = kept.m_charCapacity = 1;
  const std::string old = OldTextRecord(kept);
  // Cut as in OldTextRecord, but with no character records behind it, since the text has none.
  std::string emptyOld = record.substr(0, kBaseOld) + record.substr(kBase10, kTextFields);
  // The class index is 3 because the archive numbers classes and objects together from 1: the
  // class COnePage is 1, the page is 2 and the class CObjText is 3. The empty text stands first
  // and brings the class name, so the kept text's tag must still resolve although the text before
  // it is dropped.
  b.s += PageOfTexts({emptyOld, old}, 3);
  auto read = OpenDoc(Write("empty.vrd", b.s), &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(read->m_pages[0]->m_objects.size(), 1u);
  EXPECT_EQ(static_cast<CObjText*>(read->m_pages[0]->m_objects.front())->m_charCount, 1);
}

TEST_F(TextDocument, DocumentsOfEveryEarlierVersionOpenWithTheirTexts) {
  CObjText t;
  t.m_chars = vel::test::CharsOf("旧版Ab", 6000);
  t.m_charCount = t.m_charCapacity = 4;
  t.m_frame = CRect(3000, 4000, 30000, 12000);
  // Puts the characters side by side, one width of 6000 apart: 0, 6000, 12000 and 18000.
  for (int i = 0; i < 4; ++i) t.CharAt(i).x = 6000 * i;
  const std::string textRecord = OldTextRecord(t);
  // The code only chooses the layout in the switch below; the reader sees nothing but the format
  // string.
  const struct {
    const char* format;
    int code;
  } forms[] = {{"Plakora97 Version 7.4", 3},    {"Plakora98 Version 7.8", 4},
               {"Plakora98 Version 8.2", 5},    {"Vellora      Version 1.0", 6},
               {"Vellora      Version 2.0", 7}, {"Vellora      Version 2.5", 9}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.format);
    Bytes b = Header(form.format);
    // Codes 3, 4 and 6 have the page's contents right behind the header, and code 5 has four more
    // bytes in between. There CObjText is the first class in the archive, hence index 1. Codes 7
    // and 9 store the page as an object of its own, whose class and object take 1 and 2, hence
    // index 3.
    switch (form.code) {
      case 3:
      case 4:
      case 6:
        b.s += PageOfTexts({textRecord, textRecord}, 1);
        break;
      case 5:
        b.u32(0);  // no preview
        b.s += PageOfTexts({textRecord, textRecord}, 1);
        break;
      default:
        Str(b, "");
        b.u32(0).u32(0).u32(0);
        b.u16(1).u16(0xFFFF).u16(0).u16(8);
        b.s += "COnePage";
        b.s += PageOfTexts({textRecord, textRecord}, 3);
        break;
    }
    BOOL ok = FALSE;
    std::vector<std::string> shown;
    auto doc = OpenDoc(Write("old.vrd", b.s), &ok, &shown, 0);
    ASSERT_TRUE(ok);
    ASSERT_EQ(doc->m_pages[0]->m_objects.size(), 2u);
    auto* read = dynamic_cast<CObjText*>(doc->m_pages[0]->m_objects.front());
    ASSERT_NE(read, nullptr);
    // The test never sets m_anchor, only the frame, so the anchor expected here is the frame's
    // top-left corner.
    EXPECT_EQ(read->m_anchor, CPoint(3000, 4000));
    EXPECT_EQ(read->m_charCount, 4);
    std::string text;
    read->GetText(text);
    EXPECT_EQ(text, "旧版Ab");
    // Saved again, the current form; read once more, the same texts.
    const std::string again = vel::test::StoreBytes(*doc, doc.get());
    auto back = OpenDoc(Write("again.vrs", again), &ok);
    ASSERT_TRUE(ok);
    // Two documents that were read are compared, not the bytes of the old file, whose character
    // records have another form. Reading the old form and then the current one must lead to the
    // same page.
    EXPECT_EQ(PageBytes(*back->m_pages[0]), PageBytes(*doc->m_pages[0]));
  }
}

TEST_F(TextDocument, TextsNestedInPathsPastAnyUseAreRefusedAsDamaged) {
  // A path's text whose path's text ... : a file can say so forever; the reader stops.
  CObjText inner;
  inner.m_chars = vel::test::CharsOf("字", 5000);
  inner.m_charCount = inner.m_charCapacity = 1;
  // The chain needs a text on the heap that the pointer can own, so the local one is cloned.
  std::unique_ptr<CObjText> t(static_cast<CObjText*>(inner.Clone(nullptr, TRUE)));
  // Each round wraps the chain once more: the new text owns a path, the path owns the text made so
  // far, and t then owns the new text. After 12 rounds 13 texts lie inside each other, with the
  // plain one innermost.
  for (int depth = 0; depth < 12; ++depth) {
    auto outer = std::make_unique<CObjText>();
    outer->m_chars = vel::test::CharsOf("字", 5000);
    outer->m_charCount = outer->m_charCapacity = 1;
    outer->m_pPath.reset(vel::test::MakeSquare(0, 0, 10, 10));
    outer->m_pPath->m_pSourceText = std::move(t);
    t = std::move(outer);
  }
  // Writing must get through all the levels, since the limit is tested on the reading side alone.
  const std::string bytes = StoreBytes(*t);
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  CObjText back;
  // The bytes are a bare record without a class tag, so Serialize is called on the text directly.
  EXPECT_THROW(back.Serialize(ar), CArchiveException);
}

TEST_F(TextDocument, DamagedDocumentsWithTextsLoadOrFailWithTheirMessage) {
  auto doc = NewDoc();
  FillTexts(*doc);
  const std::string good = vel::test::StoreBytes(*doc, doc.get());
  // A fixed seed gives the same damage in every run, so a failing round can be repeated.
  std::mt19937 rng(20261220);
  int opened = 0;
  for (int round = 0; round < 150; ++round) {
    // Rounds 0 to 49 cut the file short: round 0 leaves nothing, round 25 half of it and round 49
    // 98 percent, so the whole file is not among them. The other 100 rounds change bytes instead.
    // The length 4 is given because the list of bytes starts with a zero, where a plain literal
    // would end.
    const std::string bytes =
        round < 50 ? good.substr(0, good.size() * round / 50)
                   : vel::test::MutateBytes(good, rng, std::string_view("\x00\x01\xFF\x80", 4), 3);
    BOOL ok = FALSE;
    std::vector<std::string> shown;
    auto back = NewDoc();
    {
      // The script lives only for this block, so the texts of its boxes are copied out before it
      // goes.
      vel::MessageBoxScript script(std::vector<int>(8, IDOK));
      ok = back->OnOpenDocument(Write("m.vrs", bytes).c_str());
      for (const auto& box : script.Shown()) shown.push_back(box.text);
      if (ok) {
        ++opened;
        // Damage may leave a file that still opens, and then what was read must also be fit to be
        // written.
        EXPECT_TRUE(CDrawDoc::SaveToFile((dir / "again.vrs").string().c_str(), back.get(), nullptr));
      }
    }
    if (!ok) {
      // A refusal must not be silent. The check has to stop the test here, because back() on an
      // empty list is undefined.
      ASSERT_FALSE(shown.empty());
      EXPECT_TRUE(shown.back() == LoadResString(59538) || shown.back() == LoadResString(59711))
          << shown.back();
    }
    back->OnCloseDocument();
  }
  // Without this the test would pass even if every file were refused and the saving above never
  // ran.
  EXPECT_GT(opened, 0);
}

// Values a file may store at the ends of the coordinate range, or far outside a text's frame,
// draw (or draw nothing) on the screen and into the preview picture, and the document saves and
// opens again: a wrapped text whose frame ends at the range's end, texts whose circular or conical
// gradient is centred far outside them, and a fitted text whose position has become empty at the
// range's end.
TEST_F(TextDocument, TextsWithStoredValuesAtTheEndsOfTheRangeDrawAndSave) {
  constexpr LONG kMax = 0x7FFFFFFF;
  auto doc = NewDoc();
  doc->AddPage(-1);
  CCoordMapper m = vel::test::PageMapper();
  auto wrapped = vel::test::TextOf(vel::test::CharsOf("折り返しのある文章", 5000));
  wrapped->m_bWrap = TRUE;
  // The frame's height, 2147383647, still fits a LONG, but anything added to its bottom edge would
  // overflow.
  wrapped->m_frame = CRect(0, 100000, 20000, kMax);
  wrapped->RegenerateGlyphs(&m);
  doc->Add(wrapped.release());
  // Four centres with two kinds each make eight texts. From -kMax to kMax is 4294967294, more than
  // 32 bits can hold, so a distance between such points must be worked out in a wider type.
  const POINT centres[] = {{-434110414, 838860800}, {838860800, -434110414}, {-kMax, kMax}, {kMax, kMax}};
  for (const POINT& c : centres) {
    for (int32_t kind : {kGradCircular, kGradConical}) {
      auto text = Sample("円", FALSE, 0);
      GradationRecord grad = DefaultGradation();
      grad.kind = kind;
      grad.centreX = c.x;
      grad.centreY = c.y;
      text->SetGradientFill(grad);
      doc->Add(text.release());
    }
  }
  auto fitted = Sample("沿う", FALSE, 0);
  fitted->m_bFitted = TRUE;
  // Set after the sample has been laid out, so that the layout does not replace it. All edges are
  // equal, which makes the width and the height zero.
  fitted->m_position = CRect(kMax, kMax, kMax, kMax);
  doc->Add(fitted.release());

  // A stop past the end of the gradient.
  auto beyond = Sample("輪", FALSE, 0);
  GradationRecord rings = DefaultGradation();
  rings.kind = kGradCircular;
  rings.stops[1].position = 0xFFFF;
  beyond->SetGradientFill(rings);
  doc->Add(beyond.release());

  // A reference to the page's own list, not a copy. It is read again in the last line, so the
  // document must stay open until then.
  CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
  // No pixels are compared; the draws only have to come back. The larger zoom pushes the stored
  // values ten times further out in device coordinates.
  for (double zoom : {1.0, 10.0}) {
    CCoordMapper screen = vel::test::PageMapper(zoom);
    vel::test::Canvas canvas(60, 60);
    DrawObjectList(&canvas.dc, CRect(0, 0, 100000, 100000), &screen, objects);  // nothing culled
  }
  CImageBitmap preview;
  EXPECT_TRUE(RenderPageImage(&preview, &objects, doc->m_workSize.cx, doc->m_workSize.cy, 64));
  const std::string path = (dir / "extreme.vrd").string();
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
  BOOL ok = FALSE;
  auto back = OpenDoc(path, &ok);
  ASSERT_TRUE(ok);
  // Only the number of objects is compared, so this shows that no text was lost, not that each
  // value came back unchanged.
  EXPECT_EQ(back->GetCurrentPage()->m_objects.size(), objects.size());
}
