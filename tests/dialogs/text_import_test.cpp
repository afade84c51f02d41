// Text files imported into a drawing: one text object whose lines are the file's lines, in UTF-8
// or CP932 files alike (half-width katakana and kanji kept, tabs and broken bytes left out, long
// lines in pieces broken between characters, at most 999 lines), and files that cannot be read
// telling so while the document stays as it was.
#include "dialogs/exchange/text_import.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "platform/base/codec.h"
#include "platform/framework/message_box.h"
#include "shell/main_frame.h"
#include "tests/common/running_app.h"
#include "tests/model/model_test_util.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

using vel::test::ReadFileBytes;
using vel::test::WriteFileBytes;

// The text's character codes as bytes, every line feed as "\n".
std::string Codes(const CObjText& text) {
  std::string s;
  for (int i = 0; i < text.m_charCount; ++i) {
    const TextChar& c = text.CharAt(i);
    s += static_cast<char>(c.code[0]);
    if (IsLeadByte(c.code[0])) s += static_cast<char>(c.code[1]);
  }
  return s;
}

// A fixture text of many lines: Japanese words, half-width katakana, tabs between fields, and
// every tenth line 450 bytes long in CP932 with a double-byte character at bytes 399 and 400.
std::string FixtureUtf8(int lines) {
  std::string s;
  for (int i = 1; i <= lines; ++i) {
    std::string line = "行" + std::to_string(i) + "\tｶﾀｶﾅ\t漢字 表示";
    if (i % 10 == 0) {
      const std::string held = Utf8ToCp932(line);
      line += std::string(398 - held.size(), 'x') + "あ" + std::string(50, 'x');
    }
    s += line + "\r\n";
  }
  return s;
}

class TextImport : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto path = folders.Root() / "import.vrd";
    stest::WriteDrawing(path, 1);
    run = std::make_unique<stest::RunningApp>(std::vector<std::string>{path.string()});
    ASSERT_TRUE(run->started);
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    ASSERT_EQ(doc->GetObjects()->size(), 1u);
  }
  void TearDown() override { run.reset(); }

  std::string File(const std::string& name, const std::string& bytes) {
    const auto path = folders.Root() / name;
    WriteFileBytes(path, bytes);
    return path.string();
  }
  // Imports the bytes; the text object it added, or null when nothing was added.
  CObjText* Import(const std::string& bytes) {
    const size_t before = doc->GetObjects()->size();
    ImportTextFile(File("in.txt", bytes), view);
    if (doc->GetObjects()->size() == before) return nullptr;
    EXPECT_EQ(doc->GetObjects()->size(), before + 1);
    return dynamic_cast<CObjText*>(doc->GetObjects()->back());
  }
  std::string Archive() { return vel::test::StoreBytes(*doc, doc); }

  stest::ProgramFolders folders;
  std::unique_ptr<stest::RunningApp> run;
  CDrawView* view = nullptr;
  CDrawDoc* doc = nullptr;
};

TEST_F(TextImport, EveryLineBecomesALineOfTheTextInEitherCodePage) {
  const std::string a450(450, 'a');
  const std::string a399(399, 'a');
  const std::string a398(398, 'a');
  struct Case {
    const char* what;
    std::string file;
    std::string codes;
  } cases[] = {
      {"lines, an empty one among them", "AB\n\nC", "AB\n\nC\n"},
      {"CR LF ends a line as LF does", "AB\r\nC\r\n", "AB\nC\n"},
      {"a tab disappears, spaces stay", "A\tB\n   \n", "AB\n   \n"},
      {"only line feeds", "\n\n", "\n\n"},
      {"a lead byte ending the line is dropped", "X\x82\nY", "X\nY\n"},
      {"a 450-byte line is two lines", a450, a399 + "\n" + std::string(51, 'a') + "\n"},
      {"a 399-byte line is one line", a399 + "\n" + "b", a399 + "\nb\n"},
      {"a piece never parts a double-byte character", a398 + "あい", a398 + "\n\x82\xA0\x82\xA2\n"},
      {"UTF-8 half-width katakana are single characters", "ｱｲｳ", "\xB1\xB2\xB3\n"},
      {"CP932 half-width katakana stay single characters", "\xB1\xB2\xDF", "\xB1\xB2\xDF\n"},
      {"UTF-8 kanji", "漢字", "\x8A\xBF\x8E\x9A\n"},
      {"CP932 kanji", "\x8A\xBF\x8E\x9A", "\x8A\xBF\x8E\x9A\n"},
      {"a trail byte that is a backslash", "\x95\x5C", "\x95\x5C\n"},
      {"what CP932 cannot hold is a question mark", "é😀x", "??x\n"},
      {"a byte-order mark is left out",
       "\xEF\xBB\xBF"
       "AB",
       "AB\n"},
      {"invalid UTF-8 reads as CP932, its broken bytes left out",
       "caf\xE9\n\x80\xA0\xFD"
       "A",
       "caf\nA\n"},
      {"an unassigned double-byte code is left out",
       "A\x85\x40"
       "B",
       "AB\n"},
  };
  for (const Case& c : cases) {
    CObjText* pText = Import(c.file);
    ASSERT_NE(pText, nullptr) << c.what;
    EXPECT_EQ(Codes(*pText), c.codes) << c.what;
  }
}

TEST_F(TextImport, TheTextTakesTheCurrentColoursAndDirectionAndBecomesTheSelectionAlone) {
  CMainFrame* pFrame = run->Frame();
  ASSERT_NE(pFrame, nullptr);
  for (const bool vertical : {false, true}) {
    view->m_nTextDirection = vertical ? 0 : 1;
    CObjText* pFirst = Import("First\n");
    CObjText* pSecond = Import("Second\nline\n");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(Codes(*pFirst), "First\n");
    EXPECT_EQ(Codes(*pSecond), "Second\nline\n");
    ASSERT_EQ(view->m_selection.size(), 1u);
    EXPECT_EQ(view->m_selection.front(), pSecond);
    EXPECT_EQ(pSecond->m_bVertical != FALSE, vertical);
    EXPECT_EQ(pSecond->m_charGap, 7);
    EXPECT_EQ(pSecond->m_lineGap, 10);
    EXPECT_EQ(pSecond->m_alignment, 0);
    EXPECT_TRUE(pSecond->m_bPen);
    EXPECT_EQ(pSecond->m_logpen.lopnColor, pFrame->GetCurrentLineColor());
    EXPECT_EQ(pSecond->m_logbrush.lbColor, pFrame->GetCurrentFillColor());
    EXPECT_EQ(pSecond->m_bBrush != FALSE, !pFrame->GetNoFill());
    // Laid out: the lines have a size on the page.
    EXPECT_GT(pSecond->m_position.Width(), 0);
    EXPECT_GT(pSecond->m_position.Height(), 0);
  }
}

TEST_F(TextImport, UTF8AndCP932FixturesGiveTheSameTextOfAtMost999Lines) {
  const std::string utf8 = FixtureUtf8(1200);
  const std::string cp932 = Utf8ToCp932(utf8);
  ASSERT_FALSE(IsValidUtf8(cp932));
  // 1,200 lines of which 120 come in two pieces: the first 999 pieces are read.
  CTextLineFile lines;
  ASSERT_TRUE(lines.Load(File("fixture.txt", cp932)));
  EXPECT_EQ(lines.GetLineCount(), 999);
  const std::string* pLast = lines.GetLine(998);
  ASSERT_NE(pLast, nullptr);
  EXPECT_EQ(*pLast, Utf8ToCp932("行909\tｶﾀｶﾅ\t漢字 表示"));
  EXPECT_EQ(lines.GetLine(999), nullptr);
  const std::string* pLong = lines.GetLine(9);  // line 10, its first piece
  ASSERT_NE(pLong, nullptr);
  EXPECT_EQ(pLong->size(), 398u);  // the double-byte character at 399 starts the next piece
  ASSERT_NE(lines.GetLine(10), nullptr);
  EXPECT_EQ(*lines.GetLine(10), "\x82\xA0" + std::string(50, 'x'));

  CObjText* pFromUtf8 = Import(utf8);
  CObjText* pFromCp932 = Import(cp932);
  ASSERT_NE(pFromUtf8, nullptr);
  ASSERT_NE(pFromCp932, nullptr);
  const std::string codes = Codes(*pFromCp932);
  EXPECT_EQ(Codes(*pFromUtf8), codes);
  // Half-width katakana four single characters, the tabs gone.
  EXPECT_EQ(codes.substr(0, 20),
            "\x8D\x73"
            "1\xB6\xC0\xB6\xC5\x8A\xBF\x8E\x9A \x95\x5C\x8E\xA6\n\x8D\x73"
            "2");
  // As many characters as a text holds.
  EXPECT_EQ(pFromCp932->m_charCount, kMaxTextChars);
}

TEST_F(TextImport, AFullTextKeepsTheLinesThatFitted) {
  // 999 lines of 100 characters are more than a text holds.
  std::string s;
  for (int i = 0; i < 999; ++i) s += std::string(100, static_cast<char>('A' + i % 26)) + "\n";
  CObjText* pText = Import(s);
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(pText->m_charCount, kMaxTextChars);
  EXPECT_EQ(Codes(*pText).substr(0, 102), std::string(100, 'A') + "\nB");
}

TEST_F(TextImport, AFileThatCannotBeReadSaysSoAndAnEmptyOneAddsNothing) {
  const std::string before = Archive();
  const std::vector<CDrawObj*> selection(view->m_selection.begin(), view->m_selection.end());
  struct Case {
    const char* what;
    std::string path;
    size_t messages;
  } cases[] = {
      {"a missing file", (folders.Root() / "missing.txt").string(), 1},
      {"a folder", folders.Root().string(), 1},
      {"an empty file", File("empty.txt", ""), 0},
  };
  for (const Case& c : cases) {
    vel::MessageBoxScript script({IDOK});
    ImportTextFile(c.path, view);
    ASSERT_EQ(script.Shown().size(), c.messages) << c.what;
    if (c.messages) {
      EXPECT_EQ(script.Shown()[0].text, "ﾌｧｲﾙが見つかりません。") << c.what;
      EXPECT_EQ(script.Shown()[0].type & 0xF, static_cast<UINT>(MB_OK)) << c.what;
    }
    EXPECT_EQ(Archive(), before) << c.what;
    EXPECT_EQ(std::vector<CDrawObj*>(view->m_selection.begin(), view->m_selection.end()), selection)
        << c.what;
  }
}

TEST_F(TextImport, BrokenAndHugeFilesGiveWhatTheirBytesHoldAndNoMore) {
  struct Case {
    const char* what;
    std::string file;
    std::string codes;
  } cases[] = {
      {"a lone lead byte at the end of the file", "AB\n\x81", "AB\n\n"},
      {"a lone UTF-8 lead byte at the end", "AB\xE3", "AB\n"},
      {"a control byte and DEL",
       "A\x01\x7F"
       "B",
       "AB\n"},
      {"a NUL byte inside a line", std::string("A\0B", 3), "AB\n"},
  };
  for (const Case& c : cases) {
    vel::MessageBoxScript script;
    CObjText* pText = Import(c.file);
    ASSERT_NE(pText, nullptr) << c.what;
    EXPECT_EQ(Codes(*pText), c.codes) << c.what;
    EXPECT_TRUE(script.Shown().empty()) << c.what;
  }
  // 6 MiB in one line: read up to the pieces the text takes, the rest never.
  CTextLineFile lines;
  ASSERT_TRUE(lines.Load(File("huge.txt", std::string(6 << 20, 'z'))));
  EXPECT_EQ(lines.GetLineCount(), 999);
  // A file cut at the read limit inside a UTF-8 character stays UTF-8.
  std::string cut;
  while (cut.size() < kTextReadLimitBytes) cut += "あいう\n";
  lines.ReadLinesFrom(cut.substr(0, kTextReadLimitBytes + 2));
  ASSERT_NE(lines.GetLine(0), nullptr);
  EXPECT_EQ(*lines.GetLine(0), "\x82\xA0\x82\xA2\x82\xA4");
}

}  // namespace
