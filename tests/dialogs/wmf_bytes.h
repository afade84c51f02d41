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
    Put32(records_, size);
    Put16(records_, function);
    for (uint16_t p : params) Put16(records_, p);
    if (function == 0x02FA || function == 0x02FC || function == 0x02FB || function == 0x00F7 ||
        function == 0x06FF || function == 0x01F9 || function == 0x0142)
      ++objects_;
    if (size > maxRecord_) maxRecord_ = size;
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
    Put32(s, 0x9AC6CDD7);
    Put16(s, 0);
    for (int v : {left_, top_, right_, bottom_, upi_}) Put16(s, uint16_t(v));
    Put32(s, 0);
    uint16_t sum = 0;  // the placeable header's checksum: its first ten words exclusive-or'ed
    for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(s[i]) | (uint8_t(s[i + 1]) << 8));
    Put16(s, sum);
    const size_t words = (18 + records_.size() + 6) / 2;
    Put16(s, 1);  // in memory
    Put16(s, 9);  // header words
    Put16(s, 0x0300);
    Put32(s, static_cast<uint32_t>(words));
    Put16(s, uint16_t(objects_ > 0xFFFF ? 0xFFFF : objects_));
    Put32(s, maxRecord_);
    Put16(s, 0);
    s += records_;
    Put32(s, 3);
    Put16(s, 0);
    return s;
  }
  // Where each added record ends in Bytes(), and whether it draws something.
  const std::vector<std::pair<size_t, bool>>& RecordEnds() const { return ends_; }

 private:
  static void Put16(std::string& s, uint32_t v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
  static void Put32(std::string& s, uint32_t v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }

  int left_, top_, right_, bottom_, upi_;
  std::string records_;
  uint32_t objects_ = 0;
  uint32_t maxRecord_ = 3;
  std::vector<std::pair<size_t, bool>> ends_;
};

}  // namespace vel::test
