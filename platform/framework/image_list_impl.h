// The images of an image list for the controls and bars that show them (platform-internal).
#pragma once

#include <QImage>
#include <QSize>
#include <vector>

#include "platform/framework/image_list.h"

struct ImageListData__ {
  QSize size;
  UINT flags = 0;
  int grow = 0;
  // ARGB32 images; fully transparent pixels are the masked ones.
  std::vector<QImage> images;
};

namespace vel {

// The image of the list (a null image for a bad handle or index).
QImage ImageListImage(HIMAGELIST hList, int nImage);
// The size of the list's images (0 by 0 for a bad handle).
QSize ImageListSize(HIMAGELIST hList);

}  // namespace vel
