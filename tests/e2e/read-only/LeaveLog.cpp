// Sets a few values in a profile and ends without closing it, as a game killed mid-session does: the
// values are in the write-ahead log, not yet in the file. Usage: e2e_leave_log PROFILE
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROFILE\n", argv[0]);
        return 2;
    }
    try {
        dg::Prefs::Open(argv[1]);
        dg::Prefs::SetInt("Cash", 777);
        dg::Prefs::SetString("LastMap", "LeftInTheLog");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    _exit(0);
}
