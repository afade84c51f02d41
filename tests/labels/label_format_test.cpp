// What a label prints for a value: field values of every variant type, digit grouping, currency
// symbols, serial numbers and booleans, by the label's own print settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labels/label_text_box.h"
#include "platform/dao/dao.h"
#include "shell/res_string.h"

namespace {

COleVariant Typed(VARTYPE vt) {
  COleVariant v;
  v.vt = vt;
  return v;
}

TEST(LabelFormat, FieldValuesOfEveryTypePrintAsTheirText) {
  struct Case {
    const char* what;
    COleVariant value;
    BOOL grouping;
    std::string text;
  };
  COleVariant i1 = Typed(VT_I1);
  i1.lVal = -12;
  COleVariant ui2 = Typed(VT_UI2);
  ui2.lVal = 65535;
  COleVariant ui4 = Typed(VT_UI4);
  ui4.lVal = -1;  // all 32 bits set
  COleVariant i8 = Typed(VT_I8);
  i8.cyVal.int64 = -9000000000LL;
  COleVariant ui8 = Typed(VT_UI8);
  ui8.cyVal.int64 = 9000000000LL;
  COleVariant integer = Typed(VT_INT);
  integer.lVal = 1234567;
  COleVariant uinteger = Typed(VT_UINT);
  uinteger.lVal = 42;
  COleVariant byref = Typed(VT_BYREF | VT_I4);
  COleVariant arrayRef = Typed(VT_ARRAY | VT_BYREF | VT_BSTR);
  COleVariant arrayBool = Typed(VT_ARRAY | VT_BOOL);
  COleVariant arrayUnknownBase = Typed(VT_ARRAY | 100);
  const Case cases[] = {
      {"empty", COleVariant(), FALSE, ""},
      {"null", COleVariant::Null(), TRUE, ""},
      {"short", COleVariant::FromShort(-1234), FALSE, "-1234"},
      {"short grouped", COleVariant::FromShort(-12345), TRUE, "-12,345"},
      {"long", COleVariant::FromLong(1234567), FALSE, "1234567"},
      {"long grouped", COleVariant::FromLong(1234567), TRUE, "1,234,567"},
      {"long of three digits grouped", COleVariant::FromLong(999), TRUE, "999"},
      {"single", COleVariant::FromFloat(0.25f), FALSE, "2.500000e-01"},
      {"double grouped stays", COleVariant::FromDouble(-1234.5), TRUE, "-1.234500e+03"},
      {"text", COleVariant::FromString("東京都 ｶﾅ"), TRUE, "東京都 ｶﾅ"},
      {"empty text", COleVariant::FromString(""), FALSE, ""},
      {"true", COleVariant::FromBool(true), FALSE, "はい"},
      {"false", COleVariant::FromBool(false), FALSE, "いいえ"},
      // Integers of every width print their number in decimal.
      {"byte", COleVariant::FromByte(12), FALSE, "12"},
      {"byte grouped", COleVariant::FromByte(255), TRUE, "255"},
      {"signed byte", i1, FALSE, "-12"},
      {"unsigned short", ui2, FALSE, "65535"},
      {"unsigned long", ui4, TRUE, "4,294,967,295"},
      {"64-bit", i8, FALSE, "-9000000000"},
      {"unsigned 64-bit", ui8, FALSE, "9000000000"},
      {"int", integer, TRUE, "1,234,567"},
      {"unsigned int", uinteger, FALSE, "42"},
      // Types without a text of their own are named.
      {"dispatch", Typed(VT_DISPATCH), FALSE, "VT_DISPATCH"},
      {"error", Typed(VT_ERROR), FALSE, "VT_ERROR"},
      {"clsid", Typed(VT_CLSID), FALSE, "VT_CLSID"},
      {"filetime", Typed(VT_FILETIME), FALSE, "VT_FILETIME"},
      {"lpwstr", Typed(VT_LPWSTR), FALSE, "VT_LPWSTR"},
      {"decimal", Typed(14), FALSE, "ｻﾎﾟｰﾄ外です。"},
      {"beyond the table", Typed(73), FALSE, "ｻﾎﾟｰﾄ外です。"},
      // Arrays and references say what they hold.
      {"long binary", COleVariant::FromBytes({1, 2, 3}), FALSE, "Array of VT_UI1"},
      {"reference", byref, FALSE, "Pointer to VT_I4"},
      {"array of references", arrayRef, FALSE, "Array of Pointer to VT_BSTR"},
      {"array of booleans", arrayBool, FALSE, "Array of VT_BOOL"},
      {"array of an unknown type", arrayUnknownBase, FALSE, "Array of "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLabelTextBox label;
    label.m_bGrouping = c.grouping;
    EXPECT_EQ(label.FormatFieldValue(c.value), c.text);
  }
}

TEST(LabelFormat, BooleansPrintTheLabelsOwnTexts) {
  CLabelTextBox label;
  label.m_strTrue = "済";
  label.m_strFalse = "未";
  EXPECT_EQ(label.FormatFieldValue(COleVariant::FromBool(true)), "済");
  EXPECT_EQ(label.FormatFieldValue(COleVariant::FromBool(false)), "未");
  EXPECT_EQ(label.GetBoolText(5), "済");
  EXPECT_EQ(label.GetBoolText(0), "未");
}

TEST(LabelFormat, DigitGroupingCountsBackFromThePoint) {
  const std::pair<std::string, std::string> cases[] = {
      {"1234567", "1,234,567"},
      {"1234.5", "1,234.5"},
      {"123456", "123,456"},
      {"12", "12"},
      {"", ""},
      {".5", ".5"},
      {"-123456", "-123,456"},
      {"1234.5678", "1,234.5678"},
      {"1.234568e+06", "1.234568e+06"},
  };
  for (const auto& [in, out] : cases) {
    std::string text = in;
    InsertThousandsSeparators(text);
    EXPECT_EQ(text, out) << in;
  }
}

// The yen and pound signs are the full-width characters of the text's code page, whichever option
// asks for them; even options group the digits.
TEST(LabelFormat, CurrencyOptionsPutTheirSymbolInFront) {
  const std::pair<int, std::string> cases[] = {
      {0, "￥ 1,234,567.5"}, {1, "￥ 1234567.5"}, {2, "￥ 1,234,567.5"}, {3, "￥ 1234567.5"},
      {4, "$ 1,234,567.5"},  {5, "$ 1234567.5"},  {6, "￥ 1,234,567.5"}, {7, "￥ 1234567.5"},
      {8, "￡ 1,234,567.5"}, {9, "￡ 1234567.5"}, {10, "1,234,567.5"},   {11, "1234567.5"},
      {-1, "1234567.5"},
  };
  for (const auto& [option, out] : cases) {
    CLabelTextBox label;
    label.m_nCurrency = option;
    std::string text = "1234567.5";
    label.FormatCurrency(text);
    EXPECT_EQ(text, out) << option;
  }
}

TEST(LabelFormat, SerialNumbersFillTheQuotedRunOfThePattern) {
  struct Case {
    const char* pattern;
    int start, step;
    BOOL zeroPad;
    int record;
    std::string text;
  };
  const Case cases[] = {
      {"'#'", 0, 1, TRUE, 12, "2"},  // the default pattern keeps the last digit
      {"'#'", 0, 1, FALSE, 12, "12"},
      {"No.'###'-A", 1, 1, TRUE, 0, "No.001-A"},
      {"No.'###'-A", 1, 1, TRUE, 999, "No.000-A"},  // 1000 cut to its last three characters
      {"No.'###'-A", 1, 1, FALSE, 999, "No.1000-A"},
      {"'####'", 100, 10, TRUE, 3, "0130"},
      {"'###'", 5, -2, TRUE, 4, "0-3"},  // a negative number is padded as it is written
      {"'###'", 5, -2, FALSE, 4, "-3"},
      {"'##' and '##'", 7, 1, TRUE, 0, "07 and 07"},  // every copy of the run
      {"'#-#'", 1, 1, TRUE, 0, "'#-#'"},              // a run holding other characters is not found
      {"No number", 1, 1, TRUE, 0, "No number"},
      {"Open '##", 1, 1, TRUE, 0, "Open '##"},  // no closing apostrophe: no run
      {"''", 3, 1, TRUE, 0, ""},                // an empty run takes an empty number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    CLabelTextBox label;
    label.m_strPattern = c.pattern;
    label.m_nStart = c.start;
    label.m_nStep = c.step;
    label.m_bZeroPad = c.zeroPad;
    EXPECT_EQ(label.FormatSerialNumber(c.record), c.text);
  }
}

}  // namespace
