// What the controls share on the Qt side (platform-internal).
#pragma once

#include <QFont>
#include <QWidget>
#include <vector>

#include "platform/framework/owner_draw.h"
#include "platform/framework/wnd_impl.h"

namespace vel {

// Sends the control's notification to its parent as WM_COMMAND (id, code; the control's handle).
void NotifyParent(CWnd* pCtrl, UINT nCode);
// The Qt parent a child control is created in.
QWidget* ControlParentWidget(CWnd* pCtrl, const CREATESTRUCT& cs);
// The child windows of a window in the order they were created (the template's order).
std::vector<CWnd*> ChildrenInOrder(CWnd* pParent);
// Installs the Qt widget as the control's window with its bridge (control_bridge.h): client is
// the part that is the client area (a scroll area's viewport), the widget itself when null. The
// control gets a back image of its client size for what it or its owner draws.
void SetControlWidget(CWnd* pCtrl, QWidget* w, QWidget* client = nullptr);
// Asks the control's parent to draw it (WM_DRAWITEM, which the parent's default reflects to the
// control's DrawItem): the whole client area for a button or static, into its back image.
void PaintOwnerDrawn(CWnd* pCtrl, UINT ctlType, UINT itemState);
// Asks the parent to draw one item of a list or combo box into rcItem of the target image (the
// control's back image, in client coordinates, when target is null), after filling it with the
// list's background.
void DrawOwnerItem(CWnd* pCtrl, UINT ctlType, int itemID, UINT itemState, ULONG_PTR itemData,
                   const QRect& rcItem, QImage* target);
// Asks the parent for an item's height (WM_MEASUREITEM, reflected to the control's MeasureItem);
// fallback when nobody answers.
int MeasureOwnerItem(CWnd* pCtrl, UINT ctlType, int itemID, ULONG_PTR itemData, int fallback);
// Asks the parent to order two items (WM_COMPAREITEM, reflected to the control's CompareItem).
int CompareOwnerItems(CWnd* pCtrl, UINT ctlType, int item1, ULONG_PTR data1, int item2, ULONG_PTR data2);
// The owner-draw messages a list or combo box takes for itself when its parent reflects them:
// WM_DRAWITEM, WM_MEASUREITEM and WM_COMPAREITEM go to its DrawItem, MeasureItem and CompareItem.
// FALSE for other messages.
template <class Box>
bool ReflectItemMessage(Box* box, UINT message, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_DRAWITEM:
      box->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      break;
    case WM_MEASUREITEM:
      box->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      break;
    case WM_COMPAREITEM:
      if (pResult) *pResult = box->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      return true;
    default:
      return false;
  }
  if (pResult) *pResult = TRUE;
  return true;
}
// WM_DRAWITEM reflected to a button or a static: its DrawItem draws it. FALSE for other messages.
template <class Ctl>
bool ReflectDrawItem(Ctl* ctl, UINT message, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return false;
  ctl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult) *pResult = TRUE;
  return true;
}
// Orders two items by their data values (what a box without texts knows of its items).
int CompareItemData(const COMPAREITEMSTRUCT* lpCIS);
// What edit controls (plain and rich) answer alike: WM_GETDLGCODE by their style, EN_SETFOCUS and
// EN_KILLFOCUS to the parent for WM_SETFOCUS and WM_KILLFOCUS, and the clipboard and undo
// messages (WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR, WM_UNDO) on their widget (a line edit, a plain or
// a rich text edit). FALSE for other messages.
bool EditControlMessage(CWnd* pEdit, UINT message, LRESULT* pResult);

// The Qt font for a LOGFONT (its installed face, character height in pixels, style).
QFont QtFontOf(const LOGFONT& lf);

}  // namespace vel
