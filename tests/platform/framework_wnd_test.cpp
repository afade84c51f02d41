// Windows: messages from simulated input reach the handlers with the framework's parameters.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codec.h"
#include "platform/framework/cursor.h"
#include "platform/framework/key_state.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd.h"
#include "platform/framework/wnd_class.h"

namespace {

// Messages from WM_USER up are private to a window class, so this cannot collide with a system
// message.
constexpr UINT WM_APP_PING = WM_USER + 5;

// A window that records what it receives.
class RecordingWnd : public CWnd {
 public:
  // The meaning of a and b depends on the handler: key flags for the mouse, code and repeat count
  // for keys, width and height for a size, wParam and lParam for a ping.
  struct Event {
    std::string what;
    UINT a = 0;
    UINT b = 0;
    CPoint pt;
  };
  std::vector<Event> events;
  // When set, OnImeChar stops before the base class, so no char events follow an ime event.
  bool imeReturnsWithoutDefault = false;
  bool captureOnDown = false;
  // What OnCreate returns. -1 makes Create fail.
  int createResult = 0;

  void Log(const std::string& w, UINT a = 0, UINT b = 0, CPoint pt = CPoint()) {
    events.push_back({w, a, b, pt});
  }
  // Drops the parameters, so a test can compare the whole order of events in one go and then look
  // at single values.
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const auto& e : events) n.push_back(e.what);
    return n;
  }

  int OnCreate(LPCREATESTRUCT) override {
    Log("create");
    return createResult;
  }
  void OnDestroy() override { Log("destroy"); }
  // The press is logged before the capture is taken, so anything the capture might cause would
  // come after it in the record.
  void OnLButtonDown(UINT f, CPoint p) override {
    Log("ldown", f, 0, p);
    if (captureOnDown) SetCapture();
  }
  void OnLButtonUp(UINT f, CPoint p) override { Log("lup", f, 0, p); }
  void OnLButtonDblClk(UINT f, CPoint p) override { Log("ldbl", f, 0, p); }
  void OnRButtonDown(UINT f, CPoint p) override { Log("rdown", f, 0, p); }
  // The base handler is what turns the release into a context menu message. Without that call no
  // "context" event would follow "rup", and logging first keeps the two in that order.
  void OnRButtonUp(UINT f, CPoint p) override {
    Log("rup", f, 0, p);
    CWnd::OnRButtonUp(f, p);
  }
  void OnMButtonDown(UINT f, CPoint p) override { Log("mdown", f, 0, p); }
  void OnMouseMove(UINT f, CPoint p) override { Log("move", f, 0, p); }
  // The cast to UINT extends the sign of a negative delta, so a reader has to cast b back to short
  // to get -120 again.
  BOOL OnMouseWheel(UINT f, short z, CPoint p) override {
    Log("wheel", f, static_cast<UINT>(z), p);
    return TRUE;
  }
  // Unlike the mouse handlers, this one gets its point in screen coordinates.
  void OnContextMenu(CWnd*, CPoint p) override { Log("context", 0, 0, p); }
  void OnKeyDown(UINT c, UINT r, UINT f) override {
    Log("keydown", c, r);
    (void)f;
  }
  void OnKeyUp(UINT c, UINT r, UINT) override { Log("keyup", c, r); }
  void OnChar(UINT c, UINT r, UINT) override { Log("char", c, r); }
  // The base class passes the code on as char messages, one for each byte: 0x82A0 is logged as
  // "ime" and then gives "char" with 0x82 and with 0xA0.
  LRESULT OnImeChar(WPARAM w, LPARAM l) override {
    Log("ime", static_cast<UINT>(w));
    if (imeReturnsWithoutDefault) return 0;
    return CWnd::OnImeChar(w, l);
  }
  // Only whether there was another window is kept, as 1 or 0, so an event never holds a pointer to
  // a window that may be gone.
  void OnSetFocus(CWnd* old) override { Log("setfocus", old != nullptr); }
  void OnKillFocus(CWnd* next) override { Log("killfocus", next != nullptr); }
  void OnTimer(UINT_PTR id) override { Log("timer", static_cast<UINT>(id)); }
  void OnSize(UINT t, int cx, int cy) override {
    Log("size", static_cast<UINT>(cx), static_cast<UINT>(cy));
    (void)t;
  }
  // One event for each path, in the order given. An empty list would leave no trace.
  void OnDropFiles(const std::vector<std::string>& paths) override {
    for (const auto& p : paths) Log("drop:" + p);
  }
  // The ping is answered here, before the base class dispatches. Returning twice wParam lets a
  // test see that the result of this very call came back to the sender.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP_PING) {
      Log("ping", static_cast<UINT>(wParam), static_cast<UINT>(lParam));
      return static_cast<LRESULT>(wParam) * 2;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void Clear() { events.clear(); }
};

// Gives each test a visible top window with a recording child of 200 x 150 at (10, 20). The child
// is declared last, so it is destroyed before its parent.
class FrameworkWnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        top.Create(nullptr, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(w.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(10, 20, 210, 170), &top, 100));
    // Creation has already logged events. Without this each test would find them in front of its
    // own.
    w.Clear();
  }
  CWnd top;
  RecordingWnd w;
};

TEST_F(FrameworkWnd, CreationSendsCreateAndSizeAndRefusalDestroys) {
  RecordingWnd a;
  ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD, CRect(0, 0, 50, 40), &top, 1));
  // The size message comes even though the window is not visible, and it follows create.
  ASSERT_EQ(a.Names(), (std::vector<std::string>{"create", "size"}));
  EXPECT_EQ(a.events[1].a, 50u);
  EXPECT_EQ(a.events[1].b, 40u);
  EXPECT_EQ(top.GetDlgItem(1), &a);

  RecordingWnd refused;
  // A refused window gets destroy but never a size message, and afterwards it has no handle and
  // cannot be found.
  refused.createResult = -1;
  EXPECT_FALSE(refused.Create(nullptr, "r", WS_CHILD, CRect(0, 0, 5, 5), &top, 2));
  EXPECT_EQ(refused.Names(), (std::vector<std::string>{"create", "destroy"}));
  EXPECT_EQ(refused.GetSafeHwnd(), nullptr);
  EXPECT_EQ(CWnd::FromHandle(&refused), nullptr);
}

TEST_F(FrameworkWnd, MouseButtonsCarryKeyFlagsAndClientPoints) {
  vel::SimulateMouseDown(&w, vel::MouseButton::Left, CPoint(5, 6), vel::kShift);
  vel::SimulateMouseMove(&w, CPoint(7, 8), MK_LBUTTON, vel::kControl);
  vel::SimulateMouseUp(&w, vel::MouseButton::Left, CPoint(9, 10));
  vel::SimulateMouseDown(&w, vel::MouseButton::Middle, CPoint(1, 1));
  vel::SimulateMouseUp(&w, vel::MouseButton::Middle, CPoint(1, 1));
  // Five inputs give four events, because the recorder has no handler for the middle button's
  // release.
  ASSERT_EQ(w.Names(), (std::vector<std::string>{"ldown", "move", "lup", "mdown"}));
  EXPECT_EQ(w.events[0].a, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(w.events[0].pt, CPoint(5, 6));
  EXPECT_EQ(w.events[1].a, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(w.events[2].a, 0u);  // the released button is no longer down
  EXPECT_EQ(w.events[2].pt, CPoint(9, 10));
  EXPECT_EQ(w.events[3].a, MK_MBUTTON);
}

TEST_F(FrameworkWnd, DoubleClickArrivesOnlyForClassesThatAskForIt) {
  vel::SimulateMouseDown(&w, vel::MouseButton::Left, CPoint(3, 3));
  vel::SimulateMouseUp(&w, vel::MouseButton::Left, CPoint(3, 3));
  // This stands for the second press only, so its release has to be simulated separately, as in
  // the first click.
  vel::SimulateDoubleClick(&w, vel::MouseButton::Left, CPoint(3, 3));
  vel::SimulateMouseUp(&w, vel::MouseButton::Left, CPoint(3, 3));
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"ldown", "lup", "ldbl", "lup"}));

  RecordingWnd plain;
  // A class registered with style 0 lacks CS_DBLCLKS, so the second press arrives as an ordinary
  // button down. The default class used for w does ask for double clicks.
  ASSERT_TRUE(plain.Create(AfxRegisterWndClass(0), "p", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &top, 3));
  plain.Clear();
  vel::SimulateDoubleClick(&plain, vel::MouseButton::Left, CPoint(3, 3));
  vel::SimulateMouseUp(&plain, vel::MouseButton::Left, CPoint(3, 3));
  EXPECT_EQ(plain.Names(), (std::vector<std::string>{"ldown", "lup"}));
}

TEST_F(FrameworkWnd, WheelDeltaAndRightButtonUpGivesContextMenuAtScreenPoint) {
  vel::SimulateWheel(&w, CPoint(4, 4), -120, vel::kControl);
  ASSERT_EQ(w.Names(), (std::vector<std::string>{"wheel"}));
  EXPECT_EQ(static_cast<short>(w.events[0].b), -120);
  EXPECT_EQ(w.events[0].a, MK_CONTROL);
  w.Clear();
  vel::SimulateMouseDown(&w, vel::MouseButton::Right, CPoint(4, 5));
  vel::SimulateMouseUp(&w, vel::MouseButton::Right, CPoint(4, 5));
  ASSERT_EQ(w.Names(), (std::vector<std::string>{"rdown", "rup", "context"}));
  // The handler got client point (4, 5) for the release, and the menu point must be that same spot
  // converted to the screen.
  POINT screen{4, 5};
  w.ClientToScreen(&screen);
  EXPECT_EQ(w.events[2].pt, CPoint(screen));
}

TEST_F(FrameworkWnd, CaptureLastsAcrossButtonReleasesUntilReleased) {
  RecordingWnd other;
  ASSERT_TRUE(other.Create(nullptr, "o", WS_CHILD | WS_VISIBLE, CRect(250, 20, 350, 120), &top, 4));
  w.captureOnDown = true;
  vel::SimulateMouseDown(&w, vel::MouseButton::Left, CPoint(10, 10));
  // Capture taken in the handler belongs to the window until ReleaseCapture, so letting the button
  // go must not end it.
  vel::SimulateMouseUp(&w, vel::MouseButton::Left, CPoint(10, 10));
  EXPECT_EQ(CWnd::GetCapture(), &w);
  w.Clear();
  other.Clear();
  // Input over another window goes to the capturing one, in its client coordinates.
  vel::SimulateMouseMove(&other, CPoint(5, 5));
  ASSERT_EQ(w.Names(), (std::vector<std::string>{"move"}));
  EXPECT_TRUE(other.events.empty());
  // Point 5 in other lies at 250 + 5 = 255 in the top window, which is 245 from the left edge of w
  // at 10. Both windows start at y 20, so y stays 5.
  EXPECT_EQ(w.events[0].pt, CPoint(250 - 10 + 5, 5));
  ReleaseCapture();
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  vel::SimulateMouseMove(&other, CPoint(6, 6));
  EXPECT_EQ(other.Names(), (std::vector<std::string>{"move"}));
}

TEST_F(FrameworkWnd, NumberPadKeysGiveThePadsOwnVirtualKeys) {
  // Two different keys may type the same character, as the two entries for "-" and for "7" show,
  // so the code alone tells the pad from the main keys. The text only labels a failure.
  struct Case {
    UINT vk;
    const char* text;
  } cases[] = {{VK_SUBTRACT, "-"}, {0xBD, "-"},      {VK_ADD, "+"},    {VK_NUMPAD0 + 7, "7"},
               {'7', "7"},         {VK_DIVIDE, "/"}, {VK_DECIMAL, "."}};
  for (const Case& c : cases) {
    // The key up of the previous case is still recorded and would otherwise be taken for this
    // case's first event.
    w.events.clear();
    vel::SimulateKeyDown(&w, c.vk, "", vel::kControl);
    ASSERT_FALSE(w.events.empty()) << c.text;
    EXPECT_EQ(w.events[0].a, c.vk) << c.text;
    vel::SimulateKeyUp(&w, c.vk);
  }
}

TEST_F(FrameworkWnd, KeysGiveVirtualKeysRepeatCountsAndKeyState) {
  vel::SimulateKeyDown(&w, VK_SHIFT, "", vel::kShift);
  // GetKeyState sets the top bit of a short while the key is down, which makes the value negative.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  vel::SimulateKeyDown(&w, VK_LEFT, "", vel::kShift, 3, true);
  vel::SimulateKeyUp(&w, VK_SHIFT);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // A release is delivered even though no press of this key came before it.
  vel::SimulateKeyUp(&w, VK_DELETE);
  ASSERT_EQ(w.Names(), (std::vector<std::string>{"keydown", "keydown", "keyup", "keyup"}));
  EXPECT_EQ(w.events[0].a, VK_SHIFT);
  EXPECT_EQ(w.events[1].a, VK_LEFT);
  EXPECT_EQ(w.events[1].b, 3u);
  EXPECT_EQ(w.events[3].a, VK_DELETE);
}

TEST_F(FrameworkWnd, AKeyTheWindowSystemRepeatsAsReleaseAndPressStaysDownUntilItsRealRelease) {
  // A release is held back until it is clear that no matching press follows. Sleeping longer than
  // that and then running the queue lets the last release through.
  const auto waitPastPairing = [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    vel::ProcessPendingMessages();
  };
  // Held: the X server's release and press pairs (a few milliseconds apart at most) are repeats.
  vel::SimulateWindowSystemKey(&w, VK_RIGHT, true, 1000);
  // Release and press at 1500, and again at 1540 and 1542, are 0 and 2 apart, so both pairs shrink
  // to a repeated keydown. The release at 1700 has no partner and becomes the one keyup.
  vel::SimulateWindowSystemKey(&w, VK_RIGHT, false, 1500);
  vel::SimulateWindowSystemKey(&w, VK_RIGHT, true, 1500);
  vel::SimulateWindowSystemKey(&w, VK_RIGHT, false, 1540);
  vel::SimulateWindowSystemKey(&w, VK_RIGHT, true, 1542);
  // The releases so far were swallowed as repeats, so the key still counts as down.
  EXPECT_LT(GetKeyState(VK_RIGHT), 0);
  vel::SimulateWindowSystemKey(&w, VK_RIGHT, false, 1700);
  waitPastPairing();
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"keydown", "keydown", "keydown", "keyup"}));
  EXPECT_GE(GetKeyState(VK_RIGHT), 0);
  // A release followed by another key, or by the same key later, is a release before it.
  w.Clear();
  vel::SimulateWindowSystemKey(&w, VK_LEFT, true, 2000);
  vel::SimulateWindowSystemKey(&w, VK_LEFT, false, 2100);
  // The time equals that of the release before it, but the key is another one, so the release of
  // VK_LEFT stands and is delivered first.
  vel::SimulateWindowSystemKey(&w, VK_UP, true, 2100);
  vel::SimulateWindowSystemKey(&w, VK_UP, false, 2200);
  // 60 after its release is too late for a repeat, so VK_UP gives a keyup and a fresh keydown.
  vel::SimulateWindowSystemKey(&w, VK_UP, true, 2260);
  vel::SimulateWindowSystemKey(&w, VK_UP, false, 2300);
  waitPastPairing();
  ASSERT_EQ(w.Names(),
            (std::vector<std::string>{"keydown", "keyup", "keydown", "keyup", "keydown", "keyup"}));
  EXPECT_EQ(w.events[1].a, VK_LEFT);
  EXPECT_EQ(w.events[2].a, VK_UP);
}

TEST_F(FrameworkWnd, TypedTextBecomesCharOrImeCharByCodePage) {
  // codes[i] belongs to the event named by names[i], so the two lists must have the same length.
  struct Case {
    const char* text;
    std::vector<std::string> names;
    std::vector<UINT> codes;
  };
  const Case cases[] = {
      {"a", {"keydown", "char"}, {'A', 'a'}},
      {"ｱ", {"keydown", "char"}, {'A', 0xB1}},                                // half-width katakana: one byte
      {"あ", {"keydown", "ime", "char", "char"}, {'A', 0x82A0, 0x82, 0xA0}},  // default splits into bytes
      {"€", {"keydown"}, {'A'}},                                              // not in the code page: dropped
  };
  for (const Case& c : cases) {
    w.Clear();
    vel::SimulateKeyDown(&w, 'A', c.text);
    // Has to be an ASSERT: the loop below indexes events by the expected count and would run past
    // the end if fewer had arrived.
    ASSERT_EQ(w.Names(), c.names) << c.text;
    for (size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(w.events[i].a, c.codes[i]) << c.text << " " << i;
  }
}

TEST_F(FrameworkWnd, CommittedInputMethodTextArrivesAsOneImeCharPerCharacter) {
  w.imeReturnsWithoutDefault = true;
  // Four characters are committed but three messages arrive, since the last one has no code in the
  // code page and is dropped. No keydown is sent either.
  vel::SimulateImeCommit(&w, "漢a字\xE2\x82\xAC");
  ASSERT_EQ(w.Names(), (std::vector<std::string>{"ime", "ime", "ime"}));
  EXPECT_EQ(w.events[0].a, UnicodeToCp932Code(U'漢'));
  EXPECT_EQ(w.events[1].a, static_cast<UINT>('a'));
  EXPECT_EQ(w.events[2].a, UnicodeToCp932Code(U'字'));
}

TEST_F(FrameworkWnd, FocusMovesWithKillAndSetFocus) {
  RecordingWnd other;
  ASSERT_TRUE(other.Create(nullptr, "o", WS_CHILD | WS_VISIBLE, CRect(250, 20, 350, 120), &top, 4));
  w.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &w);
  w.Clear();
  other.Clear();
  // SetFocus returns the window that had the focus before, and both windows hear of the change.
  EXPECT_EQ(other.SetFocus(), &w);
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"killfocus"}));
  EXPECT_EQ(other.Names(), (std::vector<std::string>{"setfocus"}));
  // Destroying the window with the focus leaves no window focused. It does not go back to w.
  other.DestroyWindow();
  EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

TEST_F(FrameworkWnd, TimersFireByIdUntilKilled) {
  EXPECT_EQ(w.SetTimer(10, 500), 10u);
  // FireTimer runs the timer at once instead of waiting out the 500 ms, and its result tells
  // whether a timer with that id is set.
  EXPECT_TRUE(vel::FireTimer(&w, 10));
  EXPECT_FALSE(vel::FireTimer(&w, 11));
  EXPECT_TRUE(w.KillTimer(10));
  EXPECT_FALSE(vel::FireTimer(&w, 10));
  EXPECT_FALSE(w.KillTimer(10));
  ASSERT_EQ(w.Names(), (std::vector<std::string>{"timer"}));
  EXPECT_EQ(w.events[0].a, 10u);

  // Static, so the lambda can count without a capture. One with a capture could not become the
  // plain function pointer a timer callback is.
  static int calls = 0;
  w.SetTimer(2, 1000, [](HWND, UINT msg, UINT_PTR id, DWORD) { calls += (msg == WM_TIMER && id == 2); });
  EXPECT_TRUE(vel::FireTimer(&w, 2));
  EXPECT_EQ(calls, 1);
  // The single event is still the one from timer 10, because the record was not cleared in
  // between.
  EXPECT_EQ(w.events.size(), 1u);  // a timer with a callback does not reach OnTimer
}

TEST_F(FrameworkWnd, SendIsSynchronousAndPostIsQueued) {
  // The return value of WindowProc comes straight back: 21 doubled is 42.
  EXPECT_EQ(w.SendMessage(WM_APP_PING, 21, 1), 42);
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"ping"}));
  w.Clear();
  EXPECT_TRUE(w.PostMessage(WM_APP_PING, 3, 4));
  // Posting only queues the message. The handler runs when the queue is processed.
  EXPECT_TRUE(w.events.empty());
  vel::ProcessPendingMessages();
  ASSERT_EQ(w.Names(), (std::vector<std::string>{"ping"}));
  EXPECT_EQ(w.events[0].b, 4u);

  // A message posted to a window that is gone before delivery is dropped.
  auto* gone = new RecordingWnd;
  ASSERT_TRUE(gone->Create(nullptr, "g", WS_CHILD, CRect(0, 0, 5, 5), &top, 9));
  gone->PostMessage(WM_APP_PING, 1, 1);
  // The message is still queued when its window dies, so the next run of the queue must not call
  // through the old pointer.
  delete gone;
  vel::ProcessPendingMessages();
}

TEST_F(FrameworkWnd, CoordinatesAndWindowState) {
  CRect rc;
  w.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 200, 150));
  POINT p{0, 0};
  w.ClientToScreen(&p);
  POINT q{0, 0};
  top.ClientToScreen(&q);
  // Where the top window lies on the screen is up to the window system. Subtracting its origin
  // leaves only the child's offset of (10, 20).
  EXPECT_EQ(p.x - q.x, 10);
  EXPECT_EQ(p.y - q.y, 20);
  w.ScreenToClient(&p);
  EXPECT_EQ(CPoint(p), CPoint(0, 0));

  w.Clear();
  // The arguments are left, top, width and height, so the right edge is 30 + 80 = 110 and the
  // bottom 40 + 60 = 100.
  w.MoveWindow(30, 40, 80, 60);
  w.GetWindowRect(&rc);
  // GetWindowRect answers in screen coordinates, so the result is brought into the parent's before
  // it is compared.
  top.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(30, 40, 110, 100));
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"size"}));
  // SWP_NOMOVE makes the two zeros count for nothing: the corner stays at (30, 40) and the new
  // size puts the opposite one at (40, 50).
  w.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
  w.GetWindowRect(&rc);
  top.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(30, 40, 40, 50));

  EXPECT_TRUE(w.IsWindowVisible());
  top.ShowWindow(SW_HIDE);
  EXPECT_FALSE(w.IsWindowVisible());  // a child of a hidden window is not visible
  top.ShowWindow(SW_SHOW);
  w.EnableWindow(FALSE);
  EXPECT_FALSE(w.IsWindowEnabled());
  EXPECT_EQ(w.GetParent(), &top);
  w.SetWindowText("表題");
  EXPECT_EQ(w.GetWindowText(), "表題");
}

TEST_F(FrameworkWnd, DroppedFilesReachOnlyWindowsThatAcceptThem) {
  vel::SimulateDropFiles(&w, {"/tmp/a.vrd", "/tmp/b c.vrd"});
  EXPECT_TRUE(w.events.empty());
  // Windows do not accept files until they ask to, which is why the first drop left no event.
  w.DragAcceptFiles();
  vel::SimulateDropFiles(&w, {"/tmp/a.vrd", "/tmp/b c.vrd"});
  EXPECT_EQ(w.Names(), (std::vector<std::string>{"drop:/tmp/a.vrd", "drop:/tmp/b c.vrd"}));
}

TEST_F(FrameworkWnd, CursorsByResourceIdAndStandardIds) {
  static const unsigned char kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                                       0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                       0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
                                       0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
                                       0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00,
                                       0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  EXPECT_EQ(LoadCursorResource(263), nullptr);
  // Data that is no image is refused and leaves the id free, so the registration after it succeeds
  // under the same number.
  EXPECT_FALSE(RegisterCursorResource(263, "nope", 4, 0, 0));
  ASSERT_TRUE(RegisterCursorResource(263, kPng, sizeof kPng, 0, 0));
  HCURSOR hand = LoadCursorResource(263);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(GetCursorId(hand), 263u);
  EXPECT_EQ(GetCursorId(LoadStandardCursor(IDC_CROSS)), IDC_CROSS);
  vel::SimulateMouseMove(&w, CPoint(2, 2));
  SetCursor(hand);
  EXPECT_EQ(GetCursor(), hand);
  {
    // The wait cursor lasts as long as this object. Its destructor puts back the cursor that was
    // set before, here the registered one.
    CWaitCursor wait;
    EXPECT_EQ(GetCursorId(GetCursor()), IDC_WAIT);
  }
  EXPECT_EQ(GetCursor(), hand);
}

}  // namespace

#include "platform/archive/archive_exception.h"
#include "platform/framework/message_box.h"

namespace {

// Fails in three handlers, with an archive exception while being created and standard exceptions
// for a click and a paint, so that more than one kind of exception is covered.
class ThrowingWnd : public CWnd {
 public:
  bool throwOnCreate = false;
  int paints = 0;
  int OnCreate(LPCREATESTRUCT) override {
    if (throwOnCreate) AfxThrowArchiveException(CArchiveException::badIndex);
    return 0;
  }
  void OnLButtonDown(UINT, CPoint) override { throw std::runtime_error("broken tool"); }
  void OnPaint() override {
    // Counted before the throw, so a failed paint shows up in the count too.
    ++paints;
    throw std::runtime_error("broken paint");
  }
};

TEST(FrameworkWndErrors, AnExceptionInAHandlerIsReportedAndNeverEscapes) {
  ThrowingWnd refused;
  refused.throwOnCreate = true;
  {
    // The inner scope ends this script before the next one begins. The exception in OnCreate costs
    // one box and makes Create return false.
    vel::MessageBoxScript script({IDOK});
    EXPECT_FALSE(refused.Create(nullptr, "r", WS_OVERLAPPEDWINDOW, CRect(0, 0, 20, 20), nullptr, 0));
    EXPECT_EQ(script.Shown().size(), 1u);
  }
  ThrowingWnd w;
  ASSERT_TRUE(w.Create(nullptr, "w", WS_OVERLAPPEDWINDOW, CRect(0, 0, 20, 20), nullptr, 0));
  // Two answers, one for the click and one for the first paint. If the second UpdateWindow painted
  // again, the box it raised would go beyond the script and fail the test.
  vel::MessageBoxScript script({IDOK, IDOK});
  vel::SimulateMouseDown(&w, vel::MouseButton::Left, CPoint(1, 1));
  w.UpdateWindow();
  w.UpdateWindow();  // the failed paint is not retried
  EXPECT_EQ(w.paints, 1);
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].text, "broken tool");
}

}  // namespace

namespace {

// A window that closes itself from its own timer, as a splash or an About box does.
class SelfClosingWnd : public CWnd {
 public:
  // Points to a flag owned by the test, because the window deletes itself and cannot be asked
  // afterwards.
  bool* destroyed;
  explicit SelfClosingWnd(bool* d) : destroyed(d) {}
  void OnTimer(UINT_PTR) override { DestroyWindow(); }
  void OnDestroy() override { *destroyed = true; }
  // Called last in the destruction of a window, so the object may free itself here. It must
  // therefore come from new and not be touched once it is destroyed.
  void PostNcDestroy() override { delete this; }
};

TEST(FrameworkWndTimers, AWindowMayDestroyItselfFromItsTimer) {
  bool destroyed = false;
  auto* w = new SelfClosingWnd(&destroyed);
  ASSERT_TRUE(w->Create(nullptr, "t", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10), nullptr, 0));
  w->SetTimer(150, 1);
  // Up to 500 rounds of at least 2 ms give the 1 ms timer about a second. The loop tests the flag
  // and not the window, which may already be deleted.
  for (int i = 0; i < 500 && !destroyed; ++i) {  // the real timer fires
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    vel::ProcessPendingMessages();
  }
  EXPECT_TRUE(destroyed);
  // Runs the queue once more after the deletion, when nothing left in it may reach the old window.
  vel::ProcessPendingMessages();
}

}  // namespace

// Work on a document without a view (a file opened hidden, a test) shows the wait cursor before any
// window or application exists.
TEST(FrameworkCursor, WaitCursorWorksBeforeAnyWindowExists) {
  {
    CWaitCursor wait;
    EXPECT_EQ(GetCursorId(GetCursor()), IDC_WAIT);
  }
  // Leaving the scope must undo the wait cursor even when no window had set a cursor before.
  EXPECT_NE(GetCursorId(GetCursor()), IDC_WAIT);
}
