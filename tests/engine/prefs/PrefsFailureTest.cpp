#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/core/Log.h"

namespace dg::test {
namespace {

namespace fs = std::filesystem;

void ExpectWriteError(const std::function<void()>& set) {
    try {
        set();
        ADD_FAILURE() << "the set did not throw";
    } catch (const PrefsWriteError& e) {
        EXPECT_STREQ(e.what(), "Could not store preference value");
    }
}

// No file may grow: every write that needs new room fails as on a full disk (the process gets EFBIG).
class FullDisk {
  public:
    FullDisk() {
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit none = previous_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

class PrefsFailureTest : public PrefsTest {
  protected:
    void SetUp() override {
        PrefsTest::SetUp();
        Prefs::SetInt("Cash", 1000);
        Prefs::SetFloat("AudioVolume", 0.5f);
        Prefs::SetString("CurrentCarID", "010");
        Reopen();  // the WAL is folded in and gone: any later write needs new room
    }

    void ExpectUnchanged() {
        EXPECT_EQ(Prefs::GetInt("Cash"), 1000);
        EXPECT_EQ(Prefs::GetFloat("AudioVolume"), 0.5f);
        EXPECT_EQ(Prefs::GetString("CurrentCarID"), "010");
        EXPECT_FALSE(Prefs::HasKey("Diamond"));
        EXPECT_FALSE(Prefs::HasKey("020"));
    }

    // Every kind of change the game makes, each of which must fail without a trace.
    static std::vector<std::pair<const char*, std::function<void()>>> Changes() {
        return {{"SetInt of a new key", [] { Prefs::SetInt("Diamond", 5); }},
                {"SetInt of a held key", [] { Prefs::SetInt("Cash", 1); }},
                {"SetFloat", [] { Prefs::SetFloat("AudioVolume", 1.0f); }},
                {"SetString", [] { Prefs::SetString("CurrentCarID", std::string(100000, '0')); }},
                {"SetColor", [] { Prefs::SetColor("CurrentCarID", Color::White()); }},
                {"a purchase", [] {
                     Prefs::Transaction purchase;
                     Prefs::SetInt("Cash", 400);
                     Prefs::SetInt("020", 1);
                     purchase.Commit();
                 }}};
    }
};

TEST_F(PrefsFailureTest, AReadOnlyProfileReadsButRefusesEverySetAndKeepsItsFile) {
    Prefs::Close();
    fs::permissions(profile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadFileBytes(profile());
    {
        LogCapture log;
        Prefs::Open(profile());
        EXPECT_TRUE(log.Contains("read-only"));
    }
    EXPECT_TRUE(Prefs::IsReadOnly());
    ExpectUnchanged();
    LogCapture log;
    for (const auto& [name, change] : Changes()) {
        SCOPED_TRACE(name);
        ExpectWriteError(change);
        ExpectUnchanged();
    }
    // The value it already holds needs no storing: the garage's start-up sets do not stop the game.
    Prefs::SetInt("Cash", 1000);
    Prefs::Close();
    EXPECT_EQ(ReadFileBytes(profile()), before);
    for (const char* litter : {"-wal", "-shm"})
        EXPECT_FALSE(fs::exists(profile().string() + litter)) << litter;
    fs::permissions(profile(), fs::perms::owner_write, fs::perm_options::add);
    Prefs::Open(profile());
    EXPECT_FALSE(Prefs::IsReadOnly());
    ExpectUnchanged();
}

TEST_F(PrefsFailureTest, AFullDiskRefusesEverySetAndChangesNothing) {
    for (const auto& [name, change] : Changes()) {
        SCOPED_TRACE(name);
        {
            LogCapture log;
            FullDisk full;
            ExpectWriteError(change);
            ExpectUnchanged();
            EXPECT_FALSE(log.Lines(LogLevel::Error).empty());
        }
        Reopen();
        ExpectUnchanged();
    }
}

TEST_F(PrefsFailureTest, TheStoreWorksAgainOnceTheDiskHasRoom) {
    {
        LogCapture log;
        FullDisk full;
        ExpectWriteError([] { Prefs::SetInt("Cash", 1); });
    }
    Prefs::SetInt("Cash", 2);
    EXPECT_EQ(Prefs::GetInt("Cash"), 2);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Cash"), 2);
}

// The first sets of a purchase succeed, then one fails: the purchase lands not at all.
TEST_F(PrefsFailureTest, AFailedSetInsideATransactionUndoesTheWholeTransaction) {
    LogCapture log;
    {
        Prefs::Transaction purchase;
        Prefs::SetInt("Cash", 400);
        Prefs::SetString("CurrentCarID", "020");
        {
            Prefs::Transaction inner;
            Prefs::SetInt("020", 1);
            inner.Commit();
        }
        {
            FullDisk full;
            // Large enough not to fit SQLite's page cache: it must reach the file while the set runs.
            ExpectWriteError([] { Prefs::SetString("Diamond", std::string(8 << 20, 'd')); });
        }
        ExpectUnchanged();
        ExpectWriteError([] { Prefs::SetInt("Cash", 300); });  // the failed transaction takes no more sets
        ExpectUnchanged();
        EXPECT_THROW(purchase.Commit(), PrefsWriteError);
    }
    ExpectUnchanged();
    Prefs::SetInt("Cash", 900);  // after it ends the store takes sets again
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Cash"), 900);
    EXPECT_FALSE(Prefs::HasKey("020"));
}

}  // namespace
}  // namespace dg::test
