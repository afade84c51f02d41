// The print dialogs: the standard print dialog (the printer, its properties, print to file, the
// page range and the copies), the print setup (the application's printer, paper and
// orientation), and the printer properties (paper and orientation of the printer chosen).
//
// A program may derive its own print dialog and give it a template of its own
// (PD_ENABLEPRINTTEMPLATE with m_pd.lpPrintTemplateName): the controls of the standard ids in it
// keep doing what the standard dialog does with them (cmb4 1139 the printer, psh2 1025 the
// properties, stc 1099 and 1101 its state and place, chx1 1040 print to file, rad1 1056 all
// pages, rad2 1057 the selection, rad3 1058 a page range, edt1 1152 and edt2 1153 its first and
// last page, edt3 1154 the copies, chx2 1041 collate); the other controls are the program's. The
// choice of printer is followed whatever the program's own handlers of 1139 do; the properties
// button runs OnPrinterProperties, which a program's handler of 1025 may call itself.
//
// Test seams: the dialogs are templates (1538 the print dialog, 1539 the print setup, 1540 the
// printer properties) that the dialog hooks answer; a PrintDialogChooser, while installed,
// answers DoPreparePrinting's dialog instead (it may change the CPrintInfo and returns whether
// the user pressed OK).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/types.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/printers.h"
#include "platform/gdi/gdi_object.h"

class CPrintInfo;
class CView;
class CDC;

// PRINTDLG flags.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr DWORD PD_ENABLESETUPTEMPLATE = 0x00008000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// The standard controls' ids.
constexpr UINT IDC_PRINT_PRINTER = 1139;  // cmb4
constexpr UINT IDC_PRINT_PAPER = 1137;    // cmb2, the print setup's paper
constexpr UINT IDC_PRINT_PROPERTIES = 1025;
constexpr UINT IDC_PRINT_STATUS = 1099;
constexpr UINT IDC_PRINT_WHERE = 1101;
constexpr UINT IDC_PRINT_TO_FILE = 1040;
constexpr UINT IDC_PRINT_COLLATE = 1041;
constexpr UINT IDC_PRINT_ALL = 1056;        // rad1; the print setup's portrait
constexpr UINT IDC_PRINT_SELECTION = 1057;  // rad2; the print setup's landscape
constexpr UINT IDC_PRINT_PAGES = 1058;      // rad3
constexpr UINT IDC_PRINT_FROM = 1152;
constexpr UINT IDC_PRINT_TO = 1153;
constexpr UINT IDC_PRINT_COPIES = 1154;
// The framework's templates.
constexpr UINT IDD_PRINT_DIALOG = 1538;
constexpr UINT IDD_PRINT_SETUP = 1539;
constexpr UINT IDD_PRINTER_PROPERTIES = 1540;

struct PRINTDLG {
  DWORD lStructSize = sizeof(PRINTDLG);
  HWND hwndOwner = nullptr;
  // The printer's job settings and names (null until a printer is chosen).
  std::shared_ptr<DEVMODE> hDevMode;
  std::shared_ptr<DEVNAMES> hDevNames;
  HDC hDC = nullptr;
  DWORD Flags = 0;
  WORD nFromPage = 0;
  WORD nToPage = 0;
  WORD nMinPage = 1;
  WORD nMaxPage = 0xFFFF;
  WORD nCopies = 1;
  HINSTANCE hInstance = nullptr;
  const char* lpPrintTemplateName = nullptr;
  const char* lpSetupTemplateName = nullptr;
};

class CPrintDialog : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                        PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  ~CPrintDialog() override;

  // Opens with the printer of m_pd.hDevMode, or the application's printer; IDOK leaves the choice
  // in m_pd. The template is the program's when PD_ENABLEPRINTTEMPLATE names one.
  INT_PTR DoModal() override;
  // The application's printer in m_pd, without a dialog; FALSE when there is none.
  BOOL GetDefaults();

  DEVMODE* GetDevMode() const { return m_pd.hDevMode.get(); }
  std::string GetDeviceName() const;
  std::string GetDriverName() const;
  std::string GetPortName() const;
  int GetCopies() const;
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
  BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
  // A printer context of the chosen printer and its settings, kept in m_pd.hDC (and given to the
  // caller, who deletes it with DeleteDC, or leaves it to the dialog). A PDF file's context writes to
  // `outputPath` (it may be chosen later: the context answers the printer's metrics without it). Null when
  // the printer cannot be used.
  HDC CreatePrinterDC(const std::string& outputPath = std::string());
  HDC GetPrinterDC() const { return m_pd.hDC; }
  static void DeletePrinterDC(HDC hDC);

  PRINTDLG m_pd;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The printer's properties: the paper and orientation of the printer chosen, in the framework's
  // properties dialog. TRUE when the user took them.
  BOOL OnPrinterProperties();
  // The printer chosen in the dialog: its settings become the dialog's.
  virtual void OnPrinterChanged();
  // Shows the printer's settings in the print setup's paper and orientation controls.
  void ShowJobSettings();

  BOOL m_bPrintSetupOnly;

 private:
  void OnPropertiesButton() { OnPrinterProperties(); }
  void OnPortrait();
  void OnLandscape();
  void SelectDevice(const std::string& device);
};

// Deletes a printer context that CreatePrinterDC made; FALSE for any other handle.
BOOL DeleteDC(HDC hDC);

namespace vel {

class PrintDialogChooser {
 public:
  explicit PrintDialogChooser(std::function<bool(CPrintInfo*)> choose);
  ~PrintDialogChooser();
  PrintDialogChooser(const PrintDialogChooser&) = delete;
  PrintDialogChooser& operator=(const PrintDialogChooser&) = delete;

 private:
  friend BOOL RunPrintDialog(CPrintInfo*, CView*);
  std::function<bool(CPrintInfo*)> choose_;
};

// The print dialog of DoPreparePrinting: the chooser's answer, else the job's dialog (m_pPD); on OK
// the job takes the printer, its sheet and copies and the range, and a PDF file is asked for when
// the output goes to a file.
BOOL RunPrintDialog(CPrintInfo* pInfo, CView* pView);
// The job's printer from its dialog's choice (m_pPD): the printer's name (empty for the PDF file),
// its sheet and the copies. FALSE when the dialog has no printer or its paper is unusable.
BOOL TakePrinterOfDialog(CPrintInfo& info);

// Runs the protocol from OnBeginPrinting to OnEndPrinting onto dc; pageStart and pageEnd begin
// and finish each page. Without endPrinting the protocol stops before OnEndPrinting (the preview
// ends it when it closes). FALSE when one of them failed.
BOOL RunPrintProtocol(CView* pView, CDC& dc, CPrintInfo& info, const std::function<bool(CDC&)>& pageStart,
                      const std::function<bool(CDC&)>& pageEnd, bool endPrinting = true);

// Registers the framework's own print templates (1538, 1539, 1540) unless a program registered
// templates of those ids.
void EnsurePrintTemplates();

}  // namespace vel
