// The drawing editor's print dialog: how it opens, the margins it keeps per printer in
// "Printer.ini", the sheets of an actual-size print chosen in its preview, what it hands the
// view, and jobs it sets up printed to a PDF file and to a CUPS queue (a private cupsd).
#include "dialogs/exchange/file_print_preview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "model/draw_doc.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/printers.h"
#include "platform/framework/system_printer.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"
#include "tests/common/pdf_page.h"
#include "tests/common/private_cups.h"
#include "tests/common/running_app.h"
#include "view/draw_view.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;
using P = CFilePrintPreview;
using vel::test::PrivateCups;

class PrintDialog : public ::testing::Test {
 protected:
  // A document of pages of the work size, each holding a rectangle near its top left.
  void Open(int pages, CSize work = CSize(210000, 297000)) {
    const auto path = folders.Root() / "print.vrd";
    stest::WriteDrawing(path, pages);
    run = std::make_unique<RunningApp>(std::vector<std::string>{path.string()});
    ASSERT_TRUE(run->started);
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    doc->m_workSize = work;
    vel::ForgetPrinterSettings();
  }
  void TearDown() override { run.reset(); }

  // A print job with the program's dialog in the framework's place, as the view's preparation
  // sets it up.
  std::unique_ptr<CPrintInfo> Job() {
    auto info = std::make_unique<CPrintInfo>();
    delete info->m_pPD;
    auto* dlg = new CFilePrintPreview(FALSE, PD_COLLATE, view);
    dlg->m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    dlg->m_pd.lpPrintTemplateName = MAKEINTRESOURCE(P::IDD);
    dlg->m_pd.nMinPage = 1;
    dlg->m_pd.nMaxPage = static_cast<WORD>(doc->GetPageCount());
    dlg->m_pd.nCopies = 1;
    dlg->m_pPrintInfo = info.get();
    info->m_pPD = dlg;
    view->m_tileFlags.clear();
    return info;
  }

  // Clicks a control of the dialog as the user does (near its left end, where a radio button's
  // or check box's mark is).
  static void Click(CWnd* pDialog, UINT nID) {
    CWnd* c = pDialog->GetDlgItem(nID);
    ASSERT_NE(c, nullptr);
    CRect rc;
    c->GetClientRect(&rc);
    const CPoint at(std::min<LONG>(rc.left + 8, rc.CenterPoint().x), rc.CenterPoint().y);
    vel::SimulateMouseDown(c, vel::MouseButton::Left, at);
    vel::SimulateMouseUp(c, vel::MouseButton::Left, at);
  }

  static std::string IniText(const ProgramFolders& f) {
    return vel::test::ReadFileBytes(f.ProgramFolder() / "Printer.ini");
  }

  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
  CDrawView* view = nullptr;
  CDrawDoc* doc = nullptr;
};

TEST_F(PrintDialog, ItAlwaysOpensPortraitWithoutItsPreviewAndTheOptionsOfTheProfile) {
  Open(1);
  WriteProfileInt("PrintPreview", "Landscape", 1);
  WriteProfileInt("PrintPreview", "Preview", 1);
  WriteProfileInt("PrintPreview", "Print PageNo", 1);
  for (int round = 0; round < 2; ++round) {
    auto info = Job();
    auto* dlg = static_cast<P*>(info->m_pPD);
    int calls = 0;
    vel::DialogHook hook(P::IDD, [&](CWnd* pDialog) {
      ++calls;
      EXPECT_TRUE(pDialog->IsDlgButtonChecked(P::IDC_PORTRAIT));
      EXPECT_TRUE(pDialog->IsDlgButtonChecked(P::IDC_FIT_TO_PAPER));
      EXPECT_TRUE(pDialog->IsDlgButtonChecked(P::IDC_PAGE_NUMBERS));
      EXPECT_FALSE(pDialog->IsDlgButtonChecked(P::IDC_GUIDE_LINES));
      EXPECT_FALSE(dlg->m_bPreviewOpen);
      CRect rc;
      pDialog->GetWindowRect(&rc);
      EXPECT_EQ(rc.Width(), dlg->m_nCollapsedWidth);
      EXPECT_LT(dlg->m_nCollapsedWidth, dlg->m_nExpandedWidth);
      EXPECT_FALSE(pDialog->GetDlgItem(P::IDC_MARGIN_X)->IsWindowEnabled());
      // The preview opens to the right, and closes again.
      Click(pDialog, P::IDC_PREVIEW_BUTTON);
      pDialog->GetWindowRect(&rc);
      EXPECT_EQ(rc.Width(), dlg->m_nExpandedWidth);
      Click(pDialog, P::IDC_PAGE_NUMBERS);  // written at once
      EXPECT_EQ(GetProfileInt("PrintPreview", "Print PageNo", 9), 0u);
      Click(pDialog, P::IDC_PAGE_NUMBERS);
      Click(pDialog, IDCANCEL);
    });
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(view->m_bPrintPageNo);
    EXPECT_TRUE(view->m_tileFlags.empty());  // Cancel leaves the view without a choice of sheets
  }
}

TEST_F(PrintDialog, MarginsAreKeptPerPrinterInPrinterIni) {
  Open(1);
  EXPECT_EQ(P::MarginKey("P1", 'X'), "P1X");
  EXPECT_EQ(P::MarginKey("a=b;[c] ", 'Y'), "a%3Db%3B%5Bc%5D%20Y");  // what a key cannot hold
  {
    auto info = Job();
    vel::DialogHook hook(P::IDD, [&](CWnd* pDialog) {
      pDialog->SetDlgItemText(P::IDC_MARGIN_X, "1.5");
      pDialog->SetDlgItemText(P::IDC_MARGIN_Y, "-2");
      Click(pDialog, IDOK);
    });
    EXPECT_EQ(info->m_pPD->DoModal(), IDOK);
  }
  const std::string ini = IniText(folders);
  EXPECT_NE(ini.find("[MARGIN]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("PDF fileX=1500"), std::string::npos) << ini;
  EXPECT_NE(ini.find("PDF fileY=-2000"), std::string::npos) << ini;
  // The next opening shows them again.
  auto info = Job();
  std::string shownX, shownY;
  vel::DialogHook hook(P::IDD, [&](CWnd* pDialog) {
    shownX = pDialog->GetDlgItemText(P::IDC_MARGIN_X);
    shownY = pDialog->GetDlgItemText(P::IDC_MARGIN_Y);
    Click(pDialog, IDCANCEL);
  });
  info->m_pPD->DoModal();
  EXPECT_EQ(shownX, "1.5");
  EXPECT_EQ(shownY, "-2");
}

TEST_F(PrintDialog, AtActualSizeTheSheetsTheDrawingTouchesAreChosenAndClicksToggleThem) {
  // An A3 page on the PDF file's A4 sheet: 2 x 2 sheets, the rectangle only on the top left one.
  Open(1, CSize(297000, 420000));
  auto info = Job();
  auto* dlg = static_cast<P*>(info->m_pPD);
  COLORREF chosen = 0, unchosen = 0;
  vel::DialogHook hook(P::IDD, [&](CWnd* pDialog) {
    Click(pDialog, P::IDC_ACTUAL_SIZE);
    EXPECT_TRUE(dlg->m_bPreviewOpen);  // choosing the actual size opens the preview
    CWnd* pane = pDialog->GetDlgItem(P::IDC_PREVIEW_PANE);
    vel::PresentNow(pane);
    EXPECT_EQ(dlg->m_nSheetsAcross, 2);
    EXPECT_EQ(dlg->m_nSheetsDown, 2);
    EXPECT_EQ(dlg->m_sheets, (std::vector<int>{1, 0, 0, 0}));
    const CRect r = dlg->m_rcPreviewPaper;
    const CPoint bottomRight(r.left + r.Width() * 3 / 4, r.top + r.Height() * 3 / 4);
    const CPoint topRight(r.left + r.Width() * 3 / 4, r.top + r.Height() / 4 + 10);
    chosen = vel::GetBackImagePixel(pane, r.left + r.Width() / 4, r.top + r.Height() / 2 - 10);
    unchosen = vel::GetBackImagePixel(pane, topRight.x, topRight.y);
    vel::SimulateMouseDown(pane, vel::MouseButton::Left, bottomRight);
    EXPECT_EQ(dlg->m_sheets, (std::vector<int>{1, 0, 0, 1}));
    // A click on the grey border changes nothing.
    vel::SimulateMouseDown(pane, vel::MouseButton::Left, CPoint(r.left - 2, r.top + 5));
    EXPECT_EQ(dlg->m_sheets, (std::vector<int>{1, 0, 0, 1}));
    Click(pDialog, IDOK);
  });
  vel::FileDialogChooser file([&](const vel::FileDialogRequest&) {
    return vel::FileDialogAnswer{IDOK, (folders.Root() / "sheets.pdf").string(), 0};
  });
  ASSERT_TRUE(vel::RunPrintDialog(info.get(), view));
  EXPECT_EQ(chosen, RGB(255, 255, 255));
  EXPECT_EQ(unchosen, RGB(191, 191, 191));  // a sheet left out is darkened
  EXPECT_TRUE(view->m_printMapper.m_bClip);
  EXPECT_EQ(view->m_tileFlags, (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(view->m_nTileColumns, 2);
  EXPECT_EQ(view->m_nTileRows, 2);
  EXPECT_EQ(view->m_printMapper.m_sheetsPerPage, 2);
  EXPECT_EQ(view->m_printMapper.m_sheetOffsetX, 0);  // margins count only with a template
}

// Prints the job the dialog set up, as the view's print command does after its dialog.
bool PrintJob(CDrawView* view, CPrintInfo& info) {
  CDC dc;
  if (!info.m_printerName.empty()) {
    if (!vel::CreateSystemPrinterDC(dc, info.m_printerName, info.m_printer, info.m_nCopies)) return false;
  } else if (!dc.CreatePdfPrinterDC(info.m_printer)) {
    return false;
  }
  if (dc.StartDoc("print test") <= 0) return false;
  const BOOL ok = vel::RunPrintProtocol(
      view, dc, info, [](CDC& d) { return d.StartPage() > 0; }, [](CDC& d) { return d.EndPage() > 0; });
  return ok && dc.EndDoc() > 0;
}

struct PdfShape {
  int pages = 0;
  int width = 0, height = 0;  // of the first page at 20 dpi
};

PdfShape ReadBack(const std::string& pdf, const vel::test::TempDir& dir) {
  PdfShape shape;
  std::istringstream info(vel::test::Run("pdfinfo '" + pdf + "' 2>/dev/null"));
  std::string line;
  while (std::getline(info, line))
    if (line.rfind("Pages:", 0) == 0) shape.pages = std::stoi(line.substr(6));
  ImgBitmap page;
  if (vel::test::RenderPage(pdf, 1, 20, dir, &page)) {
    shape.width = page.Width;
    shape.height = page.Height;
  }
  return shape;
}

TEST_F(PrintDialog, AJobToAPdfFilePrintsTheCurrentPageLandscape) {
  Open(5);
  doc->SetCurrentPage(2);
  auto info = Job();
  vel::DialogHook hook(P::IDD, [&](CWnd* pDialog) {
    Click(pDialog, P::IDC_LANDSCAPE);
    Click(pDialog, P::IDC_CURRENT_PAGE);
    EXPECT_EQ(pDialog->GetDlgItemText(IDC_PRINT_FROM), "3");
    EXPECT_EQ(pDialog->GetDlgItemText(IDC_PRINT_TO), "3");
    Click(pDialog, IDOK);
  });
  const auto pdf = folders.Root() / "job.pdf";
  vel::FileDialogChooser file([&](const vel::FileDialogRequest&) {
    return vel::FileDialogAnswer{IDOK, pdf.string(), 0};
  });
  ASSERT_TRUE(vel::RunPrintDialog(info.get(), view));
  EXPECT_EQ(info->GetFromPage(), 3u);
  EXPECT_EQ(info->GetToPage(), 3u);
  EXPECT_EQ(GetProfileInt("PrintPreview", "Landscape", 9), 1u);
  ASSERT_TRUE(PrintJob(view, *info));
  vel::test::TempDir dir;
  const PdfShape shape = ReadBack(pdf.string(), dir);
  EXPECT_EQ(shape.pages, 1);
  EXPECT_GT(shape.width, shape.height);  // the sheet lies landscape
  EXPECT_NEAR(shape.width, 297 * 20 / 25.4, 2);
}

// A preview is drawn on the screen: OK on the PDF printer asks for no file to write.
TEST_F(PrintDialog, APreviewToThePdfPrinterAsksForNoFile) {
  Open(2);
  auto info = Job();
  info->m_bPreview = TRUE;
  vel::DialogHook hook(P::IDD, [&](CWnd* pDialog) { Click(pDialog, IDOK); });
  int asked = 0;
  vel::FileDialogChooser file([&](const vel::FileDialogRequest&) {
    ++asked;
    return vel::FileDialogAnswer{IDCANCEL, std::string(), 0};
  });
  EXPECT_TRUE(vel::RunPrintDialog(info.get(), view));
  EXPECT_EQ(asked, 0);
}

// The server is named before the program first asks for printers (ctest runs each test in a
// process of its own).
TEST_F(PrintDialog, TheSameJobGoesToACupsQueueThroughTheSystemsPrinting) {
  PrivateCups cups;
  if (!cups.Running()) GTEST_SKIP() << "cupsd could not be started (install cups-daemon)";
  ASSERT_TRUE(cups.AddQueue("vdqueue"));
  vel::test::ScopedEnv server("CUPS_SERVER", cups.Server());
  Open(2);
  auto info = Job();
  vel::DialogHook hook(P::IDD, [&](CWnd* pDialog) {
    auto* printers = dynamic_cast<CComboBox*>(pDialog->GetDlgItem(IDC_PRINT_PRINTER));
    ASSERT_NE(printers, nullptr);
    const int index = printers->FindStringExact(-1, "vdqueue");
    ASSERT_GE(index, 0) << "the dialog lists the CUPS printers";
    ASSERT_GE(printers->FindStringExact(-1, vel::kPdfPrinterName), 0);
    printers->ChooseItem(index);
    vel::ProcessPendingMessages();
    Click(pDialog, IDOK);
  });
  ASSERT_TRUE(vel::RunPrintDialog(info.get(), view));
  EXPECT_EQ(info->m_printerName, "vdqueue");
  ASSERT_TRUE(PrintJob(view, *info));
  for (int i = 0; i < 200 && !std::filesystem::exists(cups.Output()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(cups.Output())) << cups.Log();
  vel::test::TempDir dir;
  const PdfShape shape = ReadBack(cups.Output().string(), dir);
  EXPECT_EQ(shape.pages, 2);
  EXPECT_LT(shape.width, shape.height);
  EXPECT_TRUE(IniText(folders).find("vdqueueX=") != std::string::npos);  // its own margins
}

}  // namespace
