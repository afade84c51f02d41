// The Qt layout of frames (platform-internal): a centre pane where the view or the MDI area goes,
// with slots for docked bars at the four sides, and the event filter that turns the frame's Qt
// events into its messages.
#pragma once

#include <QObject>
#include <QWidget>

#include "platform/framework/frame_wnd.h"

namespace vel {

// Builds the slots and the centre pane inside container; the pane becomes the frame's client
// area.
QWidget* BuildFrameLayout(CFrameWnd* pFrame, QWidget* container);

class FrameEventFilter : public QObject {
 public:
  FrameEventFilter(CFrameWnd* frame, QObject* parent) : QObject(parent), frame_(frame) {}
  void Detach() { frame_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CFrameWnd* frame_;
};

}  // namespace vel
