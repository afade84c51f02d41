// Plain text files brought into a drawing as one text object, every line of the file a line of the
// text, in the current text settings and colours.
//
// A file is read as UTF-8 when its bytes are valid UTF-8 (a byte-order mark is left out) and as
// CP932 otherwise, so that files made on Linux and on Windows both read. The lines are held in the
// document's code page: a character CP932 cannot hold becomes "?", a CP932 byte sequence that is no
// character is left out. A line longer than kTextLinePieceBytes bytes comes in pieces, each its own
// line of the text, broken between characters; at most kTextMaxLines lines are read.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

class CDrawView;
class CObjText;

constexpr int kTextMaxLines = 999;
constexpr size_t kTextLinePieceBytes = 399;
// The most bytes read from a file: more than kTextMaxLines pieces of kTextLinePieceBytes bytes can
// take, even in UTF-8 where one held byte ("?") may stand for four.
constexpr size_t kTextReadLimitBytes = size_t{2} << 20;

// The lines of one text file.
class CTextLineFile {
 public:
  CTextLineFile();
  ~CTextLineFile();
  CTextLineFile(const CTextLineFile&) = delete;
  CTextLineFile& operator=(const CTextLineFile&) = delete;

  // Open then ReadAllLines; 1 when the file was opened and read, else 0.
  BOOL Load(const std::string& path);
  // Frees an earlier file's lines and takes the file's bytes; a path that is not a readable plain
  // file shows "file not found" and gives 0.
  BOOL Open(const std::string& path);
  // The lines of the bytes Open took (nothing when no file is open).
  void ReadAllLines();
  // The same for bytes given as they are, as a file's contents; the file counts as open.
  void ReadLinesFrom(std::string_view bytes);

  BOOL HasLines() const { return m_bOpen && !m_lines.empty(); }
  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  // The line's bytes (CP932, without line end), or null for an empty line or an index out of range.
  const std::string* GetLine(int index) const;
  // Frees every line and closes the file.
  void FreeLines();

 private:
  std::string m_bytes;
  std::vector<std::unique_ptr<std::string>> m_lines;  // null: an empty line
  BOOL m_bOpen = FALSE;
};

// Appends one line's characters and a line feed to the characters of a text (CP932 bytes); a null
// line adds only the line feed. Printable ASCII and half-width katakana are single-byte characters,
// a lead byte with its trail byte one double-byte character; tabs, control bytes and broken or
// unassigned sequences are left out.
void AppendTextToObject(std::string* pChars, const std::string* pLine);

// Builds the text object of the file's lines, adds it to the document's current page, draws it
// and makes it the view's selection alone; nothing when the file has no lines. The reserved
// argument is 0. The new object, or null.
CObjText* CreateTextObjectFromLines(CTextLineFile* pFile, int reserved, CDrawView* pView);

// Reads the file and makes its text object (recording it for undo is the caller's).
void ImportTextFile(const std::string& path, CDrawView* pView);
