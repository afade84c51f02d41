// A custom button that shows one of two pictures of an image list: the normal face, and the
// pressed face on a highlighted, sunken background while it is checked or focused. The tool
// palette's buttons are of this kind.
#pragma once

#include "platform/framework/image_list.h"
#include "shell/custom_button.h"

class CCustomIconButton : public CCustomButton {
  VEL_DECLARE_DYNAMIC(CCustomIconButton)
 public:
  CCustomIconButton() = default;

  // Takes the two faces from one bitmap strip (normal, then pressed, each cx wide), keyed on the
  // transparent colour 0xBFBFBF. A bitmap that does not load leaves the faces as they were.
  // Returns 0.
  int SetImage(UINT nBitmapID, int cx, int cy);
  void DrawButton(CDC* pDC, CRect rect, const CustomButtonState& state) override;

  CImageList m_imageList;
  int m_cxImage = 0;
  int m_cyImage = 0;
};
