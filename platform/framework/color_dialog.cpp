/*
 * Asks for a colour, either from an installed chooser object or from Qt's own dialog, and stores
 * it in m_cc only when one was chosen. A cancel therefore leaves GetColor with its earlier value.
 * The chooser registers itself in a file-wide pointer for as long as it lives.
 */
#include "platform/framework/color_dialog.h"

#include <QColorDialog>

#include "platform/framework/message_box.h"
#include "platform/framework/wnd_impl.h"

namespace {
vel::ColorDialogChooser* g_chooser = nullptr;
}  // namespace

namespace vel {
ColorDialogChooser::ColorDialogChooser(std::function<std::optional<COLORREF>(COLORREF, DWORD)> choose)
    : choose_(std::move(choose)) {
  g_chooser = this;
}
ColorDialogChooser::~ColorDialogChooser() {
  // A chooser constructed later replaces this one in g_chooser and must stay installed when this
  // one goes.
  if (g_chooser == this) g_chooser = nullptr;
}
}  // namespace vel

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  // Black needs no flag, since DoModal starts from black without one.
  m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
  m_cc.rgbResult = clrInit;
}

INT_PTR CColorDialog::DoModal() {
  // Without CC_RGBINIT the dialog starts from black.
  const COLORREF initial = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0);
  std::optional<COLORREF> chosen;
  if (g_chooser != nullptr) {
    chosen = g_chooser->choose_(initial, m_cc.Flags);
  } else if (vel::ReportUnscriptedInteraction("unanswered colour dialog")) {
    return IDCANCEL;
  } else {
    vel::EnsureQtApplication();
    QWidget* parent = CWnd::FromHandle(m_pParentWnd) ? m_pParentWnd->Impl()->widget.data() : nullptr;
    const QColor c =
        QColorDialog::getColor(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)), parent);
    if (c.isValid()) chosen = RGB(c.red(), c.green(), c.blue());
  }
  if (!chosen) return IDCANCEL;
  // Keeps the three colour bytes: 0xFF112233 is stored as 0x00112233.
  m_cc.rgbResult = *chosen & 0x00FFFFFF;
  return IDOK;
}
