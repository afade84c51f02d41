// One raster picture: a bitmap of the imaging toolkit with its logical size, the two picture frames
// that follow its geometric transformations and the reference count of the picture holders that
// share it. Failures are reported by return value only; a failed operation leaves the object usable.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/gdi_object.h"
#include "platform/imaging/img_bitmap.h"

class CDC;
class CPalette;
class CWnd;

// A corner of a picture frame, in pixels of the current bitmap.
struct FramePoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const FramePoint&, const FramePoint&) = default;
};
// Four corners P0 to P3; after a reset (0, 0), (0, H), (W, H), (W, 0).
using PictureFrame = std::array<FramePoint, 4>;

// One horizontal band of a banded printer paint: source rows and destination rectangle.
struct PrintBand {
  int sourceTop = 0;
  int sourceRows = 0;
  CRect dest;
};

class CImageBitmap {
 public:
  // Image types by extension (the last four characters of a path, without regard to case).
  enum ImageType {
    kTypeBmp = 1,
    kTypePng,
    kTypePcd,
    kTypePcx,
    kTypeTga,
    kTypeJpg,
    kTypePsd,
    kTypeTif,
    kTypeWmf,
    kTypeGif,
    kTypeCur,
    kTypePct,
    kTypeIco,
    kTypeDcx,
    kTypeQpx,
  };

  CImageBitmap();
  explicit CImageBitmap(const std::string& path);
  ~CImageBitmap();
  CImageBitmap(const CImageBitmap&) = delete;
  CImageBitmap& operator=(const CImageBitmap&) = delete;

  // The type number of a path (1 to 15), -1 for any other extension.
  static int GetImageType(const std::string& path);

  // ---- copies
  std::unique_ptr<CImageBitmap> Clone() const;
  std::unique_ptr<CImageBitmap> CloneRect(int left, int top, int right, int bottom) const;
  bool CopyFrom(const ImgBitmap& bitmap);

  // ---- loading
  bool LoadFile(const std::string& path);
  bool Reload(const std::string& path);
  bool ReloadFile(const std::string& path);
  bool LoadFromMemory(const uint8_t* data, size_t size);
  bool FromDDB(CDC* dc, HBITMAP bitmap);
  bool Acquire(CWnd* window);
  bool Create(int width, int height, int bitsPerPixel, int colorOrder);
  static bool GetFileInfo(const std::string& path, int* width, int* height, UINT* colors);
  static bool ReadFileInfo(const std::string& path, int* width, int* height, UINT* colors);

  // ---- saving
  // type -1 takes the type from the path; depth code -1 keeps the depth, 0 gives 1 bit, 1 grey 8 bits,
  // 2 gives 8 bits, 3 gives 24 bits, any other value is the bits per pixel itself.
  bool SaveFile(const std::string& path, int type, int depthCode, int quality);
  // The caller owns the block.
  bool SaveToMemory(std::vector<uint8_t>* block, size_t* size) const;

  // ---- painting (each false when the image is not loaded)
  bool Paint(CDC* dc, CRect dest, const CRect* clip);
  bool PaintThumbnail(CDC* dc, const CRect& dest, const CRect& source);
  bool PaintTransparent(CDC* dc, CRect dest, COLORREF key, const CRect* clip);
  std::unique_ptr<CPalette> CreatePaintPalette(CDC* dc) const;
  bool CompositeOver(CImageBitmap* background, const CRect* part) const;
  bool CompositePart(CImageBitmap* background, const CRect& whole, const CRect& part) const;
  // The bands of a printer paint of a bitmap of imageWidth x imageHeight into dest.
  static std::vector<PrintBand> PrintBands(int imageWidth, int imageHeight, const CRect& dest, bool bottomUp);

  // ---- accessors
  int GetWidth() const;
  int GetHeight() const;
  int GetInfoWidth() const { return m_nInfoWidth; }
  int GetInfoHeight() const { return m_nInfoHeight; }
  int GetLogicalWidth() const { return m_nWidth; }
  int GetLogicalHeight() const { return m_nHeight; }
  int GetBitsPerPixel() const { return m_nBitsPerPixel; }
  UINT GetColorCount() const { return m_nColors; }
  bool HasAlpha() const { return m_bHasAlpha; }
  float GetAlphaFactor() const { return m_fAlphaFactor; }
  int GetSavedType() const { return m_nSavedType; }
  const std::string& GetSavedName() const { return m_pszSavedName; }
  bool IsLoaded() const { return m_nLoadStatus == 1; }
  const ImgBitmap& GetBitmapHandle() const { return m_bitmap; }
  ImgBitmap& GetBitmapHandle() { return m_bitmap; }
  int GetXResolution() const { return m_bitmap.XResolution; }
  int GetYResolution() const { return m_bitmap.YResolution; }
  void SetResolution(int dpi);
  COLORREF GetPixel(int x, int y) const;
  bool SetPixel(int x, int y, COLORREF color);
  bool GetDIB(std::vector<uint8_t>* dib) const;
  bool LockBits();
  bool GetRow(uint8_t* buffer, int row, int bytes) const;
  bool PutRow(const uint8_t* buffer, int row, int bytes);
  bool UnlockBits();
  bool GetAlpha(CImageBitmap* alpha) const;
  // The number of distinct colours, 0 when it cannot be counted.
  int CountUsedColors() const;
  // Refreshes the facts read from the bitmap.
  void UpdateInfo();

  // ---- geometry (each false when the image is not loaded)
  bool ScaleLogical(const CRect& oldRect, const CRect& newRect);
  bool FixAspect();
  bool ScaleFrames(int width, int height);
  bool ResizeTo(int width, int height);
  bool Resize(int width, int height, int flags);
  bool Rotate(int degrees, int hundredths);
  void RotateFrames(int hundredths);
  bool Slant(int horizontal, int vertical);
  bool FlipVertical();
  bool MirrorHorizontal();
  void FlipFrames();
  void MirrorFrames();
  bool Crop(int left, int top, int right, int bottom);
  bool Trim(int x, int y, int width, int height);
  bool FitToFrame();
  void NormalizePixelRect(int* left, int* top, int* right, int* bottom) const;
  void ResetFrames();
  const PictureFrame& GetFrame() const { return m_frameA; }
  void SetFrame(const PictureFrame& frame) { m_frameA = frame; }
  const PictureFrame& GetFrameB() const { return m_frameB; }
  void SetFrameB(const PictureFrame& frame) { m_frameB = frame; }
  const PictureFrame& GetStoredFrame() const { return m_storedFrame; }
  void SetStoredFrame(const PictureFrame& frame) { m_storedFrame = frame; }
  bool ReplayFrame();

  // ---- colour
  bool ToGrayscale();
  bool SetBitsPerPixel(int bits);
  bool Combine(int x, int y, int width, int height, const CImageBitmap& other, int srcX, int srcY, int mode);
  // The effects, each given the toolkit's value.
  bool Blur(int size);
  bool AddNoise(int amount, int channel);
  bool Emboss(int direction, int depth);
  bool Median(int size);
  bool Mosaic(int size);
  bool OilPaint(int radius);
  bool Sharpen(int amount);
  bool Posterize(int levels);
  bool ChangeHue(int degrees);
  bool ChangeSaturation(int change);
  bool ChangeBrightness(int change);
  bool ChangeContrast(int change);
  bool Invert();
  bool Exposure(int amount);

  // ---- tracing support
  bool FilterForTrace(int value);
  bool LightenMonochrome();
  bool ToMonochrome();
  std::vector<uint32_t> PickTraceColours(int* count);
  bool IsolateColour(uint32_t colour);

  // The alpha percentage of a QPX photo, times 0.01.
  float m_fAlphaFactor = 0;
  // The number of picture holders that share the image; the holder that drops the last one deletes it.
  int32_t m_nRefCount = 1;

 private:
  void FreeBitmap();
  bool FinishLoad();
  bool LoadByType(const std::string& path);
  bool PaintBanded(CDC* dc, const CRect& dest, const CRect* clip);

  BOOL m_bHasAlpha = FALSE;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nBitsPerPixel = 0;
  uint32_t m_nColors = 0;
  int32_t m_nSavedType = 0;
  int32_t m_nInfoWidth = 0;
  int32_t m_nInfoHeight = 0;
  std::string m_pszSavedName;
  PictureFrame m_frameA{};
  PictureFrame m_frameB{};
  PictureFrame m_storedFrame{};
  ImgBitmap m_bitmap;
  std::unique_ptr<CPalette> m_pPaintPalette;
  int32_t m_nLoadStatus = -1;
};
