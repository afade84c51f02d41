// What the controls share on the Qt side (platform-internal).
#pragma once

#include <QWidget>
#include <vector>

#include "platform/framework/wnd_impl.h"

namespace vel {

// Sends the control's notification to its parent as WM_COMMAND (id, code; the control's handle).
void NotifyParent(CWnd* pCtrl, UINT nCode);
// The Qt parent a child control is created in.
QWidget* ControlParentWidget(CWnd* pCtrl, const CREATESTRUCT& cs);
// The child windows of a window in the order they were created (the template's order).
std::vector<CWnd*> ChildrenInOrder(CWnd* pParent);
// Installs the Qt widget as the control's window (its widget and client area, no back image).
void SetControlWidget(CWnd* pCtrl, QWidget* w);
// Draws the control through its DrawItem into an image of the widget's size and shows it.
void PaintOwnerDrawn(CWnd* pCtrl, QWidget* w, UINT ctlType, UINT itemState);

}  // namespace vel
