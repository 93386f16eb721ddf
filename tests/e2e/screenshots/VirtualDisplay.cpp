/*
 * Runs an Xvfb server as a child process unless DISPLAY is already set. Start forks, reads the
 * display number the server writes into a pipe and exports it as DISPLAY, so it has to come before
 * anything opens the display. Stop ends the child and waits for it; a positive `server_` means
 * there is one.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace dg::test {

bool VirtualDisplay::Start(std::string& error) {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "no pipe for the display number";
        return false;
    }
    server_ = fork();
    if (server_ == 0) {
        // The server goes with this process, however it ends; it writes the number it chose to
        // descriptor 3.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(fds[1], 3);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its write end, or a server that dies would never show as end of file
    // and the read loop would sit out its 30 second wait.
    close(fds[1]);
    if (server_ < 0) {
        close(fds[0]);
        error = "Xvfb could not be started";
        return false;
    }
    std::string number;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) break;
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb gave no display number";
        Stop();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

void VirtualDisplay::Stop() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
    // Makes a second Stop, such as the destructor's, do nothing.
    server_ = -1;
}

}  // namespace dg::test
