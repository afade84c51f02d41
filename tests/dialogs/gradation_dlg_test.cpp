// The gradation dialog on its own: what it opens with, what each kind button and the options panel
// hand back, which options each kind offers, and the named styles in a style file of the test's
// own (saving, the question before replacing one of exactly that name, loading, deleting, and a
// damaged or unreadable file).
#include "dialogs/gradation_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/grad_style.h"
#include "platform/framework/button.h"
#include "platform/framework/color_dialog.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "tests/common/test_env.h"

namespace {

namespace fs = std::filesystem;
using D = CGradationDlg;

// The helpers built on Item use its result without a check, so each id passed to them must belong
// to a control of the dialog.
CWnd* Item(CWnd* d, UINT id) { return d->GetDlgItem(static_cast<int>(id)); }
void Press(CWnd* d, UINT id) { static_cast<CButton*>(Item(d, id))->Click(); }
std::string TextOf(CWnd* d, UINT id) { return Item(d, id)->GetWindowText(); }
void SetText(CWnd* d, UINT id, const std::string& t) { Item(d, id)->SetWindowText(t); }
bool Enabled(CWnd* d, UINT id) { return Item(d, id)->IsWindowEnabled() != FALSE; }
D* Dlg(CWnd* d) { return static_cast<D*>(d); }

// The defaults differ from what a new dialog fills in (steps 40 against 30, centre 20 and 70
// against 50 and 50), so a test can tell a value handed through from a default. At most sixteen
// stops fit into the record, and nothing here checks that.
GradationRecord Gradient(int kind, int angle, std::vector<std::pair<COLORREF, int>> stops, int steps = 40) {
  GradationRecord r;
  r.kind = kind;
  r.angle = angle;
  r.steps = steps;
  r.centreX = 20;
  r.centreY = 70;
  r.stopCount = static_cast<int>(stops.size());
  for (size_t i = 0; i < stops.size(); ++i)
    r.stops[i] = {static_cast<int32_t>(stops[i].first), stops[i].second};
  return r;
}

// Reads the entries in the combo box's own order, so comparing them with an expected vector checks
// the sorting as well as the names.
std::vector<std::string> Entries(CWnd* d) {
  std::vector<std::string> out;
  for (int i = 0; i < Dlg(d)->m_comboStyle.GetCount(); ++i) out.push_back(Dlg(d)->m_comboStyle.GetLBText(i));
  return out;
}

// Every test keeps its styles in a style file of its own.
class GradationDialog : public ::testing::Test {
 protected:
  vel::test::PrivateFolders folders;
};

// Opening the dialog with an all-zero record fills in the defaults. OK without any edit then hands
// those back, so the same values are checked once in the controls and once in the record.
TEST_F(GradationDialog, ANewDialogShowsWhiteToBlackFoldedWithTheFirstKindPressed) {
  D dlg;
  EXPECT_EQ(dlg.m_gradient.stopCount, 0);  // all zero until the dialog opens
  EXPECT_EQ(dlg.m_gradient.steps, 0);
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    EXPECT_EQ(d->GetWindowText(), "ｸﾞﾗﾃﾞｰｼｮﾝ");
    EXPECT_TRUE(Dlg(d)->m_kind[0].m_bChecked);
    EXPECT_EQ(Dlg(d)->PressedKind(), 1);
    // Folded: the dialog ends at the options panel's edge, whose controls are off.
    CRect window, edge;
    // Both rectangles come from GetWindowRect and so share one coordinate system, which makes the
    // dialog's right side comparable with the left side of a control inside it.
    d->GetWindowRect(&window);
    Item(d, D::IDC_PANEL_EDGE)->GetWindowRect(&edge);
    EXPECT_EQ(window.Width(), Dlg(d)->m_nFoldedWidth);
    EXPECT_EQ(window.right, edge.left);
    EXPECT_GT(Dlg(d)->m_nFullWidth, Dlg(d)->m_nFoldedWidth);
    for (UINT id : {D::IDC_SAVE_STYLE, D::IDC_DELETE_STYLE, D::IDC_LEVEL, D::IDC_ANGLE, D::IDC_CENTRE_X,
                    D::IDC_POSITION})
      EXPECT_FALSE(Enabled(d, id)) << id;
    EXPECT_EQ(TextOf(d, D::IDC_LEVEL), "30");
    EXPECT_EQ(TextOf(d, D::IDC_CENTRE_X), "50");
    EXPECT_EQ(TextOf(d, D::IDC_ANGLE), "0");
    // No style has been saved in this test's folders, so the list holds nothing but the built-in
    // entry.
    EXPECT_EQ(Entries(d), std::vector<std::string>{"[標準ｽﾀｲﾙ]"});
    EXPECT_EQ(Dlg(d)->m_comboStyle.GetCurSel(), 0);
    Press(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const GradationRecord& r = dlg.m_gradient;
  EXPECT_EQ(r.kind, kGradLinear);
  EXPECT_EQ(r.angle, 0);
  EXPECT_EQ(r.steps, 30);
  EXPECT_EQ(r.centreX, 50);
  EXPECT_EQ(r.centreY, 50);
  ASSERT_EQ(r.stopCount, 2);
  EXPECT_EQ(r.stops[0].colour, 0xFFFFFF);
  EXPECT_EQ(r.stops[0].position, 0);
  EXPECT_EQ(r.stops[1].colour, 0);
  EXPECT_EQ(r.stops[1].position, 100);
}

// Each case opens a new dialog, stores angle 30 by applying it, then presses one kind button. The
// angle seen afterwards tells whether the button set its own or kept the stored one: button 2
// gives 270, while button 5 leaves 30.
TEST_F(GradationDialog, EachKindButtonSetsItsKindAndAngleAndOffersItsOptions) {
  struct Case {
    int button;
    int kind, angle;  // angle 30: the one applied before is kept
    bool angleOn, centreOn;
  } cases[] = {
      {1, kGradLinear, 0, true, false},       {2, kGradLinear, 270, true, false},
      {3, kGradLinear, -45, true, false},     {4, kGradLinear, 45, true, false},
      {5, kGradCircular, 30, false, true},    {6, kGradElliptical, 0, true, true},
      {7, kGradRectangular, 0, true, true},   {8, kGradConical, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    D dlg;
    vel::DialogHook hook(D::IDD, [&](CWnd* d) {
      // Unfolding has to come first: while the panel is folded its controls are disabled whatever
      // the kind, and the checks of angleOn and centreOn below would say nothing.
      Press(d, D::IDC_OPTIONS);  // unfolded: the options follow the kind
      CRect window;
      d->GetWindowRect(&window);
      EXPECT_EQ(window.Width(), Dlg(d)->m_nFullWidth);
      SetText(d, D::IDC_ANGLE, "30");
      // Applying moves the typed 30 into the record. Text that was only typed is overwritten when
      // a kind button is pressed, as the level 99 shows.
      Press(d, D::IDC_APPLY_OPTIONS);
      SetText(d, D::IDC_LEVEL, "99");  // typed, not applied: the button writes the stored 30 back
      // Case buttons count from 1 and kKindIds from 0, hence the minus 1, here and in the check
      // that exactly one button is pressed.
      Press(d, D::kKindIds[c.button - 1]);
      EXPECT_EQ(TextOf(d, D::IDC_LEVEL), "30");
      for (int i = 0; i < D::kKinds; ++i) EXPECT_EQ(Dlg(d)->m_kind[i].m_bChecked != FALSE, i == c.button - 1);
      EXPECT_EQ(TextOf(d, D::IDC_ANGLE), std::to_string(c.angle));
      EXPECT_EQ(Enabled(d, D::IDC_ANGLE), c.angleOn);
      EXPECT_EQ(Enabled(d, D::IDC_ANGLE_SPIN), c.angleOn);
      EXPECT_EQ(Enabled(d, D::IDC_CENTRE_X), c.centreOn);
      EXPECT_EQ(Enabled(d, D::IDC_CENTRE_Y), c.centreOn);
      EXPECT_TRUE(Enabled(d, D::IDC_LEVEL));
      // Folding again switches every option off.
      Press(d, D::IDC_OPTIONS);
      EXPECT_FALSE(Enabled(d, D::IDC_LEVEL));
      EXPECT_FALSE(Enabled(d, D::IDC_CENTRE_X));
      // OK comes while the options are folded and disabled. The checks after DoModal show that the
      // record keeps its kind, angle and steps all the same.
      Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_gradient.kind, c.kind);
    EXPECT_EQ(dlg.m_gradient.angle, c.angle);
    EXPECT_EQ(dlg.m_gradient.steps, 30);
  }
}

TEST_F(GradationDialog, TypedOptionsReachTheRecordByApplyingOrByTheNextPreviewTheStopOnlyByApplying) {
  D dlg;
  // Three stops are needed because only one between the ends can be moved: index 1 at 40 is free,
  // while 0 and 2 are the ends.
  dlg.m_gradient = Gradient(kGradCircular, 0, {{0xFFFFFF, 0}, {0x00FF00, 40}, {0, 100}});
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    Press(d, D::IDC_OPTIONS);
    // The first stop, at the strip's end, cannot be moved through the edit.
    EXPECT_FALSE(Enabled(d, D::IDC_POSITION));
    Dlg(d)->m_stopBar.m_nCurrent = 1;  // the inner stop, as a click on its marker picks it
    // Setting m_nCurrent does not go through the mouse, so the handler is called by hand to bring
    // the position edit into line with the chosen stop.
    Dlg(d)->OnStopBarClicked();
    EXPECT_TRUE(Enabled(d, D::IDC_POSITION));
    EXPECT_EQ(TextOf(d, D::IDC_POSITION), "40");
    SetText(d, D::IDC_LEVEL, "120");
    SetText(d, D::IDC_CENTRE_X, "10");
    SetText(d, D::IDC_POSITION, "60");
    // The large preview reads level, centre and angle as it paints, not the stop.
    Item(d, D::IDC_PREVIEW)->Invalidate();
    // Taking over the typed values is a side effect of painting, so the paint must happen before
    // the record is read. Invalidate marks the preview as out of date and PresentNow brings the
    // paint about at this point.
    vel::PresentNow(Item(d, D::IDC_PREVIEW));
    EXPECT_EQ(Dlg(d)->m_gradient.steps, 120);
    EXPECT_EQ(Dlg(d)->m_gradient.centreX, 10);
    // The edit already reads 60, but the stop stays at 40 until the options are applied.
    EXPECT_EQ(Dlg(d)->m_gradient.stops[1].position, 40);
    Press(d, D::IDC_APPLY_OPTIONS);
    EXPECT_EQ(Dlg(d)->m_stopBar.m_stops[1].position, 60);
    // The last stop cannot be moved either.
    Dlg(d)->m_stopBar.m_nCurrent = 2;
    Dlg(d)->OnStopBarClicked();
    EXPECT_FALSE(Enabled(d, D::IDC_POSITION));
    Press(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_gradient.kind, kGradCircular);
  EXPECT_EQ(dlg.m_gradient.steps, 120);
  EXPECT_EQ(dlg.m_gradient.centreX, 10);
  // The vertical centre was never typed over, so it keeps the 70 it came with.
  EXPECT_EQ(dlg.m_gradient.centreY, 70);
  ASSERT_EQ(dlg.m_gradient.stopCount, 3);
  EXPECT_EQ(dlg.m_gradient.stops[1].colour, 0x00FF00);
  EXPECT_EQ(dlg.m_gradient.stops[1].position, 60);
}

// The match is looser than what the buttons set. Linear at 90 presses button 2 just as 270 does,
// and 30 presses button 4 just as 45 does. Elliptical and rectangular at angle 0 press none,
// although buttons 6 and 7 set exactly those kinds and that angle.
TEST_F(GradationDialog, AShownGradientPressesTheButtonThatMatchesItsKindAndAngle) {
  struct Case {
    int kind, angle;
    int pressed;  // 0: none
  } cases[] = {
      {kGradLinear, 0, 1},  {kGradLinear, 270, 2},    {kGradLinear, 90, 2},      {kGradLinear, 45, 4},
      {kGradLinear, 30, 4}, {kGradLinear, -45, 3},    {kGradCircular, 15, 5},    {kGradConical, 0, 8},
      {kGradElliptical, 0, 0}, {kGradRectangular, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.angle);
    D dlg;
    dlg.m_gradient = Gradient(c.kind, c.angle, {{0x0000FF, 0}, {0xFF0000, 100}});
    vel::DialogHook hook(D::IDD, [&](CWnd* d) {
      EXPECT_EQ(Dlg(d)->PressedKind(), c.pressed);
      // The edit shows the angle as it came, not the one the pressed button stands for: a linear
      // gradient at 30 presses button 4 but still reads 30.
      EXPECT_EQ(TextOf(d, D::IDC_ANGLE), std::to_string(c.angle));
      EXPECT_EQ(TextOf(d, D::IDC_LEVEL), "40");
      Press(d, IDCANCEL);
    });
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel hands the record back as it came.
    EXPECT_EQ(dlg.m_gradient.kind, c.kind);
    EXPECT_EQ(dlg.m_gradient.stops[0].colour, 0x0000FF);
  }
}

TEST_F(GradationDialog, ADoubleClickOnTheBarGivesTheCurrentStopTheChosenColour) {
  // Answers the colour dialog with a fixed colour. It must stay in scope until DoModal returns,
  // since the double click that asks for a colour happens inside it.
  vel::ColorDialogChooser chooser([](COLORREF, DWORD) { return std::optional<COLORREF>(RGB(10, 20, 30)); });
  D dlg;
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    CWnd* bar = Item(d, D::IDC_STOP_BAR);
    CRect rc;
    bar->GetClientRect(&rc);
    // On the first stop's marker at the strip's top.
    const CPoint at(rc.CenterPoint().x, Dlg(d)->m_stopBar.StopY(0));
    vel::SimulateDoubleClick(bar, vel::MouseButton::Left, at);
    EXPECT_EQ(Dlg(d)->m_stopBar.m_nCurrent, 0);
    Press(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The stop keeps its colour as int32_t while RGB gives an unsigned COLORREF; the cast makes both
  // sides one type. A new dialog's first stop is white, so the change shows.
  EXPECT_EQ(dlg.m_gradient.stops[0].colour, static_cast<int32_t>(RGB(10, 20, 30)));
}

// ---- named styles -------------------------------------------------------------------------------

TEST_F(GradationDialog, SavingAsksOnlyForAStyleOfExactlyThatNameAndKeepsOneEntryOfIt) {
  // The stored style is linear and the dialog's gradient circular, so the kind found in the file
  // afterwards tells which of the two was kept.
  const GradationRecord blue = Gradient(kGradLinear, 45, {{0xFF0000, 0}, {0xFFFFFF, 100}});
  ASSERT_EQ(SaveGradStyle("Blue", "", blue), 1);
  ASSERT_EQ(SaveGradStyle("Red", "", Gradient(kGradLinear, 0, {{0x0000FF, 0}, {0, 100}})), 1);
  struct Case {
    const char* typed;
    std::vector<int> answers;  // the questions asked and their answers
    const char* question;      // the question's text, or null for none
    std::vector<std::string> entries;
    int stored;  // the stored style's kind afterwards (under the entry's name)
  } cases[] = {
      // A name that only begins an entry is a new style: nothing is asked.
      {"Blu", {}, nullptr, {"[標準ｽﾀｲﾙ]", "Blu", "Blue", "Red"}, kGradCircular},
      // Exactly the name, whatever its case: asked, and No keeps the stored style.
      {"blue", {IDNO}, "[Blue].\n保存しますか？", {"[標準ｽﾀｲﾙ]", "Blue", "Red"}, kGradLinear},
      // Yes replaces it under its stored spelling, one entry of it.
      {"BLUE", {IDYES}, "[Blue].\n保存しますか？", {"[標準ｽﾀｲﾙ]", "Blue", "Red"}, kGradCircular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts from the same file: Blue is written back as linear because a Yes makes it
    // circular, and the Blu that the first case adds is removed. In the first round there is no
    // Blu yet, so that result is not checked.
    ASSERT_EQ(SaveGradStyle("Blue", "", blue), 1);
    DeleteGradStyle("Blu");
    // The script must exist before the dialog asks. With an empty list of answers no box is
    // expected at all.
    vel::MessageBoxScript script(c.answers);
    D dlg;
    dlg.m_gradient = Gradient(kGradCircular, 0, {{0, 0}, {0xFFFFFF, 100}});
    vel::DialogHook hook(D::IDD, [&](CWnd* d) {
      Press(d, D::IDC_OPTIONS);
      Dlg(d)->m_comboStyle.SetWindowText(c.typed);
      Press(d, D::IDC_SAVE_STYLE);
      EXPECT_EQ(Entries(d), c.entries);
      // Saving writes to the style file at once, so leaving with Cancel drops the dialog's
      // gradient but not the style.
      Press(d, IDCANCEL);
    });
    dlg.DoModal();
    ASSERT_EQ(script.Shown().size(), c.question ? 1u : 0u);
    if (c.question) {
      EXPECT_EQ(script.Shown()[0].text, c.question);
      EXPECT_EQ(script.Shown()[0].caption, "注意");
    }
    std::vector<std::string> names;
    // The names are read from the file, not from the combo box, so a second record of the name
    // would be found even if the list showed only one.
    ASSERT_EQ(FillGradStyleList(names), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Blue"), 1);
    GradationRecord stored;
    // entries[0] is the built-in entry, so entries[1] is the first stored style: Blu in the first
    // case and Blue in the other two.
    ASSERT_EQ(LoadGradStyle(c.entries[1], &stored), 1);
    EXPECT_EQ(stored.kind, c.stored);
  }
}

TEST_F(GradationDialog, TheStandardStyleIsRefusedAsANameAndChangesNothingWhenChosen) {
  vel::MessageBoxScript script({IDOK});
  D dlg;
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    Press(d, D::IDC_OPTIONS);
    Dlg(d)->m_comboStyle.SetWindowText("[標準ｽﾀｲﾙ]");
    Press(d, D::IDC_SAVE_STYLE);
    EXPECT_EQ(Entries(d), std::vector<std::string>{"[標準ｽﾀｲﾙ]"});
    // Choosing the built-in entry loads no record, so the gradient stays the linear one the dialog
    // opened with.
    Dlg(d)->m_comboStyle.ChooseItem(0);
    EXPECT_EQ(Dlg(d)->m_gradient.kind, kGradLinear);
    Press(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "[標準ｽﾀｲﾙ]を保存できませんでした。.\n×の名前を指定して下さい。");
  EXPECT_EQ(script.Shown()[0].caption, "注意");
  // The type value also carries the button flags, so the mask picks out the icon bits before the
  // comparison.
  EXPECT_EQ(script.Shown()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  // The name is refused before anything is written: not even an empty style file is left behind.
  EXPECT_FALSE(fs::exists(GradStyleFilePath()));
}

TEST_F(GradationDialog, AChosenStyleReplacesTheGradientAndDeletingRefillsTheListWhateverTheAnswer) {
  ASSERT_EQ(SaveGradStyle("Sunset", "", Gradient(kGradConical, 0, {{0x0080FF, 0}, {0x800000, 100}}, 64)), 1);
  ASSERT_EQ(SaveGradStyle("Grass", "", Gradient(kGradLinear, 270, {{0x00FF00, 0}, {0x004000, 100}})), 1);
  // The answers are used in order: the first deletion gets Cancel, the second OK.
  vel::MessageBoxScript script({IDCANCEL, IDOK});
  D dlg;
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"[標準ｽﾀｲﾙ]", "Grass", "Sunset"}));
    // Index 0 is the built-in entry and the styles follow by name, so 2 is Sunset although it was
    // saved first.
    Dlg(d)->m_comboStyle.ChooseItem(2);
    EXPECT_EQ(Dlg(d)->PressedKind(), 8);
    EXPECT_EQ(TextOf(d, D::IDC_LEVEL), "64");
    Press(d, D::IDC_OPTIONS);
    // Typed in lower case on purpose: the question must quote the stored spelling, Grass.
    Dlg(d)->m_comboStyle.SetWindowText("grass");
    Press(d, D::IDC_DELETE_STYLE);  // Cancel: kept
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"[標準ｽﾀｲﾙ]", "Grass", "Sunset"}));
    EXPECT_EQ(Dlg(d)->m_comboStyle.GetCurSel(), 0);
    // The refill put the selection back on entry 0 even though the deletion was cancelled, so the
    // name has to be typed again.
    Dlg(d)->m_comboStyle.SetWindowText("grass");
    Press(d, D::IDC_DELETE_STYLE);  // OK: gone
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"[標準ｽﾀｲﾙ]", "Sunset"}));
    Press(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The gradient loaded from Sunset outlives both refills, although each of them moves the
  // selection to the built-in entry.
  EXPECT_EQ(dlg.m_gradient.kind, kGradConical);
  EXPECT_EQ(dlg.m_gradient.steps, 64);
  EXPECT_EQ(dlg.m_gradient.stops[0].colour, 0x0080FF);
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].text, " [Grass] ｽﾀｲﾙを削除しますか？");
}

TEST_F(GradationDialog, ADamagedOrUnreadableStyleFileIsReportedAndTheGradientKept) {
  const fs::path file = GradStyleFilePath();
  ASSERT_EQ(SaveGradStyle("Good", "", Gradient(kGradCircular, 0, {{0, 0}, {0xFFFFFF, 100}})), 1);
  GradationRecord broken = Gradient(kGradLinear, 0, {{0, 0}, {0xFFFFFF, 100}});
  broken.stopCount = 99;  // past the sixteen stops a record holds
  // Saving does not check the stop count, so the damaged record reaches the file and has to be
  // caught when it is loaded.
  ASSERT_EQ(SaveGradStyle("Broken", "", broken), 1);
  // Holds the bytes of both records, Good and Broken, from which the cases build their files.
  const std::string whole = vel::test::ReadFileBytes(file);
  struct Case {
    const char* name;
    std::string bytes;  // empty: a folder in the file's place
    std::vector<std::string> entries;
    std::vector<std::string> messages;
  } cases[] = {
      {"a bad record", whole, {"[標準ｽﾀｲﾙ]", "Broken", "Good"}, {"ｸﾞﾗﾃﾞｰｼｮﾝﾌｧｲﾙが開けません。"}},
      {"a piece of a record at the end", whole + std::string(100, 'x'), {"[標準ｽﾀｲﾙ]", "Broken", "Good"},
       {"ｸﾞﾗﾃﾞｰｼｮﾝﾌｧｲﾙが開けません。", "ｸﾞﾗﾃﾞｰｼｮﾝﾌｧｲﾙが開けません。"}},
      {"unreadable", "", {"[標準ｽﾀｲﾙ]"}, {"ｸﾞﾗﾃﾞｰｼｮﾝﾌｧｲﾙが開けません。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all copes with a file, a folder or nothing at the path, so a case does not depend on
    // what stood there before.
    fs::remove_all(file);
    // A folder at the path exists but cannot be read as a file. This sets the case apart from a
    // missing file, which is not reported.
    if (c.bytes.empty())
      fs::create_directories(file);
    else
      vel::test::WriteFileBytes(file, c.bytes);
    // One IDOK for each expected message. In the first case the box belongs to choosing Broken,
    // and the piece at the end adds a second. In the unreadable case the box appears although no
    // style can be chosen.
    vel::MessageBoxScript script(std::vector<int>(c.messages.size(), IDOK));
    D dlg;
    vel::DialogHook hook(D::IDD, [&](CWnd* d) {
      EXPECT_EQ(Entries(d), c.entries);
      // Gives a negative index when the list has no such entry, as in the unreadable case, and
      // then nothing is chosen.
      const int at = Dlg(d)->m_comboStyle.FindStringExact(-1, "Broken");
      if (at >= 0) Dlg(d)->m_comboStyle.ChooseItem(at);
      EXPECT_EQ(Dlg(d)->PressedKind(), 1);
      Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_gradient.kind, kGradLinear);
    // The defaults have two stops; a 99 here would mean the broken record had been taken over.
    EXPECT_EQ(dlg.m_gradient.stopCount, 2);
    std::vector<std::string> shown;
    for (const auto& box : script.Shown()) shown.push_back(box.text);
    EXPECT_EQ(shown, c.messages);
  }
  // The file's records are still there to mend: nothing was written over them.
  fs::remove_all(file);
  vel::test::WriteFileBytes(file, whole);
  GradationRecord good;
  EXPECT_EQ(LoadGradStyle("Good", &good), 1);
}

TEST_F(GradationDialog, NoStyleFileYetIsNoStyleYetAndNothingIsReported) {
  // Confirms the precondition: a style file left in the folder would turn this into a different
  // test.
  ASSERT_FALSE(fs::exists(GradStyleFilePath()));
  D dlg;
  vel::DialogHook hook(D::IDD, [](CWnd* d) {
    EXPECT_EQ(Entries(d), std::vector<std::string>{"[標準ｽﾀｲﾙ]"});
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);  // a message box here would fail the test
}

}  // namespace
