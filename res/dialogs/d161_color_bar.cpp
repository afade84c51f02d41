// Template 161: the colour bar: the size button, the slider and the spin button that scroll the
// strip, the indicator of the current colours and the strip of colour cells (the bar draws the
// indicator and the strip, each in a black frame).
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "shell/color_bar.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  RegisterDialogTemplate(
      CColorBar::IDD, {"",
                       560,
                       12,
                       {
                           {ControlKind::OwnerDrawButton, CColorBar::IDC_SIZE_BUTTON, "", 2, 1, 40, 10, 0},
                           {ControlKind::Slider, CColorBar::IDC_SLIDER, "", 44, 1, 40, 10, 0},
                           {ControlKind::Spin, CColorBar::IDC_SPIN, "", 86, 1, 12, 10, UDS_HORZ},
                           {ControlKind::Static, CColorBar::IDC_INDICATOR, "", 100, 1, 10, 10, SS_OWNERDRAW},
                           {ControlKind::Static, CColorBar::IDC_STRIP, "", 112, 1, 440, 10, SS_OWNERDRAW},
                       },
                       0});
  return true;
}();

}  // namespace
