#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/prefs/PrefsError.h"

namespace dg {

// The engine's persistent preference store: int, float and string values under text keys, kept in a
// profile file and mirrored in memory, so reads never touch the disk. Main thread only.
//
// Every set that returns is on disk (a killed process keeps it); a set that cannot be stored throws
// PrefsWriteError ("Could not store preference value") and changes nothing. A set of the value a key
// already holds (same kind, same bits) is not written again. A Transaction groups sets that must land
// together: a purchase's balance and what it buys.
class Prefs {
  public:
    // Opens (or creates) the profile file, closing any open one. A file that is not a readable profile
    // is moved aside next to itself as "<name>.unreadable-N" and a fresh profile starts. A file with no
    // write permission bit is opened read-only: reads work, every set throws. A profile in a folder that
    // cannot be written is memory-only (see IsMemoryOnly). Throws PrefsOpenError
    // when the file can neither be used nor moved aside (the store then stays closed).
    static void Open(const std::filesystem::path& path);
    // Ends any open transaction (rolled back) and forgets every value. Sets then throw until Open.
    static void Close();
    static bool IsOpen();
    static bool IsReadOnly();
    // The profile's folder cannot be written (a read-only file system): it was read without touching
    // any file, or started empty, and sets change only memory.
    static bool IsMemoryOnly();
    // Whether progress of this session may be lost: the profile lives only in memory, or a set or commit
    // failed since it was opened. What the game tells the player about (once).
    static bool ProgressAtRisk();
    // The absolute path of the open profile; empty when closed.
    static std::filesystem::path Path();
    // $XDG_DATA_HOME/driftgarage/profile.db, or ~/.local/share/driftgarage/profile.db when XDG_DATA_HOME
    // is unset or not absolute. Creates the folder.
    static std::filesystem::path DefaultPath();

    // A key that is absent, or holds another kind, reads 0, 0.0f or "".
    static std::int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);
    static bool HasKey(std::string_view key);

    // A set replaces whatever kind the key held before.
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Colours are stored as strings (a 24-character Base64 record). Absent, not a string, or damaged
    // (logged) reads (0, 0, 0, 0).
    static Color GetColor(std::string_view key);
    static void SetColor(std::string_view key, const Color& color);

    // Groups the sets made while it lives: Commit() lands them all; a transaction destroyed without
    // Commit (an exception, an early return) rolls them all back, in memory and on disk. Transactions
    // nest: an inner one's commit joins the outer one, which alone makes the change durable; an inner
    // one rolled back undoes only its own sets. A set or commit that fails inside a transaction throws
    // and undoes the whole outermost transaction: the group lands whole or not at all. Further sets
    // and commits in it then throw too.
    class Transaction {
      public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Throws PrefsWriteError when the change could not be stored (then nothing of it landed), and
        // std::logic_error when an inner transaction is still open.
        void Commit();

      private:
        std::uint64_t id_;
        std::size_t depth_;
        bool open_ = true;
    };
};

}  // namespace dg
