#pragma once
// A virtual X display for the tests that need a real window (Debian: xvfb), and the small process helpers
// around it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/Headless.h"

namespace roost::test::xvfb {

// Whether a program is on the PATH.
inline bool Have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null").c_str()) == 0;
}

// Runs a shell command in a process group of its own; its pid.
inline pid_t Spawn(const std::string& shellCommand) {
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execl("/bin/sh", "sh", "-c", ("exec " + shellCommand).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Asks a spawned process to end, then makes it.
inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts a virtual X display of a screen `screen` (WxHxDEPTH); returns its name (":N"), or "" when it did not
// start.
inline std::string StartXvfb(const TempDir& dir, pid_t& xvfb, const std::string& screen = "1280x800x24") {
    // Xvfb picks a free display itself and writes its number, so parallel test runs do not collide.
    auto displayFile = dir.path() / "display";
    xvfb = Spawn("Xvfb -displayfd 3 -screen 0 " + screen + " -nolisten tcp 3>" + displayFile.string() +
                 " >/dev/null 2>&1");
    std::string display;
    for (int i = 0; i < 100 && display.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string number = ReadAll(displayFile);
        if (!number.empty() && number.back() == '\n') display = ":" + number.substr(0, number.size() - 1);
    }
    if (display.empty()) Stop(xvfb);
    return display;
}

}  // namespace roost::test::xvfb
