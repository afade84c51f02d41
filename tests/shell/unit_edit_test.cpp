// The length edit: conversions between document units and the display units, the key filter, the
// decimals, the range checks while typing and on leaving, and the step of a spin.
#include "shell/unit_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/scroll_view.h"
#include "platform/framework/sys_metrics.h"
#include "platform/system/profile.h"

namespace {

constexpr UINT IDD_LENGTHS = 7601;
constexpr UINT IDC_FIRST = 1101, IDC_SECOND = 1102, IDC_PLAIN = 1103, IDC_UNIT_LABEL = 1104, IDC_SPARE = 1105;

// The edits are bare templates for CUnitEdit to attach to; four of them let the key filter test
// hold four differently flagged edits at once. OK and Cancel are both needed because leaving an
// edit for Cancel skips the check that leaving for OK runs.
void RegisterTemplate() {
  DialogTemplate t;
  t.caption = "寸法";
  t.cx = 200;
  t.cy = 100;
  t.controls = {
      {ControlKind::Edit, IDC_FIRST, "", 10, 10, 60, 12, WS_TABSTOP},
      {ControlKind::Edit, IDC_SECOND, "", 10, 26, 60, 12, WS_TABSTOP},
      {ControlKind::Edit, IDC_PLAIN, "", 10, 42, 60, 12, WS_TABSTOP},
      {ControlKind::Edit, IDC_SPARE, "", 10, 58, 60, 12, WS_TABSTOP},
      {ControlKind::Static, IDC_UNIT_LABEL, "", 75, 10, 30, 10, 0},
      {ControlKind::DefPushButton, IDOK, "OK", 100, 80, 40, 14, WS_GROUP},
      {ControlKind::PushButton, IDCANCEL, "キャンセル", 145, 80, 45, 14, 0},
  };
  RegisterDialogTemplate(IDD_LENGTHS, t);
}

// A unit edit that counts its refusals.
class CountingEdit : public CUnitEdit {
 public:
  // Counts first and then hands on to the base, so the beep and the notice to the parent still
  // happen and can be checked beside the count.
  void OnBadInput() override {
    ++refusals;
    CUnitEdit::OnBadInput();
  }
  int refusals = 0;
};

// The dialog records the notifications of refused input and may answer them.
class LengthsDlg : public CDialog {
 public:
  // A refusal arrives as WM_COMMAND with kBadInput in the high word, the control's id in the low
  // word and the edit's window handle in lParam. It is answered here and does not reach CDialog;
  // other messages take the usual way.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == CUnitEdit::kBadInput) {
      notices.push_back({LOWORD(static_cast<DWORD>(wParam)), lParam});
      return answer;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  struct Notice {
    UINT id;
    LPARAM hwnd;
  };
  std::vector<Notice> notices;
  // The result given back for a refusal notice: with 0 the edit beeps, with -1 it stays silent.
  LRESULT answer = 0;
};

class UnitEditTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the fixture, since Create in SetUp looks the template up by
  // its id.
  static void SetUpTestSuite() { RegisterTemplate(); }
  void SetUp() override { ASSERT_TRUE(dlg_.Create(IDD_LENGTHS)); }
  void TearDown() override { dlg_.DestroyWindow(); }

  // Attaches an edit in millimetres with a range in document units.
  void AttachLength(CUnitEdit& edit, UINT id, UINT flags, double lo, double hi,
                    int unit = CUnitEdit::kMillimetre) {
    // Attach comes before SetRange because the bounds, given in document units, are converted and
    // rounded in the edit's unit: 1000 becomes 1.0 in millimetres.
    ASSERT_TRUE(edit.Attach(id, &dlg_, flags, &unit));
    edit.SetRange(lo, hi);
  }
  // Sends one WM_CHAR per byte. The loop variable is unsigned so that a byte above 0x7F does not
  // reach WPARAM as a sign-extended negative number.
  static void Type(CWnd& edit, const std::string& keys) {
    for (unsigned char c : keys) edit.SendMessage(WM_CHAR, c, 1);
  }
  // Whether edit controls insert the characters sent to them as WM_CHAR yet.
  bool EditsTakeTypedCharacters() {
    // The probe uses the plain control of the template, so call this before a unit edit is
    // attached to IDC_PLAIN. The text is emptied again afterwards, so that edit starts blank.
    CEdit* probe = static_cast<CEdit*>(dlg_.GetDlgItem(IDC_PLAIN));
    probe->SetWindowText("");
    probe->SendMessage(WM_CHAR, '7', 1);
    const bool typed = probe->GetWindowText() == "7";
    probe->SetWindowText("");
    return typed;
  }

  LengthsDlg dlg_;
};

TEST(UnitEditConversion, LengthsGoToEachUnitAndBackInTheStatedOrder) {
  struct Case {
    int unit;
    double shown;  // 10 mm in the unit
    const char* name;
  };
  // Document units are thousandths of a millimetre, so 10 mm is 10000. In inches that is
  // 0.3937007..., rounded to six decimals as 0.393701; points keep three decimals. The unknown
  // unit 7 converts and is named like millimetres.
  const Case cases[] = {{CUnitEdit::kMillimetre, 10.0, "mm"},
                        {CUnitEdit::kInch, 0.393701, "inch"},
                        {CUnitEdit::kPoint, 28.346, "point"},
                        {7, 10.0, "mm"}};
  for (const Case& c : cases) {
    CUnitEdit edit;
    int unit = c.unit;
    edit.Attach(0, nullptr, CUnitEdit::kDecimal, &unit);  // no window: conversions only
    EXPECT_NEAR(edit.ToDisplay(10000), c.shown, 1e-12) << c.unit;
    // Read after ToDisplay on purpose: the conversion sets the name, and until one has run the
    // edit still says "mm" whatever its unit.
    EXPECT_EQ(edit.GetUnitName(), c.name);
  }

  // The factor first, then the 0.001 (or the 1000), then the rounding: bit for bit.
  CUnitEdit inch, point;
  int u = CUnitEdit::kInch;
  inch.Attach(0, nullptr, CUnitEdit::kDecimal, &u);
  u = CUnitEdit::kPoint;
  point.Attach(0, nullptr, CUnitEdit::kDecimal, &u);
  // Compared exactly, since floating-point products depend on the order of the factors. 12345
  // units are 0.48602362 inch; times 1000000 plus 0.5 the floor is 486024, shown as 0.486024.
  EXPECT_EQ(inch.ToDisplay(12345),
            std::floor(12345 * 0.03937007874015748 * 0.001 * 1000000.0 + 0.5) * 0.000001);
  EXPECT_EQ(point.ToDisplay(12345), std::floor(12345 * 2.834645669291339 * 0.001 * 1000.0 + 0.5) * 0.001);
  // The way back is not rounded: half an inch is 12.7 mm, or 12700 units, and the caller does any
  // rounding itself.
  EXPECT_EQ(inch.FromDisplay(0.5), 0.5 * 25.4 * 1000.0);
  EXPECT_EQ(point.FromDisplay(28.346), 28.346 * 0.35277777777777775 * 1000.0);

  // 28.346 points are 9999.84 units, which the dialogs store as 10000 (add 0.5, truncate).
  EXPECT_NEAR(point.FromDisplay(28.346), 9999.84, 0.005);
  EXPECT_EQ(static_cast<int>(point.FromDisplay(28.346) + 0.5), 10000);
  // The inch value errs to the other side: 0.393701 inch is about 10000.005 units, and adding 0.5
  // before truncating still gives 10000.
  EXPECT_EQ(static_cast<int>(inch.FromDisplay(0.393701) + 0.5), 10000);

  // Counts and angles pass unchanged and leave the unit name alone.
  CUnitEdit count;
  // The unit handed over is the inch, so that kNoUnit is seen to win: no factor is applied and the
  // name does not turn into "inch".
  int mm = CUnitEdit::kInch;
  count.Attach(0, nullptr, CUnitEdit::kNoUnit | CUnitEdit::kDigits, &mm);
  EXPECT_EQ(count.ToDisplay(12345.678), 12345.678);
  EXPECT_EQ(count.FromDisplay(45.5), 45.5);
  EXPECT_EQ(count.GetUnitName(), "mm");  // as constructed
}

TEST(UnitEditConversion, RoundingIsHalfUpInTheUnitsPrecision) {
  struct Case {
    int unit;
    double in, out;
  };
  // Half up means towards plus infinity, also below zero: -1.0005 scales to -1000.5, plus 0.5 is
  // -1000, giving -1.0 and not -1.001. An unknown unit such as 9 rounds to one decimal, so -2.55
  // becomes -25 tenths, or -2.5.
  const Case cases[] = {
      {CUnitEdit::kMillimetre, 1.2345, 1.235},
      {CUnitEdit::kMillimetre, -1.0005, -1.0},
      {CUnitEdit::kPoint, 2.0004, 2.0},
      {CUnitEdit::kInch, 0.1234565, 0.123457},
      {CUnitEdit::kInch, -0.0000005, 0.0},
      {9, 2.55, 2.6},
      {9, -2.55, -2.5},
  };
  for (const Case& c : cases) {
    CUnitEdit edit;
    int unit = c.unit;
    edit.Attach(0, nullptr, CUnitEdit::kDecimal, &unit);
    EXPECT_NEAR(edit.RoundForUnit(c.in), c.out, 1e-12) << c.unit << " " << c.in;
  }
}

TEST(UnitEditConversion, ChangingTheUnitConvertsTheShownValue) {
  CUnitEdit edit;
  int unit = CUnitEdit::kMillimetre;
  edit.Attach(0, nullptr, CUnitEdit::kDecimal, &unit);
  double shown = 10.0;
  // SetUnit rewrites the caller's value in place, from the unit held so far to the new one. Each
  // step starts from the rounded result before it: 28.346 points are 9.99984 mm, which three
  // decimals bring back to 10.
  edit.SetUnit(CUnitEdit::kInch, shown);
  EXPECT_NEAR(shown, 0.393701, 1e-12);
  EXPECT_EQ(edit.GetUnitName(), "inch");
  edit.SetUnit(CUnitEdit::kPoint, shown);
  EXPECT_NEAR(shown, 28.346, 1e-12);
  edit.SetUnit(CUnitEdit::kMillimetre, shown);
  EXPECT_NEAR(shown, 10.0, 1e-12);
}

TEST(UnitEditConversion, TheUnitComesFromTheSetupSheetUnlessTheCallerGivesOne) {
  // Written before the edit is constructed, because the constructor is what takes the unit from
  // the profile.
  ASSERT_TRUE(WriteProfileInt("SetUp Setion", "Unit", CUnitEdit::kPoint));
  CUnitEdit fromProfile;
  EXPECT_EQ(fromProfile.GetUnit(), CUnitEdit::kPoint);
  EXPECT_EQ(fromProfile.GetUnitName(), "mm");  // until a conversion names it
  int inch = CUnitEdit::kInch;
  fromProfile.Attach(0, nullptr, CUnitEdit::kDecimal, &inch);
  EXPECT_EQ(fromProfile.GetUnit(), CUnitEdit::kInch);
  // A null string deletes the entry, so the next edit finds no unit and falls back to millimetres.
  ASSERT_TRUE(WriteProfileString("SetUp Setion", "Unit", nullptr));
  CUnitEdit fresh;
  EXPECT_EQ(fresh.GetUnit(), CUnitEdit::kMillimetre);
}

TEST(UnitEditConversion, RangesNeedAMinimumBelowTheMaximum) {
  CUnitEdit edit;
  int unit = CUnitEdit::kMillimetre;
  edit.Attach(0, nullptr, CUnitEdit::kDecimal, &unit);
  // The flags tell whether a range was taken: a refused one leaves kDecimal alone, without kDigits
  // or kRange.
  edit.SetRange(5000, 5000);
  EXPECT_EQ(edit.GetFlags(), CUnitEdit::kDecimal);
  edit.SetRange(9000, 1000);
  EXPECT_EQ(edit.GetFlags(), CUnitEdit::kDecimal);
  // Bounds that round together in the unit set nothing either.
  edit.SetRange(1000.1, 1000.4);
  EXPECT_EQ(edit.GetFlags(), CUnitEdit::kDecimal);

  // An accepted range adds kDigits and kRange by itself, and the bounds are then held in display
  // units: 1000 and 100000 become 1.0 and 100.0.
  edit.SetRange(1000, 100000);
  EXPECT_EQ(edit.GetFlags(), CUnitEdit::kDecimal | CUnitEdit::kDigits | CUnitEdit::kRange);
  EXPECT_EQ(edit.GetMinimum(), 1.0);
  EXPECT_EQ(edit.GetMaximum(), 100.0);
  // A negative minimum also adds kMinus, which is what lets the minus key through the filter.
  edit.SetRange(-5000, 5000);
  EXPECT_TRUE(edit.GetFlags() & CUnitEdit::kMinus);
  EXPECT_EQ(edit.GetMinimum(), -5.0);

  CUnitEdit angle;
  // With kNoUnit the bounds are taken as they are, so -360 stays -360.0 even though a unit is
  // passed.
  angle.Attach(0, nullptr, CUnitEdit::kNoUnit, &unit);
  angle.SetRange(-360, 360);
  EXPECT_EQ(angle.GetMinimum(), -360.0);
  EXPECT_EQ(angle.GetFlags(),
            CUnitEdit::kNoUnit | CUnitEdit::kDigits | CUnitEdit::kRange | CUnitEdit::kMinus);
}

TEST(UnitEditConversion, TrimmingKeepsSignificantDecimalsOrTheIntegerPart) {
  CUnitEdit decimal, whole;
  int unit = CUnitEdit::kMillimetre;
  decimal.Attach(0, nullptr, CUnitEdit::kDecimal, &unit);
  whole.Attach(0, nullptr, CUnitEdit::kDigits, &unit);
  // One decimal is kept even when it is zero, so "12.000000" ends as "12.0", while a text without
  // a point is left alone.
  const std::pair<const char*, const char*> decimals[] = {
      {"12.000000", "12.0"}, {"12.500000", "12.5"}, {"0.001000", "0.001"}, {"-3.700000", "-3.7"}, {"7", "7"}};
  for (const auto& [in, out] : decimals) {
    std::string s = in;
    decimal.TrimZeros(s);
    EXPECT_EQ(s, out) << in;
  }
  // Without kDecimal the text is cut at the point and not rounded, so "-3.700000" gives "-3".
  const std::pair<const char*, const char*> wholes[] = {{"-3.700000", "-3"}, {"12.000000", "12"}, {"5", "5"}};
  for (const auto& [in, out] : wholes) {
    std::string s = in;
    whole.TrimZeros(s);
    EXPECT_EQ(s, out) << in;
  }
}

TEST_F(UnitEditTest, DecimalsBeyondTheUnitsPrecisionAreCut) {
  CUnitEdit mm, inch;
  AttachLength(mm, IDC_FIRST, CUnitEdit::kDecimal, 0, 100000);
  AttachLength(inch, IDC_SECOND, CUnitEdit::kDecimal, 0, 100000, CUnitEdit::kInch);
  mm.SetWindowText("1.23456");
  // False means the text was too long and has been cut; the second call on the shortened text
  // returns true.
  EXPECT_FALSE(mm.LimitDecimals());
  EXPECT_EQ(mm.GetWindowText(), "1.234");  // cut, not rounded
  EXPECT_TRUE(mm.LimitDecimals());
  // Six decimals are exactly the inch limit and pass; the seventh in the next text is the first
  // one cut.
  inch.SetWindowText("1.234567");
  EXPECT_TRUE(inch.LimitDecimals());
  inch.SetWindowText("1.2345678");
  EXPECT_FALSE(inch.LimitDecimals());
  EXPECT_EQ(inch.GetWindowText(), "1.234567");
}

TEST_F(UnitEditTest, ValidationReplacesValuesOutsideTheRangeByTheBoundOrZero) {
  struct Case {
    UINT flags;
    double lo, hi;  // document units (plain numbers without a unit)
    const char* text;
    const char* after;  // null: left as typed
  };
  // For lengths the range 1000 to 100000 reads as 1.0 to 100.0 mm. A replacement is written in the
  // edit's own form, "1.0" with kDecimal but "360" with digits only. kOutToZero writes zero for
  // either side, even where zero lies below the minimum. "1e999" overflows and counts as above the
  // maximum.
  const Case cases[] = {
      {CUnitEdit::kDecimal, 1000, 100000, "0.5", "1.0"},
      {CUnitEdit::kDecimal, 1000, 100000, "150", "100.0"},
      {CUnitEdit::kDecimal, 1000, 100000, "", "1.0"},
      {CUnitEdit::kDecimal, 1000, 100000, "abc", "1.0"},  // not a number reads as 0
      {CUnitEdit::kDecimal, 1000, 100000, "50.25", nullptr},
      {CUnitEdit::kDecimal, 1000, 100000, "100", nullptr},  // the bounds belong to the range
      {CUnitEdit::kDecimal, 1000, 100000, "1", nullptr},
      {CUnitEdit::kDecimal, 1000, 100000, "12abc", nullptr},  // reads as 12
      {CUnitEdit::kDecimal, 1000, 100000, "1e999", "100.0"},
      {CUnitEdit::kDecimal | CUnitEdit::kMinus, -10000, 10000, "-25", "-10.0"},
      {CUnitEdit::kDecimal | CUnitEdit::kOutToZero, 1000, 100000, "150", "0.0"},
      {CUnitEdit::kDecimal | CUnitEdit::kOutToZero, 1000, 100000, "", "0.0"},
      {CUnitEdit::kNoUnit | CUnitEdit::kDigits, 0, 360, "400", "360"},
      {CUnitEdit::kNoUnit | CUnitEdit::kDigits | CUnitEdit::kOutToZero, 1, 360, "400", "0"},
      {CUnitEdit::kNoUnit | CUnitEdit::kDigits | CUnitEdit::kMinus, -180, 180, "-200.7", "-180"},
  };
  for (const Case& c : cases) {
    CUnitEdit edit;
    AttachLength(edit, IDC_FIRST, c.flags, c.lo, c.hi);
    edit.SetWindowText(c.text);
    // Validate returns true when it replaced the text, not when the text was valid.
    EXPECT_EQ(edit.Validate(), c.after != nullptr) << c.text;
    EXPECT_EQ(edit.GetWindowText(), c.after ? c.after : c.text) << c.text;
    // The edit is attached to the dialog's own control, so destroying it takes that control away.
    // The dialog is built anew to give the next case a fresh IDC_FIRST.
    edit.DestroyWindow();
    dlg_.DestroyWindow();
    ASSERT_TRUE(dlg_.Create(IDD_LENGTHS));
  }
}

TEST_F(UnitEditTest, RefusedKeysTellTheParentAndOthersPassTheFilter) {
  CountingEdit decimal, count, signedLength, none;
  AttachLength(decimal, IDC_FIRST, CUnitEdit::kDecimal, 0, 100000);
  AttachLength(count, IDC_SECOND, CUnitEdit::kNoUnit, 0, 100);  // the range adds the digits
  AttachLength(signedLength, IDC_PLAIN, CUnitEdit::kDecimal, -10000, 10000);
  struct Case {
    CountingEdit* edit;
    unsigned char key;
    bool refused;
  };
  // '/' lies between '.' and '0' in ASCII and so tests the edge of the accepted keys. The minus
  // passes only where the range starts below zero, the point only with kDecimal, and control
  // characters such as backspace pass in edits that have flags.
  const Case cases[] = {
      {&decimal, 'a', true},  {&decimal, '-', true},  {&decimal, '/', true},   {&decimal, 0xB1, true},
      {&decimal, '7', false}, {&decimal, '.', false}, {&decimal, 0x08, false}, {&count, '.', true},
      {&count, '-', true},    {&count, '5', false},   {&count, 0x16, false},   {&signedLength, '-', false},
  };
  for (const Case& c : cases) {
    // The counters and lists grow over the whole loop, so each case compares with the sizes taken
    // just before its key.
    const int before = c.edit->refusals;
    const size_t notices = dlg_.notices.size();
    const size_t beeps = vel::BeepsSounded().size();
    c.edit->SendMessage(WM_CHAR, c.key, 1);
    EXPECT_EQ(c.edit->refusals - before, c.refused ? 1 : 0) << int(c.key);
    ASSERT_EQ(vel::BeepsSounded().size() - beeps, c.refused ? 1u : 0u) << int(c.key);
    if (c.refused) {
      EXPECT_EQ(vel::BeepsSounded().back(), MB_SIMPLEBEEP);
    }
    // Asserted and not merely expected, because back() below needs an element to be there.
    ASSERT_EQ(dlg_.notices.size() - notices, c.refused ? 1u : 0u) << int(c.key);
    if (c.refused) {
      EXPECT_EQ(dlg_.notices.back().id, static_cast<UINT>(c.edit->GetDlgCtrlID()));
      EXPECT_EQ(dlg_.notices.back().hwnd, reinterpret_cast<LPARAM>(c.edit->GetSafeHwnd()));
    }
  }
  // An edit without flags refuses even the control keys.
  ASSERT_TRUE(none.Attach(IDC_SPARE, &dlg_, 0));
  none.SendMessage(WM_CHAR, 0x08, 1);
  EXPECT_EQ(none.refusals, 1);
  // A parent that answers -1 is still told (and keeps the edit silent).
  dlg_.answer = -1;
  const size_t notices = dlg_.notices.size();
  const size_t beeps = vel::BeepsSounded().size();
  decimal.SendMessage(WM_CHAR, 'x', 1);
  EXPECT_EQ(dlg_.notices.size(), notices + 1);
  EXPECT_EQ(vel::BeepsSounded().size(), beeps);
}

TEST_F(UnitEditTest, TypingCutsDecimalsAndHoldsTheBoundsThatNoDigitCanUndo) {
  if (!EditsTakeTypedCharacters()) GTEST_SKIP() << "edit controls do not insert WM_CHAR characters yet";
  CUnitEdit mm, inch, signedMm;
  AttachLength(mm, IDC_FIRST, CUnitEdit::kDecimal, 1000, 100000);
  AttachLength(inch, IDC_SECOND, CUnitEdit::kDecimal, 0, 100000, CUnitEdit::kInch);
  AttachLength(signedMm, IDC_PLAIN, CUnitEdit::kDecimal, -10000, 10000);

  Type(mm, "1.23456");
  EXPECT_EQ(mm.GetWindowText(), "1.234");
  mm.SetWindowText("");
  Type(inch, "1.2345678");
  EXPECT_EQ(inch.GetWindowText(), "1.234567");

  // Above the maximum as soon as the last digit makes it so.
  mm.SetWindowText("");
  // "15" is inside 1.0 to 100.0 and stays; the 0 makes it 150, which the check after that key
  // replaces by the maximum.
  Type(mm, "15");
  EXPECT_EQ(mm.GetWindowText(), "15");
  Type(mm, "0");
  EXPECT_EQ(mm.GetWindowText(), "100.0");
  // Below a non-negative minimum is left for the check on leaving.
  mm.SetWindowText("");
  // Further digits can still raise a small number to the minimum, so correcting it while typing
  // would get in the user's way.
  Type(mm, "0.5");
  EXPECT_EQ(mm.GetWindowText(), "0.5");
  // Below a negative minimum is corrected at once.
  Type(signedMm, "-50");
  EXPECT_EQ(signedMm.GetWindowText(), "-10.0");
  // A refused key leaves the text.
  Type(signedMm, "x");
  EXPECT_EQ(signedMm.GetWindowText(), "-10.0");
}

TEST_F(UnitEditTest, LeavingCorrectsTheTextAndKeepsTheFocusExceptForCancel) {
  CUnitEdit edit;
  AttachLength(edit, IDC_FIRST, CUnitEdit::kDecimal, 1000, 100000);
  CWnd* ok = dlg_.GetDlgItem(IDOK);
  CWnd* cancel = dlg_.GetDlgItem(IDCANCEL);

  edit.SetWindowText("0.5");
  // The edit must own the focus first, or moving it to OK would not count as leaving the edit.
  edit.SetFocus();
  ok->SetFocus();
  EXPECT_EQ(edit.GetWindowText(), "1.0");
  EXPECT_EQ(CWnd::GetFocus(), &edit);  // back in the edit, showing the corrected value

  ok->SetFocus();  // now valid: the focus moves on
  EXPECT_EQ(CWnd::GetFocus(), ok);

  edit.SetWindowText("0.5");
  edit.SetFocus();
  cancel->SetFocus();
  EXPECT_EQ(edit.GetWindowText(), "0.5");
  EXPECT_EQ(CWnd::GetFocus(), cancel);

  edit.SetWindowText("");
  edit.SetFocus();
  cancel->SetFocus();
  EXPECT_EQ(edit.GetWindowText(), "");  // an empty edit left for Cancel stays empty
}

TEST_F(UnitEditTest, TwoEditsOutOfRangeDoNotPassTheFocusBackAndForth) {
  // Out of range becomes 0, which is itself outside 1..100: each correction leaves an invalid value.
  CUnitEdit first, second;
  AttachLength(first, IDC_FIRST, CUnitEdit::kDecimal | CUnitEdit::kOutToZero, 1000, 100000);
  AttachLength(second, IDC_SECOND, CUnitEdit::kDecimal | CUnitEdit::kOutToZero, 1000, 100000);
  first.SetWindowText("500");
  second.SetWindowText("700");
  first.SetFocus();
  // Leaving the first edit turns 500 into 0.0 and calls the focus back. That takes it from the
  // second edit, whose 700 is invalid too; checking it at this moment would pull the focus over
  // again without end.
  second.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &first);
  EXPECT_EQ(first.GetWindowText(), "0.0");
  EXPECT_EQ(second.GetWindowText(), "700");  // corrected when it is itself left
  // Cancel still leaves.
  dlg_.GetDlgItem(IDCANCEL)->SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), dlg_.GetDlgItem(IDCANCEL));
}

TEST_F(UnitEditTest, StepsMoveAWholeNumberWithinZeroTo32767) {
  CountingEdit edit;
  AttachLength(edit, IDC_FIRST, CUnitEdit::kNoUnit, 1, 360);
  struct Case {
    const char* text;
    UINT code;
    const char* after;
    bool refused;
  };
  // A step needs a whole number and a result within 0 to 32767; otherwise the text stays and the
  // step is refused. Hence 32767 up and 0 down are refusals, as are "-3", "abc" and "1.5". Other
  // scroll codes do nothing and are not refusals.
  const Case cases[] = {
      {"5", SB_LINEUP, "6", false},    {"5", SB_LINEDOWN, "4", false},
      {"0", SB_LINEDOWN, "0", true},   {"32767", SB_LINEUP, "32767", true},
      {"-3", SB_LINEUP, "-3", true},   {"abc", SB_LINEUP, "abc", true},
      {"1.5", SB_LINEUP, "1.5", true}, {"400", SB_LINEUP, "401", false},  // the range is not consulted
      {"5", SB_PAGEUP, "5", false},    {"5", SB_THUMBPOSITION, "5", false},
  };
  for (const Case& c : cases) {
    edit.SetWindowText(c.text);
    dlg_.GetDlgItem(IDCANCEL)->SetFocus();  // leaving for Cancel leaves the text as it is
    const int before = edit.refusals;
    // The scroll code travels in the low word of wParam, as in an ordinary WM_VSCROLL.
    edit.SendMessage(WM_VSCROLL, MAKEWPARAM(static_cast<int>(c.code), 0), 0);
    EXPECT_EQ(edit.GetWindowText(), c.after) << c.text << " " << c.code;
    EXPECT_EQ(edit.refusals - before, c.refused ? 1 : 0) << c.text << " " << c.code;
    // Line steps take the focus and select the whole text even when they are refused. The focus
    // was put on Cancel above, so finding it here shows that the step moved it.
    if (c.code == SB_LINEUP || c.code == SB_LINEDOWN) {
      EXPECT_EQ(CWnd::GetFocus(), &edit);
      // Starting from -1 makes the checks fail if GetSel leaves the values untouched.
      int start = -1, end = -1;
      edit.GetSel(start, end);
      EXPECT_EQ(start, 0);
      EXPECT_EQ(end, static_cast<int>(edit.GetWindowText().size()));
    }
  }
}

TEST_F(UnitEditTest, TheUnitNameGoesIntoTheLabelBesideTheEdit) {
  CUnitEdit edit;
  AttachLength(edit, IDC_FIRST, CUnitEdit::kDecimal, 0, 100000, CUnitEdit::kInch);
  // The label is looked up by its id in the dialog that holds the edit, and its text is replaced
  // by the unit's name.
  edit.ShowUnitName(IDC_UNIT_LABEL);
  EXPECT_EQ(dlg_.GetDlgItemText(IDC_UNIT_LABEL), "inch");
  edit.ShowUnitName(4242);  // no such label: nothing happens
}

}  // namespace
