#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dg {

// The profile file behind the preference store: an SQLite database with one table of (key, kind, value),
// in WAL mode with full syncs, so a commit that returned is on disk and a killed process leaves either
// the old or the new state. The file is held with an exclusive lock while open: a second game on the
// same profile fails to open it instead of silently overwriting the first one's changes.
class ProfileDatabase {
  public:
    struct Entry {
        std::string key;
        PrefsValue value;
    };

    static constexpr int kSchemaVersion = 1;
    static constexpr std::int32_t kApplicationId = 0x44475046;  // "DGPF", tells our files from others'

    // Opens or creates the profile at path and reads every entry. A file that is not a readable profile
    // is moved aside (never overwritten) and a fresh one starts. A file without any write permission bit
    // is opened read-only. In a folder where nothing can be written (a read-only file system) the profile
    // is read without creating or changing any file, or starts empty when there is none, and the session
    // plays on it in memory. Throws PrefsOpenError when the file can neither be used nor moved aside.
    static std::unique_ptr<ProfileDatabase> Open(const std::filesystem::path& path,
                                                 std::vector<Entry>& entries);

    ~ProfileDatabase();
    ProfileDatabase(const ProfileDatabase&) = delete;
    ProfileDatabase& operator=(const ProfileDatabase&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes fail: the file was marked read-only.
    bool readOnly() const { return storage_ == Storage::ReadOnly; }
    // Writes succeed and store nothing: the profile lives in memory for this session.
    bool memoryOnly() const { return storage_ == Storage::Memory; }

    // Outside a scope a write is its own committed transaction. Each call returns false (and logs why)
    // when the change was not stored; SQLite has then undone the statement. A full disk is met by
    // folding the log into the file and trying once more.
    bool Write(std::string_view key, const PrefsValue& value);

    // Folds the write-ahead log into the file and empties it. False (logged) when that failed; the log
    // then still holds everything, so nothing is lost.
    bool Checkpoint();
    // Log frames written since the last checkpoint.
    int logFrames() const { return logFrames_; }

    // The log is folded in once it holds this many frames (pages), so it never takes much room; and
    // after every change while the disk has less than kTightBytes free, so a nearly full disk keeps
    // what room it has for values.
    static constexpr int kCheckpointFrames = 64;
    static constexpr unsigned long long kTightBytes = 8ull << 20;

    // Scopes nest; depth counts from 1 for the outermost, whose commit is the durable one.
    bool BeginScope(std::size_t depth);
    bool CommitScope(std::size_t depth);
    bool RollbackScope(std::size_t depth);
    // Undoes every open scope (no-op when none is open).
    void RollbackAll();

  private:
    enum class Storage { Disk, ReadOnly, Memory };

    ProfileDatabase(std::filesystem::path path, sqlite3* db);
    static std::unique_ptr<ProfileDatabase> OpenOnReadOnlyMedium(const std::filesystem::path& path,
                                                                 std::vector<Entry>& entries);
    bool Exec(const std::string& sql);
    int Step(std::string_view key, const PrefsValue& value);
    void CheckpointWhenLong();
    bool DiskTight() const;

    std::filesystem::path path_;
    std::string folder_;
    sqlite3* db_ = nullptr;  // null unless on disk: everything was read at open
    sqlite3_stmt* write_ = nullptr;
    Storage storage_ = Storage::Disk;
    int logFrames_ = 0;
};

}  // namespace dg
