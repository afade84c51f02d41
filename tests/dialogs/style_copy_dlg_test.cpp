// The style-copy dialog: every opening starts with fill, line colour and line width ticked and
// offers the font and the font size, ticked, only with the text flag; OK hands back what the boxes
// show, Cancel nothing, and neither touches the profile.
#include "dialogs/style_copy_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"

namespace {

// The profile store as its file holds it (empty when there is none yet).
std::string ProfileFile() {
  const char* home = std::getenv("XDG_CONFIG_HOME");
  std::ifstream in(std::string(home ? home : "") + "/Korvanthel/Vellora30.reg", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

CButton* Box(CWnd* dialog, UINT id) {
  return static_cast<CButton*>(dialog->GetDlgItem(static_cast<int>(id)));
}

struct Opening {
  BOOL text;  // the opener's text flag
};

TEST(StyleCopyDialog, EachOpeningStartsFromItsDefaultsAndOffersTheTextBoxesOnlyForText) {
  for (const Opening opening : {Opening{FALSE}, Opening{TRUE}, Opening{FALSE}}) {
    SCOPED_TRACE(opening.text);
    CStyleCopyDlg dlg;
    dlg.m_bText = opening.text;
    vel::DialogHook hook(CStyleCopyDlg::IDD, [&](CWnd* w) {
      EXPECT_EQ(w->GetWindowText(), "ﾌﾟﾛﾊﾟﾃｨｺﾋﾟｰ");
      for (UINT id :
           {CStyleCopyDlg::IDC_FILL, CStyleCopyDlg::IDC_LINE_COLOR, CStyleCopyDlg::IDC_LINE_WIDTH}) {
        EXPECT_EQ(Box(w, id)->GetCheck(), BST_CHECKED) << id;
        EXPECT_TRUE(Box(w, id)->IsWindowEnabled()) << id;
      }
      for (UINT id : {CStyleCopyDlg::IDC_FONT, CStyleCopyDlg::IDC_FONT_SIZE}) {
        EXPECT_EQ(Box(w, id)->GetCheck(), opening.text ? BST_CHECKED : BST_UNCHECKED) << id;
        EXPECT_EQ(Box(w, id)->IsWindowEnabled() != FALSE, opening.text != FALSE) << id;
      }
      // Changes that the next opening must not show.
      Box(w, CStyleCopyDlg::IDC_FILL)->Click();
      Box(w, CStyleCopyDlg::IDC_LINE_WIDTH)->Click();
      static_cast<CButton*>(w->GetDlgItem(IDOK))->Click();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(hook.Calls(), 1);
    EXPECT_FALSE(dlg.m_bFill);
    EXPECT_TRUE(dlg.m_bLineColor);
    EXPECT_FALSE(dlg.m_bLineWidth);
    EXPECT_EQ(dlg.m_bFont, opening.text);
    EXPECT_EQ(dlg.m_bFontSize, opening.text);
  }
}

TEST(StyleCopyDialog, TheBoxesGiveTheChoicesOnOkAndNeitherOkNorCancelWritesTheProfile) {
  const std::string profile = ProfileFile();
  CStyleCopyDlg dlg;
  dlg.m_bText = TRUE;
  vel::DialogHook hook(CStyleCopyDlg::IDD, [](CWnd* w) {
    Box(w, CStyleCopyDlg::IDC_FONT)->Click();  // font off, font size stays
    Box(w, CStyleCopyDlg::IDC_LINE_COLOR)->Click();
    static_cast<CButton*>(w->GetDlgItem(IDOK))->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(
      (std::vector<BOOL>{dlg.m_bFont, dlg.m_bFontSize, dlg.m_bFill, dlg.m_bLineColor, dlg.m_bLineWidth}),
      (std::vector<BOOL>{FALSE, TRUE, TRUE, FALSE, TRUE}));
  EXPECT_EQ(ProfileFile(), profile);

  CStyleCopyDlg cancelled;
  vel::DialogHook cancel(CStyleCopyDlg::IDD, [](CWnd* w) {
    Box(w, CStyleCopyDlg::IDC_FILL)->Click();
    static_cast<CButton*>(w->GetDlgItem(IDCANCEL))->Click();
  });
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(ProfileFile(), profile);
}

}  // namespace
