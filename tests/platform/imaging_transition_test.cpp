// The transition painter: every transition between two pictures of flat colour blocks, frame by frame on
// the window's timer against a model of what each frame shows, with the progress function, a transition
// started over a running one, and windows that go away meanwhile.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/framework/paint_dc.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd.h"
#include "platform/imaging/img_paint.h"
#include "platform/imaging/img_transition.h"

namespace {

constexpr int kW = 160, kH = 120;             // the pictures
const CRect kDest(20, 16, 20 + kW, 16 + kH);  // where they go in the window
constexpr COLORREF kOutside = RGB(1, 2, 3);

// Block pictures: the old one 2 x 2 blocks, the new one 4 x 2, the third 1 x 3; no colour in two of them.
COLORREF OldColor(double x, double y) {
  static const COLORREF c[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
  return c[(x < kW / 2 ? 0 : 1) + (y < kH / 2 ? 0 : 2)];
}
COLORREF NewColor(double x, double y) {
  static const COLORREF c[8] = {RGB(10, 10, 10),    RGB(60, 60, 60),    RGB(110, 110, 110),
                                RGB(160, 160, 160), RGB(250, 100, 250), RGB(100, 250, 250),
                                RGB(250, 250, 100), RGB(50, 150, 250)};
  const int col = std::clamp(static_cast<int>(std::floor(x / (kW / 4.0))), 0, 3);
  return c[col + (y < kH / 2 ? 0 : 4)];
}
COLORREF ThirdColor(double, double y) {
  static const COLORREF c[3] = {RGB(255, 128, 0), RGB(128, 0, 255), RGB(0, 128, 128)};
  return c[std::clamp(static_cast<int>(std::floor(y / (kH / 3.0))), 0, 2)];
}

ImgBitmap MakePicture(COLORREF (*color)(double, double)) {
  ImgBitmap b;
  EXPECT_EQ(ImgCreateBitmap(&b, kW, kH, 24), IMG_SUCCESS);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ImgSetPixelColor(&b, y, x, color(x + 0.5, y + 0.5));
  return b;
}

using Picture = std::function<COLORREF(double, double)>;

// What the frame at share f shows at (x, y) of the destination (pixel centres), by the painter's rule.
COLORREF Model(int effect, int grain, double f, double x, double y, const Picture& from, const Picture& to) {
  const double W = kW, H = kH;
  switch (effect) {
    case 2001:
      return x < f * W ? to(x, y) : from(x, y);
    case 2000:
      return x >= (1 - f) * W ? to(x, y) : from(x, y);
    case 2003:
      return y < f * H ? to(x, y) : from(x, y);
    case 2002:
      return y >= (1 - f) * H ? to(x, y) : from(x, y);
    case 3000:
      return std::abs(x - W / 2) < f * W / 2 && std::abs(y - H / 2) < f * H / 2 ? to(x, y) : from(x, y);
    case 3001:
      return std::abs(x - W / 2) < (1 - f) * W / 2 && std::abs(y - H / 2) < (1 - f) * H / 2 ? from(x, y)
                                                                                            : to(x, y);
    case 11001: {
      const double band = W / grain;
      return std::fmod(x, band) < f * band ? to(x, y) : from(x, y);
    }
    case 11000: {
      const double band = H / grain;
      return std::fmod(y, band) < f * band ? to(x, y) : from(x, y);
    }
    case 6000:
      return x < f * W ? to(x + (1 - f) * W, y) : from(x, y);
    case 6001:
      return x >= (1 - f) * W ? to(x - (1 - f) * W, y) : from(x, y);
    case 6002:
      return y < f * H ? to(x, y + (1 - f) * H) : from(x, y);
    case 6003:
      return y >= (1 - f) * H ? to(x, y - (1 - f) * H) : from(x, y);
    case 5000:
      return x < f * W ? to(x + (1 - f) * W, y) : from(x - f * W, y);
    case 5001:
      return x >= (1 - f) * W ? to(x - (1 - f) * W, y) : from(x + f * W, y);
    case 5002:
      return y < f * H ? to(x, y + (1 - f) * H) : from(x, y - f * H);
    case 5003:
      return y >= (1 - f) * H ? to(x, y - (1 - f) * H) : from(x, y + f * H);
    case 7001:
      return x < f * W ? to(x / f, y) : from((x - f * W) / (1 - f), y);
    case 7000:
      return x >= (1 - f) * W ? to((x - (1 - f) * W) / f, y) : from(x / (1 - f), y);
    case 7003:
      return y < f * H ? to(x, y / f) : from(x, (y - f * H) / (1 - f));
    case 7002:
      return y >= (1 - f) * H ? to(x, (y - (1 - f) * H) / f) : from(x, y / (1 - f));
    default:
      return to(x, y);
  }
}

// Compares the window with the model at sample points away from every border: where the model gives
// the same colour 2 pixels to each side (an edge of the transition or of a block lies farther away).
// Returns the number of points compared.
int ExpectFrame(CWnd* w, int effect, int grain, double f, const Picture& from, const Picture& to) {
  int compared = 0, wrong = 0;
  for (int y = 1; y < kH; y += 3)
    for (int x = 1; x < kW; x += 3) {
      const double cx = x + 0.5, cy = y + 0.5;
      const COLORREF c = Model(effect, grain, f, cx, cy, from, to);
      bool inner = true;
      for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}})
        if (Model(effect, grain, f, cx + dx, cy + dy, from, to) != c) inner = false;
      if (!inner) continue;
      ++compared;
      const COLORREF got = vel::GetBackImagePixel(w, kDest.left + x, kDest.top + y);
      if (got != c && ++wrong <= 3)
        ADD_FAILURE() << "effect " << effect << " f " << f << " at " << x << "," << y << ": 0x" << std::hex
                      << got << " expected 0x" << c;
    }
  return compared;
}

// The share of the destination's pixels that show a colour of the new picture.
double NewShare(CWnd* w) {
  std::set<COLORREF> colours;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) colours.insert(NewColor(x + 0.5, y + 0.5));
  int n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      n += colours.count(vel::GetBackImagePixel(w, kDest.left + x, kDest.top + y)) ? 1 : 0;
  return static_cast<double>(n) / (kW * kH);
}

bool ShowsPicture(CWnd* w, const Picture& p) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (vel::GetBackImagePixel(w, kDest.left + x, kDest.top + y) != p(x + 0.5, y + 0.5)) return false;
  return true;
}

class ImagingTransition : public ::testing::Test {
 protected:
  void SetUp() override {
    ImgSetTransitionClock([this] { return now; });
    ASSERT_TRUE(w.Create(nullptr, "t", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 160), nullptr, 0));
    w.SetBackgroundColor(kOutside);
    w.UpdateWindow();
    oldPicture = MakePicture(OldColor);
    newPicture = MakePicture(NewColor);
    ShowOld();
  }
  void TearDown() override {
    ImgStopTransition(&w);
    ImgSetTransitionClock(nullptr);
  }
  void ShowOld() {
    CClientDC dc(&w);
    ASSERT_EQ(ImgPaintDC(&dc, oldPicture, nullptr, &kDest, nullptr, SRCCOPY), IMG_SUCCESS);
  }
  int Start(const ImgBitmap& b, int effect, int grain, int delay, ImgTransitionProgress progress = {}) {
    CClientDC dc(&w);
    ImgTransition t;
    t.effect = effect;
    t.grain = grain;
    t.delay = delay;
    return ImgPaintTransition(&w, &dc, b, kDest, t, std::move(progress));
  }
  // Moves the clock to the frame (counted from start) and lets the window's timer run.
  void FireAt(int64_t start, int frame) {
    now = start + int64_t{16} * frame;
    vel::FireTimer(&w, IMG_TRANSITION_TIMER);
  }
  bool OutsideUntouched() {
    return vel::GetBackImagePixel(&w, kDest.left - 1, kDest.top + 5) == kOutside &&
           vel::GetBackImagePixel(&w, kDest.right, kDest.bottom - 5) == kOutside &&
           vel::GetBackImagePixel(&w, kDest.left + 5, kDest.top - 1) == kOutside &&
           vel::GetBackImagePixel(&w, kDest.left + 5, kDest.bottom) == kOutside;
  }

  int64_t now = 10000;
  CWnd w;
  ImgBitmap oldPicture, newPicture;
};

const int kEffects[] = {2001, 2000, 2003, 2002, 3001, 3000, 11001, 11000, 6000, 6001,
                        6002, 6003, 7001, 7000, 7003, 7002, 5000,  5001,  5002, 5003};

TEST_F(ImagingTransition, EveryEffectPlaysFrameByFrameOnTheTimerAndEndsExactlyOnTheNewPicture) {
  // A delay of 64 makes the transition 320 ms: frames 0, 5, 10, 15 and 20 are at 0, 25, 50, 75 and 100 %.
  constexpr int kGrain = 4;
  for (int effect : kEffects) {
    SCOPED_TRACE(effect);
    ShowOld();
    std::vector<int> asked;
    const int64_t start = now;
    ASSERT_EQ(Start(newPicture, effect, kGrain, 64,
                    [&](int p) {
                      asked.push_back(p);
                      return 1;
                    }),
              IMG_SUCCESS);
    EXPECT_TRUE(ImgTransitionRunning(&w));
    EXPECT_TRUE(vel::HasTimer(&w, IMG_TRANSITION_TIMER));
    EXPECT_GT(ExpectFrame(&w, effect, kGrain, 0.0, OldColor, NewColor), 500);
    double share = NewShare(&w);
    for (int frame : {5, 10, 15}) {
      FireAt(start, frame);
      const double f = frame / 20.0;
      EXPECT_GT(ExpectFrame(&w, effect, kGrain, f, OldColor, NewColor), 300) << "f " << f;
      const double next = NewShare(&w);
      EXPECT_GE(next, share) << "f " << f;
      // The area of the new picture: the rectangles grow in both directions.
      const double area = effect == 3000 ? f * f : effect == 3001 ? 1 - (1 - f) * (1 - f) : f;
      EXPECT_NEAR(next, area, 0.03) << "f " << f;
      share = next;
      EXPECT_TRUE(ImgTransitionRunning(&w));
    }
    FireAt(start, 20);
    EXPECT_TRUE(ShowsPicture(&w, NewColor));
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_FALSE(ImgTransitionRunning(&w));
    EXPECT_FALSE(vel::HasTimer(&w, IMG_TRANSITION_TIMER));
    EXPECT_EQ(asked, (std::vector<int>{0, 25, 50, 75, 100}));
  }
}

TEST_F(ImagingTransition, FramesComeOnlyWhenTheyAreDueAndLateTicksCatchUp) {
  const int64_t start = now;
  std::vector<int> asked;
  ASSERT_EQ(Start(newPicture, 2001, 10, 64,
                  [&](int p) {
                    asked.push_back(p);
                    return 1;
                  }),
            IMG_SUCCESS);
  now = start + 15;  // frame 1 is not due yet
  vel::FireTimer(&w, IMG_TRANSITION_TIMER);
  EXPECT_EQ(asked, (std::vector<int>{0}));
  FireAt(start, 10);  // a late tick shows the frame of its time
  EXPECT_EQ(asked, (std::vector<int>{0, 50}));
  ExpectFrame(&w, 2001, 10, 0.5, OldColor, NewColor);
  FireAt(start, 400);  // long after the end
  EXPECT_TRUE(ShowsPicture(&w, NewColor));
  EXPECT_FALSE(ImgTransitionRunning(&w));
}

TEST_F(ImagingTransition, GrainAndDelayOfZeroCountAsTenBlindsAndHalfASecond) {
  const int64_t start = now;
  ASSERT_EQ(Start(newPicture, 11001, 0, 0), IMG_SUCCESS);
  FireAt(start, 25);  // 400 of 500 ms
  EXPECT_GT(ExpectFrame(&w, 11001, 10, 0.8, OldColor, NewColor), 300);
  FireAt(start, 31);  // 496 ms
  EXPECT_TRUE(ImgTransitionRunning(&w));
  FireAt(start, 32);
  EXPECT_FALSE(ImgTransitionRunning(&w));
  EXPECT_TRUE(ShowsPicture(&w, NewColor));
}

TEST_F(ImagingTransition, AnAnswerOfMinus100StopsAndTheWindowKeepsWhatItShows) {
  const int64_t start = now;
  ASSERT_EQ(Start(newPicture, 2003, 10, 64, [](int p) { return p >= 50 ? -100 : 1; }), IMG_SUCCESS);
  FireAt(start, 5);
  FireAt(start, 10);  // asked at 50 %: stops before painting it
  EXPECT_FALSE(ImgTransitionRunning(&w));
  EXPECT_FALSE(vel::HasTimer(&w, IMG_TRANSITION_TIMER));
  EXPECT_GT(ExpectFrame(&w, 2003, 10, 0.25, OldColor, NewColor), 300);
  EXPECT_FALSE(vel::FireTimer(&w, IMG_TRANSITION_TIMER));

  // Stopped before its first frame: nothing painted at all.
  ShowOld();
  ASSERT_EQ(Start(newPicture, 3000, 10, 64, [](int) { return -100; }), IMG_SUCCESS);
  EXPECT_FALSE(ImgTransitionRunning(&w));
  EXPECT_TRUE(ShowsPicture(&w, OldColor));

  // Stopped from outside: the same.
  ShowOld();
  ASSERT_EQ(Start(newPicture, 2001, 10, 64), IMG_SUCCESS);
  FireAt(now, 10);
  ImgStopTransition(&w);
  EXPECT_FALSE(ImgTransitionRunning(&w));
  EXPECT_FALSE(vel::HasTimer(&w, IMG_TRANSITION_TIMER));
}

TEST_F(ImagingTransition, ASecondTransitionStartsFromWhatIsShownAndEndsOnItsOwnPicture) {
  const ImgBitmap third = MakePicture(ThirdColor);
  int64_t start = now;
  std::vector<int> firstAsked;
  ASSERT_EQ(Start(newPicture, 2001, 10, 64,
                  [&](int p) {
                    firstAsked.push_back(p);
                    return 1;
                  }),
            IMG_SUCCESS);
  FireAt(start, 10);  // half the new picture from the left
  const Picture midway = [](double x, double y) { return Model(2001, 10, 0.5, x, y, OldColor, NewColor); };
  start = now;
  ASSERT_EQ(Start(third, 2003, 10, 64), IMG_SUCCESS);
  EXPECT_GT(ExpectFrame(&w, 2003, 10, 0.0, midway, ThirdColor), 500);
  FireAt(start, 10);
  EXPECT_GT(ExpectFrame(&w, 2003, 10, 0.5, midway, ThirdColor), 500);
  FireAt(start, 20);
  EXPECT_TRUE(ShowsPicture(&w, ThirdColor));
  EXPECT_EQ(firstAsked, (std::vector<int>{0, 50}));  // the first one was never asked again
}

TEST_F(ImagingTransition, NoneAndUnknownCodesPaintThePictureAtOnce) {
  for (int effect : {IMG_TRANSITION_NONE, 0, 1, 2004, 4242, -5}) {
    SCOPED_TRACE(effect);
    ShowOld();
    int asked = 0;
    ASSERT_EQ(Start(newPicture, effect, 10, 100, [&](int) { return ++asked; }), IMG_SUCCESS);
    EXPECT_TRUE(ShowsPicture(&w, NewColor));
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_FALSE(ImgTransitionRunning(&w));
    EXPECT_FALSE(vel::HasTimer(&w, IMG_TRANSITION_TIMER));
    EXPECT_EQ(asked, 0);
  }
  // Painting at once also ends a running transition, on the picture painted.
  const int64_t start = now;
  ShowOld();
  ASSERT_EQ(Start(newPicture, 6000, 10, 64), IMG_SUCCESS);
  FireAt(start, 5);
  const ImgBitmap third = MakePicture(ThirdColor);
  ASSERT_EQ(Start(third, IMG_TRANSITION_NONE, 10, 100), IMG_SUCCESS);
  EXPECT_FALSE(ImgTransitionRunning(&w));
  FireAt(start, 20);
  EXPECT_TRUE(ShowsPicture(&w, ThirdColor));
}

TEST_F(ImagingTransition, AWindowThatGoesAwayMidwayEndsItsTransition) {
  auto other = std::make_unique<CWnd>();
  ASSERT_TRUE(other->Create(nullptr, "o", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 160), nullptr, 0));
  CWnd* raw = other.get();
  {
    CClientDC dc(raw);
    ImgTransition t;
    t.effect = 5002;
    ASSERT_EQ(ImgPaintTransition(raw, &dc, newPicture, kDest, t), IMG_SUCCESS);
  }
  EXPECT_TRUE(ImgTransitionRunning(raw));
  raw->DestroyWindow();
  EXPECT_FALSE(ImgTransitionRunning(raw));
  EXPECT_FALSE(vel::FireTimer(raw, IMG_TRANSITION_TIMER));
  ImgStopTransition(raw);
  other.reset();
  vel::ProcessPendingMessages();

  // Destroyed by the progress function itself, between two frames.
  other = std::make_unique<CWnd>();
  ASSERT_TRUE(other->Create(nullptr, "o", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 160), nullptr, 0));
  raw = other.get();
  const int64_t start = now;
  {
    CClientDC dc(raw);
    ImgTransition t;
    t.effect = 7001;
    t.delay = 64;
    ASSERT_EQ(ImgPaintTransition(raw, &dc, newPicture, kDest, t,
                                 [raw](int p) {
                                   if (p >= 50) raw->DestroyWindow();
                                   return 1;
                                 }),
              IMG_SUCCESS);
  }
  now = start + 160;
  EXPECT_TRUE(vel::FireTimer(raw, IMG_TRANSITION_TIMER));
  EXPECT_FALSE(ImgTransitionRunning(raw));
  other.reset();
  vel::ProcessPendingMessages();
}

TEST_F(ImagingTransition, ARasterOperationAndAPartialOpacityAreWhatTheTransitionEndsOn) {
  // The new picture combined with the old by the raster operation, as painting it at once would do.
  const int64_t start = now;
  {
    CClientDC dc(&w);
    ImgTransition t;
    t.effect = 2001;
    t.delay = 64;
    t.rop = SRCINVERT;
    ASSERT_EQ(ImgPaintTransition(&w, &dc, newPicture, kDest, t), IMG_SUCCESS);
  }
  FireAt(start, 20);
  const Picture xored = [](double x, double y) { return OldColor(x, y) ^ NewColor(x, y); };
  EXPECT_TRUE(ShowsPicture(&w, xored));

  ShowOld();
  {
    CClientDC dc(&w);
    ImgTransition t;
    t.effect = 2003;
    t.delay = 64;
    t.opacity = 0;
    ASSERT_EQ(ImgPaintTransition(&w, &dc, newPicture, kDest, t), IMG_SUCCESS);
  }
  FireAt(now, 20);
  EXPECT_TRUE(ShowsPicture(&w, OldColor));
}

TEST_F(ImagingTransition, PartsOfTheDestinationOutsideTheWindowAreLeftOutAndTheBackgroundStandsForThem) {
  // The destination hangs over the right edge: the visible part plays, nothing is written outside.
  CRect client;
  w.GetClientRect(&client);
  ASSERT_GE(client.right, kDest.right);
  const CRect over(client.right - kW / 2, 16, client.right - kW / 2 + kW, 16 + kH);
  const int64_t start = now;
  {
    CClientDC dc(&w);
    ImgTransition t;
    t.effect = 6001;  // slides in from the right: the part beyond the edge comes into view
    t.delay = 64;
    t.background = RGB(9, 9, 9);
    ASSERT_EQ(ImgPaintTransition(&w, &dc, newPicture, over, t), IMG_SUCCESS);
  }
  FireAt(start, 10);
  // At half way the visible half still shows what was there; the new half is beyond the edge.
  EXPECT_EQ(vel::GetBackImagePixel(&w, over.left + 5, 20), OldColor(over.left + 5 - kDest.left + 0.5, 4.5));
  FireAt(start, 20);
  EXPECT_EQ(vel::GetBackImagePixel(&w, over.left + 5, 20), NewColor(5.5, 4.5));
  EXPECT_EQ(vel::GetBackImagePixel(&w, client.right - 1, 130), NewColor(kW / 2 - 0.5, 114.5));
  EXPECT_FALSE(ImgTransitionRunning(&w));

  // A push from the left over a destination that starts beyond the window's left edge: the old
  // picture there is the background colour, pushed into view.
  ShowOld();
  const CRect left(-kW / 2, 16, kW / 2, 16 + kH);
  const int64_t start2 = now;
  {
    CClientDC dc(&w);
    ImgTransition t;
    t.effect = 5000;
    t.delay = 64;
    t.background = RGB(9, 9, 9);
    ASSERT_EQ(ImgPaintTransition(&w, &dc, newPicture, left, t), IMG_SUCCESS);
  }
  FireAt(start2, 5);  // the old moved right by a quarter (40 pixels): the background shows up to 39
  EXPECT_EQ(vel::GetBackImagePixel(&w, 30, 60), RGB(9, 9, 9));
  EXPECT_EQ(vel::GetBackImagePixel(&w, 75, 60), OldColor(75 - 40 - kDest.left + 0.5, 60 - kDest.top + 0.5));
}

}  // namespace
