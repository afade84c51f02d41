// The picture of a picture fill: a raster image shared by the copies of an object (copied before
// its pixels change), how it fills its object (stretched or tiled, with an optional key colour left
// out), the alpha-effect switch, the picture frame that follows the object's geometry, and whether
// the picture is stored inside the document or by its path.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/image_bitmap.h"
#include "platform/base/types.h"

class CArchive;
class CCoordMapper;
class CDC;
struct ImgBitmap;

class CImageData {
 public:
  enum FillMode : WORD { kFillNone = 0, kFillStretch = 1, kFillTile = 2 };

  CImageData();
  ~CImageData();
  CImageData(const CImageData&) = delete;
  CImageData& operator=(const CImageData&) = delete;

  // ---- sharing
  // A holder with the same settings sharing the image; null when there is no image.
  std::unique_ptr<CImageData> Clone() const;
  // Takes a private copy of a shared image. False (still sharing) when the copy cannot be made.
  bool Unshare();
  // Drops this holder's share of the image.
  void Release();
  // Gives an empty holder this holder's settings and picture (a private copy of a picture kept in
  // the document, else the picture loaded again from its path).
  bool CopyTo(CImageData* pTarget) const;

  // ---- the picture
  void LoadFile(const std::string& path);
  // Reads the picture's file again into a new image and takes it only when it loaded: false, and
  // the picture as it was, for a holder without a path or a file that cannot be read.
  bool Reload();
  bool AdoptBitmap(const std::string& path, const ImgBitmap& bitmap);
  CImageBitmap* GetBitmap() const { return m_pBitmap; }
  bool HasLoadedImage() const { return m_pBitmap && m_pBitmap->IsLoaded(); }

  // ---- drawing (device rectangle of the object's fill)
  void Draw(CDC* pDC, const CRect& rect, CCoordMapper* pMapper);
  void DrawInRect(CDC* pDC, const CRect& rect, CCoordMapper* pMapper);

  // ---- pixels
  bool ApplyEffect(int kind, int option, int value);
  bool Combine(int x, int y, int width, int height, CImageData* pOther, int srcX, int srcY, int mode);
  bool CombineInRect(CImageData* pOther, int mode, BOOL bWhole, const CRect& docRect, const CRect& objRect);
  void FloodFill(int x, int y, COLORREF oldColor, COLORREF newColor);

  // ---- geometry that follows the object
  bool Rotate(int degrees);
  bool Slant(int horizontal, int vertical);
  void ScaleWithRect(const CRect& oldRect, const CRect& newRect);
  bool FlipVertical();
  bool MirrorHorizontal();

  // ---- storage
  void Serialize(CArchive& ar);
  // Looks for a picture file that is not where the document says: the current folder, then the
  // immediate subfolders of the program's picture folder.
  static bool FindMovedFile(const std::string& path, std::string* pFound);

  // ---- fields, in the order of the holder's definition
  std::string m_strFileName;  // empty for a picture that lives only in the document
  PictureFrame m_pictureFrame{};
  BOOL m_bAlphaEffect = FALSE;
  BOOL m_bSaveInside = FALSE;
  WORD m_nFillMode = kFillNone;
  WORD m_bTransparent = FALSE;
  COLORREF m_crTransparent = 0;
  CSize m_sizeTile{0, 0};  // document units
  std::vector<POINT> m_seedStack;
  CPoint m_spanLeft;
  CPoint m_spanRight;

 private:
  // The image, shared by reference count with the holders of copied objects.
  CImageBitmap* m_pBitmap = nullptr;
  void SetBitmap(std::unique_ptr<CImageBitmap> pBitmap);
  void TakeFrame();
  bool Feather(int value);
  // The flood fill of a 24- or 32-bit picture, straight on its rows.
  void FillTrueColour(int x, int y, COLORREF oldColor, COLORREF newColor);
};
