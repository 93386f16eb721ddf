/*
 * Mirrors the open profile in one hash map, which serves the reads, and writes each changed value
 * through to ProfileDatabase before the map. Inside a transaction a set also saves the old value
 * in an undo list. An open transaction is a mark into that list, paired by depth with a savepoint
 * in the database, so a rollback reverts the savepoint and then replays the list back to the mark.
 * A failure undoes everything to the outermost mark and leaves the store aborted, refusing sets,
 * until the outermost transaction ends.
 */
#include "engine/prefs/Prefs.h"

#include <bit>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/ColorRecord.h"
#include "engine/prefs/PrefsValue.h"
#include "engine/prefs/ProfileDatabase.h"

namespace dg {
namespace {

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
// Lookups by string_view: a read never builds a std::string key.
using Cache = std::unordered_map<std::string, PrefsValue, KeyHash, std::equal_to<>>;

// Repeated sets of a key add an entry each. With 100 held, setting 80 and then 50 records 100 and
// 80; undoing newest first passes through 80 and ends at 100.
struct Undo {
    std::string key;
    std::optional<PrefsValue> previous;  // nothing: the key was absent
};

struct Mark {
    std::size_t undoSize;  // where this transaction's changes begin in the undo list
    // Depths are reused once a transaction ends, ids are not, so a leftover Transaction object
    // cannot match a newer one at its depth.
    std::uint64_t id;
};

struct Store {
    std::unique_ptr<ProfileDatabase> db;
    Cache cache;
    std::vector<Undo> undo;   // what the open transactions changed, oldest first
    std::vector<Mark> marks;  // one per open transaction, outermost first
    bool aborted = false;     // a failure undid the open transactions: they land nothing
    bool atRisk = false;      // something of this session was not stored
    std::uint64_t nextId = 1;
};

Store& State() {
    static Store store;
    return store;
}

// Null means absent or of another kind. The pointer refers into the cache, so it must be used
// before the entry is changed or erased.
template <class T>
const T* Find(std::string_view key) {
    const Store& s = State();
    const auto it = s.cache.find(key);
    return it == s.cache.end() ? nullptr : std::get_if<T>(&it->second);
}

void RestoreTo(Store& s, std::size_t mark) {
    while (s.undo.size() > mark) {
        Undo& u = s.undo.back();
        if (!u.previous) {
            s.cache.erase(u.key);
        } else if (auto it = s.cache.find(u.key); it != s.cache.end()) {
            it->second = std::move(*u.previous);
        } else {
            s.cache.emplace(std::move(u.key), std::move(*u.previous));
        }
        s.undo.pop_back();
    }
}

// A failure inside a transaction: everything since the outermost one began is undone, memory and disk.
void AbortTransactions(Store& s) {
    // Needs at least one mark. The marks stay, because the Transaction objects still alive have to
    // find and pop their own.
    s.atRisk = true;
    // SQLite may already have ended the transaction itself, on a full disk for example;
    // RollbackAll then does nothing.
    if (s.db) s.db->RollbackAll();
    RestoreTo(s, s.marks.front().undoSize);
    s.aborted = true;
}

// Undo entries of a finished inner transaction are kept while an outer one is open, since the
// outer one may still have to revert them.
void PopTransaction(Store& s, std::size_t depth) {
    s.marks.resize(depth - 1);
    if (s.marks.empty()) {
        s.undo.clear();
        s.aborted = false;
    }
}

void EndAllTransactions(Store& s) {
    if (!s.marks.empty() && !s.aborted) AbortTransactions(s);
    s.marks.clear();
    s.undo.clear();
    s.aborted = false;
}

bool Same(const PrefsValue& held, std::int32_t v) {
    const auto* i = std::get_if<std::int32_t>(&held);
    return i && *i == v;
}
// Compares bits, not numbers: with == a stored NaN would be written again on every set, and -0
// over +0 would be skipped as unchanged.
bool Same(const PrefsValue& held, float v) {
    const auto* f = std::get_if<float>(&held);
    return f && std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(v);
}
bool Same(const PrefsValue& held, std::string_view v) {
    const auto* s = std::get_if<std::string>(&held);
    return s && *s == v;
}

PrefsValue MakeValue(std::int32_t v) {
    return PrefsValue(v);
}
PrefsValue MakeValue(float v) {
    return PrefsValue(v);
}
PrefsValue MakeValue(std::string_view v) {
    return PrefsValue(std::string(v));
}

bool IsOpenTransaction(const Store& s, std::size_t depth, std::uint64_t id) {
    return depth <= s.marks.size() && s.marks[depth - 1].id == id;
}

// Disk first, then memory: a failed write leaves both as they were.
template <class T>
void Set(std::string_view key, T v) {
    Store& s = State();
    if (!s.db) {
        Log::Error("Could not store " + std::string(key) + ": no profile is open");
        throw PrefsWriteError();
    }
    // Checked before the comparison below, so in a failed transaction even a set of the value
    // already held throws.
    if (s.aborted) {
        Log::Error("Could not store " + std::string(key) + ": its transaction has already failed");
        throw PrefsWriteError();
    }
    const auto it = s.cache.find(key);
    if (it != s.cache.end() && Same(it->second, v)) return;
    PrefsValue value = MakeValue(v);
    if (!s.db->Write(key, value)) {
        s.atRisk = true;
        // This may erase the entry that the iterator points at, so nothing may use it afterwards.
        if (!s.marks.empty()) AbortTransactions(s);
        throw PrefsWriteError();
    }
    const bool inTransaction = !s.marks.empty();
    if (it != s.cache.end()) {
        // The old value moves to the undo list before it is overwritten. Outside a transaction the
        // write is already final and needs no undo entry.
        if (inTransaction) s.undo.push_back({std::string(key), std::move(it->second)});
        it->second = std::move(value);
    } else {
        if (inTransaction) s.undo.push_back({std::string(key), std::nullopt});
        s.cache.emplace(std::string(key), std::move(value));
    }
}

}  // namespace

void Prefs::Open(const std::filesystem::path& path) {
    Close();
    std::vector<ProfileDatabase::Entry> entries;
    auto db = ProfileDatabase::Open(path, entries);
    Store& s = State();
    s.cache.reserve(entries.size());
    for (auto& e : entries)
        s.cache.insert_or_assign(std::move(e.key), std::move(e.value));
    // Assigned only after the load has succeeded: if opening throws, the store stays closed and
    // empty.
    s.db = std::move(db);
    // Replaces what the previous profile left here. Close keeps the flag, so it can still be read
    // after closing.
    s.atRisk = s.db->memoryOnly();
}

void Prefs::Close() {
    Store& s = State();
    // Must come before the database is released, as the rollback still needs it.
    EndAllTransactions(s);
    s.db.reset();
    s.cache.clear();
}

bool Prefs::IsOpen() {
    return State().db != nullptr;
}

bool Prefs::IsReadOnly() {
    const Store& s = State();
    return s.db && s.db->readOnly();
}

bool Prefs::IsMemoryOnly() {
    const Store& s = State();
    return s.db && s.db->memoryOnly();
}

bool Prefs::ProgressAtRisk() {
    return State().atRisk;
}

std::filesystem::path Prefs::Path() {
    const Store& s = State();
    return s.db ? s.db->path() : std::filesystem::path();
}

std::int32_t Prefs::GetInt(std::string_view key) {
    const auto* v = Find<std::int32_t>(key);
    return v ? *v : 0;
}

float Prefs::GetFloat(std::string_view key) {
    const auto* v = Find<float>(key);
    return v ? *v : 0.0f;
}

std::string Prefs::GetString(std::string_view key) {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string();
}

bool Prefs::HasKey(std::string_view key) {
    const Store& s = State();
    return s.cache.find(key) != s.cache.end();
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

Color Prefs::GetColor(std::string_view key) {
    const auto* text = Find<std::string>(key);
    if (!text) return Color::Clear();
    const DecodedColor decoded = DecodeColorRecord(*text);
    switch (decoded.status) {
        case ColorRecordStatus::Ok:
            return decoded.color;
        case ColorRecordStatus::Corrupt:
            Log::Error("Corrupt preference file for " + std::string(key));
            break;
        case ColorRecordStatus::NotFloatArray:
            Log::Error(std::string(key) + " is not a " + "Float" + " array");
            break;
        case ColorRecordStatus::TooShort:
            break;
    }
    return Color::Clear();
}

// The record takes 1 + 4 * 4 = 17 bytes, hence 6 Base64 groups of 4 characters. Equal bits give
// equal text, so setting an unchanged colour writes nothing.
void Prefs::SetColor(std::string_view key, const Color& color) {
    SetString(key, EncodeColorRecord(color));
}

Prefs::Transaction::Transaction() {
    Store& s = State();
    id_ = s.nextId++;
    // Pushed before the savepoint is opened, because AbortTransactions reads the first mark.
    // Depths therefore start at 1.
    s.marks.push_back({s.undo.size(), id_});
    depth_ = s.marks.size();
    // A failure here does not throw; it shows at the next set or at Commit.
    if (s.db && !s.aborted && !s.db->BeginScope(depth_)) AbortTransactions(s);
}

Prefs::Transaction::~Transaction() {
    Store& s = State();
    if (!open_ || !IsOpenTransaction(s, depth_, id_)) return;
    if (!s.aborted) {
        // If the savepoint cannot be rolled back, disk and memory could differ, so the whole
        // outermost transaction is undone instead.
        if (s.db && !s.db->RollbackScope(depth_)) {
            AbortTransactions(s);
        } else {
            // If the outer transaction made 2 changes and this one 3, the list shrinks from 5
            // entries to 2 and the outer changes stay.
            RestoreTo(s, s.marks[depth_ - 1].undoSize);
        }
    }
    PopTransaction(s, depth_);
}

void Prefs::Transaction::Commit() {
    Store& s = State();
    if (!open_) throw std::logic_error("Prefs::Transaction committed twice");
    if (!IsOpenTransaction(s, depth_, id_)) {
        open_ = false;
        throw PrefsWriteError();  // the profile was closed (or an outer transaction ended): rolled back then
    }
    // Thrown while this transaction is still open, so it can be committed once the inner one has
    // ended, or else rolls back on destruction.
    if (depth_ != s.marks.size())
        throw std::logic_error("Prefs::Transaction committed inside an open inner one");
    open_ = false;
    if (!s.aborted && s.db && !s.db->CommitScope(depth_)) AbortTransactions(s);
    // Copied first, because popping the outermost transaction clears the flag.
    const bool failed = s.aborted;
    PopTransaction(s, depth_);
    if (failed) throw PrefsWriteError();
}

}  // namespace dg
