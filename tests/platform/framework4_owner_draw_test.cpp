// Owner drawing through the parent: buttons, statics, list rows and combo boxes are drawn by the
// parent's WM_DRAWITEM (or, by its default, the control's own DrawItem), measured by
// WM_MEASUREITEM and sorted by WM_COMPAREITEM; statics ask WM_CTLCOLOR for their colours; buttons
// and statics show pictures. What was drawn is read back from the controls' back images.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/list_box.h"
#include "platform/framework/static_ctrl.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bitmap_resource.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

namespace {

constexpr UINT IDD_DRAWN = 7820;
constexpr UINT IDC_BY_DIALOG = 1301, IDC_BY_BUTTON = 1302, IDC_ROWS = 1303, IDC_SORTED = 1304;
constexpr UINT IDC_COMBO = 1305, IDC_GREEN = 1306, IDC_LINK = 1307, IDC_PICTURE = 1308, IDC_RADIO = 1309;
constexpr UINT IDC_BY_ID = 1310;
constexpr UINT kPictureId = 4081;

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255), kBlack = RGB(0, 0, 0);

// Fills the whole item rectangle through the device context handed over in the struct, so one
// pixel read back inside the item tells which handler drew it.
void Fill(LPDRAWITEMSTRUCT dis, COLORREF c) { CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, c); }

// Its DrawItem runs only because DrawnDlg::OnDrawItem passes ids it does not handle on to
// CDialog::OnDrawItem, which hands the drawing back to the control.
class BlueButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT dis) override { Fill(dis, kBlue); }
};

// Orders its items by their values, largest first.
class DescendingList : public CListBox {
 public:
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
    // A positive result puts the first item after the second. With itemData1 = 3 and itemData2 = 5
    // the result is 2, so 3 goes behind 5.
    return static_cast<int>(cis->itemData2) - static_cast<int>(cis->itemData1);
  }
};

// Rows and field of 20 pixels; the field is magenta, the rows yellow.
class SwatchCombo : public CComboBox {
 public:
  // Item ids in the order they were asked for. The field's id is -1, which the unsigned type
  // stores as its largest value, so comparisons need the same cast.
  std::vector<UINT> measured;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    measured.push_back(mis->itemID);
    mis->itemHeight = 20;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    // ODS_COMBOBOXEDIT is set only when the field is drawn, not a row of the list. The two colours
    // therefore tell which part a pixel came from.
    Fill(dis, (dis->itemState & ODS_COMBOBOXEDIT) ? kMagenta : RGB(255, 255, 0));
  }
};

// Blue text on the parent's face, as the hyperlink statics draw.
class LinkStatic : public CStatic {
 public:
  // A brush that is not null counts as the control's own answer and takes the place of the
  // parent's. The hollow brush paints nothing and the transparent mode leaves the ground behind
  // the letters alone, so only the blue text is added.
  HBRUSH CtlColor(CDC* pDC, UINT) override {
    pDC->SetTextColor(kBlue);
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  }
};

// Parent of the template's controls. Each handler answers for the ids it knows and gives the rest
// to CDialog, whose default reflects the message to the control. Dropping one of those base calls
// would leave BlueButton undrawn or the other controls without colours.
class DrawnDlg : public CDialog {
 public:
  // The brush is a member because OnCtlColor returns its handle and the painting happens after
  // that call, so it must live as long as the dialog.
  DrawnDlg() : CDialog(IDD_DRAWN) { m_green.CreateSolidBrush(kGreen); }
  BlueButton m_blue;
  LinkStatic m_link;
  CBrush m_green;
  std::vector<UINT> drawnRows;
  // Ties the two members to the windows made from the template. Without this the controls would be
  // plain ones, and the overrides of BlueButton and LinkStatic would never be called.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_BY_BUTTON, m_blue);
    DDX_Control(pDX, IDC_LINK, m_link);
  }
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) override {
    if (nIDCtl == static_cast<int>(IDC_BY_DIALOG)) {
      Fill(dis, kRed);
    } else if (nIDCtl == static_cast<int>(IDC_ROWS)) {
      drawnRows.push_back(dis->itemID);
      static const COLORREF rows[] = {kRed, kGreen, kBlue};
      // Selection wins over the row's colour: row 1 would be green, but is black while selected.
      // The remainder keeps the index inside the three colours for any row number.
      Fill(dis, (dis->itemState & ODS_SELECTED) ? kBlack : rows[dis->itemID % 3]);
    } else {
      CDialog::OnDrawItem(nIDCtl, dis);  // the control's own DrawItem
    }
  }
  void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT mis) override {
    if (nIDCtl == static_cast<int>(IDC_ROWS))
      mis->itemHeight = 18;
    else
      CDialog::OnMeasureItem(nIDCtl, mis);
  }
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override {
    // The window pointer is checked first, since its id is needed to decide. Only this one static
    // gets the green brush and red text.
    if (pWnd && pWnd->GetDlgCtrlID() == static_cast<int>(IDC_GREEN)) {
      pDC->SetTextColor(kRed);
      return m_green;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  }
};

// Encodes a one-colour picture in memory. PNG is lossless, so the tests can compare the drawn
// pixels with the exact colour.
QByteArray SolidPng(int w, int h, QRgb c) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(c);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Whether some presented pixel of the window's top rows is near the colour.
bool ShowsColour(CWnd* w, COLORREF c, int width, int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF p = vel::GetPresentedPixel(w, x, y);
      // Each channel may differ by up to 59, because smoothed letter edges mix text and ground. A
      // pixel of (200, 40, 40) still counts as red, its differences being 55, 40 and 40.
      if (std::abs(GetRValue(p) - GetRValue(c)) < 60 && std::abs(GetGValue(p) - GetGValue(c)) < 60 &&
          std::abs(GetBValue(p) - GetBValue(c)) < 60)
        return true;
    }
  return false;
}

class FrameworkOwnerDraw : public ::testing::Test {
 protected:
  // Pictures and template are registered before Create, which looks the template up by its id and
  // makes the picture statics from their captions.
  void SetUp() override {
    const QByteArray pic = SolidPng(16, 16, qRgb(0, 0, 255));
    RegisterBitmapResource("VERT_LEFTBOTTON", reinterpret_cast<const BYTE*>(pic.constData()),
                           static_cast<size_t>(pic.size()));
    const QByteArray pic2 = SolidPng(10, 12, qRgb(0, 255, 0));
    RegisterBitmapResource(kPictureId, reinterpret_cast<const BYTE*>(pic2.constData()),
                           static_cast<size_t>(pic2.size()));
    // An SS_BITMAP static names its picture in its caption, either by resource name or as "#" and
    // a number. "#4081" must therefore stay equal to kPictureId.
    RegisterDialogTemplate(IDD_DRAWN,
                           {"描画",
                            220,
                            160,
                            {{ControlKind::OwnerDrawButton, IDC_BY_DIALOG, "", 5, 5, 30, 14, 0},
                             {ControlKind::OwnerDrawButton, IDC_BY_BUTTON, "", 40, 5, 30, 14, 0},
                             {ControlKind::ListBox, IDC_ROWS, "", 5, 25, 60, 60,
                              LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY},
                             {ControlKind::Static, IDC_GREEN, "緑", 80, 5, 40, 10, 0},
                             {ControlKind::Static, IDC_LINK, "link", 80, 20, 40, 10, 0},
                             {ControlKind::Static, IDC_PICTURE, "VERT_LEFTBOTTON", 80, 35, 40, 20, SS_BITMAP},
                             {ControlKind::Static, IDC_BY_ID, "#4081", 130, 35, 40, 20, SS_BITMAP},
                             {ControlKind::RadioButton, IDC_RADIO, "", 80, 60, 40, 20, BS_BITMAP}},
                            0});
    ASSERT_TRUE(dlg.Create(IDD_DRAWN));
  }
  DrawnDlg dlg;
};

TEST_F(FrameworkOwnerDraw, ButtonsAreDrawnByTheParentOrByTheirOwnDrawItem) {
  CWnd* byDialog = dlg.GetDlgItem(IDC_BY_DIALOG);
  vel::PresentNow(byDialog);
  vel::PresentNow(&dlg.m_blue);
  EXPECT_EQ(vel::GetBackImagePixel(byDialog, 4, 4), kRed);
  EXPECT_EQ(vel::GetBackImagePixel(&dlg.m_blue, 4, 4), kBlue);
  EXPECT_EQ(vel::GetPresentedPixel(&dlg.m_blue, 4, 4), kBlue);
}

TEST_F(FrameworkOwnerDraw, OwnerDrawnRowsAreMeasuredAndDrawnByTheParentIntoTheBackImage) {
  auto* rows = static_cast<CListBox*>(dlg.GetDlgItem(IDC_ROWS));
  for (const char* s : {"赤", "緑", "青"}) rows->AddString(s);
  // Selecting the middle row makes it differ from its neighbours, so the test sees both the plain
  // and the selected state in one painting.
  rows->SetCurSel(1);
  EXPECT_EQ(rows->GetItemHeight(0), 18);
  vel::PresentNow(rows);
  EXPECT_EQ(vel::GetBackImagePixel(rows, 5, 9), kRed);
  // Rows are 18 pixels high, so row 1 covers y 18 to 35 and 18 + 9 is its middle.
  EXPECT_EQ(vel::GetBackImagePixel(rows, 5, 18 + 9), kBlack);  // the selected row
  EXPECT_EQ(vel::GetBackImagePixel(rows, 5, 36 + 9), kBlue);
  EXPECT_NE(std::find(dlg.drawnRows.begin(), dlg.drawnRows.end(), 2u), dlg.drawnRows.end());

  // Points to items: on a row, and below the last row (the nearest item, outside).
  BOOL outside = TRUE;
  // With three rows of 18 pixels, y = 40 falls in row 2 (36 to 53), while y = 70 lies past the end
  // at 54. The flag starts as TRUE so that the first call has to clear it.
  EXPECT_EQ(rows->ItemFromPoint(CPoint(5, 40), outside), 2u);
  EXPECT_FALSE(outside);
  EXPECT_EQ(rows->ItemFromPoint(CPoint(5, 70), outside), 2u);
  EXPECT_TRUE(outside);
  CRect rc;
  ASSERT_NE(rows->GetItemRect(1, &rc), LB_ERR);
  EXPECT_EQ(rc.top, 18);
  EXPECT_EQ(rc.Height(), 18);

  // A new height moves the rows.
  rows->SetItemHeight(0, 10);
  vel::PresentNow(rows);
  // With rows of 10 pixels, y = 15 lies in row 1, the selected one. At the old height it belonged
  // to row 0, so black here shows that the rows moved.
  EXPECT_EQ(vel::GetBackImagePixel(rows, 5, 10 + 5), kBlack);
}

TEST_F(FrameworkOwnerDraw, ASortedOwnerDrawnListWithoutTextsIsOrderedByItsCompareItem) {
  DescendingList list;
  ASSERT_TRUE(
      list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(5, 100, 60, 150), &dlg, IDC_SORTED));
  // Without LBS_HASSTRINGS the pointer argument is the item's value itself and is not read as
  // text. Inserted one by one the order becomes 3, then 3 1, then 3 2 1, then 5 3 2 1.
  for (intptr_t v : {3, 1, 2, 5}) list.AddString(reinterpret_cast<const char*>(v));
  ASSERT_EQ(list.GetCount(), 4);
  std::vector<DWORD_PTR> order;
  for (int i = 0; i < 4; ++i) order.push_back(list.GetItemData(i));
  EXPECT_EQ(order, (std::vector<DWORD_PTR>{5, 3, 2, 1}));
}

TEST_F(FrameworkOwnerDraw, AnOwnerDrawnComboBoxIsMeasuredWhenMadeAndDrawsItsField) {
  SwatchCombo combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(100, 100, 200, 300), &dlg, IDC_COMBO));
  // Measured during its creation: the field (-1), then the rows.
  EXPECT_EQ(combo.measured, (std::vector<UINT>{static_cast<UINT>(-1), 0u}));
  EXPECT_EQ(combo.GetItemHeight(-1), 20);
  EXPECT_EQ(combo.GetItemHeight(0), 20);
  CRect rc;
  combo.GetClientRect(&rc);
  // The field of 20 pixels gets 6 more around it. The same 6 turn the later height of 30 into 36.
  EXPECT_EQ(rc.Height(), 26);  // the field's height, not the 200 that included the list
  combo.AddString("一");
  combo.SetCurSel(0);
  vel::PresentNow(&combo);
  EXPECT_EQ(vel::GetBackImagePixel(&combo, 8, rc.Height() / 2), kMagenta);
  combo.SetItemHeight(-1, 30);
  combo.GetClientRect(&rc);
  EXPECT_EQ(rc.Height(), 36);
}

TEST_F(FrameworkOwnerDraw, StaticsTakeTheColoursTheirParentOrTheyThemselvesAnswer) {
  CWnd* green = dlg.GetDlgItem(IDC_GREEN);
  vel::PresentNow(green);
  EXPECT_EQ(vel::GetPresentedPixel(green, 1, 1), kGreen);  // the parent's brush fills it
  EXPECT_TRUE(ShowsColour(green, kRed, 30, 12));           // in the parent's text colour
  vel::PresentNow(&dlg.m_link);
  EXPECT_TRUE(ShowsColour(&dlg.m_link, kBlue, 30, 12));  // the control's own reflected answer
  // Green would mean that the parent's brush had reached this static too.
  EXPECT_FALSE(ShowsColour(&dlg.m_link, kGreen, 30, 12));
}

TEST_F(FrameworkOwnerDraw, PictureStaticsAndBitmapButtonsShowTheirBitmaps) {
  CWnd* byName = dlg.GetDlgItem(IDC_PICTURE);
  CRect rc;
  byName->GetClientRect(&rc);
  // The template asks for 40 by 20 dialog units, but the picture's own 16 by 16 pixels decide the
  // size.
  EXPECT_EQ(rc.Size(), CSize(16, 16));  // sized to its picture
  vel::PresentNow(byName);
  EXPECT_EQ(vel::GetPresentedPixel(byName, 8, 8), kBlue);
  CWnd* byId = dlg.GetDlgItem(IDC_BY_ID);
  vel::PresentNow(byId);
  EXPECT_EQ(vel::GetPresentedPixel(byId, 5, 5), kGreen);
  EXPECT_NE(static_cast<CStatic*>(byId)->GetBitmap(), nullptr);

  auto* radio = static_cast<CButton*>(dlg.GetDlgItem(IDC_RADIO));
  CBitmap red;
  std::vector<BYTE> bits(6 * 6 * 4, 0);
  // The bytes of a 32-bit pixel run blue, green, red, unused, so offset 2 of every four is red.
  for (size_t i = 0; i < bits.size(); i += 4) bits[i + 2] = 255;
  ASSERT_TRUE(red.CreateBitmap(6, 6, 1, 32, bits.data()));
  // SetBitmap returns the bitmap shown before, and there was none. The button then reports the
  // very handle it was given, so the bitmap object has to outlive the painting below.
  EXPECT_EQ(radio->SetBitmap(red), nullptr);
  EXPECT_EQ(radio->GetBitmap(), red.GetSafeHandle());
  vel::PresentNow(radio);
  CRect r;
  radio->GetClientRect(&r);
  EXPECT_TRUE(ShowsColour(radio, kRed, r.Width(), r.Height()));
}

}  // namespace
