// Top-level windows by their whole rectangle (platform-internal). The program places a window by
// the rectangle its frame covers, caption and borders included; Qt places the client area. The
// window manager tells the frame's size only once a window is on the screen, so a window placed
// before that goes by the frame last seen on a window of its kind, and is placed again once its
// own frame is known.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace vel {

// The frame around a top-level window (nothing for child widgets and frameless windows): its own
// when the window manager has reported it, else the last one seen on a window of its kind.
QMargins FrameMarginsOf(const QWidget* w);
// The whole window's rectangle on the screen.
QRect WindowFrameRect(const QWidget* w);
// Places a top-level window so that its whole window covers the rectangle.
void PlaceWindowFrame(QWidget* w, const QRect& frame);
// Places a top-level window's client area of the given size so that the whole window's top left
// lies at the point (a dialog's size is that of its client area).
void PlaceWindowClient(QWidget* w, const QPoint& frameTopLeft, const QSize& clientSize);
// Centres a top-level window's whole window over the owner's whole window, or over the work area
// when there is no owner on the screen, and keeps it on the work area; its client size stays.
void CenterWindowOver(QWidget* w, const QWidget* owner);
// Moves a top-level window's whole window to the point, keeping its size.
void MoveWindowFrame(QWidget* w, const QPoint& topLeft);
// Whether the window still waits for its frame to be known before it takes its place.
bool IsFramePlacementPending(const QWidget* w);
// The desktop's work area on the primary screen (the screen without the panels of the desktop).
QRect WorkArea();

}  // namespace vel
