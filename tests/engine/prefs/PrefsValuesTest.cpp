/*
 * Checks what single preference values keep: their exact bits, their kind, their key and the
 * profile they belong to. Most tests set values, read them from memory, then call Reopen() and
 * read them again from the file. A getter of the wrong kind, an absent key and a closed store read
 * as zero, empty or clear, while a set on a closed store throws. The last tests move between
 * profile files and check that each keeps its own values.
 */
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/core/Log.h"

namespace dg::test {
namespace {

// Floats are compared by their bits because == is wrong for two of the cases: a NaN never equals
// itself, and -0.0f equals 0.0f, so a lost sign would go unseen.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

using PrefsValuesTest = PrefsTest;

TEST_F(PrefsValuesTest, EveryKindRoundTripsExactlyInMemoryAndThroughTheFile) {
    const std::vector<std::int32_t> ints = {0,
                                            1,
                                            -1,
                                            1000000,
                                            std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.97f,
                                       -12345.678f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7FC12345u),   // quiet NaN with a payload
                                       std::bit_cast<float>(0xFF812345u)};  // signalling NaN, sign set
    // The string with a nul inside needs its length, 10, spelled out (3 + 1 + 6). Built from the
    // literal alone it would end at "nul" and the case would test nothing special.
    const std::vector<std::string> strings = {"",
                                              "KM",
                                              "010",
                                              "Ölçü 車 🚗",
                                              std::string("nul\0inside", 10),
                                              "'); DROP TABLE prefs; --",
                                              std::string(5000, 'x')};

    // The kind's letter keeps the three sets apart: "i0", "f0" and "s0" are different keys, so no
    // loop overwrites the values of another.
    auto key = [](const char* kind, std::size_t i) { return std::string(kind) + std::to_string(i); };
    for (std::size_t i = 0; i < ints.size(); ++i)
        Prefs::SetInt(key("i", i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        Prefs::SetFloat(key("f", i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
        Prefs::SetString(key("s", i), strings[i]);

    // Reopen() ends each pass, so the first pass reads what the sets left in memory and the second
    // what came back from the file.
    for (const char* when : {"in memory", "after reopening"}) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < ints.size(); ++i)
            EXPECT_EQ(Prefs::GetInt(key("i", i)), ints[i]) << i;
        for (std::size_t i = 0; i < floats.size(); ++i)
            EXPECT_EQ(Bits(Prefs::GetFloat(key("f", i))), Bits(floats[i])) << i;
        for (std::size_t i = 0; i < strings.size(); ++i)
            EXPECT_EQ(Prefs::GetString(key("s", i)), strings[i]) << i;
        Reopen();
    }
}

TEST_F(PrefsValuesTest, UnusualKeysAreDistinctAndSurviveReopening) {
    const std::vector<std::string> keys = {
        "", " ", "Cash", "cash", std::string("a\0b", 3), std::string("a\0c", 3), std::string(2000, 'k')};
    // Values start at 1 because 0 is also what an absent key reads as. Had "a\0b" and "a\0c" been
    // cut at the nul, both would become "a": the later 6 would replace the 5, and HasKey("a")
    // below would be true.
    for (std::size_t i = 0; i < keys.size(); ++i)
        Prefs::SetInt(keys[i], static_cast<std::int32_t>(i) + 1);
    Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Prefs::GetInt(keys[i]), static_cast<std::int32_t>(i) + 1);
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsValuesTest, AbsentKeysReadAsZeroEmptyOrClear) {
    // The capture covers only the reads, to show that asking for an absent key is an ordinary
    // thing and logs nothing.
    LogCapture log;
    EXPECT_FALSE(Prefs::HasKey("Cash"));
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    EXPECT_EQ(Bits(Prefs::GetFloat("AudioVolume")), Bits(0.0f));
    EXPECT_EQ(Prefs::GetString("CurrentCarID"), "");
    EXPECT_EQ(Prefs::GetColor("010CurrentBodyColor"), Color(0, 0, 0, 0));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefsValuesTest, AKeyOfAnotherKindReadsAsAbsentForTheOtherGetters) {
    Prefs::SetInt("int", 7);
    Prefs::SetFloat("float", 2.5f);
    // The text looks like a number on purpose: GetInt must still give 0, as getters do not convert
    // between kinds.
    Prefs::SetString("string", "12");
    LogCapture log;
    for (const char* when : {"in memory", "after reopening"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Prefs::GetFloat("int"), 0.0f);
        EXPECT_EQ(Prefs::GetString("int"), "");
        EXPECT_EQ(Prefs::GetColor("int"), Color(0, 0, 0, 0));
        EXPECT_EQ(Prefs::GetInt("float"), 0);
        EXPECT_EQ(Prefs::GetString("float"), "");
        EXPECT_EQ(Prefs::GetInt("string"), 0);
        EXPECT_EQ(Prefs::GetFloat("string"), 0.0f);
        // HasKey ignores the kind, so it stays true for a key that the getters of other kinds read
        // as absent.
        for (const char* k : {"int", "float", "string"})
            EXPECT_TRUE(Prefs::HasKey(k)) << k;
        Reopen();
    }
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(PrefsValuesTest, ASetReplacesTheKindAndTheLatestValueIsWhatReopens) {
    Prefs::SetInt("k", 1);
    Prefs::SetString("k", "one");
    // The int must be gone, not hidden beside the string: a key holds one value of one kind.
    EXPECT_EQ(Prefs::GetInt("k"), 0);
    Reopen();
    EXPECT_EQ(Prefs::GetString("k"), "one");
    // The key changes kind and is then set again within the same kind. After reopening, the last
    // set, 2.0f, has to win over both the 1.0f and the older string.
    Prefs::SetFloat("k", 1.0f);
    Prefs::SetFloat("k", 2.0f);
    Reopen();
    EXPECT_EQ(Prefs::GetFloat("k"), 2.0f);
    EXPECT_EQ(Prefs::GetString("k"), "");
}

TEST_F(PrefsValuesTest, AClosedStoreReadsNothingAndRefusesSets) {
    Prefs::SetInt("Cash", 500);
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_TRUE(Prefs::Path().empty());
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    {
        LogCapture log;
        // A try block instead of EXPECT_THROW lets the message be checked as well as the type.
        // FAIL() returns from the test, so it cannot be mistaken for the expected exception.
        try {
            Prefs::SetInt("Cash", 1);
            FAIL() << "a set without a profile must throw";
        } catch (const PrefsWriteError& e) {
            EXPECT_STREQ(e.what(), "Could not store preference value");
        }
    }
    Prefs::Open(profile());
    // Still 500: the set refused while the store was closed was not kept for later.
    EXPECT_EQ(Prefs::GetInt("Cash"), 500);
}

TEST_F(PrefsValuesTest, OpeningAnotherProfileSwitchesToItsValues) {
    Prefs::SetString("CurrentCarID", "020");
    // Open is called with the first profile still open, so it has to let go of that one itself.
    // The value read at the end shows that nothing of it was lost.
    Prefs::Open(dir_.path() / "sub" / "other.db");  // the folder is created
    EXPECT_EQ(Prefs::Path(), dir_.path() / "sub" / "other.db");
    EXPECT_FALSE(Prefs::HasKey("CurrentCarID"));
    Prefs::SetString("CurrentCarID", "030");
    Prefs::Open(profile());
    EXPECT_EQ(Prefs::GetString("CurrentCarID"), "020");
}

// SQLite gives ":memory:" and "file:" names a special meaning; a profile path is always a plain file.
TEST_F(PrefsValuesTest, NamesSqliteTreatsSpeciallyAreOrdinaryFiles) {
    // The names must be passed as bare relative ones to look special to SQLite, so the test moves
    // into the temporary folder. The working directory belongs to the whole process and is put
    // back at the end.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    for (const char* name : {":memory:", "file:x.db?mode=memory"}) {
        SCOPED_TRACE(name);
        Prefs::Open(name);
        EXPECT_EQ(Prefs::Path(), dir_.path() / name);
        Prefs::SetInt("Cash", 42);
        Prefs::Close();
        EXPECT_TRUE(std::filesystem::exists(dir_.path() / name));
        // Opened again by its full path, the profile must be the same file. A database held in
        // memory would have lost the 42 at Close().
        Prefs::Open(dir_.path() / name);
        EXPECT_EQ(Prefs::GetInt("Cash"), 42);
    }
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace dg::test
