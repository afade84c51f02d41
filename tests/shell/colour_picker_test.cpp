// The drop-down colour picker and its popup: the picker's size and face, the popup's forty named
// colours drawn in their cells with their tips, the chosen cell, choosing by mouse and keys, the
// "Transparent" cell, cancelling by Escape or a click outside, "More..." through the system colour
// dialog, the messages to the parent in their order, and the popup's place on the screen.
#include "shell/colour_picker.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/framework/color_dialog.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/sys_metrics.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/sys_color.h"
#include "shell/colour_popup.h"
#include "tests/platform/gdi_test_util.h"

namespace {

constexpr UINT IDC_PICKER = 1490;
constexpr UINT IDD_PICKERS = 7612;

// The defaulted comparison lets a test match a whole log in one EXPECT_EQ, so the order of
// messages, the colour and the sender's ID are all checked together.
struct Message {
  UINT message;
  COLORREF colour;
  LPARAM id;
  bool operator==(const Message&) const = default;
};

// The picker's parent: notes every message the picker sends it.
class Host : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only numbers from WM_PICKER_SELCHANGE up to WM_PICKER_SELENDCANCEL are logged; a picker
    // message numbered outside that range would pass unseen by every test here.
    if (message >= WM_PICKER_SELCHANGE && message <= WM_PICKER_SELENDCANCEL)
      log.push_back({message, static_cast<COLORREF>(wParam), lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> Kinds() const {
    std::vector<UINT> k;
    for (const Message& m : log) k.push_back(m.message);
    return k;
  }
  std::vector<Message> log;
};

class ColourPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(nullptr, "host", WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
    // The 20 pixels of height asked for here need not be kept: the picker sets its height from the
    // system metrics, as the first test checks.
    ASSERT_TRUE(picker.Create("", BS_OWNERDRAW | WS_VISIBLE, CRect(20, 30, 80, 50), &host, IDC_PICKER));
  }
  // Runs while both members are still alive: destroying the parent window takes the picker's child
  // window with it before either object is destructed.
  void TearDown() override { host.DestroyWindow(); }

  // The returned pointer is good only while the popup is open. After it closes, tests ask
  // GetPopup() again and expect null instead of touching the old pointer.
  CColourPopup* Open() {
    picker.Click();
    return picker.GetPopup();
  }
  // A cell's centre in the popup's client coordinates.
  static CPoint Centre(CColourPopup* popup, int row, int column) {
    return popup->CellRect({row, column}).CenterPoint();
  }
  static void Hover(CColourPopup* popup, CPoint p) { vel::SimulateMouseMove(popup, p); }
  // The popup follows the mouse by hovering, so the move comes first, as with a real mouse, and
  // makes the cell current before the button goes down.
  static void ClickAt(CColourPopup* popup, CPoint p) {
    vel::SimulateMouseMove(popup, p);
    vel::SimulateMouseDown(popup, vel::MouseButton::Left, p);
    vel::SimulateMouseUp(popup, vel::MouseButton::Left, p);
  }

  Host host;
  CColourPicker picker;
};

TEST_F(ColourPickerTest, ThePickerTakesItsHeightFromTheSystemMetricsAndStartsInTheFaceColours) {
  // Never given a window, so these checks see the constructor's state alone.
  CColourPicker fresh;
  EXPECT_EQ(fresh.GetBkColour(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(fresh.GetTextColour(), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(fresh.GetSelectionMode(), CColourPicker::kBackgroundMode);
  EXPECT_FALSE(fresh.IsTransparent());
  EXPECT_FALSE(fresh.IsDropped());
  EXPECT_STREQ(RUNTIME_CLASS(CColourPicker)->m_lpszClassName, "CColourPicker");
  EXPECT_NE(RUNTIME_CLASS(CColourPicker)->m_pfnCreateObject, nullptr);

  const int cx = GetSystemMetrics(SM_CXEDGE), cy = GetSystemMetrics(SM_CYEDGE);
  // The arrow is a square whose side is the largest of the scroll bar thumb sizes and five edges.
  // With thumbs of 17 and edges of 2, side is 17, the height is 17 + 4 = 21, the least width is 2
  // * 19 = 38, so the 60 asked for stands, and the arrow covers x 41 to 58 and y 2 to 19.
  const int side = std::max({GetSystemMetrics(SM_CXHTHUMB), 5 * cx, GetSystemMetrics(SM_CYVTHUMB), 5 * cy});
  CRect rc;
  picker.GetClientRect(&rc);
  EXPECT_EQ(rc.Width(), std::max(60, 2 * (side + cx)));
  EXPECT_EQ(rc.Height(), side + 2 * cy);
  EXPECT_EQ(picker.m_rcArrow, CRect(rc.Width() - side - cx, cy, rc.Width() - cx, rc.Height() - cy));
}

TEST_F(ColourPickerTest, ThePopupShowsTheFortyNamedColoursWithTipsAndMarksTheChosenCell) {
  picker.SetBkColour(RGB(255, 0, 0));
  CColourPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(picker.IsDropped());
  // With the capture held, a press outside the popup still reaches it, which is how such a click
  // can cancel.
  EXPECT_EQ(CWnd::GetCapture(), popup);
  EXPECT_EQ(host.log, (std::vector<Message>{{WM_PICKER_DROPDOWN, RGB(255, 0, 0), IDC_PICKER}}));
  // Below the picker, at its left edge.
  CRect pickerRect, popupRect;
  picker.GetWindowRect(&pickerRect);
  popup->GetWindowRect(&popupRect);
  EXPECT_EQ(popupRect.TopLeft(), CPoint(pickerRect.left, pickerRect.bottom));
  // The chosen cell is the one matching the picker's colour at opening. It is separate from the
  // current cell, which follows the mouse and the keys.
  EXPECT_EQ(popup->GetChosenCell(), (CColourPopup::Cell{2, 0}));  // "Red"

  // The pixel checks read the back image, so the popup has to be painted first.
  vel::PresentNow(popup);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  for (int i = 0; i < CColourPopup::kColourCount; ++i) {
    // The table fills the grid row by row, eight to a row: entry 17 is row 2, column 1.
    const int row = i / 8, column = i % 8;
    const CPoint c = Centre(popup, row, column);
    // Entry 0 is "Transparent", whose diagonals cross at the centre, so its centre pixel is not
    // its colour; it is checked on its own below.
    if (i != 0) {
      EXPECT_EQ(vel::GetBackImagePixel(popup, c.x, c.y), CColourPopup::kColours[i].colour) << i;
    }
    std::string tip;
    // Tool IDs start at 1, so the tip of entry i belongs to tool i + 1.
    popup->GetTips().GetText(tip, popup, static_cast<UINT_PTR>(i + 1));
    EXPECT_EQ(tip, CColourPopup::kColours[i].name) << i;
  }
  EXPECT_EQ(popup->GetTips().GetToolCount(), 40);
  // "Transparent" is white crossed by its diagonals.
  const CRect t = popup->CellRect({0, 0});
  const CPoint tc = t.CenterPoint();
  EXPECT_EQ(vel::GetBackImagePixel(popup, tc.x, tc.y), shadow);
  // Three to the right and one up is off both diagonals, so the white ground shows.
  EXPECT_EQ(vel::GetBackImagePixel(popup, tc.x + 3, tc.y - 1), RGB(255, 255, 255));
  // The chosen cell is sunken on the light face, the others on the button face.
  const CRect red = popup->CellRect({2, 0});
  // Two pixels in from the corner is past the edge line but still outside the colour patch, so the
  // pixel shows the cell's own face.
  EXPECT_EQ(vel::GetBackImagePixel(popup, red.left + 2, red.top + 2), GetSysColor(COLOR_3DLIGHT));
  const CRect other = popup->CellRect({2, 1});
  EXPECT_EQ(vel::GetBackImagePixel(popup, other.left + 2, other.top + 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(vel::GetBackImagePixel(popup, red.left, red.top), shadow);
  vel::SimulateKeyDown(popup, VK_ESCAPE);
}

TEST_F(ColourPickerTest, TheChosenCellIsTheFirstOfItsColourOrTheMoreBox) {
  // The first match in table order wins. RGB(230, 230, 250) is entry 4 * 8 + 6 = 38, and RGB(1, 2,
  // 3) is not in the table, so the "More..." box stands for it.
  const struct {
    COLORREF colour;
    CColourPopup::Cell cell;
  } cases[] = {{RGB(255, 255, 255), {0, 0}},  // white is "Transparent" first, not "White"
               {RGB(0, 0, 0), {0, 1}},
               {RGB(230, 230, 250), {4, 6}},
               {RGB(1, 2, 3), CColourPopup::kCustomCell}};
  for (const auto& c : cases) {
    picker.SetBkColour(c.colour);
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetChosenCell(), c.cell) << c.colour;
    vel::SimulateKeyDown(popup, VK_ESCAPE);
    EXPECT_EQ(picker.GetPopup(), nullptr);
  }
}

TEST_F(ColourPickerTest, AClickOnACellChoosesItsColourAndTellsTheParentInOrder) {
  picker.SetBkColour(RGB(0, 0, 0));
  CColourPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Drops the WM_PICKER_DROPDOWN of the opening, so that the log begins with the first hover.
  host.log.clear();
  Hover(popup, Centre(popup, 3, 2));  // "Yellow"
  EXPECT_EQ(popup->GetCurrentCell(), (CColourPopup::Cell{3, 2}));
  ClickAt(popup, Centre(popup, 1, 5));  // "Blue"
  EXPECT_EQ(picker.GetPopup(), nullptr);
  EXPECT_FALSE(picker.IsDropped());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(picker.GetBkColour(), RGB(0, 0, 255));
  EXPECT_FALSE(picker.IsTransparent());
  // Hovering alone already reports a colour, so WM_PICKER_SELCHANGE is a preview and not a
  // decision. The close-up comes before the final WM_PICKER_SELENDOK and already carries the new
  // colour.
  EXPECT_EQ(host.log, (std::vector<Message>{{WM_PICKER_SELCHANGE, RGB(255, 255, 0), IDC_PICKER},
                                            {WM_PICKER_SELCHANGE, RGB(0, 0, 255), IDC_PICKER},
                                            {WM_PICKER_CLOSEUP, RGB(0, 0, 255), IDC_PICKER},
                                            {WM_PICKER_SELENDOK, RGB(0, 0, 255), IDC_PICKER}}));

  // In the text mode a choice sets the text colour.
  picker.SetSelectionMode(CColourPicker::kTextMode);
  popup = Open();
  ClickAt(popup, Centre(popup, 2, 0));
  EXPECT_EQ(picker.GetTextColour(), RGB(255, 0, 0));
  // The blue chosen in the background mode must survive a choice made in the text mode.
  EXPECT_EQ(picker.GetBkColour(), RGB(0, 0, 255));
}

TEST_F(ColourPickerTest, TransparentMakesTheFaceWhiteWithItsWordAndAnotherCellClearsIt) {
  picker.SetBkColour(RGB(0, 147, 0));
  CColourPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ClickAt(popup, Centre(popup, 0, 0));
  EXPECT_TRUE(picker.IsTransparent());
  EXPECT_EQ(picker.GetBkColour(), RGB(255, 255, 255));
  // The message says nothing of transparency: it carries plain white, and a parent that needs the
  // difference has to ask IsTransparent().
  EXPECT_EQ(host.log.back(), (Message{WM_PICKER_SELENDOK, RGB(255, 255, 255), IDC_PICKER}));
  // The word is written from (25, 4) in the text colour.
  vel::PresentNow(&picker);
  // Pixels are counted, not compared with a picture, because the shapes of the letters depend on
  // the font.
  int ink = 0;
  for (int y = 4; y < 18; ++y)
    for (int x = 25; x < 50; ++x) ink += vel::GetBackImagePixel(&picker, x, y) == GetSysColor(COLOR_BTNTEXT);
  EXPECT_GT(ink, 10);
  popup = Open();
  ASSERT_NE(popup, nullptr);
  ClickAt(popup, Centre(popup, 0, 1));
  EXPECT_FALSE(picker.IsTransparent());
  EXPECT_EQ(picker.GetBkColour(), RGB(0, 0, 0));
}

TEST_F(ColourPickerTest, EscapeOrAClickOutsideCancelsWithTheColourItOpenedWith) {
  for (int way = 0; way < 2; ++way) {
    picker.SetBkColour(RGB(255, 104, 32));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    host.log.clear();
    // Makes black the current cell, so that keeping the hovered colour by mistake would show in
    // the checks below.
    Hover(popup, Centre(popup, 0, 1));
    if (way == 0) {
      vel::SimulateKeyDown(popup, VK_ESCAPE);
    } else {
      CRect rc;
      popup->GetClientRect(&rc);
      // Client coordinates 40 pixels past the lower right corner, the form in which a captured
      // mouse reports a press outside.
      ClickAt(popup, CPoint(rc.right + 40, rc.bottom + 40));
    }
    EXPECT_EQ(picker.GetPopup(), nullptr) << way;
    EXPECT_EQ(picker.GetBkColour(), RGB(255, 104, 32)) << way;
    // The hover's WM_PICKER_SELCHANGE, then the close-up, then the cancel. The move outside the
    // popup in the second way must add no message of its own.
    ASSERT_EQ(host.log.size(), 3u) << way;
    EXPECT_EQ(host.log[1], (Message{WM_PICKER_CLOSEUP, RGB(255, 104, 32), IDC_PICKER})) << way;
    EXPECT_EQ(host.log[2], (Message{WM_PICKER_SELENDCANCEL, RGB(255, 104, 32), IDC_PICKER})) << way;
  }
}

TEST_F(ColourPickerTest, MoreOpensTheColourDialogAndItsCancelKeepsTheColour) {
  std::vector<std::pair<COLORREF, DWORD>> asked;
  for (const bool chooses : {true, false}) {
    // Answers in place of the system dialog: a colour stands for OK and nullopt for Cancel. It
    // captures the loop's variable by reference, so it must not outlive the pass.
    vel::ColorDialogChooser chooser([&](COLORREF initial, DWORD flags) -> std::optional<COLORREF> {
      asked.push_back({initial, flags});
      if (!chooses) return std::nullopt;
      return RGB(12, 34, 56);
    });
    picker.SetBkColour(RGB(139, 0, 0));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    host.log.clear();
    const CPoint more = popup->CustomRect().CenterPoint() + CPoint(2, 2);
    Hover(popup, more);
    EXPECT_EQ(popup->GetCurrentCell(), CColourPopup::kCustomCell);
    // The box has no colour of its own, so hovering over it reports the one the picker already
    // has.
    EXPECT_EQ(host.log.back(), (Message{WM_PICKER_SELCHANGE, RGB(139, 0, 0), IDC_PICKER}));
    ClickAt(popup, more);
    const COLORREF expected = chooses ? RGB(12, 34, 56) : RGB(139, 0, 0);
    EXPECT_EQ(picker.GetBkColour(), expected) << chooses;
    // Cancelling the colour dialog still ends in WM_PICKER_SELENDOK, with the old colour;
    // WM_PICKER_SELENDCANCEL is for cancelling the popup itself.
    EXPECT_EQ(host.log.back(), (Message{WM_PICKER_SELENDOK, expected, IDC_PICKER})) << chooses;
  }
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].first, RGB(139, 0, 0));
  // Masked, so the picker may pass further flags without failing the test.
  EXPECT_EQ(asked[0].second & (CC_FULLOPEN | CC_ANYCOLOR), CC_FULLOPEN | CC_ANYCOLOR);
}

TEST_F(ColourPickerTest, TheArrowKeysWalkTheCellsAndReturnTakesTheCurrentOne) {
  using Cell = CColourPopup::Cell;
  // The walk starts outside the grid, so the first key enters it: Down and Right at the first
  // cell, Up at the start of the last row, Left at the last cell. Down, Down, Right, Right thus
  // goes (0, 0), (1, 0), (1, 1), (1, 2).
  const struct {
    std::vector<UINT> keys;
    Cell end;
  } cases[] = {
      {{VK_DOWN}, {0, 0}},
      {{VK_UP}, {4, 0}},
      {{VK_RIGHT}, {0, 0}},
      {{VK_LEFT}, {4, 7}},
      {{VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT}, {1, 2}},
      {{VK_LEFT, VK_RIGHT}, {4, 0}},  // wraps round in its row
      {{VK_DOWN, VK_LEFT}, {0, 7}},
      {{VK_UP, VK_DOWN}, CColourPopup::kCustomCell},  // below the last row is the "More..." box
      {{VK_DOWN, VK_UP}, CColourPopup::kCustomCell},  // and above the first
      {{VK_DOWN, VK_UP, VK_DOWN}, {0, 0}},
  };
  for (const auto& c : cases) {
    // A colour outside the table, set anew for each case, so that a picker left unchanged by
    // Return cannot match the expected cell.
    picker.SetBkColour(RGB(1, 2, 3));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (UINT key : c.keys) vel::SimulateKeyDown(popup, key);
    EXPECT_EQ(popup->GetCurrentCell(), c.end) << c.keys.size();
    // The "More..." box is not an entry of kColours, so the lookup below cannot serve it; these
    // cases end by Escape.
    if (c.end == CColourPopup::kCustomCell) {
      vel::SimulateKeyDown(popup, VK_ESCAPE);
      continue;
    }
    vel::SimulateKeyDown(popup, VK_RETURN);
    EXPECT_EQ(picker.GetPopup(), nullptr);
    // The grid position turned back into a table index: (4, 7) gives 4 * 8 + 7 = 39, the last
    // entry.
    EXPECT_EQ(picker.GetBkColour(), CColourPopup::kColours[c.end.row * 8 + c.end.column].colour);
  }
}

TEST_F(ColourPickerTest, NearTheBottomOfTheScreenThePopupOpensAboveThePicker) {
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The host starts 120 pixels above the screen's lower edge and the picker 30 pixels further
  // down, which leaves too little room for the popup beneath it.
  host.MoveWindow(100, screenHeight - 120, 300, 100);
  CColourPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  CRect pickerRect, popupRect;
  picker.GetWindowRect(&pickerRect);
  popup->GetWindowRect(&popupRect);
  // The two windows touch without gap or overlap. The message prints the sizes because they vary
  // with the screen the test runs on.
  EXPECT_EQ(popupRect.bottom, pickerRect.top)
      << popupRect.top << " " << popupRect.Height() << " picker " << pickerRect.top << "-"
      << pickerRect.bottom << " screen " << screenHeight;
  EXPECT_EQ(popupRect.left, pickerRect.left);
  vel::SimulateKeyDown(popup, VK_ESCAPE);
}

TEST(ColourPickerInADialog, ThePopupsKeysStayWithItAndThePickerFaceIsOwnerDrawn) {
  DialogTemplate t;
  t.caption = "ｶﾗｰ";
  t.cx = 160;
  t.cy = 80;
  t.controls = {{ControlKind::PushButton, IDC_PICKER, "", 10, 10, 50, 14, WS_TABSTOP},
                {ControlKind::DefPushButton, IDOK, "OK", 100, 50, 40, 14, WS_TABSTOP}};
  RegisterDialogTemplate(IDD_PICKERS, t);
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_PICKERS));
  CColourPicker picker;
  ASSERT_TRUE(picker.SubclassDlgItem(IDC_PICKER, &dlg));
  // The template describes a plain push button, so the owner-draw style must come from attaching
  // the picker to it.
  EXPECT_EQ(picker.GetButtonStyle(), static_cast<UINT>(BS_OWNERDRAW));
  picker.SetBkColour(RGB(0, 0, 255));
  vel::PresentNow(&picker);
  CRect rc;
  picker.GetClientRect(&rc);
  // A quarter of the way across lies to the left of the arrow, on the colour face.
  EXPECT_EQ(vel::GetBackImagePixel(&picker, rc.Width() / 4, rc.Height() / 2), RGB(0, 0, 255));

  picker.SetFocus();
  picker.Click();
  CColourPopup* popup = picker.GetPopup();
  ASSERT_NE(popup, nullptr);
  // Moves the current cell away from blue, so the later check shows that Escape dropped the move.
  vel::SimulateKeyDown(popup, VK_DOWN);
  vel::SimulateKeyDown(popup, VK_ESCAPE);  // the popup's, not the dialog's
  EXPECT_EQ(picker.GetPopup(), nullptr);
  EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
  EXPECT_EQ(picker.GetBkColour(), RGB(0, 0, 255));
  picker.Click();
  ASSERT_NE(picker.GetPopup(), nullptr);
  // Called while the picker object still lives, so the test can see that it no longer holds a
  // pointer to the popup.
  dlg.DestroyWindow();  // with the popup still open
  EXPECT_EQ(picker.GetPopup(), nullptr);
}

TEST(ColourPickerInADialog, InAModalDialogThePopupTakesTheClickAndTheKeysAsTheUsersAre) {
  DialogTemplate t;
  t.caption = "ｶﾗｰ";
  t.cx = 160;
  t.cy = 80;
  t.controls = {{ControlKind::PushButton, IDC_PICKER, "", 10, 10, 50, 14, WS_TABSTOP},
                {ControlKind::DefPushButton, IDOK, "OK", 100, 50, 40, 14, WS_TABSTOP}};
  RegisterDialogTemplate(IDD_PICKERS, t);
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_PICKERS));
  CColourPicker picker;
  ASSERT_TRUE(picker.SubclassDlgItem(IDC_PICKER, &dlg));
  picker.SetBkColour(RGB(0, 0, 0));
  // Open as DoModal keeps a dialog while the user works in it.
  dlg.ShowWindow(SW_HIDE);
  // DoModal would block the test in its own loop, so the modality is set by hand on the Qt widget.
  // Qt applies a change of modality only when the window is next shown, hence the hide before and
  // the show after.
  dlg.Impl()->widget->setWindowModality(Qt::ApplicationModal);
  dlg.ShowWindow(SW_SHOW);
  picker.SetFocus();
  // Lets the pending activation and focus events arrive before the popup opens.
  vel::ProcessPendingMessages();

  picker.Click();
  CColourPopup* popup = picker.GetPopup();
  ASSERT_NE(popup, nullptr);
  const CPoint red = popup->CellRect({2, 0}).CenterPoint();
  vel::SimulateMouseMove(popup, red);
  vel::SimulateMouseDown(popup, vel::MouseButton::Left, red);
  vel::SimulateMouseUp(popup, vel::MouseButton::Left, red);
  EXPECT_EQ(picker.GetPopup(), nullptr);
  EXPECT_EQ(picker.GetBkColour(), RGB(255, 0, 0));

  // The keys the user types go to the popup, not to the dialog (whose Escape would end it).
  picker.Click();
  ASSERT_NE(picker.GetPopup(), nullptr);
  vel::ProcessPendingMessages();
  EXPECT_EQ(vel::KeyboardFocusWindow(), picker.GetPopup());
  // Sent to whichever window has the focus, not to the popup by name, so the keys would go astray
  // if the dialog had kept it. Red is the chosen cell, yet the first Right lands on (0, 0) and the
  // second on (0, 1): the walk does not start from the chosen cell.
  vel::SimulateKeyPressAtFocus(VK_RIGHT);
  vel::SimulateKeyPressAtFocus(VK_RIGHT);
  vel::SimulateKeyPressAtFocus(VK_RETURN);
  EXPECT_EQ(picker.GetPopup(), nullptr);
  EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
  EXPECT_EQ(picker.GetBkColour(), RGB(0, 0, 0));  // the second cell, "Black"
  dlg.DestroyWindow();
}

}  // namespace
