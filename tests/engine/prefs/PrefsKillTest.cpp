#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "KillSteps.h"
#include "PrefsFixture.h"
#include "engine/core/Log.h"

extern char** environ;

namespace dg::test {
namespace {

namespace fs = std::filesystem;
using namespace kill_steps;
using Clock = std::chrono::steady_clock;

// One run of the writer, killed after a delay (or as soon as it acknowledged killAfterAcks steps);
// returns the step numbers it acknowledged.
struct WriterRun {
    std::vector<int> acks;
    bool killed = false;  // it was still running when the kill came
    int status = 0;
};

WriterRun RunWriterAndKill(const fs::path& profile, int firstStep, std::chrono::microseconds delay,
                           long killAfterAcks = 0) {
    WriterRun run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const std::string first = std::to_string(firstStep);
    const std::string path = profile.string();
    char* argv[] = {const_cast<char*>(DG_PREFS_KILL_WRITER), const_cast<char*>(path.c_str()),
                    const_cast<char*>(first.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, DG_PREFS_KILL_WRITER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        ADD_FAILURE() << "could not start " << DG_PREFS_KILL_WRITER;
        return run;
    }

    std::string received;
    // Waits up to timeout for output; false once the pipe is closed (or on timeout).
    auto readSome = [&](std::chrono::nanoseconds timeout) {
        pollfd p{fds[0], POLLIN, 0};
        const timespec ts{static_cast<time_t>(timeout.count() / 1000000000),
                          static_cast<long>(timeout.count() % 1000000000)};
        if (ppoll(&p, 1, &ts, nullptr) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        received.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    const auto killAt = Clock::now() + delay;
    for (auto now = Clock::now(); now < killAt; now = Clock::now()) {
        if (!readSome(killAt - now) && Clock::now() < killAt) break;  // the pipe closed: the writer ended
        if (killAfterAcks > 0 && std::count(received.begin(), received.end(), '\n') >= killAfterAcks) break;
    }
    run.killed = kill(pid, SIGKILL) == 0;
    while (readSome(std::chrono::seconds(1))) {
    }  // what it acknowledged before dying is still in the pipe
    close(fds[0]);
    waitpid(pid, &run.status, 0);
    run.killed = run.killed && WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;

    std::size_t start = 0;
    for (std::size_t end; (end = received.find('\n', start)) != std::string::npos; start = end + 1)
        run.acks.push_back(std::stoi(received.substr(start, end - start)));
    return run;
}

// The step a key group must show after steps 1..n: the last one of those kinds, 0 if none yet.
int LastOf(int n, const std::vector<Kind>& kinds) {
    for (int s = n; s >= 1; --s)
        for (Kind k : kinds)
            if (KindOf(s) == k) return s;
    return 0;
}

// Reads which step each key group shows (0: absent) and checks the group is whole.
int IntStep() {
    return Prefs::HasKey("int") ? Prefs::GetInt("int") : 0;
}

int FloatStep() {
    if (!Prefs::HasKey("float")) return 0;
    const float f = Prefs::GetFloat("float");
    const int step = static_cast<int>(std::floor(f));
    EXPECT_EQ(f, FloatFor(step));
    return step;
}

int StringStep() {
    if (!Prefs::HasKey("string")) return 0;
    const std::string s = Prefs::GetString("string");
    const int step = std::stoi(s);
    EXPECT_EQ(s, StringFor(step));
    return step;
}

int GroupStep() {
    const int step = Prefs::HasKey("a") ? Prefs::GetInt("a") : 0;
    if (step == 0) {
        for (const char* key : {"b", "c", "d"})
            EXPECT_FALSE(Prefs::HasKey(key)) << "half a transaction: " << key;
        return 0;
    }
    EXPECT_EQ(Prefs::GetFloat("b"), FloatFor(step)) << "half a transaction";
    EXPECT_EQ(Prefs::GetString("c"), StringFor(step)) << "half a transaction";
    EXPECT_EQ(Prefs::GetColor("d"), ColorFor(step)) << "half a transaction";
    return step;
}

// Checks the open profile after a writer acknowledged steps up to acked: each key group holds its last
// acknowledged step, or the one after it (done, but killed before the acknowledgement was written).
// Returns the last step known to have completed.
int CheckProfileAfter(int acked) {
    const int next = acked + 1;
    const std::pair<int, std::vector<Kind>> groups[] = {
        {IntStep(), {Kind::Int}},
        {FloatStep(), {Kind::Float}},
        {StringStep(), {Kind::String}},
        {GroupStep(), {Kind::Transaction, Kind::NestedTransaction}},
    };
    int done = acked;
    for (const auto& [shown, kinds] : groups) {
        const int expected = LastOf(acked, kinds);
        const int expectedIfNextLanded = LastOf(next, kinds);
        EXPECT_TRUE(shown == expected || shown == expectedIfNextLanded)
            << "shows step " << shown << ", expected " << expected << " or " << expectedIfNextLanded;
        if (shown == next) done = next;
    }
    return done;
}

// SIGKILL at random moments: opening, setting, inside transactions, closing (which folds the log into
// the file). After each kill the profile must open cleanly, hold every acknowledged change, and show
// each transaction whole or not at all.
TEST(PrefsKillTest, AKilledWriterNeverLosesAnAcknowledgedSetNorLandsHalfATransaction) {
    TempDir dir;
    const fs::path profile = dir.path() / "profile.db";
    // Kill moments spread from the writer's start to about its 10th change, however fast the disk syncs.
    const auto calibrationStart = Clock::now();
    const WriterRun calibration = RunWriterAndKill(profile, 1, std::chrono::seconds(5), 10);
    const auto tenSteps =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - calibrationStart);
    ASSERT_GE(calibration.acks.size(), 1u);
    RecordProperty("calibration_us", static_cast<int>(tenSteps.count()));
    RecordProperty("calibration_acks", static_cast<int>(calibration.acks.size()));
    fs::remove_all(dir.path());
    std::mt19937 random(20261223);
    std::uniform_int_distribution<long> delayUs(0, std::clamp<long>(tenSteps.count(), 5000, 100000));
    std::uniform_int_distribution<long> acksBeforeKill(1, 10);

    int done = 0;  // every step up to here is known to have completed
    int killedMidRun = 0;
    // A fixed number of kills; the deadline only guards against a machine so slow the test would hang.
    constexpr int kRuns = 100;
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    int runs = 0;
    for (; runs < kRuns && Clock::now() < deadline; ++runs) {
        // Every other run is killed just after its k-th acknowledgement, so half the kills land mid-change
        // however loaded the machine is; the others at a random moment from the writer's start.
        const WriterRun run =
            runs % 2 == 1
                ? RunWriterAndKill(profile, done + 1, std::chrono::seconds(5), acksBeforeKill(random))
                : RunWriterAndKill(profile, done + 1, std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(run.killed) << "the writer ended by itself, status " << run.status;
        for (std::size_t i = 0; i < run.acks.size(); ++i)
            ASSERT_EQ(run.acks[i], done + 1 + static_cast<int>(i));
        const int acked = run.acks.empty() ? done : run.acks.back();
        if (!run.acks.empty()) ++killedMidRun;

        SCOPED_TRACE("run " + std::to_string(runs) + ", last acknowledged step " + std::to_string(acked));
        LogCapture log;
        ASSERT_NO_THROW(Prefs::Open(profile));
        ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().text;
        ASSERT_FALSE(fs::exists(profile.string() + ".unreadable-1"));

        done = CheckProfileAfter(acked);
        if (HasFailure()) return;
        Prefs::Close();
    }
    // Enough kills landed while changes were being made to mean something.
    EXPECT_EQ(runs, kRuns) << "the deadline cut the runs short";
    EXPECT_GE(killedMidRun, runs / 2);
    EXPECT_GE(done, 2 * runs);
    RecordProperty("runs", runs);
    RecordProperty("steps", done);
}

// A game killed, then its profile marked read-only: the changes still in the log are read, and the log
// is left in place for the next writable open.
TEST(PrefsKillTest, AReadOnlyProfileLeftByAKilledWriterShowsItsLastSets) {
    TempDir dir;
    const fs::path profile = dir.path() / "profile.db";
    const fs::path wal = profile.string() + "-wal";
    WriterRun run;
    for (int attempt = 0; attempt < 10 && (run.acks.empty() || !fs::exists(wal)); ++attempt)
        run = RunWriterAndKill(profile, 1, std::chrono::milliseconds(100));
    ASSERT_FALSE(run.acks.empty());
    ASSERT_TRUE(fs::exists(wal));
    fs::permissions(profile, fs::perms::owner_read);

    LogCapture log;
    Prefs::Open(profile);
    EXPECT_TRUE(Prefs::IsReadOnly());
    CheckProfileAfter(run.acks.back());
    Prefs::Close();
    EXPECT_TRUE(fs::exists(wal));

    fs::permissions(profile, fs::perms::owner_write, fs::perm_options::add);
    Prefs::Open(profile);
    EXPECT_FALSE(Prefs::IsReadOnly());
    CheckProfileAfter(run.acks.back());
    Prefs::Close();
}

}  // namespace
}  // namespace dg::test
