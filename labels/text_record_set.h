// The records of a delimited text file used as a label data source, and the preparation of such a
// file into records.
//
// A file is decoded whole before it is split (UTF-8 when its bytes are valid UTF-8, a byte-order
// mark dropped, else CP932), so that a separator that is also a CP932 trail byte ("\", "|", "@")
// never cuts a character. Lines end at CR or LF; empty lines are no records. Fields are split at
// the exact separator string and empty ones are kept: a prepared line carries the empty-field
// marker wherever the file has an empty field, and the marker is one unit that a separator inside
// it never splits, even when the separator is one of its characters ("|", "~").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

// Stands in a prepared line for an empty field.
inline constexpr std::string_view kEmptyFieldMarker = "~[{|}]~";

// The most bytes a text file may hold, the most records (non-empty lines) it may have, and the
// most fields a record keeps (later fields of a longer line are left out). A file over the first
// two is not read.
inline constexpr int64_t kTextSourceMaxBytes = int64_t{64} << 20;
inline constexpr size_t kTextSourceMaxRecords = 1000000;
inline constexpr int kTextSourceMaxFields = 1024;

// The separator of a separator choice: 0 ";", 1 one space, 2 ",", 3 tab, 4 the user's own string.
// A choice outside 0 to 4 is read as 0.
std::string LabelSeparator(int nChoice, const std::string& strCustom);

// The fields of one line, split at the exact separator; empty fields are kept and a marker is one
// unit wherever it stands. An empty separator gives the whole line as one field.
std::vector<std::string_view> SplitTextFields(std::string_view line, std::string_view separator);

// One line of a file prepared as a record: its fields joined by the separator again, each empty
// field written as the marker. nFields receives the line's field count (at most
// kTextSourceMaxFields; the fields past it are left out of the line).
std::string PrepareTextLine(std::string_view line, std::string_view separator, int& nFields);

// The field values of a prepared line: exactly nFields of them, a marker or a missing field read
// as an empty value.
std::vector<std::string> SplitTextRecord(std::string_view prepared, std::string_view separator, int nFields);

enum class TextSourceRead {
  kRead,      // lines and field count filled
  kMissing,   // no readable file at the path
  kTooLarge,  // more bytes or records than the limits allow; nothing read
};

// The prepared lines of file bytes (decoded, split into lines, every line prepared) and the largest
// field count of them (0 for no lines).
TextSourceRead PrepareTextRecords(std::string_view bytes, std::string_view separator,
                                  std::vector<std::string>& lines, int& nFields);
// The same for the file at path. The size is checked before anything is read.
TextSourceRead ReadTextRecords(const std::string& path, std::string_view separator,
                               std::vector<std::string>& lines, int& nFields);

// The records of a text-file source: the prepared lines, and the field values of the selected one.
class CTextRecordSet {
 public:
  CTextRecordSet() = default;
  virtual ~CTextRecordSet() = default;

  // Takes a copy of the lines, the separator and the field count, then selects the first record.
  void Load(const std::vector<std::string>& lines, const std::string& strSeparator, int nFields);
  void SelectFirst() { SelectRecord(0); }
  // Selects record index; an index outside the records shows "Index is out of an extent." and
  // leaves the selection as it was.
  void SelectRecord(int index);
  // The value of field index (from 0) of the selected record; empty when there is no such field.
  std::string GetField(int index) const;
  // The number of records.
  long GetRecordCount() const { return static_cast<long>(m_lines.size()); }

  int m_nFields = 0;
  std::vector<std::string> m_lines;
  int m_nCurrent = 0;
  std::string m_strLine;
  std::string m_strDelimiter;
  std::vector<std::string> m_values;
};
