// Text boxes: the stored record, documents that hold boxes in every version (the boxes of codes 7
// and 8 migrated into look-alike texts), damaged documents, drawing with the system's text
// drawing, the attribute, face and style setters, copies, and the conversion into a text object.
#include "text/text_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/archive/archive_exception.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "tests/text/text_shell.h"
#include "tests/text/text_test_util.h"

using vel::test::ArchiveString;
using vel::test::Bytes;
using vel::test::Canvas;
using vel::test::DocumentHeader;
using vel::test::LoadBytes;
using vel::test::NewDoc;
using vel::test::OpenDoc;
using vel::test::PageBytes;
using vel::test::StoreBytes;

namespace {

// Length in bytes of the object part that StoreBytes writes in front of a box's own fields. The
// offsets used below, such as the first face at 90 + 8, count from here.
constexpr size_t kBase10 = 90;
// Length of the object part in the older records. It must match the start of the current part,
// because OldBoxRecord keeps bytes 0 to 53 and drops bytes 54 to 89.
constexpr size_t kBaseOld = 54;
constexpr COLORREF kInk = RGB(200, 30, 40);

// The caller takes the raw pointer and either wraps it in a unique_ptr or hands it to a document's
// Add. The values differ from each other (1234, 6000, 15, 40), so two swapped fields in a record
// or a copy show up as a mismatch.
CTextBox* MakeBox(const std::string& text, CRect at, int alignment = 0,
                  const char* face = vel::test::kGothic) {
  auto* box = new CTextBox;
  box->m_position = at;
  box->m_height = 6000;
  box->m_width = 1234;
  box->SetFaceName(1, face, FALSE);
  box->m_charGap = 15;
  box->m_lineGap = 40;
  box->m_alignment = alignment;
  box->m_text = text;
  box->m_bBrush = TRUE;
  box->m_logbrush.lbColor = kInk;
  return box;
}

// Compares the fields a box stores for itself, plus its position and brush. Flags such as
// m_bHidden, m_bGrouped and m_bPen are left out, so a test that cares about them checks them
// itself.
void ExpectSameBox(const CTextBox& a, const CTextBox& b) {
  EXPECT_EQ(a.m_position, b.m_position);
  EXPECT_EQ(a.m_width, b.m_width);
  EXPECT_EQ(a.m_height, b.m_height);
  // The whole field is compared, not just the string, so bytes behind the terminating zero must
  // agree too.
  EXPECT_EQ(0, std::memcmp(a.m_faceName, b.m_faceName, kFaceNameBytes));
  EXPECT_EQ(0, std::memcmp(a.m_faceName2, b.m_faceName2, kFaceNameBytes));
  EXPECT_EQ(a.m_charGap, b.m_charGap);
  EXPECT_EQ(a.m_lineGap, b.m_lineGap);
  EXPECT_EQ(a.m_alignment, b.m_alignment);
  EXPECT_EQ(a.m_text, b.m_text);
  EXPECT_EQ(a.m_reserved, b.m_reserved);
  EXPECT_EQ(a.m_logbrush.lbColor, b.m_logbrush.lbColor);
  EXPECT_EQ(a.m_bBrush, b.m_bBrush);
}

// One object of a page in the stored form: its class name and record.
struct Stored {
  std::string className;
  std::string record;
};

// The object list of a page record; the first new class gets map index firstIndex (objects take
// indexes too).
std::string ObjectList(const std::vector<Stored>& objects, DWORD firstIndex) {
  Bytes b;
  b.u16(0).u16(0).u16(static_cast<uint32_t>(objects.size()));
  std::vector<std::pair<std::string, DWORD>> classes;
  // Mirrors the numbering the archive does while loading: a new class takes one index and each
  // object takes one. With firstIndex 1 and the classes CTextBox, CTextBox, CObjGroup, the first
  // class is 1, its objects are 2 and 3, the group's class is 4 and its object 5.
  DWORD next = firstIndex;
  for (const Stored& o : objects) {
    auto known =
        std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c.first == o.className; });
    if (known == classes.end()) {
      // The first use of a class writes the new-class tag 0xFFFF, a schema of 0, the length of the
      // name and the name without a terminating zero.
      b.u16(0xFFFF).u16(0).u16(static_cast<uint32_t>(o.className.size()));
      b.s += o.className;
      classes.emplace_back(o.className, next++);
    } else {
      // A later object of the same class refers back to the class's index with the high bit set,
      // for example 0x8001 for class index 1. A wrong index here would make the loader resolve the
      // wrong entry.
      b.u16(0x8000 | known->second);
    }
    // Counts the object itself, whether or not its class was new. Leaving this out would shift the
    // index of each class that first appears later in the list.
    ++next;
    b.s += o.record;
  }
  return b.s;
}

// A document of the given format holding the objects on its one page.
std::string OldDocument(const std::string& format, int code, const std::vector<Stored>& objects) {
  Bytes b = DocumentHeader(format);
  // Codes 3, 4 and 6 have the object list directly behind the header, code 5 puts a preview field
  // before it, and the remaining codes wrap the list in a page object.
  if (code == 3 || code == 4 || code == 6) {
    b.s += ObjectList(objects, 1);
  } else if (code == 5) {
    b.u32(0);  // no preview
    b.s += ObjectList(objects, 1);
  } else {
    ArchiveString(b, "");  // template path or data-link descriptor
    b.u32(0).u32(0);       // template size
    b.u32(0);              // no preview
    // One page, followed by the new-class tag, schema 0 and the 8 letters of the class name.
    b.u16(1).u16(0xFFFF).u16(0).u16(8);
    b.s += "COnePage";
    // The page's class takes map index 1 and the page object index 2, so the first class inside
    // the list gets 3. The layouts without a page object start at 1.
    b.s += ObjectList(objects, 3);
  }
  return b.s;
}

// A box's record in the form of the versions before 10: the shorter object part.
std::string OldBoxRecord(CTextBox& box) {
  // The record is written in today's form and the 36 bytes from 54 to 89 are cut out. The box's
  // own fields follow unchanged, since only the object part differs in length.
  const std::string rec = StoreBytes(box);
  return rec.substr(0, kBaseOld) + rec.substr(kBase10);
}

// Gives each test its own temporary folder. Write puts the bytes there under the given name,
// replaces what an earlier round left, and returns the full path for opening.
class TextBoxDocument : public ::testing::Test {
 protected:
  vel::test::TempDir dir;
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    vel::test::WriteFileBytes(path, bytes);
    return path;
  }
};

// A text that stands in a box's place: wrapped in its frame with its gaps and the alignment.
void ExpectTextInBoxPlace(const CObjText& text, const CTextBox& box, int alignment) {
  EXPECT_FALSE(text.m_bHidden);
  EXPECT_TRUE(text.m_bWrap);
  EXPECT_FALSE(text.m_bVertical);
  EXPECT_EQ(text.m_frame, box.m_position);
  EXPECT_EQ(text.m_alignment, alignment);
  EXPECT_EQ(text.m_charGap, box.m_charGap);
  EXPECT_EQ(text.m_lineGap, box.m_lineGap);
  EXPECT_TRUE(text.m_bPen);
  // The text carries the box's fill colour in its pen, so the colour is compared across two
  // different members.
  EXPECT_EQ(text.m_logpen.lopnColor, box.m_logbrush.lbColor);
}

}  // namespace

// ---- the record -----------------------------------------------------------------------------------

TEST(TextBox, RecordRoundTripsFieldByFieldAndDamagedRecordsFail) {
  std::unique_ptr<CTextBox> box(MakeBox("一行目 first\r\n二行目 ｶﾅ", CRect(1000, 2000, 40000, 30000), 2));
  box->SetFaceName(2, vel::test::kMincho, FALSE);
  // The single-byte face is set again after the double-byte one because the face set last is the
  // one in effect. The record then holds two different faces, which shows that their order is
  // kept.
  box->SetFaceName(1, vel::test::kGothic, FALSE);
  box->m_reserved = 7;
  const std::string bytes = StoreBytes(*box);
  // The box's own fields behind the object part: sizes, the two faces, gaps, alignment, text.
  const std::string own = bytes.substr(kBase10);
  ASSERT_GE(own.size(), 8u + 64 + 8 + 2);
  EXPECT_EQ(own.substr(0, 8), Bytes().u32(1234).u32(6000).s);
  // c_str() ends the comparison at the first zero, so only the name counts and not the rest of the
  // 32-byte field.
  EXPECT_EQ(own.substr(8, 32).c_str(), Utf8ToCp932(vel::test::kGothic));
  EXPECT_EQ(own.substr(40, 32).c_str(), Utf8ToCp932(vel::test::kMincho));
  // Behind the 8 bytes of sizes and two faces of 32 bytes, offset 72 holds the character gap, the
  // line gap and a 16-bit alignment.
  EXPECT_EQ(own.substr(72, 10), Bytes().u32(15).u32(40).u16(2).s);
  // The text before this field varies in length, so the reserved value is found from the end of
  // the record.
  EXPECT_EQ(own.substr(own.size() - 2), Bytes().u16(7).s);

  CTextBox back;
  LoadBytes(back, bytes);
  ExpectSameBox(back, *box);
  EXPECT_EQ(StoreBytes(back), bytes);

  // A face field that the file fills to its end reads as the first 31 bytes.
  std::string full = bytes;
  // Overwrites all 32 bytes of the first face, offsets 98 to 129, so that no terminating zero is
  // left in the field.
  for (size_t k = kBase10 + 8; k < kBase10 + 8 + 32; ++k) full[k] = 'F';
  CTextBox filled;
  LoadBytes(filled, full);
  EXPECT_EQ(std::string(filled.m_faceName), std::string(31, 'F'));

  // Each cut is shorter than the record, so a field is always missing and the load has to throw
  // rather than return a half-read box.
  for (size_t cut = 0; cut < bytes.size(); cut += 5) {
    CTextBox c;
    CMemFile file(bytes.substr(0, cut));
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(c.Serialize(ar), CArchiveException) << cut;
  }
}

// ---- documents -----------------------------------------------------------------------------------

TEST_F(TextBoxDocument, BoxesRoundTripThroughCompoundAndFlatFiles) {
  auto doc = NewDoc();
  doc->AddPage(-1);
  doc->Add(MakeBox("箱の文字 Box", CRect(1000, 1000, 60000, 20000), 1));
  doc->Add(MakeBox("", CRect(0, 30000, 10000, 40000), 0, vel::test::kMincho));
  // Taken before either save, so both files are measured against the page as it was built.
  const std::string before = PageBytes(*doc->m_pages[0]);
  const std::string compound = (dir / "boxes.vrd").string();
  const std::string flat = (dir / "boxes.vrs").string();
  // The document is saved in two ways, as a compound file by OnSaveDocument and as a flat one by
  // SaveToFile, and the same OpenDoc call must read both.
  ASSERT_TRUE(doc->OnSaveDocument(compound.c_str()));
  ASSERT_TRUE(CDrawDoc::SaveToFile(flat.c_str(), doc.get(), nullptr));
  for (const std::string& path : {compound, flat}) {
    SCOPED_TRACE(path);
    BOOL ok = FALSE;
    auto back = OpenDoc(path, &ok);
    ASSERT_TRUE(ok);
    COnePage& page = *back->m_pages[0];
    EXPECT_EQ(PageBytes(page), before);
    ASSERT_EQ(page.m_objects.size(), 2u);
    auto it = page.m_objects.begin();
    for (CDrawObj* original : doc->m_pages[0]->m_objects) {
      auto* read = dynamic_cast<CTextBox*>(*it++);
      ASSERT_NE(read, nullptr);
      EXPECT_FALSE(read->m_bHidden);
      // The static_cast holds because this page was filled with boxes only; the object read back
      // goes through a dynamic_cast, since its type is what is being tested.
      ExpectSameBox(*read, *static_cast<CTextBox*>(original));
    }
    EXPECT_TRUE(page.m_convertedTextBoxes.empty());
    back->OnCloseDocument();
  }
  doc->OnCloseDocument();
}

TEST_F(TextBoxDocument, BoxesOfEveryEarlierVersionOpenAndSaveInTheCurrentForm) {
  std::unique_ptr<CTextBox> box(MakeBox("旧版の箱\r\nOld box", CRect(3000, 4000, 50000, 30000), 2));
  const struct {
    const char* format;
    int code;
  } forms[] = {{"Plakora97 Version 7.4", 3},
               {"Plakora98 Version 7.8", 4},
               {"Plakora98 Version 8.2", 5},
               {"Vellora      Version 1.0", 6},
               {"Vellora      Version 2.5", 9}};
  // Codes 7 and 8 are absent from this table because their boxes are converted on opening; the
  // next test covers them.
  for (const auto& form : forms) {
    SCOPED_TRACE(form.format);
    // The same record is stored twice, so the second box is written with a reference to the known
    // class and that path is read as well.
    const std::string record = OldBoxRecord(*box);
    BOOL ok = FALSE;
    auto doc = OpenDoc(
        Write("old.vrd", OldDocument(form.format, form.code, {{"CTextBox", record}, {"CTextBox", record}})),
        &ok);
    ASSERT_TRUE(ok);
    COnePage& page = *doc->m_pages[0];
    ASSERT_EQ(page.m_objects.size(), 2u);
    for (CDrawObj* o : page.m_objects) {
      auto* read = dynamic_cast<CTextBox*>(o);
      ASSERT_NE(read, nullptr);
      EXPECT_FALSE(read->m_bHidden);
      ExpectSameBox(*read, *box);
    }
    EXPECT_TRUE(page.m_convertedTextBoxes.empty());
    // Writes the opened document in the current form and reads it again. Equal page bytes show
    // that nothing taken from the old record was lost or altered on the way.
    const std::string again = StoreBytes(*doc, doc.get());
    auto back = OpenDoc(Write("again.vrs", again), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(PageBytes(*back->m_pages[0]), PageBytes(page));
  }
}

TEST_F(TextBoxDocument, BoxesOfVersionsSevenAndEightBecomeLookAlikeTextsThatSavingKeeps) {
  std::unique_ptr<CTextBox> free(MakeBox("移行 Box", CRect(3000, 4000, 80000, 30000), 1));
  std::unique_ptr<CTextBox> member(MakeBox("組の箱", CRect(3000, 40000, 80000, 60000)));
  // Ties this box to the group record of number 1 that is added to the list below. Loading then
  // marks it as grouped, and the conversion leaves it a box.
  member->m_groupNumber = 1;
  // A group of number 1: the object part, its own number and no source path.
  const std::string groupOld = StoreBytes(*free).substr(0, kBaseOld) + Bytes().u16(1).u32(0).s;
  for (const auto& [format, code] :
       {std::pair{"Vellora      Version 2.0", 7}, std::pair{"Vellora      Version 2.4", 8}}) {
    SCOPED_TRACE(format);
    BOOL ok = FALSE;
    // The file leaves bytes behind the face's terminating zero, which the text does not take.
    std::string freeRecord = OldBoxRecord(*free);
    // The first face lies behind the shorter object part and the two 4-byte sizes, at offset 62.
    const size_t face = kBaseOld + 8;
    // Starts one byte behind the terminating zero and stops before the last byte of the 32-byte
    // field. The name itself stays intact, so only a reader that copies past the zero would pick
    // up the filler.
    for (size_t k = face + std::strlen(free->m_faceName) + 1; k < face + 31; ++k) freeRecord[k] = 'Z';
    std::vector<Stored> objects{{"CTextBox", freeRecord}, {"CTextBox", OldBoxRecord(*member)}};
    objects.push_back({"CObjGroup", groupOld});
    auto doc = OpenDoc(Write("migrate.vrd", OldDocument(format, code, objects)), &ok);
    ASSERT_TRUE(ok);
    COnePage& page = *doc->m_pages[0];
    // The free box is listed and hidden, with a text that shows the same string above it; the
    // grouped box stays as it is.
    ASSERT_EQ(page.m_objects.size(), 4u);
    auto it = page.m_objects.begin();
    auto* box = dynamic_cast<CTextBox*>(*it++);
    auto* text = dynamic_cast<CObjText*>(*it++);
    auto* grouped = dynamic_cast<CTextBox*>(*it++);
    ASSERT_TRUE(box && text && grouped);
    EXPECT_TRUE(box->m_bHidden);
    // The page lists the boxes it converted, and only the free one belongs there.
    EXPECT_EQ(page.m_convertedTextBoxes, CDrawObjList{box});
    EXPECT_FALSE(grouped->m_bHidden);
    EXPECT_TRUE(grouped->m_bGrouped);
    std::string shown;
    text->GetText(shown);
    EXPECT_EQ(shown, "移行 Box");
    ExpectTextInBoxPlace(*text, *box, 1);
    EXPECT_EQ(text->m_pDocument, doc.get());
    for (int i = 0; i < text->m_charCount; ++i) {
      const TextChar& c = text->CharAt(i);
      EXPECT_EQ(c.height, 6000);
      // Here the characters take the box's own colour, height and face. ConvertToObjText, tested
      // at the end, takes colours and face from the frame window instead.
      EXPECT_EQ(c.fillColor, kInk);
      EXPECT_STREQ(c.faceName, box->m_faceName);
    }

    // Saved, the document holds the text where the box was; read again, it still does.
    const std::string again = StoreBytes(*doc, doc.get());
    auto back = OpenDoc(Write("again.vrs", again), &ok);
    ASSERT_TRUE(ok);
    COnePage& read = *back->m_pages[0];
    // The page in memory lists four objects and the one read back three, yet both store the same
    // bytes, because the hidden box is not written.
    EXPECT_EQ(PageBytes(read), PageBytes(page));
    ASSERT_EQ(read.m_objects.size(), 3u);
    auto* kept = dynamic_cast<CObjText*>(read.m_objects.front());
    ASSERT_NE(kept, nullptr);
    kept->GetText(shown);
    EXPECT_EQ(shown, "移行 Box");
    EXPECT_TRUE(read.m_convertedTextBoxes.empty());
  }
}

TEST_F(TextBoxDocument, DamagedDocumentsWithBoxesLoadOrFailWithTheirMessage) {
  auto doc = NewDoc();
  doc->AddPage(-1);
  doc->Add(MakeBox("壊れた Damaged", CRect(1000, 1000, 60000, 20000), 1));
  doc->Add(MakeBox("二つ目", CRect(0, 30000, 10000, 40000)));
  const std::string good = StoreBytes(*doc, doc.get());
  // The fixed seed makes the mutated rounds repeat from run to run, so a failing round can be
  // reproduced.
  std::mt19937 rng(20261221);
  int opened = 0;
  for (int round = 0; round < 120; ++round) {
    const std::string bytes =
        round < 40 ? good.substr(0, good.size() * round / 40)
                   : vel::test::MutateBytes(good, rng, std::string_view("\x00\x01\xFF\x80", 4), 3);
    auto back = NewDoc();
    vel::MessageBoxScript script(std::vector<int>(8, IDOK));
    const BOOL ok = back->OnOpenDocument(Write("m.vrs", bytes).c_str());
    if (ok) {
      ++opened;
      // A damaged document that opens must also be in a state that can be saved.
      EXPECT_TRUE(CDrawDoc::SaveToFile((dir / "again.vrs").string().c_str(), back.get(), nullptr));
    } else {
      // A failed open has to tell the user, and the last box shown must be one of the two load
      // messages.
      ASSERT_FALSE(script.Shown().empty());
      const std::string& last = script.Shown().back().text;
      EXPECT_TRUE(last == LoadResString(59538) || last == LoadResString(59711)) << last;
    }
    back->OnCloseDocument();
  }
  // If every round failed to open, the saving branch above would never have run.
  EXPECT_GT(opened, 0);
}

// ---- drawing ---------------------------------------------------------------------------------------

namespace {

// The columns (x) where the canvas holds the ink colour.
std::vector<int> InkColumns(const Canvas& canvas) {
  // Each column is added once, at its first ink pixel, and columns are visited from left to right.
  // So front() and back() are the left and right edges of the ink; an empty result means nothing
  // was drawn. The limit of 60 also admits pixels that only come close to the ink colour.
  std::vector<int> xs;
  for (int x = 0; x < canvas.width; ++x)
    for (int y = 0; y < canvas.height; ++y)
      if (vel::test::ChannelGap(canvas.At(x, y), kInk) < 60) {
        xs.push_back(x);
        break;
      }
  return xs;
}

// Lists the pixels row by row, so two canvases of the same size drew the same picture exactly when
// their lists are equal.
std::vector<COLORREF> Pixels(const Canvas& canvas) {
  std::vector<COLORREF> out;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) out.push_back(canvas.At(x, y));
  return out;
}

}  // namespace

TEST(TextBox, DrawsItsStringInsideItsRectangleInTheFillColourAndAlignment) {
  CCoordMapper m = vel::test::PageMapper();  // one pixel per 100 units
  struct Case {
    // The box runs from 1000 to 31000 units, which is pixels 10 to 310 with its middle at 160. Ink
    // at the left edge, around the middle or at the right edge therefore tells the alignments
    // apart.
    int alignment;
    int minX, maxX;  // where the ink of a short line lies (pixels)
  } cases[] = {{0, 10, 60}, {1, 80, 220}, {2, 240, 310}, {3, 10, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    std::unique_ptr<CTextBox> box(MakeBox("Abc", CRect(1000, 1000, 31000, 9000), c.alignment));
    box->m_height = 3000;  // 30 pixels
    Canvas canvas(330, 120);
    box->Draw(&canvas.dc, &m);
    const std::vector<int> ink = InkColumns(canvas);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.front(), c.minX);
    EXPECT_LE(ink.back(), c.maxX);
  }
  // Alignment 3 draws as the left alignment.
  std::unique_ptr<CTextBox> left(MakeBox("Abc", CRect(1000, 1000, 31000, 9000), 0));
  std::unique_ptr<CTextBox> justified(MakeBox("Abc", CRect(1000, 1000, 31000, 9000), 3));
  Canvas a(330, 120), b(330, 120);
  left->Draw(&a.dc, &m);
  justified->Draw(&b.dc, &m);
  EXPECT_EQ(Pixels(a), Pixels(b));

  // A long string breaks at the box's width: every line stays inside, more lines go downwards.
  std::unique_ptr<CTextBox> wrapped(
      MakeBox("word word word word word word word word", CRect(1000, 1000, 12000, 60000), 0));
  wrapped->m_height = 2000;
  Canvas w(200, 650);
  wrapped->Draw(&w.dc, &m);
  const std::vector<int> inkW = InkColumns(w);
  ASSERT_FALSE(inkW.empty());
  // One pixel of tolerance beyond the box's right edge at 120.
  EXPECT_LE(inkW.back(), 121);
  // Rows are scanned from the top, so the last assignment leaves the lowest row that holds ink.
  int lowest = 0;
  for (int y = 0; y < w.height; ++y)
    for (int x = 0; x < w.width; ++x)
      if (vel::test::ChannelGap(w.At(x, y), kInk) < 60) lowest = y;
  EXPECT_GT(lowest, 60);  // at least three lines of 20 pixels
}

TEST(TextBox, TheFaceChosenLastIsTheFaceDrawn) {
  CCoordMapper m = vel::test::PageMapper();
  // The canvas of 200 by 60 pixels covers the boxes of 20000 by 6000 units exactly, so the whole
  // drawing enters the comparison.
  auto draw = [&](CTextBox& box) {
    auto canvas = std::make_unique<Canvas>(200, 60);
    box.Draw(&canvas->dc, &m);
    return Pixels(*canvas);
  };
  std::unique_ptr<CTextBox> gothic(MakeBox("永字 Ag", CRect(0, 0, 20000, 6000), 0, vel::test::kGothic));
  std::unique_ptr<CTextBox> mincho(MakeBox("永字 Ag", CRect(0, 0, 20000, 6000), 0, vel::test::kMincho));
  // The comparisons below mean something only if the two faces draw differently; if they looked
  // alike here, a wrong face would pass unnoticed.
  ASSERT_NE(draw(*gothic), draw(*mincho));
  // Single-byte face, then double-byte face: the double-byte face is drawn; the reverse order
  // draws the single-byte face.
  std::unique_ptr<CTextBox> box(MakeBox("永字 Ag", CRect(0, 0, 20000, 6000)));
  box->SetFaceName(2, vel::test::kMincho, FALSE);
  box->SetFaceName(1, vel::test::kGothic, FALSE);
  EXPECT_EQ(draw(*box), draw(*gothic));
  EXPECT_EQ(box->FaceUtf8(), vel::test::kGothic);
  // The double-byte face is still stored even though the single-byte face is the one drawn.
  EXPECT_STREQ(box->m_faceName2, Utf8ToCp932(vel::test::kMincho).c_str());
  box->SetFaceName(1, vel::test::kGothic, FALSE);
  box->SetFaceName(2, vel::test::kMincho, FALSE);
  EXPECT_EQ(draw(*box), draw(*mincho));
  // Other kinds change nothing.
  box->SetFaceName(3, vel::test::kGothic, FALSE);
  EXPECT_EQ(box->FaceUtf8(), vel::test::kMincho);
}

// ---- setters and copies ------------------------------------------------------------------------------

TEST(TextBox, AttributesStyleCopiesAndClones) {
  std::unique_ptr<CTextBox> box(MakeBox("属性", CRect(0, 0, 10000, 5000)));
  const struct {
    int kind;
    LONG value;
    LONG CTextBox::*field;
  } kinds[] = {{5, 9000, &CTextBox::m_height}, {8, 25, &CTextBox::m_charGap}, {9, 60, &CTextBox::m_lineGap}};
  // Each kind is checked through a pointer to the member it should set: 5 the height, 8 the
  // character gap, 9 the line gap. Kind 6, the alignment, is tested apart from these.
  for (const auto& k : kinds) {
    box->SetAttribute(k.kind, k.value, FALSE);
    EXPECT_EQ(box.get()->*k.field, k.value) << k.kind;
  }
  box->SetAttribute(6, 2, FALSE);
  EXPECT_EQ(box->m_alignment, 2);
  const std::string before = StoreBytes(*box);
  // Comparing the whole stored record catches a change to any stored field, not only to those with
  // a kind of their own.
  for (int kind : {0, 1, 2, 3, 4, 7, 10}) box->SetAttribute(kind, 77, FALSE);
  EXPECT_EQ(StoreBytes(*box), before);

  std::unique_ptr<CTextBox> other(MakeBox("残る文字", CRect(5000, 5000, 9000, 9000), 0, vel::test::kMincho));
  other->m_logbrush.lbColor = 0x123456;
  box->CopyStyleTo(other.get());
  EXPECT_EQ(other->m_text, "残る文字");
  EXPECT_EQ(other->m_position, CRect(5000, 5000, 9000, 9000));
  // The 9000 was set through kind 5 above, so it shows the style is taken from the source's
  // present state; text and position stay the target's own.
  EXPECT_EQ(other->m_height, 9000);
  EXPECT_EQ(other->m_alignment, 2);
  EXPECT_EQ(other->m_logbrush.lbColor, kInk);
  EXPECT_EQ(other->FaceUtf8(), vel::test::kGothic);

  // A copy of a grouped, hidden, locked box: not grouped, not hidden, locked, in the source's
  // document; with a document it goes onto the current page.
  auto doc = NewDoc();
  doc->AddPage(-1);
  box->m_pDocument = doc.get();
  box->m_bGrouped = box->m_bHidden = box->m_bLocked = TRUE;
  // Reserved value and pen flag are set to values the copy must not take over: it starts with 0
  // and with the pen on.
  box->m_reserved = 9;
  box->m_bPen = FALSE;
  std::unique_ptr<CTextBox> copy(static_cast<CTextBox*>(box->Clone(nullptr, TRUE)));
  EXPECT_FALSE(copy->m_bGrouped);
  EXPECT_FALSE(copy->m_bHidden);
  EXPECT_TRUE(copy->m_bLocked);
  EXPECT_EQ(copy->m_pDocument, doc.get());
  EXPECT_EQ(copy->m_reserved, 0);
  EXPECT_TRUE(copy->m_bPen);
  // The copy does not carry the reserved value, so the source's is reset before the comparison,
  // which would otherwise fail on that field alone.
  box->m_reserved = 0;
  ExpectSameBox(*copy, *box);
  // Cloning with a null document puts nothing on a page, even though the copy points to the
  // source's document. That copy belongs to the caller, hence the unique_ptr.
  EXPECT_TRUE(doc->GetCurrentPage()->m_objects.empty());
  CDrawObj* added = box->Clone(doc.get(), TRUE);
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.back(), added);
}

// ---- conversion --------------------------------------------------------------------------------------

TEST(TextBox, ConvertsIntoAWrappedTextInTheToolBarsFaceAndTheFramesColours) {
  std::unique_ptr<CTextBox> box(
      MakeBox("変換 Convert\r\n二行目", CRect(2000, 3000, 90000, 40000), 3, vel::test::kMincho));
  // Without a view there is no conversion, and the box must stay visible, or its content would
  // vanish with no text in its place.
  EXPECT_EQ(box->ConvertToObjText(nullptr), nullptr);
  EXPECT_FALSE(box->m_bHidden);

  vel::test::TextShell shell;
  // The frame's colours and the bar's face all differ from the box's ink and Mincho face, so the
  // checks below can tell which source each value came from.
  shell.main->m_currentFillColor = RGB(10, 200, 30);
  shell.main->m_currentLineColor = RGB(90, 0, 90);
  shell.main->m_bNoFill = FALSE;
  shell.main->m_wndTextBar.m_faceName = vel::test::kGothic;
  std::unique_ptr<CObjText> text(box->ConvertToObjText(shell.view));
  ASSERT_NE(text, nullptr);
  // The box is hidden, not deleted, and the new text belongs to no document yet; the caller holds
  // both.
  EXPECT_TRUE(box->m_bHidden);
  EXPECT_EQ(text->m_pDocument, nullptr);
  CSize size;
  EXPECT_EQ(shell.main->GetFontSize(&size)->cy, 6000);  // the bar shows the box's height
  std::string s;
  text->GetText(s);
  EXPECT_EQ(s, "変換 Convert\r\n二行目");
  ExpectTextInBoxPlace(*text, *box, 3);
  // The text object's own brush keeps the box's colour, while its characters take the fill and
  // line colours of the frame.
  EXPECT_EQ(text->m_logbrush.lbColor, kInk);
  for (int i = 0; i < text->m_charCount; ++i) {
    const TextChar& c = text->CharAt(i);
    EXPECT_EQ(c.height, 6000);
    EXPECT_EQ(c.fillColor, RGB(10, 200, 30));
    EXPECT_EQ(c.outlineColor, RGB(90, 0, 90));
    EXPECT_STREQ(c.faceName, Utf8ToCp932(vel::test::kGothic).c_str());
  }
  // Laid out inside its frame.
  for (int i = 0; i < text->m_charCount; ++i)
    if (!IsLineFeed(text->CharAt(i))) {
      EXPECT_GE(text->CharAt(i).x + text->m_anchor.x, box->m_position.left - 1);
      EXPECT_LE(text->CharAt(i).x + text->m_anchor.x, box->m_position.right);
    }

  // An empty box becomes a text without characters.
  std::unique_ptr<CTextBox> empty(MakeBox("", CRect(0, 0, 10000, 10000)));
  std::unique_ptr<CObjText> none(empty->ConvertToObjText(shell.view));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->m_charCount, 0);
}
