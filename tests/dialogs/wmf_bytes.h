// A placeable metafile written byte by byte: the 22-byte placeable header, the 18-byte standard
// header, the records as added, and the closing record. Shared by the reader's tests, its fuzz
// seeds and its benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vel::test {

class Wmf {
 public:
  struct Pt {
    int x, y;
  };

  Wmf(int left, int top, int right, int bottom, int unitsPerInch)
      : left_(left), top_(top), right_(right), bottom_(bottom), upi_(unitsPerInch) {}

  // A record of the function with its parameter words; its size follows from them.
  Wmf& Rec(uint16_t function, const std::vector<uint16_t>& params) {
    return Raw(static_cast<uint32_t>(3 + params.size()), function, params);
  }
  // A record whose size field says what the caller wants, whatever follows.
  Wmf& Raw(uint32_t size, uint16_t function, const std::vector<uint16_t>& params) {
    U32(records_, size);
    U16(records_, function);
    for (uint16_t p : params) U16(records_, p);
    const bool draws = function == 0x0213 || function == 0x0324 || function == 0x0325 || function == 0x041B ||
                       function == 0x0418;
    ends_.emplace_back(40 + records_.size(), draws);
    return *this;
  }
  Wmf& CreatePen(uint16_t style, int16_t widthX, int16_t widthY, uint32_t color) {
    return Rec(0x02FA,
               {style, uint16_t(widthX), uint16_t(widthY), uint16_t(color & 0xFFFF), uint16_t(color >> 16)});
  }
  Wmf& CreateBrush(uint16_t style, uint32_t color, uint16_t hatch) {
    return Rec(0x02FC, {style, uint16_t(color & 0xFFFF), uint16_t(color >> 16), hatch});
  }
  Wmf& Rect(int l = 0, int t = 0, int r = 10, int b = 10) {
    return Rec(0x041B, {uint16_t(b), uint16_t(r), uint16_t(t), uint16_t(l)});
  }
  Wmf& Poly(uint16_t function, const std::vector<Pt>& points) {
    std::vector<uint16_t> p{uint16_t(points.size())};
    for (const Pt& pt : points) p.push_back(uint16_t(pt.x)), p.push_back(uint16_t(pt.y));
    return Rec(function, p);
  }
  Wmf& Polygon(const std::vector<Pt>& points) { return Poly(0x0324, points); }
  Wmf& Polyline(const std::vector<Pt>& points) { return Poly(0x0325, points); }

  std::string Bytes() const {
    std::string s;
    U32(s, 0x9AC6CDD7);
    U16(s, 0);
    for (int v : {left_, top_, right_, bottom_, upi_}) U16(s, uint16_t(v));
    U32(s, 0);
    U16(s, 0);  // checksum, not checked
    const size_t words = (18 + records_.size() + 6) / 2;
    U16(s, 1);  // in memory
    U16(s, 9);  // header words
    U16(s, 0x0300);
    U32(s, static_cast<uint32_t>(words));
    U16(s, 0);  // objects
    U32(s, 0);  // largest record
    U16(s, 0);
    s += records_;
    U32(s, 3);
    U16(s, 0);
    return s;
  }
  // Where each added record ends in Bytes(), and whether it draws something.
  const std::vector<std::pair<size_t, bool>>& RecordEnds() const { return ends_; }

 private:
  static void U16(std::string& s, uint32_t v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
  static void U32(std::string& s, uint32_t v) { U16(s, v & 0xFFFF), U16(s, v >> 16); }

  int left_, top_, right_, bottom_, upi_;
  std::string records_;
  std::vector<std::pair<size_t, bool>> ends_;
};

}  // namespace vel::test
