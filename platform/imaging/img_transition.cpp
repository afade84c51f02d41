/*
 * Composes the frames of page transitions from an old and a new pixel buffer and plays them on a
 * window timer. ImgPaintTransition captures the old picture, prepares the finished new one, sets
 * the timer and hangs a TransitionState on it. Each tick then turns the elapsed time into a frame
 * index, and ShowFrame composes that frame straight into the window's back image and presents it.
 * The state belongs to the timer, so code that has called the progress function must look it up
 * again through StateOf before using it.
 */
#include "platform/imaging/img_transition.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/framework/wnd_impl.h"
#include "platform/gdi/image_dc.h"
#include "platform/imaging/img_paint.h"

namespace {

// ---- frame composition ---------------------------------------------------------------------------

// The share num / den of an extent, rounded down.
int Share(int extent, int64_t num, int64_t den) { return static_cast<int>(extent * num / den); }

// Writes out[x] = src[x + shift] for x in [x0, x1) of the row, within the part's columns [cx0, cx1).
inline void CopySpan(uint32_t* outRow, int cx0, int cx1, int x0, int x1, const uint32_t* src, int shift) {
  // Clips in output columns, then reads the source at the same columns plus shift. With a part of
  // columns 10 to 50, a span of 0 to 20 and a shift of 5, src[15..24] goes to outRow[0..9].
  // Callers may therefore pass spans that are empty or lie outside the part, as long as x + shift
  // stays inside the source row for the columns that survive.
  x0 = std::max(x0, cx0);
  x1 = std::min(x1, cx1);
  if (x1 <= x0) return;
  std::memcpy(outRow + (x0 - cx0), src + x0 + shift, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
}

enum class Kind { None, Wipe, Expand, Close, Blinds, Slide, Push, Turn };
enum class Dir { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

struct Effect {
  Kind kind = Kind::None;
  Dir dir = Dir::LeftToRight;
};

// The one place that knows the codes: ImgIsTransitionEffect and the composer both go by it, so a
// new code needs an entry here and a case in the composer. For Expand and Close the direction is
// only a filler that the composer does not read.
Effect Classify(int code) {
  switch (code) {
    case 2001:
      return {Kind::Wipe, Dir::LeftToRight};
    case 2000:
      return {Kind::Wipe, Dir::RightToLeft};
    case 2003:
      return {Kind::Wipe, Dir::TopToBottom};
    case 2002:
      return {Kind::Wipe, Dir::BottomToTop};
    case 3000:
      return {Kind::Expand, Dir::LeftToRight};
    case 3001:
      return {Kind::Close, Dir::LeftToRight};
    case 11001:
      return {Kind::Blinds, Dir::LeftToRight};
    case 11000:
      return {Kind::Blinds, Dir::TopToBottom};
    case 6000:
      return {Kind::Slide, Dir::LeftToRight};
    case 6001:
      return {Kind::Slide, Dir::RightToLeft};
    case 6002:
      return {Kind::Slide, Dir::TopToBottom};
    case 6003:
      return {Kind::Slide, Dir::BottomToTop};
    case 5000:
      return {Kind::Push, Dir::LeftToRight};
    case 5001:
      return {Kind::Push, Dir::RightToLeft};
    case 5002:
      return {Kind::Push, Dir::TopToBottom};
    case 5003:
      return {Kind::Push, Dir::BottomToTop};
    case 7001:
      return {Kind::Turn, Dir::LeftToRight};
    case 7000:
      return {Kind::Turn, Dir::RightToLeft};
    case 7003:
      return {Kind::Turn, Dir::TopToBottom};
    case 7002:
      return {Kind::Turn, Dir::BottomToTop};
    default:
      return {};
  }
}

bool Horizontal(Dir d) { return d == Dir::LeftToRight || d == Dir::RightToLeft; }

// The source column of a picture of extent pixels squeezed into size pixels, for each of them
// (nearest pixel centres).
void SqueezeTable(int extent, int size, std::vector<int>* table) {
  table->resize(static_cast<size_t>(std::max(size, 0)));
  // Doubling keeps the half-pixel centres in whole numbers: 100 columns squeezed into 4 take
  // columns 12, 37, 62 and 87. A size of 0 leaves the table empty and never reaches the division.
  for (int i = 0; i < size; ++i)
    (*table)[static_cast<size_t>(i)] =
        std::min(extent - 1, static_cast<int>((2 * static_cast<int64_t>(i) + 1) * extent / (2 * size)));
}

}  // namespace

bool ImgIsTransitionEffect(int effect) { return Classify(effect).kind != Kind::None; }

void ImgComposeTransitionFrame(int effect, int grain, int64_t num, int64_t den, const uint32_t* oldPixels,
                               const uint32_t* newPixels, int width, int height, int srcStride,
                               const RECT& part, uint32_t* out, int outStride) {
  // A den of 0 or less becomes 1 and num is clamped to it, so the divisions below are defined and
  // the shares stay between nothing and the full extent.
  if (den <= 0) den = 1;
  num = std::clamp<int64_t>(num, 0, den);
  // The part is cut to the picture, and out's first pixel stands for the corner (cx0, cy0) of what
  // is left.
  const int cx0 = std::max<int>(0, part.left), cx1 = std::min<int>(width, part.right);
  const int cy0 = std::max<int>(0, part.top), cy1 = std::min<int>(height, part.bottom);
  if (cx1 <= cx0 || cy1 <= cy0) return;
  const Effect e = Classify(effect);
  const int W = width, H = height;
  auto oldRow = [&](int y) { return oldPixels + static_cast<ptrdiff_t>(y) * srcStride; };
  auto newRow = [&](int y) { return newPixels + static_cast<ptrdiff_t>(y) * srcStride; };
  auto outRow = [&](int y) { return out + static_cast<ptrdiff_t>(y - cy0) * outStride; };
  // A whole row from one picture's row.
  auto copyRow = [&](int y, const uint32_t* src) { CopySpan(outRow(y), cx0, cx1, 0, W, src, 0); };

  // The finished frame is copied without going through the effect, so rounding cannot leave any
  // old pixel in it. Unknown codes show the new picture at every share.
  if (e.kind == Kind::None || num == den) {
    for (int y = cy0; y < cy1; ++y) copyRow(y, newRow(y));
    return;
  }
  // Columns and rows the transition has covered. A width of 101 at 16 / 500 gives 3, as the
  // fraction is dropped.
  const int sw = Share(W, num, den), sh = Share(H, num, den);
  switch (e.kind) {
    case Kind::Wipe:
      for (int y = cy0; y < cy1; ++y) {
        uint32_t* o = outRow(y);
        switch (e.dir) {
          case Dir::LeftToRight:
            CopySpan(o, cx0, cx1, 0, sw, newRow(y), 0);
            CopySpan(o, cx0, cx1, sw, W, oldRow(y), 0);
            break;
          case Dir::RightToLeft:
            CopySpan(o, cx0, cx1, 0, W - sw, oldRow(y), 0);
            CopySpan(o, cx0, cx1, W - sw, W, newRow(y), 0);
            break;
          case Dir::TopToBottom:
            copyRow(y, y < sh ? newRow(y) : oldRow(y));
            break;
          case Dir::BottomToTop:
            copyRow(y, y >= H - sh ? newRow(y) : oldRow(y));
            break;
        }
      }
      return;
    case Kind::Expand:
    case Kind::Close: {
      // The centred rectangle: of f for expand (new inside), of 1 - f for close (old inside).
      const int rw = e.kind == Kind::Expand ? sw : W - sw, rh = e.kind == Kind::Expand ? sh : H - sh;
      const int x0 = (W - rw) / 2, y0 = (H - rh) / 2;
      const bool newInside = e.kind == Kind::Expand;
      for (int y = cy0; y < cy1; ++y) {
        const uint32_t* inside = newInside ? newRow(y) : oldRow(y);
        const uint32_t* outside = newInside ? oldRow(y) : newRow(y);
        if (y < y0 || y >= y0 + rh) {
          copyRow(y, outside);
          continue;
        }
        uint32_t* o = outRow(y);
        CopySpan(o, cx0, cx1, 0, x0, outside, 0);
        CopySpan(o, cx0, cx1, x0, x0 + rw, inside, 0);
        CopySpan(o, cx0, cx1, x0 + rw, W, outside, 0);
      }
      return;
    }
    case Kind::Blinds: {
      const int g = std::max(1, grain);
      if (e.dir == Dir::LeftToRight) {
        // No more bands than columns, so that each band is at least one pixel wide.
        const int bands = std::min(g, W);
        for (int y = cy0; y < cy1; ++y) {
          uint32_t* o = outRow(y);
          for (int i = 0; i < bands; ++i) {
            // Both edges come from the same formula, so one band ends exactly where the next
            // begins and the last ends at W. Three bands over 100 columns have their edges at 0,
            // 33, 66 and 100; at half way the first one splits at column 16.
            const int b0 = static_cast<int>(static_cast<int64_t>(i) * W / bands);
            const int b1 = static_cast<int>(static_cast<int64_t>(i + 1) * W / bands);
            if (b1 <= cx0 || b0 >= cx1) continue;
            const int split = b0 + Share(b1 - b0, num, den);
            CopySpan(o, cx0, cx1, b0, split, newRow(y), 0);
            CopySpan(o, cx0, cx1, split, b1, oldRow(y), 0);
          }
        }
      } else {
        const int bands = std::min(g, H);
        for (int i = 0; i < bands; ++i) {
          const int b0 = static_cast<int>(static_cast<int64_t>(i) * H / bands);
          const int b1 = static_cast<int>(static_cast<int64_t>(i + 1) * H / bands);
          const int split = b0 + Share(b1 - b0, num, den);
          // A row belongs to one band only, so the bands cut to the part write each of its rows
          // once.
          for (int y = std::max(b0, cy0); y < std::min(b1, cy1); ++y)
            copyRow(y, y < split ? newRow(y) : oldRow(y));
        }
      }
      return;
    }
    case Kind::Slide:
    case Kind::Push: {
      const bool push = e.kind == Kind::Push;
      // How far the new picture still is from its place. With W = 100 and sw = 30, left to right
      // shows columns 70 to 99 of the new picture at 0 to 29. Behind them push shows old columns 0
      // to 69, moved right by 30, while slide leaves old columns 30 to 99 where they were.
      const int offW = W - sw, offH = H - sh;
      for (int y = cy0; y < cy1; ++y) {
        uint32_t* o = outRow(y);
        switch (e.dir) {
          case Dir::LeftToRight:
            CopySpan(o, cx0, cx1, 0, sw, newRow(y), offW);
            CopySpan(o, cx0, cx1, sw, W, oldRow(y), push ? -sw : 0);
            break;
          case Dir::RightToLeft:
            CopySpan(o, cx0, cx1, 0, offW, oldRow(y), push ? sw : 0);
            CopySpan(o, cx0, cx1, offW, W, newRow(y), -offW);
            break;
          case Dir::TopToBottom:
            // The vertical directions move whole rows, so the offset goes into the row that is
            // read and the column shift stays 0.
            copyRow(y, y < sh ? newRow(y + offH) : oldRow(push ? y - sh : y));
            break;
          case Dir::BottomToTop:
            copyRow(y, y >= offH ? newRow(y - offH) : oldRow(push ? y + sh : y));
            break;
        }
      }
      return;
    }
    case Kind::Turn: {
      const bool horizontal = Horizontal(e.dir);
      const int extent = horizontal ? W : H;
      const int n = horizontal ? sw : sh;  // the new picture's share
      const bool newFirst = e.dir == Dir::LeftToRight || e.dir == Dir::TopToBottom;
      // Kept between calls so that frames reuse the memory of the tables; one pair per thread
      // keeps concurrent callers apart.
      static thread_local std::vector<int> newMap, oldMap;
      SqueezeTable(extent, n, &newMap);
      SqueezeTable(extent, extent - n, &oldMap);
      // The two pictures share the extent without gap or overlap: n pixels for the new one on its
      // side, extent - n for the old one on the other.
      const int newStart = newFirst ? 0 : extent - n, oldStart = newFirst ? n : 0;
      if (horizontal) {
        // Each picture's span of the part, and where in its table the span begins.
        const int n0 = std::max(cx0, newStart), n1 = std::min(cx1, newStart + n);
        const int o0 = std::max(cx0, oldStart), o1 = std::min(cx1, oldStart + (extent - n));
        const int* nmap = newMap.data() + (n0 - newStart);
        const int* omap = oldMap.data() + (o0 - oldStart);
        for (int y = cy0; y < cy1; ++y) {
          const uint32_t* nr = newRow(y);
          const uint32_t* orow = oldRow(y);
          uint32_t* on = outRow(y) + (n0 - cx0);
          for (int i = 0; i < n1 - n0; ++i) on[i] = nr[nmap[i]];
          uint32_t* oo = outRow(y) + (o0 - cx0);
          for (int i = 0; i < o1 - o0; ++i) oo[i] = orow[omap[i]];
        }
      } else {
        for (int y = cy0; y < cy1; ++y) {
          const int in = y - newStart;
          // With H = 100 and n = 25, top to bottom, output rows 0, 1 and 2 read new rows 2, 6 and
          // 10, and row 25 is the first to read from oldMap.
          copyRow(y, in >= 0 && in < n ? newRow(newMap[static_cast<size_t>(in)])
                                       : oldRow(oldMap[static_cast<size_t>(y - oldStart)]));
        }
      }
      return;
    }
    case Kind::None:
      return;
  }
}

// ---- the running transition ------------------------------------------------------------------------

namespace {

// One clock for the whole process; while the function is empty, Now() reads the steady clock.
std::function<int64_t()>& ClockSource() {
  static std::function<int64_t()> clock;
  return clock;
}

int64_t Now() {
  if (ClockSource()) return ClockSource()();
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, so a running transition neither
  // skips nor stalls.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The object name by which StateOf finds the state among the timer's children.
const char kStateName[] = "vel-transition";

// A running transition. It lives as a child of the window's frame timer, so that it goes with the
// timer: killing the timer or destroying the window (which deletes its timers) ends it too.
class TransitionState : public QObject {
 public:
  TransitionState(QObject* parent) : QObject(parent) { setObjectName(QString::fromLatin1(kStateName)); }
  int effect = 0;
  int grain = 10;
  int64_t duration = 500;
  int64_t start = 0;
  // Index of the last frame begun, -1 before the first; ticks that would give the same index again
  // are skipped.
  int64_t lastFrame = -1;
  QRect dest;  // client coordinates
  QImage oldPixels, newPixels;
  ImgTransitionProgress progress;
};

TransitionState* StateOf(CWnd* pWnd) {
  // The checks go from window to timer to state because each is reached through the one before.
  // The cast at the end relies on the name: only a TransitionState may carry kStateName under this
  // timer.
  if (CWnd::FromHandle(pWnd) == nullptr) return nullptr;
  auto& timers = pWnd->Impl()->timers;
  auto it = timers.find(IMG_TRANSITION_TIMER);
  if (it == timers.end() || it->second.timer == nullptr) return nullptr;
  QObject* child =
      it->second.timer->findChild<QObject*>(QString::fromLatin1(kStateName), Qt::FindDirectChildrenOnly);
  return static_cast<TransitionState*>(child);
}

// Shows the frame at frame index k on the window; false when the transition has ended (the last
// frame shown, stopped by the progress function, or the window gone).
bool ShowFrame(CWnd* pWnd, TransitionState* s, int64_t k) {
  // For a duration of 500, frame 10 stands at 160 ms or 32 percent. Frame 32 would be at 512 ms,
  // is held to 500, and is the last.
  const int64_t num = std::min<int64_t>(s->duration, k * IMG_TRANSITION_FRAME_MS);
  const int percent = static_cast<int>(num * 100 / s->duration);
  if (s->progress) {
    // The progress function may stop the transition, destroy the window or start another
    // transition on it. The guard turns null when s is deleted, and the StateOf test catches a
    // state that is no longer the window's current one, so s is not touched after any of these.
    QPointer<TransitionState> guard(s);
    ImgTransitionProgress progress = s->progress;  // the call may end the transition and free it
    const int answer = progress(percent);
    if (!guard || CWnd::FromHandle(pWnd) == nullptr || StateOf(pWnd) != s) return false;
    // Stops before anything is drawn, so the window keeps the previous frame. Any other answer
    // goes on.
    if (answer == -100) return false;
  }
  s->lastFrame = k;
  QImage* back = vel::BackImage(pWnd);
  if (back == nullptr) return false;
  // Only what lies on the back image is composed. For a 100 x 50 dest at (-20, 10) the visible
  // part starts at (0, 10) and is 80 wide, which in frame pixels is columns 20 to 99.
  const QRect visible = s->dest & back->rect();
  if (!visible.isEmpty()) {
    const QRect part = visible.translated(-s->dest.topLeft());
    // QRect's right and bottom name the last pixel inside, RECT's the first one outside, hence the
    // + 1.
    const RECT partRect{part.left(), part.top(), part.right() + 1, part.bottom() + 1};
    auto* outBits = reinterpret_cast<uint32_t*>(back->scanLine(visible.top())) + visible.left();
    // Strides are counted in pixels, so the bytes per line are divided by 4. One source stride
    // serves both pictures, which therefore must have the same size and format.
    ImgComposeTransitionFrame(s->effect, s->grain, num, s->duration,
                              reinterpret_cast<const uint32_t*>(s->oldPixels.constBits()),
                              reinterpret_cast<const uint32_t*>(s->newPixels.constBits()), s->dest.width(),
                              s->dest.height(), static_cast<int>(s->oldPixels.bytesPerLine() / 4), partRect,
                              outBits, static_cast<int>(back->bytesPerLine() / 4));
    pWnd->Impl()->PresentDrawn(visible);
  }
  return num < s->duration;
}

void EndTransition(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr) return;
  // The state is deleted here and not left to the timer, so StateOf finds none from this point on,
  // whenever the timer object itself is freed.
  if (TransitionState* s = StateOf(pWnd)) delete s;
  pWnd->KillTimer(IMG_TRANSITION_TIMER);
}

void CALLBACK_TransitionTimer(HWND hWnd, UINT, UINT_PTR, DWORD) {
  CWnd* pWnd = CWnd::FromHandle(hWnd);
  TransitionState* s = StateOf(pWnd);
  if (s == nullptr) {
    if (pWnd) pWnd->KillTimer(IMG_TRANSITION_TIMER);
    return;
  }
  // Held at 0 in case a replaced clock steps backwards.
  const int64_t elapsed = std::max<int64_t>(0, Now() - s->start);
  // The frame follows from the time and not from the number of ticks, so a late timer drops frames
  // and does not lengthen the transition. Ticks at 20 and 30 ms both give frame 1, and the second
  // does nothing; one at 50 ms gives frame 3.
  const int64_t k = elapsed / IMG_TRANSITION_FRAME_MS;
  if (k <= s->lastFrame) return;  // no frame is due yet
  // s may be freed by now and is only compared as an address. If the progress function started
  // another transition, that one must not be ended here.
  if (!ShowFrame(pWnd, s, k) && StateOf(pWnd) == s) EndTransition(pWnd);
}

// The window's pixels at rect (client coordinates), background where it has none.
QImage CaptureWindow(const QImage* back, const QRect& rect, COLORREF background) {
  QImage img(rect.size(), QImage::Format_RGB32);
  // The fill comes first, so what the back image does not cover keeps the background colour.
  img.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
  if (back) {
    const QRect visible = rect & back->rect();
    // When rect and the image do not meet, the intersection is empty, its bottom lies above its
    // top, and no row is copied.
    for (int y = visible.top(); y <= visible.bottom(); ++y)
      std::memcpy(img.scanLine(y - rect.top()) + (visible.left() - rect.left()) * 4,
                  back->constScanLine(y) + visible.left() * 4, static_cast<size_t>(visible.width()) * 4);
  }
  return img;
}

}  // namespace

int ImgPaintTransition(CWnd* pWnd, CDC* dc, const ImgBitmap& bitmap, const RECT& dest, const ImgTransition& t,
                       ImgTransitionProgress progress) {
  // Comes before all checks, so a call that fails or paints at once also ends the running
  // transition. The back image keeps the frame it shows, which is then captured as the old
  // picture.
  if (CWnd::FromHandle(pWnd)) EndTransition(pWnd);
  QImage* back = CWnd::FromHandle(pWnd) ? vel::BackImage(pWnd) : nullptr;
  const QRect rect(QPoint(std::min(dest.left, dest.right), std::min(dest.top, dest.bottom)),
                   QSize(std::abs(dest.right - dest.left), std::abs(dest.bottom - dest.top)));
  if (!ImgIsTransitionEffect(t.effect) || back == nullptr || rect.isEmpty()) {
    if (dc == nullptr) return IMG_ERR_INVALID_PARAM;
    return ImgPaintDC(dc, bitmap, nullptr, &dest, nullptr, t.rop);
  }
  if (!bitmap.Allocated) return IMG_ERR_NO_BITMAP;
  if (!ImgSizeAllowed(rect.width(), rect.height())) return IMG_ERR_TOO_LARGE;
  try {
    QImage oldPixels = CaptureWindow(back, rect, t.background);
    // The new picture as painting it at once would leave it: combined with the old by the raster
    // operation, laid over it by the opacity.
    QImage newPixels = oldPixels.copy();
    if (oldPixels.isNull() || newPixels.isNull()) return IMG_ERR_NO_MEMORY;
    {
      // The block ends the device context before the rows of newPixels are read and mixed below.
      CImageDC pictureDc(&newPixels, false);
      // Keeps the orientation of dest, which rect has lost: for a dest from 100 to 20, rect starts
      // at 20 and is 80 wide, and local runs from 80 to 0.
      const RECT local{dest.left - rect.left(), dest.top - rect.top(), dest.right - rect.left(),
                       dest.bottom - rect.top()};
      const int rc = ImgPaintDC(&pictureDc, bitmap, nullptr, &local, nullptr, t.rop);
      if (rc != IMG_SUCCESS) return rc;
    }
    const int opacity = std::clamp(t.opacity, 0, 255);
    if (opacity < 255) {
      for (int y = 0; y < rect.height(); ++y) {
        auto* n = reinterpret_cast<uint32_t*>(newPixels.scanLine(y));
        const auto* o = reinterpret_cast<const uint32_t*>(oldPixels.constScanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
          uint32_t mixed = 0xFF000000u;
          for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((o[x] >> shift) & 0xFF),
                      b = static_cast<int>((n[x] >> shift) & 0xFF);
            // Each channel moves from old to new by opacity / 255, rounded to the nearest. The 127
            // takes the sign of the difference because the division truncates towards zero: from
            // 100 to 200 and from 200 to 100 at opacity 128 both give 150.
            mixed |= static_cast<uint32_t>(a + ((b - a) * opacity + (b >= a ? 127 : -127)) / 255) << shift;
          }
          n[x] = mixed;
        }
      }
    }
    // The timer has to exist before the state, which is created as its child and freed with it.
    pWnd->SetTimer(IMG_TRANSITION_TIMER, IMG_TRANSITION_FRAME_MS, &CALLBACK_TransitionTimer);
    auto& timers = pWnd->Impl()->timers;
    auto it = timers.find(IMG_TRANSITION_TIMER);
    if (it == timers.end() || it->second.timer == nullptr) return IMG_ERR_FAILURE;
    auto* s = new TransitionState(it->second.timer);
    s->effect = t.effect;
    s->grain = t.grain > 0 ? t.grain : 10;
    // The default delay of 100 gives 500 ms. The duration is at least 5, so ShowFrame can divide
    // by it.
    s->duration = 5 * static_cast<int64_t>(t.delay > 0 ? t.delay : 100);
    s->dest = rect;
    s->oldPixels = std::move(oldPixels);
    s->newPixels = std::move(newPixels);
    s->progress = std::move(progress);
    // Read after the pictures are ready, so preparing them uses up none of the transition.
    s->start = Now();
    // Frame 0 stands at share 0 and asks the progress function with 0 percent. Being stopped there
    // still counts as IMG_SUCCESS.
    if (!ShowFrame(pWnd, s, 0) && StateOf(pWnd) == s) EndTransition(pWnd);
    return IMG_SUCCESS;
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
}

void ImgStopTransition(CWnd* pWnd) { EndTransition(pWnd); }

BOOL ImgTransitionRunning(CWnd* pWnd) { return StateOf(pWnd) != nullptr; }

// An empty function brings back the steady clock. Change the clock while no transition runs, since
// a running one has its start from the clock before.
void ImgSetTransitionClock(std::function<int64_t()> nowMs) { ClockSource() = std::move(nowMs); }
