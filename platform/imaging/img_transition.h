// The toolkit's transition painter: a picture replaces what a window shows through one of the page
// transitions (wipes, expanding and closing rectangles, blinds, slides, pushes and turns), frame by
// frame on a timer of the window, with no event loop of its own.
//
// The codes, and what a frame at the share f (0 to 1) of the transition shows at the destination
// rectangle (the old picture is what the window showed there when the transition started):
//   2001 / 2000 / 2003 / 2002  wipe left to right / right to left / top to bottom / bottom to top:
//                              the new picture over f of the extent from the named side, the old beyond
//   3000                       expand: the new picture inside the centred rectangle of f of each side
//   3001                       close: the new picture outside the centred rectangle of 1 - f of each side
//   11001 / 11000              blinds left to right / top to bottom: grain bands, each wiped that way
//   6000 / 6001 / 6002 / 6003  slide left to right / right to left / top to bottom / bottom to top: the
//                              new picture moves in over the old, short of its place by 1 - f of the extent
//   5000 / 5001 / 5002 / 5003  push, the same directions: the old picture moves out by f as the new comes in
//   7001 / 7000 / 7003 / 7002  turn left to right / right to left / top to bottom / bottom to top: the
//                              new picture squeezed into f of the extent on the named side, the old into the
//                              rest
// A transition lasts 5 x delay milliseconds; frames come every 16 ms, frame k at f = min(1, 16k / duration)
// (k counted by the transition clock from the start); the last frame is exactly the new picture.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/types.h"
#include "platform/gdi/gdi_const.h"
#include "platform/imaging/img_bitmap.h"

class CWnd;
class CDC;

// Frames of a running transition come on this timer of the painted window.
constexpr UINT_PTR IMG_TRANSITION_TIMER = 0x7F10;
// The code that paints the picture at once (so does every code the painter does not know).
constexpr int IMG_TRANSITION_NONE = 1000;
// Frames are this many milliseconds apart.
constexpr int IMG_TRANSITION_FRAME_MS = 16;

// What the painter is given besides the picture. A grain or delay of 0 or less counts as the default
// (pages store 0 for both). background: what the old picture is where the window has no pixels to show.
// opacity: 255 paints the new picture as it is; less lays it over the old one by that share. rop: the
// raster operation the new picture is combined with the old one by (the transition runs towards that
// result).
struct ImgTransition {
  int effect = IMG_TRANSITION_NONE;
  int grain = 10;
  int delay = 100;
  COLORREF background = 0;
  int opacity = 255;
  DWORD rop = SRCCOPY;
};

// Asked before each frame with the share done (0..100); 1 goes on, -100 stops the transition.
using ImgTransitionProgress = std::function<int(int percent)>;

// Paints bitmap into dest (client coordinates of pWnd) through dc, a device context of pWnd. Code 1000
// and unknown codes paint the picture at once. Any other code starts from what the window shows at
// dest, paints its first frame now and the rest on the window's timer, no nested loop, ending exactly on
// the new picture. A transition already running on the window stops first (the next one starts from
// what is shown). A window without pixels of its own (or none given) gets the picture at once through dc.
int ImgPaintTransition(CWnd* pWnd, CDC* dc, const ImgBitmap& bitmap, const RECT& dest, const ImgTransition& t,
                       ImgTransitionProgress progress = {});
// Ends the window's transition; the window keeps what it shows.
void ImgStopTransition(CWnd* pWnd);
BOOL ImgTransitionRunning(CWnd* pWnd);

// The clock the frames are timed by, in milliseconds; tests replace it (nullptr restores the real one).
void ImgSetTransitionClock(std::function<int64_t()> nowMs);

// Whether the code is one of the transitions above (1000 and unknown codes are not).
bool ImgIsTransitionEffect(int effect);

// Composes the part (in frame pixels) of the frame at the share num / den (0 <= num <= den, den > 0) of a
// transition from oldPixels to newPixels, each a width x height picture (0xFFRRGGBB, rows srcStride
// pixels apart), into out, whose first pixel is the part's top left and whose rows are outStride pixels
// apart. The painter draws its frames with it; it is open for the benchmark.
void ImgComposeTransitionFrame(int effect, int grain, int64_t num, int64_t den, const uint32_t* oldPixels,
                               const uint32_t* newPixels, int width, int height, int srcStride,
                               const RECT& part, uint32_t* out, int outStride);
