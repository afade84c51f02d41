/*
 * Turns drags and clicks into simulated left-button messages on a view, and reads its back image
 * pixel by pixel, either as it stands or after a full repaint.
 */
#include "tests/view/view_input.h"

#include "platform/framework/window_seams.h"

namespace vtest {

void DragDevice(CDrawView* pView, CPoint from, CPoint to, UINT modifiers) {
  vel::SimulateMouseDown(pView, vel::MouseButton::Left, from, modifiers);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    // Multiplying before dividing keeps the integer steps even: from x = 300 to 310 the moves go
    // to 302, 305, 307 and 310, so the last one lands exactly on the end point.
    const CPoint p(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps);
    vel::SimulateMouseMove(pView, p, MK_LBUTTON, modifiers);
  }
  vel::SimulateMouseUp(pView, vel::MouseButton::Left, to, modifiers);
}

void Drag(CDrawView* pView, POINT fromDoc, POINT toDoc, UINT modifiers) {
  DragDevice(pView, ToDevice(pView, fromDoc), ToDevice(pView, toDoc), modifiers);
}

void Click(CDrawView* pView, CPoint at, UINT modifiers) {
  vel::SimulateMouseDown(pView, vel::MouseButton::Left, at, modifiers);
  vel::SimulateMouseUp(pView, vel::MouseButton::Left, at, modifiers);
}

// Paints nothing itself: changes still waiting for a paint do not show in the result.
std::vector<COLORREF> Snapshot(CDrawView* pView) {
  CRect client;
  pView->GetClientRect(&client);
  std::vector<COLORREF> pixels;
  pixels.reserve(static_cast<size_t>(client.Width()) * client.Height());
  for (int y = 0; y < client.Height(); ++y)
    for (int x = 0; x < client.Width(); ++x) pixels.push_back(vel::GetBackImagePixel(pView, x, y));
  return pixels;
}

std::vector<COLORREF> CleanPaint(CDrawView* pView) {
  Repaint(pView);
  return Snapshot(pView);
}

}  // namespace vtest
