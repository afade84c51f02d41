// The print template dialog: the numbering of the cells down the columns and across the rows
// (checked against the pixel-by-pixel scan it replaces), the picture of a real template with its
// printed and not printed cells, clicks, the order buttons and the shown numbers, OK's count of
// printed cells and the label bar's command that copies the cells into the view's table, paired
// with it up to the shorter of the two.
#include "labels/print_template_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "labels/label_cell_numbering.h"
#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "platform/system/profile.h"
#include "tests/labels/label_program.h"

namespace {

using D = CPrintTemplateDlg;
using ltest::LabelProgram;

// The scan as the numbering is defined: every pixel of the box, in scan order, tests the cells.
std::vector<DWORD> ScanPixels(const std::vector<CRect>& cells, const std::vector<DWORD>& print,
                              const CRect& box, LabelCellOrder order) {
  std::vector<DWORD> numbers(cells.size(), 0);
  DWORD next = 1;
  auto visit = [&](int x, int y) {
    for (size_t k = 0; k < cells.size(); ++k) {
      if (numbers[k] || !print[k] || !cells[k].PtInRect(CPoint(x, y))) continue;
      numbers[k] = next++;
      if (order == kCellsDownColumns) return;
    }
  };
  if (order == kCellsDownColumns) {
    for (int x = box.left; x < box.right; ++x)
      for (int y = box.top; y < box.bottom; ++y) visit(x, y);
  } else {
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) visit(x, y);
  }
  return numbers;
}

std::vector<DWORD> Numbered(const std::vector<CRect>& cells, const std::vector<DWORD>& print,
                            const CRect& box, LabelCellOrder order) {
  std::vector<DWORD> numbers(cells.size(), 99);
  NumberLabelCells(cells, print, box, order, numbers);
  return numbers;
}

TEST(LabelCellNumbering, ASheetOfTwoColumnsAndThreeRowsRunsDownTheColumnsOrAcrossTheRows) {
  // In list order: the top row, then the middle, then the bottom one.
  const std::vector<CRect> cells = {{10, 10, 50, 30},  {60, 10, 100, 30}, {10, 40, 50, 60},
                                    {60, 40, 100, 60}, {10, 70, 50, 90},  {60, 70, 100, 90}};
  const std::vector<DWORD> all(6, 1);
  const CRect box(0, 0, 110, 100);
  EXPECT_EQ(Numbered(cells, all, box, kCellsDownColumns), (std::vector<DWORD>{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(Numbered(cells, all, box, kCellsAcrossRows), (std::vector<DWORD>{1, 2, 3, 4, 5, 6}));
  // Cells that do not print, or that lie outside the box, keep 0; no flags at all: every cell prints.
  const std::vector<DWORD> some = {1, 0, 1, 1, 0, 1};
  EXPECT_EQ(Numbered(cells, some, box, kCellsDownColumns), (std::vector<DWORD>{1, 0, 2, 3, 0, 4}));
  EXPECT_EQ(Numbered(cells, {}, CRect(0, 0, 55, 100), kCellsDownColumns),
            (std::vector<DWORD>{1, 0, 2, 0, 3, 0}));
}

TEST(LabelCellNumbering, CellsStartingOnOnePixelAreNumberedTogetherOnlyAcrossTheRows) {
  // a and b start on the same pixel; c begins one pixel below them and lies in list order between.
  const std::vector<CRect> cells = {{0, 0, 10, 10}, {0, 1, 3, 3}, {0, 0, 10, 10}};
  const std::vector<DWORD> all(3, 1);
  const CRect box(0, 0, 20, 20);
  EXPECT_EQ(Numbered(cells, all, box, kCellsDownColumns), (std::vector<DWORD>{1, 2, 3}));
  EXPECT_EQ(Numbered(cells, all, box, kCellsAcrossRows), (std::vector<DWORD>{1, 3, 2}));
  // A cell hidden under an equal one that took its only pixel gets no number down the columns.
  const std::vector<CRect> dot = {{5, 5, 6, 6}, {5, 5, 6, 6}};
  EXPECT_EQ(Numbered(dot, {1, 1}, box, kCellsDownColumns), (std::vector<DWORD>{1, 0}));
  EXPECT_EQ(Numbered(dot, {1, 1}, box, kCellsAcrossRows), (std::vector<DWORD>{1, 2}));
}

TEST(LabelCellNumbering, GivesWhatThePixelScanGivesForOverlappingCellsInAndOutOfTheBox) {
  std::mt19937 random(31);
  for (int trial = 0; trial < 300; ++trial) {
    const CRect box(3, 2, 3 + 30 + static_cast<int>(random() % 10), 2 + 25 + static_cast<int>(random() % 10));
    const size_t n = 1 + random() % 9;
    std::vector<CRect> cells;
    std::vector<DWORD> print;
    for (size_t k = 0; k < n; ++k) {
      const int l = static_cast<int>(random() % 50) - 5, t = static_cast<int>(random() % 45) - 5;
      // Some cells repeat an earlier one's corner, so that starts coincide.
      CRect rc(l, t, l + 1 + static_cast<int>(random() % 15), t + 1 + static_cast<int>(random() % 15));
      if (k > 0 && random() % 3 == 0) rc.OffsetRect(cells[k - 1].left - rc.left, cells[k - 1].top - rc.top);
      cells.push_back(rc);
      print.push_back(random() % 5 != 0);
    }
    for (LabelCellOrder order : {kCellsDownColumns, kCellsAcrossRows})
      ASSERT_EQ(Numbered(cells, print, box, order), ScanPixels(cells, print, box, order))
          << "trial " << trial << " order " << order;
  }
}

// ---- the dialog ---------------------------------------------------------------------------------

// Cells of 95 x 85 mm on an A4 sheet, two columns of three, listed row by row.
std::vector<CRect> SheetCells() {
  std::vector<CRect> cells;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col)
      cells.emplace_back(5000 + col * 100000, 10000 + row * 90000, 100000 + col * 100000,
                         95000 + row * 90000);
  return cells;
}

void WriteTemplate(const std::filesystem::path& path, const std::vector<CRect>& cells) {
  auto doc = std::make_unique<CDrawDoc>();
  doc->OnNewDocument();
  for (const CRect& rc : cells) {
    PolyNode nodes[5];
    MakeRectPath(nodes, rc.left, rc.top, rc.right, rc.bottom);
    doc->Add(new CObjPoly(nodes, 5));
  }
  ASSERT_TRUE(doc->OnSaveDocument(path.string().c_str()));
}

class PrintTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet = program.Root() / "sheet.vrd";
    WriteTemplate(sheet, SheetCells());
    doc = program.NewDrawing();
    view = LabelProgram::ViewOf(doc);
    ASSERT_NE(view, nullptr);
    doc->m_templatePath = sheet.string();
    SetTable(6);
  }
  // The view's table: n cells, all printed, numbered down the columns of the sheet.
  void SetTable(int n) {
    view->m_pLabelCells = std::make_unique<LabelCell[]>(static_cast<size_t>(n));
    view->m_nLabelCells = n;
    const DWORD down[] = {1, 4, 2, 5, 3, 6};
    for (int k = 0; k < n; ++k) view->m_pLabelCells[k] = {k < 6 ? down[k] : 0, 1};
    view->m_nPrintedCells = n;
    view->m_nCellOrder = 0;
  }
  std::vector<DWORD> TableOrders() const {
    std::vector<DWORD> orders;
    for (int k = 0; k < view->m_nLabelCells; ++k) orders.push_back(view->m_pLabelCells[k].m_nOrder);
    return orders;
  }
  std::vector<DWORD> TableFlags() const {
    std::vector<DWORD> flags;
    for (int k = 0; k < view->m_nLabelCells; ++k) flags.push_back(view->m_pLabelCells[k].m_bPrint);
    return flags;
  }
  static std::vector<DWORD> Orders(D* d) {
    std::vector<DWORD> orders;
    for (int k = 0; k < d->m_wndSheet.m_nCells; ++k) orders.push_back(d->m_wndSheet.m_pCells[k].m_nOrder);
    return orders;
  }
  static void Click(D* d, UINT id) { static_cast<CButton*>(d->GetDlgItem(static_cast<int>(id)))->Click(); }
  static bool Checked(D* d, UINT id) { return d->IsDlgButtonChecked(static_cast<int>(id)) != 0; }
  static void ClickCell(D* d, int k) {
    d->m_wndSheet.OnLButtonDown(0, d->m_wndSheet.m_pCells[k].m_rect.CenterPoint());
  }
  // The dialog run by the label bar's template command, the hook acting in it.
  void RunCommand(const std::function<void(D*)>& act) {
    vel::DialogHook hook(D::IDD, [&](CWnd* w) {
      auto* d = static_cast<D*>(w);
      vel::PresentNow(&d->m_wndSheet);  // the first paint lays the template out
      act(d);
      if (!d->IsEnded()) d->EndDialog(IDCANCEL);
    });
    program.main->m_wndLabelBar.m_pView = view;
    program.main->m_wndLabelBar.OnTemplateEdit();
  }

  LabelProgram program;
  std::filesystem::path sheet;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
};

TEST_F(PrintTemplate, ShowsTheTemplatePagesCellsPrintedInYellowAndAClickTurnsOneWhiteAndRenumbers) {
  WriteProfileInt("Template Setting", "m_bShowOrder", 1);
  int opened = 0;
  vel::DialogHook hook(D::IDD, [&](CWnd* w) {
    ++opened;
    auto* d = static_cast<D*>(w);
    EXPECT_EQ(d->GetWindowText(), "印刷ﾃﾝﾌﾟﾚｰﾄ設定");
    EXPECT_EQ(d->GetDlgItemText(static_cast<int>(D::IDC_TEMPLATE_NAME)), "sheet");
    EXPECT_TRUE(Checked(d, D::IDC_VERTICAL));
    EXPECT_TRUE(Checked(d, D::IDC_SHOW_ORDER)) << "the stored setting shows the numbers from the start";
    vel::PresentNow(&d->m_wndSheet);
    ASSERT_EQ(d->m_wndSheet.m_nCells, 6);
    EXPECT_EQ(Orders(d), (std::vector<DWORD>{1, 4, 2, 5, 3, 6}));
    const CRect& first = d->m_wndSheet.m_pCells[0].m_rect;
    const CRect& second = d->m_wndSheet.m_pCells[1].m_rect;
    EXPECT_LT(first.right, second.left);
    EXPECT_TRUE(d->m_wndSheet.m_rcPage.PtInRect(first.TopLeft()));
    const CPoint inside = second.CenterPoint();
    EXPECT_EQ(vel::GetBackImagePixel(&d->m_wndSheet, inside.x, inside.y), RGB(255, 255, 0));
    // The number stands at the cell's top left: something dark there while numbers show.
    auto darkNearCorner = [&](const CRect& rc) {
      for (int y = rc.top + 1; y < rc.top + 14; ++y)
        for (int x = rc.left + 2; x < rc.left + 12; ++x)
          if (GetRValue(vel::GetBackImagePixel(&d->m_wndSheet, x, y)) < 100) return true;
      return false;
    };
    EXPECT_TRUE(darkNearCorner(first));

    ClickCell(d, 1);
    EXPECT_EQ(Orders(d), (std::vector<DWORD>{1, 0, 2, 4, 3, 5}));
    vel::PresentNow(&d->m_wndSheet);
    EXPECT_EQ(vel::GetBackImagePixel(&d->m_wndSheet, inside.x, inside.y), RGB(255, 255, 255));
    // Hiding the numbers takes them off the picture.
    Click(d, D::IDC_SHOW_ORDER);
    vel::PresentNow(&d->m_wndSheet);
    EXPECT_FALSE(darkNearCorner(first));
    Click(d, D::IDC_SHOW_ORDER);
    Click(d, IDOK);
  });
  program.main->m_wndLabelBar.m_pView = view;
  program.main->m_wndLabelBar.OnTemplateEdit();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(view->m_nPrintedCells, 5);
  EXPECT_EQ(TableOrders(), (std::vector<DWORD>{1, 0, 2, 4, 3, 5}));
  EXPECT_EQ(TableFlags(), (std::vector<DWORD>{1, 0, 1, 1, 1, 1}));
  EXPECT_EQ(GetProfileInt("Template Setting", "m_bShowOrder", -1), 1);
}

TEST_F(PrintTemplate, TheOrderButtonsNumberAcrossTheRowsAndHiddenNumbersWaitForOk) {
  view->m_nCellOrder = 1;
  RunCommand([&](D* d) {
    EXPECT_TRUE(Checked(d, D::IDC_HORIZONTAL)) << "the view's order";
    EXPECT_FALSE(Checked(d, D::IDC_SHOW_ORDER));
    // With the numbers hidden, clicks change print flags only.
    ClickCell(d, 0);
    ClickCell(d, 5);
    EXPECT_EQ(Orders(d), (std::vector<DWORD>{1, 4, 2, 5, 3, 6}));
    Click(d, D::IDC_VERTICAL);
    EXPECT_EQ(d->m_wndSheet.m_nOrder, 0);
    EXPECT_EQ(Orders(d), (std::vector<DWORD>{1, 4, 2, 5, 3, 6}));
    Click(d, D::IDC_HORIZONTAL);
    Click(d, IDOK);
  });
  // OK numbered the printed cells across the rows.
  EXPECT_EQ(TableOrders(), (std::vector<DWORD>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(TableFlags(), (std::vector<DWORD>{0, 1, 1, 1, 1, 0}));
  EXPECT_EQ(view->m_nPrintedCells, 4);
  EXPECT_EQ(view->m_nCellOrder, 1);
  EXPECT_EQ(GetProfileInt("Template Setting", "m_bShowOrder", -1), 0);

  // Shown numbers follow each order button at once.
  RunCommand([&](D* d) {
    Click(d, D::IDC_SHOW_ORDER);
    EXPECT_EQ(Orders(d), (std::vector<DWORD>{0, 1, 2, 3, 4, 0}));
    Click(d, D::IDC_VERTICAL);
    EXPECT_EQ(Orders(d), (std::vector<DWORD>{0, 3, 1, 4, 2, 0}));
    // Cancel: the view keeps what it had.
  });
  EXPECT_EQ(view->m_nCellOrder, 1);
  EXPECT_EQ(TableOrders(), (std::vector<DWORD>{0, 1, 2, 3, 4, 0}));
}

TEST_F(PrintTemplate, TheCellsPairWithTheViewsTableUpToTheShorterOfTheTwo) {
  // The table knows four of the template's six cells: the two others start not printed, and
  // clicking one in gives the table nothing it has no entry for.
  SetTable(4);
  RunCommand([&](D* d) {
    ASSERT_EQ(d->m_wndSheet.m_nCells, 6);
    EXPECT_EQ(d->m_wndSheet.m_pCells[4].m_bPrint, 0u);
    EXPECT_EQ(d->m_wndSheet.m_pCells[5].m_nOrder, 0u);
    ClickCell(d, 5);
    Click(d, IDOK);
  });
  EXPECT_EQ(view->m_nLabelCells, 4);
  EXPECT_EQ(view->m_nPrintedCells, 4);
  EXPECT_EQ(TableOrders(), (std::vector<DWORD>{1, 3, 2, 4}));

  // A table longer than the template: its entries past the template's cells no longer print.
  SetTable(8);
  RunCommand([&](D* d) { Click(d, IDOK); });
  EXPECT_EQ(view->m_nPrintedCells, 6);
  EXPECT_EQ(TableOrders(), (std::vector<DWORD>{1, 4, 2, 5, 3, 6, 0, 0}));
  EXPECT_EQ(TableFlags(), (std::vector<DWORD>{1, 1, 1, 1, 1, 1, 0, 0}));

  // A template that does not open: the opening says so once, whatever the paints; nothing is
  // laid out, and OK leaves no cell printing.
  doc->m_templatePath = (program.Root() / "gone.vrd").string();
  SetTable(6);
  vel::MessageBoxScript boxes({IDOK});
  RunCommand([&](D* d) {
    vel::PresentNow(&d->m_wndSheet);
    EXPECT_EQ(d->m_wndSheet.m_nCells, 0);
    Click(d, IDOK);
  });
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(view->m_nPrintedCells, 0);
  EXPECT_EQ(TableFlags(), (std::vector<DWORD>(6, 0)));
}

TEST_F(PrintTemplate, TheCommandIsOfferedWithATemplateAndTheLabelBarAndAnEmptyPathCancels) {
  auto enabled = [&] {
    CCmdUI ui;
    ui.m_nID = 33313;
    program.main->RunCmdUIUpdate(ui, TRUE);
    return program.main->GetLastCommandState(33313);
  };
  CLabelToolBar& bar = program.main->m_wndLabelBar;
  program.main->ShowControlBar(&bar, TRUE, FALSE);
  EXPECT_TRUE(enabled());
  program.main->ShowControlBar(&bar, FALSE, FALSE);
  EXPECT_FALSE(enabled()) << "the label bar hidden";
  program.main->ShowControlBar(&bar, TRUE, FALSE);
  doc->m_templatePath.clear();
  EXPECT_FALSE(enabled()) << "no template";

  // Run anyway, the dialog closes at once as cancelled.
  int opened = 0;
  vel::DialogHook hook(D::IDD, [&](CWnd*) { ++opened; });
  bar.m_pView = view;
  bar.OnTemplateEdit();
  EXPECT_EQ(view->m_nPrintedCells, 6);
  EXPECT_EQ(TableOrders(), (std::vector<DWORD>{1, 4, 2, 5, 3, 6}));
}

}  // namespace
