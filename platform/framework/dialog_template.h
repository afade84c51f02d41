// Dialog templates: platform/ defines the table type and the registration; res/dialogs/ (one file
// per template) and the tests register templates. Positions and sizes are dialog units, which
// come from the dialog font (IPAPGothic 9 pt at 96 dpi): a horizontal unit is a quarter of its
// average character width, a vertical unit an eighth of its character height, so that layouts
// do not depend on the machine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CWnd;

enum class ControlKind {
  PushButton,     // a push button (BS_DEFPUSHBUTTON in the style makes it the default)
  DefPushButton,  // the default push button
  CheckBox,       // an automatic check box (BS_AUTO3STATE in the style for three states)
  RadioButton,    // an automatic radio button; WS_GROUP starts a new group
  GroupBox,
  OwnerDrawButton,  // drawn by its CButton's DrawItem
  Edit,             // ES_MULTILINE, ES_READONLY, ES_PASSWORD, ES_NUMBER in the style
  Static,           // a text; SS_OWNERDRAW makes it drawn by its CStatic's DrawItem
  ComboBox,         // CBS_DROPDOWN (editable) or CBS_DROPDOWNLIST in the style; CBS_SORT
  ListBox,          // LBS_SORT, LBS_MULTIPLESEL, LBS_EXTENDEDSEL
  Slider,           // TBS_VERT for a vertical one
  Spin,             // UDS_SETBUDDYINT, UDS_AUTOBUDDY
  ListView,         // LVS_REPORT, LVS_ICON, LVS_OWNERDATA, LVS_SINGLESEL, ...
  TabControl,
  RichEdit,   // ES_MULTILINE, ES_READONLY
  ScrollBar,  // SBS_VERT for a vertical one
  // A control of a class named in className: a dynamically creatable window class of ours (by its
  // run-time class name), or a window class registered by that name; a name that is neither
  // leaves the control out.
  Custom,
};

struct DialogControlDef {
  ControlKind kind;
  UINT id;
  std::string caption;
  int x, y, cx, cy;                       // dialog units
  DWORD style = 0;                        // the kind's style bits, WS_GROUP, WS_TABSTOP, WS_DISABLED
  std::string className = std::string();  // Custom controls
};

struct DialogTemplate {
  std::string caption;
  int cx = 0, cy = 0;  // dialog units
  std::vector<DialogControlDef> controls;
  DWORD style = 0;
};

void RegisterDialogTemplate(UINT nID, DialogTemplate tmpl);

// A template given by its number where the framework's records take a name (print and file
// dialogs' custom templates).
inline const char* MAKEINTRESOURCE(UINT id) {
  return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}
// The registered template, or null.
const DialogTemplate* FindDialogTemplate(UINT nID);

namespace vel {

// The dialog font's base units in pixels: the average character width and the character
// height (computed once from the installed face).
CSize DialogBaseUnits();
// Dialog units to pixels, as MapDialogRect does.
CRect DialogUnitsToPixels(const RECT& rc);
// Creates the template's controls as children of the parent (dialogs, dialog bars).
void CreateTemplateControls(CWnd* pParent, const DialogTemplate& tmpl,
                            std::vector<std::unique_ptr<CWnd>>& controls);

}  // namespace vel
