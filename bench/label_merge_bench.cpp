// Speed of merge printing: 1,000 records of a text file (four fields a label) onto a print template
// of ten cells, printed to a PDF file through the view's print protocol, beside cairo writing the
// same outlines (each cell's frame and its four lines of text as glyph outlines) to 100 pages of a
// PDF file; and the numbering of a 40-cell A4 template, beside the scan of every pixel of its box.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "labels/label_cell_layout.h"
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/gdi_const.h"
#include "res/resources.h"
#include "shell/child_frame.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "text/text_char.h"
#include "view/draw_view.h"

namespace {

// Keep this a multiple of the ten cells a sheet: the cairo side divides to get its sheets, 1000 /
// 10 = 100, and a remainder would be left out.
constexpr int kRecords = 1000;
constexpr int kFields = 4;
constexpr int kColumns = 2, kRows = 5;  // ten cells a sheet
// Lengths are in thousandths of a millimetre, so a label is 90 x 50 mm. The second column ends at
// 10000 + 95000 + 90000 = 195000 and the fifth row at 10000 + 4 * 55000 + 50000 = 280000, both
// inside an A4 sheet.
constexpr LONG kLabelWidth = 90000, kLabelHeight = 50000;
constexpr LONG kPitchX = 95000, kPitchY = 55000, kMargin = 10000;
constexpr LONG kCharSize = 5000;  // 5 mm characters
constexpr int kDpi = 300;

std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() / "veldraw-label-merge-bench";
}

// The benchmark's own folders, as a user's first start makes them.
void UseBenchFolders() {
  // The last argument 0 keeps a Qt platform already chosen in the environment, while the folder
  // variables below are always replaced.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path root = BenchFolder();
  for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    const std::filesystem::path dir = root / var;
    std::filesystem::create_directories(dir);
    setenv(var, dir.c_str(), 1);
  }
  setenv("VELLORA_HOME", (root / "program").c_str(), 1);
}

// A rectangle needs five nodes, as the path comes back to its first corner. The line is 300 units,
// 0.3 mm, the same width the cairo sheet strokes. The object is allocated here and handed to a
// document by the callers.
CObjPoly* Frame(LONG l, LONG t, LONG r, LONG b) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  auto* p = new CObjPoly(nodes, 5);
  p->m_bPen = TRUE;
  p->m_logpen = {PS_SOLID, {1, 0}, RGB(0, 0, 0)};
  p->m_lineWidth = 300;
  return p;
}

// Listed row by row, so a cell's index is row * kColumns + column. Index 3 is row 1, column 1,
// with its corner at 105000, 65000.
std::vector<CRect> Cells() {
  std::vector<CRect> cells;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      cells.emplace_back(CPoint(kMargin + c * kPitchX, kMargin + r * kPitchY),
                         CSize(kLabelWidth, kLabelHeight));
  return cells;
}

// Saves an A4 drawing with one frame for each cell and returns its path. The bench folder must
// exist by then; constructing a Program creates it, so both callers do that first.
std::string WriteTemplate(const std::vector<CRect>& cells, const std::string& name) {
  const std::string path = (BenchFolder() / name).string();
  CDrawDoc t;
  t.AddPage(-1);
  t.m_workSize = CSize(210000, 297000);
  for (const CRect& c : cells) t.Add(Frame(c.left, c.top, c.right, c.bottom));
  t.OnSaveDocument(path.c_str());
  return path;
}

// The field's text at a line of the label.
CLabelTextBox* FieldLabel(int field, int line) {
  auto* label = new CLabelTextBox;
  const std::string design = "ﾌｨｰﾙﾄﾞ" + std::to_string(field);
  label->m_nKind = kLabelTextFileField;
  label->m_strField = design;
  label->m_strText = design;
  label->m_anchor = CPoint(5000, 8000 + line * 10000);
  label->SetText(design, nullptr);
  // Black letters of 5 mm without outlines, as label text usually is.
  label->m_bPen = FALSE;
  // Runs after SetText, because it styles the characters it finds in m_chars.
  for (TextChar& c : label->m_chars) {
    c.fillOn = 1;
    c.fillColor = RGB(0, 0, 0);
    c.width = c.boxWidth = c.height = c.boxHeight = kCharSize;
  }
  return label;
}

// The field counts from 0 and must stay below the four words listed; the record is shown from 1,
// so record 0, field 3 gives "Customer 1". The words must hold no comma, since the merge lines are
// joined and split at commas.
std::string RecordField(int record, int field) {
  static const char* const kWords[] = {"Tokyo Chiyoda 1-2-3", "Yamada Taro", "03-1234-5678", "Customer"};
  return std::string(kWords[field]) + " " + std::to_string(record + 1);
}

// The program with its main frame and a drawing in its window, as label printing needs it.
class Program {
 public:
  // Order matters here: the resources are registered before the frame is loaded, and the document
  // template is added before a document is opened through it. If the frame fails to load, its
  // setup is skipped.
  Program() {
    UseBenchFolders();
    RegisterProgramResources();
    app_.SetRegistryKey("Korvanthel\\Vellora30");
    auto* tmpl = new CMultiDocTemplate(129, RUNTIME_CLASS(CDrawDoc), RUNTIME_CLASS(CChildFrame),
                                       RUNTIME_CLASS(CDrawView));
    app_.AddDocTemplate(tmpl);
    app_.m_pDrawTemplate = tmpl;
    main_ = new CMainFrame;
    if (main_->LoadFrame(110)) {
      app_.m_pMainWnd = main_;
      main_->MoveWindow(0, 0, 1200, 900);
      main_->ShowWindow(SW_SHOW);
      main_->RecalcLayout();
      main_->SwitchMode(3);
    }
    doc_ = dynamic_cast<CDrawDoc*>(tmpl->OpenDocumentFile(nullptr, TRUE));
    vel::ProcessPendingMessages();
    // Stays null when no document opened or it has no view, so callers check before using it.
    view_ = doc_ && !doc_->GetViews().empty() ? dynamic_cast<CDrawView*>(doc_->GetViews().front()) : nullptr;
  }
  ~Program() {
    // With the flag cleared, closing the window has no unsaved changes to ask about.
    if (doc_) doc_->SetModifiedFlag(FALSE);
    if (CWnd::FromHandle(main_)) main_->DestroyWindow();
    // Runs while app_ still exists, since members are destroyed only after this body ends.
    vel::ProcessPendingMessages();
  }
  CDrawView* View() const { return view_; }
  CDrawDoc* Doc() const { return doc_; }

 private:
  CDrawApp app_;
  CMainFrame* main_ = nullptr;
  CDrawDoc* doc_ = nullptr;
  CDrawView* view_ = nullptr;
};

// Cairo's page of ten labels: each cell's frame and its four lines as glyph outlines.
void CairoSheet(cairo_t* cr, int firstRecord) {
  const double mm = 72.0 / 25.4 / 1000;  // points per document unit
  const std::vector<CRect> cells = Cells();
  for (int cell = 0; cell < static_cast<int>(cells.size()); ++cell) {
    // Cell 7 is column 1, row 2, which is index 2 * 2 + 1 = 5 in the row-by-row list, so records
    // run down the first column before the second begins.
    const int column = cell / kRows, row = cell % kRows;  // numbered down the columns
    const CRect& c = cells[static_cast<size_t>(row * kColumns + column)];
    cairo_set_line_width(cr, 300 * mm);
    cairo_rectangle(cr, c.left * mm, c.top * mm, c.Width() * mm, c.Height() * mm);
    cairo_stroke(cr);
    for (int field = 0; field < kFields; ++field) {
      const std::string text = RecordField(firstRecord + cell, field);
      // Cairo places text by its baseline, so one character height is added to the line's top:
      // field 1 sits 8000 + 10000 + 5000 = 23000 below the cell's top.
      cairo_move_to(cr, (c.left + 5000) * mm, (c.top + 8000 + field * 10000 + kCharSize) * mm);
      cairo_text_path(cr, text.c_str());
      cairo_fill(cr);
    }
  }
  cairo_show_page(cr);
}

void BM_MergeThousandRecordsToPdfBesideCairo(benchmark::State& state) {
  Program program;
  CDrawView* view = program.View();
  CDrawDoc* doc = program.Doc();
  if (!view || !doc) {
    state.SkipWithError("the program did not start");
    return;
  }
  // The drawing is a single label the size of one template cell, with its frame set 1 mm inside
  // the edges.
  doc->m_workSize = CSize(kLabelWidth, kLabelHeight);
  doc->Add(Frame(1000, 1000, kLabelWidth - 1000, kLabelHeight - 1000));
  // Fields are numbered from 1 and lines from 0, so field 1 stands on the top line.
  for (int field = 1; field <= kFields; ++field) doc->Add(FieldLabel(field, field - 1));
  std::vector<std::string> lines;
  for (int r = 0; r < kRecords; ++r) {
    std::string line;
    for (int f = 0; f < kFields; ++f) line += (f ? "," : "") + RecordField(r, f);
    lines.push_back(line);
  }
  view->m_nLabelSource = kLabelSourceText;
  view->m_textRecords.Load(lines, ",", kFields);
  view->m_bLabelMode = TRUE;
  doc->m_templatePath = WriteTemplate(Cells(), "ten.vrd");
  doc->m_templateSize = CSize(210000, 297000);
  // Called once the template's path and size are set, and outside the timed loop, so the merge
  // time leaves this call out.
  view->BuildLabelCells();

  const std::string ours = (BenchFolder() / "merge.pdf").string();
  const std::string theirs = (BenchFolder() / "cairo.pdf").string();
  // Fills in the output path and resolution and accepts, so no user is needed. It refers to the
  // path string by reference and must stay in scope while the loop prints.
  vel::PrintDialogChooser chooser([&](CPrintInfo* info) {
    info->m_printer.path = ours;
    info->m_printer.dpi = kDpi;
    return true;
  });
  double oursMs = 0, cairoMs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!view->PrintDocument(nullptr)) {
      state.SkipWithError("the merge did not print");
      break;
    }
    const auto t1 = std::chrono::steady_clock::now();
    // A4 in points: 210 mm * 72 / 25.4 = 595.28 wide and 841.89 high.
    cairo_surface_t* surface = cairo_pdf_surface_create(theirs.c_str(), 595.28, 841.89);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "IPAGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kCharSize * 72.0 / 25.4 / 1000);
    // Each sheet starts ten records after the last: 0, 10, and so on to 990.
    for (int sheet = 0; sheet < kRecords / (kColumns * kRows); ++sheet)
      CairoSheet(cr, sheet * kColumns * kRows);
    cairo_destroy(cr);
    // Finishing the surface completes the PDF file, so it has to come before t2 for cairo's time
    // to include the writing.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    const auto t2 = std::chrono::steady_clock::now();
    oursMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    cairoMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  // These are means over the iterations, not medians, so one slow run moves them.
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = oursMs / runs;
  state.counters["cairo_ms"] = cairoMs / runs;
  if (cairoMs > 0) state.counters["ratio"] = oursMs / cairoMs;
  state.counters["pdf_kb"] = static_cast<double>(std::filesystem::file_size(ours)) / 1024;
}
BENCHMARK(BM_MergeThousandRecordsToPdfBesideCairo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// 40 cells of an A4 sheet, 4 across and 10 down, listed row by row.
std::vector<CRect> FortyCells() {
  // The last column ends at 10000 + 3 * 48000 + 45000 = 199000 and the last row at 10000 + 9 *
  // 28000 + 25000 = 287000, so all forty fit on A4.
  std::vector<CRect> cells;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 4; ++c)
      cells.emplace_back(CPoint(10000 + c * 48000, 10000 + r * 28000), CSize(45000, 25000));
  return cells;
}

// The numbering of the template's cells, template opened and closed as the view does it.
void BM_BuildCellsOfFortyCellTemplate(benchmark::State& state) {
  Program program;
  CDrawView* view = program.View();
  if (!view) {
    state.SkipWithError("the program did not start");
    return;
  }
  program.Doc()->m_templatePath = WriteTemplate(FortyCells(), "forty.vrd");
  for (auto _ : state) {
    view->BuildLabelCells();
    benchmark::DoNotOptimize(view->m_pLabelCells.get());
  }
  state.counters["cells"] = view->m_nPrintedCells;
}
BENCHMARK(BM_BuildCellsOfFortyCellTemplate)->Unit(benchmark::kMillisecond)->UseRealTime();

// The numbering alone, beside visiting every pixel of the box with every cell.
void BM_NumberFortyCellsBesideFullScan(benchmark::State& state) {
  const CSize a4(210000, 297000);
  const CCoordMapper mapper = LabelNumberingMapper(a4);
  const CRect box = LabelNumberingBox(a4);
  std::vector<CRect> cells;
  // The cells are mapped once, before timing, so both sides number the same rectangles in the
  // box's own coordinates.
  for (const CRect& p : FortyCells()) cells.push_back(LabelCellRect(mapper, box, p));
  double oursMs = 0, scanMs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(NumberLabelCells(cells, box));
    const auto t1 = std::chrono::steady_clock::now();
    // 0 marks a cell not yet numbered; the numbers given start at 1.
    std::vector<DWORD> order(cells.size(), 0);
    DWORD number = 0;
    // Going left to right and down each pixel column numbers the cells down their columns: list
    // index 4, the second row's first cell, gets 2, and index 1 gets 11. Right and bottom edges
    // don't belong to a cell. The scan goes on over the whole box after the last cell has its
    // number.
    for (LONG x = box.left; x < box.right; ++x)
      for (LONG y = box.top; y < box.bottom; ++y)
        for (size_t i = 0; i < cells.size(); ++i)
          if (order[i] == 0 && x >= cells[i].left && x < cells[i].right && y >= cells[i].top &&
              y < cells[i].bottom) {
            // The first unnumbered cell at this pixel takes the number, and the break ends only
            // the loop over cells, so one pixel numbers at most one cell.
            order[i] = ++number;
            break;
          }
    benchmark::DoNotOptimize(order.data());
    const auto t2 = std::chrono::steady_clock::now();
    oursMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    scanMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = oursMs / runs;
  state.counters["scan_ms"] = scanMs / runs;
}
BENCHMARK(BM_NumberFortyCellsBesideFullScan)->Unit(benchmark::kMicrosecond);

}  // namespace
