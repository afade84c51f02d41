// The simple combo box (CBS_SIMPLE): an edit field with the box's list always shown under it, over
// the whole height the box was given (platform-internal, made by CComboBox).
#pragma once

class QComboBox;
class QWidget;

namespace vel {

// A combo box whose popup never opens: its items stand in a list below the field. A click on a
// row chooses that item as a choice from the popup does (the box's activated signal), and the
// list's highlight follows the box's current item.
QComboBox* NewSimpleComboBox(QWidget* parent);
bool IsSimpleComboBox(const QComboBox* box);

}  // namespace vel
