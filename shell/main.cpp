// roost: the game in a window, or headless for screenshots, scenario scripts and a short demo.
// [SECTION] data directories    the player's own, the demo's throwaway one
// [SECTION] the demo            one match played by itself
// [SECTION] options             asset root, whole numbers, signals
// [SECTION] Play                one run: the screen check, a script, a window or a headless picture
// [SECTION] main                the command line
#include <SDL.h>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include "devtools/DevTools.h"
#include "engine/App.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "fight/Chicken.h"
#include "fight/Replay.h"
#include "saved/SaveNames.h"
#include "shell/AlreadyOpenScene.h"
#include "shell/Game.h"
#include "shell/PageProbe.h"
#include "shell/ScreenCheck.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string scene;
    int ramMB = 0;
    std::string script;
    std::string screenshot;
    int frames = 0;
    bool demo = false;
    bool checkScreens = false;
    std::optional<engine::TextSize> textSize;  // for this run only; nothing is written
    bool sizeGiven = false;
    std::string replay;   // a fights file
    int replayFight = 1;  // which of its fights: 1 the newest, 2 the one before, ...
    int width = 1280;     // window size, or the picture's size headless
    int height = 720;
};

// The per-user data directory: on a Linux desktop $XDG_DATA_HOME/Roost/Roost/, where XDG_DATA_HOME counts
// only when it is an absolute path (the XDG rule: an empty or relative one is ignored) and is ~/.local/share
// otherwise; elsewhere the one SDL picks for the platform. Empty when there is none; `notes` says why a
// choice was passed over, for the log.
std::string DefaultDataDir(std::vector<std::string>& notes) {
#if defined(__linux__) && !defined(__ANDROID__)
    namespace fs = std::filesystem;
    auto absolute = [](const char* value) { return value && value[0] == '/'; };
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (absolute(xdg)) {
        base = xdg;
    } else {
        if (xdg)
            notes.push_back(std::string("XDG_DATA_HOME is ") +
                            (*xdg ? "the relative path \"" + std::string(xdg) + "\"" : "empty") +
                            ", which names no data folder; ignored");
        std::string home;
        if (const char* h = std::getenv("HOME"); absolute(h)) {
            home = h;
        } else if (const passwd* user = ::getpwuid(::getuid()); user && absolute(user->pw_dir)) {
            home = user->pw_dir;
            notes.push_back("HOME is not an absolute path; the account's home " + home + " is used");
        }
        if (home.empty()) {
            notes.push_back("neither XDG_DATA_HOME nor HOME names a folder");
            return {};
        }
        base = (fs::path(home) / ".local" / "share").string();
    }
    return (fs::path(base) / "Roost" / "Roost").string() + "/";
#else
    (void)notes;
    std::string dir;
    if (char* pref = SDL_GetPrefPath("Roost", "Roost")) {
        dir = pref;
        SDL_free(pref);
    }
    return dir;
#endif
}

// Every start says where the saves live, and whether this run can keep them.
void LogWhereSavesLive(engine::Runtime& runtime, const std::string& dataDir) {
    const engine::Storage& storage = runtime.storage;
    switch (storage.Folder()) {
        case engine::FolderState::Ours:
            runtime.log.Info("Saves in " + dataDir);
            break;
        case engine::FolderState::Unlocked:
            runtime.log.Info("Saves in " + dataDir + " (not locked: " + storage.FolderProblem() + ")");
            break;
        case engine::FolderState::OpenElsewhere:
            runtime.log.Error("Saves in " + dataDir +
                              ", which another game has open: this one saves nothing");
            break;
        case engine::FolderState::Unusable:
            runtime.log.Error("Saves cannot be kept: the data folder " +
                              (dataDir.empty() ? std::string("is unknown") : dataDir + " cannot be used") +
                              " (" + storage.FolderProblem() + "); playing without saving");
            break;
    }
}

// A fresh directory for the demo, so playing by itself never touches the player's saves.
std::string DemoDataDir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("roost-demo-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

void PrintNewLog(const engine::Runtime& runtime, std::size_t& shown) {
    const auto& lines = runtime.log.Lines();
    for (; shown < lines.size(); ++shown) {
        const char* level = lines[shown].level == engine::LogLevel::Error     ? "error: "
                            : lines[shown].level == engine::LogLevel::Warning ? "warning: "
                                                                              : "";
        std::cout << '[' << static_cast<int>(runtime.time.unscaledTime) << "s] " << level << lines[shown].text
                  << '\n';
    }
}

// Presses a widget as a finger would: a press and release at the centre of its rectangle, then one frame.
bool Press(engine::Runtime& runtime, const std::string& name) {
    engine::GameObject* object = runtime.Find(name);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    runtime.input.Click(rect->CanvasRect().Center());
    runtime.Step();
    return true;
}

// One match played by itself: two roosters drawn at random, a bet on one of them, the fight to its end.
int RunDemo(engine::Runtime& runtime) {
    std::size_t shown = 0;
    // A player who has been through the tutorial, so the match itself plays.
    runtime.prefs.SetInt(roost::pref::kFirstCounter, 1);
    runtime.scenes.LoadNow("Game");
    runtime.Step();
    bool betOnRed = runtime.random.Range(0, 2) == 1;
    // The match's buttons are named after the kinds: BlueBlack, RedYare, ...
    constexpr int kKinds = static_cast<int>(std::size(roost::kAllKinds));
    std::string blue = roost::RowOf(roost::kAllKinds[runtime.random.Range(0, kKinds)]).name;
    std::string red = roost::RowOf(roost::kAllKinds[runtime.random.Range(0, kKinds)]).name;
    // The side picked last is the bet.
    bool pressed = betOnRed ? Press(runtime, "Blue" + blue) && Press(runtime, "Red" + red)
                            : Press(runtime, "Red" + red) && Press(runtime, "Blue" + blue);
    pressed = pressed && Press(runtime, "StartButton");
    if (!pressed) {
        std::cerr << "roost: the demo could not find the match's buttons\n";
        return 1;
    }
    std::cout << "Demo: " << blue << " (blue) against " << red << " (red), betting on "
              << (betOnRed ? "red" : "blue") << '\n';
    PrintNewLog(runtime, shown);
    auto finished = [&] {
        engine::GameObject* panel = runtime.Find("WinnerPanel");
        return panel && panel->ActiveInHierarchy();
    };
    for (int second = 0; second < 90 && !finished() && !runtime.QuitRequested(); ++second) {
        runtime.StepSeconds(1);
        PrintNewLog(runtime, shown);
    }
    runtime.StepSeconds(2);  // the gold label counts up
    PrintNewLog(runtime, shown);
    engine::GameObject* result = runtime.Find("LoseText");
    engine::GameObject* gold = runtime.Find("GoldText");
    auto textOf = [](engine::GameObject* o) {
        auto* l = o ? o->GetComponent<engine::Label>() : nullptr;
        return l ? l->text : std::string("?");
    };
    std::cout << "Demo over: " << (finished() ? textOf(result) : std::string("no winner yet")) << ", gold "
              << textOf(gold) << '\n';
    return 0;
}

// The game's assets: the folder given, else the one beside the binary. Empty when there are none (said why).
std::optional<std::string> AssetRoot(const Options& o) {
    if (!o.assetsDir.empty()) return std::filesystem::absolute(o.assetsDir).lexically_normal().string();
    std::vector<std::string> looked;
    if (auto root = engine::FindAssetRoot(&looked)) return root;
    std::cerr << "roost: the game's assets were not found; looked in";
    for (const auto& dir : looked) std::cerr << ' ' << dir;
    std::cerr << "\nroost: give their folder with --assets-dir DIR\n";
    return std::nullopt;
}

// A whole number written in digits alone (no sign, space or trailing junk) from lo to hi, or nothing.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t lo, std::uint64_t hi) {
    std::uint64_t value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// An option taking such a number; anything else is refused with the range it takes.
template <class T>
void AddWholeNumber(CLI::App& cli, const std::string& name, T& target, std::uint64_t lo, std::uint64_t hi,
                    const std::string& help) {
    cli.add_option_function<std::string>(
           name,
           [&target, name, lo, hi](const std::string& text) {
               const auto value = WholeNumber(text, lo, hi);
               if (!value)
                   throw CLI::ValidationError(name, "expected a whole number from " + std::to_string(lo) +
                                                        " to " + std::to_string(hi) + ", got '" + text + "'");
               target = static_cast<T>(*value);
           },
           help)
        ->type_name("N");
}

constexpr std::uint64_t kMostRamMB = 1 << 20;  // a terabyte: past any phone

// A headless run has no window to close: SIGTERM and SIGINT end it at once. Every save is whole at every
// moment (written aside and renamed), so stopping mid-frame loses nothing that was saved.
void StopNow(int signal) {
    std::_Exit(128 + signal);
}

void StopOnSignals() {
    struct sigaction action {};
    action.sa_handler = StopNow;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// The fight `o.replayFight` back from the newest of the fights file `o.replay`, or nothing (said why).
std::optional<roost::FightRecord> FightToReplay(const Options& o) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(o.replay, ec);
    if (ec || !std::filesystem::is_regular_file(o.replay, ec) || size > engine::Storage::kMaxFileBytes) {
        std::cerr << "roost: " << o.replay << " is not a fights file (a file of at most "
                  << engine::Storage::kMaxFileBytes << " bytes)\n";
        return std::nullopt;
    }
    std::ifstream in(o.replay, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<std::vector<roost::FightRecord>> fights = roost::FightsFromJson(text, error);
    if (!fights) {
        std::cerr << "roost: " << o.replay << " is damaged: " << error << '\n';
        return std::nullopt;
    }
    if (static_cast<std::size_t>(o.replayFight) > fights->size()) {
        std::cerr << "roost: " << o.replay << " holds " << fights->size() << " fight"
                  << (fights->size() == 1 ? "" : "s") << "; there is no fight " << o.replayFight << '\n';
        return std::nullopt;
    }
    return (*fights)[fights->size() - static_cast<std::size_t>(o.replayFight)];
}

int Play(const Options& o) {
    std::optional<std::string> assets = AssetRoot(o);
    if (!assets) return 1;
    if (o.checkScreens) {
        std::vector<devtools::ScreenSize> sizes = roost::PhoneSizes();
        if (o.sizeGiven) sizes = {{o.width, o.height}};
        std::vector<engine::TextSize> texts(std::begin(engine::kTextSizes), std::end(engine::kTextSizes));
        if (o.textSize) texts = {*o.textSize};
        return roost::CheckScreens(sizes, texts, *assets, std::cout, o.scene);
    }
    int ram = o.ramMB > 0 ? o.ramMB : engine::platform::MemoryMB();
    std::uint64_t seed = o.seedGiven ? o.seed : std::random_device{}();
    std::vector<std::string> dataDirNotes;
    std::string dataDir = !o.dataDir.empty()
                              ? std::filesystem::absolute(o.dataDir).lexically_normal().string()
                          : o.demo ? DemoDataDir()
                                   : DefaultDataDir(dataDirNotes);
    bool headless = o.headless || o.demo || !o.script.empty();
    if (headless) {
        // SDL would turn the signals into a quit event that no headless loop reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        StopOnSignals();
    }

    engine::RuntimeConfig config = roost::GameConfig(dataDir, seed, ram);
    config.assetDirs = {*assets};
    // The demo prints the log itself, to stdout, as the game goes.
    if (o.demo) config.logToStderr = false;
    // On the heap: in a page the frames run on after Play returns (engine::platform::RunFrames).
    auto runtimeOwner = std::make_unique<engine::Runtime>(std::move(config));
    engine::Runtime& runtime = *runtimeOwner;
    roost::RegisterScenes(runtime.scenes);
    roost::PrepareRuntime(runtime);
    if (o.textSize) runtime.access.textSize = *o.textSize;
    for (const std::string& note : dataDirNotes) runtime.log.Warning("Data folder: " + note);
    LogWhereSavesLive(runtime, dataDir);

    std::string first = o.scene.empty() ? roost::kFirstScene : o.scene;
    // A second game on the same saves plays nothing: it says so and offers to close.
    if (runtime.storage.Folder() == engine::FolderState::OpenElsewhere) first = roost::kAlreadyOpenScene;
    if (!runtime.scenes.IsRegistered(first)) {
        std::cerr << "roost: unknown scene '" << first << "'; the scenes are:";
        for (const auto& name : runtime.scenes.RegisteredNames()) std::cerr << ' ' << name;
        std::cerr << '\n';
        return 2;
    }

    auto appOwner = std::make_unique<engine::App>(
        runtime,
        engine::AppOptions{.headless = headless, .width = o.width, .height = o.height, .assetRoot = *assets});
    engine::App& app = *appOwner;
    if (!app.Open()) {
        std::cerr << "roost: could not start the display (see the log above)\n";
        return 1;
    }
    if (!o.seedGiven) runtime.log.Info("Seed " + std::to_string(seed));
    runtime.log.Info("Assets from " + *assets);

    if (o.demo) {
        int rc = RunDemo(runtime);
        std::error_code ec;
        if (o.dataDir.empty()) std::filesystem::remove_all(dataDir, ec);  // the demo's own directory
        return rc;
    }

    if (!o.script.empty()) {
        devtools::ScriptRunner runner(
            runtime, {.screenshot = [&app](const std::string& path) { return app.Screenshot(path); },
                      .resize = [&app](int w, int h) { return app.Resize(w, h); }});
        if (runtime.storage.Folder() == engine::FolderState::OpenElsewhere) runtime.scenes.LoadNow(first);
        return runner.Run(o.script);
    }

    if (!o.replay.empty()) {
        std::optional<roost::FightRecord> fight = FightToReplay(o);
        if (!fight) return 1;
        if (std::string why = roost::WhyNotReplayable(runtime, *fight); !why.empty()) {
            std::cerr << "roost: " << why << '\n';
            return 1;
        }
        roost::WatchAgain(runtime, *fight);
        runtime.Step();  // the fight's scene is built at the end of this frame
    } else {
        runtime.scenes.LoadNow(first);
    }
    if (headless && !o.replay.empty()) {
        // To its last recorded frame, and as many more as --frames asks.
        auto over = [&runtime] {
            engine::GameObject* gm = runtime.Find("GameManager");
            auto* tape = gm ? gm->GetComponent<roost::FightTape>() : nullptr;
            return !tape || !tape->PlayingBack() || tape->PlayedBack();
        };
        for (std::size_t i = 0; i < roost::FightTape::kMostFrames + 600 && !over(); ++i) runtime.Step();
        if (!over()) {
            std::cerr << "roost: the replay did not end\n";
            return 1;
        }
        runtime.StepFrames(o.frames);
    } else if (headless) {
        runtime.StepFrames(o.frames > 0 ? o.frames : 1);
    } else {
        app.Run(o.frames);
    }
    if (!headless && engine::platform::FramesFromHost()) {
        // The page's browser runs the frames from now on: the game must outlive this function.
        roost::InstallPageProbe(runtime);
        (void)appOwner.release();
        (void)runtimeOwner.release();
        return 0;
    }
    int status = 0;
    if (!o.screenshot.empty() && !app.Screenshot(o.screenshot)) {
        std::cerr << "roost: the screenshot " << o.screenshot << " could not be written\n";
        status = 1;
    }
    if (!headless) {
        // Every save is already on disk (each write is whole and flushed when it is made), so a closing
        // window need not wait for SDL to join its audio threads and take the window down piece by piece.
        runtime.log.Info("Window closed, last_frame_epoch_ms=" +
                         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count()));
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

}  // namespace

// An exception out of here is a fault in the option table above; terminate's message names it.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App cli{"Roost: rooster fights at the village cockpit"};
    Options o;
    cli.set_version_flag("--version", std::string("Roost ") + ROOST_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window (dummy video driver, no sound)");
    cli.add_option("--data-dir", o.dataDir,
                   "Where saves and preferences live (default: the per-user directory)")
        ->check(CLI::Validator(
            [](std::string& dir) -> std::string {
                // An empty value would quietly mean the player's own saves.
                return dir.empty() ? std::string("the data directory must not be empty") : std::string();
            },
            "", "data directory"))
        ->type_name("DIR");
    cli.add_option("--assets-dir", o.assetsDir,
                   "Where the game's assets are (default: share/roost beside the binary's folder)")
        ->check(CLI::Validator(
            [](std::string& dir) -> std::string {
                std::error_code ec;
                if (!std::filesystem::is_directory(dir, ec)) return "no such folder: " + dir;
                if (!engine::IsAssetRoot(dir))
                    return dir + " does not hold the game's assets (no " + engine::kAssetMarker + ")";
                return {};
            },
            "", "assets folder"))
        ->type_name("DIR");
    AddWholeNumber(cli, "--seed", o.seed, 0, std::numeric_limits<std::uint64_t>::max(),
                   "Seed of every random draw (default: a fresh one, logged)");
    cli.add_option("--scene", o.scene, std::string("Scene to open (default: ") + roost::kFirstScene + ")")
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                // An empty name would quietly open the first scene instead of the one meant.
                return name.empty() ? std::string(
                                          "the scene name must not be empty (leave --scene out to "
                                          "start at ") +
                                          roost::kFirstScene + ")"
                                    : std::string();
            },
            "", "scene name"))
        ->type_name("NAME");
    AddWholeNumber(cli, "--ram", o.ramMB, 1, kMostRamMB, "Pretend the device has this much memory, in MB");
    cli.add_option("--script", o.script, "Run a scenario script headless; the exit status tells the result")
        ->check(CLI::Validator(CLI::ExistingFile).description(""))  // else the help says FILE:FILE
        ->type_name("FILE");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame")->type_name("FILE");
    AddWholeNumber(cli, "--frames", o.frames, 1, std::numeric_limits<int>::max(),
                   "Frames to run, then exit (headless default: 1)");
    cli.add_option_function<std::string>(
           "--size",
           [&o](const std::string& text) {
               const std::size_t x = text.find('x');
               const auto w = WholeNumber(text.substr(0, x), 320, 7680);
               const auto h =
                   x == std::string::npos ? std::nullopt : WholeNumber(text.substr(x + 1), 240, 4320);
               if (!w || !h)
                   throw CLI::ValidationError(
                       "--size", "expected WIDTHxHEIGHT, 320 to 7680 by 240 to 4320, e.g. 1680x720");
               o.width = static_cast<int>(*w);
               o.height = static_cast<int>(*h);
           },
           "Window or picture size in pixels, WIDTHxHEIGHT (default 1280x720); the canvas follows its aspect")
        ->type_name("WxH");
    cli.add_option("--replay", o.replay,
                   "Play a fight again from a fights file (Fights.json in the data directory); with "
                   "--headless and --screenshot, write its last frame")
        ->check(CLI::Validator(CLI::ExistingFile).description(""))
        ->type_name("FILE");
    AddWholeNumber(cli, "--replay-fight", o.replayFight, 1, 1000,
                   "Which fight of the --replay file: 1 the newest (default), 2 the one before, ...");
    cli.add_flag(
        "--check-screens", o.checkScreens,
        "Open every screen and panel in both languages at --size (default: every phone shape) and "
        "at --text-size (default: all three) in a throwaway data directory (only what --scene reaches, "
        "when given), print each layout problem found; the exit status is 1 when any");
    cli.add_option_function<std::string>(
           "--text-size",
           [&o](const std::string& text) {
               o.textSize = engine::TextSizeNamed(text);
               if (!o.textSize) throw CLI::ValidationError("--text-size", "expected normal, large or larger");
           },
           "Draw every text at this size for this run (normal, large or larger; nothing is saved)")
        ->type_name("SIZE");
    cli.add_flag("--demo", o.demo,
                 "Play one betting match by itself, headless and as fast as the machine goes, printing the "
                 "log with the seconds of game time");
    CLI11_PARSE(cli, argc, argv);
    o.seedGiven = cli.count("--seed") > 0;
    o.sizeGiven = cli.count("--size") > 0;
    return Play(o);
}
