// The data folder as a player's machine gives it. Two games started on one folder, as a desktop player who
// opens the game twice: the second says, in the player's language, that the game is already open, and
// writes nothing, however it is driven; the first keeps every gold piece it earns, and a first game that is
// killed leaves no lock behind. And the folder follows the XDG rule, whatever XDG_DATA_HOME holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "support/Headless.h"
#include "support/RoostBinary.h"

namespace {

namespace fs = std::filesystem;
using roost::test::TempDir;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of the folder with what it holds.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files[fs::relative(entry.path(), dir).string()] = entry.is_regular_file() ? Slurp(entry.path()) : "/";
    return files;
}

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome RunRoost(const std::string& args) {
    Outcome run;
    FILE* pipe =
        ::popen(("timeout -s KILL 120 " + std::string(ROOST_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(TwoGames, TheSecondOnTheSameSavesSaysSoAndWritesNothing) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path firstLog = dir.path() / "first.log";
    // The first game earns 500 gold from an advert, says so through a file, then plays on.
    Write(dir.path() / "first.roost",
          "pref set FirstCounter int 1\n"
          "load Game\n"
          "wait 1.5\n"
          "ads next finished\n"
          "click AdsButton\n"
          "frames 1\n"
          "expect file SaveData.json \"{\\\"myGold\\\":3000}\"\n"
          "file write earned.txt yes\n"
          "wait 86400\n");
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const int out = ::open(firstLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(ROOST_BINARY, ROOST_BINARY, "--headless", "--data-dir", data.c_str(), "--script",
                (dir.path() / "first.roost").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto started = std::chrono::steady_clock::now();
    while (!fs::exists(data / "earned.txt") &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(data / "earned.txt")) << Slurp(firstLog);
    ASSERT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first game is still playing";

    // Started as a player starts it, the second opens on the notice, in English...
    auto before = Snapshot(data);
    const std::string shot = (dir.path() / "second.png").string();
    Outcome second = RunRoost("--headless --frames 10 --data-dir " + data.string() + " --screenshot " + shot);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("Another Roost is already playing"), std::string::npos) << second.output;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(Snapshot(data), before);

    // ...and in Filipino; driven into the match to stake a bet and into the preferences, it still writes
    // nothing.
    Write(data / "Settings.json", R"({"volumeValue":0.5,"language":"tl","quality":"high"})");
    before = Snapshot(data);
    Write(dir.path() / "second.roost",
          "expect scene AlreadyOpenScene\n"
          "expect text AlreadyOpenTitle \"Bukas na ang Roost\"\n"
          "expect text AlreadyOpenClose \"Isara\"\n"
          "load Game\n"
          "click RedWhite\n"
          "click BlueBlack\n"
          "click StartButton\n"
          "wait 3\n"
          "pref set WinStreak int 7\n"
          "expect log \"Did not save SaveData.json\"\n"
          "expect log \"Did not save preferences.json\"\n"
          "expect file SaveData.json \"{\\\"myGold\\\":3000}\"\n");
    second = RunRoost("--headless --data-dir " + data.string() + " --script " +
                      (dir.path() / "second.roost").string());
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(Snapshot(data), before);

    // The first game dies without a word; its gold is all there and the next start plays as usual.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    Write(dir.path() / "third.roost",
          "load Game\n"
          "expect text GoldText \"3000\"\n"
          "expect nolog \"already playing\"\n");
    Outcome third = RunRoost("--headless --data-dir " + data.string() + " --script " +
                             (dir.path() / "third.roost").string());
    EXPECT_EQ(third.status, 0) << third.output;
    EXPECT_NE(third.output.find("Saves in " + data.string()), std::string::npos) << third.output;
}

// XDG_DATA_HOME counts only as an absolute path; empty or relative, it is ignored with a line on the log,
// never taken to mean the current folder. Every start names the folder.
TEST(DataFolder, FollowsTheXdgRule) {
    TempDir dir;
    const fs::path home = dir.path() / "home", here = dir.path() / "here";
    struct Case {
        std::optional<std::string> xdg;  // nothing: unset
        std::string saves;
        const char* warned;
    };
    const std::string usual = (home / ".local/share/Roost/Roost/").string();
    const std::string own = (dir.path() / "xdg").string();
    const Case cases[] = {
        {std::nullopt, usual, nullptr},
        {"", usual, "XDG_DATA_HOME is empty"},
        {"relative/data", usual, "XDG_DATA_HOME is the relative path \"relative/data\""},
        {"./", usual, "relative path"},
        {own, own + "/Roost/Roost/", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("unset"));
        fs::remove_all(dir.path());
        fs::create_directories(here);
        fs::create_directories(home);
        const std::string xdg = c.xdg ? " XDG_DATA_HOME='" + *c.xdg + "'" : std::string();
        FILE* pipe = ::popen(("cd " + here.string() + " && env -u XDG_DATA_HOME HOME=" + home.string() + xdg +
                              " timeout -s KILL 120 " + ROOST_BINARY + " --headless --scene DevScene 2>&1")
                                 .c_str(),
                             "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
        ::pclose(pipe);
        EXPECT_NE(output.find("Saves in " + c.saves + "\n"), std::string::npos) << output;
        EXPECT_TRUE(fs::is_directory(c.saves));
        if (c.warned) {
            EXPECT_NE(output.find(c.warned), std::string::npos) << output;
        }
        EXPECT_TRUE(fs::is_empty(here)) << "nothing lands in the current folder";
    }
}

}  // namespace
