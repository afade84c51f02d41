/*
 * Plays a user's typing session on a drawing view and checks the view after its steps. The input
 * helpers turn points, keys and text into simulated window messages, and the accessors read back
 * the text being edited. Step joins the two halves: it stores the page's bytes, runs the input,
 * compares the screen with a full repaint, then undoes and redoes once. m_area and m_stepStart
 * carry over between steps, so the checks of one step build on the steps before it.
 */
#include "tests/view/typing_session.h"

#include <algorithm>

#include "platform/framework/messages.h"
#include "platform/framework/window_seams.h"

namespace vtest {

namespace {

constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

// The UTF-8 characters of a string.
std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The first byte tells the length: 0xE3, which starts a kana, lies between 0xE0 and 0xF0 and
    // gives 3. A stray continuation byte counts as 1, so the loop still moves on.
    const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    out.push_back(utf8.substr(i, len));
    i += len;
  }
  return out;
}

// The virtual key that types an ASCII character, 0 for the others (they come with their text).
UINT KeyOf(const std::string& ch) {
  if (ch.size() != 1) return 0;
  const char c = ch[0];
  // A key has no case: "a" and "A" both give 0x41, and the case travels in the text sent with the
  // key.
  if (c >= 'a' && c <= 'z') return static_cast<UINT>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<UINT>(c);
  if (c == ' ') return VK_SPACE;
  return 0;
}

}  // namespace

void TypingSession::SetUp() {
  ViewTest::SetUp();
  view->m_nUndoLimit = 0;
  view->m_bSnapToGrid = FALSE;
  view->m_bSnapToGuides = FALSE;
  // Black characters with a black outline; the bar's face and height (8 mm) as it starts.
  program->main->SetCurrentColors(RGB(0, 0, 0), RGB(0, 0, 0), 1);
}

void TypingSession::ChooseTextTool(bool vertical, int alignment) {
  // The direction is coded the other way round from the flag: 0 is vertical, 1 horizontal.
  view->m_nTextDirection = vertical ? 0 : 1;
  view->m_nTextAlign = alignment;
  program->Command(32872);
  ASSERT_EQ(view->m_toolMode, kToolText);
}

void TypingSession::Click(CPoint device) {
  vel::SimulateMouseDown(view, vel::MouseButton::Left, device);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, device);
}

void TypingSession::Drag(CPoint from, CPoint to) {
  vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
  // The middle point makes it a drag with movement on the way: from (300, 400) to (500, 500) it is
  // (400, 450).
  const CPoint mid((from.x + to.x) / 2, (from.y + to.y) / 2);
  vel::SimulateMouseMove(view, mid, MK_LBUTTON);
  vel::SimulateMouseMove(view, to, MK_LBUTTON);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, to);
}

void TypingSession::Ime(const std::string& utf8) { vel::SimulateImeCommit(view, utf8); }

void TypingSession::Typed(const std::string& utf8) {
  for (const std::string& ch : Characters(utf8)) {
    const UINT vk = KeyOf(ch);
    vel::SimulateKeyDown(view, vk, ch);
    // A character without a key went down with code 0 and its text alone, so there is no key to
    // release.
    if (vk) vel::SimulateKeyUp(view, vk);
  }
}

void TypingSession::Key(UINT vk, const std::string& text, UINT modifiers) {
  vel::SimulateKeyDown(view, vk, text, modifiers);
  vel::SimulateKeyUp(view, vk, modifiers);
}

void TypingSession::ShiftKey(UINT vk, int times) {
  // Shift is pressed as a key of its own, and the inner presses carry it as a modifier too.
  vel::SimulateKeyDown(view, VK_SHIFT, "", vel::kShift);
  for (int k = 0; k < times; ++k) Key(vk, "", vel::kShift);
  vel::SimulateKeyUp(view, VK_SHIFT);
}

std::string TypingSession::Text() const {
  std::string s;
  if (Edited()) Edited()->GetText(s);
  return s;
}

std::vector<int> TypingSession::Selected() const {
  std::vector<int> out;
  if (!Edited()) return out;
  for (int i = 0; i < Edited()->m_charCount; ++i)
    if (Edited()->CharAt(i).selected) out.push_back(i);
  return out;
}

CPoint TypingSession::CharPoint(int i, double t) const {
  const TextChar& c = Edited()->CharAt(i);
  const POINT* q = c.lineQuad;
  // Along the line: corner 0 to 1 in horizontal writing, 0 to 3 in vertical; across it half way.
  const POINT along = Edited()->m_bVertical ? q[3] : q[1];
  const POINT across = Edited()->m_bVertical ? q[1] : q[3];
  // Adds t of the edge along the line and half the edge across it to corner 0, so it also holds
  // for a turned cell. A horizontal cell from (1000, 2000) to (1800, 2800) with t = 0.25 gives
  // (1200, 2400).
  const POINT p{static_cast<LONG>(q[0].x + (along.x - q[0].x) * t + (across.x - q[0].x) * 0.5),
                static_cast<LONG>(q[0].y + (along.y - q[0].y) * t + (across.y - q[0].y) * 0.5)};
  return ToDevice(view, p);
}

std::vector<COLORREF> TypingSession::Shown(const CRect& docArea) {
  CRect area = docArea;
  view->DocToClientRect(area);
  area.OffsetRect(-view->GetScrollPosition().x, -view->GetScrollPosition().y);
  area.InflateRect(40, 40);
  CRect client;
  view->GetClientRect(&client);
  // The clipping keeps the reads inside the window when the widened area reaches past its edge.
  area.IntersectRect(area, client);
  std::vector<COLORREF> pixels;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) pixels.push_back(vel::GetBackImagePixel(view, x, y));
  return pixels;
}

void TypingSession::ExpectNoTrace(const std::string& step) {
  // The area grows and never shrinks, so places the text has left are still compared.
  if (Edited()) m_area.UnionRect(m_area, Edited()->m_position);
  Paint(view);
  // These pixels must be read before Repaint, which would wipe out the leftovers being looked for.
  const std::vector<COLORREF> shown = Shown(m_area);
  Repaint(view);
  const std::vector<COLORREF> clean = Shown(m_area);
  ASSERT_EQ(shown.size(), clean.size());
  size_t differ = 0;
  for (size_t k = 0; k < shown.size(); ++k) differ += shown[k] != clean[k] ? 1 : 0;
  EXPECT_EQ(differ, 0u) << "pixels left over after " << step;
}

void TypingSession::ExpectUndoRedo(const std::string& step) {
  if (view->GetUndoCount() == 0) return;
  const std::string now = PageBytes(doc);
  const std::string text = Text();
  program->Command(ID_EDIT_UNDO);
  // Comparing inside EXPECT_TRUE keeps the raw page bytes out of the failure message.
  EXPECT_TRUE(PageBytes(doc) == m_stepStart) << "undo after " << step << " (text \"" << text << "\")";
  ExpectNoTrace("undo after " + step);
  // Besides being checked, the redo puts the page back as the input left it, so the next step can
  // go on from there.
  program->Command(ID_EDIT_REDO);
  EXPECT_TRUE(PageBytes(doc) == now) << "redo after " << step << " (text \"" << text << "\" came back as \""
                                     << Text() << "\")";
  ExpectNoTrace("redo after " + step);
}

void TypingSession::Step(const std::string& name, const std::function<void()>& key) {
  const std::string before = PageBytes(doc);
  const int steps = view->GetUndoCount();
  key();
  // A higher count means the input opened a new undo step, which starts at the bytes taken before
  // it. If the count stays at 1, say, the input joined the open step or recorded nothing, and the
  // older start still holds.
  if (view->GetUndoCount() > steps) m_stepStart = before;
  ExpectNoTrace(name);
  ExpectUndoRedo(name);
}

}  // namespace vtest
