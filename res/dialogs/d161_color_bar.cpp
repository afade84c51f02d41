// Template 161: the colour bar: the size button, the indicator of the current colours, the slider
// and the spin button that scroll the strip, and the strip of colour cells (the bar draws the
// indicator and the strip, each in a black frame). The bar sizes the slider and the spin to reach
// the strip.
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
                           {ControlKind::OwnerDrawButton, CColorBar::IDC_SIZE_BUTTON, "", 2, 1, 48, 10, 0},
                           {ControlKind::Static, CColorBar::IDC_INDICATOR, "", 52, 1, 10, 10, SS_OWNERDRAW},
                           {ControlKind::Slider, CColorBar::IDC_SLIDER, "", 64, 1, 40, 10, 0},
                           {ControlKind::Spin, CColorBar::IDC_SPIN, "", 106, 1, 14, 10, UDS_HORZ},
                           {ControlKind::Static, CColorBar::IDC_STRIP, "", 122, 1, 430, 10, SS_OWNERDRAW},
                       },
                       0});
  return true;
}();

}  // namespace
