// Delimited text files as label records: lines prepared with the empty-field marker, fields split
// at the exact separator with empty ones kept, files decoded whole (UTF-8 or CP932) before they are
// split, the limits a file is held to, and the selection of a record.
#include "labels/text_record_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/framework/message_box.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"

namespace {

using Fields = std::vector<std::string>;

// The records of file bytes as a text source serves them, and the field count.
std::vector<Fields> Records(const std::string& bytes, const std::string& separator, int* pFields = nullptr) {
  std::vector<std::string> lines;
  int nFields = 0;
  EXPECT_EQ(PrepareTextRecords(bytes, separator, lines, nFields), TextSourceRead::kRead);
  if (pFields) *pFields = nFields;
  std::vector<Fields> records;
  for (const std::string& line : lines) records.push_back(SplitTextRecord(line, separator, nFields));
  return records;
}

TEST(TextRecords, EmptyFieldsKeepTheirPlaceWhereverTheyStand) {
  struct Case {
    const char* what;
    std::string line, separator;
    std::string prepared;
    Fields fields;
  };
  const std::string M(kEmptyFieldMarker);
  const Case cases[] = {
      {"two separators between values", "a,,b", ",", "a," + M + ",b", {"a", "", "b"}},
      {"a separator at the start", ",a", ",", M + ",a", {"", "a"}},
      {"a separator at the end", "a,", ",", "a," + M, {"a", ""}},
      {"three separators in a row", "a,,,b", ",", "a," + M + "," + M + ",b", {"a", "", "", "b"}},
      {"a line of one separator", ",", ",", M + "," + M, {"", ""}},
      {"tabs", "x\t\ty", "\t", "x\t" + M + "\ty", {"x", "", "y"}},
      // The marker holds "|" and "~": it is one unit that such a separator does not split.
      {"the bar, one of the marker's characters", "a||b|", "|", "a|" + M + "|b|" + M, {"a", "", "b", ""}},
      {"the tilde, the marker's first and last character",
       "~a~~b",
       "~",
       M + "~a~" + M + "~b",
       {"", "a", "", "b"}},
      // A separator of more than one character is a string, not a set of characters.
      {"a separator string", "a:b::c", "::", "a:b::c", {"a:b", "c"}},
      {"no separator: the whole line", "a,b;c", "", "a,b;c", {"a,b;c"}},
      {"a value that reads as the marker is empty", "a;" + M + ";b", ";", "a;" + M + ";b", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int n = 0;
    const std::string prepared = PrepareTextLine(c.line, c.separator, n);
    EXPECT_EQ(prepared, c.prepared);
    EXPECT_EQ(n, static_cast<int>(c.fields.size()));
    EXPECT_EQ(SplitTextRecord(prepared, c.separator, n), c.fields);
  }
}

TEST(TextRecords, BlankLinesAreNoRecordsAndShortLinesReadEmptyFields) {
  int nFields = 0;
  const std::vector<Fields> records = Records("a,b\r\n\r\n\nc,d,e,f\rg,h,i\n\n", ",", &nFields);
  EXPECT_EQ(nFields, 4);
  EXPECT_EQ(records, (std::vector<Fields>{{"a", "b", "", ""}, {"c", "d", "e", "f"}, {"g", "h", "i", ""}}));
  EXPECT_TRUE(Records("", ",").empty());
  EXPECT_TRUE(Records("\r\n\r\n", ",").empty());
}

TEST(TextRecords, FilesAreDecodedWholeBeforeTheyAreSplit) {
  // UTF-8 with a byte-order mark; the mark is no part of the first field.
  EXPECT_EQ(Records("\xEF\xBB\xBF名前,住所\n山田,東京\n", ","),
            (std::vector<Fields>{{"名前", "住所"}, {"山田", "東京"}}));
  // CP932 whose characters end in the bytes of the separators "\" (0x5C), "|" (0x7C) and "@"
  // (0x40): "表" is 95 5C, "ソ" 83 5C, "能" 94 5C, "ポ" 83 7C, "ァ" 83 40. Split as bytes, every
  // one of them would be cut in two.
  EXPECT_EQ(Records("\x95\x5C\\\x83\x5C\r\n\x94\x5C\\\r\n", "\\"),
            (std::vector<Fields>{{"表", "ソ"}, {"能", ""}}));
  EXPECT_EQ(Records("\x83\x7C|\x83\x40\n|\x83\x7C\n", "|"), (std::vector<Fields>{{"ポ", "ァ"}, {"", "ポ"}}));
  EXPECT_EQ(Records("\x83\x40@\x95\x5C@\xB1\n", "@"), (std::vector<Fields>{{"ァ", "表", "ｱ"}}));
}

TEST(TextRecords, TheFileIsReadAsItIsOrRefusedBeforeItIsRead) {
  vel::test::TempDir dir;
  std::vector<std::string> lines;
  int nFields = -1;
  EXPECT_EQ(ReadTextRecords((dir / "none.csv").string(), ",", lines, nFields), TextSourceRead::kMissing);

  vel::test::WriteFileBytes(dir / "list.csv", "1,2,3\n4,,6\n");
  EXPECT_EQ(ReadTextRecords((dir / "list.csv").string(), ",", lines, nFields), TextSourceRead::kRead);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(nFields, 3);

  // A file past the size limit is refused from its size alone (the file is sparse).
  const auto big = dir / "big.csv";
  vel::test::WriteFileBytes(big, "a,b\n");
  std::filesystem::resize_file(big, static_cast<uintmax_t>(kTextSourceMaxBytes) + 1);
  EXPECT_EQ(ReadTextRecords(big.string(), ",", lines, nFields), TextSourceRead::kTooLarge);
  EXPECT_TRUE(lines.empty());

  // More records than the limit: refused before any line is kept.
  std::string many;
  for (size_t i = 0; i <= kTextSourceMaxRecords; ++i) many += "x\n";
  EXPECT_EQ(PrepareTextRecords(many, ",", lines, nFields), TextSourceRead::kTooLarge);
  EXPECT_TRUE(lines.empty());

  // A record keeps at most the field limit.
  EXPECT_EQ(PrepareTextRecords(std::string(5000, ','), ",", lines, nFields), TextSourceRead::kRead);
  EXPECT_EQ(nFields, kTextSourceMaxFields);

  // A pipe that nobody writes to is no readable file: the read does not wait for it.
  const auto fifo = dir / "pipe.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadTextRecords(fifo.string(), ",", lines, nFields), TextSourceRead::kMissing);
}

TEST(TextRecords, DamagedBytesReadAsSomeRecordsOrNone) {
  const std::string sample = "番号,名前,住所\n1,山田,,東京\n\n2,\x95\x5C,大阪,\r\n,,\n";
  std::mt19937 rng(103);
  for (int round = 0; round < 300; ++round) {
    const std::string bytes = vel::test::MutateBytes(sample, rng, ",\r\n~|\\\x81\xEF\xBB\xBF", 8);
    for (const char* separator : {",", "|", "~", "\\", ""}) {
      std::vector<std::string> lines;
      int nFields = 0;
      ASSERT_EQ(PrepareTextRecords(bytes, separator, lines, nFields), TextSourceRead::kRead);
      ASSERT_LE(nFields, kTextSourceMaxFields);
      for (const std::string& line : lines) {
        const Fields values = SplitTextRecord(line, separator, nFields);
        ASSERT_EQ(values.size(), static_cast<size_t>(nFields));
        // A prepared line splits back into the fields it was made of.
        int n = 0;
        ASSERT_EQ(PrepareTextLine(line, separator, n), line);
      }
    }
  }
}

TEST(TextRecordSet, SelectsRecordsAndRefusesAnIndexOutsideThem) {
  CTextRecordSet records;
  records.Load({"a,b", "c," + std::string(kEmptyFieldMarker), "d"}, ",", 2);
  EXPECT_EQ(records.GetRecordCount(), 3);
  EXPECT_EQ(records.m_nCurrent, 0);
  EXPECT_EQ(records.GetField(1), "b");
  records.SelectRecord(1);
  EXPECT_EQ(records.m_strLine, "c," + std::string(kEmptyFieldMarker));
  EXPECT_EQ(records.m_values, (Fields{"c", ""}));
  records.SelectRecord(2);
  EXPECT_EQ(records.m_values, (Fields{"d", ""}));
  EXPECT_EQ(records.GetField(2), "");
  EXPECT_EQ(records.GetField(-1), "");

  vel::MessageBoxScript script({IDOK, IDOK});
  records.SelectRecord(3);
  records.SelectRecord(-1);
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].text, "Index is out of an extent.");
  EXPECT_EQ(records.m_nCurrent, 2);
  EXPECT_EQ(records.GetField(0), "d");
}

TEST(TextRecordSet, AnEmptyFileHasNoRecordsAndSaysSoWhenLoaded) {
  CTextRecordSet records;
  vel::MessageBoxScript script({IDOK});
  records.Load({}, ",", 0);
  EXPECT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(records.GetRecordCount(), 0);
  EXPECT_EQ(records.GetField(0), "");
}

}  // namespace
