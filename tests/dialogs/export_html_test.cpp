// The page as a web page: the markup of each way the objects can lie (golden texts, CR LF line
// ends), the pictures beside it read back, names that need encoding, the question before existing
// pictures are replaced, and files that cannot be written.
#include "dialogs/exchange/export_html.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "platform/framework/message_box.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"

namespace {

namespace fs = std::filesystem;
// Runs ExportHtmlPage on small drawings and judges it by what it leaves behind: the bytes of the
// page, the numbered JPEG files read back, the return value (1 for done, 0 for not done) and the
// message boxes shown. The tests place solid rectangles on a page, mostly in pixels of the page
// picture, and export into a temporary folder. Tests that run through a table of cases make a new
// document and folder for each case, because pictures left by one export would count as existing
// ones for the next. Where a message box is expected, its scripted answers are set up before the
// export is called. The last test renders the page in a real browser and measures the result.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
const char* const kOverwrite = "既存の画像ﾌｧｲﾙを上書きしますか？";
const char* const kCannotCreate = "ﾌｧｲﾙを作成できませんでした。";
const char* const kSaveFailed = "ｲﾒｰｼﾞﾌｧｲﾙの保存に失敗しました。";

// Head, body and tail are kept with bare LF here; CrLf turns the joined text into the line ends
// the file must have.
const char* const kHead =
    "<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "</HEAD>\n<BODY BGCOLOR=\"white\">\n<BR><BR>\n<CENTER>\n";
// The tail closes the outer table, so each golden body opens that table and leaves it open.
const char* const kTail = "</TABLE>\n</CENTER>\n</BODY>\n</HTML>\n";

// Puts a CR before each LF. The input must not hold CR LF already, or the CR would be doubled.
std::string CrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A rectangle in pixels of the page picture: the page below is 600 mm wide, so 1 mm is a pixel.
struct Px {
  // Right and bottom are exclusive, so a width is r - l. Values may lie outside the page, which is
  // how the cutting cases are written.
  int l, t, r, b;
};

class ExportHtml : public ::testing::Test {
 protected:
  // 600 000 units over 600 pixels gives 1000 units for a pixel, and 400 000 units give 400 rows.
  // The factor 1000 in Put and the numbers in the golden texts depend on this size.
  void SetUp() override { doc.m_workSize = {600000, 400000}; }
  void Put(const Px& p, COLORREF colour = kRed) {
    doc.Add(vel::test::FilledRectPath(p.l * 1000, p.t * 1000, p.r * 1000, p.b * 1000, colour));
  }
  std::string Page(const std::string& name = "page.htm") const { return (out / name).string(); }
  std::string Written(const std::string& name = "page.htm") const {
    return vel::test::ReadFileBytes(out / name);
  }

  // googletest builds a new fixture for each test, so the document starts empty and the folder
  // holds no pictures from another test.
  CDrawDoc doc;
  vel::test::TempDir out;
};

TEST_F(ExportHtml, EachLayoutOfObjectsGivesItsMarkupAndItsPictures) {
  struct Case {
    const char* what;
    // Some cases list the objects against their order on the page, to show that pictures are
    // numbered by position, row by row and left to right, and not by the order of adding.
    std::vector<Px> objects;
    // A cell's size includes the gap before its picture, which is pushed to the bottom right. Side
    // by side: the second piece spans 300 to 400 and the first ends at 200, so its cell is 400 -
    // 200 = 200 wide for a picture of 100. In the last row of "a row of two over a row of one" the
    // width is counted from the leftmost piece, 300 - 100 = 200, and the height from the end of
    // the row above, 260 - 120 = 140.
    std::string body;       // between the head and the tail
    std::vector<Px> cells;  // the pictures written, in their order
  } cases[] = {
      {"no objects", {}, "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=0 HEIGHT=0>\n", {}},
      {"one object",
       {{100, 50, 200, 150}},
       "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100 HEIGHT=100>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page1.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n",
       {{100, 50, 200, 150}}},
      {"two overlapping objects are one picture",
       {{100, 100, 200, 200}, {150, 150, 250, 250}},
       "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=150 HEIGHT=150>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page1.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n",
       {{100, 100, 250, 250}}},
      {"side by side: one row of two cells",
       {{300, 100, 400, 150}, {100, 100, 200, 200}},
       "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=300 HEIGHT=100>\n"
       "    <TD VALIGN=top ALIGN=left>\n"
       "      <TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100 HEIGHT=100>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page1.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n"
       "      </TABLE>\n"
       "    </TD>\n"
       "    <TD VALIGN=top ALIGN=left>\n"
       "      <TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=200 HEIGHT=50>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page2.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n"
       "      </TABLE>\n"
       "    </TD>\n",
       {{100, 100, 200, 200}, {300, 100, 400, 150}}},
      {"one above the other: two rows of one cell",
       {{150, 200, 300, 260}, {100, 50, 200, 100}},
       "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=200 HEIGHT=210>\n"
       "  <TR>\n  <TD VALIGN=top ALIGN=left>\n"
       "    <TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100 HEIGHT=50>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page1.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n"
       "    </TABLE>\n  </TD>\n  </TR>\n"
       "  <TR>\n  <TD VALIGN=top ALIGN=left>\n"
       "    <TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=200 HEIGHT=160>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page2.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n"
       "    </TABLE>\n  </TD>\n  </TR>\n",
       {{100, 50, 200, 100}, {150, 200, 300, 260}}},
      {"a row of two over a row of one",
       {{100, 50, 200, 100}, {300, 60, 400, 120}, {150, 200, 300, 260}},
       "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=300 HEIGHT=210>\n"
       "  <TR>\n  <TD VALIGN=top ALIGN=left>\n"
       "    <TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=300 HEIGHT=70>\n"
       "    <TD VALIGN=top ALIGN=left>\n"
       "      <TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100 HEIGHT=50>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page1.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n"
       "      </TABLE>\n"
       "    </TD>\n"
       "    <TD VALIGN=top ALIGN=left>\n"
       "      <TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=200 HEIGHT=70>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page2.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n"
       "      </TABLE>\n"
       "    </TD>\n"
       "    </TABLE>\n  </TD>\n  </TR>\n"
       "  <TR>\n  <TD VALIGN=top ALIGN=left>\n"
       "    <TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=200 HEIGHT=140>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page3.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n"
       "    </TABLE>\n  </TD>\n  </TR>\n",
       {{100, 50, 200, 100}, {300, 60, 400, 120}, {150, 200, 300, 260}}},
      {"an object partly off the page is cut to the page",
       {{-50, -20, 100, 80}},
       "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100 HEIGHT=80>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page1.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n",
       {{0, 0, 100, 80}}},
      {"an object wholly off the page leaves no picture",
       {{700, 100, 800, 200}, {100, 100, 200, 150}},
       "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100 HEIGHT=50>\n"
       "      <TD VALIGN=bottom ALIGN=right>\n"
       "      <IMG SRC=\"page1.jpg\" ALIGN=\"right\" VSPACE=0 HSPACE=0 BORDER=0>\n"
       "      </TD>\n",
       {{100, 100, 200, 150}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawDoc page;
    page.m_workSize = doc.m_workSize;
    for (const Px& p : c.objects)
      page.Add(vel::test::FilledRectPath(p.l * 1000, p.t * 1000, p.r * 1000, p.b * 1000, kRed));
    // A folder for each case keeps page1.jpg of the case before from raising the overwrite
    // question and from spoiling the check for surplus pictures below.
    vel::test::TempDir folder;
    const std::string path = (folder / "page.htm").string();
    ASSERT_EQ(ExportHtmlPage(path, &page), 1);
    // The whole file is compared, so a changed blank or a changed indent in the markup fails here.
    EXPECT_EQ(vel::test::ReadFileBytes(folder / "page.htm"), CrLf(kHead + c.body + kTail));
    for (size_t k = 0; k < c.cells.size(); ++k) {
      const Px& cell = c.cells[k];
      CImageBitmap back;
      ASSERT_TRUE(back.LoadFile((folder / ("page" + std::to_string(k + 1) + ".jpg")).string())) << k;
      EXPECT_EQ(back.GetWidth(), cell.r - cell.l) << k;
      EXPECT_EQ(back.GetHeight(), cell.b - cell.t) << k;
      // The centre lies in red in each case; for the two overlapping objects it is page point
      // (175, 175), inside both. The limits below are loose because JPEG does not keep colours
      // exactly.
      const COLORREF inside = back.GetPixel(back.GetWidth() / 2, back.GetHeight() / 2);
      EXPECT_GT(GetRValue(inside), 200) << k;
      EXPECT_LT(GetGValue(inside), 60) << k;
    }
    // The number after the last expected picture must be unused. With no objects this is page1.jpg
    // itself.
    EXPECT_FALSE(fs::exists(folder / ("page" + std::to_string(c.cells.size() + 1) + ".jpg")));
  }
}

TEST_F(ExportHtml, TheFirstThousandObjectsDecideThePiecesAndAllAreDrawn) {
  Put({0, 0, 300, 400});
  // 999 small objects inside the first one bring the count to exactly 1000 without changing the
  // piece's bounds.
  for (int i = 1; i < 1000; ++i) Put({10, 10, 20, 20});
  // Past the thousandth: drawn into the left piece where it reaches it, but not a piece itself.
  Put({250, 100, 500, 200}, kBlue);
  ASSERT_EQ(ExportHtmlPage(Page(), &doc), 1);
  CImageBitmap back;
  ASSERT_TRUE(back.LoadFile(Page("page1.jpg")));
  // Had the blue object counted as a piece, it would have joined the left one, which it overlaps,
  // and the picture would be 500 wide.
  EXPECT_EQ(back.GetWidth(), 300);
  EXPECT_EQ(back.GetHeight(), 400);
  // The piece starts at (0, 0), so picture and page pixels agree. (275, 150) lies where the blue
  // object, from 250 on, overlaps the left piece, which ends at 300.
  EXPECT_GT(GetBValue(back.GetPixel(275, 150)), 200);
  EXPECT_LT(GetRValue(back.GetPixel(275, 150)), 60);
  EXPECT_FALSE(fs::exists(out / "page2.jpg"));
}

TEST_F(ExportHtml, TheWidthOfAPageFillsSixHundredPixels) {
  // A4: 600 x 297000 / 210000 = 848.57 rows; an object as tall as A4 is cut to the rows there are.
  // A page without width or height counts one unit of it.
  struct Case {
    LONG width, height;
    // Rows are 600 x height / width with the fraction dropped, but at least one: 600 x 1 / 210000
    // is far below 1 and still gives a row.
    int rows;
  } cases[] = {{210000, 297000, 848}, {210000, 0, 1}, {0, 0, 600}, {1, 1, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    CDrawDoc page;
    page.m_workSize = {c.width, c.height};
    // The width is raised to at least one unit so that the object spans the page even when the
    // page has none. Its height reaches the bottom of each page in the table.
    page.Add(vel::test::FilledRectPath(0, 0, std::max<LONG>(c.width, 1), 297000, kRed));
    vel::test::TempDir folder;
    ASSERT_EQ(ExportHtmlPage((folder / "a4.html").string(), &page), 1);
    CImageBitmap back;
    // The number follows the page's stem directly, so page a4.html has the picture a41.jpg.
    ASSERT_TRUE(back.LoadFile((folder / "a41.jpg").string()));
    EXPECT_EQ(back.GetWidth(), 600);
    EXPECT_EQ(back.GetHeight(), c.rows);
    EXPECT_NE(vel::test::ReadFileBytes(folder / "a4.html")
                  .find("WIDTH=600 HEIGHT=" + std::to_string(c.rows) + ">\r\n"),
              std::string::npos);
  }
  // A page of no width but a height: 297000 x 600 rows is beyond any picture.
  vel::MessageBoxScript boxes({IDOK});
  doc.m_workSize = {0, 297000};
  // The document has no objects here, so the page's size alone, 178,200,000 rows, makes the export
  // fail, and it does so before the page file is made.
  EXPECT_EQ(ExportHtmlPage(Page(), &doc), 0);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, kCannotCreate);
  EXPECT_FALSE(fs::exists(out / "page.htm"));
}

TEST_F(ExportHtml, NamesWithBlanksAmpersandsAndJapaneseAreEncodedInThePage) {
  Put({100, 100, 200, 200});
  Put({300, 100, 400, 200});
  // A dot in the folder's name is not the page's extension.
  fs::create_directories(out / "web.site");
  const std::string path = (out / "web.site" / "my page & 写真.htm").string();
  ASSERT_EQ(ExportHtmlPage(path, &doc), 1);
  // On disk the names keep their blanks, ampersand and Japanese characters; only the reference
  // inside the page is encoded.
  const std::string html = Written("web.site/my page & 写真.htm");
  for (int k : {1, 2}) {
    const std::string file = "my page & 写真" + std::to_string(k) + ".jpg";
    EXPECT_TRUE(fs::exists(out / "web.site" / file)) << k;
    // Encoding goes by UTF-8 bytes: a blank is %20, the ampersand %26, and each of the two
    // Japanese characters takes three bytes, such as E5 86 99 for the first.
    EXPECT_NE(html.find("<IMG SRC=\"my%20page%20%26%20%E5%86%99%E7%9C%9F" + std::to_string(k) +
                        ".jpg\" ALIGN=\"right\""),
              std::string::npos)
        << k;
  }
  // A page without an extension: its pictures take the whole name.
  ASSERT_EQ(ExportHtmlPage(Page("plain"), &doc), 1);
  EXPECT_TRUE(fs::exists(out / "plain1.jpg"));
  EXPECT_NE(Written("plain").find("SRC=\"plain2.jpg\""), std::string::npos);
}

TEST_F(ExportHtml, ExistingPicturesAreReplacedOnlyAfterOneYes) {
  Put({100, 100, 200, 200});
  Put({300, 100, 400, 200});
  vel::test::WriteFileBytes(out / "page1.jpg", "old one");
  vel::test::WriteFileBytes(out / "page2.jpg", "old two");
  {
    // Two pictures are in the way but a single answer is scripted: the question is asked once for
    // the whole page. After No, neither the pictures nor the page may be touched.
    vel::MessageBoxScript boxes({IDNO});
    EXPECT_EQ(ExportHtmlPage(Page(), &doc), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kOverwrite);
    // The mask leaves only the button set, so icon and default button bits do not matter to the
    // comparison.
    EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(Written("page1.jpg"), "old one");
    EXPECT_EQ(Written("page2.jpg"), "old two");
    EXPECT_FALSE(fs::exists(out / "page.htm"));
  }
  {
    vel::MessageBoxScript boxes({IDYES});
    EXPECT_EQ(ExportHtmlPage(Page(), &doc), 1);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    CImageBitmap back;
    // The old contents were plain text, so loading as an image proves that the file was replaced.
    EXPECT_TRUE(back.LoadFile(Page("page1.jpg")));
    EXPECT_TRUE(back.LoadFile(Page("page2.jpg")));
  }
  // Only pictures of this page's names count: another page's are no question.
  vel::test::WriteFileBytes(out / "page3.jpg", "not ours");
  vel::test::WriteFileBytes(out / "other1.jpg", "not ours");
  // This page's pictures are other21.jpg and other22.jpg. The name other1.jpg shares only a
  // beginning with them, and must not be taken for one of them.
  EXPECT_EQ(ExportHtmlPage(Page("other2.htm"), &doc), 1);
}

TEST_F(ExportHtml, FilesThatCannotBeWrittenAreReportedOnceAndCountAsNotDone) {
  Put({100, 100, 200, 200});
  Put({300, 100, 400, 200});
  {
    // The page's folder does not exist: nothing is written.
    vel::MessageBoxScript boxes({IDOK});
    EXPECT_EQ(ExportHtmlPage((out / "missing" / "page.htm").string(), &doc), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kCannotCreate);
    // The exporter must not create the missing folder on its own.
    EXPECT_FALSE(fs::exists(out / "missing"));
  }
  {
    // Folders where the pictures go: after the question, both fail, and one message says so.
    fs::create_directories(out / "page1.jpg");
    // A folder under a picture's name counts as existing, so the question comes first; writing
    // then fails even after Yes. Both pictures fail, yet only one failure message follows.
    fs::create_directories(out / "page2.jpg");
    vel::MessageBoxScript boxes({IDYES, IDOK});
    EXPECT_EQ(ExportHtmlPage(Page(), &doc), 0);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, kOverwrite);
    EXPECT_EQ(boxes.Shown()[1].text, kSaveFailed);
    // The page itself is complete.
    EXPECT_NE(Written().find("</HTML>\r\n"), std::string::npos);
  }
}

// The bounds of the pixels of a colour family in a screenshot.
struct Found {
  // The bounds start inside out, so the first matching pixel sets all four. If none matches, r
  // stays -1, which the caller checks before using the sizes.
  int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
};
Found FindColour(const CImageBitmap& shot, bool red) {
  Found f;
  for (int y = 0; y < shot.GetHeight(); ++y)
    for (int x = 0; x < shot.GetWidth(); ++x) {
      const COLORREF p = shot.GetPixel(x, y);
      const int main = red ? GetRValue(p) : GetBValue(p), other = red ? GetBValue(p) : GetRValue(p);
      // Requiring the other two channels to be low keeps white out, where the main channel is high
      // as well. The margins let slightly altered JPEG colours through.
      if (main > 200 && other < 80 && GetGValue(p) < 80) {
        f.l = std::min(f.l, x), f.t = std::min(f.t, y);
        // Adding 1 makes right and bottom exclusive, as in Px: a single pixel at x = 10 gives 10
        // to 11, a width of 1.
        f.r = std::max(f.r, x + 1), f.b = std::max(f.b, y + 1);
      }
    }
  return f;
}

TEST_F(ExportHtml, ABrowserShowsEachPieceWhereItLiesOnThePage) {
  // The shell's command -v only looks the browser up; where it is missing the test is skipped and
  // not failed.
  if (std::system("command -v chromium-headless-shell >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "chromium-headless-shell is not installed";
  // Two rows, and a row of two pieces, under a name that needs encoding.
  Put({100, 50, 200, 150}, kRed);
  Put({300, 80, 360, 120}, kRed);
  Put({250, 200, 350, 260}, kBlue);
  fs::create_directories(out / "web site");
  const fs::path page = out / "web site" / "a & 図 b.htm";
  ASSERT_EQ(ExportHtmlPage(page.string(), &doc), 1);
  const fs::path shot = out / "shot.png";
  // The paths stand in single quotes because the shell would otherwise split them at the blanks
  // and act on the ampersand.
  const std::string command =
      "chromium-headless-shell --no-sandbox --disable-gpu --hide-scrollbars "
      "--window-size=800,600 --screenshot='" +
      shot.string() + "' 'file://" + fs::absolute(page).string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  CImageBitmap back;
  ASSERT_TRUE(back.LoadFile(shot.string()));
  const Found red = FindColour(back, true), blue = FindColour(back, false);
  ASSERT_GE(red.r, 0);
  ASSERT_GE(blue.r, 0);
  // The red pieces span (100, 50)-(360, 150) of the page picture, the blue one (250, 200)-(350, 260):
  // sizes and their distance as on the page (a pixel of JPEG blur allowed).
  EXPECT_NEAR(red.r - red.l, 260, 1);
  EXPECT_NEAR(red.b - red.t, 100, 1);
  EXPECT_NEAR(blue.r - blue.l, 100, 1);
  EXPECT_NEAR(blue.b - blue.t, 60, 1);
  // The blue row is 350 - 100 = 250 wide, and its picture of 100 sits at the right, so it starts
  // 150 from the left edge, as on the page.
  EXPECT_NEAR(blue.l - red.l, 150, 1);
  EXPECT_NEAR(blue.t - red.t, 150, 1);
  // White between the two red pieces and between the rows.
  for (auto [x, y] : {std::pair{red.l + 150, red.t + 50}, std::pair{red.l + 100, red.t + 125}}) {
    // Moved back to the page, the two points are (250, 100), between the red pieces that end at
    // 200 and start at 300, and (200, 175), between the rows that end at 150 and start at 200.
    const COLORREF p = back.GetPixel(x, y);
    EXPECT_GT(GetRValue(p) + GetGValue(p) + GetBValue(p), 3 * 240) << x << "," << y;
  }
}

}  // namespace
