/*
 * Damages, swaps or locks a profile file outside the store and checks how Prefs::Open reacts. A
 * file that cannot serve as a profile must move to a numbered name beside it while a fresh profile
 * starts; a locked file or an impossible path must raise PrefsOpenError instead. Tests prepare
 * files with raw byte writes or direct SQLite calls while the store is closed, then open them
 * through Prefs. The open profile is shared global state, so TearDown closes it after each test.
 */
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/core/Log.h"

namespace dg::test {
namespace {

namespace fs = std::filesystem;

// A failed ASSERT leaves only this helper, not the calling test. The SQL itself is checked with
// EXPECT so that the message is still freed and the connection closed when it fails; an open
// connection could get in the way of the Prefs::Open that follows.
void RunSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Unlike PrefsTest, nothing is opened in SetUp, because each test first puts its own file in
// place. TearDown also runs after tests that have closed the profile themselves or whose Open
// threw.
class PrefsRecoveryTest : public ::testing::Test {
  protected:
    void TearDown() override { Prefs::Close(); }

    fs::path profile() const { return dir_.path() / "profile.db"; }
    // Has to match the names Open picks: aside(1) is profile.db.unreadable-1 in the same folder.
    fs::path aside(int n) const { return dir_.path() / ("profile.db.unreadable-" + std::to_string(n)); }

    // A real profile, big enough to span many pages.
    void WriteProfile() {
        Prefs::Open(profile());
        Prefs::SetInt("Cash", 1234);
        // 400 values of 200 characters are 80,000 bytes, about 20 pages of 4096, so there is a
        // third page to damage and a second half to cut off.
        for (int i = 0; i < 400; ++i)
            Prefs::SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        Prefs::Close();
    }

    void Resize(std::uintmax_t size) { fs::resize_file(profile(), size); }

    void Overwrite(std::uintmax_t offset, const std::string& bytes) {
        std::string content = ReadFileBytes(profile());
        // Replaces as many bytes as it inserts, so the file keeps its size as long as the range
        // lies inside it; an offset past the end throws std::out_of_range.
        content.replace(offset, bytes.size(), bytes);
        WriteFileBytes(profile(), content);
    }

    // Opens the damaged file and checks it went aside untouched and a fresh profile started.
    void ExpectMovedAsideTo(int n, const std::string& damaged) {
        LogCapture log;
        ASSERT_NO_THROW(Prefs::Open(profile()));
        ASSERT_EQ(log.Lines(LogLevel::Error).size(), 1u);
        const std::string line = log.Lines(LogLevel::Error)[0];
        EXPECT_NE(line.find("moved it to " + aside(n).string()), std::string::npos) << line;
        EXPECT_EQ(ReadFileBytes(aside(n)), damaged);
        EXPECT_FALSE(Prefs::IsReadOnly());
        EXPECT_FALSE(Prefs::HasKey("Cash"));
        Prefs::SetInt("Cash", 7);
        Prefs::Close();
        Prefs::Open(profile());
        EXPECT_EQ(Prefs::GetInt("Cash"), 7);
        // The second Open must accept the fresh file. Had it been rejected as well, it would have
        // gone to the next number, for n = 1 to profile.db.unreadable-2.
        EXPECT_FALSE(fs::exists(aside(n + 1)));
    }

    TempDir dir_;
};

TEST_F(PrefsRecoveryTest, AFileThatIsNotAReadableProfileIsMovedAsideAndAFreshOneStarts) {
    // The lambdas run one by one in the loop below, not here. For a file of 25 pages (102,400
    // bytes) the first cut leaves 51,300 bytes, inside the 13th page, while the second computes 25
    // / 2 * 4096 in whole numbers and leaves exactly 12 pages.
    const std::vector<std::pair<const char*, std::function<void()>>> damage = {
        {"truncated mid-page", [&] { WriteProfile(), Resize(fs::file_size(profile()) / 2 + 100); }},
        {"truncated at a page boundary",
         [&] { WriteProfile(), Resize(fs::file_size(profile()) / 4096 / 2 * 4096); }},
        {"truncated to its header", [&] { WriteProfile(), Resize(60); }},
        {"a damaged page", [&] { WriteProfile(), Overwrite(2 * 4096, std::string(64, '\xFF')); }},
        {"a damaged header", [&] { WriteProfile(), Overwrite(0, "Not SQLite here!"); }},
        {"garbage bytes",
         [&] {
             // The fixed seed yields the same bytes on every run, so a failure can be repeated.
             std::mt19937 random(42);
             std::string bytes(10000, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(random());
             WriteFileBytes(profile(), bytes);
         }},
        {"a few bytes of text", [&] { WriteFileBytes(profile(), "hello"); }},
        {"another program's database",
         [&] {
             RunSql(profile(),
                    "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1);");
         }},
        {"another program's table of the same name",
         [&] {
             // Taking this table for ours by its name alone would make "Cash" visible, which
             // ExpectMovedAsideTo rules out.
             RunSql(
                 profile(),
                 "CREATE TABLE prefs (key TEXT, kind INT, value); INSERT INTO prefs VALUES ('Cash', 0, 5);");
         }},
        {"another program's empty UTF-16 database",
         [&] { RunSql(profile(), "PRAGMA encoding = 'UTF-16le'; CREATE TABLE t (x); DROP TABLE t;"); }},
        {"a profile of a newer version",
         [&] { WriteProfile(), RunSql(profile(), "PRAGMA user_version = 2"); }},
        {"our mark without our table",
         [&] {
             RunSql(profile(),
                    "PRAGMA application_id = 1145524294; PRAGMA user_version = 1; CREATE TABLE t (x);");
         }},
    };
    for (const auto& [name, make] : damage) {
        SCOPED_TRACE(name);
        // Clears the previous case's moved file too; otherwise number 1 would be taken and the
        // expected name wrong.
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        make();
        // The argument is evaluated before the call, so it holds the damaged bytes as they were
        // before Open moves the file.
        ExpectMovedAsideTo(1, ReadFileBytes(profile()));
        // The check ends with the profile open, and the next round deletes its folder.
        Prefs::Close();
    }
}

TEST_F(PrefsRecoveryTest, AnEmptyFileIsAFreshProfile) {
    // SQLite treats a file of zero bytes as an empty database, so this is no damage.
    WriteFileBytes(profile(), "");
    LogCapture log;
    Prefs::Open(profile());
    EXPECT_TRUE(log.Entries().empty());
    Prefs::SetInt("Cash", 3);
    Prefs::Close();
    Prefs::Open(profile());
    EXPECT_EQ(Prefs::GetInt("Cash"), 3);
    EXPECT_FALSE(fs::exists(aside(1)));
}

TEST_F(PrefsRecoveryTest, AnEarlierMovedAsideFileIsNeverReplaced) {
    WriteFileBytes(aside(1), "older");
    // Number 2 has only a log and no database, yet it counts as taken: a database moved to that
    // name would be paired with this older log. Hence 3 is expected.
    WriteFileBytes(dir_.path() / "profile.db.unreadable-2-wal", "older wal");
    WriteFileBytes(profile(), "garbage");
    ExpectMovedAsideTo(3, "garbage");
    EXPECT_EQ(ReadFileBytes(aside(1)), "older");
    EXPECT_EQ(ReadFileBytes(dir_.path() / "profile.db.unreadable-2-wal"), "older wal");
}

// Another program's database with changes still in its write-ahead log: both files go aside together,
// so nothing of it is lost and the fresh profile does not pick up the stranger's log.
TEST_F(PrefsRecoveryTest, AForeignDatabaseMovesAsideWithItsLog) {
    const fs::path source = dir_.path() / "foreign.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE scores (points INT); INSERT INTO scores VALUES (99);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copied while the connection is open, since closing the last one would fold the log into the
    // database and delete it. With automatic checkpoints off, the table and its row are still only
    // in the log.
    fs::copy_file(source, profile());
    fs::copy_file(source.string() + "-wal", profile().string() + "-wal");
    sqlite3_close(db);

    LogCapture log;
    Prefs::Open(profile());
    EXPECT_TRUE(log.Contains("moved it to " + aside(1).string()));
    // SQLite looks for a log under the database's name plus "-wal", so the log must become
    // profile.db.unreadable-1-wal to stay usable.
    EXPECT_FALSE(fs::exists(profile().string() + "-wal.unreadable-1"));
    ASSERT_TRUE(fs::exists(aside(1).string() + "-wal"));
    EXPECT_FALSE(Prefs::HasKey("points"));
    Prefs::Close();

    ASSERT_EQ(sqlite3_open(aside(1).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT points FROM scores", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The row can only come from the log, so reading 99 proves that the pair still works together.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 99);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A profile held by another running game is fine, only busy: it must not be taken for damaged.
TEST_F(PrefsRecoveryTest, AProfileLockedByAnotherProgramIsLeftAlone) {
    WriteProfile();
    const std::string before = ReadFileBytes(profile());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(profile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        LogCapture log;
        EXPECT_THROW(Prefs::Open(profile()), PrefsOpenError);
    }
    EXPECT_FALSE(Prefs::IsOpen());
    // In exclusive locking mode the end of a transaction does not release the lock; the close
    // does, and the Open below depends on it.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(aside(1)));
    EXPECT_EQ(ReadFileBytes(profile()), before);
    Prefs::Open(profile());
    EXPECT_EQ(Prefs::GetInt("Cash"), 1234);
}

// While the game runs, a second one cannot open the same profile (and overwrite the first one's sets).
TEST_F(PrefsRecoveryTest, AnOpenProfileIsHeldExclusively) {
    WriteProfile();
    Prefs::Open(profile());
    sqlite3* other = nullptr;
    // sqlite3_open succeeds even on a locked file because SQLite reads it only when a statement
    // needs it, so the refusal shows up in the query.
    ASSERT_EQ(sqlite3_open(profile().c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(other);
}

TEST_F(PrefsRecoveryTest, AFolderThatCannotBeCreatedIsAnOpenError) {
    // A regular file stands where the profile's folder would have to be, so creating that folder
    // must fail.
    WriteFileBytes(dir_.path() / "file", "x");
    try {
        Prefs::Open(dir_.path() / "file" / "profile.db");
        FAIL() << "opened a profile inside a file";
    } catch (const PrefsOpenError& e) {
        EXPECT_NE(std::string(e.what()).find("profile.db"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Prefs::IsOpen());
}

}  // namespace
}  // namespace dg::test
