// Typing into a drawing as a user does: the text tool chosen from its command, clicks and drags on
// the view's window, keys and input-method commits sent as the window system delivers them; and
// the two checks every step of a session makes: the screen equals a clean repaint (nothing left of
// the caret, the highlight or moved glyphs), and undo and redo bring back the page's stored bytes.
#pragma once

#include <string>
#include <vector>

#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {

class TypingSession : public ViewTest {
 protected:
  void SetUp() override;

  // The text tool (command 32872) in a writing direction and alignment for new text.
  void ChooseTextTool(bool vertical, int alignment);
  void Click(CPoint device);
  void Drag(CPoint from, CPoint to);
  // Characters of input-method commits, one message each.
  void Ime(const std::string& utf8);
  // Characters typed on the keyboard (Latin, half-width katakana, space), one key each.
  void Typed(const std::string& utf8);
  // A key pressed and released (with the text it types).
  void Key(UINT vk, const std::string& text = "", UINT modifiers = 0);
  // The key pressed the given times while Shift is held down.
  void ShiftKey(UINT vk, int times = 1);

  CObjText* Edited() const { return view->m_textTool.m_pEditText; }
  std::string Text() const;
  int Caret() const { return Edited() ? Edited()->m_caret : -1; }
  std::vector<int> Selected() const;
  // The device point inside character i's line cell at t along the line (0 start, 1 end).
  CPoint CharPoint(int i, double t) const;

  // The pixels of the area around the edited text (its rectangle and the one before, widened).
  std::vector<COLORREF> Shown(const CRect& docArea);
  // The repaint of what was invalidated left the screen as a clean repaint of everything shows it.
  void ExpectNoTrace(const std::string& step);
  // After a key: the step it belongs to undoes to the page as the step began and redoes to the page
  // as it is now; the screen is clean after each.
  void ExpectUndoRedo(const std::string& step);
  // A key with both checks; the page bytes before it become the step's start when it opened one.
  void Step(const std::string& name, const std::function<void()>& key);

  CRect m_area;             // document units: where the text has been during the session
  std::string m_stepStart;  // the page's bytes when the current undo step began
};

}  // namespace vtest
