// Stroke-font glyph files built in the test: which file and glyph a character reads, glyphs read
// back and unscrambled, their records turned into polygons and path nodes, the replacement of
// short glyphs, missing files, and damaged files (truncated, mutated, oversized entries, glyphs
// without an end record) that read whatever their bytes say without harm.
#include "text/stroke_font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>

#include "model/obj_poly.h"
#include "platform/framework/message_box.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"
#include "tests/text/text_test_util.h"

namespace {

struct Rec {
  int command, x, y;
};

std::string Records3(const std::vector<Rec>& recs) {
  std::string out;
  for (const Rec& r : recs) {
    out += char((r.command << 4) | (r.x >> 6));
    out += char(((r.x & 0x3F) << 2) | (r.y >> 8));
    out += char(r.y & 0xFF);
  }
  return out;
}

std::string Records5(const std::vector<Rec>& recs) {
  std::string out;
  for (const Rec& r : recs) {
    out += char(r.command);
    out += char(r.x >> 8), out += char(r.x & 0xFF);
    out += char(r.y >> 8), out += char(r.y & 0xFF);
  }
  return out;
}

// A font file of the given glyph count with these glyphs (the rest empty), scrambled.
std::string FontFile(int glyphCount, const std::map<int, std::string>& glyphs) {
  std::string data, offsets;
  auto u32 = [](std::string& s, uint32_t v) {
    for (int k = 0; k < 4; ++k) s += char((v >> (8 * k)) & 0xFF);
  };
  for (int k = 0; k <= glyphCount; ++k) {
    u32(offsets, static_cast<uint32_t>(data.size()));
    if (k == glyphCount) break;
    auto it = glyphs.find(k);
    if (it == glyphs.end()) continue;
    std::string g = it->second;
    std::vector<BYTE> buffer(g.size() + kFntKeyBytes);
    std::copy(g.begin(), g.end(), buffer.begin());
    UnscrambleGlyph(buffer.data(), static_cast<int>(g.size()));
    data.append(reinterpret_cast<const char*>(buffer.data()), g.size());
  }
  return std::string(kFntHeaderBytes, '\x5A') + offsets + data;
}

TextChar Char(BYTE lead, BYTE trail, LONG size = 10240) {
  TextChar c{};
  c.code[0] = lead;
  c.code[1] = trail;
  c.width = c.height = size;
  c.fillOn = 1;
  return c;
}

// A square from (100, 100) to (900, 900) in a cell of 1024, whose end record gives aspect 1.
const std::vector<Rec> kSquare = {{0, 0, 0},     {1, 100, 100}, {2, 900, 100},
                                  {2, 900, 900}, {2, 100, 900}, {5, 9, 784}};

class StrokeFont : public ::testing::Test {
 protected:
  vel::test::TempDir dir;
  std::string Folder() const { return dir.path().string(); }
  void Put(const char* kind, int number, const std::string& bytes) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d.FNT", kind, number);
    vel::test::WriteFileBytes((dir / name).string(), bytes);
  }
  // Reads the character's glyph; the texts of the message boxes shown go to shown.
  BOOL Read(const TextChar& ch, std::string* glyph, int mode = kFntForDrawing, int* a = nullptr,
            int* b = nullptr, int* c = nullptr, std::vector<std::string>* shown = nullptr,
            const CObjText* text = nullptr) {
    std::vector<BYTE> buffer(kFntGlyphBuffer);
    int bytes = -1, A = 0, B = 0, C = 0;
    vel::MessageBoxScript script(std::vector<int>(4, IDOK));
    const BOOL ok = ReadFntGlyph(text, ch, Folder(), buffer.data(), &bytes, &A, &B, &C, mode);
    EXPECT_GE(bytes, 0);
    EXPECT_LE(bytes, kFntGlyphBuffer);
    if (glyph)
      glyph->assign(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::max(bytes, 0)));
    if (a) *a = A;
    if (b) *b = B;
    if (c) *c = C;
    if (shown)
      for (const auto& box : script.Shown()) shown->push_back(box.text);
    return ok;
  }
};

}  // namespace

TEST(StrokeFontFiles, EveryCharacterFindsItsFileAndGlyph) {
  struct Case {
    BYTE lead, trail;
    WORD fontNo;
    BOOL vertical;
    const char* kind;
    int number, index;
  } cases[] = {
      {'A', 0, 7, FALSE, "XENG", 7, 32},
      {'A', 0, 7, TRUE, "XENG", 7, 32 + 94},  // vertical text reads the second half
      {'!', 0, 0, FALSE, "XENG", 1, 0},       // font number 0 reads font 1
      {'~', 0, 181, FALSE, "XENG", 1, 93},    // so does one above the kind's range
      {127, 0, 1, TRUE, "XSPC", 1, 134},      // past the vertical half: the glyph of 0xA2C9
      {0xB0, 0xA1, 225, FALSE, "XHGL", 225, 0},
      {0xC8, 0xFE, 3, FALSE, "XHGL", 3, 2349},
      {0xCA, 0xA1, 29, FALSE, "XHJA", 29, 0},
      {0xCA, 0xA1, 30, FALSE, "XHJA", 1, 0},
      {0xFD, 0xFE, 2, FALSE, "XHJA", 2, 4887},
      {0xAA, 0xA2, 5, FALSE, "XSPC", 5, 94 * 9 + 1},
      {0xA3, 0xA2, 5, FALSE, "XSPC", 1, 94 * 2 + 1},  // other leads of the kind have font 1 only
      {0x90, 0x41, 3, FALSE, "XSPC", 1, 134},         // a lead without a kind of its own
      {0xB0, 0x41, 3, FALSE, "XSPC", 1, 134},         // a trail byte below the kind's rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.lead) << "," << int(c.trail));
    TextChar ch = Char(c.lead, c.trail);
    ch.fontNo = c.fontNo;
    const FntGlyphLocation loc = LocateFntGlyph(ch, c.vertical);
    EXPECT_STREQ(loc.kind, c.kind);
    EXPECT_EQ(loc.fontNo, c.number);
    EXPECT_EQ(loc.index, c.index);
  }
  EXPECT_EQ(FntFilePath("fonts", "XHGL", 12), "fonts\\XHGL0012.FNT");
}

TEST_F(StrokeFont, GlyphsReadBackUnscrambledWithTheirCapacities) {
  const std::string square = Records3(kSquare);
  const std::string letter =
      Records5({{0, 0, 0}, {1, 5000, 5000}, {2, 9000, 5000}, {2, 9000, 9000}, {5, 0, 0}});
  Put("XHGL", 1, FontFile(2350, {{0, square}, {2349, square + square}}));
  Put("XENG", 1, FontFile(188, {{32, letter}, {32 + 94, letter + letter}}));
  std::string glyph;
  int a = 0, b = 0, c = 0;
  ASSERT_TRUE(Read(Char(0xB0, 0xA1), &glyph, kFntForDrawing, &a, &b, &c));
  EXPECT_EQ(glyph, square);
  EXPECT_EQ(a, 128);
  EXPECT_EQ(c, 6 * 12);
  ASSERT_TRUE(Read(Char(0xC8, 0xFE), &glyph, kFntForPaths, &a, &b, &c));
  EXPECT_EQ(glyph, square + square);
  EXPECT_EQ(a, 6 + 16);  // two cell, two move and two end records
  EXPECT_EQ(b, 12 + 64);
  ASSERT_TRUE(Read(Char('A', 0), &glyph));
  EXPECT_EQ(glyph, letter);
  CObjText vertical;
  vertical.m_bVertical = TRUE;
  ASSERT_TRUE(Read(Char('A', 0), &glyph, kFntForDrawing, nullptr, nullptr, nullptr, nullptr, &vertical));
  EXPECT_EQ(glyph, letter + letter);
}

TEST_F(StrokeFont, ShortGlyphsAreReplacedAndMissingFilesReported) {
  const std::string replacement = Records3(kSquare);
  Put("XHGL", 1, FontFile(2350, {{0, Records3({{1, 1, 1}, {5, 0, 0}})}}));  // 6 bytes
  std::vector<std::string> shown;
  std::string glyph;
  // Without the "XSPC" file the short glyph cannot be replaced.
  EXPECT_FALSE(Read(Char(0xB0, 0xA1), &glyph, kFntForDrawing, nullptr, nullptr, nullptr, &shown));
  EXPECT_EQ(shown, std::vector<std::string>{LoadResString(59429)});
  Put("XSPC", 1, FontFile(1128, {{136, replacement}}));
  shown.clear();
  ASSERT_TRUE(Read(Char(0xB0, 0xA1), &glyph, kFntForDrawing, nullptr, nullptr, nullptr, &shown));
  EXPECT_EQ(glyph, replacement);
  EXPECT_TRUE(shown.empty());
  // A file that is not there at all; a control code reads nothing and says nothing.
  EXPECT_FALSE(Read(Char(0xCA, 0xA1), &glyph, kFntForDrawing, nullptr, nullptr, nullptr, &shown));
  EXPECT_EQ(shown, std::vector<std::string>{LoadResString(59429)});
  shown.clear();
  EXPECT_FALSE(Read(Char(10, 0), &glyph, kFntForDrawing, nullptr, nullptr, nullptr, &shown));
  EXPECT_TRUE(shown.empty());
}

TEST(StrokeFontOutlines, RecordsBecomeScaledPolygonsAndPathNodes) {
  // The cell of 1024 and a character of 10240 units: a record unit is 10 document units, the
  // cell's offset of 64 moves everything up and left by 640.
  const std::string square = Records3(kSquare);
  TextChar ch = Char(0xB0, 0xA1);
  std::vector<POINT> points;
  std::vector<int> counts;
  int contours = 0;
  ASSERT_EQ(FntGlyphToPath(nullptr, ch, reinterpret_cast<const BYTE*>(square.data()),
                           static_cast<int>(square.size()), &contours, points, counts, nullptr),
            1);
  EXPECT_EQ(ch.contours, 1);
  EXPECT_EQ(counts, std::vector<int>{5});
  const std::vector<POINT> expected{{0, 360}, {8000, 360}, {8000, 8360}, {0, 8360}, {0, 360}};
  ASSERT_EQ(points.size(), expected.size());
  for (size_t k = 0; k < points.size(); ++k) {
    EXPECT_EQ(points[k].x, expected[k].x) << k;
    EXPECT_EQ(points[k].y, expected[k].y) << k;
  }
  EXPECT_EQ(ch.boxWidth, 8000);
  EXPECT_EQ(ch.boxHeight, 8000);

  CObjPoly path;
  int nodes = 0;
  ASSERT_EQ(FntGlyphToObject(nullptr, ch, &path, reinterpret_cast<const BYTE*>(square.data()),
                             static_cast<int>(square.size()), &contours, &nodes),
            1);
  ASSERT_EQ(path.m_nodes.size(), 5u);
  EXPECT_EQ(nodes, 5);
  EXPECT_EQ(path.m_nodes[0].flags, NODE_FIRST | NODE_LINE);
  EXPECT_EQ(path.m_nodes[4].flags, NODE_CLOSED | NODE_LAST | NODE_LINE);  // the closing node
  EXPECT_EQ(path.m_nodes[2].x, 8000);
  EXPECT_EQ(path.m_nodes[2].y, 8360);

  // A contour that comes back to its start, a cubic, a cubic that is only a short line, a glyph
  // that does not begin with its cell (333 by 333), and an aspect of 0.5 that doubles the height.
  const std::string shapes = Records3({{1, 100, 100},
                                       {2, 300, 100},
                                       {2, 300, 300},
                                       {2, 100, 100},
                                       {1, 400, 400},
                                       {3, 500, 300},
                                       {3, 600, 300},
                                       {3, 700, 400},
                                       {3, 700, 400},
                                       {3, 701, 401},
                                       {3, 701, 401},
                                       {5, 4, 904}});
  TextChar other = Char(0xB0, 0xA2, 3330);
  CObjPoly shaped;
  ASSERT_EQ(FntGlyphToObject(nullptr, other, &shaped, reinterpret_cast<const BYTE*>(shapes.data()),
                             static_cast<int>(shapes.size()), &contours, &nodes),
            2);
  ASSERT_EQ(shaped.m_counts, (std::vector<int>{4, 6}));
  EXPECT_EQ(shaped.m_nodes[3].flags, NODE_CLOSED | NODE_LAST | NODE_LINE);
  EXPECT_EQ(NodeType(shaped.m_nodes[5]), NODE_BEZIER1);
  EXPECT_EQ(NodeType(shaped.m_nodes[6]), NODE_BEZIER2);
  EXPECT_EQ(NodeType(shaped.m_nodes[7]), NODE_BEZIER_END);
  EXPECT_EQ(NodeType(shaped.m_nodes[8]), NODE_LINE);  // the short cubic
  EXPECT_EQ(shaped.m_nodes[9].flags, NODE_CLOSED | NODE_LAST | NODE_LINE);
  // The cell of 333 maps 10 record units to 100 document units across and, with the aspect, 200
  // down.
  EXPECT_EQ(shaped.m_nodes[1].x - shaped.m_nodes[0].x, 2000);
  EXPECT_EQ(shaped.m_nodes[2].y - shaped.m_nodes[1].y, 4000);
}

TEST(StrokeFontOutlines, APlacedGlyphStandsAtThePenFromTheFramesCornerAndGoesToDevicePixels) {
  const std::string square = Records3(kSquare);
  auto text = vel::test::TextOf({Char(0xB0, 0xA1)});
  text->m_frame = CRect(1000, 2000, 1000, 2000);
  text->CharAt(0).x = 500;
  text->m_position = CRect(kTextBoundsLow, kTextBoundsLow, kTextBoundsHigh, kTextBoundsHigh);
  CCoordMapper m = vel::test::UnitMapper();
  std::vector<POINT> points;
  std::vector<int> counts;
  int contours = 0;
  ASSERT_EQ(FntGlyphToPath(text.get(), text->CharAt(0), reinterpret_cast<const BYTE*>(square.data()),
                           static_cast<int>(square.size()), &contours, points, counts, &m),
            1);
  ASSERT_EQ(points.size(), 5u);
  // Double-byte glyphs keep their position in the cell: 360 from the pen in both directions.
  EXPECT_EQ(points[0].x, 1000 + 500 + 360);
  EXPECT_EQ(points[0].y, 2000 + 360);
  EXPECT_EQ(points[2].x, 1000 + 500 + 8360);
  EXPECT_EQ(text->CharAt(0).cellQuad[0].x, 1000 + 500 + 360);
  EXPECT_EQ(text->m_frame.right, 1000 + 500 + 8360);
  EXPECT_EQ(text->m_position, CRect(1860, 2360, 9860, 10360));

  // Turned by 90 about the frame's centre.
  text->m_rotation = -270;
  std::vector<POINT> turned;
  ASSERT_EQ(FntGlyphToPath(text.get(), text->CharAt(0), reinterpret_cast<const BYTE*>(square.data()),
                           static_cast<int>(square.size()), &contours, turned, counts, &m),
            1);
  EXPECT_EQ(text->m_rotation, 90);
  const CRect& f = text->m_frame;
  const POINT c{(f.left + f.right) / 2, (f.top + f.bottom) / 2};
  EXPECT_NEAR(turned[0].x, c.x - (points[0].y - c.y), 1);
  EXPECT_NEAR(turned[0].y, c.y + (points[0].x - c.x), 1);
}

TEST_F(StrokeFont, TheTextsRouteReadsFromTheApplicationsFontFolder) {
  Put("XHGL", 1, FontFile(2350, {{0, Records3(kSquare)}}));
  CDrawApp app;
  app.m_fontFolder = Folder();
  auto text = vel::test::TextOf({Char(0xB0, 0xA1), Char(0xB0, 0xA2)});
  text->m_frame = CRect(0, 0, 0, 0);
  CCoordMapper m = vel::test::UnitMapper();
  std::vector<POINT> points;
  std::vector<int> counts;
  int contours = 0;
  EXPECT_EQ(StrokeGlyphToPath(text.get(), 0, &contours, points, counts, &m), 1);
  CObjPoly path;
  int nodes = 0;
  EXPECT_TRUE(StrokeGlyphToObject(text.get(), 0, &path, &contours, &nodes));
  EXPECT_EQ(nodes, 5);
  // The second glyph is empty and no "XSPC" file is there.
  vel::MessageBoxScript script({IDOK});
  EXPECT_EQ(StrokeGlyphToPath(text.get(), 1, &contours, points, counts, &m), -1);
  EXPECT_EQ(script.Shown().size(), 1u);
}

TEST_F(StrokeFont, DamagedFilesReadWhatTheirBytesSayAndNeverMore) {
  const std::string shapes = Records3(
      {{0, 0, 0}, {1, 100, 100}, {3, 500, 300}, {3, 600, 300}, {3, 700, 400}, {2, 100, 600}, {5, 9, 784}});
  const std::string good = FontFile(2350, {{0, shapes}, {1, shapes + shapes}});
  Put("XSPC", 1, FontFile(1128, {{136, Records3(kSquare)}}));
  auto exercise = [&](const std::string& file) {
    Put("XHGL", 1, file);
    for (BYTE trail : {BYTE(0xA1), BYTE(0xA2), BYTE(0xA3)}) {
      TextChar ch = Char(0xB0, trail);
      std::string glyph;
      if (!Read(ch, &glyph)) continue;
      std::vector<POINT> points;
      std::vector<int> counts;
      int contours = 0, nodes = 0;
      const BYTE* bytes = reinterpret_cast<const BYTE*>(glyph.data());
      FntGlyphToPath(nullptr, ch, bytes, static_cast<int>(glyph.size()), &contours, points, counts, nullptr);
      int total = 0;
      for (int n : counts) total += n;
      EXPECT_EQ(total, static_cast<int>(points.size()));
      CObjPoly path;
      FntGlyphToObject(nullptr, ch, &path, bytes, static_cast<int>(glyph.size()), &contours, &nodes);
      EXPECT_EQ(nodes, static_cast<int>(path.m_nodes.size()));
    }
  };
  // Cuts through the header, the offsets and every record of the glyphs, and at their boundaries.
  const size_t table = kFntHeaderBytes + 4 * 2351;
  std::vector<size_t> cuts;
  for (size_t cut = 0; cut < table; cut += 97) cuts.push_back(cut);
  for (size_t cut : {table - 1, table, table + 1}) cuts.push_back(cut);
  for (size_t cut = table; cut <= good.size(); ++cut) cuts.push_back(cut);
  for (size_t cut : cuts) exercise(good.substr(0, cut));
  std::mt19937 rng(20261222);
  for (int round = 0; round < 300; ++round)
    exercise(vel::test::MutateBytes(good, rng, std::string_view("\x00\x01\xFF\x7F", 4), 4));

  // An entry that claims more than the buffer holds reads up to the buffer's end.
  std::string big = FontFile(2350, {{0, Records3(kSquare) + std::string(40000, '\x20')}});
  Put("XHGL", 1, big);
  std::string glyph;
  ASSERT_TRUE(Read(Char(0xB0, 0xA1), &glyph));
  EXPECT_EQ(glyph.size(), static_cast<size_t>(kFntGlyphBuffer));
  // A glyph without an end record, cut inside a cubic: the walk stops where the data ends.
  const std::string open = Records3({{0, 0, 0}, {1, 100, 100}, {2, 500, 100}, {2, 500, 500}, {3, 100, 500}});
  TextChar ch = Char(0xB0, 0xA1);
  CObjPoly path;
  int contours = 0, nodes = 0;
  FntGlyphToObject(nullptr, ch, &path, reinterpret_cast<const BYTE*>(open.data()),
                   static_cast<int>(open.size()), &contours, &nodes);
  ASSERT_EQ(path.m_counts, std::vector<int>{3});
  EXPECT_EQ(path.m_nodes.back().flags, NODE_LAST | NODE_LINE);  // left open
}
