// The second glyph source: outline fonts of the program's own format, one file per script and font
// number in the application's font folder, with scrambled glyph data. A character takes this route
// when the glyph source switch (UseTrueTypeGlyphs) says so; no stroke fonts are shipped, and the
// switch chooses TrueType for every character.
//
// A file ("%s\%s%04d.FNT": folder, kind, font number) holds a 256-byte header, (glyph count + 1)
// 32-bit offsets and the glyph data; glyph k is the bytes from offset k to offset k + 1 behind the
// offset table. Unscrambled, a glyph is a sequence of records: 5 bytes for "XENG" (command, x and
// y as big-endian 16 bits), 3 bytes for the other kinds (command in 4 bits, x and y in 10 bits
// each). Commands: 0 cell size, 1 move to, 2 line to, 3 cubic (this point and the next two
// records), 5 end (its values carry the aspect of double-byte glyphs); others are skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "text/text_char.h"

class CCoordMapper;
class CFile;
class CObjPoly;
class CObjText;

// The caller's glyph buffer: no glyph is read beyond it.
constexpr int kFntGlyphBuffer = 32768;
constexpr int kFntHeaderBytes = 256;
// The 32-byte blocks the glyph data is scrambled in.
constexpr int kFntKeyBytes = 32;
enum FntReadMode : int { kFntForDrawing = 1, kFntForPaths = 2 };

// Which file and glyph a character reads: the kind ("XENG", "XHGL", "XHJA", "XSPC"), the glyphs of
// such a file, the font number (1 for a number outside the kind's range) and the glyph's index. A
// code that has no glyph of its own in its kind reads the glyph of code 0xA2C9 of "XSPC" font 1.
struct FntGlyphLocation {
  const char* kind = "XSPC";
  int glyphCount = 1128;
  int fontNo = 1;
  int index = 0;
};
FntGlyphLocation LocateFntGlyph(const TextChar& ch, BOOL vertical);
std::string FntFilePath(const std::string& folder, const char* kind, int fontNo);

// Reads glyph index of an open file of glyphCount glyphs into the buffer (kFntGlyphBuffer bytes):
// the bytes read, fewer where the file ends early, 0 for an entry that lies outside the file.
int ReadFntEntry(CFile& file, int glyphCount, int index, BYTE* buffer);
// XORs every whole 32-byte block from the start of the data with the key (its own inverse): up to
// 31 bytes behind length change too, which the buffer holds.
void UnscrambleGlyph(BYTE* bytes, int length);

// Reads and unscrambles the character's glyph from the font folder into the buffer
// (kFntGlyphBuffer bytes). A glyph shorter than 16 bytes is replaced by the "XSPC" glyph of code
// 0xA2CB. Mode 1 (drawing) gives the capacities a = 128 contours and c = (bytes / 3) x 12 points;
// mode 2 (paths) a = the records of commands 0, 1 and 5 + 16 contours and b = all records + 64
// nodes, counted in 3-byte steps. A file that cannot be opened shows "font file not found" and
// gives FALSE.
BOOL ReadFntGlyph(const CObjText* pText, const TextChar& ch, const std::string& folder, BYTE* buffer,
                  int* pBytes, int* pA, int* pB, int* pC, int mode);
BOOL ReadFntGlyphV(const CObjText* pText, const TextChar& ch, std::string folder, BYTE* buffer, int* pBytes,
                   int* pContourCapacity, int* pPointCapacity);
BOOL ReadFntGlyphForPaths(const CObjText* pText, const TextChar& ch, std::string folder, BYTE* buffer,
                          int* pBytes, int* pContourCapacity, int* pNodeCapacity);

// One record into its command and point, or into three integers (command, x, y).
void DecodeFntRecord5(const BYTE* record, int* pCommand, POINT* pPoint);
void DecodeFntRecord5Ints(const BYTE* record, int* pCommand, int* pX, int* pY);
void DecodeFntRecord3(const BYTE* record, int* pCommand, POINT* pPoint);
void DecodeFntRecord3Ints(const BYTE* record, int* pCommand, int* pX, int* pY);

// The glyph's contours as polygons, one after another with their point counts, and the character's
// glyph box. With a text and a mapper the points are placed (the frame's top-left corner is the
// origin of this route), slanted and turned, grow the text's bounds and are device pixels; with a
// text and no mapper only the boxes are made; without a text the points are only scaled, their
// left edge at 0. The walk stops at the end record or where the data ends. Returns the contour
// count.
int FntGlyphToPath(CObjText* pText, TextChar& ch, const BYTE* bytes, int count, int* pContours,
                   std::vector<POINT>& points, std::vector<int>& counts, CCoordMapper* pMapper);
// The same contours as the path's nodes in the document: a first node 0x41, line points 1, cubics
// 2, 3, 4; a closing node 0xA1 for a contour that does not end on its start, 0xA0 added to the last
// node of one that does, 0x20 to that of a contour the data leaves open. Returns the contour count.
int FntGlyphToObject(CObjText* pText, TextChar& ch, CObjPoly* pPath, const BYTE* bytes, int count,
                     int* pContours, int* pNodes);

// The route of the text's glyph generation and conversion for character index, from the
// application's font folder: as OutlineGlyphToPath (-1 when the glyph cannot be read), and the
// character's nodes in the path (FALSE when the glyph cannot be read).
int StrokeGlyphToPath(CObjText* pText, int index, int* pContours, std::vector<POINT>& points,
                      std::vector<int>& counts, CCoordMapper* pMapper);
BOOL StrokeGlyphToObject(CObjText* pText, int index, CObjPoly* pPath, int* pContours, int* pNodes);
