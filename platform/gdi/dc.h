// The device context: everything the program draws goes through CDC.
//
// Kinds: a memory context (CreateCompatibleDC) draws into the bitmap selected into it; an image context
// draws into an image another part of the platform owns (the window back images, image_dc.h); a printer
// context draws pages into a PDF file (CreatePdfPrinterDC, pdf_printer.h); a preview context draws a
// printer's pages into an image at the printer's metrics (preview_dc.h). IsPrinting() is true for
// printers and previews.
//
// Coordinates are integer logical units mapped to device pixels by the window and viewport origins
// (MM_TEXT): device = logical - window origin + viewport origin. Rectangles and polygon interiors leave
// out their right and bottom edges; lines leave out their end point. Smoothing (antialiasing) is a
// property of the context: printers, previews and window images draw smoothed, memory contexts do not
// unless their creator turns it on. Any binary raster mode other than R2_COPYPEN draws unsmoothed and
// exactly, pixel by pixel, so drawing a shape twice with R2_NOTXORPEN, R2_XORPEN or R2_NOT restores the
// image bit for bit.
//
// Regions given to SelectClipRgn and ExtSelectClipRgn are in device units; IntersectClipRect,
// ExcludeClipRect, FillRgn, PaintRgn and InvertRgn take logical units; GetClipBox answers in logical
// units.
#pragma once

#include <memory>
#include <string>

#include "platform/base/types.h"
#include "platform/fonts/font_types.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/draw_edge.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/rgn.h"
#include "platform/gdi/text_const.h"

struct DOCINFO {
  int cbSize = sizeof(DOCINFO);
  const char* lpszDocName = nullptr;
  const char* lpszOutput = nullptr;
  const char* lpszDatatype = nullptr;
  DWORD fwType = 0;
};

struct PdfPrinterSettings;

namespace vel::gdi {
class DcImpl;
}

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // ---- kinds and creation
  // A memory context compatible with dc (its resolution); nullptr means the screen (96 dpi). It starts
  // with a 1x1 monochrome bitmap selected.
  BOOL CreateCompatibleDC(CDC* dc);
  // A printer context that writes its pages into a PDF file (see pdf_printer.h).
  BOOL CreatePdfPrinterDC(const PdfPrinterSettings& settings);
  BOOL DeleteDC();
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  static CDC* FromHandle(HDC dc);
  BOOL IsPrinting() const;
  // Smoothing of shapes drawn with R2_COPYPEN.
  void SetAntialiasing(bool on);
  bool GetAntialiasing() const;
  // The resolution an image or memory context reports (96 dpi unless its creator says otherwise).
  void SetResolution(int dpiX, int dpiY);
  int GetDeviceCaps(int index) const;
  // Nothing accumulates drawing bounds here: reports accumulation as disabled and ignores the rest.
  UINT SetBoundsRect(const RECT* bounds, UINT flags);

  // ---- print jobs (printer contexts; the others answer SP_ERROR)
  int StartDoc(const DOCINFO* info);
  int StartDoc(const char* docName);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();

  // ---- drawing objects
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  // Memory contexts only; fails (nullptr) for a bitmap selected into another context.
  CBitmap* SelectObject(CBitmap* bitmap);
  // Selects a copy of the region as the clipping region; returns the region kind.
  int SelectObject(CRgn* region);
  CGdiObject* SelectObject(CGdiObject* object);
  HGDIOBJ SelectObject(HGDIOBJ object);
  CGdiObject* SelectStockObject(int index);
  CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
  UINT RealizePalette();
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;
  CPalette* GetCurrentPalette() const;

  // ---- attributes
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  int SetROP2(int mode);
  int GetROP2() const;
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const;
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const;
  // Only MM_TEXT exists; any other mode is refused (0).
  int SetMapMode(int mode);
  int GetMapMode() const;

  // ---- coordinates
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint OffsetWindowOrg(int dx, int dy);
  CPoint GetWindowOrg() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint GetViewportOrg() const;
  void LPtoDP(POINT* points, int count = 1) const;
  void LPtoDP(RECT* rect) const;
  void LPtoDP(SIZE* size) const;
  void DPtoLP(POINT* points, int count = 1) const;
  void DPtoLP(RECT* rect) const;
  void DPtoLP(SIZE* size) const;
  // Hundredths of a millimetre to device pixels at the context's resolution.
  void HIMETRICtoDP(SIZE* size) const;
  void DPtoHIMETRIC(SIZE* size) const;

  // ---- saved states: SaveDC returns the new level (from 1); RestoreDC takes a level, or -n for the
  // n-th most recent one, and drops every state above it.
  int SaveDC();
  BOOL RestoreDC(int savedDC);

  // ---- clipping
  int SelectClipRgn(CRgn* region);
  int SelectClipRgn(CRgn* region, int mode) { return ExtSelectClipRgn(region, mode); }
  int ExtSelectClipRgn(CRgn* region, int mode);
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(const RECT* rect);
  int ExcludeClipRect(int left, int top, int right, int bottom);
  int ExcludeClipRect(const RECT* rect);
  int GetClipBox(RECT* rect) const;
  BOOL PtVisible(int x, int y) const;

  // ---- lines and shapes
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const;
  BOOL Polyline(const POINT* points, int count);
  BOOL PolylineTo(const POINT* points, int count);
  BOOL PolyPolyline(const POINT* points, const DWORD* counts, int polyCount);
  BOOL Polygon(const POINT* points, int count);
  BOOL PolyPolygon(const POINT* points, const int* counts, int polyCount);
  // 3n + 1 points: a start and n cubic segments.
  BOOL PolyBezier(const POINT* points, int count);
  // 3n points continuing from the current position.
  BOOL PolyBezierTo(const POINT* points, int count);
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
  BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
  BOOL RoundRect(const RECT* rect, POINT corner) {
    return RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
  }
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Ellipse(const RECT* rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
  // The part of the ellipse from the ray through start to the ray through end, counter-clockwise,
  // closed through the centre.
  BOOL Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  BOOL Pie(const RECT* rect, POINT start, POINT end) {
    return Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
  }
  void FillRect(const RECT* rect, CBrush* brush);
  void FrameRect(const RECT* rect, CBrush* brush);
  // Fills with the colour and, as the framework does, leaves it as the background colour.
  void FillSolidRect(const RECT* rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void InvertRect(const RECT* rect);
  // The dotted focus rectangle, drawn by inverting every other pixel of the frame: drawing it twice
  // removes it.
  void DrawFocusRect(const RECT* rect);
  // A three-dimensional edge (BDR_* or EDGE_*) along the sides of the rectangle that the flags name
  // (BF_*), in the system colours (draw_edge.cpp). FALSE for an edge or flags it cannot draw.
  BOOL DrawEdge(RECT* rect, UINT edge, UINT flags);
  // A frame control of the kind (DFC_SCROLL: a scroll-bar arrow button) in the state (DFCS_*), filling
  // the rectangle. FALSE for a kind it does not draw.
  BOOL DrawFrameControl(RECT* rect, UINT type, UINT state);
  COLORREF SetPixel(int x, int y, COLORREF color);
  COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
  // CLR_INVALID outside the surface or the clipping region, or on a printer.
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

  // ---- regions (logical units)
  BOOL FillRgn(CRgn* region, CBrush* brush);
  BOOL PaintRgn(CRgn* region);
  BOOL InvertRgn(CRgn* region);

  // ---- blits: any ternary raster code; negative sizes mirror.
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
  BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, DWORD rop);
  int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, const void* bits, const struct BITMAPINFO* info, UINT usage, DWORD rop);

  // ---- text (dc_text.cpp), in the selected font. Strings are UTF-8 (text held in the documents'
  // code page goes through Cp932ToUtf8 first); a length of -1 means up to the first NUL. Text is
  // drawn in the text colour whatever the raster mode, over a cell filled with the background
  // colour when the background mode is OPAQUE, and smoothed when the context smooths. The
  // reference point is the top left of the text cell; the font's escapement turns the text about
  // it. Measurement and outlines depend on the font alone, never on the context.
  BOOL TextOut(int x, int y, const std::string& text);
  BOOL TextOut(int x, int y, const char* text, int length);
  // Formats: DT_LEFT/DT_CENTER/DT_RIGHT, DT_VCENTER/DT_BOTTOM (single lines), DT_SINGLELINE,
  // DT_WORDBREAK (at spaces and line ends and between full-width characters), DT_CALCRECT,
  // DT_NOPREFIX ("&x" otherwise underlines x, "&&" is "&"), DT_HIDEPREFIX, DT_END_ELLIPSIS,
  // DT_NOCLIP, DT_EXTERNALLEADING. Returns the height of the text, 0 on failure.
  int DrawText(const std::string& text, RECT* rect, UINT format);
  int DrawText(const char* text, int length, RECT* rect, UINT format);
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
  CSize GetTextExtent(const std::string& text) const;
  CSize GetTextExtent(const char* text, int length) const;
  BOOL GetTextExtentPoint32(const char* text, int length, SIZE* size) const;
  // See CRealizedFont::GetGlyphOutline: ch is a code of the documents' code page.
  DWORD GetGlyphOutline(UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize, void* buffer,
                        const MAT2* matrix) const;

  // ---- paths
  BOOL BeginPath();
  BOOL EndPath();
  BOOL AbortPath();
  BOOL CloseFigure();
  BOOL StrokePath();
  BOOL FillPath();
  BOOL StrokeAndFillPath();
  BOOL SelectClipPath(int mode);

  // Platform-internal.
  vel::gdi::DcImpl* impl() const { return impl_.get(); }

  HDC m_hDC = nullptr;
  // The context that answers metric queries: this one, except for a preview (the printer's metrics).
  HDC m_hAttribDC = nullptr;

 private:
  std::unique_ptr<vel::gdi::DcImpl> impl_;
};
