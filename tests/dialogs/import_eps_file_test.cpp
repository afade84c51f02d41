// Reading EPS and AI path drawings: the numbers and line shapes recognised, an illustration-style
// file with every drawing operator in three kinds of line ends and inside a binary EPS header, the
// transform and colours, the limits of an object's nodes and subpaths and of a line, what a view
// gets (the group fitted and selected), refused files, and truncated or hostile files.
#include "dialogs/exchange/import_eps_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/poly_node.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/message_box.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "tests/model/model_test_util.h"
#include "view/draw_view.h"

using namespace vel::test;

namespace {

// The exact text a refused import must show; the refusal test compares the recorded message box
// with it.
const char* const kOpenMessage = "ﾌｧｲﾙが開けませんでした。";

// The line end follows the last line too, so a file without a final line end has to be cut from
// the result afterwards.
std::string Join(const std::vector<std::string>& lines, const std::string& eol) {
  std::string s;
  for (const std::string& l : lines) s += l + eol;
  return s;
}

// The lines of an illustration-style file with every operator that draws, every one that ends an
// object, groups, and lines that are skipped (text, images, other colours and curve forms).
const std::vector<std::string> kDrawing = {
    "%!PS-Adobe-3.0 EPSF-3.0",
    "%%Creator: test",
    "%%BoundingBox: 0 0 100 50",
    "%%HiResBoundingBox: 0 0 100.5 50.5",
    "0 0 m",  // before the end of the setup: not drawn
    "1 1 l",
    "F",
    "%%EndSetup",
    "u",
    "0 0 0 1 k",
    "0.5 0 0 0 K",
    "1 w",
    "0 50 m",
    "100 50 l",
    "100 0 L",
    "0 0 l",
    "0 50 l",
    "F",
    "0.25 w",
    "10 10 m",
    "20 30 40 30 50 10 c",
    "60 0 70 0 80 10 C",
    "1 2 3 4 v",
    "1 2 3 4 y",
    "1 0 0 Xa",
    "(Hello) Tx",
    "S",
    "0 0 0 0 k",
    "2 2 m",
    "4 4 L",
    "f",  // not the end of an object
    "6 6 l",
    "b",
    "0 0 3 0 @w",
    "5 5 M",
    "6 5 L",
    "6 6 L",
    "5 5 L",
    "B",
    "U",
    "u",
    "0 0 m",
    "1 0 l",
    "0 0 l",
    "3 3 m",
    "4 3 l",
    "s",
    "n",
    "F",
    "U",
    "7 7 m",
    "8 8 l",
    "%%PageTrailer",
    "%%Trailer",
    "%%EOF",
};

// Writes each node as flags:x,y and then the node count of each subpath after a bar. In the texts
// expected below, 1 marks a line node and 2, 3, 4 the three nodes of a curve; a subpath's first
// node adds 64, its last 32, and a last node back on the start adds 128. So 65 opens a path, 33
// ends an open one and 161 ends one that returned to its start.
std::string NodeText(const CObjPoly& p) {
  std::string s;
  for (const PolyNode& n : p.m_nodes)
    s += std::to_string(n.flags) + ":" + std::to_string(n.x) + "," + std::to_string(n.y) + " ";
  s += "|";
  for (int c : p.m_counts) s += " " + std::to_string(c);
  return s;
}

// Every path of the list, described with its pen, fill and width.
std::vector<std::string> Describe(const CDrawObjList& list) {
  std::vector<std::string> v;
  for (const CDrawObj* o : list) {
    const auto* p = dynamic_cast<const CObjPoly*>(o);
    // Skips the group at the end of an imported list, so the result holds the paths alone.
    if (!p) continue;
    v.push_back(NodeText(*p) + " pen " + std::to_string(p->m_logpen.lopnColor) + " fill " +
                (p->m_bBrush ? std::to_string(p->m_logbrush.lbColor) : "off") + " width " +
                std::to_string(p->m_lineWidth) + (p->m_bClosed ? " closed" : ""));
  }
  return v;
}

// A binary EPS file: its header, some bytes, the PostScript part, a picture part that must not
// be read.
std::string BinaryEps(const std::string& ps, int gap = 10) {
  // The picture part is itself a drawable path. Reading goes on after the trailer lines, so a
  // reader that ran past the PostScript part would give itself away with an extra path.
  const std::string picture = "0 0 m\n1 1 l\nF\n";
  // The header takes 30 bytes: 4 of signature, six 4-byte fields and 2 closing bytes. With the
  // default gap of 10 the PostScript part therefore starts at byte 40.
  const uint32_t offset = 30 + gap, length = static_cast<uint32_t>(ps.size());
  std::string s = "\xC5\xD0\xD3\xC6";
  // The fields are written lowest byte first: offset and length of the PostScript part at bytes 4
  // and 8, two empty fields, then offset and length of the picture. The refusal test changes
  // single bytes by these positions.
  for (uint32_t v : {offset, length, 0u, 0u, offset + length, static_cast<uint32_t>(picture.size())})
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  s += "\xFF\xFF";
  s += std::string(gap, 'x') + ps + picture;
  return s;
}

// Imports without a view, the way a preview does, so the objects land in list_ and belong to the
// fixture. The group's members are list entries themselves, so deleting entry by entry reaches
// every object once.
class EpsImport : public ::testing::Test {
 protected:
  ~EpsImport() override { Free(); }
  void Free() {
    for (CDrawObj* p : list_) delete p;
    list_.clear();
  }
  // Imports the bytes into the list; the result of the call.
  int ImportBytes(const std::string& bytes, const std::string& ext = "EPS") {
    // Each import starts from an empty list. This deletes the objects of the import before, so
    // pointers taken from Paths() must not be kept across a call.
    Free();
    // The file name stays a.eps whatever the extension passed, so the ext argument alone decides
    // whether the format is accepted.
    WriteFileBytes(dir_ / "a.eps", bytes);
    return ImportEpsFile((dir_ / "a.eps").string(), ext, nullptr, &list_);
  }
  std::vector<CObjPoly*> Paths() {
    std::vector<CObjPoly*> v;
    for (CDrawObj* o : list_)
      if (auto* p = dynamic_cast<CObjPoly*>(o)) v.push_back(p);
    return v;
  }
  TempDir dir_;
  CDrawObjList list_;
};

}  // namespace

// The rules behind the rows: decimals after the fourth are dropped, not rounded (1.23456 gives
// 1.2345); of two leading signs the last counts; a sign between digits gives result 0; 13 digits
// are read but 14 give -1, as does a second point. Other unreadable tokens such as 12a or 1,5
// count as the number 0 with result 1.
TEST(EpsNumber, ReadsTheTokenForms) {
  struct Case {
    const char* token;
    int result;
    double value;
  } cases[] = {
      {"-.5", 1, -0.5},
      {"1.23456", 1, 1.2345},
      {"3-4", 0, 0},
      {"12a", 1, 0},
      {"+7", 1, 7},
      {"-+3", 1, 3},
      {"+-3", 1, -3},
      {"0", 1, 0},
      {"", 1, 0},
      {"1,5", 1, 0},
      {"1/2", 1, 0},
      {"1234567890123", 1, 1234567890123.0},
      {"12345678901234", -1, 0},
      {"1.2.3", -1, 0},
      {"-", 1, 0},
      {"100.0001", 1, 100.0001},
  };
  for (const Case& c : cases) {
    // Starting from 99 shows that the value is written in every case, also when the result is 0 or
    // -1.
    double v = 99;
    EXPECT_EQ(ParseEpsNumber(c.token, &v), c.result) << c.token;
    EXPECT_DOUBLE_EQ(v, c.value) << c.token;
  }
}

TEST(EpsLine, ClassifiesEachLineByItsLastToken) {
  // Tokens of 255 and 256 bytes: the longer reads as 0.
  const std::string token255 = "1." + std::string(253, '0'), token256 = "1." + std::string(254, '0');
  // op is the letter reported, 0 for a line that does nothing, and length the bytes used up
  // including the line end, where CR LF counts as one end. F, S, B and b all report 'f' with two
  // zeros, while a line holding just f reports 0. 'B' as a result means the bounding box, not the
  // B operator. Numbers beyond the tenth are dropped, and the operator must be a token of its own:
  // 1m and 0@w are not recognised.
  struct Case {
    std::string line;
    int op, count;
    std::vector<double> numbers;
    size_t length;
  } cases[] = {
      {"0 50 m\n", 'm', 2, {0, 50}, 7},
      {"1 2 L\r\nnext", 'L', 2, {1, 2}, 7},
      {"1 2 l\rnext", 'l', 2, {1, 2}, 6},
      {"1 2 3 4 5 6 c  \t\x1A\n", 'c', 6, {1, 2, 3, 4, 5, 6}, 18},
      {"0 0 0 1 k", 'k', 4, {0, 0, 0, 1}, 9},
      {"0.5 0 0 0 K\n", 'K', 4, {0.5, 0, 0, 0}, 12},
      {"1 w\n", 'w', 1, {1}, 4},
      {"0 0 3 0 @w\n", 'w', 4, {0, 0, 3, 0}, 11},
      {"0 0 3 0 @W\n", 'W', 4, {0, 0, 3, 0}, 11},
      {"0 0 3 0@w\n", 0, 0, {}, 10},
      {"1 2 3 4 v\n", 0, 0, {}, 10},
      {"1m\n", 0, 0, {}, 3},
      {" m\n", 'm', 0, {}, 3},
      {"F\n", 'f', 2, {0, 0}, 2},
      {"S\n", 'f', 2, {0, 0}, 2},
      {"B\n", 'f', 2, {0, 0}, 2},
      {"b\n", 'f', 2, {0, 0}, 2},
      {"u\n", 'u', 2, {0, 0}, 2},
      {"U\n", 'U', 2, {0, 0}, 2},
      {"f\n", 0, 0, {}, 2},
      {"s\n", 0, 0, {}, 2},
      {"n\n", 0, 0, {}, 2},
      {"N\n", 0, 0, {}, 2},
      {"\n", 0, 0, {}, 1},
      {"%%BoundingBox: 0 0 100 50\n", 'B', 4, {0, 0, 100, 50}, 26},
      {"%%BoundingBox:-1 -2 3 4", 'B', 4, {-1, -2, 3, 4}, 23},
      {"%%BoundingBox: 1 1 12 m\n", 'B', 4, {1, 1, 12, 0}, 24},
      {"1 2 3 4 5 6 7 8 9 10 11 12 l\n", 'l', 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 29},
      {token255 + " 5 m\n", 'm', 2, {1, 5}, 260},
      {token256 + " 5 m\n", 'm', 2, {0, 5}, 261},
  };
  for (const Case& c : cases) {
    // Both start at -1, so a row that expects 0 passes only if the call really stored it.
    int op = -1, count = -1;
    double n[kEpsMaxNumbers] = {};
    EXPECT_EQ(ParseEpsLine(c.line.data(), c.line.size(), &op, n, &count), c.length) << c.line;
    EXPECT_EQ(op, c.op) << c.line;
    EXPECT_EQ(count, c.count) << c.line;
    for (size_t i = 0; i < c.numbers.size() && static_cast<int>(i) < count; ++i)
      EXPECT_DOUBLE_EQ(n[i], c.numbers[i]) << c.line << " number " << i;
  }
  // The setup end and the trailers return at once and keep the previous line's count.
  for (const char* line : {"%%EndSetup\n", "%%FontChange 1 m", "%%PageTrailer", "%%Trailer\r\n"}) {
    // A count of 7 stands in for the line before. %%FontChange ends the setup just as %%EndSetup
    // does, and the "1 m" after it must not be taken for a move.
    int op = 0, count = 7;
    double n[kEpsMaxNumbers] = {};
    ParseEpsLine(line, std::strlen(line), &op, n, &count);
    EXPECT_EQ(op, std::string(line).find("Trailer") != std::string::npos ? 'E' : 'S') << line;
    EXPECT_EQ(count, 7) << line;
  }
}

TEST(EpsColour, InksAddToTheBlackAndAreCutAtFullInk) {
  // Inks are percentages, and each channel loses its own ink plus the black. For 100, 50, 25, 10
  // the red loses 110, cut to 100, and becomes 0; green loses 60 and becomes 102; blue loses 35,
  // which is 89.25 of 255, and becomes 166. The fraction of the loss is dropped, so 50 percent
  // gives 128.
  struct Case {
    BYTE c, m, y, k, r, g, b;
  } cases[] = {
      {0, 0, 0, 100, 0, 0, 0},        {0, 0, 0, 0, 255, 255, 255}, {50, 0, 0, 0, 128, 255, 255},
      {100, 50, 25, 10, 0, 102, 166}, {80, 80, 80, 80, 0, 0, 0},
  };
  for (const Case& c : cases) {
    BYTE r = 1, g = 1, b = 1;
    CmykToRgb(c.c, c.m, c.y, c.k, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(c.r, c.g, c.b))
        << int(c.c) << " " << int(c.m) << " " << int(c.y) << " " << int(c.k);
  }
}

TEST_F(EpsImport, EveryOperatorActsAlikeInEachLineEndAndBehindABinaryHeader) {
  const std::string pen = " pen 16777088";
  // A drawing unit is 2000 page units, y is turned to run downwards and the box's top-left lands
  // on (32, 32): the point 20 30 becomes 20 x 2000 + 32 = 40032 and (50 - 30) x 2000 + 32 = 40032.
  // The HiRes box must not be used; its top of 50.5 would put the first point at y 1032. The pen
  // colour carries over from object to object, while fill and width go back to none and 1 after
  // each. The last path has no paint line and is ended by the trailer.
  const std::vector<std::string> expected = {
      "65:32,32 1:200032,32 1:200032,100032 1:32,100032 161:32,32 | 5" + pen + " fill 0 width 1000 closed",
      "65:20032,80032 2:40032,40032 3:80032,40032 4:100032,80032 2:120032,100032 3:140032,100032 "
      "36:160032,80032 | 7" +
          pen + " fill off width 250",
      "65:4032,96032 1:8032,92032 33:12032,88032 | 3" + pen + " fill 16777215 width 1",
      "65:10032,90032 1:12032,90032 1:12032,88032 161:10032,90032 | 4" + pen + " fill off width 3000 closed",
      "65:32,100032 1:2032,100032 161:32,100032 65:6032,94032 33:8032,94032 | 3 2" + pen +
          " fill off width 1",
      "65:14032,86032 33:16032,84032 | 2" + pen + " fill off width 1",
  };
  struct Variant {
    const char* name;
    std::string bytes;
  } variants[] = {
      {"LF", Join(kDrawing, "\n")},
      {"CR", Join(kDrawing, "\r")},
      {"CR LF", Join(kDrawing, "\r\n")},
      {"binary header", BinaryEps(Join(kDrawing, "\r\n"))},
      {"no last line end", Join(kDrawing, "\n").substr(0, Join(kDrawing, "\n").size() - 1)},
  };
  // Each variant must give exactly the same objects, so one expected list serves all ten runs.
  for (const Variant& v : variants) {
    for (const char* ext : {"EPS", "AI"}) {
      SCOPED_TRACE(std::string(v.name) + " " + ext);
      vel::MessageBoxScript none;
      ASSERT_EQ(ImportBytes(v.bytes, ext), 1);
      EXPECT_EQ(Describe(list_), expected);
      // The objects come first, in file order, then the group that holds them all.
      ASSERT_EQ(list_.size(), expected.size() + 1);
      auto* pGroup = dynamic_cast<CObjGroup*>(list_.back());
      ASSERT_NE(pGroup, nullptr);
      // Compares pointers: the group must hold the very objects listed before it, in the same
      // order, not copies.
      EXPECT_EQ(pGroup->m_members, CDrawObjList(list_.begin(), std::prev(list_.end())));
      for (CDrawObj* o : pGroup->m_members) EXPECT_TRUE(o->m_bGrouped);
      EXPECT_EQ(pGroup->m_position, CRect(32, 32, 200032, 100032));
      EXPECT_TRUE(none.Shown().empty());
    }
  }
}

TEST_F(EpsImport, TheListOfAPreviewDrawsThroughItsGroup) {
  ASSERT_EQ(ImportBytes(Join(kDrawing, "\n")), 1);
  // The drawing covers about 200 by 100 pixels at this scale, which leaves a margin of 10 to the
  // right and below for the white check at (205, 105).
  Canvas canvas(210, 110);
  CCoordMapper m = PageMapper(0.1);  // one pixel per 1000 units
  DrawObjectList(&canvas.dc, CRect(0, 0, 210, 110), &m, list_);
  // The first path's black fill under the others, white around the drawing.
  EXPECT_EQ(canvas.At(100, 50), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(150, 30), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(205, 105), RGB(255, 255, 255));
}

TEST_F(EpsImport, TheTransformColoursAndWidthsOfSingleLines) {
  const std::string head = "%%BoundingBox: 0 0 100 50\n%%EndSetup\n";
  // An empty expected text marks the case without a bounding box, which needs a file without the
  // common head. In the last case -99999999 x 2000 lies far outside the range, so x stops at
  // -1073741823, and y, being turned over, at +1073741823.
  struct Case {
    const char* name;
    std::string body;
    std::string expected;  // the one path made
  } cases[] = {
      {"the box's top-left corner at (32, 32)", "0 50 m\n100 0 L\nF\n", "65:32,32 33:200032,100032 | 2"},
      {"no bounding box: the origin at (0, 0)", "", ""},
      {"coordinates kept within half the 32-bit range",
       "0 0 m\n1000000000000 1 l\n-99999999 -99999999 l\nF\n",
       "65:32,100032 1:1073741823,98032 33:-1073741823,1073741823 | 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expected.empty()) {
      ASSERT_EQ(ImportBytes("%%EndSetup\n0 0 m\n1 1 l\nF\n"), 1);
      ASSERT_EQ(Paths().size(), 1u);
      // Without a box the origin itself goes to (32, 32), so one unit up is 32 - 2000 = -1968.
      EXPECT_EQ(NodeText(*Paths()[0]), "65:32,32 33:2032,-1968 | 2");
      continue;
    }
    ASSERT_EQ(ImportBytes(head + c.body), 1);
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(NodeText(*Paths()[0]), c.expected);
  }

  // Widths scale by 1000 per unit, not by 2000 as coordinates do: 0.25 gives 250. With four
  // numbers the third is the width, and results below 1 end as 1. Lower-case k turns the fill on,
  // upper-case K colours just the pen. Inks are fractions of 1, so 2 -1 300 0 becomes 100, 0, 100,
  // 0 percent, which is pure green.
  struct Style {
    const char* lines;
    bool brush;
    COLORREF fill, pen;
    LONG width;
  } styles[] = {
      {"0 0 0 1 k\n", true, RGB(0, 0, 0), RGB(0, 0, 0), 1},
      {"0 0 0 0 k\n", true, RGB(255, 255, 255), RGB(0, 0, 0), 1},
      {"0.5 0 0 0 k\n", true, RGB(128, 255, 255), RGB(0, 0, 0), 1},
      {"0.29 0 0 0 k\n", true, RGB(182, 255, 255), RGB(0, 0, 0), 1},
      {"2 -1 300 0 k\n", true, RGB(0, 255, 0), RGB(0, 0, 0), 1},  // inks kept to 0..100
      {"0 1 0 0 K\n", false, 0, RGB(255, 0, 255), 1},
      {"1 w\n", false, 0, 0, 1000},
      {"0.25 w\n", false, 0, 0, 250},
      {"0.0004 w\n", false, 0, 0, 1},
      {"-2 w\n", false, 0, 0, 1},  // a negative width keeps the default
      {"9 9 0.5 9 W\n", false, 0, 0, 500},
      {"1 2 w\n", false, 0, 0, 1},   // two numbers: not a width
      {"1e12 w\n", false, 0, 0, 1},  // not a number: 0, the default
      {"99999999 w\n", false, 0, 0, kEpsMaxCoordinate},
  };
  for (const Style& s : styles) {
    SCOPED_TRACE(s.lines);
    ASSERT_EQ(ImportBytes(head + s.lines + "0 0 m\n1 1 l\nF\n"), 1);
    ASSERT_EQ(Paths().size(), 1u);
    const CObjPoly& p = *Paths()[0];
    EXPECT_EQ(p.m_bBrush != FALSE, s.brush);
    // The fill column of rows without a brush is a filler, so the colour is compared only where a
    // fill is expected.
    if (s.brush) {
      EXPECT_EQ(p.m_logbrush.lbColor, s.fill);
    }
    EXPECT_TRUE(p.m_bPen);
    EXPECT_EQ(p.m_logpen.lopnColor, s.pen);
    EXPECT_EQ(p.m_lineWidth, s.width);
  }
}

TEST_F(EpsImport, FullBuffersAndLongLinesHaveRulesOfTheirOwn) {
  const std::string head = "%%BoundingBox: 0 0 10 10\n%%EndSetup\n";
  // 9000 lines: the object ends at 8192 nodes and the drawing goes on in another from its point,
  // with the same fill.
  std::string many = head + "0 0 0 1 k\n0 0 m\n";
  // The move and 8999 lines make 9000 nodes. The first object takes 8192; the second repeats the
  // last of these as its start and holds 9000 - 8192 + 1 = 809.
  for (int i = 1; i < 9000; ++i) many += std::to_string(i % 10) + " 1 l\n";
  ASSERT_EQ(ImportBytes(many + "F\n"), 1);
  ASSERT_EQ(Paths().size(), 2u);
  EXPECT_EQ(Paths()[0]->NodeCount(), kEpsMaxNodes);
  EXPECT_EQ(Paths()[1]->NodeCount(), 9000 - kEpsMaxNodes + 1);
  EXPECT_EQ(Paths()[1]->m_nodes[0].x, Paths()[0]->m_nodes.back().x);
  // The repeated point has to open a subpath, just as a move would; without the first flag the
  // second object would have no proper start.
  EXPECT_EQ(Paths()[1]->m_nodes[0].flags, NODE_FIRST | NODE_LINE);
  EXPECT_TRUE(Paths()[1]->m_bBrush);
  // A curve that no longer fits moves into the next object whole.
  std::string curves = head + "0 0 m\n";
  for (int i = 0; i < 2731; ++i) curves += "1 1 2 2 3 3 c\n";  // 1 + 3 x 2730 = 8191 nodes fit
  ASSERT_EQ(ImportBytes(curves + "F\n"), 1);
  ASSERT_EQ(Paths().size(), 2u);
  EXPECT_EQ(Paths()[0]->NodeCount(), 8191);
  // The start point plus the three nodes of the curve that did not fit. One node was still free in
  // the first object, but a curve is never split.
  EXPECT_EQ(Paths()[1]->NodeCount(), 4);
  // 1100 subpaths: 1024 in the first object, the rest in the second.
  std::string subpaths = head;
  // Each subpath returns to its start, so the full object counts as closed even though no paint
  // line ended it.
  for (int i = 0; i < 1100; ++i) subpaths += "0 0 m\n1 1 l\n0 0 l\n";
  ASSERT_EQ(ImportBytes(subpaths + "F\n"), 1);
  ASSERT_EQ(Paths().size(), 2u);
  EXPECT_EQ(Paths()[0]->SubpathCount(), kEpsMaxSubpaths);
  EXPECT_EQ(Paths()[1]->SubpathCount(), 1100 - kEpsMaxSubpaths);
  EXPECT_TRUE(Paths()[0]->m_bClosed);

  // A line of 8000 bytes with its terminator is read, a longer one is skipped; so is a line that
  // runs on past the reading buffer without an end.
  const auto padded = [](size_t bytes, const std::string& eol) {
    // Leading blanks fill the line up to exactly the given size, counting the line end, so the
    // limit can be met to the byte.
    std::string tail = "5 5 l" + eol;
    return std::string(bytes - tail.size(), ' ') + tail;
  };
  struct Case {
    std::string line;
    int nodes;
  } cases[] = {
      {padded(8000, "\n"), 3},   {padded(8001, "\n"), 2}, {padded(8000, "\r\n"), 3},
      {padded(8001, "\r\n"), 2}, {padded(8000, "\r"), 3}, {padded(200000, "\n"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.size());
    ASSERT_EQ(ImportBytes(head + "0 0 m\n1 1 l\n" + c.line + "F\n"), 1);
    ASSERT_EQ(Paths().size(), 1u);
    // Three nodes mean that the padded line was read, two that it was skipped. The F after it must
    // work either way, so skipping has to stop at the line's own end.
    EXPECT_EQ(Paths()[0]->NodeCount(), c.nodes);
  }
  // The last line is read without a line end.
  for (const char* eol : {"\n", "\r", "\r\n"}) {
    ASSERT_EQ(ImportBytes(head + "0 0 m" + eol + "1 1 l" + eol + "F"), 1);
    // Only the F makes an object out of the nodes, so a path in the list proves that the
    // unfinished last line was acted on.
    EXPECT_EQ(Paths().size(), 1u);
  }
}

TEST_F(EpsImport, LinesThatDoNotActAreSkipped) {
  const std::string head = "%%BoundingBox: 0 0 10 10\n%%EndSetup\n";
  // An empty body stands for the file with its drawing before the setup's end. An object may
  // consist of one node, as after the trailer here, which also shows that reading goes on past it.
  // Nodes left at the end are lost only without a trailer; kDrawing keeps its last open path
  // because trailer lines follow.
  struct Case {
    const char* name;
    std::string body;
    std::vector<int> nodes;  // of each object made
  } cases[] = {
      {"drawing before the setup's end", "", {}},
      {"'f' alone does not end an object", "0 0 m\n1 1 l\nf\n2 2 l\nF\n", {3}},
      {"a paint line without nodes ends nothing", "F\nu\nU\n%%Trailer\n0 0 m\nF\n", {1}},
      {"wrong counts", "0 0 m\n1 l\n1 2 3 l\n1 2 3 4 5 c\n1 1 1 k\n2 2 l\nF\n", {2}},
      {"lines and curves need a current point", "1 1 l\n1 1 2 2 3 3 c\n0 0 m\n1 1 l\nF\n", {2}},
      {"a second bounding box in the body moves nothing", "%%BoundingBox: 5 5 9 9\n0 0 m\n1 1 l\nF\n", {2}},
      {"nodes left at the end are dropped", "0 0 m\n1 1 l\nF\n2 2 m\n3 3 l\n", {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes =
        c.body.empty() ? "%%BoundingBox: 0 0 10 10\n0 0 m\n1 1 l\nF\n%%EndSetup\n" : head + c.body;
    ASSERT_EQ(ImportBytes(bytes), 1);
    std::vector<int> nodes;
    for (CObjPoly* p : Paths()) nodes.push_back(p->NodeCount());
    EXPECT_EQ(nodes, c.nodes);
    if (c.body.empty()) {
      // With no path made there must be no group either, not even an empty one.
      EXPECT_TRUE(list_.empty());
    }
  }
  ASSERT_EQ(ImportBytes(head + "%%BoundingBox: 5 5 9 9\n0 10 m\n1 1 l\nF\n"), 1);
  // Had the second box been taken, the point 0 10 would lie at x (0 - 5) x 2000 + 32 = -9968 and y
  // (9 - 10) x 2000 + 32 = -1968.
  EXPECT_EQ(Paths()[0]->m_nodes[0].x, 32);
  EXPECT_EQ(Paths()[0]->m_nodes[0].y, 32);
}

namespace {

// Imports into a view whose page already holds two squares. Together they span 30000 by 20000, a
// shape other than the drawing's 2 to 1, so fitting and centring can be told apart.
class EpsIntoView : public ::testing::Test {
 protected:
  EpsIntoView() {
    a_ = MakeSquare(0, 0, 10000, 10000);
    b_ = MakeSquare(20000, 0, 30000, 20000);
    d_.doc.Add(a_);
    d_.doc.Add(b_);
  }
  int Import(const std::string& bytes, const std::string& name = "a.ai") {
    WriteFileBytes(dir_ / name, bytes);
    return ImportEpsFile((dir_ / name).string(), "AI", &d_.view, nullptr);
  }
  // The page in its stored form; equal bytes before and after show that an import left it alone.
  std::string Stored() { return PageBytes(*d_.doc.GetCurrentPage()); }

  TempDir dir_;
  ViewedDoc d_;
  CObjPoly* a_;
  CObjPoly* b_;
};

}  // namespace

TEST_F(EpsIntoView, TheGroupIsFittedIntoTheSelectionOrToAThirdOfThePageAndSelectedAlone) {
  for (const bool selected : {true, false}) {
    SCOPED_TRACE(selected ? "two objects selected" : "nothing selected");
    // The second round starts with the group of the first still selected, so the selection has to
    // be emptied for the case without one.
    d_.view.Select(nullptr);
    if (selected) {
      d_.view.Select(a_);
      d_.view.Select(b_, TRUE);
    }
    // The page keeps the objects of the round before, so the new ones are counted and located from
    // here.
    const size_t before = d_.Objects().size();
    vel::MessageBoxScript none;
    ASSERT_EQ(Import(Join(kDrawing, "\n")), 1);
    EXPECT_TRUE(none.Shown().empty());
    // The six paths, then their group, on top of what the page held.
    ASSERT_EQ(d_.Objects().size(), before + 7);
    auto* pGroup = dynamic_cast<CObjGroup*>(d_.Objects().back());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->m_members,
              CDrawObjList(std::next(d_.Objects().begin(), before), std::prev(d_.Objects().end())));
    for (CDrawObj* o : pGroup->m_members) EXPECT_EQ(o->m_pDocument, &d_.doc);
    EXPECT_EQ(d_.view.m_selection, CDrawObjList{pGroup});
    // The drawing is twice as wide as high.
    const CRect& r = pGroup->m_position;
    EXPECT_NEAR(r.Width(), 2.0 * r.Height(), 2.0);
    if (selected) {
      // The width of 30000 is the limit, giving a height of 15000; the 5000 left over from the
      // selection's 20000 is shared above and below, hence 2500 to 17500.
      EXPECT_EQ(r, CRect(0, 2500, 30000, 17500));
    } else {
      // The middle of a page of 210000 by 297000 units.
      EXPECT_NEAR((r.left + r.right) / 2.0, 105000, 2);
      EXPECT_NEAR((r.top + r.bottom) / 2.0, 148500, 2);
      // 70000 is a third of 210000. The added 0.1 in the divisor makes the group slightly smaller:
      // 200000 / 2.957 is about 67633.
      EXPECT_NEAR(r.Width(), 200000 / (200000 / 70000.0 + 0.1), 1);
    }
    // The members moved with the group.
    CRect members(0, 0, 0, 0);
    for (CDrawObj* o : pGroup->m_members) members.UnionRect(members, o->m_position);
    EXPECT_EQ(members, r);
  }
}

TEST_F(EpsIntoView, ARefusedFileShowsTheOpenMessageAndChangesNothing) {
  d_.view.Select(a_);
  const std::string ps = Join(kDrawing, "\n");
  // 20 bytes hold the signature but end before the 30-byte header is complete.
  std::string shortHeader = BinaryEps(ps).substr(0, 20);
  std::string offsetInHeader = BinaryEps(ps);
  // The lowest byte of the offset: 40 becomes 12, which lies within the header.
  offsetInHeader[4] = 12;
  std::string offsetPastEnd = BinaryEps(ps);
  // The highest byte of the offset, which moves the start to over a thousand million bytes.
  offsetPastEnd[7] = 0x40;
  std::string lengthPastEnd = BinaryEps(ps);
  // The third byte of the length, which adds 65536 to a part of far fewer bytes.
  lengthPastEnd[10] = 0x01;
  std::string wrapping = BinaryEps(ps);
  // The length becomes 0xFFFFFFFF. Added to the offset of 40 in 32 bits it would wrap to 39 and
  // seem to fit, so the range check has to hold without overflow.
  for (int i = 8; i < 12; ++i) wrapping[i] = '\xFF';
  struct Case {
    const char* name;
    std::string bytes;  // empty: see the case
  } cases[] = {
      {"missing", ""},
      {"a folder", ""},
      {"over 256 MiB", ""},
      {"a binary header cut short", shortHeader},
      {"a PostScript part inside the header", offsetInHeader},
      {"a PostScript part past the end", offsetPastEnd},
      {"a PostScript part running past the end", lengthPastEnd},
      {"a PostScript part of 4 GiB", wrapping},
  };
  const std::string before = Stored();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string(c.name) + ".eps";
    std::string path = (dir_ / name).string();
    if (c.name == std::string("a folder")) std::filesystem::create_directory(path);
    if (c.name == std::string("over 256 MiB")) {
      // The file begins with a valid drawing and is one byte over the limit, so its size is the
      // only reason to refuse it.
      WriteFileBytes(path, "%%EndSetup\n0 0 m\n1 1 l\nF\n");
      std::filesystem::resize_file(path, kEpsMaxFileSize + 1);
    }
    if (!c.bytes.empty()) WriteFileBytes(path, c.bytes);
    vel::MessageBoxScript script({IDOK});
    EXPECT_EQ(ImportEpsFile(path, "EPS", &d_.view, nullptr), 0);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, kOpenMessage);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(d_.view.m_selection, CDrawObjList{a_});
    // A preview fails silently.
    CDrawObjList list;
    vel::MessageBoxScript silent;
    EXPECT_EQ(ImportEpsFile(path, "EPS", nullptr, &list), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(silent.Shown().empty());
  }
  // Other extensions, and a call with nowhere to put the objects, read nothing.
  WriteFileBytes(dir_ / "good.eps", ps);
  vel::MessageBoxScript silent;
  // The extension must match in upper case; anything else returns 0 without a message, unlike a
  // file that cannot be opened.
  for (const char* ext : {"eps", "ai", "PS", ""})
    EXPECT_EQ(ImportEpsFile((dir_ / "good.eps").string(), ext, &d_.view, nullptr), 0) << ext;
  EXPECT_EQ(ImportEpsFile((dir_ / "good.eps").string(), "EPS", nullptr, nullptr), 0);
  // A file without a drawing is read and adds nothing.
  for (const std::string& bytes : {std::string(), std::string("%!PS\n(text) Tx\n%%EOF\n"), BinaryEps("")}) {
    // A result of 1 means that the file was read, not that something was drawn. The last input has
    // a PostScript part of length 0, which is valid.
    EXPECT_EQ(Import(bytes), 1);
  }
  EXPECT_TRUE(silent.Shown().empty());
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(d_.view.m_selection, CDrawObjList{a_});
}

TEST_F(EpsIntoView, CutAndHostileFilesGiveWhatTheirBytesSayOrTheMessage) {
  const std::string full = Join(kDrawing, "\r\n");
  std::vector<std::string> inputs;
  // Cuts after each complete line and at every third position inside lines, but not between a CR
  // and its LF.
  for (size_t at = 0; at <= full.size(); ++at) {
    const bool boundary = at == full.size() || (at > 0 && full[at - 1] == '\n');
    const bool midLine = at > 1 && full[at - 1] != '\n' && full[at - 1] != '\r' && at % 3 == 0;
    if (boundary || midLine) inputs.push_back(full.substr(0, at));
  }
  const std::string binary = BinaryEps(full);
  // Starts with the empty file, which the loop above leaves out, and goes on through the header,
  // the PostScript part and the picture.
  for (size_t at = 0; at <= binary.size(); at += 7) inputs.push_back(binary.substr(0, at));
  const std::string head = "%%BoundingBox: 0 0 10 10\n%%EndSetup\n";
  std::string numbers;
  // About 131000 bytes of numbers on one line, far more than the line limit and the space for
  // numbers.
  for (int i = 0; i < 65535; ++i) numbers += "9 ";
  inputs.push_back(head + "0 0 m\n" + numbers + "l\n" + numbers + "c\nF\n");
  inputs.push_back(
      "%%BoundingBox: -1000000000000 -1000000000000 1000000000000 1000000000000\n%%EndSetup\n"
      "0 0 m\n1000000000000 1000000000000 l\n-1000000000000 0 l\nF\n");
  inputs.push_back("%%BoundingBox: 0 0 1000000000000 1000000000000\n%%EndSetup\n0 0 m\n1 1 l\nF\n");
  inputs.push_back(head + "9999999999999.9999 -9999999999999.9999 m\n0 0 l\nF\n");
  inputs.push_back(head + std::string(100000, '\r') + "0 0 m\n1 1 l\nF\n");
  inputs.push_back(head + std::string(300000, 'x') + "\n0 0 m\n1 1 l\nF\n");
  // No line end follows the zero bytes, so they form one overlong line with the bounding box.
  inputs.push_back(std::string(70000, '\0') + head + "0 0 m\n1 1 l\nF\n");
  // A fixed seed gives the same sequence on each run, so the input number in a failure can be
  // traced to its bytes.
  std::mt19937 rng(28);
  for (int i = 0; i < 150; ++i) inputs.push_back(MutateBytes(full, rng, "0123456789 .-+\r\nmlcFkKwuU%", 12));

  int made = 0;
  for (size_t i = 0; i < inputs.size(); ++i) {
    SCOPED_TRACE("input " + std::to_string(i));
    // A new document for each input, so nothing made from one file can affect the checks of the
    // next.
    ViewedDoc d;
    CObjPoly* kept = MakeSquare(0, 0, 1000, 1000);
    d.doc.Add(kept);
    const std::string before = PageBytes(*d.doc.GetCurrentPage());
    WriteFileBytes(dir_ / "cut.eps", inputs[i]);
    // One answer is held ready because it is not known beforehand which inputs are refused.
    vel::MessageBoxScript script({IDOK});
    const int result = ImportEpsFile((dir_ / "cut.eps").string(), "EPS", &d.view, nullptr);
    // A count of 1 means that only the square put there first is on the page.
    if (result == 0 || d.Objects().size() == 1) {
      // Refused (with the message) or nothing to draw: the page is as it was.
      EXPECT_EQ(script.Shown().size(), result == 0 ? 1u : 0u);
      EXPECT_EQ(PageBytes(*d.doc.GetCurrentPage()), before);
      continue;
    }
    ++made;
    EXPECT_TRUE(script.Shown().empty());
    auto* pGroup = dynamic_cast<CObjGroup*>(d.Objects().back());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(d.view.m_selection, CDrawObjList{pGroup});
    // All objects but the square and the group itself: six paths make 8 objects, of which 6 are
    // members.
    EXPECT_EQ(pGroup->m_members.size(), d.Objects().size() - 2);
    // What was made can be stored.
    EXPECT_NO_THROW(PageBytes(*d.doc.GetCurrentPage()));
  }
  // Guards against a loop that passes because nearly everything was refused and the checks on made
  // objects hardly ran.
  EXPECT_GT(made, 100);
}
