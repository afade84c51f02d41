/*
 * Treats the gradation style file as a run of 256-byte records: styles are saved, found by name,
 * listed and deleted, and the file's length and raw bytes are compared with hand-built records.
 * The fixture removes the file at the path the routines themselves use, before and after each
 * test, so a test starts without one. Styles are told apart by their angle, which serves as a
 * marker.
 */
#include "model/grad_style.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/framework/message_box.h"
#include "platform/framework/messages.h"
#include "tests/common/test_env.h"

namespace fs = std::filesystem;

namespace {

class GradStyleFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove(GradStyleFilePath());
    fs::create_directories(fs::path(GradStyleFilePath()).parent_path());
  }
  void TearDown() override { fs::remove(GradStyleFilePath()); }

  static GradationRecord Style(int marker) {
    GradationRecord g = DefaultGradation();
    g.angle = marker;
    return g;
  }
  static uintmax_t Length() { return fs::file_size(GradStyleFilePath()); }
  static std::string Bytes() { return vel::test::ReadFileBytes(GradStyleFilePath()); }
  // Builds one record byte by byte: the name at 0, the gradation at 41, zeros elsewhere. A name
  // must stay within 32 bytes here to keep its NUL.
  static std::string Record(const std::string& name, int marker) {
    std::string r(256, '\0');
    r.replace(0, name.size(), name);
    const GradationRecord g = Style(marker);
    std::memcpy(r.data() + 41, &g, sizeof g);
    return r;
  }
};

}  // namespace

TEST_F(GradStyleFile, SaveLoadListAndRewriteInPlace) {
  ASSERT_EQ(SaveGradStyle("RecentStyle", "", Style(1)), 1);
  EXPECT_EQ(Length(), 256u);
  ASSERT_EQ(SaveGradStyle("夕焼け", "", Style(2)), 1);
  // The third save reuses the first record: two names give 2 * 256 = 512 bytes, not 768.
  ASSERT_EQ(SaveGradStyle("RecentStyle", "", Style(3)), 1);
  EXPECT_EQ(Length(), 512u);

  GradationRecord back{};
  ASSERT_EQ(LoadGradStyle("RecentStyle", &back), 1);
  EXPECT_EQ(back.angle, 3);
  EXPECT_EQ(back.stops[0].colour, 0xFF0000);
  ASSERT_EQ(LoadGradStyle("夕焼け", &back), 1);
  EXPECT_EQ(back.angle, 2);
  EXPECT_EQ(LoadGradStyle("recentstyle", &back), 0);  // names are case-sensitive

  // The stale entry shows that the list is emptied before it is filled.
  std::vector<std::string> names{"old"};
  ASSERT_EQ(FillGradStyleList(names), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"RecentStyle", "夕焼け"}));
  // Names are stored in the file's code page at offset 0, the record at 41.
  EXPECT_EQ(Bytes().substr(256, 6), "\x97\x5B\x8F\xC4\x82\xAF");
}

TEST_F(GradStyleFile, DeleteRemovesEveryRecordOfTheName) {
  vel::test::WriteFileBytes(GradStyleFilePath(), Record("a", 1) + Record("b", 2) + Record("a", 3));
  const std::string before = Bytes();
  // A name that is not found still returns 1 and leaves the bytes alone. Deleting "a" then takes
  // out both its records, and "b" moves up to offset 0.
  EXPECT_EQ(DeleteGradStyle("zzz"), 1);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(DeleteGradStyle("a"), 1);
  EXPECT_EQ(Bytes(), Record("b", 2));
}

TEST_F(GradStyleFile, AFullFileReplacesTheLastRecord) {
  std::string full;
  for (int i = 0; i < 128; ++i) full += Record("s" + std::to_string(i), i);
  vel::test::WriteFileBytes(GradStyleFilePath(), full);
  // With 128 records the file is at its limit, so the new style takes the place of s127 and the
  // length stays at 32768.
  ASSERT_EQ(SaveGradStyle("new", "", Style(999)), 1);
  EXPECT_EQ(Length(), 128u * 256);
  GradationRecord back{};
  EXPECT_EQ(LoadGradStyle("s127", &back), 0);
  ASSERT_EQ(LoadGradStyle("new", &back), 1);
  EXPECT_EQ(back.angle, 999);
}

TEST_F(GradStyleFile, DamagedFilesAreReadSafely) {
  // A trailing partial record, a name without its NUL, and far more than 128 records.
  std::string bytes = Record("ok", 5);
  // The name field covers bytes 0 to 32, so this unterminated name is read as 33 letters and no
  // further.
  bytes += std::string(256, 'A');
  bytes += std::string(100, 'B');
  vel::test::WriteFileBytes(GradStyleFilePath(), bytes);
  std::vector<std::string> names;
  ASSERT_EQ(FillGradStyleList(names), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"ok", std::string(33, 'A')}));
  EXPECT_EQ(DeleteGradStyle("ok"), 1);
  EXPECT_EQ(Length(), 256u);  // the partial record is dropped with the rewrite

  std::string many;
  // Records sharing a name are listed one by one, not merged, and the list stops at 128 of the
  // 300.
  for (int i = 0; i < 300; ++i) many += Record("x", i);
  vel::test::WriteFileBytes(GradStyleFilePath(), many);
  ASSERT_EQ(FillGradStyleList(names), 1);
  EXPECT_EQ(names.size(), 128u);
}

TEST_F(GradStyleFile, LongNamesAreCutAtACharacterBoundary) {
  const std::string name = "ａ" + std::string(40, 'b');  // 2 + 40 bytes in the file's code page
  // The name keeps 32 bytes, the two-byte letter and 30 of the b's, with the NUL at 32. The second
  // text has 8 bytes from 33: seven letters and a NUL. Loading by the full name still finds the
  // shortened one.
  ASSERT_EQ(SaveGradStyle(name, "too long second text", Style(4)), 1);
  const std::string bytes = Bytes();
  EXPECT_EQ(bytes[32], '\0');
  EXPECT_EQ(bytes.substr(33, 8), std::string("too lon") + '\0');
  GradationRecord back{};
  EXPECT_EQ(LoadGradStyle(name, &back), 1);
  EXPECT_EQ(back.angle, 4);
}

TEST_F(GradStyleFile, AMissingFileIsReported) {
  // One scripted answer for each of the two expected message boxes.
  vel::MessageBoxScript script({IDOK, IDOK});
  GradationRecord back{};
  EXPECT_EQ(LoadGradStyle("x", &back), 0);
  EXPECT_EQ(DeleteGradStyle("x"), 0);
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].text, "ｸﾞﾗﾃﾞｰｼｮﾝﾌｧｲﾙが開けません。");
  EXPECT_EQ(script.Shown()[1].text, "ｸﾞﾗﾃﾞｰｼｮﾝｽﾀｲﾙが削除できません。");
}
