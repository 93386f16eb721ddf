/*
 * Pins down the text form in which colours are kept in the preferences: one kind byte and four
 * floats, encoded as Base64. The first tests check EncodeColorRecord and DecodeColorRecord alone,
 * the later ones go through Prefs in memory, after reopening and with damaged text. Colours are
 * compared by their bits wherever the exact value matters.
 */
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/ColorRecord.h"

namespace dg::test {
namespace {

std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
float FromBits(std::uint32_t b) {
    return std::bit_cast<float>(b);
}

// Comparing floats with == would fail for NaN, which is unequal to itself, and would take -0 for
// 0.
void ExpectSameBits(const Color& got, const Color& want) {
    EXPECT_EQ(Bits(got.r), Bits(want.r));
    EXPECT_EQ(Bits(got.g), Bits(want.g));
    EXPECT_EQ(Bits(got.b), Bits(want.b));
    EXPECT_EQ(Bits(got.a), Bits(want.a));
}

const std::vector<Color>& TrickyColors() {
    // Built once and kept for the rest of the program, so the returned reference stays valid.
    static const std::vector<Color> colors = {
        {0, 0, 0, 0},
        {1, 1, 1, 1},
        {-0.0f, 0.0f, -0.0f, 0.0f},
        {std::numeric_limits<float>::denorm_min(), FromBits(0x807FFFFFu), FromBits(0x00000100u), 0.5f},
        {FromBits(0x7FC00001u), FromBits(0x7F800001u), FromBits(0xFFFFFFFFu),
         FromBits(0x7FA5A5A5u)},  // NaN payloads
        {1e38f, -1e38f, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()},
        {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 0.1f, 0.3f},
        {0.2f, 0.4f, 0.6f, 0.8f},
        {FromBits(0x12345678u), FromBits(0x9ABCDEF0u), FromBits(0x0F0F0F0Fu), FromBits(0xF0F0F0F0u)},
    };
    return colors;
}

TEST(ColorRecordTest, OpaqueWhiteIsTheKindByteThenFourLittleEndianOnes) {
    // 00 | 00 00 80 3F | 00 00 80 3F | 00 00 80 3F | 00 00 80 3F
    EXPECT_EQ(EncodeColorRecord(Color::White()), "AAAAgD8AAIA/AACAPwAAgD8=");
    // Seventeen bytes make five full groups of three and one of two, so the text has 24 characters
    // and ends in a single '='.
    EXPECT_EQ(EncodeColorRecord({1, 0.5f, 0.25f, 0}), "AAAAgD8AAAA/AACAPgAAAAA=");
}

TEST(ColorRecordTest, TextIsAlways24CharactersAndStartsWithAAAAOnlyWhenRsLowTwoBytesAreZero) {
    std::vector<Color> colors = TrickyColors();
    for (std::uint32_t r :
         {0x3F800000u, 0x12340000u, 0xFFFF0000u, 0x3F800001u, 0x3F800100u, 0x00010000u, 0x7FC00001u})
        colors.push_back({FromBits(r), 1, 1, 1});
    for (const Color& c : colors) {
        const std::string text = EncodeColorRecord(c);
        // The first four characters encode the first three bytes: the kind, which is 0, and the
        // two low bytes of r. For 0x3F800000 these are all zero and give AAAA; for 0x3F800001 the
        // second byte is 01 and the text differs.
        const bool lowBytesZero = (Bits(c.r) & 0xFFFFu) == 0;
        EXPECT_EQ(text.size(), 24u) << text;
        EXPECT_EQ(text.rfind("AAAA", 0) == 0, lowBytesZero) << text << " r bits " << std::hex << Bits(c.r);
    }
}

TEST(ColorRecordTest, DecodingIsTheExactInverse) {
    for (const Color& c : TrickyColors()) {
        const DecodedColor d = DecodeColorRecord(EncodeColorRecord(c));
        EXPECT_EQ(d.status, ColorRecordStatus::Ok);
        // The NaN values have to keep their payload bits as well, so no arithmetic may touch them
        // on the way.
        ExpectSameBits(d.color, c);
    }
}

using PrefsColorTest = PrefsTest;

TEST_F(PrefsColorTest, ColoursRoundTripBitForBitThroughTheStringSetterAndTheFile) {
    const auto& colors = TrickyColors();
    for (std::size_t i = 0; i < colors.size(); ++i)
        Prefs::SetColor("c" + std::to_string(i), colors[i]);
    for (const char* when : {"in memory", "after reopening"}) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const std::string key = "c" + std::to_string(i);
            ExpectSameBits(Prefs::GetColor(key), colors[i]);
            // A colour is stored as an ordinary string, so the string getter returns the same text
            // as the encoder.
            EXPECT_EQ(Prefs::GetString(key), EncodeColorRecord(colors[i]));
        }
        // After the first pass this drops what was held in memory, so the second pass reads what
        // the file has kept.
        Reopen();
    }
}

struct DamagedColor {
    const char* name;
    std::string text;
    std::vector<std::string> errors;  // "%" stands for the key
    Color color;
};

TEST_F(PrefsColorTest, DamagedColoursLogTheirLineAndReadClear) {
    // The rows differ in what they log. Unreadable text, or bytes that do not fill whole floats,
    // log the corrupt line, and a first byte of 01 logs the wrong kind. A sound array with fewer
    // than four floats reads as the default colour without a log line, and one with five uses the
    // first four.
    const std::vector<DamagedColor> cases = {
        {"not Base64", "not base64!!", {"Corrupt preference file for %"}, {}},
        {"missing padding", "AAAAgD8AAIA/AACAPwAAgD8", {"Corrupt preference file for %"}, {}},
        {"padding inside", "AAAA=D8AAIA/AACAPwAAgD8=", {"Corrupt preference file for %"}, {}},
        {"empty text", "", {"Corrupt preference file for %"}, {}},
        {"20 bytes: kind and 4.75 floats",
         "AAAAgD8AAIA/AACAPwAAgD8AAAA=",
         {"Corrupt preference file for %"},
         {}},
        {"another array kind", "AQAAgD8AAIA/AACAPwAAgD8=", {"% is not a Float array"}, {}},
        {"three floats", "AAAAgD8AAIA/AACAPw==", {}, {}},
        {"kind byte alone", "AA==", {}, {}},
        {"five floats: the first four", "AAAAgD8AAAA/AACAPgAAAD4AABBB", {}, {1, 0.5f, 0.25f, 0.125f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = std::string("010Current") + c.name;
        Prefs::SetString(key, c.text);
        // Created after SetString, so only what GetColor logs is captured.
        LogCapture log;
        EXPECT_EQ(Prefs::GetColor(key), c.color);
        std::vector<std::string> want;
        // Taken by value because replace edits the string. The single % gives way to the key, so
        // the wrong kind expects "010Currentanother array kind is not a Float array".
        for (std::string line : c.errors)
            want.push_back(line.replace(line.find('%'), 1, key));
        // The whole list is compared, so an extra error line fails as well as a missing one.
        EXPECT_EQ(log.Lines(LogLevel::Error), want);
        EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
    }
}

}  // namespace
}  // namespace dg::test
