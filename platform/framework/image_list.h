// An image list: images of one size kept together, each with an optional mask (ILC_MASK), drawn
// into a device context by index. Controls (list views, buttons) and tool bars take their images
// from one.
//
// A bitmap added to the list is cut into images of the list's width from its left; with a mask
// colour, the pixels of that colour become transparent, as the mask bitmap's white pixels do. A
// list without ILC_MASK keeps every pixel opaque. ILD_NORMAL and ILD_TRANSPARENT draw the
// transparent pixels as nothing (the list's background is "none"); ILD_MASK draws the mask itself,
// black where the image is and white where it is transparent.
#pragma once

#include <memory>

#include "platform/base/types.h"

class CBitmap;
class CDC;

struct ImageListData__;
using HIMAGELIST = ImageListData__*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_MASK = 0x0010;

constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

class CImageList {
 public:
  CImageList();
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // Images of cx by cy pixels; nInitial images are reserved room (the list starts empty) and nGrow
  // is how many more it reserves when full. FALSE for a size that is not positive, or when the
  // object already holds a list.
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  BOOL DeleteImageList();
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }
  // The live list of the handle, or null.
  static CImageList* FromHandle(HIMAGELIST hImageList);

  int GetImageCount() const;
  // Grows the list with blank (transparent) images or drops images from its end.
  BOOL SetImageCount(UINT nNewCount);
  // Adds the bitmap's images (as many whole images as it is wide, at least one) and returns the
  // index of the first, or -1. The mask bitmap may be null (no transparent pixels).
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  int Add(CBitmap* pbmImage, COLORREF crMask);
  // Replaces image nImage by the first image of the bitmap.
  BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
  // Removes one image, or all for -1.
  BOOL Remove(int nImage);
  // Draws image nImage with its top left at pt (logical units of the context).
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);

  HIMAGELIST m_hImageList = nullptr;

 private:
  std::unique_ptr<ImageListData__> m_data;
};
