// Merge printing of labels: the cells of a print template numbered down their columns, the number
// of pages of a label job and the record every label gets, the jobs that do not start, the print
// dialog shown for a preview too, and labels merged onto a sheet printed to a PDF file (compared
// with the preview's pages drawn in memory) and through a CUPS queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dialogs/exchange/file_print_preview.h"
#include "labels/label_cell_layout.h"
#include "labels/label_source.h"
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/printers.h"
#include "platform/framework/system_printer.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/pdf_printer.h"
#include "shell/main_frame.h"
#include "tests/common/pdf_page.h"
#include "tests/common/private_cups.h"
#include "tests/common/test_env.h"
#include "tests/labels/label_program.h"
#include "tests/model/model_test_util.h"
#include "tests/text/text_test_util.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace {

using ltest::LabelProgram;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// ---- numbering ---------------------------------------------------------------------------------

// The numbering as it reads: every point of the box, down each column, the columns from left to
// right; at each point the first unnumbered cell in list order that holds it takes the next
// number.
std::vector<DWORD> ScanEveryPoint(const std::vector<CRect>& cells, const CRect& box) {
  std::vector<DWORD> order(cells.size(), 0);
  DWORD number = 0;
  for (LONG x = box.left; x < box.right; ++x)
    for (LONG y = box.top; y < box.bottom; ++y)
      for (size_t i = 0; i < cells.size(); ++i) {
        const CRect& c = cells[i];
        if (order[i] == 0 && x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
          order[i] = ++number;
          break;
        }
      }
  return order;
}

std::vector<DWORD> Number(CSize work, const std::vector<CRect>& positions) {
  const CCoordMapper mapper = LabelNumberingMapper(work);
  const CRect box = LabelNumberingBox(work);
  std::vector<CRect> cells;
  for (const CRect& p : positions) cells.push_back(LabelCellRect(mapper, box, p));
  return NumberLabelCells(cells, box);
}

TEST(LabelNumbering, TheBoxIsThePageAtNinetySixDotsAnInch) {
  struct Case {
    CSize work;
    CRect box;
  };
  const Case cases[] = {
      {{210000, 297000}, {15, 3, 192, 254}},  // A4 portrait: 251 rows high
      {{297000, 210000}, {3, 57, 205, 200}},  // landscape: 202 columns wide
      {{100000, 100000}, {3, 28, 205, 230}},
      {{0, 297000}, {0, 0, 0, 0}},  // a page without a size has no box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.work.cx) + " x " + std::to_string(c.work.cy));
    EXPECT_EQ(LabelNumberingBox(c.work), c.box);
  }
  // A frame over the whole page covers the box, one pixel more at the right and the bottom.
  const CSize a4(210000, 297000);
  EXPECT_EQ(LabelCellRect(LabelNumberingMapper(a4), LabelNumberingBox(a4), CRect(0, 0, 210000, 297000)),
            CRect(15, 3, 15 + 177 + 1, 3 + 251 + 1));
}

TEST(LabelNumbering, CellsAreNumberedByTheirLeftEdgeThenTheirTopEdge) {
  const CSize a4(210000, 297000);
  struct Case {
    const char* what;
    std::vector<CRect> cells;  // in the template's list order
    std::vector<DWORD> order;
  };
  const Case cases[] = {
      {"side by side, the middle one higher, listed right to left",
       {{140000, 50000, 190000, 90000}, {75000, 10000, 125000, 50000}, {10000, 50000, 60000, 90000}},
       {3, 2, 1}},
      {"the same left edge, listed bottom first",
       {{20000, 150000, 90000, 200000}, {20000, 20000, 90000, 70000}},
       {2, 1}},
      {"a frame drawn from right to left is the same cell", {{90000, 70000, 20000, 20000}}, {1}},
      {"a frame off the page is never numbered",
       {{250000, 10000, 280000, 40000}, {10000, 10000, 40000, 40000}},
       {0, 1}},
      {"two frames from the same point: the first in the list there, the other at its next point",
       {{10000, 10000, 60000, 60000}, {10000, 10000, 30000, 30000}},
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Number(a4, c.cells), c.order);
  }
}

// Frames at random, overlapping, partly or wholly off the page, inverted: the numbering is the
// scan's.
TEST(LabelNumbering, TheNumbersAreThoseOfTheFullScan) {
  std::mt19937 random(30104);
  const CSize works[] = {{210000, 297000}, {297000, 210000}, {91000, 55000}};
  for (int trial = 0; trial < 150; ++trial) {
    const CSize work = works[trial % 3];
    std::uniform_int_distribution<LONG> x(-20000, work.cx + 20000), y(-20000, work.cy + 20000);
    std::uniform_int_distribution<int> count(1, 40);
    std::vector<CRect> positions;
    for (int i = count(random); i > 0; --i)
      positions.emplace_back(x(random), y(random), x(random), y(random));
    const CCoordMapper mapper = LabelNumberingMapper(work);
    const CRect box = LabelNumberingBox(work);
    std::vector<CRect> cells;
    for (const CRect& p : positions) cells.push_back(LabelCellRect(mapper, box, p));
    ASSERT_EQ(NumberLabelCells(cells, box), ScanEveryPoint(cells, box)) << "trial " << trial;
  }
}

// ---- the program ---------------------------------------------------------------------------

// An object of the label page that draws nothing and notes, at every draw, the print page, the
// record its labels show and where the page was put.
struct Seen {
  int page;
  int record;
  LONG originX, originY;
};

class Probe : public CDrawObj {
 public:
  Probe(const RECT& rc, std::vector<Seen>* log) : CDrawObj(rc), m_log(log) {}
  void Draw(CDC* pDC, CCoordMapper* m) override {
    if (pDC->IsPrinting()) m_log->push_back({m->m_currentPage, m->m_recordIndex, m->m_originX, m->m_originY});
  }

 private:
  std::vector<Seen>* m_log;
};

std::vector<int> RecordsOfPage(const std::vector<Seen>& log, int page) {
  std::vector<int> out;
  for (const Seen& s : log)
    if (s.page == page) out.push_back(s.record);
  return out;
}

int PdfPages(const std::string& pdf) {
  const std::string info = vel::test::Run("pdfinfo '" + pdf + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// A print template of A4 with the frames given (green), after any other objects.
void WriteTemplate(const std::filesystem::path& path, const std::vector<CRect>& frames,
                   std::vector<CDrawObj*> others = {}) {
  CDrawDoc t;
  t.AddPage(-1);
  t.m_workSize = CSize(210000, 297000);
  for (CDrawObj* obj : others) t.Add(obj);
  for (const CRect& f : frames) t.Add(vel::test::FilledRectPath(f.left, f.top, f.right, f.bottom, kGreen));
  ASSERT_TRUE(t.OnSaveDocument(path.string().c_str()));
}

// Frames of the label size in a grid on A4, listed row by row.
std::vector<CRect> Grid(int columns, int rows, CSize label, CSize pitch) {
  std::vector<CRect> frames;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const CPoint at(10000 + c * pitch.cx, 10000 + r * pitch.cy);
      frames.emplace_back(at, label);
    }
  return frames;
}

// A PDF printer of A4 without margins.
PdfPrinterSettings Printer(const std::filesystem::path& path, int dpi) {
  return vel::test::PdfPrinter(path.string(), dpi, 210, 297);
}

class LabelMerge : public ::testing::Test {
 protected:
  static constexpr CSize kLabel{90000, 50000};

  void SetUp() override {
    customers = program.CopyDatabase("customers-jet4.mdb", "customers.mdb").string();
    doc = program.NewDrawing();
    view = LabelProgram::ViewOf(doc);
    ASSERT_NE(view, nullptr);
    doc->m_workSize = kLabel;
  }
  // The view's source: the lines of a text file, or a table of the customers' database.
  void UseText(int lines) {
    view->m_nLabelSource = kLabelSourceText;
    view->m_strLabelDBPath = (program.Root() / "records.txt").string();
    view->m_strLabelTable.clear();
    std::vector<std::string> records;
    for (int i = 1; i <= lines; ++i) records.push_back("R" + std::to_string(i));
    // A file without lines has no first record to select, and the record set says so.
    vel::MessageBoxScript script(std::vector<int>(lines == 0 ? 1 : 0, IDOK));
    view->m_textRecords.Load(records, ",", 1);
    view->m_bLabelMode = TRUE;
  }
  void UseTable(const std::string& table) {
    ASSERT_TRUE(LabelProgram::OpenDatabaseSource(view, customers, table));
  }
  // The document laid into the cells of a template of the frames, its cell table built.
  void UseTemplate(const std::vector<CRect>& frames) {
    const auto path = program.Root() / "sheet.vrd";
    WriteTemplate(path, frames);
    doc->m_templatePath = path.string();
    doc->m_templateSize = CSize(210000, 297000);
    view->BuildLabelCells();
  }
  // Prints the job to a PDF file, the print dialog answered with the printer; the file's pages.
  int Print(const std::string& name, int dpi = 100) {
    const auto pdf = program.Root() / name;
    vel::PrintDialogChooser chooser([&](CPrintInfo* info) {
      info->m_printer = Printer(pdf, dpi);
      return true;
    });
    if (!view->PrintDocument(nullptr)) return -1;
    return PdfPages(pdf.string());
  }

  LabelProgram program;
  std::string customers;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
};

TEST_F(LabelMerge, TheCellTableHasAnEntryPerObjectAndNumbersTheFramesDownTheColumns) {
  // 40 frames of 4 columns and 10 rows, listed row by row, after a title that is no frame.
  const std::vector<CRect> frames = Grid(4, 10, CSize(45000, 25000), CSize(48000, 28000));
  auto title = vel::test::TextOf(vel::test::CharsOf("Sheet", 5000));
  title->m_position = CRect(0, 0, 30000, 8000);
  const auto path = program.Root() / "forty.vrd";
  WriteTemplate(path, frames, {title.release()});
  doc->m_templatePath = path.string();
  view->m_nCellOrder = 1;
  view->BuildLabelCells();
  ASSERT_EQ(view->m_nLabelCells, 41);
  ASSERT_NE(view->m_pLabelCells, nullptr);
  EXPECT_EQ(view->m_pLabelCells[0].m_nOrder, 0u);  // the title takes no label
  EXPECT_EQ(view->m_pLabelCells[0].m_bPrint, 0u);
  for (int k = 0; k < 40; ++k) {
    const int column = k % 4, row = k / 4;
    EXPECT_EQ(view->m_pLabelCells[k + 1].m_nOrder, static_cast<DWORD>(column * 10 + row + 1)) << k;
    EXPECT_EQ(view->m_pLabelCells[k + 1].m_bPrint, 1u);
  }
  EXPECT_EQ(view->m_nPrintedCells, 40);
  EXPECT_EQ(view->m_nCellOrder, 0);

  // A template that cannot be opened leaves no table, and says nothing.
  doc->m_templatePath = (program.Root() / "gone.vrd").string();
  view->BuildLabelCells();
  EXPECT_EQ(view->m_nLabelCells, 0);
  EXPECT_EQ(view->m_pLabelCells, nullptr);
}

TEST_F(LabelMerge, EveryPageAndEveryCellGetsItsRecord) {
  std::vector<Seen> log;
  doc->Add(new Probe(CRect(0, 0, 90000, 50000), &log));
  const std::vector<CRect> twoByTwo = Grid(2, 2, kLabel, CSize(95000, 55000));
  struct Case {
    const char* what;
    int textLines;  // a text file of so many lines; -1: the customers' table
    bool all;       // all records, or the chosen ones
    bool sheet;     // laid into the cells of the 2 x 2 template
    int pages;
    std::vector<std::vector<int>> records;  // the records drawn on each page
  };
  const Case cases[] = {
      {"10 records, 4 cells a sheet", 10, true, true, 3, {{0, 2, 1, 3}, {4, 6, 5, 7}, {8, 9}}},
      {"the chosen records 2, 5 and 9, no template", -1, false, false, 3, {{2}, {5}, {9}}},
      {"the chosen records on a sheet", -1, false, true, 1, {{2, 9, 5}}},
      {"a text file without lines: one sheet, no cell drawn", 0, true, true, 1, {{}}},
      {"a text file's lines, no template", 3, true, false, 3, {{0}, {1}, {2}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.textLines >= 0)
      UseText(c.textLines);
    else
      UseTable("Customers");
    view->m_bAllRecords = c.all;
    view->m_selectedRecords = {2, 5, 9};
    doc->m_templatePath.clear();
    if (c.sheet) UseTemplate(twoByTwo);
    log.clear();
    ASSERT_EQ(Print("records" + std::to_string(++n) + ".pdf"), c.pages);
    for (int page = 1; page <= c.pages; ++page)
      EXPECT_EQ(RecordsOfPage(log, page), c.records[page - 1]) << "page " << page;
  }
  // On the third sheet of ten records the two records are in the first column: cells 1 and 2.
  UseText(10);
  view->m_bAllRecords = TRUE;
  UseTemplate(twoByTwo);
  log.clear();
  ASSERT_EQ(Print("third.pdf"), 3);
  std::vector<Seen> third;
  for (const Seen& s : log)
    if (s.page == 3) third.push_back(s);
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(third[0].originX, third[1].originX);
  EXPECT_GT(third[0].originY, third[1].originY);  // the origin is minus the cell's place

  // A frame the template gained after the table was built has no entry: it is not printed.
  std::vector<CRect> five = twoByTwo;
  five.emplace_back(CPoint(10000, 120000), kLabel);
  WriteTemplate(program.Root() / "sheet.vrd", five);
  ASSERT_EQ(view->m_nLabelCells, 4);
  log.clear();
  ASSERT_EQ(Print("gained.pdf"), 3);
  EXPECT_EQ(RecordsOfPage(log, 1), (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(LabelMerge, JobsWithoutRecordsOrWithAClosedDatabaseDoNotStart) {
  UseTable("Empty");
  const auto pdf = program.Root() / "nothing.pdf";
  int dialogs = 0;
  vel::PrintDialogChooser chooser([&](CPrintInfo* info) {
    ++dialogs;
    info->m_printer = Printer(pdf, 100);
    return true;
  });
  {
    vel::MessageBoxScript script({IDOK});
    EXPECT_FALSE(view->PrintDocument(nullptr));
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, "印刷する内容がありません。");
  }
  // The chosen records of the same table are counted without it.
  view->m_bAllRecords = FALSE;
  view->m_selectedRecords = {};
  EXPECT_TRUE(view->PrintDocument(nullptr));  // one blank sheet
  EXPECT_EQ(dialogs, 1);

  view->m_bAllRecords = TRUE;
  view->m_labelRS.Close();
  {
    vel::MessageBoxScript script({IDOK});
    EXPECT_FALSE(view->PrintDocument(nullptr));
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, "ﾃﾞｰﾀﾍﾞｰｽは開かれていません。");
  }
  EXPECT_EQ(dialogs, 1);
}

TEST_F(LabelMerge, EveryPreviewHidesTheLabelBarAndAskedForTheDialog) {
  UseText(5);
  program.main->UpdateLabelBar(TRUE);
  ASSERT_TRUE(program.main->m_wndLabelBar.IsVisible());
  int dialogs = 0;
  bool hadPrinter = false;
  vel::PrintDialogChooser chooser([&](CPrintInfo* info) {
    ++dialogs;
    // The printer of a preview is there before the dialog: the application's.
    hadPrinter = info->m_pPD->m_pd.hDevMode != nullptr && info->m_pPD->GetPrinterDC() != nullptr;
    info->m_printer = Printer(program.Root() / "preview.pdf", 96);
    return true;
  });
  view->OnFilePrintPreview();
  CPreviewView* preview = CPreviewView::ForView(view);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(hadPrinter);
  EXPECT_EQ(preview->GetPreview()->GetPageCount(), 5);
  EXPECT_TRUE(view->m_bLabelPreview);
  EXPECT_FALSE(program.main->m_wndLabelBar.IsVisible());
  preview->ClosePreview();
  vel::ProcessPendingMessages();
  EXPECT_FALSE(view->m_bLabelPreview);
  // The label bar comes back with the drawing.
  EXPECT_TRUE(program.main->m_wndLabelBar.IsVisible());

  // Direct printing asks for the dialog too, with the application's printer to start from.
  {
    CPrintInfo direct;
    direct.m_bDirect = TRUE;
    EXPECT_TRUE(view->OnPreparePrinting(&direct));
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(hadPrinter);
  }

  // A preview whose dialog is cancelled gives the bar back.
  program.main->UpdateLabelBar(TRUE);
  {
    vel::PrintDialogChooser cancel([](CPrintInfo*) { return false; });
    view->OnFilePrintPreview();
  }
  EXPECT_EQ(CPreviewView::ForView(view), nullptr);
  EXPECT_FALSE(view->m_bLabelPreview);
  EXPECT_TRUE(program.main->m_wndLabelBar.IsVisible());

  // So does one whose records cannot be counted, after saying why.
  view->m_nLabelSource = kLabelSourceDatabase;
  {
    vel::MessageBoxScript script({IDOK});
    view->OnFilePrintPreview();
    EXPECT_EQ(script.Shown().size(), 1u);  // the database is not open
  }
  EXPECT_EQ(CPreviewView::ForView(view), nullptr);
  EXPECT_FALSE(view->m_bLabelPreview);
  EXPECT_EQ(dialogs, 2);
}

// ---- printed sheets ----------------------------------------------------------------------------

// A label of the text file's first field at the point, in 6 mm characters.
CLabelTextBox* FieldLabel(CPoint at) {
  auto* label = new CLabelTextBox;
  label->m_chars = vel::test::CharsOf("Design", 6000);
  label->m_charCount = label->m_charCapacity = static_cast<int>(label->m_chars.size());
  label->m_anchor = at;
  label->m_nKind = kLabelTextFileField;
  label->m_strField = "ﾌｨｰﾙﾄﾞ1";
  label->m_strText = "Design";
  CCoordMapper m = vel::test::PageMapper();
  label->RegenerateGlyphs(&m);
  LayoutTextLines(*label);
  label->RegenerateGlyphs(&m);
  return label;
}

// The labels of every printed page read the view's records: chosen records of a database that has
// been closed meanwhile are reported once, and the job stops after the page that found it.
TEST_F(LabelMerge, ADatabaseClosedUnderChosenRecordsStopsTheJobAfterSayingSoOnce) {
  CLabelTextBox* label = FieldLabel(CPoint(8000, 30000));
  label->m_nKind = kLabelDatabaseField;
  label->m_strField = "Name";
  doc->Add(label);
  UseTable("Customers");
  view->m_bAllRecords = FALSE;
  view->m_selectedRecords = {2, 5, 9};
  EXPECT_EQ(Print("open.pdf"), 3);
  view->m_labelRS.Close();
  vel::MessageBoxScript script({IDOK});
  EXPECT_EQ(Print("closed.pdf"), 1);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "開けませんでした。");
}

class MergedSheets : public LabelMerge {
 protected:
  void SetUp() override {
    LabelMerge::SetUp();
    // The label: a red card with the record's field on it; 25 records onto a sheet of 10.
    doc->Add(vel::test::FilledRectPath(2000, 2000, 88000, 48000, kRed));
    label = FieldLabel(CPoint(8000, 30000));
    doc->Add(label);
    UseText(25);
    UseTemplate(Grid(2, 5, kLabel, CSize(95000, 55000)));
    ASSERT_EQ(view->m_nPrintedCells, 10);
  }
  // The pixel of the card's middle above the text, on cell (column, row): blue, green, red.
  static const uint8_t* CardPixel(const ImgBitmap& page, int column, int row, int dpi) {
    const double px = dpi / 25400.0;
    const int x = static_cast<int>((10000 + column * 95000 + 45000) * px);
    const int y = static_cast<int>((10000 + row * 55000 + 12000) * px);
    return page.Row(y) + 3 * x;
  }
  static bool CardShows(const ImgBitmap& page, int column, int row, int dpi) {
    const uint8_t* p = CardPixel(page, column, row, dpi);
    return p[2] > 200 && p[1] < 60 && p[0] < 60;
  }
  // A queue that prints in grey shows the card as a mid grey.
  static bool CardShowsInGrey(const ImgBitmap& page, int column, int row, int dpi) {
    const uint8_t* p = CardPixel(page, column, row, dpi);
    return p[0] < 200 && p[1] < 200 && p[2] < 200;
  }
  CLabelTextBox* label = nullptr;
};

TEST_F(MergedSheets, TwentyFiveRecordsOnTenCellsPrintAsThePreviewDrawsThem) {
  constexpr int kDpi = 96;
  const auto pdf = program.Root() / "sheets.pdf";
  ASSERT_EQ(Print("sheets.pdf", kDpi), 3);
  std::string shown;
  label->GetText(shown);
  EXPECT_EQ(shown, "Design");  // no record stays in the drawing

  // The same job's sheets drawn in memory by the preview.
  vel::PrintDialogChooser chooser([&](CPrintInfo* info) {
    info->m_printer = Printer(program.Root() / "unused.pdf", kDpi);
    return true;
  });
  view->OnFilePrintPreview();
  CPreviewView* preview = CPreviewView::ForView(view);
  ASSERT_NE(preview, nullptr);
  const CPrintPreview& sheets = *preview->GetPreview();
  ASSERT_EQ(sheets.GetPageCount(), 3);

  vel::test::TempDir dir;
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE("sheet " + std::to_string(page));
    ImgBitmap printed;
    ASSERT_TRUE(vel::test::RenderPage(pdf.string(), page, kDpi, dir, &printed));
    // Cells 1 to 10 run down the columns; the third sheet has records 20 to 24 in cells 1 to 5,
    // the first column, and nothing in the second.
    for (int column = 0; column < 2; ++column)
      for (int row = 0; row < 5; ++row)
        EXPECT_EQ(CardShows(printed, column, row, kDpi), page < 3 || column == 0) << column << " " << row;
    // Every pixel as the preview has it, but for the smoothing of edges: the printed file is
    // rasterised by poppler, the preview by the program's own painter.
    const int w = std::min<int>(printed.Width, sheets.GetPageSize().cx);
    const int h = std::min<int>(printed.Height, sheets.GetPageSize().cy);
    ASSERT_GT(w, 700);
    ASSERT_GT(h, 1000);
    int differing = 0, ink = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = printed.Row(y) + 3 * x;
        const COLORREF c = sheets.GetPixel(page - 1, x, y);
        const int d = std::max(
            {std::abs(p[2] - GetRValue(c)), std::abs(p[1] - GetGValue(c)), std::abs(p[0] - GetBValue(c))});
        differing += d > 96;
        ink += p[2] < 128;  // the records' black text: neither the red cards nor the paper
      }
    EXPECT_LT(differing, w * h / 100) << differing;
    const int records = page < 3 ? 10 : 5;
    EXPECT_GT(ink, 20 * records) << ink;
  }
  preview->ClosePreview();
  vel::ProcessPendingMessages();
}

// The print dialog's preview shows the labels' design in the cells of the first sheet that have
// a record (the template's own drawing in the others).
TEST_F(MergedSheets, ThePrintDialogsPreviewShowsTheDesignInTheCellsOfTheFirstSheet) {
  std::vector<long> red, green;
  for (const int records : {25, 3}) {
    UseText(records);
    long r = 0, g = 0;
    vel::DialogHook hook(CFilePrintPreview::IDD, [&](CWnd* pDialog) {
      CWnd* button = pDialog->GetDlgItem(CFilePrintPreview::IDC_PREVIEW_BUTTON);
      CWnd* pane = pDialog->GetDlgItem(CFilePrintPreview::IDC_PREVIEW_PANE);
      ASSERT_TRUE(button && pane);
      vel::SimulateMouseDown(button, vel::MouseButton::Left, CPoint(5, 5));
      vel::SimulateMouseUp(button, vel::MouseButton::Left, CPoint(5, 5));
      vel::PresentNow(pane);
      CRect rc;
      pane->GetClientRect(&rc);
      for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
          const COLORREF c = vel::GetBackImagePixel(pane, x, y);
          r += c == kRed;
          g += c == kGreen;
        }
      static_cast<CDialog*>(pDialog)->EndDialog(IDCANCEL);
    });
    CPrintInfo info;
    EXPECT_FALSE(view->OnPreparePrinting(&info));  // cancelled
    EXPECT_EQ(hook.Calls(), 1);
    red.push_back(r);
    green.push_back(g);
  }
  ASSERT_GT(red[0], 1000);
  EXPECT_EQ(green[0], 0);  // every cell has its record
  EXPECT_NEAR(static_cast<double>(red[1]) / red[0], 0.3, 0.03);
  EXPECT_GT(green[1], 0);
}

// The server is named before the program first asks for printers (ctest runs each test in a
// process of its own).
TEST_F(MergedSheets, OneJobGoesThroughACupsQueue) {
  vel::test::PrivateCups cups;
  if (!cups.Running()) GTEST_SKIP() << "cupsd could not be started (install cups-daemon)";
  ASSERT_TRUE(cups.AddQueue("labelqueue"));
  vel::test::ScopedEnv server("CUPS_SERVER", cups.Server());
  const std::vector<std::string> printers = vel::PrinterNames();
  if (std::find(printers.begin(), printers.end(), "labelqueue") == printers.end())
    GTEST_SKIP() << "the printers were listed before this server started: run the test in a process "
                    "of its own, as ctest does";
  vel::PrintDialogChooser chooser([&](CPrintInfo* info) {
    info->m_printerName = "labelqueue";
    info->m_printer = Printer("", 150);
    return true;
  });
  ASSERT_TRUE(view->PrintDocument(nullptr));
  for (int i = 0; i < 200 && !std::filesystem::exists(cups.Output()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(cups.Output())) << cups.Log();
  EXPECT_EQ(PdfPages(cups.Output().string()), 3);
  vel::test::TempDir dir;
  ImgBitmap last;
  ASSERT_TRUE(vel::test::RenderPage(cups.Output().string(), 3, 50, dir, &last));
  // The private queue has no driver to say it prints colours: the sheet comes back in grey.
  for (int row = 0; row < 5; ++row) {
    EXPECT_TRUE(CardShowsInGrey(last, 0, row, 50)) << row;
    EXPECT_FALSE(CardShowsInGrey(last, 1, row, 50)) << row;
  }
}

}  // namespace
