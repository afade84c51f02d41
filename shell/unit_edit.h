// The edit through which the dialogs take a length (and many of them a plain number). Lengths are
// kept by the dialog as doubles in the display unit chosen in the setup sheet (millimetre, inch or
// point); the edit converts them to and from document units (1/1000 mm), filters the keys typed
// into it, limits the decimals, keeps the typed value inside its range, corrects the text when the
// focus leaves it, and steps a whole number by one. A refused key is reported to the parent
// (WM_COMMAND with the notification code kBadInput) and beeps; there is no message box.
#pragma once

#include <string>

#include "platform/framework/edit.h"

class CUnitEdit : public CEdit {
 public:
  // Accept flags.
  static constexpr WORD kDigits = 0x01;     // whole numbers (SetRange sets it)
  static constexpr WORD kLetters = 0x02;    // letters
  static constexpr WORD kOthers = 0x04;     // any other printable character
  static constexpr WORD kMinus = 0x08;      // the minus sign, and the live check of the minimum
  static constexpr WORD kRange = 0x10;      // a range is set (SetRange sets it)
  static constexpr WORD kDecimal = 0x20;    // digits and the point; trailing zeros cut; rounding
  static constexpr WORD kNoUnit = 0x40;     // counts, percentages, angles: no conversion, no rounding
  static constexpr WORD kOutToZero = 0x80;  // a value out of range becomes 0, not the bound

  // Units.
  static constexpr int kMillimetre = 0;
  static constexpr int kInch = 1;
  static constexpr int kPoint = 2;

  // The notification of a refused key or step; a parent that answers -1 keeps the edit silent.
  static constexpr UINT kBadInput = 0x8000;

  // No flags, the unit of the setup sheet ("SetUp Setion" / "Unit"), the unit name "mm". The window
  // comes from the dialog's template through Attach.
  CUnitEdit();

  // Takes the unit from pUnit when given, replaces the flags and takes over the parent's control
  // of that id. FALSE when the control cannot be taken over.
  BOOL Attach(UINT nID, CWnd* pParent, UINT nFlags, int* pUnit = nullptr);
  // Bounds in document units (plain numbers with kNoUnit), converted with ToDisplay. Bounds that
  // do not convert to a minimum below the maximum change nothing.
  void SetRange(double dMin, double dMax);

  // Document units to the display unit, rounded for the unit; updates the unit name.
  double ToDisplay(double value);
  // The display unit to document units, not rounded (callers add 0.5 and truncate).
  double FromDisplay(double value) const;
  double RoundForUnit(double value) const;
  void UpdateUnitName();
  // Writes the unit name into the parent's control of that id, when there is one.
  void ShowUnitName(UINT nStaticID);
  // Converts the value shown in rValue from the old unit to the new one and takes the new unit.
  // The range stays as it was: the caller sets it again.
  void SetUnit(int nUnit, double& rValue);
  // Shortens a number written with six decimals: decimal edits keep their significant decimals
  // (at least one), others keep the integer part.
  void TrimZeros(std::string& rText) const;
  // Cuts the decimals beyond the unit's precision; TRUE when nothing was cut.
  BOOL LimitDecimals();
  // Replaces a text outside the range (or an empty one) by the bound it crossed, or by 0 with
  // kOutToZero; TRUE when the text was changed.
  BOOL Validate();
  // Tells the parent of a refused key or step and beeps unless the parent answers -1.
  virtual void OnBadInput();

  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKillFocus(CWnd* pNewWnd) override;

  WORD GetFlags() const { return m_nFlags; }
  int GetUnit() const { return m_nUnit; }
  const std::string& GetUnitName() const { return m_strUnitName; }
  double GetMinimum() const { return m_dMin; }
  double GetMaximum() const { return m_dMax; }

 private:
  // The text read as a decimal number (at most its first 63 characters); 0 for a text that does
  // not start with one.
  double ReadValue() const;
  // Writes a value as the text: six decimals, then TrimZeros.
  void WriteValue(double value);
  int MaxDecimals() const { return m_nUnit == kInch ? 6 : 3; }

  double m_dMax = 0.0;
  double m_dMin = 0.0;
  WORD m_nFlags = 0;
  std::string m_strUnitName = "mm";
  int m_nUnit = kMillimetre;
};
