#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/core/Log.h"

extern char** environ;

namespace dg {
namespace {

struct AppState {
    int targetFrameRate = -1;
    bool quit = false;
    std::string openerProgram = "xdg-open";
    Application::Opener opener;
    std::vector<pid_t> children;
};

AppState& State() {
    static AppState s;
    return s;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    auto& children = State().children;
    // Reap openers that finished since the last call, so none lingers as a zombie.
    std::erase_if(children, [](pid_t p) {
        int status = 0;
        return waitpid(p, &status, WNOHANG) != 0;
    });
    pid_t pid = 0;
    // posix_spawnp runs the program directly: no shell ever sees the address.
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return false;
    children.push_back(pid);
    return true;
}

}  // namespace

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
void Application::Quit() {
    State().quit = true;
}
bool Application::quitRequested() {
    return State().quit;
}
void Application::ResetQuit() {
    State().quit = false;
}

bool Application::IsOpenableAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (url.empty()) return false;
    if (!IsOpenableAddress(url)) {
        Log::Warning("Refused to open the address \"" + std::string(url) +
                     "\": only http and https addresses open");
        return false;
    }
    const std::vector<std::string> argv{State().openerProgram, std::string(url)};
    const bool ok = State().opener ? State().opener(argv) : SpawnDetached(argv);
    if (!ok) Log::Warning("Could not start " + State().openerProgram + " to open " + std::string(url));
    return ok;
}

void Application::SetOpener(Opener opener) {
    State().opener = std::move(opener);
}
void Application::SetOpenerCommand(std::string program) {
    State().openerProgram = std::move(program);
}

}  // namespace dg
