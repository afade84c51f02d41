/*
 * Runs the print and print setup dialogs and carries the user's choices into a print job. The
 * choices live in m_pd: its settings come from the defaults or a chosen printer, are shown by
 * OnInitDialog and written back by OnOK once the input has passed its checks. CreatePrinterDC
 * turns them into a device context, while RunPrintDialog copies them into a CPrintInfo through
 * TakePrinterOfDialog and asks for a file name when output goes to a file. Many controls are
 * looked up before use, as a program's own template may lack them.
 */
#include "platform/framework/print_dialog.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/document.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/framework/print_info.h"
#include "platform/framework/system_printer.h"
#include "platform/framework/view.h"
#include "platform/gdi/dc.h"

namespace {

vel::PrintDialogChooser* g_chooser = nullptr;

// The printer contexts CreatePrinterDC made, which DeleteDC may delete.
std::set<HDC>& MadePrinterDCs() {
  static std::set<HDC> dcs;
  return dcs;
}

// The template id a record names by number (0 for a name, which the framework's resources do not use).
UINT TemplateId(const char* name) {
  // A number cast to a pointer stays at or below 0xFFFF, so 300 gives 300; an ordinary string's
  // address lies above that and gives 0, which makes DoModal keep the standard template.
  const auto v = reinterpret_cast<uintptr_t>(name);
  return v != 0 && v <= 0xFFFF ? static_cast<UINT>(v) : 0;
}

CComboBox* Combo(CWnd* dlg, UINT id) {
  return dynamic_cast<CComboBox*>(dlg->GetDlgItem(static_cast<int>(id)));
}

void Enable(CWnd* dlg, UINT id, bool on) {
  if (CWnd* c = dlg->GetDlgItem(static_cast<int>(id))) c->EnableWindow(on ? TRUE : FALSE);
}

// The papers of the settings' printer in a combo box, the settings' own chosen.
void FillPaperCombo(CComboBox* combo, const DEVMODE& dm) {
  if (combo == nullptr) return;
  combo->ResetContent();
  int chosen = -1;
  for (const vel::PaperChoice& p : vel::PaperChoices()) {
    const int i = combo->AddString(p.name);
    combo->SetItemData(i, static_cast<DWORD_PTR>(p.code));
    if (p.code == dm.dmPaperSize) chosen = i;
  }
  if (chosen < 0) {
    // A size of the printer's own, which the list does not name.
    char text[64];
    // The sizes are in tenths of a millimetre: 2100 by 2970 shows as 210 x 297 mm.
    std::snprintf(text, sizeof text, "ユーザー定義 (%d x %d mm)", dm.dmPaperWidth / 10,
                  dm.dmPaperLength / 10);
    chosen = combo->AddString(text);
    // Going through unsigned short keeps a negative code from being sign-extended;
    // ReadPaperCombo's cast to short restores it, -1 being stored as 65535 and read back as -1.
    combo->SetItemData(chosen, static_cast<DWORD_PTR>(static_cast<unsigned short>(dm.dmPaperSize)));
  }
  combo->SetCurSel(chosen);
}

void ReadPaperCombo(const CComboBox* combo, DEVMODE& dm) {
  if (combo == nullptr || combo->GetCurSel() < 0) return;
  const auto code = static_cast<short>(combo->GetItemData(combo->GetCurSel()));
  // Only a real change calls SetPaper, so a custom paper whose entry stays selected keeps its
  // width and length.
  if (code != dm.dmPaperSize) vel::SetPaper(dm, code);
}

void ShowOrientation(CWnd* dlg, const DEVMODE& dm) {
  // The range buttons' ids serve here for orientation: IDC_PRINT_ALL is portrait,
  // IDC_PRINT_SELECTION landscape.
  dlg->CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_SELECTION,
                        dm.dmOrientation == DMORIENT_LANDSCAPE ? IDC_PRINT_SELECTION : IDC_PRINT_ALL);
}

void ReadOrientation(const CWnd* dlg, DEVMODE& dm) {
  // Without this check, a template lacking the buttons would read as portrait and overwrite the
  // setting.
  if (dlg->GetDlgItem(IDC_PRINT_ALL) == nullptr) return;
  dm.dmOrientation = dlg->IsDlgButtonChecked(IDC_PRINT_SELECTION) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

// The printer properties: paper and orientation of one printer's settings.
class PrinterPropertiesDialog : public CDialog {
 public:
  PrinterPropertiesDialog(DEVMODE& dm, CWnd* parent) : CDialog(IDD_PRINTER_PROPERTIES, parent), m_dm(dm) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetWindowText(m_dm.dmDeviceName + " のプロパティ");
    FillPaperCombo(Combo(this, IDC_PRINT_PAPER), m_dm);
    ShowOrientation(this, m_dm);
    return TRUE;
  }
  void OnOK() override {
    ReadPaperCombo(Combo(this, IDC_PRINT_PAPER), m_dm);
    ReadOrientation(this, m_dm);
    CDialog::OnOK();
  }

 private:
  // The caller's settings, written only in OnOK; they have to outlive the dialog.
  DEVMODE& m_dm;
};

}  // namespace

// ---- the dialog --------------------------------------------------------------------------------

VEL_BEGIN_COMMAND_TABLE(CPrintDialog, CDialog)
VEL_ON_COMMAND(IDC_PRINT_PROPERTIES, OnPropertiesButton)
VEL_END_COMMAND_TABLE()

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(bPrintSetupOnly ? IDD_PRINT_SETUP : IDD_PRINT_DIALOG, pParentWnd),
      m_bPrintSetupOnly(bPrintSetupOnly) {
  m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.hwndOwner = pParentWnd;
}

// The dialog owns the context it made. If the program has already passed the handle to DeleteDC,
// it is no longer in the set and this does nothing.
CPrintDialog::~CPrintDialog() { DeletePrinterDC(m_pd.hDC); }

BOOL CPrintDialog::GetDefaults() {
  const DEVMODE dm = vel::ApplicationPrinter();
  m_pd.hDevMode = std::make_shared<DEVMODE>(dm);
  m_pd.hDevNames = std::make_shared<DEVNAMES>(vel::PrinterDevNames(dm.dmDeviceName));
  return TRUE;
}

std::string CPrintDialog::GetDeviceName() const {
  return m_pd.hDevNames ? m_pd.hDevNames->device : std::string();
}
std::string CPrintDialog::GetDriverName() const {
  return m_pd.hDevNames ? m_pd.hDevNames->driver : std::string();
}
std::string CPrintDialog::GetPortName() const {
  return m_pd.hDevNames ? m_pd.hDevNames->output : std::string();
}

int CPrintDialog::GetCopies() const {
  // With PD_USEDEVMODECOPIES the count comes from the settings, otherwise from nCopies; OnOK
  // writes both, so they agree after a confirmed print dialog.
  if ((m_pd.Flags & PD_USEDEVMODECOPIES) && m_pd.hDevMode) return m_pd.hDevMode->dmCopies;
  return m_pd.nCopies;
}

INT_PTR CPrintDialog::DoModal() {
  vel::EnsurePrintTemplates();
  // Chosen again here, not just in the constructor, because the program can set the template flags
  // and names in m_pd in between. Each mode heeds its own flag only.
  UINT id = m_bPrintSetupOnly ? IDD_PRINT_SETUP : IDD_PRINT_DIALOG;
  if (!m_bPrintSetupOnly && (m_pd.Flags & PD_ENABLEPRINTTEMPLATE) && TemplateId(m_pd.lpPrintTemplateName))
    id = TemplateId(m_pd.lpPrintTemplateName);
  if (m_bPrintSetupOnly && (m_pd.Flags & PD_ENABLESETUPTEMPLATE) && TemplateId(m_pd.lpSetupTemplateName))
    id = TemplateId(m_pd.lpSetupTemplateName);
  m_nIDTemplate = id;
  // Settings the program supplied are kept; the defaults fill in only when there are none.
  if (!m_pd.hDevMode) GetDefaults();
  // With no hook for this template id, a true result from ReportUnscriptedInteraction means the
  // dialog never opens and the caller sees a cancel.
  if (!vel::HasDialogHook(id) &&
      vel::ReportUnscriptedInteraction("unanswered print dialog " + std::to_string(id)))
    return IDCANCEL;
  return CDialog::DoModal();
}

void CPrintDialog::SelectDevice(const std::string& device) {
  const DEVMODE dm = vel::JobSettingsOf(device);
  // New objects replace the old ones, so whoever shares the previous hDevMode keeps its old
  // contents; OnPrinterProperties and OnOK write into the shared object instead.
  m_pd.hDevMode = std::make_shared<DEVMODE>(dm);
  m_pd.hDevNames = std::make_shared<DEVNAMES>(vel::PrinterDevNames(device));
  SetDlgItemText(IDC_PRINT_STATUS, vel::PrinterStatusText(device));
  SetDlgItemText(IDC_PRINT_WHERE, vel::PrinterLocationText(device));
}

BOOL CPrintDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pd.hDevMode) return TRUE;  // the program says what it does without a printer
  const std::string device = m_pd.hDevMode->dmDeviceName;
  if (CComboBox* printers = Combo(this, IDC_PRINT_PRINTER)) {
    printers->ResetContent();
    for (const std::string& name : vel::PrinterNames()) printers->AddString(name.c_str());
    // A printer missing from PrinterNames is added so that it can be selected. Its index is
    // searched for after the last insertion, which could shift it in a sorted list.
    if (printers->FindStringExact(-1, device.c_str()) < 0) printers->AddString(device.c_str());
    printers->SetCurSel(printers->FindStringExact(-1, device.c_str()));
  }
  SetDlgItemText(IDC_PRINT_STATUS, vel::PrinterStatusText(device));
  SetDlgItemText(IDC_PRINT_WHERE, vel::PrinterLocationText(device));
  // Setup ends here because its IDC_PRINT_ALL and IDC_PRINT_SELECTION show the orientation; the
  // range code below would check them by print range instead.
  if (m_bPrintSetupOnly) {
    ShowJobSettings();
    return TRUE;
  }
  if (CWnd* toFile = GetDlgItem(IDC_PRINT_TO_FILE)) {
    CheckDlgButton(IDC_PRINT_TO_FILE, PrintToFile() ? BST_CHECKED : BST_UNCHECKED);
    if (m_pd.Flags & PD_HIDEPRINTTOFILE) toFile->ShowWindow(SW_HIDE);
    if (m_pd.Flags & PD_DISABLEPRINTTOFILE) toFile->EnableWindow(FALSE);
  }
  if (GetDlgItem(IDC_PRINT_ALL)) {
    const UINT range = PrintSelection() ? IDC_PRINT_SELECTION
                       : PrintRange()   ? IDC_PRINT_PAGES
                                        : IDC_PRINT_ALL;
    CheckDlgButton(IDC_PRINT_ALL, range == IDC_PRINT_ALL);
    CheckDlgButton(IDC_PRINT_SELECTION, range == IDC_PRINT_SELECTION);
    CheckDlgButton(IDC_PRINT_PAGES, range == IDC_PRINT_PAGES);
  }
  Enable(this, IDC_PRINT_SELECTION, !(m_pd.Flags & PD_NOSELECTION));
  for (UINT id : {IDC_PRINT_PAGES, IDC_PRINT_FROM, IDC_PRINT_TO})
    Enable(this, id, !(m_pd.Flags & PD_NOPAGENUMS));
  // Page 0 counts as not given and falls back to the document's limit: nFromPage 0 with nMinPage 1
  // shows 1.
  if (GetDlgItem(IDC_PRINT_FROM))
    SetDlgItemInt(IDC_PRINT_FROM, m_pd.nFromPage ? m_pd.nFromPage : m_pd.nMinPage);
  if (GetDlgItem(IDC_PRINT_TO)) SetDlgItemInt(IDC_PRINT_TO, m_pd.nToPage ? m_pd.nToPage : m_pd.nMaxPage);
  if (GetDlgItem(IDC_PRINT_COPIES))
    SetDlgItemInt(IDC_PRINT_COPIES, static_cast<UINT>(std::max(1, GetCopies())));
  if (GetDlgItem(IDC_PRINT_COLLATE))
    CheckDlgButton(IDC_PRINT_COLLATE, PrintCollate() ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CPrintDialog::ShowJobSettings() {
  if (!m_pd.hDevMode) return;
  FillPaperCombo(Combo(this, IDC_PRINT_PAPER), *m_pd.hDevMode);
  ShowOrientation(this, *m_pd.hDevMode);
}

// The new printer is taken before the base class handles the command, so handlers run from there
// already find its settings in m_pd. A nonzero lParam marks a message from a control.
BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The choice of printer is the dialog's own, whatever the program's handlers of the list do.
  if (LOWORD(wParam) == IDC_PRINT_PRINTER && HIWORD(wParam) == CBN_SELCHANGE && lParam != 0)
    OnPrinterChanged();
  return CDialog::OnCommand(wParam, lParam);
}

void CPrintDialog::OnPrinterChanged() {
  CComboBox* printers = Combo(this, IDC_PRINT_PRINTER);
  if (printers == nullptr || printers->GetCurSel() < 0) return;
  const std::string device = printers->GetLBText(printers->GetCurSel());
  // Picking the current printer again must not reload its settings, which would discard changes
  // already made in hDevMode.
  if (m_pd.hDevMode && device == m_pd.hDevMode->dmDeviceName) return;
  SelectDevice(device);
  if (m_bPrintSetupOnly) ShowJobSettings();
}

BOOL CPrintDialog::OnPrinterProperties() {
  if (!m_pd.hDevMode) return FALSE;
  vel::EnsurePrintTemplates();
  // The properties dialog edits a copy, so cancelling it leaves the job's settings untouched.
  DEVMODE dm = *m_pd.hDevMode;
  PrinterPropertiesDialog props(dm, this);
  if (props.DoModal() != IDOK) return FALSE;
  *m_pd.hDevMode = dm;
  vel::RememberJobSettings(dm);
  if (m_bPrintSetupOnly) ShowJobSettings();
  return TRUE;
}

void CPrintDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_bPrintSetupOnly) {
    if (m_pd.hDevMode) {
      ReadPaperCombo(Combo(this, IDC_PRINT_PAPER), *m_pd.hDevMode);
      ReadOrientation(this, *m_pd.hDevMode);
      vel::RememberJobSettings(*m_pd.hDevMode);
    }
    EndDialog(IDOK);
    return;
  }
  // Flags, copies and pages are gathered in locals and stored in m_pd only after the last check,
  // so refused input keeps the dialog open without a half-made change there.
  DWORD flags = m_pd.Flags & ~(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE);
  if (GetDlgItem(IDC_PRINT_PAGES) && IsDlgButtonChecked(IDC_PRINT_PAGES)) flags |= PD_PAGENUMS;
  if (GetDlgItem(IDC_PRINT_SELECTION) && IsDlgButtonChecked(IDC_PRINT_SELECTION)) flags |= PD_SELECTION;
  if (GetDlgItem(IDC_PRINT_TO_FILE) && IsDlgButtonChecked(IDC_PRINT_TO_FILE)) flags |= PD_PRINTTOFILE;
  // A template without the collate box keeps the previous setting, whereas the three flags above
  // stay cleared when their controls are missing.
  if (GetDlgItem(IDC_PRINT_COLLATE) ? IsDlgButtonChecked(IDC_PRINT_COLLATE) != 0 : PrintCollate())
    flags |= PD_COLLATE;
  int copies = GetCopies();
  if (GetDlgItem(IDC_PRINT_COPIES)) {
    BOOL ok = FALSE;
    copies = static_cast<int>(GetDlgItemInt(IDC_PRINT_COPIES, &ok));
    if (!ok || copies < 1 || copies > 999) {
      AfxMessageBox("部数は 1 から 999 までの数で指定してください。", MB_ICONEXCLAMATION);
      if (CWnd* c = GetDlgItem(IDC_PRINT_COPIES)) c->SetFocus();
      return;
    }
  }
  WORD from = m_pd.nFromPage, to = m_pd.nToPage;
  if (GetDlgItem(IDC_PRINT_FROM) && GetDlgItem(IDC_PRINT_TO)) {
    BOOL okFrom = FALSE, okTo = FALSE;
    const UINT f = GetDlgItemInt(IDC_PRINT_FROM, &okFrom, FALSE),
               t = GetDlgItemInt(IDC_PRINT_TO, &okTo, FALSE);
    // The limits matter only when a page range is chosen. In a document of pages 1 to 10, 3 to 12
    // and 5 to 3 are refused and 3 to 5 is taken.
    if (flags & PD_PAGENUMS) {
      // A range outside the document's pages, or backwards, is not taken.
      if (!okFrom || !okTo || f < m_pd.nMinPage || t > m_pd.nMaxPage || f > t) {
        char text[128];
        std::snprintf(text, sizeof text, "ページ範囲は %u から %u の間で指定してください。", m_pd.nMinPage,
                      m_pd.nMaxPage);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        if (CWnd* c = GetDlgItem(IDC_PRINT_FROM)) c->SetFocus();
        return;
      }
    }
    // Clamped rather than cut off: 70000 becomes 65535, where a plain cast would give 4464. A
    // field that holds no number leaves the earlier page.
    if (okFrom) from = static_cast<WORD>(std::min<UINT>(f, 0xFFFF));
    if (okTo) to = static_cast<WORD>(std::min<UINT>(t, 0xFFFF));
  }
  m_pd.Flags = flags;
  m_pd.nFromPage = from;
  m_pd.nToPage = to;
  m_pd.nCopies = static_cast<WORD>(copies);
  if (m_pd.hDevMode) {
    m_pd.hDevMode->dmCopies = static_cast<short>(copies);
    m_pd.hDevMode->dmCollate = (flags & PD_COLLATE) ? 1 : 0;
    vel::RememberJobSettings(*m_pd.hDevMode);
  }
  EndDialog(IDOK);
}

HDC CPrintDialog::CreatePrinterDC(const std::string& outputPath) {
  // The previous context is deleted first, so a handle obtained earlier is dead after this call,
  // even when no new context can be made.
  DeletePrinterDC(m_pd.hDC);
  m_pd.hDC = nullptr;
  if (!m_pd.hDevMode) return nullptr;
  PdfPrinterSettings sheet;
  if (!vel::SheetOfJobSettings(*m_pd.hDevMode, sheet)) return nullptr;
  auto dc = std::make_unique<CDC>();
  const std::string device = m_pd.hDevMode->dmDeviceName;
  bool ok = false;
  // The PDF printer gets a PDF context with or without a path. Another printer gets one only when
  // printing to a file whose path is given, and is otherwise opened as a system printer.
  if (device == vel::kPdfPrinterName || (PrintToFile() && !outputPath.empty())) {
    // Until the file is chosen the context only answers for the printer's metrics.
    sheet.path = outputPath.empty() ? std::string("/dev/null/unnamed.pdf") : outputPath;
    ok = dc->CreatePdfPrinterDC(sheet) != FALSE;
  } else {
    ok = vel::CreateSystemPrinterDC(*dc, device, sheet, GetCopies()) != FALSE;
  }
  if (!ok) return nullptr;
  // Ownership passes to the handle here: release keeps the unique_ptr from deleting the CDC, and
  // the entry in the set lets DeleteDC do it later.
  m_pd.hDC = dc.release()->GetSafeHdc();
  MadePrinterDCs().insert(m_pd.hDC);
  return m_pd.hDC;
}

void CPrintDialog::DeletePrinterDC(HDC hDC) { ::DeleteDC(hDC); }

BOOL DeleteDC(HDC hDC) {
  // A handle that CreatePrinterDC did not make is left alone, and erasing the entry makes a second
  // call for the same handle return FALSE instead of deleting twice.
  if (hDC == nullptr || MadePrinterDCs().erase(hDC) == 0) return FALSE;
  delete CDC::FromHandle(hDC);
  return TRUE;
}

// ---- the print preparation's dialog -----------------------------------------------------------

namespace vel {

PrintDialogChooser::PrintDialogChooser(std::function<bool(CPrintInfo*)> choose) : choose_(std::move(choose)) {
  g_chooser = this;
}

PrintDialogChooser::~PrintDialogChooser() {
  // A chooser made later has taken this one's place and must stay.
  if (g_chooser == this) g_chooser = nullptr;
}

BOOL TakePrinterOfDialog(CPrintInfo& info) {
  CPrintDialog* pd = info.m_pPD;
  if (pd == nullptr || pd->GetDevMode() == nullptr) return FALSE;
  const DEVMODE& dm = *pd->GetDevMode();
  PdfPrinterSettings sheet;
  if (!SheetOfJobSettings(dm, sheet)) return FALSE;
  // SheetOfJobSettings filled a fresh sheet, so the path already in info is carried over before
  // m_printer is replaced.
  sheet.path = info.m_printer.path;
  info.m_printer = sheet;
  const bool toFile = dm.dmDeviceName == kPdfPrinterName || pd->PrintToFile();
  // An empty name stands for output to a file; RunPrintDialog relies on it to decide whether to
  // ask for one.
  info.m_printerName = toFile ? std::string() : dm.dmDeviceName;
  info.m_nCopies = ClampCopies(pd->GetCopies());
  return TRUE;
}

BOOL RunPrintDialog(CPrintInfo* pInfo, CView* pView) {
  // The chooser replaces the whole exchange, the file question included, so pInfo holds only what
  // it puts there.
  if (g_chooser != nullptr) return g_chooser->choose_(pInfo) ? TRUE : FALSE;
  CPrintDialog* pd = pInfo->m_pPD;
  if (pd == nullptr) return FALSE;
  // The dialog opens on the whole document.
  pd->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
  pd->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
  if (pd->DoModal() != IDOK || !TakePrinterOfDialog(*pInfo)) return FALSE;
  // A preview writes nothing: only printing to a file asks which file.
  if (!pInfo->m_printerName.empty() || pInfo->m_bPreview) return TRUE;
  // Output to a file: which file.
  std::string name = "印刷";
  if (CWnd::FromHandle(pView) && pView->GetDocument()) name = pView->GetDocument()->GetTitle();
  CFileDialog file(FALSE, "pdf", (name + ".pdf").c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                   "PDF ファイル (*.pdf)|*.pdf||", pView);
  // Cancelling here cancels the print, although the printer and copies are already stored in
  // pInfo.
  if (file.DoModal() != IDOK) return FALSE;
  pInfo->m_printer.path = file.GetPathName();
  return TRUE;
}

}  // namespace vel
