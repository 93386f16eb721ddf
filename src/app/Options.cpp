/*
 * Turns the argument list into an Options value in one pass, or throws std::invalid_argument at
 * the first thing it cannot accept. Options that take a value pull it from the list through one
 * lambda that also advances the loop, and numbers go through Number, which insists on the whole
 * text. Ranges are checked as each option is read; the one rule that spans two options is checked
 * after the loop, so their order does not matter.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace dg {
namespace {

// At 60 frames a second this makes 60,000,000 frames, which fits a 32-bit int.
constexpr float kMaxSeconds = 1e6f;

// Accepts the text only if from_chars uses all of it: "12" passes, while "12x", an empty text, a
// leading space and a value too large for T throw. A minus sign is refused when T is unsigned, as
// for --seed.
template <class T>
T Number(const std::string& option, const std::string& text) {
    T v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        throw std::invalid_argument(option + " needs a number, got \"" + text + "\"");
    return v;
}

}  // namespace

const char* Options::Usage() {
    return "usage: driftgarage [--headless] [--profile PATH] [--scene NAME] [--seconds S] [--script FILE]\n"
           "                   [--seed N] [--screenshot FILE] [--hour H] [--size WxH] [--bench]\n"
           "                   [--ads desktop|null]\n"
           "  --headless         no window and no sound device (the null renderer and null audio)\n"
           "  --profile PATH     the player profile file (default: $XDG_DATA_HOME/driftgarage/profile.db)\n"
           "  --scene NAME       open this scene instead of the garage\n"
           "  --seconds S        run S seconds of game time, then quit\n"
           "  --script FILE      run a script of commands (see README), then quit; the exit status tells\n"
           "  --seed N           seed of the game's random numbers\n"
           "  --screenshot FILE  save a picture of the window after --seconds S, then quit\n"
           "  --hour H           start the sky at this hour of the day\n"
           "  --size WxH         window size in pixels (default 1280x720)\n"
           "  --bench            print frame-time figures when the run ends\n"
           "  --ads PROVIDER     videos from \"desktop\" (the game's own card, default) or \"null\" (none)\n";
}

Options Options::Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so the loop's own ++i lands on the
        // following option. Call it once per option. Whatever comes next is the value, even if it
        // begins with "--".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--profile") {
            o.profile = value();
            if (o.profile.empty()) throw std::invalid_argument("--profile needs a file name");
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--seconds") {
            const float s = Number<float>(a, value());
            // Beyond this the frame count leaves int; no run means to last eleven days.
            if (!(s >= 0.0f && s <= kMaxSeconds))
                throw std::invalid_argument("--seconds must be within 0 ... 1000000");
            o.seconds = s;
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--seed") {
            o.seed = Number<unsigned long long>(a, value());
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--hour") {
            const float h = Number<float>(a, value());
            // Written as a negated range because from_chars also reads "nan", which fails both
            // comparisons and is thus refused; --seconds does the same. 23.5 passes, 24 does not.
            if (!(h >= 0.0f && h < 24.0f)) throw std::invalid_argument("--hour must be within 0 ... 24");
            o.hour = h;
        } else if (a == "--size") {
            const std::string& v = value();
            // Splits at the first x: "1280x720" gives "1280" and "720". In "1280x720x2" the second
            // part is "720x2", which Number refuses.
            const size_t x = v.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--size needs WIDTHxHEIGHT, got \"" + v + "\"");
            o.width = Number<int>(a, v.substr(0, x));
            o.height = Number<int>(a, v.substr(x + 1));
            if (o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384)
                throw std::invalid_argument("--size must be between 64x64 and 16384x16384");
        } else if (a == "--ads") {
            o.ads = value();
            if (o.ads != "desktop" && o.ads != "null")
                throw std::invalid_argument("--ads needs desktop or null, got \"" + o.ads + "\"");
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad option after --help still throws.
            o.help = true;
        } else {
            throw std::invalid_argument("unknown option \"" + a + "\"");
        }
    }
    // Tests whether --seconds was given, not its value, so --seconds 0 is enough.
    if (!o.screenshot.empty() && !o.seconds) throw std::invalid_argument("--screenshot needs --seconds S");
    return o;
}

}  // namespace dg
