// Reading back pages of printed PDF files with poppler's tools, for the tests of the print paths.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

#include "platform/gdi/pdf_printer.h"
#include "platform/imaging/img_bitmap.h"
#include "tests/common/test_env.h"

namespace vel::test {

// A PDF printer of the given sheet (millimetres) and resolution, without margins.
inline PdfPrinterSettings PdfPrinter(const std::string& path, int dpi, double widthMm, double heightMm) {
  PdfPrinterSettings s;
  s.path = path;
  s.dpi = dpi;
  s.paperWidthMm = widthMm;
  s.paperHeightMm = heightMm;
  return s;
}

inline std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Images placed on one page of a PDF, as pdfimages lists them.
inline int ImagesOnPage(const std::string& pdf, int page) {
  std::istringstream list(Run("pdfimages -list -f " + std::to_string(page) + " -l " + std::to_string(page) +
                              " '" + pdf + "' 2>/dev/null"));
  std::string line;
  int n = 0;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    int pageNo = 0;
    if (fields >> pageNo && pageNo == page) ++n;
  }
  return n;
}

// One page rendered by pdftoppm as a binary PPM, read into a 24-bit picture.
inline bool RenderPage(const std::string& pdf, int page, int dpi, const TempDir& dir, ImgBitmap* out) {
  const std::string base = (dir / ("page" + std::to_string(page))).string();
  Run("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " + std::to_string(page) +
      " -singlefile '" + pdf + "' '" + base + "' 2>/dev/null");
  const std::string bytes = vel::test::ReadFileBytes(base + ".ppm");
  std::istringstream header(bytes);
  std::string magic;
  int w = 0, h = 0, maxValue = 0;
  if (!(header >> magic >> w >> h >> maxValue) || magic != "P6" || maxValue != 255) return false;
  const size_t start = static_cast<size_t>(header.tellg()) + 1;
  if (bytes.size() < start + static_cast<size_t>(w) * h * 3) return false;
  if (ImgCreateBitmap(out, w, h, 24) != IMG_SUCCESS) return false;
  for (int y = 0; y < h; ++y) {
    const char* src = bytes.data() + start + static_cast<size_t>(y) * w * 3;
    uint8_t* row = out->Row(y);
    for (int x = 0; x < w; ++x) {
      row[3 * x] = static_cast<uint8_t>(src[3 * x + 2]);
      row[3 * x + 1] = static_cast<uint8_t>(src[3 * x + 1]);
      row[3 * x + 2] = static_cast<uint8_t>(src[3 * x]);
    }
  }
  return true;
}

}  // namespace vel::test
