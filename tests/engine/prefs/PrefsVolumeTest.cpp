/*
 * Runs the preference store on file systems that are full, tiny or read-only, and watches the size
 * of SQLite's write-ahead log. Volume supplies a small RAM disk or a read-only view of a folder,
 * and tests that need one skip where mounting is not possible. Failed sets must leave memory and
 * file as they were, which is checked by reading all keys, reopening and reading again. On a
 * read-only file system the store has to load what is there, play on in memory and leave the files
 * alone.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "PrefsFixture.h"
#include "Volume.h"
#include "engine/core/Log.h"
#include "engine/prefs/ProfileDatabase.h"

namespace dg::test {
namespace {

namespace fs = std::filesystem;

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave the helper and let the test run on.
#define SKIP_WITHOUT(volume) \
    if (!(volume).ok()) GTEST_SKIP() << "needs a test volume: " << (volume).why()

// Maps each file name to its bytes, so comparing two snapshots finds changed files as well as
// added or removed ones, such as a stray "-wal" beside the profile.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = ReadFileBytes(e.path());
    return files;
}

std::string Key(int i) {
    return "K" + std::to_string(i);
}

// Turns only PrefsWriteError into false. Any other exception passes through and fails the test, so
// a refusal for the wrong reason is not counted as a full volume.
bool TrySetInt(const std::string& key, int value) {
    try {
        Prefs::SetInt(key, value);
        return true;
    } catch (const PrefsWriteError&) {
        return false;
    }
}

// Every key set so far, and only those, in memory and after reopening.
void ExpectKeys(const fs::path& profile, int count) {
    // The first pass reads the store as the caller left it, the second after the reopening at the
    // end of the first. ASSERT_EQ stops at the first wrong key, which spares hundreds of messages
    // but leaves only this helper, not the test.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(Prefs::GetInt(Key(i)), i + 1) << Key(i) << (pass ? " after reopening" : "");
        EXPECT_FALSE(Prefs::HasKey(Key(count))) << "the failed set left a trace";
        Prefs::Close();
        Prefs::Open(profile);
    }
}

TEST(PrefsVolumeTest, ASmallVolumeHoldsHundredsOfChangesAndRecoversWhenRoomIsFreed) {
    Volume volume = Volume::Tmpfs(64 * 1024);
    SKIP_WITHOUT(volume);
    const fs::path profile = volume.path() / "profile.db";
    LogCapture log;
    Prefs::Open(profile);
    int stored = 0;
    // Key i holds i + 1, the rule ExpectKeys relies on. The limit of 100000 ends the loop if the
    // volume never reports that it is full.
    while (stored < 100000 && TrySetInt(Key(stored), stored + 1))
        ++stored;
    EXPECT_GE(stored, 500) << "single-key changes before the volume was full";
    RecordProperty("changesStored", stored);
    EXPECT_TRUE(Prefs::ProgressAtRisk());
    EXPECT_TRUE(log.Contains("database or disk is full")) << "the log names the reason";

    // A failed change of every kind leaves memory and disk as they were.
    EXPECT_FALSE(TrySetInt(Key(stored), 1));
    EXPECT_THROW(Prefs::SetString(Key(stored), std::string(20000, 'x')), PrefsWriteError);
    // Key 0 would become -1 if the purchase were kept in part. ExpectKeys then wants its old
    // value, 1, so the first set must be undone although it was the second, large one that had no
    // room.
    EXPECT_THROW(
        {
            Prefs::Transaction purchase;
            Prefs::SetInt(Key(0), -1);
            Prefs::SetString(Key(stored), std::string(20000, 'x'));
            purchase.Commit();
        },
        PrefsWriteError);
    ExpectKeys(profile, stored);

    // The profile stays open while the volume grows, so the next set shows that the store recovers
    // by itself. It follows the i + 1 rule, which lets ExpectKeys check one key more.
    ASSERT_TRUE(volume.Resize(128 * 1024));
    EXPECT_TRUE(TrySetInt(Key(stored), stored + 1)) << "sets work again once there is room";
    ExpectKeys(profile, stored + 1);
    Prefs::Close();
}

TEST(PrefsVolumeTest, TheLogStaysSmallWhileTheGameRuns) {
    TempDir dir;
    const fs::path profile = dir.path() / "profile.db";
    Prefs::Open(profile);
    // SQLite's log is a 32-byte header followed by frames, each a page with 24 bytes in front. The
    // sum takes pages of 4096 bytes.
    constexpr std::uintmax_t kFrame = 4096 + 24, kHeader = 32;
    std::uintmax_t largest = 0;
    for (int i = 0; i < 600; ++i) {
        // Fifty keys are written over and over, so the data stays small while the log is given new
        // frames. At one frame a set and with no checkpoint, 600 sets would reach 32 + 600 * 4120
        // = 2472032 bytes.
        Prefs::SetInt(Key(i % 50), i);
        largest = std::max(largest, fs::file_size(profile.string() + "-wal"));
    }
    EXPECT_LE(largest, kHeader + kFrame * (ProfileDatabase::kCheckpointFrames + 1));
    Prefs::Close();
}

TEST(PrefsVolumeTest, AFullVolumeAtCreationReportsTheRealReason) {
    Volume volume = Volume::Tmpfs(16 * 1024);
    SKIP_WITHOUT(volume);
    {
        // Writes blocks until one no longer fits. The flush matters: without it the stream could
        // hold a block in its buffer and report success. The scope closes the file before the
        // profile is opened.
        std::ofstream fill(volume.path() / "fill", std::ios::binary);
        const std::string block(4096, 'f');
        while (fill.write(block.data(), block.size()) && fill.flush()) {
        }
    }
    LogCapture log;
    try {
        Prefs::Open(volume.path() / "profile.db");
        // ADD_FAILURE does not return, unlike FAIL, so the profile that should not have opened is
        // still closed before the volume goes away.
        ADD_FAILURE() << "a profile opened on a full volume";
        Prefs::Close();
    } catch (const PrefsOpenError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("database or disk is full"), std::string::npos) << what;
        // SQLite gives this text when a rollback finds its transaction already ended. It must not
        // take the place of the error that came first.
        EXPECT_EQ(what.find("no transaction is active"), std::string::npos) << what;
    }
}

// Writes some values and leaves them in the write-ahead log, as a game killed mid-session does.
void LeaveValuesInTheLog(const fs::path& profile) {
    // The child ends with _exit, which runs no destructors or exit handlers, so nothing closes the
    // database and folds the log into it. The caller closes its own profile first, since an SQLite
    // connection must not be carried across a fork.
    const pid_t child = fork();
    if (child == 0) {
        Prefs::Open(profile);
        Prefs::SetInt("Cash", 777);
        Prefs::SetString("CurrentCarID", "020");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(PrefsVolumeTest, AReadOnlyFileSystemPlaysInMemoryAndChangesNoFile) {
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& profile);
        int cash;
        const char* car;
    };
    const Case cases[] = {
        {"a clean profile",
         [](const fs::path& profile) {
             Prefs::Open(profile);
             Prefs::SetInt("Cash", 500);
             Prefs::SetString("CurrentCarID", "010");
             Prefs::Close();
         },
         500, "010"},
        {"a profile with a left-over log",
         [](const fs::path& profile) {
             // The profile is closed with 500 and the child then leaves 777 in the log. Reading
             // 777 later shows that the log was read too, not just the main file.
             Prefs::Open(profile);
             Prefs::SetInt("Cash", 500);
             Prefs::Close();
             LeaveValuesInTheLog(profile);
             // Guards the setup: with an empty log this case would quietly repeat the clean one.
             ASSERT_GT(fs::file_size(fs::path(profile.string() + "-wal")), 0u);
         },
         777, "020"},
        {"no profile", [](const fs::path&) {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir source;
        c.prepare(source.path() / "profile.db");
        const auto before = Snapshot(source.path());
        Volume volume = Volume::ReadOnlyView(source.path());
        SKIP_WITHOUT(volume);
        const fs::path profile = volume.path() / "profile.db";
        {
            LogCapture log;
            ASSERT_NO_THROW(Prefs::Open(profile));
            EXPECT_TRUE(Prefs::IsMemoryOnly());
            EXPECT_TRUE(Prefs::ProgressAtRisk());
            EXPECT_EQ(Prefs::GetInt("Cash"), c.cash);
            EXPECT_EQ(Prefs::GetString("CurrentCarID"), c.car);
            int said = 0;
            for (const auto& line : log.Lines(LogLevel::Warning))
                said += line.find("progress will not be saved") != std::string::npos;
            EXPECT_EQ(said, 1) << "said once in the log";

            // The session plays on: sets and purchases work in memory.
            Prefs::SetInt("Cash", 1234);
            {
                Prefs::Transaction purchase;
                Prefs::SetInt("Cash", 1000);
                Prefs::SetInt("020", 1);
                purchase.Commit();
            }
            EXPECT_EQ(Prefs::GetInt("Cash"), 1000);
            EXPECT_EQ(Prefs::GetInt("020"), 1);
            // The text after << is evaluated only when the check fails, so front() is never called
            // on an empty list.
            EXPECT_EQ(log.Lines(LogLevel::Error).size(), 0u) << log.Lines(LogLevel::Error).front();
            Prefs::Close();
        }
        // The source folder is compared, not the view, and only after Close(), so that files
        // changed or left behind by closing would be caught as well.
        EXPECT_EQ(Snapshot(source.path()), before) << "every file is byte for byte as it was";
    }
}

}  // namespace
}  // namespace dg::test
