// Drawn the GPU's way (fills as a tinted white texture, opaque pictures without blending), every screen of
// the game shows the same pixels as drawn with the renderer's own fills and blending, in a real window's GL
// renderer under a virtual X display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "picture/Pictures.h"
#include "shell/ShellFixture.h"
#include "support/Xvfb.h"

namespace roost {
namespace {

using namespace test::xvfb;

// A window with the accelerated (GL) renderer a player's window gets.
class GlWindow {
public:
    GlWindow(int w, int h) {
        window_ = SDL_CreateWindow("GpuDrawingTest", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        accelerated_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    ~GlWindow() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool Accelerated() const { return accelerated_; }
    SDL_Renderer* Sdl() const { return renderer_; }
    std::vector<Uint32> Pixels() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        std::vector<Uint32> out(static_cast<std::size_t>(w) * h);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0)
            out.clear();
        return out;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool accelerated_ = false;
};

constexpr int kSkipped = 77;

// Every scene at each size, drawn both ways on the display `display`; what differs, one line each (with
// kSkipped: why nothing could be compared).
int CompareEveryScreen(const std::string& display, std::ostream& out) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        out << "no video: " << SDL_GetError();
        return kSkipped;
    }
    std::vector<std::string> scenes = test::ShellGame().rt->scenes.RegisteredNames();
    int faults = scenes.empty();
    struct Size {
        int w, h;
    };
    for (Size size : {Size{960, 720}, Size{2400, 1080}}) {
        GlWindow window(size.w, size.h);
        if (!window.Accelerated()) {
            out << "no accelerated renderer";
            return kSkipped;
        }
        for (const std::string& scene : scenes) {
            test::ShellGame game;
            game.Load(scene);
            engine::Renderer renderer(*game.rt, window.Sdl());
            // A picture is rasterised at its drawn size once that size has held for some frames.
            for (int i = 0; i < picture::Pictures::kSettleFrames + 2; ++i) {
                game.rt->Step();
                renderer.Draw();
            }
            renderer.SetGpuDrawing(false);
            renderer.Draw();
            std::vector<Uint32> own = window.Pixels();
            renderer.SetGpuDrawing(true);
            renderer.Draw();
            std::vector<Uint32> gpu = window.Pixels();
            const std::string where = scene + " at " + std::to_string(size.w) + "x" + std::to_string(size.h);
            if (own.size() != static_cast<std::size_t>(size.w) * size.h || gpu.size() != own.size()) {
                out << where << ": the frame could not be read back\n";
                ++faults;
                continue;
            }
            std::size_t differing = 0, first = 0;
            for (std::size_t i = 0; i < own.size(); ++i)
                if (own[i] != gpu[i] && differing++ == 0) first = i;
            if (differing > 0) {
                out << where << ": " << differing << " pixels differ, the first at " << first % size.w << ","
                    << first / size.w << "\n";
                ++faults;
            }
            // A blank frame would match anything: the screen must show its widgets and pictures.
            std::size_t unlike = 0;
            for (Uint32 p : own) unlike += p != own[0];
            if (unlike < own.size() / 10) {
                out << where << ": nearly blank\n";
                ++faults;
            }
        }
    }
    return faults > 0;
}

TEST(GpuDrawing, EveryScreenLooksTheSameAsWithTheRenderersOwnFillsAndBlending) {
    if (!Have("Xvfb")) GTEST_SKIP() << "needs Xvfb (Debian: xvfb)";
    test::TempDir dir;
    pid_t xvfb = -1;
    // A screen as large as the largest window: a window's parts off the screen are not drawn.
    std::string display = StartXvfb(dir, xvfb, "2400x1080x24");
    if (display.empty()) GTEST_SKIP() << "Xvfb did not start";
    // The GL driver and D-Bus keep some memory to the end of the process, which a sanitizer build's leak
    // check would count: the window lives in a child process that ends without that check.
    const auto report = dir.path() / "report";
    pid_t child = fork();
    if (child == 0) {
        std::ostringstream out;
        int status = CompareEveryScreen(display, out);
        std::ofstream(report) << out.str();
        _exit(status);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    Stop(xvfb);
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (status == kSkipped) GTEST_SKIP() << ReadAll(report);
    EXPECT_EQ(status, 0) << ReadAll(report);
}

}  // namespace
}  // namespace roost
