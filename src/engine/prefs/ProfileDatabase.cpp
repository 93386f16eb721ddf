#include "engine/prefs/ProfileDatabase.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsError.h"

namespace dg {
namespace fs = std::filesystem;

namespace {

enum class Kind : int { Int = 0, Float = 1, String = 2 };

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    "  value NOT NULL"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1145524294;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(ProfileDatabase::kApplicationId == 1145524294 && ProfileDatabase::kSchemaVersion == 1,
              "kCreateSchema spells these out");

// Files next to the database that belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-journal", "-shm"};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Why the file could not be used as it is.
enum class Failure {
    None,
    Unreadable,   // its content is not a profile we can read: move it aside
    Environment,  // the file may be fine, the system refused (lock, permission, I/O): leave it alone
};

struct Attempt {
    DbHandle db;
    std::vector<ProfileDatabase::Entry> entries;
    Failure failure = Failure::None;
    int code = SQLITE_OK;
    std::string reason;
};

bool IsContentError(int code) {
    switch (code & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // our own fixed SQL failing means the schema is not ours
            return true;
        default:
            return code == SQLITE_IOERR_SHORT_READ;  // a truncated file
    }
}

bool IsPermissionError(int code) {
    switch (code & 0xFF) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

std::string ErrorText(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED)
        text += " (is the game running twice?)";
    return text;
}

void Record(Attempt& a, Failure failure, int code) {
    a.failure = failure;
    a.code = code;
    a.reason = ErrorText(a.db.get(), code);
}

// A failure while checking the file's content: a content error means the file is not a profile.
Attempt Fail(Attempt& a, int code) {
    Record(a, IsContentError(code) ? Failure::Unreadable : Failure::Environment, code);
    return std::move(a);
}

// A failure outside the checks of the file's content: never a reason to move the file aside.
Attempt FailEnvironment(Attempt& a, int code) {
    Record(a, Failure::Environment, code);
    return std::move(a);
}

Attempt Unreadable(Attempt& a, std::string reason) {
    a.failure = Failure::Unreadable;
    a.reason = std::move(reason);
    return std::move(a);
}

// Runs a statement that yields one integer.
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(raw, 0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

// Runs a statement that yields text; keeps the first row's.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK) return rc;
    bool any = false;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (any) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        out = text ? text : "";
        any = true;
    }
    return rc == SQLITE_DONE && any ? SQLITE_OK : (rc == SQLITE_DONE ? SQLITE_ERROR : rc);
}

std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::optional<PrefsValue> ReadValue(sqlite3_stmt* stmt) {
    const std::int64_t kind = sqlite3_column_int64(stmt, 1);
    const int type = sqlite3_column_type(stmt, 2);
    if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(stmt, 2);
        if (v >= INT32_MIN && v <= INT32_MAX) return PrefsValue(static_cast<std::int32_t>(v));
    } else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_INTEGER) {
        // Floats are kept as their bit pattern: a REAL column would turn NaN into NULL and lose payloads.
        const std::int64_t v = sqlite3_column_int64(stmt, 2);
        if (v >= 0 && v <= UINT32_MAX) return PrefsValue(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
    } else if (kind == static_cast<int>(Kind::String) && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
        return PrefsValue(Text(stmt, 2));
    }
    return std::nullopt;
}

int ReadEntries(sqlite3* db, std::vector<ProfileDatabase::Entry>& entries, const fs::path& path) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key = Text(raw, 0);
        if (auto value = ReadValue(raw)) {
            entries.push_back({std::move(key), std::move(*value)});
        } else {
            // One odd row is not worth the rest of the profile: it reads as absent until set again.
            Log::Warning("Profile " + path.string() + ": ignored the unreadable value of " + key);
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// How a file is opened: for writing; read-only beside files SQLite may create; or on a medium where
// nothing can be created, where a file without a log is read as immutable and one with a left-over log
// is read with its log but without locks (nobody can write there) and with the log index in memory.
enum class OpenMode { ReadWrite, ReadOnly, ImmutableFile, UnlockedWithLog };

// A "file:" URI for SQLite: every byte outside the unreserved set is percent-encoded.
std::string FileUri(const fs::path& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '_' || c == '-' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + query;
}

Attempt TryOpen(const fs::path& path, OpenMode mode) {
    Attempt a;
    sqlite3* raw = nullptr;
    const bool readOnly = mode != OpenMode::ReadWrite;
    int rc = SQLITE_OK;
    if (mode == OpenMode::ImmutableFile) {
        rc = sqlite3_open_v2(FileUri(path, "?immutable=1").c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The path is absolute, so SQLite never reads it as ":memory:" or a "file:" URI.
        rc = sqlite3_open_v2(path.c_str(), &raw, flags,
                             mode == OpenMode::UnlockedWithLog ? "unix-none" : nullptr);
    }
    a.db.reset(raw);
    if (rc != SQLITE_OK) return FailEnvironment(a, rc);
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 0);
    // Until the file is known to be ours, closing must not fold its WAL into it; and a foreign schema's
    // views or triggers are never trusted.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Exclusive locking also keeps the WAL index in our memory: no -shm file. A read-only connection
    // cannot work that way, so it uses normal locking (without locks at all, exclusive is harmless).
    if ((mode == OpenMode::ReadWrite || mode == OpenMode::UnlockedWithLog) &&
        (rc = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return FailEnvironment(a, rc);

    std::int64_t appId = 0, version = 0, objects = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", appId)) != SQLITE_OK) return Fail(a, rc);
    if ((rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return Fail(a, rc);
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return Fail(a, rc);

    std::string encoding;
    if ((rc = QueryText(db, "PRAGMA encoding", encoding)) != SQLITE_OK) return Fail(a, rc);
    // Strings are read back as their stored bytes: only a UTF-8 database keeps them as they were set.
    if (encoding != "UTF-8") return Unreadable(a, "it is not a Drift Garage profile (" + encoding + ")");

    if (appId == 0 && version == 0 && objects == 0) {
        // An empty file or an empty database holds nothing of anyone's: start the profile in it.
        // The schema is written with a rollback journal, so a kill mid-way leaves the file empty again.
        if (!readOnly && (rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            // The reason first: the rollback replaces SQLite's message with its own.
            Record(a, Failure::Environment, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return a;
        }
    } else {
        if (appId != ProfileDatabase::kApplicationId)
            return Unreadable(a, "it is not a Drift Garage profile");
        if (version > ProfileDatabase::kSchemaVersion)
            return Unreadable(
                a, "it was written by a newer version of the game (schema " + std::to_string(version) + ")");
        if (version < 1) return Unreadable(a, "it has no schema version");
        // Later schema versions migrate older files here, one step at a time, inside one transaction.
        std::string check;
        if ((rc = QueryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return Fail(a, rc);
        if (check != "ok") return Unreadable(a, "it is damaged: " + check);
        if ((rc = ReadEntries(db, a.entries, path)) != SQLITE_OK) return Fail(a, rc);
    }

    if (!readOnly) {
        std::string journal;
        if ((rc = QueryText(db, "PRAGMA journal_mode = WAL", journal)) != SQLITE_OK)
            return FailEnvironment(a, rc);
        // Without WAL (a file system that refuses it) the rollback journal with full syncs is as safe.
        if (journal != "wal") Log::Warning("Profile " + path.string() + " uses journal mode " + journal);
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous = FULL; PRAGMA journal_size_limit = 4194304", nullptr,
                               nullptr, nullptr)) != SQLITE_OK)
            return FailEnvironment(a, rc);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return a;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

// Moves the file and its companions to the first free "<name>.unreadable-N"; never replaces anything.
fs::path MoveAside(const fs::path& path) {
    for (int n = 1; n < 100000; ++n) {
        const fs::path target(path.string() + ".unreadable-" + std::to_string(n));
        bool free = !Exists(target);
        for (const char* c : kCompanions)
            free = free && !Exists(WithSuffix(target, c));
        if (!free) continue;
        // The companions go first: a kill before the main file follows leaves them safe under the new
        // name, whereas a log left beside a missing database would be deleted by the next open.
        std::error_code ec;
        for (const char* c : kCompanions) {
            if (!Exists(WithSuffix(path, c))) continue;
            fs::rename(WithSuffix(path, c), WithSuffix(target, c), ec);
            if (ec)
                throw PrefsOpenError("Could not move " + WithSuffix(path, c).string() +
                                     " aside: " + ec.message());
        }
        fs::rename(path, target, ec);
        if (ec)
            throw PrefsOpenError("Could not move the unreadable profile " + path.string() +
                                 " aside: " + ec.message());
        return target;
    }
    throw PrefsOpenError("Could not find a free name to move the unreadable profile " + path.string() +
                         " aside");
}

bool HasNoWriteBit(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::is_regular_file(st)) return false;
    constexpr auto kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (st.permissions() & kWrite) == fs::perms::none;
}

// Whether SQLite can create its log beside the profile: a folder on a read-only file system, or one we
// may not write, can only be read.
bool FolderWritable(const fs::path& folder) {
    struct statvfs vfs {};
    if (statvfs(folder.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY)) return false;
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

bool IsReadOnlyMediumError(const std::error_code& ec) {
    return ec == std::errc::read_only_file_system || ec == std::errc::permission_denied ||
           ec == std::errc::operation_not_permitted;
}

std::uintmax_t SizeOr0(const fs::path& p) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

}  // namespace

std::unique_ptr<ProfileDatabase> ProfileDatabase::Open(const fs::path& requested,
                                                       std::vector<Entry>& entries) {
    std::error_code ec;
    const fs::path path = fs::absolute(requested, ec).lexically_normal();
    if (ec || path.filename().empty()) throw PrefsOpenError("Not a profile file name: " + requested.string());
    fs::create_directories(path.parent_path(), ec);
    if (ec && !(IsReadOnlyMediumError(ec) && !Exists(path)))
        throw PrefsOpenError("Could not create the folder of profile " + path.string() + ": " + ec.message());

    if (ec || !FolderWritable(path.parent_path())) return OpenOnReadOnlyMedium(path, entries);

    // Root ignores permission bits, so a profile the player marked read-only (no write bit at all) is
    // opened read-only on purpose; a file the system refuses to write is caught by the retry below.
    const fs::path wal = WithSuffix(path, "-wal"), shm = WithSuffix(path, "-shm");
    const bool hadWal = Exists(wal), hadShm = Exists(shm);
    bool readOnly = HasNoWriteBit(path);
    Attempt a = TryOpen(path, readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite);
    if (a.failure == Failure::Environment && !readOnly && IsPermissionError(a.code) && Exists(path)) {
        Attempt retry = TryOpen(path, OpenMode::ReadOnly);
        if (retry.failure != Failure::Environment) {
            a = std::move(retry);
            readOnly = true;
        }
    }
    if (a.failure == Failure::Unreadable) {
        a.db.reset();
        const fs::path aside = MoveAside(path);
        Log::Error("Profile " + path.string() + " could not be read (" + a.reason + "); moved it to " +
                   aside.string() + " and started a fresh profile");
        readOnly = false;
        a = TryOpen(path, OpenMode::ReadWrite);
    }
    if (a.failure != Failure::None)
        throw PrefsOpenError("Could not open profile " + path.string() + ": " + a.reason);
    if (readOnly) {
        Log::Warning("Profile " + path.string() + " is read-only: changes will not be stored");
        a.db.reset();
        // A read-only connection leaves an empty log and its index behind: remove the ones it made.
        if (!hadWal && fs::file_size(wal, ec) == 0 && !ec) fs::remove(wal, ec);
        if (!hadShm) fs::remove(shm, ec);
    }
    entries = std::move(a.entries);
    auto db = std::unique_ptr<ProfileDatabase>(new ProfileDatabase(path, a.db.release()));
    db->storage_ = readOnly ? Storage::ReadOnly : Storage::Disk;
    return db;
}

std::unique_ptr<ProfileDatabase> ProfileDatabase::OpenOnReadOnlyMedium(const fs::path& path,
                                                                       std::vector<Entry>& entries) {
    std::string what = "there is no profile yet";
    if (Exists(path)) {
        // Nothing may be created here: no log, no lock file, nothing moved aside.
        const OpenMode mode =
            SizeOr0(WithSuffix(path, "-wal")) > 0 ? OpenMode::UnlockedWithLog : OpenMode::ImmutableFile;
        Attempt a = TryOpen(path, mode);
        if (a.failure == Failure::None) {
            entries = std::move(a.entries);
            what = "its progress was read";
        } else {
            Log::Error("Profile " + path.string() + " could not be read (" + a.reason + ")");
            what = "it could not be read, so play starts from a fresh profile";
        }
    }
    Log::Warning("Profile " + path.string() + " is on a medium that cannot be written (" + what +
                 "): playing on a profile in memory, progress will not be saved");
    auto db = std::unique_ptr<ProfileDatabase>(new ProfileDatabase(path, nullptr));
    db->storage_ = Storage::Memory;
    return db;
}

ProfileDatabase::ProfileDatabase(fs::path path, sqlite3* db)
    : path_(std::move(path)), folder_(path_.parent_path().string()), db_(db) {
    if (!db_) return;
    const char* sql = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
        throw PrefsOpenError("Could not open profile " + path_.string() + ": " + why);
    }
    // Our hook replaces SQLite's automatic checkpoint (every 1000 frames, 4 MB: more than a small
    // volume holds); it only counts, the checkpoint runs after the commit returns.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<ProfileDatabase*>(self)->logFrames_ = frames;
            return SQLITE_OK;
        },
        this);
}

ProfileDatabase::~ProfileDatabase() {
    sqlite3_finalize(write_);
    if (db_) {
        RollbackAll();
        sqlite3_close_v2(db_);
    }
}

int ProfileDatabase::Step(std::string_view key, const PrefsValue& value) {
    // A null pointer would bind SQL NULL: an empty key or text must bind as "".
    sqlite3_bind_text(write_, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(write_, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int64(write_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(write_, 2, static_cast<int>(Kind::Float));
        sqlite3_bind_int64(write_, 3, std::bit_cast<std::uint32_t>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(write_, 2, static_cast<int>(Kind::String));
        sqlite3_bind_text(write_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(write_);
    sqlite3_reset(write_);
    sqlite3_clear_bindings(write_);
    return rc;
}

bool ProfileDatabase::Write(std::string_view key, const PrefsValue& value) {
    if (storage_ == Storage::Memory) return true;
    if (!db_) {
        Log::Error("Could not store " + std::string(key) + ": profile " + path_.string() + " is read-only");
        return false;
    }
    if (key.size() > INT_MAX) return false;
    if (const auto* s = std::get_if<std::string>(&value); s && s->size() > INT_MAX) return false;
    const bool alone = sqlite3_get_autocommit(db_) != 0;
    int rc = Step(key, value);
    // Outside a transaction a full disk has undone the whole change: fold the log in to free its room
    // and try once more. Inside one, the transaction has failed and ends as a whole.
    if ((rc & 0xFF) == SQLITE_FULL && alone && Checkpoint()) rc = Step(key, value);
    if (rc == SQLITE_DONE) {
        if (alone) CheckpointWhenLong();
        return true;
    }
    Log::Error("Could not store " + std::string(key) + " in profile " + path_.string() + ": " +
               ErrorText(db_, rc));
    return false;
}

bool ProfileDatabase::Checkpoint() {
    if (!db_ || !sqlite3_get_autocommit(db_)) return false;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Warning("Profile " + path_.string() +
                     ": could not fold the log into the file: " + ErrorText(db_, rc));
        return false;
    }
    logFrames_ = 0;
    return true;
}

void ProfileDatabase::CheckpointWhenLong() {
    if (logFrames_ >= kCheckpointFrames || (logFrames_ > 0 && DiskTight())) Checkpoint();
}

bool ProfileDatabase::DiskTight() const {
    struct statvfs vfs {};
    if (statvfs(folder_.c_str(), &vfs) != 0) return true;
    return static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < kTightBytes;
}

bool ProfileDatabase::Exec(const std::string& sql) {
    if (!db_) return true;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error("Profile " + path_.string() + ": " + sql + " failed: " + ErrorText(db_, rc));
    return false;
}

bool ProfileDatabase::BeginScope(std::size_t depth) {
    // On a nearly full disk a group of changes starts with an empty log: it has all the room there is.
    if (depth == 1 && logFrames_ > 0 && DiskTight()) Checkpoint();
    return Exec("SAVEPOINT dg" + std::to_string(depth));
}

bool ProfileDatabase::CommitScope(std::size_t depth) {
    if (!Exec("RELEASE dg" + std::to_string(depth))) return false;
    if (depth == 1) CheckpointWhenLong();
    return true;
}

bool ProfileDatabase::RollbackScope(std::size_t depth) {
    const std::string name = "dg" + std::to_string(depth);
    return Exec("ROLLBACK TO " + name) && Exec("RELEASE " + name);
}

void ProfileDatabase::RollbackAll() {
    if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

}  // namespace dg
