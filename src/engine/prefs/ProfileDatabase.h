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
    // is opened read-only. Throws PrefsOpenError when the file can neither be used nor moved aside.
    static std::unique_ptr<ProfileDatabase> Open(const std::filesystem::path& path,
                                                 std::vector<Entry>& entries);

    ~ProfileDatabase();
    ProfileDatabase(const ProfileDatabase&) = delete;
    ProfileDatabase& operator=(const ProfileDatabase&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool readOnly() const { return db_ == nullptr; }

    // Outside a scope a write is its own committed transaction. Each call returns false (and logs why)
    // when the change was not stored; SQLite has then undone the statement.
    bool Write(std::string_view key, const PrefsValue& value);

    // Scopes nest; depth counts from 1 for the outermost, whose commit is the durable one.
    bool BeginScope(std::size_t depth);
    bool CommitScope(std::size_t depth);
    bool RollbackScope(std::size_t depth);
    // Undoes every open scope (no-op when none is open).
    void RollbackAll();

  private:
    ProfileDatabase(std::filesystem::path path, sqlite3* db);
    bool Exec(const std::string& sql);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;  // null for a read-only profile: everything was read at open
    sqlite3_stmt* write_ = nullptr;
};

}  // namespace dg
