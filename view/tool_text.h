// The text tool of the view (tool mode 3): the text it edits in place, and the character
// selection it keeps while the mouse drags over that text or Shift is held with the arrow keys.
#pragma once

#include "platform/base/types.h"

class CDrawView;
class CObjText;

class CToolText {
 public:
  CToolText() = default;

  // Moves the selection's end to the caret position n (-1: the point is over no character):
  // exactly the characters between the anchor and the end carry the selected flag, and their
  // highlight on the screen follows the flags by XOR, toggling only what changes.
  void DrawCharSelection(int n);
  // Removes the whole selection: every selected character's highlight and flag.
  void ClearCharSelection();

  CDrawView* m_pView = nullptr;
  CObjText* m_pEditText = nullptr;  // not owned: the page owns it
  BOOL m_bCaretDrawn = FALSE;
  BOOL m_bSelecting = FALSE;  // a mouse drag selects characters
  int m_nSelAnchor = 0;
  int m_nSelEnd = 0;
  BOOL m_bNewStep = FALSE;  // the next Backspace or Return opens a new undo step
  BOOL m_bCaretMoved = FALSE;
  BOOL m_bShiftDown = FALSE;
};
