// A database that cannot be read never hangs or crashes the editor: a read that never ends, a
// damaged or cut file, a helper that crashes, hangs or floods its reply all end in error 3049
// within the request limit, and the UI thread keeps handling its events while it waits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <random>

#include "platform/dao/dao.h"
#include "platform/dao/dao_reader_process.h"
#include "platform/framework/wnd_impl.h"
#include "tests/platform/dao_test_util.h"

namespace {

using vel::test::DaoErrorOf;
using vel::test::LabelData;
using vel::test::ReadFileBytes;
using vel::test::SelectAll;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

// Milliseconds allowed for a request, set anew before each test. The time bounds below are
// computed from it, so they move with it: at 1500, the first test expects an end between 1450 and
// 2500 ms.
constexpr int kLimitMs = 1500;

class DaoDamagedTest : public ::testing::Test {
 protected:
  // The Qt application must exist before a test starts a QTimer, which fires only through an event
  // loop.
  void SetUp() override {
    vel::EnsureQtApplication();
    CDaoDatabase::SetRequestTimeout(kLimitMs);
  }
  // The time limit and the helper program are set through static and free functions, so they
  // outlive the fixture. Without these calls the short limit or a script from a deleted directory
  // would carry over into later tests.
  void TearDown() override {
    CDaoDatabase::SetRequestTimeout(10000);
    dao::SetReaderProgram({});
  }

  // Opens the database and the customers table; the error code, 0 when both open.
  static long ReadCustomers(const std::string& path) {
    // DaoErrorOf catches CDaoException alone, so an exception of another type escapes and fails
    // the test. The recordset is declared after the database it points to and is therefore
    // destroyed first, also when Open throws.
    return DaoErrorOf([&] {
      CDaoDatabase db;
      db.Open(path);
      CDaoRecordset rs(&db);
      rs.Open(AFX_DAO_USE_DEFAULT_TYPE, SelectAll("Customers"), dbReadOnly);
    });
  }

  // A helper program of the test's own: a shell script.
  void UseHelperScript(const std::string& body) {
    const auto script = dir_ / "helper.sh";
    WriteFileBytes(script, "#!/bin/sh\n" + body + "\n");
    // The script is started as a program through its #! line, which needs the execute bit.
    chmod(script.c_str(), 0755);
    dao::SetReaderProgram(script.string());
  }

  TempDir dir_;
};

TEST_F(DaoDamagedTest, AReadThatNeverEndsFailsAtTheLimitWhileTimersKeepRunning) {
  // Opening a FIFO for reading blocks until a writer opens it. No writer ever comes, so only the
  // request limit can end this read.
  const auto fifo = dir_ / "pipe.mdb";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  // A timer of the UI thread, ticking every 20 ms, must never wait 100 ms for its turn.
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0, longestGap = 0;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    qint64 now = clock.elapsed();
    // Keeps the longest time between two ticks. A wait that blocks the thread would show up as one
    // long gap at the next tick.
    longestGap = std::max(longestGap, now - last);
    last = now;
    ++ticks;
  });
  timer.start();
  // Restarts the measurement at the timer's start, so that connecting and starting it do not count
  // towards the first gap.
  last = clock.elapsed();

  const auto start = std::chrono::steady_clock::now();
  // The test runs no event loop of its own, so the ticks counted below can come only from events
  // handled inside this call.
  EXPECT_EQ(ReadCustomers(fifo.string()), DAO_DAMAGED_DATABASE);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  timer.stop();
  EXPECT_GE(ms, kLimitMs - 50);
  EXPECT_LT(ms, kLimitMs + 1000);
  // At 1500 ms a 20 ms timer can tick about 75 times. More than 37 ticks must arrive, which leaves
  // room for a slow machine.
  EXPECT_GT(ticks, kLimitMs / 20 / 2);
  EXPECT_LT(longestGap, 100);
}

TEST_F(DaoDamagedTest, CutAndOverwrittenCopiesReadAsDamaged) {
  const std::string good = ReadFileBytes(LabelData("customers-jet4.mdb"));
  constexpr size_t kPage = 4096;
  // Takes the bytes by value, so the good copy stays whole for the next case, and stops at the end
  // of the data when the range reaches past it. A fixed seed gives the same damage on every run.
  auto overwrite = [&](std::string bytes, size_t from, size_t to, unsigned seed) {
    std::mt19937 rng(seed);
    for (size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = static_cast<char>(rng());
    return bytes;
  };
  std::string dataPagesGone = good;
  // Picks the pages whose first byte is 0x01 and leaves page 0 as it is, so the file still opens
  // with a good header.
  for (size_t p = 1; p < good.size() / kPage; ++p)
    if (good[p * kPage] == 0x01) dataPagesGone = overwrite(dataPagesGone, p * kPage, (p + 1) * kPage, 7);

  // The cuts are in bytes: 40000 / 4096 is 9.77, so that copy ends inside page 9, counted from 0,
  // while 10 * kPage ends exactly after it.
  const std::vector<std::pair<const char*, std::string>> copies = {
      {"the first bytes of the header", good.substr(0, 12)},
      {"the header and a little", good.substr(0, 100)},
      {"the first page", good.substr(0, kPage)},
      {"cut inside a page", good.substr(0, 40000)},
      {"cut at a page", good.substr(0, 10 * kPage)},
      {"the rows' pages cut off", good.substr(0, 30 * kPage)},
      {"the header page overwritten", overwrite(good, 20, kPage, 1)},
      {"every data page overwritten", dataPagesGone},
      {"rows' pages overwritten", overwrite(good, 27 * kPage, 33 * kPage, 3)},
  };
  for (const auto& [what, bytes] : copies) {
    const auto path = dir_ / "copy.mdb";
    WriteFileBytes(path, bytes);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadCustomers(path.string()), DAO_DAMAGED_DATABASE) << what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2 * kLimitMs)) << what;
  }
}

TEST_F(DaoDamagedTest, RandomlyDamagedPagesNeverCrashOrHang) {
  const std::string good = ReadFileBytes(LabelData("customers-ace.accdb"));
  constexpr size_t kPage = 4096;
  std::mt19937 rng(30);
  for (int round = 0; round < 24; ++round) {
    std::string bytes = good;
    // Gives a page from 1 to the last whole one, never the header page 0. With 10 pages, rng() % 9
    // is 0 to 8, plus 1.
    const size_t page = 1 + rng() % (good.size() / kPage - 1);
    for (size_t i = 0; i < kPage; ++i)
      if (rng() % 4 == 0) bytes[page * kPage + i] = static_cast<char>(rng());
    const auto path = dir_ / ("copy" + std::to_string(round) + ".accdb");
    WriteFileBytes(path, bytes);
    const long code = ReadCustomers(path.string());
    // The damage may fall on a page that this read does not need, so success is accepted along
    // with the two errors. A crash or an expired limit in the helper must also come out as one of
    // these codes.
    EXPECT_TRUE(code == 0 || code == DAO_DAMAGED_DATABASE || code == DAO_OBJECT_NOT_FOUND)
        << "page " << page << " gave " << code;
  }
}

TEST_F(DaoDamagedTest, AHelperThatCrashesHangsOrFloodsIsStopped) {
  const std::string db = LabelData("customers-jet4.mdb");
  UseHelperScript("kill -SEGV $$");
  EXPECT_EQ(ReadCustomers(db), DAO_DAMAGED_DATABASE);

  // exec puts sleep in the place of the shell, so stopping the helper stops the sleep itself and
  // leaves no child behind.
  UseHelperScript("exec sleep 30");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadCustomers(db), DAO_DAMAGED_DATABASE);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kLimitMs + 1000));

  // A reply beyond 512 MiB is refused as soon as it is that long.
  CDaoDatabase::SetRequestTimeout(20000);
  // 700000000 bytes lie above 512 MiB, which is 536870912. The limit was raised to 20 s because at
  // 1500 ms the time could run out before the reply grows that long.
  UseHelperScript("exec head -c 700000000 /dev/zero");
  EXPECT_EQ(ReadCustomers(db), DAO_DAMAGED_DATABASE);

  UseHelperScript("printf 'garbage'");
  EXPECT_EQ(ReadCustomers(db), DAO_DAMAGED_DATABASE);
  // A helper that exits with success but sends nothing still counts as a failed read.
  UseHelperScript("exit 0");
  EXPECT_EQ(ReadCustomers(db), DAO_DAMAGED_DATABASE);
}

}  // namespace
