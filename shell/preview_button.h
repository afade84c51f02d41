// The preview pane of the print dialog: an owner-drawn button that draws nothing itself. The
// dialog it sits in draws the page preview into it and is told where it was clicked; a click
// neither takes the focus nor shows the button pressed.
#pragma once

#include "platform/framework/button.h"

// What the pane asks of its dialog (the print dialog implements it).
class CPreviewButtonOwner {
 public:
  // Draws the preview into the pane of that control id.
  virtual void DrawPreview(UINT nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) = 0;
  // A left click at (x, y) in the pane's client coordinates.
  virtual void OnPreviewClick(int x, int y) = 0;

 protected:
  ~CPreviewButtonOwner() = default;
};

class CPreviewButton : public CButton {
  VEL_DECLARE_DYNAMIC(CPreviewButton)
 public:
  CPreviewButton() = default;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;

 private:
  CPreviewButtonOwner* Owner() const;
};
