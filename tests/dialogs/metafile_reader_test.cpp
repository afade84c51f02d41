// Placeable metafiles read record by record: the shapes come out in document units with the pens
// and brushes the metafile selected, damaged files are refused or cut short without harm, and an
// import puts one fitted, selected group into the document.
#include "dialogs/exchange/metafile_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/poly_node.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/message_box.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/dialogs/wmf_bytes.h"
#include "tests/model/doc_test_util.h"
#include "view/draw_view.h"

using vel::test::Wmf;

namespace {

// Owns the objects an import puts into its list, so they are deleted even when an ASSERT leaves
// the test early. It goes to Read by reference, since a copy would delete the same objects twice.
struct OwnedList {
  CDrawObjList list;
  ~OwnedList() {
    for (CDrawObj* p : list) delete p;
  }
  // Walks the list from its head, so i must be below the list's size; the tests assert that size
  // first. The cast is unchecked and relies on metafile shapes being CObjPoly objects.
  CObjPoly* At(size_t i) const {
    auto it = list.begin();
    std::advance(it, i);
    return static_cast<CObjPoly*>(*it);
  }
};

class MetafileTest : public ::testing::Test {
 protected:
  // Binary mode keeps a 0x0A byte from being widened on Windows, and the temporary stream closes
  // at the end of its statement, before the path is used. Opening truncates, so a name used again
  // holds just the new bytes, which the cut and mutation loops depend on. The extension matters,
  // as the import goes by it.
  std::string Write(const std::string& bytes, const std::string& name = "m.wmf") {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The objects a file gives through the list form of the import.
  int Read(const std::string& bytes, OwnedList& out, const std::string& name = "m.wmf") {
    return ImportMetafile(Write(bytes, name), nullptr, &out.list);
  }
  vel::test::TempDir dir_;
};

using Pts = std::vector<std::pair<LONG, LONG>>;

// Node positions alone, in path order; a closed path shows its first point again at the end.
Pts Points(const CObjPoly* p) {
  Pts pts;
  for (const PolyNode& n : p->m_nodes) pts.push_back({n.x, n.y});
  return pts;
}
// Node flags in path order. The tests expect 0x41 on the first node and 0x01 on inner ones, then
// 0xA1 on the last node of a closed path or 0x21 on that of an open one.
std::vector<DWORD> Flags(const CObjPoly* p) {
  std::vector<DWORD> f;
  for (const PolyNode& n : p->m_nodes) f.push_back(n.flags);
  return f;
}

}  // namespace

namespace {

// The mapper is set by hand to 0.01 pixels per unit on both axes, 100 document units to a pixel at
// zoom 1, so an import through the view meets a known scale.
struct ImportDoc : vel::test::ViewedDoc {
  ImportDoc() {
    view.m_screenMapper.m_pixelsPerUnitX = view.m_screenMapper.m_pixelsPerUnitY = 0.01;
    view.m_screenMapper.m_zoom = 1.0;
  }
};

}  // namespace

TEST_F(MetafileTest, EveryDrawingRecordBecomesAPathWithTheSelectedPenAndBrush) {
  // 1440 units per inch: 1 unit is 25400 / 1440 = 17.638... document units.
  Wmf w(0, 0, 1440, 720, 1440);
  // Creations fill the object table from slot 0 and selections name a slot, so the order of these
  // calls fixes the numbers used below. Parameters stand in the metafile's own order, last
  // argument first: y comes before x.
  w.CreatePen(0, 20, 0, 0x0000FF)      // slot 0
      .CreateBrush(0, 0x00FF00, 0)     // slot 1
      .Rec(0x012D, {0})                // select the pen
      .Rec(0x012D, {1})                // select the brush
      .Rec(0x020C, {720, 1440})        // a positive window extent: no flip
      .Rec(0x041B, {720, 1440, 0, 0})  // rectangle: bottom, right, top, left
      .Rec(0x0418, {144, 144, 0, 0})   // ellipse in (0, 0)-(144, 144)
      .Polygon({{0, 0}, {144, 0}, {144, 144}})
      .Polyline({{0, 0}, {72, 72}, {144, 0}})
      .Rec(0x0214, {72, 0})     // move to (0, 72)
      .Rec(0x0213, {72, 144});  // line to (144, 72)
  OwnedList out;
  ASSERT_EQ(Read(w.Bytes(), out), 1);
  // Five shapes from eleven records: the creations, the selections, the window extent and the move
  // make no object of their own.
  ASSERT_EQ(out.list.size(), 5u);

  const CObjPoly* rect = out.At(0);
  // The box is 1 inch by half an inch, hence 25400 x 12700. The path starts at the bottom right
  // corner, goes left, up, right and back down, and repeats its start as the fifth node.
  EXPECT_EQ(Points(rect), (Pts{{25400, 12700}, {0, 12700}, {0, 0}, {25400, 0}, {25400, 12700}}));
  EXPECT_EQ(Flags(rect), (std::vector<DWORD>{0x41, 0x01, 0x01, 0x01, 0xA1}));
  EXPECT_TRUE(rect->m_bPen);
  EXPECT_EQ(rect->m_logpen.lopnColor, 0x0000FFu);
  EXPECT_EQ(rect->m_logpen.lopnStyle, 0u);
  EXPECT_EQ(rect->m_logpen.lopnWidth.x, 352);  // 20 x 17.638 truncated
  EXPECT_EQ(rect->m_logpen.lopnWidth.y, 17);   // a width of 0 counts as 1
  EXPECT_TRUE(rect->m_bBrush);
  EXPECT_EQ(rect->m_logbrush.lbColor, 0x00FF00u);

  const CObjPoly* ellipse = out.At(1);
  // A start node plus three for each of four curves gives 13. The 144 units are a tenth of an
  // inch, hence 2540 below.
  EXPECT_EQ(ellipse->NodeCount(), 13);
  EXPECT_EQ(ellipse->m_position, CRect(0, 0, 2540, 2540));
  EXPECT_TRUE(ellipse->m_bBrush);

  const CObjPoly* polygon = out.At(2);
  EXPECT_EQ(Points(polygon), (Pts{{0, 0}, {2540, 0}, {2540, 2540}, {0, 0}}));
  EXPECT_EQ(Flags(polygon), (std::vector<DWORD>{0x41, 0x01, 0x01, 0xA1}));
  EXPECT_TRUE(polygon->m_bBrush);

  const CObjPoly* polyline = out.At(3);
  EXPECT_EQ(Flags(polyline), (std::vector<DWORD>{0x41, 0x01, 0x21}));
  EXPECT_FALSE(polyline->m_bBrush);  // open paths are never filled
  EXPECT_TRUE(polyline->m_bPen);

  const CObjPoly* line = out.At(4);
  // Both ends lie at y = 72 units: 72 x 25400 / 1440 = 1270. The start comes from the move record,
  // the end from the line record.
  EXPECT_EQ(Points(line), (Pts{{0, 1270}, {2540, 1270}}));
  EXPECT_EQ(Flags(line), (std::vector<DWORD>{0x41, 0x21}));
  EXPECT_FALSE(line->m_bBrush);
}

TEST_F(MetafileTest, EdgeCases) {
  struct Case {
    const char* name;
    Wmf file;
    std::vector<Pts> shapes;  // the points of every object made, in order
  };
  // At 1000 units per inch a unit is 25.4 document units, so 10 units give 254. Points count from
  // the box's corner: with a box starting at -10, x = 0 is 10 units in. Flipped, y counts from the
  // bottom: with top 100 and bottom 1100, y = 100 gives 1000 units, 25400, and y = 1100 gives 0.
  // At 3 per inch, -1 is -8466.67, cut to -8466 where rounding down would give -8467. The widest
  // span, 65535 x 25400 = 1664589000, still fits a signed 32-bit coordinate.
  const Case cases[] = {
      {"a negative window height flips: y = top lands at (bottom - top) x scale",
       Wmf(0, 100, 1000, 1100, 1000).Rec(0x020C, {uint16_t(-1000), 1000}).Polyline({{0, 100}, {10, 1100}}),
       {{{0, 25400}, {254, 0}}}},
      {"a window extent that turns positive again stops flipping",
       Wmf(0, 100, 1000, 1100, 1000)
           .Rec(0x020C, {uint16_t(-1000), 1000})
           .Rec(0x020C, {1000, 1000})
           .Polyline({{0, 100}, {10, 1100}}),
       {{{0, 0}, {254, 25400}}}},
      {"a polygon already closed gets no extra node",
       Wmf(0, 0, 100, 100, 1000).Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 0}}),
       {{{0, 0}, {254, 0}, {254, 254}, {0, 0}}}},
      {"an open polygon is closed with its first point",
       Wmf(0, 0, 100, 100, 1000).Polygon({{0, 0}, {10, 0}, {10, 10}}),
       {{{0, 0}, {254, 0}, {254, 254}, {0, 0}}}},
      {"two lines after one move join",
       Wmf(0, 0, 100, 100, 1000).Rec(0x0214, {0, 0}).Rec(0x0213, {0, 10}).Rec(0x0213, {10, 10}),
       {{{0, 0}, {254, 0}}, {{254, 0}, {254, 254}}}},
      {"a line without a move starts at the origin, less the box's corner",
       Wmf(-10, -10, 100, 100, 1000).Rec(0x0213, {0, 0}),
       {{{254, 254}, {254, 254}}}},
      {"negative coordinates truncate towards zero",
       Wmf(0, 0, 100, 100, 3).Polyline({{-1, 0}, {1, 1}}),
       {{{-8466, 0}, {8466, 8466}}}},
      {"the product is exact before truncation (105 x 25400 / 3 is 889000, not 888999)",
       Wmf(0, 0, 1000, 1000, 3).Polyline({{105, 0}, {0, 0}}),
       {{{889000, 0}, {0, 0}}}},
      {"one unit per inch is a valid, very large scale",
       Wmf(-32768, -32768, 32767, 32767, 1).Polyline({{-32768, -32768}, {32767, 32767}}),
       {{{0, 0}, {1664589000, 1664589000}}}},
      {"a file without anything drawable gives nothing", Wmf(0, 0, 100, 100, 1000).CreatePen(0, 1, 0, 0), {}},
      {"an empty rectangle or an ellipse without width makes nothing",
       Wmf(0, 0, 100, 100, 1000).Rec(0x0418, {10, 5, 0, 5}),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedList out;
    // A file that makes no shape still returns 1: the result tells whether the file was accepted,
    // the list what it drew.
    ASSERT_EQ(Read(c.file.Bytes(), out), 1);
    ASSERT_EQ(out.list.size(), c.shapes.size());
    for (size_t i = 0; i < c.shapes.size(); ++i) EXPECT_EQ(Points(out.At(i)), c.shapes[i]);
  }
}

TEST_F(MetafileTest, PensAndBrushesFollowTheObjectTable) {
  struct Case {
    const char* name;
    Wmf file;
    bool pen, brush;
    // 0 means the colour is not compared, as no pen is in force. The null pen does keep its
    // colour, though it draws no outline.
    COLORREF penColor;
  };
  // A creation takes the lowest free slot whatever its kind, so the numbers in the select records
  // follow from the creations before them: font 0, pen 1, brush 2 in the fourth case, and four
  // other objects in slots 0 to 3 before pen 4 in the fifth. Deleting frees the slot again.
  const Case cases[] = {
      {"no pen or brush selected: neither pen nor fill", Wmf(0, 0, 100, 100, 1000).Rect(), false, false, 0},
      {"a pen selected then deleted leaves later shapes without pen",
       Wmf(0, 0, 100, 100, 1000).CreatePen(0, 1, 0, 0xFF).Rec(0x012D, {0}).Rec(0x01F0, {0}).Rect(), false,
       false, 0},
      {"a null pen switches the outline off",
       Wmf(0, 0, 100, 100, 1000).CreatePen(5, 1, 0, 0xFF).Rec(0x012D, {0}).Rect(), false, false, 0xFF},
      {"a font created before the pens takes slot 0, so slot 1 is the pen and 2 the brush",
       Wmf(0, 0, 100, 100, 1000)
           .Rec(0x02FB, {12, 0, 0, 0, 400, 0, 0, 0, 0x4D53})
           .CreatePen(0, 1, 0, 0xFF)
           .CreateBrush(0, 0xFF00, 0)
           .Rec(0x012D, {1})
           .Rec(0x012D, {2})
           .Rect(),
       true, true, 0xFF},
      {"palette, region and pattern brushes take slots too",
       Wmf(0, 0, 100, 100, 1000)
           .Rec(0x00F7, {0x300, 0})
           .Rec(0x06FF, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
           .Rec(0x01F9, {0, 0, 0, 0})
           .Rec(0x0142, {0, 0, 0, 0})
           .CreatePen(0, 1, 0, 0xFF)
           .Rec(0x012D, {4})
           .Rect(),
       true, false, 0xFF},
      {"a deleted font frees its slot for the next pen",
       Wmf(0, 0, 100, 100, 1000)
           .Rec(0x02FB, {12, 0, 0, 0, 400, 0, 0, 0, 0x4D53})
           .Rec(0x01F0, {0})
           .CreatePen(0, 1, 0, 0xFF)
           .Rec(0x012D, {0})
           .Rect(),
       true, false, 0xFF},
      {"selecting a font slot keeps the current pen",
       Wmf(0, 0, 100, 100, 1000)
           .CreatePen(0, 1, 0, 0xFF)
           .Rec(0x02FB, {12, 0, 0, 0, 400, 0, 0, 0, 0x4D53})
           .Rec(0x012D, {0})
           .Rec(0x012D, {1})
           .Rect(),
       true, false, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedList out;
    ASSERT_EQ(Read(c.file.Bytes(), out), 1);
    // The rectangle is kept even with neither pen nor fill, so each case yields exactly one
    // object.
    ASSERT_EQ(out.list.size(), 1u);
    EXPECT_EQ(bool(out.At(0)->m_bPen), c.pen);
    EXPECT_EQ(bool(out.At(0)->m_bBrush), c.brush);
    if (c.penColor) {
      EXPECT_EQ(out.At(0)->m_logpen.lopnColor, c.penColor);
    }
  }
}

TEST_F(MetafileTest, FullTablesIgnoreFurtherCreationsButKeepTheSlotsInStep) {
  // 200 pens: the first 100 are kept, the others still take their slots (drawing nothing), so
  // the brush created after them sits in slot 200.
  Wmf w(0, 0, 100, 100, 1000);
  // Colours are slot + 1, so a colour names the slot it came from: slot 99, the last pen kept, has
  // colour 100.
  for (int i = 0; i < 200; ++i) w.CreatePen(0, 1, 0, static_cast<COLORREF>(i + 1));
  w.CreateBrush(0, 0xABCDEF, 0).Rec(0x012D, {99}).Rec(0x012D, {200}).Rect();
  w.Rec(0x012D, {150}).Rect();  // an ignored pen: the pen stays as it was
  // 400 brushes: 99 fit the brush table (slots 201 to 299), 200 more take the slots left, and the
  // rest find no slot at all, nor does a pen after them.
  for (int i = 0; i < 400; ++i) w.CreateBrush(0, static_cast<COLORREF>(i + 1), 0);
  // The first of the 400 brushes went to slot 201 with colour 1, so slot 299 has colour 99. With
  // the one in slot 200 that makes 100 brushes in the table.
  w.Rec(0x012D, {299}).Rect();
  w.CreatePen(0, 1, 0, 0x123456).Rec(0x012D, {499}).Rect();  // slot 499 draws with nothing
  w.Rec(0x012D, {40000}).Rec(0x01F0, {40000}).Rect();        // beyond the table: nothing
  OwnedList out;
  ASSERT_EQ(Read(w.Bytes(), out), 1);
  ASSERT_EQ(out.list.size(), 5u);
  EXPECT_EQ(out.At(0)->m_logbrush.lbColor, 0xABCDEFu);
  // The pen from slot 99 stays in force through the selections of slots 150, 499 and 40000, and
  // through the deletion of slot 40000.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(out.At(i)->m_logpen.lopnColor, 100u) << i;
  // Starts at the third shape, because the first two were drawn before slot 299 was selected.
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(out.At(i)->m_logbrush.lbColor, 99u) << i;
}

TEST_F(MetafileTest, RefusedFilesMakeNothing) {
  const std::string good = Wmf(0, 0, 100, 100, 1000).Rect().Bytes();
  // Each copy changes one field of the good file: the key at byte 0, the metafile type at byte 22,
  // right after the placeable header, or the units per inch at bytes 14 and 15.
  std::string noKey = good;
  noKey[0] = 0;
  std::string badType = good;
  badType[22] = 3;
  std::string noUnits = good;
  noUnits[14] = noUnits[15] = 0;
  // The two headers take 22 + 18 = 40 bytes, so the cut at 39 is one byte short of the shortest
  // file accepted. The .txt and .emf cases hold the good bytes: there the name alone leads to the
  // refusal.
  const struct {
    const char* name;
    std::string bytes, file;
  } cases[] = {
      {"another extension", good, "m.txt"},
      {"no placeable key", noKey, "m.wmf"},
      {"a metafile type other than 1 or 2", badType, "m.wmf"},
      {"0 units per inch", noUnits, "m.wmf"},
      {"shorter than the two headers", good.substr(0, 39), "m.wmf"},
      {"only the placeable header", good.substr(0, 22), "m.wmf"},
      {"an enhanced metafile without its header", good, "m.emf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedList out;
    // A refusal is 0 together with an empty list, so the caller has nothing to free.
    EXPECT_EQ(Read(c.bytes, out, c.file), 0);
    EXPECT_TRUE(out.list.empty());
  }
  OwnedList out;
  EXPECT_EQ(ImportMetafile((dir_ / "missing.wmf").string(), nullptr, &out.list), 0);
  EXPECT_EQ(ImportMetafile(Write(good), nullptr, nullptr), 0);  // neither view nor list
  EXPECT_EQ(Read(good, out, "Upper.WMF"), 1);                   // the extension in any case
  EXPECT_EQ(out.list.size(), 1u);
}

TEST_F(MetafileTest, AnEnhancedMetafileIsReadButGivesNothing) {
  vel::test::Bytes emf;
  // The header is the first record of an enhanced metafile: type 1, then its size of 88 bytes.
  emf.u32(1).u32(88);
  for (int i = 0; i < 8; ++i) emf.u32(0);  // bounds and frame
  // The signature lies at byte 40, after 8 bytes of type and size and 32 of bounds and frame. The
  // fields after it give a file of 88 bytes with one record, the header itself.
  emf.u32(0x464D4520).u32(0x10000).u32(88).u32(1).u16(0).u16(0).u32(0).u32(0).u32(0);
  emf.u32(1024).u32(768).u32(320).u32(240);  // device in pixels and millimetres
  while (emf.s.size() < 88) emf.u16(0);
  OwnedList out;
  EXPECT_EQ(Read(emf.s, out, "m.emf"), 1);
  EXPECT_TRUE(out.list.empty());
}

// Damaged files: cut short anywhere, or with counts and sizes that lie. Each either reads what its
// whole records say or is refused; nothing beyond the bytes is read, and nothing is shown.
TEST_F(MetafileTest, DamagedFilesReadOnlyTheirWholeRecords) {
  Wmf w(0, 0, 1000, 1000, 1000);
  // The font takes slot 0, so the pen and the brush are selected from slots 1 and 2.
  w.Rec(0x02FB, {12, 0, 0, 0, 400, 0, 0, 0, 0x4D53})
      .CreatePen(0, 3, 0, 0xFF)
      .CreateBrush(0, 0xFF00, 0)
      .Rec(0x012D, {1})
      .Rec(0x012D, {2})
      .Rect()
      .Polygon({{0, 0}, {100, 0}, {100, 100}})
      .Polyline({{0, 0}, {50, 50}})
      .Rec(0x0418, {100, 100, 0, 0})
      .Rec(0x0214, {1, 1})
      .Rec(0x0213, {9, 9});
  const std::string full = w.Bytes();
  vel::MessageBoxScript boxes;
  // Every cut: at each record boundary (the builder's offsets) and inside every record.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE(cut);
    OwnedList out;
    const int result = Read(full.substr(0, cut), out);
    // From 40 bytes on both headers are there and the file is accepted, even with no whole record
    // after them.
    EXPECT_EQ(result, cut >= 40 ? 1 : 0);
    size_t whole = 0;  // drawing records wholly inside the cut
    for (const auto& [end, draws] : w.RecordEnds())
      if (end <= cut && draws) ++whole;
    // A record cut in its middle gives no shape, while the shapes before it are kept.
    EXPECT_EQ(out.list.size(), whole);
  }

  // Puts one bad record before a good rectangle, which shows whether reading went on: 1 object
  // means the bad record was passed over, 0 that reading ended there. Sizes count 16-bit words and
  // include three for the size and function fields, so five parameters make 8 and nothing below 3
  // can be a record.
  const auto hostile = [&](std::vector<uint16_t> params, uint16_t function, uint32_t size) {
    return Wmf(0, 0, 100, 100, 1000).Raw(size, function, params).Rect().Bytes();
  };
  // In the first four cases the size is true and the contents fall short: 65,535 points need
  // 131,070 words, and four follow the count. The largest size, doubled to bytes, no longer fits
  // 32 bits.
  const struct {
    const char* name;
    std::string bytes;
    size_t objects;
  } cases[] = {
      {"65,535 points in a short polygon record", hostile({0xFFFF, 0, 0, 1, 1}, 0x0324, 8), 1},
      {"65,535 points in a short polyline record", hostile({0xFFFF, 0, 0, 1, 1}, 0x0325, 8), 1},
      {"a rectangle with too few parameters", hostile({1, 1}, 0x041B, 5), 1},
      {"a pen with too few parameters", hostile({0, 1}, 0x02FA, 5), 1},
      {"a record size of 0 ends the records", hostile({}, 0x0324, 0), 0},
      {"a record size of 1 ends the records", hostile({}, 0x0324, 1), 0},
      {"a record size of 2 ends the records", hostile({}, 0x0324, 2), 0},
      {"a size past the end of the file ends the records", hostile({1, 1}, 0x0324, 0x7FFFFFFF), 0},
      {"the largest size ends the records", hostile({1, 1}, 0x0324, 0xFFFFFFFF), 0},
      {"function 0 ends the records", hostile({1, 1}, 0, 5), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedList out;
    EXPECT_EQ(Read(c.bytes, out), 1);
    EXPECT_EQ(out.list.size(), c.objects);
    // Into a document: a group of what was read, or the page exactly as it was.
    ImportDoc d;
    // The page holds an object beforehand, so the byte comparison also covers content that was
    // there already.
    d.doc.Add(vel::test::MakeSquare(0, 0, 1000, 1000));
    const std::string before = vel::test::PageBytes(*d.doc.GetCurrentPage());
    ImportMetafile(Write(c.bytes), &d.view, nullptr);
    if (c.objects == 0) {
      EXPECT_EQ(vel::test::PageBytes(*d.doc.GetCurrentPage()), before);
    } else {
      // The square, the shape read and its group: 1 + 1 + 1 = 3, so even a single shape is
      // grouped.
      EXPECT_EQ(d.Objects().size(), 1 + c.objects + 1);
    }
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(MetafileTest, RandomDamageNeverHarms) {
  // The fixed seed repeats the same damage on each run, while one generator carried through the
  // rounds makes it differ between them.
  std::mt19937 rng(28);
  Wmf w(0, 0, 1000, 1000, 1000);
  w.CreatePen(0, 3, 0, 0xFF).CreateBrush(0, 0xFF00, 0).Rec(0x012D, {0}).Rec(0x012D, {1});
  w.Rect().Polygon({{0, 0}, {100, 0}, {100, 100}}).Rec(0x0418, {100, 100, 0, 0});
  const std::string full = w.Bytes();
  for (int round = 0; round < 300; ++round) {
    OwnedList out;
    // The length 5 is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    const int result =
        Read(vel::test::MutateBytes(full, rng, std::string("\x00\x01\xFF\x03\x24", 5), 6), out);
    EXPECT_TRUE(result == 0 || result == 1);
    if (result == 0) {
      EXPECT_TRUE(out.list.empty());
    }
  }
}

TEST_F(MetafileTest, AnImportAddsOneFittedSelectedGroup) {
  // The second rectangle lies inside the first, so the group's bounds are those of the first, 200
  // x 100.
  const std::string file = Write(Wmf(0, 0, 200, 100, 1000).Rect(0, 0, 200, 100).Rect(0, 0, 100, 50).Bytes());
  for (bool withSelection : {false, true}) {
    SCOPED_TRACE(withSelection);
    ImportDoc d;
    CObjPoly* selected = nullptr;
    if (withSelection) {
      selected = vel::test::MakeSquare(10000, 10000, 30000, 30000);
      d.doc.Add(selected);
      d.view.Select(selected);
    }
    const size_t before = d.Objects().size();
    ASSERT_EQ(ImportMetafile(file, &d.view, nullptr), 1);
    ASSERT_EQ(d.Objects().size(), before + 3);  // two members, then their group
    // Members stay in the page's list and their group comes after them, so the last object is the
    // one to look at.
    auto* group = dynamic_cast<CObjGroup*>(d.Objects().back());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_members.size(), 2u);
    for (CDrawObj* member : group->m_members) {
      EXPECT_TRUE(member->m_bGrouped);
      EXPECT_EQ(member->m_pDocument, &d.doc);
    }
    // The group replaces the former selection instead of joining it.
    EXPECT_EQ(d.view.m_selection, CDrawObjList{group});
    const CRect& r = group->m_position;
    // Twice as wide as high, wherever it is fitted.
    EXPECT_NEAR(double(r.Width()) / r.Height(), 2.0, 0.01);
    if (withSelection) {
      // The selected square is 20000 wide and the drawing twice as wide as high, so the width
      // decides: 20000 x 10000, touching left and right exactly and running from about 15000 to
      // 25000 in height.
      EXPECT_EQ(r.left, 10000);
      EXPECT_EQ(r.right, 30000);
      EXPECT_NEAR((r.top + r.bottom) / 2.0, 20000, 2);
    } else {
      // A4 is 210 x 297 mm at 1000 units per mm, which puts the middle at 105000, 148500. The
      // margin of 2 takes up rounding.
      EXPECT_NEAR((r.left + r.right) / 2.0, 105000, 2);  // centred on the A4 page
      EXPECT_NEAR((r.top + r.bottom) / 2.0, 148500, 2);
    }
  }
}

TEST_F(MetafileTest, AnImportThatAddsNothingLeavesTheDocumentAsItWas) {
  std::string noUnits = Wmf(0, 0, 100, 100, 1000).Rect().Bytes();
  noUnits[14] = noUnits[15] = 0;
  // Three of these are refused, the short one for having 30 of the 40 header bytes; the empty one
  // is accepted but draws nothing. The document must come out the same either way, so the loop
  // does not compare the import's result.
  const std::string files[] = {
      Write(noUnits, "refused.wmf"),
      Write(Wmf(0, 0, 100, 100, 1000).CreatePen(0, 1, 0, 0).Bytes(), "empty.wmf"),
      Write(Wmf(0, 0, 100, 100, 1000).Rect().Bytes().substr(0, 30), "short.wmf"),
      Write("not a metafile", "text.wmf"),
  };
  vel::MessageBoxScript boxes;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ImportDoc d;
    CObjPoly* selected = vel::test::MakeSquare(10000, 10000, 30000, 30000);
    d.doc.Add(selected);
    d.view.Select(selected);
    const std::string before = vel::test::PageBytes(*d.doc.GetCurrentPage());
    ImportMetafile(file, &d.view, nullptr);
    EXPECT_EQ(vel::test::PageBytes(*d.doc.GetCurrentPage()), before);
    EXPECT_EQ(d.view.m_selection, CDrawObjList{selected});
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(MetafileTest, TheListFormGivesObjectsAPreviewCanDraw) {
  // A red square filling the left half of a 100 x 100 unit box at 254 units per inch (1 unit is
  // 100 document units, one pixel of the canvas).
  Wmf w(0, 0, 100, 100, 254);
  // The 50 units are 5000 document units, or 50 pixels. No pen is selected, so the fill has no
  // outline. A COLORREF keeps red in its low byte, hence 0x0000FF.
  w.CreateBrush(0, 0x0000FF, 0).Rec(0x012D, {0}).Rect(0, 0, 50, 100);
  OwnedList out;
  ASSERT_EQ(Read(w.Bytes(), out), 1);
  vel::test::Canvas canvas(100, 100);
  CCoordMapper m = vel::test::PageMapper();
  // Drawn straight from the list, without a document having taken the objects in.
  for (CDrawObj* p : out.list) p->Draw(&canvas.dc, &m);
  EXPECT_EQ(canvas.At(20, 50), 0x0000FFu);
  EXPECT_EQ(canvas.At(80, 50), 0xFFFFFFu);
}
