/*
 * Stateless helpers that turn raw race figures into a lap, a place and the text of the HUD.
 * PlaceOf ranks one car by counting those ahead of it, and FinalText builds on Ordinal.
 */
#include "game/race/RaceStandings.h"

#include <cmath>
#include <cstdio>

namespace dg::race {

int CurrentLap(float progressDistance) {
    // The line itself belongs to the new lap: 1859 m gives 1 and 1860 m gives 2.
    return static_cast<int>(std::floor(progressDistance / kLapLength + 1.0f));
}

int PlaceOf(std::span<const Standing> cars, size_t who) {
    const Standing& me = cars[who];
    auto before = [&](size_t i) {
        const Standing& o = cars[i];
        if (o.finishOrder > 0 || me.finishOrder > 0) {
            if (o.finishOrder == 0) return false;
            if (me.finishOrder == 0) return true;
            return o.finishOrder < me.finishOrder;
        }
        if (o.progress != me.progress) return o.progress > me.progress;
        if (o.ahead != me.ahead) return o.ahead > me.ahead;
        return i < who;
    };
    // The index settles full ties, so no two cars share a place.
    int place = 1;
    for (size_t i = 0; i < cars.size(); ++i)
        if (i != who && before(i)) ++place;
    return place;
}

std::string Ordinal(int place) {
    const int tens = place % 100;
    const char* suffix = "th";
    // 11 to 13 keep "th", and so does 111, while 21 becomes "21st".
    if (tens < 11 || tens > 13) {
        if (place % 10 == 1) suffix = "st";
        if (place % 10 == 2) suffix = "nd";
        if (place % 10 == 3) suffix = "rd";
    }
    return std::to_string(place) + suffix;
}

std::string PaddedSpeed(float speed) {
    const int s = static_cast<int>(speed);
    if (s < 10) return "00" + std::to_string(s);
    if (s < 100) return "0" + std::to_string(s);
    return std::to_string(s);
}

std::string FinalText(int place) {
    return "You finished " + Ordinal(place) + ".";
}

std::string RaceTime(float seconds) {
    // The negated test also sends NaN to "--".
    if (!(seconds > 0.0f)) return "--";
    // Rounding before the split carries correctly: 59.999 s becomes 6000 and prints "1:00.00".
    const int cs = static_cast<int>(std::lround(seconds * 100.0f));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d.%02d", cs / 6000, (cs / 100) % 60, cs % 100);
    return buf;
}

}  // namespace dg::race
