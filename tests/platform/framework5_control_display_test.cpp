// What controls show: check boxes and radio buttons show the state the program set, however it set
// it (the dialog item calls, the button calls, data exchange, a click), and statics and buttons
// show their captions with the mnemonic markers taken out.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>
#include <cstring>
#include <string>

#include "platform/framework/button.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/key_state.h"
#include "platform/framework/list_box.h"
#include "platform/framework/notify.h"
#include "platform/framework/static_ctrl.h"
#include "platform/framework/tab_ctrl.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/sys_color.h"

namespace {

constexpr UINT IDD_CHECKS = 7851;
constexpr UINT IDC_BOX1 = 1201, IDC_BOX2 = 1202, IDC_BOX3 = 1203, IDC_R1 = 1211, IDC_R2 = 1212, IDC_R3 = 1213,
               IDC_S1 = 1221, IDC_S2 = 1222, IDC_S3 = 1223, IDC_ROWS = 1231, IDC_PLAIN = 1232,
               IDC_TABS = 1233, IDC_FRAME = 1234;

// Records the font its rows are drawn with.
class FontRows : public CListBox {
 public:
  LOGFONT font{};
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    CDC::FromHandle(dis->hDC)->GetCurrentFont()->GetLogFont(&font);
  }
};

class ChecksDlg : public CDialog {
 public:
  ChecksDlg() : CDialog(IDD_CHECKS) {}
  int m_box2 = 0;
  int m_radio = 0;
  FontRows m_rows;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Check(pDX, IDC_BOX2, m_box2);
    DDX_Radio(pDX, IDC_R1, m_radio);
    DDX_Control(pDX, IDC_ROWS, m_rows);
  }
};

QAbstractButton* QtButton(CWnd* w) { return qobject_cast<QAbstractButton*>(w->Impl()->widget.data()); }

// The control as it is drawn on the screen.
QImage Drawn(CWnd* w) { return w->Impl()->widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

class FrameworkControlDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplate(
        IDD_CHECKS,
        {"表示",
         200,
         170,
         {{ControlKind::CheckBox, IDC_BOX1, "ｸﾞﾘｯﾄﾞ(&G)", 10, 10, 80, 10, WS_TABSTOP},
          {ControlKind::CheckBox, IDC_BOX2, "&Snap", 10, 24, 80, 10, WS_TABSTOP},
          {ControlKind::CheckBox, IDC_BOX3, "3", 10, 38, 80, 10, BS_AUTO3STATE},
          {ControlKind::RadioButton, IDC_R1, "A", 100, 10, 40, 10, WS_GROUP | WS_TABSTOP},
          {ControlKind::RadioButton, IDC_R2, "B", 100, 24, 40, 10, 0},
          {ControlKind::RadioButton, IDC_R3, "C", 100, 38, 40, 10, 0},
          {ControlKind::Static, IDC_S1, "ﾍﾟｰｼﾞ数(&N):", 10, 60, 80, 10, WS_GROUP},
          {ControlKind::Static, IDC_S2, "R&&D && X", 10, 74, 80, 10, 0},
          {ControlKind::Static, IDC_S3, "A&B", 10, 88, 80, 10, SS_NOPREFIX},
          {ControlKind::ListBox, IDC_ROWS, "", 150, 10, 40, 30, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
          {ControlKind::ListBox, IDC_PLAIN, "", 150, 44, 40, 30, 0},
          {ControlKind::GroupBox, IDC_FRAME, "枠(&F)", 120, 104, 70, 40, 0},
          {ControlKind::DefPushButton, IDOK, "OK", 100, 90, 40, 14, WS_GROUP | WS_TABSTOP}},
         0});
    dlg.m_box2 = 1;
    dlg.m_radio = 2;
    ASSERT_TRUE(dlg.Create(IDD_CHECKS));
    dlg.ShowWindow(SW_SHOW);
  }
  CButton* Button(UINT id) { return static_cast<CButton*>(dlg.GetDlgItem(static_cast<int>(id))); }
  ChecksDlg dlg;
};

TEST_F(FrameworkControlDisplay, ButtonsShowTheCheckStateTheProgramSet) {
  // Data exchange at creation checked box 2 and radio C; the rest are clear.
  EXPECT_TRUE(QtButton(Button(IDC_BOX2))->isChecked());
  EXPECT_TRUE(QtButton(Button(IDC_R3))->isChecked());
  EXPECT_FALSE(QtButton(Button(IDC_BOX1))->isChecked());
  EXPECT_FALSE(QtButton(Button(IDC_R1))->isChecked());

  dlg.CheckDlgButton(IDC_BOX1, BST_CHECKED);
  dlg.CheckRadioButton(IDC_R1, IDC_R3, IDC_R1);
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_BOX1), BST_CHECKED);
  EXPECT_TRUE(QtButton(Button(IDC_BOX1))->isChecked());
  EXPECT_TRUE(QtButton(Button(IDC_R1))->isChecked());
  EXPECT_FALSE(QtButton(Button(IDC_R3))->isChecked());
  Button(IDC_BOX3)->SetCheck(BST_INDETERMINATE);
  EXPECT_EQ(qobject_cast<QCheckBox*>(QtButton(Button(IDC_BOX3)))->checkState(), Qt::PartiallyChecked);

  // What is drawn follows: a checked box looks unlike a clear one, and like it again once cleared.
  const QImage checked = Drawn(Button(IDC_BOX1));
  Button(IDC_BOX1)->SetCheck(BST_UNCHECKED);
  const QImage clear = Drawn(Button(IDC_BOX1));
  EXPECT_NE(checked, clear);
  Button(IDC_BOX1)->SetCheck(BST_CHECKED);
  EXPECT_EQ(Drawn(Button(IDC_BOX1)), checked);
  const QImage radioOn = Drawn(Button(IDC_R1));
  dlg.CheckRadioButton(IDC_R1, IDC_R3, IDC_R2);
  EXPECT_NE(Drawn(Button(IDC_R1)), radioOn);

  // Reading back through data exchange sees the same states.
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_box2, 1);
  EXPECT_EQ(dlg.m_radio, 1);
}

TEST_F(FrameworkControlDisplay, AClickChangesWhatAnAutomaticButtonShowsOnlyThroughTheFramework) {
  CButton* box = Button(IDC_BOX1);
  vel::SimulateMouseDown(box, vel::MouseButton::Left, CPoint(5, 5));
  vel::SimulateMouseUp(box, vel::MouseButton::Left, CPoint(5, 5));
  EXPECT_EQ(box->GetCheck(), BST_CHECKED);
  EXPECT_TRUE(QtButton(box)->isChecked());
  vel::SimulateMouseDown(box, vel::MouseButton::Left, CPoint(5, 5));
  vel::SimulateMouseUp(box, vel::MouseButton::Left, CPoint(5, 5));
  EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(QtButton(box)->isChecked());

  // Clicking the checked radio button of a group keeps it checked, and another takes its place.
  CButton* c = Button(IDC_R3);
  vel::SimulateMouseDown(c, vel::MouseButton::Left, CPoint(5, 5));
  vel::SimulateMouseUp(c, vel::MouseButton::Left, CPoint(5, 5));
  EXPECT_TRUE(QtButton(c)->isChecked());
  CButton* a = Button(IDC_R1);
  vel::SimulateMouseDown(a, vel::MouseButton::Left, CPoint(5, 5));
  vel::SimulateMouseUp(a, vel::MouseButton::Left, CPoint(5, 5));
  EXPECT_TRUE(QtButton(a)->isChecked());
  EXPECT_FALSE(QtButton(c)->isChecked());
  EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_R1, IDC_R3), static_cast<int>(IDC_R1));
}

TEST_F(FrameworkControlDisplay, CaptionsShowWithoutTheirMnemonicMarkers) {
  auto label = [this](UINT id) {
    return qobject_cast<QLabel*>(dlg.GetDlgItem(static_cast<int>(id))->Impl()->widget.data());
  };
  auto shown = [&label](UINT id) {
    QLabel* l = label(id);
    const QString text = l->textFormat() == Qt::RichText
                             ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
                             : l->text();
    return text.toStdString();
  };
  EXPECT_EQ(shown(IDC_S1), "ﾍﾟｰｼﾞ数(N):");
  EXPECT_NE(label(IDC_S1)->text().indexOf("<u>N</u>"), -1);  // the mnemonic is underlined
  EXPECT_EQ(shown(IDC_S2), "R&D & X");                       // a doubled marker is an ampersand
  EXPECT_EQ(shown(IDC_S3), "A&B");                           // SS_NOPREFIX shows the text as it is
  // The window text keeps the markers.
  EXPECT_EQ(dlg.GetDlgItemText(IDC_S1), "ﾍﾟｰｼﾞ数(&N):");
  dlg.SetDlgItemText(IDC_S1, "&Copies");
  EXPECT_EQ(shown(IDC_S1), "Copies");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_S1), "&Copies");
  // A caption that looks like markup is text, spaces and all.
  dlg.SetDlgItemText(IDC_S1, "<b>&1</b>  2");
  EXPECT_EQ(shown(IDC_S1), "<b>1</b>  2");
  dlg.SetDlgItemText(IDC_S2, "<i>x</i>");
  EXPECT_EQ(shown(IDC_S2), "<i>x</i>");

  // A button's caption takes the marker as its mnemonic: the text it draws has none.
  QAbstractButton* box = QtButton(Button(IDC_BOX2));
  const QImage withMarker = Drawn(Button(IDC_BOX2));
  EXPECT_EQ(box->text().toStdString(), "&Snap");
  box->setText("Snap");
  const QImage plain = Drawn(Button(IDC_BOX2));
  // The mnemonic may be underlined, which touches only the rows below the letters.
  int differingRows = 0;
  for (int y = 0; y < plain.height(); ++y)
    if (std::memcmp(plain.constScanLine(y), withMarker.constScanLine(y),
                    static_cast<size_t>(plain.bytesPerLine())))
      ++differingRows;
  EXPECT_LE(differingRows, 2);
}

QColor Sys(int nIndex) {
  const COLORREF c = GetSysColor(nIndex);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST_F(FrameworkControlDisplay, ControlsAreDrawnInTheSystemColoursAndOwnerDrawingStartsWithTheDialogFont) {
  // An owner-drawn row's context holds the dialog font, as the control's text is written in.
  dlg.m_rows.AddString("一");
  Drawn(&dlg.m_rows);  // draws the rows
  EXPECT_EQ(dlg.m_rows.font.lfFaceName, std::string("IPAPGothic"));
  EXPECT_EQ(dlg.m_rows.font.lfHeight, -12);

  // What Qt draws follows the system colours: a selected row in the highlight colour, the face of
  // a group box the dialog's, its etched frame in the shadow and highlight colours.
  auto* plain = static_cast<CListBox*>(dlg.GetDlgItem(IDC_PLAIN));
  plain->AddString("選択");
  plain->SetCurSel(0);
  const QImage list = Drawn(plain);
  EXPECT_EQ(list.pixelColor(list.width() / 2, 6), Sys(COLOR_HIGHLIGHT));
  const QImage frame = Drawn(dlg.GetDlgItem(IDC_FRAME));
  EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), Sys(COLOR_BTNFACE));
  const int top = QFontMetrics(dlg.GetDlgItem(IDC_FRAME)->Impl()->widget->font()).height() / 2;
  EXPECT_EQ(frame.pixelColor(frame.width() - 10, top), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(frame.pixelColor(frame.width() - 10, top + 1), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(frame.pixelColor(frame.width() - 10, top - 1), Sys(COLOR_BTNFACE));
}

// Refuses every change of tab while told to.
class TabOwner : public ChecksDlg {
 public:
  bool keep = false;
  std::vector<std::string> log;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->idFrom != IDC_TABS) return ChecksDlg::OnNotify(wParam, lParam, pResult);
    log.push_back(hdr->code == TCN_SELCHANGING ? "changing" : "change");
    if (hdr->code == TCN_SELCHANGING) *pResult = keep;
    return TRUE;
  }
};

TEST(FrameworkTabDisplay, TheTabsKeepTheirHeightAboveTheFramedAreaAndTheArrowsMoveAsAClickDoes) {
  RegisterDialogTemplate(
      IDD_CHECKS,
      {"表示", 200, 170, {{ControlKind::TabControl, IDC_TABS, "", 10, 10, 120, 100, WS_TABSTOP}}, 0});
  TabOwner dlg;
  ASSERT_TRUE(dlg.Create(IDD_CHECKS));
  auto* tabs = static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TABS));
  tabs->InsertItem(0, "ﾃﾞｰﾀﾍﾞｰｽ");
  tabs->InsertItem(1, "ﾃｷｽﾄ");
  CRect control, first;
  tabs->GetClientRect(&control);
  ASSERT_TRUE(tabs->GetItemRect(0, &first));
  EXPECT_LT(first.Height(), control.Height() / 3);
  // Below the tabs the display area is framed: its left edge is drawn, its inside is the face.
  const QImage drawn = Drawn(tabs);
  const int y = (first.bottom + control.bottom) / 2;
  EXPECT_NE(drawn.pixelColor(0, y), Sys(COLOR_BTNFACE));
  EXPECT_EQ(drawn.pixelColor(control.Width() / 2, y), Sys(COLOR_BTNFACE));

  tabs->SetFocus();
  vel::SimulateKeyDown(tabs, VK_RIGHT);
  EXPECT_EQ(tabs->GetCurSel(), 1);
  vel::SimulateKeyDown(tabs, VK_RIGHT);  // no tab further right
  dlg.keep = true;
  vel::SimulateKeyDown(tabs, VK_LEFT);
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"changing", "change", "changing"}));
}

}  // namespace
