// Windows scalar types, records and the point, size and rectangle classes.
#pragma once

#include <cstdint>
#include <algorithm>
#include <string>
#include <utility>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using INT = int;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using COLORREF = DWORD;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;

#ifndef TRUE
// The guard keeps a definition that another header made first.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Red sits in the lowest byte, so RGB(0x11, 0x22, 0x33) gives 0x332211. The top byte stays 0.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
// The three getters undo RGB: each shifts its byte down and masks it, so whatever the top byte
// holds is ignored.
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
// For 0x12345678 this gives 0x1234, and LOWORD gives 0x5678.
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(WORD v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// The high half is widened to DWORD before the shift. A WORD would otherwise be promoted to signed
// int, where 0x8000 << 16 does not fit.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
struct POINTS {
  SHORT x;
  SHORT y;
};

// Declared ahead because CPoint::operator-(POINT) returns a CSize, which is defined further down.
// For the same reason that operator gets its body only after CSize is complete.
class CSize;
class CRect;

// Adds no data to POINT, so a CPoint can be passed wherever a POINT is taken without losing
// anything.
class CPoint : public POINT {
 public:
  constexpr CPoint() : POINT{0, 0} {}
  constexpr CPoint(int initX, int initY) : POINT{initX, initY} {}
  constexpr CPoint(POINT p) : POINT(p) {}
  // Explicit, so that a size becomes a point only where the caller asks for it. CSize treats
  // points in the same way.
  explicit constexpr CPoint(SIZE s) : POINT{s.cx, s.cy} {}

  void Offset(int dx, int dy) { x += dx, y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  void SetPoint(int X, int Y) { x = X, y = Y; }

  // Being a friend defined inside the class, this is found only when at least one operand is a
  // CPoint. The other may be a plain POINT.
  friend constexpr bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
  CPoint& operator+=(SIZE s) { return Offset(s), *this; }
  CPoint& operator-=(SIZE s) { return Offset(-s.cx, -s.cy), *this; }
  CPoint& operator+=(POINT p) { return Offset(p), *this; }
  CPoint& operator-=(POINT p) { return Offset(-p.x, -p.y), *this; }
  constexpr CPoint operator-() const { return CPoint(-x, -y); }
  inline CPoint operator+(SIZE s) const;
  inline CPoint operator-(SIZE s) const;
  inline CPoint operator+(POINT p) const;
  // The distance between two points is a size, whereas adding or subtracting a size gives a point
  // again.
  inline CSize operator-(POINT p) const;
};

class CSize : public SIZE {
 public:
  constexpr CSize() : SIZE{0, 0} {}
  constexpr CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  constexpr CSize(SIZE s) : SIZE(s) {}
  explicit constexpr CSize(POINT p) : SIZE{p.x, p.y} {}

  void SetSize(int CX, int CY) { cx = CX, cy = CY; }
  friend constexpr bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
  CSize& operator+=(SIZE s) { return cx += s.cx, cy += s.cy, *this; }
  CSize& operator-=(SIZE s) { return cx -= s.cx, cy -= s.cy, *this; }
  constexpr CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  constexpr CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  constexpr CSize operator-() const { return CSize(-cx, -cy); }
};

inline CPoint CPoint::operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
inline CPoint CPoint::operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
inline CPoint CPoint::operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
inline CSize CPoint::operator-(POINT p) const { return CSize(x - p.x, y - p.y); }

// A rectangle whose right and bottom edges lie outside it, as on Windows.
class CRect : public RECT {
 public:
  constexpr CRect() : RECT{0, 0, 0, 0} {}
  constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& r) : RECT(r) {}
  // Right and bottom are the corner plus the size: point (10,20) with size (30,40) gives
  // (10,20,40,60).
  constexpr CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  // The corners are taken as given. If they may be swapped, call NormalizeRect before relying on
  // the width or height.
  constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative when right lies left of left; nothing here normalizes first.
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr CSize Size() const { return CSize(Width(), Height()); }
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  constexpr CPoint TopLeft() const { return CPoint(left, top); }
  constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
  // The sums are made in 64 bits because two large coordinates can exceed 32. The division drops
  // the fraction towards zero, so edges -3 and 0 give -1.
  constexpr CPoint CenterPoint() const {
    return CPoint(static_cast<int>((static_cast<int64_t>(left) + right) / 2),
                  static_cast<int>((static_cast<int64_t>(top) + bottom) / 2));
  }

  // Empty: no area (width or height not positive).
  constexpr bool IsRectEmpty() const { return left >= right || top >= bottom; }
  // Stricter than empty: (5,5,5,5) is empty but not null.
  constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Left and top belong to the rectangle, right and bottom do not: (0,0,10,10) holds (9,9) but not
  // (10,10). An inverted rectangle holds no point.
  constexpr bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRect(POINT tl, POINT br) { SetRect(tl.x, tl.y, br.x, br.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(const RECT& r) { *static_cast<RECT*>(this) = r; }
  bool EqualRect(const RECT& r) const { return *this == r; }

  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // Growing and moving stop at the ends of the coordinate range: an edge that a file put there
  // stays there instead of wrapping round to the other end.
  void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // Positive amounts push each edge outwards, negative ones pull it in. The amounts for left and
  // top are negated in 64 bits, since the negative of the smallest int does not fit in an int.
  void InflateRect(int l, int t, int r, int b) {
    left = Shifted(left, -int64_t{l}), top = Shifted(top, -int64_t{t});
    right = Shifted(right, r), bottom = Shifted(bottom, b);
  }
  // Nothing stops the edges from crossing: (0,0,10,10) deflated by 6 becomes (6,6,4,4), which
  // counts as empty.
  void DeflateRect(int x, int y) {
    left = Shifted(left, x), top = Shifted(top, y), right = Shifted(right, -int64_t{x}),
    bottom = Shifted(bottom, -int64_t{y});
  }
  void DeflateRect(SIZE s) { DeflateRect(s.cx, s.cy); }
  // Each edge is limited on its own, so a rectangle pushed against the end of the range gets
  // narrower. With left 2147483600 and right 2147483640, moving by 20 gives 2147483620 and
  // 2147483647, a width of 27 instead of 40.
  void OffsetRect(int x, int y) {
    left = Shifted(left, x), top = Shifted(top, y), right = Shifted(right, x), bottom = Shifted(bottom, y);
  }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }

  // Sets this to the common part of a and b; an empty result becomes (0,0,0,0).
  bool IntersectRect(const RECT& a, const RECT& b) {
    // Built aside before this object is written, because a or b may be this very rectangle, as in
    // operator&=.
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    // Rectangles that only touch have nothing in common: (0,0,10,10) and (10,0,20,10) give left 10
    // and right 10.
    if (r.IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    *this = r;
    return true;
  }
  // Sets this to the smallest rectangle holding a and b; empty rectangles take no part.
  bool UnionRect(const RECT& a, const RECT& b) {
    // Copied into CRect so that plain RECT arguments get the emptiness test.
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    // Without these cases an empty (0,0,0,0) joined with (5,5,9,9) would stretch the result to the
    // origin.
    if (ra.IsRectEmpty()) {
      *this = rb;
    } else if (rb.IsRectEmpty()) {
      *this = ra;
    } else {
      SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
              std::max(ra.bottom, rb.bottom));
    }
    return true;
  }

  // As with points, one operand must be a CRect for this to be found. Edges are compared as they
  // are, so two different empty rectangles are unequal.
  friend constexpr bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  CRect& operator+=(POINT p) { return OffsetRect(p), *this; }
  CRect& operator+=(SIZE s) { return OffsetRect(s), *this; }
  CRect& operator-=(POINT p) { return OffsetRect(-p.x, -p.y), *this; }
  CRect& operator-=(SIZE s) { return OffsetRect(-s.cx, -s.cy), *this; }
  // The bool is dropped here; test the result with IsRectEmpty to learn whether anything was
  // shared.
  CRect& operator&=(const RECT& r) { return IntersectRect(*this, r), *this; }
  CRect& operator|=(const RECT& r) { return UnionRect(*this, r), *this; }
  CRect operator+(POINT p) const { CRect r(*this); return r += p; }
  CRect operator-(POINT p) const { CRect r(*this); return r -= p; }
  CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(*this, o); return r; }
  CRect operator|(const RECT& o) const { CRect r; r.UnionRect(*this, o); return r; }

 private:
  // Adds in 64 bits, where an edge plus any int amount or its negative cannot overflow, then
  // limits the sum to the LONG range. The largest LONG plus 5 stays the largest LONG.
  static LONG Shifted(LONG v, int64_t d) {
    return static_cast<LONG>(std::clamp<int64_t>(v + d, INT32_MIN, INT32_MAX));
  }
};

// (a * b) / c with the 64-bit product, rounded half away from zero; -1 when c is 0 or the
// result does not fit in 32 bits.
int MulDiv(int a, int b, int c);

// GDI records whose sizes the documents and the clipboard rely on.
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};
// 4 bytes of style, 8 of width and 4 of color. Changing a field's type or adding one stops the
// build here.
static_assert(sizeof(LOGPEN) == 16);

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG lbHatch;
};
// Three 32-bit fields. ULONG has a fixed width here, so the size is the same on 32-bit and 64-bit
// builds.
static_assert(sizeof(LOGBRUSH) == 12);

// LOGFONT holds its face name in a std::string, so this constant does not itself limit the name.
// That string also means a LOGFONT must not be copied as raw bytes.
constexpr int LF_FACESIZE = 32;

// The face name is UTF-8 in memory.
struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  std::string lfFaceName;
};
