// The print dialogs: a program's own print dialog (derived, with its own template and the
// standard control ids) printing a page range to a PDF file; the range and copies checked; the
// printer's properties and the print setup with their paper codes and orientation; the preview's
// entry points and preview contexts; and printing from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/command_line_info.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/view.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/preview_dc.h"
#include "tests/common/pdf_page.h"
#include "tests/common/test_env.h"
#include "tests/platform/framework_fixture.h"

namespace {

using vel::test::TempDir;

constexpr UINT IDD_OWN_PRINT = 7811;
constexpr UINT IDC_PORTRAIT = 1859;
constexpr UINT IDC_LANDSCAPE = 1855;
constexpr UINT IDC_PAGE_NUMBERS = 1829;
// A private message the dialog posts to itself; see OnPrinterPicked.
constexpr UINT WM_PRINTER_CHANGED = WM_USER + 10;

// Page n takes entry n - 1. The colours differ clearly, so the centre of a rendered page tells
// which page it is.
const COLORREF kPageColors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(200, 150, 0),
                                RGB(0, 150, 200)};

// The program's template: the standard ids the framework drives, and controls of its own.
void RegisterOwnPrintTemplate() {
  // Order and WS_GROUP matter here. DDX_Radio starts at the portrait button and numbers the radios
  // that follow until the next WS_GROUP, so portrait is 0 and landscape is 1 although their ids
  // run the other way. The group style on the page number box ends that set, and the one on the
  // first range radio starts a separate choice.
  RegisterDialogTemplate(
      IDD_OWN_PRINT,
      {"印刷",
       300,
       170,
       {
           {ControlKind::ComboBox, IDC_PRINT_PRINTER, "", 60, 10, 150, 100, CBS_DROPDOWNLIST},
           {ControlKind::PushButton, IDC_PRINT_PROPERTIES, "ﾌﾟﾛﾊﾟﾃｨ", 220, 10, 60, 14},
           {ControlKind::Static, IDC_PRINT_STATUS, "", 60, 28, 150, 8},
           {ControlKind::Static, IDC_PRINT_WHERE, "", 60, 38, 150, 8},
           {ControlKind::CheckBox, IDC_PRINT_TO_FILE, "ﾌｧｲﾙへ出力(&F)", 220, 30, 70, 10},
           {ControlKind::RadioButton, IDC_PORTRAIT, "縦(&P)", 10, 56, 50, 10, WS_GROUP},
           {ControlKind::RadioButton, IDC_LANDSCAPE, "横(&L)", 10, 68, 50, 10},
           {ControlKind::CheckBox, IDC_PAGE_NUMBERS, "ﾍﾟｰｼﾞ番号を印刷", 10, 84, 80, 10, WS_GROUP},
           {ControlKind::Edit, IDC_PRINT_COPIES, "", 160, 56, 30, 12},
           {ControlKind::RadioButton, IDC_PRINT_ALL, "全てのﾍﾟｰｼﾞ(&E)", 160, 76, 80, 10, WS_GROUP},
           {ControlKind::RadioButton, IDC_PRINT_PAGES, "ﾍﾟｰｼﾞ指定(&P)", 160, 88, 80, 10},
           {ControlKind::RadioButton, IDC_PRINT_SELECTION, "現在のﾍﾟｰｼﾞ(&C)", 160, 100, 80, 10},
           {ControlKind::Edit, IDC_PRINT_FROM, "", 160, 114, 30, 12, WS_GROUP},
           {ControlKind::Static, 1090, "から", 194, 116, 16, 8},
           {ControlKind::Edit, IDC_PRINT_TO, "", 212, 114, 30, 12},
           {ControlKind::DefPushButton, IDOK, "印刷(&P)", 180, 150, 50, 14, WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 236, 150, 50, 14},
       }});
}

// A program's print dialog: its own orientation radios and option, the framework's printer,
// properties, copies and range.
class OwnPrintDialog : public CPrintDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  OwnPrintDialog(BOOL setup, DWORD flags, CWnd* parent) : CPrintDialog(setup, flags, parent) {}
  // 0 is portrait and 1 landscape. It is -1 until OnInitDialog has set it, and DoDataExchange
  // leaves the radios alone that long.
  int m_nOrientation = -1;
  BOOL m_bPageNumbers = FALSE;
  std::vector<std::string> printerChanges;  // the device as the program's own handler sees it
  int propertiesRuns = 0;

  // The base class runs first, because it fills in the printer record whose orientation is then
  // overwritten. Without a record there is nothing to set, so the method returns early. The
  // closing UpdateData moves the new value into the radios.
  BOOL OnInitDialog() override {
    CPrintDialog::OnInitDialog();
    if (m_pd.hDevMode == nullptr) return FALSE;
    m_pd.hDevMode->dmOrientation = DMORIENT_PORTRAIT;  // the dialog always opens in portrait
    m_nOrientation = 0;
    UpdateData(FALSE);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CPrintDialog::DoDataExchange(pDX);
    // The base OnInitDialog already runs a data exchange, at which point the orientation is still
    // -1 and matches no button.
    if (m_nOrientation >= 0) DDX_Radio(pDX, IDC_PORTRAIT, m_nOrientation);
    DDX_Check(pDX, IDC_PAGE_NUMBERS, m_bPageNumbers);
  }
  // The controls are read first, and a failed exchange keeps the dialog open. The orientation has
  // to be in the printer record before the base class accepts the dialog, since the job is set up
  // from that record.
  void OnOK() override {
    if (!UpdateData(TRUE)) return;
    m_pd.hDevMode->dmOrientation = m_nOrientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    CPrintDialog::OnOK();
  }
  // Posts instead of reading the device at once. The message is handled after the current
  // notification is finished, when the framework has also taken over the newly chosen printer, so
  // GetDeviceName then gives the new name.
  void OnPrinterPicked() { PostMessage(WM_PRINTER_CHANGED); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PRINTER_CHANGED) {
      printerChanges.push_back(GetDeviceName());
      return 0;
    }
    return CPrintDialog::WindowProc(message, wParam, lParam);
  }
  // Counts each press, even a cancelled one. Only when the properties were accepted is the
  // orientation copied from the printer record to the radios. Without that copy OnOK would write
  // the old radio value over the new choice.
  void OnProperties() {
    ++propertiesRuns;
    if (!OnPrinterProperties()) return;
    m_nOrientation = m_pd.hDevMode->dmOrientation == DMORIENT_LANDSCAPE ? 1 : 0;
    UpdateData(FALSE);
  }
};

// The entries here are found before those of CPrintDialog. For that reason OnProperties calls
// OnPrinterProperties itself to open the framework's properties dialog.
VEL_BEGIN_COMMAND_TABLE(OwnPrintDialog, CPrintDialog)
VEL_ON_CBN_SELCHANGE(IDC_PRINT_PRINTER, OnPrinterPicked)
VEL_ON_COMMAND(IDC_PRINT_PROPERTIES, OnProperties)
VEL_END_COMMAND_TABLE()

// A document of five pages, each one colour, printed through the program's own dialog.
class FivePageView : public CView {
 public:
  // When false, the print dialog that CPrintInfo brings along stays in use, as the preview test
  // needs.
  bool ownDialog = true;
  std::vector<UINT> printed;
  std::vector<bool> previewContexts;
  std::vector<std::string> calls;
  // Points to the dialog owned by the CPrintInfo of the job, so it may be read only while that
  // object lives. The tests that look at it keep their own CPrintInfo on the stack.
  OwnPrintDialog* dialog = nullptr;
  // Nothing to draw here, because OnPrint below paints the pages itself and does not call the base
  // class.
  void OnDraw(CDC*) override {}
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    if (ownDialog) {
      // CPrintInfo owns its dialog, so the one it came with is deleted before the pointer is
      // replaced. The new one passes to the same owner.
      delete pInfo->m_pPD;
      dialog = new OwnPrintDialog(FALSE, PD_COLLATE, this);
      pInfo->m_pPD = dialog;
      // The flag and the template name belong together: the flag makes the dialog use the named
      // template, and MAKEINTRESOURCE carries the number in the pointer argument.
      dialog->m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
      dialog->m_pd.lpPrintTemplateName = MAKEINTRESOURCE(IDD_OWN_PRINT);
    }
    // The page limits are set before DoPreparePrinting, which shows the dialog. They fill its from
    // and to fields with 1 and 5 and are the bounds for the range check.
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(5);
    pInfo->m_strPageDesc = "%2d-%2d";
    return DoPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printed.push_back(pInfo->m_nCurPage);
    previewContexts.push_back(dynamic_cast<CPreviewDC*>(pDC) != nullptr);
    CRect r = pInfo->m_rectDraw;
    // Takes a tenth off every side, so a drawing area 1000 wide keeps 800 in the middle. The page
    // centre, where the colour is measured, stays covered.
    r.DeflateRect(r.Width() / 10, r.Height() / 10);
    CBrush brush(kPageColors[(pInfo->m_nCurPage - 1) % 5]);
    pDC->FillRect(&r, &brush);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("end printing"); }
  // Logs before and after the base call. OnEndPrinting is called from within the base class, so
  // its entry lands between the two and the order of the log shows the nesting.
  void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override {
    calls.push_back(std::string("end preview") + (pInfo->m_bPreview ? " of a preview" : "") +
                    (dynamic_cast<CPreviewDC*>(pDC) ? " on its context" : ""));
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
    calls.push_back("bars shown again");
  }
};

class PrintDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Printer settings outlive a dialog and are kept per printer. They are forgotten before and
    // after each test, or the A5 chosen in one would be the starting paper of the next.
    vel::ForgetPrinterSettings();
    RegisterOwnPrintTemplate();
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    view = new FivePageView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 1));
  }
  void TearDown() override { vel::ForgetPrinterSettings(); }
  std::string Pdf(const std::string& name) { return (dir / name).string(); }
  CWnd host;
  FivePageView* view = nullptr;
  TempDir dir;
};

// The search covers the whole list because it starts at -1. A name that is absent gives a negative
// index, which is what the callers test for.
int IndexOf(CComboBox* combo, const std::string& text) { return combo->FindStringExact(-1, text.c_str()); }

// What pdfinfo says of a file: its number of pages and its page size in points, rounded.
struct PdfFacts {
  int pages = 0;
  int width = 0, height = 0;
};
// Values that are not found stay 0, so a missing or unreadable file fails the comparisons of the
// tests. The offsets 6 and 10 skip the labels "Pages:" and "Page size:". Adding 0.5 before the
// cast rounds: 841.89 becomes 842.
PdfFacts ReadPdf(const std::string& pdf) {
  PdfFacts f;
  const std::string info = vel::test::Run("pdfinfo '" + pdf + "' 2>/dev/null");
  if (size_t at = info.find("Pages:"); at != std::string::npos) f.pages = std::atoi(info.c_str() + at + 6);
  if (size_t at = info.find("Page size:"); at != std::string::npos) {
    double w = 0, h = 0;
    if (std::sscanf(info.c_str() + at + 10, "%lf x %lf", &w, &h) == 2) {
      f.width = static_cast<int>(w + 0.5);
      f.height = static_cast<int>(h + 0.5);
    }
  }
  return f;
}

TEST_F(PrintDialogs, AProgramsOwnDialogPrintsAPageRangeToAPdfFile) {
  const std::string pdf = Pdf("range.pdf");
  // The hook plays the user and runs while the modal dialog is open inside PrintDocument. A failed
  // ASSERT in it leaves only this function, not the test.
  vel::DialogHook hook(IDD_OWN_PRINT, [&](CWnd* dlg) {
    auto* printers = dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_PRINT_PRINTER));
    ASSERT_NE(printers, nullptr);
    EXPECT_GE(IndexOf(printers, vel::kPdfPrinterName), 0) << "the PDF file is always there";
    // ChooseItem acts like a user's choice and sends the selection notification. OnPrinterPicked
    // depends on that notification.
    printers->ChooseItem(IndexOf(printers, vel::kPdfPrinterName));
    EXPECT_EQ(dlg->GetDlgItemText(IDC_PRINT_WHERE), "PDF ファイル");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_PRINT_FROM), "1") << "the dialog opens on the whole document";
    EXPECT_EQ(dlg->GetDlgItemText(IDC_PRINT_TO), "5");
    EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_PORTRAIT));
    EXPECT_TRUE(dlg->GetDlgItem(IDC_PRINT_SELECTION)->IsWindowEnabled()) << "no PD_NOSELECTION";
    dynamic_cast<CButton*>(dlg->GetDlgItem(IDC_LANDSCAPE))->Click();
    dynamic_cast<CButton*>(dlg->GetDlgItem(IDC_PRINT_PAGES))->Click();
    dlg->SetDlgItemText(IDC_PRINT_FROM, "2");
    dlg->SetDlgItemText(IDC_PRINT_TO, "4");
    dlg->SetDlgItemText(IDC_PRINT_COPIES, "1");
    // The posted WM_PRINTER_CHANGED has to be delivered while the dialog still exists. Without
    // this step IDOK would close it first and printerChanges would be empty.
    vel::ProcessPendingMessages();  // the program's own handler of the printer list has run by now
    dlg->SendMessage(WM_COMMAND, IDOK);
  });
  // Answers the question for the output file. It must be a save dialog, hence the check that it is
  // not an opening one.
  vel::FileDialogChooser files([&](const vel::FileDialogRequest& req) {
    EXPECT_FALSE(req.open);
    return vel::FileDialogAnswer{IDOK, pdf};
  });
  // Declared outside the call so that the dialog it owns can still be examined after printing.
  CPrintInfo info;
  ASSERT_TRUE(view->PrintDocument(&info));
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(files.Calls(), 1);
  // The framework followed the printer before the program's handler looked at it.
  ASSERT_NE(info.m_pPD, nullptr);
  EXPECT_EQ(view->dialog->printerChanges, std::vector<std::string>{vel::kPdfPrinterName});
  EXPECT_EQ(info.m_pPD->GetDeviceName(), vel::kPdfPrinterName);
  EXPECT_EQ(info.m_pPD->GetPortName(), "FILE:");
  EXPECT_TRUE(info.m_pPD->PrintRange());
  EXPECT_TRUE(info.m_pPD->PrintCollate());
  EXPECT_EQ(info.m_pPD->GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(view->printed, (std::vector<UINT>{2, 3, 4}));

  const PdfFacts facts = ReadPdf(pdf);
  EXPECT_EQ(facts.pages, 3);
  // 297 mm / 25.4 * 72 gives 841.9 points and 210 mm gives 595.3, rounded to 842 and 595.
  EXPECT_EQ(facts.width, 842) << "A4 landscape";
  EXPECT_EQ(facts.height, 595);
  for (int page = 1; page <= 3; ++page) {
    ImgBitmap image;
    ASSERT_TRUE(vel::test::RenderPage(pdf, page, 20, dir, &image)) << page;
    COLORREF centre = 0;
    ImgGetPixelColor(image, image.Height / 2, image.Width / 2, &centre);
    // Page 1 of the file is page 2 of the document, whose colour is entry 1, so the file's page
    // number serves as the index without subtracting one.
    const COLORREF want = kPageColors[page];  // pages 2 to 4 of the document
    EXPECT_NEAR(GetRValue(centre), GetRValue(want), 40) << page;
    EXPECT_NEAR(GetGValue(centre), GetGValue(want), 40) << page;
    EXPECT_NEAR(GetBValue(centre), GetBValue(want), 40) << page;
    EXPECT_GT(image.Width, image.Height) << "landscape";
  }
}

TEST_F(PrintDialogs, TheRangeAndCopiesAreCheckedAndCancelPrintsNothing) {
  int attempts = 0;
  // One answer for each of the two refusals below. The test later checks that exactly two boxes
  // were shown.
  vel::MessageBoxScript script({IDOK, IDOK});
  vel::DialogHook hook(IDD_OWN_PRINT, [&](CWnd* dlg) {
    auto* printers = dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_PRINT_PRINTER));
    printers->ChooseItem(IndexOf(printers, vel::kPdfPrinterName));
    dynamic_cast<CButton*>(dlg->GetDlgItem(IDC_PRINT_PAGES))->Click();
    dlg->SetDlgItemText(IDC_PRINT_FROM, "4");
    dlg->SetDlgItemText(IDC_PRINT_TO, "2");
    dlg->SendMessage(WM_COMMAND, IDOK);  // backwards: refused, the dialog stays
    // Adds one only if the dialog is still open after IDOK, so the final count of 2 means both
    // ranges were refused.
    attempts += dynamic_cast<CDialog*>(dlg)->IsEnded() ? 0 : 1;
    // The from field still holds 4, so the second range is 4 to 9: in the right order, but beyond
    // the document's five pages.
    dlg->SetDlgItemText(IDC_PRINT_TO, "9");
    dlg->SendMessage(WM_COMMAND, IDOK);  // past the last page
    attempts += dynamic_cast<CDialog*>(dlg)->IsEnded() ? 0 : 1;
    dlg->SendMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_FALSE(view->PrintDocument(nullptr));
  EXPECT_EQ(attempts, 2);
  // Stops the test here if no box came up, as the next line reads the first entry.
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].text, "ページ範囲は 1 から 5 の間で指定してください。");
  EXPECT_TRUE(view->printed.empty());
}

TEST_F(PrintDialogs, PropertiesSetThePaperAndOrientationAndArePerPrinter) {
  // This hook has to exist before printing starts, because the properties dialog opens from inside
  // the program's print dialog, while the second hook is still running.
  vel::DialogHook properties(IDD_PRINTER_PROPERTIES, [](CWnd* dlg) {
    auto* paper = dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_PRINT_PAPER));
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetLBText(paper->GetCurSel()), "A4");
    std::vector<std::string> names;
    for (int i = 0; i < paper->GetCount(); ++i) names.push_back(paper->GetLBText(i));
    EXPECT_EQ(names, (std::vector<std::string>{"A3", "A4", "A5", "B4 (JIS)", "B5 (JIS)", "レター", "リーガル",
                                               "はがき"}));
    paper->ChooseItem(paper->FindStringExact(-1, "A5"));
    // The control id means something else in this dialog: here it is the landscape radio, while in
    // the print dialog it stands for the current page.
    dynamic_cast<CButton*>(dlg->GetDlgItem(IDC_PRINT_SELECTION))->Click();  // landscape
    dlg->SendMessage(WM_COMMAND, IDOK);
  });
  const std::string pdf = Pdf("a5.pdf");
  vel::DialogHook hook(IDD_OWN_PRINT, [&](CWnd* dlg) {
    auto* printers = dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_PRINT_PRINTER));
    printers->ChooseItem(IndexOf(printers, vel::kPdfPrinterName));
    // A button's command carries its id in the low word and the notification code in the high
    // word.
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_PROPERTIES, BN_CLICKED));
    EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_LANDSCAPE)) << "the program read the orientation back";
    dlg->SendMessage(WM_COMMAND, IDOK);
  });
  vel::FileDialogChooser files([&](const vel::FileDialogRequest&) {
    return vel::FileDialogAnswer{IDOK, pdf};
  });
  CPrintInfo info;
  ASSERT_TRUE(view->PrintDocument(&info));
  EXPECT_EQ(view->dialog->propertiesRuns, 1);
  const DEVMODE* dm = info.m_pPD->GetDevMode();
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_A5);
  // Paper sizes are in tenths of a millimetre and stay as for portrait, 148.0 by 210.0 mm, even
  // though the orientation is landscape. Only the finished sheet is turned, as the PDF's 595 by
  // 420 points show.
  EXPECT_EQ(dm->dmPaperWidth, 1480);
  EXPECT_EQ(dm->dmPaperLength, 2100);
  EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(view->printed.size(), 5u) << "all pages";
  EXPECT_EQ(ReadPdf(pdf).width, 595) << "A5 landscape";
  EXPECT_EQ(ReadPdf(pdf).height, 420);
  // The PDF file's settings stay for the next job; another printer keeps its own.
  EXPECT_EQ(vel::JobSettingsOf(vel::kPdfPrinterName).dmPaperSize, DMPAPER_A5);
}

// Needs no window or printer, so it uses no fixture. The sizes in the table are portrait sheets in
// millimetres.
TEST(PaperCodes, TheFrameworksCodesAndTheSheetsTheyMake) {
  struct Case {
    int code;
    double w, h;
  };
  const Case cases[] = {{DMPAPER_LETTER, 215.9, 279.4},
                        {DMPAPER_LEGAL, 215.9, 355.6},
                        {DMPAPER_A3, 297, 420},
                        {DMPAPER_A4, 210, 297},
                        {DMPAPER_A5, 148, 210},
                        {DMPAPER_B4, 257, 364},
                        {DMPAPER_B5, 182, 257},
                        {DMPAPER_JAPANESE_POSTCARD, 100, 148},
                        {27, 110, 220},
                        {20, 104.775, 241.3}};
  for (const Case& c : cases) {
    double w = 0, h = 0;
    ASSERT_TRUE(vel::PaperSizeOfCode(c.code, &w, &h)) << c.code;
    EXPECT_NEAR(w, c.w, 0.01) << c.code;
    EXPECT_NEAR(h, c.h, 0.01) << c.code;
  }
  // Unknown codes are refused without writing a size, so null pointers are accepted here.
  EXPECT_FALSE(vel::PaperSizeOfCode(0, nullptr, nullptr));
  EXPECT_FALSE(vel::PaperSizeOfCode(42, nullptr, nullptr));
  // A size of the printer's own, in tenths of a millimetre, turned for landscape.
  DEVMODE dm;
  dm.dmDeviceName = vel::kPdfPrinterName;
  dm.dmPaperSize = DMPAPER_USER;
  dm.dmPaperWidth = 1000;
  dm.dmPaperLength = 1500;
  dm.dmOrientation = DMORIENT_LANDSCAPE;
  dm.dmPrintQuality = 300;
  PdfPrinterSettings sheet;
  ASSERT_TRUE(vel::SheetOfJobSettings(dm, sheet));
  // 1000 and 1500 tenths are 100 by 150 mm, and landscape swaps them to 150 by 100.
  EXPECT_DOUBLE_EQ(sheet.paperWidthMm, 150);
  EXPECT_DOUBLE_EQ(sheet.paperHeightMm, 100);
  EXPECT_EQ(sheet.dpi, 300);
  dm.dmPaperWidth = 5;
  EXPECT_FALSE(vel::SheetOfJobSettings(dm, sheet)) << "a paper of half a millimetre";
  EXPECT_FALSE(vel::SetPaper(dm, 999));
}

TEST_F(PrintDialogs, ThePrintSetupChoosesTheApplicationsPrinterPaperAndOrientation) {
  // Supplies the application and main frame that the setup command travels through.
  fwtest::Program program;
  vel::DialogHook setup(IDD_PRINT_SETUP, [](CWnd* dlg) {
    auto* printers = dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_PRINT_PRINTER));
    ASSERT_NE(printers, nullptr);
    printers->ChooseItem(IndexOf(printers, vel::kPdfPrinterName));
    EXPECT_EQ(dlg->GetDlgItemText(IDC_PRINT_STATUS), "準備完了");
    // The setup dialog reuses the range ids for its orientation: IDC_PRINT_ALL is portrait and
    // IDC_PRINT_SELECTION landscape.
    EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_PRINT_ALL)) << "portrait shown";
    EXPECT_FALSE(dlg->IsDlgButtonChecked(IDC_PRINT_SELECTION));
    auto* paper = dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_PRINT_PAPER));
    EXPECT_EQ(paper->GetLBText(paper->GetCurSel()), "A4");
    paper->ChooseItem(paper->FindStringExact(-1, "B5 (JIS)"));
    dynamic_cast<CButton*>(dlg->GetDlgItem(IDC_PRINT_SELECTION))->Click();  // landscape
    dlg->SendMessage(WM_COMMAND, IDOK);
  });
  // Command 57606 reaches the application through the main frame.
  program.main->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
  EXPECT_EQ(setup.Calls(), 1);
  const DEVMODE dm = vel::ApplicationPrinter();
  EXPECT_EQ(dm.dmDeviceName, vel::kPdfPrinterName);
  EXPECT_EQ(dm.dmPaperSize, DMPAPER_B5);
  EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
  // New jobs start with it, and the print dialog's record can be filled with it.
  CPrintInfo info;
  // Fills the record without showing any dialog, so the paper can only come from the application's
  // stored choice.
  ASSERT_TRUE(info.m_pPD->GetDefaults());
  EXPECT_EQ(info.m_pPD->GetDevMode()->dmPaperSize, DMPAPER_B5);
  PRINTDLG pd;
  ASSERT_TRUE(program.app.GetPrinterDeviceDefaults(&pd));
  EXPECT_EQ(pd.hDevMode->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(pd.hDevNames->device, vel::kPdfPrinterName);
  // A printer context of the choice answers with the sheet's metrics without any file.
  HDC hdc = info.m_pPD->CreatePrinterDC();
  ASSERT_NE(hdc, nullptr);
  CDC* dc = CDC::FromHandle(hdc);
  EXPECT_TRUE(dc->IsPrinting());
  // Pixels times 25.4 divided by pixels per inch gives millimetres. B5 is 182 by 257 mm, and since
  // landscape is chosen the width is the 257.
  EXPECT_NEAR(dc->GetDeviceCaps(PHYSICALWIDTH) * 25.4 / dc->GetDeviceCaps(LOGPIXELSX), 257, 1);
  EXPECT_NEAR(dc->GetDeviceCaps(PHYSICALHEIGHT) * 25.4 / dc->GetDeviceCaps(LOGPIXELSY), 182, 1);
  EXPECT_TRUE(DeleteDC(hdc));
  EXPECT_FALSE(DeleteDC(hdc)) << "deleted once";
  // An ordinary memory context, not made by CreatePrinterDC. DeleteDC refuses it, and it stays
  // with its CDC object.
  CDC other;
  other.CreateCompatibleDC(nullptr);
  EXPECT_FALSE(DeleteDC(other.GetSafeHdc())) << "only printer contexts the dialog made";
}

TEST_F(PrintDialogs, ThePreviewDrawsOnPreviewContextsAndEndsThroughOnEndPrintPreview) {
  // Starts from the PDF printer's current settings and changes only the paper, then makes the
  // result the application's printer, which the preview lays its pages out for.
  DEVMODE dm = vel::JobSettingsOf(vel::kPdfPrinterName);
  vel::SetPaper(dm, DMPAPER_A5);
  vel::SetApplicationPrinter(dm);
  view->ownDialog = false;
  // The view's command table has no entry for this id, so sending it opens nothing. The preview is
  // started by the direct call below.
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);  // not in the view's table: nothing
  EXPECT_EQ(CPreviewView::ForView(view), nullptr);
  view->OnFilePrintPreview();
  CPreviewView* preview = CPreviewView::ForView(view);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(view->printed, (std::vector<UINT>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(
      std::all_of(view->previewContexts.begin(), view->previewContexts.end(), [](bool b) { return b; }));
  EXPECT_TRUE(view->calls.empty()) << "the job lasts while the preview is shown";
  // The application's printer: A5 at screen size.
  EXPECT_NEAR(preview->GetPreview()->GetPageSize().cx, 148 / 25.4 * 96, 2);
  EXPECT_TRUE(preview->GetPreview()->IsShown());
  // Closing runs the view's OnEndPrintPreview, and the printing job ends only then.
  preview->ClosePreview();
  EXPECT_EQ(view->calls, (std::vector<std::string>{"end preview of a preview on its context", "end printing",
                                                   "bars shown again"}));
  // The queue is emptied before asking again, so a preview whose removal is finished by a pending
  // message is gone too.
  vel::ProcessPendingMessages();
  EXPECT_EQ(CPreviewView::ForView(view), nullptr);

  // A preview that cannot start leaves the state to its caller.
  auto* state = new CPrintPreviewState;
  // CObject is no preview view class, so the start fails. FALSE means that the state was not taken
  // over, and the caller deletes it.
  EXPECT_FALSE(view->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, view, RUNTIME_CLASS(CObject), state));
  delete state;
}

// A document printed from the command line, without the dialog, to the application's printer.
TEST_F(PrintDialogs, TheCommandLinePrintsADocumentAndEnds) {
  fwtest::Program program;
  const std::string doc = (dir / "letter.tst").string();
  {
    // Makes the file that will be printed, then closes the document. The command line therefore
    // has to open it from disk, and the inner block keeps the pointer from being used after the
    // close.
    fwtest::TestDoc* d = program.NewDocument();
    ASSERT_TRUE(d->OnSaveDocument(doc.c_str()));
    d->OnCloseDocument();
  }
  const std::string pdf = Pdf("letter.pdf");
  vel::FileDialogChooser files([&](const vel::FileDialogRequest& req) {
    // The suggested name is the document's full file name with ".pdf" added, so the original
    // extension stays.
    EXPECT_EQ(req.fileName, "letter.tst.pdf");
    return vel::FileDialogAnswer{IDOK, pdf};
  });
  // The first entry is the program's own name, as on a real command line. The stored line is
  // shared state and is emptied again below, so that later tests do not see it.
  vel::SetCommandLine({"veldraw", "-p", doc});
  CCommandLineInfo cmd;
  program.app.ParseCommandLine(cmd);
  // Asserted before the command is run, because any other command would not print and the checks
  // that follow would mean nothing.
  ASSERT_EQ(cmd.m_nShellCommand, CCommandLineInfo::FilePrint);
  EXPECT_FALSE(program.app.ProcessShellCommand(cmd)) << "the program ends after printing";
  vel::SetCommandLine({});
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(ReadPdf(pdf).pages, 1);
  EXPECT_TRUE(program.docTemplate->GetDocuments().empty()) << "the document was closed";
}

}  // namespace
