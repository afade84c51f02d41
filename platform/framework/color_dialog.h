// The colour dialog: an initial colour (CC_RGBINIT), the full form (CC_FULLOPEN), GetColor.
//
// Test seam: while a ColorDialogChooser is installed, DoModal asks it (it returns the colour, or
// nothing for Cancel); in a test without one, the dialog fails the test and answers IDCANCEL.
#pragma once

#include <functional>
#include <optional>

#include "platform/framework/messages.h"

class CWnd;

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
  DWORD Flags = 0;
  COLORREF rgbResult = 0;
};

class CColorDialog {
 public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  virtual ~CColorDialog() = default;
  virtual INT_PTR DoModal();
  COLORREF GetColor() const { return m_cc.rgbResult; }
  CHOOSECOLOR m_cc;

 private:
  CWnd* m_pParentWnd;
};

namespace vel {

class ColorDialogChooser {
 public:
  // The chooser gets the initial colour and the flags.
  explicit ColorDialogChooser(std::function<std::optional<COLORREF>(COLORREF initial, DWORD flags)> choose);
  ~ColorDialogChooser();
  ColorDialogChooser(const ColorDialogChooser&) = delete;
  ColorDialogChooser& operator=(const ColorDialogChooser&) = delete;

 private:
  friend class ::CColorDialog;
  std::function<std::optional<COLORREF>(COLORREF, DWORD)> choose_;
};

}  // namespace vel
