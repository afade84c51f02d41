// Robustness of the label filter: any bytes as a filter text either parse or raise CDaoException
// (3075 for text that does not parse, 3061 for an unknown field); a parsed filter is evaluated on
// rows of every field type, NULL rows among them, and either selects rows or raises
// CDaoException (3464 for values that cannot be compared). The same bytes as a delimited text file
// of label records, split at each kind of separator: every record keeps exactly the file's field
// count, and a prepared line splits back into the line it was made from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "labels/text_record_set.h"
#include "platform/dao/dao.h"
#include "platform/dao/dao_filter.h"

namespace {

const dao::Table& Rows() {
  static const dao::Table table = [] {
    dao::Table t;
    t.columns = {{"ID", dbLong, 4},      {"Name", dbText, 50},       {"Member", dbBoolean, 1},
                 {"Rank", dbByte, 1},    {"Visits", dbInteger, 2},   {"Balance", dbCurrency, 8},
                 {"Ratio", dbSingle, 4}, {"Score", dbDouble, 8},     {"Joined", dbDate, 8},
                 {"Notes", dbMemo, 0},   {"Photo", dbLongBinary, 0}, {"Token", dbGUID, 16}};
    t.BeginColumns();
    const char* names[] = {"試験 一郎", "ｼｹﾝ", "O'Neil's", "", "[東]*?#"};
    for (int r = 0; r < 6; ++r) {
      if (r == 5) {
        for (size_t c = 0; c < t.columns.size(); ++c) t.AddNull(c);
      } else {
        t.AddInt(0, r + 1);
        t.AddStr(1, names[r]);
        t.AddInt(2, r % 2 ? 0 : -1);
        t.AddInt(3, r * 50);
        t.AddInt(4, r * 3 - 5);
        t.AddInt(5, r * 1229923LL - 50000000);
        t.AddReal(6, r / 8.0);
        t.AddReal(7, r * 1.25 - 2);
        t.AddReal(8, 36526 + r * 400.5);
        t.AddStr(9, "備考\n" + std::to_string(r));
        t.AddStr(10, std::string("\x89PNG", 4));
        t.AddStr(11, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
      }
      t.EndRow();
    }
    return t;
  }();
  return table;
}

// Separators a text file is read with: the standard ones, the CP932 trail bytes, the marker's own
// characters, a string and none.
void SplitAsTextRecords(std::string_view bytes) {
  for (const char* separator : {",", ";", "\t", " ", "\\", "|", "@", "~", "::", ""}) {
    std::vector<std::string> lines;
    int nFields = 0;
    if (PrepareTextRecords(bytes, separator, lines, nFields) != TextSourceRead::kRead) continue;
    if (nFields < 0 || nFields > kTextSourceMaxFields) abort();
    for (const std::string& line : lines) {
      if (SplitTextRecord(line, separator, nFields).size() != static_cast<size_t>(nFields)) abort();
      int n = 0;
      if (PrepareTextLine(line, separator, n) != line || n > nFields) abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const dao::Table& rows = Rows();
  try {
    dao::Filter filter = dao::Filter::Parse(text, rows.columns);
    std::vector<uint32_t> all;
    for (uint32_t r = 0; r < rows.RowCount(); ++r) all.push_back(r);
    (void)filter.Select(rows, all);
  } catch (const CDaoException&) {
  }
  double date;
  (void)dao::ParseDateLiteral(text, date);
  SplitAsTextRecords(text);
  return 0;
}
