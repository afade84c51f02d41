/*
 * Tests how CDrawDoc is stored and read back, both as a compound file and as the flat archive. One
 * half fills documents through the model classes, saves them, opens them again and compares
 * fields, page bytes and messages. The other half puts file records together byte by byte with the
 * helpers below, so that older forms, odd values and damage can be fed to the reader. The helpers
 * and the offsets worked out in the tests share one layout: header, descriptor, template size,
 * preview, pages, query rows. A change of that layout has to reach all of them together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "model/draw_doc.h"
#include "model/gradation.h"
#include "model/image_bitmap.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/archive/file.h"
#include "platform/framework/message_box.h"
#include "platform/storage/compound_file.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "view/draw_view.h"

using vel::test::Bytes;
using vel::test::MakeSquare;
using vel::test::NewDoc;
using vel::test::OpenDoc;
using vel::test::PageBytes;

namespace {

// A string in the archive's short form (ASCII texts).
Bytes& Str(Bytes& b, const std::string& s) {
  // The length goes into a single byte, so s has to stay shorter than 255 characters; from 255 on
  // the archive uses longer length forms.
  b.s += char(s.size());
  b.s += s;
  return b;
}

// Appends the eight bytes of v as they lie in memory, without rounding through text, so NaN and
// infinity can be written too.
Bytes& Dbl(Bytes& b, double v) {
  char raw[8];
  std::memcpy(raw, &v, 8);
  b.s.append(raw, 8);
  return b;
}

// Three pages: guides, plain and gradient paths, nested groups, a deleted path.
void FillDocument(CDrawDoc& doc) {
  // Start from no pages at all, so that the page count is exactly the three added here.
  doc.DeleteAllPages();
  for (int p = 0; p < 3; ++p) {
    COnePage* page = doc.AddPage(-1);
    // The guide positions and their counts are separate fields, so each count must match the slots
    // filled. The first guide differs by page (1000, 2000, 3000), which would show pages stored in
    // the wrong order.
    page->m_vertGuides[0] = 1000 * (p + 1);
    page->m_nVertGuides = 1;
    page->m_horzGuides[0] = -7;
    page->m_horzGuides[1] = 52000;
    page->m_nHorzGuides = 2;
    CObjPoly* a = MakeSquare(0, 0, 1000 + p, 1000);
    CObjPoly* b = MakeSquare(2000, 0, 3000, 1000);
    b->SetGradientFill(DefaultGradation());
    CObjPoly* c = MakeSquare(0, 2000, 1000, 3000);
    c->SetFillColor(0x123456, FALSE);
    c->m_bBrush = TRUE;
    CObjPoly* d = MakeSquare(5000, 5000, 6000, 6000);
    d->m_bHidden = TRUE;
    // Grouped paths stay in the page's own list as well: the groups refer to a, b and c, and the
    // loop below adds these three to the page along with the groups.
    auto* inner = new CObjGroup(CDrawObjList{a, b}, nullptr, nullptr);
    auto* outer = new CObjGroup(CDrawObjList{inner, c}, nullptr, nullptr);
    CObjPoly* e = MakeSquare(100, 100, 200, 200 + p);
    e->m_lineWidth = 77;
    // The order matters to ExpectSameDocument. Without d the stored list is a, b, c, inner, outer,
    // e, so the gradient path is at index 1 and the outer group at index 4.
    for (CDrawObj* o : CDrawObjList{a, b, c, d, inner, outer, e}) doc.Add(o);
  }
  // A page other than the first is current, so the check for page 0 after reading shows that the
  // current page is not carried over.
  doc.SetCurrentPage(1);
  doc.m_workSize = CSize(364000, 257000);
  doc.m_paperColor = 0x00C0FFEE;
  doc.m_zoom = 1.5;
  doc.m_templateSize = CSize(100000, 50000);
  doc.m_nQueryRows = 5;
  // All 15 strings are filled, three for each of the 5 query rows, so a shifted or dropped string
  // is noticed.
  for (int i = 0; i < 15; ++i) doc.m_queryStrings[i] = "q" + std::to_string(i);
}

// One data link setting for the round trip test. A kind of -1 means no link, 0 a database with a
// table, and 1 a text file with a separator.
struct LinkCase {
  const char* name;
  int kind;
  const char* dataPath;
  const char* table;
  int separatorIndex;
  const char* separator;
};

// Separator indexes 0 to 3 stand for the fixed characters shown, while index 4 carries a character
// of the user's own.
const LinkCase kLinks[] = {
    {"none", -1, "", "", 0, ""},
    {"database", 0, "/data/labels.mdb", "Addresses", 0, ""},
    {"text semicolon", 1, "/data/list.txt", "", 0, ";"},
    {"text space", 1, "/data/list.txt", "", 1, " "},
    {"text comma", 1, "/data/list.csv", "", 2, ","},
    {"text tab", 1, "/data/list.tsv", "", 3, "\t"},
    {"text own", 1, "/data/list.txt", "", 4, "|"},
};

// Compares b, read from a file, with a, built in memory by FillDocument. The indexes and sizes
// used on the pages hold for that content only, so another document cannot be passed without
// changing them.
void ExpectSameDocument(CDrawDoc& a, CDrawDoc& b) {
  EXPECT_EQ(b.m_workSize, a.m_workSize);
  EXPECT_EQ(b.m_paperColor, a.m_paperColor);
  EXPECT_EQ(b.m_zoom, a.m_zoom);
  EXPECT_EQ(b.m_templatePath, a.m_templatePath);
  EXPECT_EQ(b.m_templateSize, a.m_templateSize);
  EXPECT_EQ(b.m_dataLinkKind, a.m_dataLinkKind);
  EXPECT_EQ(b.m_dataPath, a.m_dataPath);
  EXPECT_EQ(b.m_tableName, a.m_tableName);
  // The separator is stored only for text files, so for the other kinds there is nothing to
  // compare.
  if (a.m_dataLinkKind == 1) {
    EXPECT_EQ(b.m_separatorIndex, a.m_separatorIndex);
    EXPECT_EQ(b.m_separator, a.m_separator);
  }
  EXPECT_EQ(b.m_nQueryRows, a.m_nQueryRows);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(b.m_queryStrings[i], a.m_queryStrings[i]) << i;
  EXPECT_EQ(b.m_formatString, kFormatString30);
  // Reading ends with the document set to the current format and the first page, whatever a holds
  // in these fields.
  EXPECT_EQ(b.m_nFormatVersion, 10);
  EXPECT_EQ(b.m_nCurrentPage, 0);
  ASSERT_EQ(b.GetPageCount(), a.GetPageCount());
  for (int p = 0; p < a.GetPageCount(); ++p) {
    COnePage& pa = *a.m_pages[p];
    COnePage& pb = *b.m_pages[p];
    EXPECT_EQ(PageBytes(pb), PageBytes(pa)) << "page " << p;
    // Back pointers are not part of the stored bytes. They have to be set while reading, and must
    // name the new document and not the one that was saved.
    EXPECT_EQ(pb.m_pDocument, &b);
    for (CDrawObj* o : pb.m_objects) EXPECT_EQ(o->m_pDocument, &b);
    ASSERT_EQ(pb.m_objects.size(), 6u);  // the deleted path is not stored
    auto* outer = dynamic_cast<CObjGroup*>(*std::next(pb.m_objects.begin(), 4));
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->m_members.size(), 2u);
    // FillDocument built the outer group as inner, c. On the page c comes before inner, so after
    // reading the members follow that order and the inner group is last.
    EXPECT_NE(dynamic_cast<CObjGroup*>(outer->m_members.back()), nullptr);  // in page order
    auto* grad = dynamic_cast<CObjPoly*>(*std::next(pb.m_objects.begin(), 1));
    ASSERT_NE(grad, nullptr);
    EXPECT_NE(grad->m_pGradient, nullptr);
  }
}

// A document's archive as the flat file form.
std::string ArchiveBytes(CDrawDoc& doc) { return vel::test::StoreBytes(doc, &doc); }

// A path record in the form of a version: the base fields after the group number exist only in
// the current form, the source-text and contour flags only in codes 8 and 10.
std::string PathRecord(int version, int l, int t, int r, int b) {
  // The record is written by the current code and then cut down to the older form. The offsets 54,
  // 36 and 8 therefore depend on what the path class writes, and a new or resized field there
  // means adjusting them.
  std::unique_ptr<CObjPoly> path(MakeSquare(l, t, r, b));
  std::string rec = vel::test::StoreBytes(*path);
  if (version != 10) rec.erase(54, 36);
  // The cut is taken from the end, so it does not matter whether the 36 bytes above were removed
  // before. Version 9 loses these 8 bytes too, although version 8 has them.
  if (version != 8 && version != 10) rec.erase(rec.size() - 8);
  return rec;
}

// A page record holding paths; the path class is introduced by the first path and takes the map
// index classIndex (1 for a page read directly, 3 after a tagged page).
std::string PageRecord(int version, int paths, DWORD classIndex) {
  Bytes b;
  // Both guide counts are zero, so no guide positions follow, and the third number is the object
  // count.
  b.u16(0).u16(0).u16(paths);
  for (int i = 0; i < paths; ++i) {
    if (i == 0) {
      // 0xFFFF announces a class not met before in this archive, followed by its schema number and
      // the length of its name. Later objects of the class carry only 0x8000 combined with its
      // index.
      b.u16(0xFFFF).u16(0);
      b.u16(8);
      b.s += "CObjPoly";
    } else {
      // The archive numbers classes and objects in one sequence from 1. Read directly, CObjPoly is
      // 1; after a tagged page, the COnePage class is 1, the page itself 2 and CObjPoly 3.
      b.u16(0x8000 | classIndex);
    }
    // Each path is moved 100 to the right of the one before, path 1 reaching from 100 to 150, so
    // the records differ from each other.
    b.s += PathRecord(version, 100 * i, 0, 100 * i + 50, 50);
  }
  return b.s;
}

// Tells the two file kinds apart by the eight signature bytes that begin a compound file. A file
// shorter than that simply compares unequal.
bool IsCompoundFile(const std::string& path) {
  return vel::test::ReadFileBytes(path).substr(0, 8) == "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
}

// Encodes a new w by h picture for use as a preview block. A failed step is recorded as a test
// failure but does not stop the helper.
std::string PngBlock(int w, int h) {
  CImageBitmap image;
  EXPECT_TRUE(image.Create(w, h, 24, IMG_ORDER_BGR));
  std::vector<uint8_t> block;
  size_t size = 0;
  EXPECT_TRUE(image.SaveToMemory(&block, &size));
  return std::string(block.begin(), block.end());
}

// Writes the start shared by all versions: 12 bytes of size and paper color, the format string,
// then the zoom. With a 24 character format string that is 12 + 1 + 24 + 8 = 45 bytes, the zoom
// beginning at 37. The default zoom is 1.25 because 1.0 is what the reader puts in place of a bad
// value.
Bytes Header(const std::string& format, double zoom = 1.25, LONG cx = 210000, LONG cy = 297000) {
  Bytes b;
  b.u32(cx).u32(cy).u32(0xFFFFFF);
  Str(b, format);
  Dbl(b, zoom);
  return b;
}

// Writes the byte count and then the picture. An empty png leaves just a zero count of 4 bytes,
// which the offsets in the damage tests rely on.
Bytes& Preview(Bytes& b, const std::string& png) {
  b.u32(static_cast<uint32_t>(png.size()));
  b.s += png;
  return b;
}

// A current-form file with one page of two paths, the given descriptor and query rows.
std::string CurrentFile(const std::string& descriptor, const std::string& png, int rows) {
  Bytes b = Header(kFormatString30);
  Str(b, descriptor);
  b.u32(1000).u32(2000);
  Preview(b, png);
  // One page, introduced with its class. This uses up the map indexes 1 and 2, hence the 3 passed
  // to PageRecord.
  b.u16(1).u16(0xFFFF).u16(0).u16(8);
  b.s += "COnePage";
  b.s += PageRecord(10, 2, 3);
  b.u32(rows);
  // Each text names its row and column, so row 4, column 2 is "r42" and a misplaced string can be
  // recognized.
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < 3; ++k) Str(b, "r" + std::to_string(r) + std::to_string(k));
  return b.s;
}

// Gives each test its own temporary folder. Write replaces a file of the same name, so loops can
// reuse one name for all their cases.
class DocFileTest : public ::testing::Test {
 protected:
  vel::test::TempDir dir;
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    vel::test::WriteFileBytes(path, bytes);
    return path;
  }
};

}  // namespace

TEST_F(DocFileTest, EveryDataLinkRoundTripsThroughCompoundAndFlatFiles) {
  // The template has to exist on disk: for a path that cannot be found the reader looks elsewhere
  // and changes it, and the comparison with the expected document would fail.
  const std::string templ = Write("label.vrd", "x");
  for (const LinkCase& link : kLinks) {
    SCOPED_TRACE(link.name);
    // Builds the same document twice, one to save and one to compare with, so that anything saving
    // changes in its document cannot hide a difference.
    auto make = [&] {
      auto doc = NewDoc();
      FillDocument(*doc);
      doc->m_templatePath = link.kind == 0 ? std::string() : templ;
      doc->m_dataLinkKind = link.kind;
      doc->m_dataPath = link.dataPath;
      doc->m_tableName = link.table;
      doc->m_separatorIndex = link.separatorIndex;
      doc->m_separator = link.separator;
      return doc;
    };
    const auto expected = make();
    const std::string compound = (dir / "compound.vrd").string();
    const std::string flat = (dir / "flat.vrs").string();
    {
      auto doc = make();
      ASSERT_TRUE(doc->OnSaveDocument(compound.c_str()));
      ASSERT_TRUE(CDrawDoc::SaveToFile(flat.c_str(), doc.get(), nullptr));
      // The flat file is the bare archive, with nothing before or after it.
      EXPECT_EQ(vel::test::ReadFileBytes(flat), ArchiveBytes(*doc));
    }  // the document lets go of the saved file
    EXPECT_TRUE(IsCompoundFile(compound));
    EXPECT_FALSE(IsCompoundFile(flat));

    for (const std::string& path : {compound, flat}) {
      BOOL ok = FALSE;
      auto back = OpenDoc(path, &ok);
      ASSERT_TRUE(ok) << path;
      ExpectSameDocument(*expected, *back);
      // The preview of page 0: 250 pixels on the longer side, the page's proportions.
      ASSERT_NE(back->m_pPreview, nullptr);
      EXPECT_EQ(back->m_pPreview->GetWidth(), 250);
      // The work size is 364000 by 257000, so the shorter side is 250 * 257000 / 364000, about
      // 176.5, and comes out as 177.
      EXPECT_EQ(back->m_pPreview->GetHeight(), 177);
      back->OnCloseDocument();
    }
  }
}

TEST_F(DocFileTest, HeaderFieldsAreWrittenInOrderAndTheCurrentFormatAlways) {
  auto doc = NewDoc();
  doc->AddPage(-1);
  doc->m_workSize = CSize(1000, 2000);
  doc->m_paperColor = 0x0000FF;
  doc->m_zoom = 2.0;
  doc->m_templateSize = CSize(3, 4);
  doc->m_nQueryRows = 1;
  doc->m_queryStrings[0] = "a";
  // A format string left from reading an older file is not what is written.
  doc->m_formatString = "Vellora      Version 2.5";
  doc->m_nFormatVersion = 9;
  Bytes want = Header(kFormatString30, 2.0, 1000, 2000);
  // Header always writes white as the paper color. Bytes 8 to 11, after the two sizes, are
  // replaced with the color set above.
  want.s.replace(8, 4, Bytes().u32(0xFF).s);
  Str(want, "");
  want.u32(3).u32(4);
  const size_t previewAt = want.s.size();
  const std::string bytes = ArchiveBytes(*doc);
  ASSERT_GT(bytes.size(), previewAt + 4);
  EXPECT_EQ(bytes.substr(0, previewAt), want.s);
  uint32_t n = 0;
  // The encoded size of the picture is not known beforehand, so it is taken from the file. The
  // picture itself is not compared; what matters is that the pages begin right after it.
  std::memcpy(&n, bytes.data() + previewAt, 4);
  Bytes tail;
  tail.u16(1).u16(0xFFFF).u16(0).u16(8);
  tail.s += "COnePage";
  // An empty page is three zero counts. One query row follows, and a row is always three strings,
  // here "a" and two empty ones.
  tail.u16(0).u16(0).u16(0).u32(1);
  Str(tail, "a");
  Str(tail, "");
  Str(tail, "");
  EXPECT_EQ(bytes.substr(previewAt + 4 + n), tail.s);
  EXPECT_EQ(doc->m_nFormatVersion, 10);

  // With the single page set only that page's record follows the preview, without count or tag.
  doc->m_pSinglePage = doc->m_pages[0].get();
  // The tail is located with the n of the first archive. That holds because both previews show the
  // same page and so have the same size.
  const std::string single = ArchiveBytes(*doc);
  Bytes singleTail;
  singleTail.u16(0).u16(0).u16(0).u32(1);
  Str(singleTail, "a");
  Str(singleTail, "");
  Str(singleTail, "");
  EXPECT_EQ(single.substr(previewAt + 4 + n), singleTail.s);
}

// Each case is built twice, once from the document's fields and once from a view, and both must
// give the same text. "$$" stands in for an empty template path when a data source follows. A
// separator is written as its index between dollar signs, with the character added for index 4
// only.
TEST(DataLinkDescriptor, WrittenFromTheViewWhenThereIsOneElseFromTheDocument) {
  struct Case {
    const char* templ;
    int kind;
    const char* data;
    const char* table;
    int index;
    const char* sep;
    const char* written;
  };
  const Case cases[] = {
      {"", -1, "", "", 0, "", ""},
      {"T.VRD", -1, "", "", 0, "", "T.VRD"},
      {"", 0, "D.MDB", "Tab", 0, "", "$$;D.MDB;Tab;"},
      {"T.VRD", 0, "D.MDB", "Tab", 0, "", "T.VRD;D.MDB;Tab;"},
      {"", 1, "L.TXT", "", 2, ",", "$$;L.TXT;$2$;"},
      {"T.VRD", 1, "L.TXT", "", 3, "\t", "T.VRD;L.TXT;$3$;"},
      {"", 1, "L.TXT", "", 4, "|", "$$;L.TXT;$4|$;"},
      // The user's own ';' is the first standard separator, so that it reads back.
      {"", 1, "L.TXT", "", 4, ";", "$$;L.TXT;$0$;"},
      // A separator the descriptor cannot name keeps the template path.
      {"T.VRD", 1, "L.TXT", "", 7, "", "T.VRD"},
      // A table with a text-file source, or a path alone with a database source.
      {"T.VRD", 1, "L.TXT", "Tab", 0, "", "T.VRD"},
      {"T.VRD", 0, "D.MDB", "", 0, "", "T.VRD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    CDrawDoc doc;
    doc.m_templatePath = c.templ;
    doc.m_dataLinkKind = c.kind;
    doc.m_dataPath = c.data;
    doc.m_tableName = c.table;
    doc.m_separatorIndex = c.index;
    doc.m_separator = c.sep;
    EXPECT_EQ(doc.BuildDataLinkDescriptor(), c.written);

    // A view's live connection wins over the document's fields.
    CDrawDoc viewed;
    CDrawView view;
    viewed.m_pView = &view;
    viewed.m_templatePath = c.templ;
    // These document fields contradict the view on purpose: if one of them were used, "ignored"
    // would turn up in the descriptor.
    viewed.m_dataPath = "ignored";
    viewed.m_dataLinkKind = 0;
    // The view is given no separate value for a kind of -1. Such a case is a database source with
    // empty path and table, which must be written as no link.
    view.m_nLabelSource = c.kind == 1 ? kLabelSourceText : kLabelSourceDatabase;
    view.m_strLabelDBPath = c.data;
    view.m_strLabelTable = c.table;
    view.m_nSeparator = c.index;
    view.m_strSeparator = c.sep;
    EXPECT_EQ(viewed.BuildDataLinkDescriptor(), c.written);
  }
}

TEST(DataLinkDescriptor, ReadBackIntoTheDocumentsFields) {
  CDrawDoc doc;
  // The third piece decides the kind: a mark between dollar signs makes it a text file, any other
  // text is a table name and makes it a database. "$4|$" gives index 4 and the character after it.
  doc.ParseDataLinkDescriptor("$$;/x/list.txt;$4|$;");
  EXPECT_EQ(doc.m_templatePath, "");
  EXPECT_EQ(doc.m_dataPath, "/x/list.txt");
  EXPECT_EQ(doc.m_dataLinkKind, 1);
  EXPECT_EQ(doc.m_separatorIndex, 4);
  EXPECT_EQ(doc.m_separator, "|");

  CDrawDoc templOnly;
  templOnly.ParseDataLinkDescriptor("C:\\LABEL\\A.VRD");
  EXPECT_EQ(templOnly.m_templatePath, "C:\\LABEL\\A.VRD");
  EXPECT_EQ(templOnly.m_dataLinkKind, -1);

  CDrawDoc db;
  db.ParseDataLinkDescriptor(";;T.VRD;;D.MDB;Tab;");  // empty pieces are skipped
  EXPECT_EQ(db.m_templatePath, "T.VRD");
  EXPECT_EQ(db.m_dataPath, "D.MDB");
  EXPECT_EQ(db.m_tableName, "Tab");
  EXPECT_EQ(db.m_dataLinkKind, 0);

  const std::pair<const char*, const char*> seps[] = {
      {"$0$", ";"}, {"$1$", " "}, {"$2$", ","}, {"$3$", "\t"}};
  for (auto [mark, sep] : seps) {
    CDrawDoc t;
    t.ParseDataLinkDescriptor(std::string("$$;L.TXT;") + mark + ";");
    EXPECT_EQ(t.m_separator, sep);
    EXPECT_EQ(t.m_dataLinkKind, 1);
  }
  // A mark naming no separator is read as the first one.
  CDrawDoc odd;
  odd.ParseDataLinkDescriptor("$$;L.TXT;$9$;");
  EXPECT_EQ(odd.m_separatorIndex, 0);
  EXPECT_EQ(odd.m_separator, ";");

  // The document still holds the database link from above, so this shows that parsing clears old
  // values and does not just leave them.
  db.ParseDataLinkDescriptor("");
  EXPECT_EQ(db.m_templatePath, "");
  EXPECT_EQ(db.m_dataPath, "");
  EXPECT_EQ(db.m_tableName, "");
  EXPECT_EQ(db.m_separatorIndex, 0);
  EXPECT_EQ(db.m_dataLinkKind, -1);
}

// The text must match exactly, including the run of blanks after the first word. With a single
// blank there, or one more at the end, the string counts as unknown, and unknown or empty strings
// give the current code 10.
TEST(DocumentFormat, FormatStringsGiveTheirVersionCodes) {
  const std::pair<const char*, int> table[] = {
      {"Vellora      Version 3.0", 10},
      {"Plakora97 Version 7.4", 3},
      {"Plakora98 Version 7.8", 4},
      {"Plakora98 Version 8.2", 5},
      {"Vellora      Version 1.0", 6},
      {"Vellora      Version 2.0", 7},
      {"Vellora      Version 2.4", 8},
      {"Vellora      Version 2.5", 9},
      {"Vellora Version 2.5", 10},
      {"Plakora97 Version 7.4 ", 10},
      {"", 10},
  };
  CDrawDoc doc;
  for (auto [text, code] : table) {
    doc.m_formatString = text;
    EXPECT_EQ(doc.GetFormatVersion(), code) << text;
    EXPECT_EQ(doc.m_nFormatVersion, code);
  }
}

// Builds one file for each older form and checks that it opens as a current document. Forms 3, 4
// and 6 have a bare page after the header, and 5 puts a preview before it. From 7 on there are a
// template, its size and a counted page list, from 9 on a full descriptor, and in 10 query rows.
TEST_F(DocFileTest, EarlierVersionsOpenAsTheirFormsSay) {
  const std::string png = PngBlock(250, 177);
  struct Case {
    const char* format;
    int code;
  };
  const Case cases[] = {
      {"Plakora97 Version 7.4", 3},    {"Plakora98 Version 7.8", 4},    {"Plakora98 Version 8.2", 5},
      {"Vellora      Version 1.0", 6}, {"Vellora      Version 2.0", 7}, {"Vellora      Version 2.4", 8},
      {"Vellora      Version 2.5", 9}, {"Someone Else 1.0", 10},
  };
  const std::string templ = Write("t.vrd", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const int form = c.code;  // an unknown string reads as the current form
    Bytes b = Header(c.format);
    switch (form) {
      case 3:
      case 4:
      case 6:
        // No class tag precedes the page in these forms, so the path class is the first entry in
        // the archive's map and gets index 1.
        b.s += PageRecord(form, 2, 1);
        break;
      case 5:
        Preview(b, png);
        b.s += PageRecord(form, 2, 1);
        break;
      case 7:
      case 8:
        Str(b, templ);
        b.u32(5000).u32(6000);
        Preview(b, png);
        b.u16(1).u16(0xFFFF).u16(0).u16(8);
        b.s += "COnePage";
        b.s += PageRecord(form, 2, 3);
        break;
      default:
        // From code 9 on the string is parsed as a descriptor, so the data link can follow the
        // template path. In 7 and 8 the template path stands alone.
        Str(b, templ + ";/d/list.csv;$2$;");
        b.u32(5000).u32(6000);
        Preview(b, png);
        b.u16(1).u16(0xFFFF).u16(0).u16(8);
        b.s += "COnePage";
        b.s += PageRecord(form, 2, 3);
        if (form == 10) {
          b.u32(1);
          Str(b, "a"), Str(b, "b"), Str(b, "c");
        }
        break;
    }
    BOOL ok = FALSE;
    auto doc = OpenDoc(Write("old.vrd", b.s), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(doc->GetPageCount(), 1);
    EXPECT_EQ(doc->m_pages[0]->m_objects.size(), 2u);
    EXPECT_EQ(doc->m_zoom, 1.25);
    EXPECT_EQ(doc->m_formatString, kFormatString30);
    EXPECT_EQ(doc->m_nFormatVersion, 10);
    const bool noTemplate = form == 3 || form == 4 || form == 5 || form == 6;
    EXPECT_EQ(doc->m_templatePath, noTemplate ? "" : templ);
    // Form 5 has no template size in the file either, but it is not checked here.
    if (form == 3 || form == 4 || form == 6) {
      EXPECT_EQ(doc->m_templateSize, CSize(0, 0));
    }
    if (form >= 7) {
      EXPECT_EQ(doc->m_templateSize, CSize(5000, 6000));
    }
    const bool hasPreview = !(form == 3 || form == 4 || form == 6);
    ASSERT_EQ(doc->m_pPreview != nullptr, hasPreview);
    if (hasPreview) {
      EXPECT_EQ(doc->m_pPreview->GetWidth(), 250);
      EXPECT_EQ(doc->m_pPreview->GetHeight(), 177);
    }
    if (form >= 9) {
      EXPECT_EQ(doc->m_dataLinkKind, 1);
      EXPECT_EQ(doc->m_separator, ",");
    }
    EXPECT_EQ(doc->m_nQueryRows, form == 10 ? 1 : 0);
    for (CDrawObj* o : doc->m_pages[0]->m_objects) {
      auto* path = dynamic_cast<CObjPoly*>(o);
      ASSERT_NE(path, nullptr);
      // Both flags have to be off whether the record held them as zero (codes 8 and 10) or ended
      // before them.
      EXPECT_FALSE(path->m_bSourceText);
      EXPECT_FALSE(path->m_bContour);
      EXPECT_EQ(path->m_pDocument, doc.get());
    }
    // Saved again, the document is a current-form file.
    const std::string again = ArchiveBytes(*doc);
    // The format string starts at 13, after 12 bytes of size and color and its own length byte.
    EXPECT_EQ(again.substr(13, 24), kFormatString30);
    doc->OnCloseDocument();
  }
}

TEST_F(DocFileTest, PreviewOnlyReadingStopsAfterThePreview) {
  const std::string png = PngBlock(120, 250);
  // The current form and the form with the preview before a single page.
  Bytes v5 = Header("Plakora98 Version 8.2");
  Preview(v5, png);
  v5.s += PageRecord(5, 1, 1);
  // Both files do contain a page, and the first one two query rows, so the zeros checked below
  // come from stopping early and not from empty files.
  for (const std::string& bytes : {CurrentFile("", png, 2), v5.s}) {
    const std::string path = Write("preview.vrd", bytes);
    CDrawDoc* doc = OpenDocumentPreview(path.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPageCount(), 0);
    ASSERT_NE(doc->m_pPreview, nullptr);
    EXPECT_EQ(doc->m_pPreview->GetWidth(), 120);
    EXPECT_EQ(doc->m_nQueryRows, 0);
    // The preview mode has to be off again after the call, since it is not tied to one document
    // and the next open is meant to read the pages.
    EXPECT_FALSE(IsPreviewOnly());
    doc->OnCloseDocument();  // deletes it
  }
}

// A stored template path that does not exist is rebuilt below the program's template folder. The
// part after the folder name is kept, the name being matched without regard to case, and the
// result is in capitals. When that file does not exist either, the document still opens with the
// new path, and one message is shown.
TEST_F(DocFileTest, MovedTemplateIsLookedForInTheTemplateFolder) {
  CDrawApp app;
  app.m_templateFolder = (dir / "Template").string();
  std::filesystem::create_directories(dir / "Template" / "LABEL");
  vel::test::WriteFileBytes(dir / "Template" / "LABEL" / "A4-12.VRD", "x");

  struct Case {
    const char* stored;
    std::string expected;
    bool found;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Old\\Template\\Label\\a4-12.vrd", app.m_templateFolder + "\\LABEL\\A4-12.VRD",
       true},
      {"C:\\Old\\TEMPLATE\\LABEL\\GONE.VRD", app.m_templateFolder + "\\LABEL\\GONE.VRD", false},
      // Without the folder name: all but the first eight characters; a shorter path whole.
      {"D:\\ABCD\\LABEL\\A4-12.VRD", app.m_templateFolder + "\\LABEL\\A4-12.VRD", true},
      {"X.VRD", app.m_templateFolder + "\\X.VRD", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    BOOL ok = FALSE;
    std::vector<std::string> shown;
    auto doc = OpenDoc(Write("t.vrd", CurrentFile(c.stored, "", 0)), &ok, &shown, c.found ? 0 : 1);
    ASSERT_TRUE(ok);
    EXPECT_EQ(doc->m_templatePath, c.expected);
    if (c.found)
      EXPECT_TRUE(shown.empty());
    else
      EXPECT_EQ(shown, std::vector<std::string>{LoadResString(59778)});
    doc->OnCloseDocument();
  }
}

// A zoom that is zero, negative, infinite or not a number becomes 1.0. If one side of the work
// size is zero or negative, both are replaced, so 1000 by -1 gives 210000 by 297000 and not a mix.
// Zoom and size are judged separately.
TEST_F(DocFileTest, FileValuesNoPageCouldUseAreReplaced) {
  struct Case {
    double zoom;
    LONG cx, cy;
    double wantZoom;
    CSize wantSize;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0.5, 1000, 2000, 0.5, CSize(1000, 2000)},    {0.0, 0, 2000, 1.0, CSize(210000, 297000)},
      {-2.0, 1000, -1, 1.0, CSize(210000, 297000)}, {nan, 1000, 2000, 1.0, CSize(1000, 2000)},
      {inf, 1000, 2000, 1.0, CSize(1000, 2000)},
  };
  for (const Case& c : cases) {
    std::string bytes = CurrentFile("", "", 0);
    Bytes head = Header(kFormatString30, c.zoom, c.cx, c.cy);
    // The new header has the same length as the old one, so everything after it stays in place.
    bytes.replace(0, head.s.size(), head.s);
    BOOL ok = FALSE;
    auto doc = OpenDoc(Write("z.vrd", bytes), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(doc->m_zoom, c.wantZoom);
    EXPECT_EQ(doc->m_workSize, c.wantSize);
  }
}

TEST_F(DocFileTest, QueryRowsBeyondFiveAreReadPast) {
  BOOL ok = FALSE;
  auto doc = OpenDoc(Write("q.vrd", CurrentFile("", "", 7)), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(doc->m_nQueryRows, 5);
  // The document keeps 5 rows of 3 strings. Index 14 is therefore row 4, column 2, and the strings
  // of rows 5 and 6 must not overwrite it.
  EXPECT_EQ(doc->m_queryStrings[14], "r42");
}

TEST_F(DocFileTest, AbsurdCountsAreRefusedAsDamaged) {
  const std::string good = CurrentFile("", "", 1);
  // After the header come the length byte of the empty descriptor and 8 bytes of template size.
  // The preview is empty too, so only its 4 byte count separates it from the page count.
  const size_t previewAt = Header(kFormatString30).s.size() + 1 + 8;
  const size_t pagesAt = previewAt + 4;
  struct Case {
    const char* name;
    size_t at;
    std::string bytes;
  };
  const Case cases[] = {
      {"preview size", previewAt, Bytes().u32(0xFFFFFFF0).s},
      {"page count", pagesAt, Bytes().u16(0xFFFF).u32(0x7FFFFFFF).s},
      {"query rows", good.size() - 4 - 12, Bytes().u32(0xFFFFFFFF).s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    // The page count is normally 2 bytes. 0xFFFF there means that a 32 bit count follows, so 2
    // bytes are replaced by 6, while the other two counts are overwritten in place.
    if (std::string(c.name) == "page count")
      bytes.replace(c.at, 2, c.bytes);
    else
      bytes.replace(c.at, 4, c.bytes);
    // Starts as TRUE so that the FALSE expected below can only come from the open itself.
    BOOL ok = TRUE;
    std::vector<std::string> shown;
    auto doc = OpenDoc(Write("bad.vrd", bytes), &ok, &shown, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown, std::vector<std::string>{LoadResString(59538)});
    EXPECT_EQ(doc->GetPageCount(), 0);
    EXPECT_EQ(doc->m_pPreview, nullptr);
  }
}

TEST_F(DocFileTest, DamagedFilesLoadOrFailWithTheirMessage) {
  auto src = NewDoc();
  FillDocument(*src);
  src->m_templatePath = "";
  src->m_dataPath = "/d/l.txt";
  src->m_dataLinkKind = 1;
  src->m_separatorIndex = 2;
  std::string good = ArchiveBytes(*src);
  // A real picture in the preview block, so that damage reaches the decoder too.
  const size_t previewAt = Header(kFormatString30).s.size() + 1 + src->BuildDataLinkDescriptor().size() + 8;
  const std::string png = PngBlock(40, 30);
  uint32_t n = 0;
  std::memcpy(&n, good.data() + previewAt, 4);
  // The byte count is replaced together with the picture. Otherwise the pages would be looked for
  // at the wrong place and even the undamaged file would not load.
  good.replace(previewAt, 4 + n, Bytes().u32(static_cast<uint32_t>(png.size())).s + png);

  // Opens one damaged file and accepts two outcomes: a usable document that can be saved again, or
  // a refusal with one of two messages that leaves the document empty and set to the current
  // format. Messages shown by a successful open are not judged, since damage may just alter a
  // path.
  auto tryOpen = [&](const std::string& bytes) {
    const std::string path = Write("m.vrd", bytes);
    BOOL ok = FALSE;
    std::vector<std::string> shown;
    auto doc = NewDoc();
    {
      vel::MessageBoxScript script({IDOK, IDOK, IDOK});
      ok = doc->OnOpenDocument(path.c_str());
      for (const auto& box : script.Shown()) shown.push_back(box.text);
    }
    if (ok) {
      EXPECT_GE(doc->GetPageCount(), 1);
      // What loaded can be saved again.
      EXPECT_TRUE(CDrawDoc::SaveToFile((dir / "again.vrd").string().c_str(), doc.get(), nullptr));
    } else {
      ASSERT_FALSE(shown.empty());
      EXPECT_TRUE(shown.back() == LoadResString(59538) || shown.back() == LoadResString(59711))
          << shown.back();
      EXPECT_EQ(doc->GetPageCount(), 0);
      EXPECT_EQ(doc->m_pPreview, nullptr);
      EXPECT_EQ(doc->m_nFormatVersion, 10);
    }
    doc->OnCloseDocument();
  };
  // The first 200 lengths are all tried, as header, descriptor and preview count lie there and
  // each field is cut at every byte. After that steps of 37 keep the run short.
  for (size_t cut = 0; cut < good.size(); cut += (cut < 200 ? 1 : 37)) tryOpen(good.substr(0, cut));
  // The fixed seed gives the same random sequence in each run, so a failure can be repeated.
  std::mt19937 rng(20261219);
  for (int round = 0; round < 300; ++round)
    tryOpen(vel::test::MutateBytes(good, rng, std::string_view("\x00\x01\xFF\x7F", 4), 4));
}

TEST_F(DocFileTest, RecordsOfUnknownClassesAreRefusedAsDamage) {
  struct Case {
    const char* className;
    UINT message;
  } cases[] = {
      {"CObjPoyl", 59538}, {"cobjpoly", 59538}, {"CNoSuchShape", 59538},
      {"COnePage", 59538},  // a class of the program, but no object of a page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const std::string name = c.className;
    Bytes b = Header("Vellora      Version 2.4");
    Str(b, "");
    b.u32(0).u32(0);
    b.u32(0);
    b.u16(1).u16(0xFFFF).u16(0).u16(8);
    b.s += "COnePage";
    // The page has no guides and one object, whose class is introduced by the name under test.
    // Names must match in case as well, so "cobjpoly" is unknown.
    b.u16(0).u16(0).u16(1).u16(0xFFFF).u16(0).u16(static_cast<uint32_t>(name.size()));
    b.s += name;
    // Enough bytes follow that the refusal is due to the class name and not to the file ending
    // early.
    b.s += std::string(200, '\0');
    BOOL ok = TRUE;
    std::vector<std::string> shown;
    auto doc = OpenDoc(Write("box.vrd", b.s), &ok, &shown, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown, std::vector<std::string>{LoadResString(c.message)});
    doc->OnCloseDocument();
  }
}

namespace {

// An object whose record cannot be written: a save fails in the middle of the pages.
class CUnwritableObj : public CDrawObj {
  VEL_DECLARE_SERIAL(CUnwritableObj)
 public:
  // Throws only when storing, so the object can be added to a document without trouble and causes
  // the failure at the moment its page is written.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) AfxThrowArchiveException(CArchiveException::genericException);
  }
};
VEL_IMPLEMENT_SERIAL(CUnwritableObj, CDrawObj, 0)

}  // namespace

TEST_F(DocFileTest, FailedSaveLeavesTheOldFileWhole) {
  const std::string path = (dir / "keep.vrd").string();
  const std::string flat = (dir / "keep.vrs").string();
  auto doc = NewDoc();
  FillDocument(*doc);
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
  ASSERT_TRUE(CDrawDoc::SaveToFile(flat.c_str(), doc.get(), nullptr));
  const std::string before = vel::test::ReadFileBytes(path);
  const std::string beforeFlat = vel::test::ReadFileBytes(flat);

  // The object goes on the last page, so the first two have already been written when the
  // exception comes. A save that wrote straight into the old file would have destroyed it by then.
  doc->SetCurrentPage(2);
  doc->Add(new CUnwritableObj);
  {
    vel::MessageBoxScript script({IDOK});
    EXPECT_FALSE(doc->OnSaveDocument(path.c_str()));
    // OnSaveDocument reports the failure in one message box. SaveToFile is called outside the
    // script and only returns FALSE.
    EXPECT_EQ(script.Shown().size(), 1u);
  }
  EXPECT_FALSE(CDrawDoc::SaveToFile(flat.c_str(), doc.get(), nullptr));
  EXPECT_EQ(vel::test::ReadFileBytes(path), before);
  EXPECT_EQ(vel::test::ReadFileBytes(flat), beforeFlat);
  EXPECT_FALSE(CDrawDoc::SaveToFile((dir / "no" / "such.vrd").string().c_str(), doc.get(), nullptr));
  // A single page left set would make later saves write just that page, without count or tag.
  EXPECT_EQ(doc->m_pSinglePage, nullptr);
}

TEST_F(DocFileTest, ReadingHandsTheZoomToTheViewAndThePaperToTheProfile) {
  // The section and entry names, with their spelling and blanks, are the keys under which the
  // values are found, so they must be the same here as in the program.
  WriteProfileInt("SetUp Setion", "Paper   Select", 5);
  std::string bytes = CurrentFile("", "", 0);
  const Bytes head = Header(kFormatString30, 0.75, 148000, 105000);
  bytes.replace(0, head.s.size(), head.s);
  const std::string path = Write("v.vrd", bytes);

  // Without a view the profile is left alone.
  BOOL ok = FALSE;
  auto hidden = OpenDoc(path, &ok);
  ASSERT_TRUE(ok);
  hidden->OnCloseDocument();
  EXPECT_EQ(GetProfileInt("SetUp Setion", "Paper   Select", 0), 5u);

  // Declared before the document, so the view is destroyed after it and the document's pointer to
  // it stays valid.
  CDrawView view;
  auto doc = NewDoc();
  doc->SetView(&view);
  ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
  EXPECT_EQ(view.m_screenMapper.m_zoom, 0.75);
  EXPECT_EQ(doc->m_pages[0]->m_pView, &view);
  // The default given here is 9, so the 0 must really have been stored by the open and is not just
  // the answer for an absent entry.
  EXPECT_EQ(GetProfileInt("SetUp Setion", "Paper   Select", 9), 0u);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "WorkXSize", 0), 148000u);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "WorkYSize", 0), 105000u);
  // Written with the view, the zoom is the view's.
  view.m_screenMapper.m_zoom = 3.0;
  const std::string again = ArchiveBytes(*doc);
  double zoom = 0;
  // The zoom lies at 37: 12 bytes of size and color, 1 length byte and 24 characters of format
  // string.
  std::memcpy(&zoom, again.data() + 37, 8);
  EXPECT_EQ(zoom, 3.0);
  doc->OnCloseDocument();
  // The open stored 148000 by 105000 in the profile. The sizes are set to 210000 by 297000 so that
  // tests running later do not pick up those of this file.
  WriteProfileInt("SetUp Setion", "WorkXSize", 210000);
  WriteProfileInt("SetUp Setion", "WorkYSize", 297000);
}
