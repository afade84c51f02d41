// The two private copies an image dialog previews on: a source copy of the object's picture sized
// to cover the preview button, and the preview copy that each refresh starts again from the
// source's pixels before the dialog's operation is applied to it. The object's own picture, and
// every other holder sharing its bitmap, are never touched.
#pragma once

#include <memory>

#include "model/image_data.h"

class CDrawView;
class CWnd;

class CImagePreviewCopies {
 public:
  // The selected object's picture under the image commands' rule: the head of a one-object
  // selection, a path object with a picture holder. Null otherwise.
  static CImageData* SelectedPicture(CDrawView* pView);

  // The size a picture of W x H takes to cover a button of bw x bh: the button's height when the
  // picture is relatively wider, else its width, the other side in proportion (at least 1).
  static CSize CoverSize(int width, int height, int buttonWidth, int buttonHeight);

  // Makes both copies of the picture for the button (in pixels); with a depth, the source copy is
  // raised to it first when it has fewer bits per pixel. False, no copies, without a loaded
  // picture or when a copy cannot be made.
  bool Make(const CImageData* pPicture, int buttonWidth, int buttonHeight, int raiseToBits = 0);
  // Make for the button control of the dialog, by its client size.
  bool MakeFor(const CImageData* pPicture, CWnd* pButton, int raiseToBits = 0);
  // The preview copy with the source's pixels again; false without copies.
  bool Restart();
  void Free();

  CImageData* Source() const { return m_pSource.get(); }
  CImageData* Preview() const { return m_pPreview.get(); }
  // Preview width / picture width at Make (1.0 without copies).
  double WidthFactor() const { return m_dWidthFactor; }

 private:
  std::unique_ptr<CImageData> m_pSource;
  std::unique_ptr<CImageData> m_pPreview;
  double m_dWidthFactor = 1.0;
};
