// The calendar designs of the calendar maker: each a page with a picture around a free panel,
// and beside it a layout file that puts the year, the month, its name and the day grid on that
// panel.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/printers.h"
#include "tools/make_samples/content_kit.h"
#include "tools/make_samples/samples.h"

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One design: page size and panel edges in millimetres, and its colours. The name also becomes the
// base name of both files written for it.
struct CalDesign {
  const char* name;
  double w, h;
  // The free panel the calendar goes on.
  double l, t, r, b;
  COLORREF paper, accent, ink;
  int picture;  // which picture surrounds the panel
};

// Built at the first call and kept for the whole run. A design's position decides its random seed
// in MakeCalendars, so inserting one in the middle changes the pictures of those after it.
const std::vector<CalDesign>& CalDesigns() {
  static const std::vector<CalDesign> designs = {
      {"01_花の壁掛け", 210, 297, 15, 140, 195, 285, RGB(255, 246, 248), RGB(215, 70, 120), RGB(70, 40, 50),
       0},
      {"02_青空と雲", 210, 297, 15, 130, 195, 285, RGB(232, 245, 255), RGB(40, 120, 200), RGB(20, 50, 90), 1},
      {"03_森の葉", 297, 210, 125, 15, 285, 195, RGB(242, 250, 238), RGB(60, 140, 70), RGB(30, 60, 30), 2},
      {"04_星空", 297, 210, 12, 15, 172, 195, RGB(25, 35, 70), RGB(250, 210, 90), RGB(60, 60, 90), 3},
      {"05_卓上はがき", 148, 100, 60, 8, 142, 94, RGB(255, 250, 236), RGB(230, 140, 20), RGB(80, 50, 10), 4},
      {"06_波と貝", 100, 148, 6, 58, 94, 142, RGB(236, 248, 252), RGB(30, 130, 170), RGB(20, 60, 80), 5},
      {"07_シンプル", 210, 297, 20, 20, 190, 200, RGB(255, 255, 255), RGB(60, 70, 80), RGB(30, 30, 30), 6},
      {"08_ハートとリボン", 182, 257, 14, 110, 168, 244, RGB(255, 244, 240), RGB(200, 50, 60),
       RGB(80, 30, 30), 7},
  };
  return designs;
}

// The layout values of the panel, in whole millimetres and tenths as the layout file holds them.
struct Grid {
  // Text sizes and positions are whole millimetres. yearX is a right edge, since the layout file
  // declares the year right-aligned, while monthX and nameX are left edges.
  int yearW, yearH, yearX, yearY;
  int monthW, monthH, monthX, monthY;
  int nameW, nameH, nameX, nameY;
  int dayW, dayH, dayX, dayY;
  int stepX, stepY;  // tenths of a millimetre
  double weekY;      // the weekday row the design draws itself
};

// Splits the panel from top to bottom: 24% for year, month and name, a pad of 5% of the shorter
// side, 7% for the weekday row, and the rest for the days. A panel of 170 x 180 gives a head of
// 43.2 and a pad of 8.5. The casts cut fractions off, and the lower limits keep small panels from
// reaching size zero.
Grid GridOf(const CalDesign& d) {
  const double pw = d.r - d.l, ph = d.b - d.t;
  const double head = ph * 0.24, pad = std::min(pw, ph) * 0.05;
  Grid g{};
  g.monthH = std::max(4, static_cast<int>(head * 0.7));
  g.monthW = std::max(3, static_cast<int>(g.monthH * 0.8));
  g.monthX = static_cast<int>(d.l + pad);
  g.monthY = static_cast<int>(d.t + pad);
  g.yearH = std::max(3, static_cast<int>(head * 0.28));
  g.yearW = std::max(2, static_cast<int>(g.yearH * 0.7));
  g.yearX = static_cast<int>(d.r - pad);
  g.yearY = g.monthY;
  g.nameH = std::max(3, static_cast<int>(head * 0.26));
  g.nameW = std::max(2, static_cast<int>(g.nameH * 0.75));
  g.nameX = static_cast<int>(d.l + pad + g.monthW * 2.5);
  // Puts the name's lower edge level with the month number's: with a top of 28.5, a month height
  // of 30 and a name height of 11, it starts at 47.5, cut to 47.
  g.nameY = static_cast<int>(d.t + pad + g.monthH - g.nameH);
  const double gridTop = d.t + head + pad + ph * 0.07;
  // Seven weekdays across and six weeks down; 31 days that begin on the last weekday need the
  // sixth row.
  const double sx = (pw - 2 * pad) / 7, sy = (d.b - pad - gridTop) / 6;
  // Tenths keep most of the fraction: a column of 21.857 mm is stored as 218. Whole millimetres
  // would put the seventh column about 5 mm off.
  g.stepX = static_cast<int>(sx * 10);
  g.stepY = static_cast<int>(sy * 10);
  // Two digits of this width take at most 0.84 of a column, which leaves space between
  // neighbouring days.
  g.dayH = std::max(2, static_cast<int>(std::min(sy * 0.55, sx * 0.42)));
  g.dayW = g.dayH;
  // Centres a two-digit number in its column; dayH stands for the digit width, as both are equal.
  g.dayX = static_cast<int>(d.l + pad + (sx - 2 * g.dayH) / 2);
  g.dayY = static_cast<int>(gridTop + (sy - g.dayH) / 2);
  g.weekY = d.t + head + pad;
  return g;
}

// The values carry no labels, so their order is the format. Binary mode keeps the line ends as
// single line feeds on Windows.
void WriteLayout(const std::string& path, const CalDesign& d, const Grid& g) {
  std::ofstream out(path, std::ios::binary);
  // The casts matter: GetRValue and its siblings yield a BYTE, which the stream would write as a
  // character instead of a number.
  auto rgb = [&out](COLORREF c) {
    out << static_cast<int>(GetRValue(c)) << "\n"
        << static_cast<int>(GetGValue(c)) << "\n"
        << static_cast<int>(GetBValue(c)) << "\n";
  };
  out << "# Calendar layout of the design " << d.name << ".vrd\n";
  out << "# Sizes and positions in millimetres from the top-left corner of the page;\n";
  out << "# colours as red, green, blue; the grid steps in tenths of a millimetre.\n";
  out << "# The year: alignment, character width and height, x and y, colour\n";
  out << "right\n" << g.yearW << "\n" << g.yearH << "\n" << g.yearX << "\n" << g.yearY << "\n";
  rgb(d.ink);
  out << "# The month number\n";
  out << "left\n" << g.monthW << "\n" << g.monthH << "\n" << g.monthX << "\n" << g.monthY << "\n";
  rgb(d.accent);
  out << "# The month's name\n";
  out << "left\n" << g.nameW << "\n" << g.nameH << "\n" << g.nameX << "\n" << g.nameY << "\n";
  rgb(d.ink);
  out << "# The day numbers: character width and height, the top-left cell, colour (Sundays red)\n";
  out << g.dayW << "\n" << g.dayH << "\n" << g.dayX << "\n" << g.dayY << "\n";
  rgb(d.ink);
  out << "# The column step and the row step\n";
  out << g.stepX << "\n" << g.stepY << "\n";
}

// Paints the background first and the shapes on it. Shapes may run into the panel's area, because
// MakeCalendars draws the panel afterwards.
void DrawPicture(CDrawDoc* doc, const CalDesign& d, Random& rng) {
  const double w = d.w, h = d.h;
  PathBuilder bg;
  bg.Rect(0, 0, w, h);
  AddGradient(doc, bg, d.paper, Shade(d.accent, 0.75), 90);
  // The picture lies outside the panel: scattered shapes that the panel then covers.
  PathBuilder p;
  // The fill for the cases that set none of their own, the flowers and the hearts.
  Style style = Fill(Shade(d.accent, 0.35));
  switch (d.picture) {
    case 0:
      for (int i = 0; i < 14; ++i) {
        const double r = rng.Range(8, 18);
        p.Flower(rng.Range(r, w - r), rng.Range(r, d.t - 5), r, 5);
      }
      break;
    case 1:
      for (int i = 0; i < 6; ++i) {
        const double s = rng.Range(10, 18);
        // The side ellipses reach 2 * s from the centre, so this range leaves 2 mm to the page
        // edges. The three parts go straight into the document, and p stays empty.
        const double x = rng.Range(2 * s + 2, w - 2 * s - 2), y = rng.Range(s + 2, d.t - 25);
        AddEllipse(doc, x - s, y + s * 0.3, s, s * 0.7, Fill(RGB(255, 255, 255)));
        AddEllipse(doc, x + s, y + s * 0.3, s, s * 0.7, Fill(RGB(255, 255, 255)));
        AddEllipse(doc, x, y, s * 1.6, s, Fill(RGB(255, 255, 255)));
      }
      break;
    case 2:
      for (int i = 0; i < 26; ++i) {
        const double len = rng.Range(15, 30), a = rng.Range(0, 2 * kPi);
        // A leaf can point in any direction, so its base keeps its length plus 2 mm from the left,
        // top and bottom edges; on the right it may run under the panel.
        const double x = rng.Range(len + 2, d.l - 5), y = rng.Range(len + 2, h - len - 2);
        p.Leaf(x, y, x + len * std::cos(a), y + len * std::sin(a), 0.3);
      }
      style = FillLine(Shade(d.accent, 0.25), Shade(d.accent, -0.3), 0.3);
      break;
    case 3:
      for (int i = 0; i < 30; ++i)
        p.Star(rng.Range(d.r + 8, w - 8), rng.Range(8, h - 8), rng.Range(2, 7), 5, 0.45);
      style = Fill(d.accent);
      break;
    case 4:
      p.Ellipse(38, 50, 22, 22);
      for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart, each a triangle from radius 25 to 34 round the disc of
        // radius 22.
        const double a = i * kPi / 6;
        p.Polygon({{38 + 25 * std::cos(a - 0.1), 50 + 25 * std::sin(a - 0.1)},
                   {38 + 34 * std::cos(a), 50 + 34 * std::sin(a)},
                   {38 + 25 * std::cos(a + 0.1), 50 + 25 * std::sin(a + 0.1)}});
      }
      style = Fill(RGB(250, 190, 50));
      break;
    case 5:
      for (int k = 0; k < 3; ++k) {
        const double y0 = 18 + k * 12;
        p.Move(0, y0);
        // Four curves of 25 mm span the design's 100 mm page. The bands start at 18, 30 and 42 and
        // are 8 mm deep, so they end above the panel at 58.
        for (int i = 0; i < 4; ++i) p.CurveTo(i * 25 + 8, y0 - 6, i * 25 + 17, y0 + 6, i * 25 + 25, y0);
        p.LineTo(w, y0 + 8).LineTo(0, y0 + 8).Close();
      }
      style = Fill(Shade(d.accent, 0.5));
      break;
    case 6:
      // Fixed positions for this design, whose panel ends at 200 on a page 297 high.
      p.Rect(20, 210, 190, 212).Rect(20, 280, 190, 282);
      for (int i = 0; i < 5; ++i) p.Ellipse(35 + i * 35, 245, 10, 10);
      style = Fill(Shade(d.accent, 0.55));
      break;
    default:
      for (int i = 0; i < 10; ++i) p.Heart(rng.Range(15, w - 15), rng.Range(12, d.t - 12), rng.Range(10, 20));
      break;
  }
  // The clouds leave the path empty, so there is nothing to add for them.
  if (!p.Empty()) AddEach(doc, p, style);
}

}  // namespace

// Writes a page (.vrd) and a layout (.vrc) under the same base name for each design, and returns
// how many designs were written. Both come from one Grid, which keeps the printed weekdays over
// the day columns.
int MakeCalendars(const std::string& data) {
  const std::string folder = data + "/Sample/CALENDAR/PREVIEW/";
  int n = 0;
  for (const CalDesign& d : CalDesigns()) {
    auto doc = NewDoc(d.w, d.h);
    Random rng(500u + static_cast<unsigned>(n));
    DrawPicture(doc.get(), d, rng);
    const Grid g = GridOf(d);
    // The free panel, a frame round it, and the weekday row over the grid's columns.
    PathBuilder panel;
    panel.RoundRect(d.l, d.t, d.r, d.b, 4);
    AddPath(doc.get(), panel, FillLine(RGB(255, 255, 255), Shade(d.accent, 0.3), 0.5));
    static const char* const kWeek[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int c = 0; c < 7; ++c) {
      const COLORREF colour = c == 0 ? RGB(220, 40, 40) : c == 6 ? RGB(40, 80, 200) : d.ink;
      // dayX is the left edge of a two-digit number, so adding dayH, one digit, gives the column's
      // centre. With dayX 30, dayH 9 and a step of 218 the first two names are centred at 39 and
      // 60.8.
      AddText(doc.get(), kWeek[c], g.dayX + c * g.stepX / 10.0 + g.dayH, g.weekY, g.dayH * 0.75, colour,
              kGothic, kCentre);
    }
    PathBuilder rule;
    const double ruleY = g.weekY + g.dayH * 0.8;
    rule.Move(d.l + 4, ruleY).LineTo(d.r - 4, ruleY);
    AddPath(doc.get(), rule, Line(Shade(d.accent, 0.2), 0.3));
    const std::string base = folder + d.name;
    Save(doc.get(), base + ".vrd");
    WriteLayout(base + ".vrc", d, g);
    ++n;
  }
  return n;
}

// Writes one page of cell outlines per sheet to the template folder and returns the count. Cell
// sizes and gaps are in millimetres.
int MakeTemplates(const std::string& data) {
  struct Sheet {
    const char* name;
    double cellW, cellH;
    int cols, rows;
    double gapX, gapY;
  };
  static const Sheet kSheets[] = {
      {"名刺_A4_10面", 91, 55, 2, 5, 0, 0},         {"宛名ラベル_A4_12面", 86.4, 42.3, 2, 6, 0, 0},
      {"宛名ラベル_A4_24面", 66, 33.9, 3, 8, 0, 0}, {"CDラベル_A4_2面", 117, 117, 1, 2, 0, 21},
      {"A4_2分割", 210, 148.5, 1, 2, 0, 0},         {"A4_4分割", 105, 148.5, 2, 2, 0, 0},
  };
  int n = 0;
  for (const Sheet& s : kSheets) {
    const Paper a4 = PaperOf(DMPAPER_A4);
    const double sheetW = a4.w, sheetH = a4.h;
    auto doc = NewDoc(sheetW, sheetH);
    // Centres the block of cells; there is one gap fewer than there are columns or rows. Two cards
    // of 91 on a width of 210 leave 14 at each side, and five of 55 on 297 leave 11 above and
    // below.
    const double left = (sheetW - s.cols * s.cellW - (s.cols - 1) * s.gapX) / 2;
    const double top = (sheetH - s.rows * s.cellH - (s.rows - 1) * s.gapY) / 2;
    for (int r = 0; r < s.rows; ++r)
      for (int c = 0; c < s.cols; ++c) {
        const double x = left + c * (s.cellW + s.gapX), y = top + r * (s.cellH + s.gapY);
        AddRect(doc.get(), x, y, x + s.cellW, y + s.cellH, Line(RGB(128, 128, 128), 0.2));
      }
    Save(doc.get(), data + "/Template/" + s.name + ".vrd");
    ++n;
  }
  return n;
}

}  // namespace content
