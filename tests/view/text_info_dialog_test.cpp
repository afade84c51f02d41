// The text information dialog on its own: what it shows for a text (the size of the first
// character in the font unit, the face of the first single-byte character, a face the list does
// not have as the stand-in for "Arial"), and what it writes into a copy (sizes in proportion, the
// face only over a text's single-byte face, fitted places scaled, a text taken off its path when
// its lines change); faces cut to what a character's face field holds; the preview.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework/window_seams.h"
#include "platform/system/profile.h"
#include "tests/text/text_test_util.h"
#include "tests/view/text_info_answer.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "text/text_layout.h"

namespace vtest {
namespace {

constexpr const char* kGothic = "IPAゴシック";
constexpr const char* kMincho = "IPA明朝";

std::string FaceOf(const TextChar& ch) { return Cp932ToUtf8(FaceNameOf(ch)); }

class TextInfoDialog : public ViewTest {
 protected:
  // A text of these characters (each with its own face and size), laid out.
  std::unique_ptr<CObjText> Text(const std::vector<TextChar>& chars) {
    auto t = vel::test::TextOf(chars);
    t->m_anchor = CPoint(10000, 10000);
    t->RegenerateGlyphs(&view->m_screenMapper);
    LayoutTextLines(*t);
    t->RegenerateGlyphs(&view->m_screenMapper);
    return t;
  }
  static TextChar Char(const std::string& utf8, LONG w, LONG h, const char* face = kGothic) {
    return vel::test::MakeChar(utf8, w, h, face);
  }
  // Opens the dialog on the text, answers it and, after OK, applies it to a copy.
  std::unique_ptr<CObjText> Applied(CObjText* pText, TextInfoAnswer& answer) {
    CCharInfoDlg dlg;
    dlg.m_pView = view;
    dlg.m_pText = pText;
    vel::DialogHook hook(CCharInfoDlg::IDD, [&](CWnd* d) { answer(d); });
    if (dlg.DoModal() != IDOK) return nullptr;
    std::unique_ptr<CObjText> copy(static_cast<CObjText*>(pText->Clone(nullptr, TRUE)));
    EXPECT_TRUE(dlg.ApplyToText(copy.get()));
    return copy;
  }
};

TEST_F(TextInfoDialog, TheSizeShowsTheFirstCharacterInTheFontUnitWithTrailingZerosCut) {
  const struct {
    int fontUnit;
    LONG height;
    const char* shown;
    const char* unit;
  } cases[] = {
      {0, 5000, "5.0", "mm"},       {0, 12345, "12.345", "mm"},    {0, 500, "0.5", "mm"},
      {2, 3528, "10.001", "point"}, {2, 10583, "29.999", "point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fontUnit << " " << c.height);
    WriteProfileInt("SetUp Setion", "FontUnit", c.fontUnit);
    auto text = Text({Char("A", c.height, c.height), Char("b", 7000, 7000)});
    TextInfoAnswer answer;
    answer.ok = false;
    EXPECT_EQ(Applied(text.get(), answer), nullptr);
    EXPECT_EQ(answer.size, c.shown);
    EXPECT_EQ(answer.unitName, c.unit);
  }
}

TEST_F(TextInfoDialog, ANewSizeScalesEachCharacterInProportionAndMovesAFittedTextsCharacters) {
  const struct {
    std::vector<TextChar> chars;
    BOOL fitted;
    const char* size;  // typed; null leaves the size as shown
    std::vector<SIZE> expected;
    std::vector<POINT> expectedFittedPlaces;  // for a fitted text
  } cases[] = {
      // Only the gaps change: sizes stay.
      {{Char("A", 4000, 5000), Char("b", 5000, 5000)}, FALSE, nullptr, {{4000, 5000}, {5000, 5000}}, {}},
      {{Char("A", 4000, 5000), Char("b", 5000, 5000)}, FALSE, "10", {{8000, 10000}, {10000, 10000}}, {}},
      {{Char("A", 4000, 5000), Char("b", 3000, 2500)}, FALSE, "7.5", {{6000, 7500}, {9000, 7500}}, {}},
      {{Char("A", 4000, 5000), Char("b", 5000, 5000)},
       TRUE,
       "10",
       {{8000, 10000}, {10000, 10000}},
       {{2000, 3000}, {14000, 4000}}},
      // A first character without height gives no ratio: the fitted places stay; a character
      // without height becomes square.
      {{Char("A", 3000, 0), Char("b", 4000, 5000)},
       TRUE,
       "10",
       {{10000, 10000}, {8000, 10000}},
       {{1000, 1500}, {7000, 2000}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.size ? c.size : "-") << " fitted " << c.fitted);
    auto text = Text(c.chars);
    if (c.fitted) {
      text->m_bFitted = TRUE;
      text->CharAt(0).x = 1000, text->CharAt(0).y = 1500;
      text->CharAt(1).x = 7000, text->CharAt(1).y = 2000;
    }
    TextInfoAnswer answer;
    answer.newCharGap = "30";
    if (c.size) answer.newSize = c.size;
    auto copy = Applied(text.get(), answer);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_charGap, 30);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const TextChar& ch = copy->CharAt(static_cast<int>(i));
      EXPECT_EQ(ch.width, c.expected[i].cx) << i;
      EXPECT_EQ(ch.height, c.expected[i].cy) << i;
      EXPECT_EQ(FaceOf(ch), kGothic) << i;
      if (c.fitted) {
        EXPECT_EQ(ch.x, c.expectedFittedPlaces[i].x) << i;
        EXPECT_EQ(ch.y, c.expectedFittedPlaces[i].y) << i;
      }
    }
    // A plain text is laid out again at its new size: the second character follows the first.
    if (!c.fitted) {
      EXPECT_GE(copy->CharAt(1).x, copy->CharAt(0).x + copy->CharAt(0).width / 2);
    }
  }
}

TEST_F(TextInfoDialog, AResizedPlainTextStandsWhereItsLayoutPutsItAndItsGlyphsAreThoseOfThatPlace) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical);
    auto text = Text({Char("A", 4000, 5000), Char("あ", 5000, 5000), Char("\n", 5000, 5000),
                      Char("b", 5000, 5000), Char("字", 5000, 5000)});
    text->m_bVertical = vertical ? TRUE : FALSE;
    LayoutTextLines(*text);
    text->RegenerateGlyphs(&view->m_screenMapper);
    TextInfoAnswer answer;
    answer.newSize = "8.25";
    answer.newFace = kMincho;
    answer.newLineGap = "40";
    auto copy = Applied(text.get(), answer);
    ASSERT_NE(copy, nullptr);
    // Placing every character where the layout puts it and regenerating changes nothing more.
    std::unique_ptr<CObjText> again(static_cast<CObjText*>(copy->Clone(nullptr, TRUE)));
    again->RegenerateGlyphs(&view->m_screenMapper);
    for (int i = 0; i < again->m_charCount; ++i) {
      TextChar& ch = again->CharAt(i);
      POINT at{ch.x, ch.y};
      GetCharPosition(*again, i, &at);
      ch.x = at.x;
      ch.y = at.y;
    }
    again->RegenerateGlyphs(&view->m_screenMapper);
    for (int i = 0; i < copy->m_charCount; ++i) {
      const TextChar& a = copy->CharAt(i);
      const TextChar& b = again->CharAt(i);
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << i;
    }
    EXPECT_EQ(copy->m_position, again->m_position);
    EXPECT_EQ(copy->m_frame, again->m_frame);
    EXPECT_EQ(copy->CharAt(1).height, 8250);
  }
}

TEST_F(TextInfoDialog, TheFaceShownIsTheFirstSingleByteCharactersAndOnlyASingleByteFaceIsReplaced) {
  program->main->m_wndTextBar.SelectFace(kMincho);
  const struct {
    std::vector<TextChar> chars;
    const char* shown;
    const char* chosen;
    std::vector<const char*> expected;
  } cases[] = {
      {{Char("A", 5000, 5000), Char("b", 5000, 5000)}, kGothic, kMincho, {kMincho, kMincho}},
      // Double-byte characters only: the tool bar's face shows, and every face stays.
      {{Char("あ", 5000, 5000), Char("い", 5000, 5000)}, kMincho, "IPA Pゴシック", {kGothic, kGothic}},
      // The first single-byte character's face decides; then every character takes the face.
      {{Char("あ", 5000, 5000, kMincho), Char("A", 5000, 5000, kGothic)},
       kGothic,
       "IPA P明朝",
       {"IPA P明朝", "IPA P明朝"}},
      // Half-width katakana are single-byte characters of the code page.
      {{Char("ｶ", 5000, 5000), Char("ﾅ", 5000, 5000)}, kGothic, kMincho, {kMincho, kMincho}},
      // The same face changes nothing.
      {{Char("あ", 5000, 5000, kMincho), Char("A", 5000, 5000)}, kGothic, kGothic, {kMincho, kGothic}},
      // A face the list has no entry for shows as the stand-in for "Arial".
      {{Char("A", 5000, 5000, "No Such Face"), Char("b", 5000, 5000, "No Such Face")},
       "IPA Pゴシック",
       nullptr,
       {"IPA Pゴシック", "IPA Pゴシック"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << FaceOf(c.chars[0]) << " " << (c.chosen ? c.chosen : "-"));
    auto text = Text(c.chars);
    TextInfoAnswer answer;
    if (c.chosen) answer.newFace = c.chosen;
    auto copy = Applied(text.get(), answer);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(answer.face, c.shown);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(FaceOf(copy->CharAt(static_cast<int>(i))), c.expected[i]) << i;
      EXPECT_EQ(copy->CharAt(static_cast<int>(i)).fontNo, 0) << i;
    }
  }
}

TEST_F(TextInfoDialog, AFaceIsCutToThirtyOneBytesOfTheCodePageAtACharacterBoundary) {
  // Sixteen double-byte characters are 32 bytes: one more than the field holds with its zero.
  const std::string longFace = "長い名前の書体長い名前の書体長い";
  ASSERT_EQ(Utf8ToCp932(longFace).size(), 32u);
  EXPECT_EQ(CCharInfoDlg::LimitFaceName(longFace), "長い名前の書体長い名前の書体長");
  EXPECT_EQ(CCharInfoDlg::LimitFaceName("A" + longFace), "A長い名前の書体長い名前の書体長");
  EXPECT_EQ(CCharInfoDlg::LimitFaceName(kGothic), kGothic);

  auto text = Text({Char("A", 5000, 5000), Char("b", 5000, 5000)});
  auto* box = new CTextBox;
  box->m_height = 5000;
  std::unique_ptr<CTextBox> boxCopy(box);
  CCharInfoDlg dlg;
  dlg.m_pView = view;
  dlg.m_pText = text.get();
  vel::DialogHook hook(CCharInfoDlg::IDD, [&](CWnd* w) {
    auto* list = static_cast<CComboBox*>(w->GetDlgItem(CCharInfoDlg::IDC_FACE));
    list->SetCurSel(list->AddString(("A" + longFace).c_str()));
    static_cast<CButton*>(w->GetDlgItem(IDOK))->Click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strFace, "A長い名前の書体長い名前の書体長");
  EXPECT_EQ(Utf8ToCp932(dlg.m_strFace).size(), 31u);
  std::unique_ptr<CObjText> copy(static_cast<CObjText*>(text->Clone(nullptr, TRUE)));
  dlg.ApplyToText(copy.get());
  EXPECT_EQ(FaceOf(copy->CharAt(0)), dlg.m_strFace);
  EXPECT_TRUE(dlg.ApplyToTextBox(boxCopy.get()));
  EXPECT_EQ(boxCopy->FaceUtf8(), dlg.m_strFace);
  EXPECT_FALSE(dlg.ApplyToTextBox(nullptr));
}

TEST_F(TextInfoDialog, AnotherAlignmentOrDirectionTakesATextOffItsPathAndFrameAndLaysItOut) {
  for (const bool direction : {false, true}) {
    SCOPED_TRACE(direction ? "direction" : "alignment");
    auto text = Text({Char("A", 5000, 5000), Char("b", 5000, 5000), Char("c", 5000, 5000)});
    const PolyNode nodes[2] = {{0x41, 0, 0}, {0x21, 50000, 0}};
    text->m_pPath = std::make_unique<CObjPoly>(nodes, 2);
    text->m_bOnPath = TRUE;
    text->m_bFitted = TRUE;
    for (int i = 0; i < 3; ++i) text->CharAt(i).angle = 30, text->CharAt(i).y = 9000 * i;
    TextInfoAnswer answer;
    if (direction)
      answer.newDirection = 1;
    else
      answer.newAlignment = 2;
    auto copy = Applied(text.get(), answer);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->m_bOnPath);
    EXPECT_FALSE(copy->m_pPath);
    EXPECT_FALSE(copy->m_bFitted);
    EXPECT_EQ(copy->m_bVertical, direction ? TRUE : FALSE);
    EXPECT_EQ(copy->m_alignment, direction ? 0 : 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(copy->CharAt(i).angle, 0) << i;
    // Laid out as a line: along x horizontally, along y vertically.
    if (direction)
      EXPECT_EQ(copy->CharAt(1).x, copy->CharAt(0).x);
    else
      EXPECT_EQ(copy->CharAt(1).y, copy->CharAt(0).y);
    // The text it was copied from keeps its path.
    EXPECT_TRUE(text->m_pPath);
  }
}

TEST_F(TextInfoDialog, TheFaceListTakesTheJapaneseListsPlaceAndTheSpinsTakeTheirEdits) {
  auto text = Text({Char("A", 5000, 5000)});
  CCharInfoDlg dlg;
  dlg.m_pView = view;
  dlg.m_pText = text.get();
  vel::DialogHook hook(CCharInfoDlg::IDD, [&](CWnd* w) {
    EXPECT_EQ(w->GetWindowText(), "ﾃｷｽﾄ情報");
    EXPECT_FALSE(w->GetDlgItem(CCharInfoDlg::IDC_JAPANESE_LABEL)->IsWindowVisible());
    EXPECT_FALSE(w->GetDlgItem(CCharInfoDlg::IDC_JAPANESE_FACE)->IsWindowVisible());
    auto topLeft = [&](UINT id) {
      CRect rc;
      w->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rc);
      w->ScreenToClient(&rc);
      return rc.TopLeft();
    };
    EXPECT_EQ(topLeft(CCharInfoDlg::IDC_FACE), topLeft(CCharInfoDlg::IDC_JAPANESE_FACE));
    EXPECT_EQ(topLeft(CCharInfoDlg::IDC_FACE_LABEL), topLeft(CCharInfoDlg::IDC_JAPANESE_LABEL));
    // The list is a field of one row, whatever list of the bars was made last.
    CRect field;
    w->GetDlgItem(CCharInfoDlg::IDC_FACE)->GetWindowRect(&field);
    EXPECT_LT(field.Height(), 40);
    const struct {
      UINT spin;
      UINT edit;
      int low, high;
    } spins[] = {{CCharInfoDlg::IDC_SIZE_SPIN, CCharInfoDlg::IDC_SIZE, 1, 10000},
                 {CCharInfoDlg::IDC_CHAR_GAP_SPIN, CCharInfoDlg::IDC_CHAR_GAP, -1000, 1000},
                 {CCharInfoDlg::IDC_LINE_GAP_SPIN, CCharInfoDlg::IDC_LINE_GAP, -1000, 1000}};
    for (const auto& s : spins) {
      auto* spin = static_cast<CSpinButtonCtrl*>(w->GetDlgItem(static_cast<int>(s.spin)));
      int low = 0, high = 0;
      spin->GetRange(low, high);
      EXPECT_EQ(low, s.low) << s.spin;
      EXPECT_EQ(high, s.high) << s.spin;
      EXPECT_EQ(spin->GetBuddy(), w->GetDlgItem(static_cast<int>(s.edit))) << s.spin;
    }
    EXPECT_EQ(static_cast<CSpinButtonCtrl*>(w->GetDlgItem(CCharInfoDlg::IDC_SIZE_SPIN))->GetPos(), 5);
    static_cast<CButton*>(w->GetDlgItem(IDCANCEL))->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(TextInfoDialog, ThePreviewDrawsTheSampleInTheFaceAndShrinksALongSampleToItsWidth) {
  CCharInfoDlg dlg;
  dlg.m_pView = view;
  // The columns and rows of the preview that hold ink.
  struct Ink {
    int right = -1, bottom = -1, pixels = 0;
  };
  auto inkOf = [](CWnd* preview) {
    vel::PresentNow(preview);
    CRect rc;
    preview->GetClientRect(&rc);
    Ink ink;
    for (int y = 0; y < rc.Height(); ++y)
      for (int x = 0; x < rc.Width(); ++x)
        if (vel::GetBackImagePixel(preview, x, y) != RGB(255, 255, 255)) {
          ++ink.pixels;
          ink.right = std::max(ink.right, x);
          ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
  };
  Ink shortInk, longInk;
  int width = 0, height = 0;
  vel::DialogHook hook(CCharInfoDlg::IDD, [&](CWnd* w) {
    CWnd* preview = w->GetDlgItem(CCharInfoDlg::IDC_PREVIEW);
    CRect rc;
    preview->GetClientRect(&rc);
    width = rc.Width();
    height = rc.Height();
    w->GetDlgItem(CCharInfoDlg::IDC_SAMPLE)->SetWindowText("Ag");
    shortInk = inkOf(preview);
    w->GetDlgItem(CCharInfoDlg::IDC_SAMPLE)->SetWindowText(std::string(60, 'W'));
    longInk = inkOf(preview);
    static_cast<CButton*>(w->GetDlgItem(IDCANCEL))->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_GT(shortInk.pixels, 0);
  EXPECT_GT(shortInk.bottom, height / 2);  // drawn as high as the button
  EXPECT_GT(longInk.pixels, 0);
  EXPECT_LT(longInk.right, width - 1);    // the whole sample fits
  EXPECT_LT(longInk.bottom, height / 2);  // at a smaller height
}

}  // namespace
}  // namespace vtest
