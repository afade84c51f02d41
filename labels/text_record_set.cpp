/*
 * Turns the bytes of a delimited text file into records that are selected one at a time and read
 * by field. ReadTextRecords loads the file, PrepareTextRecords cuts it into lines and
 * PrepareTextLine writes a marker into each empty field. CTextRecordSet keeps such prepared lines,
 * and SelectRecord splits the chosen one again for GetField. Load must get the separator the lines
 * were prepared with, or the fields come out differently.
 */
#include "labels/text_record_set.h"

#include <algorithm>

#include "platform/archive/file.h"
#include "platform/base/codec.h"
#include "platform/framework/message_box.h"
#include "platform/system/folders.h"
#include "shell/res_string.h"

namespace {

constexpr UINT kIdsIndexOutOfExtent = 59662;  // "Index is out of an extent."
constexpr const char* kStandardSeparators[] = {";", " ", ",", "\t"};

bool StartsWithAt(std::string_view s, size_t at, std::string_view what) {
  // The position is tested before the subtraction, which would wrap round for one beyond the end.
  return at <= s.size() && s.size() - at >= what.size() && s.compare(at, what.size(), what) == 0;
}

}  // namespace

std::string LabelSeparator(int nChoice, const std::string& strCustom) {
  if (nChoice == 4) return strCustom;
  // A choice outside 0 to 4 falls back to the semicolon.
  if (nChoice < 0 || nChoice > 3) nChoice = 0;
  return kStandardSeparators[nChoice];
}

std::vector<std::string_view> SplitTextFields(std::string_view line, std::string_view separator) {
  std::vector<std::string_view> fields;
  // An empty separator would match at once and advance by nothing, so the loop below would never
  // end; the whole line is one field instead.
  if (separator.empty()) {
    fields.push_back(line);
    return fields;
  }
  size_t start = 0, i = 0;
  while (i < line.size()) {
    // A marker is one unit: a separator among its characters does not end the field.
    if (StartsWithAt(line, i, kEmptyFieldMarker)) {
      i += kEmptyFieldMarker.size();
      continue;
    }
    if (StartsWithAt(line, i, separator)) {
      fields.push_back(line.substr(start, i - start));
      i += separator.size();
      start = i;
      continue;
    }
    ++i;
  }
  // The rest is a field even when empty: with ";" the line "a;" gives "a" and "". The views point
  // into the characters of line, which must outlive them.
  fields.push_back(line.substr(start));
  return fields;
}

std::string PrepareTextLine(std::string_view line, std::string_view separator, int& nFields) {
  std::vector<std::string_view> fields = SplitTextFields(line, separator);
  // Fields beyond the limit are dropped, and nFields is the count after that.
  if (fields.size() > static_cast<size_t>(kTextSourceMaxFields)) fields.resize(kTextSourceMaxFields);
  nFields = static_cast<int>(fields.size());
  size_t length = 0;
  for (std::string_view f : fields)
    length += (f.empty() ? kEmptyFieldMarker.size() : f.size()) + separator.size();
  std::string prepared;
  prepared.reserve(length);
  for (size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) prepared += separator;
    // With ";" the line "a;;b" becomes "a", the marker and "b", still three fields.
    prepared += fields[k].empty() ? kEmptyFieldMarker : fields[k];
  }
  return prepared;
}

std::vector<std::string> SplitTextRecord(std::string_view prepared, std::string_view separator, int nFields) {
  nFields = std::clamp(nFields, 0, kTextSourceMaxFields);
  const std::vector<std::string_view> fields = SplitTextFields(prepared, separator);
  std::vector<std::string> values;
  values.reserve(nFields);
  for (int k = 0; k < nFields; ++k) {
    // A short line is filled up: "a;b" with nFields 4 gives "a", "b" and two empty values. A
    // marker turns back into an empty value.
    const bool present = static_cast<size_t>(k) < fields.size() && fields[k] != kEmptyFieldMarker;
    values.emplace_back(present ? fields[k] : std::string_view());
  }
  return values;
}

TextSourceRead PrepareTextRecords(std::string_view bytes, std::string_view separator,
                                  std::vector<std::string>& lines, int& nFields) {
  lines.clear();
  nFields = 0;
  if (static_cast<uint64_t>(bytes.size()) > static_cast<uint64_t>(kTextSourceMaxBytes))
    return TextSourceRead::kTooLarge;
  // Decoded whole first, so that no separator byte is taken from inside a double-byte character.
  std::string text = DecodeAnsiText(bytes);
  std::string_view rest = text;
  // A byte order mark left in place would become part of the first record's first field.
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);

  // Counted before anything is kept.
  size_t records = 0;
  for (size_t i = 0; i < rest.size();) {
    const size_t end = std::min(rest.find_first_of("\r\n", i), rest.size());
    // Only a run of at least one character counts, so blank lines and the gap between CR and LF
    // make no record: "a", CR LF, CR LF, "b" holds two.
    if (end > i) ++records;
    i = end + 1;
  }
  if (records > kTextSourceMaxRecords) return TextSourceRead::kTooLarge;

  lines.reserve(records);
  for (size_t i = 0; i < rest.size();) {
    const size_t end = std::min(rest.find_first_of("\r\n", i), rest.size());
    if (end > i) {
      int n = 0;
      lines.push_back(PrepareTextLine(rest.substr(i, end - i), separator, n));
      // The widest line sets the field count of the whole file.
      nFields = std::max(nFields, n);
    }
    i = end + 1;
  }
  return TextSourceRead::kRead;
}

TextSourceRead ReadTextRecords(const std::string& path, std::string_view separator,
                               std::vector<std::string>& lines, int& nFields) {
  lines.clear();
  nFields = 0;
  if (!IsReadableFile(path)) return TextSourceRead::kMissing;
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return TextSourceRead::kMissing;
  const ULONGLONG length = file.GetLength();
  // Tested before the buffer is allocated, so that an oversized file costs no memory.
  if (length > static_cast<ULONGLONG>(kTextSourceMaxBytes)) return TextSourceRead::kTooLarge;
  std::string bytes(static_cast<size_t>(length), '\0');
  size_t got = 0;
  try {
    // One read may return fewer bytes than asked for, so it is repeated until the length is
    // reached or the file ends early; the buffer is then cut to what came.
    while (got < bytes.size()) {
      const UINT n = file.Read(bytes.data() + got, static_cast<UINT>(bytes.size() - got));
      if (n == 0) break;
      got += n;
    }
  } catch (CException&) {
    return TextSourceRead::kMissing;
  }
  bytes.resize(got);
  file.Close();
  return PrepareTextRecords(bytes, separator, lines, nFields);
}

void CTextRecordSet::Load(const std::vector<std::string>& lines, const std::string& strSeparator,
                          int nFields) {
  m_lines = lines;
  m_nFields = std::clamp(nFields, 0, kTextSourceMaxFields);
  m_strDelimiter = strSeparator;
  SelectFirst();
}

void CTextRecordSet::SelectRecord(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_lines.size()) {
    // After the message the previously selected record and its values stay in place.
    AfxMessageBox(LoadResString(kIdsIndexOutOfExtent));
    return;
  }
  m_nCurrent = index;
  m_strLine = m_lines[index];
  m_values = SplitTextRecord(m_strLine, m_strDelimiter, m_nFields);
}

std::string CTextRecordSet::GetField(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_values.size()) return {};
  return m_values[index];
}
