// The input method's composition (platform-internal): the pre-edit string is shown at the caret
// over the presented image, never drawn into the back image, and the input method's candidate
// window is placed from the caret's real rectangle. Committed text does not pass here: it arrives
// as OnChar and OnImeChar (wnd.cpp).
#pragma once

#include <QRect>
#include <QString>
#include <string>

class CWnd;
class QPainter;

namespace vel {

// The composition of a window changed: the pre-edit text (empty when composing ended) with the
// input method's cursor in it (in characters).
void ImeComposition(CWnd* pWnd, const QString& preedit, int cursor);
// The pre-edit text a window shows (empty for none).
QString ImePreedit(CWnd* pWnd);
// Draws the pre-edit over a window's presented image, when the window has one.
void PaintImeOverlay(CWnd* pWnd, QPainter& p);
// Where the input method's cursor is, in client coordinates: the caret's own rectangle when the
// window owns the caret, moved along the pre-edit to its cursor; the pre-edit and candidate
// windows go next to it.
QRect ImeCursorRect(CWnd* pWnd);
// The caret's rectangle when the window owns it (caret.cpp); empty otherwise.
QRect CaretRect(CWnd* pWnd);

// Test seam: the input method composing text in the window, with its cursor after `cursor`
// characters (-1: at the end), as a real input-method event.
void SimulateImePreedit(CWnd* pWnd, const std::string& utf8, int cursor = -1);
// What the window tells the input method about its cursor (the candidate window's place).
QRect QueryImeCursorRect(CWnd* pWnd);

}  // namespace vel
