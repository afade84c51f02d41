// Reading the path drawing of an Encapsulated PostScript file written in the illustration style
// ("EPS" and "AI" files) into path objects collected in one group. No PostScript is run: the file
// is read line by line and a small set of line shapes is recognised by the last token of the line
// (moveto, lineto, curveto, paint, CMYK colour, line width, group marks) together with the
// bounding box, end-of-setup and trailer comments; every other line is skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/draw_obj.h"
#include "platform/base/types.h"

class CDrawView;

// The most numbers one line gives.
constexpr int kEpsMaxNumbers = 10;
// A line longer than this, its terminator included, is skipped whole.
constexpr size_t kEpsMaxLine = 8000;
// An object holds at most this many nodes and subpaths; the next nodes start another object.
constexpr int kEpsMaxNodes = 8192;
constexpr int kEpsMaxSubpaths = 1024;
// Coordinates and widths are kept within +/- this many document units.
constexpr LONG kEpsMaxCoordinate = 0x3FFFFFFF;
// A file larger than this is not read (the open message is shown).
constexpr unsigned long long kEpsMaxFileSize = 256ull << 20;

// Imports the file. With a view, the objects and their group go onto the current page of the
// view's document, the group is fitted into the selection's bounds (or to a third of the page
// when nothing is selected) and becomes the only selected object; recording the addition is the
// caller's. Without a view, the objects, in file order, and then their group are appended to the
// list, which the caller draws and frees (every object of it, the group included; the group
// draws its members). The extension must be "EPS" or "AI" exactly. 1 when the file was read,
// also when it held nothing usable (nothing is added then); 0 when it was refused or could not
// be opened or read, when the extension is another one, or with neither a view nor a list.
// With a view a refused file shows "ﾌｧｲﾙが開けませんでした。"; for a list (a preview) it fails
// silently. A refused file adds nothing.
int ImportEpsFile(const std::string& path, const std::string& extension, CDrawView* pView,
                  CDrawObjList* pList);

// Classifies one line of the size bytes at line: the line ends at the first LF, or at a CR not
// followed by LF (CR LF ends it with both bytes), or at the end of the bytes. The operator code is
// one of m M l L c C w W k K as found, 'B' for the bounding-box comment, 'S' for the end of the
// setup, 'E' for a trailer, 'f' for a paint line ("F", "S", "B" or "b" alone), 'u' or 'U' for a
// group mark, 0 for anything else. The numbers are the line's numeric tokens (at most
// kEpsMaxNumbers); the count is left as it was for 'S' and 'E'. Returns the bytes of the line,
// its terminator included.
size_t ParseEpsLine(const char* line, size_t size, int* pOp, double* numbers, int* pCount);

// Converts one token: 1 when it gives a value (a token holding another character than a sign,
// a point or a digit gives 0), 0 for a sign after a digit and -1 for more than 13 integer digits
// or a second point (the value is 0 then). Fraction digits past the fourth are dropped.
int ParseEpsNumber(std::string_view token, double* pValue);

// The file's point in document units: x = (x - x0) * s + dx, y = (y0 - y) * s + dy.
void MapEpsPoint(double* x, double* y, double x0, double y0, double s, double dx, double dy);

// The colour of CMYK inks in percent (0 to 100): each channel is 255 - min(ink + K, 100) * 255 /
// 100 in whole numbers (cyan for red, magenta for green, yellow for blue).
void CmykToRgb(BYTE c, BYTE m, BYTE y, BYTE k, BYTE* pR, BYTE* pG, BYTE* pB);
