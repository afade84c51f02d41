// A file dialog with a child template, as the open dialog with a preview builds it: its controls
// are the dialog's own children beside the standard controls, the selection changing reaches
// OnFileNameChange, and OnFileNameOK keeps the dialog open for a name it refuses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_impl.h"
#include "platform/system/folders.h"
#include "tests/common/test_env.h"

namespace {

using vel::test::TempDir;
using vel::test::WriteFileBytes;

constexpr UINT IDD_OPEN_PREVIEW = 7141;
constexpr UINT IDC_PREVIEW_CHECK = 1002;
constexpr UINT IDC_PREVIEW_PANE = 1317;

// The static fills 160 x 100 units from the corner. The pane starts at x 166, right of it, and the
// check box at y 104, below it, so room made for the standard controls pushes one sideways and the
// other down.
void RegisterChildTemplate() {
  RegisterDialogTemplate(IDD_OPEN_PREVIEW,
                         {"",
                          260,
                          120,
                          {
                              {ControlKind::Static, stc32, "", 0, 0, 160, 100},
                              {ControlKind::OwnerDrawButton, IDC_PREVIEW_PANE, "", 166, 4, 90, 90},
                              {ControlKind::CheckBox, IDC_PREVIEW_CHECK, "ﾌﾟﾚﾋﾞｭｰ(&V)", 4, 104, 80, 10},
                          }});
}

// Records what the dialog's callbacks see, so that a test can check it once DoModal has returned.
class PreviewOpenDialog : public CFileDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  explicit PreviewOpenDialog(const char* filter = "VRD Files (*.VRD)|*.VRD|All (*.*)|*.*||")
      : CFileDialog(TRUE, "VRD", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter) {
    // The flag and the template name go together and must be set before DoModal. The name carries
    // the same number that the template is registered and hooked under.
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_OVERWRITEPROMPT;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_OPEN_PREVIEW);
  }
  // A copy of the check box's state that changes only when UpdateData(TRUE) runs. It outlives the
  // dialog's window, so it can still be read after DoModal.
  BOOL m_bPreview = FALSE;
  std::vector<std::string> previewed;  // the selections seen while the preview was on
  std::vector<std::string> refused;

  // Runs in both directions: it sets the check box from m_bPreview, or, for UpdateData(TRUE),
  // stores the box's state in m_bPreview.
  void DoDataExchange(CDataExchange* pDX) override {
    CFileDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PREVIEW_CHECK, m_bPreview);
  }
  void OnFileNameChange() override {
    if (m_bPreview) previewed.push_back(GetPathName());
  }
  // TRUE refuses the name and leaves the dialog open, FALSE lets it close. An empty path is
  // refused too and is recorded as an empty string.
  BOOL OnFileNameOK() override {
    const std::string path = GetPathName();
    if (path.empty() || !IsReadableFile(path)) {
      refused.push_back(path);
      return TRUE;
    }
    return FALSE;
  }
  void OnPreviewClicked() { UpdateData(TRUE); }
};

// Without this entry a click would still tick the box, but m_bPreview would stay FALSE and no
// selection would be previewed.
VEL_BEGIN_COMMAND_TABLE(PreviewOpenDialog, CFileDialog)
VEL_ON_BN_CLICKED(IDC_PREVIEW_CHECK, OnPreviewClicked)
VEL_END_COMMAND_TABLE()

TEST(FileDialogTemplate, ChildControlsSitBesideTheStandardOnesAndTheChecksReachTheDialog) {
  RegisterChildTemplate();
  TempDir dir;
  const std::string drawing = (dir / "plan.vrd").string();
  WriteFileBytes(drawing, "drawing");
  PreviewOpenDialog dlg;
  // lpstrInitialDir is a bare pointer, so the string needs a name and must live until DoModal is
  // done.
  const std::string folder = dir.str();
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  dlg.m_ofn.lpstrTitle = "開く";
  bool stayedOpen = false;
  // The hook must exist before DoModal, because its body runs while the dialog is open. A failed
  // ASSERT inside leaves only the lambda, not the test.
  vel::DialogHook hook(IDD_OPEN_PREVIEW, [&](CWnd* wnd) {
    ASSERT_EQ(wnd, &dlg) << "the template's window is the dialog object";
    EXPECT_EQ(dlg.GetWindowText(), "開く");
    CWnd* check = dlg.GetDlgItem(IDC_PREVIEW_CHECK);
    CWnd* pane = dlg.GetDlgItem(IDC_PREVIEW_PANE);
    CWnd* place = dlg.GetDlgItem(stc32);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(place, nullptr);
    EXPECT_FALSE(place->IsWindowVisible()) << "the standard controls took the static's place";
    // The pane right of the static moved right, the check box below it moved down, by as much as
    // the standard controls needed beyond the static's size.
    CRect paneRect, checkRect, placeRect;
    pane->GetWindowRect(&paneRect);
    check->GetWindowRect(&checkRect);
    place->GetWindowRect(&placeRect);
    // GetWindowRect gives screen coordinates, while the template counts from the client corner, so
    // the three are converted before they are compared.
    dlg.ScreenToClient(&paneRect);
    dlg.ScreenToClient(&checkRect);
    dlg.ScreenToClient(&placeRect);
    // The template gives a position and a size, CRect two corners: 166 + 90 = 256 and 4 + 90 = 94.
    // The check box likewise ends at 4 + 80 = 84 and 104 + 10 = 114.
    const CRect paneTemplate = vel::DialogUnitsToPixels(CRect(166, 4, 256, 94));
    const CRect checkTemplate = vel::DialogUnitsToPixels(CRect(4, 104, 84, 114));
    EXPECT_GE(paneRect.left, paneTemplate.left);
    EXPECT_EQ(paneRect.top, paneTemplate.top) << "only moved sideways";
    EXPECT_GE(checkRect.top, checkTemplate.top);
    EXPECT_EQ(checkRect.left, checkTemplate.left) << "only moved down";
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_GE(client.Width(), paneRect.right) << "the window grew to hold them";
    EXPECT_GE(client.Height(), checkRect.bottom);

    // A selection before the preview is on is not previewed.
    vel::SimulateFileSelection(&dlg, drawing);
    EXPECT_TRUE(dlg.previewed.empty());
    dynamic_cast<CButton*>(check)->Click();
    EXPECT_TRUE(dlg.m_bPreview) << "the check box's command reached the dialog's handler";
    // The same path as before: choosing it again must still call OnFileNameChange, and only this
    // second time is it recorded.
    vel::SimulateFileSelection(&dlg, drawing);
    EXPECT_EQ(dlg.previewed, std::vector<std::string>{drawing});

    // A typed name of a file that is not there: OK keeps the dialog open, without a message.
    vel::SimulateFileSelection(&dlg, (dir / "missing.vrd").string());
    vel::SimulateFileDialogOK(&dlg);
    // Must be read between the two OKs, since the second one, with a file that exists, ends the
    // dialog.
    stayedOpen = !dlg.IsEnded();
    vel::SimulateFileSelection(&dlg, drawing);
    vel::SimulateFileDialogOK(&dlg);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(dlg.refused.size(), 1u);
  EXPECT_EQ(dlg.refused[0], (dir / "missing.vrd").string());
  EXPECT_EQ(dlg.GetPathName(), drawing);
  EXPECT_EQ(dlg.GetFileExt(), "vrd");
  EXPECT_TRUE(dlg.m_bPreview) << "the preview flag the user chose, for the caller to store";

  // Cancel ends it without a path.
  PreviewOpenDialog again;
  // Uses the same template number while the first hook is still in scope. That one expects dlg and
  // would return without ending this dialog.
  vel::DialogHook cancel(IDD_OPEN_PREVIEW, [&](CWnd*) { vel::SimulateFileDialogCancel(&again); });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(again.GetPathName(), "");
}

TEST(FileDialogTemplate, TheStandardControlsAndTheTemplateShowAsOneWindow) {
  RegisterChildTemplate();
  TempDir dir;
  PreviewOpenDialog dlg;
  const std::string folder = dir.str();
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  // Filled inside the hook. After DoModal the pointers are only compared, not followed, as the
  // widgets may be gone by then.
  std::vector<QWidget*> shown;
  QWidget* window = nullptr;
  QFileDialog* chooser = nullptr;
  QWidget* pane = nullptr;
  vel::DialogHook hook(IDD_OPEN_PREVIEW, [&](CWnd*) {
    dlg.ShowWindow(SW_SHOW);
    vel::ProcessPendingMessages();
    window = dlg.Impl()->widget;
    chooser = window ? window->findChild<QFileDialog*>() : nullptr;
    if (CWnd* p = dlg.GetDlgItem(IDC_PREVIEW_PANE)) pane = p->Impl()->widget;
    // Qt lists hidden top-level widgets as well, so only visible ones count. A chooser with a
    // window of its own would show up here as a second entry.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown.push_back(w);
    // Plain ifs instead of ASSERT: a fatal failure would leave the lambda before the cancel that
    // ends the dialog. The null checks follow after DoModal.
    if (chooser) {
      EXPECT_FALSE(chooser->isWindow());
      EXPECT_TRUE(chooser->isVisible());
      EXPECT_EQ(chooser->window(), window);
    }
    if (pane) {
      EXPECT_EQ(pane->window(), window);
    }
    vel::SimulateFileDialogCancel(&dlg);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(chooser, nullptr) << "the standard controls are inside the template's window";
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(shown, std::vector<QWidget*>{window})
      << "one window on the screen: the chooser with its template";
}

TEST(FileDialogTemplate, TheStoredKindIsShownAndTheChosenKindComesBackWhateverTheFilterSpacing) {
  RegisterChildTemplate();
  TempDir dir;
  const std::string picture = (dir / "a.png").string();
  // The file has to exist, or OnFileNameOK would refuse it and the dialog would stay open.
  WriteFileBytes(picture, "png");
  // Filter texts as the resource strings write them: padded with several spaces.
  PreviewOpenDialog dlg(
      "BMP Files  (*.BMP)|*.BMP|PNG Files  (*.PNG) |*.PNG|All Image Files   (*.*)  |*.BMP;*.PNG||");
  const std::string folder = dir.str();
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  // nFilterIndex counts from 1, so 2 is the PNG entry. Qt's nameFilters counts from 0, so at(2) in
  // the hook is the third entry, which comes back as 3.
  dlg.m_ofn.nFilterIndex = 2;
  QString shownAtStart;
  vel::DialogHook hook(IDD_OPEN_PREVIEW, [&](CWnd*) {
    auto* chooser = dlg.Impl()->widget->findChild<QFileDialog*>();
    ASSERT_NE(chooser, nullptr);
    // Read before the hook selects another filter, so it shows what nFilterIndex alone brought
    // about.
    shownAtStart = chooser->selectedNameFilter();
    chooser->selectNameFilter(chooser->nameFilters().at(2));
    vel::SimulateFileSelection(&dlg, picture);
    vel::SimulateFileDialogOK(&dlg);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Only the start of the label is compared, which leaves the spacing and the pattern after it
  // free.
  EXPECT_TRUE(shownAtStart.startsWith("PNG Files")) << shownAtStart.toStdString();
  EXPECT_EQ(dlg.m_ofn.nFilterIndex, 3u) << "the kind the user chose, for the caller to store";
}

}  // namespace
