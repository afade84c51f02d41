// Labels printing records: dates and times in every layout, amounts of money, the fields of a real
// Access table, and the merged drawing of database and text-file records, after which a label
// shows its display text again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "labels/label_text_box.h"
#include "labels/text_record_set.h"
#include "model/coord_mapper.h"
#include "platform/dao/dao.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"
#include "tests/text/text_test_util.h"
#include "text/text_layout.h"

using vel::test::Canvas;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

std::string Customers() { return vel::test::DataFile("labels/customers-jet4.mdb").string(); }

TEST(LabelDates, EveryLayoutOfDateAndTime) {
  struct Case {
    int kind, dateFormat, timeFormat;
    std::string text;
  };
  // Saturday 11 March 2000, 14:40:34.
  const COleDateTime afternoon(2000, 3, 11, 14, 40, 34);
  const Case cases[] = {
      {3, 0, 0, "March 11, 2000 土曜  p.m. 2:40:34"},  // both 0: everything, whatever the kind
      {0, 1, 1, "00-3-11 p.m. 2:40:34"},               // both 1: the short form
      {0, 3, 1, "2000-3-11 "},                         // no time: the date and one space
      {0, 2, 6, "00-3-11 14:40:34"},
      {1, 4, 7, "14:40 3-11"},
      {2, 5, 9, "March 11"},
      {2, 6, 9, "March 11土"},
      {2, 7, 9, "March 11土曜"},
      {2, 8, 9, "March 11, 2000"},
      {2, 9, 9, "March 11, 2000土"},
      {2, 10, 9, "March 11, 2000土曜"},
      {2, 11, 9, "March 11, 00"},
      {2, 12, 9, "March 11, 00土"},
      {2, 13, 9, "March 11, 00土曜"},
      {3, 5, 2, " p.m. 2 時間 40 分 34 秒"},
      {3, 5, 3, " p.m. 2 時間 40 分"},
      {3, 5, 4, " p.m. 2:40:34"},
      {3, 5, 5, " p.m. 2:40"},
      {3, 5, 6, "14:40:34"},
      {3, 5, 8, "14 時間 40 分 34 秒"},
      {3, 5, 9, "14 時間 40 分"},
      {0, 14, 10, " "},  // formats outside the lists give empty parts
      {4, 3, 6, ""},     // a kind outside the list gives nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.dateFormat) + " " +
                 std::to_string(c.timeFormat));
    CLabelTextBox label;
    label.m_nDateKind = c.kind;
    label.m_nDateFormat = c.dateFormat;
    label.m_nTimeFormat = c.timeFormat;
    EXPECT_EQ(label.FormatDate(afternoon), c.text);
  }
  CLabelTextBox label;
  label.m_nDateKind = 3;
  label.m_nTimeFormat = 4;
  EXPECT_EQ(label.FormatDate(COleDateTime(2024, 1, 7, 9, 5, 7)), " a.m. 9:05:07");
  EXPECT_EQ(label.FormatDate(COleDateTime(2024, 1, 7, 0, 0, 0)), " a.m. 12:00:00");
  // A date value prints by the label's layout: the defaults are the short form.
  CLabelTextBox defaults;
  EXPECT_EQ(defaults.FormatFieldValue(COleVariant::FromDate(afternoon.m_dt)), "00-3-11 p.m. 2:40:34");
}

TEST(LabelMoney, CurrencyValuesPrintWithTheirSymbolAndGrouping) {
  const std::pair<int, std::string> cases[] = {
      {0, "￥ 1,234,567.8912"}, {1, "￥ 1234567.8912"}, {5, "$ 1234567.8912"},
      {8, "￡ 1,234,567.8912"}, {10, "1,234,567.8912"},
  };
  for (const auto& [option, text] : cases) {
    CLabelTextBox label;
    label.m_nCurrency = option;
    EXPECT_EQ(label.FormatFieldValue(COleVariant::FromCurrency(CY{12345678912LL})), text) << option;
  }
  CLabelTextBox label;
  EXPECT_EQ(label.FormatFieldValue(COleVariant::FromCurrency(CY{-48770077})), "￥ -4,877.0077");
  EXPECT_EQ(label.FormatFieldValue(COleVariant::FromCurrency(CY{1000000})), "￥ 100");
  // The yen sign is one character of the text's code page.
  auto drawn = std::make_unique<CLabelTextBox>();
  drawn->SetText(label.FormatFieldValue(COleVariant::FromCurrency(CY{50000})), nullptr);
  std::string back;
  drawn->GetText(back);
  EXPECT_EQ(back, "￥ 5");
}

// The fields of a real table, every type among them and a row of NULLs, as a label prints them.
TEST(LabelFields, EveryColumnOfTheCustomersTablePrints) {
  CDaoDatabase db;
  db.Open(Customers());
  CDaoRecordset rs(&db);
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, "SELECT * FROM [Customers]", dbReadOnly);
  struct Case {
    int row;
    const char* field;
    std::string text;
  };
  const Case cases[] = {
      {1, "CustomerID", "2"},
      {1, "Name", "見本 一郎"},
      {1, "Kana", "ｼｹﾝ ｲﾁﾛｳ"},
      {1, "Member", "いいえ"},
      {2, "Member", "はい"},
      {3, "Rank", "3"},  // a byte in decimal
      {1, "Visits", "-97"},
      {1, "Points", "-49,000"},
      {1, "Balance", "￥ -4,877.0077"},
      {1, "Ratio", "1.250000e-01"},
      {1, "Score", "-1.875000e+01"},
      {1, "Joined", "01-2-2 a.m. 12:00:00"},
      {1, "Notes", "備考 1"},
      {0, "Photo", "Array of VT_UI1"},
      {0, "Token", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"},
      {1, "Photo", ""},
      {16, "Points", ""},  // the NULL row
      {16, "Joined", ""},
      {16, "Balance", ""},
      {16, "Notes", ""},
      {119, "Points", "69,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.field);
    CLabelTextBox label;
    label.m_bGrouping = TRUE;
    rs.MoveFirst();
    rs.Move(c.row);
    EXPECT_EQ(label.FormatFieldValue(rs.GetFieldValue(std::string("[") + c.field + "]")), c.text);
  }
}

// A label of the given kind and field, its characters laid out at the anchor in a small size.
std::unique_ptr<CLabelTextBox> Label(LabelKind kind, const std::string& field, const std::string& display) {
  auto label = std::make_unique<CLabelTextBox>();
  label->m_chars = vel::test::CharsOf(display, 1500);
  label->m_charCount = label->m_charCapacity = static_cast<int>(label->m_chars.size());
  label->m_anchor = CPoint(1000, 1000);
  label->m_position = CRect(500, 500, 11500, 3500);
  label->m_nKind = kind;
  label->m_strField = field;
  label->m_strText = display;
  CCoordMapper m = vel::test::PageMapper();
  label->RegenerateGlyphs(&m);
  LayoutTextLines(*label);
  label->RegenerateGlyphs(&m);
  return label;
}

std::vector<COLORREF> Pixels(const Canvas& c) {
  std::vector<COLORREF> out;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) out.push_back(c.At(x, y));
  return out;
}

// What the text looks like drawn in the label's style and place.
std::vector<COLORREF> Expected(const std::string& text) {
  auto label = Label(kLabelFixedText, "", "Q");
  Canvas canvas(120, 40);
  CCoordMapper m = vel::test::PageMapper();
  m.m_bDeviceOrigin = TRUE;
  label->DrawValueText(&canvas.dc, text, &m);
  return Pixels(canvas);
}

int Ink(const std::vector<COLORREF>& pixels) {
  int n = 0;
  for (COLORREF c : pixels) n += c != kWhite;
  return n;
}

class MergedDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(Customers());
    rs.Open(AFX_DAO_USE_DEFAULT_TYPE, "SELECT * FROM [Customers]", dbReadOnly);
  }
  // Draws the label for the record as the printer's page does.
  std::vector<COLORREF> Draw(CLabelTextBox& label, int record, CTextRecordSet* pText = nullptr) {
    Canvas canvas(120, 40);
    CCoordMapper m = vel::test::PageMapper();
    m.m_bDeviceOrigin = TRUE;
    m.m_recordIndex = record;
    if (pText)
      m.m_pTextRecords = pText;
    else
      m.m_pRecordSource = &rs;
    label.Draw(&canvas.dc, &m);
    return Pixels(canvas);
  }
  CDaoDatabase db;
  CDaoRecordset rs{&db};
};

TEST_F(MergedDraw, EachKindDrawsItsValueAndTheLabelKeepsItsDisplayText) {
  struct Case {
    LabelKind kind;
    const char* field;
    int record;
    std::string shown;
  };
  const Case cases[] = {
      {kLabelDatabaseField, "Name", 3, "仮名 一郎"},
      {kLabelDatabaseField, "Points", 7, "-43000"},
      {kLabelFixedText, "", 5, "Fixed"},
      {kLabelSerialNumber, "", 12, "No.013"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto label = Label(c.kind, c.field, c.kind == kLabelFixedText ? "Fixed" : "Design");
    label->m_strPattern = "No.'###'";
    label->m_nStart = 1;
    const std::vector<COLORREF> drawn = Draw(*label, c.record);
    EXPECT_GT(Ink(drawn), 20);
    EXPECT_EQ(drawn, Expected(c.shown));
    // No record stays in the label: it holds its display text, so a save stores no data.
    std::string text;
    label->GetText(text);
    EXPECT_EQ(text, label->m_strText);
  }
}

TEST_F(MergedDraw, FieldsThatCannotBeReadAndTextFileKindsDrawNothing) {
  auto unknown = Label(kLabelDatabaseField, "NoSuchColumn", "Design");
  EXPECT_EQ(Ink(Draw(*unknown, 0)), 0);
  auto past = Label(kLabelDatabaseField, "Name", "Design");
  EXPECT_EQ(Ink(Draw(*past, 500)), 0);  // beyond the last record
  auto textKind = Label(kLabelTextFileField, "ﾌｨｰﾙﾄﾞ1", "Design");
  EXPECT_EQ(Ink(Draw(*textKind, 0)), 0);
  // An empty value still prints: one space, which shows no ink.
  auto nulls = Label(kLabelDatabaseField, "Points", "Design");
  EXPECT_EQ(Ink(Draw(*nulls, 16)), 0);
}

TEST_F(MergedDraw, TextFileFieldsPrintTheirNumberedValueAndOtherKindsNothing) {
  std::vector<std::string> lines;
  int nFields = 0;
  ASSERT_EQ(PrepareTextRecords("東京,一郎,03-1111\n大阪,二郎,06-2222\n", ",", lines, nFields),
            TextSourceRead::kRead);
  CTextRecordSet records;
  records.Load(lines, ",", nFields);
  auto third = Label(kLabelTextFileField, "ﾌｨｰﾙﾄﾞ3", "Design");
  EXPECT_EQ(Draw(*third, 1, &records), Expected("06-2222"));
  auto first = Label(kLabelTextFileField, "ﾌｨｰﾙﾄﾞ1", "Design");
  EXPECT_EQ(Draw(*first, 0, &records), Expected("東京"));
  std::string text;
  first->GetText(text);
  EXPECT_EQ(text, "Design");
  for (LabelKind kind : {kLabelDatabaseField, kLabelFixedText, kLabelSerialNumber}) {
    auto other = Label(kind, "ﾌｨｰﾙﾄﾞ1", "Design");
    EXPECT_EQ(Ink(Draw(*other, 0, &records)), 0) << kind;
  }
}

// A text or memo field of string kind 1 holds the path of a picture, which is drawn in the label's
// rectangle; a path that is no local picture draws nothing.
TEST_F(MergedDraw, ImagePathFieldsOnlyDrawLocalPictures) {
  auto label = Label(kLabelDatabaseField, "Notes", "Design");
  label->m_nStringKind = 1;
  EXPECT_EQ(Ink(Draw(*label, 1)), 0);  // "備考 1" names no file
  label->m_nStringKind = 0;
  EXPECT_EQ(Draw(*label, 1), Expected("備考 1"));
}

}  // namespace
