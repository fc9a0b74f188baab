// The program around the runtime: the roost command line, screenshots, and how window events become the
// game's input (the same path a script's click takes), including a real window under a virtual X display.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "shell/Game.h"
#include "support/Headless.h"
#include "support/RoostBinary.h"
#include "support/Xvfb.h"

namespace {

using namespace engine;
using roost::test::TempDir;
using namespace roost::test::xvfb;

struct Result {
    // This is the exit code of a normal exit, or -1 when the command could not be started or did
    // not end by exiting, so a test that expects 0 fails in both of those cases.
    int status;
    std::string output;  // stdout and stderr together
};

// The command goes through popen and so through a shell. That lets `binary` be a whole prefix,
// such as "env -u NAME ... timeout 30 <path>", and it means quotes in `args` are the shell's to
// read. The call returns only once the program has closed its output and ended.
Result RunRoost(const std::string& args, const std::string& binary = ROOST_BINARY) {
    std::string command = binary + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    // pclose gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512, so it
    // has to be unpacked before it can be compared.
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Where the developer scene's back button is, in canvas units (= pixels of a 1280x720 picture).
Rect DevBackButton() {
    // The scene is built here in the test's own process and asked for its layout, so the tests
    // that click or sample the button follow it when the scene changes.
    TempDir dir;
    Runtime rt(roost::test::TestConfig(dir));
    // Scenes are loaded by name, so they must be registered before LoadNow can find one.
    roost::RegisterScenes(rt.scenes);
    rt.scenes.LoadNow("DevScene");
    GameObject* back = rt.Find("BackButton");
    return back ? back->GetComponent<RectTransform>()->CanvasRect() : Rect{};
}

// --- the command line -------------------------------------------------------------------------------------

struct CliCase {
    const char* args;
    bool succeeds;
    const char* says;
};
// GoogleTest finds this overload by the argument's type and uses it to name a failing case by its
// arguments; otherwise it would print the struct's raw bytes.
void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.args;
}

class RoostCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(RoostCli, AnswersAsExpected) {
    TempDir dir;
    CliCase c = GetParam();
    // The data directory is added after the case's own arguments, so each case must end with a
    // complete option. The fresh folder keeps a run from reading or writing anyone's real saves.
    Result r = RunRoost(std::string(c.args) + " --data-dir " + dir.str());
    // Only success or failure is compared here, not the exact exit code; the text checked next
    // tells one refusal from another.
    EXPECT_EQ(r.status == 0, c.succeeds) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
}

// The number cases sit on the edges of their ranges. Seed 18446744073709551615 is 2^64 - 1 and is
// taken, while one more is refused. The cases ending in "junk" or "abc" begin with a valid number,
// so a parser that stops at the first bad character would wrongly let them through.
INSTANTIATE_TEST_SUITE_P(
    Options, RoostCli,
    ::testing::Values(CliCase{"--version", true, "Roost " ROOST_VERSION},
                      CliCase{"--headless --scene NoSuchScene", false, "unknown scene 'NoSuchScene'"},
                      CliCase{"--headless --frames many", false, "--frames"},
                      CliCase{"--headless --script /no/such/script.roost", false, "--script"},
                      CliCase{"--headless --bogus", false, "--bogus"},
                      CliCase{"--headless --size 12", false, "--size"},
                      CliCase{"--headless --size 100000x720", false, "--size"},
                      CliCase{"--headless --assets-dir /no/such/folder", false, "no such folder"},
                      CliCase{"--headless --assets-dir /", false, "does not hold the game's assets"},
                      CliCase{"--headless --size 1280x720junk", false, "--size"},
                      CliCase{"--headless --seed -1", false, "--seed"},
                      CliCase{"--headless --seed 18446744073709551616", false, "--seed"},
                      CliCase{"--headless --seed 12abc", false, "--seed"},
                      CliCase{"--headless --size 1280x+720", false, "--size"},
                      CliCase{"--headless --frames 99999999999999999999", false,
                              "--frames: expected a whole number from 1 to 2147483647"},
                      CliCase{"--headless --frames 10junk", false, "--frames"},
                      CliCase{"--headless --ram 12junk", false, "--ram: expected a whole number from 1 to"},
                      CliCase{"--headless --ram 0", false, "--ram"},
                      CliCase{"--headless --seed 18446744073709551615 --scene DevScene", true, ""},
                      CliCase{"--headless --script /dev/zero", false, "not a regular file"}));

// A binary with no assets beside it says where it looked and how to point it at them, and --assets-dir does.
TEST(RoostAssets, ABinaryAwayFromItsAssetsSaysSoAndTakesTheirFolder) {
    TempDir dir;
    // The copy goes into a bin folder because the program is expected to look in share/roost
    // beside that folder: for <dir>/bin/roost the message must name <dir>/share/roost.
    const auto copy = dir.path() / "bin" / "roost";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(ROOST_BINARY, copy);
    const std::string data = " --data-dir " + (dir.path() / "data").string();
    Result lost = RunRoost("--headless" + data, copy.string());
    EXPECT_EQ(lost.status, 1) << lost.output;
    EXPECT_NE(lost.output.find("assets were not found; looked in " + (dir.path() / "share/roost").string()),
              std::string::npos)
        << lost.output;
    EXPECT_NE(lost.output.find("--assets-dir"), std::string::npos) << lost.output;

    // The test process finds the real assets for itself, and the second run hands that folder to
    // the same stranded copy. Only the option differs between the two runs, so it alone explains
    // the success.
    const std::string shipped = engine::FindAssetRoot().value_or("");
    Result found = RunRoost("--headless --assets-dir " + shipped + data, copy.string());
    EXPECT_EQ(found.status, 0) << found.output;
    EXPECT_NE(found.output.find("Assets from " + shipped), std::string::npos) << found.output;
}

// Each value an option takes is named for what it is, never by the parser's own words for a string or a
// number.
TEST(RoostCommandLine, HelpNamesWhatEachOptionTakes) {
    Result r = RunRoost("--help");
    EXPECT_EQ(r.status, 0) << r.output;
    // The leading space makes the search hit a placeholder that stands as its own word after an
    // option, as in "--frames INT", and not the same letters inside a longer word.
    for (const char* word : {"TEXT", "INT", "UINT", "FLOAT"})
        EXPECT_EQ(r.output.find(std::string(" ") + word), std::string::npos) << word << " in\n" << r.output;
    // The trailing space pins the whole placeholder: "--scene NAMES" would not match.
    for (const char* named : {"--scene NAME ", "--script FILE ", "--screenshot FILE ", "--data-dir DIR "})
        EXPECT_NE(r.output.find(named), std::string::npos) << named << " not in\n" << r.output;
}

// An empty data directory would be taken as the player's own, an empty scene as the first one.
TEST(RoostCommandLine, AnEmptyDataDirectoryOrSceneIsRefusedNotTakenForTheDefault) {
    TempDir home;
    struct Case {
        std::string args, message;
    };
    // Each case has one thing wrong with it. The second names a usable data directory, so the
    // scene is all that is left to refuse.
    const Case cases[] = {
        {"--data-dir \"\" --scene DevScene", "the data directory must not be empty"},
        {"--data-dir " + home.str() + " --scene \"\"", "the scene name must not be empty"},
    };
    for (const Case& c : cases) {
        Result r = RunRoost("--headless " + c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(RoostCommandLine, AFifoAsTheScriptIsRefusedWithoutWaiting) {
    TempDir dir;
    const std::string fifo = (dir.path() / "script.roost").string();
    // Opening a FIFO to read normally blocks until somebody opens it to write, and nobody does
    // here. A program that simply opened its script would hang, and RunRoost with it, so getting a
    // result at all is part of the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    Result r = RunRoost("--headless --script " + fifo + " --data-dir " + dir.str());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
}

// A long headless run ends within a second of SIGTERM or SIGINT.
TEST(RoostSignals, AHeadlessRunStopsAtOnce) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        // fork and exec are used here instead of RunRoost because the test needs the program's own
        // process id to signal it, and has to go on running meanwhile.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Between fork and exec the child only redirects its output. If exec fails it leaves
            // through _exit, which skips the exit handlers and unflushed buffers copied from the
            // test process; 127 then shows up as a wrong status below.
            int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execl(ROOST_BINARY, ROOST_BINARY, "--headless", "--frames", "100000000", "--data-dir",
                    dir.str().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Let it get past its start-up into the frame loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_EQ(::kill(child, signal), 0);
        const auto sent = std::chrono::steady_clock::now();
        int status = 0;
        pid_t done = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs, so this polls every 10 ms.
        // The limit of 5 seconds is looser than the one second demanded below, so a slow stop is
        // told apart from none.
        while ((done = ::waitpid(child, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() - sent < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto took = std::chrono::steady_clock::now() - sent;
        // The child is killed and then waited for before the test fails, so that neither a running
        // process nor a zombie is left behind for later tests.
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "still running 5 seconds after the signal";
        }
        EXPECT_LT(took, std::chrono::seconds(1));
        ASSERT_TRUE(WIFEXITED(status));
        // The program must catch the signal and exit by itself with the shell's usual code for it:
        // 128 + 15 = 143 for SIGTERM and 128 + 2 = 130 for SIGINT.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    }
}

TEST(RoostScreenshot, WritesThePictureOfTheScene) {
    TempDir dir;
    std::string png = (dir.path() / "out.png").string();
    Result r =
        RunRoost("--headless --scene DevScene --frames 3 --screenshot " + png + " --data-dir " + dir.str());
    ASSERT_EQ(r.status, 0) << r.output;

    SDL_Surface* picture = IMG_Load(png.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);
    // Inside the back button, left of its label: the button's colour.
    const Rect button = DevBackButton();
    // DevBackButton gives an empty Rect when the scene has no such button; without this check the
    // test would sample the picture's corner area instead.
    ASSERT_GT(button.w, 0);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows are `pitch` bytes apart, which may be more than width * 4, and RGBA32 holds the bytes
    // in the order R, G, B, A on every machine. The sample is 5 pixels in from the button's left
    // edge, at half its height.
    auto* px = static_cast<Uint8*>(rgba->pixels) + static_cast<int>(button.Center().y) * rgba->pitch +
               static_cast<int>(button.x + 5) * 4;
    // A tolerance of 0.06 allows a channel to be up to 15 of 255 levels away from the palette's
    // colour.
    EXPECT_NEAR(px[0] / 255.0, palette::kButton.r, 0.06);
    EXPECT_NEAR(px[1] / 255.0, palette::kButton.g, 0.06);
    EXPECT_NEAR(px[2] / 255.0, palette::kButton.b, 0.06);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
}

TEST(RoostScreenshot, TakesTheSizeAskedFor) {
    // A 21:9 phone: the canvas follows the aspect, the picture has the pixels asked for.
    TempDir dir;
    std::string png = (dir.path() / "wide.png").string();
    Result r = RunRoost("--headless --size 1680x720 --scene DevScene --frames 2 --screenshot " + png +
                        " --data-dir " + dir.str());
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* picture = IMG_Load(png.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1680);
    EXPECT_EQ(picture->h, 720);
    SDL_FreeSurface(picture);
}

// --- window events ----------------------------------------------------------------------------------------

// Records what the app asks of the sound, so pausing can be seen.
class PauseProbe : public SilentAudio {
public:
    explicit PauseProbe(bool& paused) : paused_(paused) {}
    // Only the latest request is kept, so the tests see the state the sound was left in and not
    // how often it was asked for.
    void PauseAll(bool paused) override { paused_ = paused; }

private:
    // This refers to the fixture's flag because the probe itself is handed over to the runtime,
    // where the test could not easily read it back.
    bool& paused_;
};

class WindowEvents : public ::testing::Test {
protected:
    WindowEvents() {
        rt = std::make_unique<Runtime>(roost::test::TestConfig(dir));
        rt->scenes.Register("Events", [this](Scene& s) {
            auto& canvas = MakeCanvas(s, "Canvas");
            MakeButton(canvas, "Go",
                       {.rect = {.size = {200, 100}}, .text = "Go", .onClick = [this] { ++clicks; }});
        });
        // Registering only stores the builder; this call runs it and creates the button.
        rt->scenes.LoadNow("Events");
        rt->audio.SetBackend(std::make_unique<PauseProbe>(soundPaused));
        // Half the design size, so window pixels are not canvas units.
        app = std::make_unique<App>(*rt, AppOptions{.headless = true, .width = 640, .height = 360});
        // GoogleTest's ASSERT macros return from the function, which a constructor does not allow,
        // so this has to be an EXPECT.
        EXPECT_TRUE(app->Open());
    }
    // Events go straight to the app's handler without passing through SDL's queue. Input they
    // cause is looked at after the next Step, while pausing shows as soon as this returns.
    void Send(SDL_Event e) { app->HandleEvent(e); }
    // Positions are window pixels. `which` names the mouse: SDL_TOUCH_MOUSEID there marks a mouse
    // event that SDL made out of a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives touch positions as fractions of the window, so 0.5 is the middle at any size.
    // Every event carries the same finger id, so a down and an up belong to one touch.
    static SDL_Event Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // Members are destroyed in reverse order, so the app goes before the runtime it was built on,
    // and the runtime before the folder its configuration was made from. Keep this order.
    TempDir dir;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<App> app;
    int clicks = 0;
    bool soundPaused = false;
};

TEST_F(WindowEvents, AMouseClickOnTheButtonRunsItsHandler) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 320, 180));  // window centre = canvas (640, 360)
    Send(Mouse(SDL_MOUSEBUTTONUP, 320, 180));
    // Press and release both arrive before this one frame, so a click shorter than a frame must
    // still count.
    rt->Step();
    EXPECT_EQ(clicks, 1);

    Send(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20));  // outside the button
    Send(Mouse(SDL_MOUSEBUTTONUP, 20, 20));
    rt->Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowEvents, ATapClicksOnceThoughSdlAlsoSendsItAsAMouseClick) {
    // Both pairs land on one point, since 0.5 of 640 by 360 is (320, 180), and they are
    // interleaved as for a real tap. An app that acted on the touch-made mouse events as well
    // could count two clicks.
    Send(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 320, 180, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    Send(Mouse(SDL_MOUSEBUTTONUP, 320, 180, SDL_TOUCH_MOUSEID));
    rt->Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowEvents, KeysReachTheScenesOncePerPress) {
    Send(KeyDown(SDLK_ESCAPE));
    Send(KeyDown(SDLK_AC_BACK));
    Send(KeyDown(SDLK_SPACE));
    rt->Step();
    EXPECT_TRUE(rt->input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(rt->input.GetKeyDown(Key::Back));
    EXPECT_TRUE(rt->input.GetKeyDown(Key::Space));

    Send(KeyDown(SDLK_SPACE, true));  // held down: the key repeats, but it did not go down again
    rt->Step();
    // The earlier press was reported in its own frame only, so a true here could come only from
    // the repeat.
    EXPECT_FALSE(rt->input.GetKeyDown(Key::Space));
}

TEST_F(WindowEvents, ArrowsAndTabRepeatWhileHeldAndEnterCountsOncePerPress) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Key key;
        bool repeats;
    } cases[] = {
        {SDLK_UP, 0, Key::Up, true},         {SDLK_DOWN, 0, Key::Down, true},
        {SDLK_LEFT, 0, Key::Left, true},     {SDLK_RIGHT, 0, Key::Right, true},
        {SDLK_TAB, 0, Key::Tab, true},       {SDLK_TAB, KMOD_LSHIFT, Key::BackTab, true},
        {SDLK_RETURN, 0, Key::Enter, false}, {SDLK_KP_ENTER, 0, Key::Enter, false},
    };
    for (const Case& c : cases) {
        // Each key is sent first as a fresh press and then as a repeat, with a frame after each.
        // The fresh press must always be seen; the repeat must be seen for Up, say, but not for
        // Enter.
        for (bool repeat : {false, true}) {
            SDL_Event e = KeyDown(c.sym, repeat);
            // Shift+Tab has the same key code as Tab, so only the modifier can turn it into
            // BackTab.
            e.key.keysym.mod = c.mod;
            Send(e);
            rt->Step();
            EXPECT_EQ(rt->input.GetKeyDown(c.key), !repeat || c.repeats) << SDL_GetKeyName(c.sym) << repeat;
        }
    }
}

// A gamepad through SDL's game-controller layer, plugged in and out while the game runs (SDL's virtual
// controller stands in for a real one).
TEST_F(WindowEvents, AGamepadPluggedInWhileTheGameRunsPlaysAndCanBePluggedAgain) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // One call is one frame of the real loop: refresh the controllers, hand every waiting event to
    // the app, then step. A press is reported for a single frame, so results must be read before
    // the next call.
    auto pump = [this] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Send(e);
        rt->Step();
    };
    // The second round shows that unplugging left nothing behind that would stop a new pad from
    // working.
    for (int plug = 0; plug < 2; ++plug) {
        // The log keeps the lines of the first round, so each search starts at this round's first
        // line.
        const std::size_t from = rt->log.Lines().size();
        int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pump();
        EXPECT_TRUE(rt->log.Contains("Gamepad connected", from));
        // SDL finds a joystick by instance id only if it has been opened, so a non-null result
        // also shows that the app opened the pad. The test only borrows it and does not close it.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(stick, nullptr);

        // The button is let go after the frame but not pumped, so GetPadDown still answers for the
        // press. The pump() that follows each check delivers the release.
        auto press = [&](SDL_GameControllerButton b) {
            SDL_JoystickSetVirtualButton(stick, b, 1);
            pump();
            SDL_JoystickSetVirtualButton(stick, b, 0);
        };
        press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(rt->input.GetPadDown(PadButton::A));
        pump();
        press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        EXPECT_TRUE(rt->input.GetPadDown(PadButton::Left));
        pump();
        press(SDL_CONTROLLER_BUTTON_B);  // also the back key
        EXPECT_TRUE(rt->input.GetPadDown(PadButton::B));
        EXPECT_TRUE(rt->input.GetKeyDown(Key::Back));
        pump();

        // The stick steps once past half way, not again while held, and again after it came back.
        auto stickTo = [&](Sint16 y) {
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, y);
            pump();
            return rt->input.GetPadDown(PadButton::Down);
        };
        // The axis runs from -32768 to 32767, with down positive. 30000 is about 0.92 of the way
        // and counts as a push; 12000, about 0.37, is under half but not yet back at rest, so only
        // the 0 after it allows another step.
        EXPECT_TRUE(stickTo(30000));
        EXPECT_FALSE(stickTo(29000));
        EXPECT_FALSE(stickTo(12000));  // between rest and push: still held
        EXPECT_FALSE(stickTo(0));
        EXPECT_TRUE(stickTo(30000));
        stickTo(0);

        SDL_JoystickDetachVirtual(device);
        pump();
        EXPECT_TRUE(rt->log.Contains("Gamepad disconnected", from));
    }
}

TEST_F(WindowEvents, GoingToTheBackgroundPausesTimeAndSoundUntilTheAppReturns) {
    // Minimising comes as a window event with a code of its own, while the mobile events are told
    // by their type alone, so their window codes stay 0.
    struct Case {
        Uint32 away, back;
        Uint8 awayWindow, backWindow;
    };
    for (Case c :
         {Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
          Case{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, 0, 0}}) {
        SDL_Event away{}, back{};
        away.type = c.away;
        away.window.event = c.awayWindow;
        back.type = c.back;
        back.window.event = c.backWindow;
        Send(away);
        EXPECT_TRUE(app->Paused());
        EXPECT_TRUE(soundPaused);
        Send(back);
        EXPECT_FALSE(app->Paused());
        EXPECT_FALSE(soundPaused);
    }
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // another window in front: the game plays on
    EXPECT_FALSE(app->Paused());
}

TEST_F(WindowEvents, ANewSizeLaysTheCanvasOutForItsAspectAndPressesFollow) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{960, 720}, {2400, 1080}, {640, 360}}) {
        ASSERT_TRUE(app->Resize(w, h));
        const Vec2 canvas = rt->ui.CanvasSize();
        EXPECT_FLOAT_EQ(canvas.y, 720) << w << "x" << h;
        // The height stays at 720 units and the width follows the shape: 960x720 gives 960 units,
        // 2400x1080 gives 1600, and 640x360 gives 1280.
        EXPECT_FLOAT_EQ(canvas.x, 720.0f * static_cast<float>(w) / static_cast<float>(h)) << w << "x" << h;
        // The centred button is under the middle of the window, whatever its shape.
        const int before = clicks;
        // At 2400x1080 the press at pixel (1200, 540) must become canvas (800, 360), a scale of
        // 1.5. A scale left over from the size before would miss the button.
        Send(Mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2));
        Send(Mouse(SDL_MOUSEBUTTONUP, w / 2, h / 2));
        rt->Step();
        EXPECT_EQ(clicks, before + 1) << w << "x" << h;
    }
}

// --- a real window ----------------------------------------------------------------------------------------

TEST(RealWindow, AClickOnAButtonUnderAVirtualDisplayRunsItsHandler) {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (Debian: xvfb, xdotool)";
    TempDir dir;
    pid_t xvfb = -1;
    std::string display = StartXvfb(dir, xvfb);
    if (display.empty()) GTEST_SKIP() << "Xvfb did not start";
    auto log = dir.path() / "roost.log";
    // Headless apps made earlier in this process set SDL_VIDEODRIVER=dummy; the real window must not inherit
    // it.
    pid_t roost = Spawn("env -u SDL_VIDEODRIVER DISPLAY=" + display + " SDL_AUDIODRIVER=dummy " +
                        ROOST_BINARY + " --scene DevScene --data-dir " + (dir.path() / "data").string() +
                        " >" + log.string() + " 2>&1");
    // The canvas position is used directly as window pixels, which holds as long as the window
    // opens at 1280x720.
    Vec2 at = DevBackButton().Center();
    // With --sync the search waits for the window to appear, and `timeout 10` bounds that wait
    // should it never come.
    std::string xdo = "DISPLAY=" + display + " timeout 10 xdotool search --sync --name '^Roost$' ";
    // Besides success and the eighth attempt, the loop also ends once the program has exited,
    // because waitpid then stops returning 0.
    bool changed = false;
    // The window takes a moment to map and draw its first frame; click until the scene changes.
    for (int attempt = 0; attempt < 8 && !changed && waitpid(roost, nullptr, WNOHANG) == 0; ++attempt) {
        std::system((xdo + "windowfocus --sync mousemove --window %1 " + std::to_string(int(at.x)) + " " +
                     std::to_string(int(at.y)) + " click 1 >/dev/null 2>&1")
                        .c_str());
        // Each click gets up to a second, ten looks 100 ms apart, to show in the log before
        // another is made.
        for (int i = 0; i < 10 && !changed; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            changed = ReadAll(log).find("Scene SampleScene") != std::string::npos;
        }
    }
    // The program is stopped before the display server it is connected to.
    Stop(roost);
    Stop(xvfb);
    EXPECT_TRUE(changed) << ReadAll(log);
}

TEST(RealWindow, AScreenshotOfTheWindowShowsWhatAHeadlessOneShows) {
    // The window's frame is read back from the graphics driver in a layout of its own and written opaque: its
    // colours must come out as the headless renderer draws them (channels mixed up would show here).
    if (!Have("Xvfb")) GTEST_SKIP() << "needs Xvfb (Debian: xvfb)";
    TempDir dir;
    std::string headless = (dir.path() / "headless.png").string(),
                window = (dir.path() / "window.png").string();
    // The two runs get data folders of their own, so nothing saved by the first can change what
    // the second draws.
    Result r = RunRoost("--headless --scene DevScene --frames 2 --screenshot " + headless + " --data-dir " +
                        (dir.path() / "a").string());
    ASSERT_EQ(r.status, 0) << r.output;
    pid_t xvfb = -1;
    std::string display = StartXvfb(dir, xvfb);
    if (display.empty()) GTEST_SKIP() << "Xvfb did not start";
    r = RunRoost(
        "--scene DevScene --frames 2 --screenshot " + window + " --data-dir " + (dir.path() / "b").string(),
        "env -u SDL_VIDEODRIVER DISPLAY=" + display + " SDL_AUDIODRIVER=dummy timeout 30 " + ROOST_BINARY);
    // The server is stopped before the assertion, which would otherwise return from the test and
    // leave it running.
    Stop(xvfb);
    ASSERT_EQ(r.status, 0) << r.output;

    SDL_Surface* a = IMG_Load(headless.c_str());
    SDL_Surface* b = IMG_Load(window.c_str());
    ASSERT_TRUE(a && b) << IMG_GetError();
    // The two files may store their pixels differently; after conversion byte k is the same
    // channel in both.
    SDL_Surface* want = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* got = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    // The two renderers smooth edges a little differently; a pixel counts as different beyond that.
    long differing = 0;
    for (int y = 0; y < want->h; ++y)
        for (int x = 0; x < want->w; ++x) {
            const Uint8* p = static_cast<Uint8*>(want->pixels) + y * want->pitch + x * 4;
            const Uint8* q = static_cast<Uint8*>(got->pixels) + y * got->pitch + x * 4;
            bool off = false;
            // A pixel counts once however many of its channels are off by more than 16 levels, and
            // alpha is compared too, so a see-through window picture would fail.
            for (int k = 0; k < 4; ++k) off = off || std::abs(p[k] - q[k]) > 16;
            differing += off;
        }
    // Under one pixel in a hundred may differ: for 1280x720 that is fewer than 9216 of 921600.
    // Swapped channels would spoil whole areas and go far past that.
    EXPECT_LT(differing, long(want->w) * want->h / 100);
    for (SDL_Surface* s : {a, b, want, got}) SDL_FreeSurface(s);
}

// Pictures are made in memory as they are drawn: a window's start keeps nothing of them on disk, the first
// start or the second.
TEST(RealWindow, AWindowKeepsNoPicturesOnDisk) {
    if (!Have("Xvfb")) GTEST_SKIP() << "needs Xvfb (Debian: xvfb)";
    TempDir dir;
    pid_t xvfb = -1;
    std::string display = StartXvfb(dir, xvfb);
    if (display.empty()) GTEST_SKIP() << "Xvfb did not start";
    const auto home = dir.path() / "home";
    std::filesystem::create_directories(home);
    for (int start = 0; start < 2; ++start) {
        // Without XDG_CACHE_HOME, caches conventionally go under HOME, which points at the empty
        // folder. The data folder lies outside it and is shared by both starts, so the second
        // finds whatever the first saved.
        Result r = RunRoost("--frames 60 --data-dir " + (dir.path() / "data").string(),
                            "env -u SDL_VIDEODRIVER -u XDG_CACHE_HOME HOME=" + home.string() +
                                " DISPLAY=" + display + " SDL_AUDIODRIVER=dummy timeout 60 " + ROOST_BINARY);
        EXPECT_EQ(r.status, 0) << r.output;
        // This shows that the window did draw; a run that stopped earlier would leave the folder
        // empty as well and prove nothing.
        EXPECT_NE(r.output.find("First frame on screen"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Picture could not be drawn"), std::string::npos) << r.output;
    }
    Stop(xvfb);
    EXPECT_TRUE(std::filesystem::is_empty(home));
}

}  // namespace
