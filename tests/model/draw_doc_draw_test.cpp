// Drawing a document's page: objects land where the mapper puts them, gradients show their stops,
// zero-sized objects grow, tiles clip paths (open ones included), and a print template draws the
// page into its label cells with the record numbers of a label merge.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/geometry/shape_makers.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pdf_printer.h"
#include "shell/draw_app.h"
#include "tests/common/pdf_page.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"
#include "view/draw_view.h"

using vel::test::Canvas;
using vel::test::ChannelGap;
using vel::test::kWhite;
using vel::test::TempDir;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// 100 pixels per 10000 units: one pixel is 100 units.
constexpr double kPixelsPerUnit = 0.01;

CObjPoly* FilledRect(int l, int t, int r, int b, COLORREF colour) {
  return vel::test::FilledRectPath(l, t, r, b, colour);
}

CObjPoly* OpenLine(std::initializer_list<POINT> pts, LONG width) {
  std::vector<PolyNode> nodes;
  for (POINT p : pts) nodes.push_back({NODE_LINE, p.x, p.y});
  nodes.front().flags = NODE_FIRST | NODE_LINE;
  nodes.back().flags |= NODE_LAST;
  auto* p = new CObjPoly(nodes.data(), int(nodes.size()));
  p->m_bPen = TRUE;
  p->m_logpen = {PS_SOLID, {1, 0}, kBlack};
  p->m_lineWidth = width;
  return p;
}

CCoordMapper Mapper(double zoom = 1.0) { return vel::test::PageMapper(zoom); }

// What one draw call of an object saw in the mapper.
struct Seen {
  int record;
  LONG originX, originY;
  double ppuX, ppuY;
  CRect clip;
};

// An object that draws nothing and notes the mapper's state at every draw.
class Probe : public CDrawObj {
 public:
  explicit Probe(const RECT& rc, std::vector<Seen>* log) : CDrawObj(rc), m_log(log) {}
  void Draw(CDC*, CCoordMapper* m) override {
    m_log->push_back({m->m_recordIndex, m->m_originX, m->m_originY, m->m_pixelsPerUnitX, m->m_pixelsPerUnitY,
                      m->m_clipRect});
  }

 private:
  std::vector<Seen>* m_log;
};

std::vector<int> Records(const std::vector<Seen>& log) {
  std::vector<int> out;
  for (const Seen& s : log) out.push_back(s.record);
  return out;
}

// A printer context: drawing needs no job for what these tests read from the mapper.
struct Printer {
  TempDir dir;
  CDC dc;
  Printer() {
    PdfPrinterSettings s;
    s.path = (dir / "out.pdf").string();
    s.dpi = 100;
    EXPECT_TRUE(dc.CreatePdfPrinterDC(s));
  }
};

class DocumentDrawing : public ::testing::Test {
 protected:
  void SetUp() override { doc.AddPage(-1); }
  CDrawDoc doc;
};

}  // namespace

TEST_F(DocumentDrawing, ObjectsLandWhereTheMapperPutsThemAtEachZoom) {
  doc.Add(FilledRect(2000, 2000, 6000, 5000, kRed));  // 20..60 x 20..50 pixels at zoom 1
  doc.Add(FilledRect(7000, 1000, 9000, 3000, kBlue));
  for (double zoom : {1.0, 2.0}) {
    SCOPED_TRACE(zoom);
    Canvas canvas(200, 120);
    CCoordMapper m = Mapper(zoom);
    m.m_originX = 1000;  // document units, both origin flags clear
    m.m_originY = 500;
    doc.Draw(&canvas.dc, CRect(0, 0, 200, 120), &m, nullptr);
    auto at = [&](int x, int y) {
      CPoint p(x, y);
      m.DocToDevicePoint(p);
      return canvas.At(p.x, p.y);
    };
    EXPECT_EQ(at(4000, 3500), kRed);
    EXPECT_EQ(at(2200, 2200), kRed);
    EXPECT_EQ(at(8000, 2000), kBlue);
    EXPECT_EQ(at(1800, 3500), kWhite);
    EXPECT_EQ(at(4000, 5200), kWhite);
    EXPECT_EQ(at(6500, 2000), kWhite);
  }
}

TEST_F(DocumentDrawing, ObjectsOutsideTheUpdateAreaAreLeftOutUnlessPrintingOrOffScreen) {
  std::vector<Seen> log;
  doc.Add(new Probe(CRect(50000, 50000, 60000, 60000), &log));
  doc.Add(new Probe(CRect(CDrawDoc::kEmptyMarkerLo, CDrawDoc::kEmptyMarkerLo, CDrawDoc::kEmptyMarkerHi,
                          CDrawDoc::kEmptyMarkerHi),
                    &log));
  Canvas canvas(100, 100);
  CCoordMapper m = Mapper();
  doc.Draw(&canvas.dc, CRect(0, 0, 100, 100), &m, nullptr);
  EXPECT_EQ(log.size(), 1u);  // only the empty-page marker
  log.clear();
  m.m_bWindowOrigin = TRUE;
  doc.Draw(&canvas.dc, CRect(0, 0, 100, 100), &m, nullptr);
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  Printer printer;
  CCoordMapper p = Mapper();
  doc.Draw(&printer.dc, CRect(0, 0, 100, 100), &p, nullptr);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(DocumentDrawing, ZeroSizedObjectsGetAThousandUnits) {
  CObjPoly* horizontal = OpenLine({{1000, 3000}, {8000, 3000}}, 200);
  CObjPoly* vertical = OpenLine({{4000, 500}, {4000, 9000}}, 200);
  doc.Add(horizontal);
  doc.Add(vertical);
  Canvas canvas(100, 100);
  CCoordMapper m = Mapper();
  doc.Draw(&canvas.dc, CRect(0, 0, 100, 100), &m, nullptr);
  EXPECT_EQ(horizontal->m_position, CRect(1000, 3000, 8000, 4000));
  EXPECT_EQ(vertical->m_position, CRect(4000, 500, 5000, 9000));
  EXPECT_EQ(canvas.At(20, 30), kBlack);  // and both are drawn
  EXPECT_EQ(canvas.At(40, 70), kBlack);
}

TEST_F(DocumentDrawing, GradientsShowTheirStopsAtBandCentres) {
  struct Case {
    int kind;
    CPoint stop0, stop1, middle;  // pixels of the 200 x 200 square at (0, 0)
  };
  // Linear at 0 degrees runs top to bottom; the centred kinds run from the rim to the centre;
  // the conical one turns counter-clockwise from the positive x axis.
  const Case cases[] = {
      {kGradLinear, {100, 3}, {100, 196}, {100, 100}},
      {kGradCircular, {2, 2}, {100, 100}, {100 + 48, 100 + 48}},
      {kGradConical, {190, 98}, {190, 102}, {10, 100}},
      {kGradElliptical, {2, 2}, {100, 100}, {100, 50}},
      {kGradRectangular, {100, 2}, {100, 100}, {100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CDrawDoc d;
    d.AddPage(-1);
    CObjPoly* p = FilledRect(0, 0, 20000, 20000, kWhite);
    GradationRecord g = DefaultGradation();
    g.kind = c.kind;
    g.steps = 255;
    g.stops[0] = {int32_t(kRed), 0};
    g.stops[1] = {int32_t(kBlue), 100};
    p->SetGradientFill(g);
    d.Add(p);
    // On the screen (off-screen bands, stretched) and printing a tile (bands kept inside the
    // tile, which here is the whole square).
    for (bool tiled : {false, true}) {
      SCOPED_TRACE(tiled);
      Canvas canvas(200, 200);
      CCoordMapper m = Mapper();
      if (tiled) {
        m.m_bDeviceOrigin = TRUE;
        m.m_bClip = TRUE;
        m.m_clipRect = CRect(0, 0, 200, 200);
      }
      d.Draw(&canvas.dc, CRect(0, 0, 200, 200), &m, nullptr);
      EXPECT_LE(ChannelGap(canvas.At(c.stop0.x, c.stop0.y), kRed), 24);
      EXPECT_LE(ChannelGap(canvas.At(c.stop1.x, c.stop1.y), kBlue), 24);
      EXPECT_LE(ChannelGap(canvas.At(c.middle.x, c.middle.y), RGB(128, 0, 128)), 40);
    }
  }
}

TEST_F(DocumentDrawing, TilesClipGradientsAndOutlinesToTheTile) {
  for (int kind = kGradLinear; kind <= kGradRectangular; ++kind) {
    SCOPED_TRACE(kind);
    CDrawDoc d;
    d.AddPage(-1);
    CObjPoly* p = FilledRect(0, 0, 30000, 20000, kWhite);
    GradationRecord g = DefaultGradation();
    g.kind = kind;
    g.stops[0] = {int32_t(kRed), 0};
    g.stops[1] = {int32_t(kBlue), 100};
    p->SetGradientFill(g);
    d.Add(p);
    // The second of three tiles side by side: the device shows only the shape's middle third.
    Canvas canvas(200, 200);
    CCoordMapper m = Mapper();
    m.m_bDeviceOrigin = TRUE;
    m.m_bClip = TRUE;
    m.m_clipRect = CRect(100, 0, 200, 200);
    m.m_originX = 100;
    d.Draw(&canvas.dc, CRect(0, 0, 200, 200), &m, nullptr);
    EXPECT_NE(canvas.At(50, 100), kWhite);
    EXPECT_NE(canvas.At(5, 5), kWhite);
    EXPECT_EQ(canvas.At(150, 100), kWhite);  // the shape goes on beyond the tile
    EXPECT_EQ(canvas.At(108, 100), kWhite);
  }
}

TEST_F(DocumentDrawing, TilesKeepEveryPieceOfAnOpenPath) {
  // Starts inside the tile, leaves it through its left edge and comes back in: two pieces.
  doc.Add(OpenLine({{9000, 3000}, {1000, 3000}, {1000, 9000}, {9000, 9000}}, 200));
  Canvas canvas(120, 120);
  CCoordMapper m = Mapper();
  m.m_bDeviceOrigin = TRUE;
  m.m_bClip = TRUE;
  m.m_clipRect = CRect(50, 0, 120, 120);
  doc.Draw(&canvas.dc, CRect(0, 0, 120, 120), &m, nullptr);
  EXPECT_EQ(canvas.At(80, 30), kBlack);
  EXPECT_EQ(canvas.At(80, 90), kBlack);
  EXPECT_EQ(canvas.At(30, 30), kWhite);  // outside the tile and its 5-pixel margin
  EXPECT_EQ(canvas.At(10, 60), kWhite);
  EXPECT_EQ(canvas.At(30, 90), kWhite);
}

TEST_F(DocumentDrawing, TiledPrintingMovesBySheetOffsetsAndNumbersRecordsBySheet) {
  std::vector<Seen> log;
  doc.Add(new Probe(CRect(0, 0, 1000, 1000), &log));
  Printer printer;
  struct Case {
    int sheets, base, page, record;
  };
  for (const Case& c : {Case{1, 3, 2, 3}, Case{2, 1, 3, 1}, Case{2, 2, 4, 2}, Case{0, 5, 5, 7}}) {
    log.clear();
    CCoordMapper m = Mapper();
    m.m_pixelsPerUnitY = kPixelsPerUnit * 2;  // a device of unequal resolutions
    m.m_bDeviceOrigin = TRUE;
    m.m_bClip = TRUE;
    m.m_clipRect = CRect(0, 0, 100, 100);
    m.m_sheetOffsetX = 1000;
    m.m_sheetOffsetY = 1000;
    m.m_sheetsPerPage = c.sheets;
    m.m_pageBase = c.base;
    m.m_currentPage = c.page;
    m.m_recordIndex = 7;
    doc.Draw(&printer.dc, CRect(0, 0, 100, 100), &m, nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].record, c.record);
    EXPECT_EQ(log[0].originX, -10);  // each offset with its own axis' scale
    EXPECT_EQ(log[0].originY, -20);
  }
  // Without tiles every printed page is its own record; the screen leaves the record alone.
  log.clear();
  CCoordMapper m = Mapper();
  m.m_bDeviceOrigin = TRUE;
  m.m_currentPage = 4;
  doc.Draw(&printer.dc, CRect(0, 0, 100, 100), &m, nullptr);
  Canvas canvas(10, 10);
  CCoordMapper screen = Mapper();
  screen.m_recordIndex = 9;
  doc.Draw(&canvas.dc, CRect(0, 0, 10, 10), &screen, nullptr);
  EXPECT_EQ(Records(log), (std::vector<int>{3, 9}));
}

TEST_F(DocumentDrawing, ChosenRecordsAreLookedUpByPosition) {
  CDrawView view;
  doc.m_pView = &view;
  view.m_selectedRecords = {4, 9, 17};
  EXPECT_EQ(doc.GetSelectedRecord(0), 4);
  EXPECT_EQ(doc.GetSelectedRecord(2), 17);
  EXPECT_EQ(doc.GetSelectedRecord(3), -1);
  EXPECT_EQ(doc.GetSelectedRecord(-1), -1);
  doc.m_pView = nullptr;
  EXPECT_EQ(doc.GetSelectedRecord(0), -1);
}

TEST_F(DocumentDrawing, AMissingTemplateLeavesThePageDrawnAsItIs) {
  std::vector<Seen> log;
  doc.Add(new Probe(CRect(0, 0, 1000, 1000), &log));
  TempDir dir;
  doc.m_templatePath = (dir / "gone.vrd").string();
  Printer printer;
  CCoordMapper m = Mapper();
  m.m_bDeviceOrigin = TRUE;
  m.m_currentPage = 2;
  doc.Draw(&printer.dc, CRect(0, 0, 100, 100), &m, nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].record, 1);
  EXPECT_EQ(log[0].originX, 0);
}

// ---- print templates -------------------------------------------------------------------------

namespace {

// A print template file: one page whose cells are green rectangles; null when documents cannot
// be read back from their files (then the template tests have nothing to open).
std::string WriteTemplate(const TempDir& dir, const std::vector<CRect>& cells) {
  const std::string path = (dir / "labels.vrd").string();
  {
    CDrawDoc t;
    t.AddPage(-1);
    for (const CRect& c : cells) t.Add(FilledRect(c.left, c.top, c.right, c.bottom, kGreen));
    if (!t.OnSaveDocument(path.c_str())) return {};
  }
  CDrawDoc* back = OpenDocumentHidden(path.c_str());
  if (!back) return {};
  const COnePage* page = back->GetCurrentPage();
  const bool complete = page && page->m_objects.size() == cells.size();
  back->OnCloseDocument();
  return complete ? path : std::string();
}

// Ten cells of 2000 x 1000 in two columns.
std::vector<CRect> TenCells() {
  std::vector<CRect> cells;
  for (int i = 0; i < 10; ++i) {
    const int col = i % 2, row = i / 2;
    cells.emplace_back(col * 3000, row * 1500, col * 3000 + 2000, row * 1500 + 1000);
  }
  return cells;
}

class LabelCells : public ::testing::Test {
 protected:
  void SetUp() override {
    templatePath = WriteTemplate(dir, TenCells());
    if (templatePath.empty()) GTEST_SKIP() << "documents are not read back from files yet";
    doc.AddPage(-1);
    doc.m_workSize = CSize(2000, 1000);
    doc.m_templatePath = templatePath;
    doc.Add(new Probe(CRect(0, 0, 2000, 1000), &log));
  }
  void TearDown() override {
    if (view) {
      doc.m_pView = nullptr;
      if (CWnd::FromHandle(view)) view->DestroyWindow();
    }
  }
  // A view with a window in label mode: 25 records of a text file, ten printed cells per sheet.
  void LabelView() {
    view = new CDrawView;  // the view goes with its window
    ASSERT_TRUE(view->Create(nullptr, "labels", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), nullptr, 0));
    view->m_bLabelMode = TRUE;
    view->m_nLabelSource = kLabelSourceText;
    view->m_textRecords.Load(std::vector<std::string>(25, "record"), ",", 1);
    view->m_nPrintedCells = 10;
    SetCells({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    doc.m_pView = view;
  }
  void SetCells(const std::vector<DWORD>& orders) {
    view->m_nLabelCells = static_cast<int>(orders.size());
    view->m_pLabelCells = std::make_unique<LabelCell[]>(orders.size());
    for (size_t k = 0; k < orders.size(); ++k) view->m_pLabelCells[k] = {orders[k], orders[k] != 0};
  }

  TempDir dir;
  std::string templatePath;
  CDrawDoc doc;
  std::vector<Seen> log;
  CDrawView* view = nullptr;
};

}  // namespace

TEST_F(LabelCells, TheScreenDrawsThePageNotTheCells) {
  Canvas canvas(100, 100);
  CCoordMapper m = Mapper();
  doc.Draw(&canvas.dc, CRect(0, 0, 100, 100), &m, nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].originX, 0);
}

TEST_F(LabelCells, PrintingDrawsThePageIntoEveryCellAtItsPlace) {
  Printer printer;
  CCoordMapper m = Mapper();
  m.m_bDeviceOrigin = TRUE;
  doc.Draw(&printer.dc, CRect(0, 0, 100, 100), &m, nullptr);
  ASSERT_EQ(log.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    // Cells of the work size keep the scales; the origin takes the page to the cell.
    EXPECT_EQ(log[i].ppuX, kPixelsPerUnit);
    // Device lengths add 0.5 and truncate toward zero: -30 becomes -29.
    EXPECT_EQ(log[i].originX, TruncHalfUp(-(i % 2) * 30.0));
    EXPECT_EQ(log[i].originY, TruncHalfUp(-(i / 2) * 15.0));
    EXPECT_EQ(log[i].clip, CRect(0, 0, 20, 10));
  }
}

TEST_F(LabelCells, ATemplateOpenForEditingStillPrintsItsCells) {
  // The editor's hold on the template file keeps other programs out, not the label print.
  CDrawDoc editor;
  editor.m_bAutoDelete = FALSE;
  ASSERT_TRUE(editor.OnOpenDocument(templatePath.c_str()));
  Printer printer;
  CCoordMapper m = Mapper();
  m.m_bDeviceOrigin = TRUE;
  doc.Draw(&printer.dc, CRect(0, 0, 100, 100), &m, nullptr);  // no message either
  EXPECT_EQ(log.size(), 10u);
  editor.OnCloseDocument();
}

TEST_F(LabelCells, LabelSheetThreeOfTwentyFiveRecordsFillsFiveCells) {
  LabelView();
  Printer printer;
  CCoordMapper m = Mapper();
  m.m_bDeviceOrigin = TRUE;
  m.m_pageBase = 3;
  doc.Draw(&printer.dc, CRect(0, 0, 100, 100), &m, nullptr);
  EXPECT_EQ(Records(log), (std::vector<int>{20, 21, 22, 23, 24}));
  EXPECT_EQ(log.back().originX, 0);  // cell 5 is the first of the third row
  EXPECT_EQ(log.back().originY, -29);
}

TEST_F(LabelCells, ChosenRecordsFillTheFirstCellsAndThenStop) {
  LabelView();
  view->m_bAllRecords = FALSE;
  view->m_selectedRecords = {4, 9, 17};
  Printer printer;
  CCoordMapper m = Mapper();
  m.m_bDeviceOrigin = TRUE;
  doc.Draw(&printer.dc, CRect(0, 0, 100, 100), &m, nullptr);
  EXPECT_EQ(Records(log), (std::vector<int>{4, 9, 17}));
}

TEST_F(LabelCells, APreviewShowsTheEmptyLabelBeyondTheData) {
  LabelView();
  view->m_textRecords.Load(std::vector<std::string>(3, "record"), ",", 1);
  SetCells({1, 2, 3, 4, 0, 5, 6, 7, 8, 9});  // the fifth cell is not printed
  // Cell pages show red; the template's own drawing (its cells) shows green.
  doc.Add(FilledRect(0, 0, 2000, 1000, kRed));
  Canvas canvas(100, 100);
  CCoordMapper m = Mapper();
  m.m_bWindowOrigin = TRUE;
  doc.Draw(&canvas.dc, CRect(0, 0, 100, 100), &m, nullptr);
  EXPECT_EQ(Records(log), (std::vector<int>{0, 1, 2}));
  auto cellCentre = [&](int i) { return canvas.At((i % 2) * 30 + 10, (i / 2) * 15 + 5); };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cellCentre(i), kRed) << i;
  EXPECT_EQ(cellCentre(3), kGreen);
  EXPECT_EQ(cellCentre(4), kWhite);  // not printed: nothing at all
  for (int i = 5; i < 10; ++i) EXPECT_EQ(cellCentre(i), kGreen) << i;
}

TEST_F(LabelCells, ACellOfAnotherSizeScalesThePageAndItsOffset) {
  doc.m_workSize = CSize(4000, 4000);  // twice and four times the cell's size
  Printer printer;
  CCoordMapper m = Mapper();
  m.m_bDeviceOrigin = TRUE;
  doc.Draw(&printer.dc, CRect(0, 0, 100, 100), &m, nullptr);
  ASSERT_EQ(log.size(), 10u);
  EXPECT_DOUBLE_EQ(log[3].ppuX, kPixelsPerUnit / 2);
  EXPECT_DOUBLE_EQ(log[3].ppuY, kPixelsPerUnit / 4);
  // Cell 3 at (3000, 1500) on the sheet, placed with the cell's own scales.
  EXPECT_EQ(log[3].originX, -14);  // trunc(-15 + 0.5)
  EXPECT_EQ(log[3].originY, -3);   // trunc(-3.75 + 0.5)
  // The mapper keeps the last cell's state.
  EXPECT_EQ(m.m_originX, log[9].originX);
  EXPECT_EQ(m.m_pixelsPerUnitX, log[9].ppuX);
}

namespace {

bool Reddish(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }
bool Dark(COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; }
bool Light(COLORREF c) { return GetRValue(c) > 220 && GetGValue(c) > 220 && GetBValue(c) > 220; }

}  // namespace

TEST_F(DocumentDrawing, APrintedPageOfTwoTilesShowsEachHalfOnItsOwnSheet) {
  // A wide rectangle over both tiles, and a line that starts in the second tile, runs into the
  // first and comes back (two pieces in the second tile).
  doc.Add(FilledRect(10000, 10000, 190000, 50000, kRed));
  doc.Add(OpenLine({{150000, 70000}, {50000, 70000}, {50000, 90000}, {150000, 90000}}, 1000));
  TempDir dir;
  const auto pdf = dir / "tiles.pdf";
  PdfPrinterSettings s;
  s.path = pdf.string();
  s.dpi = 100;
  CDC dc;
  ASSERT_TRUE(dc.CreatePdfPrinterDC(s));
  ASSERT_GT(dc.StartDoc("tiles"), 0);
  const int tileWidth = 400;  // pixels of the sheet, 101.6 mm
  for (int t = 0; t < 2; ++t) {
    ASSERT_GT(dc.StartPage(), 0);
    CCoordMapper m = Mapper();
    m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 100 * kInchPerDocUnit;
    m.m_bDeviceOrigin = TRUE;
    m.m_bClip = TRUE;
    m.m_clipRect = CRect(t * tileWidth, 0, (t + 1) * tileWidth, 1169);
    m.m_originX = t * tileWidth;
    m.m_sheetsPerPage = 2;
    m.m_currentPage = t + 1;
    doc.Draw(&dc, m.m_clipRect, &m, nullptr);
    ASSERT_GT(dc.EndPage(), 0);
  }
  ASSERT_GT(dc.EndDoc(), 0);

  std::vector<std::unique_ptr<CImageBitmap>> sheets;
  for (int page = 1; page <= 2; ++page) {
    ImgBitmap pixels;
    ASSERT_TRUE(vel::test::RenderPage(pdf.string(), page, 100, dir, &pixels)) << page;
    auto image = std::make_unique<CImageBitmap>();
    ASSERT_TRUE(image->CopyFrom(pixels));
    sheets.push_back(std::move(image));
  }
  // 1 mm is 3.94 pixels: the rectangle spans rows 39 to 197, the lines lie on rows 276 and 354.
  const CImageBitmap& first = *sheets[0];
  const CImageBitmap& second = *sheets[1];
  EXPECT_TRUE(Reddish(first.GetPixel(200, 118)));
  EXPECT_TRUE(Reddish(first.GetPixel(395, 118)));
  EXPECT_TRUE(Light(first.GetPixel(600, 118)));  // the second tile's part is not on this sheet
  EXPECT_TRUE(Dark(first.GetPixel(300, 276)));
  EXPECT_TRUE(Dark(first.GetPixel(197, 315)));  // the line's way down
  EXPECT_TRUE(Light(first.GetPixel(500, 276)));
  EXPECT_TRUE(Reddish(second.GetPixel(100, 118)));
  EXPECT_TRUE(Light(second.GetPixel(380, 118)));  // beyond the rectangle's right end
  EXPECT_TRUE(Dark(second.GetPixel(150, 276)));
  EXPECT_TRUE(Dark(second.GetPixel(150, 354)));
  EXPECT_TRUE(Light(second.GetPixel(150, 315)));
}

TEST_F(LabelCells, TiledLabelSheetsClipEachCellAndNumberBySheet) {
  LabelView();
  // Wider than the cell: without clipping it would reach into the gap after the first cell.
  doc.Add(FilledRect(0, 0, 2900, 1000, kRed));
  Canvas canvas(100, 100);
  CCoordMapper m = Mapper();
  m.m_bWindowOrigin = TRUE;
  m.m_bClip = TRUE;
  m.m_pageBase = 2;  // the second label sheet, printed on one sheet per page
  doc.Draw(&canvas.dc, CRect(0, 0, 100, 100), &m, nullptr);
  EXPECT_EQ(Records(log), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(canvas.At(22, 5), kRed);    // within the 5-pixel margin of the cell
  EXPECT_EQ(canvas.At(27, 5), kWhite);  // beyond it
  EXPECT_EQ(canvas.At(40, 5), kRed);    // the next cell
}
