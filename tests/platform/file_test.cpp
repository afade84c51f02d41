/*
 * Checks the file classes on disk and in memory: positions, lengths, open modes, locks, line ends
 * and error causes. The disk tests each work in a temporary folder of their own and mostly compare
 * the raw bytes through ReadFileBytes or WriteFileBytes, so a mistake in a class's writing cannot
 * be hidden by the same mistake in its reading. Where a file is read back by that route, the
 * writing object is closed or destroyed first. The memory tests go through the same Write, Seek
 * and Read calls and take the result out with Detach.
 */
#include "platform/archive/file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/archive/mem_file.h"
#include "platform/archive/stdio_file.h"
#include "tests/common/test_env.h"

namespace {

using vel::test::ReadFileBytes;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

// A Windows-style spelling of a path: every separator a backslash.
std::string Backslashed(const std::filesystem::path& p) {
  std::string s = p.string();
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

TEST(CFile, WritesReadsSeeksAndSizes) {
  TempDir dir;
  const std::string path = Backslashed(dir / "data.bin");
  {
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetPosition(), 11u);
    EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
    // Overwrites bytes 6 to 10 in place, so the length stays 11 until SetLength pads it to 20 with
    // nine zero bytes.
    f.Write("WORLD", 5);
    f.SetLength(20);
    EXPECT_EQ(f.GetLength(), 20u);
    EXPECT_EQ(f.GetFilePath(), path);
    EXPECT_EQ(f.GetFileName(), "data.bin");
    f.Close();
    EXPECT_FALSE(f.IsOpen());
  }
  EXPECT_EQ(ReadFileBytes(dir / "data.bin"), std::string("hello WORLD") + std::string(9, '\0'));

  CFile f;
  // modeNoTruncate makes modeCreate keep an existing file's contents.
  ASSERT_TRUE(f.Open(path, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate));
  EXPECT_EQ(f.GetLength(), 20u);  // not truncated
  char buf[32];
  EXPECT_EQ(f.SeekToEnd(), 20u);
  // Reading at the end returns 0 and does not throw.
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  // 20 - 14 = 6, the start of "WORLD".
  f.Seek(-14, CFile::end);
  EXPECT_EQ(f.Read(buf, 5), 5u);
  EXPECT_EQ(std::string(buf, 5), "WORLD");
  f.SeekToBegin();
  EXPECT_EQ(f.Read(buf, sizeof buf), 20u);  // short only at the end
  try {
    // A target before the start of the file throws. Without that, FAIL() would end the test.
    f.Seek(-1, CFile::begin);
    FAIL();
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::badSeek);
  }
}

TEST(CFile, OpenFailuresCarryTheirCause) {
  TempDir dir;
  WriteFileBytes(dir / "plain", "x");
  struct Case {
    std::string path;
    UINT flags;
    // A missing parent folder counts as fileNotFound, like a missing file; badPath is for a path
    // that runs through a plain file.
    int cause;
  } cases[] = {
      {(dir / "missing.vrd").string(), CFile::modeRead, CFileException::fileNotFound},
      {(dir / "no" / "such.vrd").string(), CFile::modeCreate | CFile::modeWrite,
       CFileException::fileNotFound},
      {(dir / "plain" / "x").string(), CFile::modeRead, CFileException::badPath},
      {dir.str(), CFile::modeRead, CFileException::accessDenied},  // a folder is no file
      {dir.str(), CFile::modeReadWrite, CFileException::accessDenied},
  };
  for (const auto& c : cases) {
    CFile f;
    CFileException e;
    // Open reports failure by its return value and fills in e, whereas the constructor below has
    // no result to return and throws.
    EXPECT_FALSE(f.Open(c.path, c.flags, &e)) << c.path;
    EXPECT_EQ(e.m_cause, c.cause) << c.path;
    EXPECT_EQ(e.m_strFileName, c.path);
    EXPECT_GT(e.m_lOsError, 0);
    EXPECT_FALSE(f.IsOpen());
  }
  try {
    CFile f((dir / "missing.vrd").string(), CFile::modeRead);
    FAIL();
  } catch (const CException& e) {
    EXPECT_NE(std::string(e.what()).find("missing.vrd"), std::string::npos);
  }
}

TEST(CFile, DenyModesLockAgainstEachOtherButNotAgainstCompatibility) {
  TempDir dir;
  const std::string path = (dir / "doc.vrd").string();
  WriteFileBytes(path, "contents");

  CFile holder;
  ASSERT_TRUE(holder.Open(path, CFile::modeRead | CFile::shareDenyWrite));
  // Any two deny modes exclude each other, even when both sides only read and would not disturb
  // one another.
  for (UINT share : {CFile::shareDenyWrite, CFile::shareDenyRead, CFile::shareExclusive}) {
    CFile other;
    CFileException e;
    EXPECT_FALSE(other.Open(path, CFile::modeRead | share, &e)) << share;
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
  }
  // These modes take no part in the locking, so even opening for writing succeeds beside the
  // holder.
  for (UINT share : {CFile::shareCompat, CFile::shareDenyNone}) {
    CFile other;
    EXPECT_TRUE(other.Open(path, CFile::modeReadWrite | share)) << share;
  }
  // A refused create must not empty the file that the holder has open.
  {
    CFile other;
    EXPECT_FALSE(other.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
  }
  EXPECT_EQ(ReadFileBytes(path), "contents");

  holder.Close();
  CFile after;
  EXPECT_TRUE(after.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
  EXPECT_EQ(after.GetLength(), 0u);  // truncated once the lock is held
}

TEST(CStdioFile, ReadsLinesAsTextUntilCtrlZ) {
  TempDir dir;
  const auto path = dir / "import.txt";
  // A CR LF pair that straddles the reader's 4096-byte buffer, a lone CR, CP932 bytes, an empty
  // line, and a Ctrl-Z with bytes after it.
  std::string longLine(4095, 'a');
  // The 4095 letters fill offsets 0 to 4094, so the CR is the last byte of the first buffer and
  // the LF the first byte of the next.
  WriteFileBytes(path, longLine + "\r\nx\ry\r\n\r\n\x95\x5C\r\nlast\x1Ahidden\r\n");

  CStdioFile f(path.string(), CFile::modeRead | CFile::typeText);
  std::string line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, longLine);
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "x\ry");
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "\x95\x5C");  // bytes as they are
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(f.ReadString(line));

  // The buffer form reads at most nMax - 1 bytes and keeps the LF.
  f.Seek(4095, CFile::begin);
  char buf[4];
  EXPECT_STREQ(f.ReadString(buf, 4), "\n");
  // With room for 4, three bytes and the terminator fit, so the line's LF is left for the next
  // call.
  EXPECT_STREQ(f.ReadString(buf, 4), "x\ry");
  EXPECT_STREQ(f.ReadString(buf, 4), "\n");
  // The position counts bytes in the file, not characters handed out: each CR LF is 2 although it
  // was read as a single LF.
  EXPECT_EQ(f.GetPosition(), 4095u + 2 + 3 + 2);
}

TEST(CStdioFile, WritesLineEndsAsCrLfExceptInBinaryMode) {
  TempDir dir;
  {
    // The block destroys the stream before the file is read back, so nothing is left in its
    // buffer.
    CStdioFile f((dir / "out.html").string(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString("<p>\n表\n");
  }
  EXPECT_EQ(ReadFileBytes(dir / "out.html"), "<p>\r\n\xE8\xA1\xA8\r\n");
  {
    CStdioFile f((dir / "out.bin").string(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.WriteString("a\nb\x1A");
  }
  EXPECT_EQ(ReadFileBytes(dir / "out.bin"), "a\nb\x1A");
  CStdioFile f((dir / "out.bin").string(), CFile::modeRead | CFile::typeBinary);
  char buf[8];
  // In binary mode Ctrl-Z is an ordinary byte and does not end the reading.
  EXPECT_EQ(f.Read(buf, sizeof buf), 4u);
}

TEST(CMemFile, GrowsSeeksAndHandsOverItsBytes) {
  CMemFile f(16);
  for (int i = 0; i < 1000; ++i) f.Write("abcd", 4);
  EXPECT_EQ(f.GetLength(), 4000u);
  f.Seek(4002, CFile::begin);  // beyond the end: the gap reads as zeros
  f.Write("Z", 1);
  f.SeekToBegin();
  char buf[4];
  EXPECT_EQ(f.Read(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  // Detach hands the bytes to the caller and leaves the file empty. The size is 4002 + 1, with
  // zeros at 4000 and 4001.
  const std::vector<BYTE> bytes = f.Detach();
  ASSERT_EQ(bytes.size(), 4003u);
  EXPECT_EQ(bytes[4000], 0);
  EXPECT_EQ(bytes[4002], 'Z');
  EXPECT_EQ(f.GetLength(), 0u);
}

TEST(CMemFile, CallerBuffersAreFixedUnlessAllowedToGrow) {
  BYTE fixed[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
  // Without a growth step the buffer's contents count as the file: its length is 8 from the start,
  // and a write past that throws.
  CMemFile f(fixed, sizeof fixed);
  EXPECT_EQ(f.GetLength(), 8u);
  f.Seek(6, CFile::begin);
  f.Write("xy", 2);
  EXPECT_EQ(fixed[7], 'y');
  EXPECT_THROW(f.Write("z", 1), CMemoryException);

  BYTE small[4];
  // With a growth step the caller's buffer is only initial room, so the file starts out empty.
  CMemFile g(small, sizeof small, 64);
  EXPECT_EQ(g.GetLength(), 0u);
  g.Write("abcdefgh", 8);  // outgrows the caller's buffer
  const std::vector<BYTE> bytes = g.Detach();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdefgh");
}

}  // namespace
